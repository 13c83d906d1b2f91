// The rhythm of the standard staves: rests, stem directions, stems with flags or beams, and the
// tuplet marks.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <set>

#include "common/drawing.h"
#include "render/glyphs/flags.h"
#include "render/glyphs/rests.h"
#include "render/notegeometry.h"
#include "render/pixelcanvas.h"
#include "render/rhythm/notationrhythm.h"
#include "render/rhythm/tupletmarks.h"
#include "rhythmtest.h"

namespace fl::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kX = 100;
constexpr int kY = 40;
constexpr int kSpacing = 20;

struct Staff {
  int Y = kY;
  int MinPitch = 0;
  int MaxPitch = 200;
  bool IsTreble = true;
};
constexpr Staff kTrebleOnly{};
constexpr Staff kSplitTreble{kY, 48, 200, true};
constexpr Staff kSplitBass{kY + 81, 0, 47, false};

void Draw(Canvas& canvas, const Document& doc, const Staff& staff = kTrebleOnly, std::int16_t bar = 0) {
  const RenderContext context{doc};
  DrawNotationRhythm(canvas, context, kX, staff.Y, 0, bar, kSpacing, staff.MinPitch, staff.MaxPitch, staff.IsTreble);
}

Recording Recorded(const Document& doc, const Staff& staff = kTrebleOnly, std::int16_t bar = 0) {
  auto canvas = std::make_unique<RecordingCanvas>();
  Draw(*canvas, doc, staff, bar);
  return canvas;
}

bool ShowsRest(const RecordingCanvas& canvas, int x, int y, int kind) {
  RecordingCanvas expected;
  DrawRest(expected, x, y, kind, kNote);
  return ContainsRun(canvas, expected);
}

// How many of the first beats show a rest of any kind at any of the rest rows.
int RestCount(const RecordingCanvas& canvas, int beats, int top) {
  int n = 0;
  for (int i = 0; i < beats; ++i) {
    bool shown = false;
    for (int kind = 1; kind <= 7; ++kind) {
      for (int dy : {1, 2, 3, 5}) shown = shown || ShowsRest(canvas, kX + kSpacing * i, top + dy, kind);
    }
    n += shown ? 1 : 0;
  }
  return n;
}

TEST(NotationRestsTest, RowsByDurationOnBothStaves) {
  // The whole rest hangs from the second line, the half rest sits on the middle line; the quarter
  // stands 2 rows higher than the flagged rests. On the bass staff everything is 42 lower.
  struct Case {
    const char* bar;
    int kind, dy;
  };
  const Case cases[] = {{"1r", 1, 2}, {"2r", 2, 1}, {"4r", 3, 3}, {"8r", 4, 5},
                        {"16r", 5, 5}, {"32r", 6, 5}, {"64r", 7, 5}, {"4r.", 3, 3}};
  for (const Case& c : cases) {
    Document doc = MakeSong({.Bass = true});
    SetBeats(doc, std::string("4 ") + c.bar);
    SetPitch(doc, 0, 60);
    const auto trebleDrawn = Recorded(doc);
    const RecordingCanvas& treble = *trebleDrawn;
    EXPECT_TRUE(ShowsRest(treble, kX + kSpacing, kY + c.dy, c.kind)) << c.bar;
    EXPECT_EQ(RestCount(treble, 2, kY), 1) << c.bar;
    const auto bassDrawn = Recorded(doc, {kY + 81, 0, 200, false});
    const RecordingCanvas& bass = *bassDrawn;
    EXPECT_TRUE(ShowsRest(bass, kX + kSpacing, kY + 81 + 42 + c.dy, c.kind)) << c.bar;
  }
}

TEST(NotationRestsTest, WholeAndHalfRestPixels) {
  Document doc = MakeSong();
  SetBeats(doc, "1r 2r");
  PixelCanvas canvas(200, 100, kWhite);
  Draw(canvas, doc);
  auto inked = [&](int x, int y) { return canvas.PixelAt(x, y) == kNote; };
  // Whole rest: rows 7..11 below the top line; half rest: rows 10..14.
  EXPECT_FALSE(inked(kX + 4, kY + 6));
  EXPECT_TRUE(inked(kX + 4, kY + 7));
  EXPECT_TRUE(inked(kX + 4, kY + 11));
  EXPECT_FALSE(inked(kX + 4, kY + 12));
  EXPECT_FALSE(inked(kX + kSpacing + 4, kY + 9));
  EXPECT_TRUE(inked(kX + kSpacing + 4, kY + 10));
  EXPECT_TRUE(inked(kX + kSpacing + 4, kY + 14));
  EXPECT_FALSE(inked(kX + kSpacing + 4, kY + 15));
}

