#pragma once
// The export window with its three panels, one shown at a time: pictures of the cursor track's pages
// or bars (kind 0), wave audio recorded from the program's own playback (kind 1) and the MIDI file
// (kind 2). The main window's File > Export prepares the panel of a kind and shows the window; the
// MIDI export proposes the file name and calls MIDIExport, which asks for the file, writes the song
// (exchange/midiexport.h) and closes the window, which is never shown.
//
// The wave options (rate, channels, bits) are read from the settings when the window loads and
// written back whenever it unloads. A recording runs from the wave panel's OK until the playback of
// the chosen bars ends or Stop is pressed; the timer tmrWav then saves it.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/launcherwindows.h"
#include "common/widgets/valbox.h"
#include "document/document.h"
#include "document/editstate.h"
#include "exchange/midiexport.h"
#include "exchange/printing/pagepass.h"
#include "exchange/printing/waveexport.h"
#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"
#include "platform/wavecapture.h"

namespace fl {

class kvex_frmProgress;

struct ExportContext {
  const Document& Doc;
  Prompter& Ask;
  // The effect settings in force (the options dialog may change them while the program runs).
  std::function<MidiExportSettings()> MidiSettings;

  // What the picture and wave panels need besides; a window without them runs the MIDI panel only.
  EditState* Edit = nullptr;
  // The wave options between uses; none: the defaults, kept nowhere.
  SettingsStore* Store = nullptr;
  // The page values and settings in force.
  std::function<PrintFrame()> Frame{};
  // The capture device, and the playback it records.
  WaveCaptureDevice* Capture = nullptr;
  std::function<void(std::int16_t FirstBar, std::int16_t LastBar)> PlayTab{};
  std::function<void()> StopTab{};
  // True while playback or its count-in runs.
  std::function<bool()> Playing{};
  // The folder of the capture's temporary file (the program's Data folder).
  std::function<std::filesystem::path()> TempFolder{};
  // The main window hidden while the pictures are written, and shown, laid out and drawn again after.
  std::function<void(bool Visible)> ShowMainWindow{};
  std::function<void()> AfterPictureExport{};
};

class kvex_frmExport : public QDialog, public kvex_frmExportMessages, public ExportWindow {
  Q_OBJECT
 public:
  kvex_frmExport(QWidget* owner, ExportContext context);
  ~kvex_frmExport() override;

  // The language, the bar boxes (1 to the bar count), the wave options from the settings.
  void Form_Load();
  // Closes the capture device and writes the wave options back; once per window.
  void Form_Unload();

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

  // The picture panel.
  void Option1_Click();
  void Option2_Click();
  void Command1_Click();          // "...": the picture's name
  void cmdExportBitmap_Click();   // OK
  void cmdCancel_Click();

  // The wave panel.
  void Command4_Click();  // "...": the wave file
  void Command2_Click();  // OK: the recording starts
  void Command3_Click();  // Cancel
  void Command6_Click();  // the MIDI panel's Cancel
  void Command7_Click();  // Stop
  void tmrWav_Timer();

  // The capture device, as the wave panel drives it.
  void WaveReset();
  void WaveSet();
  void WaveRecord();
  void WaveStop();
  // Saves the capture to FileName (replacing a file of that name), then copies it to the file of
  // Text2; a failure is reported. True when the wave file is in place.
  bool WaveSaveAs(const std::string& FileName);
  void WaveClose();
  std::int64_t WavePosition() const;
  std::string WaveStatus() const;
  std::string WaveStatistics() const;

  const WaveOptions& Wave() const { return wave_; }

  // The MIDI save dialog: its filter, extension and the name it holds.
  FileQuestion dlgMIDI;
  FileQuestion cmdBMP;
  FileQuestion cmdWAV;

  std::array<QWidget*, 3> picExport{};
  std::array<QLabel*, 19> Label1{};  // the elements the panels have: 0..12 and 18

  // Pictures.
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;
  QWidget* picGFX2 = nullptr;
  QCheckBox* chkPageBorder = nullptr;
  QWidget* picGFX = nullptr;
  valBox* vbPicWidth = nullptr;
  valBox* vbPicHeight = nullptr;
  QPushButton* cmdExportBitmap = nullptr;
  QPushButton* cmdCancel = nullptr;

  // Wave audio.
  QWidget* Picture1 = nullptr;
  QRadioButton* optRate44100 = nullptr;
  QRadioButton* optRate22050 = nullptr;
  QRadioButton* optRate11025 = nullptr;
  QRadioButton* optRate8000 = nullptr;
  QRadioButton* optRate6000 = nullptr;
  QWidget* Picture2 = nullptr;
  QRadioButton* opt16bits = nullptr;
  QRadioButton* opt8bits = nullptr;
  QWidget* Picture3 = nullptr;
  QRadioButton* optStereo = nullptr;
  QRadioButton* optMono = nullptr;
  valBox* wavFromBar = nullptr;
  valBox* wavToBar = nullptr;
  QLineEdit* Text2 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QTimer* tmrWav = nullptr;
  QWidget* picRecordingWav = nullptr;
  QPushButton* Command7 = nullptr;

  // MIDI.
  QLineEdit* Text4 = nullptr;
  QPushButton* Command8 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command6 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPicturePanel();
  void BuildWavePanel();
  void BuildMidiPanel();
  void SelectWaveOptions();
  // The save question for a destination box: the name chosen goes into the box, a cancel leaves it.
  void BrowseInto(FileQuestion& question, QLineEdit* box);
  // With an empty box, the message that asks for a destination.
  bool HasDestination(const QLineEdit* box);
  std::filesystem::path TempWaveFile() const;

  ExportContext c_;
  WaveOptions wave_;
  // The recording's state: a sequencer file to play alongside (none) and whether it has been saved.
  std::string sequencerFile_;
  bool recordingSaved_ = false;
  bool unloaded_ = false;
};

}  // namespace fl
