#pragma once
// The batch conversion: every file of one kind in one folder converted into another kind, file
// after file, with the same readers, imports, exports and writers that the interactive commands
// use. The result of a file is written beside it, under its name with the target extension; when
// results exist already, one question before the batch asks whether to replace them all.
//
// Each file is converted on a song of its own, never on the open song, so a batch leaves the song
// the user was working on as it was. A file that cannot be converted is skipped with its reason and
// the batch goes on; the reasons are shown together once the batch ends. A result is never written
// over one of the batch's source files, not even through a link, nor over a result the same batch
// wrote for another file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/editstate.h"
#include "exchange/midiexport.h"
#include "exchange/textexport.h"
#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"

namespace fl {

// The four conversion loops of the window.
enum class BatchRoutine { FLMToText, TextToFLM, MIDIToFLM, FLMToMIDI };

// One run of a loop over the folder: the files of one extension, each converted into one result.
struct BatchPass {
  BatchRoutine Routine = BatchRoutine::FLMToText;
  std::string_view SourceExtension;  // the file list's pattern is "*" and this, in any letter case
  std::string_view TargetExtension;  // the result's extension, which also picks the text writer
  bool QuietWhenEmpty = false;       // a folder without such files shows no message
};

// A conversion kind: the item of the type list and the runs it makes.
struct BatchKind {
  std::string_view ItemText;
  BatchPass Passes[2];
  int PassCount = 1;
  // The text-import options (note length, details, same lengths) apply to it.
  bool TakesTextOptions = false;
};

inline constexpr int kBatchKindCount = 9;
// The kinds in the order of the type list; the web-page kind runs twice, for ".htm" and ".html".
extern const BatchKind kBatchKinds[kBatchKindCount];
// The kind chosen when the window loads.
inline constexpr int kDefaultBatchKind = 0;
// The note length chosen when none is ("8th Note").
inline constexpr int kDefaultBatchNoteLength = 3;

// The text-import options of the window, handed to the import for every file.
struct BatchOptions {
  bool GetFileDetails = true;  // chkGetFileDetails
  bool EnforceLength = true;   // chkEnforceLength
  int LengthIndex = kDefaultBatchNoteLength;  // cmbLen: 0 whole note .. 6 sixty-fourth
};

// What the conversions need from the program: the settings in force when the batch starts.
struct BatchContext {
  const SettingsStore& Store;  // the new-song defaults and the document pass phrase
  std::string HeaderFontName;  // the header font of a new song
  std::int16_t HeaderFontSize = 0;
  TextExportOptions TextExport;
  MidiExportSettings MidiExport;
  // The text import's messages; its failures become the file's reason.
  kvex_frmASCIIImportMessages ImportTexts;
};

// The name less its last Count characters (a name of Count characters or fewer gives "").
std::string StripExtension(const std::string& FileName, std::size_t Count);

// The folder's files whose name ends in Extension, without regard to letter case, as the file list
// shows them: regular files (or links to them), hidden ones left out, sorted by name without
// regard to letter case. None when the folder cannot be read.
std::vector<std::string> BatchSourceFiles(const std::filesystem::path& Folder, std::string_view Extension);

// The share of the batch done after file i (from 0) of N, in whole percent (halves to even).
int BatchProgressPercent(std::size_t i, std::size_t N);

// What a conversion reads: a document of this program (or of the old line format), a text tab or
// web page, or a MIDI file (all its tracks).
enum class ConversionSource { Document, Text, MIDI };
// What it writes: a document, a text tab, a web page, a PDF file or a MIDI file.
enum class ConversionResult { Document, Text, WebPage, PDF, MIDI };

// Reads Source into doc and state, which it makes a new song first. The reason it failed, or "".
std::string ReadConversionSource(ConversionSource Kind, const std::string& Source, Document& doc, EditState& state,
                                 const BatchOptions& options, const BatchContext& context);
// Writes the song (the text kinds: its cursor track) to Output, which is replaced only once the new
// file is complete. The reason it failed, naming the file, or "".
std::string WriteConversionResult(ConversionResult Kind, const Document& doc, const EditState& state,
                                  const std::string& Output, const BatchContext& context);

// Converts one file into the result at Output, on songs of its own. The reason it failed, or "".
std::string ConvertBatchFile(BatchRoutine Routine, const std::string& Source, const std::string& Output,
                             std::string_view TargetExtension, const BatchOptions& options,
                             const BatchContext& context);

// What the batch needs of its window.
class BatchConvertWindow {
 public:
  virtual ~BatchConvertWindow() = default;
  // Every control but Cancel enabled or not; enabled, the text-import options follow the kind.
  virtual void EnableBatchControls(bool Enabled) = 0;
  // Lets the window handle the input and painting waiting for it: the only time during a batch
  // that Cancel is heard.
  virtual void ProcessPendingInput() = 0;
  virtual void ShowBatchProgress(int Percent) = 0;
  // The file list now shows these files for this pattern ("*.flm").
  virtual void ShowFileList(const std::string& Pattern, const std::vector<std::string>& Names) = 0;
  virtual void CloseWindow() = 0;
};

struct BatchFailure {
  std::string FileName;  // the source's name in the folder
  std::string Reason;
  bool operator==(const BatchFailure&) const = default;
};

// The results of a batch of the kind over Folder that would replace files already there: every
// result name that exists, once, but for those the batch refuses to write (a source of the batch,
// or a name an earlier file's result takes).
std::size_t ExistingBatchResults(const std::filesystem::path& Folder, int KindIndex);
// The question before a batch that would replace N existing files.
std::string BatchReplaceQuestion(std::size_t N);

// The reasons of a batch as one message: a line per file, name and reason; past kMaxListed
// files, a last line "...".
std::string BatchFailureText(const std::vector<BatchFailure>& failures);
inline constexpr std::size_t kMaxListedFailures = 25;

// The window's rules: OK runs a batch, Cancel asks a running batch to stop before its next file or
// closes the window.
class BatchConversion {
 public:
  BatchConversion(BatchConvertWindow& window, Prompter& ask, const kvex_frmBatchConvertMessages& texts);