TEST(NotationRestsTest, OnlyBeatsWithNothingOnTheStaff) {
  // Treble staff alone: a fretted note, a rest, a low note (still this staff's), a dead note.
  Document doc = MakeSong();
  SetBeats(doc, "4 4r 4 4");
  SetPitch(doc, 0, 69);
  SetPitch(doc, 2, 40);
  SetNote(doc, 3, 2, "x");
  const auto canvasDrawn = Recorded(doc);
    const RecordingCanvas& canvas = *canvasDrawn;
  EXPECT_TRUE(ShowsRest(canvas, kX + kSpacing, kY + 3, 3));
  EXPECT_EQ(RestCount(canvas, 4, kY), 1);
}

TEST(NotationRestsTest, ANoteHeldByATieIsNoRest) {
  // Middle C tied from beat 1 through beats 2 and 3 and over the bar line into bar 1's first beat:
  // those beats hold it on the treble staff, so no rest stands there, while the bass staff has
  // nothing and rests. Bar 1's second beat is not tied into: a rest on both staves.
  Document doc = MakeSong({.Bass = true, .Bars = 2});
  SetBeats(doc, "4 4~ 4r~ 4r~", 0);
  SetBeats(doc, "4r 4r", 1);
  SetPitch(doc, 0, 60);
  SetPitch(doc, 1, 60);
  // A tie from a note that does not sound (an empty string) holds nothing.
  Document fromEmpty = MakeSong({.Bass = true});
  SetBeats(fromEmpty, "4r~ 4r");
  for (const Staff& staff : {kSplitTreble, kSplitBass}) {
    const int top = staff.IsTreble ? staff.Y : staff.Y + 42;
    const auto bar0 = Recorded(doc, staff, 0);
    const auto bar1 = Recorded(doc, staff, 1);
    for (int b : {2, 3}) EXPECT_EQ(ShowsRest(*bar0, kX + b * kSpacing, top + 3, 3), !staff.IsTreble) << b;
    EXPECT_EQ(ShowsRest(*bar1, kX, top + 3, 3), !staff.IsTreble);
    EXPECT_TRUE(ShowsRest(*bar1, kX + kSpacing, top + 3, 3));
    EXPECT_TRUE(ShowsRest(*Recorded(fromEmpty, staff), kX + kSpacing, top + 3, 3));
  }
}

TEST(NotationStaffSplitTest, EachNoteOnItsOwnStaff) {
  // Beat 0 lies below 48 (bass staff), beat 1 from 48 up (treble staff).
  Document doc = MakeSong({.Bass = true});
  SetBeats(doc, "4 4");
  SetPitch(doc, 0, 40);
  SetPitch(doc, 1, 60);
  const auto trebleDrawn = Recorded(doc, kSplitTreble);
    const RecordingCanvas& treble = *trebleDrawn;
  EXPECT_TRUE(ShowsRest(treble, kX, kY + 3, 3));
  EXPECT_FALSE(ShowsRest(treble, kX + kSpacing, kY + 3, 3));
  // Middle C (written an octave up, above the middle line): its stem points down. Beat 0's group
  // has nothing on this staff and draws nothing.
  const int trebleRow = kY + GetNoteY(60, false);
  const int stemX = kX + kSpacing - 2;
  EXPECT_THAT(Stems(treble), ElementsAre(Box{stemX, trebleRow + 8, stemX, trebleRow + 26, kNote}));

  const auto bassDrawn = Recorded(doc, kSplitBass);
    const RecordingCanvas& bass = *bassDrawn;
  const int bassY = kSplitBass.Y;
  EXPECT_FALSE(ShowsRest(bass, kX, bassY + 42 + 3, 3));
  EXPECT_TRUE(ShowsRest(bass, kX + kSpacing, bassY + 42 + 3, 3));
  // Down stems, 2 left of the beat's column, from 8 below the note to 26 below it.
  const int row = bassY + GetNoteY(40, false);
  EXPECT_THAT(Stems(bass), ElementsAre(Box{kX - 2, row + 8, kX - 2, row + 26, kNote}));
}

