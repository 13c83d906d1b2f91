/*
 * Reads and writes the chord manager's kept values as texts through the settings store, and
 * computes where docking puts both windows. Each value is read as a number, and one that is
 * missing, unreadable or out of range keeps the default. IsPlaceableWindow then decides whether
 * the place that was read is applied. Floats are written as their shortest text.
 */
#include "tools/chords/chordmanagerstate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/numbertext.h"
#include "document/songlists.h"

namespace fl {

namespace chordstate_detail {

std::optional<double> NumberSetting(const SettingsStore& store, const char* section, const char* key) {
  const std::string text = store.get(kSettingsApplication, section, key, "");
  return common::ParseNumber(text);
}

std::string SingleText(float v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  // std::to_chars with no format gives the shortest text that reads back as the same float; on
  // failure "0" is written.
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string Lower(std::string s) {
  // Only ASCII letters are lowered, whatever the locale.
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

}  // namespace chordstate_detail

ChordManagerSettings ReadChordManagerSettings(const SettingsStore& store, const ChordManagerSettings& defaults) {
  using namespace chordstate_detail;
  ChordManagerSettings s = defaults;
  // The hand is not taken from defaults: without a readable setting it is false.
  s.LeftHanded = false;
  const std::string hand = Lower(store.get(kSettingsApplication, "Chords", "Lefthanded", "False"));
  if (hand == "true") {
    s.LeftHanded = true;
  } else if (const auto n = common::ParseNumber(hand)) {
    s.LeftHanded = *n != 0;
  }
  auto single = [&](const char* section, const char* key, float& field) {
    const auto v = NumberSetting(store, section, key);
    // A value beyond float range keeps the default instead of overflowing the cast; NaN fails the
    // comparison too.
    if (v && std::fabs(*v) <= std::numeric_limits<float>::max()) field = static_cast<float>(*v);
  };
  single("ChordWindowDetails", "Left", s.Left);
  single("AppIsRegistered", "TorF", s.Top);
  single("ChordWindowDetails2", "Left", s.Width);
  single("AppIsRegistered2", "TorF", s.Height);
  if (const auto dock = NumberSetting(store, "EnableAllFuncs", "TorF")) {
    const double r = std::nearbyint(*dock);
    // Example: "3.5" rounds to 4; "40000" lies outside std::int16_t and keeps the default.
    if (r >= std::numeric_limits<std::int16_t>::min() && r <= std::numeric_limits<std::int16_t>::max()) {
      s.DockNum = static_cast<std::int16_t>(r);
    }
  }
  return s;
}

bool IsPlaceableWindow(const ChordManagerSettings& s) {
  constexpr double kFarthest = 32768.0 * 15;  // twips
  auto within = [](double v, double low) { return v >= low && v <= kFarthest; };
  // 32768 × 15 = 491520 twips; NaN in any field fails both comparisons and makes the place
  // unplaceable.
  return within(s.Left, -kFarthest) && within(s.Top, -kFarthest) && within(s.Width, 1) && within(s.Height, 1);
}

void WriteChordManagerSettings(SettingsStore& store, const ChordManagerSettings& s) {
  using chordstate_detail::SingleText;
  store.set(kSettingsApplication, "EnableAllFuncs", "TorF", std::to_string(s.DockNum));
  store.set(kSettingsApplication, "ChordWindowDetails", "Left", SingleText(s.Left));
  store.set(kSettingsApplication, "AppIsRegistered", "TorF", SingleText(s.Top));
  store.set(kSettingsApplication, "ChordWindowDetails2", "Left", SingleText(s.Width));
  store.set(kSettingsApplication, "AppIsRegistered2", "TorF", SingleText(s.Height));
  store.set(kSettingsApplication, "Chords", "Lefthanded", s.LeftHanded ? "True" : "False");
}

DockPlacement DockWindows(int Side, double ScreenWidth, double ScreenHeight, const TwipRect& Main,
                          const TwipRect& Manager) {
  DockPlacement p{Main, Manager};
  const double sw = ScreenWidth, sh = ScreenHeight;
  if (Side == 1 || Side == 2) {
    double h = Manager.Height;
    // Example: on a screen 9000 high, a manager 6000 high is cut to 4500, and one 2000 high is
    // raised to 3500.
    if (h > sh / 2) h = sh / 2;
    if (h < 3500) h = 3500;
    h = std::nearbyint(h);
    const double mainHeight = std::max(std::nearbyint(sh - h), 600.0);
    if (Side == 1) {
      // Above: the main window starts under the manager and is 470 twips shorter, so the bottom
      // strip stays free.
      p.Main = {0, h, sw, mainHeight - 470};
      p.Manager = {0, 0, sw, h};
    } else {
      p.Main = {0, 0, sw, mainHeight};
      p.Manager = {0, mainHeight, sw, h};
    }
  } else if (Side == 3 || Side == 4) {
    double w = Manager.Width;
    if (w > sw / 2) w = sw / 2;
    if (w < 1100) w = 1100;
    w = std::nearbyint(w);
    if (Side == 3) {
      p.Main = {w, 0, sw - w, sh - 470};
      p.Manager = {0, 0, w, sh - 470};
    } else {
      p.Main = {0, 0, sw - w, sh - 470};
      p.Manager = {sw - w, 0, w, sh - 470};
    }
  }
  return p;
}

}  // namespace fl
