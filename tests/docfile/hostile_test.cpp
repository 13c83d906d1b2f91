// Damaged and hostile documents: each gives a read error or a whole song, never a crash, and the
// report shows no password.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <random>
#include <string>
#include <utility>

#include "docfile/cryptapi.h"
#include "docfile/passworddigest.h"
#include "docfiletest.h"
#include "tempfolder.h"

namespace fl {
namespace {

using testing::ReadInto;

std::string WithHeader(const std::string& tags) { return "Fretloom 4.0\r\n" + tags; }

// What every successful read must leave, whatever the file said.
void ExpectWholeSong(const Document& doc, const std::string& context) {
  ASSERT_FALSE(doc.Tracks.empty()) << context;
  for (const Track& track : doc.Tracks) {
    ASSERT_EQ(track.Bars.size(), doc.BarInfos.size()) << context;
    for (const Bar& bar : track.Bars) ASSERT_FALSE(bar.Beats().empty()) << context;
    EXPECT_GE(track.Header.StringCount, 4) << context;
    EXPECT_LE(track.Header.StringCount, 7) << context;
    EXPECT_GE(track.Header.Channel, 0) << context;
    EXPECT_LE(track.Header.Channel, 15) << context;
    EXPECT_GE(track.Header.EffectChannel, 0) << context;
    EXPECT_LE(track.Header.EffectChannel, 15) << context;
  }
  // And it can be saved again.
  EXPECT_TRUE(EncodeDocumentText(doc).Ok) << context;
}

void ExpectNoSecret(const ReadResult& r, const std::string& context) {
  const std::string details = ReadErrorDetails(r);
  EXPECT_EQ(details.find("secret"), std::string::npos) << context;
  EXPECT_EQ(details.find(PasswordDigest("secret")), std::string::npos) << context;
  EXPECT_EQ(details.find(PasswordDigest("secret").substr(0, 16)), std::string::npos) << context;
  EXPECT_LE(r.PieceText.size(), 400u) << context;  // 200 characters of at most two UTF-8 bytes
}

TEST(HostileFile, EveryTruncationOfTheKitchenSinkDocument) {
  const WriteResult written = WriteDocumentFile(testsongs::KitchenSinkSong(), DocFileOptions{});
  ASSERT_TRUE(written.Ok);
  std::size_t errors = 0;
  for (std::size_t n = 0; n < written.Bytes.size(); ++n) {
    Document doc;
    const ReadResult r = ReadInto(written.Bytes.substr(0, n), doc);
    const std::string context = "cut at " + std::to_string(n);
    if (r.Ok()) {
      ExpectWholeSong(doc, context);
    } else {
      ++errors;
      ExpectNoSecret(r, context);
    }
  }
  EXPECT_GT(errors, written.Bytes.size() / 2);
}

TEST(HostileFile, DamagedPiecesGiveTheirKindOfFailure) {
  struct Row {
    std::string text;
    ReadFailure failure;
    std::int64_t piece;
  } rows[] = {
      {WithHeader("<l:3"), ReadFailure::MissingSeparator, 1},
      {WithHeader("<\xB8" "2147483647>"), ReadFailure::SizeOverBudget, 1},
      {WithHeader("<\xB8-1>"), ReadFailure::IndexOutOfRange, 1},
      {WithHeader("<\x90" "40000>"), ReadFailure::NumberOutOfRange, 1},
      {WithHeader("<\x90-1>"), ReadFailure::IndexOutOfRange, 1},
      {WithHeader("<\xB5" "0|0/-1>"), ReadFailure::IndexOutOfRange, 1},
      {WithHeader("<\xB5" "1|0/3>"), ReadFailure::IndexOutOfRange, 1},
      {WithHeader("<\xB5" "0|5/3>"), ReadFailure::IndexOutOfRange, 1},
      {WithHeader("<\xB5" "0|0/x>"), ReadFailure::NotConvertible, 1},
      {WithHeader("<p0|0\\0/9:5|5>"), ReadFailure::IndexOutOfRange, 1},
      {WithHeader("<p0|0\\0/0:5|5"), ReadFailure::MissingSeparator, 1},
      {WithHeader("<p0|0\\0/0:5|"), ReadFailure::MissingSeparator, 1},
      {WithHeader("<p"), ReadFailure::MissingSeparator, 1},
      {WithHeader("<\x90" "1><TB=0\\1|7>"), ReadFailure::IndexOutOfRange, 2},
      {WithHeader("<TB=0\\0|-1>"), ReadFailure::IndexOutOfRange, 1},
      {WithHeader("<l:2><l:2>"), ReadFailure::IndexOutOfRange, 2},  // the one track has run out
      {WithHeader("<\x9E\x9E" "4><\x9E\x9E" "4>"), ReadFailure::IndexOutOfRange, 2},
      {WithHeader("<f.t.vov:1><f.t.cap:1>"), ReadFailure::IndexOutOfRange, 2},
      {WithHeader("<f.t.dbx7\\0|1>"), ReadFailure::IndexOutOfRange, 1},
      {WithHeader("<bnd:0|0\\0/0:1\\2/3>"), ReadFailure::MissingSeparator, 1},
      {WithHeader("<\xAA" "1e999>"), ReadFailure::NumberOutOfRange, 1},
      {WithHeader("<\xB3" "32768>"), ReadFailure::NumberOutOfRange, 1},
      {WithHeader("<km:0\\0/maybe>"), ReadFailure::NotConvertible, 1},
      // Room enough behind the sizes for what they declare, so that the budget refuses them.
      {WithHeader("<\x90" "32767><\xB8" "10>" + std::string(200000, ' ')), ReadFailure::SizeOverBudget, 2},
      {WithHeader("<\xB8" "10><\x90" "32767>" + std::string(200000, ' ')), ReadFailure::SizeOverBudget, 2},
  };
  for (const Row& r : rows) {
    Document doc;
    const ReadResult result = ReadInto(r.text, doc);
    EXPECT_EQ(result.Outcome, ReadOutcome::ReadError) << r.text;
    EXPECT_EQ(result.Failure, r.failure) << r.text;
    EXPECT_TRUE(result.HasPiece) << r.text;
    EXPECT_EQ(result.PieceNumber, r.piece) << r.text;
  }
}

TEST(HostileFile, BeatsBeyondTheBudgetAreRefusedBeforeTheyAreMade) {
  // One bar of 4000 beats copied into as many more bars as the budget takes, and a few bars of one
  // beat: within the budget (copies share their beats until written, but count in full).
  constexpr std::size_t kFull = kMaxSongBeats / 4000;  // bars of 4000 beats
  constexpr std::size_t kSingle = 9;                    // bars of one beat after them
  static_assert(kFull * 4000 + kSingle <= kMaxSongBeats && (kFull + 1) * 4000 + kSingle - 1 > kMaxSongBeats);
  std::string tags = "<\x90" + std::to_string(kFull + kSingle - 1) + "><\xB5" "0|0/3999>";
  for (std::size_t b = 1; b < kFull; ++b) tags += "<TB=0\\" + std::to_string(b) + "|0>";
  // (Room behind the tags for the beats they declare, so that the budget and not the room refuses.)
  const std::string room(30000, ' ');
  Document doc;
  ASSERT_TRUE(ReadInto(WithHeader(tags + room), doc).Ok());
  // Another 4000 beats made by a size tag are over it, and so is another copy; the failure is at
  // that last piece, so everything before it was taken.
  const auto lastPiece = static_cast<std::int64_t>(kFull + 2);
  const std::string next = std::to_string(kFull);
  ReadResult r = ReadInto(WithHeader(tags + "<\xB5" "0|" + next + "/3999>" + room), doc);
  EXPECT_EQ(r.Failure, ReadFailure::SizeOverBudget);
  EXPECT_EQ(r.PieceNumber, lastPiece);
  EXPECT_LE(doc.Tracks[0].Bars[kFull].Beats().size(), 1u);
  r = ReadInto(WithHeader(tags + "<TB=0\\" + next + "|0>" + room), doc);
  EXPECT_EQ(r.Failure, ReadFailure::SizeOverBudget);
  EXPECT_EQ(r.PieceNumber, lastPiece);
}

// A small file that declares a huge song is refused at the declaring tag, before the song is made:
// every track, every bar of a track and every beat takes bytes of the file behind its size.
TEST(HostileFile, CountsTheRestOfTheFileCannotHoldAreRefusedBeforeAnythingIsMade) {
  const struct {
    std::string tags;
    const char* reason;
    std::int64_t piece;
  } rows[] = {
      // 22 bytes in all, the last index of 32768 tracks.
      {"<\xB8" "32767>", "declares 32768 tracks, but the 0 bytes", 1},
      {"<\xB8" "99><f.t.vov:1>", "declares 100 tracks, but the 11 bytes", 1},
      {"<\x90" "999><l:1>", "declares 1000 bars in all tracks, but the 5 bytes", 1},
      {"<\x90" "9><\xB8" "9><l:1>" + std::string(200, ' '), "declares 100 bars in all tracks", 2},
      {"<\xB5" "0|0/32766><l:1>", "declares 32767 beats in one bar, but the 5 bytes", 1},
  };
  for (const auto& row : rows) {
    Document doc = testsongs::FreshDocument();
    const ReadResult r = ReadInto(WithHeader(row.tags), doc);
    EXPECT_EQ(r.Failure, ReadFailure::SizeOverBudget) << row.reason;
    EXPECT_EQ(r.PieceNumber, row.piece) << row.reason;
    EXPECT_NE(r.Detail.find(row.reason), std::string::npos) << r.Detail;
    EXPECT_NE(ReadErrorDetails(r).find(row.reason), std::string::npos) << ReadErrorDetails(r);
    // Nothing of the declared size was made.
    EXPECT_LE(doc.Tracks.size(), 10u) << row.reason;
    EXPECT_LE(doc.BarInfos.size(), 10u) << row.reason;
    EXPECT_LE(std::as_const(doc.Tracks[0].Bars[0]).Beats().size(), 1u) << row.reason;
  }
  EXPECT_EQ(WithHeader(rows[0].tags).size(), 22u);
  // The same counts with the bytes they need behind them are read.
  Document doc = testsongs::FreshDocument();
  std::string vov;
  for (int t = 0; t < 100; ++t) vov += "<f.t.vov:1>";
  EXPECT_TRUE(ReadInto(WithHeader("<\xB8" "99>" + vov), doc).Ok());
  EXPECT_EQ(doc.Tracks.size(), 100u);
}

TEST(HostileFile, StringCountIsClampedAfterReading) {
  Document doc;
  ASSERT_TRUE(ReadInto(WithHeader("<f.t.str:99>"), doc).Ok());
  EXPECT_EQ(doc.Tracks[0].Header.StringCount, 7);
  ExpectWholeSong(doc, "f.t.str:99");
}

TEST(HostileFile, ShortOrEmptyFiles) {
  Document doc;
  ReadResult r = ReadInto(clsCryptAPI().EncryptString("abc\r\n<\xA6x>", "pindol"), doc);
  EXPECT_EQ(r.Failure, ReadFailure::MissingSeparator);
  EXPECT_FALSE(r.HasPiece);
  EXPECT_EQ(ReadErrorDetails(r), "5:Invalid procedure call or argument. Tag Number: 0 Source (Tag) Data: ");

  r = ReadInto("", doc);
  EXPECT_EQ(r.Outcome, ReadOutcome::ReadError);
  EXPECT_EQ(r.Failure, ReadFailure::UnreadableFile);

  r = ReadInto(WithHeader(""), doc);  // a header line and nothing else: a fresh song
  EXPECT_TRUE(r.Ok());
  ExpectWholeSong(doc, "header only");
}

TEST(HostileFile, RandomBytes) {
  std::mt19937 random(404);
  for (int round = 0; round < 300; ++round) {
    std::string bytes(static_cast<std::size_t>(random() % 600), '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    // Half of them get a real header and tag-like bytes, so that the reader gets past the header.
    if (round % 2 == 1) {
      static const char kAlphabet[] = "<>|\\/:0123456789-.,pltkcTBf\xB5\xB8\x90";
      for (char& c : bytes) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
      bytes = WithHeader(bytes);
    }
    Document doc;
    const ReadResult r = ReadInto(bytes, doc);
    if (r.Ok()) ExpectWholeSong(doc, "round " + std::to_string(round));
  }
}

TEST(HostileFile, ReportShowsNoPasswordAndCutsLongPieces) {
  Document doc;
  ReadResult r = ReadInto(WithHeader("<#PW" + PasswordDigest("secret")), doc);
  ASSERT_EQ(r.Failure, ReadFailure::MissingSeparator);
  EXPECT_EQ(r.PieceText, "#PW***");
  ExpectNoSecret(r, "#PW");

  r = ReadInto(WithHeader("<\xAC" "secret"), doc);
  ASSERT_EQ(r.Failure, ReadFailure::MissingSeparator);
  EXPECT_EQ(r.PieceText, "\xC2\xAC***");
  ExpectNoSecret(r, "clear password");

  r = ReadInto(WithHeader("<txt:0|0/0\\" + std::string(1000, '\xBD')), doc);
  ASSERT_EQ(r.Failure, ReadFailure::MissingSeparator);
  EXPECT_EQ(r.PieceText, "txt:0|0/0\\" + [] {
    std::string s;
    for (int i = 0; i < 190; ++i) s += "\xC2\xBD";
    return s;
  }());
}

TEST(HostileFile, OversizedFileIsRefusedUnread) {
  testing::TempFolder folder;
  const std::string path = folder.Path("huge.flm");
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMaxDocumentFileBytes) + 1), 0);  // sparse: no disk used
  ::close(fd);
  Document doc = testsongs::FreshDocument();
  const ReadResult r = OpenDocumentFile(path, doc, DocFileOptions{});
  EXPECT_EQ(r.Failure, ReadFailure::SizeOverBudget);
  EXPECT_NE(r.Detail.find(path), std::string::npos);
}

}  // namespace
}  // namespace fl
