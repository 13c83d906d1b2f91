// The rhythm of the drum staff: rests, the beam row of each group from its highest drum, stems from
// each beat's lowest drum, beams and flags, tuplet marks; the letters and drum picks behind them.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <initializer_list>
#include <utility>

#include "common/drawing.h"
#include "document/model.h"
#include "render/glyphs/flags.h"
#include "render/glyphs/rests.h"
#include "render/percussion.h"
#include "render/pixelcanvas.h"
#include "render/rhythm/drumpicks.h"
#include "render/rhythm/percussionrhythm.h"
#include "render/rhythm/tupletmarks.h"
#include "rhythmtest.h"

namespace fl::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kX = 100;
constexpr int kY = 50;
constexpr int kSpacing = 20;
constexpr int kStaffY = kY + 2;

enum Slot { kSlotX = 0, kSlotO = 1, kSlotSmallX = 2, kSlotF = 4, kSlotS = 6, kSlotTilde = 9, kSlotT = 10 };

// Lines 0 and 1: "x" Closed High-Hat (8), "o" Acoustic Bass Drum (1), "s" Acoustic Snare (4), "f" Hand
// Clap (5, which the staff does not place).
Document DrumSong(const char* bar) {
  Document doc = MakeSong({.Strings = 6, .Percussion = true});
  for (int line = 0; line < 2; ++line) {
    auto& notes = doc.Tracks[0].Header.PercussionLines[static_cast<std::size_t>(line)].DrumNote;
    notes[kSlotSmallX] = 8;
    notes[kSlotO] = 1;
    notes[kSlotS] = 4;
    notes[kSlotF] = 5;
  }
  SetBeats(doc, bar);
  for (auto& beat : doc.Tracks[0].Bars[0].Beats()) beat.Notes[2].Fret.clear();
  return doc;
}

void Hit(Document& doc, int beat, std::initializer_list<std::pair<int, const char*>> hits) {
  for (const auto& [line, letter] : hits) SetNote(doc, beat, line, letter);
}

Recording Drawn(const Document& doc) {
  auto canvas = std::make_unique<RecordingCanvas>();
  const RenderContext context{doc};
  DrawPercussionRhythm(*canvas, context, kX, kY, 0, 0, kSpacing);
  return canvas;
}

bool ShowsRest(const Recording& canvas, int x, int y, int kind) {
  RecordingCanvas expected;
  DrawRest(expected, x, y, kind, kNote);
  return ContainsRun(*canvas, expected);
}

TEST(PercussionRestsTest, EmptyBeatsByDuration) {
  struct Case {
    const char* bar;
    int beat, x, y, kind;
  };
  const Case cases[] = {
      {"4 4 4 8r", 3, 160, 55, 4}, {"2r", 0, 100, 51, 2}, {"1r", 0, 100, 52, 1},
      {"4r", 0, 100, 53, 3},       {"64r", 0, 100, 55, 7},
  };
  for (const Case& c : cases) {
    Document doc = DrumSong(c.bar);
    for (int b = 0; b < c.beat; ++b) Hit(doc, b, {{0, "x"}});
    EXPECT_TRUE(ShowsRest(Drawn(doc), c.x, c.y, c.kind)) << c.bar;
  }
  // Nothing for a beat with a hit, one a note is tied into, or one of an unknown duration.
  Document doc = DrumSong("4 4~ 4r 7r");
  Hit(doc, 0, {{0, "x"}});
  Hit(doc, 1, {{0, "x"}});
  const auto canvas = Drawn(doc);
  for (int kind = 1; kind <= 7; ++kind) {
    for (int b = 0; b < 4; ++b) {
      for (int dy : {1, 2, 3, 5}) EXPECT_FALSE(ShowsRest(canvas, kX + kSpacing * b, kY + dy, kind)) << b;
    }
  }
}

