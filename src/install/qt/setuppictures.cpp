#include "install/qt/setuppictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace fl::setup {
namespace {

const QColor kFrameDark(0x80, 0x80, 0x80);
const QColor kFrameLight(0xff, 0xff, 0xff);
const QColor kFrameFace(0xf0, 0xf0, 0xf0);

QPixmap Blank(int w, int h) {
  QPixmap p(w, h);
  p.fill(Qt::transparent);
  return p;
}

// A piece of the frame: a sunken band, its top edge dark and its bottom edge light; the ends
// close it with a rounded side.
QPixmap FramePiece(int w, bool left, bool right) {
  QPixmap p = Blank(w, 17);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QPainterPath band;
  const qreal x0 = left ? 1.5 : -2, x1 = right ? w - 1.5 : w + 2;
  band.addRoundedRect(QRectF(x0, 1.5, x1 - x0, 14), 6, 6);
  g.fillPath(band, kFrameFace);
  g.setPen(QPen(kFrameDark, 1));
  g.drawPath(band);
  g.setPen(QPen(kFrameLight, 1));
  g.drawLine(QPointF(left ? 6 : 0, 15.5), QPointF(right ? w - 6 : w, 15.5));
  return p;
}

}  // namespace

QPixmap LogoPicture() {
  QPixmap p = Blank(54, 51);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient shade(0, 0, 54, 51);
  shade.setColorAt(0, QColor(0, 102, 178));
  shade.setColorAt(1, QColor(0, 51, 120));
  g.setBrush(shade);
  g.setPen(Qt::NoPen);
  g.drawRoundedRect(QRectF(1, 1, 52, 49), 9, 9);
  // Six strings of a tablature staff with two fret numbers on them.
  g.setPen(QPen(QColor(230, 240, 255), 1.2));
  for (int s = 0; s < 6; ++s) g.drawLine(QPointF(8, 12 + 5.5 * s), QPointF(46, 12 + 5.5 * s));
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(255, 204, 51));
  g.drawEllipse(QPointF(20, 17.5), 3.6, 3.6);
  g.drawEllipse(QPointF(33, 28.5), 3.6, 3.6);
  return p;
}

QPixmap SegmentPicture() {
  QPixmap p(6, 11);
  QPainter g(&p);
  QLinearGradient shade(0, 0, 0, 11);
  shade.setColorAt(0, QColor(120, 200, 120));
  shade.setColorAt(1, QColor(20, 130, 40));
  g.fillRect(QRect(0, 0, 6, 11), shade);
  return p;
}

QPixmap FrameLeftPicture() { return FramePiece(17, true, false); }
QPixmap FrameMiddlePicture() { return FramePiece(4, false, false); }
QPixmap FrameRightPicture() { return FramePiece(12, false, true); }

}  // namespace fl::setup
