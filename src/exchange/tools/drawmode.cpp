// flconvert --draw FILE OUTDIR: the song's pages drawn on images and written as PNG files, one per
// page of each track (flconvert_draw.cpp lays them out). It needs no display: without a platform
// chosen in QT_QPA_PLATFORM the pictures are drawn off screen. Prints the path of every picture
// written, one a line.
#include <cstdio>
#include <string>
#include <vector>

#include "exchange/tools/flconvert.h"

#ifdef FLCONVERT_WITH_QT
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <memory>

#include "render/qt/qtcanvas.h"
#endif

namespace fl::flconvert {

#ifdef FLCONVERT_WITH_QT
namespace {

class PngPictureSink : public PictureSink {
 public:
  Canvas& NewPicture(int Width, int Height) override {
    canvas_.reset();
    image_ = QImage(Width, Height, QImage::Format_RGB32);
    image_.fill(Qt::white);
    canvas_ = std::make_unique<QtCanvas>(image_);
    return *canvas_;
  }
  std::string SavePicture(const std::filesystem::path& path) override {
    if (!canvas_) return "nothing was drawn";
    canvas_->End();
    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
    if (!image_.save(&file, "PNG")) {
      file.cancelWriting();
      return "the picture could not be written";
    }
    if (!file.commit()) return file.errorString().toStdString();
    return {};
  }

 private:
  QImage image_;
  std::unique_ptr<QtCanvas> canvas_;
};

}  // namespace
#endif

int DrawMode(const std::vector<std::string>& arguments) {
#ifdef FLCONVERT_WITH_QT
  Document doc;
  EditState state;
  if (const std::string reason = ReadSong(arguments.at(0), doc, state); !reason.empty()) {
    ReportFailure(reason);
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's notes about its surroundings (a missing runtime folder, fonts) are no failure of the
  // drawing: standard error keeps to flconvert's own one line.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) ReportFailure(message.toStdString());
  });
  static int argc = 1;
  static char name[] = "flconvert";
  static char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  PngPictureSink sink;
  const DrawnPages drawn = DrawPages(doc, arguments.at(1), sink);
  if (!drawn.Failure.empty()) {
    ReportFailure(drawn.Failure);
    return 1;
  }
  for (const auto& path : drawn.Pictures) std::printf("%s\n", path.string().c_str());
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
#else
  (void)arguments;
  ReportFailure("--draw needs the Qt libraries, and this flconvert was built without them");
  return 1;
#endif
}

}  // namespace fl::flconvert
