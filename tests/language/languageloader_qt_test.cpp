// The Qt loader: what LoadLanguage does to a window's objects.
#include "language/qt/languageloader.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "language/languagetable.h"
#include "language/messagetexts.h"
#include "language/tiptexts.h"
#include "languageconformance.h"
#include "languageprobe.h"
#include "syntheticwindow.h"

namespace fl {
namespace {

// Counts the loader's warnings while it lives.
class WarningCounter {
 public:
  // Resets the shared count and installs the counting handler, keeping the previous one to put
  // back on destruction; the count is static because a Qt message handler is a plain function with
  // no place for per-object state, so only one counter can be live at a time.
  WarningCounter() {
    count_ = 0;
    previous_ = qInstallMessageHandler(&WarningCounter::Handle);
  }
  ~WarningCounter() { qInstallMessageHandler(previous_); }
  int count() const { return count_; }

 private:
  // Only warnings are counted; every message sent while the counter lives comes here instead of
  // reaching the previous handler.
  static void Handle(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtWarningMsg) ++count_;
  }
  static inline int count_ = 0;
  QtMessageHandler previous_ = nullptr;
};

// A file whose line n reads "#n", with some lines replaced.
std::string NumberedWith(const std::map<int, std::string>& replaced, int lines = kLanguageFileLines) {
  std::string out;
  for (int n = 1; n <= lines; ++n) {
    auto it = replaced.find(n);
    out += (it != replaced.end() ? it->second : "#" + std::to_string(n)) + "\n";
  }
  return out;
}

// Every text a window shows or holds, for comparing a window before and after.
std::vector<std::string> Snapshot(QWidget& window) {
  // Entries follow findChildren order, each prefixed by the object's name, so snapshots of one
  // window taken before and after a load line up entry by entry.
  std::vector<std::string> out{"title " + window.windowTitle().toStdString()};
  for (QObject* object : window.findChildren<QObject*>()) {
    const std::string name = object->objectName().toStdString() + ": ";
    // One object may add several kinds of entry, for instance a caption and a tooltip.
    if (auto caption = ReadCaption(*object)) out.push_back(name + "caption " + caption->toStdString());
    if (auto tip = ReadToolTip(*object)) out.push_back(name + "tip " + tip->toStdString());
    if (auto list = ReadList(*object)) {
      out.push_back(name + "index " + std::to_string(list->index));
      for (const QString& item : list->items) out.push_back(name + "item " + item.toStdString());
    }
    if (auto* tabs = qobject_cast<QTabBar*>(object)) {
      for (int t = 0; t < tabs->count(); ++t) out.push_back(name + "tab " + tabs->tabText(t).toStdString());
    }
    if (auto* bar = qobject_cast<QToolBar*>(object)) {
      for (QAction* a : bar->actions()) out.push_back(name + "button tip " + a->toolTip().toStdString());
    }
  }
  // Message texts and the global TipTexts are included because a load can change them without
  // touching any object.
  if (const auto* messages = dynamic_cast<const MessageTexts*>(&window)) {
    for (std::string_view key : messages->messageKeys()) out.push_back(std::string(key) + " " + *messages->message(key));
  }
  for (const std::string& tip : TipTexts) out.push_back("tip " + tip);
  return out;
}

class LanguageLoader : public testing::Test {
 protected:
  // TipTexts is global and a frmMain load writes it, so it is cleared before each test to keep one
  // test's tips out of the next.
  void SetUp() override { TipTexts.fill(std::string()); }
  std::unique_ptr<QWidget> Loaded(const std::string& window, const std::string& file) {
    // The language file must be in place before LoadLanguage runs; the window is built with its
    // design texts, which the file's lines then replace.
    folder_.setCurrentLanguage(file);
    std::unique_ptr<QWidget> w = MakeSyntheticWindow(window);
    LoadLanguage(*w);
    return w;
  }
  template <class T>
  static T* Child(QWidget& w, const char* name) {
    // EXPECT_NE is used because a fatal ASSERT cannot appear in a function returning a value; a
    // missing child records a failure naming it and yields null.
    T* child = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  ScopedProgramFolder folder_;
};

TEST_F(LanguageLoader, TextsAreShownAsStoredNotAsMarkup) {
  const std::string markup = "<b>x</b>";
  std::unique_ptr<QWidget> point = Loaded("kvex_frmAddGoToPoint", NumberedWith({{1158, markup}}));
  auto* label = Child<QLabel>(*point, "Label1");
  EXPECT_EQ(label->text().toStdString(), markup);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);

