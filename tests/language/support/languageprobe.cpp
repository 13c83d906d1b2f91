/*
 * Reads back what a language target left on a Qt object: caption, tool tip, toolbar button tip,
 * tab text or list state. Each reader tries concrete Qt classes first with qobject_cast and then
 * falls back to declared meta-object properties, so custom controls with a text or title property
 * are read too. Button and tab numbers count from 1 and map to Qt's 0-based indexes, and a number
 * out of range gives no value instead of failing. TargetKindProblem reuses the same readers, so a
 * control the readers cannot read is reported as the wrong kind.
 */
#include "languageprobe.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QVariant>
#include <QWidget>

namespace fl {

namespace {

// indexOfProperty finds only properties declared in the meta-object, so a dynamic property added
// with setProperty does not count here.
bool HasProperty(const QObject& object, const char* name) {
  return object.metaObject()->indexOfProperty(name) >= 0;
}

// A toolbar's buttons are the widget's actions in order, separators included, so number 1 is
// actions[0]; a non-widget, a number below 1 or one past the end gives null.
const QAction* ButtonAction(const QObject& bar, int number) {
  const auto* widget = qobject_cast<const QWidget*>(&bar);
  if (widget == nullptr) return nullptr;
  const QList<QAction*> actions = widget->actions();
  if (number < 1 || number > actions.size()) return nullptr;
  return actions[number - 1];
}

}  // namespace

// No value comes back only for an object that is none of these classes and declares neither
// property; a blank caption still returns an empty string, so callers can tell "no caption" from
// "empty caption".
std::optional<QString> ReadCaption(const QObject& object) {
  if (auto* label = qobject_cast<const QLabel*>(&object)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(&object)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(&object)) return group->title();
  if (auto* menu = qobject_cast<const QMenu*>(&object)) return menu->title();
  if (auto* action = qobject_cast<const QAction*>(&object)) return action->text();
  if (HasProperty(object, "text")) return object.property("text").toString();
  if (HasProperty(object, "title")) return object.property("title").toString();
  return std::nullopt;
}

// Every QWidget has a tool tip, so only a non-widget that is not an action and lacks the property
// gives no value.
std::optional<QString> ReadToolTip(const QObject& object) {
  if (auto* widget = qobject_cast<const QWidget*>(&object)) return widget->toolTip();
  if (auto* action = qobject_cast<const QAction*>(&object)) return action->toolTip();
  if (HasProperty(object, "toolTip")) return object.property("toolTip").toString();
  return std::nullopt;
}

std::optional<QString> ReadButtonToolTip(const QObject& bar, int number) {
  const QAction* action = ButtonAction(bar, number);
  if (action == nullptr) return std::nullopt;
  return action->toolTip();
}

// A QTabWidget is tried before a QTabBar; any other object, or a number outside 1..count, gives no
// value.
std::optional<QString> ReadTabText(const QObject& tabs, int number) {
  if (auto* widget = qobject_cast<const QTabWidget*>(&tabs)) {
    if (number >= 1 && number <= widget->count()) return widget->tabText(number - 1);
  } else if (auto* bar = qobject_cast<const QTabBar*>(&tabs)) {
    if (number >= 1 && number <= bar->count()) return bar->tabText(number - 1);
  }
  return std::nullopt;
}

// Only a QComboBox counts as a list; its items are copied in order together with the current
// index, which is -1 when nothing is selected.
std::optional<ProbedList> ReadList(const QObject& list) {
  auto* combo = qobject_cast<const QComboBox*>(&list);
  if (combo == nullptr) return std::nullopt;
  ProbedList probed;
  for (int i = 0; i < combo->count(); ++i) probed.items << combo->itemText(i);
  probed.index = combo->currentIndex();
  return probed;
}

// Only a tip that begins with "<p " is treated as markup and converted; any other string comes
// back exactly as stored.
QString PlainToolTip(const QString& stored) {
  if (!stored.startsWith(QStringLiteral("<p "))) return stored;
  return QTextDocumentFragment::fromHtml(stored).toPlainText();
}

// With button > 0 the action is that toolbar button, otherwise the object itself must be an
// action. Without an action, only an empty stored tip counts. With one, a fresh QAction is given
// the same text and its derived tool tip is compared with the stored one.
bool IsEmptyActionToolTip(const QObject& object, const QString& stored, int button) {
  const QAction* action = button > 0 ? ButtonAction(object, button) : qobject_cast<const QAction*>(&object);
  if (action == nullptr) return stored.isEmpty();
  QAction probe;
  probe.setText(action->text());
  return stored == probe.toolTip();
}

// An empty string means the object can take the target.
std::string TargetKindProblem(const QObject& object, const LanguageTarget& target) {
  const std::string kind = object.metaObject()->className();
  switch (target.kind) {
    case LanguageTargetKind::Caption:
    case LanguageTargetKind::CaptionFromMessage:
      if (ReadCaption(object)) return {};
      return "a " + kind + " has no caption";
    case LanguageTargetKind::ToolTip:
      if (ReadToolTip(object)) return {};
      return "a " + kind + " has no tool tip";
    case LanguageTargetKind::ToolbarButtonToolTip: {
      if (qobject_cast<const QWidget*>(&object) == nullptr) return "a " + kind + " has no buttons";
      const QAction* action = ButtonAction(object, target.index);
      if (action == nullptr) {
        return "button " + std::to_string(target.index) + " is out of range (" +
               std::to_string(qobject_cast<const QWidget*>(&object)->actions().size()) + " buttons)";
      }
      if (action->isSeparator()) return "button " + std::to_string(target.index) + " is a separator";
      return {};
    }
    case LanguageTargetKind::TabCaption:
    case LanguageTargetKind::NumberedTabCaptions: {
      // Stays -1 when the object is neither a QTabWidget nor a QTabBar. Tabs count from 1, so an
      // index equal to count is the last tab.
      int count = -1;
      if (auto* widget = qobject_cast<const QTabWidget*>(&object)) count = widget->count();
      if (auto* bar = qobject_cast<const QTabBar*>(&object)) count = bar->count();
      if (count < 0) return "a " + kind + " has no tabs";
      if (target.index > count) {
        return "tab " + std::to_string(target.index) + " is out of range (" + std::to_string(count) + " tabs)";
      }
      return {};
    }
    case LanguageTargetKind::ListEmptied:
    case LanguageTargetKind::ItemAppended:
    case LanguageTargetKind::SelectionSet:
      if (qobject_cast<const QComboBox*>(&object) != nullptr) return {};
      return "a " + kind + " is not a list";
    // Any other kind of target is accepted without looking at the object.
    default:
      return {};
  }
}

}  // namespace fl
