#pragma once
// Message boxes and input boxes. A core procedure that must ask the user something takes a
// Prompter&; the windows pass a QtPrompter, tests a ScriptedPrompter.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fl {

enum class PromptButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class PromptIcon { None, Critical, Question, Exclamation, Information };
enum class PromptAnswer { OK, Cancel, Yes, No, Retry, Abort, Ignore };

// A file to be picked in an open or a save dialog.
struct FileQuestion {
  std::string Title;
  // The file types offered, in the form the program's dialogs have always taken: name and pattern
  // pairs joined by '|', "Fretloom Music|*.flm|Old Fretloom Music|*.fl4|" (a trailing '|' is
  // allowed). Empty: every file.
  std::string Filter;
  std::string FileName;          // the name (or path) proposed; empty for none
  std::string DefaultExtension;  // save: added to a chosen name that has no extension ("flm")
  bool MustExist = true;         // open: only an existing file can be chosen
  bool ConfirmOverwrite = true;  // save: ask before an existing file is replaced
  bool operator==(const FileQuestion&) const = default;
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  // Shows text and returns the button pressed. defaultButton names the button that Enter presses;
  // when it is not one of the buttons shown, the first button is the default.
  virtual PromptAnswer message(const std::string& text, const std::string& title, PromptButtons buttons,
                               PromptIcon icon, PromptAnswer defaultButton) = 0;
  PromptAnswer message(const std::string& text, const std::string& title = {},
                       PromptButtons buttons = PromptButtons::OK, PromptIcon icon = PromptIcon::None) {
    return message(text, title, buttons, icon, FirstButton(buttons));
  }
  // Asks for a line of text; no value when the user cancels.
  virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText) = 0;
  // Asks for a file to open or to save to: its path, or no value when the user cancels. A
  // prompter that shows no file dialogs answers every question with Cancel.
  virtual std::optional<std::string> openFile(const FileQuestion& question);
  virtual std::optional<std::string> saveFile(const FileQuestion& question);
  // Asks for one or more files to open: their paths in the order chosen, or no value when the user
  // cancels. A prompter without a dialog of several files asks openFile for one.
  virtual std::optional<std::vector<std::string>> openFiles(const FileQuestion& question);

  // The name and pattern pairs of a filter ("Fretloom Music", "*.flm"); a name without a pattern
  // is dropped.
  static std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter);

  // The buttons of a box, in the order they are shown.
  static std::vector<PromptAnswer> ButtonsOf(PromptButtons buttons);
  static PromptAnswer FirstButton(PromptButtons buttons);
  // The button that Enter presses: wanted when the box shows it, else the first button.
  static PromptAnswer DefaultButtonOf(PromptButtons buttons, PromptAnswer wanted);
};

// Answers prompts from a script, in order, and records every prompt it was shown. A prompt that
// nobody scripted, one of the wrong kind, or a scripted answer that is not a button of the box, is a
// test failure: it is recorded in failures(), handed to the failure handler when one was given, and
// thrown as UnscriptedPrompt. The handler lets a test fail even when the code under test swallows
// the exception (a GoogleTest program passes one that calls ADD_FAILURE).
class ScriptedPrompter : public Prompter {
 public:
  using FailureHandler = std::function<void(const std::string& why)>;

  ScriptedPrompter() = default;
  explicit ScriptedPrompter(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

  enum class Kind { Message, Input, OpenFile, SaveFile };
  struct Shown {
    bool isInput = false;  // an input box (kind Input)
    std::string text;  // message text or input prompt
    std::string title;
    PromptButtons buttons = PromptButtons::OK;
    PromptIcon icon = PromptIcon::None;
    PromptAnswer defaultButton = PromptAnswer::OK;
    std::string defaultText;
    Kind kind = Kind::Message;
    FileQuestion file;  // the question of an open or save dialog
  };
  class UnscriptedPrompt : public std::logic_error {
   public:
    using std::logic_error::logic_error;
  };

  ScriptedPrompter& answer(PromptAnswer a);
  ScriptedPrompter& answerInput(std::optional<std::string> text);
  // The path an open or a save dialog returns; no value: the user cancels.
  ScriptedPrompter& answerOpenFile(std::optional<std::string> path);
  ScriptedPrompter& answerSaveFile(std::optional<std::string> path);

  using Prompter::message;
  PromptAnswer message(const std::string& text, const std::string& title, PromptButtons buttons,
                       PromptIcon icon, PromptAnswer defaultButton) override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  std::optional<std::string> openFile(const FileQuestion& question) override;
  std::optional<std::string> saveFile(const FileQuestion& question) override;

  const std::vector<Shown>& shown() const { return shown_; }
  const std::vector<std::string>& failures() const { return failures_; }
  std::size_t pending() const { return script_.size(); }

 private:
  struct Step {
    bool isInput = false;
    PromptAnswer answer = PromptAnswer::OK;
    std::optional<std::string> text;
    Kind kind = Kind::Message;
  };
  [[noreturn]] void fail(const std::string& why);
  std::optional<std::string> fileAnswer(Kind kind, const FileQuestion& question);
  std::deque<Step> script_;
  std::vector<Shown> shown_;
  std::vector<std::string> failures_;
  FailureHandler onFailure_;
};

}  // namespace fl
