#pragma once
// A directory list box: the folders from the root down to the current one, each indented by its
// depth, then the current folder's sub-folders one step further in. Double-clicking a folder (or
// Enter on it) makes it the current folder; so does setPath. Change() follows every change.
#include <QListWidget>

#include <filesystem>

namespace fl::setup {

class DirListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit DirListBox(QWidget* parent = nullptr);

  const std::filesystem::path& Path() const { return path_; }
  // False, with nothing changed, when folder is not an existing folder that can be listed.
  bool setPath(const std::filesystem::path& folder);
  // The folder an entry stands for.
  static std::filesystem::path FolderOf(const QListWidgetItem* item);

 signals:
  void Change();

 private:
  void Refresh();
  std::filesystem::path path_;
};

}  // namespace fl::setup
