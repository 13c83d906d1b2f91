/*
 * Checks that an opened window shows what the language table says it should, across several
 * language-file scenarios. A Model replays the window's block in file order, first the design
 * texts and then whatever lines a file holds. This yields expected caption, tooltip and tab texts,
 * list contents and selection, message keys and tip texts. CompareWindow reads the live window
 * against that model, and a Reporter turns each difference into one string. RunScenario rewrites
 * CurrentLanguage.txt in a ScopedProgramFolder before each opening, and CheckLanguageConformance
 * runs the sequence: no file, a line-numbered file, that file cut short, then optionally English.
 */
#include "languageconformance.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QtGlobal>

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "common/folders.h"
#include "common/languagefile.h"
#include "language/languagetable.h"
#include "language/messagetexts.h"
#include "language/qt/languageloader.h"
#include "language/tiptexts.h"
#include "languageprobe.h"

namespace fl {

namespace {

// Wraps text in double quotes for failure messages, without escaping anything inside.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
std::string Quoted(const QString& text) { return Quoted(text.toStdString()); }

// Renders items as ["a", "b"]; an empty vector gives [].
std::string Joined(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + Quoted(items[i]);
  return out + "]";
}

// What one target shows, and who set it last.
struct Expected {
  // The text the target must show.
  std::string text;
  // The file line that last set it; 0 while a tip text still holds its cleared state.
  int line = 0;
  // DescribeTarget of whatever set it, used to label a failure.
  std::string target;
};

// A text target normalised: numbered tabs become single tabs, a caption from a message a caption.
struct Slot {
  LanguageTargetKind kind;  // WindowCaption, Caption, ToolTip, ToolbarButtonToolTip or TabCaption
  std::string object;       // objectName
  int number;               // button or tab number, else -1
  // Orders by kind, then object, then number, so slots can key a std::map and a std::set.
  bool operator<(const Slot& o) const { return std::tie(kind, object, number) < std::tie(o.kind, o.object, o.number); }
};

// Expected contents of one list control. selected counts only once selectionSet is true; otherwise
// the comparison may demand no selection, depending on the options.
struct ExpectedList {
  std::vector<std::string> items;
  int selected = -1;
  bool selectionSet = false;
  int line = 0;
  std::string target;
};

// What the window must show, built from the line table alone: design state first, then the lines
// that the file holds, in file order.
class Model {
 public:
  // Holds references, so the block and the exception list must outlive the Model.
  Model(const LanguageBlock& block, const std::vector<LanguageConformanceException>& exceptions)
      : block_(block), exceptions_(exceptions) {}

  // Builds the state before any file is read and must run before applyFile, which writes on top of
  // it. An excepted target is skipped here, and its slots, list or key are recorded so
  // CompareWindow ignores them.
  void applyDesign() {
    for (const LanguageLine& line : block_.lines) {
      for (const LanguageTarget& target : line.targets) {
        if (excepted(line, target)) {
          markExcepted(target);
          continue;
        }
        const std::string description = DescribeTarget(target);
        const std::string object = TargetObjectName(target);
        switch (target.kind) {
          case LanguageTargetKind::ListEmptied:
            // Emptying a list drops every item it held and any selection.
            lists_[object] = ExpectedList{{}, -1, false, line.line, description};
            break;
          case LanguageTargetKind::ItemAppended: {
            ExpectedList& list = lists_[object];
            // A line with no design text still appends an empty item, so later item positions stay
            // aligned.
            list.items.push_back(line.designText ? line.designText : "");
            list.line = line.line;
            list.target = description;
            break;
          }
          case LanguageTargetKind::Message:
            // Message keys start empty, as the struct holds them before loading.
            messages_[target.control] = Expected{"", line.line, description};
            break;
          case LanguageTargetKind::TipText:
            hasTips_ = true;
            break;
          case LanguageTargetKind::SelectionSet:
          case LanguageTargetKind::ReadNotUsed:
            break;
          default:
            // A text slot with no design text gets no entry, and CompareWindow compares only slots
            // that something has set.
            if (line.designText != nullptr) setText(line, target, line.designText);
            break;
        }
      }
    }
    // If any line sets a tip text, every tip is expected empty after design, since RunScenario
    // clears them all before opening.
    if (hasTips_) {
      for (int i = 0; i < kTipTextCount; ++i) tips_[static_cast<std::size_t>(i)] = Expected{"", 0, TipName(i)};
    }
  }

