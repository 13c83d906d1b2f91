// The install manifest the uninstaller reads.
#include "fuzzsupport.h"
#include "install/installmanifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto manifest = fl::InstallManifest::FromText(fl::fuzz::Bytes(data, size));
  if (manifest) (void)manifest->ToText();
  return 0;
}