  std::unique_ptr<QWidget> import = Loaded("kvex_frmASCIIImport", NumberedWith({{1189, markup}}));
  const QString tip = Child<QWidget>(*import, "Command1")->toolTip();
  // The tooltip stores the text escaped inside a paragraph that keeps white space, and
  // PlainToolTip recovers exactly what the file held.
  EXPECT_EQ(tip.toStdString(), "<p style='white-space:pre'>&lt;b&gt;x&lt;/b&gt;</p>");
  EXPECT_EQ(PlainToolTip(tip).toStdString(), markup);
}

TEST_F(LanguageLoader, AccessKeyMarksShowOnlyWhereAnAccessKeyCanWork) {
  const std::string file = NumberedWith({{1158, "Fish && &Chips"}, {1160, "&OK"}});
  // A label without a buddy shows the marks resolved.
  std::unique_ptr<QWidget> plain = Loaded("kvex_frmAddGoToPoint", file);
  EXPECT_EQ(Child<QLabel>(*plain, "Label1")->text().toStdString(), "Fish & Chips");
  // A button keeps the marks, since its text can carry an access key.
  EXPECT_EQ(Child<QPushButton>(*plain, "Command1")->text().toStdString(), "&OK");

  // With a buddy the label keeps them: Qt makes the access key of them.
  folder_.setCurrentLanguage(file);
  std::unique_ptr<QWidget> buddied = MakeSyntheticWindow("kvex_frmAddGoToPoint");
  // The buddy is set before LoadLanguage, because whether the label keeps the marks depends on it.
  Child<QLabel>(*buddied, "Label1")->setBuddy(new QLineEdit(buddied.get()));
  LoadLanguage(*buddied);
  EXPECT_EQ(Child<QLabel>(*buddied, "Label1")->text().toStdString(), "Fish && &Chips");
}

TEST_F(LanguageLoader, LeavesADialogOwnedByTheWindowAlone) {
  folder_.setCurrentLanguage(NumberedWith({}));
  std::unique_ptr<QWidget> window = MakeSyntheticWindow("kvex_frmAddGoToPoint");
  // The dialog and its Label1 are descendants of the window, so a plain findChildren search
  // reaches them; the label must still keep its own text.
  auto* dialog = new QDialog(window.get());
  auto* dialogLabel = new QLabel("the dialog's own", dialog);
  dialogLabel->setObjectName("Label1");
  LoadLanguage(*window);
  EXPECT_EQ(dialogLabel->text().toStdString(), "the dialog's own");
  const QList<QLabel*> labels = window->findChildren<QLabel*>("Label1");
  // Both labels are found, so the dialog's label was reachable and was skipped, not merely out of
  // the search's reach.
  ASSERT_EQ(labels.size(), 2);
  for (QLabel* label : labels) {
    if (label != dialogLabel) {
      EXPECT_EQ(label->text().toStdString(), "#1158");
    }
  }
}

TEST_F(LanguageLoader, LeavesATranslatableWindowDockedIntoItAlone) {
  folder_.setCurrentLanguage(NumberedWith({}));
  std::unique_ptr<QWidget> main = MakeSyntheticWindow("frmMain");
  // The chord manager docked into the main window: not a window for Qt, but a block of its own,
  // with a menu item named like one of the main window's.
  std::unique_ptr<QWidget> chords = MakeSyntheticWindow("frmChordManager");
  // Reparenting makes the chord manager's objects descendants of main, including a second object
  // named mnuView.
  chords->setParent(main.get());
  QObject* chordView = chords->findChild<QObject*>("mnuView");
  ASSERT_NE(chordView, nullptr);
  const QString before = *ReadCaption(*chordView);
  LoadLanguage(*main);
  // Loading main leaves the docked window's menu with the caption it had before.
  EXPECT_EQ(*ReadCaption(*chordView), before);
  ASSERT_EQ(main->findChildren<QObject*>("mnuView").size(), 2);
  for (QObject* view : main->findChildren<QObject*>("mnuView")) {
    if (view != chordView) {
      EXPECT_EQ(ReadCaption(*view)->toStdString(), "#529");
    }
  }
}

TEST_F(LanguageLoader, MenusAreNamedOnTheirQMenuAndMatchIgnoringCase) {
  folder_.setCurrentLanguage(NumberedWith({}));
  QWidget window;
  window.setObjectName("frmMain");
  auto* bar = new QMenuBar(&window);
  // Menus carry their name on the QMenu, and its title is what the loader changes.
  QMenu* file = bar->addMenu("&File");
  file->setObjectName("mnuFile");
  file->addAction("&New...")->setObjectName("mnuFileNew");
  QMenu* view = bar->addMenu("&View");
  view->setObjectName("MnuView");  // spelled so in parts of the program
  QMenu* toolbars = view->addMenu("&Toolbars");
  toolbars->setObjectName("mnuViewToolbars");
  LoadLanguage(window);
  EXPECT_EQ(file->title().toStdString(), "#511");
  EXPECT_EQ(window.findChild<QAction*>("mnuFileNew")->text().toStdString(), "#512");
  EXPECT_EQ(view->title().toStdString(), "#529");
  EXPECT_EQ(toolbars->title().toStdString(), "#534");
}

TEST_F(LanguageLoader, MissingFileOrFolderInItsPlaceChangesNothingAndWarnsOnce) {
  for (bool folderInPlace : {false, true}) {
    // nullopt leaves no language file; on the second pass a directory stands where
    // Data/CurrentLanguage.txt would be in the program folder.
    folder_.setCurrentLanguage(std::nullopt);
    if (folderInPlace) std::filesystem::create_directory(folder_.folder() / "Data" / "CurrentLanguage.txt");
    std::unique_ptr<QWidget> window = MakeSyntheticWindow("frmMain");
    const std::vector<std::string> before = Snapshot(*window);
    // Created after the snapshot and just before the load, so only the loader's warnings are
    // counted.
    WarningCounter warnings;
    LoadLanguage(*window);
    // Each failure case must give exactly one warning and change nothing at all.
    EXPECT_EQ(warnings.count(), 1) << (folderInPlace ? "folder" : "missing");
    EXPECT_EQ(Snapshot(*window), before) << (folderInPlace ? "folder" : "missing");
  }
}

TEST_F(LanguageLoader, AWindowNotInTheTableOrNamedInAnotherCaseIsLeftAlone) {
  folder_.setCurrentLanguage(NumberedWith({}));
  std::unique_ptr<QWidget> upper = MakeSyntheticWindow("frmMain");
  // Window names, unlike object names, must match exactly: "FRMMAIN" finds no block.
  upper->setObjectName("FRMMAIN");
  const std::vector<std::string> before = Snapshot(*upper);

  // frmSplash has no block in the table, and a window without one is left alone without a warning.
  QWidget splash;
  splash.setObjectName("frmSplash");
  auto* label = new QLabel("Fretloom", &splash);
  label->setObjectName("Label1");

  WarningCounter warnings;
  LoadLanguage(*upper);
  LoadLanguage(splash);
  EXPECT_EQ(Snapshot(*upper), before);
  EXPECT_EQ(label->text().toStdString(), "Fretloom");
  EXPECT_EQ(warnings.count(), 0);
}

TEST_F(LanguageLoader, PianoDisplayListIsRebuiltAndItsFirstItemChosenOnce) {
  folder_.setCurrentLanguage(NumberedWith({}));
  std::unique_ptr<QWidget> window = MakeSyntheticWindow("frmMain");
  auto* list = Child<QComboBox>(*window, "cmbPianoDisplay");
  std::vector<std::pair<int, int>> changes;  // index, items at that moment
  // Each change records the new index together with the item count at that moment, which shows
  // when in the rebuild the selection happens.
  QObject::connect(list, &QComboBox::currentIndexChanged, [&](int index) { changes.emplace_back(index, list->count()); });
  LoadLanguage(*window);
  EXPECT_EQ(Child<QLabel>(*window, "lblMisc_2")->text().toStdString(), "#788");
  ASSERT_EQ(list->count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list->itemText(i).toStdString(), "#" + std::to_string(789 + i));
  EXPECT_EQ(list->currentIndex(), 0);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 4}}));
}

