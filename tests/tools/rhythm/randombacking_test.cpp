// The Music Generator's rules: its opening state, the library list and its filter, the pool, the
// checks of OK and of the generator, the edit it makes of the song, and the chord draws.
#include <gtest/gtest.h>

#include "../../document/songbuilder.h"
#include "render/pixelcanvas.h"
#include "rhythmtesting.h"
#include "testprompter.h"
#include "tools/rhythm/randombacking.h"

namespace fl {
namespace randombacking_test {

// Each test gets three chord files and a pattern file of three entries in its program folder
// before any dialog exists. The dialog is built only on the first call to dialog(), so a test can
// set the song, the cursor and the scripted draws beforehand.
class MusicGenerator : public test::ProgramFolderTest {
 protected:
  // The names differ only in case ("A Maj", "A maj7"), which lets the filter test show that "Maj"
  // matches one of them and not the other.
  MusicGenerator() {
    test::WriteChord(ChordFolder(), "A Maj", 6, {"0", "2", "2", "2", "0", "x", ""});
    test::WriteChord(ChordFolder(), "A maj7", 6, {"0", "2", "1", "2", "0", "x", ""});
    test::WriteChord(ChordFolder(), "E Min", 6, {"0", "0", "0", "2", "2", "0", ""});
    // The entries are kept in this order, so Open(k) with n = 3 picks entry k: Open(1) gives
    // "02c02c|Halves".
    test::WriteRhythms(RhythmFilePath(), {"04c04p|Two", "02c02c|Halves", "01c|Whole"});
  }

  // Builds the dialog once and wires it to the fixture. Undo steps are appended to undo, the
  // callback that counts into drawn runs on each call, and strip is the canvas. Form_Load runs
  // only here, so the draw that Open queues first is the one that chooses the stored pattern.
  // Later calls return the same dialog.
  RandomBacking& dialog() {
    if (!dialog_) {
      dialog_ = std::make_unique<RandomBacking>(RandomBackingServices{
          ask, texts, doc, edit, random, [] { return ListChordFiles(ChordFolder()); }, ChordFolder(),
          [this](UndoRecord step) { undo.push_back(std::move(step)); }, [this] { ++drawn; },
          [this]() -> Canvas& { return strip; }, nullptr, RhythmFilePath()});
      dialog_->Form_Load();
    }
    return *dialog_;
  }
  // Opens the dialog with pattern entry k of n chosen.
  RandomBacking& Open(int k = 0, int n = 3) {
    // Pick(k, n) is (k + 0.5) / n, the middle of item k's slice. For example, Pick(1, 3) = 0.5
    // falls in the second third and selects the second pattern.
    random.Add(test::Pick(k, n));
    return dialog();
  }
  // Gives the texts of every prompt shown so far, in order. Because the messages read as their
  // keys, the expectations can name keys such as "str_BadData".
  std::vector<std::string> Prompts() const {
    std::vector<std::string> texts;
    for (const auto& s : ask.shown()) texts.push_back(s.text);
    return texts;
  }

