/*
 * Holds a metronome program, a list of beat sets each with a numerator, denominator, tempo and bar
 * count, together with the state its window's controls take in controls_. File commands pass
 * through AskToSave and the K4M load and save functions. Table clicks insert or remove sets, or
 * open an edit panel whose OK, Command7_Click, writes the panel's values into the set at
 * EditSetIndex. Playback arms the sequencer with the first set's click interval. Each
 * Sequencer_Timer tick then plays one click and advances SeqBeat, SeqBar and SeqSet, resetting the
 * interval at each set's first beat and stopping or looping at the end.
 */
#include "tools/metronome/metronome.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/folders.h"
#include "common/helpers.h"
#include "common/instrumentnames.h"
#include "document/numbers.h"
#include "playback/midicommands.h"

namespace fl {

namespace {

// lUTS is filled with 1, 2, 4, 8, 16 and 32, so item 3 is "8", which is kDenominatorFallbackItem.
std::vector<std::string> NumberItems(std::initializer_list<int> numbers) {
  std::vector<std::string> items;
  for (const int n : numbers) items.push_back(std::to_string(n));
  return items;
}

// The numerator list starts at 1, so item n - 1 is "n" and item 3 is "4".
std::vector<std::string> NumeratorItems() {
  std::vector<std::string> items;
  for (int n = 1; n <= kMaxNumerator; ++n) items.push_back(std::to_string(n));
  return items;
}

// The item whose text, read as a number, equals value; -1 when none does.
int ItemOfValue(const ComboState& combo, int value) {
  for (std::size_t i = 0; i < combo.Items.size(); ++i) {
    const std::optional<double> number = ParseNumber(combo.Items[i]);
    if (number && *number == value) return static_cast<int>(i);
  }
  return -1;
}

// Matching is exact, so spacing and case count. The first equal item wins.
int ItemOfText(const ComboState& combo, const std::string& text) {
  const auto it = std::find(combo.Items.begin(), combo.Items.end(), text);
  return it == combo.Items.end() ? -1 : static_cast<int>(it - combo.Items.begin());
}

// A combo's text as a 16-bit number above 0, as the edit panel takes a time signature.
std::optional<std::int16_t> PositiveInt16(const std::string& text) {
  if (!IsNumberAbove(std::string_view(text), 0)) return std::nullopt;
  const std::optional<double> value = ParseNumber(text);
  const std::optional<std::int16_t> whole = value ? RoundToInt16(*value) : std::nullopt;
  if (!whole || *whole < 1) return std::nullopt;
  return whole;
}

// The set whose tempo and denominator start playback and are checked before a loop restarts.
constexpr int kFirstSetIndex = 0;
constexpr int kNumeratorFallbackItem = 3;    // "4"
constexpr int kDenominatorFallbackItem = 3;  // "8"
constexpr std::int16_t kFallbackInstrument = 115;
constexpr int kHighestHeardPitch = 105;

}  // namespace

// Returns no interval for a tempo or denominator of 0 or below. Otherwise it rounds 60000 / tempo,
// then rounds again after dividing by the denominator. Tempo 120 with denominator 4 gives 500,
// then 125 ms. Tempo 7 with denominator 4 gives 8571, then 2143 ms.
std::optional<std::int32_t> ClickIntervalMs(int tempo, int denominator) {
  // Counted in 32 bits, so that every tempo the table offers plays, 1 (a minute a whole note) too.
  if (tempo <= 0 || denominator <= 0) return std::nullopt;
  const std::optional<std::int32_t> quarter = RoundToInt32(60000.0 / tempo);
  if (!quarter) return std::nullopt;
  return RoundToInt32(static_cast<double>(*quarter) / denominator);
}

// Built once. Index i is program i, so lstInstrument's ListIndex and Program.BeatInstrument are
// interchangeable.
const std::vector<std::string>& MetronomeInstrumentNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (int program = 0; program < kInstrumentCount; ++program) {
      list.push_back(InstrumentListName(static_cast<std::int16_t>(program)));
    }
    return list;
  }();
  return names;
}