// One note per beat; the guitar is tuned two octaves down for pitches below its low E.
void PutPitches(Document& doc, const std::vector<int>& pitches) {
  const bool low = *std::min_element(pitches.begin(), pitches.end()) < 40;
  if (low) doc.Tracks[0].Header.TuningOffset.fill(-24);
  for (std::size_t i = 0; i < pitches.size(); ++i) SetPitch(doc, static_cast<int>(i), pitches[i] + (low ? 24 : 0));
}

TEST(NotationStemDirectionTest, ByTheMiddleLine) {
  // Pitches sound an octave below the written notes: the treble staff's middle line is B 59, the
  // bass staff's D 38. The note of a beam group farthest from the middle line decides; a group on
  // the line, or as far above it as below, points down.
  constexpr Staff kBassOnly{kY, 0, 200, false};
  struct Case {
    Staff staff;
    std::vector<int> pitches;  // a quarter, or a pair of eighths
    bool down;
  };
  const Case cases[] = {
      {kTrebleOnly, {52}, false}, {kTrebleOnly, {57}, false}, {kTrebleOnly, {59}, true},
      {kTrebleOnly, {60}, true},  {kTrebleOnly, {40}, false}, {kTrebleOnly, {81}, true},
      {kBassOnly, {36}, false},   {kBassOnly, {38}, true},    {kBassOnly, {40}, true},
      {kBassOnly, {28}, false},   {kBassOnly, {48}, true},
      // Groups: C above the line with C far below; E three steps above with A one below; one step
      // each way.
      {kTrebleOnly, {60, 48}, false}, {kTrebleOnly, {64, 57}, true}, {kTrebleOnly, {60, 57}, true},
      {kBassOnly, {40, 26}, false},
  };
  for (const Case& c : cases) {
    Document doc = MakeSong();
    SetBeats(doc, c.pitches.size() == 1 ? "4" : "8 8");
    PutPitches(doc, c.pitches);
    const auto stems = Stems(Recorded(doc, c.staff));
    ASSERT_EQ(stems.size(), c.pitches.size()) << c.pitches[0];
    for (std::size_t i = 0; i < stems.size(); ++i) {
      EXPECT_EQ(stems[i].X1, kX + kSpacing * static_cast<int>(i) + (c.down ? -2 : 5))
          << c.pitches[0] << " beat " << i << (c.staff.IsTreble ? " treble" : " bass");
    }
  }
}

TEST(NotationStemDirectionTest, StemsReachTheMiddleLine) {
  // Notes on ledger lines far above or below the staff: the stems run to the middle line (row 14
  // from the treble staff's origin, as the bass staff's 42 + 14) instead of stopping short.
  struct Case {
    bool treble;
    int pitch;
    bool down;
  };
  for (const Case& c : {Case{true, 88, true}, Case{true, 40, false}, Case{false, 64, true}, Case{false, 24, false}}) {
    Document doc = MakeSong();
    SetBeats(doc, "4");
    PutPitches(doc, {c.pitch});
    const Staff staff{kY, 0, 200, c.treble};
    const auto stems = Stems(Recorded(doc, staff));
    ASSERT_EQ(stems.size(), 1u) << c.pitch;
    const int middle = kY + (c.treble ? 0 : 42) + 14;
    const int row = kY + GetNoteY(c.pitch, false);
    EXPECT_EQ(stems[0].X1, c.down ? kX - 2 : kX + 5) << c.pitch;
    if (c.down) {
      EXPECT_EQ(stems[0].Y1, row + 8) << c.pitch;
      EXPECT_GE(stems[0].Y2, middle) << c.pitch;
    } else {
      EXPECT_LE(stems[0].Y1, middle) << c.pitch;
      EXPECT_EQ(stems[0].Y2, row + 8) << c.pitch;
    }
  }
}

