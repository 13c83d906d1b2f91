// The bar renderer's entry: where the beats of a bar go, which staves get drawn, where the drawn
// spacing is kept, and the questions about the beat before a position.
#include <gtest/gtest.h>

#include "bartest.h"
#include "render/bar.h"
#include "render/barmetrics.h"
#include "render/pixelcanvas.h"
#include "render/tracklayout.h"

namespace fl::test {
namespace {

// The x of every printed fret text "7".
std::vector<double> FretXs(const RecordingCanvas& canvas) {
  std::vector<double> xs;
  for (const CanvasCall& c : CallsOf(canvas, CanvasCall::Kind::Print)) {
    if (c.Text == "7") xs.push_back(c.Args[0]);
  }
  return xs;
}

Document SongWithFrets(const Staves& staves, int beats) {
  Document doc = MakeSong(staves, 2, beats);
  for (int b = 0; b < 2; ++b) {
    for (int i = 0; i < beats; ++i) NoteOf(doc, b, i, 0).Fret = "7";
  }
  return doc;
}

TEST(DrawBar, BeatsStandAtTheOriginPlusTheDrawnSpacing) {
  // The first beat stands 17 right of the bar line, and further by the room of the bar's head: at
  // the song's start clef and 4/4 (36), with three sharps between them too (60).
  struct Case {
    bool head;
    std::int32_t key;
    double first;
  };
  for (const Case& c : {Case{false, 0, 117}, Case{true, 0, 153}, Case{true, 3, 177}, Case{false, 3, 117}}) {
    Document doc = SongWithFrets({true, false, true, false, 6}, 4);
    doc.Tracks[0].Bars[0].Key() = c.key;
    Scene scene(doc);
    scene.Layout.SetRowStart(0, 0, c.head);
    RecordingCanvas canvas;
    DrawBar(canvas, scene.Context, 100, 200, 0, 0, GetBarWidth(doc, scene.Layout, 0, 0, 30));
    const std::vector<double> expected{c.first, c.first + 29, c.first + 58, c.first + 87};
    EXPECT_EQ(FretXs(canvas), expected) << "head " << c.head << " key " << c.key;
    EXPECT_EQ(scene.Layout.BeatSpacing(0, 0), 29);
  }
}

TEST(DrawBar, TheBarNumberStandsAboveTheFirstBeat) {
  // Bar 2 at x 100, its row's top at y 200: the number stands over the bar line, 12 above the top
  // line, 20 at a row's start (over the clef), and higher when the first beat reaches up there.
  struct Case {
    const char* name;
    bool rowStart;
    std::vector<std::pair<int, std::string>> notes;  // string, fret of beat 0
    int duration;                                     // its code
    double y;                                         // the number's, or 0: above the beat's ink
  };
  const Case cases[] = {
      {"a rest", false, {}, 2, 188},
      {"a note in the staff", false, {{1, "1"}}, 2, 188},
      {"at a row's start", true, {{1, "1"}}, 2, 180},
      {"a note high above the staff", false, {{0, "22"}}, 2, 0},
      {"a chord of high notes, one sharp", false, {{0, "19"}, {1, "21"}}, 2, 0},
      {"a low note's stem up to the top", false, {{5, "0"}}, 3, 188},
  };
  for (const Case& c : cases) {
    Document doc = MakeSong({true, false, false, false, 6}, 2, 4);
    for (const auto& [string, fret] : c.notes) NoteOf(doc, 1, 0, string).Fret = fret;
    BeatOf(doc, 1, 0).Duration = c.duration;
    Scene scene(doc);
    scene.Layout.SetRowStart(0, 1, c.rowStart);
    PixelCanvas pixels(300, 300, kPaper);
    DrawBar(pixels, scene.Context, 100, 200, 0, 1, 140);
    SCOPED_TRACE(c.name);
    const auto& texts = pixels.Texts();
    const auto number = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.Text == " 2 "; });
    ASSERT_NE(number, texts.end());
    EXPECT_EQ(number->X, 96);
    // The first beat's ink: the columns of its head, its accidentals and its stem.
    int top = 300;
    for (int y = 0; y < 300 && top == 300; ++y) {
      for (int x = 100; x < 140; ++x) {
        if (pixels.PixelAt(x, y) == kNoteColour) top = y;
      }
    }
    if (c.y != 0) {
      EXPECT_EQ(number->Y, c.y);
    } else {
      EXPECT_LT(number->Y, 188);
      EXPECT_LE(number->Y + 9, top) << "the number's foot against the beat's top";
    }
  }
}

