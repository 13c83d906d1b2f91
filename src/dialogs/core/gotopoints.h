#pragma once
// Go-to points: a name given to one beat (Beat::GotoPoint; empty for none), so that the user can
// jump back to it from the Go menu or the points window. The song's points, in song order, run
// track by track, each track bar by bar, each bar beat by beat; item k of the Go menu and entry k
// of the points window are the k-th point.
#include <cstdint>
#include <string>

#include "document/document.h"
#include "document/editstate.h"

namespace fl {

// A song may gain points while it holds fewer than this (copied bars can carry points, so a song
// may hold more; it then gains none).
inline constexpr int kMostGotoPoints = 50;
inline constexpr int kMaxGotoPointName = 20;

enum class GotoPointRefusal : std::uint8_t {
  None,
  NoName,    // the name is blank
  TooMany,   // the song holds kMostGotoPoints points or more
  NameUsed,  // a point of the song has that name already (names compared exactly)
};

// The checks of a new point in their order; the cursor beat's own point takes part in the name test.
GotoPointRefusal CheckNewGotoPoint(const Document& doc, const std::string& Name);
// The checks, then the cursor beat named Name as typed (blanks kept), replacing a point it held.
GotoPointRefusal AddGotoPoint(Document& doc, const EditState& edit, const std::string& Name);

// The first point of that name in song order loses its name; false when there is none.
bool DeleteGotoPoint(Document& doc, const std::string& Name);

// Where a new point goes, as the add window shows it: "<AtTrack> t, <Bar> b, <Beat> k", counted
// from 1.
std::string GotoPointPlace(const EditState& edit, const std::string& AtTrack, const std::string& BarWord,
                           const std::string& BeatWord);

}  // namespace fl
