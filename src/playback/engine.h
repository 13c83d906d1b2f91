#pragma once
// The playback engine: real-time playback of a range of bars (PlayTab, StopTab, the Sound menu's
// commands), the sequencer tick, the metronome and count-in, the speed trainer's loop, auditions of
// single beats, and raw sends of the tools. Its effect players (effectplayers.h) keep their tables
// for the engine's whole life; the options dialog changes their settings with SetEffectSettings.
//
// One engine serves the program. Every entry point takes the timer host's mutex, and the timer
// handlers run with it held, so ticks, effect steps and commands never overlap and may come from
// any thread. The engine plays a snapshot of the song taken at PlayTab (an audition takes its own),
// so the song may be edited meanwhile without reaching a beat half written.
//
// The sequencer moves one sixty-fourth note per tick of PlayTimer, whose interval the engine keeps
// exact (3750 / tempo ms: 31.25 ms at 120 beats per minute); the Interval it shows is the whole
// milliseconds. Where the beats of a bar start comes from their exact lengths (BeatTickStarts), so
// tuplets keep their time. Every track starts bar k in the same tick: a bar lasts its time
// signature's length, or its longest track bar where one is over-full (BarPlayTicks), so that no
// written note goes unplayed; a track whose bar is shorter is silent for the rest of it. The view
// hears of everything through a PlaybackView and never sets the interval.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "document/document.h"
#include "document/editstate.h"
#include "platform/midiout.h"
#include "playback/effectplayers.h"
#include "playback/effectstarter.h"
#include "playback/playbacksettings.h"
#include "playback/playbackview.h"
#include "playback/playmemory.h"
#include "playback/speedtrainer.h"
#include "playback/timerhost.h"

namespace fl {

// The play state, as the sequencer keeps it (a copy, for tests and the tools).
struct PlayState {
  PlaybackState State = PlaybackState::Idle;
  std::int16_t PlayBar = 0;
  std::vector<std::int16_t> PlayBeats;
  std::vector<double> PlayBeatTicks;
  std::int32_t BarTicks = 0;  // ticks of the bar playing that have passed
  std::int16_t PBEndBar = 0;
  std::int16_t PlayLastTrack = 0;
  std::int16_t RepeatStartBar = 0;
  std::int16_t RepeatsLeft = 0;
  bool InRepeat = false;
  bool DalSegnoDone = false;
  std::int16_t SignBar = -1;
  std::int16_t CodaBar = -1;
  std::int16_t MetronomeClicksLeft = 0;
  SpeedTrainerSettings SpeedTraining;
  double Tempo = 0;  // the tempo now playing
};

// The play interval of a tempo in nanoseconds, exact to the nanosecond: 3750 / tempo ms, at least
// 1 ms. A tempo that is not a number above 0 plays as 120.
std::int64_t PlayIntervalNs(double tempo);
// The tempo a song plays at: its own, or 120 when that is not a number above 0.
double SongTempoOf(const Document& doc);

class PlaybackEngine : private PlaybackServices {
 public:
  // out, host and view must outlive the engine; effects too when given (else the engine plays every
  // effect with its own EffectPlayers, whose tables live as long as the engine).
  PlaybackEngine(MidiOut& out, TimerHost& host, PlaybackView& view, EffectStarter* effects = nullptr);
  ~PlaybackEngine() override;
  PlaybackEngine(const PlaybackEngine&) = delete;
  PlaybackEngine& operator=(const PlaybackEngine&) = delete;

  void SetSettings(const PlaybackSettings& settings);
  PlaybackSettings GetSettings() const;
  // The effect settings alone, as the options dialog changes them: effects already running take
  // them at their next step; nothing else of the playback changes.
  void SetEffectSettings(float BendCoefficient, std::int16_t NormalVibratoBend, std::int16_t WideVibratoBend,
                         std::int16_t VibratoCount);

  // The Sound menu: the cursor's bar, from the cursor's bar to the end, the whole song, stop.
  void mnuSoundPlayBar_Click(const Document& doc, const EditState& edit);
  void mnuSoundPlayFromHere_Click(const Document& doc, const EditState& edit);
  void mnuSoundPlayFromStart_Click(const Document& doc, const EditState& edit);
  void mnuSoundStop_Click();

