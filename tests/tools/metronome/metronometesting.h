#pragma once
// A metronome without its window: the table on a pixel canvas, scripted prompts, a timer (a plain
// one that keeps its values, or one on the virtual clock), the timed MIDI output, and the program
// folder of the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "render/pixelcanvas.h"
#include "scalestest.h"
#include "testprompter.h"
#include "tools/metronome/metronome.h"

namespace fl::test {

// Every message reads as its own key, but the window's name.
inline frmMetronomeMessages KeyedMetronomeTexts() {
  frmMetronomeMessages texts;
  for (std::string_view key : texts.messageKeys()) texts.setMessage(key, std::string(key));
  texts.str_Metronome = "Metronome";
  return texts;
}

class PixelMetronomeHost : public MetronomeHost {
 public:
  // 371 wide: the table's five columns; 6 set rows under the header.
  PixelCanvas canvas{371, 22 * 7};
  int draws = 0;
  Canvas& DocumentCanvas() override {
    ++draws;
    return canvas;
  }
};

class KeptTimer : public ToolTimer {
 public:
  bool enabled = false;
  std::int32_t interval = 1000;
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool e) override { enabled = e; }
  std::int32_t Interval() const override { return interval; }
  void SetInterval(std::int32_t ms) override { interval = std::max(ms, 1); }
};

class RecordingShell : public Shell {
 public:
  std::vector<std::string> opened;
  bool Open(std::string_view target) override {
    opened.emplace_back(target);
    return true;
  }
};

// The rig: a metronome after Form_Load; with virtualTime its Sequencer runs on the virtual clock.
class MetronomeRig : public ProgramFolderTest {
 protected:
  explicit MetronomeRig(bool virtualTime = false) {
    if (virtualTime) {
      virtualTimer = std::make_unique<VirtualToolTimer>(tools.host, [this] { metronome->Sequencer_Timer(); });
    }
    ToolTimer& timer = virtualTime ? static_cast<ToolTimer&>(*virtualTimer) : kept;
    metronome = std::make_unique<Metronome>(MetronomeServices{host, ask, SendTo(tools.out), timer, &shell, texts,
                                                              [this] { return outputProgram; }});
    metronome->Form_Load();
  }
  ~MetronomeRig() override {
    metronome.reset();
    virtualTimer.reset();
  }

  Metronome& m() { return *metronome; }
  MetronomeControls& c() { return metronome->Controls(); }
  MetronomeProgram& program() { return metronome->Program; }

  // The middle of a column of a visible set row (row 0 the first under the header).
  static double ColumnX(int column) {
    static constexpr double kMiddles[] = {20, 70, 170, 285};
    return kMiddles[column];
  }
  static double RowY(int row) { return 22.0 * (row + 1) + 11; }
  // On the edit cell: the add half near its upper-left corner, the remove half near the other.
  void Add(int row) { metronome->picDocument_MouseDown(334, 22.0 * (row + 1) + 3); }
  void RemoveAt(int row) { metronome->picDocument_MouseDown(366, 22.0 * (row + 1) + 20); }
  void OpenPanel(int row) { metronome->picDocument_MouseDown(ColumnX(1), RowY(row)); }

  std::vector<BeatSet> Sets() const {
    std::vector<BeatSet> sets;
    for (int i = 0; i < metronome->Program.Count(); ++i) sets.push_back(metronome->Program.At(i));
    return sets;
  }
  void SetSets(std::initializer_list<BeatSet> sets) {
    MetronomeProgram& p = metronome->Program;
    p.BeatSetNumerator.clear();
    p.BeatSetDenominator.clear();
    p.BeatSetTempo.clear();
    p.BeatSetBars.clear();
    for (const BeatSet& s : sets) {
      p.BeatSetNumerator.push_back(s.Numerator);
      p.BeatSetDenominator.push_back(s.Denominator);
      p.BeatSetTempo.push_back(s.Tempo);
      p.BeatSetBars.push_back(s.Bars);
    }
    metronome->mRefreshDocument();
  }
  // The prompts shown so far, by text.
  std::vector<std::string> Prompts() const {
    std::vector<std::string> shown;
    for (const auto& s : ask.shown()) shown.push_back(s.text);
    return shown;
  }
  // The texts drawn on the table, in drawing order, from the last redraw on.
  std::vector<std::string> TableTexts() const {
    std::vector<std::string> drawn;
    for (const auto& t : host.canvas.Texts()) {
      if (t.Text == texts.str_Set) drawn.clear();  // the header starts every redraw
      drawn.push_back(t.Text);
    }
    return drawn;
  }

  frmMetronomeMessages texts = KeyedMetronomeTexts();
  PixelMetronomeHost host;
  TestPrompter ask;
  RecordingShell shell;
  VirtualTools tools;
  KeptTimer kept;
  std::unique_ptr<VirtualToolTimer> virtualTimer;
  std::int16_t outputProgram = 0;
  std::unique_ptr<Metronome> metronome;
};


}  // namespace fl::test

namespace fl {
inline void PrintTo(const BeatSet& s, std::ostream* os) {
  *os << s.Numerator << "/" << s.Denominator << " @" << s.Tempo << " x" << s.Bars;
}
}  // namespace fl
