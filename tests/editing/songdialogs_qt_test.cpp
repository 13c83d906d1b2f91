// The track and song windows: track properties with its line editor, add track, transpose, file
// properties with the new-song defaults, and the percussion assistant; each on a host that records
// what it is asked, and the track, add and transpose commands and File > Properties through the
// main window.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frmfileproperties.h"
#include "dialogs/frmtrackproperties.h"
#include "dialogs/kvex_frmaddtrack.h"
#include "dialogs/kvex_frmeditlines.h"
#include "dialogs/kvex_frmpercasstab.h"
#include "dialogs/kvex_frmtranspose.h"
#include "document/current.h"
#include "document/model.h"
#include "editing/addtrack.h"
#include "editing/password.h"
#include "editing/trackproperties.h"
#include "languageconformance.h"
#include "mainwindow/frmsplash.h"
#include "mainwindow/keyboard.h"
#include "tools/tuner/qt/frmtuningloader.h"
#include "playback/engine.h"
#include "qtfixture.h"
#include "testprompter.h"

namespace fl {
namespace {

// A song of one percussion track of four lines.
Document DrumSong() {
  // NewDocument needs its own edit state and settings store; both are dropped here and only the
  // filled document is returned, with track 0 turned into a four-line percussion track on channel
  // 9 and its treble staff hidden.
  Document doc;
  EditState edit;
  MemorySettingsStore store;
  NewDocument(doc, edit, store, "Times New Roman", 22);
  Track& t = doc.Tracks[0];
  t.IsPercussion = kTrue;
  t.ShowTreble = kFalse;
  t.Header.StringCount = 4;
  t.Header.Channel = 9;
  return doc;
}

// A SongDialogsHost that hands out its own members and writes down each request. draws keeps the
// relayout flag seen at each draw, calls keeps chooser and loader requests as text, modal keeps
// the object names of windows run modally, and stops keeps audition lengths. Answers for the font,
// colour and password choosers come from queues that a test fills before the click that needs
// them.
class SongHost : public SongDialogsHost {
 public:
  // NewDocument gets a throwaway EditState so that edit keeps its defaults. Routing midi into sink
  // lets a test read back every message a preview sends.
  SongHost() {
    EditState fresh;
    NewDocument(doc, fresh, store, "Times New Roman", 22);
    midi.SetRecordingSink(&sink);
  }
  Document& Song() override { return doc; }
  EditState& Cursor() override { return edit; }
  Prompter& Ask() override { return ask; }
  SettingsStore& Store() override { return store; }
  // The flag is cleared after it is recorded, so draws of {1} means exactly one draw that asked
  // for a relayout.
  void DrawDocument() override {
    draws.push_back(edit.RelayoutNeeded);
    edit.RelayoutNeeded = 0;
  }
  void TrackChanged() override { ++trackChanges; }
  void LoadTrackProperties() override {
    calls.push_back("properties of track " + std::to_string(edit.CursorTrack));
  }
  // No window is really shown: the name is recorded, onModal can act on the window as if it were
  // open, and the call returns 0 at once.
  int RunModal(QWidget& window) override {
    modal.push_back(window.objectName().toStdString());
    if (onModal) onModal(window);
    return 0;
  }
  // The function runs at once on midi, so its messages are in sink before the caller continues.
  void SendMidi(const std::function<void(MidiOut&)>& fn) override { fn(midi); }
  void StopAuditionAfter(std::int32_t Ms) override { stops.push_back(Ms); }
  // The instrument preview test expects this 5 as the value of its first message.
  std::int16_t OutputProgram() const override { return 5; }
  bool HasTuningLoader() const override { return true; }
  void ShowTuningLoader(QWidget& target) override {
    calls.push_back("tuning loader");
    if (onTuningLoader) onTuningLoader(target);
  }
  // Records the current font name and the allowed size range, for example "font Times New Roman
  // 8..30", before handing back the next scripted answer.
  std::optional<FontChoice> ChooseFont(QWidget&, const FontChoice& font, int MinSize, int MaxSize) override {
    calls.push_back("font " + font.Name + " " + std::to_string(MinSize) + ".." + std::to_string(MaxSize));
    return Next(fonts);
  }
  std::optional<std::int32_t> ChooseColour(QWidget&, std::int32_t colour) override {
    calls.push_back("colour " + std::to_string(colour));
    return Next(colours);
  }
  std::optional<std::string> AskPasswordAgain(QWidget&, const std::string& Prompt, const std::string& Title) override {
    calls.push_back("again " + Prompt + "|" + Title);
    return Next(passwords);
  }
  std::string DefaultHeaderFontName() const override { return "Times New Roman"; }
  double DefaultHeaderFontSize() const override { return 22; }
  std::int16_t UndoLevels() const override { return undoLevels; }
  void StoreUndoStep(UndoRecord step) override { steps.push_back(std::move(step)); }

  // Pops the first scripted answer; a nullopt entry stands for a cancelled chooser. An empty queue
  // records a test failure and also returns nullopt, so an unscripted chooser fails the test
  // without stopping it.
  template <typename T>
  static std::optional<T> Next(std::deque<std::optional<T>>& answers) {
    if (answers.empty()) {
      ADD_FAILURE() << "a chooser nobody scripted";
      return std::nullopt;
    }
    std::optional<T> a = answers.front();
    answers.pop_front();
    return a;
  }