TEST(PercussionGroupsTest, StemsEndSixteenAboveTheGroupsHighestDrum) {
  // Eight eighths: "x" on line 0 throughout, "o" on line 1 at beats 0 and 4, "s" at 2 and 6. Every
  // group's highest drum is the hi-hat (-10), so every stem ends on row 52 - 10 - 16 = 26; each
  // starts 6 below its beat's lowest drum.
  Document doc = DrumSong("8r 8r 8r 8r 8r 8r 8r 8r");
  for (int b = 0; b < 8; ++b) Hit(doc, b, {{0, "x"}});
  for (int b : {0, 4}) Hit(doc, b, {{1, "o"}});
  for (int b : {2, 6}) Hit(doc, b, {{1, "s"}});
  const int foot[8] = {82, 48, 66, 48, 82, 48, 66, 48};
  std::vector<Box> expected;
  for (int b = 0; b < 8; ++b) expected.push_back({kX + kSpacing * b + 5, 26, kX + kSpacing * b + 5, foot[b], kNote});
  const auto canvas = Drawn(doc);
  EXPECT_EQ(Stems(canvas), expected);
  // 4/4: one beam over beats 0-3 and one over 4-7, none from the half bar's last eighth to the next.
  const auto boxes = Boxes(canvas);
  for (int g : {0, 1, 2, 4, 5, 6}) {
    const int x = kX + kSpacing * g + 5;
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), Box{x, 26, x + kSpacing, 27, kNote}), boxes.end()) << g;
  }
  EXPECT_EQ(std::find(boxes.begin(), boxes.end(), Box{165, 26, 185, 27, kNote}), boxes.end());
}

TEST(PercussionGroupsTest, BeamRowWithoutPlacedDrums) {
  struct Case {
    const char* letter;  // of both eighths, on line 0
    std::vector<Box> stems;
  };
  const Case cases[] = {
      // Only the bass drum (24): the row is 52 + 24 - 16.
      {"o", {{105, 60, 105, 82, kNote}, {125, 60, 125, 82, kNote}}},
      // Only Hand Clap, which has no place: the default place 2 for the row and the feet.
      {"f", {{105, 38, 105, 60, kNote}, {125, 38, 125, 60, kNote}}},
      // Rests: the group is still handed over, and nothing is drawn for it.
      {"", {}},
  };
  for (const Case& c : cases) {
    Document doc = DrumSong("8r 8r");
    if (*c.letter) {
      Hit(doc, 0, {{0, c.letter}});
      Hit(doc, 1, {{0, c.letter}});
    }
    EXPECT_EQ(Stems(Drawn(doc)), c.stems) << c.letter;
  }
}

TEST(PercussionTupletTest, BracketUnderAUniformRun) {
  struct Case {
    const char* bar;
    int width;
  };
  for (const Case& c : {Case{"8t0 8t0 8t0 4 4", 40}, Case{"8t0. 8t0. 8t0. 8t0.", 60}}) {
    Document doc = DrumSong(c.bar);
    for (int b = 0; b < 3; ++b) Hit(doc, b, {{0, "x"}, {1, b == 1 ? "o" : "s"}});
    // The run's lowest drum is the bass drum, at 24: the bracket lies at 50 + 36 + 24.
    RecordingCanvas bracket;
    const RenderContext context{doc};
    DrawTupletBracket(bracket, context, c.width, true, 98, 110, 3);
    EXPECT_TRUE(ContainsRun(*Drawn(doc), bracket)) << c.bar;
  }
}

TEST(PercussionTupletTest, NumbersBesideEachTupletBeat) {
  // Beat 1 dotted: the run is not uniform. Each number stands at the height of its beat's highest
  // drum: the hi-hat (-10), the snare (8), the default place (2) for a beat without placed drums.
  Document doc = DrumSong("8t0 8t0. 8t0 4");
  Hit(doc, 0, {{0, "x"}, {1, "o"}});
  Hit(doc, 1, {{1, "s"}});
  Hit(doc, 2, {{0, "f"}});
  EXPECT_THAT(Prints(Drawn(doc)), ElementsAre("108,40 3", "128,58 3", "148,52 3"));

  // A run that starts at the bar's last beat: only that beat exists to carry a number.
  Document last = DrumSong("4 4 4 8 8t0");
  for (int b = 0; b < 5; ++b) Hit(last, b, {{0, "x"}});
  EXPECT_THAT(Prints(Drawn(last)), ElementsAre("188,40 3"));

  // A tuplet kind without a size gets no mark.
  Document unknown = DrumSong("8t9 8t9 8 8");
  EXPECT_THAT(Prints(Drawn(unknown)), IsEmpty());
}

// The stems drawer alone: StaffY 52, TopOffset -10, so StemTop 26.
constexpr int kTop = 26;

