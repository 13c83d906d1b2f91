#pragma once
// Rhythm patterns: a pattern string holds three characters per beat, a length code ("01" whole,
// "02" half, "04" quarter, "08" eighth, "16" sixteenth, "32" thirty-second, "64" sixty-fourth; any
// other two characters read as a whole) and a chord flag ("c" a chord beat, "p" one without). A
// named pattern is a line: the pattern string, "|" and the name (which may itself hold "|").
//
// The user's patterns are kept in Data/Rhythms.txt: eight header lines that are never interpreted
// and copied unchanged when the file is rewritten, then one pattern line each, lines ended by CR LF
// in Windows-1252.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

inline constexpr int kPatternMinBeats = 2;
inline constexpr int kPatternMaxBeats = 1000;
inline constexpr int kRhythmFileHeaderLines = 8;

// The text before the first "|" (a line without one is all pattern), and the text after it.
std::string GetPatternPart(std::string_view Line);
std::string GetPatternName(std::string_view Line);
// A pattern line of a pattern string and a name.
std::string PatternLine(std::string_view Pattern, std::string_view Name);

// Beats of a pattern string: its length over three, rounded to the nearest whole number (halves to
// even), so a trailing fragment of two characters counts as a beat.
int GetBeatCount(std::string_view Pattern);
// The duration code 0..6 of a length code; 0 for any other text.
int LengthCodeValue(std::string_view code);
// The length code of a duration code 0..6 ("01" .. "64"); nothing for another.
std::optional<std::string> LengthCodeText(int Code);

// The duration code of beat Index (0 for a missing or unknown code), and whether its chord flag is
// the letter c in either case.
int GetBeatLength(std::string_view Pattern, int Index);
bool IsChordBeat(std::string_view Pattern, int Index);

// The edits keep the beats that GetBeatCount counts, each made whole (a fragment gets the missing
// characters of "01p"; a trailing single character goes).
void SetBeatLength(std::string& Pattern, int Index, int Code);  // another code changes nothing
void SetBeatChord(std::string& Pattern, int Index, bool IsChord);
void AddPatternBeat(std::string& Pattern);     // a copy of the last beat
void RemovePatternBeat(std::string& Pattern);  // the last beat goes

// Data/Rhythms.txt under the program folder.
std::filesystem::path RhythmFilePath();

struct RhythmFile {
  std::vector<std::string> Header;  // the first eight lines (fewer when the file is shorter)
  std::vector<std::string> Lines;   // the pattern lines, entry k at line 9 + k
};

// Reads the pattern file; nothing when it is missing, unreadable or implausibly large.
std::optional<RhythmFile> ReadRhythmFile(const std::filesystem::path& path);

// Stores a pattern under Name as a further line at the end: the header stays as it was, every empty
// line that another line follows goes, and the file is rewritten whole. A missing file is made with
// an empty header. A pattern or a name holding a line break is refused and nothing is written. The
// reason of a failure, or "".
std::string AppendRhythmPattern(const std::filesystem::path& path, std::string_view Pattern, std::string_view Name);

}  // namespace fl
