// Whole songs through the writer and the reader, and the golden documents.
#include <gtest/gtest.h>

#include <string>

#include "docfile/cryptapi.h"
#include "docfiletest.h"
#include "tempfolder.h"

namespace fl {
namespace {

using testing::PlainText;
using testing::ReadBack;
using testing::ReadBytes;

std::string DataFile(const std::string& name) { return ReadBytes(std::string(FL_DOCFILE_TEST_DATA) + "/" + name); }

TEST(RoundTrip, KitchenSinkSongIsWrittenAsTheGoldenText) {
  const std::string golden = DataFile("kitchen-sink.txt");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(PlainText(testsongs::KitchenSinkSong()), golden);
  // Reading the golden text and writing it again changes nothing.
  EXPECT_EQ(PlainText(ReadBack(golden)), golden);
}

TEST(RoundTrip, EveryStoredFieldComesBack) {
  Document song = testsongs::KitchenSinkSong();
  std::string notes;
  while (notes.size() < 40000) notes += "Line of notes, \xC2\xBD and \xE2\x82\xAC.\r\n";
  song.Info.Notes = notes;  // longer than a 16-bit position reaches
  const WriteResult written = WriteDocumentFile(song, DocFileOptions{});
  ASSERT_TRUE(written.Ok) << written.Reason;
  EXPECT_FALSE(written.Replaced.Any());

  const Document back = ReadBack(written.Bytes);
  EXPECT_EQ(back.Info, song.Info);
  EXPECT_EQ(back.BarInfos, song.BarInfos);
  ASSERT_EQ(back.Tracks.size(), song.Tracks.size());
  for (std::size_t t = 0; t < song.Tracks.size(); ++t) {
    EXPECT_EQ(back.Tracks[t].Header, song.Tracks[t].Header) << "track " << t;
    for (std::size_t b = 0; b < song.Tracks[t].Bars.size(); ++b)
      EXPECT_EQ(back.Tracks[t].Bars[b], song.Tracks[t].Bars[b]) << "track " << t << " bar " << b;
  }
  EXPECT_EQ(back, song);
  EXPECT_EQ(back.Tracks[0].Bars[0].Beats()[0].TremoloBar->Depth, "\xC2\xBD");
}

TEST(RoundTrip, BarsRebuiltFromReferencesAreIndependentCopies) {
  Document back = ReadBack(PlainText(testsongs::KitchenSinkSong()));
  auto& lead = back.Tracks[0].Bars;  // A, B, A, A with bars 2 and 3 references
  ASSERT_EQ(lead[2], lead[0]);
  ASSERT_EQ(lead[3], lead[0]);
  lead[3].Beats()[0].Notes[0].Fret = "1";
  lead[2].Key() = 0;
  EXPECT_EQ(lead[0].Beats()[0].Notes[0].Fret, "12");
  EXPECT_EQ(lead[0].Key(), 12);
  EXPECT_EQ(lead[2].Beats()[0].Notes[0].Fret, "12");
  // The bass track ends with a reference; the drums after it still got their own beats.
  EXPECT_EQ(back.Tracks[1].Bars[3], back.Tracks[1].Bars[1]);
  EXPECT_EQ(back.Tracks[2].Bars[3].Beats().size(), 5u);
}

// A song of several megabytes: its text is deciphered while it is read, and its beat lists are made
// on several threads. It comes back whole, and damage near its end is found where it is.
TEST(RoundTrip, LargeSongReadsBackAndItsDamageIsFound) {
  const Document song = testsongs::LargeSong();
  const WriteResult written = WriteDocumentFile(song, DocFileOptions{});
  ASSERT_TRUE(written.Ok);
  ASSERT_GT(written.Bytes.size(), std::size_t{2} << 20);
  EXPECT_EQ(ReadBack(written.Bytes), song);

  // The last "<p" loses its closing bracket.
  const std::string text = PlainText(song);
  const std::size_t last = text.rfind("<p");
  std::string damaged = text;
  damaged.erase(text.find('>', last), 1);
  Document doc;
  const ReadResult r = testing::ReadInto(clsCryptAPI().EncryptString(damaged, "pindol"), doc);
  EXPECT_EQ(r.Failure, ReadFailure::MissingSeparator);
  EXPECT_EQ(r.PieceNumber, static_cast<std::int64_t>(testing::CountOf(text.substr(0, last), "<") + 1));
  EXPECT_EQ(doc.Tracks[1].Bars.back().Beats().size(), 16u);
}

// A document written by hand from the format's description and enciphered with another program.
TEST(RoundTrip, HandWrittenDocumentReadsAndIsWrittenBackUnchanged) {
  const std::string expected = DataFile("format-examples.expected.txt");
  ASSERT_FALSE(expected.empty());
  const Document fromCipher = ReadBack(DataFile("format-examples.flm"));
  EXPECT_EQ(PlainText(fromCipher), expected);
  EXPECT_EQ(ReadBack(DataFile("format-examples.txt")), fromCipher);
  // A few of its values, to be sure it was read and not just passed through.
  EXPECT_EQ(fromCipher.Info.Tempo, 92.5f);
  EXPECT_EQ(fromCipher.Tracks[2].Header.PercussionLines[0].DrumNote[0], 5);
  EXPECT_EQ(fromCipher.Tracks[0].Bars[5], fromCipher.Tracks[0].Bars[3]);
  EXPECT_EQ(fromCipher.BarInfos[5].RepeatCount, 3);
  EXPECT_EQ(fromCipher.BarInfos[2].TimeSigNumerator, 3);
  EXPECT_EQ(fromCipher.Tracks[1].Bars[0].Beats()[2].Notes[5].Grace->Fret, "7");
}

}  // namespace
}  // namespace fl
