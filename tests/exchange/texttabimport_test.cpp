// The import as a whole: its question, the three sources, the web page's offer of a document, and
// the messages of its failures.
#include <gtest/gtest.h>

#include <map>

#include "document/access.h"
#include "document/barlength.h"
#include "exchange/texttabimport.h"
#include "testprompter.h"
#include "texttabtesting.h"

namespace fl {
namespace texttabimport_test {

using texttabtest::Beats;
using texttabtest::Song;

// Serves pages from memory; an address it does not know fails as an unknown host does.
class PageServer : public Internet {
 public:
  // Maps each known address to the body that DownloadFile writes into the requested file; a test
  // fills it before Run.
  std::map<std::string, std::string> pages;
  // Every address passed to DownloadFile, in call order, including unknown and cancelled ones, so
  // a test can prove that no download was tried or that only the page was fetched.
  std::vector<std::string> asked;
  // The lookup comes first, so an unknown address fails with its own code even when it equals
  // cancelAt; a cancelled or failed call writes nothing, which keeps the download folder empty.
  std::int32_t DownloadFile(const std::string& address, const std::string& fileName) override {
    asked.push_back(address);
    const auto it = pages.find(address);
    if (it == pages.end()) return 6;
    if (cancelAt == address) return kDownloadCancelled;  // as a user's Cancel ends it
    texttabtest::Write(fileName, it->second);
    return kDownloadOk;
  }
  // The one address whose download a test wants to end as cancelled; set after the pages, before
  // Run.
  std::string cancelAt;
};

// Gives every prompt a short, distinct text so Messages can tell which question or error was
// shown; the error prefix ends in a space because failure messages are that prefix with the reason
// appended.
kvex_frmASCIIImportMessages Texts() {
  kvex_frmASCIIImportMessages t;
  t.str_CurrTrackWilLBeLost = "track lost?";
  t.str_ConfirmationRequired = "Confirm";
  t.str_PleaseSpecifyFile = "choose a file";
  t.str_Error = "Error";
  t.str_Downloading = "Downloading...";
  t.str_FLMAvailable = "document offered";
  t.str_Download = "Download";
  t.str_CurrFileWillBeLost = "song lost?";
  t.str_PleaseConnect = "connect";
  t.str_ErrorImporting = "Error importing: ";
  return t;
}

// One import run's world: the song, edit state, file path, prompter, fake internet, temporary
// folder and the services wired to them, all reached by the code under test only through Run.
struct Import {
  Document doc = Song();
  EditState state;
  // A fixed starting path, so tests can check whether the song kept its file or lost it when a
  // downloaded document was opened.
  std::string path = "/songs/old.flm";
  // Answers queued with answer() are used in order, one per prompt; shown() keeps each prompt's
  // text, title, buttons and icon.
  test::TestPrompter ask;
  PageServer net;
  texttabtest::Folder folder;
  std::string clipboard;
  std::vector<std::string> opened;  // ForceOpenFile, with the file's content
  // Lets a test make the offered document fail to open, after its content has still been recorded
  // in opened.
  bool documentOpens = true;        // what ForceOpenFile answers
  std::vector<std::string> status;
  int draws = 0;
  TabText T;
  // Declared after ask and net, which it refers to; the six remaining slots start empty and are
  // filled in the constructor.
  TextImportServices services{ask, net, {}, {}, {}, {}, {}, {}};