// An index outside the list clears the selection but keeps Text, so the caller can put its own
// text there, as picDocument_MouseDown does.
void ComboState::Select(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= Items.size()) {
    ListIndex = -1;
    return;
  }
  ListIndex = index;
  Text = Items[static_cast<std::size_t>(index)];
}

Metronome::Metronome(MetronomeServices services) : s_(std::move(services)) {
  controls_.cUTS.Items = NumeratorItems();
  controls_.lUTS.Items = NumberItems({1, 2, 4, 8, 16, 32});
  controls_.lstInstrument.Items = MetronomeInstrumentNames();
}

void Metronome::Form_Load() {
  mNewFile(Program);
  mRefreshDocument();
}

// Returning false keeps the window open, which happens when the save question is cancelled or the
// save fails.
bool Metronome::Form_Unload() {
  if (!AskToSave()) return false;
  // The clicks end with the window.
  if (Playing()) StartStopPlayback();
  return true;
}

// ---- The program's file -------------------------------------------------------------------

void Metronome::UpdateCaption() { controls_.Caption = s_.Texts.str_Metronome + " - [" + StripPath(CurrentFileName) + "]"; }

// The shared base for the open and save questions. Each caller adds MustExist or ConfirmOverwrite.
FileQuestion Metronome::K4MQuestion() const {
  FileQuestion question;
  question.Filter = kK4MFilter;
  question.DefaultExtension = "k4m";
  question.FileName = CurrentFileName;
  return question;
}

// Returns an empty string on success and the loader's error otherwise, with nothing changed on
// failure. IsUntitled is kept from the program being replaced; the caller decides it. The loop
// setting comes from the file.
std::string Metronome::ForceOpenFile(const std::string& FileName) {
  std::string error;
  std::optional<K4MContent> content = LoadK4MFile(FileName, error);
  if (!content) return error;
  const std::uint8_t untitled = Program.IsUntitled;
  Program = std::move(content->Program);
  Program.IsUntitled = untitled;
  controls_.chkLoop = content->Loop;
  CurrentFileName = FileName;
  UpdateCaption();
  return {};
}

// Cancelling the name question or having no path returns false and only redraws. CurrentFileName,
// the caption and IsUntitled change only after a successful write.
bool Metronome::SaveFile(bool AskName) {
  HidePanels();
  std::string path = CurrentFileName;
  if (AskName) {
    FileQuestion question = K4MQuestion();
    question.MustExist = false;
    question.ConfirmOverwrite = true;
    const std::optional<std::string> chosen = s_.Ask.saveFile(question);
    if (!chosen) {
      mRefreshDocument();
      return false;
    }
    path = *chosen;
  }
  if (path.empty()) {
    mRefreshDocument();
    return false;
  }
  // The program is written beside the file and renamed over it: a failure leaves the old file as it
  // was, and the program keeps the file it had.
  if (const std::string error = SaveK4MFile(path, Program, controls_.chkLoop); !error.empty()) {
    mRefreshDocument();
    FileError(path, "saved", error);
    return false;
  }
  CurrentFileName = path;
  UpdateCaption();
  mRefreshDocument();
  Program.IsUntitled = 0;
  return true;
}

// Yes saves under a newly asked name, No goes on without saving, and Cancel returns false. A
// failed or cancelled save also returns false.
bool Metronome::AskToSave() {
  const PromptAnswer answer = s_.Ask.message(s_.Texts.str_SaveFile, s_.Texts.str_ConfirmationRequired,
                                             PromptButtons::YesNoCancel, PromptIcon::Question);
  if (answer == PromptAnswer::Yes) return SaveFile(true);
  return answer == PromptAnswer::No;
}

// After a cancelled question, the program stays as it was.
void Metronome::mnuFileNew_Click() {
  HidePanels();
  if (!AskToSave()) return;
  mNewFile(Program);
  mRefreshDocument();
  controls_.Caption = s_.Texts.str_Metronome + " - [Untitled]";
}

