#include "exchange/texttabimport.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "docfile/atomicfile.h"
#include "document/songlists.h"
#include "exchange/texttabconvert.h"

namespace fl {

namespace texttabimport_detail {

// A file of a name of its own in the download folder, deleted when the import is done with it.
class DownloadTarget {
 public:
  explicit DownloadTarget(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string pattern = (folder / "import-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) throw TextImportError("no file for the download in " + folder.string() + ": " + std::strerror(errno));
    close(fd);
    path_ = name.data();
  }
  ~DownloadTarget() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  DownloadTarget(const DownloadTarget&) = delete;
  DownloadTarget& operator=(const DownloadTarget&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The user stopped a download: the import ends without a message.
struct DownloadCancelled {};

void Download(Internet& net, const std::string& address, const DownloadTarget& target) {
  const std::int32_t code = net.DownloadFile(address, target.path());
  if (code == kDownloadCancelled) throw DownloadCancelled{};
  if (code != kDownloadOk) {
    throw TextImportError("\"" + address + "\" could not be downloaded (code " + std::to_string(code) + ")");
  }
}

// The import may leave the track shorter than it was, and each bar with fewer beats: the cursor
// goes to the nearest place that still exists.
void KeepCursorInTrack(const Document& doc, EditState& state) {
  if (state.CursorTrack < 0 || static_cast<std::size_t>(state.CursorTrack) >= doc.Tracks.size()) return;
  const std::int32_t lastBar = NumberOfBars(doc, state.CursorTrack);
  if (lastBar < 0) return;
  state.CursorBar = static_cast<std::int16_t>(std::clamp<std::int32_t>(state.CursorBar, 0, lastBar));
  const std::int16_t lastBeat = NumberOfBeats(doc, state.CursorTrack, state.CursorBar);
  state.CursorBeat = std::clamp<std::int16_t>(state.CursorBeat, 0, std::max<std::int16_t>(lastBeat, 0));
}

std::string Trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The web-page branch: the page's text into T, and the offer of the document it names. True when
// the import ends here.
bool ImportWebPage(Document& doc, std::string& DocumentPath, const TextImportRequest& request,
                   const kvex_frmASCIIImportMessages& texts, TextImportServices& services, TabText& T) {
  if (services.ShowStatus) services.ShowStatus(texts.str_Downloading);
  {
    const DownloadTarget page(services.DownloadFolder);
    Download(services.Net, request.Address, page);
    T = NormaliseLineBreaks(LoadImportFile(page.path()));
  }
  if (services.ShowStatus) services.ShowStatus("");
  const std::string documentAddress = GetPageDocumentAddress(T);
  if (documentAddress.empty()) return false;
  // The page chose the address: the question names it, so that the user knows where it leads.
  if (services.Ask.message(texts.str_FLMAvailable + "\n\n" + documentAddress, texts.str_Download, PromptButtons::YesNo,
                           PromptIcon::Question) != PromptAnswer::Yes) {
    return false;
  }
  if (services.Ask.message(texts.str_CurrFileWillBeLost, texts.str_ConfirmationRequired, PromptButtons::YesNo,
                           PromptIcon::Question) == PromptAnswer::Yes) {
    bool opened = false;
    {
      const DownloadTarget document(services.DownloadFolder);
      Download(services.Net, documentAddress, document);
      opened = services.ForceOpenFile(document.path());
    }
    // The song came from the web: it has no file of its own yet. A document that did not open
    // leaves the open song, its file and its links as they were.
    if (opened) {
      DocumentPath.clear();
      doc.LinkText = GetPageLinkText(T);
      doc.LinkAddress = GetPageLinkAddress(T);
    }
  }
  if (services.DrawDocument) services.DrawDocument();
  return true;
}

}  // namespace texttabimport_detail

namespace tid = texttabimport_detail;

TabText LoadImportFile(const std::string& FileName) {
  std::string bytes;
  const FileReadResult read = ReadWholeFile(FileName, kMaxImportFileBytes, bytes);
  switch (read.Outcome) {
    case FileReadResult::Status::Ok:
      return TabTextFromBytes(bytes);
    case FileReadResult::Status::Missing:
      throw TextImportError(FileName + ": no such file");
    case FileReadResult::Status::TooLarge:
      throw TextImportError(FileName + ": the file is too large to import");
    case FileReadResult::Status::NotAFile:
    case FileReadResult::Status::Unreadable:
      break;
  }
  throw TextImportError(FileName + ": " + read.Reason);
}

TextImportOutcome ASCIIToFLM(Document& doc, EditState& state, std::string& DocumentPath,
                             const TextImportRequest& request, const kvex_frmASCIIImportMessages& texts,
                             TextImportServices& services, TabText& T) {
  if (services.Ask.message(texts.str_CurrTrackWilLBeLost, texts.str_ConfirmationRequired, PromptButtons::YesNo,
                           PromptIcon::Question) != PromptAnswer::Yes) {
    return TextImportOutcome::NotStarted;
  }
  if (request.Source == TextImportSource::File && tid::Trimmed(request.FileName).empty()) {
    services.Ask.message(texts.str_PleaseSpecifyFile, texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
    return TextImportOutcome::NotStarted;
  }
  bool webBranch = false;
  // A failed import leaves the song, its track, details and links as they were. Bars share their
  // content until written, so the copy is cheap.
  std::optional<Document> before;
  std::optional<EditState> stateBefore;
  try {
    if (!request.FileName.empty()) T = NormaliseLineBreaks(LoadImportFile(request.FileName));
    if (request.Source == TextImportSource::Web) {
      webBranch = true;
      if (tid::ImportWebPage(doc, DocumentPath, request, texts, services, T)) return TextImportOutcome::Done;
    }
    if (request.Source == TextImportSource::Clipboard) {
      // Text copied on this system ends its lines in LF alone; the conversion reads CR LF.
      T = NormaliseLineBreaks(TabTextFromUtf8(services.ClipboardText ? services.ClipboardText() : std::string()));
    }
    const TextImportSettings& settings = request.Settings;
    if (settings.LengthIndex < 0 || settings.LengthIndex > 6) throw TextImportError("no note length is chosen");
    before = doc;
    stateBefore = state;
    PrepareImportTrack(doc, state, state.CursorTrack, settings, T);
    T = CleanTabText(T, settings.AcceptedChars, services.Progress);
    ConvertTabText(doc, state, state.CursorTrack, T, TabConversionSettings{settings.LengthIndex, settings.EnforceLength},
                   services.Progress);
    tid::KeepCursorInTrack(doc, state);
    if (services.DrawDocument) services.DrawDocument();
    return TextImportOutcome::Done;
  } catch (const tid::DownloadCancelled&) {
    // Only downloads are stopped, and the song is not touched before the last of them has ended.
    if (services.ShowStatus) services.ShowStatus("");
    return TextImportOutcome::Cancelled;
  } catch (const std::exception& e) {
    if (before) {
      doc = std::move(*before);
      state = *stateBefore;
    }
    if (services.ShowStatus && webBranch) services.ShowStatus("");
    if (webBranch) {
      services.Ask.message(texts.str_PleaseConnect, texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
    } else {
      services.Ask.message(texts.str_ErrorImporting + e.what(), texts.str_Error, PromptButtons::OK,
                           PromptIcon::Critical);
    }
    return TextImportOutcome::Failed;
  }
}

}  // namespace fl
