#pragma once
// The language file's layout: which window owns which block of lines, and what each line of a
// block fills. The table itself is generated (generated/languagetable.inc) from the window text
// tables; nothing here depends on a file or a window.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fl {

// What one line does to one target of its window.
enum class LanguageTargetKind : std::uint8_t {
  WindowCaption,         // the window's title
  Caption,               // caption of a control or array element (control, index)
  ToolTip,               // tool tip of a control or array element (control, index)
  ToolbarButtonToolTip,  // tool tip of button `index` (from 1, separators counted) of toolbar `control`
  TabCaption,            // caption of tab `index` (from 1) of tab strip `control`
  NumberedTabCaptions,   // tabs 1 to `index` of `control`: the text, a blank and the tab's number
  ListEmptied,           // list `control` loses every item
  ItemAppended,          // list `control` gains the text as its item `index`
  SelectionSet,          // list `control` selects item `index`, as a user's choice would
  Message,               // the window's message text `control` (str_... or lngstr_...)
  CaptionFromMessage,    // caption of (control, index) becomes message `message`, filled just before
  TipText,               // element `index` of TipTexts
  ReadNotUsed,           // the line is read and nothing is set
};

struct LanguageTarget {
  LanguageTargetKind kind;
  const char* control;  // control, array, toolbar, tab strip or list name; message key; "" for none
  int index;            // array element or -1; button, tab, item or tip number as the kind says
  const char* message;  // CaptionFromMessage: the message whose text becomes the caption
};

struct LanguageLine {
  int line;                // 1-based line of the language file
  const char* designText;  // the text the target carries by design; nullptr when it has none
  std::span<const LanguageTarget> targets;  // in the order the line fills them
};

struct LanguageBlock {
  const char* window;  // the window's name, matched exactly
  int first;
  int last;
  std::span<const LanguageLine> lines;  // first..last, one entry per line
};

inline constexpr int kLanguageFileLines = 1640;    // a complete file; later lines are never read
inline constexpr int kValueBoxFirstLine = 1622;    // read by the value box itself
inline constexpr int kValueBoxLastLine = 1624;

// The 54 blocks in the order in which the loader tests window names.
std::span<const LanguageBlock> LanguageBlocks();
// The block of a window, by its exact name (case included); nullptr for a window without texts.
const LanguageBlock* FindLanguageBlock(std::string_view window);

// The objectName that a target's control carries: the control's name, or for an array element
// the array name, an underscore and the index ("lblMisc_3"). Empty for targets without a control.
std::string TargetObjectName(const LanguageTarget& target);
// A target as a person reads it: "lblMisc(3) caption", "Toolbar1 button 5 tool tip",
// "cmbPresets: item 2 appended", "message str_Error".
std::string DescribeTarget(const LanguageTarget& target);
// True for kinds that name a control of the window (all but window caption, message, tip, unused).
bool TargetHasControl(const LanguageTarget& target);

}  // namespace fl
