// The standard-notation beat: the heads of a chord beside the stem and their accidentals, the staff a
// note goes to, the notation cursor and the column of marks under a staff without tablature.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
#include "render/pixelcanvas.h"

namespace fl::test {
namespace notationbeat_test {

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

// The heads of beat 0 on the treble staff as LayOutNotationChord places them: "pitch@dx", lowest first.
std::vector<std::string> ChordPlaces(const Document& doc, bool treble = true, int minPitch = 0, int maxPitch = 200) {
  Scene scene(doc);
  const NotationChord chord = LayOutNotationChord(scene.Context, 0, 0, 0, minPitch, maxPitch, treble);
  std::vector<std::pair<double, int>> heads;
  for (int i = 0; i < chord.Count; ++i) {
    const ChordHead& h = chord.Heads[static_cast<std::size_t>(i)];
    heads.push_back({h.Pitch, h.DX});
  }
  std::sort(heads.begin(), heads.end());
  std::vector<std::string> out;
  for (const auto& [pitch, dx] : heads) {
    out.push_back(std::to_string(static_cast<int>(pitch)) + "@" + std::to_string(dx));
  }
  return out;
}

TEST(NotationChordLayout, SecondsStandInPitchOrderOnBothSidesOfTheStem) {
  // Frets on strings 0..5 (E 64, B 59, G 55, D 50, A 45, E 40); pitches sound an octave below the
  // written notes, so the treble staff's middle line is B 59. With the stem up (right of the heads)
  // a cluster's lowest head keeps its place and the next stands right of the stem; with the stem
  // down (left) the highest keeps its place and the next stands left of it.
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> frets;
    std::vector<std::string> places;
  };
  const Case cases[] = {
      {"E D C above the middle line: stem down", {{0, "0"}, {1, "3"}, {2, "5"}}, {"60@0", "62@-7", "64@0"}},
      // The strings run against the pitches: the low E string holds the highest note.
      {"C D E low, strings crossed: stem up", {{3, "0"}, {4, "3"}, {5, "12"}}, {"48@0", "50@7", "52@0"}},
      {"G A B C: stem up", {{1, "0"}, {2, "0"}, {3, "7"}, {4, "15"}}, {"55@0", "57@7", "59@0", "60@7"}},
      {"two clusters far apart", {{0, "0"}, {1, "3"}, {2, "5"}, {3, "0"}, {4, "4"}},
       {"49@0", "50@7", "60@0", "62@7", "64@0"}},
      {"a third below a second", {{1, "1"}, {2, "7"}, {3, "7"}}, {"57@0", "60@-7", "62@0"}},
      {"no seconds: one column", {{0, "0"}, {1, "1"}, {2, "2"}}, {"57@0", "60@0", "64@0"}},
      {"a unison: side by side", {{0, "0"}, {1, "5"}}, {"64@-7", "64@0"}},
  };
  for (const Case& c : cases) {
    Document doc = MakeSong({});
    for (const auto& [string, fret] : c.frets) SetFret(doc, 0, 0, string, fret);
    EXPECT_EQ(ChordPlaces(doc), c.places) << c.name;
  }
}

TEST(NotationChordLayout, TheStemOfTheBeamGroupDecides) {
  // B and C (a second) are nearer the middle line than the low E beamed with them, so the group's
  // stems point up and the C goes right of the stem; alone the pair would point down.
  Document doc = MakeSong({}, 1, 2);
  BeatOf(doc, 0, 0).Duration = 3;
  BeatOf(doc, 0, 1).Duration = 3;
  SetFret(doc, 0, 0, 1, "0");   // 59
  SetFret(doc, 0, 0, 2, "5");   // 60
  SetFret(doc, 0, 1, 5, "0");   // 40
  EXPECT_EQ(ChordPlaces(doc), (std::vector<std::string>{"59@0", "60@7"}));
  SetFret(doc, 0, 1, 5, "");
  EXPECT_EQ(ChordPlaces(doc), (std::vector<std::string>{"59@-7", "60@0"}));
}

TEST(NotationChordLayout, AccidentalsStayClearOfEachOtherAndOfTheHeads) {
  // Chords full of accidentals: no two signs overlap (in columns 6 apart, each sign drawn in its
  // glyph's box), and every sign stands left of the leftmost head.
  struct Case {
    const char* name;
    std::int32_t key;
    std::vector<std::pair<int, std::string>> frets;
    int signs;
  };
  const Case cases[] = {
      {"C# D# F# G# A#", 0, {{0, "6"}, {1, "9"}, {2, "11"}, {3, "13"}, {4, "16"}}, 5},
      {"C# D: a sharp beside a second", 0, {{0, "0"}, {1, "2"}, {2, "7"}}, 1},
      {"naturals in E major", 4, {{0, "3"}, {1, "6"}, {2, "5"}}, 3},
      {"flats a third apart", -1, {{0, "4"}, {1, "4"}, {2, "6"}, {3, "8"}}, 3},
  };
  auto inkBox = [](int kind) {
    PixelCanvas glyph(40, 60, kPaper);
    DrawAccidental(glyph, 10, 20, kind, kInk);
    int x1 = 40, y1 = 60, x2 = -1, y2 = -1;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 40; ++x) {
        if (glyph.PixelAt(x, y) != kInk) continue;
        x1 = std::min(x1, x - 10), x2 = std::max(x2, x - 10), y1 = std::min(y1, y - 20), y2 = std::max(y2, y - 20);
      }
    }
    return std::array<int, 4>{x1, y1, x2, y2};
  };
  for (const Case& c : cases) {
    Document doc = MakeSong({});
    SetKey(doc, 0, c.key);
    for (const auto& [string, fret] : c.frets) SetFret(doc, 0, 0, string, fret);
    Scene scene(doc);
    const NotationChord chord = LayOutNotationChord(scene.Context, 0, 0, 0, 0, 200, true);
    SCOPED_TRACE(c.name);
    std::vector<std::array<int, 4>> boxes;
    int leftmost = 0;
    for (int i = 0; i < chord.Count; ++i) leftmost = std::min(leftmost, chord.Heads[static_cast<std::size_t>(i)].DX);
    for (int i = 0; i < chord.Count; ++i) {
      const ChordHead& h = chord.Heads[static_cast<std::size_t>(i)];
      if (h.Accidental == 0) continue;
      const auto ink = inkBox(h.Accidental);
      const int x = h.AccidentalDX, y = h.NoteY + h.AccidentalDY;
      boxes.push_back({x + ink[0], y + ink[1], x + ink[2], y + ink[3]});
      EXPECT_LT(x + ink[2], leftmost) << "pitch " << h.Pitch;
    }
    EXPECT_EQ(static_cast<int>(boxes.size()), c.signs);
    for (std::size_t a = 0; a < boxes.size(); ++a) {
      for (std::size_t b = a + 1; b < boxes.size(); ++b) {
        const bool apart = boxes[a][2] < boxes[b][0] || boxes[b][2] < boxes[a][0] || boxes[a][3] < boxes[b][1] ||
                           boxes[b][3] < boxes[a][1];
        EXPECT_TRUE(apart) << a << " and " << b;
      }
    }
  }
}

