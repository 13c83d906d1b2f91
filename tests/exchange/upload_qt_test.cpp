// The upload window: its texts, the three steps, the file list, Save, and the transfer with its
// progress line and result, through an Internet layer that records the puts.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>

#include "exchange/qt/kvex_frmupload.h"
#include "languageconformance.h"
#include "testprompter.h"
#include "uploadtesting.h"

namespace fl {
namespace {

// The file dialog of several files, answered from a script of rounds.
class FilesPrompter : public test::TestPrompter {
 public:
  // Each entry answers one openFiles call, front first; a nullopt entry plays a cancelled dialog.
  std::vector<std::optional<std::vector<std::string>>> rounds;
  // The question is recorded before the script is consulted, so an unscripted call still shows its
  // title and filter. An exhausted script fails the test and answers as a cancel.
  std::optional<std::vector<std::string>> openFiles(const FileQuestion& question) override {
    questions.push_back(question);
    if (rounds.empty()) {
      ADD_FAILURE() << "an unscripted file dialog";
      return std::nullopt;
    }
    // The front round is copied before it is erased, so rounds are answered in the order they were
    // scripted.
    auto round = rounds.front();
    rounds.erase(rounds.begin());
    return round;
  }
  std::vector<FileQuestion> questions;
};

// Holds the kept settings, the scripted services and the logs of the window's callbacks. A window
// built from it reaches all of these through Context, and Save writes the four boxes back into
// address, user, password and binary.
struct UploadWindow {
  std::string address = "ftp.example.com";
  std::string user = "jo";
  std::string password = "kept secret";
  // 1 selects a binary transfer at load; any other value selects Option1, the ASCII choice, as the
  // test with 7 shows.
  std::uint8_t binary = 1;
  FilesPrompter ask;
  test::RecordingInternet net;
  // One entry per call of the enable callback, in call order.
  std::vector<bool> mainEnabled;
  // Counts calls of the layout callback, which a window makes when it closes.
  int resizes = 0;
  // Held by pointer so a test can change the settings above and then build a new window, because
  // the window reads them only at load.
  std::unique_ptr<kvex_frmUpload> window;

  // The texts are set after Form_Load, so they replace whatever the load put there, and
  // expectations do not depend on the language file.
  UploadWindow() {
    window = std::make_unique<kvex_frmUpload>(nullptr, Context());
    window->Form_Load();
    window->str_pleaseSpecifyServer = "no server";
    window->str_pleaseChooseAfile = "no file";
    window->str_Error = "Error";
    window->str_UploadingFile = "Uploading file";
    window->str_Of = "of";
    window->str_GoodUpload = "all sent";
    window->str_BadUpload = "not all sent";
    window->str_Done = "Done";
    window->str_UploadTo = "Upload to";
  }
  // The lambdas capture this, so the fixture must outlive every window built from the context this
  // returns.
  UploadContext Context() {
    return UploadContext{{address, user, password, binary},
                         ask,
                         &net,
                         [this](bool on) { mainEnabled.push_back(on); },
                         [this] { ++resizes; }};
  }
  kvex_frmUpload& w() { return *window; }
  // Returns the row texts in row order, so the visible names and the hidden paths can be compared
  // row by row.
  std::vector<std::string> Items(QListWidget* list) const {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
    return items;
  }
};

TEST(kvex_frmUpload, TakesItsTextsFromTheLanguageFile) {
  LanguageConformanceOptions options;
  // Without this exception the check would flag the caption, which load builds from the stored
  // address rather than taking it from the language file.
  options.exceptions.push_back(
      {1591, "", "filling the address box at load runs txtServerAddress_Change, which sets the caption from "
                 "str_UploadTo and the stored address"});
  ExpectLanguageConformance(
      "kvex_frmUpload",
      [] {
        // Deliberately never freed, so the captured fixture stays valid for every window the
        // conformance check builds and keeps.
        static UploadWindow* keep = new UploadWindow;  // the settings and services outlive every window opened
        auto window = std::make_unique<kvex_frmUpload>(nullptr, keep->Context());
        window->Form_Load();
        return window;
      },
      options);
  // Without a stored address the caption is the language file's.
  UploadWindow empty;
  // The address is cleared and then the window is rebuilt, because the constructor's window was
  // already loaded with the address filled in.
  empty.address.clear();
  empty.window = std::make_unique<kvex_frmUpload>(nullptr, empty.Context());
  empty.window->Form_Load();
  EXPECT_EQ(empty.w().windowTitle(), "Upload");
}

TEST(kvex_frmUpload, StartsFromTheKeptDetailsAndSaveKeepsTheBoxes) {
  UploadWindow v;
  kvex_frmUpload& w = v.w();
  EXPECT_EQ(w.Step(), 0);
  EXPECT_EQ(w.txtServerAddress->text(), "ftp.example.com");
  EXPECT_EQ(w.txtUsername->text(), "jo");
  EXPECT_EQ(w.txtPassword->text(), "kept secret");
  EXPECT_EQ(w.txtPassword->echoMode(), QLineEdit::Password) << "the password is never shown";
  // The mask must be '*', as well as the echo mode being Password.
  EXPECT_EQ(w.txtPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, w.txtPassword), '*');
  EXPECT_TRUE(w.optBinary->isChecked());
  EXPECT_FALSE(w.cmdPrev->isEnabled());
  // List2 holds the full path behind each name shown in List1, row for row.
  EXPECT_TRUE(w.List2->isHidden());

