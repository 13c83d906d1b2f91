/*
 * Builds a tool window's fixed top toolbar from a list of keys, taking each button's icon from the
 * caller's Icon callback, for which ToolbarKeyIcon offers a style image or a bold drawn glyph.
 * Clicks reach the caller's Clicked with the button's 1-based position, which Checkable also
 * receives.
 */
#include "common/widgets/keyedtoolbar.h"

#include <QAction>
#include <QFont>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>

namespace fl {

QIcon ToolbarKeyIcon(QStyle& style, std::string_view key, const QString& glyph, int pixelSize) {
  if (key == "new") return style.standardIcon(QStyle::SP_FileIcon);
  if (key == "open") return style.standardIcon(QStyle::SP_DialogOpenButton);
  if (key == "save") return style.standardIcon(QStyle::SP_DialogSaveButton);
  if (key == "play") return style.standardIcon(QStyle::SP_MediaPlay);
  if (key == "stop") return style.standardIcon(QStyle::SP_MediaStop);
  // Any other key gets a transparent 16 × 16 pixmap, the toolbar's icon size, with the glyph
  // centred in it.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QFont font = painter.font();
  font.setPixelSize(pixelSize);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
  return QIcon(pixmap);
}

QToolBar* AddKeyedToolbar(QMainWindow& window, std::span<const char* const> keys, const KeyedToolbarButtons& buttons,
                          std::vector<QAction*>& actions) {
  auto* toolbar = new QToolBar(&window);
  toolbar->setObjectName("Toolbar1");
  toolbar->setMovable(false);
  toolbar->setFloatable(false);
  toolbar->setIconSize(QSize(16, 16));
  window.addToolBar(Qt::TopToolBarArea, toolbar);
  // Cleared first so that actions[i] matches keys[i], separators included, and a repeated call
  // does not append to an old list.
  actions.clear();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string_view key = keys[i];
    const int position = static_cast<int>(i) + 1;
    QAction* action = nullptr;
    if (key.empty()) {
      action = toolbar->addSeparator();
    } else {
      action = toolbar->addAction(buttons.Icon(key), QString());
      action->setObjectName(QString("Toolbar1_%1").arg(QString::fromUtf8(key.data(), static_cast<int>(key.size()))));
      // An empty Checkable leaves every button uncheckable instead of being called.
      action->setCheckable(buttons.Checkable && buttons.Checkable(position));
      // The lambda holds its own copy of Clicked and the position and is bound to window as its
      // context.
      QObject::connect(action, &QAction::triggered, &window, [clicked = buttons.Clicked, position] { clicked(position); });
    }
    actions.push_back(action);
  }
  return toolbar;
}

}  // namespace fl