  // Track 0 has 12 bars here: the range test accepts "12" as a last bar and refuses "13".
  Document doc = test::SongOf(2, 12);
  EditState edit;
  test::ScriptedRandom random;
  test::TestPrompter ask;
  // Every message holds its own key, so each text a prompt builds can be compared as a chain of
  // keys.
  kvex_frmRandomBackingMessages texts = test::KeyedMessages<kvex_frmRandomBackingMessages>();
  PixelCanvas strip{425, 61};
  std::vector<UndoRecord> undo;
  int drawn = 0;
  std::unique_ptr<RandomBacking> dialog_;
};

TEST_F(MusicGenerator, OpensAtTheCursorBarWithARandomStoredPattern) {
  // The cursor is an index from zero: index 4 shows as bar "5" in both fields.
  edit.CursorBar = 4;
  Open(1);
  EXPECT_EQ(dialog().txtFromBar, "5");
  EXPECT_EQ(dialog().txtToBar, "5");
  EXPECT_EQ(dialog().Mode, BackingMode::Chord);
  EXPECT_EQ(dialog().Pattern.CurrentPattern, "02c02c|Halves");
  EXPECT_EQ(dialog().lstChords, (std::vector<std::string>{"A Maj", "A maj7", "E Min"}));
  EXPECT_TRUE(dialog().lstTrueChords.empty());
  EXPECT_EQ(dialog().LastChord, "");
}

TEST_F(MusicGenerator, FilterKeepsNamesThatHoldItsTextExactly) {
  Open();
  // Matching is a case-sensitive substring test, so "A maj7" drops out. Clearing the text brings
  // back all three names.
  dialog().Text2_Change("Maj");
  EXPECT_EQ(dialog().lstChords, std::vector<std::string>{"A Maj"});
  dialog().Text2_Change("");
  EXPECT_EQ(dialog().lstChords.size(), 3u);
}

TEST_F(MusicGenerator, PoolTakesTheSelectedOrFirstChordAndGivesItBack) {
  Open();
  // Nothing is selected in the library, so each click adds its first name, "A Maj". The pool takes
  // the same name twice.
  dialog().Command3_Click();
  dialog().Command3_Click();
  dialog().lstChordsIndex = 2;
  dialog().Command3_Click();
  EXPECT_EQ(dialog().lstTrueChords, (std::vector<std::string>{"A Maj", "A Maj", "E Min"}));
  dialog().lstTrueChordsIndex = 2;
  dialog().Command4_Click();
  dialog().Command4_Click();  // none selected: the first goes
  EXPECT_EQ(dialog().lstTrueChords, std::vector<std::string>{"A Maj"});
  // The pool is already empty when the second click comes, and that click changes nothing.
  dialog().Command4_Click();
  dialog().Command4_Click();
  EXPECT_TRUE(dialog().lstTrueChords.empty());
  // A filter that matches nothing empties the library list, so there is no first name to add.
  dialog().Text2_Change("nothing");
  dialog().Command3_Click();
  EXPECT_TRUE(dialog().lstTrueChords.empty());
}

TEST_F(MusicGenerator, OKRefusesPercussionFirstThenAnEmptyLibraryThenAnEmptyPool) {
  Open();
  // The track is refused as percussion while the pool is also empty, which shows the track is
  // checked first.
  doc.Tracks[0].IsPercussion = kTrue;
  ask.answer(PromptAnswer::OK);
  EXPECT_FALSE(dialog().Command1_Click());
  doc.Tracks[0].IsPercussion = kFalse;
  // With the library list emptied by the filter, this refusal comes before the empty-pool check.
  dialog().Text2_Change("nothing");
  ask.answer(PromptAnswer::OK);
  EXPECT_FALSE(dialog().Command1_Click());
  dialog().Text2_Change("");
  dialog().txtFromBar = "x";  // the pool is tested before the range
  ask.answer(PromptAnswer::OK);
  EXPECT_FALSE(dialog().Command1_Click());
  // Each refusal shows exactly one prompt and stops OK. These three keys in order show the three
  // checks coming one after another.
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"str_BadTrackType", "str_NeedChordsFirst", "str_PleaseSelectChord"}));
  for (const auto& shown : ask.shown()) {
    EXPECT_EQ(shown.title, "str_Error");
    EXPECT_EQ(shown.icon, PromptIcon::Critical);
  }
  EXPECT_TRUE(undo.empty());
}

TEST_F(MusicGenerator, BarRangeMustLieInTheTrack) {
  Open();
  // The pool holds A Maj, so only the range decides each case.
  dialog().Command3_Click();
  struct Case {
    const char* from;
    const char* to;
    bool good;
  };
  const Case cases[] = {
      {"1", "12", true}, {"9", "12", true}, {"1", "13", false}, {"0", "3", false}, {"-1", "3", false},
      {"x", "3", false}, {"", "3", false},  {"4", "3", false},  {"3", "", false},  {"13", "13", false},
      // A bar is a whole number: "1.5" would be confirmed as typed and then write from bar 2.
      {"1.5", "3", false}, {"1", "2.5", false}, {"2.0", "3", true},
  };
  for (const Case& c : cases) {
    dialog().txtFromBar = c.from;
    dialog().txtToBar = c.to;
    // A good range brings the data-loss question, and answering No leaves the song as it was, so
    // OK still returns false. A bad range shows "str_BadData" instead, which is dismissed with OK.
    ask.answer(c.good ? PromptAnswer::No : PromptAnswer::OK);
    EXPECT_FALSE(dialog().Command1_Click()) << c.from << ".." << c.to;
    // The question quotes the fields as typed. For example, case 9..12 reads "str_dataWillBeLost1
    // 9 str_dataWillBeLost2 12 str_dataWillBeLost3", and "2.0" stays "2.0".
    EXPECT_EQ(ask.shown().back().text, c.good ? "str_dataWillBeLost1 " + std::string(c.from) + " str_dataWillBeLost2 " +
                                                    c.to + " str_dataWillBeLost3"
                                              : "str_BadData")
        << c.from << ".." << c.to;
  }
  EXPECT_TRUE(undo.empty());
  EXPECT_EQ(drawn, 0);
}

