/*
 * Converts every file of one extension in a folder into another format, using a kind from
 * kBatchKinds. Command1_Click asks for confirmation and counts the existing files the batch would
 * replace. It then runs each of the kind's passes through RunPass, which lists the folder's source
 * files in order. For each file, ConvertBatchFile reads into a fresh Document through
 * ReadConversionSource and writes through WriteConversionResult, and any failure becomes a reason
 * in failures_. Files are compared by device and inode, so a result never overwrites a source or
 * an earlier result. running_, StopRequested and closeAfterBatch_ are shared with the Cancel
 * button and the window's close request.
 */
#include "exchange/batchconvert.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <system_error>

#include "docfile/atomicfile.h"
#include "docfile/docfile.h"
#include "document/songlists.h"
#include "exchange/htmlexport.h"
#include "exchange/legacyreader.h"
#include "exchange/midiimport.h"
#include "exchange/pdfexport.h"
#include "exchange/texttabimport.h"

namespace fl {

// FLM to PDF and to HTML use the text routine, and ResultOf picks the writer from the target
// extension. The HTML kind has two passes, .htm then .html, so both spellings are converted. The
// upper-case extensions match like lower-case ones, because matching ignores case.
const BatchKind kBatchKinds[kBatchKindCount] = {
    {"FLM -> ASCII Text", {{BatchRoutine::FLMToText, ".flm", ".txt"}}},
    {"FLM -> ASCII Tab", {{BatchRoutine::FLMToText, ".flm", ".tab"}}},
    {"FLM -> PDF", {{BatchRoutine::FLMToText, ".flm", ".pdf"}}},
    {"FLM -> HTML", {{BatchRoutine::FLMToText, ".flm", ".htm"}}},
    {"HTML -> FLM",
     {{BatchRoutine::TextToFLM, ".htm", ".flm", true}, {BatchRoutine::TextToFLM, ".html", ".flm", true}},
     2,
     true},
    {"ASCII Text -> FLM", {{BatchRoutine::TextToFLM, ".txt", ".flm"}}, 1, true},
    {"ASCII Tab -> FLM", {{BatchRoutine::TextToFLM, ".tab", ".flm"}}, 1, true},
    {"MIDI -> FLM", {{BatchRoutine::MIDIToFLM, ".MID", ".flm"}}},
    {"FLM -> MIDI", {{BatchRoutine::FLMToMIDI, ".FLM", ".mid"}}},
};

namespace batchconvert_detail {

// Only A .. Z change, so UTF-8 bytes and all other characters compare as they are.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Example: "Song.FLM" ends with ".flm", and a name shorter than the ending never matches.
bool EndsWithIgnoringCase(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  const std::string_view tail = name.substr(name.size() - ending.size());
  return std::equal(tail.begin(), tail.end(), ending.begin(),
                    [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

// Names equal apart from case fall back to the exact comparison. "A.flm" therefore sorts before
// "a.flm", and the order stays fixed.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const auto lower = [](const std::string& s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), LowerAscii);
    return out;
  };
  const std::string la = lower(a), lb = lower(b);
  return la != lb ? la < lb : a < b;
}

// The file that a path names, following links: its device and inode.
std::optional<std::pair<std::uint64_t, std::uint64_t>> FileIdentity(const std::string& path) {
  // stat follows links, so a link and its target share one identity. A missing or unreadable file
  // gives no identity.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return std::pair<std::uint64_t, std::uint64_t>(static_cast<std::uint64_t>(info.st_dev),
                                                  static_cast<std::uint64_t>(info.st_ino));
}

// Saving passes no edit state, and reading passes the state so the reader can fill it.
DocFileOptions DocumentOptions(const BatchContext& context, EditState* state) {
  DocFileOptions options;
  options.PassPhrase = DocumentPassPhrase(context.Store);
  options.State = state;
  return options;
}

// Opens a native document, of this program's format or the old line format (known by its first
// line), into a song of its own.
std::string OpenNativeDocument(const std::string& path, Document& doc, EditState& state,
                               const BatchContext& context) {
  // Each read starts from a new song made with the context's store and header font.
  NewDocument(doc, state, context.Store, context.HeaderFontName, context.HeaderFontSize);
  std::string bytes;
  const FileReadResult file = ReadWholeFile(path, kMaxDocumentFileBytes, bytes);
  // A read failure, including a file above kMaxDocumentFileBytes, returns the reader's own reason.
  if (file.Outcome != FileReadResult::Status::Ok) return file.Reason;
  std::string_view first(bytes);
  // The first line ends at LF, CR LF or a lone CR.
  first = first.substr(0, first.find_first_of("\r\n"));
  if (IsLegacyVersionLine(first)) {
    // The smaller limit of the old format is checked only after the version line has identified
    // the file.
    if (bytes.size() > kMaxLegacyDocumentBytes) return "the file is too large for a document of its version";
    const LegacyReadResult read = ReadLegacyDocument(bytes, doc, state);
    return read.Ok ? std::string() : (read.Reason.empty() ? "not a valid document" : read.Reason);
  }
  const ReadResult read = ReadDocumentFile(std::move(bytes), doc, DocumentOptions(context, &state));
  switch (read.Outcome) {
    case ReadOutcome::Ok:
      // Only a successful read carries the cursor's staff into the state.
      state.CursorInTab = read.CursorInTab;
      return {};
    case ReadOutcome::InvalidFile:
      return "not a Fretloom document";
    case ReadOutcome::ReadError:
      break;
  }
  // A ReadError falls through to here, with the reader's details in the reason.
  return "the document is damaged (" + ReadErrorDetails(read) + ")";
}

std::string SaveNativeDocument(const Document& doc, const std::string& path, const BatchContext& context) {
  const SaveResult saved = SaveDocumentFile(doc, path, DocumentOptions(context, nullptr));
  return saved.Ok ? std::string() : saved.Reason;
}

// Stands in for the questions and messages of the text import during a batch: the batch has
// already asked whether to go on, and the track the import replaces belongs to the batch's own new
// song, so the import's question is answered Yes; a message it shows is a failure of the file and
// is kept as its reason.
class BatchImportPrompter : public Prompter {
 public:
  using Prompter::message;
  PromptAnswer message(const std::string& text, const std::string&, PromptButtons buttons, PromptIcon,
                       PromptAnswer) override {
    // The first message shown becomes the failure reason, and later ones are dropped.
    if (buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel) return PromptAnswer::Yes;
    if (Shown.empty()) Shown = text;
    return PromptAnswer::OK;
  }
  // No text is ever typed in, so an import that asks for input gets nothing.
  std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::string Shown;
};

// A file import reaches for no network; should it ever, it gets nothing.
class BatchNoInternet : public Internet {
 public:
  std::int32_t DownloadFile(const std::string&, const std::string&) override { return kDownloadSchemeRefused; }
};

std::string ImportTextFile(const std::string& source, Document& doc, EditState& state, const BatchOptions& options,
                           const BatchContext& context) {
  TextImportRequest request;
  request.Source = TextImportSource::File;
  request.FileName = source;
  // The other settings are those of a freshly loaded import window.
  request.Settings.GetFileDetails = options.GetFileDetails;
  request.Settings.EnforceLength = options.EnforceLength;
  request.Settings.LengthIndex = options.LengthIndex;
  BatchImportPrompter ask;
  BatchNoInternet net;
  TextImportServices services{ask, net, {}, [](const std::string&) { return false; }, {}, {}, {}, {}};
  std::string path;
  TabText text;
  // The path and the tab text are required outputs of ASCIIToFLM, and the batch does not use them.
  if (ASCIIToFLM(doc, state, path, request, context.ImportTexts, services, text) == TextImportOutcome::Done) return {};
  return ask.Shown.empty() ? "the text was not imported" : ask.Shown;
}

bool HoldsANote(const Document& doc) {
  for (const Track& track : doc.Tracks) {
    for (const Bar& bar : track.Bars) {
      for (const Beat& beat : bar.Beats()) {
        // A note counts when its Fret text is not empty.
        if (std::any_of(beat.Notes.begin(), beat.Notes.end(), [](const Note& n) { return !n.Fret.empty(); })) {
          return true;
        }
      }
    }
  }
  return false;
}

std::string ImportMidiFile(const std::string& source, Document& doc, EditState& state) {
  // A reader exception is caught by ReadConversionSource and becomes the file's reason.
  const MidiFile file = ReadMidiFile(source);
  // As the import window lists a file: every track ticked, its options as designed.
  const std::vector<bool> selected(file.Tracks.size(), true);
  if (!FullImport(doc, state, file, source, selected, MidiImportOptions{})) return "the file holds no track";
  // A song of empty bars is no conversion of the file.
  if (!HoldsANote(doc)) return "the file holds no note to import";
  return {};
}

}  // namespace batchconvert_detail

namespace bcd = batchconvert_detail;

std::string StripExtension(const std::string& FileName, std::size_t Count) {
  // "Song.flm" with a count of 4 gives "Song". A count as long as the name or longer gives an
  // empty name.
  return Count >= FileName.size() ? std::string() : FileName.substr(0, FileName.size() - Count);
}

std::vector<std::string> BatchSourceFiles(const std::filesystem::path& Folder, std::string_view Extension) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that stops reading part way (removed, a device error) gives the files read until then.
  for (std::filesystem::directory_iterator it(Folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    // Names starting with a dot are skipped, and so is anything that is not a regular file after
    // links are followed. A type error also counts as not a file.
    if (name.empty() || name.front() == '.' || !it->is_regular_file(typeError)) continue;
    if (bcd::EndsWithIgnoringCase(name, Extension)) names.push_back(name);
  }
  // Files are sorted ignoring case, so the list, the progress and the failure order do not depend
  // on directory order.
  std::sort(names.begin(), names.end(), bcd::LessIgnoringCase);
  return names;
}

int BatchProgressPercent(std::size_t i, std::size_t N) {
  if (N == 0) return 0;
  // Gives the share done after file i (from 0): with N = 3 that is 33, 67 and 100. No files gives
  // 0.
  return static_cast<int>(std::nearbyint(static_cast<double>(i + 1) / static_cast<double>(N) * 100.0));
}

namespace batchconvert_detail {

// Readers, imports and writers report what stops them by exception or by a reason; either way the
// conversion ends with a reason.
std::string FailureOf(const std::exception& e) {
  const std::string what = e.what();
  // An exception with an empty message still gives a reason, so the failure is never lost.
  return what.empty() ? std::string("the conversion failed") : what;
}

ConversionSource SourceOf(BatchRoutine Routine) {
  switch (Routine) {
    case BatchRoutine::TextToFLM:
      return ConversionSource::Text;
    case BatchRoutine::MIDIToFLM:
      return ConversionSource::MIDI;
    case BatchRoutine::FLMToText:
    case BatchRoutine::FLMToMIDI:
      break;
  }
  return ConversionSource::Document;
}

ConversionResult ResultOf(BatchRoutine Routine, std::string_view TargetExtension) {
  switch (Routine) {
    case BatchRoutine::FLMToText:
      // The comparison is exact, and the table's target extensions are lower-case.
      if (TargetExtension == ".htm") return ConversionResult::WebPage;
      if (TargetExtension == ".pdf") return ConversionResult::PDF;
      return ConversionResult::Text;
    case BatchRoutine::FLMToMIDI:
      return ConversionResult::MIDI;
    case BatchRoutine::TextToFLM:
    case BatchRoutine::MIDIToFLM:
      break;
  }
  return ConversionResult::Document;
}

}  // namespace batchconvert_detail

std::string ReadConversionSource(ConversionSource Kind, const std::string& Source, Document& doc, EditState& state,
                                 const BatchOptions& options, const BatchContext& context) {
  try {
    // Any exception from a reader or import becomes the file's reason. Text and MIDI sources get
    // their new song here, while a native document makes its own.
    switch (Kind) {
      case ConversionSource::Document:
        return bcd::OpenNativeDocument(Source, doc, state, context);
      case ConversionSource::Text:
        NewDocument(doc, state, context.Store, context.HeaderFontName, context.HeaderFontSize);
        return bcd::ImportTextFile(Source, doc, state, options, context);
      case ConversionSource::MIDI:
        NewDocument(doc, state, context.Store, context.HeaderFontName, context.HeaderFontSize);
        return bcd::ImportMidiFile(Source, doc, state);
    }
  } catch (const std::exception& e) {
    return bcd::FailureOf(e);
  }
  // Reached only with a Kind outside the enumeration.
  return "the kind of file is not known";
}

std::string WriteConversionResult(ConversionResult Kind, const Document& doc, const EditState& state,
                                  const std::string& Output, const BatchContext& context) {
  std::string reason;
  try {
    switch (Kind) {
      case ConversionResult::WebPage:
        // The text, HTML and PDF exports report only by exception, and they export the cursor
        // track that the read left in state.
        ExportHTML(doc, state.CursorTrack, context.TextExport, Output);
        break;
      case ConversionResult::PDF:
        ExportPDF(doc, state.CursorTrack, context.TextExport, Output);
        break;
      case ConversionResult::Text:
        ExportASCII(doc, state.CursorTrack, context.TextExport, Output);
        break;
      case ConversionResult::MIDI:
        reason = MakeMIDIFile(doc, context.MidiExport, Output);
        break;
      case ConversionResult::Document:
        reason = bcd::SaveNativeDocument(doc, Output, context);
        break;
    }
  } catch (const std::exception& e) {
    reason = bcd::FailureOf(e);
  }
  if (reason.empty()) return {};
  // Example: "a.txt cannot be written: " followed by the writer's reason.
  return std::filesystem::path(Output).filename().string() + " cannot be written: " + reason;
}

std::string ConvertBatchFile(BatchRoutine Routine, const std::string& Source, const std::string& Output,
                             std::string_view TargetExtension, const BatchOptions& options,
                             const BatchContext& context) {
  // A fresh song and edit state for each file, so nothing carries over from the file before.
  Document doc;
  EditState state;
  if (std::string reason = ReadConversionSource(bcd::SourceOf(Routine), Source, doc, state, options, context);
      !reason.empty()) {
    return reason;
  }
  return WriteConversionResult(bcd::ResultOf(Routine, TargetExtension), doc, state, Output, context);
}

namespace batchconvert_detail {

// The files of the kind's sources in the folder, by device and inode.
std::vector<std::pair<std::uint64_t, std::uint64_t>> SourceIdentities(const std::filesystem::path& Folder,
                                                                       const BatchKind& kind) {
  // All passes' sources are gathered, so an .html source is protected during the .htm pass too.
  // Files whose stat fails are left out.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> sources;
  for (int p = 0; p < kind.PassCount; ++p) {
    for (const std::string& name : BatchSourceFiles(Folder, kind.Passes[p].SourceExtension)) {
      if (const auto id = FileIdentity((Folder / name).string())) sources.push_back(*id);
    }
  }
  return sources;
}

}  // namespace batchconvert_detail

// Counts the distinct regular files that a conversion would overwrite. Outputs that are sources
// are left out, because those files fail instead of being replaced. One file reached from two
// sources, such as a.htm and a.html both giving a.flm, is counted once.
std::size_t ExistingBatchResults(const std::filesystem::path& Folder, int KindIndex) {
  if (KindIndex < 0 || KindIndex >= kBatchKindCount) return 0;
  const BatchKind& kind = kBatchKinds[KindIndex];
  const auto sources = bcd::SourceIdentities(Folder, kind);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> counted;
  for (int p = 0; p < kind.PassCount; ++p) {
    const BatchPass& pass = kind.Passes[p];
    for (const std::string& name : BatchSourceFiles(Folder, pass.SourceExtension)) {
      const std::string output =
          (Folder / (StripExtension(name, pass.SourceExtension.size()) + std::string(pass.TargetExtension))).string();
      // A folder or other non-file there is not replaced: its file fails with its reason.
      std::error_code ec;
      if (!std::filesystem::is_regular_file(output, ec)) continue;
      // A target whose identity cannot be read is not counted.
      const auto target = bcd::FileIdentity(output);
      if (!target || std::find(sources.begin(), sources.end(), *target) != sources.end() ||
          std::find(counted.begin(), counted.end(), *target) != counted.end()) {
        continue;
      }
      counted.push_back(*target);
    }
  }
  return counted.size();
}

std::string BatchReplaceQuestion(std::size_t N) {
  if (N == 1) return "1 file of the folder will be replaced by its converted file. Replace it?";
  return std::to_string(N) + " files of the folder will be replaced by their converted files. Replace them?";
}

std::string BatchFailureText(const std::vector<BatchFailure>& failures) {
  std::string text;
  for (std::size_t i = 0; i < failures.size(); ++i) {
    // At most kMaxListedFailures lines are listed, and a further "..." line shows that more
    // failed.
    if (i == kMaxListedFailures) {
      text += "\n...";
      break;
    }
    if (i != 0) text += "\n";
    text += failures[i].FileName + ": " + failures[i].Reason;
  }
  return text;
}

BatchConversion::BatchConversion(BatchConvertWindow& window, Prompter& ask, const kvex_frmBatchConvertMessages& texts)
    : window_(window), ask_(ask), texts_(texts) {}

void BatchConversion::Command1_Click(const std::filesystem::path& Folder, int KindIndex, BatchOptions options,
                                     const BatchContext& context) {
  // The disabled OK button keeps a second batch from starting while one runs; so does this.
  if (running_) return;
  // The stop flag is cleared before the questions, so a Cancel from an earlier batch does not stop
  // this one.
  StopRequested = 0;
  // An out-of-range note length or kind falls back to the defaults, so the table index below stays
  // valid.
  if (options.LengthIndex < 0 || options.LengthIndex > 6) options.LengthIndex = kDefaultBatchNoteLength;
  if (KindIndex < 0 || KindIndex >= kBatchKindCount) KindIndex = kDefaultBatchKind;
  if (ask_.message(texts_.str_WillLoseCurrFile, texts_.str_ConfirmationRequired, PromptButtons::YesNo,
                   PromptIcon::Question) != PromptAnswer::Yes) {
    return;
  }
  // The replace question is asked only when at least one existing file would be overwritten.
  if (const std::size_t existing = ExistingBatchResults(Folder, KindIndex);
      existing != 0 && ask_.message(BatchReplaceQuestion(existing), texts_.str_ConfirmationRequired,
                                    PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes) {
    return;
  }
  const BatchKind& kind = kBatchKinds[KindIndex];
  failures_.clear();
  converted_ = 0;
  closeAfterBatch_ = false;
  // The sources are taken once, before anything is written, so files this batch creates never
  // count as sources.
  sources_ = bcd::SourceIdentities(Folder, kind);
  written_.clear();
  running_ = true;
  window_.EnableBatchControls(false);
  std::size_t lastListed = 0;
  // Only the last pass's file count is kept for the close decision below.
  for (int p = 0; p < kind.PassCount; ++p) lastListed = RunPass(Folder, kind.Passes[p], options, context);
  window_.EnableBatchControls(true);
  running_ = false;
  if (!failures_.empty()) {
    ask_.message(BatchFailureText(failures_), texts_.str_Error, PromptButtons::OK, PromptIcon::Critical);
  }
  // The window closes when the last pass listed any file, or when a close was asked for while the
  // batch ran. If the last pass found no files and no close was asked for, it stays open.
  if (lastListed != 0 || closeAfterBatch_) window_.CloseWindow();
}

std::size_t BatchConversion::RunPass(const std::filesystem::path& Folder, const BatchPass& pass,
                                     const BatchOptions& options, const BatchContext& context) {
  const std::vector<std::string> files = BatchSourceFiles(Folder, pass.SourceExtension);
  // The list is shown even when empty, so the window never keeps the previous pass's files.
  window_.ShowFileList("*" + std::string(pass.SourceExtension), files);
  if (files.empty()) {
    // A pass marked QuietWhenEmpty ends without a message, so one spelling of a kind with two
    // passes may be absent.
    if (!pass.QuietWhenEmpty) {
      ask_.message(texts_.str_NoFiles, texts_.str_Error, PromptButtons::OK, PromptIcon::Critical);
    }
    return 0;
  }
  const std::size_t N = files.size();
  for (std::size_t i = 0; i < N; ++i) {
    // Input waiting since the last file is handled first, so a Cancel pressed during the file before
    // keeps this one from starting.
    window_.ProcessPendingInput();
    // The stop is checked only between files, so the file being converted is always finished.
    if (StopRequested == 1) break;
    const std::string source = (Folder / files[i]).string();
    const std::string outputName =
        StripExtension(files[i], pass.SourceExtension.size()) + std::string(pass.TargetExtension);
    const std::string output = (Folder / outputName).string();
    std::string reason;
    // The identity is read before conversion, so it names any file already at the output path.
    const auto target = bcd::FileIdentity(output);
    const auto earlier = std::find_if(written_.begin(), written_.end(), [&](const BatchResult& result) {
      // The path match catches a repeated output name. The identity match catches two names that
      // reach one file, as different letter cases on a file system that ignores case.
      return result.Path == output || (target && result.Identity == target);
    });
    // A result that would overwrite a source fails before the earlier-result check.
    if (target && std::find(sources_.begin(), sources_.end(), *target) != sources_.end()) {
      reason = "its converted file " + outputName + " would replace a file being converted";
    } else if (earlier != written_.end()) {
      // Two sources of one name in different letter cases, or a page as ".htm" and as ".html":
      // the first one's result stays.
      reason = "its converted file " + outputName + " would replace the one converted from " + earlier->Source;
    } else {
      reason = ConvertBatchFile(pass.Routine, source, output, pass.TargetExtension, options, context);
    }
    if (reason.empty()) {
      ++converted_;
      // The identity is taken after writing, so later files can be matched against this result.
      written_.push_back({output, bcd::FileIdentity(output), files[i]});
    } else {
      failures_.push_back({files[i], reason});
    }
    // Progress advances after every file, whether it converted or failed.
    window_.ShowBatchProgress(BatchProgressPercent(i, N));
  }
  return N;
}

void BatchConversion::Command2_Click() {
  // The first press only asks the running loop to stop. A second press during the run marks the
  // window to close when the batch ends, and a second press when idle closes it now. After a batch
  // has finished, the flag was cleared at its start, so one press only sets it and a second press
  // closes.
  if (StopRequested != 1) {
    StopRequested = 1;
    return;
  }
  if (running_) {
    closeAfterBatch_ = true;
    return;
  }
  window_.CloseWindow();
}

bool BatchConversion::CloseRequested() {
  // While a batch runs, the close is refused and turned into a stop plus a close when
  // Command1_Click finishes.
  if (!running_) return true;
  StopRequested = 1;
  closeAfterBatch_ = true;
  return false;
}

}  // namespace fl
