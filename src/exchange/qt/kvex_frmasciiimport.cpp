/*
 * Provides a modal window that imports text tablature from a file, the clipboard or a web address.
 * The three source panels overlap in one grid cell, and ShowPanel shows one of them and records
 * source_. Import (Command2_Click) first checks the time-signature box. ASCIIToFLM then builds the
 * request and services, disables input through SetImporting, and runs fl::ASCIIToFLM inside
 * ChangeSong. Download progress arrives through downloads_.Progress and updates Label5, the
 * Shape1/Shape2 bar, and whether Cancel is enabled. reject checks importing_, so closing
 * mid-import either cancels a download or does nothing.
 */
#include "exchange/qt/kvex_frmasciiimport.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

#include "document/songchange.h"
#include "language/qt/languageloader.h"
#include "platform/qt/qtext.h"

namespace fl {

namespace {

// Callers turn wrapping back off for short labels that sit beside a field.
QLabel* WrappingLabel(QWidget* parent, const char* name, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

QFrame* MakeDivider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setObjectName("lnDark");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

// The index of each item is the length index passed on as LengthIndex. Index 4, "16th Note", is
// the default.
constexpr const char* kLengthItems[] = {"Whole Note", "Half Note", "4th Note", "8th Note",
                                        "16th Note",  "32nd Note", "64th Note"};

}  // namespace

kvex_frmASCIIImport::kvex_frmASCIIImport(QWidget* owner, ASCIIImportContext context)
    : QDialog(owner), c_(std::move(context)) {
  setObjectName("kvex_frmASCIIImport");
  setModal(true);
  setWindowTitle("Import ASCII Tab");

  // The three source panels share one place; the source chosen shows its own.
  picASCII = new QWidget(this);
  picASCII->setObjectName("picASCII");
  Command1 = new QPushButton("Open", picASCII);
  Command1->setObjectName("Command1");
  Label1 = WrappingLabel(picASCII, "Label1");
  auto* asciiRow = new QHBoxLayout;
  asciiRow->addWidget(Label1, 1);
  asciiRow->addWidget(Command1);
  auto* asciiBox = new QVBoxLayout(picASCII);
  asciiBox->addLayout(asciiRow);
  asciiBox->addWidget(MakeDivider(picASCII));

  picClipboard = new QWidget(this);
  picClipboard->setObjectName("picClipboard");
  Label4 = WrappingLabel(picClipboard, "Label4");
  (new QVBoxLayout(picClipboard))->addWidget(Label4);

  picHTTP = new QWidget(this);
  picHTTP->setObjectName("picHTTP");
  Label3 = WrappingLabel(picHTTP, "Label3", "URL:");
  Label3->setWordWrap(false);
  txtURL = new QLineEdit("http://", picHTTP);
  txtURL->setObjectName("txtURL");
  Label3->setBuddy(txtURL);
  auto* httpRow = new QHBoxLayout;
  httpRow->addWidget(Label3);
  httpRow->addWidget(txtURL, 1);
  auto* httpBox = new QVBoxLayout(picHTTP);
  httpBox->addLayout(httpRow);
  httpBox->addWidget(MakeDivider(picHTTP));

  auto* panels = new QGridLayout;
  panels->addWidget(picASCII, 0, 0);
  panels->addWidget(picClipboard, 0, 0);
  panels->addWidget(picHTTP, 0, 0);

  T = new QPlainTextEdit(this);
  T->setObjectName("T");
  // The monospace style hint lets font matching fall back to a fixed-pitch font if Courier New is
  // missing, so tab columns still line up.
  QFont courier("Courier New");
  courier.setStyleHint(QFont::Monospace);
  T->setFont(courier);
  // No wrapping, so each tab line stays on one row and the strings keep their columns.
  T->setLineWrapMode(QPlainTextEdit::NoWrap);
  T->setMinimumHeight(160);

  chkEnforceTiming = new QCheckBox(this);
  chkEnforceTiming->setObjectName("chkEnforceTiming");
  chkEnforceTiming->setChecked(true);
  Label6 = WrappingLabel(this, "Label6");
  Label6->setWordWrap(false);
  txtTiming = new QLineEdit("4:4", this);
  txtTiming->setObjectName("txtTiming");
  Label6->setBuddy(txtTiming);
  chkEnforceLength = new QCheckBox(this);
  chkEnforceLength->setObjectName("chkEnforceLength");
  Label2 = WrappingLabel(this, "Label2", "\"-\" =");
  Label2->setWordWrap(false);
  cmbLen = new QComboBox(this);
  cmbLen->setObjectName("cmbLen");
  cmbLen->setEditable(true);
  // NoInsert stops typed text from becoming a new item; cmbLen_Change resets text that matches no
  // item.
  cmbLen->setInsertPolicy(QComboBox::NoInsert);
  for (const char* item : kLengthItems) cmbLen->addItem(item);
  cmbLen->setCurrentIndex(4);
  Label2->setBuddy(cmbLen);
  txtAcceptedChars = new QLineEdit("1234567890-", this);
  txtAcceptedChars->setObjectName("txtAcceptedChars");
  chkGetFileDetails = new QCheckBox(this);
  chkGetFileDetails->setObjectName("chkGetFileDetails");
  chkGetFileDetails->setChecked(true);
  Option1 = new QRadioButton("Import Guitar/Bass Tab", this);
  Option1->setObjectName("Option1");
  Option1->setChecked(true);
  Option2 = new QRadioButton("Import Drum Tab", this);
  Option2->setObjectName("Option2");

  auto* settings = new QGridLayout;
  settings->addWidget(chkEnforceTiming, 0, 0);
  settings->addWidget(Label6, 0, 1);
  settings->addWidget(txtTiming, 0, 2);
  settings->addWidget(chkEnforceLength, 1, 0);
  settings->addWidget(Label2, 1, 1);
  settings->addWidget(cmbLen, 1, 2);
  settings->addWidget(chkGetFileDetails, 2, 0);
  settings->addWidget(txtAcceptedChars, 2, 2);
  settings->addWidget(Option1, 3, 0);
  settings->addWidget(Option2, 3, 1, 1, 2);

  Label5 = WrappingLabel(this, "Label5");
  Shape1 = new QFrame(this);
  Shape1->setObjectName("Shape1");
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setFixedHeight(10);
  // Shape2 is the fill inside Shape1. It starts zero wide, FillProgress widens it, and it is
  // coloured with the palette's Highlight.
  Shape2 = new QFrame(Shape1);
  Shape2->setObjectName("Shape2");
  Shape2->setAutoFillBackground(true);
  QPalette fill = Shape2->palette();
  fill.setColor(QPalette::Window, fill.color(QPalette::Highlight));
  Shape2->setPalette(fill);
  Shape2->setGeometry(0, 0, 0, 10);

  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  Command2->setDefault(true);
  Command3 = new QPushButton(this);
  Command3->setObjectName("Command3");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Label5, 1);
  buttons->addWidget(Command2);
  buttons->addWidget(Command3);