  // Applies the lines in block order, overwriting the design state; applyDesign must have run
  // first.
  void applyFile(const LanguageFile& file) {
    for (const LanguageLine& line : block_.lines) {
      const std::optional<std::string_view> text = file.lineView(static_cast<std::size_t>(line.line));
      if (!text) break;
      for (const LanguageTarget& target : line.targets) {
        if (excepted(line, target)) continue;
        const std::string description = DescribeTarget(target);
        const std::string object = TargetObjectName(target);
        switch (target.kind) {
          case LanguageTargetKind::ListEmptied:
            lists_[object] = ExpectedList{{}, -1, false, line.line, description};
            break;
          case LanguageTargetKind::ItemAppended: {
            ExpectedList& list = lists_[object];
            list.items.emplace_back(*text);
            list.line = line.line;
            list.target = description;
            break;
          }
          case LanguageTargetKind::SelectionSet: {
            ExpectedList& list = lists_[object];
            // A selection past the items appended so far is ignored; index 2 with two items leaves
            // the list unselected in the model.
            if (target.index < static_cast<int>(list.items.size())) {
              list.selected = target.index;
              list.selectionSet = true;
              list.line = line.line;
              list.target = description;
            }
            break;
          }
          case LanguageTargetKind::Message:
            messages_[target.control] = Expected{std::string(*text), line.line, description};
            break;
          case LanguageTargetKind::CaptionFromMessage: {
            // Uses the text of that message set by an earlier line of this block when there is
            // one, otherwise the line's own text.
            auto filled = messages_.find(target.message);
            setText(line, target, filled != messages_.end() ? filled->second.text : std::string(*text));
            break;
          }
          case LanguageTargetKind::TipText:
            // A tip line overwrites one cleared tip, chosen by the target's index.
            tips_[static_cast<std::size_t>(target.index)] = Expected{std::string(*text), line.line, description};
            break;
          case LanguageTargetKind::ReadNotUsed:
            break;
          default:
            setText(line, target, std::string(*text));
            break;
        }
      }
    }
  }

  const std::map<Slot, Expected>& texts() const { return texts_; }
  const std::map<std::string, ExpectedList>& lists() const { return lists_; }
  const std::map<std::string, Expected>& messages() const { return messages_; }
  bool hasTips() const { return hasTips_; }
  const std::array<Expected, kTipTextCount>& tips() const { return tips_; }
  bool isExcepted(const Slot& slot) const { return exceptedSlots_.count(slot) != 0; }
  bool isExceptedList(const std::string& object) const { return exceptedLists_.count(object) != 0; }
  bool isExceptedMessage(const std::string& key) const { return exceptedMessages_.count(key) != 0; }

  static std::string TipName(int i) { return "TipTexts(" + std::to_string(i) + ")"; }

 private:
  // A target is excepted when an exception names its line and either names no target or names this
  // target's description exactly.
  bool excepted(const LanguageLine& line, const LanguageTarget& target) const {
    for (const LanguageConformanceException& e : exceptions_) {
      if (e.line == line.line && (e.target.empty() || e.target == DescribeTarget(target))) return true;
    }
    return false;
  }

