#pragma once
// A picture box: a widget that keeps its picture in a backing image and draws through a Canvas.
//
// Drawing goes into the image at once and stays there (the picture survives being covered,
// hidden and resized); paintEvent only copies the image to the screen. The canvas, and with it the
// drawing state (position, font, colours, fill), lives as long as the widget. The view, the toolbar
// buttons and the tool windows draw on picture boxes.
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

#include "render/qt/qtcanvas.h"

namespace fl {

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  ~PictureBox() override;

  // The canvas on the backing image, in logical pixels of the widget.
  Canvas& canvas();
  // Paints the whole picture in the canvas's BackColor and puts CurrentX and CurrentY at 0.
  void Cls();
  // Shows what has been drawn.
  void Refresh();

  // The backing image as it stands (the canvas's painter is closed first).
  const QImage& image();
  // Paints over the picture with a painter of its own, in logical pixels, at the screen's pixel
  // ratio: for drawings that should stay sharp on a scaled screen (vector pictures, icons).
  void PaintOver(const std::function<void(QPainter&)>& paint);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  class BoxCanvas;
  // Follows the widget's size. A hidden widget gets no resize event until it is shown, so the
  // canvas asks before every drawing call as well.
  void SyncSize();
  void Reallocate(const QSize& size);
  QImage image_;
  std::unique_ptr<BoxCanvas> canvas_;
};

}  // namespace fl
