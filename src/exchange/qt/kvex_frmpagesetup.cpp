/*
 * The page setup window: two paper pictures choose portrait or landscape, and two editable combo
 * boxes choose the paper size and the unit. Each choice reads the page values through the context,
 * changes them with ApplyPaperSize, ApplyPageScale or ChooseOrientation, and writes them straight
 * back, so every change takes effect as it is made. Command2 only rejects and leaves the values
 * already written. Form_Load sets the controls from the stored values and applies both boxes
 * again; OK asks for a new layout and a redraw. Clicks on the pictures arrive through eventFilter,
 * and every close passes through done.
 */
#include "exchange/qt/kvex_frmpagesetup.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <utility>

#include "language/qt/languageloader.h"

namespace fl {

namespace {

// A sheet of paper with lines of music on it, upright or turned.
QPixmap SheetPicture(bool Landscape) {
  // Landscape gives a 64 by 46 sheet and portrait a 46 by 64 one; the image is 2 pixels larger
  // each way to hold the shadow.
  const int w = Landscape ? 64 : 46, h = Landscape ? 46 : 64;
  QImage image(w + 2, h + 2, QImage::Format_RGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // The order matters: the grey ground, then the dark shadow offset by 2, then the white sheet
  // over it, which leaves the shadow showing 2 pixels to the right and below.
  p.fillRect(0, 0, w + 2, h + 2, QColor(0xF0, 0xF0, 0xF0));
  p.fillRect(2, 2, w, h, Qt::darkGray);
  p.fillRect(0, 0, w, h, Qt::white);
  p.setPen(Qt::black);
  p.drawRect(0, 0, w - 1, h - 1);
  p.setPen(Qt::gray);
  for (int y = 8; y + 6 < h; y += 12) {
    for (int k = 0; k < 3; ++k) p.drawLine(6, y + 2 * k, w - 7, y + 2 * k);
  }
  return QPixmap::fromImage(image);
}

QLabel* NamedLabel(QWidget* parent, const char* name, const char* text = "") {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QFrame* Separator(QWidget* parent, const char* name) {
  auto* line = new QFrame(parent);
  line->setObjectName(name);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

kvex_frmPageSetup::kvex_frmPageSetup(QWidget* owner, PageSetupContext context)
    : QDialog(owner), c_(std::move(context)) {
  setObjectName("kvex_frmPageSetup");
  setModal(true);

  cmbPaperSize = new QComboBox(this);
  cmbPaperSize->setObjectName("cmbPaperSize");
  cmbPaperSize->setEditable(true);
  // Editable but with no insertion, so typed text never becomes an item; cmbPaperSize_Change takes
  // it back.
  cmbPaperSize->setInsertPolicy(QComboBox::NoInsert);
  // The list keeps the order of kPaperSizes, and the list index is what ApplyPaperSize receives.
  for (const PaperSize& paper : kPaperSizes) cmbPaperSize->addItem(QString::fromUtf8(paper.Text.data(), paper.Text.size()));
  cmbScale = new QComboBox(this);
  cmbScale->setObjectName("cmbScale");
  cmbScale->setEditable(true);
  cmbScale->setInsertPolicy(QComboBox::NoInsert);
  cmbScale->addItems({"Centimeters", "Inches"});

  picPortrait = new QFrame(this);
  picPortrait->setObjectName("picPortrait");
  PicLandscape = new QFrame(this);
  PicLandscape->setObjectName("PicLandscape");
  Picture3 = NamedLabel(picPortrait, "Picture3");
  Picture3->setPixmap(SheetPicture(false));
  Picture4 = NamedLabel(PicLandscape, "Picture4");
  Picture4->setPixmap(SheetPicture(true));
  for (auto [frame, picture] : {std::pair{picPortrait, Picture3}, std::pair{PicLandscape, Picture4}}) {
    frame->setAutoFillBackground(true);
    frame->setFixedSize(84, 84);
    auto* l = new QHBoxLayout(frame);
    l->addWidget(picture, 0, Qt::AlignCenter);
    // Both the picture and its frame are filtered, so a click on either one chooses that
    // orientation.
    picture->installEventFilter(this);
    frame->installEventFilter(this);
  }

  Label1[0] = NamedLabel(this, "Label1_0");
  Label1[1] = NamedLabel(this, "Label1_1");
  lblMisc[1] = NamedLabel(this, "lblMisc_1");
  lblMisc[2] = NamedLabel(this, "lblMisc_2");
  lnDark[0] = Separator(this, "lnDark_0");
  lnDark[1] = Separator(this, "lnDark_1");
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");

  auto* grid = new QGridLayout;
  grid->addWidget(Label1[0], 0, 0, 1, 2);
  grid->addWidget(lnDark[0], 1, 0, 1, 2);
  grid->addWidget(picPortrait, 2, 0, Qt::AlignCenter);
  grid->addWidget(PicLandscape, 2, 1, Qt::AlignCenter);
  grid->addWidget(lblMisc[1], 3, 0, Qt::AlignCenter);
  grid->addWidget(lblMisc[2], 3, 1, Qt::AlignCenter);
  grid->addWidget(Label1[1], 4, 0, 1, 2);
  grid->addWidget(lnDark[1], 5, 0, 1, 2);
  grid->addWidget(cmbPaperSize, 6, 0);
  grid->addWidget(cmbScale, 6, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(grid);
  outer->addLayout(buttons);

  // A change of list entry applies the choice; typed text is handled by the _Change handlers.
  connect(cmbPaperSize, &QComboBox::currentIndexChanged, this, [this] { cmbPaperSize_Click(); });
  connect(cmbScale, &QComboBox::currentIndexChanged, this, [this] { cmbScale_Click(); });
  connect(cmbPaperSize->lineEdit(), &QLineEdit::textEdited, this, [this] { cmbPaperSize_Change(); });
  connect(cmbScale->lineEdit(), &QLineEdit::textEdited, this, [this] { cmbScale_Change(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  ApplyDesignTexts(*this);
}

void kvex_frmPageSetup::Form_Load() {
  LoadLanguage(*this);
  const PageValues v = c_.GetPageValues();
  MarkOrientation(v.PageLandscape);
  // Every opening works the page size out again from the stored choice.
  {
    // The index is set quietly and applied once by the call below; a stored index outside the list
    // falls back to the first paper.
    const QSignalBlocker quiet(cmbPaperSize);
    cmbPaperSize->setCurrentIndex(v.PaperSizeIndex >= 0 && v.PaperSizeIndex < cmbPaperSize->count() ? v.PaperSizeIndex : 0);
  }
  cmbPaperSize_Click();
  {
    const QSignalBlocker quiet(cmbScale);
    // The language file may have left the unit list short.
    cmbScale->setCurrentIndex(v.PageScaleIndex < cmbScale->count() ? v.PageScaleIndex : -1);
  }
  // Applied even when the index is -1; ApplyPageScale receives it as it is.
  cmbScale_Click();
}

void kvex_frmPageSetup::MarkOrientation(bool Landscape) {
  const QColor highlight = palette().color(QPalette::Highlight);
  for (auto [frame, marked] : {std::pair{picPortrait, !Landscape}, std::pair{PicLandscape, Landscape}}) {
    QPalette p = frame->palette();
    // The frame of the current orientation gets the highlight background and the other one white.
    p.setColor(QPalette::Window, marked ? highlight : QColor(Qt::white));
    frame->setPalette(p);
  }
}

void kvex_frmPageSetup::cmbPaperSize_Click() {
  // A list with no choice is set to the first paper; that raises this handler again, and the
  // nested call does the applying.
  if (cmbPaperSize->currentIndex() < 0) {
    cmbPaperSize->setCurrentIndex(0);  // raises this handler again
    return;
  }
  // Read, change and write back, so page values this window does not touch stay as they are.
  PageValues v = c_.GetPageValues();
  ApplyPaperSize(v, cmbPaperSize->currentIndex());
  c_.SetPageValues(v);
}

void kvex_frmPageSetup::cmbPaperSize_Change() {
  // Typed text is no entry: the first one is chosen.
  if (cmbPaperSize->currentText() == cmbPaperSize->itemText(cmbPaperSize->currentIndex())) return;
  // Signals are blocked during the index steps, so the paper is applied only once, by the explicit
  // call at the end.
  const QSignalBlocker quiet(cmbPaperSize);
  cmbPaperSize->setCurrentIndex(-1);
  cmbPaperSize->setCurrentIndex(0);
  cmbPaperSize->setEditText(cmbPaperSize->itemText(0));
  cmbPaperSize_Click();
}

void kvex_frmPageSetup::cmbScale_Click() {
  PageValues v = c_.GetPageValues();
  ApplyPageScale(v, cmbScale->currentIndex());
  c_.SetPageValues(v);
}

void kvex_frmPageSetup::cmbScale_Change() {
  // With an empty unit list there is no first entry to fall back to.
  if (cmbScale->count() == 0) return;
  if (cmbScale->currentText() == cmbScale->itemText(cmbScale->currentIndex())) return;
  const QSignalBlocker quiet(cmbScale);
  cmbScale->setCurrentIndex(-1);
  cmbScale->setCurrentIndex(0);
  cmbScale->setEditText(cmbScale->itemText(0));
  cmbScale_Click();
}

void kvex_frmPageSetup::ChooseOrientation(bool Landscape) {
  PageValues v = c_.GetPageValues();
  fl::ChooseOrientation(v, Landscape);
  // The paper of the list, should the stored one be out of step with it.
  if (cmbPaperSize->currentIndex() >= 0) ApplyPaperSize(v, cmbPaperSize->currentIndex());
  c_.SetPageValues(v);
  MarkOrientation(Landscape);
}

void kvex_frmPageSetup::Picture3_Click() { ChooseOrientation(false); }
void kvex_frmPageSetup::Picture4_Click() { ChooseOrientation(true); }

void kvex_frmPageSetup::Picture3_DblClick() {
  Picture3_Click();
  Command1_Click();
}

void kvex_frmPageSetup::Picture4_DblClick() {
  Picture4_Click();
  Command1_Click();
}

void kvex_frmPageSetup::Command1_Click() {
  // A negative cursor string is raised to 0 before the song is laid out and drawn again.
  c_.Edit.RelayoutNeeded = 1;
  if (c_.Edit.CursorString < 0) c_.Edit.CursorString = 0;
  if (c_.DrawDocument) c_.DrawDocument();
  accept();
}

void kvex_frmPageSetup::Command2_Click() { reject(); }

void kvex_frmPageSetup::done(int result) {
  QDialog::done(result);
  // Closing unloads the window: every opening loads it afresh from the page values.
  close();
}

bool kvex_frmPageSetup::eventFilter(QObject* watched, QEvent* event) {
  // The picture and its frame count as the same target.
  const bool portrait = watched == Picture3 || watched == picPortrait;
  const bool landscape = watched == Picture4 || watched == PicLandscape;
  if (portrait || landscape) {
    if (event->type() == QEvent::MouseButtonPress) {
      portrait ? Picture3_Click() : Picture4_Click();
      // Returning true keeps the press from the widget itself.
      return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
      // A double click comes after its own press, so the orientation is chosen again here before
      // OK runs.
      portrait ? Picture3_DblClick() : Picture4_DblClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace fl
