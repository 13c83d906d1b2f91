#include "platform/prompter.h"

#include <algorithm>
#include <utility>

namespace fl {

std::vector<PromptAnswer> Prompter::ButtonsOf(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::OK: return {PromptAnswer::OK};
    case PromptButtons::OKCancel: return {PromptAnswer::OK, PromptAnswer::Cancel};
    case PromptButtons::YesNo: return {PromptAnswer::Yes, PromptAnswer::No};
    case PromptButtons::YesNoCancel: return {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel};
    case PromptButtons::RetryCancel: return {PromptAnswer::Retry, PromptAnswer::Cancel};
    case PromptButtons::AbortRetryIgnore:
      return {PromptAnswer::Abort, PromptAnswer::Retry, PromptAnswer::Ignore};
  }
  return {PromptAnswer::OK};
}

PromptAnswer Prompter::FirstButton(PromptButtons buttons) { return ButtonsOf(buttons).front(); }

PromptAnswer Prompter::DefaultButtonOf(PromptButtons buttons, PromptAnswer wanted) {
  const auto shown = ButtonsOf(buttons);
  return std::find(shown.begin(), shown.end(), wanted) != shown.end() ? wanted : shown.front();
}

ScriptedPrompter& ScriptedPrompter::answer(PromptAnswer a) {
  script_.push_back(Step{false, a, std::nullopt});
  return *this;
}

ScriptedPrompter& ScriptedPrompter::answerInput(std::optional<std::string> text) {
  script_.push_back(Step{true, PromptAnswer::OK, std::move(text)});
  return *this;
}

void ScriptedPrompter::fail(const std::string& why) {
  failures_.push_back(why);
  if (onFailure_) onFailure_(why);
  throw UnscriptedPrompt(why);
}

PromptAnswer ScriptedPrompter::message(const std::string& text, const std::string& title, PromptButtons buttons,
                                       PromptIcon icon, PromptAnswer defaultButton) {
  shown_.push_back(Shown{false, text, title, buttons, icon, defaultButton, {}});
  if (script_.empty()) fail("unscripted message box: \"" + text + "\"");
  Step step = script_.front();
  if (step.isInput) fail("message box where an input box was scripted: \"" + text + "\"");
  auto offered = ButtonsOf(buttons);
  if (std::find(offered.begin(), offered.end(), step.answer) == offered.end())
    fail("scripted answer is not a button of the message box: \"" + text + "\"");
  script_.pop_front();
  return step.answer;
}

std::optional<std::string> ScriptedPrompter::input(const std::string& prompt, const std::string& title,
                                                   const std::string& defaultText) {
  shown_.push_back(Shown{true, prompt, title, PromptButtons::OKCancel, PromptIcon::None, PromptAnswer::OK,
                         defaultText});
  if (script_.empty()) fail("unscripted input box: \"" + prompt + "\"");
  Step step = script_.front();
  if (!step.isInput) fail("input box where a message box was scripted: \"" + prompt + "\"");
  script_.pop_front();
  return step.text;
}

}  // namespace fl