TEST(NotationStemsTest, DeadNoteEighthsStandOnTheOpenStringsRow) {
  Document doc = MakeSong();
  SetBeats(doc, "8r 8r 8r 8r");
  for (int b = 0; b < 4; ++b) SetNote(doc, b, 0, "x");  // the open top string, E 64: above the middle line
  const auto canvasDrawn = Recorded(doc);
  const RecordingCanvas& canvas = *canvasDrawn;
  const int row = kY + GetNoteY(64, false);
  std::vector<Box> expected;
  for (int b = 0; b < 4; ++b) {
    const int x = kX + kSpacing * b - 2;
    expected.push_back({x, row + 8, x, row + 26, kNote});
  }
  EXPECT_EQ(Stems(canvas), expected);
  // Four eighths over two beats of 4/4 share one beam along the stems' ends.
  const auto beams = BoxesIn(canvas, kX - 5, kX + 100, kNote);
  for (int b = 0; b < 3; ++b) {
    const int x = kX + kSpacing * b - 2;
    EXPECT_NE(std::find(beams.begin(), beams.end(), Box{x, row + 26, x + kSpacing, row + 27, kNote}), beams.end()) << b;
  }
}

TEST(NotationTupletTest, UniformRunsGetABracket) {
  struct Case {
    int pitch;  // of every beat of the triplet
    bool below;
    int x, y;
  };
  const Case cases[] = {
      // Beyond the stems' ends: below C above the middle line, above G below it.
      {60, true, kX - 2, kY + 32 + GetNoteY(60, false)},
      {55, false, kX + 5, kY - 24 + GetNoteY(55, false)},
      // Notes far from the middle line have their beams inside the staff: the bracket stays outside,
      // its hooks and number clear of the bottom line (28) or the top line.
      {72, true, kX - 2, kY + 28 + 5},
      {48, false, kX + 5, kY - 7},
  };
  for (const Case& c : cases) {
    Document doc = MakeSong();
    SetBeats(doc, "8t0 8t0 8t0 4 2");
    for (int b = 0; b < 3; ++b) SetPitch(doc, b, c.pitch);
    const auto canvasDrawn = Recorded(doc);
    const RecordingCanvas& canvas = *canvasDrawn;
    RecordingCanvas bracket;
    const RenderContext context{doc};
    DrawTupletBracket(bracket, context, 2 * kSpacing, c.below, c.x, c.y, 3);
    EXPECT_TRUE(ContainsRun(canvas, bracket)) << c.pitch;
    EXPECT_EQ(Prints(canvas).size(), 1u);
  }
}

TEST(NotationTupletTest, BrokenRunsNumberEachTupletNote) {
  struct Case {
    const char* bar;
    std::vector<std::string> prints;
  };
  const int y60 = kY + GetNoteY(60, false) + 2;
  const Case cases[] = {
      // A rest inside the run: the two notes carry a small 3.
      {"8t0 8t0r 8t0", {"108," + std::to_string(y60) + " 3", "148," + std::to_string(y60) + " 3"}},
      // The run's third note is missing at the end of the bar.
      {"4 4 4 8t0 8t0", {"168," + std::to_string(y60) + " 3", "188," + std::to_string(y60) + " 3"}},
      // Different durations: no bracket, each beat its own number (the plain beat none).
      {"8t0 16t0 8", {"108," + std::to_string(y60) + " 3", "128," + std::to_string(y60) + " 3"}},
  };
  for (const Case& c : cases) {
    Document doc = MakeSong();
    SetBeats(doc, c.bar);
    for (int b = 0; b < static_cast<int>(doc.Tracks[0].Bars[0].Beats().size()); ++b) {
      if (!BeatOf(doc, b).Notes[2].Fret.empty()) SetPitch(doc, b, 60);
    }
    const auto canvasDrawn = Recorded(doc);
    const RecordingCanvas& canvas = *canvasDrawn;
    EXPECT_EQ(Prints(canvas), c.prints) << c.bar;
    for (const CanvasCall& call : canvas.Calls()) {
      if (call.Op == CanvasCall::Kind::Print) {
        EXPECT_EQ(call.Font.Name, "Small Fonts");
      }
    }
  }
}

