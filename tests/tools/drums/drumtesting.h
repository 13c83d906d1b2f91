#pragma once
// A drum machine without its window: a host that draws on a pixel canvas, scripted prompts, a
// recording MIDI sink, a timer that only keeps its values, and a song with its main-window services.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../../document/songbuilder.h"
#include "platform/clock.h"
#include "render/pixelcanvas.h"
#include "testprompter.h"
#include "tools/drums/drummachine.h"

namespace fl::test {

// Every message reads as its own key, but the window's name.
inline frmDrumMachineMessages KeyedDrumTexts() {
  frmDrumMachineMessages texts;
  for (std::string_view key : texts.messageKeys()) texts.setMessage(key, std::string(key));
  texts.str_DrumMachine = "Drum Machine";
  return texts;
}

class FakeDrumHost : public DrumMachineHost {
 public:
  PixelCanvas canvas{800, 600};
  std::map<std::string, std::function<void()>, std::less<>> forms;
  std::vector<std::string> shown;
  std::vector<bool> busy;
  int pages = 0;
  std::function<void(Canvas&)> lastPage;

  std::function<void()> beforeDraw;  // runs at every redraw of the grid

  Canvas& DocumentCanvas() override {
    if (beforeDraw) beforeDraw();
    return canvas;
  }
  bool FormAvailable(std::string_view name) const override { return forms.find(name) != forms.end(); }
  void ShowModalForm(std::string_view name) override {
    shown.emplace_back(name);
    forms.find(name)->second();
  }
  bool printerMissing = false;
  bool PrintPage(const std::function<void(Canvas&)>& draw) override {
    if (printerMissing) return false;
    ++pages;
    lastPage = draw;
    return true;
  }
  void SetBusy(bool b) override { busy.push_back(b); }
};

class FakeSequencer : public SequencerTimer {
 public:
  bool enabled = false;
  std::int32_t interval = 0;
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool e) override { enabled = e; }
  std::int32_t Interval() const override { return interval; }
  void SetInterval(std::int32_t ms) override { interval = std::max(ms, 1); }
};

struct DrumMachineRig {
  explicit DrumMachineRig(SequencerTimer* timer = nullptr, Clock* clockIn = nullptr)
      : doc(SongOf(1, 2)),
        machine(DrumMachineServices{host, ask, [this](const std::function<void(MidiOut&)>& send) { send(midi); }, timer != nullptr ? *timer : sequencer,
                                    clockIn != nullptr ? *clockIn : clock, nullptr, texts},
                DrumSongLink{doc, edit, [this] { return passwordAnswer; },
                             [this](UndoRecord step) { undoSteps.push_back(std::move(step)); },
                             [this] { ++drawn; }}) {
    midi.SetRecordingSink(&sink);
    machine.Form_Load(801, 624);  // a view of 800 x 600
    sink.Clear();
  }

  std::vector<MidiShortMessage> Sent() const { return sink.Messages(); }

  // Presses on the middle of a cell of the grid; rows past the last drum are the timing rows.
  void Click(int column, int row, int button = 1, int shift = 0) {
    const auto& c = machine.Controls();
    machine.picDocument_MouseDown(button, shift, 190 + (column - c.HScroller.Value) * 15 + 7.0,
                                  (row - c.VScroller.Value + 1) * 25 + 12.0);
  }
  void Move(int column, int row) {
    const auto& c = machine.Controls();
    machine.picDocument_MouseMove(0, 0, 190 + (column - c.HScroller.Value) * 15 + 7.0, (row - c.VScroller.Value + 1) * 25 + 12.0);
  }
  // Scripts n message boxes answered with OK.
  void OK(int n) {
    for (int k = 0; k < n; ++k) ask.answer(PromptAnswer::OK);
  }
  // The prompts shown so far, by text.
  std::vector<std::string> Prompts() const {
    std::vector<std::string> texts;
    for (const auto& shown : ask.shown()) texts.push_back(shown.text);
    return texts;
  }

  frmDrumMachineMessages texts = KeyedDrumTexts();
  FakeDrumHost host;
  TestPrompter ask;
  RecordingMidiSink sink;
  MidiOut midi;
  FakeSequencer sequencer;
  ManualClock clock;
  Document doc;
  EditState edit;
  bool passwordAnswer = true;
  std::vector<UndoRecord> undoSteps;
  int drawn = 0;
  DrumMachine machine;
};

}  // namespace fl::test
