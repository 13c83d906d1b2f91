// The two dialogs that keys reach: the edit password prompt and the beat-text dialog.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/kvex_frmpassword.h"
#include "dialogs/kvex_frmtext.h"
#include "document/model.h"
#include "editing/password.h"
#include "languageconformance.h"
#include "platform/settingsstore.h"
#include "testprompter.h"

namespace fl {
namespace {

// The song info, the flag and the prompter are static so that they outlive the factory call while
// the returned window is still in use; Form_Load runs before the window is handed back so that its
// texts are already loaded when they are checked.
TEST(kvex_frmPassword, TakesItsTextsFromTheLanguageFile) {
  ExpectLanguageConformance("kvex_frmPassword", [] {
    static SongInfo info;
    static bool given = false;
    static test::TestPrompter ask;
    auto window = std::make_unique<kvex_frmPassword>(nullptr, info, given, ask);
    window->Form_Load();
    return window;
  });
}

// As with the password prompt, the document and edit state are static so that they outlive the
// factory; the empty callback takes the place of the redraw that the fixture below counts.
TEST(kvex_frmText, TakesItsTextsFromTheLanguageFile) {
  ExpectLanguageConformance("kvex_frmText", [] {
    static Document doc;
    static EditState edit;
    auto window = std::make_unique<kvex_frmText>(nullptr, doc, edit, [] {});
    window->Form_Load();
    return window;
  });
}

// Each case names what the song stores, what is typed and which button is pressed, then gives the
// expected flag and the icon of the one expected message box.
struct PasswordCase {
  const char* name;
  const char* stored;  // the password the song was given (its digest is stored); nullptr: an empty value
  const char* typed;
  bool cancel;
  bool given;
  PromptIcon box;  // None: no box
};

// The flag starts opposite to its expected value, so every check proves that the prompt wrote it;
// the prompter is given an OK answer only when a box is expected.
TEST(kvex_frmPassword, OkTestsTheEntryOnceAndCancelRefuses) {
  const PasswordCase cases[] = {
      {"the right entry", "Open Sesame", "Open Sesame", false, true, PromptIcon::Information},
      {"another letter case", "Open Sesame", "open sesame", false, false, PromptIcon::Critical},
      {"a trailing blank counts", "Open Sesame", "Open Sesame ", false, false, PromptIcon::Critical},
      {"an empty stored value: the empty entry", nullptr, "", false, true, PromptIcon::Information},
      {"an empty stored value: anything else", nullptr, "x", false, false, PromptIcon::Critical},
      {"Cancel, even with the right entry typed", "Open Sesame", "Open Sesame", true, false, PromptIcon::None},
  };
  for (const PasswordCase& c : cases) {
    SCOPED_TRACE(c.name);
    SongInfo info;
    info.HasPassword = kTrue;
    info.Password = c.stored ? MakePasswordDigest(c.stored) : "";
    bool given = !c.given;  // the prompt always decides
    test::TestPrompter ask;
    if (c.box != PromptIcon::None) ask.answer(PromptAnswer::OK);
    kvex_frmPassword prompt(nullptr, info, given, ask);
    prompt.Form_Load();
    // These texts are set after Form_Load, which would otherwise fill them from the language file,
    // so the box can be compared with short known values.
    prompt.str_mayNowEdit = "now";
    prompt.str_mayNotEdit = "not";
    prompt.str_Password = "Password";
    QTest::keyClicks(prompt.Text1, c.typed);
    QTest::mouseClick(c.cancel ? prompt.Command2 : prompt.Command1, Qt::LeftButton);
    EXPECT_EQ(given, c.given);
    EXPECT_EQ(prompt.result(), c.cancel ? QDialog::Rejected : QDialog::Accepted) << "the window closes";
    // Both OK and Cancel clear the entry before the window closes.
    EXPECT_TRUE(prompt.Text1->text().isEmpty()) << "the entry does not stay in the window";
    if (c.box == PromptIcon::None) {
      EXPECT_TRUE(ask.shown().empty());
    } else {
      ASSERT_EQ(ask.shown().size(), 1u);
      EXPECT_EQ(ask.shown()[0].icon, c.box);
      EXPECT_EQ(ask.shown()[0].text, c.box == PromptIcon::Information ? "now" : "not");
      EXPECT_EQ(ask.shown()[0].title, "Password");
      // The typed password never appears in the box text.
      EXPECT_EQ(ask.shown()[0].text.find("Sesame"), std::string::npos);
    }
  }
}

TEST(kvex_frmPassword, TheEntryIsMaskedAndTakesThirtyCharacters) {
  SongInfo info;
  bool given = false;
  test::TestPrompter ask;
  kvex_frmPassword prompt(nullptr, info, given, ask);
  prompt.Form_Load();
  EXPECT_EQ(prompt.Text1->echoMode(), QLineEdit::Password);
  // Thirty-five characters are typed and only thirty are kept.
  QTest::keyClicks(prompt.Text1, QString(35, 'a'));
  EXPECT_EQ(prompt.Text1->text().size(), 30);
  // Closing by the frame (Escape does the same) leaves the flag as it was.
  prompt.reject();
  EXPECT_FALSE(given);
}

// Builds a fresh song whose first beat reads "Intro", clears RelayoutNeeded so that a later 1
// shows the dialog asked for a layout, and counts each redraw through the callback.
class TextDialog : public ::testing::Test {
 protected:
  TextDialog() {
    EditState fresh;
    MemorySettingsStore store;
    NewDocument(doc, fresh, store, "Times New Roman", 22);
    doc.Tracks[0].Bars[0].Beats()[0].Text = "Intro";
    edit.RelayoutNeeded = 0;
    dialog = std::make_unique<kvex_frmText>(nullptr, doc, edit, [this] { ++draws; });
    dialog->Form_Load();
    // The box is loaded with the beat's current text before any test runs.
    dialog->SetText(doc.Tracks[0].Bars[0].Beats()[0].Text);
  }
  const std::string& BeatText() const { return doc.Tracks[0].Bars[0].Beats()[0].Text; }

  Document doc;
  EditState edit;
  int draws = 0;
  std::unique_ptr<kvex_frmText> dialog;
};

TEST_F(TextDialog, OpensOnTheBeatsTextSelectedSoTypingReplacesIt) {
  EXPECT_EQ(dialog->Text1->selectedText(), "Intro");
  EXPECT_EQ(dialog->Text1->maxLength(), 30);
  // Because "Intro" is selected, the typed text replaces it instead of being appended to it.
  QTest::keyClicks(dialog->Text1, "  Verse ");
  QTest::mouseClick(dialog->Command1, Qt::LeftButton);
  EXPECT_EQ(BeatText(), "  Verse ") << "kept as typed";
  EXPECT_EQ(edit.RelayoutNeeded, 1);
  EXPECT_EQ(draws, 1);
}

TEST_F(TextDialog, OkOnAnEmptyBoxRemovesTheText) {
  // Clearing the box and pressing OK still stores the text and redraws once.
  dialog->Text1->clear();
  QTest::mouseClick(dialog->Command1, Qt::LeftButton);
  EXPECT_EQ(BeatText(), "");
  EXPECT_EQ(draws, 1);
}

TEST_F(TextDialog, CancelLeavesTheSongAndDrawsNothing) {
  const Document before = doc;
  QTest::keyClicks(dialog->Text1, "Solo");
  QTest::mouseClick(dialog->Command2, Qt::LeftButton);
  EXPECT_EQ(doc, before);
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(edit.RelayoutNeeded, 0);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

}  // namespace
}  // namespace fl
