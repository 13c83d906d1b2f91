/*
 * Checks the chord editor's rules without a window. It covers which text a fret box keeps and how
 * played frets are pulled into the diagram's span. It covers how the editor's fields become a
 * stored chord record with frets relative to the lowest fret, and how they show again. It also
 * covers how strum intervals and pauses are rounded, and which MIDI messages sounding one string
 * sends. Each case feeds fixed inputs and compares whole arrays, numbers or message lists.
 */
#include "tools/chords/chordeditorrules.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/midiout.h"

namespace fl {
namespace {

// A box keeps text only when it is empty or blank (kept as ""), a mute sign ("-", "x" or "X", kept
// as "x"), or a fret from 0 to 24 with no leading zero or space. So "05", " 5", "25" and "-1" are
// refused.
TEST(ChordEditorFret, WhatABoxAccepts) {
  const struct {
    const char* typed;
    std::optional<std::string> kept;
  } cases[] = {
      {"", ""},      {" ", ""},         {"  ", ""},        {"-", "x"},        {"x", "x"},
      {"X", "x"},    {"0", "0"},        {"7", "7"},        {"24", "24"},      {"19", "19"},
      {"-1", std::nullopt}, {"a", std::nullopt}, {"25", std::nullopt}, {"05", std::nullopt},
      {"30", std::nullopt}, {" 5", std::nullopt}, {"xx", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidateFretText(c.typed), c.kept) << "\"" << c.typed << "\"";
}

TEST(ChordEditorFret, LeavingABoxPullsPlayedFretsIntoTheDiagram) {
  std::array<std::string, 7> tabs = {"2", "12", "10", "x", "", "7", "30"};
  // With lowest fret 5, the played frets end up within 5 to 10: "2" rises to 5 and "12" falls to
  // 10. "x", the empty box and the seventh row, past the six strings, stay as typed.
  EXPECT_TRUE(CheckChordRange(tabs, 6, 5, "5"));
  EXPECT_EQ(tabs, (std::array<std::string, 7>{"5", "10", "10", "x", "", "7", "30"}));
  // The result tells whether anything moved, so a second pass over frets already pulled in returns
  // false.
  EXPECT_FALSE(CheckChordRange(tabs, 6, 5, "5"));
  std::array<std::string, 7> four = {"0", "0", "0", "0", "0", "0", "0"};
  // With four strings, only the first four rows are checked; rows 4 to 6 keep their "0".
  EXPECT_TRUE(CheckChordRange(four, 4, 3, "3"));
  EXPECT_EQ(four, (std::array<std::string, 7>{"3", "3", "3", "3", "0", "0", "0"}));
}

TEST(ChordEditorFret, ANewLowestFretMovesTheEnabledFrets) {
  std::array<std::string, 7> tabs = {"0", "2", "9", "x", "", "5", "1"};
  // Lowest fret 3 on six strings: "0" and "2" rise to 3, "9" falls to 3 + 5 = 8, "5" is already
  // inside, and the seventh row's "1" is not touched.
  AdjustFretsToMinFret(tabs, 6, 3, "3");
  EXPECT_EQ(tabs, (std::array<std::string, 7>{"3", "3", "8", "x", "", "5", "1"}));
}

// Editor fields whose tuning names give the open notes checked below, with every finger choice
// unset.
ChordEditorFields StandardFields() {
  ChordEditorFields f;
  f.TuningTexts = {"E", "B", "G", "D", "A", "E", "B"};
  f.FingerIndexes.fill(-1);
  return f;
}

TEST(ChordEditorSave, FretsAreStoredRelativeToTheLowestFret) {
  ChordEditorFields f = StandardFields();
  f.MinFretText = "3";
  f.Barre = true;
  f.Tabs = {"5", "x", "", "3", "8", "", "0"};
  // A leading minus lowers the note an octave: "D" on row 3 gives 50, while "-D" gives 38, twelve
  // lower.
  f.TuningTexts[5] = "-D";
  // Each numeric fret has MinFret subtracted: "5" becomes "2" and "0" becomes "-3". "x" and empty
  // boxes are copied as they are.
  const ChordRecord c = BuildChordRecord(f);
  EXPECT_EQ(c.StringCount, 6);
  EXPECT_EQ(c.MinFret, 3);
  EXPECT_TRUE(c.Barre);
  // Every row is taken, the seventh (not played) too.
  EXPECT_EQ(c.Frets, (std::array<std::string, 7>{"2", "x", "", "0", "5", "", "-3"}));
  EXPECT_EQ(c.OpenNotes, (std::array<std::int16_t, 7>{64, 59, 55, 50, 45, 38, 35}));
}

TEST(ChordEditorSave, FingersAreStoredFromTheLowestPlayedString) {
  ChordEditorFields f = StandardFields();
  f.StringsIndex = 0;  // four strings
  // Four strings reverse the first four rows: Fingers[0] takes row 3's 0, Fingers[1] row 2's 3,
  // and so on, giving {0, 3, 2, 1}. The rows past the count stay 0.
  f.FingerIndexes = {1, 2, 3, 0, 4, 5, -1};
  EXPECT_EQ(BuildChordRecord(f).Fingers, (std::array<std::int16_t, 7>{0, 3, 2, 1, 0, 0, 0}));
  f.StringsIndex = -1;  // no choice counts as six strings
  // Six strings reverse rows 0 to 5, so Fingers[0] gets row 5's 5. Row 0's unset -1 lands in
  // Fingers[5] as 0.
  f.FingerIndexes = {-1, 0, 0, 0, 0, 5, 0};
  const ChordRecord six = BuildChordRecord(f);
  EXPECT_EQ(six.StringCount, 6);
  EXPECT_EQ(six.Fingers, (std::array<std::int16_t, 7>{5, 0, 0, 0, 0, 0, 0}));
}

TEST(ChordEditorSave, AnOpenNoteThatIsNoNameOfItsStringIsZero) {
  ChordEditorFields f = StandardFields();
  // A tuning text that gives no note stores 0 rather than failing.
  f.TuningTexts[0] = "H";
  EXPECT_EQ(BuildChordRecord(f).OpenNotes[0], 0);
  // An empty lowest fret, unlike a bad tuning name, makes the build throw.
  f.MinFretText = "";
  EXPECT_THROW(BuildChordRecord(f), std::invalid_argument);
}

TEST(ChordEditorOpen, FretBoxesShowAbsoluteFrets) {
  ChordRecord c;
  c.MinFret = 3;
  // Numeric frets get MinFret added back, so "0" shows as "3" and "12" as "15". Other text, even "
  // " or "y", comes through unchanged.
  c.Frets = {"2", "x", " ", "", "0", "12", "y"};
  const std::array<std::string, 7> expected = {"5", "x", " ", "", "3", "15", "y"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(EditorFretText(c, i), expected[static_cast<std::size_t>(i)]) << i;
}

TEST(ChordEditorPlayback, StringIntervals) {
  const struct {
    double rate;
    std::int32_t ms;
  } cases[] = {{600, 100}, {64, 938}, {30, 2000}, {70, 857}, {160, 375}};
  for (const auto& c : cases) EXPECT_EQ(StrumIntervalMs(c.rate), c.ms) << c.rate;
}

TEST(ChordEditorPlayback, PausesBetweenStrums) {
  // The wait box takes four characters, enough for a number far past any timer.
  constexpr std::int32_t kLongest = std::numeric_limits<std::int32_t>::max();
  const struct {
    double wait;
    std::int32_t ms;
  } cases[] = {{1000, 1000}, {30, 30}, {30.5, 30}, {31.5, 32}, {2147483647.0, kLongest},
               {1e10, kLongest}, {9e99, kLongest}};
  for (const auto& c : cases) EXPECT_EQ(StrumWaitMs(c.wait), c.ms) << c.wait;
}

TEST(ChordEditorPlayback, HowOneStringSounds) {
  MidiOut out;
  RecordingMidiSink sent;
  out.SetRecordingSink(&sent);
  HeldNotes held;
  // Each call first sends controller 0 with the given value, then program 25. "B" at fret 3 then
  // plays note 59 + 3 = 62 at velocity 127, and that note is left held.
  SoundChordString(out, held, 127, 1, "B", "3");
  EXPECT_EQ(sent.Messages(), (std::vector<MidiShortMessage>{{0xB0, 0, 127}, {0xC0, 25, 0}, {0x90, 62, 127}}));
  sent.Clear();
  // The muted box still plays the open "-D", note 38, and ends it at once with velocity 0.
  SoundChordString(out, held, 128, 5, "-D", "x");
  EXPECT_EQ(sent.Messages(),
            (std::vector<MidiShortMessage>{{0xB0, 0, 128}, {0xC0, 25, 0}, {0x90, 38, 127}, {0x90, 38, 0}}));
  sent.Clear();
  // An empty box: the instrument alone.
  SoundChordString(out, held, 0, 0, "E", "");
  EXPECT_EQ(sent.Messages().size(), 2u);
  sent.Clear();
  // The fretted note rings on until the editor ends it; the muted one has ended already.
  held.ReleaseAll(out);
  EXPECT_EQ(sent.Messages(), (std::vector<MidiShortMessage>{{0x90, 62, 0}}));
  // Detaches the sink, so out no longer points at sent, which is destroyed first because it was
  // declared later.
  out.SetRecordingSink(nullptr);
}

}  // namespace
}  // namespace fl