  // The lambdas capture this, so they always act on this object's fields; a copied Import would
  // still call into the original.
  Import() {
    services.ClipboardText = [this] { return clipboard; };
    // The content is recorded before success is decided, so opened shows even a document that
    // failed to open; on success the song becomes a fresh two-track one, which tells an opened
    // document apart from an imported track.
    services.ForceOpenFile = [this](const std::string& file) {
      opened.push_back(texttabtest::Read(file));
      if (!documentOpens) return false;
      doc = Song(2, 1);
      path = file;
      return true;
    };
    // Counts redraws; a test expects exactly one after a run that ends without a change.
    services.DrawDocument = [this] { ++draws; };
    // Keeps every status text in order; the download branch shows a text and later clears it with
    // an empty one.
    services.ShowStatus = [this](const std::string& s) { status.push_back(s); };
    // Downloads land in a Data folder inside the fixture's own temporary folder, which tests check
    // is empty after the run.
    services.DownloadFolder = folder.path() + "/Data";
  }
  // Builds a request from the source, file name and address, with a 4/4 time signature enforced,
  // and passes this fixture's song, state, path and services with fresh Texts.
  TextImportOutcome Run(TextImportSource source, const std::string& file = "", const std::string& address = "") {
    TextImportRequest request;
    request.Source = source;
    request.FileName = file;
    request.Address = address;
    request.Settings.EnforcedNumerator = 4;
    request.Settings.EnforcedDenominator = 4;
    return ASCIIToFLM(doc, state, path, request, Texts(), services, T);
  }
  // The texts of all prompts shown so far, in order, without their titles, buttons or icons.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& s : ask.shown()) texts.push_back(s.text);
    return texts;
  }
};

using Texts_ = std::vector<std::string>;

// The first run stops at No to the confirmation; the second gets Yes, then OK for the error,
// because a name of only spaces counts as no file.
TEST(TextTabImport, NoAtTheQuestionOrNoFileChangesNothing) {
  Import i;
  i.doc.LinkText = "kept";
  const Document before = i.doc;
  i.ask.answer(PromptAnswer::No);
  EXPECT_EQ(i.Run(TextImportSource::Web, "", "http://a/"), TextImportOutcome::NotStarted);
  i.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  EXPECT_EQ(i.Run(TextImportSource::File, "  "), TextImportOutcome::NotStarted);
  // Comparing the whole document proves that not even the links changed.
  EXPECT_EQ(i.doc, before);
  EXPECT_TRUE(i.net.asked.empty());
  // Two confirmations, one per run, then the missing-file error of the second run.
  EXPECT_EQ(i.Messages(), (Texts_{"track lost?", "track lost?", "choose a file"}));
  EXPECT_EQ(i.ask.shown()[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(i.ask.shown()[0].title, "Confirm");
  EXPECT_EQ(i.ask.shown()[2].icon, PromptIcon::Critical);
}

// Headers before the staff become song details; Staff adds five blank named lines under the given
// one, making a six-line block.
TEST(TextTabImport, AFileBecomesTheCurrentTrackWithItsDetails) {
  Import i;
  const std::string file = i.folder.Path("riff.txt");
  texttabtest::Write(file, "Title: Riff\nArtist: Band\nEmail: x@y\n\n" + texttabtest::Staff("e|--5h7--|"));
  i.doc.Info.Title = "old";
  i.ask.answer(PromptAnswer::Yes);
  EXPECT_EQ(i.Run(TextImportSource::File, file), TextImportOutcome::Done);
  const std::vector<Beat>& beats = Beats(i.doc, 0, 0);
  ASSERT_EQ(beats.size(), 5u) << "two notes and three rests";
  EXPECT_EQ(beats[0].Notes[0].Fret, "5");
  EXPECT_EQ(beats[1].Notes[0].Fret, "7");
  EXPECT_TRUE(beats[2].Notes[0].Fret.empty());
  // The text after the colon is kept with its leading space.
  EXPECT_EQ(i.doc.Info.Title, " Riff");
  // The email header goes into the notice with a label, again keeping the space after the colon.
  EXPECT_EQ(i.doc.Info.Notice, "Tabber Email:  x@y");
  EXPECT_EQ(i.draws, 1);
  EXPECT_EQ(i.path, "/songs/old.flm") << "the song keeps its file";
}

// Line feeds alone split lines just as CR LF does; four staff lines are enough for a block.
TEST(TextTabImport, ClipboardTextWithLineFeedsIsReadAsLines) {
  Import i;
  i.clipboard = "e|--3--|\nB|--0--|\nG|-----|\nD|-----|\n";
  i.ask.answer(PromptAnswer::Yes);
  EXPECT_EQ(i.Run(TextImportSource::Clipboard), TextImportOutcome::Done);
  EXPECT_EQ(Beats(i.doc, 0, 0)[0].Notes[0].Fret, "3");
  EXPECT_EQ(Beats(i.doc, 0, 0)[0].Notes[1].Fret, "0");
}

// Each row must fail, leave everything as it was and show exactly two prompts: the confirmation,
// then an error that starts with the expected prefix.
TEST(TextTabImport, FailuresOfAFileOrTextSayWhy) {
  const struct {
    const char* content;  // nullptr: no such file
    const char* starts;
  } rows[] = {{nullptr, "Error importing: "},
              {"3--<5--", "Error importing: a tag"},
              // Headers, lyrics and chord names with digits, and no staff: nothing to import.
              {"Title: Song 2\r\nTempo: 96\r\n\r\nG  C  D7\r\nverse 1, 2 times\r\n", "Error importing: the text holds no tab"},
              // A staff without a fret number.
              {"e|-----|\nB|-----|\nG|-----|\nD|-----|\n", "Error importing: the text holds no tab"},
              // Staff-like lines, but only three of them.
              {"e|--1--|\nB|--2--|\nG|--3--|\n", "Error importing: the text holds no tab"}};
  for (const auto& row : rows) {
    Import i;
    // Three bars, a fret in bar 1, links, a title and a cursor in bar 2: any partial change by a
    // failed import would show here.
    i.doc = Song(2, 3);
    i.doc.LinkText = "mine";
    i.doc.Info.Title = "mine";
    i.doc.Tracks[0].Bars[1].Beats()[0].Notes[0].Fret = "5";
    i.state.CursorBar = 2;
    const Document before = i.doc;
    const std::string file = i.folder.Path("tab.txt");
    if (row.content != nullptr) texttabtest::Write(file, row.content);
    // Yes to the confirmation, OK to the error.
    i.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
    EXPECT_EQ(i.Run(TextImportSource::File, file), TextImportOutcome::Failed);
    // The song, its track, details and links, its file and the cursor are as they were.
    EXPECT_EQ(i.doc, before) << (row.content ? row.content : "no file");
    EXPECT_EQ(i.path, "/songs/old.flm");
    EXPECT_EQ(i.state.CursorBar, 2);
    ASSERT_EQ(i.ask.shown().size(), 2u);
    // rfind with position 0 matches only at the start, so this is a starts-with test.
    EXPECT_EQ(i.ask.shown()[1].text.rfind(row.starts, 0), 0u) << i.ask.shown()[1].text;
    // A reason always follows the prefix, even for a file that does not exist.
    EXPECT_GT(i.ask.shown()[1].text.size(), std::string(row.starts).size());
  }
}

// The second row's unclosed tag makes the import fail after the staff has been found in the text.
TEST(TextTabImport, TheCursorStaysInsideTheShortenedTrack) {
  // The cursor stood in bar 4, beat 2 of a longer song; the import leaves one bar, and the cursor
  // in it. A failed import leaves the song and the cursor as they were.
  const struct {
    std::string content;
    TextImportOutcome outcome;
    std::int16_t bar;
  } rows[] = {{texttabtest::Staff("e|--3--|"), TextImportOutcome::Done, 0},
              {texttabtest::Staff("e|--3--|") + "<unclosed\n", TextImportOutcome::Failed, 4}};
  for (const auto& row : rows) {
    Import i;
    i.doc = Song(1, 5);
    // Bar 4 gets three beats so the cursor's beat 2 exists before the run.
    i.doc.Tracks[0].Bars[4].Beats().resize(3);
    i.state.CursorBar = 4;
    i.state.CursorBeat = 2;
    const std::string file = i.folder.Path("tab.txt");
    texttabtest::Write(file, row.content);
    i.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
    ASSERT_EQ(i.Run(TextImportSource::File, file), row.outcome) << row.content;
    EXPECT_EQ(i.state.CursorBar, row.bar) << row.content;
    // After a successful import the track has one bar, so the cursor must have moved to bar 0 and
    // to a beat that bar really has.
    EXPECT_LT(static_cast<std::size_t>(i.state.CursorBeat), Beats(i.doc, 0, i.state.CursorBar).size()) << row.content;
    EXPECT_NO_THROW(BeatAt(i.doc, i.state.CursorTrack, i.state.CursorBar, i.state.CursorBeat)) << row.content;
  }
}

TEST(TextTabImport, AWebPageIsDownloadedReadAndRemoved) {
  Import i;
  // The two resource tags become the song's link text and address; the staff inside the pre block
  // is the tab.
  i.net.pages["http://tabs.example/riff"] =
      "<html><fl_res_text='More tabs'><fl_res_addr='http://tabs.example/'>\n<pre>" + texttabtest::Staff("e|--7--|") + "</pre>";
  i.ask.answer(PromptAnswer::Yes);
  EXPECT_EQ(i.Run(TextImportSource::Web, "", "http://tabs.example/riff"), TextImportOutcome::Done);
  EXPECT_EQ(Beats(i.doc, 0, 0)[0].Notes[0].Fret, "7");
  EXPECT_EQ(i.doc.LinkText, "More tabs");
  EXPECT_EQ(i.doc.LinkAddress, "http://tabs.example/");
  // The downloading text is shown first, then cleared with an empty one.
  EXPECT_EQ(i.status, (Texts_{"Downloading...", ""}));
  EXPECT_TRUE(std::filesystem::is_empty(i.folder.path() + "/Data")) << "the download is gone";
}

// An unknown address, a page with an unclosed tag, and a page whose tab holds one: each ends with
// the connection message, not an import error.
TEST(TextTabImport, AnyFailureOnceTheWebBranchBeganAsksForAConnection) {
  const char* pages[] = {nullptr, "<fl_res_text='unclosed", "3--<5--"};
  for (const char* page : pages) {
    Import i;
    const Document before = i.doc;
    if (page != nullptr) i.net.pages["http://a/"] = page;
    i.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
    EXPECT_EQ(i.Run(TextImportSource::Web, "", "http://a/"), TextImportOutcome::Failed);
    EXPECT_EQ(i.Messages(), (Texts_{"track lost?", "connect"})) << (page ? page : "no page");
    if (page == nullptr) {
      // Only the missing page is checked for an unchanged song.
      EXPECT_EQ(i.doc, before);
    }
  }
}

// A page with a document tag first offers that document; its answer decides between opening it and
// importing the page's tab.
TEST(TextTabImport, APageThatNamesADocumentOffersItInstead) {
  const std::string page =
      "<fl_flm_addr='http://a/song.flm'><fl_res_text='Site'><fl_res_addr='http://a/'>\n" + texttabtest::Staff("e|--3--|");
  {
    // Yes, then No: nothing opens, nothing is imported, the window closes.
    Import i;
    i.net.pages["http://a/"] = page;
    const Document before = i.doc;
    // Yes to the confirmation, Yes to the offer, No to losing the song: nothing opens or is
    // imported, yet the run counts as done.
    i.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::Yes).answer(PromptAnswer::No);
    EXPECT_EQ(i.Run(TextImportSource::Web, "", "http://a/"), TextImportOutcome::Done);
    // The offer shows its text, two line feeds, then the document's address.
    EXPECT_EQ(i.Messages(), (Texts_{"track lost?", "document offered\n\nhttp://a/song.flm", "song lost?"}));
    EXPECT_EQ(i.ask.shown()[1].title, "Download");
    EXPECT_EQ(i.doc, before);
    EXPECT_TRUE(i.opened.empty());
    EXPECT_EQ(i.draws, 1);
  }
  {
    // Yes, Yes: the document is opened, counts as unsaved and takes the page's links.
    Import i;
    i.net.pages["http://a/"] = page;
    i.net.pages["http://a/song.flm"] = "FLM bytes";
    i.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::Yes).answer(PromptAnswer::Yes);
    EXPECT_EQ(i.Run(TextImportSource::Web, "", "http://a/"), TextImportOutcome::Done);
    EXPECT_EQ(i.opened, (Texts_{"FLM bytes"}));
    EXPECT_EQ(i.doc.Tracks.size(), 2u);
    // The opened document has no path, so it counts as unsaved.
    EXPECT_EQ(i.path, "");
    EXPECT_EQ(i.doc.LinkText, "Site");
    EXPECT_EQ(i.doc.LinkAddress, "http://a/");
    // The downloaded document is removed after opening.
    EXPECT_TRUE(std::filesystem::is_empty(i.folder.path() + "/Data"));
  }
  {
    // Yes, Yes, but the document does not open: the open song keeps its file and its links.
    Import i;
    // ForceOpenFile records the content and answers false.
    i.documentOpens = false;
    i.doc.LinkText = "Mine";
    i.doc.LinkAddress = "http://mine/";
    const Document before = i.doc;
    i.net.pages["http://a/"] = page;
    i.net.pages["http://a/song.flm"] = "not a document";
    i.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::Yes).answer(PromptAnswer::Yes);
    EXPECT_EQ(i.Run(TextImportSource::Web, "", "http://a/"), TextImportOutcome::Done);
    EXPECT_EQ(i.opened, (Texts_{"not a document"}));
    // A failed open keeps the song's own links rather than taking the page's.
    EXPECT_EQ(i.doc, before);
    EXPECT_EQ(i.path, "/songs/old.flm");
    EXPECT_TRUE(std::filesystem::is_empty(i.folder.path() + "/Data"));
  }
  {
    // No at the offer: the page's text is imported.
    Import i;
    i.net.pages["http://a/"] = page;
    // Only two answers: after No at the offer the page's staff is imported and the document's
    // address is never requested.
    i.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::No);
    EXPECT_EQ(i.Run(TextImportSource::Web, "", "http://a/"), TextImportOutcome::Done);
    EXPECT_EQ(Beats(i.doc, 0, 0)[0].Notes[0].Fret, "3");
    EXPECT_EQ(i.net.asked, (Texts_{"http://a/"}));
  }
}