TEST(DrawBar, TrackWithoutStavesGetsFrameAndMarksOnly) {
  Document doc = SongWithFrets({false, false, false, false, 6}, 4);
  doc.BarInfos[0].Segno = kTrue;
  BeatOf(doc, 0, 1).Text = "beat text";
  Scene scene(doc);
  RecordingCanvas canvas;
  DrawBar(canvas, scene.Context, 10, 100, 0, 0, 129);
  EXPECT_EQ(Prints(canvas), std::vector<std::string>{" 1 @6,88"});
  // The two bar lines down to 28 below the row's top, then the segno sign (its runs in the note colour).
  const auto lines = FilledBoxes(canvas, 0x000080);
  EXPECT_EQ(lines, (std::vector<std::string>{"10,100-10,128", "139,100-139,128"}));
  EXPECT_FALSE(FilledBoxes(canvas, 0x008000).empty()) << "the segno";
  EXPECT_TRUE(scene.Layout.HasSpacing(0, 0));
  EXPECT_EQ(scene.Layout.BeatSpacing(0, 0), 29);
}

TEST(DrawBar, PercussionTrackWithoutDrumStaffStillDrawsItsTablature) {
  Document doc = SongWithFrets({false, false, true, true, 6}, 2);
  Scene scene(doc);
  RecordingCanvas canvas;
  DrawBar(canvas, scene.Context, 0, 100, 0, 0, 100);
  EXPECT_EQ(FretXs(canvas).size(), 2u);
}

TEST(DrawBar, SpacingGoesToTheCallersLayoutAndTheSongStaysAsItWas) {
  Document doc = SongWithFrets({true, true, true, false, 6}, 3);
  doc.BarInfos[1].RepeatCount = 2;
  NoteOf(doc, 0, 1, 2).Tie = kTrue;
  BeatOf(doc, 1, 0).Text = "x";
  doc.Tracks[0].Header.Lyrics.Line1 = "one two three four";
  const Document before = doc;

  Scene print(doc);
  print.Layout.SetRowStart(0, 0, true);
  RecordingCanvas canvas;
  DrawBar(canvas, print.Context, 50, 100, 0, 0, 300);
  DrawBar(canvas, print.Context, 350, 100, 0, 1, 120);
  EXPECT_EQ(print.Layout.BeatSpacing(0, 0), DrawnSpacingForWidth(300, true, 3, 80));
  EXPECT_EQ(print.Layout.BeatSpacing(0, 1), DrawnSpacingForWidth(120, false, 3, 80));
  EXPECT_EQ(doc, before) << "drawing reads the song only";
}

TEST(DrawBar, AnExportLeavesTheViewsLayoutAlone) {
  Document doc = SongWithFrets({}, 4);
  Document copy = doc;  // shares the bars' content
  TrackLayout view;
  view.Show(0, doc.Tracks[0].Bars.size());
  {
    Scene screen(doc);
    screen.Context.Layout = &view;
    RecordingCanvas canvas;
    DrawBar(canvas, screen.Context, 50, 100, 0, 0, 129);
  }
  EXPECT_EQ(view.BeatSpacing(0, 0), 29) << "the view's spacing lives in the view's layout";
  EXPECT_TRUE(doc.Tracks[0].Bars[0].SharesContentWith(copy.Tracks[0].Bars[0])) << "drawing unshares nothing";

  // The bitmap export draws the same bar alone, far wider, with a layout of its own.
  Scene exported(doc);
  RecordingCanvas picture;
  DrawBar(picture, exported.Context, 50, 100, 0, 0, 700);
  EXPECT_EQ(exported.Layout.BeatSpacing(0, 0), 80);
  EXPECT_EQ(view.BeatSpacing(0, 0), 29);

  // So does a caller that passes no layout at all.
  RenderContext bare{doc};
  DrawBar(picture, bare, 50, 100, 0, 0, 400);
  EXPECT_EQ(view.BeatSpacing(0, 0), 29);
  EXPECT_EQ(doc, copy);
}

