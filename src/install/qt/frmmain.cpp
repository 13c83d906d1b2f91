/*
 * Builds setup's wizard window in its constructor, with all six pages stacked on one spot and only
 * one visible at a time, and drives it from button clicks. Each step hides every page and shows
 * the next one, taking the header title and the step indicator's fill from kWizardPages for that
 * page. Form_Load must run after construction: it points the folder box at the chosen drive and
 * seeds InstallDir. The Next click on the options page runs the install routine synchronously,
 * repainting as status arrives, and then shows the completion page. Every way out goes through
 * EndProgram, which sets ending_ so that the close that follows is not questioned.
 */
#include "install/qt/frmmain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStorageInfo>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>
#include <utility>

#include "install/installnames.h"
#include "install/qt/dirlistbox.h"
#include "install/qt/setuppictures.h"
#include "install/wizard.h"
#include "platform/qt/qtprompter.h"
#include "render/qt/fonttable.h"

namespace fl::setup {
namespace {

// The form was laid out in twips, 15 to a pixel.
QRect Twips(int left, int top, int width, int height) {
  // Rounds to the nearest pixel, halves away from zero: the window's 6765 × 4560 twips give 451 ×
  // 304 pixels, and a left of -120 gives -8.
  auto px = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
  return QRect(px(left), px(top), px(width), px(height));
}

// Sizes are in pixels, not points, to match the pixel geometry that Twips produces.
QFont WizardFont(int pixels, bool bold = false) {
  QFont font(FontFamilyFor("Tahoma"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Shown read-only without wrapping, so its line breaks are the layout the reader sees.
const char* const kTermsOfUse =
    "FRETLOOM 4 - TERMS AND CONDITIONS OF USE\n"
    "\n"
    "Please read these terms before you install and use Fretloom 4\n"
    "(\"the program\"). By installing the program you agree to them.\n"
    "\n"
    "1. Use\n"
    "You may install the program on any number of computers that you\n"
    "use, and use it for any purpose, at home, at school or at work.\n"
    "\n"
    "2. Copies\n"
    "You may give copies of the program to others, provided that you\n"
    "pass on the whole program with these terms, unchanged, and that\n"
    "you ask nothing for it beyond the cost of the copy itself.\n"
    "\n"
    "3. Your music\n"
    "Songs, drum beats, chords, scales and lessons that you make with\n"
    "the program are yours. The program claims no right in them.\n"
    "\n"
    "4. Samples and libraries\n"
    "The sample songs, drum beats and metronome beats and the chord,\n"
    "scale and tuning libraries that come with the program may be used\n"
    "in your own music without asking.\n"
    "\n"
    "5. No warranty\n"
    "The program is provided as it is, without any warranty of any\n"
    "kind. The whole risk as to its quality and performance is yours.\n"
    "Keep copies of the songs that matter to you.\n"
    "\n"
    "6. No liability\n"
    "In no event shall the authors of the program be liable for any\n"
    "damage or loss of data that arises from using it or from being\n"
    "unable to use it.\n"
    "\n"
    "7. Removal\n"
    "You may remove the program at any time with its uninstaller,\n"
    "which removes what setup installed and keeps your own files.\n"
    "\n"
    "Thank you for using Fretloom 4.";

}  // namespace

std::vector<DrivePlace> SystemDrivePlaces() {
  std::vector<DrivePlace> places;
  const std::string home = QDir::homePath().toStdString();
  // The home entry is always first and always present, its text marked so it stands apart from the
  // volume roots.
  places.push_back({home + "  (home folder)", home});
  std::vector<std::string> roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    // Skips volumes that are invalid or read-only, and those whose root is not a folder, since
    // such a place could not take the install.
    if (!volume.isValid() || volume.isReadOnly() || !QFileInfo(volume.rootPath()).isDir()) continue;
    const std::string root = volume.rootPath().toStdString();
    // The home path is left out so it is not listed twice, and a root reported more than once
    // appears once.
    if (root != home && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  // Sorted so the list's order does not depend on the order in which volumes were reported.
  std::sort(roots.begin(), roots.end());
  for (const std::string& root : roots) places.push_back({root, root});
  return places;
}

frmMain::frmMain(frmMainServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), services_(std::move(services)) {
  setObjectName("frmMain");
  setWindowTitle("Fretloom 4 Installation");
  setFixedSize(Twips(0, 0, 6765, 4560).size());
  setWindowIcon(QIcon(LogoPicture()));
  setFont(WizardFont(11));
  // Set before the drive box is filled below; a list from the caller replaces the system's list
  // entirely.
  drives_ = services_.Drives.empty() ? SystemDrivePlaces() : services_.Drives;

  // The header.
  Shape1 = new QFrame(this);
  Shape1->setObjectName("Shape1");
  // At -8, -16 and 537 × 81 pixels, the frame's top, left and right edges fall outside the
  // 451-pixel window, which leaves only its bottom border line under the header.
  Shape1->setGeometry(Twips(-120, -240, 8055, 1215));
  Shape1->setStyleSheet("QFrame#Shape1 { background: white; border: 1px solid #808080; }");
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setGeometry(Twips(120, 120, 810, 765));
  Image1->setPixmap(LogoPicture());
  // Starts with the welcome page's title; cmdNext_Click and cmdPrev_Click replace it.
  lblTitle = new QLabel(QString::fromUtf8(kWizardPages[0].Title.data(), int(kWizardPages[0].Title.size())), this);
  lblTitle->setObjectName("lblTitle");
  lblTitle->setGeometry(Twips(960, 120, 3780, 210));
  lblTitle->setFont(WizardFont(12, true));
  // The step indicator's frame is 17 + 340 + 12 pixels wide; setScaledContents below stretches the
  // 4-pixel middle picture to 340.
  const std::pair<QLabel**, std::pair<QRect, QPixmap>> frame[] = {
      {&Image2, {Twips(1080, 495, 255, 255), FrameLeftPicture()}},
      {&Image3, {Twips(1320, 495, 5100, 255), FrameMiddlePicture()}},
      {&Image4, {Twips(6360, 495, 180, 255), FrameRightPicture()}},
  };
  // Names follow the array's order, Image2 to Image4.
  int n = 2;
  for (const auto& [label, place] : frame) {
    *label = new QLabel(this);
    (*label)->setObjectName(QString("Image%1").arg(n++));
    (*label)->setGeometry(place.first);
    (*label)->setPixmap(place.second);
    (*label)->setScaledContents(true);
  }
  const QPixmap segment = SegmentPicture();
  for (int k = 0; k < kProgressSegmentCount; ++k) {
    imgBit[k] = new QLabel(this);
    imgBit[k]->setObjectName(QString("imgBit_%1").arg(k));
    // Each segment is 6 × 11 pixels, set 8 pixels apart from 76 pixels in, so the segments sit
    // inside the frame above; all start hidden until ShowProgress shows them.
    imgBit[k]->setGeometry(Twips(1140 + 120 * k, 540, 90, 165));
    imgBit[k]->setPixmap(segment);
    imgBit[k]->hide();
  }

  // The pages, stacked on one place; each page's left and right buttons stand at the same places.
  for (int i = 0; i < kWizardPageCount; ++i) {
    grpInstall[i] = new QFrame(this);
    grpInstall[i]->setObjectName(QString("grpInstall_%1").arg(i));
    grpInstall[i]->setGeometry(Twips(90, 990, 6615, 3495));
    grpInstall[i]->setFrameShape(QFrame::StyledPanel);
    // Only the welcome page starts shown; CurrentPage relies on one frame being visible.
    grpInstall[i]->setVisible(i == 0);
  }
  auto label = [&](int index, int page, QRect where, const char* text) {
    lblMisc[index] = new QLabel(QString::fromUtf8(text), grpInstall[page]);
    lblMisc[index]->setObjectName(QString("lblMisc_%1").arg(index));
    lblMisc[index]->setGeometry(where);
    lblMisc[index]->setWordWrap(true);
    lblMisc[index]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so page texts and the completion text are never read as markup.
    lblMisc[index]->setTextFormat(Qt::PlainText);
  };
  auto button = [&](int page, bool right, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), grpInstall[page]);
    b->setObjectName(name);
    // Every page's left and right buttons share these two spots, so switching pages leaves them in
    // place.
    b->setGeometry(right ? Twips(5160, 3000, 1335, 375) : Twips(3720, 3000, 1335, 375));
    return b;
  };
  // Only the first four pages get Prev and Next: the progress page has no buttons, and the
  // completion page gets No and Yes in the same spots.
  for (int page = 0; page < 4; ++page) {
    cmdPrev[page] = button(page, false, "", "< Prev");
    cmdPrev[page]->setObjectName(QString("cmdPrev_%1").arg(page));
    cmdNext[page] = button(page, true, "", "Next >");
    cmdNext[page]->setObjectName(QString("cmdNext_%1").arg(page));
    // Each lambda captures its page, so one handler serves all four pages through Index.
    connect(cmdPrev[page], &QPushButton::clicked, this, [this, page] { cmdPrev_Click(page); });
    connect(cmdNext[page], &QPushButton::clicked, this, [this, page] { cmdNext_Click(page); });
  }
  // There is no page before the welcome page.
  cmdPrev[0]->setEnabled(false);

  label(0, 0, Twips(120, 240, 6255, 555),
        "Thanks for downloading Fretloom 4! This program will make installing Fretloom quick and easy. "
        "Click 'Next' to begin.");
  label(1, 0, Twips(120, 840, 6255, 555),
        "If you have an earlier version of Fretloom, you may wish to remove it before continuing. However, "
        "you can have both programs installed if you wish. ");
  label(2, 0, Twips(120, 1440, 6255, 555),
        "To remove an earlier version of Fretloom, simply delete the folder that it is in.");

  label(3, 1, Twips(120, 240, 6255, 315), "Before you use the program, you must agree to the following terms.");
  txtEula = new QPlainTextEdit(QString::fromUtf8(kTermsOfUse), grpInstall[1]);
  txtEula->setObjectName("txtEula");
  txtEula->setGeometry(Twips(120, 600, 6375, 1815));
  txtEula->setReadOnly(true);
  txtEula->setLineWrapMode(QPlainTextEdit::NoWrap);
  Check1 = new QCheckBox("I agree to the Terms and Conditions detailed above", grpInstall[1]);
  Check1->setObjectName("Check1");
  Check1->setGeometry(Twips(2400, 2520, 4095, 255));
  // Stays disabled until the terms are accepted; Check1_Click keeps it in step with the box on
  // both checking and unchecking.
  cmdNext[1]->setEnabled(false);
  connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });

