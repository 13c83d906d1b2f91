#pragma once
// Keyboard entry and the editing commands on a small song built in code: the playback engine on a
// virtual clock with a recording sink (playtest.h), a scripted prompter, the start-up's undo ring
// and undo walk (DocumentCommands), and a window that records what it is asked.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/core/gotopoints.h"
#include "document/model.h"
#include "editing/editcommands.h"
#include "editing/keyboardentry.h"
#include "editing/keycodes.h"
#include "mainwindow/core/filecommands.h"
#include "mainwindow/core/settings.h"
#include "mainwindow/core/undoring.h"
#include "platform/settingsstore.h"
#include "playtest.h"
#include "testprompter.h"

namespace fl::test {

class RecordingEditingWindow : public EditingWindow, public DocumentWindow {
 public:
  std::vector<std::string> calls;  // "stop", "play here", "play start", "undo", "password", "text", ...
  int draws = 0;
  bool assistantVisible = false;
  std::vector<std::array<std::int16_t, 12>> assistantStrings;
  // What the password prompt and the text dialog do while they are open.
  std::function<void()> onPassword;
  std::function<void(const std::string& text)> onText;
  std::function<void()> onBend;

  PlaybackEngine* engine = nullptr;
  Document* doc = nullptr;
  EditState* edit = nullptr;
  DocumentCommands* files = nullptr;
  EditCommands* commands = nullptr;

  // Each redraw is counted with the layout request it found, which it clears as the view does.
  void DrawDocument() override {
    ++draws;
    layouts.push_back(edit->RelayoutNeeded);
    edit->RelayoutNeeded = 0;
  }
  std::vector<int> layouts;
  void StopTab() override {
    calls.push_back("stop");
    engine->StopTab();
  }
  void mnuSoundPlayFromHere_Click() override {
    calls.push_back("play here");
    engine->mnuSoundPlayFromHere_Click(*doc, *edit);
  }
  void mnuSoundPlayFromStart_Click() override {
    calls.push_back("play start");
    engine->mnuSoundPlayFromStart_Click(*doc, *edit);
  }
  void mnuEditUndo_Click() override {
    calls.push_back("undo");
    files->mnuEditUndo_Click();
  }
  void StoreUndoStep(UndoRecord step) override { files->StoreUndoStep(std::move(step)); }
  void ShowPasswordPrompt() override {
    calls.push_back("password");
    if (onPassword) onPassword();
  }
  void ShowTextDialog(const std::string& text) override {
    calls.push_back("text " + text);
    if (onText) onText(text);
  }
  void ShowBendEditor() override {
    calls.push_back("bend");
    if (onBend) onBend();
  }
  void ShowChordManagerSearch() override { calls.push_back("chords"); }
  bool PercussionAssistantVisible() override { return assistantVisible; }
  void SetPercussionAssistantStrings(const std::array<std::int16_t, 12>& notes) override {
    assistantStrings.push_back(notes);
  }
  void mnuViewPercAss_Click() override { calls.push_back("assistant"); }
  void ClosePercussionAssistant() override { calls.push_back("close assistant"); }

  // The windows of the Bar, Go, Operations, Track and Import commands: those in available exist;
  // onDialog is what the window does while it is open.
  std::set<EditDialog> available;
  std::function<void(EditDialog)> onDialog;
  std::vector<EditDialog> dialogs;
  bool EditDialogAvailable(EditDialog d) override { return available.count(d) != 0; }
  void ShowEditDialog(EditDialog d) override {
    dialogs.push_back(d);
    calls.push_back("dialog");
    if (onDialog) onDialog(d);
  }
  void ScrollToEnd() override { calls.push_back("scroll to end"); }
  void ScrollToBar(std::int16_t bar) override { calls.push_back("scroll to bar " + std::to_string(bar)); }
  std::vector<std::pair<std::string, bool>> checks;
  void SetMenuChecked(std::string_view control, bool checked) override { checks.emplace_back(control, checked); }
  // The Go > Go To captions: the song's points unless a test gives others.
  std::optional<std::vector<std::string>> gotoCaptions;
  std::vector<std::string> GotoItemCaptions() override { return gotoCaptions ? *gotoCaptions : GotoPointNames(*doc); }
  void ShowBarFillReport() override { calls.push_back("fill report"); }

