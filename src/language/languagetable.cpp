/*
 * Looks up and describes entries of the generated language table: blocks are found by window name,
 * and each target yields the object name its action addresses and a readable label.
 * TargetObjectName relies on TargetHasControl, so window captions, messages, tip texts and unused
 * reads get an empty name.
 */
#include "language/languagetable.h"

namespace fl {

#include "language/generated/languagetable.inc"

std::span<const LanguageBlock> LanguageBlocks() { return kLanguageBlocks; }

// Linear scan with exact comparison; the first matching block wins, and nullptr means the window
// has none.
const LanguageBlock* FindLanguageBlock(std::string_view window) {
  for (const LanguageBlock& block : kLanguageBlocks) {
    if (window == block.window) return &block;
  }
  return nullptr;
}

bool TargetHasControl(const LanguageTarget& target) {
  switch (target.kind) {
    case LanguageTargetKind::WindowCaption:
    case LanguageTargetKind::Message:
    case LanguageTargetKind::TipText:
    case LanguageTargetKind::ReadNotUsed:
      return false;
    default:
      return true;
  }
}

std::string TargetObjectName(const LanguageTarget& target) {
  if (!TargetHasControl(target)) return {};
  std::string name = target.control;
  const bool element =
      target.kind == LanguageTargetKind::Caption || target.kind == LanguageTargetKind::ToolTip ||
      target.kind == LanguageTargetKind::CaptionFromMessage;
  // Only captions, tool tips and captions from messages get an element suffix: control lblMisc
  // with index 3 becomes lblMisc_3, while a negative index keeps the bare name.
  if (element && target.index >= 0) name += "_" + std::to_string(target.index);
  return name;
}

namespace {

std::string ElementName(const LanguageTarget& target) {
  std::string name = target.control;
  if (target.index >= 0) name += "(" + std::to_string(target.index) + ")";
  return name;
}

}  // namespace

std::string DescribeTarget(const LanguageTarget& target) {
  const std::string control = target.control;
  // Formatted for every kind, but used only by the numbered ones.
  const std::string number = std::to_string(target.index);
  switch (target.kind) {
    case LanguageTargetKind::WindowCaption: return "window caption";
    case LanguageTargetKind::Caption: return ElementName(target) + " caption";
    case LanguageTargetKind::ToolTip: return ElementName(target) + " tool tip";
    case LanguageTargetKind::ToolbarButtonToolTip: return control + " button " + number + " tool tip";
    case LanguageTargetKind::TabCaption: return control + " tab " + number + " caption";
    case LanguageTargetKind::NumberedTabCaptions:
      return control + " tab 1 to tab " + number + " captions, numbered";
    case LanguageTargetKind::ListEmptied: return control + " emptied";
    case LanguageTargetKind::ItemAppended: return control + ": item " + number + " appended";
    case LanguageTargetKind::SelectionSet: return control + ": selection set to item " + number;
    case LanguageTargetKind::Message: return "message " + control;
    case LanguageTargetKind::CaptionFromMessage:
      return ElementName(target) + " caption, from message " + target.message;
    case LanguageTargetKind::TipText: return "TipTexts(" + number + ")";
    case LanguageTargetKind::ReadNotUsed: return "(read, not used)";
  }
  // Reached only for a value outside the listed kinds.
  return {};
}

}  // namespace fl
