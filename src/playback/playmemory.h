#pragma once
// frmPlayMemory: the engine object that holds playback's timers. It is made on first use (playing,
// an effect starter, stopping) and destroyed when playback stops, which stops every timer in it and
// drops every effect still waiting.
//
// Besides the play timer and the metronome it holds one pool of timers per effect. An effect starter
// takes the first element that is not enabled, or loads a new one when all are busy (periodic,
// resolution 1); the effect's step gets the element's index at each tick, and the step that finds
// its work done disables the element, which frees it. Pools never shrink while the object lives.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "playback/timerhost.h"

namespace fl {

enum class EffectPool : int { Grace, Slide, Trill, Bend, TremBend, TremPick, Vibrato };
inline constexpr int kEffectPoolCount = 7;

class TimerPool {
 public:
  using Step = std::function<void(std::int16_t Index)>;

  // Element 0 exists from the start, as designed: periodic, resolution 1, disabled.
  TimerPool(TimerHost& host, Step step);

  std::int16_t Count() const { return static_cast<std::int16_t>(elements_.size()); }
  EngineTimer& Element(std::int16_t Index) { return *elements_.at(static_cast<std::size_t>(Index)); }

  // The first element that is not enabled; when all are, a new element (periodic, resolution 1) is
  // loaded and its index returned. -1 when the pool cannot grow any more.
  std::int16_t FirstFree();
  // Disables every element.
  void StopAll();

 private:
  void Load();

  TimerHost& host_;
  Step step_;
  std::vector<std::unique_ptr<EngineTimer>> elements_;
};

class frmPlayMemory {
 public:
  frmPlayMemory(TimerHost& host, std::function<void()> PlayTimer_Timer, std::function<void()> tmrMetronome_Timer,
                const std::function<void(EffectPool, std::int16_t)>& effectTimer);
  frmPlayMemory(const frmPlayMemory&) = delete;
  frmPlayMemory& operator=(const frmPlayMemory&) = delete;

  // Periodic, resolution 1: one tick per sixty-fourth note.
  EngineTimer PlayTimer;
  // One-shot, resolution 10000: re-armed at every click.
  EngineTimer tmrMetronome;
  TimerPool tmrGrace, tmrSlide, tmrTrill, tmrBend, tmrTremBend, tmrTremPick, tmrVibrato;

  TimerPool& Pool(EffectPool pool);
  void StopAll();
};

}  // namespace fl
