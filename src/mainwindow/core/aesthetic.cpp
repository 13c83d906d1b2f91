/*
 * Reads and writes the fretboard picture and colour as decimal text in the settings store. Values
 * that cannot be read keep the Aesthetic defaults.
 */
#include "mainwindow/core/aesthetic.h"

#include <string>

#include "document/numbers.h"
#include "document/songlists.h"

namespace fl {

Aesthetic LoadAesthetic(const SettingsStore& store) {
  Aesthetic a;
  // The fallback texts match the defaults: "0" for the picture and 16777215 (0xFFFFFF) for the
  // colour.
  const std::optional<double> picture = ParseNumber(store.get(kSettingsApplication, kAestheticSection, "DONOTCHANGE1", "0"));
  const std::optional<double> colour =
      ParseNumber(store.get(kSettingsApplication, kAestheticSection, "DONOTCHANGE2", "16777215"));
  if (picture) {
    const std::optional<std::int16_t> p = RoundToInt16(*picture);
    // A picture outside 0 to 2 leaves the default 0. Unlike the picture, any colour that rounds to
    // an int32 is taken.
    if (p && *p >= 0 && *p <= 2) a.FretboardPicture = *p;
  }
  if (colour) {
    const std::optional<std::int32_t> c = RoundToInt32(*colour);
    if (c) a.FretboardColour = *c;
  }
  return a;
}

void SaveAesthetic(SettingsStore& store, const Aesthetic& a) {
  store.set(kSettingsApplication, kAestheticSection, "DONOTCHANGE1", std::to_string(a.FretboardPicture));
  store.set(kSettingsApplication, kAestheticSection, "DONOTCHANGE2", std::to_string(a.FretboardColour));
}

}  // namespace fl