  Document doc;
  EditState edit;
  test::TestPrompter ask;
  MemorySettingsStore store;
  MidiOut midi;
  RecordingMidiSink sink;
  std::vector<int> draws;
  int trackChanges = 0;
  std::vector<std::string> calls;
  std::vector<std::string> modal;
  std::function<void(QWidget&)> onModal;
  std::function<void(QWidget&)> onTuningLoader;
  std::vector<std::int32_t> stops;
  std::deque<std::optional<FontChoice>> fonts;
  std::deque<std::optional<std::int32_t>> colours;
  std::deque<std::optional<std::string>> passwords;
  // Zero by default; the undo test raises it to 4 so that StoreUndoStep can be observed.
  std::int16_t undoLevels = 0;
  std::vector<UndoRecord> steps;
};

// The lambdas capture nothing, so the host is static to be reachable from them and to outlive
// every window they build. Each factory loads its window so that the conformance check sees the
// filled texts.
TEST(SongDialogs, TakeTheirTextsFromTheLanguageFile) {
  static SongHost host;
  ExpectLanguageConformance("frmTrackProperties", [] {
    auto window = std::make_unique<frmTrackProperties>(nullptr, host);
    window->Form_Load();
    return window;
  });
  ExpectLanguageConformance("kvex_frmEditLines", [] {
    auto window = std::make_unique<kvex_frmEditLines>(nullptr, host);
    window->Form_Load();
    return window;
  });
  ExpectLanguageConformance("kvex_frmAddTrack", [] {
    auto window = std::make_unique<kvex_frmAddTrack>(nullptr, host);
    window->Form_Load();
    return window;
  });
  ExpectLanguageConformance("kvex_frmTranspose", [] {
    auto window = std::make_unique<kvex_frmTranspose>(nullptr, host);
    window->Form_Load();
    return window;
  });
  ExpectLanguageConformance("frmFileProperties", [] {
    auto window = std::make_unique<frmFileProperties>(nullptr, host);
    window->Form_Load();
    return window;
  });
}

// ---- track properties ----

class TrackPropertiesWindowTest : public ::testing::Test {
 protected:
  // Form_Load runs a second time after str_Strings and str_Lines are set, so lblMisc[4] shows
  // these known texts. The track is filled last, and show() makes the isHidden checks and the
  // clicks act on a visible window.
  void Open() {
    window = std::make_unique<frmTrackProperties>(nullptr, host);
    window->Form_Load();
    window->str_Strings = "Strings:";
    window->str_Lines = "Lines:";
    window->Form_Load();
    window->LoadTrackProperties(FillTrackProperties(Track0()));
    window->show();
  }
  Track& Track0() { return host.doc.Tracks[0]; }
  // Sets the item by index, as a pick from the list would.
  static void Choose(QComboBox* list, int item) { list->setCurrentIndex(item); }
  // Selects all of the editable text and types over it key by key, so the window's per-keystroke
  // handling runs as it would for a user.
  static void Type(QComboBox* list, const QString& text) {
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), text);
  }

  SongHost host;
  std::unique_ptr<frmTrackProperties> window;
};

// Capo 20 is above every item, TuningOffset[0] of -2 must display as a note name, and four strings
// must leave only tuning boxes 0 to 3 enabled.
TEST_F(TrackPropertiesWindowTest, OpensOnTheTracksSettingsWithApplyOff) {
  Track0().Header.Channel = 10;
  Track0().Header.EffectChannel = 15;
  Track0().Header.Capo = 20;  // above the list, as the capo check may leave it
  Track0().Header.StringCount = 4;
  Track0().Header.TuningOffset[0] = -2;
  Track0().Header.Instrument = 33;
  Track0().Header.InstrumentName = "Fingered Bass";
  Open();
  EXPECT_FALSE(window->picNormal->isHidden());
  EXPECT_TRUE(window->picDrum->isHidden());
  EXPECT_EQ(window->lblMisc[4]->text(), "Strings:");
  EXPECT_EQ(window->cmbChannel->currentText(), "10");
  EXPECT_EQ(window->cmbEffectChannel->currentText(), "15");
  // No item holds 20, so the list has no current index, yet its text still reads 20; that text is
  // what OK writes back.
  EXPECT_EQ(window->cmbCapo->currentIndex(), -1);
  EXPECT_EQ(window->cmbCapo->currentText(), "20");
  EXPECT_EQ(window->cmbStrings->currentText(), "4");
  // An offset of -2 on string 0 is shown as "-D".
  EXPECT_EQ(window->cmbTuning[0]->currentText(), "-D");
  EXPECT_TRUE(window->cmbTuning[3]->isEnabled());
  EXPECT_FALSE(window->cmbTuning[4]->isEnabled());
  EXPECT_EQ(window->lstInstrument->currentItem()->text(), "Fingered Bass");
  EXPECT_TRUE(window->chkTrebleClef->isChecked());
  EXPECT_FALSE(window->chkBassClef->isChecked());
  EXPECT_FALSE(window->Command5->isEnabled());
  EXPECT_TRUE(host.sink.Messages().empty()) << "no preview while the window is filled";

  // A full copy of the track, so that OK can be checked against every field at once.
  const Track before = Track0();
  QTest::mouseClick(window->Command1, Qt::LeftButton);
  EXPECT_EQ(Track0(), before) << "OK on an untouched window keeps the track, the capo of 20 too";
  // OK reports the track change once and draws once with the relayout flag set.
  EXPECT_EQ(host.trackChanges, 1);
  EXPECT_EQ(host.draws, std::vector<int>{1});
}

