#pragma once
// The order in which the bars of a song are played: closing repeats, D.S. al Coda and To Coda. The
// sequencer and the MIDI export both move on from bar to bar with it, so that a song plays and
// exports alike.
#include <cstdint>

#include "document/document.h"

namespace fl {

// Moves Bar on from a bar that has been played to its end. A closing repeat of count n jumps back
// to RepeatStartBar n times (the section plays n + 1 times), but never to before the bar after an
// earlier closing repeat (so a second closing repeat without an opening one repeats only the bars
// since the first); a bar passed inside such a pass takes no jump of its own. Otherwise a To Coda bar jumps to CodaBar once the D.S. al Coda has been taken,
// and only forwards (a coda mark at or before the To Coda bar, or none, -1, leaves it: a jump back
// would come round to the same bar for ever); then a D.S. al Coda bar, the first time, jumps to the
// sign bar (bar 0 when SignBar is -1). A bar without an entry in BarInfos has no marks.
//
// The caller sets RepeatStartBar at every bar with an opening repeat, and starts with RepeatsLeft
// 0, InRepeat and DalSegnoDone false.
void AdvancePlayBar(const Document& doc, std::int16_t& Bar, std::int16_t& RepeatStartBar, std::int16_t& RepeatsLeft,
                    bool& InRepeat, bool& DalSegnoDone, std::int16_t SignBar, std::int16_t CodaBar);

}  // namespace fl
