// The wizard of setup, the never-shown form of uninstall, and the backdrop.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "install/qt/dirlistbox.h"
#include "install/qt/form1.h"
#include "install/qt/frmgradient.h"
#include "install/qt/frmmain.h"
#include "install/wizard.h"
#include "installfixture.h"
#include "testprompter.h"

namespace fl {
namespace {

using installtest::InstallWorld;
namespace fs = std::filesystem;

// Counts the visible progress segments, which grow page by page: 3, 8, 14, 21, then 45.
int LitSegments(const setup::frmMain& w) {
  int lit = 0;
  for (const QLabel* bit : w.imgBit) lit += bit->isHidden() ? 0 : 1;
  return lit;
}

// A stub stands in for the installation: it records each call, sends one status, rewrites dir the
// way RunInstallation does, and returns report, which a test may fill in beforehand.
class Wizard : public InstallWorld {
 protected:
  struct Call {
    std::string dir;
    InstallOptions options;
  };
  setup::frmMainServices Services() {
    setup::frmMainServices s;
    s.prompter = &prompter;
    // The second drive points at a folder that does not exist, which produces the "not ready"
    // prompt.
    s.Drives = {{"home", folders.Home}, {"gone", root_ / "no such drive"}};
    s.Install = [this](std::string& dir, const InstallOptions& options, const std::function<void(const std::string&)>& status) {
      calls.push_back({dir, options});
      status("Installing Program File...");
      dir = InstallFolderOf(dir);
      return report;
    };
    s.StartProgram = [this](const std::string& program) { started.push_back(program); };
    s.EndProgram = [this] { ++ended; };
    return s;
  }
  std::string Title(const setup::frmMain& w) const { return w.lblTitle->text().toStdString(); }

  test::TestPrompter prompter;
  std::vector<Call> calls;
  InstallReport report;
  std::vector<std::string> started;
  int ended = 0;
};

TEST_F(Wizard, LeadsThroughItsPagesToTheInstallationAndStartsTheProgram) {
  fs::create_directories(folders.Home / "Programs");
  setup::frmMain w(Services());
  w.Form_Load();
  EXPECT_EQ(w.objectName(), "frmMain");
  EXPECT_EQ(w.windowTitle(), "Fretloom 4 Installation");
  EXPECT_EQ(w.CurrentPage(), 0);
  EXPECT_EQ(Title(w), "Welcome to Fretloom 4 Installation");
  EXPECT_EQ(LitSegments(w), 3);
  EXPECT_FALSE(w.cmdPrev[0]->isEnabled());
  EXPECT_EQ(w.InstallDir, folders.Home.string());

  w.cmdNext[0]->click();
  EXPECT_EQ(w.CurrentPage(), 1);
  EXPECT_EQ(Title(w), "Terms and Conditions of Use");
  EXPECT_EQ(LitSegments(w), 8);
  EXPECT_FALSE(w.cmdNext[1]->isEnabled());
  EXPECT_TRUE(w.txtEula->isReadOnly());
  // Toggling Check1 turns Next on page 1 on and off.
  w.Check1->click();
  EXPECT_TRUE(w.cmdNext[1]->isEnabled());
  w.Check1->click();
  EXPECT_FALSE(w.cmdNext[1]->isEnabled());
  w.Check1->click();
  // Going back keeps the agreement.
  w.cmdPrev[1]->click();
  EXPECT_EQ(w.CurrentPage(), 0);
  EXPECT_EQ(LitSegments(w), 3);
  w.cmdNext[0]->click();
  EXPECT_TRUE(w.Check1->isChecked());
  EXPECT_TRUE(w.cmdNext[1]->isEnabled());

  w.cmdNext[1]->click();
  EXPECT_EQ(w.CurrentPage(), 2);
  EXPECT_EQ(Title(w), "Specify Installation Directory");
  EXPECT_EQ(LitSegments(w), 14);
  // Double-clicking (activating) a folder makes it the chosen folder.
  QListWidgetItem* programs = nullptr;
  for (int i = 0; i < w.Dir2->count(); ++i)
    if (setup::DirListBox::FolderOf(w.Dir2->item(i)) == folders.Home / "Programs") programs = w.Dir2->item(i);
  ASSERT_NE(programs, nullptr);
  // Emitting itemActivated directly stands in for a double-click.
  emit w.Dir2->itemActivated(programs);
  EXPECT_EQ(w.InstallDir, (folders.Home / "Programs").string());

  w.cmdNext[2]->click();
  EXPECT_EQ(w.CurrentPage(), 3);
  EXPECT_EQ(Title(w), "Installation Options");
  EXPECT_EQ(LitSegments(w), 21);
  // All options start checked. Unchecking Check2 and Check5 turns off DesktopShortcut and
  // AssociateFl4 and leaves AssociateFlm on.
  EXPECT_TRUE(w.Check2->isChecked() && w.Check4->isChecked() && w.Check5->isChecked());
  w.Check2->click();
  w.Check5->click();

  w.cmdNext[3]->click();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].dir, (folders.Home / "Programs").string());
  EXPECT_FALSE(calls[0].options.DesktopShortcut);
  EXPECT_TRUE(calls[0].options.AssociateFlm);
  EXPECT_FALSE(calls[0].options.AssociateFl4);
  EXPECT_EQ(w.lblStatus->text(), "Installing Program File...");
  // The wizard goes from page 3 straight to page 5 once installation returns.
  EXPECT_EQ(w.CurrentPage(), 5);
  EXPECT_EQ(Title(w), "Installation Complete");
  EXPECT_EQ(LitSegments(w), 45);
  EXPECT_EQ(w.lblMisc[7]->text(), "Fretloom has been installed successfully. Would you like to launch it now?");

