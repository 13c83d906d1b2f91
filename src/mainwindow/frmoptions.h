#pragma once
// The options dialog: four pages (Tools, MIDI, Languages, General) of the settings a user may
// change, the MIDI output device, the language, the reset of the ear-training games' statistics
// and the restore of all defaults. Tools > Options shows it modally; the main window's form
// registry makes it anew for every opening, and it is destroyed when it closes.
//
// Check boxes, text boxes and value boxes stay in the dialog until OK or Apply copies them into the
// settings (core/options.h holds the rules); a device chosen in the list is opened at once. Closing
// it in any way redraws the document view.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include <array>
#include <functional>
#include <vector>

#include "common/widgets/valbox.h"
#include "document/document.h"
#include "document/editstate.h"
#include "document/undo.h"
#include "language/generated/messages.h"
#include "mainwindow/core/options.h"
#include "mainwindow/core/settings.h"
#include "platform/midiout.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"

namespace fl {

// What the dialog works on, and what it asks of the main window.
struct frmOptionsContext {
  Settings& Options;
  MidiOut& Midi;
  Prompter& Ask;
  SettingsStore& Store;
  Document& Song;
  EditState& Edit;
  std::function<void()> SetDefaultVars;    // the main window's defaults, toolbars included
  std::function<void()> ResetUndoBuffer;   // to the number of levels in Options
  std::function<void()> DrawDocument;
  std::function<bool()> PasswordCorrect;
  std::function<void(UndoRecord)> StoreUndoStep;
  std::function<void()> CloseMainWindow;   // the regular shutdown, with its save question
};

class frmOptions : public QDialog, public frmOptionsMessages {
  Q_OBJECT
 public:
  frmOptions(QWidget* owner, frmOptionsContext context);

  // Applies the language, fills the dialog from the settings, shows the first page with Apply
  // disabled.
  void Form_Load();
  // RelayoutNeeded, then a redraw of the document view.
  void Form_Unload();

  void TabStrip1_Click();
  void Command1_Click();  // OK
  void Command2_Click();  // Cancel
  void Command5_Click();  // Apply
  void Command7_Click();  // Default
  void Command3_Click();  // reset the fretboard-knowledge statistics
  void Command4_Click();  // reset the pitch game's statistics
  void Command6_Click();  // Load the selected language
  // Opens the selected device at once; other windows select an entry and call it.
  void lstDevices_Click();
  void Picture7_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift);

  // The dialog as the rules see it, and back.
  OptionsForm Form() const;
  void ShowForm(const OptionsForm& form);

  QTabBar* TabStrip1 = nullptr;
  QWidget* Picture1 = nullptr;  // Tools
  QWidget* Picture4 = nullptr;  // MIDI
  QWidget* Picture6 = nullptr;  // Languages
  QWidget* Picture5 = nullptr;  // General
  QWidget* Picture7 = nullptr;  // the hot spot of the hidden command box
  std::array<QGroupBox*, 14> frm{};
  std::array<QLabel*, 6> lblMisc{};
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  std::array<QCheckBox*, 17> Checks{};  // kOptionChecks order
  QCheckBox* Check1 = nullptr;
  std::array<QLineEdit*, 4> EffectBoxes{};  // kOptionEffectBoxes order
  std::array<valBox*, 4> ValueBoxes{};      // kOptionValueBoxes order
  QListWidget* lstDevices = nullptr;
  QListWidget* lstLanguages = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command7 = nullptr;

  QCheckBox* CheckBox(std::string_view control) const;

  // The controls of the window with their Tags, for the page switch.
  const std::vector<QWidget*>& Controls() const { return controls_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public slots:
  void reject() override;

 private:
  template <class W>
  W* Make(QWidget* parent, const QString& name, const char* tag, int x, int y, int w, int h);
  void BuildControls();
  void LoadOptions();
  void ApplyOptions();
  void EnableApply();
  void ResetValueBoxHighlights();
  void ResetStatistics(const char* prefix);
  void FillLanguages();

  frmOptionsContext c_;
  std::vector<QWidget*> controls_;
  HiddenCommandCounter hiddenCounter_;
  bool unloaded_ = false;
};

}  // namespace fl
