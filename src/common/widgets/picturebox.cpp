/*
 * Keeps a widget's picture in a device-pixel backing image that a canvas draws into, remaking the
 * image whenever the widget's size or pixel ratio changes while keeping what was drawn. Before the
 * image is read, painted over or shown, the canvas's painter is ended so that the image holds
 * every pending stroke. BoxCanvas checks the size before each size query and text call.
 */
#include "common/widgets/picturebox.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace fl {

namespace {

QColor ToQColor(Colour rgb) { return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb)); }

// Device pixels of the backing image for a widget size.
QSize DeviceSize(const QSize& logical, qreal ratio) {
  // A 101 × 50 widget at ratio 1.5 gives 152 × 75 device pixels; a negative side counts as 0.
  return QSize(static_cast<int>(std::ceil(std::max(0, logical.width()) * ratio)),
               static_cast<int>(std::ceil(std::max(0, logical.height()) * ratio)));
}

// Raised to at least 1, so the image never has fewer pixels than the widget.
qreal RatioOf(const QWidget& w) { return std::max<qreal>(1.0, w.devicePixelRatioF()); }

}  // namespace

class PictureBox::BoxCanvas : public QtCanvas {
 public:
  BoxCanvas(PictureBox& box, QImage& image, const ColourScheme& scheme) : QtCanvas(image, scheme), box_(box) {}
  int ScaleWidth() const override {
    box_.SyncSize();
    return QtCanvas::ScaleWidth();
  }
  int ScaleHeight() const override {
    box_.SyncSize();
    return QtCanvas::ScaleHeight();
  }

 protected:
  // Geometry asks for the size first; text does not.
  void DrawText(int x, int y, std::string_view text, const CanvasFont& font, Colour rgb) override {
    box_.SyncSize();
    QtCanvas::DrawText(x, y, text, font, rgb);
  }
  void DrawRotatedText(int x, int y, std::string_view text, const RotatedFont& font, Colour rgb) override {
    box_.SyncSize();
    QtCanvas::DrawRotatedText(x, y, text, font, rgb);
  }

 private:
  PictureBox& box_;
};

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  // The image covers the widget: Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Made before the first Reallocate, which reads its BackColor and hands it the image.
  canvas_ = std::make_unique<BoxCanvas>(*this, image_, PaletteColourScheme(palette()));
  Reallocate(size());
  canvas_->SetBackColor(kSysButtonFace);
}

PictureBox::~PictureBox() { canvas_->End(); }

Canvas& PictureBox::canvas() { return *canvas_; }

void PictureBox::Cls() { canvas_->Cls(); }

void PictureBox::Refresh() { update(); }

const QImage& PictureBox::image() {
  SyncSize();
  canvas_->End();
  return image_;
}

void PictureBox::PaintOver(const std::function<void(QPainter&)>& paint) {
  SyncSize();
  canvas_->End();
  if (image_.isNull()) return;
  QPainter p(&image_);
  paint(p);
}

void PictureBox::SyncSize() {
  const qreal ratio = RatioOf(*this);
  // Compared against the size Reallocate would make, so a change of pixel ratio alone is enough to
  // remake the image.
  if (image_.size() != DeviceSize(size(), ratio) || image_.devicePixelRatio() != ratio) Reallocate(size());
}

void PictureBox::Reallocate(const QSize& logical) {
  canvas_->End();
  const qreal ratio = RatioOf(*this);
  const QSize device = DeviceSize(logical, ratio);
  if (device == image_.size() && image_.devicePixelRatio() == ratio) return;
  QImage next(device, QImage::Format_RGB32);
  next.setDevicePixelRatio(ratio);
  // A zero-sized widget yields a null image, which is kept; paintEvent and PaintOver then draw
  // nothing.
  if (!next.isNull()) {
    // The new area shows the background; the drawing so far stays where it was.
    next.fill(ToQColor(canvas_->Resolve(canvas_->BackColor())));
    if (!image_.isNull()) {
      QPainter p(&next);
      // Drawn at the old top-left, so shrinking crops the right and bottom.
      p.drawImage(QPoint(0, 0), image_);
    }
  }
  image_ = std::move(next);
  canvas_->SetImage(image_);
}

void PictureBox::paintEvent(QPaintEvent* event) {
  canvas_->End();
  QPainter p(this);
  if (image_.isNull()) return;
  // The logical rectangle is scaled by the image's ratio: rect (10, 10, 20, 20) at ratio 2 reads
  // source (20, 20, 40, 40).
  p.drawImage(event->rect(), image_, QRectF(QPointF(event->rect().topLeft()) * image_.devicePixelRatio(),
                                            QSizeF(event->rect().size()) * image_.devicePixelRatio()));
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  Reallocate(event->size());
  QWidget::resizeEvent(event);
}

void PictureBox::changeEvent(QEvent* event) {
  // Colours drawn from then on resolve through the new palette; what is already drawn keeps its
  // colours.
  if (event->type() == QEvent::PaletteChange) canvas_->SetScheme(PaletteColourScheme(palette()));
  QWidget::changeEvent(event);
}

}  // namespace fl
