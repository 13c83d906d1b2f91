// frmMain: the selectors above the instrument panels (display, scale, key) and the button that
// gives the fretboard its next picture. The combo boxes are not editable: only a choice from the
// list reaches the panels.
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>

#include "common/folders.h"
#include "mainwindow/documentview.h"
#include "mainwindow/core/selectors.h"
#include "mainwindow/eventhook.h"
#include "mainwindow/frmmain.h"
#include "playback/engine.h"
#include "render/qt/fonttable.h"

namespace fl {
namespace {

QComboBox* MakeCombo(QWidget* parent, const char* name, int x, int y, int w) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(false);
  combo->setGeometry(x, y, w, 21);
  combo->setFocusPolicy(Qt::ClickFocus);
  return combo;
}

// The button's picture: a small fretboard, strings across, frets down.
void DrawNextFretboardPicture(Canvas& c) {
  c.SetBackColor(kSysButtonFace);
  c.Line(1, 3, 14, 12, 0x3070A0, LineForm::FilledBox);
  for (int y = 4; y <= 11; y += 2) c.Line(1, y, 14, y, 0xE0E0E0, LineForm::FilledBox);
  for (int x = 4; x <= 13; x += 4) c.Line(x, 3, x, 12, 0x202020, LineForm::FilledBox);
  c.Line(1, 3, 14, 12, 0, LineForm::Box);
}

}  // namespace

void frmMain::BuildSelectors() {
  Picture1 = new PictureBox(picBarFinder);
  Picture1->setObjectName("Picture1");
  Picture1->setGeometry(0, 0, 472, 26);
  // The row's design sizes are for the design's 8-point face; the labels and lists take it.
  QFont font(FontFamilyFor("MS Sans Serif"));
  font.setPixelSize(11);
  Picture1->setFont(font);
  const struct {
    int x, w;
  } labels[3] = {{8, 38}, {184, 29}, {368, 22}};
  for (std::size_t i = 0; i < lblMisc.size(); ++i) {
    lblMisc[i] = new QLabel(Picture1);
    lblMisc[i]->setObjectName(QString("lblMisc_%1").arg(i));
    lblMisc[i]->setGeometry(labels[i].x, 5, labels[i].w, 13);
  }
  cmbPianoDisplay = MakeCombo(Picture1, "cmbPianoDisplay", 48, 5, 129);
  cmbScale = MakeCombo(Picture1, "cmbScale", 216, 5, 145);
  cmbScale->setEnabled(false);
  cmbKey = MakeCombo(Picture1, "cmbKey", 392, 5, 49);
  for (std::string_view key : kKeyEntries) cmbKey->addItem(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
  cmbKey->setCurrentIndex(0);
  // The fretboard and the piano share one place below the row.
  picFretboard->move(0, 28);
  picPiano->move(0, 28);
  imgNextFB = new PictureBox(Picture1);
  imgNextFB->setObjectName("imgNextFB");
  imgNextFB->setGeometry(448, 5, 16, 16);
  imgNextFB->setCursor(Qt::PointingHandCursor);
  DrawNextFretboardPicture(imgNextFB->canvas());
  new EventHook(*imgNextFB, [this](QObject*, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) imgNextFB_Click();
    return true;
  });
  // Connected before the language is applied: its choice of the first display entry is a choice
  // like the user's.
  connect(cmbPianoDisplay, &QComboBox::currentIndexChanged, this, [this] { cmbPianoDisplay_Click(); });
  connect(cmbScale, &QComboBox::currentIndexChanged, this, [this] { cmbScale_Click(); });
  connect(cmbKey, &QComboBox::currentIndexChanged, this, [this] { cmbKey_Click(); });
}

int frmMain::GetKeyOffset() const { return fl::GetKeyOffset(cmbKey->currentIndex()); }

SelectorChoice frmMain::Selectors() const {
  SelectorChoice choice;
  choice.Display = cmbPianoDisplay->currentIndex();
  choice.Scale = cmbScale->currentIndex() >= 0 ? cmbScale->currentText().toStdString() : std::string();
  choice.Key = cmbKey->currentIndex() >= 0 ? cmbKey->currentText().toStdString() : std::string();
  choice.KeyOffset = GetKeyOffset();
  return choice;
}

void frmMain::ConnectSelectorsToView() {
  view_->SetSelectionSource([this] {
    const SelectorChoice choice = Selectors();
    PanelSelection s;
    s.Display = choice.Display;
    s.KeyText = choice.Key;
    s.KeyOffset = choice.KeyOffset;
    s.ScaleName = choice.Scale;
    return s;
  });
}

void frmMain::SelectorChanged() {
  DrawDocument();
  picDocument->setFocus();
}

void frmMain::cmbKey_Click() { SelectorChanged(); }
void frmMain::cmbScale_Click() { SelectorChanged(); }

void frmMain::cmbPianoDisplay_Click() {
  cmbScale->setEnabled(ScaleSelectorEnabled(cmbPianoDisplay->currentIndex()));
  SelectorChanged();
}

void frmMain::cmbKey_Change() {
  if (cmbKey->currentIndex() < 0 && cmbKey->count() > 0) {
    const QSignalBlocker quiet(cmbKey);
    cmbKey->setCurrentIndex(0);
  // The fretboard and the piano share one place below the row.
  picFretboard->move(0, 28);
  picPiano->move(0, 28);
  }
  SelectorChanged();
}

void frmMain::cmbScale_Change() {
  if (cmbScale->currentIndex() < 0 && cmbScale->count() > 0) {
    const QSignalBlocker quiet(cmbScale);
    cmbScale->setCurrentIndex(0);
  }
  SelectorChanged();
}

void frmMain::cmbPianoDisplay_Change() {
  if (cmbPianoDisplay->currentIndex() < 0 && cmbPianoDisplay->count() > 0) {
    const QSignalBlocker quiet(cmbPianoDisplay);
    cmbPianoDisplay->setCurrentIndex(0);
  }
  SelectorChanged();
}

void frmMain::PopulateScaleList() {
  {
    // Emptying and refilling the list is no choice of the user's; the first entry is chosen below.
    const QSignalBlocker quiet(cmbScale);
    cmbScale->clear();
    for (const std::string& name : ListScaleFiles(DataFolder() / "My Scales")) cmbScale->addItem(QString::fromStdString(name));
    cmbScale->setCurrentIndex(-1);
  }
  if (cmbScale->count() > 0) cmbScale->setCurrentIndex(0);
}

void frmMain::imgNextFB_Click() {
  if (engine_->IsPlaying()) return;
  const FretboardLookChoice next = NextFretboardPicture(aesthetic_.FretboardPicture);
  aesthetic_.FretboardPicture = next.Picture;
  aesthetic_.FretboardColour = static_cast<std::int32_t>(next.StringColour);
  picDocument->setFocus();
  DrawDocument();
}

}  // namespace fl