  // DocumentWindow (the undo walk's side), and the commands' too; kept apart from calls, since the
  // undo walk and File > New run them as well.
  std::vector<std::string> followUps;
  void TrackChanged() override { followUps.push_back("track changed"); }
  void UpdateGotoPoints() override { followUps.push_back("goto points"); }
  void RebuildRecentFileMenu() override {}
  void Form_Resize() override {}
  void SetUndoEnabled(bool enabled) override { undoEnabled = enabled; }
  void ShowFileProperties() override {}
  bool PasswordCorrect() override { return commands->PasswordCorrect(); }
  void SetBusy(bool) override {}
  void ShowStatusText(const std::string&) override {}
  bool undoEnabled = false;
};

// A beat of the given duration with frets on strings.
inline Beat Frets(std::int32_t duration, std::initializer_list<std::pair<int, const char*>> frets) {
  Beat b;
  b.Duration = duration;
  for (const auto& [s, f] : frets) b.Notes[static_cast<std::size_t>(s)].Fret = f;
  return b;
}

// A new song (one six-string track in standard tuning, 4/4) of bars bars, each one quarter rest,
// at 120 beats per minute.
inline Document TabSong(int bars = 1) {
  Document doc;
  EditState state;
  MemorySettingsStore store;
  NewDocument(doc, state, store, "Times New Roman", 22);
  for (int b = 1; b < bars; ++b) AppendBar(doc, state);
  doc.Info.Tempo = 120;
  return doc;
}

// A percussion track of four lines: line 0 plays o = 4 (Acoustic Snare), x = 8 (Closed Hi-Hat),
// X = 12 (Open Hi-Hat); line 1 plays o = 2 (Bass Drum 1); line 2 plays o = 4 too (a second snare
// line); line 3 has no drums.
inline Document DrumSong(int bars = 1) {
  Document doc = TabSong(bars);
  Track& t = doc.Tracks[0];
  t.IsPercussion = kTrue;
  t.ShowTreble = kFalse;
  t.Header.StringCount = 4;
  t.Header.Channel = 9;
  t.Header.PercussionLines = {};
  t.Header.PercussionLines[0].DrumNote[1] = 4;   // o
  t.Header.PercussionLines[0].DrumNote[2] = 8;   // x
  t.Header.PercussionLines[0].DrumNote[0] = 12;  // X
  t.Header.PercussionLines[1].DrumNote[1] = 2;
  t.Header.PercussionLines[2].DrumNote[1] = 4;
  return doc;
}

class Editor {
 public:
  explicit Editor(Document song = TabSong()) : doc(std::move(song)) {
    settings.UndoLevels = 1;
    settings.PlayNotesWhileTyping = false;
    settings.AlwaysShowPercussionAssistant = false;
    settings.RecommendStaffAddition = false;
    ring.Reset(settings.UndoLevels);
    texts.str_Error = "Error";
    texts.str_BarIsFull = "full";
    texts.str_CompleteMeFirst = "complete";
    texts.str_ShouldAddTreble = "treble?";
    texts.str_ShouldAddBass = "bass?";
    texts.str_TurnOffChecker = "stop asking?";
    texts.str_Checker = "Checker";
    texts.str_OpDone = "done";
    texts.str_WillRemoveCodas = "codas go";
    texts.str_NoUseForCapo = "no capo";
    texts.str_AddCapo1 = "capo on";
    texts.str_AddCapo2 = "?";
    texts.str_ConfirmDeleteTrack1 = "delete '";
    texts.str_ConfirmDeleteTrack2 = "'?";
    window.engine = &rig.engine;
    window.doc = &doc;
    window.edit = &edit;
    window.files = &files;
    window.commands = &commands;
  }

  // Levels of Undo as the options apply them: the ring starts empty.
  void SetUndoLevels(std::int16_t levels) {
    settings.UndoLevels = levels;
    ring.Reset(levels);
  }

  // A key through the dispatcher.
  void Key(std::int16_t code, std::int16_t shift = 0) { keys.picDocument_KeyDown(code, shift); }
  void Keys(std::initializer_list<std::int16_t> codes) {
    for (std::int16_t k : codes) Key(k);
  }

  std::vector<Beat>& Beats(int bar = 0, int track = 0) {
    return doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats();
  }
  const std::vector<Beat>& Beats(int bar = 0, int track = 0) const {
    return doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats();
  }
  const Beat& BeatAt(int bar, int beat, int track = 0) const {
    return doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats()[static_cast<std::size_t>(beat)];
  }
  const Beat& Cursor() const { return BeatAt(edit.CursorBar, edit.CursorBeat, edit.CursorTrack); }
  const Note& CursorNote() const { return Cursor().Notes[static_cast<std::size_t>(edit.CursorString)]; }
  std::string Fret(int bar, int beat, int string) const {
    return BeatAt(bar, beat).Notes[static_cast<std::size_t>(string)].Fret;
  }
  void Place(int bar, int beat, int string = 0) {
    edit.CursorBar = static_cast<std::int16_t>(bar);
    edit.CursorBeat = static_cast<std::int16_t>(beat);
    edit.CursorString = static_cast<std::int16_t>(string);
  }
  // The steps the ring holds.
  int Steps() const {
    int n = 0;
    for (int s = 0; s <= ring.UndoLevels(); ++s) n += ring.InUse(s) ? 1 : 0;
    return n;
  }

  Document doc;
  EditState edit;
  bool PasswordGiven = false;
  Settings settings;
  frmMainMessages texts;
  TestPrompter ask;
  Rig rig;
  RecordingEditingWindow window;
  UndoRing ring;
  std::string path;
  MemorySettingsStore store;
  DocumentCommands files{DocumentCommandsContext{doc, edit, path, settings, ring, PasswordGiven, window, ask, store, texts}};
  EditCommands commands{EditingContext{
      doc, edit, PasswordGiven,
      EditingSettings{settings.PlayNotesWhileTyping, settings.UndoLevels, settings.AlwaysShowPercussionAssistant,
                      settings.RecommendStaffAddition},
      rig.engine, ask, texts, window}};
  KeyboardEntry keys{commands};
};

}  // namespace fl::test
