#pragma once
// Per-user settings, addressed by application, section and key; every value is text. Names are
// case-sensitive. An empty key names no value: get gives the fallback, set and remove do nothing.
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace fl {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored text, or fallback when the key is absent.
  virtual std::string get(std::string_view application, std::string_view section, std::string_view key,
                          std::string_view fallback) const = 0;
  virtual void set(std::string_view application, std::string_view section, std::string_view key,
                   std::string_view value) = 0;
  virtual void remove(std::string_view application, std::string_view section, std::string_view key) = 0;
};

// A store that lives in memory only, for tests.
class MemorySettingsStore : public SettingsStore {
 public:
  std::string get(std::string_view application, std::string_view section, std::string_view key,
                  std::string_view fallback) const override;
  void set(std::string_view application, std::string_view section, std::string_view key,
           std::string_view value) override;
  void remove(std::string_view application, std::string_view section, std::string_view key) override;

  bool contains(std::string_view application, std::string_view section, std::string_view key) const;
  std::size_t size() const { return values_.size(); }

 private:
  using Address = std::tuple<std::string, std::string, std::string>;
  std::map<Address, std::string> values_;
};

}  // namespace fl
