#pragma once
// The program's own window for its help pages, for a desktop that has no program to show web pages
// (a machine without a browser, or without the desktop's "open" command): the pages are plain HTML
// with pictures beside them, which a text browser shows well enough to read and follow their links.
#include <QPushButton>
#include <QTextBrowser>
#include <QWidget>

#include <filesystem>

namespace fl {

class HelpViewer : public QWidget {
 public:
  HelpViewer();
  // Shows the page (and brings the window up); "Contents" leads to index.htm beside it.
  void ShowPage(const std::filesystem::path& page);

  QTextBrowser* txtPage = nullptr;
  QPushButton* cmdBack = nullptr;
  QPushButton* cmdForward = nullptr;
  QPushButton* cmdContents = nullptr;

 private:
  void ShowTitle();
  QUrl contents_;
};

}  // namespace fl
