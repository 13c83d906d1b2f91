#include "mainwindow/keyboard.h"

#include <QEvent>
#include <QKeyEvent>

#include <utility>

#include "common/launcherwindows.h"
#include "dialogs/kvex_frmpassword.h"
#include "dialogs/kvex_frmtext.h"
#include "document/current.h"
#include "editing/keycodes.h"
#include "mainwindow/core/viewglobals.h"
#include "mainwindow/frmmain.h"
#include "playback/engine.h"

namespace fl {

namespace {

// The X key codes of the digit row: 10 is the key 1, 18 the key 9, 19 the key 0, on every layout.
constexpr std::uint32_t kScanKey1 = 10;
constexpr std::uint32_t kScanKey0 = 19;

// Where no scan code comes (no window system), the digit row as a US keyboard writes it, with and
// without Shift.
std::optional<std::int16_t> DigitOfUsSymbol(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<std::int16_t>(kKey0 + (key - Qt::Key_0));
  constexpr std::pair<int, char> kShifted[] = {
      {Qt::Key_Exclam, '1'},     {Qt::Key_At, '2'},        {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
      {Qt::Key_Percent, '5'},    {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'},
      {Qt::Key_ParenLeft, '9'},  {Qt::Key_ParenRight, '0'},
  };
  for (const auto& [symbol, digit] : kShifted) {
    if (key == symbol) return static_cast<std::int16_t>(digit);
  }
  return std::nullopt;
}

}  // namespace

std::int16_t ShiftMask(Qt::KeyboardModifiers modifiers) {
  std::int16_t mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= kMaskShift;
  if (modifiers & Qt::ControlModifier) mask |= kMaskCtrl;
  if (modifiers & Qt::AltModifier) mask |= kMaskAlt;
  return mask;
}

std::optional<TranslatedKey> TranslateKey(int key, Qt::KeyboardModifiers modifiers, std::uint32_t nativeScanCode) {
  const std::int16_t mask = ShiftMask(modifiers);
  const auto code = [mask](int KeyCode) { return TranslatedKey{static_cast<std::int16_t>(KeyCode), mask}; };

  // The same code from the main block and from the keypad (its arrows, Insert and Delete with Num
  // Lock off, its Enter).
  switch (key) {
    case Qt::Key_Backspace: return code(kKeyBackspace);
    case Qt::Key_Return:
    case Qt::Key_Enter: return code(kKeyEnter);
    case Qt::Key_Space: return code(kKeySpace);
    case Qt::Key_Left: return code(kKeyLeft);
    case Qt::Key_Up: return code(kKeyUp);
    case Qt::Key_Right: return code(kKeyRight);
    case Qt::Key_Down: return code(kKeyDown);
    case Qt::Key_Insert: return code(kKeyInsert);
    case Qt::Key_Delete: return code(kKeyDelete);
    default: break;
  }

  if (modifiers & Qt::KeypadModifier) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return code(kKeyPad0 + (key - Qt::Key_0));
    switch (key) {
      case Qt::Key_Asterisk: return code(kKeyPadMultiply);
      case Qt::Key_Plus: return code(kKeyPadPlus);
      case Qt::Key_Minus: return code(kKeyPadMinus);
      case Qt::Key_Period:
      case Qt::Key_Comma: return code(kKeyPadDecimal);  // the decimal key writes ',' on some layouts
      case Qt::Key_Slash: return code(kKeyPadDivide);
      default: return std::nullopt;
    }
  }

  if (nativeScanCode >= kScanKey1 && nativeScanCode <= kScanKey0) {
    return code(nativeScanCode == kScanKey0 ? kKey0 : kKey0 + 1 + static_cast<int>(nativeScanCode - kScanKey1));
  }
  if (nativeScanCode == 0) {
    if (const auto digit = DigitOfUsSymbol(key)) return code(*digit);
  }
  // One code per letter: the case is in the mask.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return code(kKeyA + (key - Qt::Key_A));
  switch (key) {
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return code(kKeyMinus);
    case Qt::Key_Equal:
    case Qt::Key_Plus: return code(kKeyEquals);
    case Qt::Key_Period:
    case Qt::Key_Greater: return code(kKeyPeriod);
    case Qt::Key_Comma:
    case Qt::Key_Less: return code(kKeyComma);
    default: return std::nullopt;
  }
}

std::optional<TranslatedKey> TranslateKey(const QKeyEvent& event) {
  return TranslateKey(event.key(), event.modifiers(), event.nativeScanCode());
}

// ---- the window's side ----

frmMainKeyboard::frmMainKeyboard(frmMain& window)
    : w_(window),
      commands_(EditingContext{CurrentDocument, CurrentEdit, PasswordGiven,
                               EditingSettings{w_.Options().PlayNotesWhileTyping, w_.Options().UndoLevels,
                                               w_.Options().AlwaysShowPercussionAssistant,
                                               w_.Options().RecommendStaffAddition},
                               w_.Playback(), w_.Ask(), w_, *this}),
      entry_(commands_) {
  // The scroll bars sit on the view: a key they have the focus for is the view's key too.
  for (QWidget* target : {static_cast<QWidget*>(w_.picDocument), static_cast<QWidget*>(w_.VScroll1),
                          static_cast<QWidget*>(w_.HScroll1)}) {
    target->installEventFilter(this);
  }
}

bool frmMainKeyboard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const std::optional<TranslatedKey> key = TranslateKey(*static_cast<QKeyEvent*>(event));
  // A key without a code (Tab, a function key) goes on its way: focus moves, shortcuts work.
  if (!key) return QObject::eventFilter(watched, event);
  std::int16_t KeyCode = key->KeyCode, Shift = key->Shift;
  entry_.picDocument_KeyDown(KeyCode, Shift);
  return true;
}

void frmMainKeyboard::DrawDocument() { w_.DrawDocument(); }
void frmMainKeyboard::StopTab() { w_.mnuSoundStop_Click(); }
void frmMainKeyboard::mnuSoundPlayFromHere_Click() { w_.mnuSoundPlayFromHere_Click(); }
void frmMainKeyboard::mnuSoundPlayFromStart_Click() { w_.mnuSoundPlayFromStart_Click(); }
void frmMainKeyboard::mnuEditUndo_Click() { w_.mnuEditUndo_Click(); }
void frmMainKeyboard::StoreUndoStep(UndoRecord step) { w_.Commands().StoreUndoStep(std::move(step)); }

void frmMainKeyboard::ShowPasswordPrompt() {
  // Made anew for every prompt: nothing typed into an earlier one survives.
  kvex_frmPassword prompt(&w_, CurrentDocument.Info, PasswordGiven, w_.Ask());
  prompt.Form_Load();
  w_.Forms().RunModal(prompt);
}

void frmMainKeyboard::ShowChordManagerSearch() {
  QWidget* manager = w_.Forms().ShowModeless("frmChordManager");
  if (auto* chords = dynamic_cast<ChordManagerWindow*>(manager)) chords->SearchByName("");
}

void frmMainKeyboard::ShowTextDialog(const std::string& Text) {
  kvex_frmText dialog(&w_, CurrentDocument, CurrentEdit, [this] { w_.DrawDocument(); });
  dialog.Form_Load();
  dialog.SetText(Text);
  w_.Forms().RunModal(dialog);
}

bool frmMainKeyboard::PercussionAssistantVisible() {
  const QWidget* assistant = w_.Forms().Find("kvex_frmPercAssTAB");
  return assistant != nullptr && assistant->isVisible();
}

void frmMainKeyboard::SetPercussionAssistantStrings(const std::array<std::int16_t, 12>& DrumNotes) {
  if (auto* assistant = dynamic_cast<PercussionAssistantWindow*>(w_.Forms().Find("kvex_frmPercAssTAB"))) {
    assistant->SetStrings(DrumNotes);
  }
}

void frmMainKeyboard::mnuViewPercAss_Click() { w_.mnuViewPercAss_Click(); }

}  // namespace fl
