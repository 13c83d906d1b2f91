// The text-tablature import window: its texts, its three sources, its controls, and its Import
// button with the checks before the import.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "exchange/qt/kvex_frmasciiimport.h"
#include "language/qt/languageloader.h"
#include "languageconformance.h"
#include "testprompter.h"
#include "texttabtesting.h"
#include "trickleserver.h"

namespace fl {
namespace {

class NoNetwork : public Internet {
 public:
  int calls = 0;
  std::int32_t DownloadFile(const std::string&, const std::string&) override {
    ++calls;
    return 7;
  }
};

struct Window {
  Document doc = texttabtest::Song();
  EditState edit;
  std::string path;
  test::TestPrompter ask;
  NoNetwork net;
  texttabtest::Folder folder;
  int draws = 0;
  int opened = 0;  // ForceOpenFile
  std::unique_ptr<kvex_frmASCIIImport> window;
  explicit Window(Internet* internet = nullptr) {
    ASCIIImportContext context{doc,
                               edit,
                               path,
                               ask,
                               internet != nullptr ? *internet : net,
                               [this](const std::string&) { return ++opened, true; },
                               [this] { ++draws; },
                               folder.path()};
    window = std::make_unique<kvex_frmASCIIImport>(nullptr, context);
    window->str_ASCIIIMPORT = "From a file";
    window->str_CLIPBOARDIMPORT = "From the clipboard";
    window->str_HTMLIMPORT = "From the web";
    window->str_ValidTSPlease = "bad timing";
    window->str_PleaseSpecifyFile = "open a file";
    window->str_CurrTrackWilLBeLost = "track lost?";
    window->str_PleaseConnect = "connect";
    window->str_Downloading = "Downloading...";
    window->str_FLMAvailable = "document offered";
    window->str_CurrFileWillBeLost = "song lost?";
  }
  kvex_frmASCIIImport& w() { return *window; }
};

TEST(kvex_frmASCIIImport, TakesItsTextsFromTheLanguageFile) {
  ExpectLanguageConformance("kvex_frmASCIIImport", [] {
    static Window* keep = new Window;  // the song and services outlive every window opened
    ASCIIImportContext context{keep->doc, keep->edit, keep->path, keep->ask, keep->net, {}, {}, keep->folder.path()};
    auto window = std::make_unique<kvex_frmASCIIImport>(nullptr, context);
    LoadLanguage(*window);  // the main window hands it over before each import
    return window;
  });
}

TEST(kvex_frmASCIIImport, EachSourceShowsItsPanelAloneAndItsCaption) {
  Window t;
  const struct {
    void (kvex_frmASCIIImport::*choose)();
    QWidget* kvex_frmASCIIImport::*panel;
    const char* caption;
    TextImportSource source;
  } rows[] = {
      {&kvex_frmASCIIImport::ImportASCII, &kvex_frmASCIIImport::picASCII, "From a file", TextImportSource::File},
      {&kvex_frmASCIIImport::ImportCLIPBOARD, &kvex_frmASCIIImport::picClipboard, "From the clipboard",
       TextImportSource::Clipboard},
      {&kvex_frmASCIIImport::ImportHTTP, &kvex_frmASCIIImport::picHTTP, "From the web", TextImportSource::Web},
  };
  for (const auto& row : rows) {
    (t.w().*row.choose)();
    for (QWidget* panel : {t.w().picASCII, t.w().picClipboard, t.w().picHTTP}) {
      EXPECT_EQ(panel->isHidden(), panel != t.w().*row.panel) << row.caption;
    }
    EXPECT_EQ(t.w().windowTitle().toStdString(), row.caption);
    EXPECT_EQ(t.w().Source(), row.source);
  }
  t.w().SetImportAddress("http://tabs.example/a");
  EXPECT_EQ(t.w().txtURL->text(), "http://tabs.example/a");
}

TEST(kvex_frmASCIIImport, TheImportButtonChecksTheTimingThenTheFile) {
  Window t;
  t.w().ImportASCII();
  const Document before = t.doc;
  t.w().txtTiming->setText("4/4");
  t.ask.answer(PromptAnswer::OK);
  t.w().Command2->click();
  ASSERT_EQ(t.ask.shown().size(), 1u);
  EXPECT_EQ(t.ask.shown()[0].text, "bad timing");
  EXPECT_EQ(t.w().EnforcedNumerator, 0);

  // A valid timing is taken even when it is not enforced; with no file opened the import stops.
  t.w().chkEnforceTiming->setChecked(false);
  EXPECT_FALSE(t.w().txtTiming->isEnabled());
  t.w().txtTiming->setText("6:8");
  t.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  t.w().Command2->click();
  ASSERT_EQ(t.ask.shown().size(), 3u);
  EXPECT_EQ(t.ask.shown()[2].text, "open a file");
  EXPECT_EQ(t.w().EnforcedNumerator, 6);
  EXPECT_EQ(t.w().EnforcedDenominator, 8);
  EXPECT_EQ(t.doc, before);
  EXPECT_NE(t.w().result(), QDialog::Accepted);
  EXPECT_TRUE(t.w().isEnabled());
}

TEST(kvex_frmASCIIImport, AFileOpenedHereIsImportedAndTheWindowCloses) {
  Window t;
  t.w().ImportASCII();
  const std::string file = t.folder.Path("tab.txt");
  texttabtest::Write(file, texttabtest::Staff("e|--3--5--|"));
  t.ask.answerOpenFile(file);
  t.w().Command1->click();
  EXPECT_EQ(t.w().T->toPlainText().toStdString(), texttabtest::Staff("e|--3--5--|"));
  EXPECT_EQ(t.w().TFileName(), file);
  t.w().txtTiming->setText("3:4");
  t.ask.answer(PromptAnswer::Yes);
  t.w().Command2->click();
  EXPECT_EQ(t.w().result(), QDialog::Accepted);
  EXPECT_EQ(t.doc.BarInfos[0].TimeSigNumerator, 3);
  EXPECT_EQ(texttabtest::Beats(t.doc, 0, 0)[1].Notes[0].Fret, "5");
  EXPECT_EQ(t.draws, 1);

  // Without the window shown or its Open button, as a batch conversion calls it: the file named.
  Window batch;
  batch.w().ImportASCII();
  batch.ask.answer(PromptAnswer::Yes);
  EXPECT_EQ(batch.w().ASCIIToFLM(file), TextImportOutcome::Done);
  EXPECT_EQ(texttabtest::Beats(batch.doc, 0, 0)[0].Notes[0].Fret, "3");

  // A cancelled or unreadable file leaves the text as it was.
  t.ask.answerOpenFile(std::nullopt).answerOpenFile(t.folder.Path("missing.txt"));
  t.w().Command1->click();
  t.w().Command1->click();
  EXPECT_EQ(t.w().TFileName(), file);
}

TEST(kvex_frmASCIIImport, TheClipboardSourceAndTheLengthList) {
  Window t;
  t.w().ImportCLIPBOARD();
  QGuiApplication::clipboard()->setText("--7----\n--5----\n-------\n-------\n");
  t.w().chkEnforceLength->setChecked(true);
  t.w().cmbLen->setCurrentIndex(3);
  t.ask.answer(PromptAnswer::Yes);
  t.w().Command2->click();
  EXPECT_EQ(t.w().result(), QDialog::Accepted);
  const Beat& beat = texttabtest::Beats(t.doc, 0, 0)[0];
  EXPECT_EQ(beat.Notes[0].Fret, "7");
  EXPECT_EQ(beat.Notes[1].Fret, "5");
  EXPECT_EQ(beat.Duration, 3) << "every beat an eighth";

  // A typed text that is no length picks the first.
  t.w().cmbLen->setEditText("13th Note");
  EXPECT_EQ(t.w().cmbLen->currentIndex(), 0);
  EXPECT_EQ(t.w().cmbLen->currentText(), "Whole Note");
}

TEST(kvex_frmASCIIImport, TheProgressBarFillsItsShareOfTheFrame) {
  Window t;
  t.w().Shape1->resize(200, 10);
  t.w().ShowProgress(50);
  EXPECT_EQ(t.w().Shape2->width(), 100);
  t.w().ShowProgress(-1);
  EXPECT_EQ(t.w().Shape2->width(), 100) << "a yield alone moves nothing";
}

// Downloads from a slow web server on this machine: the real layer, on its worker thread.
class SlowWeb : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
      ::unsetenv(v);
    }
    ::setenv("no_proxy", "*", 1);
  }
  // A failed cancel ends with the time limit instead of hanging the test run.
  CurlInternet net{DownloadLimits{32 * 1024 * 1024, 5, 30, 5}};
};