void Metronome::mnuFileOpen_Click() {
  HidePanels();
  if (!AskToSave()) return;
  FileQuestion question = K4MQuestion();
  question.MustExist = true;
  const std::optional<std::string> chosen = s_.Ask.openFile(question);
  if (!chosen) return;
  // A file that does not read is named with the reason; the program stays as it was.
  if (const std::string error = ForceOpenFile(*chosen); !error.empty()) {
    FileError(*chosen, "opened", error);
    return;
  }
  // A program read from a file is titled, so Save no longer asks for a name.
  Program.IsUntitled = 0;
  mRefreshDocument();
}

// A name is asked only for an untitled program.
void Metronome::mnuFileSave_Click() { SaveFile(Program.IsUntitled == 1); }
void Metronome::mnuFileSaveAs_Click() { SaveFile(true); }
void Metronome::mnuPlay_Click() { StartStopPlayback(); }

// Without a desktop, Help does nothing.
void Metronome::mnuHelp_Click() {
  if (s_.Desktop != nullptr) s_.Desktop->Open((DataFolder() / "Help" / "metronome.htm").string());
}

// Each button checks its enabled flag because playback clears those flags. Play has none, so it
// can always stop the clicks. Add appends after the last set, at index Count().
void Metronome::Toolbar1_ButtonClick(int position) {
  switch (position) {
    case kMetronomeButtonAdd:
      if (!controls_.AddEnabled) return;
      Insert(Program.Count());
      mRefreshDocument();
      break;
    case kMetronomeButtonNew:
      if (controls_.NewEnabled) mnuFileNew_Click();
      break;
    case kMetronomeButtonPlay:
      mnuPlay_Click();
      break;
    case kMetronomeButtonOpen:
      if (controls_.OpenEnabled) mnuFileOpen_Click();
      break;
    case kMetronomeButtonSave:
      if (controls_.SaveEnabled) mnuFileSave_Click();
      break;
    case kMetronomeButtonOptions:
      if (controls_.OptionsEnabled) ShowOptions();
      break;
    default:
      break;
  }
}

void Metronome::Inform(const std::string& text) {
  s_.Ask.message(text, s_.Texts.str_Error, PromptButtons::OK, PromptIcon::Information);
}

// Builds, for example, "The file song.k4m could not be saved: <reason>.".
void Metronome::FileError(const std::string& path, const std::string& what, const std::string& error) {
  s_.Ask.message("The file " + path + " could not be " + what + ": " + error + ".", s_.Texts.str_Error, PromptButtons::OK,
                 PromptIcon::Critical);
}

// Returns true only when a set was inserted. A full program is reported; any other refusal is
// silent.
bool Metronome::Insert(int index) {
  const BeatSetEdit result = InsertBeatSet(Program, index);
  if (result == BeatSetEdit::NoMoreBeatSets) Inform(s_.Texts.str_NoMoreBeatSets);
  return result == BeatSetEdit::Done;
}

// Returns true only when a set was removed. Removing the last remaining set is reported.
bool Metronome::Remove(int index) {
  const BeatSetEdit result = RemoveBeatSet(Program, index);
  if (result == BeatSetEdit::MustHaveAtLeastOneBeatSet) Inform(s_.Texts.str_MustHaveAtLeastOneBeatSet);
  return result == BeatSetEdit::Done;
}

// ---- The table ----------------------------------------------------------------------------

void Metronome::UpdateScrollBar() {
  // The maximum depends on the canvas height. The value is clamped so that a shorter program or a
  // taller window cannot leave the table scrolled past its end.
  controls_.VScrollerMax = ScrollMaximum(Program, s_.Host.DocumentCanvas().ScaleHeight());
  controls_.VScrollerValue = std::clamp(controls_.VScrollerValue, 0, controls_.VScrollerMax);
}

