/*
 * Turns Settings into the positional lines of the settings file and back. Writing walks a fixed
 * order: header, toolbar visible and docked flags, the table of 32 setting lines, toolbar Left and
 * Top numbers, the two spacings, then the recent files. Each value therefore lands on its line
 * number, and reading looks each value up by the same numbers. kSettingLines ties each setting
 * line to a kind and a pointer to a Settings member, and the kind picks how the value is parsed,
 * checked, defaulted and written. A line that gives no usable value takes the DefaultSettings
 * value and is listed in the read report.
 */
#include "mainwindow/core/inifile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <variant>

#include "common/windows1252.h"
#include "docfile/atomicfile.h"
#include "document/numbers.h"

namespace fl {
namespace {

// Values start at byte index 44. A yes/no line's "[" and a value line's "|" stand at index 43, so
// a yes/no line's '1' or '0' sits at index 44.
constexpr std::size_t kKeyWidth = 43;  // the marker stands in column 44
// Passed to ReadWholeFile as the most bytes it will read.
constexpr std::size_t kMaxFileBytes = 1u << 20;
constexpr const char* kRule = "---------------------------------------------------------------|";

constexpr const char* kToolbarNames[kSettingsToolbarCount] = {
    "File",           "Input Toolbar",  "Note Editing",   "Sound",          "Note Misc",      "Beat Duration",
    "Cut Copy Paste", "Track",          "Note Effects 1", "Note Effects 2", "Note Effects 3", "Note Effects 4",
    "Chord 1",        "Chord 2",        "Chord 3",        "Bar 1",          "Bar 2",          "File Navigation"};

// A Range left at its defaults spans the whole int16 range, so clamping to it changes nothing.
struct Range {
  std::int16_t Low = std::numeric_limits<std::int16_t>::min();
  std::int16_t High = std::numeric_limits<std::int16_t>::max();
};

// One of the 32 setting lines: its key and where its value lives.
struct SettingLine {
  const char* Key;
  // YesNo and Truth both hold a bool: YesNo is written as a "[1]"/"[0]" marker, Truth as "|1"/"|0"
  // and read through ParseTruth.
  enum Kind { YesNo, Text, Password, Byte, Integer, Single, Truth } Kind;
  // The alternative held must match Kind, because reading and writing call std::get for the type
  // the kind implies, and std::get throws std::bad_variant_access on a mismatch.
  std::variant<bool Settings::*, std::string Settings::*, std::uint8_t Settings::*, std::int16_t Settings::*,
               float Settings::*>
      Field;
  // Read only for Integer lines, whose values are clamped into it: a "Levels of Undo" above
  // kUndoLevelsHigh is kept as kUndoLevelsHigh.
  Range Limits{};
};

const SettingLine kSettingLines[] = {
    {"FTP Server Password:", SettingLine::Password, &Settings::FtpPassword},
    {"FTP Server Username:", SettingLine::Text, &Settings::FtpUser},
    {"FTP Server Address:", SettingLine::Text, &Settings::FtpAddress},
    {"FTP Upload Mode (1=bin,0=asc):", SettingLine::Byte, &Settings::FtpBinaryMode},
    {"Play chords on load:", SettingLine::YesNo, &Settings::PlayChordsOnLoad},
    {"Chord Reverb On:", SettingLine::YesNo, &Settings::ChordReverb},
    {"Scale Reverb On:", SettingLine::YesNo, &Settings::ScaleReverb},
    {"Load First Lesson Automatically:(lessons)", SettingLine::YesNo, &Settings::LoadFirstLesson},
    {"Follow tab playback:", SettingLine::YesNo, &Settings::FollowPlayback},
    {"Alternate Playback Mode:", SettingLine::YesNo, &Settings::AlternatePlayback},
    {"HiPrecision Playback Mode:", SettingLine::YesNo, &Settings::HiPrecisionPlayback},
    {"Staff addition recommendation:", SettingLine::YesNo, &Settings::RecommendStaffAddition},
    {"Always show percussion assistant:", SettingLine::YesNo, &Settings::AlwaysShowPercussionAssistant},
    {"Output Device ID:", SettingLine::Integer, &Settings::OutputDeviceId},
    {"Output Program ID: (Controller)", SettingLine::Integer, &Settings::OutputProgram},
    {"Levels of Undo:", SettingLine::Integer, &Settings::UndoLevels, {kUndoLevelsLow, kUndoLevelsHigh}},
    {"Hide the chord manager after adding chords:", SettingLine::YesNo, &Settings::HideChordManagerAfterAdd},
    {"Include (C) warning in ASCII Files:", SettingLine::YesNo, &Settings::IncludeCopyrightWarning},
    {"Play notes as they are typed:", SettingLine::YesNo, &Settings::PlayNotesWhileTyping},
    {"Latest Update String:", SettingLine::Text, &Settings::LatestUpdateString},
    {"Check for updates on startup:", SettingLine::YesNo, &Settings::CheckForUpdates},
    {"Bend Coefficient:", SettingLine::Single, &Settings::BendCoefficient},
    {"Normal Vibrato Bend:", SettingLine::Integer, &Settings::NormalVibratoBend},
    {"Wide Vibrato Bend:", SettingLine::Integer, &Settings::WideVibratoBend},
    {"Vibrato Count:", SettingLine::Integer, &Settings::VibratoCount},
    {"Metronome:", SettingLine::Truth, &Settings::MetronomeOn},
    {"Count In:", SettingLine::Truth, &Settings::CountIn},
    {"Max Line Length: (ASCII/HTML)", SettingLine::Integer, &Settings::MaxLineLength,
     {kMaxLineLengthLow, kMaxLineLengthHigh}},
    {"Check Diary on Startup:", SettingLine::Truth, &Settings::CheckDiaryOnStartup},
    {"Auto Scroll:", SettingLine::Truth, &Settings::AutoScroll},
    {"Show Tips:", SettingLine::Truth, &Settings::ShowTips},
    {"Auto Page Stretch:", SettingLine::Truth, &Settings::AutoPageStretch},
};
// Keeps the table at 32 entries, the span from kFirstSettingLine (43) up to kFirstLeftLine (75).
static_assert(std::size(kSettingLines) == 32);

// First line numbers of each block, counted from 1: 7 + 18 = 25, 25 + 18 = 43, 43 + 32 = 75, and
// 75 + 2 × 18 = 111.
constexpr int kFirstToolbarLine = 7;
constexpr int kFirstDockedLine = 25;
constexpr int kFirstSettingLine = 43;
constexpr int kFirstLeftLine = 75;
constexpr int kMinTabXLine = 111;
constexpr int kMaxTabXLine = 112;
constexpr int kFirstRecentLine = 113;

// A key shorter than 43 characters is filled with blanks up to 43; a longer one is left as it is.
std::string Padded(std::string key) {
  if (key.size() < kKeyWidth) key.append(kKeyWidth - key.size(), ' ');
  return key;
}

// "Chord Reverb On:" (16 characters) gets 27 blanks and then "[1]", putting the '1' at index 44.
std::string YesNoLine(const std::string& key, bool value) { return Padded(key) + (value ? "[1]" : "[0]"); }
std::string ValueLine(const std::string& key, const std::string& value) { return Padded(key) + "|" + value; }

// A text value must stay on its line.
std::string OneLine(const std::string& text) {
  // Dropping CR and LF keeps one value from spilling onto the next line, which would shift every
  // later line number on reading.
  std::string out;
  for (char c : text) {
    if (c != '\r' && c != '\n') out += c;
  }
  return out;
}

// Callers pass output of FormatIniNumber or std::to_string, never empty, since front() needs a
// character: "28" becomes " 28 ", "-0.5" becomes "-0.5 ".
std::string PrintForm(const std::string& number) { return (number.front() == '-' ? "" : " ") + number + " "; }

// Index 4 with "Docked" gives "Note Misc Toolbar Docked:".
std::string ToolbarKey(int i, const char* what) { return std::string(kToolbarNames[i]) + " Toolbar " + what + ":"; }

// Parses with ParseNumber, rounds to a 16-bit whole number (no value when RoundToInt16 gives
// none), then clamps into limits.
std::optional<std::int16_t> ReadInteger(std::string_view text, Range limits) {
  const std::optional<double> value = ParseNumber(text);
  if (!value) return std::nullopt;
  const std::optional<std::int16_t> whole = RoundToInt16(*value);
  if (!whole) return std::nullopt;
  return std::clamp(*whole, limits.Low, limits.High);
}

// Non-finite values and magnitudes beyond the largest float give no value, so the cast to float
// never produces an infinity.
std::optional<float> ReadIniSingle(std::string_view text) {
  const std::optional<double> value = ParseNumber(text);
  if (!value || !std::isfinite(*value) || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*value);
}

// A text read from the file: UTF-8 as it stands, an older file's Windows-1252 bytes converted.
std::string Utf8Text(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

// Reads one setting line into s; false when the line gives no value (its default is then used).
bool ReadSettingLine(const SettingLine& line, const std::string& text, Settings& s, DataProtector& protector) {
  // A line of 43 characters or fewer has neither marker nor value, so the caller puts the default
  // in.
  if (text.size() < kKeyWidth + 1) return false;
  if (line.Kind == SettingLine::YesNo) {
    // Any '1' from the marker column on counts as yes: "[1]" is yes, "[0]" or blanks are no.
    s.*std::get<bool Settings::*>(line.Field) = text.find('1', kKeyWidth) != std::string::npos;
    return true;
  }
  // The line is cut at its byte column as written, and only then is the value taken as text: an older
  // file's Windows-1252 bytes in a damaged key would otherwise move the cut into the value, or into
  // the middle of a character.
  const std::string value = Utf8Text(text.substr(kKeyWidth + 1));
  switch (line.Kind) {
    case SettingLine::Text:
      // Any text, even an empty one, is taken as given.
      s.*std::get<std::string Settings::*>(line.Field) = value;
      return true;
    case SettingLine::Password: {
      std::string& field = s.*std::get<std::string Settings::*>(line.Field);
      if (IsProtectedForm(value)) {
        // A password protected for another user or machine does not open: it reads as empty.
        field = protector.Unprotect(value).value_or(std::string());
      } else {
        field = value;  // an older file's clear password; the next write protects it
      }
      // Both branches count as read, so a protected password that does not open is not listed as
      // defaulted.
      return true;
    }
    case SettingLine::Byte: {
      // Read against the full int16 range; anything outside 0-255, such as "300" or "-1", is then
      // refused and defaulted rather than clamped.
      const std::optional<std::int16_t> v = ReadInteger(value, {});
      if (!v || *v < 0 || *v > 255) return false;
      s.*std::get<std::uint8_t Settings::*>(line.Field) = static_cast<std::uint8_t>(*v);
      return true;
    }
    case SettingLine::Integer: {
      // Out-of-range integers are clamped, not refused; only text that does not parse, or a number
      // RoundToInt16 rejects, falls back to the default.
      const std::optional<std::int16_t> v = ReadInteger(value, line.Limits);
      if (!v) return false;
      s.*std::get<std::int16_t Settings::*>(line.Field) = *v;
      return true;
    }
    case SettingLine::Single: {
      const std::optional<float> v = ReadIniSingle(value);
      if (!v) return false;
      s.*std::get<float Settings::*>(line.Field) = *v;
      return true;
    }
    case SettingLine::Truth: {
      // Unlike a YesNo line, text that ParseTruth does not accept gives the default instead of
      // false.
      const std::optional<bool> v = ParseTruth(value);
      if (!v) return false;
      s.*std::get<bool Settings::*>(line.Field) = *v;
      return true;
    }
    // YesNo lines return before the switch; the case keeps every kind listed.
    case SettingLine::YesNo:
      break;
  }
  return false;
}

// std::visit copies whichever member the entry points at, so one call serves every kind.
void DefaultSettingLine(const SettingLine& line, Settings& s, const Settings& defaults) {
  std::visit([&](auto field) { s.*field = defaults.*field; }, line.Field);
}

// warning may be nullptr; it is only ever set here, never cleared.
std::string WriteSettingLine(const SettingLine& line, const Settings& s, DataProtector& protector,
                             std::string* warning) {
  switch (line.Kind) {
    case SettingLine::YesNo:
      return YesNoLine(line.Key, s.*std::get<bool Settings::*>(line.Field));
    case SettingLine::Text:
      return ValueLine(line.Key, OneLine(s.*std::get<std::string Settings::*>(line.Field)));
    case SettingLine::Password: {
      const std::string& clear = s.*std::get<std::string Settings::*>(line.Field);
      // An empty password is written empty without calling the protector, so it never raises the
      // warning.
      if (clear.empty()) return ValueLine(line.Key, "");
      const std::optional<std::string> token = protector.Protect(clear);
      // The clear text is never a fallback: a failed protection writes an empty value.
      if (!token && warning != nullptr) *warning = "the FTP password could not be protected and is not kept";
      return ValueLine(line.Key, token.value_or(std::string()));
    }
    case SettingLine::Byte:
      return ValueLine(line.Key, std::to_string(s.*std::get<std::uint8_t Settings::*>(line.Field)));
    case SettingLine::Integer:
      return ValueLine(line.Key, std::to_string(s.*std::get<std::int16_t Settings::*>(line.Field)));
    case SettingLine::Single:
      return ValueLine(line.Key, FormatIniNumber(s.*std::get<float Settings::*>(line.Field)));
    case SettingLine::Truth:
      return ValueLine(line.Key, s.*std::get<bool Settings::*>(line.Field) ? "1" : "0");
  }
  // Reached only for a Kind value outside the enum.
  return {};
}

// The file's lines as bytes, without their line ends.
std::vector<std::string> SplitLines(std::string_view bytes) {
  // Splits on LF and drops one CR just before it; any other CR stays in the line. "a\r\nb\r\n"
  // gives {"a", "b"}, and empty input gives no lines, since the loop stops once start reaches the
  // end.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

// exponent is the power of ten of the leading digit, and 6 - exponent decimals keep 7 significant
// digits. Take 7.9f, which is 7.900000095… as a double: exponent 0, 6 decimals, "7.900000",
// trimmed to "7.9". From 1e7 up, decimals turns negative, so the value is first rounded to a
// multiple of 10^(exponent-6): 123456789 gives unit 100 and "123456800".
std::string FormatIniNumber(float value) {
  // Zero, infinities and NaN all write "0", which also keeps log10 from ever seeing zero.
  if (!std::isfinite(value) || value == 0) return "0";
  double v = value;
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(v))));
  int decimals = 6 - exponent;
  if (decimals < 0) {
    const double unit = std::pow(10.0, -decimals);
    v = std::nearbyint(v / unit) * unit;
    decimals = 0;
  }
  // Room for any finite float in fixed notation: about 40 integer digits at the top of the range,
  // or about 50 decimals at the bottom.
  char buf[400];
  const auto result = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  std::string text(buf, result.ptr);
  // Trims only after a '.', so whole results such as "28" or "123456800" keep their zeros.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A result that reads as minus zero is written as "0".
  if (text == "-0") text = "0";
  return text;
}

std::string EncodeINISettings(const Settings& s, DataProtector& protector, std::string* warning) {
  std::vector<std::string> lines;
  lines.reserve(kIniLineCount);
  lines.insert(lines.end(), {"Fretloom 4 INI File", kRule, "1 = Yes, 0 = No.", "Do not delete any part of this file.",
                             kRule, ""});
  for (int i = 0; i < kSettingsToolbarCount; ++i) lines.push_back(YesNoLine(ToolbarKey(i, "Visible"), s.Toolbars[i].Visible));
  for (int i = 0; i < kSettingsToolbarCount; ++i) lines.push_back(YesNoLine(ToolbarKey(i, "Docked"), s.Toolbars[i].Docked));
  for (const SettingLine& line : kSettingLines) lines.push_back(WriteSettingLine(line, s, protector, warning));
  for (const ToolbarState& t : s.Toolbars) lines.push_back(PrintForm(FormatIniNumber(t.Left)));
  for (const ToolbarState& t : s.Toolbars) lines.push_back(PrintForm(FormatIniNumber(t.Top)));
  lines.push_back(PrintForm(std::to_string(s.MinTabX)));
  lines.push_back(PrintForm(std::to_string(s.MaxTabX)));
  for (const std::string& path : s.RecentFiles) {
    // A path with a line break would split into two lines and shift every line after it, so it is
    // written as an empty entry.
    lines.push_back(path.find_first_of("\r\n") == std::string::npos ? path : std::string());
  }
  std::string out;
  // Every line, the last included, ends in CR LF.
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

IniReadReport DecodeINISettings(std::string_view bytes, Settings& s, DataProtector& protector) {
  IniReadReport report;
  // Found is true even for empty bytes, which LoadINISettings passes after a failed read.
  report.Found = true;
  const std::vector<std::string> lines = SplitLines(bytes);
  report.Lines = static_cast<int>(lines.size());
  const Settings defaults = DefaultSettings();
  // Line numbers count from 1; past the end of the file the lambda gives nullptr, which every
  // block treats as a missing value.
  auto line = [&](int number) -> const std::string* {
    return number <= static_cast<int>(lines.size()) ? &lines[static_cast<std::size_t>(number - 1)] : nullptr;
  };
  auto defaulted = [&](int number) { report.Defaulted.push_back(number); };

  for (int i = 0; i < kSettingsToolbarCount; ++i) {
    ToolbarState& t = s.Toolbars[i];
    const std::string* visible = line(kFirstToolbarLine + i);
    // The line needs at least 44 characters, marker column included; any '1' from there on is yes.
    if (visible != nullptr && visible->size() > kKeyWidth) {
      t.Visible = visible->find('1', kKeyWidth) != std::string::npos;
    } else {
      t.Visible = defaults.Toolbars[i].Visible;
      defaulted(kFirstToolbarLine + i);
    }
  }
  for (int i = 0; i < kSettingsToolbarCount; ++i) {
    ToolbarState& t = s.Toolbars[i];
    const std::string* docked = line(kFirstDockedLine + i);
    if (docked != nullptr && docked->size() > kKeyWidth) {
      t.Docked = docked->find('1', kKeyWidth) != std::string::npos;
    } else {
      t.Docked = defaults.Toolbars[i].Docked;
      defaulted(kFirstDockedLine + i);
    }
    // Height is not stored in the file; it follows from Docked each time the file is read.
    t.Height = t.Docked ? kDockedToolbarHeight : kFloatingToolbarHeight;
  }
  for (std::size_t k = 0; k < std::size(kSettingLines); ++k) {
    const int number = kFirstSettingLine + static_cast<int>(k);
    const std::string* text = line(number);
    // A missing line, or one ReadSettingLine refuses, puts back that setting's default alone; the
    // other settings still read.
    if (text == nullptr || !ReadSettingLine(kSettingLines[k], *text, s, protector)) {
      DefaultSettingLine(kSettingLines[k], s, defaults);
      defaulted(number);
    }
  }
  for (int i = 0; i < 2 * kSettingsToolbarCount; ++i) {
    const int number = kFirstLeftLine + i;
    ToolbarState& t = s.Toolbars[static_cast<std::size_t>(i % kSettingsToolbarCount)];
    float& field = i < kSettingsToolbarCount ? t.Left : t.Top;
    const std::string* text = line(number);
    const std::optional<float> v = text != nullptr ? ReadIniSingle(*text) : std::nullopt;
    if (v) {
      field = *v;
    } else {
      const ToolbarState& d = defaults.Toolbars[static_cast<std::size_t>(i % kSettingsToolbarCount)];
      field = i < kSettingsToolbarCount ? d.Left : d.Top;
      defaulted(number);
    }
  }
  // MinTabX and MaxTabX are whole numbers clamped into their own ranges, unlike the Left and Top
  // floats.
  const struct {
    int Number;
    std::int16_t Settings::* Field;
    Range Limits;
  } spacings[] = {{kMinTabXLine, &Settings::MinTabX, {kMinTabXLow, kMinTabXHigh}},
                  {kMaxTabXLine, &Settings::MaxTabX, {kMaxTabXLow, kMaxTabXHigh}}};
  for (const auto& spacing : spacings) {
    const std::string* text = line(spacing.Number);
    const std::optional<std::int16_t> v = text != nullptr ? ReadInteger(*text, spacing.Limits) : std::nullopt;
    if (v) {
      s.*spacing.Field = *v;
    } else {
      s.*spacing.Field = defaults.*spacing.Field;
      defaulted(spacing.Number);
    }
  }
  // Recent-file entries never count as defaulted; a missing or unusable line just empties the
  // entry.
  for (int i = 0; i < kRecentFileCount; ++i) {
    const std::string* text = line(kFirstRecentLine + i);
    // A line break cannot be part of a path the list keeps.
    s.RecentFiles[static_cast<std::size_t>(i)] =
        text != nullptr && text->find('\r') == std::string::npos ? Utf8Text(*text) : std::string();
  }
  return report;
}

IniReadReport LoadINISettings(const std::filesystem::path& file, Settings& settings, DataProtector& protector) {
  std::string bytes;
  const FileReadResult read = ReadWholeFile(file.string(), kMaxFileBytes, bytes);
  // A missing file, or a path that is not a file, leaves settings untouched and reports Found
  // false.
  if (read.Outcome == FileReadResult::Status::Missing || read.Outcome == FileReadResult::Status::NotAFile)
    return IniReadReport{};
  // Any other failed read decodes as an empty file: Found stays true, Lines is 0 and every line is
  // defaulted.
  if (read.Outcome != FileReadResult::Status::Ok) bytes.clear();
  return DecodeINISettings(bytes, settings, protector);
}

bool SaveINISettings(const std::filesystem::path& file, const Settings& settings, DataProtector& protector,
                     std::ostream& errors) {
  std::string warning;
  const std::string bytes = EncodeINISettings(settings, protector, &warning);
  // A password that could not be protected is only reported; the other settings are still written,
  // and the function can still return true.
  if (!warning.empty()) errors << "fl404: " << warning << "\n";
  // An empty result means the write succeeded; anything else is the reason it did not.
  const std::string failure = WriteFileAtomically(file.string(), bytes);
  if (!failure.empty()) {
    errors << "fl404: the settings were not saved to " << file.string() << ": " << failure << "\n";
    return false;
  }
  return true;
}

}  // namespace fl
