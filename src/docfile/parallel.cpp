/*
 * Runs a body over the indices 0..count-1 on the calling thread plus a few started threads. All of
 * them take indices from one shared atomic counter, so faster threads take more items. The first
 * exception thrown by any call is kept, further items stop being started, and the exception is
 * rethrown after every thread is joined.
 */
#include "docfile/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace fl {

void ForEachInParallel(std::size_t count, std::size_t workers, const std::function<void(std::size_t)>& each) {
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  const auto work = [&] {
    try {
      // next++ hands out each index exactly once across threads. Any value at or past count ends
      // the loop.
      for (std::size_t i = next++; i < count; i = next++) each(i);
    } catch (...) {
      const std::lock_guard<std::mutex> lock(failureLock);
      if (!failure) failure = std::current_exception();
      // Setting next to count makes every thread's next fetch end its loop. Calls already running
      // still finish.
      next = count;
    }
  };
  std::vector<std::thread> threads;
  // For example, workers 4 and count 2 start one extra thread; workers 0 or 1 start none.
  const std::size_t others = std::min(workers, count) > 1 ? std::min(workers, count) - 1 : 0;
  threads.reserve(others);
  for (std::size_t i = 0; i < others; ++i) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  work();
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
}

std::size_t ParallelWorkers(std::size_t limit) {
  // hardware_concurrency may report 0, which is taken as 1.
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::max<std::size_t>(1, std::min(cores, limit));
}

}  // namespace fl
