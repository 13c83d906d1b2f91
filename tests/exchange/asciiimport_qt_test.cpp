// The text-tablature import window: its texts, its three sources, its controls, and its Import
// button with the checks before the import.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "exchange/qt/kvex_frmasciiimport.h"
#include "language/qt/languageloader.h"
#include "languageconformance.h"
#include "testprompter.h"
#include "texttabtesting.h"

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
  std::unique_ptr<kvex_frmASCIIImport> window;
  Window() {
    ASCIIImportContext context{doc, edit, path, ask, net, [](const std::string&) { return true; }, [this] { ++draws; },
                               folder.path()};
    window = std::make_unique<kvex_frmASCIIImport>(nullptr, context);
    window->str_ASCIIIMPORT = "From a file";
    window->str_CLIPBOARDIMPORT = "From the clipboard";
    window->str_HTMLIMPORT = "From the web";
    window->str_ValidTSPlease = "bad timing";
    window->str_PleaseSpecifyFile = "open a file";
    window->str_CurrTrackWilLBeLost = "track lost?";
    window->str_PleaseConnect = "connect";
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

}  // namespace
}  // namespace fl