  auto* top = new QVBoxLayout(this);
  top->addLayout(panels);
  top->addWidget(T, 1);
  top->addLayout(settings);
  top->addWidget(Shape1);
  top->addLayout(buttons);

  // Connected to toggled rather than clicked, so setting the box in code also updates txtTiming.
  connect(chkEnforceTiming, &QCheckBox::toggled, this, [this] { chkEnforceTiming_Click(); });
  connect(cmbLen, &QComboBox::editTextChanged, this, [this] { cmbLen_Change(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  downloads_.Progress = [this](std::int64_t received, std::int64_t expected) {
    ShowDownloadProgress(received, expected);
  };
  ApplyDesignTexts(*this);
}

// Hides the two other panels and sets the caption. source_ is what ASCIIToFLM puts in the request.
void kvex_frmASCIIImport::ShowPanel(QWidget* panel, const std::string& caption, TextImportSource source) {
  setWindowTitle(Q(caption));
  for (QWidget* p : {picASCII, picClipboard, picHTTP}) p->setVisible(p == panel);
  source_ = source;
}

void kvex_frmASCIIImport::ImportASCII() { ShowPanel(picASCII, str_ASCIIIMPORT, TextImportSource::File); }
void kvex_frmASCIIImport::ImportCLIPBOARD() {
  ShowPanel(picClipboard, str_CLIPBOARDIMPORT, TextImportSource::Clipboard);
}
void kvex_frmASCIIImport::ImportHTTP() { ShowPanel(picHTTP, str_HTMLIMPORT, TextImportSource::Web); }

void kvex_frmASCIIImport::SetImportAddress(const std::string& address) { txtURL->setText(Q(address)); }

void kvex_frmASCIIImport::chkEnforceTiming_Click() {
  const bool on = chkEnforceTiming->isChecked();
  txtTiming->setEnabled(on);
  QPalette palette = txtTiming->palette();
  // When the box is disabled, its background takes the Button colour so it looks greyed out. When
  // enabled, it takes the normal Base colour.
  palette.setColor(QPalette::Base, QApplication::palette().color(on ? QPalette::Base : QPalette::Button));
  txtTiming->setPalette(palette);
}

void kvex_frmASCIIImport::cmbLen_Change() {
  // A typed text that is no length picks the first length.
  if (cmbLen->findText(cmbLen->currentText(), Qt::MatchExactly) >= 0) return;
  // The blocker stops setEditText from calling this handler again through editTextChanged.
  const QSignalBlocker quiet(cmbLen);
  cmbLen->setCurrentIndex(0);
  cmbLen->setEditText(cmbLen->itemText(0));
}

void kvex_frmASCIIImport::Command1_Click() {
  FileQuestion question;
  question.MustExist = true;
  // A cancelled file dialog returns nothing and leaves T and tFileName_ as they were.
  const std::optional<std::string> chosen = c_.Ask.openFile(question);
  if (!chosen) return;
  try {
    T->setPlainText(Q(TabTextToUtf8(LoadImportFile(*chosen))));
  } catch (const std::exception&) {
    return;
  }
  tFileName_ = *chosen;
}

TextImportSettings kvex_frmASCIIImport::Settings() const {
  TextImportSettings s;
  s.EnforceTiming = chkEnforceTiming->isChecked();
  s.EnforcedNumerator = EnforcedNumerator;
  s.EnforcedDenominator = EnforcedDenominator;
  s.GetFileDetails = chkGetFileDetails->isChecked();
  s.AcceptedChars = TabTextFromUtf8(txtAcceptedChars->text().toStdString());
  s.EnforceLength = chkEnforceLength->isChecked();
  int index = cmbLen->currentIndex();
  // If the edit text does not match the current item, the index is looked up from the text
  // instead. findText gives -1 when nothing matches.
  if (index < 0 || cmbLen->itemText(index) != cmbLen->currentText()) {
    index = cmbLen->findText(cmbLen->currentText(), Qt::MatchExactly);
  }
  s.LengthIndex = index;
  return s;
}

void kvex_frmASCIIImport::FillProgress(int Percent) {
  // Clamps to 0–100 first. For example, with Shape1 300 wide, 50% gives a 150-pixel fill.
  const int width = static_cast<int>(std::clamp(Percent, 0, 100) / 100.0 * Shape1->width());
  Shape2->setGeometry(0, 0, width, Shape1->height());
}

void kvex_frmASCIIImport::ShowProgress(int Percent) {
  // A negative percent leaves the bar as it is but still processes events, so the window repaints
  // and Cancel can be clicked.
  if (Percent >= 0) FillProgress(Percent);
  QCoreApplication::processEvents();
}

void kvex_frmASCIIImport::ShowDownloadProgress(std::int64_t received, std::int64_t expected) {
  // Cancel stays enabled only while a download is actually running.
  SetDownloading(downloads_.Downloading());
  Label5->setText(Q(str_Downloading + " " + DownloadSizeText(received, expected)));
  // The bar moves only when the size is known (expected > 0), and min keeps it at 100% at most.
  // For example, 512 of 2048 bytes gives 25.
  if (expected > 0) FillProgress(static_cast<int>(std::min<std::int64_t>(received, expected) * 100 / expected));
}

void kvex_frmASCIIImport::SetImporting(bool importing) {
  importing_ = importing;
  if (importing) {
    // The controls that take input now; one disabled already (txtTiming, say) stays so after.
    idle_.clear();
    // Only direct children are disabled, and disabling a panel also disables everything inside it.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Cancel, the status label and the bar stay live. WA_ForceDisabled marks a widget that was
      // disabled on purpose, and skipping it keeps it disabled when idle_ is re-enabled.
      if (child == Command3 || child == Label5 || child == Shape1 || child->testAttribute(Qt::WA_ForceDisabled)) {
        continue;
      }
      idle_.push_back(child);
      child->setEnabled(false);
    }
  } else {
    for (QWidget* child : idle_) child->setEnabled(true);
    idle_.clear();
  }
  // Makes Cancel follow importing_: disabled during an import until a download starts, enabled
  // again afterwards.
  SetDownloading(false);
}

void kvex_frmASCIIImport::SetDownloading(bool downloading) { Command3->setEnabled(!importing_ || downloading); }

void kvex_frmASCIIImport::reject() {
  if (!importing_) {
    QDialog::reject();
    return;
  }
  // Only a running download can be stopped. closeWhenDone_ tells Command2_Click to close the
  // window once the import returns.
  if (downloads_.Downloading()) {
    closeWhenDone_ = true;
    downloads_.Cancel();
  }
}

TextImportOutcome kvex_frmASCIIImport::ASCIIToFLM(const std::string& FileName) {
  TextImportRequest request;
  request.Source = source_;
  request.FileName = FileName;
  request.Address = txtURL->text().toStdString();
  request.Settings = Settings();
  // The empty slots are the clipboard, status and progress callbacks, which are filled in below
  // because they need QGuiApplication or this.
  TextImportServices services{c_.Ask, downloads_, {}, c_.ForceOpenFile, c_.DrawDocument, {}, {}, c_.DownloadFolder};
  services.ClipboardText = [] { return QGuiApplication::clipboard()->text().toStdString(); };
  services.ShowStatus = [this](const std::string& text) {
    Label5->setText(Q(text));
    // Processing events here lets each status line paint while the import is still running.
    QCoreApplication::processEvents();
  };
  services.Progress = [this](int percent) { ShowProgress(percent); };
  TabText text = TabTextFromUtf8(T->toPlainText().toStdString());
  TextImportOutcome outcome{};
  SetImporting(true);
  // The import lays the view out and draws it by itself; the command that opened the window keeps
  // the step.
  ChangeSong(SongChangeTarget{c_.Doc, c_.Edit, {}, {}, {}}, [&] {
    outcome = fl::ASCIIToFLM(c_.Doc, c_.Edit, c_.DocumentPath, request, *this, services, text);
    return outcome == TextImportOutcome::Done ? SongChanged::Yes : SongChanged::Refused;
  }, {.Layout = Relayout::Never, .Redraw = false});
  SetImporting(false);
  // T is set again from text after the import, even if the import failed.
  T->setPlainText(Q(TabTextToUtf8(text)));
  return outcome;
}

void kvex_frmASCIIImport::Command2_Click() {
  // A time signature that cannot be parsed stops the import before anything is read.
  const std::optional<TimingBoxValue> timing = ParseTimingBox(txtTiming->text().toStdString());
  if (!timing) {
    c_.Ask.message(str_ValidTSPlease, str_Error, PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  EnforcedNumerator = timing->Numerator;
  EnforcedDenominator = timing->Denominator;
  // Cleared before each run, so only a Cancel during this import can close the window.
  closeWhenDone_ = false;
  const TextImportOutcome outcome = ASCIIToFLM(tFileName_);
  if (outcome == TextImportOutcome::Done) {
    accept();
  } else if (outcome == TextImportOutcome::Cancelled || closeWhenDone_) {
    // Calls the base reject directly, so the window closes without going through this class's
    // importing_ check. Any other failed outcome keeps the window open so the settings can be
    // changed.
    QDialog::reject();
  }
}

// Goes through reject so Cancel obeys the same rules during an import as Escape and the close
// button.
void kvex_frmASCIIImport::Command3_Click() { reject(); }

}  // namespace fl
