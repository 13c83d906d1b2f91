/*
 * Decides which library chords a search lists. FilterChordList walks the file names once for each
 * active mode and appends matches in library order. The tablature and string-count modes call read
 * for every file, the name mode compares names alone, and the current-file mode asks inSong.
 */
#include "tools/chords/chordsearch.h"

#include <algorithm>
#include <cctype>

#include "tools/chords/chordeditorrules.h"

namespace fl {

namespace chordsearch_detail {

std::string UpperCased(std::string s) {
  // Passing std::toupper an unsigned char keeps bytes above 127 valid for it; the result depends
  // on the C locale.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace chordsearch_detail

bool ChordNameMatches(const std::string& Name, const std::string& SearchText) {
  using chordsearch_detail::UpperCased;
  const std::string t = UpperCased(SearchText);
  const std::string a = UpperCased(Name);
  std::string b = a;
  b.erase(std::remove(b.begin(), b.end(), ' '), b.end());
  // Example: "C maj7" matches "cmaj" through the copy without blanks, and "c m" through the
  // original.
  return a.find(t) != std::string::npos || b.find(t) != std::string::npos;
}

bool ChordTabMatches(const ChordRecord& Chord, const std::array<std::string, 7>& Boxes) {
  for (int k = 0; k < 7; ++k) {
    const std::string& box = Boxes[static_cast<std::size_t>(k)];
    // Box 0 belongs to the seventh string, box 1 to the sixth and box 2 to the fifth; boxes 3 to 6
    // always apply.
    const bool hasString = k >= 3 || (k == 0 && Chord.StringCount == 7) || (k == 1 && Chord.StringCount >= 6) ||
                           (k == 2 && Chord.StringCount >= 5);
    if (!hasString || box == "?") continue;
    // The boxes hold frets counted from the nut, as the song and the editor show them; a chord file
    // counts its frets from its MinFret.
    const std::string fret = Chord.MinFret == 0 ? Chord.Frets[static_cast<std::size_t>(6 - k)] : EditorFretText(Chord, 6 - k);
    if (box != fret) return false;
  }
  return true;
}

std::vector<std::string> FilterChordList(const std::vector<std::string>& files, const ChordSearchCriteria& search,
                                         const std::function<ChordRecord(const std::string&)>& read,
                                         const std::function<bool(const std::string&)>& inSong) {
  std::vector<std::string> result;
  if (search.ByStringCount) {
    for (const std::string& name : files) {
      if (read(name).StringCount == search.StringCount) result.push_back(name);
    }
  }
  if (search.ByTab) {
    for (const std::string& name : files) {
      if (ChordTabMatches(read(name), search.Boxes)) result.push_back(name);
    }
  }
  if (!search.ByTab && !search.ByStringCount && !search.InCurrentFile) {
    for (const std::string& name : files) {
      if (ChordNameMatches(name, search.NameText)) result.push_back(name);
    }
  }
  if (search.InCurrentFile) {
    for (const std::string& name : files) {
      // An empty inSong matches nothing rather than being called.
      if (inSong && inSong(name)) result.push_back(name);
    }
  }
  return result;
}

}  // namespace fl
