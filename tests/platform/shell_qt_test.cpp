/*
 * Tests QtShell against a fake desktop. Desktop registers itself through QDesktopServices for
 * http, https, mailto and file, so each URL the shell hands on is recorded instead of opened. The
 * first test checks that only web, mail and Data-folder targets are passed on, and in call order.
 * The second gives QtShell a desktop function that refuses everything. It then checks that help
 * pages open in a HelpViewer that follows links, shows pictures, supports Back and Contents, and
 * is reused for later pages. Both tests build a temporary Data/Help tree and remove it at the end.
 */
#include "platform/qt/shell.h"

#include <QDesktopServices>
#include <QImage>
#include <QObject>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/qt/helpviewer.h"

namespace fl {
namespace {

// Stands in for the desktop: every scheme the shell may hand on comes here instead.
class Desktop : public QObject {
  Q_OBJECT
 public:
  // QDesktopServices calls the slot named "open" for each registered scheme, so the method must
  // stay a slot taking a QUrl. Q_OBJECT and the moc file included at the end make that lookup by
  // name work.
  Desktop() {
    for (const char* scheme : {"http", "https", "mailto", "file"}) QDesktopServices::setUrlHandler(scheme, this, "open");
  }
  // Unregistering before this object dies keeps later opens from reaching a destroyed handler.
  ~Desktop() override {
    for (const char* scheme : {"http", "https", "mailto", "file"}) QDesktopServices::unsetUrlHandler(scheme);
  }
  std::vector<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.push_back(url); }
};

TEST(QtShell, HandsOnlyCheckedTargetsToTheDesktop) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "fl-qtshell-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in tmpl in place and creates the folder, giving each run
  // its own tree.
  const std::filesystem::path root = ::mkdtemp(tmpl.data());
  std::filesystem::create_directories(root / "Data" / "Help");
  std::ofstream(root / "Data" / "Help" / "index.htm") << "help";

  Desktop desktop;
  QtShell shell([&] { return root / "Data"; });
  EXPECT_TRUE(shell.Open("https://example.com/a?b=1"));
  EXPECT_TRUE(shell.Open("mailto:support@example.com?Subject=Technical Enquiry"));
  EXPECT_TRUE(shell.Open((root / "Data" / "Help" / "index.htm").string()));
  // Refused targets are a file URL outside Data, command text and a scheme that is neither web nor
  // mail. None of them reaches the desktop, so exactly three opens are recorded.
  EXPECT_FALSE(shell.Open("file:///etc/passwd"));
  EXPECT_FALSE(shell.Open("sh -c reboot"));
  EXPECT_FALSE(shell.Open("smb://server/share"));

  ASSERT_EQ(desktop.opened.size(), 3u);
  EXPECT_EQ(desktop.opened[0], QUrl("https://example.com/a?b=1"));
  EXPECT_EQ(desktop.opened[1].scheme(), "mailto");
  EXPECT_EQ(desktop.opened[1].query(QUrl::FullyDecoded), "Subject=Technical Enquiry");
  // The data file goes out as a file URL of its canonical path, so any symlink in the temporary
  // folder is resolved first.
  EXPECT_EQ(desktop.opened[2],
            QUrl::fromLocalFile(QString::fromStdString((std::filesystem::canonical(root) / "Data/Help/index.htm").string())));
  std::filesystem::remove_all(root);
}

// A desktop without a browser (no "open" command, or nothing registered for web pages): the help
// pages still open, in the program's own window, with their pictures and their links to each other.
TEST(QtShell, HelpPagesOpenInTheProgramsOwnWindowWhenTheDesktopHasNoBrowser) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "fl-qtshell-XXXXXX").string();
  const std::filesystem::path root = ::mkdtemp(tmpl.data());
  const std::filesystem::path help = root / "Data" / "Help";
  std::filesystem::create_directories(help / "Images");
  std::ofstream(help / "index.htm") << "<html><head><title>Fretloom Help</title></head><body>"
                                       "<a href=\"metronome.htm#speed\">Metronome</a></body></html>";
  std::ofstream(help / "metronome.htm") << "<html><head><title>Metronome</title></head><body><p>Ticks.</p>"
                                           "<img src=\"Images/metronome1.jpg\" alt=\"the window\">"
                                           "<h2 id=\"speed\">Speed</h2></body></html>";
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString((help / "Images" / "metronome1.jpg").string()), "JPG"));
  std::ofstream(root / "Data" / "notes.txt") << "not a page";

  std::vector<QUrl> asked;
  // The second argument stands in for the desktop. Returning false makes every hand-over fail, and
  // that failure is what lets help pages fall back to the viewer.
  QtShell shell([&] { return root / "Data"; }, [&](const QUrl& url) {
    asked.push_back(url);
    return false;
  });
  EXPECT_EQ(shell.Viewer(), nullptr);
  // What is no help page still fails, and opens no window.
  EXPECT_FALSE(shell.Open("https://example.com/"));
  // notes.txt lies inside Data but is no help page, so after the desktop refuses it the shell
  // still reports failure.
  EXPECT_FALSE(shell.Open((root / "Data" / "notes.txt").string()));
  EXPECT_EQ(shell.Viewer(), nullptr);
  EXPECT_EQ(asked.size(), 2u) << "the desktop is always asked first";

  ASSERT_TRUE(shell.Open((help / "index.htm").string()));
  HelpViewer* viewer = shell.Viewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->windowTitle(), "Fretloom Help");

  // A link between the pages: the page, its place, its picture; Back and Contents lead home again.
  viewer->txtPage->setSource(QUrl("metronome.htm#speed"));
  EXPECT_EQ(viewer->windowTitle(), "Metronome");
  EXPECT_TRUE(viewer->txtPage->toPlainText().contains("Ticks."));
  const QVariant shown = viewer->txtPage->loadResource(QTextDocument::ImageResource, QUrl("Images/metronome1.jpg"));
  QImage image = shown.value<QImage>();
  // loadResource may give a QImage or the file's raw bytes, so both forms are tried before the
  // size check.
  if (image.isNull()) image = QImage::fromData(shown.toByteArray());
  EXPECT_EQ(image.size(), QSize(40, 30));
  EXPECT_TRUE(viewer->cmdBack->isEnabled());
  viewer->cmdBack->click();
  EXPECT_EQ(viewer->windowTitle(), "Fretloom Help");
  viewer->txtPage->setSource(QUrl("metronome.htm"));
  // Contents returns to the help index from any page.
  viewer->cmdContents->click();
  EXPECT_EQ(viewer->windowTitle(), "Fretloom Help");

  // A second page opens in the same window.
  ASSERT_TRUE(shell.Open((help / "metronome.htm").string()));
  // Viewer() gives the same object, so a later open reuses the window instead of making another.
  EXPECT_EQ(shell.Viewer(), viewer);
  EXPECT_EQ(viewer->windowTitle(), "Metronome");
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace fl

#include "shell_qt_test.moc"