// Reverb is set before opening to show that OK on a percussion track clears it and keeps channel
// 9.
TEST_F(TrackPropertiesWindowTest, APercussionTrackShowsItsLinesPanelAndStaysOnChannel9) {
  host.doc = DrumSong();
  Track0().Header.Reverb = kTrue;
  Open();
  EXPECT_FALSE(window->picDrum->isHidden());
  EXPECT_TRUE(window->picNormal->isHidden());
  EXPECT_EQ(window->lblMisc[4]->text(), "Lines:");
  EXPECT_TRUE(window->Check2->isChecked());
  // The last staff of the pair cannot go.
  window->Check3->setChecked(false);
  QTest::mouseClick(window->Check2, Qt::LeftButton);
  EXPECT_TRUE(window->Check2->isChecked());
  EXPECT_FALSE(window->Command5->isEnabled()) << "the pair does not enable Apply";
  // OK writes channel 9 and reverb off for the percussion track, whatever the boxes held.
  QTest::mouseClick(window->Command1, Qt::LeftButton);
  EXPECT_EQ(Track0().Header.Channel, 9);
  EXPECT_EQ(Track0().Header.Reverb, kFalse);
  EXPECT_EQ(Track0().ShowTreble, kFalse);
  EXPECT_EQ(Track0().ShowTab, kTrue);
}

TEST_F(TrackPropertiesWindowTest, TheBoxesKeepAStaffAndOneOctaveShift) {
  Open();
  // With the tab staff still shown, the treble box may go off; the tab box then becomes the last
  // staff and refuses to untick.
  QTest::mouseClick(window->chkTrebleClef, Qt::LeftButton);  // off; the tab staff stays
  EXPECT_FALSE(window->chkTrebleClef->isChecked());
  QTest::mouseClick(window->chkTab, Qt::LeftButton);  // the last staff
  EXPECT_TRUE(window->chkTab->isChecked());
  // The octave boxes exclude each other: ticking OctUp after octDown leaves only OctUp ticked.
  QTest::mouseClick(window->octDown, Qt::LeftButton);
  QTest::mouseClick(window->OctUp, Qt::LeftButton);
  EXPECT_TRUE(window->OctUp->isChecked());
  EXPECT_FALSE(window->octDown->isChecked());
  EXPECT_TRUE(window->Command5->isEnabled());
}

// Each list replaces typed text that is no item by its own fallback, while a channel typed as a
// real number is kept.
TEST_F(TrackPropertiesWindowTest, TypedTextThatIsNoItemChoosesTheListsFallback) {
  Open();
  // The capo is moved off 0 first, so the fallback to item 0 is a visible change.
  Choose(window->cmbCapo, 5);
  Type(window->cmbCapo, "x");
  EXPECT_EQ(window->cmbCapo->currentIndex(), 0);
  EXPECT_EQ(window->cmbCapo->currentText(), "0");
  // 9 is no item, so the strings list falls back to 6; typing 4 then picks item 0, and the tuning
  // box of string 4 is disabled again.
  Type(window->cmbStrings, "9");
  EXPECT_EQ(window->cmbStrings->currentText(), "6");
  Type(window->cmbStrings, "4");
  EXPECT_EQ(window->cmbStrings->currentIndex(), 0);
  EXPECT_FALSE(window->cmbTuning[4]->isEnabled());
  // A tuning box falls back to its open note, here G for string 2.
  Type(window->cmbTuning[2], "Q");
  EXPECT_EQ(window->cmbTuning[2]->currentText(), "G") << "the open note";
  Type(window->cmbChannel, "12");
  EXPECT_EQ(window->cmbChannel->currentText(), "12");
  // Apply writes all three typed values: four strings, channel 12 and capo 0.
  QTest::mouseClick(window->Command5, Qt::LeftButton);
  EXPECT_EQ(Track0().Header.StringCount, 4);
  EXPECT_EQ(Track0().Header.Channel, 12);
  EXPECT_EQ(Track0().Header.Capo, 0);
}

// Command3 opens the lyrics panel and optLine[2] shows only the text box of that line.
TEST_F(TrackPropertiesWindowTest, ALyricLineLosesItsLineBreaks) {
  Open();
  QTest::mouseClick(window->Command3, Qt::LeftButton);
  EXPECT_FALSE(window->picLyrics->isHidden());
  QTest::mouseClick(window->optLine[2], Qt::LeftButton);
  EXPECT_FALSE(window->txtLyrics[2]->isHidden());
  EXPECT_TRUE(window->txtLyrics[0]->isHidden());
  // The 14 inserted characters include one \n and one \r\n; the window strips both line breaks as
  // the text arrives.
  window->txtLyrics[2]->insertPlainText("one\ntwo\r\nthree");
  EXPECT_EQ(window->txtLyrics[2]->toPlainText(), "onetwothree");
  // 11 is the length of "onetwothree", so the cursor sits after the stripped text, not after the
  // 14 characters inserted.
  EXPECT_EQ(window->txtLyrics[2]->textCursor().position(), 11);
  QTest::mouseClick(window->Command4, Qt::LeftButton);
  EXPECT_TRUE(window->picLyrics->isHidden());
  QTest::mouseClick(window->Command1, Qt::LeftButton);
  // Box 2 lands in Line3: the boxes count from 0 and the lyric fields from 1.
  EXPECT_EQ(Track0().Header.Lyrics.Line3, "onetwothree");
}

