#pragma once
// Windows built from the language table alone, one per block, for tests and tools while the real
// windows are being written: each control that a line targets exists once, under the name the
// loader looks up, of a kind its name suggests (cmd.. a button, lbl.. a label, mnu.. a menu item,
// a toolbar with a button for every targeted number and separators between, a tab strip, a list
// with its design items), and the window derives from its generated message struct.
#include <QWidget>

#include <memory>
#include <string_view>

namespace fl {

struct SyntheticWindowOptions {
  bool withMessages = true;  // false: a window that forgot to derive from its message struct
  int unnamedWidgets = 0;    // extra children without a name, which the loader must walk past
  bool applyDesignTexts = true;
};

// A fresh window named windowName with its design texts (the name need not have a block: such a
// window has no controls). The loader is not run.
std::unique_ptr<QWidget> MakeSyntheticWindow(std::string_view windowName, const SyntheticWindowOptions& options = {});

}  // namespace fl
