#pragma once
// The chord manager's search: which library chords its result list holds. The list filling takes
// the mode switches and the criteria of the search panels and walks the library's index in order;
// the tablature and string-count searches read every chord file again, the name search looks at the
// names alone, and the current-song search asks the open song.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/chords/chordfile.h"

namespace fl {

struct ChordSearchCriteria {
  bool ByTab = false;
  // The fret-search boxes 0 to 6 (labelled B, E, A, D, G, b, e): box k stands for Frets(6 - k).
  std::array<std::string, 7> Boxes{};
  // The name-search box: with all three switches off its text is searched for in the names.
  std::string NameText;
  bool ByStringCount = false;
  std::int16_t StringCount = 0;
  bool InCurrentFile = false;
};

// The name search: the text, upper-cased, occurs in the name upper-cased or in the name with all
// blanks removed, upper-cased. An empty text matches every name; a blank in the text must stand in
// the name.
bool ChordNameMatches(const std::string& Name, const std::string& SearchText);

// The tablature search: no box rejects the chord. A box rejects when its text is not exactly "?",
// differs from its string's fret text (exact, case counts, no trimming) and the chord has that
// string: box 0 only on seven strings, box 1 from six, box 2 from five, boxes 3 to 6 always. The
// boxes count frets from the nut: a chord above the nut is compared by the frets the editor shows
// (a number plus MinFret).
bool ChordTabMatches(const ChordRecord& Chord, const std::array<std::string, 7>& Boxes);

// The result list over the index files (library order): the string-count chords when
// ByStringCount, then the tablature matches when ByTab (a chord passing both is listed twice; the
// window sets one mode at a time), the name matches when none of the three switches is set, and the
// chords of the open song when InCurrentFile. read gives a chord's record (and reports a file that
// cannot be read); inSong tells whether the open song carries a diagram of that name.
std::vector<std::string> FilterChordList(const std::vector<std::string>& files, const ChordSearchCriteria& search,
                                         const std::function<ChordRecord(const std::string&)>& read,
                                         const std::function<bool(const std::string&)>& inSong);

}  // namespace fl
