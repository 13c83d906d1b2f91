#pragma once
// The one open song and its editing state, for the windows. Core procedures never read these: they
// take the song and the state as parameters, and the windows pass these.
#include <cstdint>
#include <string>

#include "document/document.h"
#include "document/editstate.h"

namespace fl {

extern Document CurrentDocument;
extern EditState CurrentEdit;
extern std::string DocumentPath;

// Start-up defaults of the header font, set by main() before the first new song.
extern std::string DefaultHeaderFontName;
extern std::int16_t DefaultHeaderFontSize;

}  // namespace fl