TEST(NotationTupletTest, RunsWithoutAnyMark) {
  // Only rests on this staff; a tuplet kind without a size; no tuplet at all.
  for (const char* bar : {"8t0r 8t0r 8t0r 4", "8t9 8t9 8 8", "8 8 4"}) {
    Document doc = MakeSong();
    SetBeats(doc, bar);
    EXPECT_THAT(Prints(Recorded(doc)), IsEmpty()) << bar;
  }
  // On the bass staff of a split track a run of high notes is all rests there.
  Document doc = MakeSong({.Bass = true});
  SetBeats(doc, "8t0 8t0 8t0");
  for (int b = 0; b < 3; ++b) SetPitch(doc, b, 60);
  EXPECT_THAT(Prints(Recorded(doc, kSplitBass)), IsEmpty());
  EXPECT_EQ(Prints(Recorded(doc, kSplitTreble)).size(), 1u);
}

// The stems drawer on its own: a group at X 100, Spacing 20, staff origin 40, the reference note
// 60 (row offset 4), so that r = GroupY = 44.
constexpr int kNoteY = 4;
constexpr int kR = kY + kNoteY;

Recording Group(const Document& doc, int first, int last, bool down, int groupNoteY = kNoteY) {
  auto canvas = std::make_unique<RecordingCanvas>();
  const RenderContext context{doc};
  DrawNotationStemsAndBeams(*canvas, context, 0, 0, first, last, kX, kY + groupNoteY, kSpacing, groupNoteY, down, 0,
                            200, true);
  return canvas;
}

Document GroupSong(const char* bar, int pitch = 60) {
  Document doc = MakeSong();
  SetBeats(doc, bar);
  for (int b = 0; b < static_cast<int>(doc.Tracks[0].Bars[0].Beats().size()); ++b) {
    if (!BeatOf(doc, b).Notes[2].Fret.empty()) SetPitch(doc, b, pitch);
  }
  return doc;
}

Recording FlagsAt(int x, int y, int kind) {
  auto c = std::make_unique<RecordingCanvas>();
  DrawNoteFlags(*c, x, y, kind, kNote);
  return c;
}