// While the page comes in a few bytes at a time, the window goes on with its events: it repaints,
// its status line counts the bytes, Cancel is live and nothing else takes input.
TEST_F(SlowWeb, TheWindowStaysLiveAndCountsTheBytes) {
  using namespace std::chrono_literals;
  const std::string tab = texttabtest::Staff("e|--7--9--|");
  test::TrickleServer server({{"/tab", {tab, 8, 25ms}}});
  Window t(&net);
  t.w().ImportHTTP();
  t.w().txtURL->setText(QString::fromStdString(server.Url("/tab")));
  t.w().show();
  struct Paints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override { return count += e->type() == QEvent::Paint, false; }
  } paints;
  t.w().Label5->installEventFilter(&paints);
  std::vector<QString> status;
  bool cancelLive = true, othersIdle = true;
  QTimer watch;
  watch.callOnTimeout([&] {
    if (!t.w().Downloading()) return;
    status.push_back(t.w().Label5->text());
    cancelLive = cancelLive && t.w().Command3->isEnabled();
    othersIdle = othersIdle && !t.w().Command2->isEnabled() && !t.w().txtURL->isEnabled() && !t.w().T->isEnabled();
  });
  watch.start(20);
  t.ask.answer(PromptAnswer::Yes);
  t.w().Command2->click();

  EXPECT_EQ(t.w().result(), QDialog::Accepted);
  EXPECT_EQ(texttabtest::Beats(t.doc, 0, 0)[1].Notes[0].Fret, "9");
  ASSERT_GT(status.size(), 5u) << "the window's events ran during the download";
  EXPECT_TRUE(cancelLive);
  EXPECT_TRUE(othersIdle);
  EXPECT_GT(paints.count, 3);
  const QString total = QString::fromStdString(DownloadSizeText(static_cast<std::int64_t>(tab.size()), -1));
  bool partway = false;
  for (const QString& s : status) partway = partway || (s.startsWith("Downloading... ") && s.endsWith("/ " + total) && !s.startsWith("Downloading... " + total));
  EXPECT_TRUE(partway) << "the bytes so far and the whole, before the end";
  EXPECT_TRUE(t.w().Command2->isEnabled()) << "the controls take input again";
  EXPECT_TRUE(std::filesystem::is_empty(t.folder.path()));
}