  label(4, 2, Twips(120, 240, 6255, 435),
        "Double click a folder to install the program into. A new folder will be created inside the selected "
        "folder called 'Fretloom 4.0.4'.");
  Drive2 = new QComboBox(grpInstall[2]);
  Drive2->setObjectName("Drive2");
  Drive2->setGeometry(Twips(120, 720, 6375, 315));
  for (const DrivePlace& place : drives_) Drive2->addItem(QString::fromStdString(place.Text));
  Dir2 = new DirListBox(grpInstall[2]);
  Dir2->setObjectName("Dir2");
  Dir2->setGeometry(Twips(120, 1080, 6375, 1665));
  {
    std::error_code ec;
    Dir2->setPath(std::filesystem::current_path(ec));  // the box's own start, as a directory box has
  }
  // Connected only after both boxes are filled and set, so the first addItem, which makes entry 0
  // current and emits currentIndexChanged, does not run Drive2_Change during construction.
  connect(Dir2, &DirListBox::Change, this, [this] { Dir2_Change(); });
  connect(Drive2, &QComboBox::currentIndexChanged, this, [this] { Drive2_Change(); });

  label(5, 3, Twips(120, 240, 6255, 315),
        "You may select from the following options to customize the installation.");
  const std::pair<QCheckBox**, const char*> options[] = {
      {&Check2, "Create a shortcut on the Desktop"},
      {&Check4, "Associate Fretloom 4 with FLM files"},
      {&Check5, "Associate Fretloom 4 with FL4 files"},
  };
  const char* const optionNames[] = {"Check2", "Check4", "Check5"};
  // All three options start checked; their states are read only when the install starts.
  for (int i = 0; i < 3; ++i) {
    *options[i].first = new QCheckBox(options[i].second, grpInstall[3]);
    (*options[i].first)->setObjectName(optionNames[i]);
    (*options[i].first)->setGeometry(Twips(360, 600 + 360 * i, 5655, 255));
    (*options[i].first)->setChecked(true);
  }

