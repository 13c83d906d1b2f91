/*
 * Keeps every value in a map keyed by copies of the application, section and key strings, compared
 * byte for byte, so names are case-sensitive.
 */
#include "platform/settingsstore.h"

namespace fl {

std::string MemorySettingsStore::get(std::string_view application, std::string_view section,
                                     std::string_view key, std::string_view fallback) const {
  if (key.empty()) return std::string(fallback);
  auto it = values_.find({std::string(application), std::string(section), std::string(key)});
  return it == values_.end() ? std::string(fallback) : it->second;
}

void MemorySettingsStore::set(std::string_view application, std::string_view section, std::string_view key,
                              std::string_view value) {
  if (key.empty()) return;
  values_[{std::string(application), std::string(section), std::string(key)}] = std::string(value);
}

void MemorySettingsStore::remove(std::string_view application, std::string_view section,
                                 std::string_view key) {
  // No empty-key check is needed here: set never stores an empty key, so erasing one finds
  // nothing.
  values_.erase({std::string(application), std::string(section), std::string(key)});
}

bool MemorySettingsStore::contains(std::string_view application, std::string_view section,
                                   std::string_view key) const {
  // Tells a stored empty value apart from an absent key, which get cannot do.
  return values_.count({std::string(application), std::string(section), std::string(key)}) != 0;
}

}  // namespace fl
