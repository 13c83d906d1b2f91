#pragma once
// The choice lists of the bar and track dialogs: one entry per bar ("Bar 1", "Bar 2", ...; entry i
// stands for bar index i) or one per track (its name; entry t stands for track index t), and the
// ticks the user set in them.
#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"

namespace fl {

// One flag per entry of a list, true where the entry is ticked.
using Ticks = std::vector<bool>;

// The bar entries of the song. Every track has as many bars as track 0, so track 0 gives the count.
std::vector<std::string> BarListEntries(const Document& doc);
// The names of the tracks, in track order.
std::vector<std::string> TrackListEntries(const Document& doc);

// How many entries are ticked; whether every entry is (an empty list counts as not).
int TickedCount(const Ticks& ticks);
bool AllTicked(const Ticks& ticks);
// Entry i of the list, false past its end.
inline bool IsTicked(const Ticks& ticks, std::size_t i) { return i < ticks.size() && ticks[i]; }

// The number of bars of track 0; 0 for a song without tracks.
std::size_t SongBarCount(const Document& doc);

}  // namespace fl