TEST(NotationBeat, HeadsAreDrawnWhereTheLayoutPlacesThem) {
  BeatScene s;
  SetFret(s.doc, 0, 0, 0, "0");  // 64
  SetFret(s.doc, 0, 0, 1, "3");  // 62
  SetFret(s.doc, 0, 0, 2, "5");  // 60
  s.Draw();
  EXPECT_EQ(s.Heads(), (Places{TrebleHead(kX, 64), TrebleHead(kX - 7, 62), TrebleHead(kX, 60)}));
}

TEST(NotationBeat, EachPitchGoesToItsStaffAndLaysOutThere) {
  // Treble and bass: the highest string tuned down to 44, doubled on the low E string; 60 and 62 on
  // the treble staff. Each staff lays out only its own notes: the C and D a second apart above the
  // treble staff's middle line (stem down), the two G sharps in unison on the bass staff.
  BeatScene treble({true, true, false, false, 6});
  Document& doc = treble.doc;
  doc.Tracks[0].Header.TuningOffset[0] = -20;
  SetFret(doc, 0, 0, 0, "0");   // 44
  SetFret(doc, 0, 0, 1, "1");   // 60
  SetFret(doc, 0, 0, 3, "12");  // 62
  SetFret(doc, 0, 0, 5, "4");   // 44 again
  treble.Draw(true);
  EXPECT_EQ(treble.Heads(), (Places{TrebleHead(kX - 7, 60), TrebleHead(kX, 62)}));

  BeatScene bass({true, true, false, false, 6});
  bass.doc = doc;
  bass.Draw(false);
  const int head44 = kY + 81 + GetNoteY(44, false) + 4;
  EXPECT_EQ(bass.Heads(), (Places{Place(kX, head44), Place(kX - 7, head44)}));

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
         b.Stroke = kStrokeUp;
         b.ChordTechnique = kChordVibrato;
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
         b.ChordTechnique = kChordSlapping;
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
  BeatOf(s.doc, 0, 0).Stroke = kStrokeUp;
  BeatOf(s.doc, 0, 0).ChordTechnique = kChordVibrato;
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
  BeatOf(slap.doc, 0, 0).ChordTechnique = kChordSlapping;
  slap.Draw();
  EXPECT_TRUE(slap.canvas.Calls().empty());
}

TEST(NotationBeat, MarksUnderTheStaffOnlyWithoutTablatureAndOnceForTwoStaves) {
  auto setup = [](Document& doc) {
    Beat& b = BeatOf(doc, 0, 0);
    b.Stroke = kStrokeDown;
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

}  // namespace notationbeat_test
}  // namespace fl::test