  // Maps a target to the slots it writes. A caption filled from a message writes an ordinary
  // caption slot, and kinds that write no text give none.
  static std::vector<Slot> SlotsOf(const LanguageTarget& target) {
    const std::string object = TargetObjectName(target);
    switch (target.kind) {
      case LanguageTargetKind::WindowCaption: return {{LanguageTargetKind::WindowCaption, "", -1}};
      case LanguageTargetKind::Caption:
      case LanguageTargetKind::CaptionFromMessage: return {{LanguageTargetKind::Caption, object, -1}};
      case LanguageTargetKind::ToolTip: return {{LanguageTargetKind::ToolTip, object, -1}};
      case LanguageTargetKind::ToolbarButtonToolTip:
        return {{LanguageTargetKind::ToolbarButtonToolTip, object, target.index}};
      case LanguageTargetKind::TabCaption: return {{LanguageTargetKind::TabCaption, object, target.index}};
      // index is the tab count here, so index 3 expands to tabs 1, 2 and 3.
      case LanguageTargetKind::NumberedTabCaptions: {
        std::vector<Slot> tabs;
        for (int tab = 1; tab <= target.index; ++tab) tabs.push_back({LanguageTargetKind::TabCaption, object, tab});
        return tabs;
      }
      default: return {};
    }
  }

  // Records every place an excepted target could write, so those slots, lists and keys are never
  // compared, even when another line writes them too.
  void markExcepted(const LanguageTarget& target) {
    for (const Slot& slot : SlotsOf(target)) exceptedSlots_.insert(slot);
    if (target.kind == LanguageTargetKind::ListEmptied || target.kind == LanguageTargetKind::ItemAppended ||
        target.kind == LanguageTargetKind::SelectionSet) {
      exceptedLists_.insert(TargetObjectName(target));
    }
    if (target.kind == LanguageTargetKind::Message) exceptedMessages_.insert(target.control);
  }

  void setText(const LanguageLine& line, const LanguageTarget& target, const std::string& text) {
    const std::string description = DescribeTarget(target);
    for (const Slot& slot : SlotsOf(target)) {
      // Numbered tabs show the text plus their number: "Page" over three tabs expects "Page 1",
      // "Page 2" and "Page 3".
      const std::string shown =
          target.kind == LanguageTargetKind::NumberedTabCaptions ? text + " " + std::to_string(slot.number) : text;
      texts_[slot] = Expected{shown, line.line, description};
    }
  }

  const LanguageBlock& block_;
  const std::vector<LanguageConformanceException>& exceptions_;
  std::map<Slot, Expected> texts_;
  std::map<std::string, ExpectedList> lists_;
  std::map<std::string, Expected> messages_;
  // Filled only when hasTips_ is set, and only read in that case.
  std::array<Expected, kTipTextCount> tips_;
  bool hasTips_ = false;
  std::set<Slot> exceptedSlots_;
  std::set<std::string> exceptedLists_;
  std::set<std::string> exceptedMessages_;
};

// Formats each failure as window, optional line, optional target, problem and optional scenario,
// and appends it to a vector the caller owns.
class Reporter {
 public:
  Reporter(std::string window, std::string scenario, std::vector<std::string>& out)
      : window_(std::move(window)), scenario_(std::move(scenario)), out_(out) {}
  void fail(int line, const std::string& target, const std::string& problem) {
    std::ostringstream s;
    s << window_;
    if (line > 0) s << " line " << line;
    if (!target.empty()) s << " " << target;
    s << ": " << problem;
    if (!scenario_.empty()) s << " (" << scenario_ << ")";
    out_.push_back(s.str());
  }

