#include "tools/scales/scalemanager.h"

namespace fl {

bool SaveScale(Prompter& ask, const frmScaleManagerMessages& texts, const std::string& sName, std::int16_t sStrings,
               const ScaleValues& sValues, const ScaleTunings& sTunings, const std::string& tKeyWords) {
  try {
    WriteScaleFile(sName, sStrings, sValues, sTunings, tKeyWords);
    return true;
  } catch (const ScaleFileError&) {
    ask.message(texts.str_CantSaveScale, texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
    return false;
  }
}

}  // namespace fl