// A download the user stops, of the page or of the document it offers, ends the import with no
// message and no change: no track, details, links or file of the open song, nothing in the folder.
TEST(TextTabImport, ACancelledDownloadEndsTheImportQuietly) {
  // The document tag comes first so the offer is reached before the tab, making both downloads
  // cancellable.
  const std::string page = "<fl_flm_addr='http://a/song.flm'><fl_res_text='Site'>\n" + texttabtest::Staff("e|--3--|");
  const struct {
    const char* cancelled;
    Texts_ questions;
  } rows[] = {
      {"http://a/", {"track lost?"}},
      {"http://a/song.flm", {"track lost?", "document offered\n\nhttp://a/song.flm", "song lost?"}},
  };
  for (const auto& row : rows) {
    Import i;
    i.net.pages["http://a/"] = page;
    i.net.pages["http://a/song.flm"] = "FLM bytes";
    // The first row stops at the page download, the second at the document's, after the offer and
    // the song question.
    i.net.cancelAt = row.cancelled;
    const Document before = i.doc;
    // Three Yes answers are queued for both rows, though the first row uses only one.
    i.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::Yes).answer(PromptAnswer::Yes);
    EXPECT_EQ(i.Run(TextImportSource::Web, "", "http://a/"), TextImportOutcome::Cancelled) << row.cancelled;
    EXPECT_EQ(i.Messages(), row.questions) << row.cancelled;
    EXPECT_EQ(i.doc, before) << row.cancelled;
    EXPECT_EQ(i.path, "/songs/old.flm");
    EXPECT_TRUE(i.opened.empty());
    // Even a cancelled download clears the status line it set.
    EXPECT_EQ(i.status.back(), "") << "the status line is cleared";
    EXPECT_TRUE(std::filesystem::is_empty(i.folder.path() + "/Data")) << row.cancelled;
  }
}

