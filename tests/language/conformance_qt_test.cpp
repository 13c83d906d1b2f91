// The conformance check on the synthetic windows: every block passes, and every fault of a broken
// window is reported with its window, line and target.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QToolBar>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "language/languagetable.h"
#include "language/qt/languageloader.h"
#include "languageconformance.h"
#include "syntheticwindow.h"

namespace fl {
namespace {

// Returns a callable that builds a fresh synthetic window on each call, applies the optional
// change before the loader runs, then loads the language, so a change stands for a window built
// wrongly rather than one altered after loading.
LanguageWindowOpener SyntheticOpener(const std::string& name, std::function<void(QWidget&)> change = {},
                                     SyntheticWindowOptions options = {}) {
  // Captures by value, so the opener stays valid after the arguments go out of scope and the
  // checker calls it later.
  return [name, change, options] {
    std::unique_ptr<QWidget> window = MakeSyntheticWindow(name, options);
    if (change) change(*window);
    LoadLanguage(*window);
    return window;
  };
}

// Default options with only the English comparison set as asked.
LanguageConformanceOptions WithEnglish(bool english) {
  LanguageConformanceOptions options;
  options.checkEnglish = english;
  return options;
}

// True when any failure contains part as a substring, so a row can match a fragment instead of a
// whole message.
bool Reports(const std::vector<std::string>& failures, const std::string& part) {
  return std::any_of(failures.begin(), failures.end(),
                     [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

// Joins the failures one per line for assertion messages.
std::string All(const std::vector<std::string>& failures) {
  std::string out;
  for (const std::string& f : failures) out += f + "\n";
  return out;
}

TEST(LanguageConformance, EverySyntheticWindowConforms) {
  for (const LanguageBlock& block : LanguageBlocks()) {
    const std::string name = block.window;
    LanguageConformanceOptions options;
    // Only frmMain and frmOptions are compared with the English file here; every block expects its
    // lists to stay unselected.
    options.checkEnglish = name == "frmMain" || name == "frmOptions";
    options.listsStayUnselected = true;
    const std::vector<std::string> failures = CheckLanguageConformance(name, SyntheticOpener(name), options);
    EXPECT_TRUE(failures.empty()) << All(failures);
  }
}

TEST(LanguageConformance, ReportsEachFaultOfABrokenWindow) {
  struct Row {
    const char* name;
    const char* window;
    std::function<void(QWidget&)> change;
    const char* reported;
  };
  const std::vector<Row> rows = {
      {"missing control", "kvex_frmBend", [](QWidget& w) { delete w.findChild<QObject*>("Command6"); },
       "kvex_frmBend line 1270 Command6 caption: no object named \"Command6\""},
      {"wrong kind", "kvex_frmPageSetup",
       [](QWidget& w) {
         // The combo box is renamed rather than deleted, so the new label is the only object named
         // cmbScale and the fault is the wrong kind, not a missing object.
         w.findChild<QComboBox*>("cmbScale")->setObjectName("cmbScaleOld");
         (new QLabel(&w))->setObjectName("cmbScale");
       },
       "kvex_frmPageSetup line 1441 cmbScale emptied: \"cmbScale\": a QLabel is not a list"},
      {"separator", "frmDrumMachine",
       [](QWidget& w) {
         auto* bar = w.findChild<QToolBar*>("Toolbar1");
         // The fifth action is replaced by a separator at the same position, so button 5 of
         // Toolbar1 becomes a separator.
         QAction* fifth = bar->actions().at(4);
         bar->insertSeparator(fifth);
         bar->removeAction(fifth);
       },
       "frmDrumMachine line 225 Toolbar1 button 5 tool tip: \"Toolbar1\": button 5 is a separator"},
      {"tab out of range", "kvex_frmEditLines", [](QWidget& w) { w.findChild<QTabBar*>("TabStrip1")->removeTab(6); },
       "tab 7 is out of range (6 tabs)"},
      {"two names differing in case", "kvex_frmText", [](QWidget& w) { (new QLabel(&w))->setObjectName("LABEL1"); },
       "kvex_frmText line 1547 Label1 caption: 2 objects named \"Label1\""},
  };
  for (const Row& row : rows) {
    // Without the English comparison, only the fault the row's change brings in has to show among
    // the failures.
    const std::vector<std::string> failures = CheckLanguageConformance(row.window, SyntheticOpener(row.window, row.change),
                                                                       WithEnglish(false));
    EXPECT_TRUE(Reports(failures, row.reported)) << row.name << "\n" << All(failures);
  }

  SyntheticWindowOptions withoutMessages;
  // The window is built without its message struct, which the checker reports as a fault of the
  // whole window rather than of one line.
  withoutMessages.withMessages = false;
  const std::vector<std::string> noStruct =
      CheckLanguageConformance("frmGlossary", SyntheticOpener("frmGlossary", {}, withoutMessages), WithEnglish(false));
  EXPECT_TRUE(Reports(noStruct, "frmGlossary: the window does not derive from its message struct frmGlossaryMessages"))
      << All(noStruct);
}

TEST(LanguageConformance, ReportsATextTheWindowSetsItselfUnlessItIsACitedException) {
  // A window that overwrites a loaded caption after the loader.
  const LanguageWindowOpener open = [] {
    std::unique_ptr<QWidget> window = MakeSyntheticWindow("kvex_frmAddGoToPoint");
    LoadLanguage(*window);
    // The caption is overwritten after LoadLanguage, so the checker sees a text the window set
    // itself, not one from the language file.
    window->findChild<QLabel*>("Label1")->setText("my own words");
    return window;
  };
  const std::vector<std::string> failures = CheckLanguageConformance("kvex_frmAddGoToPoint", open, WithEnglish(false));
  EXPECT_TRUE(Reports(failures,
                      "kvex_frmAddGoToPoint line 1158 Label1 caption: shows \"my own words\", expected \"#1158\" "
                      "(line-number file)"))
      << All(failures);
  // The same overwritten caption is also reported against the English text expected when no
  // language file is loaded.
  EXPECT_TRUE(Reports(failures, "expected \"What would you like to call this GoTo Point?\" (no language file)"));

  LanguageConformanceOptions cited;
  cited.checkEnglish = false;
  cited.exceptions = {{1158, "Label1 caption", "the window words its own prompt"}};
  EXPECT_TRUE(CheckLanguageConformance("kvex_frmAddGoToPoint", open, cited).empty());
}

TEST(LanguageConformance, EnglishCheckAsksForWordsOnOpenLines) {
  // An English file whose glossary message line was left open.
  std::ifstream in(SourceEnglishFile(), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GT(lines.size(), 365u);
  lines[364] = lines[364].ends_with('\r') ? "\r" : "";
  // The process id in the name keeps concurrent runs from writing the same file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("fl_open_english_" + std::to_string(::getpid()) + ".txt");
  {
    // The stream closes at the end of this block, so the file is flushed before the checker reads
    // it.
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines) out << line << "\n";
  }
  LanguageConformanceOptions options = WithEnglish(true);
  options.englishFile = file;
  const std::vector<std::string> failures = CheckLanguageConformance("frmGlossary", SyntheticOpener("frmGlossary"), options);
  std::filesystem::remove(file);
  EXPECT_TRUE(Reports(failures, "frmGlossary line 365 message str_NoTerms: has no words yet")) << All(failures);
  EXPECT_FALSE(Reports(failures, "line 363"));  // the caption holds its design text
  EXPECT_FALSE(Reports(failures, "line 366"));  // written lines pass
}

}  // namespace
}  // namespace fl
