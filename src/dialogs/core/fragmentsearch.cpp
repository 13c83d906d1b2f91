/*
 * Finds and replaces one-beat fret fragments in the cursor track. Both columns are trimmed and
 * validated first. FindFragment checks the cursor's position, then walks beat by beat with
 * NextBeatOf in one direction until a beat's fret texts match, stopping at either end of the
 * track. ReplaceAllFragments alternates finding and replacing, moving the EditState cursor onto
 * each match. Each later search therefore starts from where the last one left the cursor.
 */
#include "dialogs/core/fragmentsearch.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "document/access.h"
#include "document/numbers.h"
#include "document/songlists.h"

namespace fl {

namespace {

// Only spaces and tabs are trimmed. Each byte goes to tolower as unsigned char, so bytes above 127
// are never passed as negative values.
std::string TrimmedLower(const std::string& text) {
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t'; };
  std::size_t first = 0, last = text.size();
  while (first < last && blank(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && blank(static_cast<unsigned char>(text[last - 1]))) --last;
  std::string out = text.substr(first, last - first);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int FragmentStrings(const Document& doc, std::int16_t Track) {
  // A negative string count in the header reads no cells, and a larger one reads at most
  // kMaxStrings cells.
  return std::clamp<int>(TrackAt(doc, Track).Header.StringCount, 0, kMaxStrings);
}

// The beat next to a position in the track, towards its end or its start; none past either end.
std::optional<BeatPosition> NextBeatOf(const Document& doc, std::int16_t Track, BeatPosition at, bool Down) {
  const std::int32_t lastBar = NumberOfBars(doc, Track);
  if (Down) {
    // Beat and bar indexes run up to NumberOfBeats and NumberOfBars inclusive, so each of these
    // acts as the last index. From beat 3 of a bar whose last beat is 3, the walk moves on to beat
    // 0 of the next bar.
    if (at.Beat < NumberOfBeats(doc, Track, at.Bar)) return BeatPosition{at.Bar, static_cast<std::int16_t>(at.Beat + 1)};
    if (at.Bar >= lastBar) return std::nullopt;
    return BeatPosition{static_cast<std::int16_t>(at.Bar + 1), 0};
  }
  if (at.Beat > 0) return BeatPosition{at.Bar, static_cast<std::int16_t>(at.Beat - 1)};
  if (at.Bar <= 0) return std::nullopt;
  const auto bar = static_cast<std::int16_t>(at.Bar - 1);
  // Walking back from beat 0 lands on the previous bar's last beat.
  return BeatPosition{bar, NumberOfBeats(doc, Track, bar)};
}

}  // namespace

bool IsValidFragmentCell(const std::string& cell) {
  // A cell that parses as a number is valid only from 0 to 29, so "30" and "-1" fail. Any other
  // text must be empty, "x" or "?".
  if (const std::optional<double> value = ParseNumber(cell)) return *value >= 0 && *value <= 29;
  return cell.empty() || cell == "x" || cell == "?";
}

bool ValidateFragments(TabFragment& Find, TabFragment& Replace) {
  bool valid = true;
  for (TabFragment* column : {&Find, &Replace}) {
    for (std::string& cell : *column) {
      cell = TrimmedLower(cell);
      // The check is written before the &&, so every cell is still trimmed and checked after one
      // of them fails.
      valid = IsValidFragmentCell(cell) && valid;
    }
  }
  return valid;
}

bool BeatMatchesFragment(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                         const TabFragment& Find) {
  const fl::Beat& beat = BeatAt(doc, Track, Bar, Beat);
  const int strings = FragmentStrings(doc, Track);
  for (int i = 0; i < strings; ++i) {
    // The cell is trimmed again here, so an unvalidated find column still compares without its
    // blanks. The match is on exact text: "7" never equals "07".
    const std::string cell = TrimmedLower(Find[static_cast<std::size_t>(i)]);
    if (cell != "?" && cell != beat.Notes[static_cast<std::size_t>(i)].Fret) return false;
  }
  return true;
}

std::optional<BeatPosition> FindFragment(const Document& doc, const EditState& edit, const TabFragment& Find,
                                         bool Down, bool FromNext) {
  const std::int16_t track = edit.CursorTrack;
  // The track, bar and beat of the cursor are checked before any read. A cursor outside the track
  // finds nothing instead of reading out of range.
  if (track < 0 || static_cast<std::size_t>(track) >= doc.Tracks.size()) return std::nullopt;
  if (edit.CursorBar < 0 || edit.CursorBar > NumberOfBars(doc, track)) return std::nullopt;
  if (edit.CursorBeat < 0 || edit.CursorBeat > NumberOfBeats(doc, track, edit.CursorBar)) return std::nullopt;
  std::optional<BeatPosition> at = BeatPosition{edit.CursorBar, edit.CursorBeat};
  if (FromNext) at = NextBeatOf(doc, track, *at, Down);
  for (; at; at = NextBeatOf(doc, track, *at, Down)) {
    if (BeatMatchesFragment(doc, track, at->Bar, at->Beat, Find)) return at;
  }
  return std::nullopt;
}

void RewriteReplaceNumbers(TabFragment& Replace) {
  for (std::string& cell : Replace) {
    // Only cells that parse as numbers change: "2.5" becomes the text of 2. The cells "x", "?" and
    // empty ones stay as they are.
    if (const std::optional<double> value = ParseNumber(cell)) cell = FormatNumber(std::floor(*value));
  }
}

void ReplaceCursorBeat(Document& doc, const EditState& edit, const TabFragment& Replace) {
  const int strings = FragmentStrings(doc, edit.CursorTrack);
  const Beat& now = BeatAt(std::as_const(doc), edit.CursorTrack, edit.CursorBar, edit.CursorBeat);
  for (int i = 0; i < strings; ++i) {
    const auto s = static_cast<std::size_t>(i);
    // Only a fret that changes unshares the bar from the undo steps that hold it.
    if (Replace[s] == "?" || now.Notes[s].Fret == Replace[s]) continue;
    MutableBeatAt(doc, edit.CursorTrack, edit.CursorBar, edit.CursorBeat).Notes[s].Fret = Replace[s];
  }
}

int ReplaceAllFragments(Document& doc, EditState& edit, const TabFragment& Find, TabFragment& Replace, bool Down) {
  RewriteReplaceNumbers(Replace);
  int count = 0;
  bool fromNext = false;
  // Only the first search may match the cursor beat itself; every later search starts next to it.
  // The walk only ever moves one way and never wraps, so each beat is visited at most once, even
  // if its replacement still matches.
  while (const std::optional<BeatPosition> found = FindFragment(doc, edit, Find, Down, fromNext)) {
    edit.CursorBar = found->Bar;
    edit.CursorBeat = found->Beat;
    ReplaceCursorBeat(doc, edit, Replace);
    ++count;
    fromNext = true;
  }
  return count;
}

}  // namespace fl
