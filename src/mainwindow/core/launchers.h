#pragma once
// The menu commands that open another window or hand something to the desktop: which window each
// one opens, modal or beside the main window, and whether it asks the song's edit lock first; and
// the few launchers with rules of their own (the proposed export names, the percussion assistant's
// drum notes, the chord count of the music generator, the help and support links).
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "document/document.h"
#include "platform/settingsstore.h"

namespace fl {

enum class LaunchMode : std::uint8_t {
  Modal,     // blocks the main window until it closes
  Modeless,  // stays open beside it; a second command brings the same window forward
  None,      // no window: the command hands something to the desktop or changes the main window
};

struct LauncherRow {
  std::string_view Control;  // the menu item
  std::string_view Form;     // the window it opens; empty for none
  LaunchMode Mode;
  bool Guarded;              // asks PasswordCorrect first and does nothing when it says no
};

// Every launcher of the File, Edit, View, Tools, Websites and Help menus, in menu order.
std::span<const LauncherRow> LauncherRows();
// The row of a menu item; nullptr when it is no launcher.
const LauncherRow* FindLauncher(std::string_view control);

// The name a text, HTML or PDF export proposes: DocumentPath without its last four characters (the
// ".flm") followed by extension (".txt"); empty for a song without a path.
std::string ProposedExportName(std::string_view DocumentPath, std::string_view extension);

struct ExportKind {
  std::string_view Control;
  std::string_view Extension;
  std::string_view Filter;  // name|pattern pairs for the save dialog
};
inline constexpr std::array<ExportKind, 3> kTextExports = {{
    {"mnuFileExportASCII", ".txt", "Text File|*.txt|ASCII Tab File|*.tab"},
    {"mnuFileExportHTML", ".html", "HTML Web Pages|*.html|HTM Web Pages|*.htm"},
    {"mnuFileExportPDF", ".pdf", "PDF Files|*.pdf"},
}};

// The percussion assistant's twelve drum notes of one percussion line, in the order of its hit
// symbols x, o, r, f, s, c, t, X, O, ~, F, S: entries 2, 1, 3, 4, 6, 8, 10, 0, 5, 9, 11, 7 of the
// line's DrumNote. A track or line that does not exist gives zeros.
inline constexpr std::array<int, 12> kPercussionAssistantOrder = {2, 1, 3, 4, 6, 8, 10, 0, 5, 9, 11, 7};
std::array<std::int16_t, 12> PercussionAssistantNotes(const Document& doc, int track, int line);

// The number of chord files in the chord library folder (Data/My Chords); 0 when it is missing.
int CountChordFiles(const std::filesystem::path& folder);

// Help > Contents: Data/Help/index.htm of the program folder.
std::filesystem::path HelpContentsFile(const std::filesystem::path& programFolder);

// The product's web page and the support mail address are per-user settings (section Links of the
// program's settings); empty until someone sets them, and the menu item stays disabled meanwhile.
inline constexpr const char* kLinksSection = "Links";
inline constexpr const char* kHomePageKey = "HomePage";
inline constexpr const char* kSupportMailKey = "SupportMail";
std::string HomePage(const SettingsStore& store);
std::string SupportMail(const SettingsStore& store);
// "mailto:" + address + "?Subject=Technical Enquiry".
std::string SupportMailLink(std::string_view address);

}  // namespace fl
