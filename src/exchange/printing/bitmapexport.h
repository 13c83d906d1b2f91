#pragma once
// The picture export of the cursor track: one picture per page, laid out as the pages are printed,
// or one picture per bar at a size of the user's choice, written into a new folder that takes the
// name chosen for the export.
#include <cstdint>
#include <filesystem>
#include <string>

#include "document/document.h"
#include "document/editstate.h"
#include "exchange/printing/pagepass.h"
#include "render/canvas.h"

namespace fl {

// Where pictures are drawn and saved: the windows give a canvas on an image, tests one of their own.
class PictureSink {
 public:
  virtual ~PictureSink() = default;
  // A new picture of that size in pixels, white, and the canvas to draw it on; valid until the next
  // call.
  virtual Canvas& NewPicture(int Width, int Height) = 0;
  // Saves the picture drawn last as a bitmap file at path; the reason of a failure, or "".
  virtual std::string SavePicture(const std::filesystem::path& path) = 0;
  // The share of the work begun: (k + 1) / (last bar + 1), k the bar drawn next.
  virtual void Progress(double Share) {}
};

// "<folder>/Page <n>.bmp" and "<folder>/Bar <n>.bmp", n = index + 1.
std::filesystem::path PagePicturePath(const std::filesystem::path& folder, int PageIndex);
std::filesystem::path BarPicturePath(const std::filesystem::path& folder, int BarIndex);

// The width of a progress bar's fill for bar k of bars 0..LastBar in an outline Outline wide.
int ProgressFillWidth(int Outline, int k, int LastBar);

// The outcome of an export: empty when every picture is written, else the reason it stopped; the
// pictures written before stay.
struct PictureExportResult {
  std::string Failure;
  int Written = 0;
  bool ok() const { return Failure.empty(); }
};

// One picture per page of track Track, PageWidth + 20 by PageHeight + 60 pixels: the header block
// 10 right and 35 below the corner (on a sheet with frame when Border), "Page <n> of <count>" at its
// foot, the rows from PageReservedHeight + 35 down at x PageLeftMargin. The folder is made first and
// must not exist.
PictureExportResult ExportPagePictures(const Document& doc, const EditState& edit, std::int16_t Track,
                                       const PrintFrame& frame, bool Border, const std::filesystem::path& folder,
                                       PictureSink& sink);

// One picture per bar of track Track, Width × Height pixels, the bar drawn at (50, 100), Width − 100
// wide, as the first bar of a row (with clef and key signature). The folder is made first and must not exist.
PictureExportResult ExportBarPictures(const Document& doc, const EditState& edit, std::int16_t Track,
                                      const PrintFrame& frame, int Width, int Height,
                                      const std::filesystem::path& folder, PictureSink& sink);

}  // namespace fl
