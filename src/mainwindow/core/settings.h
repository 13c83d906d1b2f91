#pragma once
// The program's settings: what the settings file FL4.ini keeps, in memory for the whole run.
//
// Every field starts at its start value (zero, false or empty, FtpBinaryMode 1), the state before
// the file is read. SetDefaultVars gives the settings their defaults; a few it leaves alone ("not
// set"). The file is read once at start-up and written at shutdown, and at a first start without a
// file (inifile.h).
#include <array>
#include <cstdint>
#include <string>

#include "platform/settingsstore.h"

namespace fl {

inline constexpr int kSettingsToolbarCount = 18;
inline constexpr int kRecentFileCount = 10;

// The kept state of one of the main window's eighteen toolbars.
struct ToolbarState {
  bool Visible = false;
  bool Docked = false;
  float Left = 0;   // main-window pixels; what a floating toolbar keeps
  float Top = 0;
  std::int16_t Height = 0;  // 25 docked, 41 floating
  bool operator==(const ToolbarState&) const = default;
};

inline constexpr std::int16_t kDockedToolbarHeight = 25;
inline constexpr std::int16_t kFloatingToolbarHeight = 41;

struct Settings {
  std::array<ToolbarState, kSettingsToolbarCount> Toolbars{};

  std::string FtpPassword;  // clear text in memory only; the file holds it protected
  std::string FtpUser;
  std::string FtpAddress;
  // 1 binary transfer, 0 text transfer. Starts at 1: a text-mode upload corrupts the enciphered
  // bytes of a document.
  std::uint8_t FtpBinaryMode = 1;
  bool PlayChordsOnLoad = false;
  bool ChordReverb = false;
  bool ScaleReverb = false;
  bool LoadFirstLesson = false;
  bool FollowPlayback = false;
  bool AlternatePlayback = false;  // kept in the file; nothing reads it
  bool HiPrecisionPlayback = false;
  bool RecommendStaffAddition = false;
  bool AlwaysShowPercussionAssistant = false;
  std::int16_t OutputDeviceId = 0;  // a position in the MIDI device list
  std::int16_t OutputProgram = 0;   // the bank sent before every program change (127, or 128: none)
  std::int16_t UndoLevels = 0;      // 0 to 8: the undo ring keeps UndoLevels + 1 steps
  bool HideChordManagerAfterAdd = false;
  bool IncludeCopyrightWarning = false;
  bool PlayNotesWhileTyping = false;
  std::string LatestUpdateString;  // kept as read, written back
  bool CheckForUpdates = false;    // kept as read, written back
  float BendCoefficient = 0;
  std::int16_t NormalVibratoBend = 0;
  std::int16_t WideVibratoBend = 0;
  std::int16_t VibratoCount = 0;
  bool MetronomeOn = false;
  bool CountIn = false;
  std::int16_t MaxLineLength = 0;  // 40 to 120
  bool CheckDiaryOnStartup = false;
  bool AutoScroll = false;
  bool ShowTips = false;
  bool AutoPageStretch = false;

  std::int16_t MinTabX = 0;  // 20 to 80: the smallest beat spacing before a row breaks
  std::int16_t MaxTabX = 0;  // 80 to 100: the largest beat spacing a bar is drawn with
  std::array<std::string, kRecentFileCount> RecentFiles{};  // entry 0 newest, "" free

  bool operator==(const Settings&) const = default;
};

// The ranges the options allow; a value read from the file is kept within them.
inline constexpr std::int16_t kMinTabXLow = 20, kMinTabXHigh = 80;
inline constexpr std::int16_t kMaxTabXLow = 80, kMaxTabXHigh = 100;
inline constexpr std::int16_t kUndoLevelsLow = 0, kUndoLevelsHigh = 8;
inline constexpr std::int16_t kMaxLineLengthLow = 40, kMaxLineLengthHigh = 120;

// The defaults, without the registry part: every toolbar shown and docked, and the values below.
// The settings SetDefaultVars leaves alone keep what they hold.
void ApplyDefaultSettings(Settings& settings);
// ApplyDefaultSettings on the start values: what a setting falls back to when its line of the file
// is missing or unreadable.
Settings DefaultSettings();

// The defaults, then the default fonts and line colour of new songs into DefaultInfo.
void SetDefaultVars(Settings& settings, SettingsStore& store);

// The fifteen DefaultInfo values SetDefaultVars writes, in the order it writes them.
struct DefaultInfoValue {
  const char* Key;
  const char* Value;
};
extern const std::array<DefaultInfoValue, 15> kDefaultInfoValues;

}  // namespace fl
