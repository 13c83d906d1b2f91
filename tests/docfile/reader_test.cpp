// Reading documents: the header check, the dispatch of pieces, the read cursor and counters, and
// what the reader mends on the way.
#include <gtest/gtest.h>

#include <string>

#include "docfile/cryptapi.h"
#include "docfile/passworddigest.h"
#include "docfiletest.h"
#include "document/songlists.h"
#include "platform/settingsstore.h"

namespace fl {
namespace {

using testing::PlainText;
using testing::ReadBack;
using testing::ReadInto;
using testsongs::PlainSong;

std::string Doc(const std::string& tags) { return "Fretloom 4.0\r\n" + tags + "\r\n"; }
std::string Enciphered(std::string text, const char* phrase = "pindol") {
  return clsCryptAPI().EncryptString(std::move(text), phrase);
}

TEST(Reader, HeaderLineOfTheDecipheredText) {
  struct Row {
    std::string firstLine;
    ReadOutcome outcome;
  } rows[] = {
      {"Fretloom 4.0", ReadOutcome::Ok},       {"Fretloom 9.9", ReadOutcome::Ok},
      {"Fretloom-x.y", ReadOutcome::Ok},       {"Fretloom", ReadOutcome::InvalidFile},
      {"Notes", ReadOutcome::InvalidFile},     {"fretloom 4.0", ReadOutcome::InvalidFile},
      {"Fretloom 4.0 beta", ReadOutcome::InvalidFile}, {"abc", ReadOutcome::ReadError},
  };
  for (const Row& r : rows) {
    Document doc;
    const ReadResult result = ReadInto(Enciphered(r.firstLine + "\r\n<\xA6Read>\r\n"), doc);
    EXPECT_EQ(result.Outcome, r.outcome) << r.firstLine;
    if (r.outcome == ReadOutcome::Ok) {
      EXPECT_EQ(doc.Info.Title, "Read");
    }
    if (r.outcome == ReadOutcome::ReadError) {
      EXPECT_EQ(result.Failure, ReadFailure::MissingSeparator);
      EXPECT_FALSE(result.HasPiece);
    }
  }
}

TEST(Reader, DocumentOfAnotherPassPhraseFailsTheHeaderCheck) {
  DocFileOptions other;
  other.PassPhrase = "not pindol";
  const WriteResult written = WriteDocumentFile(PlainSong(1, 1, 1), other);
  ASSERT_TRUE(written.Ok);
  Document doc;
  EXPECT_EQ(ReadInto(written.Bytes, doc).Outcome, ReadOutcome::InvalidFile);

  Document right = testsongs::FreshDocument();
  EXPECT_TRUE(ReadDocumentFile(written.Bytes, right, other).Ok());
}

// A cipher that failed left the text in clear; such a file opens all the same.
TEST(Reader, TextInClearIsReadAsItStands) {
  Document doc;
  EXPECT_TRUE(ReadInto(Doc("<\xA6In clear>"), doc).Ok());
  EXPECT_EQ(doc.Info.Title, "In clear");
}

TEST(Reader, UnknownTagsAreIgnoredWhereverTheyStand) {
  const Document doc = ReadBack(Doc("<zz:1><\xA6Title><>< ><Q><ki:0\\0/3>"));
  EXPECT_EQ(doc.Info.Title, "Title");
  EXPECT_EQ(doc.Tracks[0].Bars[0].Key(), 3);
}

TEST(Reader, FlagTagsCountWhereverTheyStand) {
  Document plain = PlainSong(1, 1, 1);
  const std::string text = PlainText(plain);
  // The fresh song draws chord charts by default; a file without the flag does not.
  ASSERT_TRUE(IsTrue(testsongs::FreshDocument().Info.AlwaysDrawChordCharts));
  EXPECT_FALSE(IsTrue(ReadBack(text).Info.AlwaysDrawChordCharts));
  const std::string withFlag = text.substr(0, text.size() - 2) + "<\xB1><\xF7>\r\n";
  const Document doc = ReadBack(withFlag);
  EXPECT_TRUE(IsTrue(doc.Info.AlwaysDrawChordCharts));
  EXPECT_TRUE(IsTrue(doc.Info.Shuffle));
  EXPECT_FALSE(IsTrue(doc.Info.AlwaysDrawHeaders));
  EXPECT_FALSE(IsTrue(doc.Tracks[0].ShowTreble));  // the fresh track's staves do not show through
  EXPECT_FALSE(IsTrue(doc.Tracks[0].ShowTab));
}

TEST(Reader, MissingClosingBracketEndsTheReadingAtThatPiece) {
  Document doc;
  const ReadResult r = ReadInto(Doc("<\xA6Kept><l:3<l:2>"), doc);
  EXPECT_EQ(r.Outcome, ReadOutcome::ReadError);
  EXPECT_EQ(r.Failure, ReadFailure::MissingSeparator);
  EXPECT_TRUE(r.HasPiece);
  EXPECT_EQ(r.PieceNumber, 2);
  EXPECT_EQ(r.PieceText, "l:3");
  EXPECT_EQ(doc.Info.Title, "Kept");
  EXPECT_EQ(ReadErrorDetails(r), "5:Invalid procedure call or argument. Tag Number: 2 Source (Tag) Data: l:3");
}

TEST(Reader, DurationsFollowTheReadCursorPastReferences) {
  // Two tracks; track 0 has bars A, A, B (bar 1 a reference) and track 1 ends with a reference.
  Document doc = PlainSong(2, 3, 2);
  auto& t0 = doc.Tracks[0].Bars;
  t0[0].Beats()[0].Duration = 1;
  t0[1] = t0[0];
  t0[2].Beats()[1].Duration = 4;
  auto& t1 = doc.Tracks[1].Bars;
  t1[0].Beats()[0].Duration = 5;
  t1[1].Beats()[1].Duration = 6;
  t1[2] = t1[1];
  const std::string text = PlainText(doc);
  EXPECT_EQ(testing::CountOf(text, "<TB="), 2u);
  EXPECT_TRUE(testing::Contains(text, "<TB=1\\2|1><f.t.") == false);  // track 1 is the last group
  EXPECT_TRUE(testing::Contains(text, "<TB=1\\2|1>\r\n"));
  EXPECT_EQ(ReadBack(text), doc);

  // Written by hand: a reference as the last bar of track 0 sends the next "<l:" to track 1.
  const Document hand = ReadBack(Doc("<\xB8" "1><\x90" "1><\xB5" "0|0/0><\xB5" "0|1/0><\xB5" "1|0/0><\xB5" "1|1/1>"
                                     "<l:1><TB=0\\1|0><l:3><l:4><l:5>"));
  EXPECT_EQ(hand.Tracks[0].Bars[1].Beats()[0].Duration, 1);
  EXPECT_EQ(hand.Tracks[1].Bars[0].Beats()[0].Duration, 3);
  EXPECT_EQ(hand.Tracks[1].Bars[1].Beats()[0].Duration, 4);
  EXPECT_EQ(hand.Tracks[1].Bars[1].Beats()[1].Duration, 5);
}

TEST(Reader, TagNamesInsideTextsDoNothing) {
  const Document doc = ReadBack(Doc("<\xB8" "1><ki:0\\0/2><txt:0|0/0\\Ski: slow><txt:0|0/0\\f.t.vov:9 km:0\\0/True>"
                                    "<f.t.nam:f.t.vov:><f.t.vov:40><f.t.nam:second><f.t.vov:41>"));
  EXPECT_EQ(doc.Tracks[0].Bars[0].Key(), 2);
  EXPECT_FALSE(IsTrue(doc.Tracks[0].Bars[0].KeyIsMinor()));
  EXPECT_EQ(doc.Tracks[0].Bars[0].Beats()[0].Text, "f.t.vov:9 km:0\\0/True");
  EXPECT_EQ(doc.Tracks[0].Header.Name, "f.t.vov:");
  EXPECT_EQ(doc.Tracks[0].Header.Volume, 40);
  EXPECT_EQ(doc.Tracks[1].Header.Name, "second");
  EXPECT_EQ(doc.Tracks[1].Header.Volume, 41);
}

TEST(Reader, HeaderTextsTheFileLeavesOutAreEmptyNotTheMachineDefaults) {
  MemorySettingsStore settings;
  for (const char* key : {"1", "2", "3", "4", "5", "6", "7", "8"})
    settings.set(kSettingsApplication, kDefaultInfoSection, key, std::string("default ") + key);
  EditState state;
  Document doc;
  NewDocument(doc, state, settings, "Arial", 10);
  ASSERT_EQ(doc.Info.Artist, "default 1");
  ASSERT_FALSE(doc.Tracks[0].Header.InstrumentName.empty());
  DocFileOptions options;
  Document song = PlainSong(1, 1, 1);
  song.Info.Title = "  ";  // blanks only: not written
  song.Tracks[0].IsPercussion = kTrue;
  ASSERT_TRUE(ReadDocumentFile(PlainText(song), doc, options).Ok());
  const SongInfo& i = doc.Info;
  for (const std::string* s : std::initializer_list<const std::string*>{&i.Artist, &i.Album, &i.Author, &i.Copyright, &i.Transcriber, &i.Instructions,
                               &i.Notice, &i.Notes, &doc.Tracks[0].Header.InstrumentName})
    EXPECT_EQ(*s, "");
  EXPECT_EQ(i.Title, "Untitled");
}

TEST(Reader, PasswordFlagDigestAndClearPassword) {
  // The flag alone: a password that only the empty entry matches.
  Document song = PlainSong(1, 1, 1);
  song.Info.HasPassword = kTrue;
  const std::string text = PlainText(song);
  EXPECT_TRUE(testing::Contains(text, "<\xB0>"));
  EXPECT_FALSE(testing::Contains(text, "<#PW"));
  EXPECT_EQ(ReadBack(text), song);

  // A clear password (its Windows-1252 bytes) is kept as the digest of its UTF-8 text, and the next
  // save writes that digest.
  Document doc = ReadBack(Doc("<\xAC" "caf\xE9><\xB0>"));
  EXPECT_EQ(doc.Info.Password, PasswordDigest("caf\xC3\xA9"));
  EXPECT_EQ(doc.Info.Password.size(), 64u);
  const std::string resaved = PlainText(doc);
  EXPECT_TRUE(testing::Contains(resaved, "<#PW" + PasswordDigest("caf\xC3\xA9") + ">"));
  EXPECT_FALSE(testing::Contains(resaved, "<\xAC"));
}

TEST(Reader, VolumeIsReadUpToTheClosingBracket) {
  const Document doc = ReadBack(Doc("<\xB5" "0|0/1><p0|0\\0/0: 5 |3><p0|0\\1/6:x|12><l:2><l:2>"));
  const Beat& b0 = doc.Tracks[0].Bars[0].Beats()[0];
  const Beat& b1 = doc.Tracks[0].Bars[0].Beats()[1];
  EXPECT_EQ(b0.Notes[0].Fret, "5");  // blanks at the ends go
  EXPECT_EQ(b0.Notes[0].Volume, 3);
  EXPECT_EQ(b1.Notes[6].Fret, "x");  // string 6 is read whatever the string count
  EXPECT_EQ(b1.Notes[6].Volume, 12);
}

TEST(Reader, ChordFretsLoseTheirBlanksAndTheNameKeepsItsOwn) {
  const Document doc = ReadBack(Doc("<crd:0|0\\0/TRUE\\3/4\\1/2\\3/4\\5/6\\7/ x\\  /x\\12/ 5\\  /  \\ 1/ 2\\ 3/ 4\\  /  "
                                    "\\  /  a/b\\c| >"));
  const Beat& b = doc.Tracks[0].Bars[0].Beats()[0];
  EXPECT_TRUE(IsTrue(b.HasChord));
  const ChordDiagram& c = b.Chord;
  EXPECT_TRUE(IsTrue(c.Barre));
  EXPECT_EQ(c.MinFret, 3);
  EXPECT_EQ(c.StringCount, 4);
  EXPECT_EQ(c.OpenNotes, (std::array<std::int16_t, 7>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(c.Frets, (std::array<std::string, 7>{"x", "", "x", "12", "5", "", ""}));
  EXPECT_EQ(c.Fingers, (std::array<std::string, 7>{"1", "2", "3", "4", "", "", ""}));
  EXPECT_EQ(c.Name, "  a/b\\c| ");
}

TEST(Reader, SongIsMadeWholeAfterReading) {
  // Sizes without "<µ" for every bar, a track count given after the bar count, string counts and
  // channels out of their ranges.
  const Document doc = ReadBack(Doc("<\x90" "2><\xB8" "2><\xB5" "0|1/3>"
                                    "<f.t.str:99><f.t.cha:20><f.t.ech:-1><f.t.vov:1>"
                                    "<f.t.str:2><f.t.cha:15><f.t.ech:0><f.t.vov:1>"));
  ASSERT_EQ(doc.Tracks.size(), 3u);
  ASSERT_EQ(doc.BarInfos.size(), 3u);
  for (const Track& track : doc.Tracks) {
    ASSERT_EQ(track.Bars.size(), 3u);
    for (const Bar& bar : track.Bars) EXPECT_GE(bar.Beats().size(), 1u);
  }
  EXPECT_EQ(doc.Tracks[0].Bars[1].Beats().size(), 4u);
  const Beat& rest = doc.Tracks[2].Bars[2].Beats()[0];
  EXPECT_EQ(rest.Duration, 2);
  EXPECT_EQ(doc.Tracks[0].Header.StringCount, 7);
  EXPECT_EQ(doc.Tracks[0].Header.Channel, 15);
  EXPECT_EQ(doc.Tracks[0].Header.EffectChannel, 0);
  EXPECT_EQ(doc.Tracks[1].Header.StringCount, 4);
  EXPECT_EQ(doc.Tracks[2].Header.StringCount, 4);  // never set: the lowest count
  // Codes stay as read.
  const Document codes = ReadBack(Doc("<har:0|0\\0/0:99><ctch:0|0/0\\-7><l:42>"));
  EXPECT_EQ(codes.Tracks[0].Bars[0].Beats()[0].Notes[0].Harmonic, 99);
  EXPECT_EQ(codes.Tracks[0].Bars[0].Beats()[0].ChordTechnique, -7);
  EXPECT_EQ(codes.Tracks[0].Bars[0].Beats()[0].Duration, 42);
}

// Size tags take effect in their order, also when one bar is sized twice in a row of them: a beat
// that the first drops does not come back with the second.
TEST(Reader, BeatCountsOfABarSizedTwice) {
  // (Room behind the sizes for the beats they declare, which a file must have: a piece of blanks,
  // which the reader passes over.)
  const std::string room = "<" + std::string(20, ' ') + ">";
  const Document shrunk = ReadBack(Doc("<\xB5" "0|0/3><\xB5" "0|0/1>" + room));
  EXPECT_EQ(shrunk.Tracks[0].Bars[0].Beats().size(), 2u);
  const Document doc = ReadBack(Doc("<\xB5" "0|0/1><l:4><l:5><\xB5" "0|0/0><\xB5" "0|0/1>" + room));
  const auto& beats = doc.Tracks[0].Bars[0].Beats();
  ASSERT_EQ(beats.size(), 2u);
  EXPECT_EQ(beats[0].Duration, 4);
  EXPECT_EQ(beats[1], Beat{});
}

TEST(Reader, CursorInTabFollowsTheCursorTracksTablatureStaff) {
  EditState state;
  Document doc;
  ASSERT_TRUE(ReadInto(Doc("<\xB2" "TR\xB2" "0>"), doc, &state).Ok());
  EXPECT_EQ(state.CursorInTab, 0);
  ASSERT_TRUE(ReadInto(Doc("<\xB2" "TA\xB2" "0>"), doc, &state).Ok());
  EXPECT_EQ(state.CursorInTab, 1);
}

TEST(ReaderLocale, TempoReadsWithPointOrCommaAndIsWrittenWithAPoint) {
  EXPECT_EQ(ReadBack(Doc("<\xAA" "92,5>")).Info.Tempo, 92.5f);
  EXPECT_EQ(ReadBack(Doc("<\xAA" "92.5>")).Info.Tempo, 92.5f);
  Document song = PlainSong(1, 1, 1);
  song.Info.Tempo = 92.5f;
  song.Tracks[0].Bars[0].Beats()[0].Notes[0].HasBend = kTrue;
  song.Tracks[0].Bars[0].Beats()[0].Notes[0].Bend.mut().Curve[1] = 0.5;
  const std::string text = PlainText(song);
  EXPECT_TRUE(testing::Contains(text, "<\xAA" "92.5>"));
  EXPECT_TRUE(testing::Contains(text, ":0\\0.5/0\\"));
  EXPECT_EQ(ReadBack(text), song);
}

}  // namespace
}  // namespace fl
