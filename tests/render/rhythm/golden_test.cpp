// Golden pictures of the rhythm: each scene draws staff lines with DrawStaffLines and one or two
// rhythm drivers over them on a PixelCanvas, and is compared pixel for pixel with
// tests/render/golden/<name>.png. The tuplet numbers, which the raster keeps as records, go
// to <name>.txt beside it. Both are also written to the build tree's test-output/render/ for a look by
// eye and for outside tools.
//
// FL_UPDATE_GOLDEN=1 in the environment writes the golden files instead of comparing them; review the
// pictures before committing them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "common/drawing.h"
#include "golden.h"
#include "render/pixelcanvas.h"
#include "render/rhythm/notationrhythm.h"
#include "render/rhythm/percussionrhythm.h"
#include "render/rhythm/tabrhythm.h"
#include "rhythmtest.h"

namespace fl::test {
namespace rhythm_golden_test {

const GoldenFolders kFolders{FL_GOLDEN_DIR, FL_TEST_OUTPUT_DIR};
constexpr Colour kBlack = 0x000000;

// "x y font size text" for every text the scene printed.
std::string TextsOf(const PixelCanvas& canvas) {
  std::ostringstream out;
  for (const auto& t : canvas.Texts()) out << t.X << ' ' << t.Y << ' ' << t.Font.Name << ' ' << t.Font.Size << " '" << t.Text << "'\n";
  return out.str();
}

struct Scene {
  std::string Name;
  int Width, Height;
  std::function<void(PixelCanvas&)> Draw;
};

void Staff(PixelCanvas& canvas, int x, int y, int width) { DrawStaffLines(canvas, x, y, 5, 7, width, kBlack); }

Document BlackSong(SongOptions o) {
  o.NoteColour = kBlack;
  return MakeSong(o);
}

void SetPitches(Document& doc, std::initializer_list<int> pitches) {
  int b = 0;
  for (int p : pitches) {
    if (p > 0) SetPitch(doc, b, p);
    ++b;
  }
}

const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> scenes = {
      {"rests", 120, 100,
       [](PixelCanvas& canvas) {
         Staff(canvas, 10, 40, 80);
         Document doc = BlackSong({});
         SetBeats(doc, "1r 2r");
         DrawNotationRhythm(canvas, RenderContext{doc}, 20, 40, 0, 0, 30, 0, 200, true);
       }},
      {"drum-beams", 300, 150,
       [](PixelCanvas& canvas) {
         Staff(canvas, 90, 50, 180);
         Document doc = BlackSong({.Percussion = true});
         for (int line = 0; line < 2; ++line) {
           auto& notes = doc.Tracks[0].Header.PercussionLines[static_cast<std::size_t>(line)].DrumNote;
           notes[2] = 8;  // "x"
           notes[1] = 1;  // "o"
           notes[6] = 4;  // "s"
         }
         SetBeats(doc, "8r 8r 8r 8r 8r 8r 8r 8r");
         for (int b = 0; b < 8; ++b) SetNote(doc, b, 0, "x");
         for (int b : {0, 4}) SetNote(doc, b, 1, "o");
         for (int b : {2, 6}) SetNote(doc, b, 1, "s");
         DrawPercussionRhythm(canvas, RenderContext{doc}, 100, 50, 0, 0, 20);
       }},
      {"treble-eighths", 240, 110,
       [](PixelCanvas& canvas) {
         Staff(canvas, 10, 40, 220);
         Document doc = BlackSong({});
         SetBeats(doc, "8 8 8 8 8 8 8 8");
         SetPitches(doc, {57, 60, 64, 67, 72, 71, 69, 65});
         DrawNotationRhythm(canvas, RenderContext{doc}, 20, 40, 0, 0, 25, 0, 200, true);
       }},
      {"bass-mix", 240, 120,
       [](PixelCanvas& canvas) {
         // A bass staff alone: its top line 42 below its origin.
         Staff(canvas, 10, 50, 220);
         Document doc = BlackSong({.Strings = 7, .Treble = false, .Bass = true});
         SetBeats(doc, "16 16 8 8 16 16 16 8 16 8 8");
         SetPitches(doc, {40, 43, 45, 48, 47, 45, 43, 41, 40, 38, 36});
         DrawNotationRhythm(canvas, RenderContext{doc}, 20, 8, 0, 0, 18, 0, 200, false);
       }},
      {"triplet-bracket", 240, 150,
       [](PixelCanvas& canvas) {
         Staff(canvas, 10, 60, 220);
         Document doc = BlackSong({});
         SetBeats(doc, "8t0 8t0 8t0 8t0 8t0 8t0 4 4");
         SetPitches(doc, {67, 69, 71, 50, 48, 47, 60, 64});
         DrawNotationRhythm(canvas, RenderContext{doc}, 20, 60, 0, 0, 25, 0, 200, true);
       }},
      {"triplet-numbers", 240, 120,
       [](PixelCanvas& canvas) {
         Staff(canvas, 10, 40, 220);
         Document doc = BlackSong({});
         SetBeats(doc, "8t0 16t0 16t0 8t0 8t0r 8t0 4");
         SetPitches(doc, {62, 64, 65, 67, 0, 69, 60});
         DrawNotationRhythm(canvas, RenderContext{doc}, 20, 40, 0, 0, 25, 0, 200, true);
       }},
      {"tab-dots", 240, 120,
       [](PixelCanvas& canvas) {
         // Six tablature lines 10 apart; the rhythm row's base 4 below the bottom one.
         DrawStaffLines(canvas, 10, 30, 6, 10, 220, kBlack);
         Document doc = BlackSong({.Treble = false, .Tab = true});
         SetBeats(doc, "8. 16 4. 8 16 16. 2. 8t0 8t0 8t0r", 0, 5);
         SetNote(doc, 1, 5, "");
         SetNote(doc, 1, 3, "2");
         SetNote(doc, 3, 0, "x");
         DrawTabRhythm(canvas, RenderContext{doc}, 20, 84, 0, 0, 20);
       }},
      {"staff-split", 240, 220,
       [](PixelCanvas& canvas) {
         // Treble staff at 30, bass staff's origin 81 lower (its top line 42 below that).
         Staff(canvas, 10, 30, 220);
         Staff(canvas, 10, 30 + 81 + 42, 220);
         Document doc = BlackSong({.Bass = true});
         SetBeats(doc, "8 8 4 8 8 4r 4");
         SetPitches(doc, {60, 40, 67, 55, 57, 0, 45});
         SetNote(doc, 0, 4, "-2");  // and 43 below the 60
         SetNote(doc, 3, 4, "-9");  // and 36 below the 55
         const RenderContext context{doc};
         DrawNotationRhythm(canvas, context, 20, 30, 0, 0, 28, 48, 200, true);
         DrawNotationRhythm(canvas, context, 20, 30 + 81, 0, 0, 28, 0, 47, false);
       }},
  };
  return scenes;
}

class RhythmGoldenTest : public testing::TestWithParam<Scene> {};

TEST_P(RhythmGoldenTest, MatchesTheGoldenPicture) {
  const Scene& scene = GetParam();
  PixelCanvas canvas(scene.Width, scene.Height, 0xFFFFFF);
  scene.Draw(canvas);
  // Only the scenes with tuplet numbers have a text file.
  CompareWithGolden(kFolders, scene.Name, ImageOf(canvas), TextsOf(canvas), EmptyTexts::NotWritten);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RhythmGoldenTest, testing::ValuesIn(Scenes()),
                         [](const testing::TestParamInfo<Scene>& info) {
                           std::string name = info.param.Name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// The readings an outside tool makes of two of the pictures.
TEST(RhythmGoldenTest, RestsHangAndSit) {
  const Scene& scene = Scenes()[0];
  PixelCanvas canvas(scene.Width, scene.Height, 0xFFFFFF);
  scene.Draw(canvas);
  // The whole rest hangs from the second line, the half rest sits on the middle line.
  EXPECT_EQ(canvas.PixelAt(24, 48), kBlack);
  EXPECT_NE(canvas.PixelAt(24, 53), kBlack);
  EXPECT_EQ(canvas.PixelAt(54, 51), kBlack);
  EXPECT_NE(canvas.PixelAt(54, 48), kBlack);
}

TEST(RhythmGoldenTest, DrumBeamsOnTheirRow) {
  const Scene& scene = Scenes()[1];
  PixelCanvas canvas(scene.Width, scene.Height, 0xFFFFFF);
  scene.Draw(canvas);
  // Beam 0 of group 0-1 on rows 26-27 (StemTop 52 - 10 - 16), nothing above it; beat 0's stem down
  // to its foot at row 82.
  EXPECT_EQ(canvas.PixelAt(115, 26), kBlack);
  EXPECT_EQ(canvas.PixelAt(115, 27), kBlack);
  EXPECT_NE(canvas.PixelAt(115, 24), kBlack);
  EXPECT_EQ(canvas.PixelAt(105, 60), kBlack);
  EXPECT_EQ(canvas.PixelAt(105, 82), kBlack);
  EXPECT_NE(canvas.PixelAt(105, 83), kBlack);
}

}  // namespace rhythm_golden_test
}  // namespace fl::test