// Tabs laid out as web sites and text files have them, each imported with every note it shows.
TEST(TextTabImport, TabsInTheCommonLayoutsComeInWhole) {
  // Each row gives a layout name for the trace, the text, the number of non-empty frets expected
  // over all bars, and the staff's string count.
  const struct {
    const char* layout;
    std::string text;
    int notes;
    std::int16_t strings;
  } rows[] = {
      {"title and tuning lines, one empty line between systems",
       "Song: Morning Tune\nArtist: The Band\nTuning: E A D G B E\nTempo: 96\n\n"
       "e|--0--3--|--5-----|\nB|--1--0--|--------|\nG|--0--0--|--------|\n"
       "D|--2--0--|--------|\nA|--3--2--|--------|\nE|-----3--|--------|\n\n"
       "e|--------|--3--2--|\nB|--3-----|--------|\nG|--------|--------|\n"
       "D|--------|--------|\nA|--------|--------|\nE|--------|--------|\n",
       15, 6},
      {"chord names above and lyrics with digits below each system",
       "[Verse 1]\n   G              C\n"
       "e|--3------------0------|\nB|--0------------1------|\nG|--0------------0------|\n"
       "D|--0------------2------|\nA|--2------------3------|\nE|--3-------------------|\n"
       "  I walk along the road 2 times\n   D              G\n"
       "e|--2------------3------|\nB|--3------------0------|\nG|--2------------0------|\n"
       "D|--0------------0------|\nA|----------------------|\nE|---------------3------|\n",
       20, 6},
      {"no string names",
       "Riff (play 4x)\n\n|-----------------|\n|-----------------|\n|-----------------|\n"
       "|--------2--4-----|\n|--2--5-----------|\n|-----------------|\n",
       4, 6},
      {"CR LF line ends", "e|--0--|\r\nB|--1--|\r\nG|--0--|\r\nD|--2--|\r\nA|--3--|\r\nE|-----|\r\n", 5, 6},
      {"two-digit frets beside one-digit ones",
       "e|--12--15--17--|\nB|--13------5---|\nG|--------------|\nD|--------------|\n"
       "A|--------------|\nE|--------------|\n",
       5, 6},
      {"a 4-string bass", "Bass line\nG|----------------|\nD|----------------|\nA|--0--2--3-------|\nE|-----------3--5-|\n", 5, 4},
      {"a 7-string staff",
       "e|-----------|\nB|-----------|\nG|-----------|\nD|-----------|\nA|-----------|\nE|-----2-----|\nB|--0-----0--|\n",
       3, 7},
      {"hammer-ons, pull-offs, bends, slides, vibrato and dead notes between frets",
       "e|--5h7p5--3/5--7b9r7--x--5~~--|\nB|--------------------x--------|\nG|--------------------x--------|\n"
       "D|-----------------------------|\nA|-----------------------------|\nE|-----------------------------|\n",
       9, 6},
      {"trailing blanks and a blank line of spaces",
       "e|--0--3--|   \nB|--1-----|  \nG|--------|\t\nD|--------|      \nA|--------| \nE|--------|  \n   \n",
       3, 6},
      {"a web page: tags, entities, a heading underline and a repeat count after the bar",
       "<html><body><h1>Riff</h1>\n<pre>Intro&nbsp;(x2)\n-----\n"
       "e|--<b>3</b>--|  x2\nB|--0--|\nG|--0--|\nD|--0--|\nA|--2--|\nE|--3--|\n</pre></body></html>\n",
       6, 6},
  };
  // Every layout must import, count every shown note once and set the track's string count from
  // the staff's line count.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.layout);
    Import i;
    const std::string file = i.folder.Path("tab.txt");
    texttabtest::Write(file, row.text);
    i.ask.answer(PromptAnswer::Yes);
    ASSERT_EQ(i.Run(TextImportSource::File, file), TextImportOutcome::Done);
    int notes = 0;
    for (std::size_t bar = 0; bar < i.doc.Tracks[0].Bars.size(); ++bar) {
      for (const Beat& beat : Beats(i.doc, 0, static_cast<int>(bar))) {
        for (const Note& note : beat.Notes) notes += note.Fret.empty() ? 0 : 1;
      }
      // An underfull bar would mean rests were not added after the last note; overfull bars are
      // allowed.
      EXPECT_NE(BarFillStatus(i.doc, 0, static_cast<std::int16_t>(bar)), kBarUnderfull) << "bar " << bar;
    }
    EXPECT_EQ(notes, row.notes);
    EXPECT_EQ(i.doc.Tracks[0].Header.StringCount, row.strings);
    // The track's bars and the song's bar infos must grow together.
    EXPECT_EQ(i.doc.Tracks[0].Bars.size(), i.doc.BarInfos.size());
  }
}

}  // namespace texttabimport_test
}  // namespace fl
