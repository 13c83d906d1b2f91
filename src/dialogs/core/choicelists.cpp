/*
 * Builds the entries of the bar and track choice lists from the document and counts the ticks set
 * in them. The bar count comes from track 0 alone, so a song without tracks gives an empty bar
 * list.
 */
#include "dialogs/core/choicelists.h"

#include <algorithm>

namespace fl {

std::size_t SongBarCount(const Document& doc) { return doc.Tracks.empty() ? 0 : doc.Tracks[0].Bars.size(); }

std::vector<std::string> BarListEntries(const Document& doc) {
  std::vector<std::string> entries;
  const std::size_t count = SongBarCount(doc);
  entries.reserve(count);
  // Entries show the bar number from 1 while their position is the bar index from 0: index 2 gives
  // "Bar 3".
  for (std::size_t b = 0; b < count; ++b) entries.push_back("Bar " + std::to_string(b + 1));
  return entries;
}

std::vector<std::string> TrackListEntries(const Document& doc) {
  std::vector<std::string> entries;
  entries.reserve(doc.Tracks.size());
  for (const Track& track : doc.Tracks) entries.push_back(track.Header.Name);
  return entries;
}

int TickedCount(const Ticks& ticks) { return static_cast<int>(std::count(ticks.begin(), ticks.end(), true)); }

bool AllTicked(const Ticks& ticks) {
  return !ticks.empty() && std::all_of(ticks.begin(), ticks.end(), [](bool t) { return t; });
}

}  // namespace fl