Recording Group(const Document& doc, int first, int last) {
  auto canvas = std::make_unique<RecordingCanvas>();
  const RenderContext context{doc};
  DrawPercussionStemsAndBeams(*canvas, context, 0, 0, first, last, kX, kStaffY, kSpacing, -10);
  return canvas;
}

// Every sounding beat a snare hit (foot 52 + 8 + 6 = 66).
Document SnareSong(const char* bar) {
  Document doc = DrumSong(bar);
  const auto& beats = doc.Tracks[0].Bars[0].Beats();
  std::string tokens(bar);
  std::istringstream in(tokens);
  std::string token;
  for (int b = 0; b < static_cast<int>(beats.size()) && in >> token; ++b) {
    if (token.find('r') == std::string::npos) Hit(doc, b, {{0, "s"}});
  }
  return doc;
}

Box StemAt(int x) { return {x, kTop, x, 66, kNote}; }
Box Beam(int x1, int x2, int k) { return {x1, kTop + 3 * k, x2, kTop + 3 * k + 1, kNote}; }
Box Separator(int x1, int x2, int j) { return {x1, kTop - 1 + 3 * j, x2, kTop - 1 + 3 * j, kWhite}; }

bool HasFlags(const Recording& canvas, int x, int kind) {
  RecordingCanvas expected;
  DrawNoteFlags(expected, x, kTop, kind, kNote);
  return ContainsRun(*canvas, expected);
}

TEST(PercussionStemsTest, SingleBeats) {
  struct Case {
    const char* bar;
    bool stem;
    int flagKind;  // 0: none
  };
  const Case cases[] = {{"8", true, 1}, {"16", true, 3}, {"32", true, 5}, {"64", true, 7},
                        {"4", true, 0}, {"2", true, 0},  {"1", false, 0}, {"8r", false, 0}};
  for (const Case& c : cases) {
    const auto canvas = Group(SnareSong(c.bar), 0, 0);
    const auto boxes = Boxes(canvas);
    EXPECT_EQ(!boxes.empty() && boxes[0] == StemAt(105), c.stem) << c.bar;
    if (c.flagKind) {
      EXPECT_TRUE(HasFlags(canvas, 105, c.flagKind)) << c.bar;
    } else {
      EXPECT_EQ(boxes.size(), c.stem ? 1u : 0u) << c.bar;
    }
  }
  EXPECT_THAT(Boxes(Group(SnareSong("8 8"), 1, 0)), IsEmpty());
}

