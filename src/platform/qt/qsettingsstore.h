#pragma once
// SettingsStore on one INI file per application: $XDG_CONFIG_HOME/<application>.conf
// (~/.config/<application>.conf when XDG_CONFIG_HOME is unset or not an absolute path).
// Sections are INI groups; section and key names are case-sensitive and spelled as given. An empty
// key names no value: get gives the fallback, set and remove do nothing.
#include <string>

#include "platform/settingsstore.h"

namespace fl {

class QSettingsStore : public SettingsStore {
 public:
  // Every value is text. A value that QSettings would read as something else (a hand-written
  // "Smith, John" is a list to it, "@Rect(1 2 3 4)" a rectangle) reads back as the text written in
  // the file, unescaped by QSettings' rules.
  std::string get(std::string_view application, std::string_view section, std::string_view key,
                  std::string_view fallback) const override;
  void set(std::string_view application, std::string_view section, std::string_view key,
           std::string_view value) override;
  void remove(std::string_view application, std::string_view section, std::string_view key) override;

  // The file that holds the settings of one application.
  static std::string FilePath(std::string_view application);
};

}  // namespace fl
