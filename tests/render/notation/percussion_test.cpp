// The drum staff: head kinds and their pixels, drum places and the click inverse, drum names, the
// cursor with its name box, and the hits of a beat.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "common/drumnames.h"
#include "document/errors.h"
#include "document/stringnotes.h"
#include "notationtest.h"
#include "render/glyphs/markers.h"
#include "render/glyphs/noteheads.h"
#include "render/glyphs/ties.h"
#include "render/percussion.h"
#include "render/pixelcanvas.h"

namespace fl::test {
namespace notation_percussion_test {

constexpr int kX = 100;
constexpr int kY = 60;

using Places = std::vector<std::string>;
std::string Place(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// Letter index of each hit letter in "X o x r f O s S c ~ t F".
constexpr int kLetterX = 0, kLetterO = 1, kLetterx = 2, kLetters = 6;

// A five-line percussion track showing only its drum staff.
Document DrumSong(bool tab = false) { return MakeSong({true, false, tab, true, 5}, 1, 4); }

void Assign(Document& doc, int line, int letter, std::int16_t code) {
  doc.Tracks[0].Header.PercussionLines[static_cast<std::size_t>(line)].DrumNote[static_cast<std::size_t>(letter)] = code;
}

std::unique_ptr<RecordingCanvas> DrawBeat0(const Document& doc, const EditState& edit = EditState{0, 99, 0, 0, 0, 1, 0}) {
  Scene scene(doc);
  scene.Context.Edit = edit;
  scene.Layout.SetBeatSpacing(0, 0, 30);
  auto canvas = std::make_unique<RecordingCanvas>();
  DrawPercussionBeat(*canvas, scene.Context, kX, kY, 0, 0, 0);
  return canvas;
}

TEST(DrumHeads, PixelsOfEveryKind) {
  struct Case {
    int Kind;
    int Pixels;
    int Top;  // first row below the anchor
    const char* Picture;
  } cases[] = {
      {kDrumHeadCross, 12, 0,
       "#....#\n"
       ".#..#.\n"
       "..##..\n"
       "..##..\n"
       ".#..#.\n"
       "#....#\n"},
      {kDrumHeadLargeCross, 22, 3,
       "##...##\n"
       ".##.##.\n"
       "..###..\n"
       "..###..\n"
       ".##.##.\n"
       "##...##\n"},
      {kDrumHeadRoofedCross, 29, -1,
       "...#...\n"
       "..#.#..\n"
       ".#...#.\n"
       "#.....#\n"
       "##...##\n"
       ".##.##.\n"
       "..###..\n"
       "..###..\n"
       ".##.##.\n"
       "##...##\n"},
      {kDrumHeadSlashedCircle, 25, 0,
       "..####..\n"
       ".#....#.\n"
       "#....#.#\n"
       "#...#..#\n"
       "#..#...#\n"
       "###....#\n"
       ".#....#.\n"
       "..####..\n"},
  };
  const Document doc = DrumSong();
  Scene scene(doc);
  for (const Case& c : cases) {
    PixelCanvas canvas(40, 40, kPaper);
    DrawPercussionHead(canvas, scene.Context, 10, 10, c.Kind);
    EXPECT_EQ(canvas.Count(kLineColour), c.Pixels) << c.Kind;
    EXPECT_EQ(canvas.CountInk(), c.Pixels) << c.Kind;
    const std::string picture(c.Picture);
    const int rows = static_cast<int>(std::count(picture.begin(), picture.end(), '\n'));
    const int columns = static_cast<int>(picture.find('\n'));
    EXPECT_EQ(canvas.Picture(10, 10 + c.Top, columns, rows, {{kLineColour, '#'}}), picture) << c.Kind;
  }
  // The open box: two rows across the top, two columns down each side, open at the bottom.
  PixelCanvas box(40, 40, kPaper);
  DrawPercussionHead(box, scene.Context, 10, 10, kDrumHeadBox);
  EXPECT_EQ(box.Count(kLineColour), 78);
  EXPECT_EQ(box.Picture(10, 10, 11, 3, {{kLineColour, '#'}}), "###########\n###########\n##.......##\n");
  EXPECT_EQ(box.Picture(10, 25, 11, 2, {{kLineColour, '#'}}), "##.......##\n...........\n");
  // The oval is the note head; another kind draws nothing.
  PixelCanvas oval(40, 40, kPaper), head(40, 40, kPaper), none(40, 40, kPaper);
  DrawPercussionHead(oval, scene.Context, 10, 10, kDrumHeadOval);
  DrawNoteHead(head, 10, 10, false, kLineColour);
  EXPECT_EQ(oval.Pixels(), head.Pixels());
  DrawPercussionHead(none, scene.Context, 10, 10, 6);
  EXPECT_EQ(none.CountInk(), 0);
}

TEST(DrumMap, EveryCodeHasItsNamePlaceHeadAndLedgerLine) {
  struct Row {
    int Code;
    const char* Name;
    int Offset;
    int Kind;
    int Ledger;  // -7 above, 35 below, 0 none
  } rows[] = {
      {19, "Ride Bell", -17, 2, -7},       {15, "Crash Cymbal 1", -13, 3, 0},  {17, "Ride Cymbal 1", -13, 2, -7},
      {18, "Chinese Cymbal", -13, 4, 0},   {12, "Open High-Hat", -10, 7, 0},   {8, "Closed High-Hat", -10, 2, 0},
      {16, "High Tom", -3, 1, 0},          {20, "Tambourine", -3, 2, 0},       {13, "Low-Mid Tom", 1, 1, 0},
      {14, "High-Mid Tom", 1, 1, 0},       {4, "Acoustic Snare", 8, 1, 0},     {3, "Side Stick", 8, 2, 0},
      {11, "Low Tom", 14, 1, 0},           {9, "High Floor Tom", 14, 1, 0},    {7, "Low Floor Tom", 18, 1, 0},
      {22, "Cowbell", 18, 2, 0},           {10, "Pedal High-Hat", 24, 2, 0},   {1, "Acoustic Bass Drum", 24, 1, 35},
      {2, "Bass Drum 1", 28, 1, 35},       {0, "-", 2, 5, 0},                  {5, "Hand Clap", 2, 5, 0},
      {6, "Electric Snare", 2, 5, 0},      {21, "Splash Cymbal", 2, 5, 0},     {23, "Crash Cymbal 2", 2, 5, 0},
      {46, "Mute Triangle", 2, 5, 0},      {-3, "", 2, 5, 0},                  {300, "", 2, 5, 0},
  };
  for (const Row& r : rows) {
    const auto code = static_cast<std::int16_t>(r.Code);
    EXPECT_EQ(GetDrumString(code), r.Name) << r.Code;
    EXPECT_EQ(GetDrumStaffOffset(code), r.Offset) << r.Code;
    EXPECT_EQ(GetPercussionHeadKind(code), r.Kind) << r.Code;

    // Drawn: the hit of letter "X" on line 0 meaning the code.
    Document doc = DrumSong();
    Assign(doc, 0, kLetterX, code);
    SetFret(doc, 0, 0, 0, "X");
    const auto owner = DrawBeat0(doc);
    const RecordingCanvas& canvas = *owner;
    Scene scene(doc);
    const int kind = r.Kind;
    EXPECT_EQ(FindGlyphs(canvas, [&](Canvas& c, int x, int y) { DrawPercussionHead(c, scene.Context, x, y, kind); }),
              Places{Place(kX, kY + r.Offset + 4)})
        << r.Code;
    const Places ledger = r.Ledger ? Places{Place(kX - 2, kY + r.Ledger)} : Places{};
    EXPECT_EQ(LedgerRows(canvas), ledger) << r.Code;
  }
}

TEST(DrumMap, DrumNamesOfEveryCode) {
  // Code c sounds General MIDI key c + 34, and carries that key's name.
  const std::map<int, const char*> keys = {
      {35, "Acoustic Bass Drum"}, {36, "Bass Drum 1"},     {37, "Side Stick"},      {38, "Acoustic Snare"},
      {39, "Hand Clap"},          {40, "Electric Snare"},  {41, "Low Floor Tom"},   {42, "Closed High-Hat"},
      {43, "High Floor Tom"},     {44, "Pedal High-Hat"},  {45, "Low Tom"},         {46, "Open High-Hat"},
      {47, "Low-Mid Tom"},        {48, "High-Mid Tom"},    {49, "Crash Cymbal 1"},  {50, "High Tom"},
      {51, "Ride Cymbal 1"},      {52, "Chinese Cymbal"},  {53, "Ride Bell"},       {54, "Tambourine"},
      {55, "Splash Cymbal"},      {56, "Cowbell"},         {57, "Crash Cymbal 2"},  {58, "Vibraslap"},
      {59, "Ride Cymbal 2"},      {60, "High Bongo"},      {61, "Low Bongo"},       {62, "Mute High Conga"},
      {63, "Open High Conga"},    {64, "Low Conga"},       {65, "High Timbale"},    {66, "Low Timbale"},
      {67, "High Agogo"},         {68, "Low Agogo"},       {69, "Cabasa"},          {70, "Maracas"},
      {71, "Short Whistle"},      {72, "Long Whistle"},    {73, "Short Guiro"},     {74, "Long Guiro"},
      {75, "Claves"},             {76, "High Wood Block"}, {77, "Low Wood Block"},  {78, "Mute Cuica"},
      {79, "Open Cuica"},         {80, "Mute Triangle"},
  };
  for (int code = 1; code <= 46; ++code) EXPECT_EQ(GetDrumString(static_cast<std::int16_t>(code)), keys.at(code + 34)) << code;
  EXPECT_EQ(GetDrumString(0), "-");
  EXPECT_EQ(GetDrumString(47), "");
  EXPECT_EQ(GetDrumString(-1), "");
}

TEST(DrumMap, LettersAndCodeTexts) {
  Document doc = DrumSong();
  Assign(doc, 3, kLetterx, 4);
  Assign(doc, 3, kLetterX, 2);
  EXPECT_EQ(GetPercussionNote(doc, 0, 3, "x"), 4);
  EXPECT_EQ(GetPercussionNote(doc, 0, 3, "X"), 2);
  for (const char* other : {"", "xx", "5", "O"}) EXPECT_EQ(GetPercussionNote(doc, 0, 3, other), 0) << other;
  EXPECT_EQ(GetDrumStaffOffset(doc, "x", 3, 0), 8);
  EXPECT_EQ(GetDrumStaffOffset(doc, "X", 3, 0), 28);
  for (const char* none : {"", "xx", "5", "O"}) EXPECT_EQ(GetDrumStaffOffset(doc, none, 3, 0), 2) << none;
  for (const std::int16_t code : {0, 5, 6, 21, 46, -4}) EXPECT_EQ(GetDrumStaffOffset(code), 2) << code;
  EXPECT_EQ(GetDrumStaffOffset(10), 24);
  EXPECT_EQ(GetDrumStaffOffset(1), 24);
  for (const std::int16_t code : {15, 17, 18}) EXPECT_EQ(GetDrumStaffOffset(code), -13) << code;
  EXPECT_THROW(GetDrumStaffOffset(doc, "x", 7, 0), IndexError);
}

TEST(DrumMap, ClickOffsetsSelectOneDrumPerPlace) {
  struct Case {
    double Offset;
    int Code;
  } cases[] = {{-38, 19}, {-38.5, -1}, {-34, 18}, {-31.5, 18}, {-31, 12}, {-24, 20}, {-20.1, 20}, {-20, 14},
               {-13, 3},  {-7, 9},     {-3, 22},  {2.9, 22},   {3, 1},    {6.99, 1}, {7, 2},      {9.99, 2},
               {10, -1},  {500, -1}};
  for (const Case& c : cases) EXPECT_EQ(GetPercussionNoteAtOffset(c.Offset), c.Code) << c.Offset;
  EXPECT_EQ(GetPercussionNoteAtOffset(std::nan("")), -1);
  for (double v = -40; v < 12; v += 0.25) {
    const int code = GetPercussionNoteAtOffset(v);
    for (int never : {15, 17, 8, 16, 13, 4, 11, 7, 10}) EXPECT_NE(code, never) << v;
  }
}

TEST(DrumLines, WhetherALinePlaysADrum) {
  Document doc = DrumSong();
  for (int letter = 0; letter < 12; ++letter) Assign(doc, 2, letter, 1);  // every letter of line 2 assigned
  Assign(doc, 2, 4, 38);
  Assign(doc, 2, 9, 38);
  EXPECT_TRUE(PercNoteIsOnThisString(doc, 38, 0, 2));
  EXPECT_FALSE(PercNoteIsOnThisString(doc, 37, 0, 2));
  EXPECT_FALSE(PercNoteIsOnThisString(doc, 0, 0, 2));  // no letter of line 2 is left without a drum
  EXPECT_TRUE(PercNoteIsOnThisString(doc, 0, 0, 1));   // line 1 leaves every letter without one
  EXPECT_FALSE(PercNoteIsOnThisString(doc, 38, 0, 7));
  EXPECT_FALSE(PercNoteIsOnThisString(doc, 38, 0, -1));
  EXPECT_THROW(PercNoteIsOnThisString(doc, 38, 3, 2), IndexError);
}

TEST(DrumBeat, CursorBoxAndNameBox) {
  // Cursor drum row 4, "Acoustic Snare", whose place is 8: the box round the head's place, the name
  // box beside it, green with black text when some line plays the drum, red with white text when none
  // does. The name is 14 characters of 4.5 pixels in "Arial" 7: the box is 67 wide.
  for (bool played : {true, false}) {
    Document doc = DrumSong();
    if (played) Assign(doc, 4, kLetters, 4);
    Scene scene(doc);
    const auto owner = DrawBeat0(doc, EditState{0, 0, 0, 0, 4, 0, 0});
    const RecordingCanvas& canvas = *owner;
    EXPECT_EQ(FindGlyphs(canvas, [&](Canvas& c, int x, int y) { DrawHighlightBox(c, scene.Context, x, y, 14, 8); }),
              Places{Place(kX - 3, kY + 11)});
    auto nameBox = [&](Canvas& c, int x, int y) {
      if (played) {
        DrawHighlightBoxGreen(c, scene.Context, x, y, 67, 8);
      } else {
        DrawHighlightBoxRed(c, scene.Context, x, y, 67, 8);
      }
    };
    EXPECT_EQ(FindGlyphs(canvas, nameBox), Places{Place(kX + 11, kY + 11)}) << played;
    const CanvasCall* name = FindPrint(canvas, "Acoustic Snare");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(Place(static_cast<int>(name->Args[0]), static_cast<int>(name->Args[1])), Place(kX + 13, kY + 10));
    EXPECT_EQ(name->ForeColor, played ? 0x000000u : 0xFFFFFFu);
    EXPECT_EQ(name->Font.Name, "Arial");
    EXPECT_EQ(name->Font.Size, 7);
  }
  // The cursor on the tablature, or on another beat: no marker.
  Document doc = DrumSong();
  EXPECT_TRUE(DrawBeat0(doc, EditState{0, 0, 0, 0, 4, 1, 0})->Calls().empty());
  EXPECT_TRUE(DrawBeat0(doc, EditState{0, 0, 1, 0, 4, 0, 0})->Calls().empty());
}

TEST(DrumBeat, HitsShareTheBeatsColumnWithDotsTiesAndLedgerLines) {
  Document doc = DrumSong();
  Assign(doc, 0, kLetterX, 17);
  Assign(doc, 1, kLetterX, 19);
  Assign(doc, 2, kLetterO, 2);
  SetFret(doc, 0, 0, 0, "X");
  SetFret(doc, 0, 0, 1, "X");
  SetFret(doc, 0, 0, 2, "o");
  SetFret(doc, 0, 0, 3, "5");  // a fret number on a drum line: the open box at the default place
  NoteOf(doc, 0, 0, 2).Tie = kTrue;
  BeatOf(doc, 0, 0).Dotted = kTrue;
  const auto owner = DrawBeat0(doc);
  const RecordingCanvas& canvas = *owner;
  Scene scene(doc);
  // Heads 17 and 19 (small crosses), 2 (oval), the box from Y + 6.
  EXPECT_EQ(FindGlyphs(canvas, [&](Canvas& c, int x, int y) { DrawPercussionHead(c, scene.Context, x, y, kDrumHeadCross); }),
            (Places{Place(kX, kY - 9), Place(kX, kY - 13)}));
  EXPECT_EQ(FindGlyphs(canvas, [&](Canvas& c, int x, int y) { DrawPercussionHead(c, scene.Context, x, y, kDrumHeadBox); }),
            Places{Place(kX, kY + 6)});
  // The one ledger line above, twice; the one below for the bass drum.
  EXPECT_EQ(LedgerRows(canvas), (Places{Place(kX - 2, kY - 7), Place(kX - 2, kY - 7), Place(kX - 2, kY + 35)}));
  // A dot 9 right of each head, in the note colour.
  EXPECT_EQ(FilledBoxes(canvas, kNoteColour),
            (Places{"109,53-110,54", "109,49-110,50", "109,94-110,95", "109,68-110,69"}));
  // The tie from the tied hit towards the next beat (spacing 30).
  EXPECT_EQ(FindGlyphs(canvas, [&](Canvas& c, int x, int y) { DrawTie(c, scene.Context, x, y, 16); }),
            Places{Place(kX + 10, kY + 32)});
}

TEST(DrumBeat, DrumsOfOnePlaceMergeIntoOneShape) {
  // Side stick and snare on the middle line: the small cross and the oval in one colour, their pixels
  // the union of both heads'.
  Document doc = DrumSong();
  Assign(doc, 0, kLetterX, 3);
  Assign(doc, 1, kLetterX, 4);
  SetFret(doc, 0, 0, 0, "X");
  SetFret(doc, 0, 0, 1, "X");
  Scene scene(doc);
  scene.Layout.SetBeatSpacing(0, 0, 30);
  PixelCanvas both(200, 120, kPaper), cross(200, 120, kPaper), oval(200, 120, kPaper);
  DrawPercussionBeat(both, scene.Context, kX, kY, 0, 0, 0);
  DrawPercussionHead(cross, scene.Context, kX, kY + 12, kDrumHeadCross);
  DrawPercussionHead(oval, scene.Context, kX, kY + 12, kDrumHeadOval);
  int expected = 0;
  for (std::size_t i = 0; i < both.Pixels().size(); ++i) {
    const bool inked = cross.Pixels()[i] != kPaper || oval.Pixels()[i] != kPaper;
    expected += inked;
    EXPECT_EQ(both.Pixels()[i], inked ? kLineColour : kPaper) << i;
  }
  EXPECT_GT(expected, 35);
}

TEST(DrumBeat, BeatTextOnlyOnADrumStaffAlone) {
  for (bool tab : {false, true}) {
    Document doc = DrumSong(tab);
    BeatOf(doc, 0, 0).Text = "fill";
    const auto owner = DrawBeat0(doc);
    const RecordingCanvas& canvas = *owner;
    if (tab) {
      EXPECT_TRUE(canvas.Calls().empty());
    } else {
      EXPECT_EQ(Prints(canvas), Places{"fill@" + Place(kX, kY - 22)});
      EXPECT_EQ(FindPrint(canvas, "fill")->ForeColor, kNoteColour);
    }
  }
}

}  // namespace notation_percussion_test
}  // namespace fl::test