TEST_F(LanguageLoader, OtherRebuiltListsSelectNothingAndSignalNothing) {
  struct Row {
    const char* window;
    const char* list;
    int first;  // the line of item 0
    int items;
  };
  const Row rows[] = {{"frmScaleEditor", "cmbPresets", 1007, 5},
                      {"frmScaleEditor", "cmbPattern", 1016, 2},
                      {"frmScaleEditor", "cmbTiming", 1022, 3},
                      {"kvex_frmPageSetup", "cmbScale", 1442, 2}};
  for (const Row& row : rows) {
    folder_.setCurrentLanguage(NumberedWith({}));
    std::unique_ptr<QWidget> window = MakeSyntheticWindow(row.window);
    auto* list = Child<QComboBox>(*window, row.list);
    int changed = 0;
    QObject::connect(list, &QComboBox::currentIndexChanged, [&](int) { ++changed; });
    LoadLanguage(*window);
    ASSERT_EQ(list->count(), row.items) << row.list;
    for (int i = 0; i < row.items; ++i) EXPECT_EQ(list->itemText(i).toStdString(), "#" + std::to_string(row.first + i));
    // Unlike cmbPianoDisplay, these lists end with no item chosen and emit no index change at any
    // point of the rebuild.
    EXPECT_EQ(list->currentIndex(), -1) << row.list;
    EXPECT_EQ(changed, 0) << row.list;
  }
}

