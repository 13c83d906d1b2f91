#include "exchange/printing/bitmapexport.h"

#include <system_error>

#include "document/access.h"
#include "document/songlists.h"
#include "render/bar.h"
#include "render/pagelayout.h"

namespace fl {

std::filesystem::path PagePicturePath(const std::filesystem::path& folder, int PageIndex) {
  return folder / ("Page " + std::to_string(PageIndex + 1) + ".bmp");
}

std::filesystem::path BarPicturePath(const std::filesystem::path& folder, int BarIndex) {
  return folder / ("Bar " + std::to_string(BarIndex + 1) + ".bmp");
}

int ProgressFillWidth(int Outline, int k, int LastBar) {
  if (LastBar < 0) return Outline;
  return RoundHalfEven(static_cast<double>(Outline) * (k + 1) / (LastBar + 1));
}

namespace {

// The export's own folder: a name that exists already (a folder or a file) is refused, so that an
// export never mixes its pictures into another's.
std::string MakeExportFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::exists(folder, ec)) return "it exists already";
  if (!std::filesystem::create_directory(folder, ec)) {
    return ec ? ec.message() : std::string("it exists already");
  }
  return {};
}

double Share(int k, int LastBar) { return LastBar < 0 ? 1.0 : static_cast<double>(k + 1) / (LastBar + 1); }

}  // namespace

PictureExportResult ExportPagePictures(const Document& doc, const EditState& edit, std::int16_t Track,
                                       const PrintFrame& frame, bool Border, const std::filesystem::path& folder,
                                       PictureSink& sink) {
  PictureExportResult result;
  result.Failure = MakeExportFolder(folder);
  if (!result.ok()) return result;
  PagePass pass(doc, edit, Track, frame);
  const int lastBar = NumberOfBars(doc, Track);
  pass.BeforeRow = [&](int first) { sink.Progress(Share(first, lastBar)); };
  const PageGeometry& page = frame.Page;
  PagePlace place;
  place.HeaderX = 10;
  place.HeaderY = 35;
  place.DrawSheet = Border;
  place.RowsX = page.PageLeftMargin;
  place.FirstRowY = page.PageReservedHeight + 35;
  for (int p = 0; p <= pass.LastPage(); ++p) {
    Canvas& canvas = sink.NewPicture(page.PageWidth + 20, page.PageHeight + 60);
    pass.NextPage(&canvas, place, PageCaption("Page", p, pass.LastPage(), "of"));
    result.Failure = sink.SavePicture(PagePicturePath(folder, p));
    if (!result.ok()) return result;
    ++result.Written;
  }
  return result;
}

PictureExportResult ExportBarPictures(const Document& doc, const EditState& edit, std::int16_t Track,
                                      const PrintFrame& frame, int Width, int Height,
                                      const std::filesystem::path& folder, PictureSink& sink) {
  PictureExportResult result;
  result.Failure = MakeExportFolder(folder);
  if (!result.ok()) return result;
  // A pass that places no page: its context and layout serve the single bars.
  PagePass pass(doc, edit, Track, frame);
  OwnBarLayout layout;
  RenderContext context = pass.Context();
  context.Layout = &layout;
  const int lastBar = NumberOfBars(doc, Track);
  // Every picture is a row of its own: each bar begins with the clef and key, and its ties run to
  // the picture's end.
  for (int b = 0; b <= lastBar; ++b) layout.SetRowStart(Track, static_cast<std::int16_t>(b), true);
  for (int b = 0; b <= lastBar; ++b) {
    const auto bar = static_cast<std::int16_t>(b);
    sink.Progress(Share(b, lastBar));
    Canvas& canvas = sink.NewPicture(Width, Height);
    DrawBar(canvas, context, 50, 100, Track, bar, canvas.ScaleWidth() - 100);
    result.Failure = sink.SavePicture(BarPicturePath(folder, b));
    if (!result.ok()) return result;
    ++result.Written;
  }
  return result;
}

}  // namespace fl
