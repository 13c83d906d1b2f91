/*
 * Draws the pictures on the toolbar buttons: an icon from the desktop theme when the button names
 * one and the caller asks for it, otherwise the button's list of drawing steps in the scheme's
 * colours. Each step is one operation letter with numbers and text. Pixel coordinates are moved to
 * pixel centres so that one-pixel lines land on whole pixels. Helpers draw note heads, notes with
 * stems and flags, arrow heads, triangles, and text centred in fonts sized in pixels.
 */
#include "mainwindow/toolbarpictures.h"

#include <QFontMetricsF>
#include <QIcon>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "mainwindow/core/toolbaricons.h"
#include "mainwindow/core/toolbars.h"
#include "render/qt/fonttable.h"

namespace fl {
namespace {

// Colour keeps red in the low byte, then green, then blue: 0x0000FF gives pure red.
QColor ToQColor(Colour rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

// The centre of pixel (x, y): a one-pixel line through it covers the pixel exactly.
QPointF Centre(double x, double y) { return {x + 0.5, y + 0.5}; }

QIcon ThemeIcon(int Button) {
  const std::string_view name = ToolbarThemeIconName(Button);
  // A button without a theme name gets a null icon, and the caller then falls back to the drawn
  // steps.
  if (name.empty()) return {};
  const QString plain = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  // The single-colour "symbolic" form first, as desktops show in toolbars: newer themes ship many
  // actions only so, and keep the coloured ones as pale leftovers.
  for (const QString& candidate : {plain + "-symbolic", plain}) {
    if (QIcon::hasThemeIcon(candidate)) return QIcon::fromTheme(candidate);
  }
  return {};
}

QFont PictureFont(std::string_view face, bool italic, double pixels) {
  QFont font(FontFamilyFor(face));
  font.setBold(true);
  font.setItalic(italic);
  font.setStyleStrategy(QFont::PreferAntialias);
  // The size is rounded to whole pixels and never goes below 1: 9.33 pixels gives 9.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  return font;
}

// Uses a fixed 96 dots per inch whatever the screen: 7 points give 9.33 pixels.
double PointsToPixels(double points) { return points * 96.0 / 72.0; }

// The text with its tight outline centred on centre: a dynamic's descenders and an italic's lean do
// not push it off the middle of the button.
void TextCentredOn(QPainter& p, const QFont& font, const QPointF& centre, const QString& text) {
  p.setFont(font);
  const QRectF tight = QFontMetricsF(font).tightBoundingRect(text);
  // The tight rectangle is relative to the baseline origin, so subtracting its centre puts the ink
  // itself, not the line box, on centre.
  p.drawText(QPointF(centre.x() - tight.center().x(), centre.y() - tight.center().y()), text);
}

void ArrowHead(QPainter& p, const QPointF& tip, const QPointF& from) {
  const double dx = tip.x() - from.x(), dy = tip.y() - from.y();
  const double length = std::hypot(dx, dy);
  // An arrow of zero length has no direction, so no head is drawn.
  if (length == 0) return;
  const double ux = dx / length, uy = dy / length;
  constexpr double kLength = 4.5, kHalf = 2.5;
  const QPointF back(tip.x() - ux * kLength, tip.y() - uy * kLength);
  // The head is a triangle: the tip, plus two points 2.5 pixels either side of the shaft and 4.5
  // pixels back from the tip. (-uy, ux) is the unit vector at right angles to the shaft.
  const QPolygonF head({tip, QPointF(back.x() - uy * kHalf, back.y() + ux * kHalf),
                        QPointF(back.x() + uy * kHalf, back.y() - ux * kHalf)});
  p.save();
  // With no pen the head is brush colour only, with no outline widening it.
  p.setPen(Qt::NoPen);
  p.drawPolygon(head);
  p.restore();
}

void NoteHead(QPainter& p, const QPointF& c, bool filled, double width = 6.0) {
  p.save();
  p.translate(c);
  // The oval is tilted 20 degrees so that its right side rises.
  p.rotate(-20);
  const QRectF oval(-width / 2, -2.1, width, 4.2);
  if (filled) {
    p.setPen(Qt::NoPen);
    p.drawEllipse(oval);
  } else {
    QPen pen = p.pen();
    pen.setWidthF(1.3);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The hollow oval is drawn 0.4 pixels inside on each side, so with its 1.3-pixel pen it keeps
    // the size of the filled one.
    p.drawEllipse(oval.adjusted(0.4, 0.4, -0.4, -0.4));
  }
  p.restore();
}

// A note of value 0 (whole) to 6 (sixty-fourth): the head on c, the stem up from its right side,
// one flag from the eighth on and one more for every halving.
void Note(QPainter& p, const QPointF& c, int value) {
  // Value 0 or below gets a wider hollow head and no stem.
  if (value <= 0) {
    NoteHead(p, c, false, 7.5);
    return;
  }
  // Value 1 has a hollow head; value 2 and up have filled heads.
  NoteHead(p, c, value >= 2);
  // Value 3 gives one flag and value 6 gives four.
  const int flags = std::max(0, value - 2);
  const double stemX = c.x() + 2.6;
  // The stem is 11 pixels long, plus 1.5 for each flag after the first, but never above y 1.5.
  // Example: a sixty-fourth at c.y 15.5 has four flags, so top = max(1.5, 15.5 - 11 - 4.5) = 1.5.
  const double top = std::max(1.5, c.y() - 11.0 - 1.5 * std::max(0, flags - 1));
  p.drawLine(QPointF(stemX, c.y() - 0.8), QPointF(stemX, top));
  for (int f = 0; f < flags; ++f) {
    // Flags are 2.8 pixels apart, going down from the top of the stem, and each is an unfilled
    // curve.
    const double y = top + 2.8 * f;
    QPainterPath flag(QPointF(stemX, y));
    flag.cubicTo(QPointF(stemX + 1.0, y + 2.5), QPointF(stemX + 4.5, y + 3.0), QPointF(stemX + 3.8, y + 6.0));
    p.save();
    p.setBrush(Qt::NoBrush);
    p.drawPath(flag);
    p.restore();
  }
}

QPolygonF Triangle(char dir, double x1, double y1, double x2, double y2) {
  // The box's outer edges: x2 and y2 are the last pixels covered.
  const double l = x1, t = y1, r = x2 + 1, b = y2 + 1, mx = (l + r) / 2, my = (t + b) / 2;
  switch (dir) {
    case '>':
      return QPolygonF({QPointF(l, t), QPointF(r, my), QPointF(l, b)});
    case '<':
      return QPolygonF({QPointF(r, t), QPointF(l, my), QPointF(r, b)});
    case '^':
      return QPolygonF({QPointF(l, b), QPointF(mx, t), QPointF(r, b)});
    // Any other direction letter, 'v' included, points down.
    default:
      return QPolygonF({QPointF(l, t), QPointF(mx, b), QPointF(r, t)});
  }
}

void PaintStep(QPainter& p, const PictureStep& s, const ColourScheme& scheme) {
  const QColor ink = ToQColor(scheme.Resolve(s.Ink));
  // A 1-pixel pen with flat caps keeps lines exactly to their end pixels; the cases below change
  // the width and caps where they need to.
  QPen pen(ink, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  p.setPen(pen);
  p.setBrush(ink);
  const std::vector<double>& n = s.N;
  const QString text = QString::fromUtf8(s.Text.data(), static_cast<qsizetype>(s.Text.size()));
  switch (s.Op) {
    case 'F':
      // Fills the box between the inclusive corners, given in either order: corners (5,3) and
      // (2,3) fill 4 by 1 pixels.
      p.fillRect(QRectF(std::min(n[0], n[2]), std::min(n[1], n[3]), std::fabs(n[2] - n[0]) + 1,
                        std::fabs(n[3] - n[1]) + 1),
                 ink);
      break;
    case 'R':
      p.setBrush(Qt::NoBrush);
      // The outline runs through pixel centres, so its 1-pixel stroke covers exactly the border
      // pixels from corner to corner.
      p.drawRect(QRectF(Centre(std::min(n[0], n[2]), std::min(n[1], n[3])),
                        QSizeF(std::fabs(n[2] - n[0]), std::fabs(n[3] - n[1]))));
      break;
    case 'L':
      // Square caps reach half a pixel past each centre, so both end pixels are covered in full.
      pen.setCapStyle(Qt::SquareCap);
      p.setPen(pen);
      p.drawLine(Centre(n[0], n[1]), Centre(n[2], n[3]));
      break;
    case 'P': {
      QPolygonF line;
      // The numbers are read as x, y pairs; an odd last number is ignored.
      for (std::size_t k = 0; k + 1 < n.size(); k += 2) line << Centre(n[k], n[k + 1]);
      pen.setWidthF(1.2);
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      p.setPen(pen);
      p.drawPolyline(line);
      break;
    }
    case 'Q':
    case 'B': {
      QPainterPath curve(Centre(n[0], n[1]));
      curve.quadTo(Centre(n[2], n[3]), Centre(n[4], n[5]));
      pen.setWidthF(1.3);
      pen.setCapStyle(Qt::RoundCap);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      if (s.Op == 'B') {
        // The line stops short of the tip, under the head.
        const QPointF tip = Centre(n[4], n[5]), control = Centre(n[2], n[3]);
        QPainterPath shaft(Centre(n[0], n[1]));
        const double length = std::hypot(tip.x() - control.x(), tip.y() - control.y());
        const QPointF end = length > 0 ? tip - (tip - control) * (3.0 / length) : tip;
        shaft.quadTo(control, end);
        p.drawPath(shaft);
        p.setBrush(ink);
        ArrowHead(p, tip, control);
      } else {
        p.drawPath(curve);
      }
      break;
    }
    case 'A': {
      const QPointF from = Centre(n[0], n[1]), tip = Centre(n[2], n[3]);
      const double length = std::hypot(tip.x() - from.x(), tip.y() - from.y());
      pen.setWidthF(1.5);
      p.setPen(pen);
      // An arrow 3 pixels long or shorter gets a zero-length shaft, leaving just the head.
      p.drawLine(from, length > 3 ? tip - (tip - from) * (3.0 / length) : from);
      ArrowHead(p, tip, from);
      break;
    }
    case 'C':
      p.setPen(Qt::NoPen);
      // The extra half pixel makes a radius of 2 give a disc 5 pixels wide, centred on the pixel.
      p.drawEllipse(Centre(n[0], n[1]), n[2] + 0.5, n[2] + 0.5);
      break;
    case 'O':
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(Centre(n[0], n[1]), n[2], n[2]);
      break;
    case 'D': {
      const QPointF c = Centre(n[0], n[1]);
      // The diamond's corners sit half a pixel inside the radius, so the 1.4-pixel stroke stays
      // close to it.
      const double r = n[2] - 0.5;
      pen.setWidthF(1.4);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - r), QPointF(c.x() + r, c.y()), QPointF(c.x(), c.y() + r),
                               QPointF(c.x() - r, c.y())}));
      break;
    }
    case 'H':
    case 'h':
      // 'H' draws a filled head and 'h' a hollow one.
      NoteHead(p, Centre(n[0], n[1]), s.Op == 'H');
      break;
    case 'N':
      // n[2] is the note value, cut to an int.
      Note(p, Centre(n[0], n[1]), static_cast<int>(n[2]));
      break;
    case '>':
    case '<':
    case '^':
    case 'v':
      p.setPen(Qt::NoPen);
      p.drawPolygon(Triangle(s.Op, n[0], n[1], n[2], n[3]));
      break;
    case 'T':
      p.setFont(PictureFont("Arial", false, PointsToPixels(7)));
      // 'T' centres its text in the whole button at 7 points and ignores any numbers.
      p.drawText(QRectF(0, 0, kToolbarButtonSize, kToolbarButtonSize), Qt::AlignCenter, text);
      break;
    case 'S':
      p.setFont(PictureFont("Arial", false, PointsToPixels(n[0])));
      // For 'S', n[0] is the size in points and n[1], n[2] the pixel the text centres on, inside a
      // 40-pixel square around it.
      p.drawText(QRectF(Centre(n[1], n[2]) - QPointF(20, 20), QSizeF(40, 40)), Qt::AlignCenter, text);
      break;
    case 'I': {
      // A dynamic as large as the button takes: at most 15 pixels high, at most 19 wide.
      double pixels = 15;
      QFont font = PictureFont("Times New Roman", true, pixels);
      // Shrinks one pixel at a time while the ink is wider than 19 pixels, stopping at 6 pixels,
      // so a long dynamic can still end up wider.
      while (pixels > 6 && QFontMetricsF(font).tightBoundingRect(text).width() > 19) {
        pixels -= 1;
        font = PictureFont("Times New Roman", true, pixels);
      }
      TextCentredOn(p, font, QPointF(kToolbarButtonSize / 2.0, kToolbarButtonSize / 2.0), text);
      break;
    }
    case 'J':
      // For 'J', n[0] is the size in points and n[1], n[2] the centre pixel.
      TextCentredOn(p, PictureFont("Times New Roman", true, PointsToPixels(n[0])), Centre(n[1], n[2]), text);
      break;
    // An unknown letter draws nothing.
    default:
      break;
  }
}

}  // namespace