// Choosing row 30 plays a preview through SendMidi. The messages are a control change 0 carrying
// the host's OutputProgram value 5, a program change to 30 and a note on of key 64 at velocity
// 127. All three status bytes have a low nibble of 0, so they go to the first MIDI channel, and
// the host is then asked to stop the sound after 300 ms.
TEST_F(TrackPropertiesWindowTest, ClickingAnInstrumentPlaysItOnChannel0) {
  Open();
  window->lstInstrument->setCurrentRow(30);
  const std::vector<MidiShortMessage> expected = {{0xB0, 0, 5}, {0xC0, 30, 0}, {0x90, 64, 127}};
  EXPECT_EQ(host.sink.Messages(), expected);
  EXPECT_EQ(host.stops, std::vector<std::int32_t>{300});
}

// Apply writes the name and turns itself off. The later name and the loaded tuning stay in the
// window only, and Cancel must drop them.
TEST_F(TrackPropertiesWindowTest, CancelKeepsWhatApplyWroteAndTheTrackChangeFollowsEveryClosing) {
  Open();
  window->txtName->setText("Applied");
  QTest::mouseClick(window->Command5, Qt::LeftButton);
  EXPECT_FALSE(window->Command5->isEnabled());
  window->txtName->setText("Dropped");
  // The loader gets the properties window itself and finds its boxes by object name, "cmbTuning_6"
  // being cmbTuning[6]. Index 3 of the strings list gives seven strings, since index 0 holds 4.
  host.onTuningLoader = [](QWidget& target) {
    target.findChild<QComboBox*>("cmbStrings")->setCurrentIndex(3);
    target.findChild<QComboBox*>("cmbTuning_6")->setCurrentIndex(7);
  };
  QTest::mouseClick(window->cmdLoadTuning, Qt::LeftButton);
  EXPECT_EQ(host.calls, std::vector<std::string>{"tuning loader"});
  EXPECT_TRUE(window->cmbTuning[6]->isEnabled()) << "seven strings now";
  QTest::mouseClick(window->Command2, Qt::LeftButton);
  EXPECT_EQ(Track0().Header.Name, "Applied");
  // The track keeps the six strings it had before the window opened.
  EXPECT_EQ(Track0().Header.StringCount, 6) << "the loaded tuning never reached the track";
  // Apply followed by Cancel counts a single track change.
  EXPECT_EQ(host.trackChanges, 1);
}

// The line editor works on the track directly: each drum chosen is stored at once, and the
// properties window's Cancel cannot undo it.
TEST_F(TrackPropertiesWindowTest, TheLineEditorWritesIntoTheTrackAtOnce) {
  host.doc = DrumSong();
  // NewTrackRecord gives a percussion header of five lines, so tab 5 names a line that does not
  // exist.
  Track0().Header = NewTrackRecord(host.doc, true, "drums").Header;  // five lines
  Open();
  host.onModal = [this](QWidget& w) {
    auto& editor = dynamic_cast<kvex_frmEditLines&>(w);
    editor.str_CantEditLine = "no such line";
    editor.str_Error = "Error";
    editor.str_4 = "fourth";
    EXPECT_EQ(editor.cmbDrums[0]->currentText(), "Crash Cymbal 1") << "line 1's X";
    const Track opened = Track0();
    // Moving to tab 3 only shows that line; the track must compare equal to the copy taken just
    // before.
    editor.TabStrip1->setCurrentIndex(3);
    EXPECT_EQ(Track0(), opened) << "showing a line stores nothing";
    EXPECT_EQ(editor.lblMisc[7]->text(), "fourth");
    editor.cmbDrums[8]->setCurrentIndex(editor.cmbDrums[8]->findText("Cowbell"));
    EXPECT_EQ(Track0().Header.PercussionLines[3].DrumNote[8], 22);
    // The answer is queued first, because the refusal message is shown from inside
    // setCurrentIndex.
    host.ask.answer(PromptAnswer::OK);
    editor.TabStrip1->setCurrentIndex(5);  // Line 6 of five
    EXPECT_EQ(host.ask.shown().back().text, "no such line");
    EXPECT_EQ(host.ask.shown().back().icon, PromptIcon::Exclamation);
    EXPECT_EQ(editor.TabStrip1->currentIndex(), 3) << "back on the tab chosen before";
    // Text that names no drum is stored as 0, the "-" entry.
    editor.cmbDrums[1]->lineEdit()->selectAll();
    QTest::keyClicks(editor.cmbDrums[1]->lineEdit(), "zz");
    EXPECT_EQ(Track0().Header.PercussionLines[3].DrumNote[1], 0) << "a text that names no drum is \"-\"";
  };
  // Command6 opens the line editor through RunModal, so the onModal script above runs during this
  // click.
  QTest::mouseClick(window->Command6, Qt::LeftButton);
  EXPECT_EQ(host.modal, std::vector<std::string>{"kvex_frmEditLines"});
  // A change made in the line editor turns Apply on in the properties window.
  EXPECT_TRUE(window->Command5->isEnabled());
  QTest::mouseClick(window->Command2, Qt::LeftButton);
  EXPECT_EQ(Track0().Header.PercussionLines[3].DrumNote[8], 22) << "Cancel does not take it back";
}

// ---- add track and transpose ----

