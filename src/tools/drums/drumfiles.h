#pragma once
// Drum-beat files: the K4D format the drum machine writes and reads, and the old fqd format it
// imports.
//
// K4D is line-oriented text in Windows-1252 with CR LF line ends: the tag "FL4D"; the last row
// index; the last column index; the beat interval; the tempo; one drum name per row; one volume per
// row; the grid column by column, within a column row by row, "1" for a hit and "0" for none; then
// per column its duration code, tuplet code, tuplet flag and dotted flag. Numbers are written with a
// blank before (a minus sign for a negative one) and a blank after (" 120 "), flags as "True" and
// "False".
//
// The fqd format of the program's 3.x versions has 25633 lines: 16 drum numbers (key - 35), 16
// volumes, the tempo in sixteenths per minute (quarters x 16 / 15), then for each of 16 rows 1600
// step values of which the first 16 are the beat's columns.
//
// Readers never trust a file: every size, index and code is range-checked, and a file that fails
// leaves the caller's beat as it was.
#include <optional>
#include <string>
#include <string_view>

#include "tools/drums/drumbeat.h"

namespace fl {

// The bytes of a beat as a K4D file.
std::string WriteK4D(const DrumBeat& beat);

// Reads K4D bytes. On success the beat's grid, names, volumes, column codes, tempo and beat interval
// are replaced (IsUntitled is the caller's) and the result is empty; otherwise the reason, and the
// beat is unchanged. The tag line is not checked; lines after the last one the header asks for are
// ignored.
std::string ReadK4D(std::string_view bytes, DrumBeat& beat);

// Reads fqd bytes into a beat of 16 rows by 16 quarter-note columns; tempo, names, volumes and hits
// come from the file, BeatInterval and IsUntitled stay. The result as for ReadK4D.
std::string ReadFQD(std::string_view bytes, DrumBeat& beat);

// Files: the reason of a failure, or the empty text. Saving replaces the file only once the new
// one is complete.
std::string SaveK4DFile(const std::string& path, const DrumBeat& beat);
std::string LoadK4DFile(const std::string& path, DrumBeat& beat);
std::string LoadFQDFile(const std::string& path, DrumBeat& beat);

// The K4D file that a conversion writes beside an fqd file: the path without its last four
// characters, then ".k4d"; nothing for a path of fewer than four characters.
std::optional<std::string> ConvertedFileName(const std::string& fqdPath);

// The file-dialog filters of the drum machine.
inline constexpr const char* kK4DFilter = "Fretloom 4.0 Drumbeats|*.k4d";
inline constexpr const char* kFQDFilter = "Old Fretloom Drumbeats|*.fqd";

}  // namespace fl