// The scroll bar is brought up to date first, because the table is drawn from VScrollerValue.
void Metronome::mRefreshDocument() {
  UpdateScrollBar();
  const TableHeadings headings{s_.Texts.str_Set, s_.Texts.str_Timing, s_.Texts.str_BeatsPerMinute,
                               s_.Texts.str_NumberofBars, s_.Texts.str_Edit};
  mDrawFile(s_.Host.DocumentCanvas(), Program, controls_.VScrollerValue, headings);
  if (controls_.picDocumentEnabled) s_.Host.FocusDocument();
}

void Metronome::picDocument_MouseMove(double X, double Y) {
  if (!controls_.picDocumentEnabled) return;
  // Moving over the table closes the options panel and the edit menu, but not the edit panel.
  if (controls_.picOptionsVisible) HidePanels();
  controls_.picEditMenuVisible = false;
  if (IsOnEditCell(X, Y, controls_.VScrollerValue, Program)) {
    HighlightEditButton(X, Y);
  } else {
    mRefreshDocument();
  }
}

// The table is redrawn, then one button is drawn over it highlighted. Row 0 gets a top of
// kTableRowHeight, just below the heading row.
void Metronome::HighlightEditButton(double X, double Y) {
  mRefreshDocument();
  const int top = kTableRowHeight * (RowFromY(Y) + 1);
  Canvas& canvas = s_.Host.DocumentCanvas();
  if (IsOnRemoveHalf(X, Y)) {
    mDrawRemoveButton(canvas, kEditCellLeft, top, true);
  } else {
    mDrawAddButton(canvas, kEditCellLeft, top, true);
  }
}

void Metronome::ClickEditButton(double X, double Y) {
  // The set under the click is the scroll offset plus the visible row. Scrolled by 5, a click on
  // row 2 acts on set 7.
  const int index = controls_.VScrollerValue + RowFromY(Y);
  const bool changed = IsOnRemoveHalf(X, Y) ? Remove(index) : Insert(index);
  // An open edit panel belongs to a set that has just moved or gone: it closes unsaved, so that its
  // OK cannot write into another set.
  if (changed) HideEditPanel();
  mRefreshDocument();
}

void Metronome::picDocument_MouseDown(double X, double Y) {
  if (!controls_.picDocumentEnabled) return;
  if (IsOnEditCell(X, Y, controls_.VScrollerValue, Program)) {
    ClickEditButton(X, Y);
    return;
  }
  const int row = RowFromY(Y);
  // A click on the heading row or below the last set only redraws.
  if (row < 0 || controls_.VScrollerValue + row > Program.LastIndex()) {
    mRefreshDocument();
    return;
  }
  EditSetIndex = controls_.VScrollerValue + row;
  controls_.picEditTop = kTableRowHeight * (row + 1) - 2;
  const BeatSet set = Program.At(EditSetIndex);
  // A value the list lacks is still shown as text. A denominator of 3, for example, leaves
  // ListIndex at -1 and Text "3".
  const int numerator = ItemOfValue(controls_.cUTS, set.Numerator);
  controls_.cUTS.Select(numerator);
  if (numerator < 0) controls_.cUTS.Text = std::to_string(set.Numerator);
  const int denominator = ItemOfValue(controls_.lUTS, set.Denominator);
  controls_.lUTS.Select(denominator);
  if (denominator < 0) controls_.lUTS.Text = std::to_string(set.Denominator);
  controls_.vBPM = set.Tempo;
  controls_.vBTP = set.Bars;
  controls_.picEditVisible = true;
  mRefreshDocument();
}

// Scrolling closes the edit panel, since its row no longer lies under it.
void Metronome::VScroller_Change(int value) {
  controls_.VScrollerValue = std::clamp(value, 0, controls_.VScrollerMax);
  HideEditPanel();
  mRefreshDocument();
}

void Metronome::MouseWheel(std::int32_t Delta) {
  const int before = controls_.VScrollerValue;
  // A Delta below 1 scrolls down one row; any other value scrolls up one. At either end nothing
  // changes and the edit panel stays open.
  const int after = Delta < 1 ? std::min(before + 1, controls_.VScrollerMax) : std::max(before - 1, 0);
  if (after != before) VScroller_Change(after);
}

