#include "platform/qt/shell.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fl {
namespace {

// Stands in for the desktop: every scheme the shell may hand on comes here instead.
class Desktop : public QObject {
  Q_OBJECT
 public:
  Desktop() {
    for (const char* scheme : {"http", "https", "mailto", "file"}) QDesktopServices::setUrlHandler(scheme, this, "open");
  }
  ~Desktop() override {
    for (const char* scheme : {"http", "https", "mailto", "file"}) QDesktopServices::unsetUrlHandler(scheme);
  }
  std::vector<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.push_back(url); }
};

TEST(QtShell, HandsOnlyCheckedTargetsToTheDesktop) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "fl-qtshell-XXXXXX").string();
  const std::filesystem::path root = ::mkdtemp(tmpl.data());
  std::filesystem::create_directories(root / "Data" / "Help");
  std::ofstream(root / "Data" / "Help" / "index.htm") << "help";

  Desktop desktop;
  QtShell shell([&] { return root / "Data"; });
  EXPECT_TRUE(shell.Open("https://example.com/a?b=1"));
  EXPECT_TRUE(shell.Open("mailto:support@example.com?Subject=Technical Enquiry"));
  EXPECT_TRUE(shell.Open((root / "Data" / "Help" / "index.htm").string()));
  EXPECT_FALSE(shell.Open("file:///etc/passwd"));
  EXPECT_FALSE(shell.Open("sh -c reboot"));
  EXPECT_FALSE(shell.Open("smb://server/share"));

  ASSERT_EQ(desktop.opened.size(), 3u);
  EXPECT_EQ(desktop.opened[0], QUrl("https://example.com/a?b=1"));
  EXPECT_EQ(desktop.opened[1].scheme(), "mailto");
  EXPECT_EQ(desktop.opened[1].query(QUrl::FullyDecoded), "Subject=Technical Enquiry");
  EXPECT_EQ(desktop.opened[2],
            QUrl::fromLocalFile(QString::fromStdString((std::filesystem::canonical(root) / "Data/Help/index.htm").string())));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace fl

#include "shell_qt_test.moc"