TEST_F(LanguageLoader, SharedAndDerivedTargetsTakeTheirLine) {
  struct Row {
    const char* window;
    const char* object;  // "" for a message
    const char* what;    // "caption", "tab N" or a message key
    const char* text;
  };
  const Row rows[] = {
      {"kvex_frmEditLines", "TabStrip1", "tab 1", "#1330 1"},
      {"kvex_frmEditLines", "TabStrip1", "tab 7", "#1330 7"},
      {"frmGuitarTuner", "", "str_Play", "#391"},
      {"frmGuitarTuner", "Command3", "caption", "#391"},
      {"frmLessons", "mnuNovice", "caption", "#413"},
      {"frmLessons", "", "str_Novice", "#413"},
      {"frmLessons", "mnuExpert", "caption", "#417"},
      {"frmLessons", "", "str_Expert", "#417"},
      {"frmOptions", "lblMisc_0", "caption", "#933"},
      {"frmOptions", "Label1", "caption", "#933"},
      {"frmOptions", "Command3", "caption", "#934"},
      {"frmOptions", "Command4", "caption", "#934"},
      {"kvex_frmCutCopyPaste", "Command10", "caption", "#1306"},
      {"kvex_frmCoda", "cmdPrev_3", "caption", "#1284"},
      {"kvex_frmCoda", "cmdNext_3", "caption", "#1286"},
      {"frmFileProperties", "TabStrip1", "tab 1", "#285"},
  };
  std::map<std::string, std::unique_ptr<QWidget>> windows;
  for (const Row& row : rows) {
    // Each window is built and loaded once, on its first row, then reused for its other rows.
    auto& window = windows[row.window];
    if (!window) window = Loaded(row.window, NumberedWith({}));
    const std::string what = row.what;
    // An empty object name means the row names a message key rather than a control.
    if (std::string(row.object).empty()) {
      const auto* messages = dynamic_cast<const MessageTexts*>(window.get());
      ASSERT_NE(messages, nullptr);
      EXPECT_EQ(*messages->message(what), row.text) << row.window << " " << what;
      continue;
    }
    QObject* object = window->findChild<QObject*>(row.object);
    ASSERT_NE(object, nullptr) << row.window << " " << row.object;
    const std::optional<QString> shown =
        what == "caption" ? ReadCaption(*object) : ReadTabText(*object, std::stoi(what.substr(4)));
    // value_or turns a missing text into "(none)" so a failure shows it readably.
    EXPECT_EQ(shown.value_or("(none)").toStdString(), row.text) << row.window << " " << row.object << " " << what;
  }
  EXPECT_EQ(windows["frmFileProperties"]->windowTitle().toStdString(), "#285");
}

TEST_F(LanguageLoader, MainWindowFillsTheTipsButTheLast) {
  std::unique_ptr<QWidget> main = Loaded("frmMain", NumberedWith({}));
  // Lines from 803 on fill TipTexts from index 0, one line per entry, for kShownTipTexts entries;
  // entry 16 stays empty after the load.
  for (int k = 0; k < kShownTipTexts; ++k) EXPECT_EQ(TipTexts[static_cast<std::size_t>(k)], "#" + std::to_string(803 + k));
  EXPECT_EQ(TipTexts[16], "");
  TipTexts.fill(std::string());
  // Tips are cleared again so frmOptions' load is judged on its own.
  std::unique_ptr<QWidget> options = Loaded("frmOptions", NumberedWith({}));
  for (const std::string& tip : TipTexts) EXPECT_EQ(tip, "") << "only the main window writes the tips";
}

