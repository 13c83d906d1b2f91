// Time signature, repeat count and key signature of the Bar menu's windows.
#include <gtest/gtest.h>

#include "barsongs.h"
#include "dialogs/core/barsignatures.h"
#include "document/truth.h"
#include "render/pixelcanvas.h"

namespace fl {
namespace {

using test::MarkedSong;

// One scope check: the chosen scope, the cursor bar, and the bars expected to change.
struct ScopeCase {
  BarScope scope;
  std::int16_t cursorBar;
  std::vector<int> changed;  // the bar indexes that change, of a five-bar song
};
// From the last bar only that bar changes, from bar 0 all five change, and AllBars ignores the
// cursor.
const ScopeCase kScopes[] = {
    {BarScope::ThisBar, 2, {2}},
    {BarScope::FromThisBar, 1, {1, 2, 3, 4}},
    {BarScope::FromThisBar, 4, {4}},
    {BarScope::FromThisBar, 0, {0, 1, 2, 3, 4}},
    {BarScope::AllBars, 3, {0, 1, 2, 3, 4}},
};

// The cursor is on track 1, yet 7/8 goes into the song-wide BarInfos, which every track shares.
// Each run asks for a relayout and leaves the beats alone.
TEST(TimeSignature, GoesToTheBarsOfTheScopeForEveryTrack) {
  for (const ScopeCase& c : kScopes) {
    Document doc = MarkedSong(2, 5);
    EditState edit;
    edit.CursorTrack = 1;
    edit.CursorBar = c.cursorBar;
    ApplyTimeSignature(doc, edit, 7, 8, c.scope);
    EXPECT_EQ(edit.RelayoutNeeded, 1);
    for (int b = 0; b < 5; ++b) {
      const bool want = std::find(c.changed.begin(), c.changed.end(), b) != c.changed.end();
      const BarInfo& info = doc.BarInfos[static_cast<std::size_t>(b)];
      EXPECT_EQ(info.TimeSigNumerator == 7 && info.TimeSigDenominator == 8, want)
          << "scope " << static_cast<int>(c.scope) << " cursor " << c.cursorBar << " bar " << b;
    }
    EXPECT_EQ(doc.Tracks[0].Bars[0].Beats().size(), 1u) << "the beats stay";
  }
}

// The key is stored per bar of the cursor track alone: track 1 takes code 16, minor, on the
// scope's bars, while track 0 keeps 0 everywhere.
TEST(KeySignature, GoesToTheCursorTracksBarsOfTheScopeOnly) {
  for (const ScopeCase& c : kScopes) {
    Document doc = MarkedSong(2, 5);
    EditState edit;
    edit.CursorTrack = 1;
    edit.CursorBar = c.cursorBar;
    ApplyKeySignature(doc, edit, true, 8, c.scope);  // E minor
    for (int b = 0; b < 5; ++b) {
      const bool want = std::find(c.changed.begin(), c.changed.end(), b) != c.changed.end();
      const Bar& bar = doc.Tracks[1].Bars[static_cast<std::size_t>(b)];
      EXPECT_EQ(bar.Key() == 16 && IsTrue(bar.KeyIsMinor()), want) << "bar " << b;
      EXPECT_EQ(doc.Tracks[0].Bars[static_cast<std::size_t>(b)].Key(), 0) << "the other track keeps its key";
    }
  }
}

// Major entries map to the code entry minus 7 (0 to -7, 7 to 0, 14 to 7), and minor entries to
// entry plus 8 (0 to 8, 7 to 15, 14 to 22). KeyEntryOfBar turns each code back into its entry.
TEST(KeySignature, CodesOfTheEntriesAndTheEntryOfABar) {
  Document doc = MarkedSong(1, 1);
  EditState edit;
  const struct {
    bool minor;
    int entry;
    std::int32_t code;
  } cases[] = {{false, 0, -7}, {false, 7, 0}, {false, 14, 7}, {true, 0, 8}, {true, 7, 15}, {true, 14, 22}};
  for (const auto& c : cases) {
    ApplyKeySignature(doc, edit, c.minor, c.entry, BarScope::ThisBar);
    EXPECT_EQ(doc.Tracks[0].Bars[0].Key(), c.code);
    EXPECT_EQ(IsTrue(doc.Tracks[0].Bars[0].KeyIsMinor()), c.minor);
    EXPECT_EQ(KeyEntryOfBar(c.code, c.minor), c.entry);
  }
  // Codes no entry stands for show the key without accidentals.
  EXPECT_EQ(KeyEntryOfBar(8, false), 7);
  EXPECT_EQ(KeyEntryOfBar(0, true), 7);
  EXPECT_EQ(kMajorKeyEntries[4], "Eb (bbb)");
  EXPECT_EQ(kMinorKeyEntries[4], "Cm (bbb)");
  EXPECT_EQ(kMajorKeyEntries[7], "C ");
  EXPECT_EQ(kMinorKeyEntries[8], "Em (#)");
}

// The accidentals land in the boxes of their places (a sharp covers X..X+4 by Y..Y+15, a flat
// X..X+3 by Y..Y+9): every box of the entry holds ink, and there is no ink outside them.
TEST(KeySignature, PreviewDrawsTheEntrysAccidentalsAtTheirPlaces) {
  struct Case {
    int entry;
    int count;
    bool sharps;
  };
  // Entry 7 draws nothing, 0 draws seven flats, 4 three flats, 8 one sharp and 14 seven sharps; -1
  // draws nothing.
  const Case cases[] = {{7, 0, false}, {0, 7, false}, {4, 3, false}, {8, 1, true}, {14, 7, true}, {-1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    PixelCanvas canvas(kKeyPreviewWidth, kKeyPreviewHeight);
    DrawKeyPreviewAccidentals(canvas, c.entry);
    const auto& places = c.sharps ? kPreviewSharps : kPreviewFlats;
    const int w = c.sharps ? 5 : 4, h = c.sharps ? 16 : 10;
    // inBoxes counts the non-white pixels that fall in no accidental's box.
    int inBoxes = 0;
    for (int k = 0; k < c.count; ++k) {
      const PreviewPoint p = places[static_cast<std::size_t>(k)];
      int ink = 0;
      // Each box must hold at least one non-white pixel.
      for (int y = p.Y; y < p.Y + h; ++y) {
        for (int x = p.X; x < p.X + w; ++x) ink += canvas.PixelAt(x, y) != 0xFFFFFF ? 1 : 0;
      }
      EXPECT_GT(ink, 0) << "accidental " << k;
    }
    for (int y = 0; y < kKeyPreviewHeight; ++y) {
      for (int x = 0; x < kKeyPreviewWidth; ++x) {
        if (canvas.PixelAt(x, y) == 0xFFFFFF) continue;
        bool inside = false;
        for (int k = 0; k < c.count; ++k) {
          const PreviewPoint p = places[static_cast<std::size_t>(k)];
          inside = inside || (x >= p.X && x < p.X + w && y >= p.Y && y < p.Y + h);
        }
        inBoxes += inside ? 0 : 1;
      }
    }
    EXPECT_EQ(inBoxes, 0) << "ink outside the places";
  }
}

TEST(KeySignature, PreviewBackgroundIsAStaffWithItsClef) {
  // The grey fill shows whether the background paints the canvas: the checks expect black lines
  // and white between them.
  PixelCanvas canvas(kKeyPreviewWidth, kKeyPreviewHeight, 0x808080);
  DrawKeyPreviewBackground(canvas);
  // Five staff lines, seven pixels apart, black at x 60.
  for (int y : {15, 22, 29, 36, 43}) EXPECT_EQ(canvas.PixelAt(60, y), 0u) << "staff line " << y;
  EXPECT_EQ(canvas.PixelAt(60, 18), 0xFFFFFFu) << "white between the lines";
  EXPECT_EQ(canvas.PixelAt(2, 30), 0u) << "the staff's left edge";
  int clefInk = 0;
  for (int y = 0; y < kKeyPreviewHeight; ++y) {
    // Black pixels in columns 4 to 19 that lie on no staff line are counted as the clef's.
    for (int x = 4; x < 20; ++x) clefInk += canvas.PixelAt(x, y) == 0 && y != 15 && y != 22 && y != 29 && y != 36 && y != 43;
  }
  EXPECT_GT(clefInk, 20) << "the clef stands at the staff's start";
}

// The proposal reads the cursor bar's RepeatCount and offers 1 where it is 0. Applying writes only
// the cursor bar and asks for a relayout.
TEST(RepeatCount, ProposedFromTheBarAndStored) {
  Document doc = MarkedSong(1, 2);
  EditState edit;
  edit.CursorBar = 1;
  EXPECT_EQ(ProposedRepeatCount(doc, edit), 1) << "no closing repeat";
  doc.BarInfos[1].RepeatCount = 3;
  EXPECT_EQ(ProposedRepeatCount(doc, edit), 3);
  ApplyRepeatCount(doc, edit, 5);
  EXPECT_EQ(doc.BarInfos[1].RepeatCount, 5);
  EXPECT_EQ(doc.BarInfos[0].RepeatCount, 0);
  EXPECT_EQ(edit.RelayoutNeeded, 1);
}

TEST(RepeatCount, AFilesCountOutsideTheBoxIsProposedWithinIt) {
  struct Case {
    std::int16_t stored;
    std::int16_t proposed;
  };
  // The stored count is held within 1..127 for the proposal: 128 and 32767 give 127, and -1 and
  // -32768 give 1.
  const Case cases[] = {{127, 127}, {128, 127}, {32767, 127}, {-1, 1}, {-32768, 1}};
  for (const Case& c : cases) {
    Document doc = MarkedSong(1, 1);
    doc.BarInfos[0].RepeatCount = c.stored;
    EXPECT_EQ(ProposedRepeatCount(doc, EditState{}), c.proposed) << c.stored;
  }
}

}  // namespace
}  // namespace fl
