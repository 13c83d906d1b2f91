#pragma once
// Fills a window's texts from the current language file.
//
// A window hands itself over in its load handling (see src/language/README.md): its objectName is
// its name in the language table, its controls carry their names as objectNames (an array element
// "name_index"), and its class derives from its generated message struct (frmMainMessages, ...).
#include <QHash>
#include <QString>

#include <filesystem>
#include <string_view>
#include <vector>

#include "language/languageplan.h"

class QObject;
class QWidget;

namespace fl {

// Applies DataFolder()/CurrentLanguage.txt to the window. A missing or unreadable file changes
// nothing and logs one warning; a window without a block is left alone; nothing is shown or thrown.
void LoadLanguage(QWidget& Frm) noexcept;
// The same from another file (tools and tests).
void LoadLanguageFile(QWidget& Frm, const std::filesystem::path& file) noexcept;

// Gives every target of the window's block its design text and every rebuilt list its design
// items, so that a window takes its texts from the one table the loader uses.
void ApplyDesignTexts(QWidget& Frm);

// Applies planned actions to the window (missing controls are passed over).
void ApplyLanguageActions(QWidget& Frm, const std::vector<LanguageAction>& actions);

// The window's named objects, walked once: its children, grandchildren and so on, menus, toolbars
// and dock panels included, but not another window parented to it (a dialog it owns, a
// translatable window docked into it) or anything inside that.
// Names are matched ignoring case.
class LanguageObjectIndex {
 public:
  explicit LanguageObjectIndex(QWidget& Frm);
  // The one object of that name; nullptr when none, or when several share the name.
  QObject* find(std::string_view name) const;
  // How many objects carry the name.
  int count(std::string_view name) const;

 private:
  void add(QObject* object);
  QHash<QString, QObject*> objects_;
  QHash<QString, int> counts_;
};

// The text a target shows once the loader has given it text, as the object stores it: the tool-tip
// markup, and for a label without a buddy the access-key marks resolved.
QString LanguageTextFor(const QObject& target, LanguageTargetKind kind, const QString& text);

}  // namespace fl
