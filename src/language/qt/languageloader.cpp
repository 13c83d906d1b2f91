/*
 * Applies the language table to a live Qt window. The loaders read a language file, ask the
 * planner for the actions of the window's block, and hand them to ApplyLanguageActions. That
 * function indexes the window's named objects once, then runs the actions in plan order. Window
 * caption, message and tip-text actions need no control. Every other action looks its control up
 * by name and sets a caption, tool tip, tab text or combo-box item, whichever the object supports.
 * A Message action is stored in the window's MessageTexts, so a later CaptionFromMessage action in
 * the same plan can read it back.
 */
#include "language/qt/languageloader.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVariant>
#include <QWidget>
#include <QtGlobal>

#include <exception>
#include <optional>
#include <string>

#include "common/languagefile.h"
#include "language/messagetexts.h"
#include "language/tiptexts.h"
#include "platform/qt/qtext.h"

namespace fl {

namespace {

// Lower-cased so that lookups match the lower-cased keys that LanguageObjectIndex::add stores.
QString Key(std::string_view name) { return Q(name).toLower(); }

bool HasProperty(const QObject& object, const char* name) {
  return object.metaObject()->indexOfProperty(name) >= 0;
}

// A label without a buddy shows no access key, so the marks that would make one go: "&&" stands
// for one ampersand and a lone "&" is dropped, as the designed labels show them.
QString WithoutAccessMarks(const QString& text) {
  // Example: "Save && &Load" becomes "Save & Load". The "&&" gives one "&", and the lone "&"
  // before "L" is dropped. A trailing lone "&" is dropped as well.
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == u'&') {
      out += u'&';
      ++i;
    }
  }
  return out;
}

