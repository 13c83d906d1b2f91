#pragma once
// Work on the items of a large song spread over a few threads, for the steps of saving and opening
// whose items are independent of each other.
#include <cstddef>
#include <functional>

namespace fl {

// Calls each(i) once for every i in 0..count-1, on up to `workers` threads (this one among them),
// and returns when all calls are done. The first exception that a call throws stops the items not
// yet begun and is thrown here. A thread that cannot be started leaves its share to the others.
void ForEachInParallel(std::size_t count, std::size_t workers, const std::function<void(std::size_t)>& each);

// How many threads a step may use: the machine's cores, at most `limit`.
std::size_t ParallelWorkers(std::size_t limit);

}  // namespace fl
