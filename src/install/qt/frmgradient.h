#pragma once
// A full-screen backdrop for the wizard: a colour gradient with the installer's title, over which
// the wizard is shown. setup starts with the wizard itself and never loads this form; it is kept
// for an installer that wants its backdrop.
#include <QImage>
#include <QWidget>

class QLabel;

namespace fl::setup {

class frmMain;

class frmGradient : public QWidget {
  Q_OBJECT
 public:
  explicit frmGradient(QWidget* parent = nullptr);

  // Covers the screen, paints the backdrop and shows the wizard over itself, modal to it.
  void Form_Load(frmMain& wizard);
  // The backdrop as painted for a screen of this size in pixels.
  static QImage PaintBackdrop(const QImage& strip, QSize screen);
  // The colour strip: 1000 × 1 pixels from RGB(0, 51, 153) to RGB(0, 153, 204) in even steps.
  static QImage ColourStrip();

  QLabel* Picture1 = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage backdrop_;
};

}  // namespace fl::setup
