// The main window's run-time submenus (Go To, My Websites), its launchers and the selectors of the
// instrument panels.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

#include "document/current.h"
#include "document/songlists.h"
#include "mainwindow/core/launchers.h"
#include "mainwindow/frmsplash.h"
#include "mainwindow/launcherwindows.h"
#include "playback/engine.h"
#include "qtfixture.h"

namespace fl {
namespace {

using test::MainWindowTest;

// The window is loaded before each test; draws is cleared so every test counts only the redraws it
// causes itself.
class Shell : public MainWindowTest {
 protected:
  void SetUp() override {
    Load();
    window->Splash()->close();
    draws.clear();
  }
  QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
  // Reads the captions of a run-time menu array; Array's result is dereferenced without a check,
  // so the array name must exist.
  std::vector<std::string> Captions(const char* array) {
    std::vector<std::string> captions;
    MenuItemArray& items = *window->Menus().Array(array);
    for (int i = 0; i < items.Count(); ++i) captions.push_back(items.Item(i)->text().toStdString());
    return captions;
  }
  // The factory ignores the parent it is handed and makes a bare widget named after the form,
  // which is enough for Forms().Find to find it by that name.
  void RegisterPlain(const std::string& form) {
    window->Forms().Register(form, [form](QWidget&) {
      auto made = std::make_unique<QWidget>();
      made->setObjectName(QString::fromStdString(form));
      return made;
    });
  }
  std::filesystem::path Data() const { return folder.path() / "Data"; }
};

TEST_F(Shell, GoToListsThePointsInSongOrder) {
  MenuItemArray& items = *window->Menus().Array("mnuGoGoTos");
  // With no points the menu holds one placeholder item, and it is disabled.
  EXPECT_EQ(Captions("mnuGoGoTos"), std::vector<std::string>{window->str_NoPoints});
  EXPECT_FALSE(items.Item(0)->isEnabled());
  CurrentDocument.Tracks[0].Bars[0].Beats()[0].GotoPoint = "Intro";
  window->UpdateGotoPoints();
  EXPECT_EQ(Captions("mnuGoGoTos"), std::vector<std::string>{"Intro"});
  // A real point is enabled exactly when the array has a command to run.
  EXPECT_EQ(items.Item(0)->isEnabled(), items.HasCommand()) << "the item takes the Go To command";
  // A second track's point comes after every point of the first; repeats stay; '&' is shown.
  CurrentDocument.Tracks.push_back(CurrentDocument.Tracks[0]);
  CurrentDocument.Tracks[1].Bars[0].Beats()[0].GotoPoint = "Solo & Out";
  // AppendBar gives the song a second bar, so Bars[1] exists for the next line.
  AppendBar(CurrentDocument, CurrentEdit);
  CurrentDocument.Tracks[0].Bars[1].Beats()[0].GotoPoint = "Intro";
  window->UpdateGotoPoints();
  // Track 0's points come first, bar by bar (Intro in bar 0, then Intro in bar 1), then track 1's;
  // the '&' is doubled because a single '&' in a Qt menu caption marks a shortcut letter.
  EXPECT_EQ(Captions("mnuGoGoTos"), (std::vector<std::string>{"Intro", "Intro", "Solo && Out"}));
  EXPECT_EQ(window->NumberOfGotoPoints(), 3);
  // A new song empties the list.
  window->ForceNewFile();
  EXPECT_EQ(Captions("mnuGoGoTos"), std::vector<std::string>{window->str_NoPoints});
}

TEST_F(Shell, MyWebsitesFollowsTheBookmarkFolder) {
  const std::filesystem::path sites = Data() / "My Websites";
  ASSERT_TRUE(std::filesystem::is_directory(sites)) << "made at start-up";
  MenuItemArray& items = *window->Menus().Array("mnuWebsitesSites");
  EXPECT_EQ(Captions("mnuWebsitesSites"), std::vector<std::string>{window->str_NoSites});
  EXPECT_FALSE(items.Item(0)->isEnabled());
  // The file names are both the bookmark names and the captions; mixed case shows how they sort.
  for (const char* name : {"e", "D", "c", "b", "A"}) test::WriteBytes(sites / name, "https://example.invalid/\n");
  window->UpdateWebsiteList();
  // The order ignores case: A, b, c, D, e.
  EXPECT_EQ(Captions("mnuWebsitesSites"), (std::vector<std::string>{"A", "b", "c", "D", "e"}));
  for (const char* name : {"b", "c", "e"}) std::filesystem::remove(sites / name);
  window->UpdateWebsiteList();
  // Removed files drop out of the menu on the next update, leaving no items behind.
  EXPECT_EQ(Captions("mnuWebsitesSites"), (std::vector<std::string>{"A", "D"})) << "no stale items";
  EXPECT_TRUE(items.Item(1)->isEnabled());
  for (const char* name : {"A", "D"}) std::filesystem::remove(sites / name);
  window->UpdateWebsiteList();
  EXPECT_EQ(Captions("mnuWebsitesSites"), std::vector<std::string>{window->str_NoSites});
}

TEST_F(Shell, OnlyAWebAddressLeavesTheProgram) {
  const std::filesystem::path sites = Data() / "My Websites";
  // The good address ends in "\r\n", which must not reach the opened target.
  test::WriteBytes(sites / "1 good", "https://example.invalid/\r\n");
  test::WriteBytes(sites / "2 shell", "/bin/sh\n");
  test::WriteBytes(sites / "3 file", "file:///bin/sh\n");
  test::WriteBytes(sites / "4 script", "javascript:alert(1)\n");
  window->UpdateWebsiteList();
  // One OK for each of the three refusals.
  for (int k = 0; k < 3; ++k) ask.answer(PromptAnswer::OK);
  // The items follow the sorted names, so index 0 is "1 good" and indexes 1..3 are the three
  // refused entries.
  for (int i = 0; i < 4; ++i) window->Menus().Array("mnuWebsitesSites")->Item(i)->trigger();
  EXPECT_EQ(shell.opened, std::vector<std::string>{"https://example.invalid/"});
  // Each refusal is said in a message, not only in the log.
  ASSERT_EQ(ask.shown().size(), 3u);
  const char* refused[] = {"2 shell", "3 file", "4 script"};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NE(errors.str().find(refused[k]), std::string::npos) << refused[k] << "\n" << errors.str();
    EXPECT_NE(ask.shown()[static_cast<std::size_t>(k)].text.find(refused[k]), std::string::npos) << ask.shown()[static_cast<std::size_t>(k)].text;
    EXPECT_NE(ask.shown()[static_cast<std::size_t>(k)].text.find("not a web address"), std::string::npos);
  }
  // Edit Site List opens the bookmark window.
  EXPECT_TRUE(Item("mnuWebsitesAdd")->isEnabled());
  // The bookmark window is registered as a plain widget so its launcher can open it.
  RegisterPlain("frmWebsites");
  Item("mnuWebsitesAdd")->trigger();
  EXPECT_EQ(modal, std::vector<std::string>{"frmWebsites"});
}

TEST_F(Shell, EveryLauncherOpensItsWindowOnceRegistered) {
  // The launchers with rules of their own have tests of their own.
  // The export window's bitmap and wave panels, with it: a test of their own when they are built.
  const std::set<std::string_view> own = {"mnuFileImportMIDI",   "mnuToolsMusicGenerator", "mnuViewPercAss",
                                          "mnuFileExportMIDI",   "mnuFileExportBitmap",    "mnuFileExportWaveFile",
                                          "mnuWebsitesAdd",      "mnuOptions",             "mnuFileUpload"};
  std::vector<const LauncherRow*> rows;
  for (const LauncherRow& row : LauncherRows()) {
    // Only rows that open a form and have no test elsewhere are kept; the count below fixes their
    // number at 22.
    if (!row.Form.empty() && own.count(row.Control) == 0) rows.push_back(&row);
  }
  ASSERT_EQ(rows.size(), 22u);
  for (const LauncherRow* row : rows) {
    // A form already registered at start-up leaves its item enabled, and the loop goes on to the
    // next row.
    if (window->Forms().IsRegistered(row->Form)) {
      EXPECT_TRUE(Item(row->Control.data())->isEnabled()) << row->Control << ": its window is built";
      continue;
    }
    EXPECT_FALSE(Item(row->Control.data())->isEnabled()) << row->Control << ": its window is not built yet";
    // Triggering a disabled item must still load nothing.
    Item(row->Control.data())->trigger();
    EXPECT_EQ(window->Forms().Find(row->Form), nullptr) << row->Control;
  }
  for (const LauncherRow* row : rows) {
    // Registering the form alone enables the item; no refresh is called.
    if (!window->Forms().IsRegistered(row->Form)) RegisterPlain(std::string(row->Form));
    EXPECT_TRUE(Item(row->Control.data())->isEnabled()) << row->Control << ": it comes alive";
  }
  // A locked song: the guarded launchers open nothing.
  CurrentDocument.Info.HasPassword = kTrue;
  PasswordGiven = false;
  for (const LauncherRow* row : rows) {
    if (!row->Guarded) continue;
    Item(row->Control.data())->trigger();
    EXPECT_EQ(window->Forms().Find(row->Form), nullptr) << row->Control << ": not even loaded";
  }
  // Only HasPassword is cleared; PasswordGiven stays false, yet the song is open again.
  CurrentDocument.Info.HasPassword = kFalse;
  for (const LauncherRow* row : rows) {
    modal.clear();
    Item(row->Control.data())->trigger();
    QWidget* form = window->Forms().Find(row->Form);
    ASSERT_NE(form, nullptr) << row->Control;
    if (row->Mode == LaunchMode::Modal) {
      EXPECT_EQ(modal, std::vector<std::string>{std::string(row->Form)}) << row->Control;
      // The modal runner only records the name, so a modal form is loaded but never shown.
      EXPECT_FALSE(form->isVisible()) << row->Control << ": shown by the modal runner only";
    } else {
      EXPECT_TRUE(modal.empty()) << row->Control;
      EXPECT_TRUE(form->isVisible()) << row->Control;
      // A second trigger of a modeless launcher must find the same instance, not make a new one.
      Item(row->Control.data())->trigger();
      EXPECT_EQ(window->Forms().Find(row->Form), form) << row->Control << ": the same window, brought forward";
    }
    EXPECT_EQ(form->parentWidget(), window.get()) << row->Control << ": owned by the main window";
  }
}

// Stand-ins for the windows whose launchers hand them something.
class FakeMidiImport : public QWidget, public MidiImportWindow {
 public:
  // The flags start at {true, false}, the opposite of what the MIDI launcher passes, so the check
  // at the end of its test shows that both were set.
  void SetImportFlags(bool single, bool browse) override { flags = {single, browse}; }
  std::pair<bool, bool> flags{true, false};
};

class FakeAssistant : public QWidget, public PercussionAssistantWindow {
 public:
  // Keeps the twelve notes the launcher hands over, for the percussion assistant test to compare.
  void SetStrings(const std::array<std::int16_t, 12>& notes) override { got = notes; }
  std::array<std::int16_t, 12> got{};
};

class FakeChordManager : public QWidget, public ChordManagerWindow {
 public:
  void mnuSearchChordsInCurrentFile_Click() override { ++searches; }
  int DockSide() const override { return side; }
  // Reports in place only when the caller allows a tolerance of at least 2 and Dock has already
  // run.
  bool DockedInPlace(int, int tolerance) const override { return tolerance >= 2 && inPlace; }
  // Records the side, marks the window in place, then runs onDock, which the docking test uses to
  // call Form_Resize again from inside a layout.
  void Dock(int s) override {
    docked.push_back(s);
    inPlace = true;
    if (onDock) onDock();  // the window system resizing the main window
  }
  int side = 0;
  bool inPlace = false;
  int searches = 0;
  std::vector<int> docked;
  std::function<void()> onDock;
};

TEST_F(Shell, ALayoutDocksAVisibleDockedChordManagerOnceAndOnlyWhenItIsOutOfPlace) {
  window->Forms().Register("frmChordManager", [](QWidget&) { return std::make_unique<FakeChordManager>(); });
  window->Forms().Load("frmChordManager");
  auto* manager = dynamic_cast<FakeChordManager*>(window->Forms().Find("frmChordManager"));
  ASSERT_NE(manager, nullptr);
  manager->side = 2;
  // The manager is loaded but not visible, so a layout must not dock it.
  window->Form_Resize();
  EXPECT_TRUE(manager->docked.empty()) << "a hidden chord manager is left alone";
  // Opening the Chordbook also runs the search of the current song's chords once.
  Item("mnuFileChords")->trigger();
  EXPECT_EQ(manager->searches, 1) << "Chordbook lists the song's chords";
  draws.clear();
  // From here on, each Dock re-enters Form_Resize, as a resize of the main window would.
  manager->onDock = [this] { window->Form_Resize(); };
  window->Form_Resize();
  EXPECT_EQ(manager->docked, std::vector<int>{2});
  // draws records CurrentEdit.RelayoutNeeded at each DrawDocument: the outer and the nested layout
  // both draw with the request still set, so each sees 1.
  EXPECT_EQ(draws, (std::vector<int>{1, 1})) << "the nested layout request is the one under way";
  window->Form_Resize();
  // DockedInPlace now answers true, so the layout leaves the window as it is.
  EXPECT_EQ(manager->docked, std::vector<int>{2}) << "already in place: not docked again";
  manager->side = 0;
  manager->inPlace = false;
  window->Form_Resize();
  // Side 0 means floating: even out of place, the manager is not docked.
  EXPECT_EQ(manager->docked, std::vector<int>{2}) << "a floating chord manager";
}

TEST_F(Shell, TextExportsProposeTheSongsNameAndCancelWritesNothing) {
  // An empty writer function disables the export item.
  window->SetTextExporter("mnuFileExportHTML", {});
  EXPECT_FALSE(Item("mnuFileExportHTML")->isEnabled()) << "no writer";
  std::vector<std::string> written;
  for (const ExportKind& kind : kTextExports) {
    window->SetTextExporter(kind.Control, [&written](const std::string& name) { written.push_back(name); });
    EXPECT_TRUE(Item(kind.Control.data())->isEnabled()) << kind.Control;
  }
  for (const char* path : {"", "/songs/blues.flm"}) {
    // An empty song path proposes no name; "/songs/blues.flm" proposes "/songs/blues" with the
    // export's extension.
    DocumentPath = path;
    for (const ExportKind& kind : kTextExports) {
      written.clear();
      // No file chosen is a cancel: the prompter is asked, but the writer must not run.
      ask.answerSaveFile(std::nullopt);
      Item(kind.Control.data())->trigger();
      const FileQuestion& q = ask.shown().back().file;
      EXPECT_EQ(q.FileName, *path ? "/songs/blues" + std::string(kind.Extension) : "") << kind.Control;
      EXPECT_EQ(q.Filter, kind.Filter);
      EXPECT_TRUE(q.ConfirmOverwrite);
      EXPECT_TRUE(written.empty()) << "cancelled";
      // The chosen name reaches the writer exactly as given.
      ask.answerSaveFile("/out/x" + std::string(kind.Extension));
      Item(kind.Control.data())->trigger();
      EXPECT_EQ(written, std::vector<std::string>{"/out/x" + std::string(kind.Extension)});
    }
  }
  // An export that writes nothing says why.
  window->SetTextExporter("mnuFileExportPDF", [](const std::string&) { throw std::runtime_error("the disk is full"); });
  // The save answer, then OK for the error message that follows it.
  ask.answerSaveFile("/out/x.pdf").answer(PromptAnswer::OK);
  Item("mnuFileExportPDF")->trigger();
  EXPECT_EQ(ask.shown().back().text, "The song could not be exported to /out/x.pdf:\nthe disk is full");
  EXPECT_EQ(ask.shown().back().icon, PromptIcon::Critical);
}

TEST_F(Shell, MidiImportAsksFirstAndLeavesTheSongToTheWindow) {
  window->Forms().Register("kvex_frmMIDIImport", [](QWidget&) {
    auto form = std::make_unique<FakeMidiImport>();
    form->setObjectName("kvex_frmMIDIImport");
    return form;
  });
  CurrentDocument.Info.Title = "Mine";
  // No: the import is refused before its window opens, and the song is untouched.
  ask.answer(PromptAnswer::No);
  Item("mnuFileImportMIDI")->trigger();
  EXPECT_EQ(ask.shown().back().text, window->str_MIDIWillLoseCurrentFile);
  EXPECT_EQ(ask.shown().back().title, window->str_ConfirmationRequired);
  EXPECT_EQ(CurrentDocument.Info.Title, "Mine");
  EXPECT_TRUE(modal.empty());
  // A cursor away from bar 0 shows that the launcher does not reset the song itself.
  CurrentEdit.CursorBar = 1;
  ask.answer(PromptAnswer::Yes);
  Item("mnuFileImportMIDI")->trigger();
  // The window replaces the song only once it has converted the chosen file.
  EXPECT_EQ(CurrentDocument.Info.Title, "Mine");
  EXPECT_EQ(CurrentEdit.CursorBar, 1);
  EXPECT_EQ(modal, std::vector<std::string>{"kvex_frmMIDIImport"});
  auto* import = dynamic_cast<FakeMidiImport*>(window->Forms().Find("kvex_frmMIDIImport"));
  // The launcher asks for a browse (true) over a single file (false).
  EXPECT_EQ(import->flags, (std::pair<bool, bool>{false, true}));
}

TEST_F(Shell, TheMusicGeneratorNeedsChordsAndThePercussionAssistantAPercussionTrack) {
  RegisterPlain("kvex_frmRandomBacking");
  ask.answer(PromptAnswer::OK);
  Item("mnuToolsMusicGenerator")->trigger();
  EXPECT_EQ(ask.shown().back().text, window->str_NeedChordsFirst);
  EXPECT_EQ(ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_TRUE(modal.empty());
  // The chord count is read from the folder; no chord manager is loaded to get it.
  EXPECT_EQ(window->Forms().Find("frmChordManager"), nullptr) << "no chord manager left behind";
  std::filesystem::create_directories(Data() / "My Chords");
  // One file in My Chords is enough to open the generator.
  test::WriteBytes(Data() / "My Chords" / "Am", "x");
  Item("mnuToolsMusicGenerator")->trigger();
  EXPECT_EQ(modal, std::vector<std::string>{"kvex_frmRandomBacking"});

  window->Forms().Register("kvex_frmPercAssTAB", [](QWidget&) { return std::make_unique<FakeAssistant>(); });
  ask.answer(PromptAnswer::OK);
  Item("mnuViewPercAss")->trigger();
  // A track that is not percussion gets an exclamation message, and the assistant is not even
  // loaded.
  EXPECT_EQ(ask.shown().back().text, window->str_NoAssist);
  EXPECT_EQ(ask.shown().back().icon, PromptIcon::Exclamation);
  EXPECT_EQ(window->Forms().Find("kvex_frmPercAssTAB"), nullptr);
  CurrentDocument.Tracks[0].IsPercussion = kTrue;
  CurrentEdit.CursorString = 1;
  auto& drum = CurrentDocument.Tracks[0].Header.PercussionLines[1].DrumNote;
  for (std::size_t k = 0; k < 12; ++k) drum[k] = static_cast<std::int16_t>(40 + k);
  Item("mnuViewPercAss")->trigger();
  auto* assistant = dynamic_cast<FakeAssistant*>(window->Forms().Find("kvex_frmPercAssTAB"));
  ASSERT_NE(assistant, nullptr);
  EXPECT_TRUE(assistant->isVisible());
  // The same slot order as PercussionAssistantNotes: slot 2 first (42), then slot 1 (41), and so
  // on.
  EXPECT_EQ(assistant->got, (std::array<std::int16_t, 12>{42, 41, 43, 44, 46, 48, 50, 40, 45, 49, 51, 47}));
}

TEST_F(Shell, ThePianoAndTheHelpItems) {
  // The virtual fretboard takes the panel place, so the piano starts hidden.
  Item("mnuViewVirtualFretboard")->trigger();
  ASSERT_TRUE(window->picPiano->isHidden());
  CurrentDocument.Info.HasPassword = kTrue;
  PasswordGiven = false;
  Item("mnuViewPiano")->trigger();
  EXPECT_TRUE(window->picPiano->isHidden()) << "behind the edit lock";
  CurrentDocument.Info.HasPassword = kFalse;
  draws.clear();
  Item("mnuViewPiano")->trigger();
  EXPECT_FALSE(window->picPiano->isHidden());
  // The piano replaces the fretboard in the same place, and the switch redraws the song.
  EXPECT_TRUE(window->picFretboard->isHidden());
  EXPECT_FALSE(draws.empty());

  // Help > Contents says why when nothing can be shown: no pages, or nothing to show them with.
  const std::string index = (Data() / "Help" / "index.htm").string();
  ask.answer(PromptAnswer::OK);
  Item("mnuHelpContents")->trigger();
  EXPECT_TRUE(shell.opened.empty()) << "no help pages installed";
  ASSERT_EQ(ask.shown().size(), 1u);
  // The missing index is reported with its full path, and the desktop is never asked.
  EXPECT_EQ(ask.shown().back().text, "The help pages are not installed: " + index + " is missing.");
  std::filesystem::create_directories(Data() / "Help");
  test::WriteBytes(Data() / "Help" / "index.htm", "<html></html>");
  // The desktop now has nothing to open the page with, so a second message names the page the help
  // starts at.
  shell.opens = false;
  ask.answer(PromptAnswer::OK);
  Item("mnuHelpContents")->trigger();
  ASSERT_EQ(ask.shown().size(), 2u);
  EXPECT_EQ(ask.shown().back().text, "The help could not be shown. It starts at " + index + ".");
  shell.opened.clear();
  shell.opens = true;
  Item("mnuHelpContents")->trigger();
  EXPECT_EQ(shell.opened, std::vector<std::string>{index});
  // A successful open adds no message; the count stays at 2.
  EXPECT_EQ(ask.shown().size(), 2u) << "no message when the help opens";

  // With no links in the store, both items start disabled.
  EXPECT_FALSE(Item("mnuHelpWeb")->isEnabled());
  EXPECT_FALSE(Item("mnuHelpTechSupport")->isEnabled());
  store.set("Fretloom4", "Links", "HomePage", "https://fretloom.invalid/");
  store.set("Fretloom4", "Links", "SupportMail", "help@fretloom.invalid");
  // Showing the Help menu reads the links from the store again, which enables the items.
  emit window->Menus().Menu("mnuHelp")->aboutToShow();
  ASSERT_TRUE(Item("mnuHelpWeb")->isEnabled());
  Item("mnuHelpWeb")->trigger();
  Item("mnuHelpTechSupport")->trigger();
  EXPECT_EQ(shell.opened.back(), "mailto:help@fretloom.invalid?Subject=Technical Enquiry");
  // shell.opened was emptied before the last Contents, so index 0 is the help page and index 1 the
  // home page from Help Web.
  EXPECT_EQ(shell.opened[1], "https://fretloom.invalid/");
}

TEST_F(Shell, TheSelectorRowStandsAboveThePanels) {
  const struct {
    const char* name;
    QRect where;
  } rows[] = {{"lblMisc_0", {8, 5, 38, 13}},  {"lblMisc_1", {184, 5, 29, 13}}, {"lblMisc_2", {368, 5, 22, 13}},
              {"cmbPianoDisplay", {48, 5, 129, 21}}, {"cmbScale", {216, 5, 145, 21}}, {"cmbKey", {392, 5, 49, 21}},
              {"imgNextFB", {448, 5, 16, 16}}};
  // Every selector and its label sits at a fixed place inside Picture1.
  for (const auto& r : rows) {
    QWidget* w = window->findChild<QWidget*>(r.name);
    ASSERT_NE(w, nullptr) << r.name;
    EXPECT_EQ(w->geometry(), r.where) << r.name;
    EXPECT_EQ(w->parentWidget(), window->Picture1) << r.name;
  }
  // The selector row is itself a child of picBarFinder.
  EXPECT_EQ(window->Picture1->parentWidget(), window->picBarFinder);
  EXPECT_EQ(window->lblMisc[0]->text(), "Display:");
  EXPECT_EQ(window->cmbPianoDisplay->currentText(), "This Chord");
  EXPECT_EQ(window->cmbKey->currentText(), "A");
  EXPECT_FALSE(window->cmbScale->isEnabled());
  EXPECT_FALSE(window->cmbPianoDisplay->isEditable());
  // The panels start at or below the row's bottom edge, so none lies under the selectors.
  EXPECT_GE(window->picPiano->y(), window->Picture1->height()) << "the panels lie below the row";
}

TEST_F(Shell, EachChoiceRedrawsAndOnlyTheScaleDisplayEnablesTheScaleList) {
  // The order 3, 0, 3, 1, 2 switches the scale list on and off twice.
  for (int display : {3, 0, 3, 1, 2}) {
    draws.clear();
    window->cmbPianoDisplay->setCurrentIndex(display);
    EXPECT_EQ(window->cmbScale->isEnabled(), display == 3) << display;
    // Each change redraws exactly once and hands the focus back to the song view.
    EXPECT_EQ(draws.size(), 1u) << display;
    EXPECT_EQ(window->focusWidget(), window->picDocument);
    EXPECT_EQ(window->Selectors().Display, display);
  }
  // With no key chosen the shift is E's; the Change rule chooses the first entry again.
  window->cmbKey->setCurrentIndex(-1);
  EXPECT_EQ(window->GetKeyOffset(), 0);
  draws.clear();
  // The Change handler selects entry 0, "A", and redraws once.
  window->cmbKey_Change();
  EXPECT_EQ(window->cmbKey->currentText(), "A");
  EXPECT_EQ(draws.size(), 1u);
  // The window's shift matches GetKeyOffset's table, and Selectors().KeyOffset follows each
  // change.
  const int offsets[12] = {5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4};
  for (int i = 0; i < 12; ++i) {
    window->cmbKey->setCurrentIndex(i);
    EXPECT_EQ(window->GetKeyOffset(), offsets[i]) << window->cmbKey->currentText().toStdString();
    EXPECT_EQ(window->Selectors().KeyOffset, offsets[i]);
  }
}

TEST_F(Shell, TheScaleListFollowsTheLibrary) {
  // The fixture's program folder has no scales, so the list starts empty.
  EXPECT_EQ(window->cmbScale->count(), 0) << "an empty library";
  std::filesystem::create_directories(Data() / "My Scales");
  for (const char* name : {"Major", "Blues"}) test::WriteBytes(Data() / "My Scales" / name, "6\n");
  window->PopulateScaleList();
  ASSERT_EQ(window->cmbScale->count(), 2);
  EXPECT_EQ(window->cmbScale->itemText(0), "Blues");
  // The list is sorted, so "Blues" comes first and is selected, and Selectors().Scale follows it.
  EXPECT_EQ(window->cmbScale->currentIndex(), 0);
  EXPECT_EQ(window->Selectors().Scale, "Blues");
  std::filesystem::remove(Data() / "My Scales" / "Blues");
  window->PopulateScaleList();
  EXPECT_EQ(window->cmbScale->count(), 1);
  // After a refill the first remaining name is selected.
  EXPECT_EQ(window->Selectors().Scale, "Major");
}

TEST_F(Shell, ThePictureButtonCyclesThreePicturesButNotDuringPlayback) {
  ASSERT_EQ(window->FretboardLook().FretboardPicture, 0);
  // Clicking the picture button steps through the same cycle as NextFretboardPicture, and the
  // colour changes with each picture.
  const std::pair<int, std::int32_t> expected[] = {{1, 0xFFFFFF}, {2, 0}, {0, 0}};
  for (const auto& [picture, colour] : expected) {
    QTest::mouseClick(window->imgNextFB, Qt::LeftButton);
    EXPECT_EQ(window->FretboardLook().FretboardPicture, picture);
    EXPECT_EQ(window->FretboardLook().FretboardColour, colour);
  }
  window->findChild<QAction*>("mnuSoundPlayFromStart")->trigger();
  ASSERT_TRUE(window->Playback().IsPlaying());
  // While playback runs, a click changes nothing.
  QTest::mouseClick(window->imgNextFB, Qt::LeftButton);
  EXPECT_EQ(window->FretboardLook().FretboardPicture, 0) << "no change while playing";
  // Playback is stopped so it does not outlive the test.
  window->findChild<QAction*>("mnuSoundStop")->trigger();
}

}  // namespace
}  // namespace fl
