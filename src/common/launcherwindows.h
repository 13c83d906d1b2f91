#pragma once
// What the main window's launchers ask of the windows they open, beyond showing them. Each window
// implements the interface of its role when it is built and registers its form; until then the
// launcher's menu item stays disabled. The interfaces live here, below every library of windows, so
// that a window implements its role without knowing the main window.
#include <array>
#include <cstdint>
#include <string>

namespace fl {

// kvex_frmASCIIImport: the panel to show before the window is shown modally.
class TextImportWindow {
 public:
  virtual ~TextImportWindow() = default;
  virtual void ImportASCII() = 0;      // a text file
  virtual void ImportCLIPBOARD() = 0;  // the clipboard's text
};

// What the main window's start-up hands the text-tab import window: the address to import. The
// window downloads nothing until the user starts the import.
class AddressImportWindow {
 public:
  virtual ~AddressImportWindow() = default;
  // Switches the window to its web-address panel.
  virtual void ImportHTTP() = 0;
  // Puts the address into the window's address box.
  virtual void SetImportAddress(const std::string& address) = 0;
};

// kvex_frmMIDIImport: whole file as new tracks, or one MIDI track into the current track; whether
// the window asks for the file as soon as it is shown.
class MidiImportWindow {
 public:
  virtual ~MidiImportWindow() = default;
  virtual void SetImportFlags(bool SingleTrackImport, bool BrowseOnLoad) = 0;
};

// kvex_frmExport: 0 bitmap, 1 wave audio, 2 MIDI. The MIDI export asks for its file in a dialog
// whose name the main window proposes, writes the file and unloads the window, which is never shown.
class ExportWindow {
 public:
  virtual ~ExportWindow() = default;
  virtual void Prepare4Export(int Kind) = 0;
  virtual void SetMidiFileName(const std::string& FileName) = 0;
  virtual void MIDIExport() = 0;
};

// kvex_frmCutCopyPaste: the panel to show (cut, copy or paste bars of chosen tracks) and the
// caption that goes with it, before the window is shown modally.
class BarClipboardWindow {
 public:
  virtual ~BarClipboardWindow() = default;
  virtual void CutMode() = 0;
  virtual void CopyMode() = 0;
  virtual void PasteMode() = 0;
};

// frmTrackProperties: its controls filled from the cursor track (editing/trackproperties.h), its
// Apply button disabled after the filling, before the window is shown modally.
struct TrackPropertiesFill;
class TrackPropertiesWindow {
 public:
  virtual ~TrackPropertiesWindow() = default;
  virtual void LoadTrackProperties(const TrackPropertiesFill& Fill) = 0;
};

// kvex_frmPercAssTAB: the drum notes of the percussion line under the cursor, in the order of its
// hit symbols x, o, r, f, s, c, t, X, O, ~, F, S.
class PercussionAssistantWindow {
 public:
  virtual ~PercussionAssistantWindow() = default;
  virtual void SetStrings(const std::array<std::int16_t, 12>& DrumNotes) = 0;
};

// What the diary reminder asks of the band manager once it is open: to show its diary.
class DiaryPageWindow {
 public:
  virtual ~DiaryPageWindow() = default;
  virtual void ShowDiaryPage() = 0;
};

// frmChordManager: its search for the chords used in the open song (File > Chordbook), and its
// docking beside the main window, which every layout of the main window repeats.
class ChordManagerWindow {
 public:
  virtual ~ChordManagerWindow() = default;
  virtual void mnuSearchChordsInCurrentFile_Click() = 0;
  // 0 floating, 1 above, 2 below, 3 left of, 4 right of the main window.
  virtual int DockSide() const = 0;
  // Whether both windows already stand where the dock command of that side would put them, within
  // tolerance pixels.
  virtual bool DockedInPlace(int side, int tolerance) const = 0;
  // The dock command of a side (mnuDockAbove_Click, mnuDockBelow_Click, ...).
  virtual void Dock(int side) = 0;
  // Chord > Chord Manager: the search by name, its box holding Text.
  virtual void SearchByName(const std::string& Text) {}
  // "More chords like this...": the search by tablature with these seven boxes (B, E, A, D, G, b, e).
  virtual void SearchByTab(const std::array<std::string, 7>& Boxes) {}
  // Whether "Chords in Current File" is the search: each redraw of the song then runs it again.
  virtual bool SearchingCurrentFile() const { return false; }
};

}  // namespace fl
