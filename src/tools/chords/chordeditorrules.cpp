/*
 * Turns the chord editor's control texts into chord records and back, keeps fret boxes inside the
 * six fret rows of the chart, converts strum rates to timer milliseconds and sounds single
 * strings. Fret boxes hold absolute frets while a record stores frets relative to MinFret.
 * BuildChordRecord subtracts the lowest fret and EditorFretText adds it back, and both print
 * through PlainNumber. The range functions edit the seven boxes in place and skip rows at or past
 * the string count.
 */
#include "tools/chords/chordeditorrules.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "common/helpers.h"
#include "common/midinotes.h"
#include "common/numbertext.h"
#include "playback/midicommands.h"

namespace fl {

namespace chordeditor_detail {

// Whole values under 10^15 in size print as integers, so 7.0 gives "7" and −0.0 gives "0". Other
// values take the shortest to_chars form, so 2.5 gives "2.5"; a failed conversion gives "0".
std::string PlainNumber(double v) {
  if (v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace chordeditor_detail

std::optional<std::string> ValidateFretText(const std::string& t) {
  // Empty and blank boxes are cleared rather than refused, and the three mute spellings all become
  // the stored "x".
  if (t.empty() || t == " " || t == "  ") return std::string();
  if (t == "-" || t == "x" || t == "X") return std::string("x");
  if (!IsNumberAbove(t, -1)) return std::nullopt;
  // Only two-character texts are checked by their first digit, so "07" is refused while "7" and
  // "17" go on to the range test.
  if (t.size() == 2 && t[0] != '1' && t[0] != '2') return std::nullopt;
  const double v = *common::ParseNumber(t);
  if (v < 0 || v > 24) return std::nullopt;
  return t;
}

bool CheckChordRange(std::array<std::string, 7>& Tabs, int StringCount, double MinFret,
                     const std::string& MinFretText) {
  bool changed = false;
  for (int i = 0; i < StringCount && i < 7; ++i) {
    std::string& box = Tabs[static_cast<std::size_t>(i)];
    auto v = common::ParseNumber(box);
    if (!v) continue;
    // The top clamp runs first and updates v, so the bottom test cannot undo it. With MinFret 3,
    // "10" becomes "8" and "1" becomes MinFretText.
    if (*v - MinFret > 5) {
      box = chordeditor_detail::PlainNumber(MinFret + 5);
      changed = true;
      v = MinFret + 5;
    }
    if (*v < MinFret) {
      box = MinFretText;
      changed = true;
    }
  }
  return changed;
}

void AdjustFretsToMinFret(std::array<std::string, 7>& Tabs, int StringCount, double MinFret,
                          const std::string& MinFretText) {
  for (int i = 0; i < StringCount && i < 7; ++i) {
    std::string& box = Tabs[static_cast<std::size_t>(i)];
    auto v = common::ParseNumber(box);
    if (!v) continue;
    // Whole parts are compared, so with MinFret 3.5 a fret of 3 stays and a fret of 2 is replaced.
    // A MinFretText that is no number skips the top clamp for that box.
    if (std::floor(MinFret) > std::floor(*v)) {
      box = MinFretText;
      v = common::ParseNumber(box);
      if (!v) continue;
    }
    if (MinFret + 5 < *v) box = chordeditor_detail::PlainNumber(MinFret + 5);
  }
}

ChordRecord BuildChordRecord(const ChordEditorFields& f) {
  ChordRecord c;
  // No selection counts as index 2, which is six strings.
  const int stringsIndex = f.StringsIndex < 0 ? 2 : f.StringsIndex;
  c.StringCount = static_cast<std::int16_t>(stringsIndex + 4);
  c.Barre = f.Barre;
  const auto minFret = common::ParseNumber(f.MinFretText);
  if (!minFret || std::fabs(*minFret) > std::numeric_limits<std::int16_t>::max()) {
    throw std::invalid_argument("the lowest fret is not a number");
  }
  c.MinFret = static_cast<std::int16_t>(std::nearbyint(*minFret));
  for (int i = 0; i < 7; ++i) {
    const auto s = static_cast<std::size_t>(i);
    const std::string pitch = TuningNameToPitch(i + 1, f.TuningTexts[s]);
    c.OpenNotes[s] = static_cast<std::int16_t>(std::stoi(pitch));
    const std::string& tab = f.Tabs[s];
    if (const auto v = common::ParseNumber(tab)) {
      // The unrounded lowest fret is subtracted, so box "5" with lowest fret "3" is stored as "2".
      // Mute marks and blanks are kept as typed.
      c.Frets[s] = chordeditor_detail::PlainNumber(*v - *minFret);
    } else {
      c.Frets[s] = tab;
    }
  }
  for (int j = 0; j < c.StringCount && j < 7; ++j) {
    const int finger = f.FingerIndexes[static_cast<std::size_t>(j)];
    // Row j's finger lands at StringCount − 1 − j, so with six strings row 0 fills Fingers(5).
    // Slots past the played rows stay 0, and an unselected list stores 0.
    c.Fingers[static_cast<std::size_t>(c.StringCount - 1 - j)] = static_cast<std::int16_t>(finger < 0 ? 0 : finger);
  }
  return c;
}

std::string EditorFretText(const ChordRecord& Chord, int String) {
  const std::string& fret = Chord.Frets[static_cast<std::size_t>(String)];
  // This is the inverse of the save: a stored "2" with MinFret 3 shows "5".
  if (const auto v = common::ParseNumber(fret)) return chordeditor_detail::PlainNumber(*v + Chord.MinFret);
  return fret;
}

std::int32_t StrumIntervalMs(double NotesPerMinute) {
  // Zero, negative and NaN rates give 1 ms instead of being divided by; 120 notes per minute gives
  // 500.
  if (!(NotesPerMinute > 0)) return 1;
  const double ms = std::nearbyint(60000.0 / NotesPerMinute);
  return ms > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                       : static_cast<std::int32_t>(ms);
}

std::int32_t StrumWaitMs(double Milliseconds) {
  if (!(Milliseconds > 0)) return 1;
  const double ms = std::nearbyint(Milliseconds);
  return ms > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                       : static_cast<std::int32_t>(ms);
}

void SoundChordString(MidiOut& out, HeldNotes& held, std::int16_t OutputProgram, int Row, const std::string& TuningText,
                      const std::string& FretText) {
  SetInstrument(out, 0, OutputProgram, 25);
  const int open = std::stoi(TuningNameToPitch(Row + 1, TuningText));
  if (const auto fret = common::ParseNumber(FretText)) {
    held.On(out, 0, open + static_cast<int>(std::nearbyint(*fret)), 127);
  } else if (FretText == "x") {
    held.On(out, 0, open, 127);
    held.Off(out, 0, open);
  }
}

}  // namespace fl
