// The picture export: the folder and the names of its pictures, their sizes, the page border, the
// progress, and an export that cannot make its folder or save a picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "exchange/printing/bitmapexport.h"
#include "printingtest.h"
#include "render/recordingcanvas.h"

namespace fl::bitmapexport_tests {

namespace fs = std::filesystem;

// Keeps every picture's canvas and writes a small file for each one saved.
class RecordingSink : public PictureSink {
 public:
  Canvas& NewPicture(int Width, int Height) override {
    pictures.push_back(std::make_unique<RecordingCanvas>(Width, Height));
    return *pictures.back();
  }
  std::string SavePicture(const fs::path& path) override {
    if (failAt == static_cast<int>(saved.size())) return "the disk is full";
    std::ofstream(path) << "BM";
    saved.push_back(path);
    return {};
  }
  void Progress(double share) override { shares.push_back(share); }

  std::vector<std::unique_ptr<RecordingCanvas>> pictures;
  std::vector<fs::path> saved;
  std::vector<double> shares;
  int failAt = -1;
};

struct Folder {
  fs::path root = fs::temp_directory_path() / ("fl-bitmapexport-" + std::to_string(::getpid()));
  Folder() { fs::create_directories(root); }
  ~Folder() { fs::remove_all(root); }
};

TEST(BitmapExport, PicturesAreNamedByNumberFromOneInTheFolderOfTheChosenName) {
  EXPECT_EQ(PagePicturePath("/out/Song.BMP", 0), fs::path("/out/Song.BMP/Page 1.bmp"));
  EXPECT_EQ(BarPicturePath("/out/Song.BMP", 11), fs::path("/out/Song.BMP/Bar 12.bmp"));
}

TEST(BitmapExport, PagePicturesHaveThePagesSizeAndTheirNumberAtTheFoot) {
  Folder f;
  const Document doc = test::PrintSong(60);
  PrintFrame frame = test::DefaultFrame();
  frame.Page.PageWidth = 1124;  // landscape A4
  frame.Page.PageHeight = 795;
  RecordingSink sink;
  const fs::path folder = f.root / "Song.BMP";
  const PictureExportResult r = ExportPagePictures(doc, EditState{}, 0, frame, true, folder, sink);
  ASSERT_TRUE(r.ok()) << r.Failure;
  const PagePass count(doc, EditState{}, 0, frame);
  const int pages = count.LastPage() + 1;
  ASSERT_GT(pages, 1);
  EXPECT_EQ(r.Written, pages);
  ASSERT_EQ(sink.saved.size(), static_cast<std::size_t>(pages));
  for (int p = 0; p < pages; ++p) {
    EXPECT_EQ(sink.saved[static_cast<std::size_t>(p)], PagePicturePath(folder, p));
    const RecordingCanvas& c = *sink.pictures[static_cast<std::size_t>(p)];
    EXPECT_EQ(c.ScaleWidth(), 1144);
    EXPECT_EQ(c.ScaleHeight(), 855);
    EXPECT_NE(c.Text().find("\"Page " + std::to_string(p + 1) + " of " + std::to_string(pages) + "\""),
              std::string::npos);
  }
  // The progress grows with the bars and reaches the end.
  ASSERT_FALSE(sink.shares.empty());
  EXPECT_DOUBLE_EQ(sink.shares.front(), 1.0 / 60);
  for (std::size_t k = 1; k < sink.shares.size(); ++k) EXPECT_GT(sink.shares[k], sink.shares[k - 1]);
}

TEST(BitmapExport, ThePageBorderIsASheetUnderThePageOnlyWhenAskedFor) {
  Folder f;
  const Document doc = test::PrintSong(2);
  RecordingSink with, without;
  ASSERT_TRUE(ExportPagePictures(doc, EditState{}, 0, test::DefaultFrame(), true, f.root / "a", with).ok());
  ASSERT_TRUE(ExportPagePictures(doc, EditState{}, 0, test::DefaultFrame(), false, f.root / "b", without).ok());
  ASSERT_EQ(with.saved.size(), 1u);
  ASSERT_EQ(without.saved.size(), 1u);
  // The sheet: its black frame from the header's corner (10, 35) over the page, white inside.
  auto hasSheet = [](const RecordingCanvas& c) {
    for (const CanvasCall& call : c.Calls()) {
      if (call.Op == CanvasCall::Kind::Line && call.Form == LineForm::FilledBox && call.Color == 0 &&
          call.Args[0] == 10 && call.Args[1] == 35) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(hasSheet(*with.pictures[0]));
  EXPECT_FALSE(hasSheet(*without.pictures[0]));
}

TEST(BitmapExport, BarPicturesHaveTheChosenSizeWhateverThePage) {
  Folder f;
  const Document doc = test::PrintSong(3);
  RecordingSink sink;
  const PictureExportResult r =
      ExportBarPictures(doc, EditState{}, 0, test::DefaultFrame(), 300, 450, f.root / "bars", sink);
  ASSERT_TRUE(r.ok()) << r.Failure;
  ASSERT_EQ(sink.saved.size(), 3u);
  for (int b = 0; b < 3; ++b) {
    EXPECT_EQ(sink.saved[static_cast<std::size_t>(b)], BarPicturePath(f.root / "bars", b));
    EXPECT_EQ(sink.pictures[static_cast<std::size_t>(b)]->ScaleWidth(), 300);
    EXPECT_EQ(sink.pictures[static_cast<std::size_t>(b)]->ScaleHeight(), 450);
  }
  EXPECT_EQ(sink.shares, (std::vector<double>{1.0 / 3, 2.0 / 3, 1.0}));

  // One bar: one picture, numbered 1.
  RecordingSink one;
  ASSERT_TRUE(ExportBarPictures(test::PrintSong(1), EditState{}, 0, test::DefaultFrame(), 600, 600, f.root / "one", one)
                  .ok());
  EXPECT_EQ(one.saved, (std::vector<fs::path>{f.root / "one" / "Bar 1.bmp"}));
}

TEST(BitmapExport, AFolderThatExistsOrAPictureThatCannotBeSavedStopsTheExport) {
  Folder f;
  const Document doc = test::PrintSong(4);
  {
    // The same name twice: the second export finds its folder there and writes nothing.
    RecordingSink first, second;
    ASSERT_TRUE(ExportBarPictures(doc, EditState{}, 0, test::DefaultFrame(), 200, 200, f.root / "x", first).ok());
    const PictureExportResult again =
        ExportBarPictures(doc, EditState{}, 0, test::DefaultFrame(), 200, 200, f.root / "x", second);
    EXPECT_FALSE(again.ok());
    EXPECT_TRUE(second.saved.empty());
    EXPECT_TRUE(second.pictures.empty());
  }
  {
    // A file of that name is no folder to write into either; nor is a folder inside a missing one.
    std::ofstream(f.root / "file.bmp") << "x";
    RecordingSink sink;
    EXPECT_FALSE(ExportPagePictures(doc, EditState{}, 0, test::DefaultFrame(), true, f.root / "file.bmp", sink).ok());
    EXPECT_FALSE(
        ExportPagePictures(doc, EditState{}, 0, test::DefaultFrame(), true, f.root / "no" / "such", sink).ok());
    EXPECT_TRUE(sink.saved.empty());
  }
  {
    // The third picture fails: the two before stay, nothing after is drawn.
    RecordingSink sink;
    sink.failAt = 2;
    const PictureExportResult r =
        ExportBarPictures(doc, EditState{}, 0, test::DefaultFrame(), 200, 200, f.root / "y", sink);
    EXPECT_EQ(r.Failure, "the disk is full");
    EXPECT_EQ(r.Written, 2);
    EXPECT_EQ(sink.pictures.size(), 3u);
    EXPECT_TRUE(fs::exists(f.root / "y" / "Bar 2.bmp"));
  }
}

}  // namespace fl::bitmapexport_tests
