/*
 * Runs a modal dialog that previews and prints blank music paper. The constructor builds and lays
 * out the controls and connects every option change to DrawPaperPreview. Options() gathers the
 * controls into one MusicPaperOptions value, and both the preview and printing use it, so they
 * always agree. The swatch keeps two colours: fv_ is what the colour chooser last returned, and
 * swatch_ is the colour in use. Form_Load must run after construction, because the first preview
 * is drawn there and not in the constructor.
 */
#include "exchange/qt/frmmusicpaper.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

#include "language/qt/languageloader.h"
#include "render/qt/qtcanvas.h"

namespace fl {

namespace {

// Takes red from bits 0–7, green from bits 8–15 and blue from bits 16–23. For example, 0x00FF0000
// gives pure blue.
QColor QColourOf(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

frmMusicPaper::frmMusicPaper(QWidget* owner, MusicPaperContext context) : QDialog(owner), c_(std::move(context)) {
  setObjectName("frmMusicPaper");
  setModal(true);
  setMouseTracking(true);
  for (int k = 0; k < 3; ++k) {
    chkStaff[static_cast<std::size_t>(k)] = new QCheckBox(this);
    chkStaff[static_cast<std::size_t>(k)]->setObjectName(QString("chkStaff_%1").arg(k));
  }
  // By default the first and third staves are on and the second is off.
  chkStaff[0]->setChecked(true);
  chkStaff[2]->setChecked(true);
  auto* strings = new QButtonGroup(this);
  for (int k = 0; k < 4; ++k) {
    tbString[static_cast<std::size_t>(k)] = new QRadioButton(this);
    tbString[static_cast<std::size_t>(k)]->setObjectName(QString("tbString_%1").arg(k));
    strings->addButton(tbString[static_cast<std::size_t>(k)], k);
  }
  // Option 2 is checked by default, which Options() turns into 6 strings.
  tbString[2]->setChecked(true);
  for (int k = 0; k < 2; ++k) {
    Label1[static_cast<std::size_t>(k)] = new QLabel(this);
    Label1[static_cast<std::size_t>(k)]->setObjectName(QString("Label1_%1").arg(k));
  }
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  Label3 = new QLabel(this);
  Label3->setObjectName("Label3");
  Label4 = new QLabel(this);
  Label4->setObjectName("Label4");
  tPages = new valBox(this, &c_.Ask);
  tPages->setObjectName("tPages");
  tPages->ReadProperties(999, 1, 1);
  txtSep = new valBox(this, &c_.Ask);
  txtSep->setObjectName("txtSep");
  txtSep->ReadProperties(120, 35, 70);
  for (valBox* box : {tPages, txtSep}) box->setFixedWidth(64);
  PIcCol = new QLabel(this);
  PIcCol->setObjectName("PIcCol");
  PIcCol->setFixedSize(40, 20);
  PIcCol->setFrameShape(QFrame::Box);
  PIcCol->setAutoFillBackground(true);
  // A QLabel has no click signal, so eventFilter catches mouse presses here and turns them into
  // PIcCol_Click.
  PIcCol->installEventFilter(this);
  Command3 = new QPushButton(this);
  Command3->setObjectName("Command3");
  Command3->setDefault(true);
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  picBMP2 = new PreviewSurface(this);
  picBMP2->setObjectName("picBMP2");
  picBMP2->setFixedSize(169, 265);
  picBMP2->setMouseTracking(true);
  // eventFilter watches mouse moves over the preview so it can clear the value boxes' highlights.
  picBMP2->installEventFilter(this);

  auto* grid = new QGridLayout;
  grid->addWidget(Label1[0], 0, 0, 1, 2);
  for (int k = 0; k < 3; ++k) grid->addWidget(chkStaff[static_cast<std::size_t>(k)], 1 + k, 0);
  for (int k = 0; k < 4; ++k) grid->addWidget(tbString[static_cast<std::size_t>(k)], 1 + k, 1);
  grid->addWidget(Label1[1], 5, 0, 1, 2);
  grid->addWidget(Label2, 6, 0);
  grid->addWidget(tPages, 6, 1);
  grid->addWidget(Label3, 7, 0);
  grid->addWidget(PIcCol, 7, 1);
  grid->addWidget(Label4, 8, 0);
  grid->addWidget(txtSep, 8, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command3);
  buttons->addWidget(Command2);
  auto* left = new QVBoxLayout;
  left->addLayout(grid);
  left->addStretch(1);
  left->addLayout(buttons);
  auto* outer = new QHBoxLayout(this);
  outer->addLayout(left);
  outer->addWidget(picBMP2, 0, Qt::AlignTop);

  // Each lambda captures its own k, so the handler knows which box was clicked.
  for (int k = 0; k < 3; ++k) {
    connect(chkStaff[static_cast<std::size_t>(k)], &QCheckBox::clicked, this, [this, k] { chkStaff_Click(k); });
  }
  for (int k = 0; k < 4; ++k) {
    connect(tbString[static_cast<std::size_t>(k)], &QRadioButton::clicked, this, [this, k] { tbString_Click(k); });
  }
  connect(tPages, &valBox::Change, this, [this] { DrawPaperPreview(); });
  connect(txtSep, &valBox::Change, this, [this] { DrawPaperPreview(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  // Paints the starting swatch_, which is 0.
  ShowSwatch();
  ApplyDesignTexts(*this);
}

void frmMusicPaper::Form_Load() {
  LoadLanguage(*this);
  DrawPaperPreview();
}

// Strings is 4 plus the index of the checked option, so options 0 to 3 give 4 to 7 strings. It
// stays 0 if none is checked. The page count is left out here because only printing uses it.
MusicPaperOptions frmMusicPaper::Options() const {
  MusicPaperOptions o;
  o.ShowTreble = chkStaff[0]->isChecked();
  o.ShowBass = chkStaff[1]->isChecked();
  o.ShowTab = chkStaff[2]->isChecked();
  o.Strings = 0;
  for (int k = 0; k < 4; ++k) {
    if (tbString[static_cast<std::size_t>(k)]->isChecked()) o.Strings = 4 + k;
  }
  o.Separation = txtSep->Value();
  o.LineColour = swatch_;
  return o;
}

void frmMusicPaper::chkStaff_Click(int Index) {
  // A staff set has at least one staff.
  if (!chkStaff[0]->isChecked() && !chkStaff[1]->isChecked() && !chkStaff[2]->isChecked()) {
    // Turns the box the user just cleared back on. For example, with only the bass staff on,
    // clicking it off leaves it on.
    chkStaff[static_cast<std::size_t>(Index)]->setChecked(true);
  }
  DrawPaperPreview();
}

void frmMusicPaper::tbString_Click(int) { DrawPaperPreview(); }

void frmMusicPaper::ShowSwatch() {
  QPalette p = PIcCol->palette();
  p.setColor(QPalette::Window, QColourOf(swatch_));
  PIcCol->setPalette(p);
}

// fv_ changes only when the chooser returns a colour, but swatch_ takes fv_ either way. So a
// cancel keeps the last colour picked and does not revert.
void frmMusicPaper::PIcCol_Click() {
  if (c_.ChooseColour) {
    if (const std::optional<Colour> chosen = c_.ChooseColour(fv_)) fv_ = *chosen;
  }
  // A cancelled dialog still hands back its colour: the last one chosen in it.
  swatch_ = fv_;
  ShowSwatch();
  DrawPaperPreview();
}

void frmMusicPaper::DrawPaperPreview() {
  const bool tab = chkStaff[2]->isChecked();
  // The string choices apply only to the tab staff, so they are greyed out while it is off.
  for (QRadioButton* option : tbString) option->setEnabled(tab);
  const PageGeometry page = c_.Frame().Page;
  // The sheet is 20 wider and 60 taller than the page, the same size that each printed page gets.
  QImage sheet(page.PageWidth + 20, page.PageHeight + 60, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  {
    QtCanvas canvas(sheet);
    DrawMusicPaperPage(canvas, Options(), page.PageWidth, page.PageLeftMargin, PreviewPaperLimit(page.PageHeight));
    canvas.End();
  }
  // Stretches to the fixed 169×265 preview without keeping the page's proportions.
  picBMP2->Show(sheet.scaled(picBMP2->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  picBMP2->repaint();
}

void frmMusicPaper::Command3_Click() {
  const PageGeometry page = c_.Frame().Page;
  // Page and options are read once, so every copy is identical even if the controls change while
  // printing.
  const MusicPaperOptions options = Options();
  // Prints until the count reaches the tPages value, with 999 as an upper bound on the loop.
  for (int printed = 0; printed != tPages->Value() && printed < 999; ++printed) {
    const bool sent = c_.Printer.PrintJob(page.PageWidth + 20, page.PageHeight + 60, [&](Canvas& sheet) {
      DrawMusicPaperPage(sheet, options, page.PageWidth, page.PageLeftMargin,
                         PrintPaperLimit(page.PageHeight, options.Separation));
    });
    // A printer that is not there, or fails, prints no more pages, and says so.
    if (!sent) {
      const std::string why = c_.Printer.Failure();
      // For example, a failure after 2 pages with no reason given reads "Printing stopped after 2
      // pages.".
      c_.Ask.message((printed == 0 ? std::string("Nothing was printed") : "Printing stopped after " + std::to_string(printed) + " pages") +
                         (why.empty() ? std::string(".") : ": " + why + "."),
                     "Music Paper", PromptButtons::OK, PromptIcon::Critical);
      break;
    }
  }
  // Runs whether or not every page printed, so a print failure still closes the dialog.
  accept();
}

void frmMusicPaper::Command2_Click() { reject(); }

void frmMusicPaper::done(int result) {
  QDialog::done(result);
  // Closing unloads the window: every opening starts from the design values.
  close();
}

// Returning true consumes the swatch press. Mouse moves over the preview are passed on after the
// highlights are reset.
bool frmMusicPaper::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PIcCol && event->type() == QEvent::MouseButtonPress) {
    PIcCol_Click();
    return true;
  }
  if (watched == picBMP2 && event->type() == QEvent::MouseMove) {
    tPages->ResetHighlights();
    txtSep->ResetHighlights();
  }
  return QDialog::eventFilter(watched, event);
}

// Mouse tracking is on, so moves anywhere over the dialog also clear the value boxes' highlights.
void frmMusicPaper::mouseMoveEvent(QMouseEvent* event) {
  tPages->ResetHighlights();
  txtSep->ResetHighlights();
  QDialog::mouseMoveEvent(event);
}

}  // namespace fl
