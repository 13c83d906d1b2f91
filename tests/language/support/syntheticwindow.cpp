/*
 * Builds a window for a language block from the table alone. It walks every target of every line,
 * merges what each named control must take into one ControlNeeds, and then creates the controls in
 * the order their names first appear. The Qt class of each control follows from its needs and then
 * from its name's prefix. The window either also derives from the block's generated message struct
 * or is a plain QWidget. Unnamed children and design texts come last, so ApplyDesignTexts sees
 * every control.
 */
#include "syntheticwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "language/generated/messages.h"
#include "language/languagetable.h"
#include "language/qt/languageloader.h"

namespace fl {

namespace {

// Deriving from both makes a QWidget that is also the window's message struct, so a dynamic_cast
// to that struct succeeds as it would for a real window.
template <class Messages>
class SyntheticWindowOf : public QWidget, public Messages {};

class PlainSyntheticWindow : public QWidget {};

// The macro expands one comparison per window in FL_LANGUAGE_WINDOWS against the stringized window
// name; an unlisted name, or withMessages false, falls through to a window without a message
// struct.
std::unique_ptr<QWidget> NewWindow(std::string_view name, bool withMessages) {
  if (withMessages) {
#define FL_SYNTHETIC_WINDOW(window) \
  if (name == #window) return std::make_unique<SyntheticWindowOf<window##Messages>>();
    FL_LANGUAGE_WINDOWS(FL_SYNTHETIC_WINDOW)
#undef FL_SYNTHETIC_WINDOW
  }
  return std::make_unique<PlainSyntheticWindow>();
}

bool StartsWith(const std::string& name, std::string_view prefix) {
  return name.size() >= prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

// For prefix "m": "mFile" matches, but "mnuFile" does not (the letter after m is lower case), and
// "m" alone does not (nothing follows it).
bool StartsWithUpper(const std::string& name, std::string_view prefix) {
  return name.size() > prefix.size() && StartsWith(name, prefix) &&
         std::isupper(static_cast<unsigned char>(name[prefix.size()]));
}

// What one control must take, gathered over all its targets.
struct ControlNeeds {
  std::string control;  // the control or array name, for its kind
  // Set by any caption target; keeps a "pic" name from becoming a bare QWidget, which has no
  // caption.
  bool caption = false;
  // Any list target makes the control a combo box, whatever its other needs or name.
  bool list = false;
  int buttons = 0;             // toolbar: highest targeted button
  std::vector<int> targeted;   // toolbar: targeted buttons
  int tabs = 0;                // tab strip: highest targeted tab
};

// Needs are tried in a fixed order: list, toolbar, tab strip, then name prefixes, with a label
// last. For example, toolbar targets 2 and 4 give buttons 4 and build a separator, "button 2", a
// separator and "button 4". Each control is parented to the window, so it goes when the window
// does.
QObject* MakeControl(QWidget& window, const std::string& objectName, const ControlNeeds& needs) {
  QObject* made = nullptr;
  const std::string& n = needs.control;
  if (needs.list) {
    made = new QComboBox(&window);
  } else if (needs.buttons > 0) {
    auto* bar = new QToolBar(&window);
    for (int b = 1; b <= needs.buttons; ++b) {
      if (std::find(needs.targeted.begin(), needs.targeted.end(), b) != needs.targeted.end()) {
        bar->addAction(QStringLiteral("button %1").arg(b));
      } else {
        bar->addSeparator();
      }
    }
    made = bar;
  } else if (needs.tabs > 0) {
    auto* tabs = new QTabBar(&window);
    for (int t = 1; t <= needs.tabs; ++t) tabs->addTab(QStringLiteral("tab %1").arg(t));
    made = tabs;
  } else if (StartsWith(n, "mnu") || StartsWith(n, "Mnu") || StartsWithUpper(n, "m")) {
    made = new QAction(&window);
  } else if (StartsWith(n, "cmd") || StartsWith(n, "Command") || n == "Cancel") {
    made = new QPushButton(&window);
  } else if (StartsWith(n, "chk") || StartsWith(n, "Check") || StartsWithUpper(n, "d") || n == "OctUp" ||
             n == "octDown") {
    made = new QCheckBox(&window);
  } else if (StartsWith(n, "opt") || StartsWith(n, "Option") || StartsWith(n, "tbString")) {
    made = new QRadioButton(&window);
  } else if (StartsWith(n, "Frame") || StartsWith(n, "frm") || StartsWith(n, "grp")) {
    made = new QGroupBox(&window);
  } else if (StartsWith(n, "pic") && !needs.caption) {
    made = new QWidget(&window);  // a picture box
  } else {
    made = new QLabel(&window);  // labels and images
  }
  made->setObjectName(QString::fromStdString(objectName));
  return made;
}

}  // namespace

std::unique_ptr<QWidget> MakeSyntheticWindow(std::string_view windowName, const SyntheticWindowOptions& options) {
  std::unique_ptr<QWidget> window = NewWindow(windowName, options.withMessages);
  window->setObjectName(QString::fromUtf8(windowName.data(), static_cast<qsizetype>(windowName.size())));
  window->setWindowTitle(QStringLiteral("(untitled)"));

  if (const LanguageBlock* block = FindLanguageBlock(windowName)) {
    std::map<std::string, ControlNeeds> controls;  // by objectName, in name order
    std::vector<std::string> order;                 // first use order
    for (const LanguageLine& line : block->lines) {
      for (const LanguageTarget& target : line.targets) {
        // Targets without a control of their own add nothing to build.
        if (!TargetHasControl(target)) continue;
        const std::string name = TargetObjectName(target);
        // try_emplace keeps the entry already made for a name, so targets on several lines merge
        // into one ControlNeeds and one control; order records a name only on its first insertion.
        auto [it, inserted] = controls.try_emplace(name);
        if (inserted) order.push_back(name);
        ControlNeeds& needs = it->second;
        // Overwritten by each target of the name, so the last target's control name is the one
        // MakeControl reads.
        needs.control = target.control;
        switch (target.kind) {
          case LanguageTargetKind::ListEmptied:
          case LanguageTargetKind::ItemAppended:
          case LanguageTargetKind::SelectionSet:
            needs.list = true;
            break;
          case LanguageTargetKind::ToolbarButtonToolTip:
            needs.buttons = std::max(needs.buttons, target.index);
            // A number targeted twice is pushed twice; MakeControl only asks whether a number is
            // present, so this makes no difference to the bar.
            needs.targeted.push_back(target.index);
            break;
          case LanguageTargetKind::TabCaption:
          case LanguageTargetKind::NumberedTabCaptions:
            needs.tabs = std::max(needs.tabs, target.index);
            break;
          case LanguageTargetKind::Caption:
          case LanguageTargetKind::CaptionFromMessage:
            needs.caption = true;
            break;
          default:
            break;
        }
      }
    }
    // Creation follows first use rather than the map's name order, so the window's children come
    // in block order.
    for (const std::string& name : order) MakeControl(*window, name, controls[name]);
  }
  // Parented to the window and given no object name.
  for (int i = 0; i < options.unnamedWidgets; ++i) new QWidget(window.get());
  // Runs after every child exists, so the design texts reach all of them.
  if (options.applyDesignTexts) ApplyDesignTexts(*window);
  return window;
}

}  // namespace fl
