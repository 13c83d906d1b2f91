/*
 * Reads and writes the song defaults in the settings section kDefaultInfoSection. PageReader reads
 * one key at a time and overwrites its target only when the key is present and its text converts,
 * so ReadSongDefaults first sets the page's own values and then lets present keys replace them.
 * SaveSongDefaults writes every key back unconditionally, in each value's text form. Tempo texts
 * pass through TempoOfText, which ValidDefaultTempo and DefaultTempo use to fall back to 120.
 */
#include "editing/songdefaults.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/helpers.h"
#include "common/numbertext.h"
#include "document/numbers.h"
#include "document/songlists.h"
#include "document/truth.h"

namespace fl {

namespace songdefaultkeys {

// The seven key names of one font; the header font uses the GFONT keys and the body font the GNOTE
// keys.
struct FontKeys {
  const char* Color;
  const char* Bold;
  const char* Italic;
  const char* Name;
  const char* Size;
  const char* Strike;
  const char* Underline;
};
constexpr FontKeys kHeaderKeys = {"GFONTCOLOR", "GFONTBOLD", "GFONTITALIC", "GFONTNAME",
                                  "GFONTSIZE",  "GFONTSTRIKE", "GFONTUNDERLINE"};
constexpr FontKeys kBodyKeys = {"GNOTECOLOR", "GNOTEBOLD", "GNOTEITALIC", "GNOTENAME",
                                "GNOTESIZE",  "GNOTESTRIKE", "GNOTEUNDERLINE"};
// Key kTextKeys[k] holds SongDefaults::Texts[k].
constexpr std::array<const char*, 8> kTextKeys = {"1", "2", "3", "4", "5", "6", "7", "8"};
constexpr const char* kDefaultTempoText = "120";

// Every reader method leaves its target untouched on a missing key or a failed conversion, so the
// caller must preset each target.
class PageReader {
 public:
  explicit PageReader(const SettingsStore& store) : store_(store) {}

  std::optional<std::string> Raw(const char* key) const {
    // The store has no "absent" answer of its own: a fallback no value can equal tells.
    static const std::string kAbsent(1, '\0');
    std::string value = store_.get(kSettingsApplication, kDefaultInfoSection, key, kAbsent);
    if (value == kAbsent) return std::nullopt;
    return value;
  }
  // The number is rounded to a 32-bit integer; when RoundToInt32 gives no value, the colour keeps
  // its old value.
  void Colour(const char* key, std::int32_t& into) const {
    if (auto v = Number(key)) {
      if (auto r = RoundToInt32(*v)) into = *r;
    }
  }
  // The text is converted by ParseTruth; text it gives no answer for leaves the flag unchanged.
  void Flag(const char* key, bool& into) const {
    if (auto raw = Raw(key)) {
      if (auto b = ParseTruth(*raw)) into = *b;
    }
  }
  void Text(const char* key, std::string& into) const {
    if (auto raw = Raw(key)) into = *raw;
  }
  void Real(const char* key, double& into) const {
    if (auto v = Number(key)) into = *v;
  }
  // Used for the row spacing: the number must round to a 16-bit integer, or the old value stays.
  void Whole(const char* key, std::int16_t& into) const {
    if (auto v = Number(key)) {
      if (auto r = RoundToInt16(*v)) into = *r;
    }
  }
  // The seven keys are read independently, so a font with only some keys present keeps the preset
  // values for the rest.
  void Font(const FontKeys& keys, FontChoice& into) const {
    Colour(keys.Color, into.Color);
    Flag(keys.Bold, into.Bold);
    Flag(keys.Italic, into.Italic);
    Text(keys.Name, into.Name);
    Real(keys.Size, into.Size);
    Flag(keys.Strike, into.Strikethrough);
    Flag(keys.Underline, into.Underline);
  }

