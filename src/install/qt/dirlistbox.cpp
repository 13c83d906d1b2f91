/*
 * Lists the ancestors of the current folder and its sub-folders in a single-selection list, each
 * item carrying its folder's full path under a private data role. setPath checks and normalizes a
 * folder, stores it and rebuilds the list through Refresh. Activating an item goes back through
 * setPath with that item's path.
 */
#include "install/qt/dirlistbox.h"

#include <QString>

#include <algorithm>
#include <system_error>
#include <vector>

namespace fl::setup {
namespace {

constexpr int kFolderRole = Qt::UserRole + 1;

// The root has an empty file name, so it is shown by its full path, "/".
QString FolderName(const std::filesystem::path& folder) {
  const std::string name = folder.filename().string();
  return QString::fromStdString(name.empty() ? folder.string() : name);
}

}  // namespace

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { setPath(FolderOf(item)); });
}

std::filesystem::path DirListBox::FolderOf(const QListWidgetItem* item) {
  return item ? std::filesystem::path(item->data(kFolderRole).toString().toStdString()) : std::filesystem::path();
}

bool DirListBox::setPath(const std::filesystem::path& folder) {
  if (folder.empty() || !folder.is_absolute()) return false;
  std::error_code ec;
  // lexically_normal keeps a trailing separator ("/usr/" stays "/usr/"). It is stripped so that
  // the same folder compares equal to path_, while the root keeps its single "/".
  std::string text = folder.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  const std::filesystem::path plain = text;
  if (!std::filesystem::is_directory(plain, ec)) return false;
  // Opening an iterator checks that the folder can be listed before anything is changed.
  std::filesystem::directory_iterator probe(plain, ec);
  if (ec) return false;
  const bool changed = plain != path_;
  path_ = plain;
  // Refresh runs even when the folder is unchanged, so the list picks up sub-folders made or
  // removed since. Change is sent only when the folder really changes.
  Refresh();
  if (changed) emit Change();
  return true;
}

void DirListBox::Refresh() {
  clear();
  std::vector<std::filesystem::path> chain;
  // For "/a/b" the chain is "/a/b", "/a", "/", ending at the root, whose parent is itself.
  // Reversed, these get depths 0, 1 and 2, and the children get depth 3, which is nine spaces in.
  for (std::filesystem::path p = path_; ; p = p.parent_path()) {
    chain.push_back(p);
    if (p == p.parent_path()) break;
  }
  std::reverse(chain.begin(), chain.end());
  int depth = 0;
  auto add = [this](const std::filesystem::path& folder, int level) {
    auto* item = new QListWidgetItem(QString(level * 3, u' ') + FolderName(folder), this);
    item->setData(kFolderRole, QString::fromStdString(folder.string()));
    return item;
  };
  for (const std::filesystem::path& p : chain) {
    QListWidgetItem* item = add(p, depth++);
    if (p == path_) setCurrentItem(item);
  }
  // Sub-folders by name, the hidden ones (".name") after the others.
  std::vector<std::filesystem::path> children;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) children.push_back(it->path());
  }
  std::sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
    const std::string x = a.filename().string(), y = b.filename().string();
    const bool hx = x.starts_with('.'), hy = y.starts_with('.');
    if (hx != hy) return hy;
    return QString::fromStdString(x).compare(QString::fromStdString(y), Qt::CaseInsensitive) < 0;
  });
  for (const std::filesystem::path& child : children) add(child, depth);
}

}  // namespace fl::setup
