/*
 * Sets the in-memory settings to their defaults and writes the default song fonts and line colour
 * into the settings store. ApplyDefaultSettings holds every default, and DefaultSettings and
 * SetDefaultVars both go through it. A default changed there therefore reaches both the fallback
 * values and the first-start defaults.
 */
#include "mainwindow/core/settings.h"

#include "document/songlists.h"

namespace fl {

const std::array<DefaultInfoValue, 15> kDefaultInfoValues = {{
    {"GFONTCOLOR", "0"},
    {"GFONTBOLD", "False"},
    {"GFONTITALIC", "False"},
    {"GFONTNAME", "Times New Roman"},
    {"GFONTSIZE", "19"},
    {"GFONTSTRIKE", "False"},
    {"GFONTUNDERLINE", "False"},
    {"GNOTECOLOR", "0"},
    {"GNOTEBOLD", "False"},
    {"GNOTEITALIC", "False"},
    {"GNOTENAME", "Arial"},
    {"GNOTESIZE", "8"},
    {"GNOTESTRIKE", "False"},
    {"GNOTEUNDERLINE", "False"},
    {"COLOR3", "0"},
}};

void ApplyDefaultSettings(Settings& s) {
  // FtpBinaryMode, OutputDeviceId, OutputProgram, IncludeCopyrightWarning, LatestUpdateString,
  // AutoPageStretch and RecentFiles are not touched here.
  s.CheckDiaryOnStartup = false;
  s.ShowTips = true;
  s.MaxLineLength = 60;
  s.MetronomeOn = false;
  s.CountIn = true;
  s.CheckForUpdates = false;
  s.PlayNotesWhileTyping = true;
  s.AlwaysShowPercussionAssistant = true;
  // View > Toolbars > All, then Dock All; positions stay where they are.
  for (ToolbarState& t : s.Toolbars) {
    t.Visible = true;
    t.Docked = true;
    t.Height = kDockedToolbarHeight;
  }
  s.FtpPassword.clear();
  s.AutoScroll = true;
  s.FtpUser.clear();
  s.FtpAddress = "http://";
  s.PlayChordsOnLoad = true;
  s.ChordReverb = false;
  s.ScaleReverb = false;
  s.LoadFirstLesson = true;
  s.FollowPlayback = true;
  s.AlternatePlayback = false;
  s.HiPrecisionPlayback = true;
  s.RecommendStaffAddition = true;
  // These stay within the ranges of settings.h: one undo level keeps two steps, and 28 and 80 lie
  // in the MinTabX and MaxTabX ranges.
  s.UndoLevels = 1;
  s.MinTabX = 28;
  s.MaxTabX = 80;
  s.HideChordManagerAfterAdd = false;
  s.BendCoefficient = 7.9f;
  s.NormalVibratoBend = 4;
  s.WideVibratoBend = 12;
  s.VibratoCount = 6;
}

Settings DefaultSettings() {
  Settings s;
  ApplyDefaultSettings(s);
  return s;
}

void SetDefaultVars(Settings& settings, SettingsStore& store) {
  ApplyDefaultSettings(settings);
  // Each value goes to kDefaultInfoSection under its key, in array order.
  for (const DefaultInfoValue& v : kDefaultInfoValues) store.set(kSettingsApplication, kDefaultInfoSection, v.Key, v.Value);
}

}  // namespace fl