 private:
  std::string window_;
  std::string scenario_;
  std::vector<std::string>& out_;
};

// Check (1): the window's shape. Returns the objectNames that cannot be compared.
std::set<std::string> CheckStructure(QWidget& window, const LanguageBlock& block, Reporter& report) {
  // Names collected here are skipped by CompareWindow, so a missing or wrong-kind control gives
  // one structure failure rather than one per slot.
  std::set<std::string> broken;
  // The window's objectName must equal the block's window name exactly.
  if (window.objectName() != QString::fromUtf8(block.window)) {
    report.fail(0, "", "objectName is " + Quoted(window.objectName()) + ", not the window's name");
  }
  const LanguageObjectIndex index(window);
  bool needsMessages = false;
  std::set<std::string> reportedMissing;
  for (const LanguageLine& line : block.lines) {
    for (const LanguageTarget& target : line.targets) {
      if (target.kind == LanguageTargetKind::Message || target.kind == LanguageTargetKind::CaptionFromMessage) {
        needsMessages = true;
      }
      // Targets for which TargetHasControl is false have no object to resolve.
      if (!TargetHasControl(target)) continue;
      const std::string name = TargetObjectName(target);
      // Each control name must resolve to exactly one object; zero and several both mark it
      // broken.
      const int count = index.count(name);
      if (count != 1) {
        // Reported once per name, however many targets use it, but every such target is still
        // skipped.
        if (reportedMissing.insert(name).second) {
          report.fail(line.line, DescribeTarget(target),
                      count == 0 ? "no object named " + Quoted(name)
                                 : std::to_string(count) + " objects named " + Quoted(name) + " (names match ignoring case)");
        }
        broken.insert(name);
        continue;
      }
      // The single object found must also be of a kind this target can write to.
      const std::string problem = TargetKindProblem(*index.find(name), target);
      if (!problem.empty()) {
        report.fail(line.line, DescribeTarget(target), Quoted(name) + ": " + problem);
        broken.insert(name);
      }
    }
  }
  // A block that fills messages needs the window to derive from MessageTexts for this same window,
  // with every key present.
  if (needsMessages) {
    // The window arrives as a plain QWidget, so the message interface is found by dynamic_cast.
    const auto* messages = dynamic_cast<const MessageTexts*>(&window);
    if (messages == nullptr) {
      report.fail(0, "", std::string("the window does not derive from its message struct ") + block.window + "Messages");
    } else if (messages->languageWindow() != block.window) {
      report.fail(0, "", "the window derives from the message struct of " + std::string(messages->languageWindow()));
    } else {
      for (const LanguageLine& line : block.lines) {
        for (const LanguageTarget& target : line.targets) {
          if (target.kind == LanguageTargetKind::Message && messages->message(target.control) == nullptr) {
            report.fail(line.line, DescribeTarget(target), "the message struct has no such key");
          }
        }
      }
    }
  }
  return broken;
}

// Reads a slot's current text from the live window; kinds without a reader give nullopt and are
// not compared.
std::optional<QString> ReadSlot(QWidget& window, QObject* object, const Slot& slot) {
  switch (slot.kind) {
    case LanguageTargetKind::WindowCaption: return window.windowTitle();
    case LanguageTargetKind::Caption: return ReadCaption(*object);
    case LanguageTargetKind::ToolTip: return ReadToolTip(*object);
    case LanguageTargetKind::ToolbarButtonToolTip: return ReadButtonToolTip(*object, slot.number);
    case LanguageTargetKind::TabCaption: return ReadTabText(*object, slot.number);
    default: return std::nullopt;
  }
}

// Compares the opened window with the model.
void CompareWindow(QWidget& window, const Model& model, const std::set<std::string>& broken,
                   const LanguageConformanceOptions& options, Reporter& report) {
  const LanguageObjectIndex index(window);
  for (const auto& [slot, expected] : model.texts()) {
    // Excepted slots and objects already reported as broken are not compared.
    if (model.isExcepted(slot) || broken.count(slot.object)) continue;
    // An empty object name means the window itself, as for the window caption.
    QObject* object = slot.object.empty() ? &window : index.find(slot.object);
    if (object == nullptr) continue;
    const std::optional<QString> actual = ReadSlot(window, object, slot);
    if (!actual) continue;
    // The model holds raw file text; LanguageTextFor turns it into what this object and slot kind
    // should display before comparing.
    const QString want = LanguageTextFor(*object, slot.kind, QString::fromStdString(expected.text));
    // An expected empty tooltip also passes when IsEmptyActionToolTip accepts what is shown, with
    // button number 0 for a plain tooltip.
    const bool emptyTipFallback =
        expected.text.empty() && (slot.kind == LanguageTargetKind::ToolTip || slot.kind == LanguageTargetKind::ToolbarButtonToolTip) &&
        IsEmptyActionToolTip(*object, *actual, slot.kind == LanguageTargetKind::ToolbarButtonToolTip ? slot.number : 0);
    if (*actual != want && !emptyTipFallback) {
      std::string target = expected.target;
      // A numbered-tabs target covers several tabs, so the failure names the single tab instead.
      if (slot.kind == LanguageTargetKind::TabCaption && target.find("numbered") != std::string::npos) {
        target = slot.object + " tab " + std::to_string(slot.number) + " caption";
      }
      report.fail(expected.line, target, "shows " + Quoted(*actual) + ", expected " + Quoted(want));
    }
  }
  for (const auto& [object, expected] : model.lists()) {
    if (model.isExceptedList(object) || broken.count(object)) continue;
    QObject* list = index.find(object);
    if (list == nullptr) continue;
    const std::optional<ProbedList> actual = ReadList(*list);
    if (!actual) continue;
    std::vector<std::string> items;
    for (const QString& item : actual->items) items.push_back(item.toStdString());
    if (items != expected.items) {
      report.fail(expected.line, expected.target, object + " holds " + Joined(items) + ", expected " + Joined(expected.items));
    }
    const int count = static_cast<int>(actual->items.size());
    // An index outside -1 to count - 1 is reported instead of being compared with the expected
    // selection.
    if (actual->index < -1 || actual->index >= count) {
      report.fail(expected.line, expected.target,
                  object + " selects item " + std::to_string(actual->index) + " of " + std::to_string(count));
    } else if (expected.selectionSet && actual->index != expected.selected) {
      report.fail(expected.line, expected.target,
                  object + " selects item " + std::to_string(actual->index) + ", expected " + std::to_string(expected.selected));
    } else if (!expected.selectionSet && options.listsStayUnselected && actual->index != -1) {
      report.fail(expected.line, expected.target,
                  object + " selects item " + std::to_string(actual->index) + ", expected none");
    }
  }
  // Messages are compared only when the window is a MessageTexts. An unknown key reads null and is
  // skipped here, because CheckStructure reports it.
  if (const auto* messages = dynamic_cast<const MessageTexts*>(&window)) {
    for (const auto& [key, expected] : model.messages()) {
      if (model.isExceptedMessage(key)) continue;
      const std::string* actual = messages->message(key);
      if (actual != nullptr && *actual != expected.text) {
        report.fail(expected.line, expected.target, "holds " + Quoted(*actual) + ", expected " + Quoted(expected.text));
      }
    }
  }
  // Tip texts live in the global TipTexts, which RunScenario clears before each opening.
  if (model.hasTips()) {
    for (int i = 0; i < kTipTextCount; ++i) {
      const Expected& expected = model.tips()[static_cast<std::size_t>(i)];
      if (TipTexts[static_cast<std::size_t>(i)] != expected.text) {
        report.fail(expected.line, Model::TipName(i),
                    "holds " + Quoted(TipTexts[static_cast<std::size_t>(i)]) + ", expected " + Quoted(expected.text));
      }
    }
  }
}

// The loader's warning about a missing file is expected while a scenario has none.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Passes every message except warnings on to stderr.
  if (type != QtWarningMsg) fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Opens the window once for one scenario and returns its failures. A nullopt bytes means no
// language file at all. checkShape decides whether structure failures are returned or only used to
// skip broken objects.
std::vector<std::string> RunScenario(const std::string& windowName, const LanguageBlock& block,
                                     const LanguageWindowOpener& open, const ScopedProgramFolder& folder,
                                     const std::optional<std::string>& bytes, const std::string& scenario,
                                     const LanguageConformanceOptions& options, bool checkShape) {
  std::vector<std::string> failures;
  Reporter report(windowName, scenario, failures);
  // Must happen before open(), so the window is built with this scenario's file or with none.
  folder.setCurrentLanguage(bytes);
  // Cleared so tip texts left by an earlier scenario cannot pass for this one.
  TipTexts.fill(std::string());
  // The quiet handler is installed only around the opening, and only when there is no file.
  QtMessageHandler previous = bytes ? nullptr : qInstallMessageHandler(QuietHandler);
  std::unique_ptr<QWidget> window = open();
  if (!bytes) qInstallMessageHandler(previous);
  if (!window) {
    report.fail(0, "", "open() gave no window");
    return failures;
  }
  // The shape is reported once, from the first opening; later openings only skip what is broken.
  std::vector<std::string> shapeFailures;
  // Shape failures go to a discarded vector unless checkShape is set; broken is used either way.
  Reporter shapeReport(windowName, "", checkShape ? failures : shapeFailures);
  const std::set<std::string> broken = CheckStructure(*window, block, shapeReport);
  Model model(block, options.exceptions);
  // Design first, then the file's lines on top, the order Model requires.
  model.applyDesign();
  if (bytes) model.applyFile(LanguageFile::FromBytes(*bytes));
  CompareWindow(*window, model, broken, options, report);
  return failures;
}

// Reads the whole file as raw bytes, so the scenario replays it exactly as stored.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// Builds a file whose line n holds "#n", so text read from the wrong line shows which line it came
// from; NumberedLanguageFile(3) gives "#1\n#2\n#3\n".
std::string NumberedLanguageFile(int lines) {
  std::string out;
  // Six bytes per line is only a capacity hint; longer numbers simply grow the string.
  out.reserve(static_cast<std::size_t>(lines) * 6);
  for (int n = 1; n <= lines; ++n) out += "#" + std::to_string(n) + "\n";
  return out;
}

std::filesystem::path SourceEnglishFile() { return std::filesystem::path(FL_SOURCE_DATA_DIR) / "Languages" / "English.txt"; }

// For the object's lifetime, the program folder is a new empty temporary folder with a Data
// subfolder; the previous folder is kept for restoring.
ScopedProgramFolder::ScopedProgramFolder() : previous_(ProgramFolder()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "fl_language_XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place with a unique name and creates the folder;
  // failure throws.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  std::filesystem::create_directories(folder_ / "Data");
  SetProgramFolder(folder_);
}

// Restores the previous folder first, then deletes the temporary one, ignoring errors so the
// destructor does not throw.
ScopedProgramFolder::~ScopedProgramFolder() {
  SetProgramFolder(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void ScopedProgramFolder::setCurrentLanguage(const std::optional<std::string>& bytes) const {
  const std::filesystem::path file = folder_ / "Data" / "CurrentLanguage.txt";
  std::error_code ignored;
  // Removes any file left by an earlier scenario; with nullopt nothing is written, so the window
  // finds no language file.
  std::filesystem::remove_all(file, ignored);
  if (bytes) std::ofstream(file, std::ios::binary) << *bytes;
}

// Checks one scenario in a fresh folder. Structure failures are not returned here; only the first
// run of CheckLanguageConformance reports them.
std::vector<std::string> CheckLanguageScenario(const std::string& windowName, const LanguageWindowOpener& open,
                                               const std::optional<std::string>& bytes, const std::string& scenario,
                                               const LanguageConformanceOptions& options) {
  const LanguageBlock* block = FindLanguageBlock(windowName);
  if (block == nullptr) return {windowName + ": no block in the language table"};
  ScopedProgramFolder folder;
  return RunScenario(windowName, *block, open, folder, bytes, scenario, options, false);
}

// Same as above, but in a folder the caller keeps across several calls.
std::vector<std::string> CheckLanguageScenario(const ScopedProgramFolder& folder, const std::string& windowName,
                                               const LanguageWindowOpener& open, const std::optional<std::string>& bytes,
                                               const std::string& scenario, const LanguageConformanceOptions& options) {
  const LanguageBlock* block = FindLanguageBlock(windowName);
  if (block == nullptr) return {windowName + ": no block in the language table"};
  return RunScenario(windowName, *block, open, folder, bytes, scenario, options, false);
}

// Runs every standard scenario for one window in one folder and gathers all failures; an unknown
// window gives a single failure.
std::vector<std::string> CheckLanguageConformance(const std::string& windowName, const LanguageWindowOpener& open,
                                                  const LanguageConformanceOptions& options) {
  const LanguageBlock* block = FindLanguageBlock(windowName);
  if (block == nullptr) return {windowName + ": no block in the language table"};
  ScopedProgramFolder folder;
  std::vector<std::string> failures;
  auto run = [&](const std::optional<std::string>& bytes, const std::string& scenario, bool shape) {
    std::vector<std::string> found = RunScenario(windowName, *block, open, folder, bytes, scenario, options, shape);
    failures.insert(failures.end(), found.begin(), found.end());
  };

  // Shape is checked only on this first run, so it is reported once.
  run(std::nullopt, "no language file", true);
  // A file covering every line, each holding its own number.
  const std::string numbered = NumberedLanguageFile(kLanguageFileLines);
  run(numbered, "line-number file", false);

  // Cut points are the block's first line and every line that empties or appends to a list. With a
  // block starting at 432 and a list line at 440, files of 432 and 440 lines are run. Block lines
  // past the cut keep their design state.
  std::set<int> cuts{block->first};
  for (const LanguageLine& line : block->lines) {
    for (const LanguageTarget& target : line.targets) {
      if (target.kind == LanguageTargetKind::ListEmptied || target.kind == LanguageTargetKind::ItemAppended) {
        cuts.insert(line.line);
      }
    }
  }
  for (int cut : cuts) {
    run(NumberedLanguageFile(cut), "line-number file cut after line " + std::to_string(cut), false);
  }

  // The English file is checked line by line against the table's design texts, then replayed as a
  // scenario.
  if (options.checkEnglish) {
    const std::filesystem::path path = options.englishFile.empty() ? SourceEnglishFile() : options.englishFile;
    const std::optional<LanguageFile> english = LanguageFile::Read(path);
    Reporter report(windowName, "English.txt", failures);
    if (!english) {
      report.fail(0, "", "cannot read " + path.string());
    } else {
      for (const LanguageLine& line : block->lines) {
        const std::optional<std::string_view> text = english->lineView(static_cast<std::size_t>(line.line));
        for (const LanguageTarget& target : line.targets) {
          bool excepted = false;
          for (const LanguageConformanceException& e : options.exceptions) {
            excepted = excepted || (e.line == line.line && (e.target.empty() || e.target == DescribeTarget(target)));
          }
          // Targets that put no file text on screen are not checked.
          if (excepted || target.kind == LanguageTargetKind::ReadNotUsed || target.kind == LanguageTargetKind::ListEmptied ||
              target.kind == LanguageTargetKind::SelectionSet) {
            continue;
          }
          // A line past the file's end fails once for each target on it.
          if (!text) {
            report.fail(line.line, DescribeTarget(target), "the file ends before this line");
          } else if (line.designText != nullptr && *text != line.designText) {
            report.fail(line.line, DescribeTarget(target),
                        "holds " + Quoted(std::string(*text)) + ", the design text is " + Quoted(std::string(line.designText)));
          } else if (line.designText == nullptr && text->empty()) {
            report.fail(line.line, DescribeTarget(target), "has no words yet");
          }
        }
      }
      // Replayed only when the file could be read.
      run(ReadWhole(path), "English.txt", false);
    }
  }
  return failures;
}

// Each failure becomes a separate non-fatal gtest failure, so all problems show in one run.
void ExpectLanguageConformance(const std::string& windowName, const LanguageWindowOpener& open,
                               const LanguageConformanceOptions& options) {
  for (const std::string& failure : CheckLanguageConformance(windowName, open, options)) ADD_FAILURE() << failure;
}

}  // namespace fl