TEST(DrawBar, ValuesFromADamagedFileDrawWithoutFailing) {
  // Every count, code and text a file may hold out of range, on every kind of staff: the bar is drawn
  // (frame, rhythm, beats, marks) and nothing throws or overflows.
  const Staves shapes[] = {{true, true, true, false, 6}, {true, false, true, true, 7}, {false, true, false, false, 9},
                           {true, true, false, false, -2}};
  const char* frets[] = {"70000", "1e300", "-5", "2.5", "-70000", "x", "X", "s", "99999999999", ""};
  for (const Staves& shape : shapes) {
    Document doc = MakeSong(shape, 2, 4);
    TrackHeader& header = doc.Tracks[0].Header;
    header.Capo = 32000;
    header.TuningOffset[0] = 32000;
    header.TuningOffset[5] = -32000;
    header.PercussionLines[0].DrumNote[0] = -300;
    doc.Tracks[0].Bars[0].Key() = 1000;
    doc.Info.BodyFont.Size = -40;
    doc.BarInfos[0].RepeatCount = -3;
    doc.BarInfos[1].RepeatCount = 32767;
    doc.BarInfos[0].TimeSigNumerator = 1 << 30;
    for (int b = 0; b < 2; ++b) {
      for (int i = 0; i < 4; ++i) {
        Beat& beat = BeatOf(doc, b, i);
        beat.Duration = i == 0 ? 1 << 30 : -i;
        beat.ChordTechnique = static_cast<ChordTechniqueCode>(-3);
        beat.Stroke = static_cast<StrokeDirection>(77);
        beat.HasTremoloBar = kTrue;
        beat.TremoloBar.mut().Shape = 1 << 30;
        for (int s = 0; s < 7; ++s) {
          Note& n = beat.Notes[static_cast<std::size_t>(s)];
          n.Fret = frets[(b * 13 + i * 7 + s) % 10];
          n.Tie = kTrue;
          n.Technique = (i + s) % 12;
          n.HasBend = kTrue;
          n.Bend.mut().Shape = 99;
          n.Bend.mut().Amount = -4;
          n.Harmonic = 44;
          n.HasTrill = kTrue;
          n.Trill.Fret = -32768;
        }
      }
    }
    Scene scene(doc);
    scene.Layout.SetRowStart(0, 0, true);
    scene.Context.Edit = EditState{0, 0, 0, 0, 32767, 0, 0};
    for (const int width : {-1000, 0, 129, 30000}) {
      PixelCanvas pixels(300, 300, kPaper);
      RecordingCanvas calls;
      SCOPED_TRACE(testing::Message() << "strings " << shape.Strings << ", width " << width);
      EXPECT_NO_THROW(DrawBar(pixels, scene.Context, 20, 100, 0, 0, width));
      EXPECT_NO_THROW(DrawBar(pixels, scene.Context, 20, 100, 0, 1, width));
      EXPECT_NO_THROW(DrawBar(calls, scene.Context, 20, 100, 0, 0, width));
      EXPECT_TRUE(scene.Layout.HasSpacing(0, 1));
    }
  }
}

TEST(TrackLayout, KeepsTheValuesOfTheTracksBarsAndIgnoresMissingOnes) {
  Document doc = MakeSong({}, 2, 1);
  const Document before = doc;
  TrackLayout view;
  view.Show(0, doc.Tracks[0].Bars.size());
  view.SetRowStart(0, 1, true);
  view.SetBeatSpacing(0, 1, 70000);
  EXPECT_TRUE(view.RowStart(0, 1));
  EXPECT_EQ(view.BeatSpacing(0, 1), 32767);
  view.SetBeatSpacing(0, 5, 3);
  view.SetRowStart(3, 0, true);
  EXPECT_FALSE(view.RowStart(0, 5));
  EXPECT_FALSE(view.RowStart(3, 0)) << "a track the layout does not show";
  EXPECT_EQ(view.BeatSpacing(-1, 0), 0);
  EXPECT_EQ(doc, before);
}

