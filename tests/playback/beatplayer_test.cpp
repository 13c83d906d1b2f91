// The beat player and what it sounds through: notes with harmonics, chord diagrams, percussion
// beats, and the hand-over of note effects to their starters.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "playback/beatplayer.h"
#include "playback/noteoutput.h"
#include "playtest.h"

namespace fl {
namespace {

using test::BeatsOf;
using test::FretBeat;

using Msgs = std::vector<MidiShortMessage>;

// Plays through a recording output; the timer object is not there (a starter that asks for it
// fails the test).
struct Services : PlaybackServices {
  // A blank song with track 0 and bars 0 and 1, the positions B reaches. Its tempo matches
  // TempoNow.
  Document doc = BlankPlaybackSong(1, 2, 120);
  MidiOut out;
  RecordingMidiSink sink;
  PlaybackSettings settings;
  bool playing = false;
  // The sink records every message out sends. The destructor detaches it because sink, declared
  // after out, is destroyed first.
  Services() { out.SetRecordingSink(&sink); }
  ~Services() override { out.SetRecordingSink(nullptr); }
  const Document& Song() const override { return doc; }
  MidiOut& Out() override { return out; }
  const PlaybackSettings& Settings() const override { return settings; }
  // Any starter that needs the timer form throws here, which fails the test.
  frmPlayMemory& PlayMemory() override { throw std::logic_error("no timers here"); }
  double TempoNow() const override { return 120; }
  // Grace notes are scheduled only while this is true.
  bool PlayTimerEnabled() const override { return playing; }
  // Track 0's beats in the given bar. Returning a reference lets a row replace or edit the beat in
  // place.
  Beat& B(int bar = 0, int beat = 0) { return BeatsOf(doc, 0, bar)[static_cast<std::size_t>(beat)]; }
};

// Records the starters called, with their arguments.
struct RecordingEffects : EffectStarter {
  std::vector<std::string> calls;
  // One line per starter call: the name, then its numbers separated by spaces, as in "bend 0 0 0 0
  // 0 100".
  void Log(const char* name, std::initializer_list<int> args) {
    std::ostringstream s;
    s << name;
    for (int a : args) s << ' ' << a;
    calls.push_back(s.str());
  }
  void PlayTremBend(PlaybackServices&, std::int16_t t, std::int16_t b, std::int16_t beat) override {
    Log("trembend", {t, b, beat});
  }
  void PlayVibrato(PlaybackServices&, std::int16_t t, std::int16_t b, std::int16_t beat, bool wide) override {
    Log(wide ? "vibrato wide" : "vibrato", {t, b, beat});
  }
  void PlayBend(PlaybackServices&, std::int16_t t, std::int16_t b, std::int16_t beat, std::int16_t s, std::int16_t o,
                std::int16_t v) override {
    Log("bend", {t, b, beat, s, o, v});
  }
  void PlayTrill(PlaybackServices&, std::int16_t t, std::int16_t b, std::int16_t beat, std::int16_t s, std::int16_t o,
                 std::int16_t v) override {
    Log("trill", {t, b, beat, s, o, v});
  }
  void PlaySlide(PlaybackServices&, std::int16_t t, std::int16_t b, std::int16_t beat, std::int16_t s, std::int16_t o,
                 std::int16_t v) override {
    Log("slide", {t, b, beat, s, o, v});
  }
  void PlayTremoloPicking(PlaybackServices&, std::int16_t t, std::int16_t b, std::int16_t beat, std::int16_t s,
                          std::int16_t o, std::int16_t v) override {
    Log("trempick", {t, b, beat, s, o, v});
  }
  void PlayGraceNote(PlaybackServices&, std::int16_t t, std::int16_t b, std::int16_t beat, std::int16_t s,
                     std::int16_t o, std::int16_t v) override {
    Log("grace", {t, b, beat, s, o, v});
  }
};

// Each chord that is not percussion first sends controller 0 and a program change, on channel 0
// and then on channel 1, the main and effect channels.
const Msgs kInstrument = {{0xB0, 0, 0}, {0xC0, 24, 0}, {0xB1, 0, 0}, {0xC1, 24, 0}};

Msgs After(const Msgs& head, const Msgs& tail) {
  Msgs m = head;
  m.insert(m.end(), tail.begin(), tail.end());
  return m;
}

// Pitches are the open strings 64, 59, 55, 50, 45, 40 for strings 0 to 5, plus the fret. So string
// 5 fret 0 is 40, and string 2 fret 2 is 57.
TEST(PlayChord, WhatABeatSendsByItsContent) {
  struct Row {
    const char* what;
    std::function<void(Services&)> setup;
    bool upStroke;
    Msgs sent;
    std::vector<std::string> starters;
  };
  const Row rows[] = {
      {"a rest sets the instrument on both channels and nothing else", [](Services&) {}, false, kInstrument, {}},
      {"strings 5 and 0, the lowest first", [](Services& s) { s.B() = FretBeat(2, {{5, "0"}, {0, "0"}}); }, false,
       After(kInstrument, {{0x90, 40, 100}, {0x90, 64, 100}}), {}},
      {"strings 5 and 0, up stroke from string 0", [](Services& s) { s.B() = FretBeat(2, {{5, "0"}, {0, "0"}}); }, true,
       After(kInstrument, {{0x90, 64, 100}, {0x90, 40, 100}}), {}},
      {"palm mute: every note short; a dead note is its click anyway",
       [](Services& s) {
         // Under palm mute every note-on is followed at once by a velocity-0 note-on that ends it.
         // The dead note on string 1 clicks at its open pitch 59.
         s.B() = FretBeat(2, {{2, "2"}, {1, "x"}});
         s.B().ChordTechnique = kChordPalmMute;
       },
       false, After(kInstrument, {{0x90, 57, 100}, {0x90, 57, 0}, {0x90, 59, 100}, {0x90, 59, 0}}), {}},
      {"staccato", [](Services& s) {
         s.B() = FretBeat(2, {{0, "3"}});
         // Technique 1 is the staccato of this row: the note-on is followed at once by its
         // velocity-0 end.
         s.B().Notes[0].Technique = 1;
       },
       false, After(kInstrument, {{0x90, 67, 100}, {0x90, 67, 0}}), {}},
      {"a tremolo bar moves the plain notes to the effect channel",
       [](Services& s) {
         s.B() = FretBeat(2, {{0, "0"}});
         // With a tremolo bar the note goes out on channel 1 (0x91). The starter gets track, bar
         // and beat, all 0.
         s.B().HasTremoloBar = kTrue;
       },
       false, After(kInstrument, {{0x91, 64, 100}}), {"trembend 0 0 0"}},
      {"vibrato, then wide vibrato",
       [](Services& s) {
         s.B() = FretBeat(2, {{0, "0"}});
         s.B().ChordTechnique = kChordWideVibrato;
       },
       false, After(kInstrument, {{0x91, 64, 100}}), {"vibrato wide 0 0 0"}},
      {"a bent staccato note starts the bend and sounds short",
       [](Services& s) {
         s.B() = FretBeat(2, {{0, "5"}});
         // The bend starter gets string 0, octave shift 0 and velocity 100. The staccato note
         // still sounds and then stops at once.
         s.B().Notes[0].HasBend = kTrue;
         s.B().Notes[0].Technique = 1;
       },
       false, After(kInstrument, {{0x90, 69, 100}, {0x90, 69, 0}}), {"bend 0 0 0 0 0 100"}},
      {"a bent and trilled note starts both and is not sounded again",
       [](Services& s) {
         s.B() = FretBeat(2, {{0, "5"}});
         s.B().Notes[0].HasBend = kTrue;
         // With both effects, each starter is called in turn and no plain note-on follows the
         // instrument setup.
         s.B().Notes[0].HasTrill = kTrue;
       },
       false, kInstrument, {"bend 0 0 0 0 0 100", "trill 0 0 0 0 0 100"}},
      {"a legato slide and tremolo picking go to their starters, with the octave shift",
       [](Services& s) {
         // OctaveUp reaches the starters as the shift 12, and volume 3 as velocity 127. String 1's
         // starter runs before string 0's, lowest string first as with plain notes.
         s.doc.Tracks[0].Header.OctaveUp = kTrue;
         s.B() = FretBeat(2, {{0, "5"}, {1, "3"}});
         s.B().Notes[0].Technique = 8;
         s.B().Notes[1].Technique = 3;
         s.B().Notes[1].Volume = 3;
       },
       false, kInstrument, {"trempick 0 0 0 1 12 127", "slide 0 0 0 0 12 100"}},
      {"other techniques sound plainly", [](Services& s) {
         s.B() = FretBeat(2, {{0, "5"}});
         // Technique 11 and slapping have no starter here, so the note goes out plainly on channel
         // 0.
         s.B().Notes[0].Technique = 11;
         s.B().ChordTechnique = kChordSlapping;
       },
       false, After(kInstrument, {{0x90, 69, 100}}), {}},
      {"a dead note on string 1 with capo 3 and octave up clicks at 71",
       [](Services& s) {
         // A dead note clicks at the open string plus the octave, 59 + 12 = 71, with the capo left
         // out.
         s.doc.Tracks[0].Header.Capo = 3;
         s.doc.Tracks[0].Header.OctaveUp = kTrue;
         s.B() = FretBeat(2, {{1, "x"}});
       },
       false, After(kInstrument, {{0x90, 71, 100}, {0x90, 71, 0}}), {}},
      {"an upper-case X and other texts sound nothing", [](Services& s) { s.B() = FretBeat(2, {{1, "X"}, {2, "a"}}); },
       false, kInstrument, {}},
      {"tuning, capo and harmonic", [](Services& s) {
         // 64 − 2 + capo 2 + fret 5 = 69, and harmonic 4 adds 12, giving 81.
         s.doc.Tracks[0].Header.TuningOffset[0] = -2;
         s.doc.Tracks[0].Header.Capo = 2;
         s.B() = FretBeat(2, {{0, "5"}});
         s.B().Notes[0].Harmonic = 4;
       },
       false, After(kInstrument, {{0x90, 81, 100}}), {}},
      {"a ghost note is softer", [](Services& s) {
         s.B() = FretBeat(2, {{0, "0"}});
         // A ghost note halves the velocity, from 100 to 50.
         s.B().Notes[0].Ghost = kTrue;
       },
       false, After(kInstrument, {{0x90, 64, 50}}), {}},
      {"the bank is the OutputProgram setting", [](Services& s) { s.settings.OutputProgram = 128; }, false,
       {{0xB0, 0, 128}, {0xC0, 24, 0}, {0xB1, 0, 128}, {0xC1, 24, 0}}, {}},
      {"a percussion beat is the percussion player's alone", [](Services& s) {
         // A percussion track sends no instrument setup and no plain notes, only the line's drum
         // on channel 9 (0x99). X reads slot 0 of the line's DrumNote, set to 2 here, which sounds
         // 36.
         s.doc.Tracks[0].IsPercussion = kTrue;
         s.doc.Tracks[0].Header.PercussionLines[0].DrumNote[0] = 2;
         s.B() = FretBeat(2, {{0, "X"}});
         s.B().HasChord = kTrue;
       },
       false, {{0x99, 36, 100}}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Services s;
    RecordingEffects fx;
    r.setup(s);
    // The arguments are track, bar, beat, whether this is an audition, and the stroke direction.
    PlayChord(s, fx, 0, 0, 0, false, r.upStroke);
    EXPECT_EQ(s.sink.Messages(), r.sent);
    EXPECT_EQ(fx.calls, r.starters);
  }
}

TEST(PlayChord, GraceNotesAreScheduledOnlyWhilePlaying) {
  for (const bool playing : {false, true}) {
    Services s;
    RecordingEffects fx;
    s.playing = playing;
    s.B(0, 0) = FretBeat(2, {{2, "0"}});
    s.B(1, 0) = FretBeat(2, {{2, "3"}});  // beat 0 of bar 1 follows the bar's only beat
    s.B(1, 0).Notes[2].HasGrace = kTrue;
    // Playing beat 0 of bar 0 schedules the grace note of the beat after it. The call is reported
    // with the playing beat's position, string 2 and velocity 100.
    PlayChord(s, fx, 0, 0, 0, false, false);
    EXPECT_EQ(fx.calls, playing ? std::vector<std::string>{"grace 0 0 0 2 0 100"} : std::vector<std::string>{});
  }
}

TEST(PlayChord, AnAuditionSilencesFirstAndPositionsOutsideTheSongSendOnlyThat) {
  Services s;
  RecordingEffects fx;
  // An audition of beat 7, which bar 0 lacks, sends only the silencing: controllers 120 and 123 on
  // all 16 channels, 32 messages. Track 3 does not exist, so the second call adds nothing.
  PlayChord(s, fx, 0, 0, 7, true, false);
  PlayChord(s, fx, 3, 0, 0, false, false);
  ASSERT_EQ(s.sink.Messages().size(), 32u);
  EXPECT_EQ(s.sink.Messages().front(), (MidiShortMessage{0xB0, 120, 0}));
  EXPECT_EQ(s.sink.Messages().back(), (MidiShortMessage{0xBF, 123, 0}));
}

TEST(PlayNote, PitchesHarmonicsAndShortNotes) {
  struct Row {
    const char* text;
    int harmonic;
    int velocity;
    bool stop;
    Msgs sent;
  };
  // From 64, harmonics 0 and 1 keep the pitch, 2 adds 19, 3 adds 24, and 4 to 6 add 12. Harmonic 7
  // sounds 76 and 64 at reduced velocity: 100 gives 83 and 9 gives 8. A stop ends each note at
  // once with velocity 0, the pair in reverse order. A fraction in the text is dropped; text that
  // is no number, or 99999, sends nothing.
  const Row rows[] = {
      {"64", 0, 100, false, {{0x92, 64, 100}}},
      {"64", 1, 100, false, {{0x92, 64, 100}}},
      {"64", 2, 100, false, {{0x92, 83, 100}}},
      {"64", 3, 100, false, {{0x92, 88, 100}}},
      {"64", 4, 100, false, {{0x92, 76, 100}}},
      {"64", 5, 100, false, {{0x92, 76, 100}}},
      {"64", 6, 100, false, {{0x92, 76, 100}}},
      {"64", 7, 100, false, {{0x92, 76, 83}, {0x92, 64, 83}}},
      {"64", 7, 9, false, {{0x92, 76, 8}, {0x92, 64, 8}}},
      {"64", 7, 100, true, {{0x92, 76, 83}, {0x92, 64, 83}, {0x92, 64, 0}, {0x92, 76, 0}}},
      {"64", 0, 100, true, {{0x92, 64, 100}, {0x92, 64, 0}}},
      {"64.7", 0, 100, false, {{0x92, 64, 100}}},
      {"x", 0, 100, false, {}},
      {"", 0, 100, false, {}},
      {"99999", 0, 100, false, {}},
  };
  for (const Row& r : rows) {
    MidiOut out;
    RecordingMidiSink sink;
    out.SetRecordingSink(&sink);
    // Channel 2 gives the status byte 0x92.
    PlayNote(out, r.text, r.harmonic, 2, static_cast<std::int16_t>(r.velocity), r.stop);
    EXPECT_EQ(sink.Messages(), r.sent) << r.text << " harmonic " << r.harmonic;
    out.SetRecordingSink(nullptr);
  }
}

TEST(PlayChordDiagram, ABlockChordOnTheTracksChannelAtTheChordVolume) {
  struct Row {
    const char* what;
    std::function<void(Services&)> setup;
    Msgs sent;
  };
  // Gives track 0's first beat a diagram of the given frets over the given open-string notes.
  // Channel 4 then shows in the status byte as 0x94.
  const auto chord = [](Services& s, std::vector<std::string> frets, std::vector<int> open, int volume = 30) {
    Beat& b = s.B();
    b.HasChord = kTrue;
    b.Chord.mut().StringCount = static_cast<std::int16_t>(frets.size());
    for (std::size_t i = 0; i < frets.size(); ++i) {
      b.Chord.mut().Frets[i] = frets[i];
      b.Chord.mut().OpenNotes[i] = static_cast<std::int16_t>(open[i]);
    }
    s.doc.Tracks[0].Header.ChordVolume = static_cast<std::int16_t>(volume);
    s.doc.Tracks[0].Header.Capo = 2;  // plays no part
    s.doc.Tracks[0].Header.Channel = 4;
  };
  // Each string sounds its open note plus its fret: 40+3, 45+2, 50+0, 55+0. Chord volume 30 gives
  // velocity 76 and 25 gives 64, both fitting volume × 127 / 50 rounded. A muted x clicks on and
  // off, and X or an empty fret sounds nothing. A count above 7 is cut to 7 strings.
  const Row rows[] = {
      {"no diagram", [](Services& s) { s.B() = FretBeat(2, {{0, "3"}}); }, {}},
      {"frets 3 2 0 0", [&](Services& s) { chord(s, {"3", "2", "0", "0"}, {40, 45, 50, 55}); },
       {{0x94, 43, 76}, {0x94, 47, 76}, {0x94, 50, 76}, {0x94, 55, 76}}},
      {"a muted string clicks", [&](Services& s) { chord(s, {"x"}, {40}); }, {{0x94, 40, 76}, {0x94, 40, 0}}},
      {"X and empty send nothing", [&](Services& s) { chord(s, {"X", ""}, {40, 45}); }, {}},
      {"volume 25 rounds to 64", [&](Services& s) { chord(s, {"0"}, {40}, 25); }, {{0x94, 40, 64}}},
      {"string count 0", [&](Services& s) { chord(s, {}, {}); }, {}},
      {"a string count above 7 counts 7", [&](Services& s) {
         chord(s, {"0", "0", "0", "0", "0", "0", "0"}, {1, 2, 3, 4, 5, 6, 7});
         s.B().Chord.mut().StringCount = 300;
       },
       {{0x94, 1, 76}, {0x94, 2, 76}, {0x94, 3, 76}, {0x94, 4, 76}, {0x94, 5, 76}, {0x94, 6, 76}, {0x94, 7, 76}}},
  };
  for (const Row& r : rows) {
    Services s;
    r.setup(s);
    PlayChordDiagram(s.out, s.doc, 0, 0, 0);
    EXPECT_EQ(s.sink.Messages(), r.sent) << r.what;
  }
}

TEST(PlayPercussionBeat, EachLinesSymbolPlaysItsAssignedDrumOnChannelNine) {
  struct Row {
    const char* what;
    std::function<void(Services&)> setup;
    Msgs sent;
  };
  const auto kit = [](Services& s) {
    Track& t = s.doc.Tracks[0];
    t.IsPercussion = kTrue;
    t.Header.Channel = 3;  // plays no part
    t.Header.PercussionLines[2].DrumNote[2] = 8;
    t.Header.PercussionLines[0].DrumNote[2] = 2;
    t.Header.PercussionLines[1].DrumNote[2] = 12;
  };
  const Row rows[] = {
      {"empty lines", kit, {}},
      {"x on line 2", [&](Services& s) {
         kit(s);
         s.B() = FretBeat(2, {{2, "x"}});
         // Note volume 5 gives velocity 82.
         s.B().Notes[2].Volume = 5;
       },
       {{0x99, 42, 82}}},
      {"x on lines 0 and 1 play their own drums, line 0 first", [&](Services& s) {
         kit(s);
         s.B() = FretBeat(2, {{1, "x"}, {0, "x"}});
       },
       {{0x99, 36, 100}, {0x99, 46, 100}}},
      {"a symbol with no drum on its line", [&](Services& s) {
         kit(s);
         s.B() = FretBeat(2, {{3, "x"}});
       },
       {}},
      {"a text that is no symbol", [&](Services& s) {
         kit(s);
         // Only the exact one-character symbol counts, so "xx" and "q" play nothing.
         s.B() = FretBeat(2, {{2, "xx"}, {0, "q"}});
       },
       {}},
      {"X and x differ", [&](Services& s) {
         kit(s);
         // X reads slot 0, which the kit leaves empty.
         s.B() = FretBeat(2, {{2, "X"}});
       },
       {}},
      {"no lines", [&](Services& s) {
         kit(s);
         // A string count of 0 leaves no lines to read.
         s.doc.Tracks[0].Header.StringCount = 0;
         s.B() = FretBeat(2, {{2, "x"}});
       },
       {}},
  };
  for (const Row& r : rows) {
    Services s;
    r.setup(s);
    PlayPercussionBeat(s.out, s.doc, 0, 0, 0);
    EXPECT_EQ(s.sink.Messages(), r.sent) << r.what;
  }
}

}  // namespace
}  // namespace fl