TEST_F(MusicGenerator, OneBarIsWrittenWithoutAQuestionAsOneUndoStep) {
  Open(0);  // 04c04p
  dialog().Command3_Click();
  const Document before = doc;
  // The cursor is moved after opening, and the undo step records the cursor as it is at OK time.
  edit.CursorBar = 6;
  // The two fields hold the same text, so no question is asked.
  dialog().txtFromBar = dialog().txtToBar = "5";
  EXPECT_TRUE(dialog().Command1_Click());
  EXPECT_TRUE(ask.shown().empty());
  ASSERT_EQ(undo.size(), 1u);
  EXPECT_EQ(undo[0].Snapshot, before);
  EXPECT_EQ(undo[0].CursorBar, 6);
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(edit.RelayoutNeeded, 1);
  // Bar "5" is Bars[4]. Pattern 04c04p gives two beats, and both take the frets of A Maj, the only
  // chord in the pool: index 1 gets "2" and index 5 gets "x".
  const auto& beats = doc.Tracks[0].Bars[4].Beats();
  ASSERT_EQ(beats.size(), 2u);
  EXPECT_EQ(beats[0].Notes[1].Fret, "2");
  EXPECT_EQ(beats[1].Notes[5].Fret, "x");
  EXPECT_EQ(doc.Tracks[0].Bars[3], before.Tracks[0].Bars[3]);

  // 5 and 05 are other texts: the question comes, and bar 5 alone is written.
  dialog().txtToBar = "05";
  ask.answer(PromptAnswer::Yes);
  EXPECT_TRUE(dialog().Command1_Click());
  EXPECT_EQ(ask.shown().back().text, "str_dataWillBeLost1 5 str_dataWillBeLost2 05 str_dataWillBeLost3");
  EXPECT_EQ(undo.size(), 2u);
  // "05" reads as bar 5, so Bars[5], which is bar 6, is untouched.
  EXPECT_EQ(doc.Tracks[0].Bars[5], before.Tracks[0].Bars[5]);
}

TEST_F(MusicGenerator, BasslineAndRandomModesWriteOneNotePerBeat) {
  Open(2);  // 01c: one whole beat
  dialog().lstChordsIndex = 2;  // E Min
  dialog().Command3_Click();
  dialog().Mode = BackingMode::Bassline;
  dialog().txtFromBar = dialog().txtToBar = "1";
  ASSERT_TRUE(dialog().Command1_Click());
  const Beat& bass = doc.Tracks[0].Bars[0].Beats()[0];
  // Bassline writes only index 5, the lowest string, with E Min's "0". The highest string stays
  // empty.
  EXPECT_EQ(bass.Notes[5].Fret, "0");
  EXPECT_EQ(bass.Notes[0].Fret, "");
  dialog().Mode = BackingMode::Random;
  // The extra draw Pick(3, 7) = 0.5 puts the single note on index 3, where E Min's fret is "2".
  // Index 5 is left empty.
  random.Add(test::Pick(3, 7));
  ASSERT_TRUE(dialog().Command1_Click());
  const Beat& one = doc.Tracks[0].Bars[0].Beats()[0];
  EXPECT_EQ(one.Notes[3].Fret, "2");
  EXPECT_EQ(one.Notes[5].Fret, "");
}

TEST_F(MusicGenerator, DrawsAlternateBetweenTwoNamesAndRepeatOne) {
  Open();
  dialog().Command3_Click();
  // A pool holding one name gives that name whatever the draw, and LastChord follows it.
  dialog().Command3_Click();  // A Maj twice: always A Maj
  ChordRecord chord;
  std::string error;
  for (int k = 0; k < 4; ++k) {
    random.Add(test::Pick(k % 2, 2));
    ASSERT_TRUE(dialog().PickRandomChord(chord, error)) << error;
    EXPECT_EQ(dialog().LastChord, "A Maj");
  }
  EXPECT_EQ(chord.Frets[1], "2");
  dialog().lstChordsIndex = 2;
  dialog().Command3_Click();  // A Maj, A Maj, E Min
  // This local list hides the fixture's drawn counter inside this test.
  std::vector<std::string> drawn;
  // In each of these six draws the name changes from the previous one, even for 0.99 and 0.0. With
  // A Maj, A Maj, E Min in the pool, a draw after A Maj gives E Min and a draw after E Min gives A
  // Maj.
  for (const double r : {0.1, 0.9, 0.1, 0.5, 0.99, 0.0}) {
    random.Add(r);
    ASSERT_TRUE(dialog().PickRandomChord(chord, error));
    drawn.push_back(dialog().LastChord);
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"E Min", "A Maj", "E Min", "A Maj", "E Min", "A Maj"}));
}

TEST_F(MusicGenerator, AChordGoneFromTheLibraryStopsTheRunAndSaysWhich) {
  Open(0);
  dialog().Command3_Click();
  dialog().lstChordsIndex = 2;
  dialog().Command3_Click();
  // E Min stays in the pool after its file is deleted from the library.
  std::filesystem::remove(ChordFolder() / "E Min");
  dialog().txtFromBar = "1";
  dialog().txtToBar = "3";
  // Bar 1 starts with A Maj; its "c" must then draw the other name, E Min, which is gone.
  random.Add(0.1);
  const Document before = doc;
  // The range 1..3 brings the data-loss question, answered Yes, and then the error prompt,
  // dismissed with OK.
  ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  EXPECT_FALSE(dialog().Command1_Click());
  ASSERT_EQ(ask.shown().size(), 2u);
  EXPECT_NE(ask.shown()[1].text.find("E Min"), std::string::npos);
  // The song is as it was: no bar of the range was left cleared or half written.
  EXPECT_EQ(doc, before);
  EXPECT_TRUE(undo.empty());
  // The counting callback ran once, yet the song and the undo list are as they were before OK.
  EXPECT_EQ(drawn, 1);
}

}  // namespace randombacking_test
}  // namespace fl