TEST(NotationStemsTest, LoneNotesGetFlags) {
  struct Case {
    const char* bar;
    bool down;
    std::vector<Box> stems;  // the stem, and for stems down the extension after the glyph
    int flagKind, flagY;     // 0: no flags
  };
  const int beamDown = kR + 42;
  const Case cases[] = {
      {"8", false, {{105, kR - 16, 105, kR + 8, kNote}}, 1, kR - 16},
      {"8", true, {{105, kR + 8, 105, kR + 26, kNote}, {105, kR + 13, 105, kR + 26, kNote}}, 2, kR + 13},
      {"16", true, {{105, kR + 8, 105, kR + 26, kNote}, {105, kR + 13, 105, beamDown - 12, kNote}}, 4, kR + 13},
      {"64", true, {{105, kR + 8, 105, kR + 26, kNote}, {105, kR + 13, 105, beamDown - 3, kNote}}, 8, kR + 13},
      {"64", false, {{105, kR - 16, 105, kR + 8, kNote}}, 7, kR - 16},
      {"4", false, {{105, kR - 16, 105, kR + 8, kNote}}, 0, 0},
      {"2", true, {{105, kR + 8, 105, kR + 26, kNote}}, 0, 0},
      {"1", false, {}, 0, 0},
      {"8r", false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    const Document doc = GroupSong(c.bar);
    const auto canvasDrawn = Group(doc, 0, 0, c.down);
    const RecordingCanvas& canvas = *canvasDrawn;
    const auto boxes = Boxes(canvas);
    for (const Box& stem : c.stems) {
      EXPECT_NE(std::find(boxes.begin(), boxes.end(), stem), boxes.end()) << c.bar << " " << c.down << " " << stem;
    }
    if (c.flagKind) {
      EXPECT_TRUE(ContainsRun(canvas, FlagsAt(105, c.flagY, c.flagKind))) << c.bar << " " << c.down;
    } else {
      EXPECT_EQ(Boxes(canvas).size(), c.stems.size()) << c.bar << " " << c.down;
    }
  }
}

TEST(NotationStemsTest, BeamsBetweenTwoBeats) {
  // Stems up, BeamY = r: beam rows r - 16 and r - 15, separators r - 17, r - 14, r - 11 in white.
  const int top = kR - 16;
  auto stem = [&](int x) { return Box{x, top, x, kR + 8, kNote}; };
  auto beam = [&](int x1, int x2, int k) { return Box{x1, top + 3 * k, x2, top + 1 + 3 * k, kNote}; };
  auto sep = [&](int x1, int x2, int k) { return Box{x1, top - 1 + 3 * k, x2, top - 1 + 3 * k, kWhite}; };
  struct Case {
    const char* bar;
    std::vector<Box> boxes;
  };
  const Case cases[] = {
      {"8 8",
       {stem(105), beam(105, 125, 0), sep(106, 124, 0), sep(106, 124, 1),
        stem(125), beam(120, 125, 0), sep(121, 124, 0), sep(121, 124, 1)}},
      // The shorter first beat: stubs, then the shared beam up to one pixel before the next stem.
      {"16 8",
       {stem(105), beam(105, 110, 0), beam(105, 110, 1), sep(106, 109, 1), sep(106, 109, 0), sep(106, 109, 2),
        beam(105, 124, 0),
        stem(125), beam(120, 125, 0), sep(121, 124, 0), sep(121, 124, 1)}},
      {"8 16",
       {stem(105), beam(105, 125, 0), sep(106, 124, 0), sep(106, 124, 1),
        stem(125), beam(120, 125, 0), beam(120, 125, 1), sep(121, 124, 1), sep(121, 124, 0), sep(121, 124, 2)}},
      {"8. 16",
       {stem(105), beam(105, 125, 0), sep(106, 124, 0), sep(106, 124, 1),
        stem(125), beam(120, 125, 0), beam(120, 125, 1), sep(121, 124, 1), sep(121, 124, 0), sep(121, 124, 2)}},
      // Sixteenth to thirty-second: the joining beams have a separator between them only.
      {"32 16",
       {stem(105), beam(105, 110, 0), beam(105, 110, 1), beam(105, 110, 2), sep(106, 109, 0), sep(106, 109, 1),
        sep(106, 109, 2), sep(106, 109, 3), beam(105, 124, 0), beam(105, 124, 1), sep(106, 123, 1),
        stem(125), beam(120, 125, 0), beam(120, 125, 1), sep(121, 124, 1), sep(121, 124, 0), sep(121, 124, 2)}},
  };
  for (const Case& c : cases) {
    const Document doc = GroupSong(c.bar);
    EXPECT_EQ(Boxes(Group(doc, 0, 1, false)), c.boxes) << c.bar;
  }
}

TEST(NotationStemsTest, StemsDownStackBeamsUpwards) {
  // BeamY = r + 42: beam 0 on rows r + 26, r + 27; beam 1 three rows higher; no separator below beam 0.
  const Document doc = GroupSong("16 16");
  const auto canvasDrawn = Group(doc, 0, 1, true);
    const RecordingCanvas& canvas = *canvasDrawn;
  const int beamY = kR + 42;
  std::set<int> beamRows, separatorRows;
  for (const Box& b : Boxes(canvas)) {
    if (b.Y1 == b.Y2 && b.Color == kWhite) separatorRows.insert(b.Y1);
    if (b.Y2 == b.Y1 + 1 && b.Color == kNote) beamRows.insert(b.Y1);
  }
  EXPECT_EQ(beamRows, (std::set<int>{beamY - 19, beamY - 16}));
  EXPECT_EQ(separatorRows, (std::set<int>{beamY - 23, beamY - 20, beamY - 17}));
  for (const Box& stem : Stems(canvas)) EXPECT_EQ(stem.Y2, beamY - 16);
}

TEST(NotationStemsTest, RestsMakeTheirNeighboursLone) {
  const int top = kR - 16;
  struct Case {
    const char* bar;
    std::vector<int> flagged;  // stem columns with flags
    int stems;
  };
  const Case cases[] = {
      {"8 8 8r", {125}, 2},   // beat 1 has beat 0's beam and its own flag
      {"8r 8 8", {}, 2},
      {"8 8r 8", {105, 145}, 2},
  };
  for (const Case& c : cases) {
    const Document doc = GroupSong(c.bar);
    const auto canvasDrawn = Group(doc, 0, 2, false);
    const RecordingCanvas& canvas = *canvasDrawn;
    int flags = 0;
    for (int x : {105, 125, 145}) {
      const bool flagged = ContainsRun(canvas, FlagsAt(x, top, 1));
      flags += flagged ? 1 : 0;
      EXPECT_EQ(flagged, std::find(c.flagged.begin(), c.flagged.end(), x) != c.flagged.end()) << c.bar << " " << x;
    }
    int stems = 0;
    for (const Box& b : Stems(canvas)) stems += b.Y2 == kR + 8 ? 1 : 0;
    EXPECT_EQ(stems, c.stems) << c.bar;
  }
  // With beat 0 a rest, beat 1 beams across to beat 2 as usual.
  const auto beams = Boxes(Group(GroupSong("8r 8 8"), 0, 2, false));
  EXPECT_NE(std::find(beams.begin(), beams.end(), Box{125, top, 145, top + 1, kNote}), beams.end());
}

TEST(NotationStemsTest, EqualTupletsJoinAndChordsSpanTheirNotes) {
  const Document tuplets = GroupSong("8t0 8t0 8t0");
  const auto boxes = Boxes(Group(tuplets, 0, 2, false));
  const int top = kR - 16;
  for (const Box& b : {Box{105, top, 125, top + 1, kNote}, Box{125, top, 145, top + 1, kNote}}) {
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), b), boxes.end()) << b;
  }
  // A chord of 60 and 67, stems up: from 8 below the lower note to 16 above the group's highest.
  Document chord = GroupSong("4");
  SetNote(chord, 0, 0, "3");
  const int high = GetNoteY(67, false);
  EXPECT_THAT(Stems(Group(chord, 0, 0, false, high)),
              ElementsAre(Box{105, kY + high - 16, 105, kY + kNoteY + 8, kNote}));
  EXPECT_THAT(Boxes(Group(chord, 1, 0, false)), IsEmpty());
}

