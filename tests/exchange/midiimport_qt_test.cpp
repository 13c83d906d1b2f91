// The MIDI import window: its texts, its two modes, the file it opens or refuses, and its OK.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <filesystem>

#include "exchange/qt/kvex_frmmidiimport.h"
#include "languageconformance.h"
#include "midiimporttest.h"
#include "testprompter.h"

namespace fl::midiimportwindow_tests {

using test::FileOf;
using test::Name;
using test::On;

// Folder is a scratch directory under the system temp path, made when it is built and removed with
// everything in it when it goes, so the MIDI files a test writes do not outlive that test.
class Folder {
 public:
  // The process id in the folder name keeps two test processes that run at once from writing into
  // or deleting each other's folder.
  Folder() : path_(std::filesystem::temp_directory_path() / ("fl-midiimport-qt-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  // Writes a parsed MidiFile through WriteMidiFile, expects an empty error string, and returns the
  // full path so the prompter can give it as the chosen file.
  std::string File(const std::string& name, const MidiFile& file) const {
    const std::string p = (path_ / name).string();
    EXPECT_EQ(WriteMidiFile(p, file), "");
    return p;
  }
  // Writes the bytes exactly as given, with no MIDI encoding, for files the window must refuse to
  // read.
  std::string Raw(const std::string& name, const std::string& bytes) const {
    const std::string p = (path_ / name).string();
    std::FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return p;
  }

 private:
  std::filesystem::path path_;
};

// Members are destroyed in reverse order, so the window, declared last, goes first; it is built on
// doc, edit and ask and changes doc in place, so it must stay declared after them.
struct Window {
  // No language file: the window keeps the texts the test gives it.
  ScopedProgramFolder program;
  Document doc = test::NewImportSong();
  EditState edit;
  test::TestPrompter ask;
  // trackChanges and draws count calls to the two callbacks passed to the window, so a test can
  // tell whether the window reported a change of tracks or asked for a redraw.
  int trackChanges = 0;
  int draws = 0;
  Folder folder;
  std::unique_ptr<kvex_frmMIDIImport> window;
  Window() {
    window = std::make_unique<kvex_frmMIDIImport>(
        nullptr, MIDIImportContext{doc, edit, ask, [this] { ++trackChanges; }, [this] { ++draws; }});
    // These two captions are what EachModeShowsItsListUnderItsCaption expects to see on Frame1 in
    // list mode and in single-track mode.
    window->str_TracksToImport = "Tracks";
    window->str_TrackToImport = "One track";
  }
  kvex_frmMIDIImport& w() { return *window; }
  // Three tracks: a conductor track, a lead and a bass.
  std::string ThreeTracks() {
    // Each On has a delta from the previous event, so the Lead's notes start 0, 480 and 960 ticks
    // in and the Bass's at 0 and 960; the conductor track holds only its name.
    return folder.File("three.mid", FileOf({{Name("Conductor")},
                                            {Name("Lead"), On(0, 64), On(480, 67), On(480, 69)},
                                            {Name("Bass"), On(0, 40), On(960, 43)}}));
  }
  // Reads each row's text in list order, so a list can be compared with a plain vector of names.
  std::vector<std::string> Items(QListWidget* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
    return items;
  }
};

TEST(kvex_frmMIDIImport, TakesItsTextsFromTheLanguageFile) {
  // The factory makes a new window on each call, with empty callbacks, and puts it into list mode
  // before returning it.
  ExpectLanguageConformance("kvex_frmMIDIImport", [] {
    // The song and services outlive every window opened.
    static Document* doc = new Document(test::NewImportSong());
    // Allocated with new and never freed, so the references handed to MIDIImportContext stay valid
    // for every window made.
    static EditState* edit = new EditState;
    static test::TestPrompter* ask = new test::TestPrompter;
    auto window = std::make_unique<kvex_frmMIDIImport>(nullptr, MIDIImportContext{*doc, *edit, *ask, {}, {}});
    window->SetImportFlags(false, false);
    return window;
  });
}

TEST(kvex_frmMIDIImport, EachModeShowsItsListUnderItsCaption) {
  Window t;
  // (false, false) is the list mode: MONOMODE 0, the multi-select TrackList shown, TrackList2
  // hidden, Check1 ticked and the other two not; (true, false) below swaps the lists and the
  // caption.
  t.w().SetImportFlags(false, false);
  EXPECT_EQ(t.w().MONOMODE, 0);
  EXPECT_FALSE(t.w().TrackList->isHidden());
  EXPECT_TRUE(t.w().TrackList2->isHidden());
  EXPECT_TRUE(t.w().Check1->isChecked());
  EXPECT_FALSE(t.w().Check2->isChecked());
  EXPECT_FALSE(t.w().Check3->isChecked());
  EXPECT_EQ(t.w().Frame1->title().toStdString(), "Tracks");
  t.w().SetImportFlags(true, false);
  EXPECT_EQ(t.w().MONOMODE, 1);
  EXPECT_TRUE(t.w().TrackList->isHidden());
  EXPECT_FALSE(t.w().TrackList2->isHidden());
  EXPECT_EQ(t.w().Frame1->title().toStdString(), "One track");
  // Texts no language file gave: the frame keeps a caption.
  t.w().str_TrackToImport.clear();
  // The caption is set when SetImportFlags runs, so the mode is set again after clearing the text
  // to make the frame pick its fallback caption.
  t.w().SetImportFlags(true, false);
  EXPECT_EQ(t.w().Frame1->title().toStdString(), "Track to Import");
}

TEST(kvex_frmMIDIImport, OpensAFileAndListsItsTracksByName) {
  // Command1_Click asks the prompter for a file with a MIDI filter, then fills both lists with the
  // file's track names; in list mode every row starts selected, in single-track mode none.
  Window t;
  t.w().SetImportFlags(false, false);
  const std::string three = t.ThreeTracks();
  t.ask.answerOpenFile(three);
  t.w().Command1_Click();
  // shown().back() is the last question the prompter was asked, here the open-file question.
  const FileQuestion& q = t.ask.shown().back().file;
  EXPECT_EQ(q.Filter, "Midi Files|*.mid");
  EXPECT_EQ(q.DefaultExtension, "mid");
  EXPECT_EQ(t.Items(t.w().TrackList), (std::vector<std::string>{"Conductor", "Lead", "Bass"}));
  EXPECT_EQ(t.Items(t.w().TrackList2), t.Items(t.w().TrackList));
  EXPECT_EQ(t.w().TrackList->selectedItems().size(), 3);
  EXPECT_TRUE(t.w().TrackList2->selectedItems().isEmpty());
  // The title label shows the whole path of the opened file, not only its name.
  EXPECT_EQ(t.w().lblTitle->text().toStdString(), three);
  // A second file replaces both lists.
  t.ask.answerOpenFile(t.folder.File("one.mid", FileOf({{On(0, 60)}})));
  // A file of one unnamed track lists it as "Track 1", and no row of three.mid is left in either
  // list.
  t.w().Command1_Click();
  EXPECT_EQ(t.Items(t.w().TrackList), std::vector<std::string>{"Track 1"});
  EXPECT_EQ(t.Items(t.w().TrackList2), std::vector<std::string>{"Track 1"});
}

TEST(kvex_frmMIDIImport, AFileNotChosenOrNotReadableClosesTheWindowBeforeItIsSeen) {
  // With readable true the prompter answers that no file was chosen; with false it returns a file
  // that is not readable MIDI, and an error message follows.
  for (const bool readable : {false, true}) {
    Window t;
    // Kept to check that neither case touches the song.
    const Document before = t.doc;
    if (readable) {
      t.ask.answerOpenFile(std::nullopt);
    } else {
      t.ask.answerOpenFile(t.folder.Raw("bad.mid", "MThd\0\0\0\6"));
      // Queues the reply to the critical message box that reports the unreadable file.
      t.ask.answer(PromptAnswer::OK);
    }
    // A true second argument makes the window open a file at once; when that fails the window
    // marks itself as unloaded at load.
    t.w().SetImportFlags(false, true);
    if (!readable) {
      EXPECT_NE(t.ask.shown().back().text.find("bad.mid"), std::string::npos) << t.ask.shown().back().text;
      EXPECT_EQ(t.ask.shown().back().icon, PromptIcon::Critical);
    }
    EXPECT_TRUE(t.w().UnloadedAtLoad());
    // Shown modally, it closes at once and never reaches the screen.
    QTimer::singleShot(3000, t.window.get(), [&t] { t.w().done(99); });
    // Guards against a hang: if exec did not return at once, the timer ends it after three seconds
    // with 99, which is not Rejected, so the test fails instead of waiting forever.
    EXPECT_EQ(t.w().exec(), QDialog::Rejected);
    // The window was kept off the screen, so the failed load is never seen as a flash of the
    // dialog.
    EXPECT_TRUE(t.w().testAttribute(Qt::WA_DontShowOnScreen));
    EXPECT_EQ(t.doc, before);
  }
}

TEST(kvex_frmMIDIImport, OKImportsTheTickedTracksAndCloses) {
  Window t;
  // Command2_Click is OK; the window stays visible and the song unchanged when no row is selected.
  t.w().SetImportFlags(false, false);
  t.ask.answerOpenFile(t.ThreeTracks());
  t.w().Command1_Click();
  t.w().show();
  // Nothing ticked: the window stays, the song too.
  t.w().TrackList->clearSelection();
  // Opening the file selected all three rows, so they are unselected first to reach the
  // nothing-ticked case.
  const Document before = t.doc;
  t.w().Command2_Click();
  EXPECT_TRUE(t.w().isVisible());
  EXPECT_EQ(t.doc, before);
  EXPECT_EQ(t.trackChanges, 0);

  // Rows 0 and 2 are Conductor and Bass; the asserts below show Check1 unticked leaves ties out
  // and Check2 ticked turns reverb on.
  t.w().TrackList->item(0)->setSelected(true);
  t.w().TrackList->item(2)->setSelected(true);
  t.w().Check1->setChecked(false);
  t.w().Check2->setChecked(true);
  t.w().Command2_Click();
  EXPECT_FALSE(t.w().isVisible());
  EXPECT_EQ(t.w().result(), QDialog::Accepted);
  EXPECT_EQ(t.trackChanges, 1);
  // One successful import calls each callback once.
  EXPECT_EQ(t.draws, 1);
  ASSERT_EQ(t.doc.Tracks.size(), 1u) << "the conductor track is left out";
  EXPECT_EQ(t.doc.Tracks[0].Header.Name, "Bass");
  EXPECT_EQ(t.doc.Tracks[0].Header.StringCount, 4) << "a bass by its name";
  EXPECT_TRUE(IsTrue(t.doc.Tracks[0].Header.Reverb));
  EXPECT_FALSE(IsTrue(t.doc.Tracks[0].Bars[0].Beats()[0].Notes[5].Tie)) << "Add ties unticked";
  // The title comes from the file name without its folder and its .mid extension.
  EXPECT_EQ(t.doc.Info.Title, "three");
  // After the import Frame2 is hidden again and the window enabled again, so a second import
  // starts from the same state.
  EXPECT_TRUE(t.w().Frame2->isHidden());
  EXPECT_TRUE(t.w().isEnabled());
}

TEST(kvex_frmMIDIImport, TheSingleTrackModeAppendsTheChosenTrack) {
  Window t;
  // In single-track mode nothing is selected after opening, so the first OK does nothing;
  // selecting row 1, the Lead, appends it after the song's one track and puts the cursor on it.
  t.w().SetImportFlags(true, false);
  t.ask.answerOpenFile(t.ThreeTracks());
  t.w().Command1_Click();
  t.w().show();
  t.w().Command2_Click();
  EXPECT_TRUE(t.w().isVisible()) << "no track chosen";
  EXPECT_EQ(t.doc.Tracks.size(), 1u);
  t.w().TrackList2->item(1)->setSelected(true);
  t.w().Command2_Click();
  EXPECT_FALSE(t.w().isVisible());
  ASSERT_EQ(t.doc.Tracks.size(), 2u);
  EXPECT_EQ(t.doc.Tracks[1].Header.Name, "Lead");
  EXPECT_EQ(t.edit.CursorTrack, 1);
  EXPECT_EQ(t.trackChanges, 1);
}

TEST(kvex_frmMIDIImport, AFileItCannotConvertIsReportedAndTheWindowStays) {
  Window t;
  t.w().SetImportFlags(false, false);
  // The second argument to FileOf is one tick per quarter, so a note some 2^28 ticks later needs
  // more bars than a song holds; the conversion fails on OK, not on opening.
  t.ask.answerOpenFile(t.folder.File("long.mid", FileOf({{On(0, 64), On(0x0FFFFFFF, 65)}}, 1)));
  t.w().Command1_Click();
  t.w().show();
  const Document before = t.doc;
  // Queues the reply to the message box that reports the conversion error.
  t.ask.answer(PromptAnswer::OK);
  t.w().Command2_Click();
  // The message names the bar limit the conversion ran into.
  EXPECT_NE(t.ask.shown().back().text.find("32767 bars"), std::string::npos) << t.ask.shown().back().text;
  EXPECT_TRUE(t.w().isVisible());
  EXPECT_TRUE(t.w().isEnabled());
  EXPECT_EQ(t.doc, before);
  EXPECT_EQ(t.trackChanges, 0);
}

TEST(kvex_frmMIDIImport, TheOpenSongIsReplacedOnlyByAFinishedImportAndLeftOutNotesAreReported) {
  Window t;
  int made = 0;
  int taken = 0;
  // This replaces the window Window built; the two extra callbacks make the import fill a fresh
  // Document first and only hand it over, with its edit state, once it is finished.
  t.window = std::make_unique<kvex_frmMIDIImport>(
      nullptr, MIDIImportContext{t.doc, t.edit, t.ask, [&t] { ++t.trackChanges; }, [&t] { ++t.draws; },
                                 [&made](Document& fresh, EditState&) {
                                   ++made;
                                   fresh = test::NewImportSong();
                                 },
                                 [&](Document&& fresh, const EditState& state) {
                                   ++taken;
                                   t.doc = std::move(fresh);
                                   t.edit = state;
                                 }});
  t.doc.Info.Title = "Mine";
  // The song is changed first so that any replacement shows up in the comparisons with before.
  t.doc.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret = "7";
  const Document before = t.doc;

  // Chosen and read, the file replaces nothing yet; one it cannot convert replaces nothing either.
  t.w().SetImportFlags(false, false);
  // The same oversized file as above: read fine, failing only on OK.
  t.ask.answerOpenFile(t.folder.File("long.mid", FileOf({{On(0, 64), On(0x0FFFFFFF, 65)}}, 1)));
  t.w().Command1_Click();
  t.w().show();
  EXPECT_EQ(t.doc, before);
  t.ask.answer(PromptAnswer::OK);
  t.w().Command2_Click();
  EXPECT_EQ(t.doc, before);
  EXPECT_EQ(taken, 0);

  // Notes past the fretboard and below the lowest string: left out, and told in one message.
  t.ask.answerOpenFile(t.folder.File("far.mid", FileOf({{Name("Lead"), On(0, 64), On(0, 120), On(480, 20)}})));
  // On 0 120 cannot be fretted and On 480 20 lies below the lowest string, so two of the three
  // notes are left out.
  t.w().Command1_Click();
  t.ask.answer(PromptAnswer::OK);
  // Counts the messages so far, to check that one import adds exactly one report message.
  const std::size_t messages = t.ask.shown().size();
  t.w().Command2_Click();
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(t.doc.Info.Title, "far");
  EXPECT_EQ(t.doc.Tracks[0].Header.Name, "Lead");
  ASSERT_EQ(t.ask.shown().size(), messages + 1);
  EXPECT_NE(t.ask.shown().back().text.find("2 notes"), std::string::npos) << t.ask.shown().back().text;
  EXPECT_FALSE(t.w().isVisible());

  // Cancel leaves the song.
  Window c;
  // A second Window, so Cancel is tested on a window that never imported anything.
  c.doc.Info.Title = "Kept";
  const Document kept = c.doc;
  c.w().SetImportFlags(false, false);
  c.ask.answerOpenFile(c.ThreeTracks());
  c.w().Command1_Click();
  c.w().show();
  // Command3_Click is Cancel.
  c.w().Command3_Click();
  EXPECT_EQ(c.doc, kept);
}

TEST(kvex_frmMIDIImport, TheProgressBarFillsItsShareOfTheFrame) {
  Window t;
  // Shape1 is the full bar and Shape2 its filled part; ShowProgress takes a share from 0 to 1.
  t.w().resize(400, 300);
  t.w().Frame2->show();
  t.w().show();
  QCoreApplication::processEvents();  // the layout settles
  // At 0.5 the label reads "50%" and Shape2 is half Shape1's width, the division in the check
  // cutting off any odd pixel.
  t.w().ShowProgress(0.5);
  EXPECT_EQ(t.w().lblProgress->text().toStdString(), "50%");
  EXPECT_EQ(t.w().Shape2->width(), t.w().Shape1->width() / 2);
  // Kept to show that the fill colour changes with the share.
  const QColor half = t.w().Shape2->palette().color(QPalette::Window);
  t.w().ShowProgress(1.0);
  EXPECT_EQ(t.w().lblProgress->text().toStdString(), "100%");
  EXPECT_EQ(t.w().Shape2->width(), t.w().Shape1->width());
  EXPECT_NE(t.w().Shape2->palette().color(QPalette::Window), half) << "from white towards the highlight";
}

}  // namespace fl::midiimportwindow_tests
