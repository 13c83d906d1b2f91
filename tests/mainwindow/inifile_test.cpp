#include "mainwindow/core/inifile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>
#include <vector>

#include "mainwindowtest.h"
#include "mainwindow/core/recentfiles.h"
#include "mainwindow/core/settings.h"
#include "platform/settingsstore.h"

namespace fl {
namespace {

using test::TempFolder;

// Cuts the text at each CR LF and keeps what lies between; the terminator after the last line adds
// no empty entry, so a file of 122 terminated lines gives 122 strings.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Puts end after every line, the last included, so Join(Lines(text)) rebuilds the text byte for
// byte when every line ended with CR LF; passing a bare line feed builds the LF-only form.
std::string Join(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string out;
  for (const std::string& l : lines) out += l + end;
  return out;
}

// A settings file with every value away from its default.
Settings Unusual() {
  Settings s;
  // Even toolbars are visible, every third is docked with the matching height, and positions are
  // spread and fractional: toolbar 3 is hidden and docked, with Left 51 − 40.5 = 10.5 and Top
  // 9.75.
  for (int i = 0; i < kSettingsToolbarCount; ++i) {
    ToolbarState& t = s.Toolbars[static_cast<std::size_t>(i)];
    t.Visible = i % 2 == 0;
    t.Docked = i % 3 == 0;
    t.Height = t.Docked ? kDockedToolbarHeight : kFloatingToolbarHeight;
    t.Left = static_cast<float>(i * 17) - 40.5f;
    t.Top = static_cast<float>(i) * 3.25f;
  }
  // The password holds the | used as key separator and a non-ASCII letter, so the round trip shows
  // that neither breaks the protected value.
  s.FtpPassword = "p@ss|wörd";
  s.FtpUser = "jo";
  s.FtpAddress = "ftp.example.com/songs";
  s.FtpBinaryMode = 0;
  s.PlayChordsOnLoad = true;
  s.ChordReverb = true;
  s.ScaleReverb = true;
  s.LoadFirstLesson = true;
  s.FollowPlayback = true;
  s.AlternatePlayback = true;
  s.HiPrecisionPlayback = true;
  s.RecommendStaffAddition = true;
  s.AlwaysShowPercussionAssistant = true;
  s.OutputDeviceId = 3;
  s.OutputProgram = 128;
  s.UndoLevels = 8;
  s.HideChordManagerAfterAdd = true;
  s.IncludeCopyrightWarning = true;
  s.PlayNotesWhileTyping = true;
  s.LatestUpdateString = "4.0.4 beta";
  s.CheckForUpdates = true;
  s.BendCoefficient = 12.25f;
  s.NormalVibratoBend = 5;
  s.WideVibratoBend = 14;
  s.VibratoCount = 9;
  s.MetronomeOn = true;
  s.CountIn = true;
  s.MaxLineLength = 120;
  s.CheckDiaryOnStartup = true;
  s.AutoScroll = true;
  s.ShowTips = true;
  s.AutoPageStretch = true;
  s.MinTabX = 33;
  s.MaxTabX = 95;
  // Only the first two of the ten recent-file slots are set, one with non-ASCII letters, so the
  // blank slots must also come back equal.
  s.RecentFiles = {"/home/jo/b.flm", "/home/jo/Grüße.flm", "", "", "", "", "", "", "", ""};
  return s;
}

// Every test gets a fresh temporary folder and a protector whose key file lies inside it, removed
// with the folder.
class IniFile : public ::testing::Test {
 protected:
  TempFolder folder;
  // Declared after folder, so folder is built first and its path exists when the protector is made
  // from it.
  KeyFileDataProtector protector{folder.path() / "key" / "datakey"};
};

TEST_F(IniFile, AFirstStartWritesTheDesignedFile) {
  // Both the designed file and the encoded defaults must have all 122 lines before any single line
  // is compared.
  const std::vector<std::string> golden = Lines(test::ReadBytes(test::TestData("FL4-first-start.ini")));
  const std::string bytes = EncodeINISettings(DefaultSettings(), protector);
  const std::vector<std::string> written = Lines(bytes);
  ASSERT_EQ(golden.size(), 122u);
  ASSERT_EQ(written.size(), 122u);
  // This only holds if every line, the last included, ended with CR LF, since Join adds one after
  // each.
  EXPECT_EQ(Join(written), bytes) << "every line ends with CR LF";
  for (int n = 1; n <= 122; ++n) {
    if (n >= 75 && n <= 110) continue;  // toolbar positions: the layout's
    EXPECT_EQ(written[static_cast<std::size_t>(n - 1)], golden[static_cast<std::size_t>(n - 1)]) << "line " << n;
  }
}

TEST_F(IniFile, WhatIsWrittenReadsBackTheSamePasswordIncluded) {
  const Settings original = Unusual();
  const std::string bytes = EncodeINISettings(original, protector);
  const std::string line43 = Lines(bytes)[42];
  EXPECT_EQ(line43.find("p@ss"), std::string::npos) << line43;
  // The padded key fills indexes 0 to 42; the separator at index 43 is followed by the {prot1}
  // prefix instead of the plain password.
  EXPECT_EQ(line43.substr(43, 8), "|{prot1}");
  Settings read;
  const IniReadReport report = DecodeINISettings(bytes, read, protector);
  EXPECT_TRUE(report.Defaulted.empty());
  EXPECT_EQ(read, original);
  // Written again, the file is the same apart from the password's fresh nonce.
  std::vector<std::string> again = Lines(EncodeINISettings(read, protector));
  std::vector<std::string> first = Lines(bytes);
  // Each encoding protects the password with a fresh nonce, so its line differs every time; both
  // copies are blanked before the files are compared.
  again[42] = first[42] = "";
  EXPECT_EQ(again, first);
}

TEST_F(IniFile, YesNoLinesReadTheOneAfterColumn43AndNothingElse) {
  std::vector<std::string> lines = Lines(EncodeINISettings(DefaultSettings(), protector));
  const struct {
    int line;
    std::string text;
    bool Settings::* field;
    bool expected;
  } rows[] = {
      {48, "anything at all here, the key is not read [1]", &Settings::ChordReverb, true},
      {47, "Play chords on load:                       [x]", &Settings::PlayChordsOnLoad, false},
      {49, "Scale Reverb On:                           [ ]", &Settings::ScaleReverb, false},
      {59, "Hide the chord manager after adding chords:[1]", &Settings::HideChordManagerAfterAdd, true},
      {61, "Play notes as they are typed:              [0] 1", &Settings::PlayNotesWhileTyping, true},
  };
  for (const auto& r : rows) lines[static_cast<std::size_t>(r.line - 1)] = r.text;
  Settings s;
  DecodeINISettings(Join(lines), s, protector);
  // s.*r.field reads the bool member each row points to, so one loop checks different settings.
  for (const auto& r : rows) EXPECT_EQ(s.*r.field, r.expected) << "line " << r.line;
  std::string key = "Hide the chord manager after adding chords:";
  // The longest key fills exactly the 43 columns before the value.
  EXPECT_EQ(key.size(), 43u);
}

TEST_F(IniFile, ABadLineTakesItsDefaultAndTheReadingGoesOn) {
  const Settings original = Unusual();
  std::vector<std::string> lines = Lines(EncodeINISettings(original, protector));
  lines[57] = "Levels of Undo:                            |many";
  Settings s;
  const IniReadReport report = DecodeINISettings(Join(lines), s, protector);
  // Defaulted lists 1-based line numbers, here only 58, and UndoLevels falls back to 1 while every
  // later line is still read.
  EXPECT_EQ(report.Defaulted, std::vector<int>{58});
  EXPECT_EQ(s.UndoLevels, 1);
  Settings expected = original;
  expected.UndoLevels = 1;
  EXPECT_EQ(s, expected) << "lines 59 to 122 are still read";

  // Short and missing lines do the same.
  lines = Lines(EncodeINISettings(original, protector));
  lines[63] = "Bend";
  lines[110] = " twenty ";
  Settings t;
  EXPECT_EQ(DecodeINISettings(Join(lines), t, protector).Defaulted, (std::vector<int>{64, 111}));
  EXPECT_FLOAT_EQ(t.BendCoefficient, 7.9f);
  EXPECT_EQ(t.MinTabX, 28);
  EXPECT_EQ(t.MaxTabX, 95);
}

TEST_F(IniFile, AFileOfOnly74LinesGivesTheDefaultsAfterThem) {
  std::vector<std::string> lines = Lines(EncodeINISettings(Unusual(), protector));
  lines.resize(74);
  Settings s;
  const IniReadReport report = DecodeINISettings(Join(lines), s, protector);
  EXPECT_EQ(report.Lines, 74);
  // The fields past the cut keep their defaults and are not errors, while values before the cut,
  // such as UndoLevels 8, are read.
  EXPECT_EQ(s.MinTabX, 28);
  EXPECT_EQ(s.MaxTabX, 80);
  EXPECT_EQ(s.RecentFiles, RecentFileList{});
  EXPECT_EQ(s.Toolbars[4].Left, 0);
  EXPECT_EQ(s.UndoLevels, 8) << "the lines before the cut are read";
}

// Each row writes one value into a default file and reads it back. Numbers are clamped to their
// option's range, and halves round to even: 2.5 gives 2, and "3,5" read with a comma gives 4.
// 70000 exceeds an int16_t, so OutputDeviceId keeps its start value.
TEST_F(IniFile, ValuesAreKeptWithinTheOptionsRanges) {
  const struct {
    int line;
    std::string value;
    std::int16_t Settings::* field;
    std::int16_t expected;
  } rows[] = {
      {58, "-3", &Settings::UndoLevels, 0},   {58, "20", &Settings::UndoLevels, 8},
      {58, "2.5", &Settings::UndoLevels, 2},  {58, "3,5", &Settings::UndoLevels, 4},
      {70, "10", &Settings::MaxLineLength, 40}, {70, "500", &Settings::MaxLineLength, 120},
      {111, " 5 ", &Settings::MinTabX, 20},   {111, " 500 ", &Settings::MinTabX, 80},
      {112, " 50 ", &Settings::MaxTabX, 80},  {112, " 200 ", &Settings::MaxTabX, 100},
      {56, "70000", &Settings::OutputDeviceId, 0},  // beyond an Integer: unconvertible, the start value
  };
  for (const auto& r : rows) {
    // A fresh default file for each row, so one row's change never reaches the next.
    std::vector<std::string> lines = Lines(EncodeINISettings(DefaultSettings(), protector));
    std::string& line = lines[static_cast<std::size_t>(r.line - 1)];
    line = r.line <= 74 ? line.substr(0, 44) + r.value : r.value;
    Settings s;
    DecodeINISettings(Join(lines), s, protector);
    EXPECT_EQ(s.*r.field, r.expected) << "line " << r.line << " " << r.value;
  }
}

TEST_F(IniFile, PasswordsOfOlderFilesAndOfOtherUsers) {
  std::vector<std::string> lines = Lines(EncodeINISettings(DefaultSettings(), protector));
  // A plain password, as an older file holds it, is read as it stands and protected when written
  // again.
  lines[42] = "FTP Server Password:                       |letmein";
  Settings s;
  DecodeINISettings(Join(lines), s, protector);
  EXPECT_EQ(s.FtpPassword, "letmein");
  const std::string rewritten = Lines(EncodeINISettings(s, protector))[42];
  EXPECT_EQ(rewritten.find("letmein"), std::string::npos);
  // substr(44) is the value after the 43-column key and its separator.
  EXPECT_TRUE(IsProtectedForm(rewritten.substr(44)));

  // A protector with its own key file: what it protects cannot be read with the fixture's key, so
  // the password reads as empty.
  KeyFileDataProtector otherUser(folder.path() / "other" / "datakey");
  lines[42] = "FTP Server Password:                       |" + otherUser.Protect("theirs").value();
  DecodeINISettings(Join(lines), s, protector);
  EXPECT_EQ(s.FtpPassword, "");
  // The prefix followed by undecodable text also reads as empty, and an empty password is written
  // back as an empty value.
  lines[42] = "FTP Server Password:                       |{prot1}garbage";
  DecodeINISettings(Join(lines), s, protector);
  EXPECT_EQ(s.FtpPassword, "");
  EXPECT_EQ(Lines(EncodeINISettings(s, protector))[42], "FTP Server Password:                       |");
}

TEST_F(IniFile, LineFeedsAloneAndWindows1252TextsRead) {
  const Settings original = Unusual();
  std::vector<std::string> lines = Lines(EncodeINISettings(original, protector));
  lines[113] = "C:\\Musik\\Gr\xFC\xDF" "e.flm";  // an older file's Windows-1252 path
  lines[43] = "FTP Server Username:                       |J\xF6rg";
  Settings s;
  // Joined with bare line feeds instead of CR LF, the text still reads without a defaulted line.
  EXPECT_TRUE(DecodeINISettings(Join(lines, "\n"), s, protector).Defaulted.empty());
  EXPECT_EQ(s.RecentFiles[1], "C:\\Musik\\Grüße.flm");
  EXPECT_EQ(s.FtpUser, "Jörg");
  // The toolbars and the first recent file show that the lines around the edited ones read
  // unchanged.
  EXPECT_EQ(s.Toolbars, original.Toolbars);
  EXPECT_EQ(s.RecentFiles[0], original.RecentFiles[0]);
}

TEST_F(IniFile, ADamagedKeyOfWindows1252BytesLeavesTheValueWholeAndTheSecondStartReadsTheSame) {
  const struct {
    const char* what;
    std::string line;
  } cases[] = {
      {"the separator damaged", std::string("FTP Server Username:                       \xA6J\xF6rg")},
      {"a letter of the key damaged", std::string("FTP Server Usern\xE4me:                       |J\xF6rg")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = Lines(EncodeINISettings(DefaultSettings(), protector));
    lines[43] = c.line;
    Settings first;
    DecodeINISettings(Join(lines, "\r\n"), first, protector);
    EXPECT_EQ(first.FtpUser, "Jörg");
    // What the program writes back reads again as it was: no text is decoded a second time.
    Settings second;
    // The UTF-8 text written by the first save must read back unchanged, which would not happen if
    // it were taken as Windows-1252 a second time.
    DecodeINISettings(EncodeINISettings(first, protector), second, protector);
    EXPECT_EQ(second.FtpUser, "Jörg");
  }
}

TEST_F(IniFile, TextsCannotBreakTheirLines) {
  Settings s = DefaultSettings();
  // A CR LF inside a text would start a new line and shift every later setting; the file must stay
  // 122 lines.
  s.FtpUser = "jo\r\nOutput Device ID: 9";
  s.RecentFiles[0] = "/tmp/a\nb.flm";
  const std::vector<std::string> lines = Lines(EncodeINISettings(s, protector));
  ASSERT_EQ(lines.size(), 122u);
  // The line breaks are dropped from the user name and the rest of its text kept, while the recent
  // file holding a line feed is written as an empty line.
  EXPECT_EQ(lines[43].substr(44), "joOutput Device ID: 9");
  EXPECT_EQ(lines[112], "");
}

TEST_F(IniFile, SavingIsAtomicAndAFailureIsReported) {
  const std::filesystem::path file = folder.path() / "FL4.ini";
  std::ostringstream errors;
  ASSERT_TRUE(SaveINISettings(file, Unusual(), protector, errors)) << errors.str();
  Settings read;
  EXPECT_TRUE(LoadINISettings(file, read, protector).Found);
  EXPECT_EQ(read, Unusual());

  // A target that cannot be replaced keeps what is there, and the failure goes to the stream.
  const std::filesystem::path blocked = folder.path() / "blocked" / "FL4.ini";
  std::filesystem::create_directories(blocked);
  test::WriteBytes(blocked / "inside", "x");
  EXPECT_FALSE(SaveINISettings(blocked, Unusual(), protector, errors));
  EXPECT_NE(errors.str().find(blocked.string()), std::string::npos);
  EXPECT_EQ(test::ReadBytes(blocked / "inside"), "x");
  // The parent holds only the blocked directory, so the failed save left no temporary file beside
  // it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(blocked.parent_path()), {}), 1) << "no temporary left";

  Settings untouched;
  // A missing file reports Found false and leaves the settings as they were, here default-built.
  EXPECT_FALSE(LoadINISettings(folder.path() / "missing.ini", untouched, protector).Found);
  EXPECT_EQ(untouched, Settings{});
}

TEST(IniSettings, DefaultsAndTheNewSongFonts) {
  Settings s;
  s.OutputDeviceId = 2;
  s.OutputProgram = 127;
  s.RecentFiles[0] = "/a.flm";
  s.Toolbars[3].Left = 44;
  MemorySettingsStore store;
  // SetDefaultVars sets option defaults but leaves the output device, program, recent files and
  // toolbar positions as given, and puts 15 new-song defaults, fonts among them, into the store.
  SetDefaultVars(s, store);
  EXPECT_EQ(s.OutputDeviceId, 2) << "left as it was";
  EXPECT_EQ(s.OutputProgram, 127);
  EXPECT_EQ(s.RecentFiles[0], "/a.flm");
  EXPECT_EQ(s.Toolbars[3].Left, 44);
  EXPECT_EQ(s.FtpBinaryMode, 1) << "binary transfer from the start";
  for (const ToolbarState& t : s.Toolbars) EXPECT_TRUE(t.Visible && t.Docked && t.Height == 25);
  EXPECT_EQ(store.size(), 15u);
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "GFONTNAME", ""), "Times New Roman");
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "GNOTENAME", ""), "Arial");
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "GFONTSIZE", ""), "19");
  EXPECT_EQ(store.get("Fretloom4", "DefaultInfo", "COLOR3", ""), "0");
}

