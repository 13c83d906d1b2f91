#pragma once
// What the loader does to a window, worked out without the window: the ordered actions that a
// language file's lines ask for. The Qt loader applies them; tests read them.
#include <string>
#include <string_view>
#include <vector>

#include "language/languagetable.h"

namespace fl {

class LanguageFile;

struct LanguageAction {
  // Never NumberedTabCaptions (planned as one TabCaption per tab) or ReadNotUsed (planned as nothing).
  LanguageTargetKind kind = LanguageTargetKind::ReadNotUsed;
  int line = 0;         // the line it comes from
  std::string object;   // objectName of the control ("lblMisc_3", "Toolbar1"); empty when none
  int number = -1;      // button or tab number from 1, item position, TipTexts element; -1 otherwise
  std::string text;     // UTF-8, as stored (tabs with their number appended)
  std::string message;  // Message and CaptionFromMessage: the key

  friend bool operator==(const LanguageAction&, const LanguageAction&) = default;
};

// The actions for a window's block, in file order and, within a line, in target order. Only the
// lines the file holds are planned, so a short file plans the lines up to its end. An empty plan
// for a window without a block (the name is compared exactly), and for no file.
// A list's selection is planned only when the same plan has appended the item it selects.
std::vector<LanguageAction> PlanLanguage(std::string_view windowName, const LanguageFile* file);

// The actions that give a window its design texts and design list items: every target whose line
// has a design text gets it, every rebuilt list holds its design items and selects none. Messages
// and tips are left alone (they have no design text).
std::vector<LanguageAction> PlanDesignTexts(std::string_view windowName);

}  // namespace fl
