/*
 * Records what a test drew and checks it against stored golden files. CompareWithGolden first
 * writes the picture and its text index to the output folder. When FL_UPDATE_GOLDEN is set, it
 * writes them to the golden folder and skips the test; otherwise ExpectMatchesGolden does the
 * checking. The canvas overload turns a PixelCanvas into an RgbImage and a TextIndex before taking
 * the same path.
 */
#include "golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "render/recordingcanvas.h"

namespace fl::test {

bool UpdatingGolden() {
  // Only the exact value "1" turns updating on; "true" or "yes" leave the comparison in force.
  const char* v = std::getenv("FL_UPDATE_GOLDEN");
  return v != nullptr && std::string(v) == "1";
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from parsing as a function
  // declaration. A stream that failed to open gives equal iterators and so an empty string.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

RgbImage ImageOf(const PixelCanvas& canvas) {
  return RgbImage{canvas.ScaleWidth(), canvas.ScaleHeight(), canvas.Pixels()};
}

std::string TextIndex(const PixelCanvas& canvas) {
  std::ostringstream out;
  for (const auto& t : canvas.Texts()) {
    // Each text gives one line, such as `10 20 "Am" Arial 8 bold` followed by the colour as
    // ColourText prints it.
    out << t.X << " " << t.Y << " \"" << t.Text << "\" ";
    if (t.Rotated) {
      out << t.RotatedAs.Name << " " << t.RotatedAs.Height << " angle " << t.RotatedAs.Angle;
    } else {
      out << t.Font.Name << " " << t.Font.Size << (t.Font.Bold ? " bold" : "") << (t.Font.Italic ? " italic" : "")
          << (t.Font.Underline ? " underline" : "");
    }
    out << " " << ColourText(t.Rgb) << "\n";
  }
  return out.str();
}

testing::AssertionResult WritePictureFiles(const std::string& folder, const std::string& name, const RgbImage& picture,
                                           const std::string& texts, EmptyTexts empty) {
  std::string error;
  if (!WritePng(folder + "/" + name + ".png", picture, error)) return testing::AssertionFailure() << error;
  // With no texts and NotWritten, no .txt file exists, and ExpectMatchesGolden reads that missing
  // file as the empty string, which matches the empty index.
  if (!texts.empty() || empty == EmptyTexts::Written) WriteText(folder + "/" + name + ".txt", texts);
  return testing::AssertionSuccess();
}

void ExpectMatchesGolden(const GoldenFolders& folders, const std::string& name, const RgbImage& drawn,
                         const std::string& texts, const PixelPlace& place) {
  std::string error;
  const auto golden = ReadPng(folders.Golden + "/" + name + ".png", error);
  // The ASSERT returns from this function, so a missing golden picture ends the check before any
  // sizes are compared.
  ASSERT_TRUE(golden) << error << " (FL_UPDATE_GOLDEN=1 writes it)";
  // The loop below indexes the golden pixels with the drawn picture's indices, which is only valid
  // once both sizes agree.
  ASSERT_EQ(golden->Width, drawn.Width);
  ASSERT_EQ(golden->Height, drawn.Height);
  int differing = 0;
  std::string first;
  for (std::size_t i = 0; i < drawn.Pixels.size(); ++i) {
    if (golden->Pixels[i] == drawn.Pixels[i]) continue;
    // Only the first difference is located; the later ones are just counted. With Width 100, i =
    // 250 gives x 50 and y 2.
    if (differing++ == 0) {
      const int x = static_cast<int>(i % static_cast<std::size_t>(drawn.Width));
      const int y = static_cast<int>(i / static_cast<std::size_t>(drawn.Width));
      first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      if (place) first += place(x, y);
    }
  }
  EXPECT_EQ(differing, 0) << name << ": pixels differ from the golden picture;" << first << "; drawn: "
                          << folders.Output << "/" << name << ".png";
  EXPECT_EQ(ReadText(folders.Golden + "/" + name + ".txt"), texts) << name << ": texts differ";
}

void CompareWithGolden(const GoldenFolders& folders, const std::string& name, const RgbImage& drawn,
                       const std::string& texts, EmptyTexts empty) {
  // The output files are written on every run, before either branch, so the drawn picture can be
  // inspected whenever a comparison fails.
  ASSERT_TRUE(WritePictureFiles(folders.Output, name, drawn, texts, empty));
  if (UpdatingGolden()) {
    ASSERT_TRUE(WritePictureFiles(folders.Golden, name, drawn, texts, empty));
    // GTEST_SKIP returns from this function, so an update run compares nothing.
    GTEST_SKIP() << name << " written to " << folders.Golden;
  }
  ExpectMatchesGolden(folders, name, drawn, texts);
}

void CompareWithGolden(const GoldenFolders& folders, const std::string& name, const PixelCanvas& canvas) {
  CompareWithGolden(folders, name, ImageOf(canvas), TextIndex(canvas));
}

}  // namespace fl::test
