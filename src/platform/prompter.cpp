/*
 * Gives the prompt helpers shared by every Prompter and ScriptedPrompter's replay of answers for
 * tests. ButtonsOf fixes which buttons a box shows and in what order, and the default-button and
 * answer checks rest on it. The base file questions answer with no value, and openFiles asks
 * openFile once. ScriptedPrompter keeps a queue of steps: each prompt is first recorded in
 * shown(), then checked against the front step, which is taken off only when it fits. A prompt
 * that does not fit is recorded as a failure, passed to the handler and thrown.
 */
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
  // Reached only for a value outside the enumeration, which then gets a single OK button.
  return {PromptAnswer::OK};
}

PromptAnswer Prompter::FirstButton(PromptButtons buttons) { return ButtonsOf(buttons).front(); }

// For YesNo with Cancel wanted, Cancel is not shown, so Yes is returned.
PromptAnswer Prompter::DefaultButtonOf(PromptButtons buttons, PromptAnswer wanted) {
  const auto shown = ButtonsOf(buttons);
  return std::find(shown.begin(), shown.end(), wanted) != shown.end() ? wanted : shown.front();
}

// A prompter without file dialogs answers as if the user cancelled.
std::optional<std::string> Prompter::openFile(const FileQuestion&) { return std::nullopt; }
std::optional<std::string> Prompter::saveFile(const FileQuestion&) { return std::nullopt; }

std::optional<std::vector<std::string>> Prompter::openFiles(const FileQuestion& question) {
  std::optional<std::string> one = openFile(question);
  if (!one) return std::nullopt;
  // A single chosen path becomes a list of one.
  return std::vector<std::string>{std::move(*one)};
}

std::vector<std::pair<std::string, std::string>> Prompter::FilterPairs(const std::string& filter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The condition admits start == size, so a trailing '|' yields a final empty part.
  while (start <= filter.size()) {
    const std::size_t bar = filter.find('|', start);
    const std::size_t end = bar == std::string::npos ? filter.size() : bar;
    parts.push_back(filter.substr(start, end - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  // "A|*.a|B|" splits into "A", "*.a", "B", "" and gives only (A, *.a); an unpaired last name, or
  // a pattern left empty, is dropped, and an empty filter gives no pairs.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!parts[i + 1].empty()) pairs.emplace_back(parts[i], parts[i + 1]);
  }
  return pairs;
}

ScriptedPrompter& ScriptedPrompter::answer(PromptAnswer a) {
  script_.push_back(Step{false, a, std::nullopt, Kind::Message});
  return *this;
}

ScriptedPrompter& ScriptedPrompter::answerInput(std::optional<std::string> text) {
  // Only an input step is marked as input; its text is the line typed, or no value for Cancel.
  script_.push_back(Step{true, PromptAnswer::OK, std::move(text), Kind::Input});
  return *this;
}

ScriptedPrompter& ScriptedPrompter::answerOpenFile(std::optional<std::string> path) {
  script_.push_back(Step{false, PromptAnswer::OK, std::move(path), Kind::OpenFile});
  return *this;
}

ScriptedPrompter& ScriptedPrompter::answerSaveFile(std::optional<std::string> path) {
  script_.push_back(Step{false, PromptAnswer::OK, std::move(path), Kind::SaveFile});
  return *this;
}

void ScriptedPrompter::fail(const std::string& why) {
  // Recorded and handed to the handler before the throw, so the failure counts even if the code
  // under test catches the exception.
  failures_.push_back(why);
  if (onFailure_) onFailure_(why);
  throw UnscriptedPrompt(why);
}

PromptAnswer ScriptedPrompter::message(const std::string& text, const std::string& title, PromptButtons buttons,
                                       PromptIcon icon, PromptAnswer defaultButton) {
  // Recorded before any check, so a prompt that fails still appears in shown().
  shown_.push_back(Shown{false, text, title, buttons, icon, defaultButton, {}, Kind::Message, {}});
  if (script_.empty()) fail("unscripted message box: \"" + text + "\"");
  // Copied rather than taken off, so a failing prompt leaves the script as it was.
  Step step = script_.front();
  if (step.kind != Kind::Message) fail("message box where another prompt was scripted: \"" + text + "\"");
  auto offered = ButtonsOf(buttons);
  // With YesNo shown, a scripted OK fails here.
  if (std::find(offered.begin(), offered.end(), step.answer) == offered.end())
    fail("scripted answer is not a button of the message box: \"" + text + "\"");
  script_.pop_front();
  return step.answer;
}

std::optional<std::string> ScriptedPrompter::input(const std::string& prompt, const std::string& title,
                                                   const std::string& defaultText) {
  // An input box is recorded with OK and Cancel buttons, no icon and OK as the default.
  shown_.push_back(Shown{true, prompt, title, PromptButtons::OKCancel, PromptIcon::None, PromptAnswer::OK,
                         defaultText, Kind::Input, {}});
  if (script_.empty()) fail("unscripted input box: \"" + prompt + "\"");
  Step step = script_.front();
  if (step.kind != Kind::Input) fail("input box where another prompt was scripted: \"" + prompt + "\"");
  script_.pop_front();
  return step.text;
}

std::optional<std::string> ScriptedPrompter::fileAnswer(Kind kind, const FileQuestion& question) {
  const char* what = kind == Kind::OpenFile ? "open" : "save";
  // The dialog's title serves as both its text and its title, and the proposed file name as its
  // default text.
  Shown shown;
  shown.text = question.Title;
  shown.title = question.Title;
  shown.buttons = PromptButtons::OKCancel;
  shown.defaultText = question.FileName;
  shown.kind = kind;
  shown.file = question;
  shown_.push_back(std::move(shown));
  if (script_.empty()) fail(std::string("unscripted ") + what + " dialog: \"" + question.Filter + "\"");
  Step step = script_.front();
  if (step.kind != kind) fail(std::string(what) + " dialog where another prompt was scripted: \"" + question.Filter + "\"");
  script_.pop_front();
  // No value means the scripted user cancelled the dialog.
  return step.text;
}

std::optional<std::string> ScriptedPrompter::openFile(const FileQuestion& question) {
  return fileAnswer(Kind::OpenFile, question);
}

std::optional<std::string> ScriptedPrompter::saveFile(const FileQuestion& question) {
  return fileAnswer(Kind::SaveFile, question);
}

}  // namespace fl
