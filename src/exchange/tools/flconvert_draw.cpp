// flconvert --draw FILE OUTDIR: the pages of every track as Print puts them on paper, one picture
// each. This part lays the pages out and names the files; the program's own part (drawmode.cpp)
// gives the canvas on an image and writes it as PNG.
#include <system_error>

#include "exchange/printing/pagepass.h"
#include "exchange/tools/flconvert.h"

namespace fl::flconvert {

std::filesystem::path PagePicturePath(const std::filesystem::path& folder, int Track, int Page) {
  return folder / ("track" + std::to_string(Track + 1) + "-page" + std::to_string(Page + 1) + ".png");
}

DrawnPages DrawPages(const Document& doc, const std::filesystem::path& folder, PictureSink& sink) {
  DrawnPages result;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    result.Failure = folder.string() + ": the folder cannot be made";
    return result;
  }
  // The print dialog's page as page setup leaves it on a new installation, and its places: the
  // header at the top left, the rows from below the header band, the caption in English.
  const PrintFrame frame;
  PagePlace place;
  place.HeaderX = 10;
  place.HeaderY = 0;
  place.DrawSheet = false;
  place.RowsX = frame.Page.PageLeftMargin;
  place.FirstRowY = frame.Page.PageReservedHeight + 35;
  const int width = frame.Page.PageWidth + 20, height = frame.Page.PageHeight + 60;

  // Each picture goes to a name of its own first; only when every one is written do they take their
  // places, so that a failure leaves the pictures of an earlier run as they were.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> written;
  auto dropWritten = [&] {
    for (const auto& [temporary, final] : written) std::filesystem::remove(temporary, ec);
  };
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    const auto track = static_cast<std::int16_t>(t);
    EditState edit;
    edit.CursorTrack = track;
    PagePass pass(doc, edit, track, frame);
    for (int p = 0; p <= pass.LastPage(); ++p) {
      Canvas& canvas = sink.NewPicture(width, height);
      pass.NextPage(&canvas, place, PageCaption("Page", p, pass.LastPage(), "of"));
      const std::filesystem::path final = PagePicturePath(folder, static_cast<int>(t), p);
      std::filesystem::path temporary = final;
      temporary += ".partial";
      const std::string failure = sink.SavePicture(temporary);
      if (!failure.empty()) {
        std::filesystem::remove(temporary, ec);
        dropWritten();
        result.Failure = final.string() + ": " + failure;
        return result;
      }
      written.emplace_back(temporary, final);
    }
  }
  for (const auto& [temporary, final] : written) {
    std::filesystem::rename(temporary, final, ec);
    if (ec) {
      dropWritten();
      result.Failure = final.string() + ": " + ec.message();
      return result;
    }
    result.Pictures.push_back(final);
  }
  return result;
}

}  // namespace fl::flconvert
