#include "language/languageplan.h"

#include <map>
#include <optional>

#include "common/languagefile.h"

namespace fl {

namespace {

// Plans one block with the text of each line given by textOf (no value: the line is not planned).
// design: the texts are design texts, so targets without one are skipped and nothing is selected.
template <class TextOf>
std::vector<LanguageAction> PlanBlock(const LanguageBlock& block, TextOf textOf, bool design) {
  std::vector<LanguageAction> plan;
  plan.reserve(block.lines.size() + 16);
  std::map<std::string, int, std::less<>> appended;  // items appended per list by this plan
  for (const LanguageLine& line : block.lines) {
    const std::optional<std::string_view> text = textOf(line);
    if (!text) continue;
    for (const LanguageTarget& target : line.targets) {
      LanguageAction action;
      action.kind = target.kind;
      action.line = line.line;
      action.object = TargetObjectName(target);
      action.text = std::string(*text);
      switch (target.kind) {
        case LanguageTargetKind::ReadNotUsed:
          continue;
        case LanguageTargetKind::NumberedTabCaptions:
          for (int tab = 1; tab <= target.index; ++tab) {
            LanguageAction tabAction = action;
            tabAction.kind = LanguageTargetKind::TabCaption;
            tabAction.number = tab;
            tabAction.text = std::string(*text) + " " + std::to_string(tab);
            plan.push_back(std::move(tabAction));
          }
          continue;
        case LanguageTargetKind::ListEmptied:
          appended[action.object] = 0;
          action.text.clear();
          break;
        case LanguageTargetKind::ItemAppended:
          action.number = target.index;
          ++appended[action.object];
          break;
        case LanguageTargetKind::SelectionSet: {
          auto count = appended.find(action.object);
          if (design || count == appended.end() || target.index >= count->second) continue;
          action.number = target.index;
          action.text.clear();
          break;
        }
        case LanguageTargetKind::Message:
          if (design) continue;
          action.object.clear();
          action.message = target.control;
          break;
        case LanguageTargetKind::CaptionFromMessage:
          if (!design) action.message = target.message;
          if (design) action.kind = LanguageTargetKind::Caption;
          break;
        case LanguageTargetKind::TipText:
          if (design) continue;
          action.number = target.index;
          break;
        case LanguageTargetKind::ToolbarButtonToolTip:
        case LanguageTargetKind::TabCaption:
          action.number = target.index;
          break;
        case LanguageTargetKind::WindowCaption:
        case LanguageTargetKind::Caption:
        case LanguageTargetKind::ToolTip:
          break;
      }
      plan.push_back(std::move(action));
    }
  }
  return plan;
}

}  // namespace

std::vector<LanguageAction> PlanLanguage(std::string_view windowName, const LanguageFile* file) {
  const LanguageBlock* block = FindLanguageBlock(windowName);
  if (block == nullptr || file == nullptr) return {};
  return PlanBlock(
      *block, [file](const LanguageLine& line) { return file->lineView(static_cast<std::size_t>(line.line)); },
      false);
}

std::vector<LanguageAction> PlanDesignTexts(std::string_view windowName) {
  const LanguageBlock* block = FindLanguageBlock(windowName);
  if (block == nullptr) return {};
  std::vector<LanguageAction> plan = PlanBlock(
      *block, [](const LanguageLine& line) { return std::optional<std::string_view>(line.designText ? line.designText : ""); },
      true);
  // A target whose line has no design text keeps what the window gave it; list operations carry no
  // text of their own and always take part, so that each rebuilt list holds its design items.
  std::vector<LanguageAction> kept;
  kept.reserve(plan.size());
  for (LanguageAction& action : plan) {
    const LanguageLine& line = block->lines[static_cast<std::size_t>(action.line - block->first)];
    const bool listOperation =
        action.kind == LanguageTargetKind::ListEmptied || action.kind == LanguageTargetKind::ItemAppended;
    if (line.designText != nullptr || listOperation) kept.push_back(std::move(action));
  }
  return kept;
}

}  // namespace fl
