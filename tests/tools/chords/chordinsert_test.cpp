/*
 * Checks the command that puts a chosen chord into the song at the cursor, and the audition length
 * for a beat. The chord goes in either as a diagram attached to the beat or as fret texts on the
 * beat's seven notes. RecordingHost plays the main window's part: it answers the password, the
 * cursor, the undo depth and the hide setting from its fields, and logs each call. Tests then
 * compare the song, the stored undo steps, the copy taken when the beat is auditioned, and the
 * exact order of calls.
 */
#include "tools/chords/chordinsert.h"

#include <gtest/gtest.h>

#include "../../document/songbuilder.h"

namespace fl {
namespace {

using test::BeatOf;
using test::MakeBeat;
using test::SetBeats;
using test::SetFrets;
using test::SongOf;

// The main window as the commands see it: every call is written down in order.
class RecordingHost : public ChordSongHost {
 public:
  explicit RecordingHost(Document doc) : song(std::move(doc)) {}
  bool PasswordCorrect() override {
    log.push_back("lock");
    // lockOpens decides whether the command may go on; when it is false, song and log must stay as
    // they are after this entry.
    return lockOpens;
  }
  Document& Song() override { return song; }
  EditState& Cursor() override { return cursor; }
  std::int16_t UndoLevels() const override { return levels; }
  void StoreUndoStep(UndoRecord step) override {
    log.push_back("undo");
    steps.push_back(std::move(step));
  }
  void AuditionBeat(std::int16_t t, std::int16_t b, std::int16_t beat) override {
    log.push_back("play " + std::to_string(t) + " " + std::to_string(b) + " " + std::to_string(beat));
    // Copies the song at audition time, so a test can see the beat as it sounded.
    heard = song;
  }
  void CancelAuditionStop() override { log.push_back("stop off"); }
  void StopAuditionAfter(std::int32_t ms) override { log.push_back("stop after " + std::to_string(ms)); }
  // Logs whether a relayout was asked for at the moment of drawing.
  void DrawDocument() override { log.push_back(cursor.RelayoutNeeded ? "draw relayout" : "draw"); }
  void FocusDocument() override { log.push_back("focus"); }
  bool HideChordManagerAfterAdd() const override { return hide; }

