// The menu bar as designed, the items that have commands, the recent-file items, and the language
// file's texts on the main window.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "document/current.h"
#include "languageconformance.h"
#include "mainwindow/frmsplash.h"
#include "playback/engine.h"
#include "qtfixture.h"

namespace fl {
namespace {

using test::MainWindowTest;

// Writes one line per action of the menu, indented two spaces per level. A submenu is written as
// its name, its quoted title and " >", followed by its own items one level deeper. A separator is
// written as its name and " ---". Any other item is written as its name and quoted text, then its
// shortcut and " checked" when these apply. Enabled state is never written.
void Dump(QMenu& menu, int level, std::ostringstream& out) {
  const std::string indent(static_cast<std::size_t>(2 * level), ' ');
  for (QAction* action : menu.actions()) {
    if (QMenu* sub = action->menu()) {
      out << indent << sub->objectName().toStdString() << " \"" << sub->title().toStdString() << "\" >\n";
      Dump(*sub, level + 1, out);
    } else if (action->isSeparator()) {
      out << indent << action->objectName().toStdString() << " ---\n";
    } else {
      out << indent << action->objectName().toStdString() << " \"" << action->text().toStdString() << "\"";
      // PortableText gives the shortcut as text that is the same on every platform, for example
      // "Ctrl+S", so it matches the text in the golden file.
      if (!action->shortcut().isEmpty()) out << " " << action->shortcut().toString(QKeySequence::PortableText).toStdString();
      if (action->isChecked()) out << " checked";
      out << "\n";
    }
  }
}

// Every top-level action of the bar must carry a menu, because its menu is used without a check.
// Each top menu's line is written at level 0 and its items from level 1.
std::string DumpMenuBar(QMenuBar& bar) {
  std::ostringstream out;
  for (QAction* top : bar.actions()) {
    out << top->menu()->objectName().toStdString() << " \"" << top->menu()->title().toStdString() << "\" >\n";
    Dump(*top->menu(), 1, out);
  }
  return out.str();
}

TEST_F(MainWindowTest, TheMenuBarIsAsDesigned) {
  frmMain& w = Make();
  // A golden line may end in " disabled". The dump never writes enabled state, so that suffix is
  // cut off before comparing, and the line's item name is collected for the check below.
  std::string golden = test::ReadBytes(test::TestData("menubar.txt"));
  std::set<std::string> designedDisabled;
  std::istringstream lines(golden);
  std::string expected;
  for (std::string line; std::getline(lines, line);) {
    if (const std::size_t at = line.find(" disabled"); at != std::string::npos) {
      line.erase(at);
      // The name runs from the first non-space to the next space. For example, "  mnuX \"Text\""
      // is left once " disabled" is erased, and "mnuX" is stored.
      designedDisabled.insert(line.substr(line.find_first_not_of(' '), line.find(' ', line.find_first_not_of(' ')) - line.find_first_not_of(' ')));
    }
    expected += line + "\n";
  }
  EXPECT_EQ(DumpMenuBar(*w.menuBar()), expected);
  // In the design, Undo is the only item marked disabled.
  EXPECT_EQ(designedDisabled, std::set<std::string>{"mnuEditUndo"});

  // Every control is found by its name, once. The commands of the shell and of the Sound menu can
  // be chosen; any other item only when the command table has its row (another part of the program
  // built it), never without one.
  const std::set<std::string> withCommand = {
      "mnuFileNew",           "mnuFileOpen",           "mnuFileOpenRecentItem_0", "mnuFileSave",
      "mnuFileSaveAs",        "mnuFileExit",           "mnuHelpAbout",            "mnuSoundPlayFromHere",
      "mnuSoundPlayFromStart", "mnuSoundPlayBar",      "mnuSoundStop",            "mnuSoundSpeedTraining",
      "mnuViewVirtualFretboard",
      // The shell's own commands: the toolbar items, the options, the piano panel, help, and the
      // bookmarks' placeholder until the list is read.
      "mnuViewToolbarsAll", "mnuViewToolbarsNone", "mnuToolbarsDockAll", "mnuOptions", "mnuViewPiano",
      "mnuHelpContents", "mnuWebsitesSites_0"};
  // Counts only plain, named items. Unnamed actions, separators and the actions that open submenus
  // are skipped.
  int items = 0;
  for (QAction* action : w.menuBar()->findChildren<QAction*>()) {
    const std::string name = action->objectName().toStdString();
    if (name.empty() || action->isSeparator() || action->menu() != nullptr) continue;
    ++items;
    // The name must belong to exactly one object anywhere in the window, and not just in the menu
    // bar.
    EXPECT_EQ(w.findChildren<QObject*>(action->objectName()).size(), 1u) << name;
    if (withCommand.count(name) == 1) {
      EXPECT_TRUE(action->isEnabled()) << name;
    } else if (action->isEnabled()) {
      // A name with an underscore suffix is first looked up as an item array under the part before
      // the last '_'. For example, "mnuGoGoTos_0" is looked up as "mnuGoGoTos". If that array
      // exists, its command decides. Otherwise, and for names like "mnuFileSave" that have no '_',
      // the item's own name is checked.
      const std::size_t at = name.rfind('_');
      const MenuItemArray* array = at == std::string::npos ? nullptr : w.Menus().Array(name.substr(0, at));
      EXPECT_TRUE(array != nullptr ? array->HasCommand() : w.Menus().HasCommand(name)) << name << ": no command";
    }
  }
  // The last launcher to come alive: the word-guessing game's.
  EXPECT_TRUE(w.findChild<QAction*>("mnuHelpHangman")->isEnabled());
  // Sets a lower bound on the plain items, so a menu bar built only in part fails.
  EXPECT_GT(items, 150);
  EXPECT_NE(w.findChild<QMenu*>("MnuView"), nullptr);
  EXPECT_NE(w.findChild<QAction*>("mnuGoGoTos_0"), nullptr);
  EXPECT_EQ(w.findChild<QAction*>("mnuFileSave")->shortcut(), QKeySequence("Ctrl+S"));
}

TEST_F(MainWindowTest, RecentItemsShowTheNumberedFileNames) {
  frmMain& w = Load();
  MenuItemArray& recent = *w.Menus().Array("mnuFileOpenRecentItem");
  // With no recent files, the list holds a single placeholder item with the no-files text, and
  // that item is disabled.
  EXPECT_EQ(recent.Count(), 1);
  EXPECT_EQ(recent.Item(0)->text().toStdString(), w.str_NoFiles);
  EXPECT_FALSE(recent.Item(0)->isEnabled());

  // RebuildRecentFileMenu reads Options().RecentFiles, so the ten slots are filled before
  // rebuilding.
  for (int i = 0; i < 10; ++i) w.Options().RecentFiles[static_cast<std::size_t>(i)] = "/songs/song" + std::to_string(i + 1) + ".flm";
  w.RebuildRecentFileMenu();
  ASSERT_EQ(recent.Count(), 10);
  const QList<QAction*> inMenu = w.Menus().Menu("mnuFileOpenRecent")->actions();
  ASSERT_EQ(inMenu.size(), 10);
  for (int i = 0; i < 10; ++i) {
    // The array and the menu hold the same action objects in the same order.
    EXPECT_EQ(inMenu[i], recent.Item(i));
    // The text is the 1-based number, "- " and the file name without its folder. For example,
    // index 2 with "/songs/song3.flm" gives "3- song3.flm".
    EXPECT_EQ(recent.Item(i)->text().toStdString(), std::to_string(i + 1) + "- song" + std::to_string(i + 1) + ".flm");
    EXPECT_TRUE(recent.Item(i)->isEnabled());
    EXPECT_EQ(recent.Item(i)->objectName().toStdString(), "mnuFileOpenRecentItem_" + std::to_string(i));
  }
  // Shrinking the list to one path leaves only one item in the menu after the rebuild.
  w.Options().RecentFiles = {"/songs/only.flm"};
  w.RebuildRecentFileMenu();
  EXPECT_EQ(recent.Count(), 1);
  EXPECT_EQ(recent.Item(0)->text(), "1- only.flm");

  // Choosing an item opens its file (after the save question).
  const std::string song = folder / "riff.flm";
  std::filesystem::copy_file(test::TestData("riff.flm"), song);
  w.Options().RecentFiles = {song};
  w.RebuildRecentFileMenu();
  // The answer is queued before the trigger, because choosing the item asks the save question
  // first.
  ask.answer(PromptAnswer::No);
  recent.Item(0)->trigger();
  EXPECT_EQ(w.windowTitle(), "Fretloom 4 - [riff.flm]");
}

TEST_F(MainWindowTest, UndoStartsDisabledAndFollowsTheRing) {
  frmMain& w = Load();
  QAction* undo = w.findChild<QAction*>("mnuEditUndo");
  EXPECT_FALSE(undo->isEnabled());
  UndoRecord step;
  // The snapshot is a copy of the current song with a different title, so restoring it is visible
  // in the title.
  step.Snapshot = CurrentDocument;
  step.Snapshot.Info.Title = "before";
  w.Commands().StoreUndoStep(step);
  EXPECT_TRUE(undo->isEnabled());
  undo->trigger();
  EXPECT_EQ(CurrentDocument.Info.Title, "before");
  // Using the only stored step leaves nothing to undo.
  EXPECT_FALSE(undo->isEnabled());
}

TEST_F(MainWindowTest, WhileASongPlaysOnlyTheSoundMenusStopIsOpen) {
  frmMain& w = Load();
  w.Splash()->close();
  w.findChild<QAction*>("mnuSoundPlayFromStart")->trigger();
  EXPECT_TRUE(w.Playback().IsPlaying());
  QTest::qWait(30);  // the engine's requests reach the window through its queue
  // Every top menu but Sound is closed while playing. "MnuView" is that menu's object name as it
  // stands.
  for (const char* menu : {"mnuFile", "mnuEdit", "MnuView", "mnuTools", "mnuHelp"}) {
    EXPECT_FALSE(w.Menus().Menu(menu)->menuAction()->isEnabled()) << menu;
  }
  EXPECT_TRUE(w.Menus().Menu("mnuSound")->menuAction()->isEnabled());
  // All the play items are closed, but Stop stays open; it is triggered below.
  for (const char* item : {"mnuSoundPlayFromHere", "mnuSoundPlayFromStart", "mnuSoundPlayBar", "mnuSoundSpeedTraining"}) {
    EXPECT_FALSE(w.findChild<QAction*>(item)->isEnabled()) << item;
  }
  EXPECT_FALSE(w.VScroll1->isEnabled());
  w.findChild<QAction*>("mnuSoundStop")->trigger();
  EXPECT_FALSE(w.Playback().IsPlaying());
  QTest::qWait(30);
  EXPECT_TRUE(w.Menus().Menu("mnuFile")->menuAction()->isEnabled());
  EXPECT_TRUE(w.findChild<QAction*>("mnuSoundPlayBar")->isEnabled());
  EXPECT_TRUE(w.VScroll1->isEnabled());
  // Stopping silenced every channel.
  const std::vector<MidiShortMessage> sent = sink.Messages();
  // The whole sent stream is searched, so the message's position among the others does not matter.
  EXPECT_NE(std::find(sent.begin(), sent.end(), MidiShortMessage{0xBF, 123, 0}), sent.end());
}

TEST(MainWindowLanguage, TheWindowTakesItsTextsFromTheLanguageFile) {
  // The objects are static because the opener lambda captures nothing, and the window's services
  // keep raw pointers to them. Being static also lets them outlive every window the opener makes.
  static MemorySettingsStore store;
  static test::TempFolder keys;
  static KeyFileDataProtector protector(keys.path() / "datakey");
  static test::TestPrompter ask;
  static MidiOut midi;
  const LanguageWindowOpener open = [] {
    frmMainServices services;
    services.Ask = &ask;
    services.Midi = &midi;
    services.Store = &store;
    services.Protector = &protector;
    services.QuitOnUnload = false;
    auto window = std::make_unique<frmMain>(std::move(services));
    window->ApplyLanguage();
    // Ownership moves from the frmMain pointer into the QWidget pointer that the opener returns.
    return std::unique_ptr<QWidget>(window.release());
  };
  LanguageConformanceOptions options;
  std::vector<std::string> failures = CheckLanguageConformance("frmMain", open, options);
  std::string all;
  // Joins the failures one per line, so every one of them shows in the message.
  for (const std::string& f : failures) all += f + "\n";
  EXPECT_TRUE(failures.empty()) << all;
}

}  // namespace
}  // namespace fl