TEST_F(LanguageLoader, LinesReadAndNotUsedShowNowhere) {
  std::map<int, std::string> marked;
  // The table reads these lines but uses them for nothing, so the sentinel must show in no
  // snapshot of the three windows.
  for (int n : {678, 819, 820, 821, 913, 946, 1147}) marked[n] = "SHOWN NOWHERE";
  for (const char* name : {"frmMain", "frmOptions", "frmTrackProperties"}) {
    std::unique_ptr<QWidget> window = Loaded(name, NumberedWith(marked));
    for (const std::string& text : Snapshot(*window)) {
      EXPECT_EQ(text.find("SHOWN NOWHERE"), std::string::npos) << name << ": " << text;
    }
  }
  // 678 keeps its place: 679 still captions the word game's item.
  std::unique_ptr<QWidget> main = Loaded("frmMain", NumberedWith(marked));
  EXPECT_EQ(ReadCaption(*main->findChild<QObject*>("mnuHelpHangman"))->toStdString(), "#679");
  EXPECT_EQ(ReadCaption(*main->findChild<QObject*>("mnuHelpAbout"))->toStdString(), "#680");
}

TEST_F(LanguageLoader, FilesOfEveryLengthFillTheirLinesAndLeaveTheRestDesigned) {
  LanguageConformanceOptions options;
  options.listsStayUnselected = true;
  // Lengths sit at boundaries: empty, short, just before a window's first lines (431, 1006, 1441),
  // around frmMain's piano list (787 to 791), around the last lines (1639, 1640) and past the end
  // (2000).
  for (int lines : {0, 13, 431, 787, 788, 791, 1006, 1441, 1621, 1639, 1640, 2000}) {
    const std::string file = NumberedLanguageFile(lines);
    for (const LanguageBlock& block : LanguageBlocks()) {
      const std::string name = block.window;
      // CheckLanguageScenario gets the folder, the file and this callback, which builds and loads
      // a fresh window each time it is called.
      const auto open = [name] {
        std::unique_ptr<QWidget> w = MakeSyntheticWindow(name);
        LoadLanguage(*w);
        return w;
      };
      const std::vector<std::string> failures =
          CheckLanguageScenario(folder_, name, open, file, std::to_string(lines) + " lines", options);
      // Failures are added without stopping, so every block is checked at every length.
      for (const std::string& failure : failures) ADD_FAILURE() << failure;
    }
  }

  struct Row {
    int lines;
    std::vector<std::string> items;
  };
  const Row piano[] = {
      {787, {"This Chord", "This Chord & Next", "Entire Bar", "This Chord & Scale"}},
      {788, {}},
      {791, {"#789", "#790", "#791"}},
  };
  for (const Row& row : piano) {
    std::unique_ptr<QWidget> main = Loaded("frmMain", NumberedLanguageFile(row.lines));
    const std::optional<ProbedList> list = ReadList(*main->findChild<QObject*>("cmbPianoDisplay"));
    ASSERT_TRUE(list.has_value());
    std::vector<std::string> items;
    for (const QString& item : list->items) items.push_back(item.toStdString());
    EXPECT_EQ(items, row.items) << row.lines << " lines";
    EXPECT_EQ(list->index, -1) << row.lines << " lines";
  }

  std::unique_ptr<QWidget> find1639 = Loaded("kvex_frmFindReplace", NumberedLanguageFile(1639));
  const auto* messages = dynamic_cast<const MessageTexts*>(find1639.get());
  // 1639 lines reach str_termsReplaced's line but not str_InvalidData's, which is left empty
  // rather than given a design text.
  EXPECT_EQ(*messages->message("str_termsReplaced"), "#1639");
  EXPECT_EQ(*messages->message("str_InvalidData"), "");
  std::unique_ptr<QWidget> find1621 = Loaded("kvex_frmFindReplace", NumberedLanguageFile(1621));
  // The caption's line lies past 1621, so the design title stays.
  EXPECT_EQ(find1621->windowTitle().toStdString(), "Find / Replace");
  // Lines past the 1640th change nothing: a 2000-line file loads exactly like a 1640-line one.
  EXPECT_EQ(Snapshot(*Loaded("frmMain", NumberedLanguageFile(2000))), Snapshot(*Loaded("frmMain", NumberedLanguageFile(1640))));
}

TEST_F(LanguageLoader, LoadingTwiceGivesTheSameTexts) {
  folder_.setCurrentLanguage(NumberedWith({}));
  std::unique_ptr<QWidget> window = MakeSyntheticWindow("kvex_frmCutCopyPaste");
  // A second load must not append the rebuilt lists' items again or change any other text.
  LoadLanguage(*window);
  const std::vector<std::string> once = Snapshot(*window);
  LoadLanguage(*window);
  EXPECT_EQ(Snapshot(*window), once);
}

}  // namespace
}  // namespace fl
