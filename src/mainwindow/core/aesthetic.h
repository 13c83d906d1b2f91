#pragma once
// The fretboard panel's picture and string colour, kept per user in the settings store (section
// AESTHETIC of Fretloom4, decimal text).
#include <cstdint>

#include "platform/settingsstore.h"

namespace fl {

struct Aesthetic {
  std::int16_t FretboardPicture = 0;       // 0 to 2
  std::int32_t FretboardColour = 0xFFFFFF;  // white
  bool operator==(const Aesthetic&) const = default;
};

inline constexpr const char* kAestheticSection = "AESTHETIC";

// Missing or unreadable values give 0 and white; a picture outside 0..2 gives 0.
Aesthetic LoadAesthetic(const SettingsStore& store);
void SaveAesthetic(SettingsStore& store, const Aesthetic& aesthetic);

}  // namespace fl
