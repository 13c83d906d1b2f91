#pragma once
// The scale manager's rules that do not need its window: saving a scale with the manager's message,
// its view types and their cell layouts, the key menu, the search rules, the grid's geometry and the
// texts of its status bar and empty grid, and the restore of the built-ins.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "tools/scales/scalefile.h"

namespace fl {

// SaveScale: creates or replaces the library's file sName. A failure (a name that cannot be a file
// of the library, no library folder, a failed write) shows str_CantSaveScale with the critical icon,
// titled str_Error, and nothing is written. True when written.
bool SaveScale(Prompter& ask, const frmScaleManagerMessages& texts, const std::string& sName, std::int16_t sStrings,
               const ScaleValues& sValues, const ScaleTunings& sTunings, const std::string& tKeyWords);

}  // namespace fl