// Tool tips are rich text in Qt; the language file's text is shown as stored, on one line.
QString ToolTipMarkup(const QString& text) {
  // An empty text clears the tool tip instead of leaving an empty paragraph as a tip.
  if (text.isEmpty()) return {};
  // Escaping shows characters such as "<" literally, and white-space:pre keeps Qt from wrapping
  // the tip onto several lines.
  return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void SetCaption(QObject& object, const QString& text) {
  // Typed cases come before the property fallbacks, so a known class never goes through
  // setProperty. Plain-text format keeps markup in a translation from being interpreted, and
  // LanguageTextFor resolves the access marks for a label without a buddy.
  if (auto* label = qobject_cast<QLabel*>(&object)) {
    label->setTextFormat(Qt::PlainText);
    label->setText(LanguageTextFor(*label, LanguageTargetKind::Caption, text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(&object)) {
    button->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(&object)) {
    group->setTitle(text);
  } else if (auto* menu = qobject_cast<QMenu*>(&object)) {
    menu->setTitle(text);
  } else if (auto* action = qobject_cast<QAction*>(&object)) {
    action->setText(text);
  } else if (HasProperty(object, "text")) {
    object.setProperty("text", text);
  } else if (HasProperty(object, "title")) {
    object.setProperty("title", text);
  }
}

void SetToolTip(QObject& object, const QString& text) {
  const QString tip = ToolTipMarkup(text);
  if (auto* widget = qobject_cast<QWidget*>(&object)) {
    widget->setToolTip(tip);
  } else if (auto* action = qobject_cast<QAction*>(&object)) {
    action->setToolTip(tip);
  } else if (HasProperty(object, "toolTip")) {
    object.setProperty("toolTip", tip);
  }
}

void SetTabText(QObject& object, int number, const QString& text) {
  // Tab numbers in the plan start at 1. A number outside the current tabs is ignored rather than
  // passed to Qt.
  const int at = number - 1;
  if (auto* tabs = qobject_cast<QTabWidget*>(&object)) {
    if (at >= 0 && at < tabs->count()) tabs->setTabText(at, text);
  } else if (auto* bar = qobject_cast<QTabBar*>(&object)) {
    if (at >= 0 && at < bar->count()) bar->setTabText(at, text);
  }
}

void SetButtonToolTip(QObject& object, int number, const QString& text) {
  // Any widget's action list is used, so the toolbar's separators take positions in the numbering
  // like its buttons do.
  auto* bar = qobject_cast<QWidget*>(&object);
  if (bar == nullptr) return;
  const QList<QAction*> actions = bar->actions();
  const int at = number - 1;
  // A separator at that position takes no tip, and numbers outside the list are ignored.
  if (at < 0 || at >= actions.size() || actions[at]->isSeparator()) return;
  actions[at]->setToolTip(ToolTipMarkup(text));
}

// A child that is a window of its own: a dialog the window owns, or a translatable window docked
// into it (the chord manager in the main window), which has a block of its own and names that
// may repeat this window's. Menus, toolbars and dock panels are windows only for the system
// when they pop up or float, and stay part of this window.
bool IsAnotherWindow(const QWidget& widget) {
  // A named child that has a block of its own is skipped even when it is docked and not a
  // top-level window. This keeps its controls from being matched against this window's names.
  if (!widget.objectName().isEmpty()) {
    const QByteArray name = widget.objectName().toUtf8();
    if (FindLanguageBlock(std::string_view(name.constData(), static_cast<std::size_t>(name.size()))) != nullptr) {
      return true;
    }
  }
  // Without a matching block, only real top-level widgets count, and popped-up menus, floating
  // toolbars and floating dock panels still belong to this window.
  if (!widget.isWindow()) return false;
  return qobject_cast<const QMenu*>(&widget) == nullptr && qobject_cast<const QToolBar*>(&widget) == nullptr &&
         qobject_cast<const QDockWidget*>(&widget) == nullptr;
}

}  // namespace

QString LanguageTextFor(const QObject& target, LanguageTargetKind kind, const QString& text) {
  switch (kind) {
    case LanguageTargetKind::ToolTip:
    case LanguageTargetKind::ToolbarButtonToolTip:
      return ToolTipMarkup(text);
    case LanguageTargetKind::Caption:
    case LanguageTargetKind::CaptionFromMessage:
      // The buddy check runs on the target itself, so the same text gives a label with a buddy its
      // "&" marks and a label without one none.
      if (auto* label = qobject_cast<const QLabel*>(&target); label && label->buddy() == nullptr) {
        return WithoutAccessMarks(text);
      }
      return text;
    default:
      return text;
  }
}

LanguageObjectIndex::LanguageObjectIndex(QWidget& Frm) {
  // Space for 512 names is reserved up front, so indexing a large window rarely regrows the hash.
  objects_.reserve(512);
  // The walk uses a stack instead of recursion. A skipped window is never pushed, so none of its
  // descendants are indexed. Frm itself is not added; only objects below it are.
  std::vector<QObject*> pending{&Frm};
  while (!pending.empty()) {
    QObject* parent = pending.back();
    pending.pop_back();
    for (QObject* child : parent->children()) {
      if (auto* widget = qobject_cast<QWidget*>(child); widget != nullptr && IsAnotherWindow(*widget)) continue;
      add(child);
      pending.push_back(child);
    }
  }
}

void LanguageObjectIndex::add(QObject* object) {
  const QString name = object->objectName();
  if (name.isEmpty()) return;
  const QString key = name.toLower();
  // Every occurrence is counted, but only the first object of a name is kept. find then refuses
  // any name counted more than once.
  int& n = counts_[key];
  if (n++ == 0) objects_.insert(key, object);
}

QObject* LanguageObjectIndex::find(std::string_view name) const {
  const QString key = Key(name);
  // A missing name counts 0, so both unknown and shared names give nullptr.
  if (counts_.value(key) != 1) return nullptr;
  return objects_.value(key);
}

int LanguageObjectIndex::count(std::string_view name) const { return counts_.value(Key(name)); }

void ApplyLanguageActions(QWidget& Frm, const std::vector<LanguageAction>& actions) {
  const LanguageObjectIndex index(Frm);
  // A window whose class does not derive from MessageTexts gives nullptr here. Its Message actions
  // then set nothing, and its CaptionFromMessage actions fall back to the action's own text.
  auto* messages = dynamic_cast<MessageTexts*>(&Frm);
  for (const LanguageAction& action : actions) {
    const QString text = Q(action.text);
    if (action.kind == LanguageTargetKind::WindowCaption) {
      Frm.setWindowTitle(text);
      continue;
    }
    if (action.kind == LanguageTargetKind::Message) {
      if (messages != nullptr) messages->setMessage(action.message, action.text);
      continue;
    }
    if (action.kind == LanguageTargetKind::TipText) {
      // Tip numbers outside the array are dropped silently.
      if (action.number >= 0 && action.number < kTipTextCount) TipTexts[static_cast<std::size_t>(action.number)] = action.text;
      continue;
    }
    QObject* object = index.find(action.object);
    // Controls that are missing, or whose names are shared, are passed over, and the remaining
    // actions still run.
    if (object == nullptr) continue;
    switch (action.kind) {
      case LanguageTargetKind::Caption:
        SetCaption(*object, text);
        break;
      case LanguageTargetKind::CaptionFromMessage: {
        // The message is read at this point, so a Message action placed earlier in the plan
        // supplies the caption. An unknown key falls back to the action's text.
        const std::string* filled = messages != nullptr ? messages->message(action.message) : nullptr;
        SetCaption(*object, filled != nullptr ? Q(*filled) : text);
        break;
      }
      case LanguageTargetKind::ToolTip:
        SetToolTip(*object, text);
        break;
      case LanguageTargetKind::ToolbarButtonToolTip:
        SetButtonToolTip(*object, action.number, text);
        break;
      case LanguageTargetKind::TabCaption:
        SetTabText(*object, action.number, text);
        break;
      case LanguageTargetKind::ListEmptied:
        if (auto* list = qobject_cast<QComboBox*>(object)) {
          // Blocking signals keeps the window from handling the cleared list as a change of
          // selection.
          const QSignalBlocker quiet(list);
          list->clear();
        }
        break;
      case LanguageTargetKind::ItemAppended:
        if (auto* list = qobject_cast<QComboBox*>(object)) {
          // Qt selects the first item added to an empty list; the lists start with none selected.
          const QSignalBlocker quiet(list);
          list->addItem(text);
          list->setCurrentIndex(-1);
        }
        break;
      case LanguageTargetKind::SelectionSet:
        // Not blocked: the window handles the selection as a user's choice.
        if (auto* list = qobject_cast<QComboBox*>(object); list && action.number < list->count()) {
          list->setCurrentIndex(action.number);
        }
        break;
      default:
        break;
    }
  }
}

void ApplyDesignTexts(QWidget& Frm) {
  // The window's objectName, as UTF-8, is its key in the language table.
  const QByteArray name = Frm.objectName().toUtf8();
  ApplyLanguageActions(Frm, PlanDesignTexts(std::string_view(name.constData(), static_cast<std::size_t>(name.size()))));
}

void LoadLanguageFile(QWidget& Frm, const std::filesystem::path& file) noexcept {
  try {
    std::string error;
    // On failure, the reader's error text goes into the warning and the window keeps its current
    // texts.
    const std::optional<LanguageFile> language = LanguageFile::Read(file, &error);
    if (!language) {
      qWarning("Language file not read, texts kept as they are: %s", error.c_str());
      return;
    }
    const QByteArray name = Frm.objectName().toUtf8();
    const std::vector<LanguageAction> plan =
        PlanLanguage(std::string_view(name.constData(), static_cast<std::size_t>(name.size())), &*language);
    // An empty plan, for example for a window without a block, leaves the window untouched.
    if (!plan.empty()) ApplyLanguageActions(Frm, plan);
  } catch (const std::exception& e) {
    qWarning("Language file not applied: %s", e.what());
  } catch (...) {
    qWarning("Language file not applied");
  }
}

void LoadLanguage(QWidget& Frm) noexcept {
  try {
    // Finding the path can itself throw, so the call is wrapped again here.
    LoadLanguageFile(Frm, CurrentLanguageFilePath());
  } catch (...) {
    qWarning("Language file not applied");
  }
}

}  // namespace fl
