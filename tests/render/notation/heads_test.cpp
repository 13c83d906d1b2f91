// One note on a standard staff: head, accidental, ledger lines and dot, dead notes and the cursor's
// head.
#include <gtest/gtest.h>

#include "notationtest.h"
#include "render/glyphs/noteheads.h"
#include "render/notationbeat.h"
#include "render/notegeometry.h"

namespace fl::test {
namespace {

constexpr int kX = 300;
constexpr int kY = 200;

using Places = std::vector<std::string>;
std::string Place(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// A six-string track whose low string is tuned to 24, so that any pitch from 24 up is one fret
// number on string 5; strings 0..4 keep standard tuning.
struct NoteScene {
  Document doc;
  RecordingCanvas canvas;
  EditState edit{0, 99, 0, 0, 0, 1, 0};
  explicit NoteScene(const TrackSpec& shape = {}) : doc(MakeSong(shape)) { doc.Tracks[0].Header.TuningOffset[5] = -16; }

  // Draws string s of beat 0 on one staff (reference kY) with that staff's pitch range.
  RecordingCanvas& Draw(int s, bool treble = true, int x = kX) {
    Scene scene(doc);
    scene.Context.Edit = edit;
    const Track& t = doc.Tracks[0];
    const int minPitch = treble && IsTrue(t.ShowBass) ? 48 : 0;
    const int maxPitch = !treble && IsTrue(t.ShowTreble) ? 47 : 200;
    DrawNotationNote(canvas, scene.Context, 0, 0, 0, BeatOf(doc, 0, 0).Duration, x, kY, static_cast<std::int16_t>(s),
                     minPitch, maxPitch, treble);
    return canvas;
  }
  // Draws the whole of beat 0 (every string) on one staff, as the bar renderer does.
  RecordingCanvas& DrawBeat(bool treble = true) {
    Scene scene(doc);
    scene.Context.Edit = edit;
    scene.Layout.SetBeatSpacing(0, 0, 40);
    const Track& t = doc.Tracks[0];
    const int minPitch = treble && IsTrue(t.ShowBass) ? 48 : 0;
    const int maxPitch = !treble && IsTrue(t.ShowTreble) ? 47 : 200;
    DrawNotationBeat(canvas, scene.Context, kX, kY, 0, 0, 0, minPitch, maxPitch, treble);
    return canvas;
  }
  void Pitch(int pitch) { SetFret(doc, 0, 0, 5, std::to_string(pitch - 24)); }
};

TEST(NotationNote, LedgerLinesFollowTheHeadsPlace) {
  // Pitch, staff, key: the rows of the ledger lines drawn (relative to the staff's reference).
  struct Case {
    int Pitch;
    bool Treble;
    std::int32_t Key;
    std::vector<int> Rows;
  } cases[] = {
      {76, true, 0, {-21, -14, -7}}, {69, true, 0, {-7}},  {68, true, 0, {}},  {67, true, 0, {}}, {66, true, 0, {}},
      {68, true, -1, {-7}},          {61, true, 0, {}},    {60, true, 0, {}}, {50, true, 0, {}},  {48, true, 0, {35}},
      {47, true, 0, {35}},           {45, true, 0, {35, 42}},
      {28, false, 0, {77}},          {24, false, 0, {77, 84}}, {31, false, 0, {}}, {45, false, 0, {}},
      {48, false, 0, {35}},          {50, false, 0, {35}},     {53, false, 0, {28, 35}}, {49, false, -1, {35}},
      {47, false, 0, {}},
  };
  for (const Case& c : cases) {
    NoteScene s({c.Treble, !c.Treble, false, false, 6});
    SetKey(s.doc, 0, c.Key);
    s.Pitch(c.Pitch);
    s.Draw(5, c.Treble);
    std::vector<std::string> expected;
    for (int row : c.Rows) expected.push_back(Place(kX - 2, kY + row));
    EXPECT_EQ(LedgerRows(s.canvas), expected) << c.Pitch << (c.Treble ? " treble" : " bass") << " key " << c.Key;
  }
}

TEST(NotationNote, LedgerLineCountsByPlace) {
  struct Case {
    int Pitch;
    bool Flats, Treble;
    fl::LedgerLines Lines;
  } cases[] = {
      {76, false, true, {0, 3}}, {66, false, true, {0, 0}}, {67, false, true, {0, 0}}, {68, false, true, {0, 0}},
      {68, true, true, {0, 1}},  {48, false, true, {1, 0}}, {60, false, true, {0, 0}}, {28, false, false, {1, 0}},
      {24, false, false, {2, 0}}, {50, false, false, {0, 1}}, {53, false, false, {0, 2}}, {200, false, true, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LedgerLinesFor(static_cast<std::int16_t>(c.Pitch), c.Flats, c.Treble), c.Lines) << c.Pitch;
  }
}

TEST(NotationNote, AChordDrawsItsWholeSetBesideEveryHead) {
  // 48 and 60 on a lone treble staff: both heads draw the one ledger line of 48 at Y + 35; the
  // note drawn alone draws only its own.
  NoteScene s({true, false, false, false, 6});
  SetFret(s.doc, 0, 0, 1, "1");  // 60
  s.Pitch(48);
  s.DrawBeat();
  EXPECT_EQ(LedgerRows(s.canvas), (Places{Place(kX - 2, kY + 35), Place(kX - 2, kY + 35)}));
  NoteScene alone({true, false, false, false, 6});
  SetFret(alone.doc, 0, 0, 1, "1");
  alone.Pitch(48);
  alone.Draw(1);
  EXPECT_TRUE(LedgerRows(alone.canvas).empty());
  // With the bass staff shown too, 48 is the treble staff's lowest note (47 belongs to the bass staff).
  NoteScene both({true, true, false, false, 6});
  SetFret(both.doc, 0, 0, 0, "12");  // 76
  SetFret(both.doc, 0, 0, 4, "2");   // 47, on the bass staff
  both.DrawBeat(true);
  EXPECT_EQ(LedgerRows(both.canvas), (Places{Place(kX - 2, kY - 21), Place(kX - 2, kY - 14), Place(kX - 2, kY - 7)}));
}

TEST(NotationNote, HeadsOpenForWholeAndHalfNotes) {
  for (int code = 0; code <= 7; ++code) {
    NoteScene s;
    SetFret(s.doc, 0, 0, 0, "0");  // 64
    BeatOf(s.doc, 0, 0).Duration = code;
    s.Draw(0);
    const bool open = code <= 1;
    const int y = kY + GetNoteY(64, false) + 4;
    EXPECT_EQ(FindGlyphs(s.canvas, [open](Canvas& c, int x, int yy) { DrawNoteHead(c, x, yy, open, kNoteColour); }),
              Places{Place(kX, y)})
        << code;
  }
}

TEST(NotationNote, AccidentalsBesideTheHead) {
  struct Case {
    int Pitch;
    std::int32_t Key;
    int Kind;  // 0: none
    int DX, DY;
  } cases[] = {
      {61, 0, kAccidentalSharp, -6, -6}, {61, -1, kAccidentalFlat, -6, -5}, {71, -1, kAccidentalNatural, -6, -6},
      {70, -1, 0, 0, 0},                 {60, 0, 0, 0, 0},                  {66, 1, 0, 0, 0},
      {65, 1, kAccidentalNatural, -6, -6},
  };
  for (const Case& c : cases) {
    NoteScene s;
    SetKey(s.doc, 0, c.Key);
    s.Pitch(c.Pitch);
    s.Draw(5, true, kX);
    const bool flats = c.Key < 0;
    const int noteY = GetNoteY(static_cast<std::int16_t>(c.Pitch), flats) + 4;
    for (int kind : {kAccidentalSharp, kAccidentalFlat, kAccidentalNatural}) {
      const Places expected = kind == c.Kind ? Places{Place(kX + c.DX, kY + noteY + c.DY)} : Places{};
      EXPECT_EQ(FindGlyphs(s.canvas, [kind](Canvas& cv, int x, int y) { DrawAccidental(cv, x, y, kind, kNoteColour); }),
                expected)
          << c.Pitch << " key " << c.Key << " kind " << kind;
    }
  }
}

TEST(NotationNote, DeadNoteAtItsOpenStringOnEveryStaff) {
  for (const char* fret : {"x", "X"}) {
    for (bool treble : {true, false}) {
      NoteScene s({true, true, false, false, 6});
      s.doc.Tracks[0].Header.Capo = 5;  // not added: the x stands at the open string
      SetFret(s.doc, 0, 0, 4, fret);    // the A string, 45
      s.edit = EditState{0, 0, 0, 4, 0, 1, 0};  // the cursor on it, on the tablature
      BeatOf(s.doc, 0, 0).Dotted = kTrue;
      s.Draw(4, treble);
      const int y = kY + GetNoteY(45, false);
      EXPECT_EQ(Prints(s.canvas), Places{std::string("x@") + Place(kX, y)}) << fret;
      const CanvasCall* x = FindPrint(s.canvas, "x");
      ASSERT_NE(x, nullptr);
      EXPECT_EQ(x->Font.Name, "Arial");
      EXPECT_EQ(x->Font.Size, 9);
      EXPECT_EQ(x->ForeColor, kLineColour);
      // Treble: 45 hangs two ledger lines below; bass: 45 is the top line, none.
      EXPECT_EQ(LedgerRows(s.canvas).size(), treble ? 2u : 0u);
      // The dot sits 4 higher than a sounding head's would: NoteY has no + 4.
      EXPECT_EQ(FilledBoxes(s.canvas, kLineColour).back(), Place(kX + 9, y + 2) + "-" + Place(kX + 10, y + 3));
    }
  }
}

TEST(NotationNote, NothingForEmptyTextsOrNotesBelowTheStaff) {
  for (const char* fret : {"", "r", "xx"}) {
    NoteScene s;
    SetFret(s.doc, 0, 0, 0, fret);
    s.edit = EditState{0, 0, 0, 0, 0, 1, 0};
    s.Draw(0);
    EXPECT_TRUE(s.canvas.Calls().empty()) << fret;
  }
  NoteScene both({true, true, false, false, 6});
  SetFret(both.doc, 0, 0, 4, "2");  // 47
  both.Draw(4, true);
  EXPECT_TRUE(both.canvas.Calls().empty());
}

TEST(NotationNote, CursorHeadInTheHighlightColourOnlyWhileOnTheTablature) {
  for (int inTab : {1, 0}) {
    NoteScene s;
    SetKey(s.doc, 0, 0);
    SetFret(s.doc, 0, 0, 0, "9");  // 73, a black key: a sharp
    BeatOf(s.doc, 0, 0).Dotted = kTrue;
    s.edit = EditState{0, 0, 0, 0, 0, static_cast<std::uint8_t>(inTab), 0};
    s.Draw(0);
    const Colour head = inTab ? kSysHighlight : kNoteColour;
    const int y = kY + GetNoteY(73, false) + 4;
    EXPECT_EQ(FindGlyphs(s.canvas, [head](Canvas& c, int x, int yy) { DrawNoteHead(c, x, yy, false, head); }),
              Places{Place(kX, y)});
    EXPECT_EQ(FindGlyphs(s.canvas, [](Canvas& c, int x, int yy) { DrawAccidental(c, x, yy, kAccidentalSharp, kNoteColour); }),
              Places{Place(kX - 6, y - 6)});
    EXPECT_EQ(LedgerRows(s.canvas), (Places{Place(kX - 2, kY - 14), Place(kX - 2, kY - 7)}));
    EXPECT_EQ(FilledBoxes(s.canvas, kLineColour).back(), Place(kX + 9, y + 2) + "-" + Place(kX + 10, y + 3));
  }
}

}  // namespace
}  // namespace fl::test