  Document song;
  Document heard;
  EditState cursor;
  std::int16_t levels = 8;
  bool lockOpens = true;
  bool hide = false;
  std::vector<std::string> log;
  std::vector<UndoRecord> steps;
};

ChordRecord FourStringChord() {
  ChordRecord c;
  c.MinFret = 2;
  c.StringCount = 4;
  c.Barre = true;
  c.Frets = {"1", "x", "", "3", "", "", ""};
  // Rows 4 to 6 are unused by a four-string chord, and the frets are relative to MinFret 2.
  c.OpenNotes = {43, 38, 33, 28, 0, 0, 0};
  c.Fingers = {0, 2, 5, 0, 0, 0, 0};
  return c;
}

Document SongWithBeat(Beat beat) {
  // Beat 1 of bar 1 in track 0 is the target, and tempo 120 gives the 500 ms audition checked
  // later.
  Document doc = SongOf(2, 2);
  doc.Info.Tempo = 120;
  SetBeats(doc, 0, 1, {MakeBeat(2), std::move(beat)});
  return doc;
}

TEST(AddChordAsDiagram, WritesEveryFieldOfTheDiagramAndNothingElse) {
  Beat beat = MakeBeat(2);
  SetFrets(beat, {{0, "5"}, {3, "7"}});
  beat.Text = "verse";
  beat.HasChord = kTrue;
  beat.Chord.mut().Name = "Old";
  beat.Chord.mut().Frets = {"9", "9", "9", "9", "9", "9", "9"};
  RecordingHost host(SongWithBeat(beat));
  host.cursor = {0, 1, 1};
  AddChordToSong(host, ChordAddKind::Diagram, FourStringChord(), "Bass A");

  const Beat& written = BeatOf(host.song, 0, 1, 1);
  Beat expected = beat;
  expected.HasChord = kTrue;
  expected.Chord = ChordDiagram{2, 4, kTrue, {"1", "x", "", "3", "", "", ""}, {"0", "2", "5", "0", "0", "0", "0"},
                                {43, 38, 33, 28, 0, 0, 0}, "Bass A"};
  EXPECT_EQ(written, expected);
}

TEST(AddChordAsDiagram, BeforeAnyPickAnEmptyNamelessDiagramIsAttached) {
  RecordingHost host(SongWithBeat(MakeBeat(2)));
  host.cursor = {0, 1, 1};
  // A default record still attaches a chord: HasChord is set, with no strings, no name and seven
  // "0" fingers.
  AddChordToSong(host, ChordAddKind::Diagram, ChordRecord{}, "");
  const Beat& written = BeatOf(host.song, 0, 1, 1);
  EXPECT_TRUE(IsTrue(written.HasChord));
  EXPECT_EQ(written.Chord->StringCount, 0);
  EXPECT_EQ(written.Chord->Name, "");
  EXPECT_EQ(written.Chord->Fingers, (std::array<std::string, 7>{"0", "0", "0", "0", "0", "0", "0"}));
}

TEST(AddChordAsNotes, WritesTheSevenFretTextsCountedFromTheNut) {
  Beat beat = MakeBeat(3);
  SetFrets(beat, {{0, "12"}, {1, "12"}, {2, "12"}, {6, "4"}});
  beat.Notes[2].Technique = 3;  // an effect on a note that loses its fret
  beat.HasChord = kTrue;
  beat.Chord.mut().Name = "Kept";
  RecordingHost host(SongWithBeat(beat));
  host.cursor = {0, 1, 1};
  AddChordToSong(host, ChordAddKind::Notes, FourStringChord(), "Bass A");

  // Notes mode adds MinFret to numbers and copies "x" and empty texts, so string 6 loses its "4".
  // The technique on note 2 and the old chord with its name stay.
  Beat expected = beat;
  // MinFret 2: the file's "1" and "3" are frets 3 and 5 of the neck.
  const std::array<std::string, 7> frets{"3", "x", "", "5", "", "", ""};
  for (std::size_t i = 0; i < 7; ++i) expected.Notes[i].Fret = frets[i];
  EXPECT_EQ(BeatOf(host.song, 0, 1, 1), expected);
  // The same chord again leaves the song as it was after the first time.
  const Document once = host.song;
  // A second add with the same chord rewrites the same texts, so song and cursor are unchanged.
  AddChordToSong(host, ChordAddKind::Notes, FourStringChord(), "Bass A");
  EXPECT_EQ(host.song, once);
  EXPECT_EQ(host.cursor.CursorBeat, 1);
}

TEST(AddChordAsNotes, AChordAboveTheNutWritesFretsCountedFromTheNut) {
  // A barre chord saved with MinFret 5: the file's frets count from fret 5, as the editor shows.
  ChordRecord barre;
  barre.StringCount = 6;
  barre.MinFret = 5;
  barre.Frets = {"0", "0", "1", "2", "2", "0", ""};
  barre.Frets[5] = "x";
  RecordingHost host(SongWithBeat(MakeBeat(2)));
  host.cursor = {0, 1, 1};
  // Fret "0" here is the lowest fret itself, not an open string, so every number gets 5 added: "0"
  // becomes "5" and "2" becomes "7".
  AddChordToSong(host, ChordAddKind::Notes, barre, "A barre");
  std::vector<std::string> frets;
  for (const Note& n : BeatOf(host.song, 0, 1, 1).Notes) frets.push_back(n.Fret);
  EXPECT_EQ(frets, (std::vector<std::string>{"5", "5", "6", "7", "7", "x", ""}));
}

TEST(AddChordToSong, LockUndoAuditionRedrawAndFocusInThisOrder) {
  RecordingHost host(SongWithBeat(MakeBeat(2)));
  host.cursor = {0, 1, 1};
  const Document before = host.song;
  // The return tells whether to hide the chord manager, which is false here since hide is false.
  EXPECT_FALSE(AddChordToSong(host, ChordAddKind::Notes, FourStringChord(), "Bass A"));
  // The lock comes first, then the undo step, which holds the song from before the change. A
  // pending stop is cancelled before the beat plays, and the new stop follows after a quarter's
  // 500 ms at 120. The redraw asks for a relayout, and focus comes last.
  EXPECT_EQ(host.log, (std::vector<std::string>{"lock", "undo", "stop off", "play 0 1 1", "stop after 500",
                                                "draw relayout", "focus"}));
  ASSERT_EQ(host.steps.size(), 1u);
  EXPECT_EQ(host.steps[0].Snapshot, before);
  EXPECT_EQ(host.steps[0].CursorBeat, 1);
  // The audition hears the beat as it now stands.
  EXPECT_EQ(BeatOf(host.heard, 0, 1, 1).Notes[0].Fret, "3");

  host.hide = true;
  // With hide set, the same call returns true.
  EXPECT_TRUE(AddChordToSong(host, ChordAddKind::Diagram, FourStringChord(), "Bass A"));
  host.levels = 0;
  host.steps.clear();
  // With no undo levels, no undo step is stored.
  AddChordToSong(host, ChordAddKind::Diagram, FourStringChord(), "Bass A");
  EXPECT_TRUE(host.steps.empty());
}

TEST(AddChordToSong, ARefusedLockOrAPercussionTrackChangesNothing) {
  RecordingHost locked(SongWithBeat(MakeBeat(2)));
  locked.lockOpens = false;
  locked.hide = true;
  locked.cursor = {0, 1, 1};
  const Document before = locked.song;
  // A refused password returns false even with hide set, and nothing follows the lock.
  EXPECT_FALSE(AddChordToSong(locked, ChordAddKind::Diagram, FourStringChord(), "A"));
  EXPECT_EQ(locked.song, before);
  EXPECT_EQ(locked.log, std::vector<std::string>{"lock"});

  RecordingHost drums(SongWithBeat(MakeBeat(2)));
  drums.song.Tracks[1].IsPercussion = kTrue;
  drums.hide = true;
  // The cursor is on track 1, marked percussion, so the add stops after the lock and the song
  // stays as it was.
  drums.cursor = {1, 1, 0};
  const Document drumSong = drums.song;
  EXPECT_FALSE(AddChordToSong(drums, ChordAddKind::Notes, FourStringChord(), "A"));
  EXPECT_EQ(drums.song, drumSong);
  EXPECT_EQ(drums.log, std::vector<std::string>{"lock"});

  RecordingHost nowhere(SongWithBeat(MakeBeat(2)));
  // Bar 1 holds two beats, so beat 7 is not there, and the add stops after the lock.
  nowhere.cursor = {0, 1, 7};
  EXPECT_FALSE(AddChordToSong(nowhere, ChordAddKind::Notes, FourStringChord(), "A"));
  EXPECT_EQ(nowhere.log, std::vector<std::string>{"lock"});
}

TEST(ChordAudition, SoundsForTheBeatsLengthAtTheSongsTempo) {
  const struct {
    double tempo;
    Beat beat;
    std::int32_t ms;
  } cases[] = {
      {120, MakeBeat(2), 500},         // a quarter
      {90, MakeBeat(3, true), 500},    // a dotted eighth
      {120, MakeBeat(3, true), 375},
      {100, MakeBeat(2, false, 0), 400},  // a quarter in a triplet: 400.0
      {120, MakeBeat(3, false, 0), 167},  // an eighth in a triplet: 166.67
      {0, MakeBeat(2), 500},           // a tempo of 0 plays as 120
      {-5, MakeBeat(0), 2000},
  };
  // A quarter lasts 60000 / tempo ms, scaled for the beat's value, dot and triplet, then rounded.
  // At 90 a quarter is 666.67, and a dotted eighth is three quarters of that, 500. A triplet
  // eighth at 120 is 166.67, giving 167. Tempo -5 gives 2000, four times the 500 of a quarter at
  // 120.
  for (const auto& c : cases) EXPECT_EQ(ChordAuditionMs(c.tempo, c.beat), c.ms) << c.tempo;
}

}  // namespace
}  // namespace fl
