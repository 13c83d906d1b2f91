// The backing generator's writing into the song: beats from the steps of a pattern string, chords
// drawn where the pattern marks them, the three modes, fragments of steps, and a run stopped by a
// chord that cannot be drawn.
#include <gtest/gtest.h>

#include "../../document/songbuilder.h"
#include "rhythmtesting.h"
#include "tools/rhythm/backinggenerator.h"

namespace fl {
namespace backinggenerator_test {

ChordRecord ChordOf(std::int16_t strings, std::array<std::string, 7> frets) {
  ChordRecord c;
  c.StringCount = strings;
  c.Frets = std::move(frets);
  return c;
}

// Draws the chords given in turn, counting the draws.
struct ChordScript {
  std::vector<ChordRecord> chords;
  std::size_t next = 0;
  int failAt = -1;  // the draw (from 0) that fails
  ChordDraw Draw() {
    return [this](ChordRecord& chord, std::string& error) {
      if (static_cast<int>(next) == failAt) {
        error = "gone";
        return false;
      }
      chord = chords[next++ % chords.size()];
      return true;
    };
  }
};

std::vector<std::int32_t> Durations(const Document& doc, int track, int bar) {
  std::vector<std::int32_t> d;
  for (const Beat& b : doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats()) {
    d.push_back(b.Duration);
  }
  return d;
}

std::vector<std::string> Frets(const Beat& beat) {
  std::vector<std::string> f;
  for (const Note& n : beat.Notes) f.push_back(n.Fret);
  return f;
}

const Beat& BeatAt(const Document& doc, int track, int bar, int beat) {
  return doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats()[static_cast<std::size_t>(beat)];
}

const ChordRecord kC = ChordOf(6, {"0", "1", "0", "2", "3", "x", ""});
const ChordRecord kG = ChordOf(6, {"3", "0", "0", "0", "2", "3", ""});
const ChordRecord kD = ChordOf(6, {"2", "3", "2", "0", "X", "x", ""});

class BackingWrite : public ::testing::Test {
 protected:
  Document doc = test::SongOf(2, 4);
  EditState edit;
  test::ScriptedRandom random;
  ChordScript chords{{kC, kG, kD}};