TEST(NotationStemsTest, SeparatorsClearTheStaffLines) {
  // Two sixteenths of G 55, stems up: the middle separator lies on row 40, the top staff line.
  Document doc = GroupSong("16 16 4", 55);
  PixelCanvas canvas(240, 120, kWhite);
  DrawStaffLines(canvas, 90, kY, 5, 7, 120, kLine);
  Draw(canvas, doc);
  EXPECT_EQ(canvas.PixelAt(95, kY), kLine);      // left of the group
  EXPECT_EQ(canvas.PixelAt(105, kY), kNote);     // the stem
  for (int x = 106; x <= 124; ++x) EXPECT_EQ(canvas.PixelAt(x, kY), kWhite) << x;
  EXPECT_EQ(canvas.PixelAt(125, kY), kNote);
  EXPECT_EQ(canvas.PixelAt(135, kY), kLine);
}

TEST(NotationRhythmTest, UnknownDurationsAndDamagedTracksDrawNothingUnsafe) {
  Document doc = MakeSong();
  SetBeats(doc, "7 7r -1");
  EXPECT_THAT(Recorded(doc)->Calls(), IsEmpty());

  Document damaged = MakeSong({.Strings = 30, .Bass = true});
  SetBeats(damaged, "8t3 16t77 8. 64t8 8r 1 -3");
  for (int s = 0; s < 7; ++s) SetNote(damaged, 0, s, s % 2 ? "99999" : "x");
  SetNote(damaged, 1, 6, "X");
  for (const Staff& staff : {kTrebleOnly, kSplitTreble, kSplitBass}) {
    RecordingCanvas canvas;
    EXPECT_NO_THROW(Draw(canvas, damaged, staff));
  }
  RecordingCanvas canvas;
  EXPECT_NO_THROW(Draw(canvas, damaged, kTrebleOnly, 4));  // no such bar
  EXPECT_THAT(canvas.Calls(), IsEmpty());
}

}  // namespace
}  // namespace fl::test