  // Starts playback of bars FirstBar to LastBar of a snapshot of doc (the cursor track is the one
  // the view and marker follow).
  void PlayTab(const Document& doc, const EditState& edit, std::int16_t FirstBar, std::int16_t LastBar);
  // Stops playback; safe when nothing plays (it still silences every channel).
  void StopTab();
  // True unless idle: during the count-in too.
  bool IsPlaying() const;
  PlaybackState State() const;
  // The cursor moved to another track while playing: the view and marker follow that one now.
  void SetCursorTrack(std::int16_t track);

  // The speed trainer's start with values accepted by its window: they are kept as the options,
  // and bars FromBar to the end of the song play at the trainer's tempo.
  void StartTraining(const Document& doc, const EditState& edit, const SpeedTrainerSettings& accepted);
  SpeedTrainerSettings SpeedTrainerOptions() const;

  // Sounds one beat of a snapshot of doc as auditions do: everything silenced first, the strings
  // from the lowest.
  void Audition(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);
  // tmr_stop: silences every channel intervalMs from now.
  void StopAuditionAfter(std::int32_t intervalMs);
  // Disarms tmr_stop, so that a silencing still pending from an earlier audition cannot cut the
  // next one short before its own stop is armed.
  void CancelAuditionStop();
  // Element Index of an effect's timer pool stopped, as the effect dialogs' Play does with element 0
  // before it auditions again: the effect that element was stepping ends at the step it reached and
  // the element is free for the next one. Nothing when the element does not exist.
  void StopEffectTimer(EffectPool pool, std::int16_t Index);
  // Runs fn with the engine mutex held, for the tools' own messages.
  void Send(const std::function<void(MidiOut&)>& fn);

  // Read-outs.
  PlayState Snapshot() const;
  // PlayTimer's Interval (whole ms) and exact period; 0 when the timer object does not exist.
  std::int32_t PlayTimerInterval() const;
  std::int64_t PlayTimerIntervalNs() const;
  bool IsPlayTimerEnabled() const;
  // Click interval in ms (CountIn false) or clicks per bar (CountIn true) for the bar playing.
  std::int16_t GetMetronomeInterval(bool CountIn) const;
  // Whether the timer object exists (made on first use, destroyed by StopTab).
  bool HasPlayMemory() const;
  // A copy of the engine's own effect tables.
  EffectTables EffectTablesSnapshot() const;

 private:
  // PlaybackServices
  const Document& Song() const override { return *song_; }
  MidiOut& Out() override { return out_; }
  const PlaybackSettings& Settings() const override { return settings_; }
  frmPlayMemory& PlayMemory() override;
  double TempoNow() const override { return tempo_; }
  bool PlayTimerEnabled() const override { return memory_ && memory_->PlayTimer.Enabled(); }

  void PlayTabLocked(const Document& doc, const EditState& edit, std::int16_t FirstBar, std::int16_t LastBar,
                     std::optional<double> tempo);
  void StopTabLocked();
  void PlayTimer_Timer();
  void tmrMetronome_Timer();
  void tmr_stop_Timer();
  void PlayTick();
  void SetPlayTempo(double tempo);
  void StartPlayTimerNow();
  bool SongPositionTick();
  void StartBeat(std::int16_t t);
  void CutPreviousNotes(std::int16_t t);
  std::int32_t TicksOfBeat(std::int16_t t, std::int16_t beat);
  std::int32_t TicksOfPlayBar();
  std::int16_t GetMetronomeIntervalLocked(bool CountIn) const;
  PlayPosition Position() const;
  void EffectTimerStep(EffectPool pool, std::int16_t index);

  MidiOut& out_;
  TimerHost& host_;
  PlaybackView& view_;
  EffectPlayers ownEffects_;
  EffectStarter& effects_;
  PlaybackSettings settings_;

  std::unique_ptr<frmPlayMemory> memory_;
  std::unique_ptr<EngineTimer> tmr_stop_;

  Document playSong_;           // the snapshot playback plays
  Document auditionSong_;       // the snapshot of the last audition
  const Document* song_ = &playSong_;  // the one the present call plays

  PlayState play_;
  std::int16_t cursorTrack_ = 0;
  double tempo_ = 120;
  SpeedTrainerSettings trainerOptions_;
  // Per track: the bar whose beat starts are cached, and those starts (BeatTickStarts).
  std::vector<std::int16_t> startsBar_;
  std::vector<std::vector<std::int32_t>> starts_;
  // The bar whose play length is cached, and that length (BarPlayTicks).
  std::int16_t lengthBar_ = -1;
  std::int32_t barLength_ = 0;
};

}  // namespace fl
