// The standard-notation beat: the sideways shift of seconds, the staff a note goes to, the notation
// cursor, tie arcs of tied empty notes and the column of marks under a staff without tablature.
#include <gtest/gtest.h>

#include <optional>

#include "common/chorddiagram.h"
#include "notationtest.h"
#include "render/bar.h"
#include "render/barmarks.h"
#include "render/barmetrics.h"
#include "render/effectmarks.h"
#include "render/glyphs/markers.h"
#include "render/glyphs/noteheads.h"
#include "render/glyphs/ties.h"
#include "render/notationbeat.h"
#include "render/notegeometry.h"

namespace fl::test {
namespace {

constexpr int kX = 200;
constexpr int kY = 100;

using Places = std::vector<std::string>;

// Beat 0 of a one-bar song drawn alone on one staff, with the bar's drawn spacing 40.
struct BeatScene {
  Document doc;
  explicit BeatScene(const TrackSpec& shape = {}) : doc(MakeSong(shape)) {}
  RecordingCanvas canvas;

  RecordingCanvas& Draw(bool treble = true, std::optional<EditState> edit = std::nullopt) {
    Scene scene(doc);
    if (edit) scene.Context.Edit = *edit;
    scene.Layout.SetBeatSpacing(0, 0, 40);
    const Track& t = doc.Tracks[0];
    const int y = treble ? kY : kY + GetBassStaffOffset(doc, 0);
    const int minPitch = treble ? (IsTrue(t.ShowBass) ? 48 : 0) : 0;
    const int maxPitch = treble ? 200 : (IsTrue(t.ShowTreble) ? 47 : 200);
    DrawNotationBeat(canvas, scene.Context, kX, y, 0, 0, 0, minPitch, maxPitch, treble);
    return canvas;
  }
  Places Heads(Colour colour = kNoteColour) const {
    return FindGlyphs(canvas, [colour](Canvas& c, int x, int y) { DrawNoteHead(c, x, y, false, colour); });
  }
};

std::string Place(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// The head of a pitch on the treble staff (reference kY), at x.
std::string TrebleHead(int x, int pitch) { return Place(x, kY + GetNoteY(static_cast<std::int16_t>(pitch), false) + 4); }

TEST(NotationBeat, SecondsAlternateSideways) {
  BeatScene s;
  SetFret(s.doc, 0, 0, 0, "0");  // 64
  SetFret(s.doc, 0, 0, 1, "3");  // 62
  SetFret(s.doc, 0, 0, 2, "5");  // 60
  s.Draw();
  EXPECT_EQ(s.Heads(), (Places{TrebleHead(kX + 6, 64), TrebleHead(kX, 62), TrebleHead(kX + 6, 60)}));

  // A note of the band 45 .. 51 below it stays unshifted and ends the run.
  BeatScene band;
  SetFret(band.doc, 0, 0, 0, "0");
  SetFret(band.doc, 0, 0, 1, "3");
  SetFret(band.doc, 0, 0, 2, "5");
  SetFret(band.doc, 0, 0, 3, "0");  // 50, beside nothing but in the band
  SetFret(band.doc, 0, 0, 4, "4");  // 49, a second below 50, still in the band
  band.Draw();
  EXPECT_EQ(band.Heads(), (Places{TrebleHead(kX + 6, 64), TrebleHead(kX, 62), TrebleHead(kX + 6, 60),
                                  TrebleHead(kX, 50), TrebleHead(kX, 49)}));
}

TEST(NotationBeat, TheBandFollowsStandardTuningNotTheSoundingPitch) {
  // The A string tuned down a whole step: fret 0 sounds 43 but counts as 45, in the band.
  BeatScene s;
  s.doc.Tracks[0].Header.TuningOffset[4] = -2;
  SetFret(s.doc, 0, 0, 4, "0");  // sounds 43, counts as 45
  SetFret(s.doc, 0, 0, 5, "1");  // 41: a second below 43, outside the band
  s.Draw();
  EXPECT_EQ(s.Heads(), (Places{TrebleHead(kX, 43), TrebleHead(kX + 6, 41)}));
}

TEST(NotationBeat, EachPitchGoesToItsStaffAndEveryNoteTakesPartInTheShift) {
  // Treble and bass: the highest string tuned down to 44, doubled on the low E string; 60 and 62 on
  // the treble staff. The bass staff's 44 flips the shift before the treble notes are reached.
  BeatScene treble({true, true, false, false, 6});
  Document& doc = treble.doc;
  doc.Tracks[0].Header.TuningOffset[0] = -20;
  SetFret(doc, 0, 0, 0, "0");   // 44
  SetFret(doc, 0, 0, 1, "1");   // 60
  SetFret(doc, 0, 0, 3, "12");  // 62
  SetFret(doc, 0, 0, 5, "4");   // 44 again
  treble.Draw(true);
  EXPECT_EQ(treble.Heads(), (Places{TrebleHead(kX, 60), TrebleHead(kX + 6, 62)}));

  BeatScene bass({true, true, false, false, 6});
  bass.doc = doc;
  bass.Draw(false);
  const int head44 = kY + 81 + GetNoteY(44, false) + 4;
  EXPECT_EQ(bass.Heads(), (Places{Place(kX + 6, head44), Place(kX, head44)}));

  // 48 goes to the treble staff only, 47 to the bass staff only.
  BeatScene split({true, true, false, false, 6});
  SetFret(split.doc, 0, 0, 2, "0");  // 55, keeps the two apart from any second
  SetFret(split.doc, 0, 0, 4, "3");  // 48
  SetFret(split.doc, 0, 0, 5, "7");  // 47
  split.Draw(true);
  EXPECT_EQ(split.Heads(), (Places{TrebleHead(kX, 55), TrebleHead(kX, 48)}));
  BeatScene splitBass({true, true, false, false, 6});
  splitBass.doc = split.doc;
  splitBass.Draw(false);
  EXPECT_EQ(splitBass.Heads(), (Places{Place(kX, kY + 81 + GetNoteY(47, false) + 4)}));
}

TEST(NotationBeat, BarRendererSendsEachPitchToItsStaffAtTheBeatsX) {
  // Pitches 40 and 60 of one beat: with both staves the 60 on the treble and the 40 on the bass
  // staff, both at the beat's x; a lone staff shows both.
  struct Case {
    bool Treble, Bass;
    Places Heads;
  };
  const int x = 475, y = 300, bassRef = y + 81, loneBassRef = y - 42;
  auto head = [](int xx, int ref, int pitch) { return Place(xx, ref + GetNoteY(static_cast<std::int16_t>(pitch), false) + 4); };
  const Case cases[] = {
      {true, true, {head(x, y, 60), head(x, bassRef, 40)}},
      {true, false, {head(x, y, 60), head(x, y, 40)}},
      {false, true, {head(x, loneBassRef, 60), head(x, loneBassRef, 40)}},
  };
  for (const Case& c : cases) {
    Document doc = MakeSong({c.Treble, c.Bass, false, false, 6}, 1, 1);
    SetFret(doc, 0, 0, 1, "1");  // 60
    SetFret(doc, 0, 0, 5, "0");  // 40
    Scene scene(doc);
    RecordingCanvas canvas(1000, 800);
    DrawBar(canvas, scene.Context, x - 17, y, 0, 0, 100);
    EXPECT_EQ(FindGlyphs(canvas, [](Canvas& cv, int hx, int hy) { DrawNoteHead(cv, hx, hy, false, kNoteColour); }),
              c.Heads)
        << c.Treble << c.Bass;
  }
}

TEST(NotationBeat, CursorBoxOnTheStaffOfItsRow) {
  struct Case {
    bool Treble, Bass;
    int Row, Capo;
    bool OnTreble, OnBass;
    bool Yellow;
  } cases[] = {
      {true, true, 47, 0, false, true, false},  {true, true, 48, 0, true, false, false},
      {true, false, 31, 0, true, false, false}, {false, true, 69, 0, false, true, false},
      {true, false, 59, 2, true, false, true},  {true, false, 60, 0, true, false, false},
      {true, true, 46, 1, false, true, false},  // the capo is not added for the choice of staff
  };
  for (const Case& c : cases) {
    for (bool treble : {true, false}) {
      if (treble ? !c.Treble : !c.Bass) continue;
      BeatScene s({c.Treble, c.Bass, false, false, 6});
      s.doc.Tracks[0].Header.Capo = static_cast<std::int16_t>(c.Capo);
      EditState edit;
      edit.CursorInTab = 0;
      edit.CursorDrumRow = static_cast<std::int16_t>(c.Row);
      s.Draw(treble, edit);
      Scene scene(s.doc);
      const int ref = treble ? kY : kY + GetBassStaffOffset(s.doc, 0);
      const int top = ref + GetNoteY(static_cast<std::int16_t>(c.Row + c.Capo), false);
      auto box = [&](Canvas& cv, int x, int y) {
        if (c.Yellow) {
          DrawHighlightBoxYellow(cv, scene.Context, x, y, 14, 8);
        } else {
          DrawHighlightBox(cv, scene.Context, x, y, 14, 8);
        }
      };
      const Places expected = (treble ? c.OnTreble : c.OnBass) ? Places{Place(kX - 3, top + 3)} : Places{};
      EXPECT_EQ(FindGlyphs(s.canvas, box), expected) << "row " << c.Row << (treble ? " treble" : " bass");
    }
  }
  // The cursor on the tablature, or on another beat: no box.
  for (EditState edit : {EditState{0, 0, 0, 0, 60, 1, 0}, EditState{0, 0, 1, 0, 60, 0, 0}}) {
    BeatScene s;
    s.Draw(true, edit);
    EXPECT_TRUE(s.canvas.Calls().empty());
  }
}

TEST(NotationBeat, TiedEmptyNoteGetsAnArcOnTheReferenceLine) {
  for (bool treble : {true, false}) {
    BeatScene s({true, true, false, false, 6});
    NoteOf(s.doc, 0, 0, 2).Tie = kTrue;           // empty and tied
    NoteOf(s.doc, 0, 0, 0).Fret = "0";  // a tied note with a fret: no arc from here
    NoteOf(s.doc, 0, 0, 0).Tie = kTrue;
    s.Draw(treble);
    Scene scene(s.doc);
    const int ref = treble ? kY : kY + 81;
    EXPECT_EQ(FindGlyphs(s.canvas, [&](Canvas& c, int x, int y) { DrawTie(c, scene.Context, x, y, 26); }),
              (Places{Place(kX, ref)}))
        << treble;
  }
}

struct MarksCase {
  const char* Name;
  std::function<void(Beat&)> Setup;
  // What must be drawn, each at an expected place relative to (kX, kY).
  std::vector<std::pair<std::function<void(Canvas&, const RenderContext&, int, int)>, std::string>> Expected;
};

TEST(NotationBeat, MarksUnderALoneStaffStackDownwards) {
  auto stroke = [](Canvas& c, const RenderContext& r, int x, int y) { DrawStrokeArrow(c, r, true, x, y); };
  auto vibrato = [](Canvas& c, const RenderContext& r, int x, int y) { DrawChordTechnique(c, r, x, y, 1); };
  auto chord = [](Canvas& c, const RenderContext& r, int x, int y) {
    ChordDiagram d;
    d.StringCount = 6;
    DrawChordDiagram(c, x, y, kNoteColour, kNoteColour, kNoteColour, kNoteColour, d);
  };
  auto goTo = [](Canvas& c, const RenderContext& r, int x, int y) { DrawGotoPointMarker(c, r, x, y, "A"); };
  auto bar = [](Canvas& c, const RenderContext& r, int x, int y) { DrawTremoloBarMark(c, r, x, y, 2, "1"); };
  const MarksCase cases[] = {
      {"stroke, vibrato, text",
       [](Beat& b) {
         b.Stroke = 1;
         b.ChordTechnique = 1;
         b.Text = "rit.";
       },
       {{stroke, Place(kX - 1, kY + 54)}, {vibrato, Place(kX, kY + 73)}}},
      {"chord and GoTo",
       [](Beat& b) {
         b.HasChord = kTrue;
         b.Chord.mut().StringCount = 6;
         b.GotoPoint = "A";
       },
       {{chord, Place(kX, kY + 74)}, {goTo, Place(kX, kY + 123)}}},
      {"slapping takes no row",
       [](Beat& b) {
         b.ChordTechnique = 5;
         b.HasTremoloBar = kTrue;
         b.TremoloBar.mut().Shape = 2;
         b.TremoloBar.mut().Depth = "1";
       },
       {{bar, Place(kX - 1, kY + 58)}}},
  };
  for (const MarksCase& c : cases) {
    BeatScene s;
    c.Setup(BeatOf(s.doc, 0, 0));
    s.Draw();
    Scene scene(s.doc);
    for (const auto& [draw, place] : c.Expected) {
      auto glyph = [&, d = draw](Canvas& cv, int x, int y) { d(cv, scene.Context, x, y); };
      EXPECT_EQ(FindGlyphs(s.canvas, glyph), Places{place}) << c.Name;
    }
  }
  // The text of the first case in "Arial" 7 in the note colour.
  BeatScene s;
  BeatOf(s.doc, 0, 0).Stroke = 1;
  BeatOf(s.doc, 0, 0).ChordTechnique = 1;
  BeatOf(s.doc, 0, 0).Text = "rit.";
  s.Draw();
  const CanvasCall* text = FindPrint(s.canvas, "rit.");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Place(static_cast<int>(text->Args[0]), static_cast<int>(text->Args[1])), Place(kX, kY + 86));
  EXPECT_EQ(text->Font.Name, "Arial");
  EXPECT_EQ(text->Font.Size, 7);
  EXPECT_EQ(text->ForeColor, kNoteColour);
  // Slapping draws nothing at all of its own.
  BeatScene slap;
  BeatOf(slap.doc, 0, 0).ChordTechnique = 5;
  slap.Draw();
  EXPECT_TRUE(slap.canvas.Calls().empty());
}

TEST(NotationBeat, MarksUnderTheStaffOnlyWithoutTablatureAndOnceForTwoStaves) {
  auto setup = [](Document& doc) {
    Beat& b = BeatOf(doc, 0, 0);
    b.Stroke = 2;
    b.Text = "x";
    b.GotoPoint = "G";
  };
  BeatScene tab({true, false, true, false, 6});
  setup(tab.doc);
  tab.Draw();
  EXPECT_TRUE(tab.canvas.Calls().empty());

  BeatScene both({true, true, false, false, 6});
  setup(both.doc);
  both.Draw(false);
  EXPECT_TRUE(both.canvas.Calls().empty());

  // A lone bass staff puts the column where a lone treble staff puts it.
  BeatScene bass({false, true, false, false, 6});
  setup(bass.doc);
  bass.Draw(false);
  const CanvasCall* text = FindPrint(bass.canvas, "x");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Args[1], kY - 42 + 110 + 15 + 10 - 22);
}

}  // namespace
}  // namespace fl::test