// ---- The edit panel and its menu ----------------------------------------------------------

void Metronome::HideEditPanel() {
  controls_.picEditVisible = false;
  controls_.picEditMenuVisible = false;
}

void Metronome::Command7_Click() {
  // Only an open panel has an OK: a panel closed by an insert or a remove wrote nothing and writes
  // nothing.
  if (!controls_.picEditVisible) return;
  HideEditPanel();
  // The set may have gone since the panel opened, in which case nothing is written.
  if (EditSetIndex > Program.LastIndex()) return;
  BeatSet set = Program.At(EditSetIndex);
  set.Tempo = controls_.vBPM;
  set.Bars = controls_.vBTP;
  if (const std::optional<std::int16_t> numerator = PositiveInt16(controls_.cUTS.Text)) {
    set.Numerator = *numerator;
  } else {
    // A numerator that is not a whole number above 0 is reported and replaced by 4. The same
    // applies to the denominator below, whose message shows both texts.
    Inform(s_.Texts.str_CantPlay1 + controls_.cUTS.Text + s_.Texts.str_CantPlay2);
    set.Numerator = 4;
  }
  if (const std::optional<std::int16_t> denominator = PositiveInt16(controls_.lUTS.Text)) {
    set.Denominator = *denominator;
  } else {
    Inform(s_.Texts.str_CantPlay1 + controls_.cUTS.Text + " " + controls_.lUTS.Text + s_.Texts.str_CantPlay3);
    set.Denominator = 4;
  }
  Program.Store(EditSetIndex, set);
}

void Metronome::cUTS_Change(const std::string& typed) {
  const int item = ItemOfText(controls_.cUTS, typed);
  // Unlike the denominator, text that matches no item selects "4" rather than the previous choice.
  controls_.cUTS.Select(item >= 0 ? item : kNumeratorFallbackItem);
}

void Metronome::lUTS_Change(const std::string& typed) {
  // A typed denominator of the list is taken; any other text gives the one chosen before back (or
  // "8" when none was), so that only a denominator the list offers reaches the set.
  const int item = ItemOfText(controls_.lUTS, typed);
  const int before = controls_.lUTS.ListIndex;
  controls_.lUTS.Select(item >= 0 ? item : before >= 0 ? before : kDenominatorFallbackItem);
}

void Metronome::Image4_Click() {
  controls_.picEditMenuTop = controls_.picEditTop + 23;
  controls_.picEditMenuVisible = true;
}

void Metronome::EditMenu_MouseMove(EditMenuImage image, int imageTop) {
  (void)image;
  // The highlight sits 3 pixels above the hovered image, always at the same left.
  controls_.shpHighlightTop = imageTop - 3;
  controls_.shpHighlightLeft = 5;
}

