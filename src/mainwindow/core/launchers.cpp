/*
 * Holds the launcher table that menu handling looks up by control name, plus small helpers: export
 * names, percussion-assistant drum notes, the chord file count, and the help and support links.
 * The table and its lookups only read static data. The helpers take everything they need as
 * arguments and keep no state between calls.
 */
#include "mainwindow/core/launchers.h"

#include <system_error>

#include "document/songlists.h"

namespace fl {
namespace {

// Each Control appears once, so FindLauncher's first match is the only one. Several controls share
// a Form: mnuFileChords and mnuToolsChordManager both open frmChordManager. Every row with an
// empty Form uses LaunchMode::None.
constexpr LauncherRow kLauncherRows[] = {
    {"mnuFileChords", "frmChordManager", LaunchMode::Modeless, false},
    {"mnuFileProperties", "frmFileProperties", LaunchMode::Modal, true},
    {"mnuFileImportTab", "kvex_frmASCIIImport", LaunchMode::Modal, true},
    {"mnuFileImportClipboard", "kvex_frmASCIIImport", LaunchMode::Modal, true},
    {"mnuFileImportMIDI", "kvex_frmMIDIImport", LaunchMode::Modal, true},
    {"mnuFileExportASCII", "", LaunchMode::None, false},
    {"mnuFileExportMIDI", "kvex_frmExport", LaunchMode::None, false},  // the window asks and writes unseen
    {"mnuFileExportBitmap", "kvex_frmExport", LaunchMode::Modal, false},
    {"mnuFileExportWaveFile", "kvex_frmExport", LaunchMode::Modal, false},
    {"mnuFileExportHTML", "", LaunchMode::None, false},
    {"mnuFileExportPDF", "", LaunchMode::None, false},
    {"mnuFileBatchConversion", "kvex_frmBatchConvert", LaunchMode::Modal, false},
    {"mnuFilePrint", "kvex_frmPrint", LaunchMode::Modal, false},
    {"mnuFilePrintPreview", "kvex_frmPrintPreview", LaunchMode::Modal, false},
    {"mnuFilePageSetup", "kvex_frmPageSetup", LaunchMode::Modal, false},
    {"mnuFileUpload", "kvex_frmUpload", LaunchMode::Modal, false},
    {"mnuEditFindReplace", "kvex_frmFindReplace", LaunchMode::Modal, true},
    {"mnuViewPiano", "", LaunchMode::None, true},
    {"mnuViewPercAss", "kvex_frmPercAssTAB", LaunchMode::Modeless, false},
    {"mnuViewShortCutKeys", "kvex_frmShortcuts", LaunchMode::Modeless, false},
    {"mnuGuitarTuner", "frmGuitarTuner", LaunchMode::Modeless, false},
    {"mnuToolsMusicGenerator", "kvex_frmRandomBacking", LaunchMode::Modal, true},
    {"mnuToolsDrumMachine", "frmDrumMachine", LaunchMode::Modeless, false},
    {"mnuToolsMetronome", "frmMetronome", LaunchMode::Modeless, false},
    {"mnuToolsChordManager", "frmChordManager", LaunchMode::Modeless, false},
    {"mnuToolsScaleManager", "frmScaleManager", LaunchMode::Modeless, false},
    {"mnuToolsBandManager", "frmBandManager", LaunchMode::Modeless, false},
    {"mnuToolsMusicPaper", "frmMusicPaper", LaunchMode::Modal, false},
    {"mnuToolsGlossary", "frmGlossary", LaunchMode::Modeless, false},
    {"mnuToolsLessons", "frmLessons", LaunchMode::Modeless, false},
    {"mnuToolsPitchPerfector", "frmPitchPerfector", LaunchMode::Modeless, false},
    {"mnuToolsFretboardKnowledge", "frmFretboardKnowledge", LaunchMode::Modeless, false},
    {"mnuOptions", "frmOptions", LaunchMode::Modal, false},
    {"mnuWebsitesAdd", "frmWebsites", LaunchMode::Modal, false},
    {"mnuHelpContents", "", LaunchMode::None, false},
    {"mnuHelpWeb", "", LaunchMode::None, false},
    {"mnuHelpTechSupport", "", LaunchMode::None, false},
    {"mnuHelpHangman", "frmRegister", LaunchMode::Modal, false},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const LauncherRow> LauncherRows() { return kLauncherRows; }

// A linear scan with an exact, case-sensitive comparison of the control name.
const LauncherRow* FindLauncher(std::string_view control) {
  for (const LauncherRow& row : kLauncherRows) {
    if (row.Control == control) return &row;
  }
  return nullptr;
}

// Cuts the last four characters whatever they are: "Songs/Blues.flm" with ".txt" gives
// "Songs/Blues.txt". A path of fewer than four characters gives just the extension.
std::string ProposedExportName(std::string_view DocumentPath, std::string_view extension) {
  if (DocumentPath.empty()) return {};
  const std::size_t keep = DocumentPath.size() >= 4 ? DocumentPath.size() - 4 : 0;
  return std::string(DocumentPath.substr(0, keep)) + std::string(extension);
}

// Both indexes are range-checked first, and one out of range gives all zeros. Entry k is
// DrumNote[kPercussionAssistantOrder[k]], so notes[0], for the "x" symbol, is DrumNote[2].
std::array<std::int16_t, 12> PercussionAssistantNotes(const Document& doc, int track, int line) {
  std::array<std::int16_t, 12> notes{};
  if (track < 0 || track >= static_cast<int>(doc.Tracks.size())) return notes;
  const auto& lines = doc.Tracks[static_cast<std::size_t>(track)].Header.PercussionLines;
  if (line < 0 || line >= static_cast<int>(lines.size())) return notes;
  const auto& drum = lines[static_cast<std::size_t>(line)].DrumNote;
  for (std::size_t k = 0; k < notes.size(); ++k) notes[k] = drum[static_cast<std::size_t>(kPercussionAssistantOrder[k])];
  return notes;
}

int CountChordFiles(const std::filesystem::path& folder) {
  int count = 0;
  std::error_code ec;
  // The error_code overloads keep filesystem errors from throwing. A missing folder sets ec at
  // once and gives 0; an error later in the iteration stops the count with what was counted so
  // far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // Only regular files in the folder itself count; subfolders are not entered, and an entry
    // whose type cannot be read is not counted.
    if (it->is_regular_file(typeError)) ++count;
  }
  return count;
}

std::filesystem::path HelpContentsFile(const std::filesystem::path& programFolder) {
  // The path is only built; nothing here checks that the file exists.
  return programFolder / "Data" / "Help" / "index.htm";
}

// A missing key reads as "", the value the menu treats as unset.
std::string HomePage(const SettingsStore& store) { return store.get(kSettingsApplication, kLinksSection, kHomePageKey, ""); }

std::string SupportMail(const SettingsStore& store) {
  return store.get(kSettingsApplication, kLinksSection, kSupportMailKey, "");
}

// The address is inserted as given.
std::string SupportMailLink(std::string_view address) {
  return "mailto:" + std::string(address) + "?Subject=Technical Enquiry";
}

}  // namespace fl