TEST(PercussionStemsTest, BeamsBetweenTwoBeats) {
  struct Case {
    const char* bar;
    std::vector<Box> boxes;
  };
  const Case cases[] = {
      // Beams across the 21 columns from stem to stem, white rows over the 19 between them; the last
      // beat repeats its beams over the 6 columns ending at its stem.
      {"8 8",
       {StemAt(105), Beam(105, 125, 0), Separator(106, 124, 0), Separator(106, 124, 1),
        StemAt(125), Beam(120, 125, 0), Separator(121, 124, 0), Separator(121, 124, 1)}},
      {"16 8",
       {StemAt(105), Beam(105, 110, 0), Beam(105, 110, 1), Separator(106, 109, 1), Separator(106, 109, 0),
        Separator(106, 109, 2), Beam(105, 124, 0),
        StemAt(125), Beam(120, 125, 0), Separator(121, 124, 0), Separator(121, 124, 1)}},
      {"8 16",
       {StemAt(105), Beam(105, 125, 0), Separator(106, 124, 0), Separator(106, 124, 1),
        StemAt(125), Beam(120, 125, 0), Beam(120, 125, 1), Separator(121, 124, 1), Separator(121, 124, 0),
        Separator(121, 124, 2)}},
      {"8. 16",
       {StemAt(105), Beam(105, 125, 0), Separator(106, 124, 0), Separator(106, 124, 1),
        StemAt(125), Beam(120, 125, 0), Beam(120, 125, 1), Separator(121, 124, 1), Separator(121, 124, 0),
        Separator(121, 124, 2)}},
      // A triplet eighth is shorter than a plain one: a stub, then the joining beam.
      {"8t0 8",
       {StemAt(105), Beam(105, 110, 0), Separator(106, 109, 0), Separator(106, 109, 1), Beam(105, 124, 0),
        StemAt(125), Beam(120, 125, 0), Separator(121, 124, 0), Separator(121, 124, 1)}},
      {"64 32",
       {StemAt(105), Beam(105, 110, 0), Beam(105, 110, 1), Beam(105, 110, 2), Beam(105, 110, 3),
        Separator(106, 109, 0), Separator(106, 109, 1), Separator(106, 109, 2), Separator(106, 109, 3),
        Separator(106, 109, 4), Beam(105, 124, 0), Beam(105, 124, 1), Beam(105, 124, 2), Separator(106, 123, 1),
        Separator(106, 123, 2),
        StemAt(125), Beam(120, 125, 0), Beam(120, 125, 1), Beam(120, 125, 2), Separator(121, 124, 0),
        Separator(121, 124, 1), Separator(121, 124, 2), Separator(121, 124, 3)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Boxes(Group(SnareSong(c.bar), 0, 1)), c.boxes) << c.bar;
}

TEST(PercussionStemsTest, RestsAndLongNotesMakeNeighboursLone) {
  struct Case {
    const char* bar;
    std::vector<int> flagged;
  };
  const Case cases[] = {
      {"8 8 8r", {125}},
      {"8r 8 8", {}},
      {"8 8r 8", {105, 145}},
      {"4 8", {125}},  // a last beat after a quarter
      {"8 8 8", {}},
  };
  for (const Case& c : cases) {
    const auto canvas = Group(SnareSong(c.bar), 0, 2);
    for (int x : {105, 125, 145}) {
      const bool flagged = std::find(c.flagged.begin(), c.flagged.end(), x) != c.flagged.end();
      EXPECT_EQ(HasFlags(canvas, x, 1), flagged) << c.bar << " " << x;
    }
  }
  // Beat 1 shows beat 0's beam and its own flag.
  const auto boxes = Boxes(Group(SnareSong("8 8 8r"), 0, 2));
  EXPECT_NE(std::find(boxes.begin(), boxes.end(), Beam(105, 125, 0)), boxes.end());
}

TEST(PercussionStemsTest, AllStemsOfAGroupEndOnOneRow) {
  // A stem grows longer the lower its lowest drum sits.
  Document doc = DrumSong("16r 16r 16r 16r");
  Hit(doc, 0, {{0, "x"}});
  Hit(doc, 1, {{0, "s"}});
  Hit(doc, 2, {{0, "o"}});
  Hit(doc, 3, {{0, "x"}, {1, "o"}});
  EXPECT_THAT(Stems(Group(doc, 0, 3)), ElementsAre(Box{105, kTop, 105, 48, kNote}, Box{125, kTop, 125, 66, kNote},
                                                   Box{145, kTop, 145, 82, kNote}, Box{165, kTop, 165, 82, kNote}));
}

TEST(PercussionStemsTest, SeparatorsClearTheStaffLines) {
  // Two sixty-fourths on the bass drum: StemTop 60, the fifth separator on row 71, the fourth line.
  Document doc = DrumSong("64r 64r");
  Hit(doc, 0, {{0, "o"}});
  Hit(doc, 1, {{0, "o"}});
  PixelCanvas canvas(260, 120, kWhite);
  DrawStaffLines(canvas, 90, kY, 5, 7, 120, kLine);
  const RenderContext context{doc};
  DrawPercussionRhythm(canvas, context, kX, kY, 0, 0, kSpacing);
  EXPECT_EQ(canvas.PixelAt(95, 71), kLine);
  EXPECT_EQ(canvas.PixelAt(105, 71), kNote);
  for (int x = 106; x <= 124; ++x) EXPECT_EQ(canvas.PixelAt(x, 71), kWhite) << x;
  EXPECT_EQ(canvas.PixelAt(125, 71), kNote);
  EXPECT_EQ(canvas.PixelAt(130, 71), kLine);
}

TEST(PercussionRhythmTest, DamagedTracksDrawSafely) {
  Document doc = DrumSong("8r 16t77 -2 64t8 8r");
  doc.Tracks[0].Header.StringCount = 40;
  for (int s = 0; s < 7; ++s) SetNote(doc, 0, s, s % 2 ? "o" : "X");
  doc.Tracks[0].Header.PercussionLines[3].DrumNote[kSlotX] = -300;
  RecordingCanvas canvas;
  const RenderContext context{doc};
  EXPECT_NO_THROW(DrawPercussionRhythm(canvas, context, kX, kY, 0, 0, kSpacing));
  EXPECT_NO_THROW(DrawPercussionRhythm(canvas, context, kX, kY, 3, 0, kSpacing));
  EXPECT_NO_THROW(DrawPercussionStemsAndBeams(canvas, context, 0, 0, -4, 30, kX, kStaffY, kSpacing, 2));
}

TEST(PercussionLetterTest, ReverseOfTheLinesTable) {
  Document doc = DrumSong("4");
  auto& line0 = doc.Tracks[0].Header.PercussionLines[0].DrumNote;
  auto& line2 = doc.Tracks[0].Header.PercussionLines[2].DrumNote;
  EXPECT_EQ(GetPercussionLetter(doc, 0, 19, 0), "");
  // "x" and "X" both Closed High-Hat: the later letter in character order wins.
  line0[kSlotX] = 8;
  EXPECT_EQ(GetPercussionLetter(doc, 0, 8, 0), "x");
  // Code 0 finds an unassigned letter; with "~" and "t" the only ones, "~".
  for (int slot = 0; slot < 12; ++slot) line2[static_cast<std::size_t>(slot)] = static_cast<std::int16_t>(slot + 1);
  line2[kSlotTilde] = 0;
  line2[kSlotT] = 0;
  EXPECT_EQ(GetPercussionLetter(doc, 0, 0, 2), "~");
  // The same code, different letters on different lines.
  EXPECT_EQ(GetPercussionLetter(doc, 0, 1, 0), "o");
  EXPECT_EQ(GetPercussionLetter(doc, 0, 1, 2), "X");
  // Whatever it finds stands for the code on that line.
  for (std::int16_t line : {0, 1, 2}) {
    for (std::int16_t code = 0; code <= 24; ++code) {
      const std::string letter = GetPercussionLetter(doc, 0, code, line);
      if (!letter.empty()) {
        EXPECT_EQ(GetPercussionNote(doc, 0, line, letter), code) << line << " " << code;
      }
    }
  }
  EXPECT_EQ(GetPercussionLetter(doc, 0, 8, 7), "");
  EXPECT_EQ(GetPercussionLetter(doc, 2, 8, 0), "");
}

TEST(DrumPickTest, TopAndBottomOfARange) {
  Document doc = MakeSong({.Strings = 7, .Percussion = true});
  SetBeats(doc, "8r 8r 8r 8r 8r 8r");
  auto& lines = doc.Tracks[0].Header.PercussionLines;
  for (auto& line : lines) {
    line.DrumNote[kSlotX] = 19;  // Ride Bell, the top of the order
    line.DrumNote[kSlotO] = 1;
    line.DrumNote[kSlotSmallX] = 2;
    line.DrumNote[kSlotS] = 8;
    line.DrumNote[kSlotF] = 5;
  }
  // Code 19 on line 2 of beat 4 and on lines 1 and 3 of beat 5: the first beat holding it gives the line.
  SetNote(doc, 4, 2, "X");
  SetNote(doc, 5, 1, "X");
  SetNote(doc, 5, 3, "X");
  EXPECT_EQ(GetTopDrumNote(doc, 0, 0, 4, 5, false), 19);
  EXPECT_EQ(GetTopDrumNote(doc, 0, 0, 4, 5, true), 2);
  EXPECT_EQ(GetTopDrumNote(doc, 0, 0, 5, 5, true), 3);  // the last such line of the beat
  // Codes 2, 1 and 8: the lowest is 1, first in the order, though 2 sits lower on the staff.
  SetNote(doc, 0, 0, "x");
  SetNote(doc, 1, 4, "o");
  SetNote(doc, 2, 6, "s");
  EXPECT_EQ(GetBottomDrumNote(doc, 0, 0, 0, 2, false), 1);
  EXPECT_EQ(GetBottomDrumNote(doc, 0, 0, 0, 2, true), 4);
  EXPECT_EQ(GetTopDrumNote(doc, 0, 0, 0, 2, false), 8);
  // Rests and drums outside the order: nothing.
  SetNote(doc, 3, 0, "f");
  for (bool wantLine : {false, true}) {
    EXPECT_EQ(GetTopDrumNote(doc, 0, 0, 3, 3, wantLine), 0);
    EXPECT_EQ(GetBottomDrumNote(doc, 0, 0, 3, 3, wantLine), 0);
    EXPECT_EQ(GetBottomDrumNote(doc, 0, 0, 2, 1, wantLine), 0);
  }
}

}  // namespace
}  // namespace fl::test
