/*
 * Storage for the windows' single open song, cursor and header-font defaults.
 */
#include "document/current.h"

namespace fl {

Document CurrentDocument;
EditState CurrentEdit;
std::string DocumentPath;
std::string DefaultHeaderFontName;
std::int16_t DefaultHeaderFontSize = 0;

}  // namespace fl
