#pragma once
// Songs for the document view's tests: a 6-string track on treble and tablature staves, four
// quarter notes a bar with a fret on every beat; and a fake window that records what the view asks.
#include <array>
#include <string>
#include <vector>

#include "document/model.h"
#include "mainwindow/core/documentview.h"
#include "mainwindow/core/viewglobals.h"
#include "platform/settingsstore.h"
#include "render/recordingcanvas.h"

namespace fl::test {

// Bars bars of 4/4, each four quarter notes on strings 0 and 5 (frets 0..3 in turn).
inline Document QuarterNoteSong(int Bars, bool Treble = true, bool Tab = true) {
  Document doc;
  EditState state;
  // A memory store with nothing saved in it, so NewDocument gets no stored choices from outside
  // the test.
  const MemorySettingsStore noDefaults;
  NewDocument(doc, state, noDefaults, "Times New Roman", 22);
  doc.Info.Title = "Three Pages";
  doc.Tracks[0].Header.Name = "Guitar";
  doc.Tracks[0].ShowTreble = ToTruth(Treble);
  doc.Tracks[0].ShowTab = ToTruth(Tab);
  doc.Tracks[0].ShowBass = kFalse;
  // The loop starts at 1 because bar 0 is already in the new document; with Bars of 1 or less
  // nothing is appended.
  for (int b = 1; b < Bars; ++b) AppendBar(doc, state);
  for (int b = 0; b < Bars; ++b) {
    // ResizeBeats takes the last beat index, so 3 gives the four beats filled below.
    ResizeBeats(doc, state, 0, static_cast<std::int16_t>(b), 3);
    auto& beats = doc.Tracks[0].Bars[static_cast<std::size_t>(b)].Beats();
    for (int i = 0; i < 4; ++i) {
      beats[static_cast<std::size_t>(i)].Duration = 2;
      // String 0 shifts its frets by bar: bar 1, beat 3 gets (1 + 3) % 4 = 0, while string 5
      // repeats 0, 1, 2, 3 in every bar.
      beats[static_cast<std::size_t>(i)].Notes[0].Fret = std::to_string((b + i) % 4);
      beats[static_cast<std::size_t>(i)].Notes[5].Fret = std::to_string(i);
    }
  }
  return doc;
}

// The default page and header places, as start-up sets them.
struct PageDefaults {
  // SetPageDefaults runs on construction and again on destruction, so page globals a test changes
  // do not reach the next test; drawing is also switched on while the object lives.
  PageDefaults() {
    SetPageDefaults();
    DrawingEnabled = true;
  }
  ~PageDefaults() { SetPageDefaults(); }
};

class FakeViewHost : public DocumentViewHost {
 public:
  // The mixer canvas is 600 by 89, the size the mixer tests use for their own canvases.
  explicit FakeViewHost(int width = 900, int height = 600) : canvas(width, height), mixer(600, 89) {}
  Canvas& DocumentCanvas() override { return canvas; }
  // Gives no mixer canvas unless a test sets withMixer before building the view.
  Canvas* MixerCanvas() override { return withMixer ? &mixer : nullptr; }
  void ShowScrollBars(const ScrollBarState& v, const ScrollBarState& h) override {
    shownV = v;
    shownH = h;
  }
  void ShowStatusPanel(int panel, const std::string& text) override { panels[panel] = text; }
  void PostNoRowMessage() override { ++noRowMessages; }
  void ShowRightMenu(const MenuPlace& place) override {
    menuShown = true;
    menuPlace = place;
  }
  void HideRightMenu() override { menuShown = false; }
  // Every menu item reports itself available.
  bool MenuItemAvailable(RightMenuItem) override { return true; }
  void RunMenuItem(RightMenuItem item) override { calls.push_back("item " + std::to_string(static_cast<int>(item))); }
  void ShowChordSearch(const std::array<std::string, 7>& boxes) override { chordSearch = boxes; }
  // Returns a copy of playback, so a test sets Playing or Counting on the field before the view
  // call it affects.
  ViewPlayback Playback() override { return playback; }
  // Counts each question and answers with passwordOk, letting a test refuse the lock and check how
  // often it was asked.
  bool PasswordCorrect() override {
    ++passwordAsked;
    return passwordOk;
  }
  void mnuTrackProperties_Click() override { calls.push_back("TrackProperties"); }
  void mnuFileProperties_Click() override { calls.push_back("FileProperties"); }
  void SendKey(int key, int shift) override { calls.push_back("key " + std::to_string(key) + " " + std::to_string(shift)); }
  void OpenLink(const std::string& url) override { calls.push_back("open " + url); }
  void ShowMessage(const std::string& text, const std::string& title) override {
    calls.push_back("message " + text + " | " + title);
  }
  // Steps are kept in the order stored, so a test can read the snapshot taken before an edit.
  void StoreUndoStep(UndoRecord step) override { undo.push_back(std::move(step)); }
  void TrackChanged() override { calls.push_back("TrackChanged"); }
  void HidePlayMarker() override { calls.push_back("HidePlayMarker"); }
  void UpdateMenuChecks() override { ++menuChecks; }
  void SetPercussionAssistantStrings(const std::array<std::int16_t, 12>& notes) override { assistantNotes = notes; }
  bool PercussionAssistantVisible() override { return assistantVisible; }
  void mnuViewPercAss_Click() override { calls.push_back("PercAss"); }

  RecordingCanvas canvas;
  RecordingCanvas mixer;
  bool withMixer = false;
  ScrollBarState shownV, shownH;
  // Indexed by the panel number the view passes.
  std::string panels[8];
  int noRowMessages = 0;
  bool menuShown = false;
  MenuPlace menuPlace;
  std::array<std::string, 7> chordSearch{};
  ViewPlayback playback;
  int passwordAsked = 0;
  bool passwordOk = true;
  // Each host action that leaves no other trace is logged here as a short string, in call order.
  std::vector<std::string> calls;
  int menuChecks = 0;
  std::array<std::int16_t, 12> assistantNotes{};
  bool assistantVisible = false;
  std::vector<UndoRecord> undo;
};

}  // namespace fl::test
