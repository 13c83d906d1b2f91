#pragma once
// The sample songs: three demos of what the editor holds and plays, and Fur Elise for the text-tab
// and MIDI samples. All tunes are traditional or long out of copyright.
#include <string>
#include <vector>

#include "document/document.h"

namespace fl::samples {

// "When the Saints Go Marching In": melody with lyrics and chord names, bass, drums; a repeat, a
// bend, a slide, a hammer-on, and a slower ending (a tempo mark).
Document DemoSaints();
// "House of the Rising Sun": arpeggios in 6/8 with hammer-ons, bass, drums; the verse repeated,
// then natural harmonics at a slower tempo.
Document DemoRisingSun();
// "Greensleeves": melody with lyrics in A minor, bass, drums; a sign, D.S. al Coda, To Coda and the
// coda, a bend, a slide, hammer-ons and pull-offs, harmonics and a tempo mark.
Document DemoGreensleeves();
// The opening of "Für Elise" on one guitar track, in 3/8.
Document FurElise();

// Fur Elise as a text tab in the layout tab web sites use: a few header lines, then blocks of six
// string lines ("e|-0-4-0-...") with bars between '|', a dash per sixteenth after each note.
std::string FurEliseTextTab(const Document& furElise);

}  // namespace fl::samples