  std::string Run(std::string_view pattern, BackingMode mode, int first = 1, int last = 1) {
    edit.CursorBeat = 3;
    return WriteBackingBars(doc, edit, 0, static_cast<std::int16_t>(first), static_cast<std::int16_t>(last), pattern, mode,
                            chords.Draw(), random);
  }
};

TEST_F(BackingWrite, ChordStepsDrawNewChordsForThemselvesAndTheStepsAfter) {
  ASSERT_EQ(Run("04c08p08p04c04p", BackingMode::Chord), "");
  EXPECT_EQ(Durations(doc, 0, 1), (std::vector<std::int32_t>{2, 3, 3, 2, 2}));
  // Drawn at the bar's start (C), at step 0 (G) and at step 3 (D).
  EXPECT_EQ(chords.next, 3u);
  for (int b = 0; b < 3; ++b) EXPECT_EQ(Frets(BeatAt(doc, 0, 1, b)), (std::vector<std::string>{"3", "0", "0", "0", "2", "3", ""}));
  for (int b = 3; b < 5; ++b) EXPECT_EQ(Frets(BeatAt(doc, 0, 1, b)), (std::vector<std::string>{"2", "3", "2", "0", "x", "x", ""}));
  EXPECT_EQ(edit.CursorBeat, 0);
  EXPECT_EQ(edit.RelayoutNeeded, 1);
  // Beats are fresh ones: no tuplet, dot or chord diagram.
  for (const Beat& beat : doc.Tracks[0].Bars[1].Beats()) {
    EXPECT_FALSE(IsTrue(beat.IsTuplet));
    EXPECT_FALSE(IsTrue(beat.Dotted));
    EXPECT_FALSE(IsTrue(beat.HasChord));
  }
}

TEST_F(BackingWrite, EveryBarOfTheRangeStartsWithAChordOfItsOwnAndNothingElseChanges) {
  const Document before = doc;
  ASSERT_EQ(Run("02p02p", BackingMode::Chord, 1, 2), "");
  EXPECT_EQ(chords.next, 2u);
  EXPECT_EQ(Frets(BeatAt(doc, 0, 1, 1))[0], "0");  // C
  EXPECT_EQ(Frets(BeatAt(doc, 0, 2, 0))[0], "3");  // G
  EXPECT_EQ(doc.Tracks[0].Bars[0], before.Tracks[0].Bars[0]);
  EXPECT_EQ(doc.Tracks[0].Bars[3], before.Tracks[0].Bars[3]);
  EXPECT_EQ(doc.Tracks[1], before.Tracks[1]);
  EXPECT_EQ(doc.BarInfos, before.BarInfos);
  EXPECT_EQ(doc.Tracks[0].Header, before.Tracks[0].Header);
}

TEST_F(BackingWrite, FragmentsAndUnknownCodes) {
  struct Case {
    const char* pattern;
    std::vector<std::int32_t> durations;
    int draws;
  };
  const Case cases[] = {
      {"", {6}, 1},              // one empty sixty-fourth
      {"03c", {6}, 2},           // an unknown first code leaves the sixty-fourth
      {"04p03p", {2, 0}, 1},     // a later one leaves the new beat whole
      {"04c04", {2, 2}, 2},      // a lone length code is a beat
      {"04c0", {2}, 2},          // a lone character writes the beat again
      {"01p01p", {0, 0}, 1},     // over-full, and left so
  };
  for (const Case& c : cases) {
    doc = test::SongOf(2, 4);
    chords.next = 0;
    ASSERT_EQ(Run(c.pattern, BackingMode::Chord), "") << c.pattern;
    EXPECT_EQ(Durations(doc, 0, 1), c.durations) << c.pattern;
    EXPECT_EQ(static_cast<int>(chords.next), c.draws) << c.pattern;
  }
  doc = test::SongOf(2, 4);
  Run("", BackingMode::Chord);
  EXPECT_EQ(Frets(BeatAt(doc, 0, 1, 0)), std::vector<std::string>(7));
}

TEST_F(BackingWrite, BasslineTakesTheLowestStringWithText) {
  struct Case {
    ChordRecord chord;
    int string;
    const char* fret;
  };
  const Case cases[] = {
      {kC, 5, "x"},                                          // a muted lowest string is the bass note
      {ChordOf(5, {"0", "1", "0", "2", "3", "", ""}), 4, "3"},
      {ChordOf(6, {"0", "1", "0", "2", "3", " ", " "}), 4, "3"},  // the editor's blank is no text
      {ChordOf(7, {"0", "1", "0", "2", "3", "3", "5"}), 6, "5"},
      {ChordOf(6, {"", "", "", "", "", "", ""}), 0, ""},
  };
  for (const Case& c : cases) {
    doc = test::SongOf(2, 4);
    chords = ChordScript{{c.chord}};
    ASSERT_EQ(Run("04p", BackingMode::Bassline), "");
    std::vector<std::string> expected(7);
    expected[static_cast<std::size_t>(c.string)] = c.fret;
    EXPECT_EQ(Frets(BeatAt(doc, 0, 1, 0)), expected) << c.string;
  }
}

TEST_F(BackingWrite, RandomModePicksAnyOfSevenStrings) {
  chords = ChordScript{{ChordOf(4, {"2", "3", "2", "0", "", "", ""})}};
  random.Add(test::Pick(1, 7));
  random.Add(test::Pick(5, 7));  // a string the chord does not use: no note
  random.Add(test::Pick(0, 7));
  random.Add(test::Pick(3, 7));  // the fragment writes the last beat again
  ASSERT_EQ(Run("04p04p04c0", BackingMode::Random), "");
  EXPECT_EQ(Frets(BeatAt(doc, 0, 1, 0)), (std::vector<std::string>{"", "3", "", "", "", "", ""}));
  EXPECT_EQ(Frets(BeatAt(doc, 0, 1, 1)), std::vector<std::string>(7));
  EXPECT_EQ(Frets(BeatAt(doc, 0, 1, 2)), (std::vector<std::string>{"2", "", "", "0", "", "", ""}));
}

TEST_F(BackingWrite, OnlyTheChordsStringsAreWrittenAndBadTextsGiveNoNote) {
  chords = ChordScript{{ChordOf(4, {"12", "X", "1e", "0", "9", "9", "9"})}};
  ASSERT_EQ(Run("04p", BackingMode::Chord), "");
  EXPECT_EQ(Frets(BeatAt(doc, 0, 1, 0)), (std::vector<std::string>{"12", "x", "", "0", "", "", ""}));
}

TEST_F(BackingWrite, AChordAboveTheNutIsWrittenFromTheNut) {
  ChordRecord barre = ChordOf(6, {"0", "0", "1", "2", "2", "X", ""});
  barre.MinFret = 5;
  chords = ChordScript{{barre}};
  ASSERT_EQ(Run("04p", BackingMode::Chord), "");
  EXPECT_EQ(Frets(BeatAt(doc, 0, 1, 0)), (std::vector<std::string>{"5", "5", "6", "7", "7", "x", ""}));
}

TEST_F(BackingWrite, AChordThatCannotBeDrawnStopsTheRun) {
  // Draws 0 and 1 in bar 1, 2 at the start of bar 2, 3 at its "c".
  chords.failAt = 3;
  const Document before = doc;
  EXPECT_EQ(Run("04p04c", BackingMode::Chord, 1, 3), "gone");
  // Bar 1 complete; bar 2 stopped at its second step, which has its length but no notes; bar 3
  // cleared to one sixty-fourth.
  EXPECT_EQ(Durations(doc, 0, 1), (std::vector<std::int32_t>{2, 2}));
  EXPECT_EQ(Durations(doc, 0, 2), (std::vector<std::int32_t>{2, 2}));
  EXPECT_EQ(Frets(BeatAt(doc, 0, 2, 1)), std::vector<std::string>(7));
  EXPECT_EQ(Durations(doc, 0, 3), (std::vector<std::int32_t>{6}));
  EXPECT_EQ(doc.Tracks[0].Bars[0], before.Tracks[0].Bars[0]);
}

}  // namespace backinggenerator_test
}  // namespace fl
