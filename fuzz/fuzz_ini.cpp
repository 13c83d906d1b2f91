// The program's settings file (FL4.ini).
#include <optional>

#include "fuzzsupport.h"
#include "mainwindow/core/inifile.h"
#include "platform/dataprotector.h"

namespace {
// A protector without a key: every protected text stays closed.
class NoKey : public fl::DataProtector {
 public:
  std::optional<std::string> Protect(std::string_view) override { return std::nullopt; }
  std::optional<std::string> Unprotect(std::string_view) override { return std::nullopt; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fl::Settings settings;
  NoKey protector;
  (void)fl::DecodeINISettings(fl::fuzz::Bytes(data, size), settings, protector);
  return 0;
}
