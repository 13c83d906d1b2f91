/*
 * Shows a frameless splash window painted in code that closes itself after three seconds, or at
 * once on a click or key press. AboutBoxMode turns the same widget into a taller about box: it
 * stops the timer and reveals the credit labels. Every close passes through closeEvent to
 * Form_Unload, which stops the timer and runs the onUnload callback once.
 */
#include "mainwindow/frmsplash.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <utility>

#include "render/qt/fonttable.h"

namespace fl {
namespace {

// Sizes are in pixels, not points, so text fits the fixed pixel geometry.
QFont FixedFont(const char* face, int pixels, bool bold = false) {
  QFont font(FontFamilyFor(face));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

frmSplash::frmSplash(QWidget* owner, std::function<void()> onUnload)
    : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint), onUnload_(std::move(onUnload)) {
  setObjectName("frmSplash");
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kSplashWidth, kSplashHeight);
  setWindowTitle("Fretloom");

  const char* credits[3] = {"Fretloom tablature editor and player", "Written by the Fretloom developers",
                            "Free software: share it and change it"};
  // a[0..2] hold the credits, hidden until AboutBoxMode, and a[3] holds the always-visible
  // version. The event filter on each label swallows clicks on it.
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QString("a_%1").arg(i));
    label->setFont(FixedFont("Small Fonts", 9));
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet("color: #f4ecd8; background: transparent;");
    label->installEventFilter(this);
    a[static_cast<std::size_t>(i)] = label;
  }
  for (int i = 0; i < 3; ++i) {
    a[static_cast<std::size_t>(i)]->setText(credits[i]);
    a[static_cast<std::size_t>(i)]->setGeometry(144, 128 + 16 * i, 152, 12);
    a[static_cast<std::size_t>(i)]->hide();
  }
  a[3]->setText("v4.0.4");
  a[3]->setGeometry(264, 256, 152, 12);

  // Below the splash-sized window: it shows only in the About role's taller window.
  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setFont(FixedFont("Tahoma", 11));
  cmdOK->setGeometry(328, 280, 84, 23);
  connect(cmdOK, &QPushButton::clicked, this, &frmSplash::cmdOK_Click);

  // A single 3000 ms shot started at once closes the splash unless AboutBoxMode stops it first.
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setSingleShot(true);
  Timer1->setInterval(3000);
  connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
  Timer1->start();
}

// A hidden a[0] marks the splash role, which shows itself here. The about role was hidden by
// AboutBoxMode and is left to the caller.
void frmSplash::Form_Load() {
  if (a[0]->isHidden()) show();
  repaint();
}

// Resizes, stops the timer, shows the credits and hides the window. Showing it again is up to the
// caller.
void frmSplash::AboutBoxMode() {
  setFixedSize(kAboutWidth, kAboutHeight);
  Timer1->stop();
  for (int i = 0; i < 3; ++i) a[static_cast<std::size_t>(i)]->show();
  hide();
}

void frmSplash::Timer1_Timer() { close(); }

void frmSplash::cmdOK_Click() { close(); }

// Re-enables the owner, if there is one, before closing. Form_KeyDown does the same for any key.
void frmSplash::Form_Click() {
  if (parentWidget() != nullptr) parentWidget()->setEnabled(true);
  close();
}

void frmSplash::Form_KeyDown(int, int) {
  if (parentWidget() != nullptr) parentWidget()->setEnabled(true);
  close();
}

// The guard keeps the timer stop and callback to one run.
void frmSplash::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Timer1->stop();
  if (onUnload_) onUnload_();
}

// The strings run from (0, y) to (width, y - 40), with widths from 0.6 to 2.35. In the taller
// about window, the part below the splash is filled with the palette's window colour.
void frmSplash::paintEvent(QPaintEvent*) {
  // The splash picture: a dusk-coloured board with six strings and the program's name.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, kSplashHeight);
  sky.setColorAt(0, QColor(0x3b, 0x1f, 0x14));
  sky.setColorAt(1, QColor(0x8a, 0x4b, 0x22));
  p.fillRect(QRect(0, 0, width(), kSplashHeight), sky);
  for (int s = 0; s < 6; ++s) {
    const double y = 170 + s * 11;
    p.setPen(QPen(QColor(0xd9, 0xc8, 0xa0, 200), 0.6 + s * 0.35));
    p.drawLine(QPointF(0, y), QPointF(width(), y - 40));
  }
  p.setPen(QColor(0xf4, 0xec, 0xd8));
  p.setFont(FixedFont("Times New Roman", 54, true));
  p.drawText(QRect(0, 34, width(), 70), Qt::AlignHCenter | Qt::AlignVCenter, "Fretloom");
  p.setFont(FixedFont("Times New Roman", 16));
  p.drawText(QRect(0, 100, width(), 24), Qt::AlignHCenter | Qt::AlignVCenter, "tablature for guitar and bass");
  if (height() > kSplashHeight) p.fillRect(QRect(0, kSplashHeight, width(), height() - kSplashHeight), palette().window());
}

void frmSplash::mousePressEvent(QMouseEvent* event) {
  event->accept();
  Form_Click();
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
  event->accept();
  Form_KeyDown(event->key(), static_cast<int>(event->modifiers()));
}

void frmSplash::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}

// Installed only on the labels. Both presses and releases are consumed, so a click there never
// closes the window.
bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
  // A click on a label is not a click on the window.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) return true;
  return QWidget::eventFilter(watched, event);
}

}  // namespace fl
