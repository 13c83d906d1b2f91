#pragma once
// SettingsStore on one INI file per application: $XDG_CONFIG_HOME/<application>.conf
// (~/.config/<application>.conf when XDG_CONFIG_HOME is unset).
#include <string>

#include "platform/settingsstore.h"

namespace fl {

class QSettingsStore : public SettingsStore {
 public:
  std::string get(std::string_view application, std::string_view section, std::string_view key,
                  std::string_view fallback) const override;
  void set(std::string_view application, std::string_view section, std::string_view key,
           std::string_view value) override;
  void remove(std::string_view application, std::string_view section, std::string_view key) override;

  // The file that holds the settings of one application.
  static std::string FilePath(std::string_view application);
};

}  // namespace fl
