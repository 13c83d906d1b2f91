/*
 * A window that shows local HTML help pages in a text browser, with Back, Forward and Contents
 * buttons above. ShowPage sets the page and the contents target, and the browser's signals keep
 * the buttons and the window title in step with the page shown.
 */
#include "platform/qt/helpviewer.h"

#include <QHBoxLayout>
#include <QString>
#include <QUrl>
#include <QVBoxLayout>

namespace fl {

HelpViewer::HelpViewer() {
  setObjectName("HelpViewer");
  // The widget is deleted when closed, so a pointer to it is no longer valid after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  txtPage = new QTextBrowser(this);
  txtPage->setObjectName("txtPage");
  // The pages link only to each other and to places within them.
  txtPage->setOpenExternalLinks(false);
  cmdBack = new QPushButton("&Back", this);
  cmdBack->setObjectName("cmdBack");
  cmdForward = new QPushButton("&Forward", this);
  cmdForward->setObjectName("cmdForward");
  cmdContents = new QPushButton("&Contents", this);
  cmdContents->setObjectName("cmdContents");
  // They start disabled because there is no history yet; the signals connected below enable them
  // once the browser can move.
  cmdBack->setEnabled(false);
  cmdForward->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdBack);
  buttons->addWidget(cmdForward);
  buttons->addWidget(cmdContents);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(txtPage, 1);

  connect(cmdBack, &QPushButton::clicked, txtPage, &QTextBrowser::backward);
  connect(cmdForward, &QPushButton::clicked, txtPage, &QTextBrowser::forward);
  // contents_ stays an empty URL until ShowPage has set it.
  connect(cmdContents, &QPushButton::clicked, this, [this] { txtPage->setSource(contents_); });
  connect(txtPage, &QTextBrowser::backwardAvailable, cmdBack, &QPushButton::setEnabled);
  connect(txtPage, &QTextBrowser::forwardAvailable, cmdForward, &QPushButton::setEnabled);
  // Every page the browser moves to, including a followed link, renames the window.
  connect(txtPage, &QTextBrowser::sourceChanged, this, [this] { ShowTitle(); });
  resize(900, 700);
}

void HelpViewer::ShowPage(const std::filesystem::path& page) {
  const QString file = QString::fromStdString(page.string());
  // For help/chords.htm, Contents leads to help/index.htm.
  contents_ = QUrl::fromLocalFile(QString::fromStdString((page.parent_path() / "index.htm").string()));
  txtPage->setSource(QUrl::fromLocalFile(file));
  ShowTitle();
  show();
  raise();
  activateWindow();
}

void HelpViewer::ShowTitle() {
  const QString page = txtPage->documentTitle();
  // A page without a title gets a fixed general title.
  setWindowTitle(page.isEmpty() ? QString("Fretloom Help") : page);
}

}  // namespace fl