TEST(TrackLayout, OnlyTheLatestPassCountsAsPlacedAndAnotherTrackStartsAfresh) {
  TrackLayout view;
  view.Show(0, 3);
  EXPECT_FALSE(view.IsPlaced(0, 0)) << "no pass yet";
  view.BeginPass();
  view.Place(0, {10, 20, 30});
  view.Place(1, {40, 20, 50});
  view.Place(7, {1, 2, 3});  // a bar the track does not have
  view.SetBeatSpacing(0, 1, 12);
  EXPECT_TRUE(view.IsPlaced(0, 1));
  EXPECT_FALSE(view.IsPlaced(0, 2));
  EXPECT_FALSE(view.IsPlaced(0, 7));
  EXPECT_EQ(view.PlaceOf(0, 1), (BarPlace{40, 20, 50}));
  EXPECT_EQ(view.PlaceOf(1, 1), BarPlace{}) << "another track";

  // A pass that stops after bar 0: bar 1 keeps its older place, which no longer counts.
  view.BeginPass();
  view.Place(0, {10, 300, 30});
  EXPECT_TRUE(view.IsPlaced(0, 0));
  EXPECT_FALSE(view.IsPlaced(0, 1));
  EXPECT_EQ(view.PlaceOf(0, 1), (BarPlace{40, 20, 50}));
  view.ForgetPlacements();
  EXPECT_FALSE(view.IsPlaced(0, 0));

  // Bars taken from the end are dropped; bars added start empty.
  view.BeginPass();
  view.Place(1, {40, 20, 50});
  view.Show(0, 1);
  view.Show(0, 3);
  EXPECT_FALSE(view.IsPlaced(0, 1));
  EXPECT_EQ(view.PlaceOf(0, 1), BarPlace{});
  EXPECT_EQ(view.BeatSpacing(0, 1), 0);

  // Another track: nothing of the first one is left.
  view.BeginPass();
  view.Place(0, {10, 20, 30});
  view.SetRowStart(0, 0, true);
  view.Show(1, 3);
  EXPECT_EQ(view.Track(), 1);
  EXPECT_FALSE(view.IsPlaced(1, 0));
  EXPECT_FALSE(view.IsPlaced(0, 0));
  EXPECT_FALSE(view.RowStart(1, 0));
  EXPECT_EQ(view.PlaceOf(1, 0), BarPlace{});
}

TEST(PreviousBeat, CrossesIntoTheBarBeforeAndIsEmptyAtTheStart) {
  Document doc = MakeSong({false, false, true, false, 4}, 4, 3);
  BeatOf(doc, 2, 2).Text = "last of bar 2";
  BeatOf(doc, 3, 0).Text = "first of bar 3";
  EXPECT_EQ(GetPreviousBeat(doc, 0, 3, 0).Text, "last of bar 2");
  EXPECT_EQ(GetPreviousBeat(doc, 0, 3, 1).Text, "first of bar 3");
  const Beat& start = GetPreviousBeat(doc, 0, 0, 0);
  EXPECT_EQ(start, Beat{});
  EXPECT_EQ(start.Duration, 0);
  EXPECT_EQ(&start, &GetPreviousBeat(doc, 0, 0, 0)) << "one shared empty beat";
}

TEST(PreviousBeat, LinkedNoteIsATieOnTheTracksStringsOfThePrecedingBeat) {
  Document doc = MakeSong({false, false, true, false, 4}, 4, 3);
  struct Case {
    int TieBar, TieBeat, TieString;
    int AskBar, AskBeat;
    bool Linked;
  };
  const Case cases[] = {
      {2, 2, 0, 3, 0, true},   // beat 0 of bar 3 looks at the last beat of bar 2
      {2, 1, 0, 3, 0, false},  // not at an earlier one
      {1, 0, 3, 1, 1, true},   // the track's last string
      {1, 0, 4, 1, 1, false},  // a string the track does not have
      {0, 0, 0, 0, 0, false},  // nothing precedes the song's first beat
      {3, 2, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    Document d = doc;
    NoteOf(d, c.TieBar, c.TieBeat, c.TieString).Tie = kTrue;
    EXPECT_EQ(BeatHasLinkedNote(d, 0, static_cast<std::int16_t>(c.AskBar), static_cast<std::int16_t>(c.AskBeat)),
              c.Linked)
        << "tie at " << c.TieBar << "/" << c.TieBeat << "/" << c.TieString << ", asked " << c.AskBar << "/" << c.AskBeat;
  }
  // A damaged string count scans no further than a beat's seven notes.
  Document wide = doc;
  wide.Tracks[0].Header.StringCount = 40;
  NoteOf(wide, 0, 0, 6).Tie = kTrue;
  EXPECT_TRUE(BeatHasLinkedNote(wide, 0, 0, 1));
}

TEST(DurationCodes, SixtyFourthsOfEveryCode) {
  const std::pair<int, int> cases[] = {{0, 64}, {1, 32}, {2, 16}, {3, 8}, {4, 4}, {5, 2}, {6, 1}, {7, 0}, {-1, 0}, {1 << 30, 0}};
  for (const auto& [code, length] : cases) EXPECT_EQ(DurationCodeTo64ths(code), length) << code;
}

}  // namespace
}  // namespace fl::test
