#include "playback/engine.h"

#include <algorithm>
#include <cmath>

#include "playback/beatplayer.h"
#include "playback/midicommands.h"
#include "playback/playorder.h"
#include "playback/playqueries.h"
#include "playback/songaccess.h"

namespace fl {

using playback::BarCountOf;
using playback::BeatCountOf;
using playback::FindBarInfo;
using playback::FindBeat;
using playback::FindTrack;

namespace {

constexpr std::int64_t kNanosecondsPerMs = 1'000'000;

double UsableTempo(double tempo) { return std::isfinite(tempo) && tempo > 0 ? tempo : 120.0; }

}  // namespace

std::int64_t PlayIntervalNs(double tempo) {
  const double ns = 3.75e9 / UsableTempo(tempo);
  return std::max<std::int64_t>(std::llround(ns), kNanosecondsPerMs);
}

double SongTempoOf(const Document& doc) { return UsableTempo(doc.Info.Tempo); }

PlaybackEngine::PlaybackEngine(MidiOut& out, TimerHost& host, PlaybackView& view, EffectStarter* effects)
    : out_(out), host_(host), view_(view), effects_(effects != nullptr ? *effects : ownEffects_) {
  std::lock_guard lock(host_.Mutex());
  tmr_stop_ = std::make_unique<EngineTimer>(host_, [this] { tmr_stop_Timer(); });
}

PlaybackEngine::~PlaybackEngine() {
  std::lock_guard lock(host_.Mutex());
  memory_.reset();
  tmr_stop_.reset();
}

void PlaybackEngine::SetSettings(const PlaybackSettings& settings) {
  std::lock_guard lock(host_.Mutex());
  settings_ = settings;
}

PlaybackSettings PlaybackEngine::GetSettings() const {
  std::lock_guard lock(host_.Mutex());
  return settings_;
}

void PlaybackEngine::SetEffectSettings(float BendCoefficient, std::int16_t NormalVibratoBend,
                                       std::int16_t WideVibratoBend, std::int16_t VibratoCount) {
  std::lock_guard lock(host_.Mutex());
  settings_.BendCoefficient = BendCoefficient;
  settings_.NormalVibratoBend = NormalVibratoBend;
  settings_.WideVibratoBend = WideVibratoBend;
  settings_.VibratoCount = VibratoCount;
}

// ---- Sound menu ----

void PlaybackEngine::mnuSoundPlayBar_Click(const Document& doc, const EditState& edit) {
  PlayTab(doc, edit, edit.CursorBar, edit.CursorBar);
}

void PlaybackEngine::mnuSoundPlayFromHere_Click(const Document& doc, const EditState& edit) {
  const int bars = BarCountOf(doc, 0);
  PlayTab(doc, edit, edit.CursorBar, static_cast<std::int16_t>(std::clamp(bars - 1, 0, 32767)));
}

void PlaybackEngine::mnuSoundPlayFromStart_Click(const Document& doc, const EditState& edit) {
  const int bars = BarCountOf(doc, 0);
  PlayTab(doc, edit, 0, static_cast<std::int16_t>(std::clamp(bars - 1, 0, 32767)));
}

void PlaybackEngine::mnuSoundStop_Click() { StopTab(); }

// ---- start and stop ----

void PlaybackEngine::PlayTab(const Document& doc, const EditState& edit, std::int16_t FirstBar,
                             std::int16_t LastBar) {
  std::lock_guard lock(host_.Mutex());
  PlayTabLocked(doc, edit, FirstBar, LastBar, std::nullopt);
}

void PlaybackEngine::StopTab() {
  std::lock_guard lock(host_.Mutex());
  StopTabLocked();
}

frmPlayMemory& PlaybackEngine::PlayMemory() {
  if (!memory_) {
    memory_ = std::make_unique<frmPlayMemory>(
        host_, [this] { PlayTimer_Timer(); }, [this] { tmrMetronome_Timer(); },
        [this](EffectPool pool, std::int16_t index) { EffectTimerStep(pool, index); });
  }
  return *memory_;
}

void PlaybackEngine::PlayTabLocked(const Document& doc, const EditState& edit, std::int16_t FirstBar,
                                   std::int16_t LastBar, std::optional<double> tempo) {
  playSong_ = doc;
  song_ = &playSong_;
  cursorTrack_ = edit.CursorTrack;
  tempo_ = tempo ? UsableTempo(*tempo) : SongTempoOf(playSong_);

  frmPlayMemory& memory = PlayMemory();
  // A second start while playing begins afresh; effects already running go on.
  memory.PlayTimer.SetEnabled(false);
  memory.tmrMetronome.SetEnabled(false);
  memory.PlayTimer.SetExactInterval(PlayIntervalNs(tempo_));

  const std::size_t tracks = std::min<std::size_t>(playSong_.Tracks.size(), 32767);
  play_.PlayBeatTicks.assign(tracks, 0.0);
  play_.PlayBeats.assign(tracks, 0);
  play_.PlayBar = FirstBar;
  play_.PBEndBar = LastBar;
  // What playing from bar 0 would have left: the last opening repeat at or before the first bar.
  play_.RepeatStartBar = 0;
  for (int b = std::min<int>(FirstBar, static_cast<int>(playSong_.BarInfos.size()) - 1); b >= 0; --b) {
    if (IsTrue(playSong_.BarInfos[static_cast<std::size_t>(b)].RepeatOpen)) {
      play_.RepeatStartBar = static_cast<std::int16_t>(b);
      break;
    }
  }
  play_.RepeatsLeft = 0;
  play_.PlayLastTrack = static_cast<std::int16_t>(static_cast<int>(tracks) - 1);
  play_.InRepeat = false;
  play_.DalSegnoDone = false;
  play_.SignBar = GetSignLocation(playSong_);
  play_.CodaBar = GetCodaLocation(playSong_);
  play_.State = settings_.CountIn ? PlaybackState::CountIn : PlaybackState::Playing;
  startsBar_.assign(tracks, -1);
  starts_.assign(tracks, {});
  play_.BarTicks = 0;
  lengthBar_ = -1;

  const PlayPosition position = Position();
  view_.MeasureRedrawTime(position);
  view_.HidePopupMenu(position);
  view_.DrawDocument(true, position);
  AllNotesOff(out_);
  view_.EnableMenus(false, position);

  if (settings_.CountIn) {
    memory.tmrMetronome.SetInterval(GetMetronomeIntervalLocked(false));
    play_.MetronomeClicksLeft = GetMetronomeIntervalLocked(true);
    memory.tmrMetronome.SetEnabled(true);
  } else if (settings_.MetronomeOn) {
    memory.tmrMetronome.SetInterval(GetMetronomeIntervalLocked(false));
    play_.MetronomeClicksLeft = 0;
    memory.tmrMetronome.SetEnabled(true);
  } else {
    play_.MetronomeClicksLeft = 0;
    memory.PlayTimer.SetEnabled(true);
  }
  view_.EnableScrollBars(false, position);
}

void PlaybackEngine::StopTabLocked() {
  if (memory_) memory_->PlayTimer.SetEnabled(false);
  play_.State = PlaybackState::Idle;
  AllNotesOff(out_);
  const PlayPosition position = Position();
  view_.HidePlayMarker(position);
  play_.SpeedTraining.Active = false;
  if (memory_) memory_->tmrMetronome.SetEnabled(false);
  // Destroying the timer object stops every timer in it and drops every effect still waiting. When
  // this runs inside the play timer's own handler, the host is calling a copy of that handler, and
  // nothing below touches the object again.
  memory_.reset();
  view_.EnableScrollBars(true, position);
  view_.EnableMenus(true, position);
  // Effect steps that ran in between may have sounded notes; and nothing else puts the pitch wheels
  // back, so a bend cut off by the stop would leave its channel out of tune for the next song.
  AllNotesOff(out_);
  for (int channel = 0; channel < 16; ++channel) PitchBend(out_, channel, 0, 64);
  view_.FocusDocument(position);
}

bool PlaybackEngine::IsPlaying() const {
  std::lock_guard lock(host_.Mutex());
  return play_.State != PlaybackState::Idle;
}

PlaybackState PlaybackEngine::State() const {
  std::lock_guard lock(host_.Mutex());
  return play_.State;
}

void PlaybackEngine::SetCursorTrack(std::int16_t track) {
  std::lock_guard lock(host_.Mutex());
  cursorTrack_ = track;
}

// ---- speed trainer ----

void PlaybackEngine::StartTraining(const Document& doc, const EditState& edit, const SpeedTrainerSettings& accepted) {
  std::lock_guard lock(host_.Mutex());
  trainerOptions_ = accepted;
  trainerOptions_.Active = true;
  trainerOptions_.Initialised = true;
  play_.SpeedTraining = trainerOptions_;
  const int bars = BarCountOf(doc, 0);
  // The first pass, count-in included, plays at the trainer's initial tempo.
  PlayTabLocked(doc, edit, trainerOptions_.FromBar, static_cast<std::int16_t>(std::clamp(bars - 1, 0, 32767)),
                static_cast<double>(trainerOptions_.Tempo));
  SetPlayTempo(play_.SpeedTraining.Tempo);
}

SpeedTrainerSettings PlaybackEngine::SpeedTrainerOptions() const {
  std::lock_guard lock(host_.Mutex());
  return trainerOptions_;
}

// ---- auditions and raw sends ----

void PlaybackEngine::Audition(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  std::lock_guard lock(host_.Mutex());
  auditionSong_ = doc;
  song_ = &auditionSong_;
  PlayChord(*this, effects_, Track, Bar, Beat, true, false);
  song_ = &playSong_;
}

void PlaybackEngine::StopAuditionAfter(std::int32_t intervalMs) {
  std::lock_guard lock(host_.Mutex());
  tmr_stop_->SetInterval(intervalMs);
  tmr_stop_->SetEnabled(true);
}

void PlaybackEngine::CancelAuditionStop() {
  std::lock_guard lock(host_.Mutex());
  tmr_stop_->SetEnabled(false);
}

void PlaybackEngine::tmr_stop_Timer() {
  AllNotesOff(out_);
  tmr_stop_->SetEnabled(false);
}

void PlaybackEngine::StopEffectTimer(EffectPool pool, std::int16_t Index) {
  std::lock_guard lock(host_.Mutex());
  if (!memory_) return;
  TimerPool& timers = memory_->Pool(pool);
  if (Index >= 0 && Index < timers.Count()) timers.Element(Index).SetEnabled(false);
}

void PlaybackEngine::Send(const std::function<void(MidiOut&)>& fn) {
  std::lock_guard lock(host_.Mutex());
  if (fn) fn(out_);
}

void PlaybackEngine::EffectTimerStep(EffectPool pool, std::int16_t index) { effects_.EffectTimer(*this, pool, index); }

// ---- read-outs ----

PlayState PlaybackEngine::Snapshot() const {
  std::lock_guard lock(host_.Mutex());
  PlayState s = play_;
  s.Tempo = tempo_;
  return s;
}

std::int32_t PlaybackEngine::PlayTimerInterval() const {
  std::lock_guard lock(host_.Mutex());
  return memory_ ? memory_->PlayTimer.Interval() : 0;
}

std::int64_t PlaybackEngine::PlayTimerIntervalNs() const {
  std::lock_guard lock(host_.Mutex());
  return memory_ ? memory_->PlayTimer.IntervalNs() : 0;
}

bool PlaybackEngine::IsPlayTimerEnabled() const {
  std::lock_guard lock(host_.Mutex());
  return PlayTimerEnabled();
}

bool PlaybackEngine::HasPlayMemory() const {
  std::lock_guard lock(host_.Mutex());
  return memory_ != nullptr;
}

EffectTables PlaybackEngine::EffectTablesSnapshot() const {
  std::lock_guard lock(host_.Mutex());
  return ownEffects_.Tables();
}

std::int16_t PlaybackEngine::GetMetronomeInterval(bool CountIn) const {
  std::lock_guard lock(host_.Mutex());
  return GetMetronomeIntervalLocked(CountIn);
}

std::int16_t PlaybackEngine::GetMetronomeIntervalLocked(bool CountIn) const {
  const BarInfo* info = FindBarInfo(playSong_, play_.PlayBar);
  int N = info != nullptr ? info->TimeSigNumerator : 0;
  int D = info != nullptr ? info->TimeSigDenominator : 0;
  const bool numeratorOk = N >= 1 && N <= 32;
  const bool denominatorOk = D == 1 || D == 2 || D == 4 || D == 8 || D == 16 || D == 32;
  if (!numeratorOk || !denominatorOk) {
    // A signature no dialog could have set clicks as 4/4 rather than dividing by zero.
    N = 4;
    D = 4;
  }
  if (CountIn) return static_cast<std::int16_t>(N);
  // One click per beat of the denominator: 64 / D sixty-fourths of the exact play interval.
  const std::int64_t intervalNs = memory_ ? memory_->PlayTimer.IntervalNs() : PlayIntervalNs(tempo_);
  const double ms = std::nearbyint(64.0 / D * (static_cast<double>(intervalNs) / kNanosecondsPerMs));
  return static_cast<std::int16_t>(std::clamp(ms, 1.0, 32767.0));
}

PlayPosition PlaybackEngine::Position() const { return PlayPosition{play_.State, play_.PlayBar, play_.PlayBeats}; }

// ---- the metronome ----

void PlaybackEngine::StartPlayTimerNow() {
  play_.State = PlaybackState::Playing;
  memory_->PlayTimer.SetEnabled(true);
  PlayTimer_Timer();
}

void PlaybackEngine::tmrMetronome_Timer() {
  if (!memory_) return;
  if (play_.MetronomeClicksLeft <= 0) {
    if (!settings_.MetronomeOn) {
      // The count-in is over: the song starts with a tick at once.
      memory_->tmrMetronome.SetEnabled(false);
      if (!memory_->PlayTimer.Enabled()) StartPlayTimerNow();
      return;
    }
    play_.MetronomeClicksLeft = GetMetronomeIntervalLocked(true);
    if (!memory_->PlayTimer.Enabled()) {
      StartPlayTimerNow();
      if (!memory_) return;  // the first tick already stopped playback
    }
  }
  memory_->tmrMetronome.SetInterval(GetMetronomeIntervalLocked(false));
  SetInstrument(out_, 0, settings_.OutputProgram, 115);
  NoteOn(out_, 0, 90, 127);
  --play_.MetronomeClicksLeft;
}

// ---- the sequencer ----

void PlaybackEngine::PlayTimer_Timer() { PlayTick(); }

void PlaybackEngine::SetPlayTempo(double tempo) {
  tempo_ = UsableTempo(tempo);
  if (memory_) memory_->PlayTimer.SetExactInterval(PlayIntervalNs(tempo_));
}

std::int32_t PlaybackEngine::TicksOfBeat(std::int16_t t, std::int16_t beat) {
  const auto i = static_cast<std::size_t>(t);
  if (startsBar_[i] != play_.PlayBar || starts_[i].empty()) {
    starts_[i] = BeatTickStarts(playSong_, t, play_.PlayBar);
    startsBar_[i] = play_.PlayBar;
  }
  const std::vector<std::int32_t>& s = starts_[i];
  if (beat < 0 || static_cast<std::size_t>(beat) + 1 >= s.size()) return 1;
  return s[static_cast<std::size_t>(beat) + 1] - s[static_cast<std::size_t>(beat)];
}

std::int32_t PlaybackEngine::TicksOfPlayBar() {
  if (lengthBar_ != play_.PlayBar) {
    barLength_ = BarPlayTicks(playSong_, play_.PlayBar);
    lengthBar_ = play_.PlayBar;
  }
  return barLength_;
}

void PlaybackEngine::CutPreviousNotes(std::int16_t t) {
  const Track* track = FindTrack(playSong_, t);
  if (track == nullptr || IsTrue(track->Header.Reverb)) return;
  const std::int16_t beat = std::max<std::int16_t>(play_.PlayBeats[static_cast<std::size_t>(t)], 0);
  bool continued = false;
  if (beat == 0) {
    // The beat before in the score, also after a jump back: the last beat of the bar before.
    if (play_.PlayBar > 0) {
      const auto bar = static_cast<std::int16_t>(play_.PlayBar - 1);
      const auto last = static_cast<std::int16_t>(BeatCountOf(playSong_, t, bar) - 1);
      continued = IsTie(playSong_, t, bar, last) || IsRing(playSong_, t, bar, last);
    }
  } else {
    const auto previous = static_cast<std::int16_t>(beat - 1);
    continued = IsTie(playSong_, t, play_.PlayBar, previous) || IsRing(playSong_, t, play_.PlayBar, previous);
  }
  if (!continued && !IsTrue(track->IsPercussion)) {
    ChannelNotesOff(out_, track->Header.Channel);
    ChannelNotesOff(out_, track->Header.EffectChannel);
  }
}

void PlaybackEngine::StartBeat(std::int16_t t) {
  const std::int16_t beat = play_.PlayBeats[static_cast<std::size_t>(t)];
  const Beat* b = FindBeat(playSong_, t, play_.PlayBar, beat);
  if (settings_.FollowPlayback && t == cursorTrack_) {
    const PlayPosition position = Position();
    view_.DrawPiano(position);
    view_.DrawFretboard(position);
    view_.MovePlayMarker(PlayMarkerRequest{t, play_.PlayBar, beat, b == nullptr}, position);
  }
  CutPreviousNotes(t);
  if (b == nullptr) return;  // past the bar's last beat: silent until the bar changes
  const std::int16_t T = GetBeatTempo(playSong_, t, play_.PlayBar, beat);
  if (T > 0) SetPlayTempo(T);  // holds until the next tempo mark, trainer loop or stop
  PlayChord(*this, effects_, t, play_.PlayBar, beat, false, b->Stroke == 1);
}

// The song position's part of a tick: the opening repeat, and when the bar's time is over, the
// trainer's loop, repeats and jumps, the bar change for every track and the end of the range. False
// when the tick is over already (stopped, or the trainer ran a tick of its own).
bool PlaybackEngine::SongPositionTick() {
  const std::int16_t last = play_.PlayLastTrack;
  const BarInfo* info = FindBarInfo(playSong_, play_.PlayBar);
  if (IsTrue(info->RepeatOpen)) play_.RepeatStartBar = play_.PlayBar;

  // A bar of no length at all (no beats anywhere, no signature) is passed over at once.
  const bool started = play_.BarTicks > 0 || TicksOfPlayBar() == 0;
  if (!started || play_.BarTicks < TicksOfPlayBar()) return true;

  SpeedTrainerSettings& trainer = play_.SpeedTraining;
  if (trainer.Active && play_.PlayBar == trainer.ToBar) {
    if (trainer.Loops == 0) {
      StopTabLocked();
      return false;
    }
    if (trainer.Tempo + trainer.TempoIncrease <= trainer.FinalTempo) {
      trainer.Tempo = static_cast<std::int16_t>(trainer.Tempo + trainer.TempoIncrease);
      SetPlayTempo(trainer.Tempo);
    } else {
      SetPlayTempo(trainer.FinalTempo);
    }
    play_.PlayBar = trainer.FromBar;
    std::fill(play_.PlayBeats.begin(), play_.PlayBeats.end(), std::int16_t{-1});
    std::fill(play_.PlayBeatTicks.begin(), play_.PlayBeatTicks.end(), 0.0);
    play_.BarTicks = 0;
    --trainer.Loops;
    PlayTimer_Timer();
    return false;
  }

  AdvancePlayBar(playSong_, play_.PlayBar, play_.RepeatStartBar, play_.RepeatsLeft, play_.InRepeat,
                 play_.DalSegnoDone, play_.SignBar, play_.CodaBar);
  std::fill(play_.PlayBeats.begin(), play_.PlayBeats.end(), std::int16_t{-1});
  std::fill(play_.PlayBeatTicks.begin(), play_.PlayBeatTicks.end(), 0.0);
  play_.BarTicks = 0;

  const int bars = std::min<int>(static_cast<int>(playSong_.BarInfos.size()), BarCountOf(playSong_, last));
  if (play_.PlayBar > play_.PBEndBar || play_.PlayBar < 0 || play_.PlayBar >= bars) {
    // The end of the range, or of the song: the last notes are cut as at any bar change, then stop.
    for (std::int16_t t = 0; t <= last; ++t) CutPreviousNotes(t);
    StopTabLocked();
    return false;
  }
  return true;
}

void PlaybackEngine::PlayTick() {
  if (!memory_) return;
  song_ = &playSong_;
  // The interval of the tempo now playing (song, trainer or tempo mark): re-armed from this tick's
  // deadline, so the next tick comes exactly one interval after this one.
  memory_->PlayTimer.SetExactInterval(PlayIntervalNs(tempo_));

  const int tracks = static_cast<int>(play_.PlayBeats.size());
  const int bars = tracks == 0 ? 0
                               : std::min<int>(static_cast<int>(playSong_.BarInfos.size()),
                                               BarCountOf(playSong_, tracks - 1));
  if (tracks == 0 || play_.PlayBar < 0 || play_.PlayBar >= bars || play_.PlayBar > play_.PBEndBar) {
    StopTabLocked();
    return;
  }
  play_.PlayLastTrack = static_cast<std::int16_t>(tracks - 1);

  // Follow scroll, once per bar of the cursor track.
  const int c = cursorTrack_;
  if (settings_.FollowPlayback && c >= 0 && c < tracks && play_.PlayBeats[static_cast<std::size_t>(c)] == 0 &&
      play_.PlayBeatTicks[static_cast<std::size_t>(c)] <= 1) {
    view_.ScrollToBar(play_.PlayBar, Position());
  }

  if (!SongPositionTick()) return;

  for (std::int16_t t = 0; t < tracks; ++t) {
    std::int16_t& beat = play_.PlayBeats[static_cast<std::size_t>(t)];
    double& ticks = play_.PlayBeatTicks[static_cast<std::size_t>(t)];
    if (beat < 0) {
      beat = 0;
      ticks = 0;
    } else if (beat < BeatCountOf(playSong_, t, play_.PlayBar) && ticks >= TicksOfBeat(t, beat)) {
      ticks = 0;
      ++beat;
    }
    if (ticks == 0) {
      StartBeat(t);
      if (!memory_) return;
    }
    ticks += 1;
  }
  ++play_.BarTicks;
}

}  // namespace fl
