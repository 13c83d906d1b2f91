#pragma once
// Songs shared by the document-file tests and the flmcheck tool.
#include <string>

#include "docfile/docfile.h"
#include "document/document.h"
#include "document/editstate.h"

namespace fl::testsongs {

// What NewDocument gives with no stored settings.
Document FreshDocument(EditState* state = nullptr);

// A plain song: tracks × bars × beats quarter rests, 4/4, six strings, every stored flag off.
Document PlainSong(int tracks, int bars, int beats);

// A song of a few megabytes: two tracks of 160 bars of 16 beats, every note fretted and bent, no two
// bars alike.
Document LargeSong();

// The kitchen-sink song: every tag the writer writes at least once, references included.
Document KitchenSinkSong();

}  // namespace fl::testsongs