  w.cmdYes->click();
  EXPECT_EQ(started, std::vector<std::string>{(folders.Home / "Programs/Fretloom 4.0.4/fl404").string()});
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(Wizard, TellsOnTheLastPageWhatCouldNotBeWritten) {
  report.Failures = {{"/x/Fretloom 4.0.4/fl404", "Permission denied"}};
  setup::frmMain w(Services());
  w.Form_Load();
  // Calling the handler directly skips the earlier pages.
  w.cmdNext_Click(3);
  EXPECT_EQ(w.lblMisc[7]->text().toStdString(), CompletionText(report));
  w.cmdNo->click();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(ended, 1);
}

TEST_F(Wizard, AnUnreadyDriveOrNoFolderKeepsTheFolderPage) {
  setup::frmMain w(Services());
  w.Form_Load();
  w.cmdNext_Click(0);
  w.cmdNext_Click(1);
  // The prompter's answer is queued before the prompt that will consume it.
  prompter.answer(PromptAnswer::OK);
  w.Drive2->setCurrentIndex(1);
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].text, "The device is not ready.");
  EXPECT_EQ(prompter.shown()[0].title, "Fretloom 4 Setup");
  EXPECT_EQ(prompter.shown()[0].icon, PromptIcon::Critical);
  EXPECT_FALSE(w.cmdNext[2]->isEnabled());
  EXPECT_EQ(w.InstallDir, folders.Home.string());
  w.Drive2->setCurrentIndex(0);
  EXPECT_TRUE(w.cmdNext[2]->isEnabled());

  w.InstallDir.clear();
  prompter.answer(PromptAnswer::OK);
  w.cmdNext_Click(2);
  ASSERT_EQ(prompter.shown().size(), 2u);
  EXPECT_EQ(prompter.shown()[1].text, "Please specify an installation directory.");
  EXPECT_EQ(prompter.shown()[1].title, "Error");
  EXPECT_EQ(w.CurrentPage(), 2);

  // A folder the desktop could not start the program from is refused before anything is written.
  w.InstallDir = folders.Home.string() + "/50% off";
  prompter.answer(PromptAnswer::OK);
  w.cmdNext_Click(2);
  ASSERT_EQ(prompter.shown().size(), 3u);
  EXPECT_EQ(prompter.shown()[2].text.rfind("The desktop cannot start a program from a folder whose path holds \"%\"", 0), 0u)
      << prompter.shown()[2].text;
  EXPECT_EQ(w.CurrentPage(), 2);
}

