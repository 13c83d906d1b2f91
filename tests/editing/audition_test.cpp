// The audition of the typed beat: which keys sound, that the beat sounds as the key left it, and
// when the stop comes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "editortest.h"

namespace fl {
namespace {

using test::Editor;
using test::Frets;
using test::kMs;

// The notes struck (note-ons above velocity 0).
std::vector<int> Struck(const Editor& e) { return e.rig.Notes(); }

// Milliseconds from the last note-on to the all-notes-off on channel 0 after it, once every armed
// timer has run; nothing when no stop came.
std::optional<double> StopDelay(Editor& e) {
  e.rig.host.RunUntilIdle(e.rig.clock.NowNs() + 60'000 * kMs);
  std::optional<std::int64_t> on;
  std::optional<double> delay;
  for (const TimedMidiMessage& m : e.rig.Messages()) {
    const int kind = m.Message.Status & 0xF0, channel = m.Message.Status & 0x0F;
    if ((kind == 0x90) && m.Message.Data2 > 0) {
      on = m.TimeNs;
      delay.reset();
    }
    if (on && !delay && kind == 0xB0 && channel == 0 && m.Message.Data1 == 123 && m.TimeNs > *on) {
      delay = static_cast<double>(m.TimeNs - *on) / kMs;
    }
  }
  return delay;
}

TEST(Audition, TheStopComesAfterTwiceTheBeatAtTheSongsTempo) {
  struct Case {
    float tempo;
    std::int32_t duration;
    bool dotted, triplet;
    double ms;
  };
  const Case cases[] = {
      {120, 2, false, false, 1000},  // a quarter: 2 x 500
      {120, 2, true, false, 1500},   // a dotted quarter
      {120, 3, false, true, 334},    // an eighth triplet: 2 x round(166.67)
      {60, 2, false, false, 2000},
      {60, 3, false, true, 666},
      {0, 2, false, false, 1000},    // no usable tempo plays as 120, as playback does
      {std::numeric_limits<float>::quiet_NaN(), 2, false, false, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tempo << " bpm, code " << c.duration << (c.dotted ? " dotted" : "")
                                    << (c.triplet ? " triplet" : ""));
    Editor e;
    e.settings.PlayNotesWhileTyping = true;
    e.doc.Info.Tempo = c.tempo;
    Beat b = Frets(c.duration, {});
    b.Dotted = ToTruth(c.dotted);
    b.IsTuplet = ToTruth(c.triplet);
    e.Beats() = {b};
    e.Key(kKey0 + 5);
    EXPECT_EQ(Struck(e), std::vector<int>{69}) << "the beat as the key left it";
    const std::optional<double> delay = StopDelay(e);
    ASSERT_TRUE(delay.has_value());
    EXPECT_NEAR(*delay, c.ms, 0.5);
  }
}

TEST(Audition, AKeyThatDoesNotSoundLeavesTheStopArmed) {
  Editor e;
  e.settings.PlayNotesWhileTyping = true;
  e.Key(kKey0 + 5);
  e.rig.host.AdvanceMs(300);
  e.Key(kKeyLeft);
  e.Key(KeyOfLetter('G'));
  const std::optional<double> delay = StopDelay(e);
  ASSERT_TRUE(delay.has_value()) << "no note is left sounding";
  EXPECT_NEAR(*delay, 1000, 0.5);
  // A second audition re-arms the stop from its own start.
  Editor f;
  f.settings.PlayNotesWhileTyping = true;
  f.Key(kKey0 + 5);
  f.rig.host.AdvanceMs(500);
  f.Key(kKey0 + 7);
  EXPECT_NEAR(StopDelay(f).value_or(-1), 1000, 0.5);
  EXPECT_EQ(Struck(f), (std::vector<int>{69, 71}));
}

TEST(Audition, WhichKeysSound) {
  struct Case {
    const char* name;
    bool drums, inTab;
    std::int16_t key, mask;
    bool sounds;
  };
  const Case cases[] = {
      {"a digit", false, true, kKey0 + 3, 0, true},
      {"X", false, true, KeyOfLetter('X'), 0, true},
      {"Delete", false, true, kKeyDelete, 0, true},
      {"Enter in the notation staff", false, false, kKeyEnter, 0, true},
      {"Shift+5, a tuplet, sounds too", false, true, kKey0 + 5, 1, true},
      {"an arrow", false, true, kKeyDown, 0, false},
      {"a letter shortcut", false, true, KeyOfLetter('L'), 0, false},
      {"percussion O", true, true, KeyOfLetter('O'), 0, true},
      {"percussion Shift+O", true, true, KeyOfLetter('O'), 1, true},
      {"percussion C", true, true, KeyOfLetter('C'), 0, true},
      {"percussion Shift+T, the text", true, true, KeyOfLetter('T'), 1, true},
      {"percussion X in the drum staff", true, false, KeyOfLetter('X'), 0, true},
      {"percussion R", true, true, KeyOfLetter('R'), 0, false},
      {"percussion Enter in the drum staff", true, false, kKeyEnter, 0, false},
      {"percussion digit", true, true, kKey0 + 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(c.drums ? test::DrumSong() : test::TabSong());
    e.settings.PlayNotesWhileTyping = true;
    e.edit.CursorInTab = c.inTab ? 1 : 0;
    e.edit.CursorDrumRow = c.drums ? 4 : 64;
    e.Key(c.key, c.mask);
    EXPECT_EQ(!e.rig.Messages().empty(), c.sounds);
  }
  // The hit typed sounds on the percussion channel; the setting off sounds nothing.
  Editor drums(test::DrumSong());
  drums.settings.PlayNotesWhileTyping = true;
  drums.Key(KeyOfLetter('X'), 1);
  EXPECT_EQ(drums.rig.Notes(9), std::vector<int>{12 + 34});
  Editor off;
  off.Key(kKey0 + 5);
  EXPECT_TRUE(off.rig.Messages().empty());
}

TEST(Audition, DeleteOnTheOnlyNoteSilencesWhatSounded) {
  Editor e;
  e.settings.PlayNotesWhileTyping = true;
  e.Key(kKey0 + 5);
  e.rig.host.AdvanceMs(100);
  const std::int64_t at = e.rig.clock.NowNs();
  e.Key(kKeyDelete);
  EXPECT_EQ(Struck(e), std::vector<int>{69}) << "nothing new sounds";
  bool cut = false;
  for (const TimedMidiMessage& m : e.rig.Messages()) {
    cut = cut || (m.TimeNs == at && (m.Message.Status & 0xF0) == 0xB0 && m.Message.Data1 == 123);
  }
  EXPECT_TRUE(cut);
}

}  // namespace
}  // namespace fl
