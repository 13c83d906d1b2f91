#pragma once
// The main window's keyboard: Qt's key events turned into the key codes and the modifier mask that
// keyboard entry works with (editing/keycodes.h), and the window's side of keyboard entry and of
// the Note and Chord commands (editing/keyboardentry.h, editing/editcommands.h).
//
// The key codes name the key, not the symbol the layout puts on it: the digit row is found by its
// scan code, since with Shift Qt reports the layout's symbol ("#" on a US keyboard, "§" on a German
// one); the keypad keys by Qt's keypad flag. Auto-repeat counts as a fresh press.
#include <QObject>
#include <Qt>

#include <cstdint>
#include <optional>
#include <string>

#include "editing/editcommands.h"
#include "editing/keyboardentry.h"

class QKeyEvent;

namespace fl {

class frmMain;

struct TranslatedKey {
  std::int16_t KeyCode = 0;
  std::int16_t Shift = 0;  // 1 Shift, 2 Ctrl, 4 Alt, added
  bool operator==(const TranslatedKey&) const = default;
};

// The mask of the modifiers held; the keypad flag is not one of them.
std::int16_t ShiftMask(Qt::KeyboardModifiers modifiers);

// The key code of a key press, or none for a key that has none (a function key, Tab, a modifier
// on its own). nativeScanCode is the X key code; 0 where the platform gives none, and then the
// digit row is told by the symbols of a US keyboard.
std::optional<TranslatedKey> TranslateKey(int key, Qt::KeyboardModifiers modifiers, std::uint32_t nativeScanCode);
std::optional<TranslatedKey> TranslateKey(const QKeyEvent& event);

// Keys typed in the document view go to the key dispatcher before the view's scroll bars can take
// the arrows; the commands ask the window for the password prompt, the beat-text dialog, the undo
// ring and the redraw.
class frmMainKeyboard : public QObject, private EditingWindow {
  Q_OBJECT
 public:
  // After the window's controls and playback engine exist.
  explicit frmMainKeyboard(frmMain& window);

  EditCommands& Commands() { return commands_; }
  KeyboardEntry& Entry() { return entry_; }
  // Enables the Bar, Go, Operations, Track and Import items that open a window while that window is
  // registered (frmmaineditwindows.cpp).
  void RefreshEditDialogItems();
  // The track properties window filled from the cursor track, shown modally; the add-track window
  // opens it so for the track it added.
  void LoadTrackProperties();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // EditingWindow
  void DrawDocument() override;
  void StopTab() override;
  void mnuSoundPlayFromHere_Click() override;
  void mnuSoundPlayFromStart_Click() override;
  void mnuEditUndo_Click() override;
  void StoreUndoStep(UndoRecord step) override;
  void ShowPasswordPrompt() override;
  void ShowTextDialog(const std::string& Text) override;
  void ShowBendEditor() override;  // frmmaineditwindows.cpp
  void ShowChordManagerSearch() override;
  bool PercussionAssistantVisible() override;
  void SetPercussionAssistantStrings(const std::array<std::int16_t, 12>& DrumNotes) override;
  void mnuViewPercAss_Click() override;
  // The windows and the window's parts the Bar, Go, Operations, Track and Import commands use
  // (frmmaineditwindows.cpp).
  void ClosePercussionAssistant() override;
  bool EditDialogAvailable(EditDialog dialog) override;
  void ShowEditDialog(EditDialog dialog) override;
  void ScrollToEnd() override;
  void ScrollToBar(std::int16_t Bar) override;
  void SetMenuChecked(std::string_view Control, bool Checked) override;
  std::vector<std::string> GotoItemCaptions() override;
  void UpdateGotoPoints() override;
  void ShowBarFillReport() override;
  void TrackChanged() override;

  frmMain& w_;
  EditCommands commands_;
  KeyboardEntry entry_;
};

}  // namespace fl