TEST_F(Wizard, ClosingAsksFirstAndNoKeepsTheWizard) {
  setup::frmMain w(Services());
  w.Form_Load();
  w.show();
  prompter.answer(PromptAnswer::No);
  // close() returns false when the answer is No, and ended stays 0.
  EXPECT_FALSE(w.close());
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(prompter.shown().back().text, "Are you sure you want to cancel setup?");
  EXPECT_EQ(prompter.shown().back().title, "Confirmation Required");
  EXPECT_EQ(prompter.shown().back().buttons, PromptButtons::YesNo);
  prompter.answer(PromptAnswer::Yes);
  EXPECT_TRUE(w.close());
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Wizard, InstallsForRealThroughItsPages) {
  setup::frmMainServices s = Services();
  const InstallEnvironment environment = Environment();
  // Runs the real installation with the fixture's environment. The lambda captures environment by
  // reference, and environment lives until the test ends.
  s.Install = [&](std::string& dir, const InstallOptions& options, const std::function<void(const std::string&)>& status) {
    return RunInstallation(dir, options, environment, status);
  };
  setup::frmMain w(std::move(s));
  w.Form_Load();
  // Clicks Next on pages 0 to 3, accepting the terms on page 1 so Next is enabled there.
  for (int page = 0; page < 4; ++page) {
    if (page == 1) w.Check1->click();
    w.cmdNext[page]->click();
  }
  EXPECT_EQ(w.CurrentPage(), 5);
  EXPECT_EQ(w.lblStatus->text(), "Creating Shortcut(s)...");
  EXPECT_EQ(w.lblMisc[7]->text(), "Fretloom has been installed successfully. Would you like to launch it now?");
  EXPECT_TRUE(fs::exists(InstallFolder() / "fl404"));
  EXPECT_EQ(settings.get("FL4", "INSTALLATION", "DIRECTORY", ""), InstallFolder().string());
  w.cmdYes->click();
  EXPECT_EQ(started, std::vector<std::string>{(InstallFolder() / "fl404").string()});
}