// Cancel, Escape or the close button during a download stop it at once and close the window: the
// page's and the offered document's alike. Nothing changes, nothing is said, nothing stays behind.
TEST_F(SlowWeb, CancelStopsTheDownloadAtOnce) {
  using namespace std::chrono_literals;
  // At this pace either would take minutes.
  const std::string slow(100000, '-');
  test::TrickleServer server({{"/slow", {slow, 10, 20ms}}});
  const std::string offer = "<fl_flm_addr='" + server.Url("/slow") + "'>";
  test::TrickleServer offering({{"/offer", {offer, 1000, 1ms}}});
  const struct {
    const char* how;
    std::string address;
    std::vector<std::string> questions;
    std::function<void(kvex_frmASCIIImport&)> cancel;
  } rows[] = {
      {"Cancel on the page", server.Url("/slow"), {"track lost?"},
       [](kvex_frmASCIIImport& w) { w.Command3->click(); }},
      {"Escape on the document", offering.Url("/offer"),
       {"track lost?", "document offered\n\n" + server.Url("/slow"), "song lost?"},
       [](kvex_frmASCIIImport& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"the close button on the page", server.Url("/slow"), {"track lost?"},
       [](kvex_frmASCIIImport& w) { w.close(); }},
  };
  int hungUp = 0;
  for (const auto& row : rows) {
    Window t(&net);
    const Document before = t.doc;
    t.w().ImportHTTP();
    t.w().txtURL->setText(QString::fromStdString(row.address));
    t.w().show();
    bool cancelled = false;
    QTimer watch;
    watch.callOnTimeout([&] {
      // Once some bytes of the slow body have come.
      if (cancelled || !t.w().Downloading() || !t.w().Label5->text().contains(" / ")) return;
      cancelled = true;
      row.cancel(t.w());
    });
    watch.start(20);
    for (std::size_t i = 0; i < row.questions.size(); ++i) t.ask.answer(PromptAnswer::Yes);
    t.w().Command2->click();

    EXPECT_TRUE(cancelled) << row.how;
    EXPECT_TRUE(server.WaitForHangUps(++hungUp)) << row.how << ": the server saw the client go";
    EXPECT_FALSE(t.w().isVisible()) << row.how;
    std::vector<std::string> shown;
    for (const auto& m : t.ask.shown()) shown.push_back(m.text);
    EXPECT_EQ(shown, row.questions) << row.how;
    EXPECT_EQ(t.doc, before) << row.how;
    EXPECT_EQ(t.opened, 0) << row.how;
    EXPECT_TRUE(std::filesystem::is_empty(t.folder.path())) << row.how;
  }
}

}  // namespace
}  // namespace fl
