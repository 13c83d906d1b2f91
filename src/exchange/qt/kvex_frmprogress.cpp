/*
 * Builds a fixed 321×96 non-modal progress window with a caption, a rule and a bar. Shape1 is the
 * bar's outline and Shape2 its highlight-coloured fill, which SetFillWidth resizes.
 */
#include "exchange/qt/kvex_frmprogress.h"

#include <algorithm>

#include "language/qt/languageloader.h"

namespace fl {

kvex_frmProgress::kvex_frmProgress(QWidget* owner) : QDialog(owner) {
  setObjectName("kvex_frmProgress");
  setModal(false);
  setFixedSize(321, 96);
  Label1[0] = new QLabel(this);
  Label1[0]->setObjectName("Label1_0");
  Label1[0]->setGeometry(12, 8, 297, 20);
  lnDark = new QFrame(this);
  lnDark->setObjectName("lnDark");
  lnDark->setFrameShape(QFrame::HLine);
  lnDark->setFrameShadow(QFrame::Sunken);
  lnDark->setGeometry(12, 32, 297, 4);
  Shape1 = new QFrame(this);
  Shape1->setObjectName("Shape1");
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setGeometry(12, 50, 297, 22);
  Shape2 = new QFrame(this);
  Shape2->setObjectName("Shape2");
  Shape2->setAutoFillBackground(true);
  QPalette fill = Shape2->palette();
  fill.setColor(QPalette::Window, fill.color(QPalette::Highlight));
  Shape2->setPalette(fill);
  Shape2->setGeometry(13, 51, 17, 20);
  ApplyDesignTexts(*this);
}

void kvex_frmProgress::Form_Load() { LoadLanguage(*this); }

void kvex_frmProgress::SetFillWidth(int Width) {
  // The fill sits one pixel inside the outline. For example, Width 100 gives a fill 98 wide, 0 or
  // 1 give none, and 400 is clamped to 297, giving 295.
  const int w = std::clamp(Width, 0, Shape1->width());
  Shape2->setGeometry(Shape1->x() + 1, Shape1->y() + 1, std::max(0, w - 2), Shape1->height() - 2);
  repaint();
}

}  // namespace fl