TEST(DirListBox, ListsTheWayDownAndTheSubFoldersAndRefusesWhatIsNoFolder) {
  const fs::path base = fs::temp_directory_path() / ("fl-dirlist-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "b");
  fs::create_directories(base / "A");
  fs::create_directories(base / ".hidden");
  installtest::WriteText(base / "file.txt", "x");
  setup::DirListBox box;
  int changes = 0;
  QObject::connect(&box, &setup::DirListBox::Change, [&] { ++changes; });
  // A trailing separator is accepted, and Path() returns the folder without it.
  ASSERT_TRUE(box.setPath(base.string() + "/"));
  EXPECT_EQ(box.Path(), base);
  EXPECT_EQ(changes, 1);
  std::vector<fs::path> listed;
  for (int i = 0; i < box.count(); ++i) listed.push_back(setup::DirListBox::FolderOf(box.item(i)));
  std::vector<fs::path> expected;
  // Ancestors from the root down to base come first, then the subfolders in the order A, b,
  // .hidden. Hidden folders are listed, and the plain file is not.
  for (fs::path p = base; ; p = p.parent_path()) {
    expected.insert(expected.begin(), p);
    if (p == p.parent_path()) break;
  }
  for (const char* child : {"A", "b", ".hidden"}) expected.push_back(base / child);
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(setup::DirListBox::FolderOf(box.currentItem()), base);

  // A file, a missing folder or a relative path is refused; Path() stays the same and Change is
  // not emitted again.
  EXPECT_FALSE(box.setPath(base / "file.txt"));
  EXPECT_FALSE(box.setPath(base / "missing"));
  EXPECT_FALSE(box.setPath("relative"));
  EXPECT_EQ(box.Path(), base);
  EXPECT_EQ(changes, 1);
  fs::remove_all(base);
}

TEST(UninstallForm, AsksFirstAndTellsWhatCameOfIt) {
  struct Case {
    PromptAnswer answer;
    UninstallReport report;
    PromptIcon icon;
  };
  UninstallReport removed;
  removed.What = UninstallReport::Outcome::Removed;
  UninstallReport failed = removed;
  failed.Failures = {{"/h/Fretloom 4.0.4/fl404", "Permission denied"}};
  // No skips the uninstall. Yes runs it once and shows a closing prompt whose icon depends on the
  // report: Information for removed with no failures, Exclamation for failures or for a default
  // report.
  const Case cases[] = {{PromptAnswer::No, removed, PromptIcon::None},
                        {PromptAnswer::Yes, removed, PromptIcon::Information},
                        {PromptAnswer::Yes, failed, PromptIcon::Exclamation},
                        {PromptAnswer::Yes, UninstallReport{}, PromptIcon::Exclamation}};
  for (const Case& c : cases) {
    test::TestPrompter prompter;
    prompter.answer(c.answer);
    // The second answer acknowledges the closing prompt.
    if (c.answer == PromptAnswer::Yes) prompter.answer(PromptAnswer::OK);
    int runs = 0;
    uninstall::Form1Services s;
    s.prompter = &prompter;
    s.Uninstall = [&] {
      ++runs;
      return c.report;
    };
    uninstall::Form1 form(std::move(s));
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.windowTitle(), "FL371");
    form.Form_Load();
    // The form stays hidden, and only its prompts appear.
    EXPECT_FALSE(form.isVisible());
    ASSERT_GE(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.shown()[0].text, "Are you sure you want to remove Fretloom 4.0.4?");
    EXPECT_EQ(prompter.shown()[0].title, "Confirmation Required");
    EXPECT_EQ(prompter.shown()[0].icon, PromptIcon::Question);
    if (c.answer == PromptAnswer::No) {
      EXPECT_EQ(runs, 0);
      EXPECT_EQ(prompter.shown().size(), 1u);
      continue;
    }
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(prompter.shown().size(), 2u);
    EXPECT_EQ(prompter.shown()[1].text, UninstallClosingText(c.report));
    EXPECT_EQ(prompter.shown()[1].title, "Done");
    EXPECT_EQ(prompter.shown()[1].icon, c.icon);
  }
}

TEST(Backdrop, PaintsTheStretchedStripTheTitleAndTwoRules) {
  const QImage strip = setup::frmGradient::ColourStrip();
  ASSERT_EQ(strip.size(), QSize(1000, 1));
  EXPECT_EQ(strip.pixelColor(0, 0), QColor(0, 51, 153));
  EXPECT_EQ(strip.pixelColor(999, 0), QColor(0, 153, 204));
  // Worked example: 1000 × 800 / 14000 ≈ 57, so the right edge samples near strip column 57, whose
  // green is 51 + 102 × 57 / 999 ≈ 56.8, checked within 1.5.
  const QImage image = setup::frmGradient::PaintBackdrop(strip, QSize(800, 600));
  // 800 pixels show the first 800 / (800 × 15 + 2000) of the strip.
  EXPECT_EQ(image.pixelColor(2, 300), QColor(0, 51, 153));
  const QColor right = image.pixelColor(799, 300);
  EXPECT_NEAR(right.green(), 51 + 102 * 57 / 999.0, 1.5);
  // The two rules are row 60 (white) and row 61 (black).
  EXPECT_EQ(image.pixelColor(400, 61), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(400, 60), QColor(Qt::white));
  int white = 0, black = 0;
  // Counts title pixels in the upper-left area: white for the text, black for its shadow.
  for (int y = 20; y < 55; ++y)
    for (int x = 5; x < 260; ++x) {
      const QColor c = image.pixelColor(x, y);
      white += c == QColor(Qt::white);
      black += c == QColor(Qt::black);
    }
  EXPECT_GT(white, 100);  // the title
  EXPECT_GT(black, 20);   // its shadow
}

}  // namespace
}  // namespace fl
