#pragma once
// What the practice tools' folders have in common: one small text file per record, named by the
// record, listed by name; read with suspicion, written whole through a rename.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prompter.h"

namespace fl {

// The normal files of a folder, as the tools' hidden file lists show them: regular files whose name
// does not begin with '.' (a hidden file here), by name ignoring letter case (names that differ only
// in case by their bytes). None when the folder cannot be listed.
std::vector<std::string> ListRecordFiles(const std::filesystem::path& folder);

// A name that ListRecordFiles would list: it names a file of the folder and is not hidden. A record
// saved under another name would not be seen again.
bool IsListedRecordName(std::string_view name);

// The lines of a text: line ends CR LF, LF or CR; a last line without its end counts, an end at the
// very end starts no further line.
std::vector<std::string> SplitTextLines(std::string_view text);

// A file's bytes as text: kept when they are UTF-8, else read as Windows-1252 (files of older
// versions and of other editors).
std::string TextOfFileBytes(std::string_view bytes);

// Reads a small text file whole into lines. False, with the reason, when it is missing, unreadable
// or larger than maxBytes.
bool ReadTextFileLines(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::string>& lines,
                       std::string& error);

// A text as one line of a record file: line breaks become blanks, so that a field never spills into
// the next line.
std::string OneLine(std::string_view text);

// The whole-number part of a number text (as the runtime's Int: towards minus infinity), or nothing
// when the text is not a number or the part does not fit an int.
bool WholePartOf(std::string_view text, int& value);

// Saving a record under a name the user typed. The name must name a file of the folder (not empty,
// no folder in it); an existing record is replaced only when the user says Yes to the overwrite
// question. The file is replaced whole or not at all. A refused name or a failed write shows the
// failure message with its icon.
enum class RecordSaveOutcome { Saved, Declined, Failed };
struct RecordSaveTexts {
  std::string Overwrite, ConfirmationTitle;
  std::string Failure, ErrorTitle;
  PromptIcon FailureIcon = PromptIcon::Information;
};
RecordSaveOutcome SaveRecordFile(const std::filesystem::path& folder, const std::string& name, std::string_view text,
                                 Prompter& ask, const RecordSaveTexts& texts);

// Deleting the record of a name: a name without a file shows the missing message; otherwise the
// question, and on Yes the file goes (a failure to delete is not reported). True when the user said
// Yes.
struct RecordDeleteTexts {
  std::string Missing, ErrorTitle;
  std::string Question, ConfirmationTitle;
};
bool DeleteRecordFile(const std::filesystem::path& folder, const std::string& name, Prompter& ask,
                      const RecordDeleteTexts& texts);

}  // namespace fl
