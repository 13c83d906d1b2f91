#pragma once
// The conformance check that every window's tests run: does the window take its texts from the
// language file as its block in the line table says?
//
//   ExpectLanguageConformance("frmOptions", [] {
//     auto window = std::make_unique<frmOptions>();
//     window->Form_Load();  // whatever runs LoadLanguage for this window
//     return window;
//   });
//
// `open` builds a fresh window and runs what loads its language (for windows that another window
// hands to the loader, that hand-over). The check points the program folder at a folder of its own
// and opens the window once per language file:
//   - no file: every target shows its design text, every rebuilt list its design items, every
//     message is empty;
//   - the line-number file (line n reads "#n"): every target and message shows its line's number
//     ("#1330 1" for numbered tabs);
//   - that file cut after the block's first line, after each line that empties a list and after
//     each item line: numbered up to the cut, design texts after it, and each list's index -1 or
//     inside the list;
//   - English.txt: the design texts shown, and every line that has no design text (messages, tips,
//     captions left open) not empty.
// On the first opening it also checks that each targeted control exists exactly once, is of a kind
// that takes its target, that toolbar buttons and tabs are in range and not separators, and that
// the window derives from its message struct. A failure names the window, the line and the target.
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fl {

// A target whose text the window's own code sets otherwise, on purpose: not compared.
struct LanguageConformanceException {
  int line = 0;
  std::string target;  // as DescribeTarget() writes it, or "" for every target of the line
  std::string reason;  // cite where the window's behaviour is described
};

struct LanguageConformanceOptions {
  bool checkEnglish = true;          // the English.txt part (a window's open lines must be written)
  bool listsStayUnselected = false;  // a list the loader does not select must stay at -1
  std::vector<LanguageConformanceException> exceptions;
  std::filesystem::path englishFile;  // empty: the English.txt of the source tree
};

using LanguageWindowOpener = std::function<std::unique_ptr<QWidget>()>;

// Every failure found, as text; empty when the window conforms.
std::vector<std::string> CheckLanguageConformance(const std::string& windowName, const LanguageWindowOpener& open,
                                                  const LanguageConformanceOptions& options = {});
// The same as test failures.
void ExpectLanguageConformance(const std::string& windowName, const LanguageWindowOpener& open,
                               const LanguageConformanceOptions& options = {});

// One opening: the current language file holds `bytes` (no value: there is none) and the window
// must show what its block says for that file. `scenario` names the file in failures.
std::vector<std::string> CheckLanguageScenario(const std::string& windowName, const LanguageWindowOpener& open,
                                               const std::optional<std::string>& bytes, const std::string& scenario,
                                               const LanguageConformanceOptions& options = {});

class ScopedProgramFolder;
// The same in a program folder the caller keeps (faster when a test runs many scenarios).
std::vector<std::string> CheckLanguageScenario(const ScopedProgramFolder& folder, const std::string& windowName,
                                               const LanguageWindowOpener& open, const std::optional<std::string>& bytes,
                                               const std::string& scenario, const LanguageConformanceOptions& options = {});

// "#1\n#2\n...#lines\n".
std::string NumberedLanguageFile(int lines);
// The English.txt of the source tree.
std::filesystem::path SourceEnglishFile();

// A program folder of its own for the time of a test: sets ProgramFolder() to a fresh temporary
// folder with a Data folder, and puts the previous program folder back when it goes.
class ScopedProgramFolder {
 public:
  ScopedProgramFolder();
  ~ScopedProgramFolder();
  ScopedProgramFolder(const ScopedProgramFolder&) = delete;
  ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  // Writes Data/CurrentLanguage.txt, or removes it when bytes has no value.
  void setCurrentLanguage(const std::optional<std::string>& bytes) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

}  // namespace fl