TEST(AddTrackWindow, AddsTheTrackThenOpensItsProperties) {
  SongHost host;
  host.doc.Tracks[0].Header.Name = "old";
  kvex_frmAddTrack window(nullptr, host);
  window.Form_Load();
  // str_NewTrack is set after Form_Load and before OK, so the new track takes this name.
  window.str_NewTrack = "New Track";
  EXPECT_TRUE(window.Option2->isChecked()) << "Instrumental";
  EXPECT_TRUE(window.optPos[3]->isChecked()) << "Last";
  window.Option1->setChecked(true);
  window.optPos[0]->setChecked(true);
  QTest::mouseClick(window.Command1, Qt::LeftButton);
  ASSERT_EQ(host.doc.Tracks.size(), 2u);
  EXPECT_EQ(host.doc.Tracks[0].Header.Name, "New Track");
  EXPECT_EQ(host.doc.Tracks[0].IsPercussion, kTrue);
  // The cursor moves to the new track first, so the properties request names track 0.
  EXPECT_EQ(host.edit.CursorTrack, 0);
  EXPECT_EQ(host.draws, std::vector<int>{1});
  EXPECT_EQ(host.calls, std::vector<std::string>{"properties of track 0"});
  EXPECT_EQ(host.trackChanges, 1);
  EXPECT_EQ(window.result(), QDialog::Accepted);

  // Cancel on a second window must leave the two tracks as they are.
  kvex_frmAddTrack cancelled(nullptr, host);
  cancelled.Form_Load();
  QTest::mouseClick(cancelled.Command2, Qt::LeftButton);
  EXPECT_EQ(host.doc.Tracks.size(), 2u);
}

