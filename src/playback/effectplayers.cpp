/*
 * EffectTimer routes one tick to the step of the named pool, passing the element index unchanged;
 * a pool value not listed does nothing.
 */
#include "playback/effectplayers.h"

namespace fl {

void EffectPlayers::EffectTimer(PlaybackServices& s, EffectPool pool, std::int16_t Index) {
  switch (pool) {
    case EffectPool::Grace: tmrGrace_Timer(s, Index); break;
    case EffectPool::Slide: tmrSlide_Timer(s, Index); break;
    case EffectPool::Trill: tmrTrill_Timer(s, Index); break;
    case EffectPool::Bend: tmrBend_Timer(s, Index); break;
    case EffectPool::TremBend: tmrTremBend_Timer(s, Index); break;
    case EffectPool::TremPick: tmrTremPick_Timer(s, Index); break;
    case EffectPool::Vibrato: tmrVibrato_Timer(s, Index); break;
  }
}

}  // namespace fl
