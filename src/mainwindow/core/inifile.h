#pragma once
// FL4.ini, the settings file beside the program: 122 positional lines, each ended by CR LF.
//
//   1-6      header
//   7-24     toolbar 0-17 visible   key lines: the key padded with blanks to 43 characters, a marker
//   25-42    toolbar 0-17 docked    in column 44 and the value from column 45: "[1]" or "[0]" for a
//   43-74    the 32 settings        yes/no line, "|" and the value for a value line
//   75-92    toolbar 0-17 Left      number lines: " 28 " (a blank before a number that is not
//   93-110   toolbar 0-17 Top       negative, a blank after every number)
//   111-112  MinTabX, MaxTabX
//   113-122  the recent files, newest first, an empty line for a free entry
//
// Lines are found by number only; key texts are for people and never read. Numbers are written with
// '.' and read with '.' or ','. Texts are written as UTF-8 (the fixed texts are ASCII); a line that
// is not UTF-8 is read as Windows-1252, the code page older files were written in. Line 43 holds the
// FTP password protected (DataProtector), never in clear.
//
// A line that is missing, too short, or whose value does not convert gives its setting the default
// (DefaultSettings) and the reading goes on with the next line; values read are kept within the
// ranges of the options. The file is replaced atomically when written, so a failed write leaves the
// old file.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/core/settings.h"
#include "platform/dataprotector.h"

namespace fl {

inline constexpr int kIniLineCount = 122;
inline constexpr const char* kIniFileName = "FL4.ini";

// The file's bytes for the settings. A password that cannot be protected is written empty (the
// clear text is never written); warning then says why.
std::string EncodeINISettings(const Settings& settings, DataProtector& protector, std::string* warning = nullptr);

struct IniReadReport {
  bool Found = false;           // the file was there
  int Lines = 0;                // lines the file holds
  std::vector<int> Defaulted;   // lines (from 1) whose settings took their default instead
};

// Reads the settings from the bytes of a file, line by line into settings.
IniReadReport DecodeINISettings(std::string_view bytes, Settings& settings, DataProtector& protector);

// Reads the file. A missing file changes nothing (Found false); one that cannot be read, or is
// larger than any settings file, gives every setting its default.
IniReadReport LoadINISettings(const std::filesystem::path& file, Settings& settings, DataProtector& protector);

// Writes the file atomically; false, with the reason on errors, when it could not be written (the
// file there stays as it was).
bool SaveINISettings(const std::filesystem::path& file, const Settings& settings, DataProtector& protector,
                     std::ostream& errors);

// A Single as the file writes it: at most 7 significant digits, no trailing zeros, '.', no
// exponent ("7.9", "-0.5", "28").
std::string FormatIniNumber(float value);

}  // namespace fl