  // Setting the text runs the change handler, so the caption follows at once and uses the
  // str_UploadTo set by the fixture.
  w.txtServerAddress->setText("files.example.org");
  EXPECT_EQ(w.windowTitle(), "Upload to files.example.org");
  w.txtPassword->setText("new one");
  w.Option1->setChecked(true);
  EXPECT_EQ(v.address, "ftp.example.com") << "nothing is kept before Save";
  // Command1_Click is Save. It is the only step that writes the boxes back, and the ASCII choice
  // is kept as binary 0.
  w.Command1_Click();
  EXPECT_EQ(v.address, "files.example.org");
  EXPECT_EQ(v.user, "jo");
  EXPECT_EQ(v.password, "new one");
  EXPECT_EQ(v.binary, 0);

  // A fresh fixture is needed: the window must be rebuilt after binary is changed, because it
  // reads the value only at load.
  UploadWindow ascii;
  ascii.binary = 7;
  ascii.window = std::make_unique<kvex_frmUpload>(nullptr, ascii.Context());
  ascii.window->Form_Load();
  EXPECT_TRUE(ascii.w().Option1->isChecked()) << "anything but 1 is an ASCII transfer";
}

TEST(kvex_frmUpload, StepsGoForwardOnlyWithAnAddressAndBack) {
  UploadWindow v;
  kvex_frmUpload& w = v.w();
  w.txtServerAddress->setText("");
  // The OK answer is scripted before the click, because an empty address raises a message box that
  // needs an answer.
  v.ask.answer(PromptAnswer::OK);
  w.cmdNext_Click();
  EXPECT_EQ(w.Step(), 0);
  ASSERT_EQ(v.ask.shown().size(), 1u);
  EXPECT_EQ(v.ask.shown()[0].text, "no server");
  EXPECT_EQ(v.ask.shown()[0].title, "Error");
  EXPECT_EQ(v.ask.shown()[0].icon, PromptIcon::Exclamation);

  // Only an empty text blocks the step. Three spaces are accepted and move to step index 1.
  w.txtServerAddress->setText("   ");
  w.cmdNext_Click();
  EXPECT_EQ(w.Step(), 1) << "blanks pass: the text itself is tested";
  // Command2_Click goes back one step.
  w.Command2_Click();
  EXPECT_EQ(w.Step(), 0);
}

TEST(kvex_frmUpload, TheFileListTakesRoundsDeletesTheSelectedEntryAndClears) {
  UploadWindow v;
  kvex_frmUpload& w = v.w();
  // Three rounds, one per click: two files, one file, then a cancel.
  v.ask.rounds = {std::vector<std::string>{"/home/jo/a.flm", "/home/jo/b.flm"},
                  std::vector<std::string>{"/mnt/usb/c.flm"}, std::nullopt};
  w.Command4_Click();
  w.Command4_Click();
  w.Command4_Click();  // cancelled: nothing added
  ASSERT_EQ(v.ask.questions.size(), 3u);
  EXPECT_EQ(v.ask.questions[0].Title, "Select File(s)...");
  EXPECT_EQ(v.ask.questions[0].Filter, "Fretloom Music|*.flm|All Files|*.*");
  // Each name is the part after the last '/', and the rows of both lists line up.
  EXPECT_EQ(v.Items(w.List1), (std::vector<std::string>{"a.flm", "b.flm", "c.flm"}));
  EXPECT_EQ(v.Items(w.List2), (std::vector<std::string>{"/home/jo/a.flm", "/home/jo/b.flm", "/mnt/usb/c.flm"}));

  w.List1->clearSelection();
  w.Command6_Click();
  EXPECT_EQ(w.List1->count(), 3) << "Delete without a selected entry";
  // Making row 1 current also selects it. Delete then removes the same row from both lists, which
  // keeps names and paths aligned.
  w.List1->setCurrentRow(1);
  w.Command6_Click();
  EXPECT_EQ(v.Items(w.List1), (std::vector<std::string>{"a.flm", "c.flm"}));
  EXPECT_EQ(v.Items(w.List2), (std::vector<std::string>{"/home/jo/a.flm", "/mnt/usb/c.flm"}));
  // Command5_Click empties both lists together.
  w.Command5_Click();
  EXPECT_EQ(w.List1->count(), 0);
  EXPECT_EQ(w.List2->count(), 0);
}

TEST(kvex_frmUpload, DeleteRemovesTheSelectedEntryWhereverTheCurrentOneIs) {
  // Ctrl and the arrow keys move the current entry without selecting it.
  UploadWindow v;
  kvex_frmUpload& w = v.w();
  v.ask.rounds = {std::vector<std::string>{"/a/one.flm", "/b/two.flm", "/c/three.flm"}};
  w.Command4_Click();
  // The current row is 0 but only row 2 is selected. Delete goes by the selection, so three.flm
  // goes, not one.flm.
  w.List1->setCurrentRow(0);
  w.List1->clearSelection();
  w.List1->item(2)->setSelected(true);
  ASSERT_EQ(w.List1->currentRow(), 0);
  w.Command6_Click();
  EXPECT_EQ(v.Items(w.List1), (std::vector<std::string>{"one.flm", "two.flm"}));
  EXPECT_EQ(v.Items(w.List2), (std::vector<std::string>{"/a/one.flm", "/b/two.flm"}));
}

TEST(kvex_frmUpload, TheTransferSendsEveryFileWithTheBoxesAndEndsWithItsResult) {
  UploadWindow v;
  kvex_frmUpload& w = v.w();
  w.txtServerAddress->setText("typed.example.com");
  // Steps forward to index 1, where the file list and the upload button are.
  w.cmdNext_Click();
  v.ask.answer(PromptAnswer::OK);
  // Command3_Click uploads. With an empty list it only raises a Critical message and stays on step
  // 1 without a put.
  w.Command3_Click();  // no file yet
  EXPECT_EQ(v.ask.shown().back().text, "no file");
  EXPECT_EQ(v.ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_EQ(w.Step(), 1);
  EXPECT_TRUE(v.net.puts.empty());

  // The same path appears twice and is sent twice, as a later expectation checks.
  v.ask.rounds = {std::vector<std::string>{"/a/one.flm", "/b/two.flm", "/a/one.flm"}};
  w.Command4_Click();
  w.txtUsername->setText("typed user");
  w.txtPassword->setText("typed password");
  w.Option1->setChecked(true);
  v.net.failing = {"two.flm"};
  std::vector<std::string> progress;
  std::vector<bool> windowEnabled;
  // Runs inside each put and captures the progress label and whether the window is enabled at that
  // moment.
  v.net.duringPut = [&] {
    progress.push_back(w.Label2[4]->text().toStdString());
    windowEnabled.push_back(w.isEnabled());
  };
  v.ask.answer(PromptAnswer::OK);
  w.Command3_Click();

  // The file index shown counts from 1, and the total is the number of files: three files give "1
  // of 3" through "3 of 3".
  EXPECT_EQ(progress, (std::vector<std::string>{"Uploading file 1 of 3...", "Uploading file 2 of 3...",
                                                "Uploading file 3 of 3..."}));
  EXPECT_EQ(windowEnabled, (std::vector<bool>{false, false, false}));
  // The main window is disabled once before the first file and enabled once after the last, not
  // once per file.
  EXPECT_EQ(v.mainEnabled, (std::vector<bool>{false, true}));
  ASSERT_EQ(v.net.puts.size(), 3u) << "the files after the failed one are still sent";
  EXPECT_EQ(v.net.puts[1].local, "/b/two.flm");
  EXPECT_EQ(v.net.puts[2].remote, "one.flm") << "the same file twice goes twice";
  for (const auto& put : v.net.puts) {
    EXPECT_EQ(put.login.Server, "typed.example.com");
    EXPECT_EQ(put.login.User, "typed user");
    EXPECT_EQ(put.login.Password, "typed password") << "the boxes, not the kept settings";
    // Option1 is checked, so every put carries the ASCII mode: 1 plus the same constant that
    // UploadMode(false) returns.
    EXPECT_EQ(put.mode, 1 + 0x04000000);
  }
  EXPECT_EQ(v.ask.shown().back().text, "not all sent");
  EXPECT_EQ(v.ask.shown().back().title, "Error");
  EXPECT_EQ(v.ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_EQ(v.password, "kept secret") << "an upload without Save keeps the settings";
  EXPECT_TRUE(w.isEnabled());
  EXPECT_TRUE(w.isHidden()) << "the window closes";
  EXPECT_EQ(v.resizes, 1) << "closing lays the main window out again";

  // A second window keeps the kept binary value of 1, so it sends with mode 0 plus the constant
  // and ends with the Information result.
  UploadWindow good;
  good.ask.rounds = {std::vector<std::string>{"/a/one.flm"}};
  // The kept address fills the box at load, so Next passes without typing one.
  good.w().cmdNext_Click();
  good.w().Command4_Click();
  good.ask.answer(PromptAnswer::OK);
  good.w().Command3_Click();
  EXPECT_EQ(good.ask.shown().back().text, "all sent");
  EXPECT_EQ(good.ask.shown().back().title, "Done");
  EXPECT_EQ(good.ask.shown().back().icon, PromptIcon::Information);
  EXPECT_EQ(good.net.puts[0].mode, 0 + 0x04000000);
}

TEST(kvex_frmUpload, NeitherTheFrameNorEscapeEndsTheWindowWhileTheFilesGo) {
  // Messages are processed before each file, so a close can come in between two files; the
  // window stays on step 3 until every file is tried, and closes once.
  UploadWindow v;
  kvex_frmUpload& w = v.w();
  // The window is shown so that isVisible and a close from the frame mean something.
  w.show();
  v.ask.rounds = {std::vector<std::string>{"/a/one.flm", "/a/two.flm", "/a/three.flm"}};
  w.cmdNext_Click();
  w.Command4_Click();
  std::vector<bool> shown;
  v.net.duringPut = [&] {
    // Checks, at each put, that the window is still visible and still on step index 2, the third
    // step.
    shown.push_back(w.isVisible() && w.Step() == 2);
    // During the first put a close comes from the frame. During the second, Escape and a direct
    // reject() come, to cover both routes out of the window.
    if (v.net.puts.size() == 1) {
      QCloseEvent frame;
      QCoreApplication::sendEvent(&w, &frame);
    }
    if (v.net.puts.size() == 2) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(&w, &escape);
      w.reject();
    }
  };
  v.ask.answer(PromptAnswer::OK);
  w.Command3_Click();
  // Every put saw the window still open on the third step, although two attempts to close it came
  // in between.
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(v.net.puts.size(), 3u);
  EXPECT_EQ(v.ask.shown().back().text, "all sent");
  EXPECT_TRUE(w.isHidden());
  // One layout callback means the window closed exactly once, after the result message.
  EXPECT_EQ(v.resizes, 1) << "the window closed once, after the result";

  // On steps 1 and 2 the frame closes it as before.
  UploadWindow idle;
  idle.w().show();
  // With no transfer running, the frame's close is accepted, and it runs the layout callback once.
  QCloseEvent frame;
  QCoreApplication::sendEvent(&idle.w(), &frame);
  EXPECT_TRUE(idle.w().isHidden());
  EXPECT_EQ(idle.resizes, 1);
}

}  // namespace
}  // namespace fl
