#pragma once
// Golden pictures of the render tests: what a test drew is written to the build tree's test output
// folder on every run, then compared pixel for pixel with <golden folder>/<name>.png and, for the
// texts the raster keeps as records, with <name>.txt. FL_UPDATE_GOLDEN=1 in the environment writes
// the golden files instead of comparing them; look at the pictures before committing them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pngfile.h"
#include "render/pixelcanvas.h"

namespace fl::test {

// Where a test program keeps its golden files, and where every run writes what it drew.
struct GoldenFolders {
  std::string Golden;
  std::string Output;
};

// True when FL_UPDATE_GOLDEN=1: the golden files are written, not compared.
bool UpdatingGolden();

// A whole file as it is; empty for a file that is not there.
std::string ReadText(const std::string& path);
// Writes a text file, creating missing folders.
void WriteText(const std::string& path, const std::string& text);

RgbImage ImageOf(const PixelCanvas& canvas);

// One line per text the raster recorded: where, what, font and colour (turned texts with their
// angle).
std::string TextIndex(const PixelCanvas& canvas);

// Whether <name>.txt is written when the picture has no texts. Either way a missing golden text file
// reads as no texts.
enum class EmptyTexts { Written, NotWritten };

// Writes <folder>/<name>.png and <folder>/<name>.txt.
testing::AssertionResult WritePictureFiles(const std::string& folder, const std::string& name, const RgbImage& picture,
                                           const std::string& texts, EmptyTexts empty = EmptyTexts::Written);

// What the message of a differing picture says about its first differing pixel beyond where it is;
// nothing by default.
using PixelPlace = std::function<std::string(int x, int y)>;

// Compares with the golden <name>.png, pixel for pixel, and with the golden <name>.txt.
void ExpectMatchesGolden(const GoldenFolders& folders, const std::string& name, const RgbImage& drawn,
                         const std::string& texts, const PixelPlace& place = {});

// Writes what was drawn to the output folder; then, with FL_UPDATE_GOLDEN=1, writes the golden files
// and skips the test, or else compares with them.
void CompareWithGolden(const GoldenFolders& folders, const std::string& name, const RgbImage& drawn,
                       const std::string& texts, EmptyTexts empty = EmptyTexts::Written);
// The same for a picture drawn on the raster, with its text index.
void CompareWithGolden(const GoldenFolders& folders, const std::string& name, const PixelCanvas& canvas);

}  // namespace fl::test
