/*
 * Paints setup's full-screen backdrop once into an image and hosts the wizard as a window-modal
 * child above it. ColourStrip makes a one-pixel-high blue ramp. PaintBackdrop stretches that ramp
 * and draws the title and two rules onto a screen-sized image. paintEvent only copies that image
 * to the window.
 */
#include "install/qt/frmgradient.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <cmath>

#include "install/qt/frmmain.h"
#include "render/qt/fonttable.h"

namespace fl::setup {

frmGradient::frmGradient(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName("frmGradient");
  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  Picture1->setPixmap(QPixmap::fromImage(ColourStrip()));
  Picture1->setGeometry(0, 0, 1000, 1);
  Picture1->hide();
}

QImage frmGradient::ColourStrip() {
  QImage strip(1000, 1, QImage::Format_RGB888);
  for (int x = 0; x < 1000; ++x) {
    // From x 0 to 999 the colour runs from (0, 51, 153) to (0, 153, 204). At x 500, t is about
    // 0.5005, which gives (0, 102, 179).
    const double t = x / 999.0;
    strip.setPixelColor(x, 0, QColor(0, static_cast<int>(std::lround(51 + 102 * t)), static_cast<int>(std::lround(153 + 51 * t))));
  }
  return strip;
}

QImage frmGradient::PaintBackdrop(const QImage& strip, QSize screen) {
  QImage image(screen, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter g(&image);
  // The strip is stretched over the screen's size counted in twips (15 to a pixel) plus 2000, taken
  // as pixels: the screen shows only the dark beginning of the strip.
  const int width = screen.width() * 15 + 2000;
  const int height = screen.height() * 15 + 2000;
  g.drawImage(QRect(0, 0, width, height), strip, QRect(0, 0, strip.width(), 1));

  QFont font(FontFamilyFor("Trebuchet MS"));
  // 19 points at 96 dots an inch is 25.33 pixels, rounded to 25.
  font.setPixelSize(static_cast<int>(std::lround(19 * 96 / 72.0)));
  font.setBold(true);
  g.setFont(font);
  const QFontMetrics metrics(font);
  auto print = [&](QColor colour, double twipsX, double twipsY) {
    g.setPen(colour);
    g.drawText(QPointF(twipsX / 15.0, twipsY / 15.0 + metrics.ascent()), "Fretloom 4 Setup");
  };
  // The black copy is drawn first, 18 twips (1.2 pixels) right and down, so the white text lies on
  // top of its shadow.
  print(Qt::black, 140, 348);
  print(Qt::white, 122, 330);
  // Two rules: row 61 black, row 60 white.
  g.fillRect(QRect(0, 61, screen.width() + 2000, 1), Qt::black);
  g.fillRect(QRect(0, 60, screen.width() + 2000, 1), Qt::white);
  return image;
}

void frmGradient::Form_Load(frmMain& wizard) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
  setGeometry(QRect(QPoint(0, 0), size));
  backdrop_ = PaintBackdrop(ColourStrip(), size);
  show();
  update();
  // The wizard becomes a separate window owned by the backdrop and is made window-modal, so the
  // backdrop takes no input while the wizard is open.
  wizard.setParent(this, wizard.windowFlags() | Qt::Window);
  wizard.setWindowModality(Qt::WindowModal);
  wizard.show();
}

void frmGradient::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.drawImage(0, 0, backdrop_);
}

}  // namespace fl::setup