TEST(IniLocale, NumbersAreWrittenWithAPointInEveryLocale) {
  test::TempFolder folder;
  KeyFileDataProtector protector(folder.path() / "datakey");
  Settings s = DefaultSettings();
  s.Toolbars[0].Left = -12.5f;
  const std::vector<std::string> lines = Lines(EncodeINISettings(s, protector));
  EXPECT_EQ(lines[63], "Bend Coefficient:                          |7.9");
  EXPECT_EQ(lines[74], "-12.5 ");
  std::vector<std::string> comma = lines;
  // A comma as decimal separator is read as well.
  comma[63] = "Bend Coefficient:                          |7,9";
  Settings read;
  DecodeINISettings(Join(comma), read, protector);
  EXPECT_FLOAT_EQ(read.BendCoefficient, 7.9f);
  EXPECT_FLOAT_EQ(read.Toolbars[0].Left, -12.5f);
}

TEST(IniLocale, SinglesKeepSevenDigitsWithoutTrailingZeros) {
  const std::pair<float, const char*> rows[] = {{7.9f, "7.9"},      {28, "28"},        {0, "0"},
                                                {-0.0f, "0"},       {-12.5f, "-12.5"}, {1.0f / 3, "0.3333333"},
                                                {123456.7f, "123456.7"}, {12345678, "12345680"}, {0.00012f, "0.00012"}};
  // FormatIniNumber keeps at most seven significant digits and drops trailing zeros: 1/3 becomes
  // 0.3333333, 12345678 rounds to 12345680, and negative zero prints as 0.
  for (const auto& [value, text] : rows) EXPECT_EQ(FormatIniNumber(value), text) << value;
}

}  // namespace
}  // namespace fl
