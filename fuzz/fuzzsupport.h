#pragma once
// What the fuzz targets share: a fresh song as the program makes one, and a scratch file for the
// readers that take a path.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "document/current.h"
#include "document/songlists.h"
#include "platform/settingsstore.h"

namespace fl::fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void FreshSong(Document& doc, EditState& state) {
  static MemorySettingsStore settings;
  NewDocument(doc, state, settings, "Arial", 10);
}

// The input written to a file of this process's own, for readers that open a path. The file sits in
// /dev/shm when it exists, so that the disk is not worn.
inline std::filesystem::path ScratchFile(std::string_view bytes, const char* name) {
  static const std::filesystem::path folder = [] {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    base /= "fretloom-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(base);
    return base;
  }();
  const std::filesystem::path path = folder / name;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace fl::fuzz