  label(6, 4, Twips(120, 240, 6255, 315), "Fretloom is being installed. Please wait a moment.");
  // Replaced by each status text that the install routine reports.
  lblStatus = new QLabel("Installing program files...", grpInstall[4]);
  lblStatus->setObjectName("lblStatus");
  lblStatus->setGeometry(Twips(240, 600, 6135, 495));
  lblStatus->setTextFormat(Qt::PlainText);
  lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // Sized tall because the completion text replaces this question once the install ends.
  label(7, 5, Twips(120, 240, 6255, 2600),
        "Fretloom has been installed successfully. Would you like to launch it now?");
  // The completion page's No and Yes sit where Prev and Next stand on the earlier pages.
  cmdNo = button(5, false, "cmdNo", "No");
  cmdYes = button(5, true, "cmdYes", "Yes");
  connect(cmdNo, &QPushButton::clicked, this, [this] { cmdNo_Click(); });
  connect(cmdYes, &QPushButton::clicked, this, [this] { cmdYes_Click(); });
}

frmMain::~frmMain() = default;

// A prompter from the services wins; otherwise the wizard makes its own on first use and reuses it
// after.
Prompter& frmMain::Prompts() {
  if (services_.prompter != nullptr) return *services_.prompter;
  if (!ownPrompter_) ownPrompter_ = std::make_unique<QtPrompter>(this);
  return *ownPrompter_;
}

void frmMain::Form_Load() {
  // Points the folder box at the selected drive's root, taking entry 0 when none is selected
  // (index -1); a failed setPath is not reported here, unlike in Drive2_Change.
  if (!drives_.empty()) Dir2->setPath(drives_[static_cast<std::size_t>(std::max(0, Drive2->currentIndex()))].Root);
  // Seeds InstallDir from the box directly instead of waiting on its Change signal.
  Dir2_Change();
  ShowProgress(kWizardPages[0].Progress);
}

void frmMain::HideAllPages() {
  for (QFrame* page : grpInstall) page->setVisible(false);
}

void frmMain::ShowProgress(int percent) {
  // Hides every segment, then shows those from 0 to the computed index, so a lower percent shrinks
  // the bar; an index of -1 shows none.
  const int last = ProgressSegmentIndex(percent);
  for (QLabel* bit : imgBit) bit->setVisible(false);
  for (int k = 0; k <= last; ++k) imgBit[k]->setVisible(true);
}

int frmMain::CurrentPage() const {
  // Uses isHidden, not isVisible, so the answer holds before the window itself is shown, when
  // every page would report itself invisible.
  for (int i = 0; i < kWizardPageCount; ++i)
    if (!grpInstall[i]->isHidden()) return i;
  return -1;
}

// Index is the page whose Next was clicked: 0 to 2 step forward, 3 runs the install, and any other
// value does nothing.
void frmMain::cmdNext_Click(int Index) {
  auto title = [this](int page) {
    const std::string_view t = kWizardPages[static_cast<std::size_t>(page)].Title;
    lblTitle->setText(QString::fromUtf8(t.data(), static_cast<int>(t.size())));
  };
  // The folder page refuses an empty folder with an error and stays where it is.
  if (Index == 2 && InstallDir.empty()) {
    Prompts().message("Please specify an installation directory.", "Error", PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  if (Index == 2) {
    // Refused here, before anything is written, rather than in a list of failures at the end.
    if (const std::string problem = DesktopFolderProblem(InstallFolderOf(InstallDir)); !problem.empty()) {
      std::string text = problem;
      // The text is known to be non-empty here; its first letter is raised and a full stop is
      // added to make a sentence.
      text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
      Prompts().message(text + ".", "Error", PromptButtons::OK, PromptIcon::Critical);
      return;
    }
  }
  if (Index >= 0 && Index <= 2) {
    title(Index + 1);
    ShowProgress(kWizardPages[static_cast<std::size_t>(Index + 1)].Progress);
    HideAllPages();
    grpInstall[Index + 1]->setVisible(true);
    return;
  }
  if (Index != 3) return;
  title(4);
  ShowProgress(60);
  // Read again from the folder box at install time rather than relying on the last Change.
  InstallDir = Dir2->Path().string();
  HideAllPages();
  grpInstall[4]->setVisible(true);
  ShowProgress(kWizardPages[4].Progress);
  // Paints now, because the install below blocks the event loop and the progress page would not
  // show until it returned.
  repaint();
  InstallOptions options;
  options.DesktopShortcut = Check2->isChecked();
  options.AssociateFlm = Check4->isChecked();
  options.AssociateFl4 = Check5->isChecked();
  InstallReport report;
  if (services_.Install) {
    // InstallDir is passed by reference and may be rewritten by the routine; each status text is
    // shown and painted at once for the same reason as the repaint above.
    report = services_.Install(InstallDir, options, [this](const std::string& text) {
      lblStatus->setText(QString::fromStdString(text));
      repaint();
    });
  } else {
    // Without a routine, the completion page still reports a failure rather than a success.
    report.Failures.push_back({InstallDir, "setup has no install routine"});
  }
  // The completion text is built from the report, replacing the launch question set in the
  // constructor.
  lblMisc[7]->setText(QString::fromStdString(CompletionText(report)));
  title(5);
  HideAllPages();
  grpInstall[5]->setVisible(true);
}

void frmMain::cmdPrev_Click(int Index) {
  // Only pages 1 to 3 step back; page 0's Prev is disabled and the last two pages have none.
  if (Index < 1 || Index > 3) return;
  const std::string_view t = kWizardPages[static_cast<std::size_t>(Index - 1)].Title;
  lblTitle->setText(QString::fromUtf8(t.data(), static_cast<int>(t.size())));
  ShowProgress(kWizardPages[static_cast<std::size_t>(Index - 1)].Progress);
  HideAllPages();
  grpInstall[Index - 1]->setVisible(true);
}

void frmMain::Check1_Click() { cmdNext[1]->setEnabled(Check1->isChecked()); }

void frmMain::Drive2_Change() {
  const int index = Drive2->currentIndex();
  // Ignores an index of -1 (no entry) and any index past the list.
  if (index < 0 || index >= static_cast<int>(drives_.size())) return;
  // A root that will not open leaves Next on the folder page disabled until a drive that opens is
  // chosen.
  if (!Dir2->setPath(drives_[static_cast<std::size_t>(index)].Root)) {
    Prompts().message("The device is not ready.", "Fretloom 4 Setup", PromptButtons::OK, PromptIcon::Critical);
    cmdNext[2]->setEnabled(false);
    return;
  }
  cmdNext[2]->setEnabled(true);
}

void frmMain::Dir2_Change() { InstallDir = Dir2->Path().string(); }

void frmMain::cmdYes_Click() {
  // Built from InstallDir as the install routine left it, which may differ from the folder first
  // chosen.
  const std::string program = InstallDir + "/" + std::string(kProgramFileName);
  if (services_.StartProgram) {
    services_.StartProgram(program);
  } else {
    // The start's result is not checked; setup ends either way.
    QProcess::startDetached(QString::fromStdString(program), {});
  }
  EndProgram();
}

void frmMain::cmdNo_Click() { EndProgram(); }

void frmMain::EndProgram() {
  // Set first, so that the close which ending brings is accepted in closeEvent without asking.
  ending_ = true;
  if (services_.EndProgram) {
    services_.EndProgram();
  } else {
    // Makes app.exec return 0.
    QCoreApplication::exit(0);
  }
}

void frmMain::closeEvent(QCloseEvent* event) {
  if (ending_) {
    event->accept();
    return;
  }
  // A No answer ignores the event and keeps the wizard open.
  if (Prompts().message("Are you sure you want to cancel setup?", "Confirmation Required", PromptButtons::YesNo,
                        PromptIcon::Question) == PromptAnswer::Yes) {
    EndProgram();
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace fl::setup