 private:
  std::optional<double> Number(const char* key) const {
    if (auto raw = Raw(key)) return ParseNumber(*raw);
    return std::nullopt;
  }
  const SettingsStore& store_;
};

// Font styles are written as "True"/"False"; the three check boxes use CheckValue's "1"/"0".
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
const char* CheckValue(bool b) { return b ? "1" : "0"; }

void SaveFont(SettingsStore& store, const FontKeys& keys, const FontChoice& font) {
  const auto put = [&store](const char* key, const std::string& value) {
    store.set(kSettingsApplication, kDefaultInfoSection, key, value);
  };
  put(keys.Color, std::to_string(font.Color));
  put(keys.Bold, TrueFalse(font.Bold));
  put(keys.Italic, TrueFalse(font.Italic));
  put(keys.Name, font.Name);
  put(keys.Size, ShortNumberText(font.Size));
  put(keys.Strike, TrueFalse(font.Strikethrough));
  put(keys.Underline, TrueFalse(font.Underline));
}

// std::to_chars without a precision gives the shortest text that reads back as the same value, and
// it is independent of the locale, so the decimal point is always '.'. The zero test turns minus
// zero into "0" rather than "-0". Sixty-four characters hold any double's shortest form.
template <typename T>
std::string ShortestText(T value) {
  if (value == 0) return "0";  // also minus zero
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace songdefaultkeys

namespace sdk = songdefaultkeys;

std::string ShortNumberText(double value) { return sdk::ShortestText(value); }
std::string ShortNumberText(float value) { return sdk::ShortestText(value); }

// The braced values follow FontChoice's member order: Bold, Italic, Name, Size, Strikethrough,
// Underline, Color.
FontChoice FontChoiceOf(const FontInfo& font) {
  return FontChoice{IsTrue(font.Bold),      IsTrue(font.Italic),    font.Name, static_cast<double>(font.Size),
                    IsTrue(font.Strikethrough), IsTrue(font.Underline), font.Color};
}

// A size that RoundToInt16 cannot represent becomes 0.
FontInfo FontInfoOf(const FontChoice& font) {
  FontInfo info;
  info.Bold = ToTruth(font.Bold);
  info.Italic = ToTruth(font.Italic);
  info.Name = font.Name;
  info.Size = RoundToInt16(font.Size).value_or(0);
  info.Strikethrough = ToTruth(font.Strikethrough);
  info.Underline = ToTruth(font.Underline);
  info.Color = font.Color;
  return info;
}

// Only the two font names and sizes are preset here; row spacing 100, tempo "60", chord charts on
// and the other flags come from SongDefaults' member initializers. The tempo is read as raw text
// and is not tested until it is saved.
SongDefaults ReadSongDefaults(const SettingsStore& store, const std::string& DefaultHeaderFontName,
                              double DefaultHeaderFontSize) {
  SongDefaults d;
  d.HeaderFont.Name = DefaultHeaderFontName;
  d.HeaderFont.Size = DefaultHeaderFontSize;
  d.BodyFont.Name = "Arial";
  d.BodyFont.Size = 8;
  const sdk::PageReader read(store);
  read.Font(sdk::kHeaderKeys, d.HeaderFont);
  read.Font(sdk::kBodyKeys, d.BodyFont);
  read.Colour("COLOR3", d.LineColor);
  for (std::size_t k = 0; k < d.Texts.size(); ++k) read.Text(sdk::kTextKeys[k], d.Texts[k]);
  read.Flag("9", d.Shuffle);
  read.Flag("10", d.AlwaysDrawChordCharts);
  read.Whole("11", d.RowSpacing);
  read.Text("12", d.Tempo);
  read.Flag("13", d.AlwaysDrawHeaders);
  return d;
}

// Three tests apply in order. First, IsNumberAbove rejects "0" and text that is not a number.
// Next, "1e39" exceeds the float maximum and is refused. Last, "1e-50" passes the first test but
// becomes 0 as a float, so the final check refuses it.
std::optional<float> TempoOfText(std::string_view text) {
  if (!IsNumberAbove(text, 0)) return std::nullopt;
  const auto value = common::ParseNumber(text);
  if (!value || *value > std::numeric_limits<float>::max()) return std::nullopt;
  const float tempo = static_cast<float>(*value);
  // A positive number so small that single precision holds no more of it than 0 is no tempo.
  if (!(tempo > 0)) return std::nullopt;
  return tempo;
}

// A valid text is kept exactly as given rather than reformatted.
std::string ValidDefaultTempo(std::string_view text) {
  return TempoOfText(text) ? std::string(text) : std::string(sdk::kDefaultTempoText);
}

// The tempo is validated before it is written, so a typed "abc" is stored as "120".
void SaveSongDefaults(SettingsStore& store, const SongDefaults& d) {
  const auto put = [&store](const char* key, const std::string& value) {
    store.set(kSettingsApplication, kDefaultInfoSection, key, value);
  };
  sdk::SaveFont(store, sdk::kHeaderKeys, d.HeaderFont);
  sdk::SaveFont(store, sdk::kBodyKeys, d.BodyFont);
  const std::string tempo = ValidDefaultTempo(d.Tempo);
  put("COLOR3", std::to_string(d.LineColor));
  for (std::size_t k = 0; k < d.Texts.size(); ++k) put(sdk::kTextKeys[k], d.Texts[k]);
  put("9", sdk::CheckValue(d.Shuffle));
  put("10", sdk::CheckValue(d.AlwaysDrawChordCharts));
  put("13", sdk::CheckValue(d.AlwaysDrawHeaders));
  put("11", std::to_string(d.RowSpacing));
  put("12", tempo);
}

// A missing key reads as "120", and a stored text that is no tempo also becomes "120".
std::string DefaultTempoText(const SettingsStore& store) {
  return ValidDefaultTempo(store.get(kSettingsApplication, kDefaultInfoSection, "12", sdk::kDefaultTempoText));
}

float DefaultTempo(const SettingsStore& store) { return TempoOfText(DefaultTempoText(store)).value_or(120.0f); }

}  // namespace fl
