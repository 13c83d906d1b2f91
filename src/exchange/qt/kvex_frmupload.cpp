/*
 * Runs a three-step upload wizard in one dialog; each step is a group box, and ShowStep makes
 * exactly one of them visible. Step 1 holds the server, user, password and transfer mode:
 * Form_Load fills them from the settings, Save writes them back, and Next requires a server
 * address. Step 2 keeps the chosen files in two lists, the visible names in List1 and the hidden
 * paths in List2, which Files and ShowFiles read and rebuild together. Step 2's Next sends every
 * file through the network object, updating step 3's progress line, reports the outcome and
 * closes.
 */
#include "exchange/qt/kvex_frmupload.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProxyStyle>
#include <QVBoxLayout>

#include "language/qt/languageloader.h"
#include "platform/qt/qtext.h"

namespace fl {

namespace {

// The password box shows a "*" for every character.
class StarPasswordStyle : public QProxyStyle {
 public:
  // Returns '*' as the character that hides each typed password character; every other hint goes
  // to the base style.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

// A network object from the context is used as given. When none is given, the dialog makes a
// CurlInternet held by ownNet_, so it lives as long as the dialog.
kvex_frmUpload::kvex_frmUpload(QWidget* owner, UploadContext context) : QDialog(owner), c_(std::move(context)) {
  setObjectName("kvex_frmUpload");
  setModal(true);
  net_ = c_.Net;
  if (net_ == nullptr) net_ = (ownNet_ = std::make_unique<CurlInternet>()).get();

  // Stores each label in Label2 at index, so indexes must match their later uses; Label2[4] is the
  // progress line that Command3_Click rewrites.
  const auto label = [this](int index, QWidget* parent, const char* text) {
    QLabel* l = new QLabel(Q(text), parent);
    l->setObjectName(QString("Label2_%1").arg(index));
    Label2[static_cast<std::size_t>(index)] = l;
    return l;
  };
  const auto button = [](QPushButton*& b, const char* name, const char* text, QWidget* parent) {
    b = new QPushButton(Q(text), parent);
    b->setObjectName(name);
    return b;
  };
  auto* stack = new QVBoxLayout;
  static const char* const kSteps[3] = {"Step 1 of 3", "Step 2 of 3", "Step 3 of 3"};
  for (int i = 0; i < 3; ++i) {
    grpUpload[static_cast<std::size_t>(i)] = new QGroupBox(Q(kSteps[i]), this);
    grpUpload[static_cast<std::size_t>(i)]->setObjectName(QString("grpUpload_%1").arg(i));
    stack->addWidget(grpUpload[static_cast<std::size_t>(i)]);
  }

  // Step 1: the server.
  QGroupBox* step1 = grpUpload[0];
  auto* details = new QGridLayout;
  txtServerAddress = new QLineEdit(step1);
  txtServerAddress->setObjectName("txtServerAddress");
  txtUsername = new QLineEdit(step1);
  txtUsername->setObjectName("txtUsername");
  txtPassword = new QLineEdit(step1);
  txtPassword->setObjectName("txtPassword");
  txtPassword->setEchoMode(QLineEdit::Password);
  // The style is parented to the password box and so is deleted with it, since setStyle does not
  // take ownership.
  auto* stars = new StarPasswordStyle;
  stars->setParent(txtPassword);
  txtPassword->setStyle(stars);
  const std::array<std::pair<QLabel*, QLineEdit*>, 3> boxes = {
      std::pair{label(0, step1, "Server Address:"), txtServerAddress},
      std::pair{label(1, step1, "Username:"), txtUsername},
      std::pair{label(2, step1, "Password:"), txtPassword}};
  for (int i = 0; i < 3; ++i) {
    boxes[static_cast<std::size_t>(i)].first->setBuddy(boxes[static_cast<std::size_t>(i)].second);
    details->addWidget(boxes[static_cast<std::size_t>(i)].first, i, 0);
    details->addWidget(boxes[static_cast<std::size_t>(i)].second, i, 1);
  }
  Option1 = new QRadioButton(Q("ASCII"), step1);
  Option1->setObjectName("Option1");
  optBinary = new QRadioButton(Q("Binary"), step1);
  optBinary->setObjectName("optBinary");
  auto* modes = new QHBoxLayout;
  modes->addWidget(Option1);
  modes->addWidget(optBinary);
  modes->addStretch();
  details->addWidget(label(8, step1, "Transfer Mode:"), 3, 0);
  details->addLayout(modes, 3, 1);
  auto* step1Buttons = new QHBoxLayout;
  step1Buttons->addWidget(button(Command1, "Command1", "Save", step1));
  step1Buttons->addStretch();
  step1Buttons->addWidget(button(cmdPrev, "cmdPrev", "<Prev", step1));
  step1Buttons->addWidget(button(cmdNext, "cmdNext", "Next>", step1));
  // The first step has nothing before it.
  cmdPrev->setEnabled(false);
  cmdNext->setDefault(true);
  auto* step1Layout = new QVBoxLayout(step1);
  step1Layout->addWidget(label(3, step1, "Please enter the details of the server."));
  step1Layout->addLayout(details);
  step1Layout->addStretch();
  step1Layout->addLayout(step1Buttons);

  // Step 2: the files.
  QGroupBox* step2 = grpUpload[1];
  List1 = new QListWidget(step2);
  List1->setObjectName("List1");
  List2 = new QListWidget(step2);
  List2->setObjectName("List2");
  // List2 stays hidden. It holds the paths, which Files and ShowFiles read and rewrite together
  // with the names in List1.
  List2->hide();
  button(Command4, "Command4", "...", step2)->setToolTip(Q("Select File(s)"));
  auto* fileButtons = new QVBoxLayout;
  fileButtons->addWidget(Command4);
  fileButtons->addWidget(button(Command6, "Command6", "Delete", step2));
  fileButtons->addWidget(button(Command5, "Command5", "Clear", step2));
  fileButtons->addStretch();
  auto* list = new QHBoxLayout;
  list->addWidget(List1, 1);
  list->addLayout(fileButtons);
  auto* step2Buttons = new QHBoxLayout;
  step2Buttons->addStretch();
  step2Buttons->addWidget(button(Command2, "Command2", "<Prev", step2));
  step2Buttons->addWidget(button(Command3, "Command3", "Next>", step2));
  auto* step2Layout = new QVBoxLayout(step2);
  step2Layout->addWidget(label(7, step2, "Please select the file(s) to upload."));
  step2Layout->addLayout(list, 1);
  step2Layout->addLayout(step2Buttons);

  // Step 3: the progress line.
  auto* step3Layout = new QVBoxLayout(grpUpload[2]);
  step3Layout->addStretch();
  step3Layout->addWidget(label(4, grpUpload[2], "Uploading File..."));
  step3Layout->addStretch();

  auto* top = new QVBoxLayout(this);
  top->addLayout(stack);
  setWindowTitle(Q("Upload"));
  resize(420, 260);

  connect(txtServerAddress, &QLineEdit::textChanged, this, [this] { txtServerAddress_Change(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  ApplyDesignTexts(*this);
  // The dialog opens on the first step.
  ShowStep(0);
}

void kvex_frmUpload::Form_Load() {
  LoadLanguage(*this);
  txtPassword->setText(Q(c_.Settings.FtpPassword));
  txtUsername->setText(Q(c_.Settings.FtpUser));
  // Setting the address emits textChanged, so the title follows the stored address. The mode is
  // binary only for a stored value of 1, and ASCII for any other value.
  txtServerAddress->setText(Q(c_.Settings.FtpAddress));
  (c_.Settings.FtpBinaryMode == 1 ? optBinary : Option1)->setChecked(true);
}

// The title is rebuilt on every change to the address box.
void kvex_frmUpload::txtServerAddress_Change() {
  setWindowTitle(Q(UploadCaption(*this, txtServerAddress->text().toStdString())));
}

// Only stores the boxes into the settings; the dialog stays on step 1.
void kvex_frmUpload::Command1_Click() {
  c_.Settings.FtpPassword = txtPassword->text().toStdString();
  c_.Settings.FtpUser = txtUsername->text().toStdString();
  c_.Settings.FtpAddress = txtServerAddress->text().toStdString();
  c_.Settings.FtpBinaryMode = optBinary->isChecked() ? 1 : 0;
}

// Only emptiness is checked; the address itself is not tested here.
void kvex_frmUpload::cmdNext_Click() {
  if (txtServerAddress->text().isEmpty()) {
    c_.Ask.message(str_pleaseSpecifyServer, str_Error, PromptButtons::OK, PromptIcon::Exclamation);
    txtServerAddress->setFocus();
    return;
  }
  ShowStep(1);
}

void kvex_frmUpload::Command2_Click() { ShowStep(0); }

// A cancelled question leaves the lists unchanged. Otherwise the current lists are read, extended
// with the choice and shown again.
void kvex_frmUpload::Command4_Click() {
  const std::optional<std::vector<std::string>> chosen = c_.Ask.openFiles(UploadFileQuestion());
  if (!chosen) return;
  UploadFileList files = Files();
  AddUploadFiles(files, *chosen);
  ShowFiles(files);
}

// Both lists are cleared so that names and paths stay together.
void kvex_frmUpload::Command5_Click() {
  List1->clear();
  List2->clear();
}

void kvex_frmUpload::Command6_Click() {
  // The selected entry, which the keyboard can leave apart from the current one.
  const QList<QListWidgetItem*> selected = List1->selectedItems();
  if (List1->count() == 0 || selected.isEmpty()) return;
  UploadFileList files = Files();
  // Removes the file at the selected entry's row.
  RemoveUploadFile(files, List1->row(selected.front()));
  ShowFiles(files);
}

void kvex_frmUpload::Command3_Click() {
  const UploadFileList files = Files();
  if (files.Names.empty()) {
    c_.Ask.message(str_pleaseChooseAfile, str_Error, PromptButtons::OK, PromptIcon::Critical);
    return;
  }
  ShowStep(2);
  // Messages are processed before each file; a close that came in then would end the window
  // while its loop still runs.
  transferring_ = true;
  // The dialog and, when given, the main window stay disabled for the whole transfer and are
  // enabled again afterwards.
  setEnabled(false);
  if (c_.EnableMainWindow) c_.EnableMainWindow(false);
  // The boxes as they are now, not the kept settings.
  const bool allSent = UploadAll(*net_, files, txtServerAddress->text().toStdString(),
                                 txtUsername->text().toStdString(), txtPassword->text().toStdString(),
                                 UploadMode(optBinary->isChecked()), [&](std::size_t i) {
                                   // Events are processed first, then the progress line for file i
                                   // is set and painted at once.
                                   QCoreApplication::processEvents();
                                   Label2[4]->setText(Q(UploadProgressText(*this, i, files.Names.size())));
                                   repaint();
                                 });
  // A single message reports the result: success only if every file was sent.
  if (allSent) {
    c_.Ask.message(str_GoodUpload, str_Done, PromptButtons::OK, PromptIcon::Information);
  } else {
    c_.Ask.message(str_BadUpload, str_Error, PromptButtons::OK, PromptIcon::Critical);
  }
  setEnabled(true);
  if (c_.EnableMainWindow) c_.EnableMainWindow(true);
  transferring_ = false;
  // The dialog closes after the result has been reported, whichever it was.
  accept();
}

// Returns the first visible step, or -1 only when all three are hidden.
int kvex_frmUpload::Step() const {
  for (int i = 0; i < 3; ++i) {
    if (!grpUpload[static_cast<std::size_t>(i)]->isHidden()) return i;
  }
  return -1;
}

// MainForm_Resize runs after every close, whatever the result.
void kvex_frmUpload::done(int result) {
  QDialog::done(result);
  if (c_.MainForm_Resize) c_.MainForm_Resize();
}

// While a transfer runs, reject (Escape or the close button) does nothing.
void kvex_frmUpload::reject() {
  if (transferring_) return;
  QDialog::reject();
}

void kvex_frmUpload::ShowStep(int step) {
  for (int i = 0; i < 3; ++i) grpUpload[static_cast<std::size_t>(i)]->setVisible(i == step);
}

// Reads the names from List1 and the paths from List2, each in list order.
UploadFileList kvex_frmUpload::Files() const {
  UploadFileList files;
  for (int i = 0; i < List1->count(); ++i) files.Names.push_back(List1->item(i)->text().toStdString());
  for (int i = 0; i < List2->count(); ++i) files.Paths.push_back(List2->item(i)->text().toStdString());
  return files;
}

// Rebuilds both lists from files, replacing what they held.
void kvex_frmUpload::ShowFiles(const UploadFileList& files) {
  List1->clear();
  List2->clear();
  for (const std::string& name : files.Names) List1->addItem(Q(name));
  for (const std::string& path : files.Paths) List2->addItem(Q(path));
}

}  // namespace fl
