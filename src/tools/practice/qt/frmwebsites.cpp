/*
 * Runs the bookmark dialog over the websites folder. The list holds the bookmark names found
 * there, and a click fills the name and address boxes from the chosen bookmark. Four icon buttons
 * open the address, clear the boxes, save and delete. Saving and deleting refresh the list and
 * clear the boxes. Every ending of the dialog passes through done(), which asks the host to update
 * its website list.
 */
#include "tools/practice/qt/frmwebsites.h"

#include <QStyle>

#include <system_error>

#include "common/helpers.h"
#include "language/qt/languageloader.h"
#include "tools/practice/bookmarklist.h"
#include "platform/qt/qtext.h"
#include "tools/practice/bookmarks.h"

namespace fl {
namespace {

// Makes a 25-pixel icon button on the row at y 235, using the style's standard icon; the four
// buttons are placed 24 pixels apart, from x 232 to x 304.
QToolButton* PictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, int left) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setIcon(parent->style()->standardIcon(icon));
  b->setGeometry(left, 235, 25, 25);
  return b;
}

}  // namespace

frmWebsites::frmWebsites(QWidget* owner, PracticeWindowHost& host) : QDialog(owner), host_(host) {
  setObjectName("frmWebsites");
  setFixedSize(335, 293);
  lblCurrentlyStoredWebsites = new QLabel(this);
  lblCurrentlyStoredWebsites->setObjectName("lblCurrentlyStoredWebsites");
  lblCurrentlyStoredWebsites->setGeometry(112, 12, 199, 17);
  QFont bold = lblCurrentlyStoredWebsites->font();
  bold.setFamily("Tahoma");
  bold.setBold(true);
  lblCurrentlyStoredWebsites->setFont(bold);
  Picture1 = new QFrame(this);
  Picture1->setObjectName("Picture1");
  Picture1->setFrameShape(QFrame::StyledPanel);
  Picture1->setGeometry(112, 32, 199, 195);
  List1 = new QListWidget(Picture1);
  List1->setObjectName("List1");
  List1->setGeometry(2, 2, 195, 191);
  // With single selection, Command4 always acts on one bookmark.
  List1->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
  lblName = new QLabel(this);
  lblName->setObjectName("lblName");
  lblName->setGeometry(8, 240, 40, 17);
  txtName = new QLineEdit(this);
  txtName->setObjectName("txtName");
  txtName->setGeometry(48, 238, 178, 21);
  lblURL = new QLabel(this);
  lblURL->setObjectName("lblURL");
  lblURL->setGeometry(8, 266, 40, 17);
  txtURL = new QLineEdit(this);
  txtURL->setObjectName("txtURL");
  txtURL->setGeometry(48, 264, 200, 21);
  Command1 = PictureButton(this, "Command1", QStyle::SP_DirOpenIcon, 232);
  Command3 = PictureButton(this, "Command3", QStyle::SP_DialogResetButton, 256);
  Command2 = PictureButton(this, "Command2", QStyle::SP_DialogSaveButton, 280);
  Command4 = PictureButton(this, "Command4", QStyle::SP_TrashIcon, 304);
  connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
  connect(Command3, &QToolButton::clicked, this, [this] { Command3_Click(); });
  connect(Command2, &QToolButton::clicked, this, [this] { Command2_Click(); });
  connect(Command4, &QToolButton::clicked, this, [this] { Command4_Click(); });
  cmdClose = new QPushButton(this);
  cmdClose->setObjectName("cmdClose");
  cmdClose->setGeometry(256, 264, 73, 25);
  cmdClose->setAutoDefault(false);
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  // The design captions are set here; Form_Load then lays the language file's texts over them.
  ApplyDesignTexts(*this);
}

void frmWebsites::Form_Load() {
  LoadLanguage(*this);
  std::error_code ignored;
  // The error is not reported; the list is refreshed either way.
  std::filesystem::create_directories(WebsitesFolder(), ignored);
  RefreshSiteList();
}

void frmWebsites::RefreshSiteList() {
  // Cleared first, so a refresh does not add the names a second time.
  List1->clear();
  for (const std::string& name : BookmarkNames(WebsitesFolder())) List1->addItem(Q(name));
}

void frmWebsites::List1_Click() {
  const QListWidgetItem* item = List1->currentItem();
  // A click that leaves no current item does nothing.
  if (item == nullptr) return;
  const std::string name = S(item->text());
  std::string error;
  const std::optional<std::string> address = ReadBookmarkAddress(WebsitesFolder(), name, error);
  if (!address) {
    // On a read failure the boxes keep what they held before.
    ShowError(host_.Ask(), "The bookmark \"" + name + "\" cannot be read: " + error);
    return;
  }
  txtURL->setText(Q(*address));
  txtName->setText(Q(name));
}

void frmWebsites::Command1_Click() {
  // Only a web address leaves the program; anything else typed here opens nothing, and the user is
  // told why.
  const std::string address = S(txtURL->text());
  // The address is checked before the desktop is asked to open it, so a refused address and a
  // failed open give different messages.
  if (!IsOpenableBookmark(address)) {
    ShowError(host_.Ask(), BookmarkRefusalText(S(txtName->text()), address));
  } else if (!host_.Desktop().Open(address)) {
    ShowError(host_.Ask(), "The web page \"" + address + "\" could not be opened: no web browser took it.");
  }
}

void frmWebsites::Command2_Click() {
  // Any outcome other than Saved leaves the list and the boxes as they are, so the user can
  // correct the entry and save again.
  if (SaveBookmark(WebsitesFolder(), S(txtName->text()), S(txtURL->text()), host_.Ask(), *this) !=
      RecordSaveOutcome::Saved) {
    return;
  }
  RefreshSiteList();
  Command3_Click();
}

void frmWebsites::Command3_Click() {
  txtName->clear();
  txtURL->clear();
}

void frmWebsites::Command4_Click() {
  const QListWidgetItem* item = List1->currentItem();
  // A current item can exist without being selected; deleting needs both.
  if (List1->count() == 0 || item == nullptr || !item->isSelected()) return;
  std::string error;
  // A false return stops here. A true return that carries error text still shows the text, clears
  // the boxes and refreshes the list.
  if (!DeleteBookmark(WebsitesFolder(), S(item->text()), host_.Ask(), *this, error)) return;
  if (!error.empty()) ShowError(host_.Ask(), error);
  Command3_Click();
  RefreshSiteList();
}

// Closing a QDialog reaches done() through reject(), so Form_Unload runs on this path too.
void frmWebsites::cmdClose_Click() { close(); }

void frmWebsites::Form_Unload() { host_.UpdateWebsiteList(); }

void frmWebsites::done(int result) {
  // The host rebuilds its list before the base class ends the dialog.
  Form_Unload();
  QDialog::done(result);
}

}  // namespace fl