// Two copies of track 0 with a fret "5" on string 2 of the second track's first beat.
TEST(TransposeWindow, ListsTheTracksAndMovesTheChosenOnes) {
  SongHost host;
  host.doc.Tracks.resize(2, host.doc.Tracks[0]);
  host.doc.Tracks[0].Header.Name = "Lead";
  host.doc.Tracks[1].Header.Name = "Bass";
  host.doc.Tracks[1].Bars[0].Beats()[0].Notes[2].Fret = "5";
  kvex_frmTranspose window(nullptr, host);
  window.Form_Load();
  window.str_PleaseChooseOne = "Choose one";
  window.str_Error = "Error";
  window.str_Transposing = "Transposing";
  ASSERT_EQ(window.List1->count(), 2);
  EXPECT_EQ(window.List1->item(1)->text(), "Bass");

  // OK with no track chosen shows "Choose one" and keeps the window open; the answer is queued
  // before the click.
  host.ask.answer(PromptAnswer::OK);
  QTest::mouseClick(window.Command1, Qt::LeftButton);
  EXPECT_EQ(host.ask.shown().back().text, "Choose one");
  EXPECT_NE(window.result(), QDialog::Accepted) << "the window stays open";

  // Command3 and Command4 in that order leave no track selected.
  QTest::mouseClick(window.Command3, Qt::LeftButton);
  QTest::mouseClick(window.Command4, Qt::LeftButton);
  EXPECT_TRUE(window.List1->selectedItems().isEmpty());
  window.List1->item(1)->setSelected(true);
  window.valBox1->SetValue(-3);
  QTest::mouseClick(window.Command1, Qt::LeftButton);
  // Fret 5 moved by -3 gives fret 2 on the chosen track.
  EXPECT_EQ(host.doc.Tracks[1].Bars[0].Beats()[0].Notes[2].Fret, "2");
  // The title is str_Transposing followed by "2".
  EXPECT_EQ(window.windowTitle(), "Transposing 2");
  EXPECT_EQ(host.draws, std::vector<int>{1});
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

// ---- file properties ----

class FilePropertiesWindowTest : public ::testing::Test {
 protected:
  // The message texts are set after Form_Load so that prompts and chooser titles can be compared
  // with short known strings.
  void Open() {
    window = std::make_unique<frmFileProperties>(nullptr, host);
    window->Form_Load();
    window->str_InvalidTempo = "Bad tempo";
    window->str_Error = "Error";
    window->str_ReEnterPassword = "Again:";
    window->str_ValidatePassword = "Validate";
    window->str_PasswordOK = "Matched";
    window->str_PasswordValidated = "Validated";
    window->str_PasswordDidNotMatch = "No match";
    window->str_Warning = "Warning";
  }
  // Reads one key of the store's DefaultInfo section; "<missing>" comes back for a key that was
  // never written.
  std::string Key(const char* key) const { return host.store.get("Fretloom4", "DefaultInfo", key, "<missing>"); }
  SongHost host;
  std::unique_ptr<frmFileProperties> window;
};

TEST_F(FilePropertiesWindowTest, OpensOnTheSongsHeaderWithApplyOff) {
  host.doc.Info.Title = "Song";
  host.doc.Info.Tempo = 95.5f;
  host.doc.Info.RowSpacing = 140;
  host.doc.Info.HasPassword = kTrue;
  // Only a digest is kept in the song, which is why the box opens empty while the box above it is
  // ticked.
  host.doc.Info.Password = MakePasswordDigest("Sesame");
  Open();
  EXPECT_EQ(window->txtTitle->text(), "Song");
  EXPECT_EQ(window->valBox1->text(), "95.5");
  // 95.5 is named "(Lento)", the name shown next to the tempo box.
  EXPECT_EQ(window->lblTempo->text(), "(Lento)");
  EXPECT_EQ(window->vbRowSpacing->Value(), 140);
  EXPECT_TRUE(window->chkPassword->isChecked());
  EXPECT_TRUE(window->txtPassword->text().isEmpty()) << "the stored password never goes into the box";
  EXPECT_EQ(window->txtPassword->echoMode(), QLineEdit::Password);
  EXPECT_EQ(window->txtPassword->maxLength(), 15);
  EXPECT_EQ(window->txtTitle->maxLength(), 50);
  EXPECT_FALSE(window->Command5->isEnabled());
  EXPECT_FALSE(window->picPages[0]->isHidden());
  EXPECT_TRUE(window->picPages[1]->isHidden());
  // The defaults page opens on the new-song values because the store is empty.
  EXPECT_EQ(window->dTempo->text(), "60") << "what a new song takes";
  EXPECT_EQ(window->dVSpacing->Value(), 100);
  // Switching tabs swaps which of the two pages is hidden.
  window->TabStrip1->setCurrentIndex(1);
  EXPECT_TRUE(window->picPages[0]->isHidden());
  EXPECT_FALSE(window->picPages[1]->isHidden());
}

// The tempo name is worked out from the stored tempo, so it changes only when Apply writes the
// typed 140.
TEST_F(FilePropertiesWindowTest, ApplyWritesTheHeaderAndTheTempoNameFollowsTheStoredTempo) {
  host.doc.Info.Tempo = 120;
  Open();
  window->txtArtist->setText("Band");
  window->valBox1->setText("140");
  EXPECT_EQ(window->lblTempo->text(), "(Allegro)") << "typing does not change the name";
  EXPECT_TRUE(window->Command5->isEnabled());
  // The chooser hands back size 10.5 and colour 255.
  host.fonts.push_back(FontChoice{true, false, "Liberation Serif", 10.5, false, false, 255});
  QTest::mouseClick(window->cmdFont[0], Qt::LeftButton);
  // The header font chooser is limited to sizes 8 to 30.
  EXPECT_EQ(host.calls.back(), "font Times New Roman 8..30");
  QTest::mouseClick(window->Command5, Qt::LeftButton);
  EXPECT_EQ(host.doc.Info.Artist, "Band");
  EXPECT_EQ(host.doc.Info.Tempo, 140.0f);
  // The chosen 10.5 is stored as header size 10.
  EXPECT_EQ(host.doc.Info.HeaderFont.Size, 10);
  EXPECT_EQ(host.doc.Info.HeaderFont.Color, 255);
  EXPECT_EQ(window->lblTempo->text(), "(Prestissimo)");
  EXPECT_FALSE(window->Command5->isEnabled());
  EXPECT_EQ(host.draws, std::vector<int>{1});
  window->txtArtist->setText("Dropped");
  // Cancel after Apply keeps what Apply wrote and drops the later text.
  QTest::mouseClick(window->Command2, Qt::LeftButton);
  EXPECT_EQ(host.doc.Info.Artist, "Band") << "Cancel keeps the applied header";
}

// An unreadable tempo on OK warns once, keeps the song's 120, puts "120" back in the box and
// closes as Cancel does.
TEST_F(FilePropertiesWindowTest, OkAfterAnInvalidTempoWarnsOnceAndStillCloses) {
  Open();
  window->valBox1->setText("abc");
  // The warning is shown inside the click, so its answer must be queued first.
  host.ask.answer(PromptAnswer::OK);
  QTest::mouseClick(window->Command1, Qt::LeftButton);
  ASSERT_EQ(host.ask.shown().size(), 1u);
  EXPECT_EQ(host.ask.shown()[0].text, "Bad tempo");
  EXPECT_EQ(host.doc.Info.Tempo, 120.0f);
  EXPECT_EQ(window->valBox1->text(), "120");
  EXPECT_EQ(window->result(), QDialog::Rejected) << "closed, as Cancel closes";
}

// Each Open builds a fresh window on the same host, so store and steps build up across the four
// openings.
TEST_F(FilePropertiesWindowTest, OnlyApplyOrOkWriteAChangedDefaultsPageAndASongChangeIsOneUndoStep) {
  host.undoLevels = 4;
  // Cancel writes nothing, even after a change of the page; nor does OK on a page left as shown.
  Open();
  window->dTempo->setText("90");
  QTest::mouseClick(window->Command2, Qt::LeftButton);
  EXPECT_EQ(host.store.size(), 0u);
  // Cancel still draws once, yet stores no undo step because the song did not change.
  EXPECT_EQ(host.draws, std::vector<int>{1});
  EXPECT_TRUE(host.steps.empty()) << "nothing of the song changed";
  Open();
  QTest::mouseClick(window->Command1, Qt::LeftButton);
  EXPECT_EQ(host.store.size(), 0u);
  // Apply writes the changed page at once; Cancel after it takes nothing back.
  Open();
  window->dTempo->setText("90");
  QTest::mouseClick(window->Command5, Qt::LeftButton);
  // Apply writes the whole page, 28 keys, not only the changed tempo; the untouched key 11 is
  // written too, with 100.
  EXPECT_EQ(host.store.size(), 28u);
  EXPECT_EQ(Key("12"), "90");
  EXPECT_EQ(Key("11"), "100");
  QTest::mouseClick(window->Command2, Qt::LeftButton);
  EXPECT_EQ(Key("12"), "90");

  // Apply writes "One" and OK then writes "Two" in the same opening.
  Open();
  window->txtTitle->setText("One");
  QTest::mouseClick(window->Command5, Qt::LeftButton);
  window->txtTitle->setText("Two");
  QTest::mouseClick(window->Command1, Qt::LeftButton);
  // The two writes make one step, and its snapshot holds the title from before the window opened.
  ASSERT_EQ(host.steps.size(), 1u);
  EXPECT_EQ(host.steps[0].Snapshot.Info.Title, "Untitled");
  EXPECT_EQ(host.doc.Info.Title, "Two");
}

TEST_F(FilePropertiesWindowTest, ThePasswordIsConfirmedOnOkAndKeptAsItsDigestOnly) {
  Open();
  // Ticking the box enables the password field.
  QTest::mouseClick(window->chkPassword, Qt::LeftButton);
  EXPECT_TRUE(window->txtPassword->isEnabled());
  QTest::keyClicks(window->txtPassword, "Sesame");
  // The confirming answer matches the typed text, so OK accepts the password and shows "Matched".
  host.passwords.push_back(std::string("Sesame"));
  host.ask.answer(PromptAnswer::OK);
  QTest::mouseClick(window->Command1, Qt::LeftButton);
  // The confirmation prompt and title come from str_ReEnterPassword and str_ValidatePassword.
  EXPECT_EQ(host.calls, std::vector<std::string>{"again Again:|Validate"});
  EXPECT_EQ(host.ask.shown().back().text, "Matched");
  EXPECT_EQ(host.doc.Info.HasPassword, kTrue);
  EXPECT_TRUE(PasswordMatches(host.doc.Info, "Sesame"));
  EXPECT_EQ(host.doc.Info.Password.find("Sesame"), std::string::npos);
  // An absent key reads as "<missing>", which holds no "Sesame" either, so the check covers
  // written and unwritten keys alike.
  for (const char* key : {"1", "2", "5", "8", "12"}) EXPECT_EQ(Key(key).find("Sesame"), std::string::npos);
}

TEST_F(FilePropertiesWindowTest, EmptyingThePasswordBoxUnticksItAndApplyRemovesThePassword) {
  host.doc.Info.HasPassword = kTrue;
  host.doc.Info.Password = MakePasswordDigest("old");
  Open();
  // Two characters typed then both erased leave the box empty, which unticks the check box and
  // disables the field.
  QTest::keyClicks(window->txtPassword, "ab");
  QTest::keyClick(window->txtPassword, Qt::Key_Backspace);
  QTest::keyClick(window->txtPassword, Qt::Key_Backspace);
  EXPECT_FALSE(window->chkPassword->isChecked());
  EXPECT_FALSE(window->txtPassword->isEnabled());
  // Apply then removes the old digest and the flag.
  QTest::mouseClick(window->Command5, Qt::LeftButton);
  EXPECT_EQ(host.doc.Info.HasPassword, kFalse);
  EXPECT_EQ(host.doc.Info.Password, "");
}

TEST_F(FilePropertiesWindowTest, TheDefaultsPageChoosesFontsAndColoursForNewSongs) {
  Open();
  // The window is shown and the defaults tab chosen so that the label clicks reach visible
  // widgets.
  window->show();
  window->TabStrip1->setCurrentIndex(1);
  host.fonts.push_back(FontChoice{false, true, "Times New Roman", 10.5, false, false, 0});
  QTest::mouseClick(window->cmdDFont[0], Qt::LeftButton);
  host.colours.push_back(0xFFFFFF);
  // Apply is turned off by hand so the check below sees only what the colour click does; the font
  // choice may have turned it on.
  window->Command5->setEnabled(false);
  QTest::mouseClick(window->lblDFont[1], Qt::LeftButton);
  EXPECT_FALSE(window->Command5->isEnabled()) << "a colour chosen by a click enables nothing";
  // A white colour is drawn on a black background so it stays visible.
  EXPECT_TRUE(window->lblDFont[1]->styleSheet().contains("background: black")) << "white shows on black";
  host.colours.push_back(0x00FF00);
  // Green is drawn on white.
  QTest::mouseClick(window->lblDLine, Qt::LeftButton);
  EXPECT_TRUE(window->lblDLine->styleSheet().contains("background: white"));
  // An unreadable default tempo is written as 120.
  window->dTempo->setText("0");
  QTest::mouseClick(window->Command1, Qt::LeftButton);
  EXPECT_EQ(Key("GFONTSIZE"), "10.5");
  EXPECT_EQ(Key("GFONTITALIC"), "True");
  // The colours are stored as decimal numbers: 0xFFFFFF is 16777215 and 0x00FF00 is 65280.
  EXPECT_EQ(Key("GNOTECOLOR"), "16777215");
  EXPECT_EQ(Key("COLOR3"), "65280");
  EXPECT_EQ(Key("12"), "120") << "an invalid default tempo is saved as 120";
}

// ---- percussion assistant ----

TEST(PercussionAssistantWindow, ShowsTheDrumsAndComesBackWhereItWasClosed) {
  // The window keeps its place in this store, so a second window made on it can read what the
  // first one wrote.
  MemorySettingsStore store;
  {
    kvex_frmPercAssTAB window(nullptr, store);
    window.Form_Load();
    EXPECT_EQ(window.lblTitle[7]->text(), "Shift + X");
    // An empty array leaves every line without a drum, and each label shows "-".
    window.SetStrings({});
    for (QLabel* label : window.lblTab) EXPECT_EQ(label->text(), "-");
    std::array<std::int16_t, 12> notes{};
    notes[0] = 8;
    window.SetStrings(notes);
    EXPECT_EQ(window.lblTab[0]->text(), "Closed High-Hat");
    window.move(140, 90);
    window.show();
    // Closing writes the window's place; the block then destroys the window before the second one
    // loads.
    window.close();
  }
  const std::string left = store.get("Fretloom4", "PercTabWindowDetails", "Left", "");
  ASSERT_FALSE(left.empty());
  kvex_frmPercAssTAB again(nullptr, store);
  again.Form_Load();
  // The second window opens at the stored left edge.
  EXPECT_EQ(std::to_string(again.x()), left);
  // Hidden by the main window for a track that has no drums: the place is kept as well.
  again.show();
  // Hiding, as well as closing, writes the new place.
  again.move(300, 50);
  again.hide();
  EXPECT_EQ(store.get("Fretloom4", "PercTabWindowDetails", "Left", ""), std::to_string(again.x()));
}

// ---- through the main window ----

class SongDialogMenus : public test::MainWindowTest {
 protected:
  // The splash is closed and the undo buffer is reset after undo levels are set to 8, so Steps
  // counts only the steps of the test.
  void SetUp() override {
    Load();
    window->Splash()->close();
    window->Options().UndoLevels = 8;
    window->ResetUndoBuffer();
  }
  QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
  int Steps() {
    int n = 0;
    // The bound is inclusive, so UndoLevels + 1 slots are counted.
    for (int s = 0; s <= window->Undo().UndoLevels(); ++s) n += window->Undo().InUse(s) ? 1 : 0;
    return n;
  }
};

TEST_F(SongDialogMenus, TheTrackItemsOpenTheirWindowsAndEachChangeIsOneUndoStep) {
  for (const char* control : {"mnuTrackProperties", "mnuTrackAdd", "mnuOperationsTranspose", "mnuFileProperties"}) {
    EXPECT_TRUE(Item(control)->isEnabled()) << control;
  }
  // The runner replaces real modal windows: each dialog is filled and confirmed from here.
  window->Forms().SetModalRunner([this](QWidget& form) {
    modal.push_back(form.objectName().toStdString());
    if (auto* properties = dynamic_cast<frmTrackProperties*>(&form)) {
      properties->txtName->setText("Renamed");
      properties->Command1_Click();
    } else if (auto* add = dynamic_cast<kvex_frmAddTrack*>(&form)) {
      add->Command1_Click();
    } else if (auto* file = dynamic_cast<frmFileProperties*>(&form)) {
      file->txtTitle->setText("Titled");
      file->Command1_Click();
    }
    return 0;
  });
  Item("mnuTrackProperties")->trigger();
  EXPECT_EQ(CurrentDocument.Tracks[0].Header.Name, "Renamed");
  EXPECT_EQ(Steps(), 1);
  // The add command opens the add window and then the properties window on the new track, so
  // frmTrackProperties shows up twice.
  Item("mnuTrackAdd")->trigger();
  EXPECT_EQ(modal, (std::vector<std::string>{"frmTrackProperties", "kvex_frmAddTrack", "frmTrackProperties"}));
  ASSERT_EQ(CurrentDocument.Tracks.size(), 2u);
  // The add window's default position is last, so the new track is index 1 and gets the name typed
  // in its properties.
  EXPECT_EQ(CurrentDocument.Tracks[1].Header.Name, "Renamed") << "its properties opened on the new track";
  // Adding the track and editing its properties count as one step together.
  EXPECT_EQ(Steps(), 2) << "the new track and its properties are one step";
  Item("mnuFileProperties")->trigger();
  EXPECT_EQ(CurrentDocument.Info.Title, "Titled");
  EXPECT_EQ(Steps(), 3);
  // The first undo takes back the file properties; the second takes back the added track with its
  // properties.
  Item("mnuEditUndo")->trigger();
  EXPECT_EQ(CurrentDocument.Info.Title, "Untitled");
  Item("mnuEditUndo")->trigger();
  EXPECT_EQ(CurrentDocument.Tracks.size(), 1u);
}

// The loader is opened from inside the properties window, so the runner is entered again while
// that window is still open.
TEST_F(SongDialogMenus, TheTuningLoaderFillsThePropertiesWindowItWasOpenedFrom) {
  window->Forms().SetModalRunner([this](QWidget& form) {
    modal.push_back(form.objectName().toStdString());
    if (auto* properties = dynamic_cast<frmTrackProperties*>(&form)) {
      properties->cmdLoadTuning_Click();
      EXPECT_EQ(properties->cmbTuning[5]->currentText(), "-D") << "a tone below the low E";
      properties->Command1_Click();
    } else if (auto* loader = dynamic_cast<frmTuningLoader*>(&form)) {
      const auto found = loader->lstTunings->findItems("Dropped D", Qt::MatchExactly);
      // Stops the test without touching an empty list when the tuning cannot be found.
      if (found.isEmpty()) {
        ADD_FAILURE() << "no Dropped D in the library";
        return 0;
      }
      loader->lstTunings->setCurrentItem(found.front());
      loader->Command1_Click();
    }
    return 0;
  });
  Item("mnuTrackProperties")->trigger();
  EXPECT_EQ(modal, (std::vector<std::string>{"frmTrackProperties", "frmTuningLoader"}));
  // The loaded tuning lowers string 5 by 2 and leaves string 0 at 0.
  EXPECT_EQ(CurrentDocument.Tracks[0].Header.TuningOffset[5], -2);
  EXPECT_EQ(CurrentDocument.Tracks[0].Header.TuningOffset[0], 0);
}

}  // namespace
}  // namespace fl