// True only when the theme has one of the button's icon names, whatever UseTheme a later paint
// call passes.
bool ToolbarButtonHasThemeIcon(int Button) { return !ThemeIcon(Button).isNull(); }

void PaintToolbarButtonPicture(QPainter& painter, int Button, const ColourScheme& scheme, bool UseTheme) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // Nothing reaches the outermost pixels, where a face draws its outline.
  painter.setClipRect(QRectF(1, 1, kToolbarButtonSize - 2, kToolbarButtonSize - 2));
  const QIcon icon = UseTheme ? ThemeIcon(Button) : QIcon();
  if (!icon.isNull()) {
    // A theme icon is painted at 16 by 16 pixels, 3 pixels in from the top-left corner.
    icon.paint(&painter, QRect(3, 3, 16, 16));
  } else {
    // Steps run in list order, later ones drawing over earlier ones; each sets its own pen and
    // brush, so none inherits them from the step before.
    for (const PictureStep& step : PictureSteps(ToolbarButtonPicture(Button))) PaintStep(painter, step, scheme);
  }
  // Restoring drops the clip and the render hints, so the caller's painter is left as it was.
  painter.restore();
}

void PaintToolbarButtonPicture(PictureBox& button, int Button) {
  // The colours come from the scheme of the button's own canvas, copied before painting starts.
  const ColourScheme scheme = button.canvas().Scheme();
  button.PaintOver([&](QPainter& p) { PaintToolbarButtonPicture(p, Button, scheme); });
}

}  // namespace fl
