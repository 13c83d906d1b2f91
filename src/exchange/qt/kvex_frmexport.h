#pragma once
// The export window, so far with its MIDI panel: the main window's File > Export > MIDI prepares
// the panel, proposes the file name and calls MIDIExport, which asks for the file, writes the song
// (exchange/midiexport.h) and closes the window, which is never shown.
//
// The bitmap and wave panels (picExport_0 and picExport_1) are places kept for them: until they are
// built, kExportPanelBuilt (mainwindow/launcherwindows.h) keeps their menu items disabled.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <functional>
#include <string>

#include "document/document.h"
#include "exchange/midiexport.h"
#include "language/generated/messages.h"
#include "mainwindow/launcherwindows.h"
#include "platform/prompter.h"

namespace fl {

struct ExportContext {
  const Document& Doc;
  Prompter& Ask;
  // The effect settings in force (the options dialog may change them while the program runs).
  std::function<MidiExportSettings()> MidiSettings;
};

class kvex_frmExport : public QDialog, public kvex_frmExportMessages, public ExportWindow {
  Q_OBJECT
 public:
  kvex_frmExport(QWidget* owner, ExportContext context);

  // The window's language lines.
  void Form_Load();

  // Hides every panel, takes the caption of the kind (0 bitmap, 1 wave audio, 2 MIDI) and shows its
  // panel.
  void Prepare4Export(int Kind) override;
  // The name the MIDI save dialog proposes.
  void SetMidiFileName(const std::string& FileName) override;
  // Asks for the MIDI file (an existing one only after asking), writes it through Command5_Click and
  // closes the window; a cancelled question writes nothing.
  void MIDIExport() override;
  // The MIDI panel's OK: with no file in Text4 the message that asks for one; else the export.
  void Command5_Click();
  // Writes the song to FileName; a failure is reported with its reason. True when written.
  bool MakeMIDIFile(const std::string& FileName);

  // The MIDI save dialog: its filter, extension and the name it holds.
  FileQuestion dlgMIDI;

  std::array<QWidget*, 3> picExport{};
  QLineEdit* Text4 = nullptr;
  QPushButton* Command5 = nullptr;

 private:
  ExportContext c_;
};

}  // namespace fl