  // 1: a running batch stops before its next file.
  std::uint8_t StopRequested = 0;

  // The batch: the question, then, when results would replace files already there, one question
  // naming how many (No: nothing is converted), then every run of the kind over Folder; the window
  // closes at the end when the last run listed files (whether or not they all converted), and
  // stays open otherwise.
  void Command1_Click(const std::filesystem::path& Folder, int KindIndex, BatchOptions options,
                      const BatchContext& context);
  // Cancel: the first press asks for a stop, the next closes the window.
  void Command2_Click();
  // The window is asked to close (its close box, Escape): true when it may close now. During a
  // batch it may not: the batch stops after the file in progress and the window closes then.
  bool CloseRequested();

  bool Running() const { return running_; }
  // The files of the last batch that were not converted, and how many were.
  const std::vector<BatchFailure>& Failures() const { return failures_; }
  std::size_t Converted() const { return converted_; }

 private:
  // One run of a loop; the number of files it listed.
  std::size_t RunPass(const std::filesystem::path& Folder, const BatchPass& pass, const BatchOptions& options,
                      const BatchContext& context);

  BatchConvertWindow& window_;
  Prompter& ask_;
  const kvex_frmBatchConvertMessages& texts_;
  bool running_ = false;
  bool closeAfterBatch_ = false;
  std::vector<BatchFailure> failures_;
  std::size_t converted_ = 0;
  // The files of the batch's source kinds, by device and inode: no result may be written over one.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> sources_;
  // The results the batch has written: a later file may not replace one.
  struct BatchResult {
    std::string Path;
    std::optional<std::pair<std::uint64_t, std::uint64_t>> Identity;
    std::string Source;  // the name of the file it was converted from
  };
  std::vector<BatchResult> written_;
};

}  // namespace fl
