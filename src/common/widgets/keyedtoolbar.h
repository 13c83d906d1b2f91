#pragma once
// A tool window's toolbar of keyed buttons: one button per key, in order, a separator for an empty
// key; each button named "Toolbar1_<key>" and reporting its position (from 1) when clicked. The
// images: the style's own for the common file and playback keys, else the glyph the window gives,
// drawn bold into 16 × 16 pixels.
#include <QIcon>
#include <QString>

#include <functional>
#include <span>
#include <string_view>
#include <vector>

class QAction;
class QMainWindow;
class QStyle;
class QToolBar;

namespace fl {

// The style's image for "new", "open", "save", "play" and "stop"; for any other key `glyph`, drawn
// at `pixelSize` pixels.
QIcon ToolbarKeyIcon(QStyle& style, std::string_view key, const QString& glyph, int pixelSize);

struct KeyedToolbarButtons {
  std::function<QIcon(std::string_view key)> Icon;
  std::function<bool(int position)> Checkable;  // empty: none is
  std::function<void(int position)> Clicked;
};

// Adds the fixed toolbar "Toolbar1" at the top of `window`; the actions by position - 1, separators
// included.
QToolBar* AddKeyedToolbar(QMainWindow& window, std::span<const char* const> keys, const KeyedToolbarButtons& buttons,
                          std::vector<QAction*>& actions);

}  // namespace fl
