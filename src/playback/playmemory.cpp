/*
 * Builds the timers playback runs on, all on one TimerHost: a periodic play timer, a one-shot
 * metronome and seven pools of effect timers that grow on demand. Each pool element's callback
 * carries the index it was loaded at. In the effect pools, that index goes to one shared effect
 * handler together with the pool's EffectPool. StopAll only disables timers and never removes
 * elements, so an index handed out stays valid while the object lives.
 */
#include "playback/playmemory.h"

#include <limits>
#include <utility>

namespace fl {

// Loading here gives every pool element 0 before any effect starts.
TimerPool::TimerPool(TimerHost& host, Step step) : host_(host), step_(std::move(step)) { Load(); }

void TimerPool::Load() {
  // The index is taken before push_back, so it equals the element's position. Elements are never
  // removed, so it keeps matching Element(index).
  const auto index = static_cast<std::int16_t>(elements_.size());
  // The step is checked at each tick, so an empty Step makes the element tick without effect.
  auto element = std::make_unique<EngineTimer>(host_, [this, index] {
    if (step_) step_(index);
  });
  element->SetPeriodic(true);
  element->SetDesignResolution(1);
  elements_.push_back(std::move(element));
}

std::int16_t TimerPool::FirstFree() {
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (!elements_[i]->Enabled()) return static_cast<std::int16_t>(i);
  }
  // A pool grows while it holds at most 32767 elements, so the new index (at most 32767) still
  // fits int16_t. A pool of 32768 elements answers -1.
  if (elements_.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) return -1;
  Load();
  return static_cast<std::int16_t>(elements_.size() - 1);
}

void TimerPool::StopAll() {
  for (auto& e : elements_) e->SetEnabled(false);
}

namespace {

// The handler is copied into the step and the pool is fixed there, so every effect pool shares one
// handler and tells it apart by EffectPool.
TimerPool::Step StepOf(const std::function<void(EffectPool, std::int16_t)>& effectTimer, EffectPool pool) {
  return [effectTimer, pool](std::int16_t index) {
    if (effectTimer) effectTimer(pool, index);
  };
}

}  // namespace

frmPlayMemory::frmPlayMemory(TimerHost& host, std::function<void()> PlayTimer_Timer,
                             std::function<void()> tmrMetronome_Timer,
                             const std::function<void(EffectPool, std::int16_t)>& effectTimer)
    : PlayTimer(host, std::move(PlayTimer_Timer)),
      tmrMetronome(host, std::move(tmrMetronome_Timer)),
      tmrGrace(host, StepOf(effectTimer, EffectPool::Grace)),
      tmrSlide(host, StepOf(effectTimer, EffectPool::Slide)),
      tmrTrill(host, StepOf(effectTimer, EffectPool::Trill)),
      tmrBend(host, StepOf(effectTimer, EffectPool::Bend)),
      tmrTremBend(host, StepOf(effectTimer, EffectPool::TremBend)),
      tmrTremPick(host, StepOf(effectTimer, EffectPool::TremPick)),
      tmrVibrato(host, StepOf(effectTimer, EffectPool::Vibrato)) {
  PlayTimer.SetPeriodic(true);
  PlayTimer.SetDesignResolution(1);
  tmrMetronome.SetPeriodic(false);
  tmrMetronome.SetDesignResolution(10000);
}

TimerPool& frmPlayMemory::Pool(EffectPool pool) {
  switch (pool) {
    case EffectPool::Grace: return tmrGrace;
    case EffectPool::Slide: return tmrSlide;
    case EffectPool::Trill: return tmrTrill;
    case EffectPool::Bend: return tmrBend;
    case EffectPool::TremBend: return tmrTremBend;
    case EffectPool::TremPick: return tmrTremPick;
    // Vibrato, and any value outside the enum, both fall through to tmrVibrato.
    case EffectPool::Vibrato: break;
  }
  return tmrVibrato;
}

void frmPlayMemory::StopAll() {
  PlayTimer.SetEnabled(false);
  tmrMetronome.SetEnabled(false);
  // Walks the values 0 .. kEffectPoolCount - 1, which covers every pool only while the enum's
  // values run from 0 in that count.
  for (int p = 0; p < kEffectPoolCount; ++p) Pool(static_cast<EffectPool>(p)).StopAll();
}

}  // namespace fl
