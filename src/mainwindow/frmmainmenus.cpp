// frmMain: the submenus built at run time, Go > Go To and Websites > My Websites, and the Websites
// menu's commands.
#include <filesystem>
#include <ostream>
#include <system_error>

#include "common/folders.h"
#include "common/helpers.h"
#include "dialogs/core/gotopoints.h"
#include "document/current.h"
#include "mainwindow/frmmain.h"
#include "tools/practice/bookmarklist.h"

namespace fl {
namespace {

// A name as a menu item's caption: an '&' in it is shown, not taken as the access key's mark.
QString ItemCaption(const std::string& name) { return QString::fromStdString(name).replace('&', "&&"); }

std::filesystem::path BookmarkFolder() { return DataFolder() / "My Websites"; }

}  // namespace

int frmMain::NumberOfGotoPoints() const { return fl::NumberOfGotoPoints(CurrentDocument); }

void frmMain::UpdateGotoPoints() {
  MenuItemArray* items = menus_->Array("mnuGoGoTos");
  items->RemoveAllButFirst();
  const std::vector<std::string> names = GotoPointNames(CurrentDocument);
  QAction* first = items->Item(0);
  if (names.empty()) {
    first->setText(QString::fromStdString(str_NoPoints));
    first->setEnabled(false);
    return;
  }
  // The items take the Go To command when it is built; until then they only list the points.
  for (std::size_t k = 0; k < names.size(); ++k) {
    QAction* item = items->Ensure(static_cast<int>(k));
    item->setText(ItemCaption(names[k]));
    item->setEnabled(items->HasCommand());
    item->setVisible(true);
  }
}

void frmMain::UpdateWebsiteList() {
  MenuItemArray* items = menus_->Array("mnuWebsitesSites");
  items->RemoveAllButFirst();
  std::error_code ignored;
  std::filesystem::create_directories(BookmarkFolder(), ignored);
  const std::vector<Bookmark> bookmarks = ListBookmarks(BookmarkFolder());
  QAction* first = items->Item(0);
  if (bookmarks.empty()) {
    first->setText(QString::fromStdString(str_NoSites));
    first->setEnabled(false);
    return;
  }
  for (std::size_t i = 0; i < bookmarks.size(); ++i) {
    QAction* item = items->Ensure(static_cast<int>(i));
    item->setText(ItemCaption(bookmarks[i].Name));
    item->setEnabled(true);
    item->setVisible(true);
  }
}

void frmMain::mnuWebsitesSites_Click(int Index) {
  // The item's place counts, not its caption: entry Index of the bookmarks as they are now.
  const std::vector<Bookmark> bookmarks = ListBookmarks(BookmarkFolder());
  if (Index >= 0 && static_cast<std::size_t>(Index) < bookmarks.size()) {
    const Bookmark& bookmark = bookmarks[static_cast<std::size_t>(Index)];
    // A bookmark file can hold anything; only a web address leaves the program.
    if (IsOpenableBookmark(bookmark.Address)) {
      if (!shell_->Open(bookmark.Address)) {
        ShowError(Ask(), "The web page of the bookmark \"" + bookmark.Name + "\" could not be opened: no web browser took it.");
      }
    } else {
      Errors() << "fl404: the bookmark \"" << bookmark.Name << "\" holds no web address; nothing was opened\n";
      ShowError(Ask(), BookmarkRefusalText(bookmark.Name, bookmark.Address));
    }
  }
  UpdateWebsiteList();
}

void frmMain::mnuWebsitesAdd_Click() {
  if (!forms_.IsRegistered("frmWebsites")) return;
  forms_.ShowModal("frmWebsites");
  forms_.Unload("frmWebsites");
  UpdateWebsiteList();
}

}  // namespace fl
