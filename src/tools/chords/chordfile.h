#pragma once
// The chord library: one text file per chord in Data/My Chords, the file name being the chord's
// name (no extension). 24 lines, each ended by CR LF, in Windows-1252:
//
//   1       the barre flag: "1" for a barre chord, otherwise empty
//   2, 3    MinFret, StringCount
//   4-10    OpenNotes(0) .. OpenNotes(6), MIDI notes of the open strings, 0 the highest string
//   11-17   Fingers(0) .. Fingers(6), counted from the lowest string: 0 none, 1-4, 5 the thumb
//   18-24   Frets(0) .. Frets(6): relative to MinFret, "x" muted, anything else nothing
//
// A chord saved by the editor writes its numbers as the print statement does, " 6 " (a blank in
// the sign's place and one after the digits) and an empty fret as a single blank; the built-in
// writer writes the open notes and the frets as plain digits. Readers take both forms.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fl {

struct ChordRecord {
  std::int16_t MinFret = 0;
  std::int16_t StringCount = 0;
  bool Barre = false;
  std::array<std::string, 7> Frets{};
  std::array<std::int16_t, 7> OpenNotes{};
  std::array<std::int16_t, 7> Fingers{};
  bool operator==(const ChordRecord&) const = default;
};

inline constexpr int kChordFileLines = 24;
inline constexpr std::array<std::int16_t, 7> kStandardOpenNotes = {64, 59, 55, 50, 45, 40, 35};

// Data/My Chords under the program folder.
std::filesystem::path ChordFolder();

// True when the name can name a file of the library: not empty, not "." or "..", no folder
// separator and no NUL. Names come from lists, song diagrams and the editor's name box; none may
// reach a file outside the folder.
bool IsChordName(const std::string& Name);

// What a read gave: the record as far as it was read (the rest zero or empty), and the reason it
// stopped when it did not reach the end.
struct ChordReadResult {
  ChordRecord Chord;
  std::optional<std::string> Error;
};

// Reads a chord file line by line: line 1 equal to "1" gives Barre; the number lines are read as
// numbers with blanks around them allowed and rounded to whole numbers (halves to even); a line
// that is no number, or one outside 16 bits, stops the read there, and so does the end of the file.
ChordReadResult ReadChordFile(const std::filesystem::path& path);
// The chord of that name in folder; an error for a name IsChordName refuses.
ChordReadResult LoadChord(const std::filesystem::path& folder, const std::string& Name);

// Writes the 24 lines of Chord as the chord editor saves them, replacing any file of that name.
// An empty fret text is written as a single blank and becomes one in Chord too. Throws
// std::runtime_error when the name is refused or the file cannot be written; the file is replaced
// whole or not at all.
void SaveChord(const std::filesystem::path& folder, const std::string& Name, ChordRecord& Chord);

// One chord of the built-in set, as the library is first filled: barre, MinFret and StringCount as
// numbers, the seven standard open notes as plain digits, seven zero fingers, Frets0..5 as plain
// digits and an empty seventh fret. The error's text when the file could not be written.
std::optional<std::string> WriteBuiltInChord(const std::filesystem::path& folder, std::int16_t StringCount,
                                             const std::string& Name, bool Barre,
                                             const std::array<std::int16_t, 6>& Frets, std::int16_t MinFret);

// True when the library holds a chord file of that name; any failure of the test counts as none.
bool ChordExists(const std::filesystem::path& folder, const std::string& Name);

// Every normal file of the folder, by name (case ignored, then byte order): the library's index,
// as its hidden file list shows it. Empty for a folder that is missing or cannot be read.
std::vector<std::string> ListChordFiles(const std::filesystem::path& folder);

// Deletes the chord file of that name; false when the name is refused or nothing was deleted.
bool DeleteChordFile(const std::filesystem::path& folder, const std::string& Name);

// The number as the print statement writes it into a file: " 6 ", "-5 ".
std::string PrintedNumber(int value);

}  // namespace fl