void Metronome::EditMenu_Click(EditMenuImage image) {
  if (EditSetIndex > Program.LastIndex()) {
    // The set went while the panel was open ("_" on another row): only the panel closes.
    HideEditPanel();
    return;
  }
  // A buffer with 0 bars counts as empty, meaning nothing has been copied yet.
  const bool bufferEmpty = CopyBuffer.Bars == 0;
  switch (image) {
    case EditMenuImage::Image1:  // Copy
      // The buffer takes the set as stored. The panel's edits are written into the set afterwards
      // by Command7_Click and are not in the copy.
      CopyBuffer = Program.At(EditSetIndex);
      Command7_Click();
      break;
    case EditMenuImage::Image2:  // Cut
      // The only set cannot be cut. The panel's OK still runs.
      if (Program.Count() == 1) {
        Inform(s_.Texts.str_MustHaveAtLeastOneBeatSet);
        Command7_Click();
        break;
      }
      // The set is copied, the panel's edits are written, and then the set is removed.
      CopyBuffer = Program.At(EditSetIndex);
      Command7_Click();
      Remove(EditSetIndex);
      break;
    case EditMenuImage::Image3:  // Paste Above
    case EditMenuImage::Image5: {  // Paste Below
      if (bufferEmpty) {
        Inform(s_.Texts.str_CantPaste);
        break;
      }
      // Above inserts at the set's own index, below at the next one. The inserted set is then
      // overwritten with the buffer. If the insert is refused, nothing is pasted and the panel
      // stays open.
      const int at = image == EditMenuImage::Image3 ? EditSetIndex : EditSetIndex + 1;
      if (!Insert(at)) break;
      Program.Store(at, CopyBuffer);
      HideEditPanel();
      break;
    }
    case EditMenuImage::Image6:  // Paste over the set
      if (bufferEmpty) {
        Inform(s_.Texts.str_CantPaste);
        break;
      }
      // Overwriting asks first. No leaves the set and the panel as they were.
      if (s_.Ask.message(s_.Texts.str_CurrBeatSetWillBeLost, s_.Texts.str_Paste, PromptButtons::YesNo,
                         PromptIcon::Question) == PromptAnswer::No) {
        break;
      }
      Program.Store(EditSetIndex, CopyBuffer);
      HideEditPanel();
      break;
  }
}

// ---- The options panel --------------------------------------------------------------------

void Metronome::ShowOptions() {
  // The panel starts from the program's values; edits stay in controls_ until ApplyOptions.
  controls_.picOptionsVisible = true;
  controls_.OptionsPressed = true;
  controls_.vBeatPitch = Program.BeatPitch;
  controls_.lstInstrument.Select(Program.BeatInstrument);
  controls_.vBeatVol = Program.BeatVolume;
  controls_.v1beatVol = Program.FirstBeatVolume;
}

void Metronome::ApplyOptions() {
  controls_.OptionsPressed = false;
  controls_.picOptionsVisible = false;
  // A pitch above 105 asks for confirmation. No keeps the program's pitch and resets the panel to
  // it. Volumes are taken without a question.
  if (controls_.vBeatPitch > kHighestHeardPitch &&
      s_.Ask.message(s_.Texts.str_CantHearThis, s_.Texts.str_Warning, PromptButtons::YesNo, PromptIcon::Question) ==
          PromptAnswer::No) {
    controls_.vBeatPitch = Program.BeatPitch;
  } else {
    Program.BeatPitch = controls_.vBeatPitch;
  }
  Program.BeatVolume = controls_.vBeatVol;
  Program.FirstBeatVolume = controls_.v1beatVol;
  // With no instrument chosen, the fallback is stored and selected in the list too, so the panel
  // and the program agree.
  if (controls_.lstInstrument.ListIndex >= 0) {
    Program.BeatInstrument = static_cast<std::int16_t>(controls_.lstInstrument.ListIndex);
  } else {
    Program.BeatInstrument = kFallbackInstrument;
    controls_.lstInstrument.Select(kFallbackInstrument);
  }
}

void Metronome::lstInstrument_Change(const std::string& typed) {
  // A typed name of the list is taken; any other text gives the instrument chosen before back.
  const int item = ItemOfText(controls_.lstInstrument, typed);
  const int before = controls_.lstInstrument.ListIndex;
  // With no earlier choice, the first instrument is selected.
  controls_.lstInstrument.Select(item >= 0 ? item : before >= 0 ? before : 0);
}

void Metronome::HidePanels() {
  controls_.picOptionsVisible = false;
  controls_.OptionsPressed = false;
  HideEditPanel();
}

// ---- Playback -----------------------------------------------------------------------------

void Metronome::SetControlsEnabled(bool enabled) {
  // Play's own control is not among these, so it stays usable to stop the clicks.
  controls_.mnuFileEnabled = enabled;
  controls_.picDocumentEnabled = enabled;
  controls_.mnuHelpEnabled = enabled;
  controls_.NewEnabled = enabled;
  controls_.AddEnabled = enabled;
  controls_.OptionsEnabled = enabled;
  controls_.OpenEnabled = enabled;
  controls_.SaveEnabled = enabled;
}

