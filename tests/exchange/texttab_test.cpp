// Text tablature on its way in: decoding, line ends, the clean-up steps, the page tags and song
// details, the time signature box, and the track made ready for the conversion.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "exchange/texttab.h"
#include "texttabtesting.h"

namespace fl {
namespace texttab_test {

using texttabtest::Song;
using texttabtest::T;
using texttabtest::U8;

// The byte-order mark is removed, and invalid UTF-8 falls back to Windows-1252.
TEST(TextTabText, DecodesUtf8OrWindows1252AndMakesEveryLineEndCrLf) {
  EXPECT_EQ(U8(TabTextFromBytes("\xEF\xBB\xBF" "caf\xC3\xA9")), "café") << "UTF-8, its mark dropped";
  EXPECT_EQ(U8(TabTextFromBytes("caf\xE9 \x80")), "café €") << "not UTF-8: Windows-1252";
  // TabText holds one element per code point, so two UTF-8 bytes make one element.
  EXPECT_EQ(TabTextFromBytes("a\xC3\xA9").size(), 2u) << "one element per character";
  // A lone LF becomes CRLF and an existing CRLF is left alone, but a lone CR is not changed.
  EXPECT_EQ(U8(NormaliseLineBreaks(T("a\r\nb\nc\rd\n\n"))), "a\r\nb\r\nc\rd\r\n\r\n") << "lone CRs stay";
}

TEST(TextTabCleanUp, EachStepDoesWhatItMustAndNoMore) {
  const struct {
    const char* step;
    std::function<TabText(const TabText&)> run;
    const char* in;
    const char* out;
  } rows[] = {
      {"entity", [](const TabText& t) { return ReplaceEntityFragments(t); }, "3;&nbsp;5&nbsp;", "3---bsp;5--bsp;"},
      {"tags", [](const TabText& t) { return StripTags(t); }, "a<b>c</b>d<b>e", "acde"},
      {"tags", [](const TabText& t) { return StripTags(t); }, "<a<b>>x<a<b>", ">x"},
  };
  // Each row runs a single step. In "<a<b>>x<a<b>" the first "<" and the first ">" after it bound
  // "<a<b>", and deleting every copy leaves ">x".
  for (const auto& row : rows) EXPECT_EQ(U8(row.run(T(row.in))), row.out) << row.step << ": " << row.in;
}

TEST(TextTabCleanUp, AllStepsInOrderAndAnUnclosedTagFails) {
  const TabText text = T("<p>Title:&nbsp;X 12</p>\r\ne|--5h7--|\r\nB|--(8)--|\r\nG|-------|\r\nD|-------|\r\n12\r\n-");
  // The details line and the lines after the staff are dropped. Labels and bar lines go, and
  // characters not accepted, like "h" and the brackets, become dashes.
  EXPECT_EQ(U8(CleanTabText(text, U"1234567890-")), "--5-7--\r\n---8---\r\n-------\r\n-------");
  // A "<" with no ">" after it makes the clean-up fail rather than guess.
  EXPECT_THROW(StripTags(T("3--<5--")), TextImportError);
  // The ">" before the "<" does not close it, so the text counts as an unclosed tag.
  EXPECT_THROW(CleanTabText(T("a > b < c"), U"1234567890-"), TextImportError);
}

// The tag clean-up as it is defined, written plainly: while a "<" is left, every occurrence of the
// text from the first "<" to the first ">" after it goes.
std::optional<TabText> StripTagsAsDefined(TabText text) {
  // Each pass deletes at least two characters, so the loop ends.
  while (text.find(U'<') != TabText::npos) {
    const std::size_t open = text.find(U'<');
    const std::size_t close = text.find(U'>', open);
    if (close == TabText::npos) return std::nullopt;
    // Every copy of the tag goes, not just the first one.
    text = ReplaceAllText(text, text.substr(open, close - open + 1), U"");
  }
  return text;
}

TEST(TextTabCleanUp, TagsGoAsTheyWouldPassByPassWhateverTheirNesting) {
  // Deleting a tag everywhere joins its neighbours, which can make tags that a deletion at one
  // place only would not: "<a>X<b<a>c>d" gives "Xd".
  EXPECT_EQ(U8(StripTags(T("<a>X<b<a>c>d"))), "Xd");
  // A fixed seed keeps the random texts the same on every run.
  std::mt19937 random(20240517);
  for (int round = 0; round < 4000; ++round) {
    TabText text;
    const int length = static_cast<int>(random() % 24);
    // Lengths 0 to 23 over "<", ">", "a" and "b".
    for (int k = 0; k < length; ++k) text.push_back(U"<>ab"[random() % 4]);
    const std::optional<TabText> expected = StripTagsAsDefined(text);
    // No value means an unclosed "<" was reached, and StripTags must then throw.
    if (expected) {
      EXPECT_EQ(U8(StripTags(text)), U8(*expected)) << U8(text);
    } else {
      EXPECT_THROW(StripTags(text), TextImportError) << U8(text);
    }
  }
  // A text of many "<" before one ">" goes pass by pass; the result is the same.
  const TabText deep = TabText(3000, U'<') + U"x>y<z>y";
  // The first tag runs from position 0 through "x>", leaving "y<z>y"; then "<z>" goes.
  EXPECT_EQ(U8(StripTags(deep)), "yy");
}

TEST(TextTabCleanUp, AcceptedCharactersAreComparedExactly) {
  // Membership is checked character by character, with no case folding.
  EXPECT_FALSE(NotInAcceptedChars(U'7', U"1234567890-"));
  EXPECT_TRUE(NotInAcceptedChars(U'x', U"1234567890-"));
  EXPECT_FALSE(NotInAcceptedChars(U'x', U"x"));
  EXPECT_TRUE(NotInAcceptedChars(U'X', U"x"));
  // Only an accepted digit stays a fret; anything else on a staff line is a blank column.
  EXPECT_EQ(U8(KeepStaffLines(T("--5x7--\r\n-------\r\n-------\r\n-------"), U"0123456789x")),
            "--5-7--\r\n-------\r\n-------\r\n-------");
  // Only "5" and "-" are accepted here, so the 7 is blanked.
  EXPECT_EQ(U8(KeepStaffLines(T("--5-7--\r\n-------\r\n-------\r\n-------"), U"5-")),
            "--5----\r\n-------\r\n-------\r\n-------");
}

TEST(TextTabTags, PageTagsAreFoundInAnyCaseAndRunToTheApostrophe) {
  // Tag names are matched without regard to case, and a value runs to the next apostrophe, line
  // breaks included.
  const TabText page = T("<FL_RES_TEXT='My site'>\r\n<fl_res_addr='http://a.b/\r\nc'><fl_flm_addr='http://a.b/s.flm'>");
  EXPECT_EQ(GetPageLinkText(page), "My site");
  EXPECT_EQ(GetPageLinkAddress(page), "http://a.b/\r\nc");
  EXPECT_EQ(GetPageDocumentAddress(page), "http://a.b/s.flm");
  const TabText none = T("no tags here");
  EXPECT_EQ(GetPageLinkText(none), "");
  EXPECT_EQ(GetPageDocumentAddress(none), "");
  // An opened value with no closing apostrophe throws.
  EXPECT_THROW(GetPageLinkText(T("<fl_res_text='never closed")), TextImportError);
}

// Keys match in any case, and a lone LF ends a line too. The value keeps the space after the
// colon, is empty when no line end follows, and falls back to a default when no key is found.
TEST(TextTabDetails, TheFirstKeyThatOccursGivesTheRestOfItsLine) {
  const struct {
    const char* text;
    std::function<std::string(const TabText&)> reader;
    const char* value;
  } rows[] = {
      {"artist: Smith\r\n", GetFileArtist, " Smith"},
      {"artist: Smith\r\n", GetFileAuthor, " Smith"},
      {"Author/Artist: Jo\r\n", GetFileArtist, " Jo"},
      {"Author/Artist: Jo\r\n", GetFileAuthor, " Jo"},
      {"Band: B\nArtist: A\n", GetFileArtist, " A"},  // key order decides, not place
      {"Song:S\r\nTitle:T\r\n", GetFileTitle, "T"},
      {"Transcribed by: Kim\r\n", GetFileTranscriber, " Kim"},
      {"tabbed By: Lee\r\n", GetFileTranscriber, " Lee"},
      {"E-Mail: a@b\r\n", GetFileEmail, " a@b"},
      {"Album: no line end", GetFileAlbum, ""},
      {"", GetFileTitle, "Unknown"},
      {"", GetFileArtist, "Unknown Artist"},
      {"", GetFileAuthor, "Unknown Author"},
      {"", GetFileAlbum, "Unknown Album"},
      {"", GetFileTranscriber, "Anonymous"},
      {"", GetFileEmail, ""},
  };
  for (const auto& row : rows) EXPECT_EQ(row.reader(T(row.text)), row.value) << row.text;
}

TEST(TextTabTiming, TheBoxTakesAWholeNumeratorAndAPowerOfTwo) {
  const struct {
    const char* box;
    std::optional<TimingBoxValue> value;
  } rows[] = {
      {"4:4", TimingBoxValue{4, 4}}, {"32:32", TimingBoxValue{32, 32}}, {" 7 : 8", TimingBoxValue{7, 8}},
      {"1:1", TimingBoxValue{1, 1}}, {"4/4", std::nullopt},             {"0:4", std::nullopt},
      {"33:4", std::nullopt},        {"4:3", std::nullopt},             {"3.5:4", std::nullopt},
      {"4:", std::nullopt},          {"a:4", std::nullopt},             {"4:4:4", std::nullopt},
  };
  // The box needs a colon, a whole numerator from 1 to 32, and a power-of-two denominator up to
  // 32; spaces around the numbers are allowed.
  for (const auto& row : rows) EXPECT_EQ(ParseTimingBox(row.box), row.value) << row.box;
}

TEST(TextTabTrack, AOneTrackSongIsCutToOneBarAndTakesTheTimingAndDetails) {
  Document doc = Song(1, 3);
  doc.BarInfos[0].RepeatCount = 2;
  doc.Tracks[0].Bars[0].Beats().resize(3);
  doc.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret = "5";
  doc.LinkText = "old";
  doc.LinkAddress = "old";
  EditState state;
  TextImportSettings settings;
  settings.EnforcedNumerator = 3;
  settings.EnforcedDenominator = 8;
  // One track: the track and the bar information are cut to one bar, the enforced 3/8 is applied,
  // and the details are read from the text.
  PrepareImportTrack(doc, state, 0, settings, T("Title: Blue\r\nartist: Me\r\n"));
  ASSERT_EQ(doc.Tracks[0].Bars.size(), 1u);
  ASSERT_EQ(doc.BarInfos.size(), 1u) << "the bar information keeps the track's length";
  EXPECT_EQ(doc.BarInfos[0].TimeSigNumerator, 3);
  EXPECT_EQ(doc.BarInfos[0].TimeSigDenominator, 8);
  ASSERT_EQ(texttabtest::Beats(doc, 0, 0).size(), 1u);
  // A single blank beat takes the bar's place.
  EXPECT_EQ(texttabtest::Beats(doc, 0, 0)[0].Duration, 6);
  EXPECT_EQ(texttabtest::Beats(doc, 0, 0)[0].Notes[0].Fret, "");
  EXPECT_EQ(doc.Info.Title, " Blue");
  EXPECT_EQ(doc.Info.Artist, " Me");
  // The author is taken from the artist line when no author key is present.
  EXPECT_EQ(doc.Info.Author, " Me");
  EXPECT_EQ(doc.Info.Album, "Unknown Album");
  // The notice is built from the e-mail, which here is empty.
  EXPECT_EQ(doc.Info.Notice, "Tabber Email: ");
  EXPECT_EQ(doc.LinkText, "") << "a text without tags clears the links";
  EXPECT_EQ(doc.LinkAddress, "");
  // The import asks for a new layout.
  EXPECT_EQ(state.RelayoutNeeded, 1);
}

TEST(TextTabTrack, InASongOfSeveralTracksAllTracksKeepTheBarCount) {
  Document doc = Song(2, 3);
  doc.Info.Title = "Kept";
  doc.Tracks[0].Bars[1].Beats()[0].Notes[0].Fret = "3";
  doc.Tracks[1].Bars[2].Beats().resize(4);
  const Document before = doc;
  EditState state;
  state.CursorTrack = 1;
  TextImportSettings settings;  // the Import button never took a time signature: 0 changes nothing
  settings.GetFileDetails = false;
  // Only track 1 is replaced; the other tracks and the bar information stay as they were.
  PrepareImportTrack(doc, state, 1, settings, T("Title: New\r\n"));
  ASSERT_EQ(doc.Tracks[1].Bars.size(), 3u);
  EXPECT_EQ(doc.BarInfos, before.BarInfos);
  EXPECT_EQ(doc.Tracks[0], before.Tracks[0]);
  // Each of the three bars keeps its place, now holding one beat.
  for (int bar = 0; bar < 3; ++bar) ASSERT_EQ(texttabtest::Beats(doc, 1, bar).size(), 1u) << bar;
  // With GetFileDetails off, the title in the text is ignored.
  EXPECT_EQ(doc.Info.Title, "Kept");
}

}  // namespace texttab_test
}  // namespace fl
