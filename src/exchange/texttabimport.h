#pragma once
// The text-tablature import as a whole (ASCIIToFLM): the question before it, the three sources (a
// text file, the clipboard, a web page, which may offer a whole document instead), the song details
// and page tags, the clean-up and the conversion, and every message on the way. The import window
// and the batch conversion call it; the window only gathers what it needs.
#include <filesystem>
#include <functional>
#include <string>

#include "document/document.h"
#include "document/editstate.h"
#include "exchange/texttab.h"
#include "language/generated/messages.h"
#include "platform/internet.h"
#include "platform/prompter.h"

namespace fl {

enum class TextImportSource { File, Clipboard, Web };

struct TextImportRequest {
  TextImportSource Source = TextImportSource::File;
  std::string FileName;  // the text file to load; empty for none
  std::string Address;   // the web page (txtURL) of the web source
  TextImportSettings Settings;
};

// What the import needs from around it.
struct TextImportServices {
  Prompter& Ask;
  Internet& Net;
  std::function<std::string()> ClipboardText;  // UTF-8
  // Makes the named document file the open song (the main window's ForceOpenFile); false when it
  // did not open (the reason already shown), and the song stays as it was.
  std::function<bool(const std::string& FileName)> ForceOpenFile;
  std::function<void()> DrawDocument;
  std::function<void(const std::string& text)> ShowStatus;  // the window's status line
  ImportProgress Progress;
  // Where downloads are kept while the import reads them (the Data folder); each gets a name of
  // its own there and is deleted again.
  std::filesystem::path DownloadFolder;
};

enum class TextImportOutcome {
  NotStarted,  // the question was answered No, or no file was chosen: nothing has changed
  Failed,      // a message said why; the song, its track, details and links are as they were
  Done,        // the track is converted, or the page's document was offered: the window closes
  Cancelled,   // the user stopped a download (kDownloadCancelled): nothing has changed, no message
};

// The largest text file the import reads.
inline constexpr std::size_t kMaxImportFileBytes = 64u * 1024 * 1024;

// Runs the import into the song's current track (state.CursorTrack). T receives the text as the
// import left it. Loaded text, like the clipboard's, has its line ends made CR LF.
TextImportOutcome ASCIIToFLM(Document& doc, EditState& state, std::string& DocumentPath,
                             const TextImportRequest& request, const kvex_frmASCIIImportMessages& texts,
                             TextImportServices& services, TabText& T);

// The text of a file, as the import reads it; a TextImportError when it cannot be read.
TabText LoadImportFile(const std::string& FileName);

}  // namespace fl