void Metronome::StartStopPlayback() {
  // Stopping turns the sequencer off and releases any sounding click.
  if (s_.Sequencer.Enabled()) {
    s_.Sequencer.SetEnabled(false);
    controls_.mnuPlayCaption = s_.Texts.str_Play;
    controls_.PlayImage = "play";
    s_.Midi([this](MidiOut& out) { held_.ReleaseAll(out); });
    SetControlsEnabled(true);
    return;
  }
  const BeatSet first = Program.At(kFirstSetIndex);
  const std::optional<std::int32_t> interval = ClickIntervalMs(first.Tempo, first.Denominator);
  // A first set that cannot be played would end the program at once, and a looping one would
  // start it again without end: nothing starts.
  if (!interval) return;
  // The panels close: the table cannot be used while the clicks run.
  HidePanels();
  // The position restarts at the first beat of the first set. The first tick then plays it and
  // sets that set's interval again.
  s_.Sequencer.SetEnabled(true);
  SeqSet = 0;
  SeqBar = 0;
  SeqBeat = 0;
  s_.Sequencer.SetInterval(*interval);
  SetControlsEnabled(false);
  controls_.mnuPlayCaption = s_.Texts.str_Stop;
  controls_.PlayImage = "stop";
}

void Metronome::Click(bool firstOfBar) {
  // Without an OutputProgram function the bank is 0. The instrument is set before every click, and
  // the previous click is released, so only one note sounds at a time.
  const int bank = s_.OutputProgram ? s_.OutputProgram() : 0;
  const int program = Program.BeatInstrument;
  const int pitch = Program.BeatPitch;
  // The first beat of each bar uses FirstBeatVolume; every other beat uses BeatVolume.
  const int velocity = firstOfBar ? Program.FirstBeatVolume : Program.BeatVolume;
  s_.Midi([&](MidiOut& out) {
    SetInstrument(out, 0, bank, program);
    held_.ReleaseAll(out);
    held_.On(out, 0, pitch, velocity);
  });
}

void Metronome::Sequencer_Timer() {
  if (!s_.Sequencer.Enabled()) return;
  // The position walks beat by beat, then bar by bar, then set by set. A 3/4 set with 2 bars plays
  // 6 clicks before SeqSet moves on. A set whose tempo or denominator gives no interval ends the
  // program at its first beat.
  bool ended = SeqSet < 0 || SeqSet > Program.LastIndex();
  if (!ended) {
    const BeatSet set = Program.At(SeqSet);
    Click(SeqBeat == 0);
    if (SeqBar == 0 && SeqBeat == 0) {
      const std::optional<std::int32_t> interval = ClickIntervalMs(set.Tempo, set.Denominator);
      if (interval) {
        s_.Sequencer.SetInterval(*interval);
      } else {
        ended = true;
      }
    }
    if (!ended) {
      // A position past a set's last bar or beat (only a program changed under the sequencer
      // leaves one) moves on like the last, so that the clicks never stick.
      if (SeqBeat >= set.Numerator - 1) {
        SeqBeat = 0;
        if (SeqBar >= set.Bars - 1) {
          SeqBar = 0;
          ++SeqSet;
        } else {
          ++SeqBar;
        }
      } else {
        ++SeqBeat;
      }
      return;
    }
  }
  // The end of the program: a looping one plays its first beat now, inside this tick.
  const BeatSet first = Program.At(kFirstSetIndex);
  // Play only starts on a first set that can be played; the test keeps a program changed since
  // from starting itself again without end.
  if (controls_.chkLoop && ClickIntervalMs(first.Tempo, first.Denominator)) {
    SeqSet = 0;
    SeqBar = 0;
    SeqBeat = 0;
    Sequencer_Timer();
    return;
  }
  // Without a loop, or with a first set that cannot play, the clicks stop as with the Play button.
  StartStopPlayback();
}

}  // namespace fl
