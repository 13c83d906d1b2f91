#pragma once
// The MIDI import window: it opens a standard MIDI file, lists its tracks by name, and its OK runs
// the full import (every ticked track into the new song the main window made) or, in single-track
// mode, the import of the one chosen track into the open song (exchange/midiimport.h holds both).
//
// The main window sets the mode and whether the file is asked for at once (SetImportFlags), which
// loads the window; a file that is not chosen or cannot be read then closes it before it is seen.
// The open song is replaced only when the full import has made the new one: a file not chosen, not
// readable or not convertible, and Cancel, leave it as it was (with the reason of a failure shown).
// Notes the import could not place are counted and reported in one message.
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cstdint>
#include <functional>
#include <string>

#include "common/launcherwindows.h"
#include "document/document.h"
#include "document/editstate.h"
#include "exchange/midifile.h"
#include "exchange/midiimport.h"
#include "language/generated/messages.h"
#include "platform/prompter.h"

namespace fl {

// The song and the services the window works with: the main window's.
struct MIDIImportContext {
  Document& Doc;
  EditState& Edit;
  Prompter& Ask;
  // After an import: the main window follows the cursor's track (its kind may have changed)...
  std::function<void()> TrackChanged;
  // ...and draws the song anew.
  std::function<void()> DrawDocument;
  // The full import: a new empty song as File > New makes it, into the song and cursor given (the
  // open song stays as it is)...
  std::function<void(Document&, EditState&)> NewSong;
  // ...and the open song replaced by the imported one (untitled, Undo cleared). Without these the
  // import goes into Doc and Edit as they are.
  std::function<void(Document&&, const EditState&)> TakeSong;
};

class kvex_frmMIDIImport : public QDialog, public kvex_frmMIDIImportMessages, public MidiImportWindow {
  Q_OBJECT
 public:
  kvex_frmMIDIImport(QWidget* owner, MIDIImportContext context);

  // MONOMODE and SHOWSELECT, then the window's loading (Form_Load).
  void SetImportFlags(bool SingleTrackImport, bool BrowseOnLoad) override;
  // The language, the list of the mode and its frame caption; with SHOWSELECT set, the file is asked
  // for at once (Command1_Click).
  void Form_Load();

  // Reads the file and lists its tracks (all ticked in the list of the full import); a MidiFileError
  // for a file it cannot read, which leaves the lists as they were.
  void OpenMIDIFile(const std::string& FileName);
  // The full import with the ticked tracks and the options of the window, into a new song that
  // replaces the open one when it is made; false when no track is ticked (nothing changes). A
  // MidiImportError stops it with the song unchanged. The window closes after an import.
  bool FullImport();
  bool SingleTrackImport();

  void Command1_Click();  // choose and open a file
  void Command2_Click();  // OK
  void Command3_Click();  // Cancel

  // The share of the events done, as the progress display shows it.
  void ShowProgress(double share);

  const MidiFile& Midifile1() const { return midifile_; }
  const std::string& FileName() const { return fileName_; }
  // Whether the window closed itself while it loaded: it then closes again as soon as it is shown.
  bool UnloadedAtLoad() const { return unloadedAtLoad_; }

  std::uint8_t MONOMODE = 0;    // 1: single-track mode
  std::uint8_t SHOWSELECT = 0;  // non-zero: ask for the file as the window loads

  QGroupBox* Frame1 = nullptr;
  QListWidget* TrackList = nullptr;
  QListWidget* TrackList2 = nullptr;
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check3 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QLabel* lblTitle = nullptr;
  QFrame* Frame2 = nullptr;
  QFrame* Shape1 = nullptr;
  QFrame* Shape2 = nullptr;
  QLabel* lblProgress = nullptr;
  QLabel* Image1 = nullptr;

 protected:
  void setVisible(bool visible) override;

 private:
  void Unload();
  MidiImportOptions Options() const;
  // Runs one of the imports with the progress display and reports what stops it.
  void RunImport(bool (kvex_frmMIDIImport::*import)());

  MIDIImportContext c_;
  MidiImportReport report_;
  MidiFile midifile_;
  std::string fileName_;
  bool unloadedAtLoad_ = false;
  int shownPercent_ = -1;
};

}  // namespace fl
