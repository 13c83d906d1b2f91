// Note pitches, the pitch range of a beat, open-string pitches and the drum codes of hit symbols.
#include "document/pitch.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "document/errors.h"
#include "document/numbers.h"
#include "document/stringnotes.h"
#include "songbuilder.h"

namespace fl {
namespace pitch_test {

// A six-string song in standard tuning whose beat 0 holds the given frets; a second beat keeps
// "one past the last beat" meaningful for beat 1 only when asked for.
Document SongWithFrets(std::initializer_list<std::pair<int, const char*>> frets, std::int16_t capo = 0) {
  Document doc = test::NewSong();
  test::SetFrets(test::BeatOf(doc, 0, 0, 0), frets);
  doc.Tracks[0].Header.Capo = capo;
  return doc;
}

// The pitch is the string's base note plus its tuning offset, the capo and the fret's numeric
// value. Fret 5 on string 1 (base 59) with offset -2 and capo 2 gives 59 - 2 + 2 + 5 = 64. Fret
// 0.25 on string 2 (base 55) with offset 3 and capo 1 gives 59.25. A fret that is not a number,
// dead notes included, gives empty text.
TEST(NotePitch, FretPlusTuningPlusBaseNotePlusCapo) {
  struct Case {
    const char* fret;
    std::int16_t string;
    std::int16_t capo;
    std::int16_t offset;  // tuning offset of the string asked for
    const char* pitch;
  };
  const Case cases[] = {
      {"0", 0, 0, 0, "64"},     {"3", 5, 0, 0, "43"},    {"0", 6, 0, 0, "35"},  {"5", 1, 2, -2, "64"},
      {" 7 ", 0, 0, 0, "71"},   {"7.5", 0, 0, 0, "71.5"}, {"7,5", 0, 0, 0, "71.5"}, {"07", 0, 0, 0, "71"},
      {"-3", 0, 0, 0, "61"},    {"0.25", 2, 1, 3, "59.25"},
      {"", 0, 0, 0, ""},        {"x", 0, 0, 0, ""},      {"X", 0, 0, 0, ""},    {"3a", 0, 0, 0, ""},
      {"1e2", 0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("fret \"") + c.fret + "\" on string " + std::to_string(c.string));
    Document doc = SongWithFrets({{c.string, c.fret}}, c.capo);
    // The offset goes on the string being asked about, so only that string's tuning enters the
    // sum.
    doc.Tracks[0].Header.TuningOffset[static_cast<std::size_t>(c.string)] = c.offset;
    EXPECT_EQ(NotePitch(doc, 0, 0, 0, c.string), c.pitch);
  }
}

// Any index outside the song, negative ones included, gives empty text rather than an exception.
// The new song has one track, one bar and one beat, so track 1, bar 1 and beat 1 are all missing.
TEST(NotePitch, GivesEmptyTextForPositionsThatDoNotExist) {
  Document doc = SongWithFrets({{0, "5"}, {6, "5"}});
  doc.Tracks[0].Header.StringCount = 4;  // not compared: string 6 still has a pitch
  // Base note 35 of string 6 plus fret 5.
  EXPECT_EQ(NotePitch(doc, 0, 0, 0, 6), "40");
  EXPECT_EQ(NotePitch(doc, 0, 0, 0, 7), "");
  EXPECT_EQ(NotePitch(doc, 0, 0, 0, -1), "");
  EXPECT_EQ(NotePitch(doc, 0, 0, 1, 0), "");
  EXPECT_EQ(NotePitch(doc, 0, 0, -1, 0), "");
  EXPECT_EQ(NotePitch(doc, 0, 1, 0, 0), "");
  EXPECT_EQ(NotePitch(doc, 1, 0, 0, 0), "");
  EXPECT_EQ(NotePitch(doc, -1, 0, 0, 0), "");
}

// Every pitch text reads back as exactly the value it was written from, in every locale.
TEST(PitchNumber, EveryPitchTextReadsBackExactly) {
  const char* frets[] = {"0", "7", "29", "-3", "7.5", "7,25", "0.1", "3.14159265358979", "12.000000000000001",
                         "1.333333333333333333", "99999.5", "0.000001"};
  // Each fret is tried without and with a capo. The pitch text must be in FormatNumber's form with
  // a '.', and it must agree with NotePitchValue to a relative 1e-9, so the text and numeric
  // routes give the same pitch.
  for (const char* fret : frets) {
    for (std::int16_t capo : {0, 3}) {
      SCOPED_TRACE(std::string(fret) + " capo " + std::to_string(capo));
      const Document doc = SongWithFrets({{2, fret}}, capo);
      const std::string text = NotePitch(doc, 0, 0, 0, 2);
      const auto back = ParseNumber(text);
      ASSERT_TRUE(back.has_value()) << text;
      EXPECT_EQ(FormatNumber(*back), text);
      EXPECT_EQ(text.find(','), std::string::npos);
      EXPECT_NEAR(*back, *NotePitchValue(doc, 0, 0, 0, 2), 1e-9 * std::abs(*back));
    }
  }
}

// frets maps a string number to its fret text. minPitch bounds the lowest pitch from below and
// maxPitch bounds the highest from above. lowest and highest are the expected answers.
struct RangeCase {
  const char* what;
  std::map<int, const char*> frets;
  std::int16_t capo;
  std::int16_t minPitch, maxPitch;
  std::int16_t lowest, highest;
};

// Fretted notes count only inside the limit, after half-to-even rounding (71.5 to 72, 70.5 to 70).
// A dead note "x" counts only when no fretted note passes, whatever the limit, at its string's
// base note with no capo added. With capo 3, dead strings 2 and 4 give 55 and 45. In the first
// case pitches 67, 60 and 57 leave only 60 between 58 and 65, so both answers are 60.
TEST(BeatPitchRange, LowestAndHighestWithinTheLimits) {
  const RangeCase cases[] = {
      {"67 60 57, limits 58 and 65", {{0, "3"}, {1, "1"}, {2, "2"}}, 0, 58, 65, 60, 60},
      {"67 60 57, limits 68 and 56", {{0, "3"}, {1, "1"}, {2, "2"}}, 0, 68, 56, kNoLowestPitch, kNoHighestPitch},
      {"64 67, lower limit 65", {{0, "0"}, {1, "8"}}, 0, 65, 200, 67, 67},
      {"76 57, upper limit 70", {{0, "12"}, {2, "2"}}, 0, 0, 70, 57, 57},
      {"71.5 rounds to 72", {{0, "7.5"}}, 0, 0, 200, 72, 72},
      {"70.5 rounds to 70", {{0, "6.5"}}, 0, 0, 200, 70, 70},
      {"dead notes on 2 and 4 with a capo", {{2, "x"}, {4, "x"}}, 3, 100, 0, 45, 55},
      {"dead note below the limit", {{0, "0"}, {5, "x"}}, 0, 70, 200, 40, 64},
      {"dead note above the limit", {{0, "0"}, {5, "x"}}, 0, 0, 60, 64, 40},
      {"a capital X has no pitch", {{3, "X"}}, 0, 0, 200, kNoLowestPitch, kNoHighestPitch},
      {"a fret beyond the six strings", {{6, "5"}}, 0, 0, 200, kNoLowestPitch, kNoHighestPitch},
      {"a dead note beyond the six strings", {{6, "x"}}, 0, 0, 200, kNoLowestPitch, kNoHighestPitch},
      {"nothing at all", {}, 0, 0, 200, kNoLowestPitch, kNoHighestPitch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc = test::NewSong();
    for (const auto& [s, fret] : c.frets) test::BeatOf(doc, 0, 0, 0).Notes[static_cast<std::size_t>(s)].Fret = fret;
    doc.Tracks[0].Header.Capo = c.capo;
    EXPECT_EQ(BeatLowestPitch(doc, 0, 0, 0, c.minPitch), c.lowest);
    EXPECT_EQ(BeatHighestPitch(doc, 0, 0, 0, c.maxPitch), c.highest);
  }
}

TEST(BeatPitchRange, StringCountDecidesWhichStringsCount) {
  Document doc = SongWithFrets({{6, "0"}, {4, "x"}});
  EXPECT_EQ(BeatLowestPitch(doc, 0, 0, 0, 0), 45);  // six strings: only the dead note counts
  doc.Tracks[0].Header.StringCount = 7;
  // With seven strings, the open string 6 (base 35) is scanned and passes the limit, so this
  // fretted note wins over the dead note for both answers.
  EXPECT_EQ(BeatLowestPitch(doc, 0, 0, 0, 0), 35);
  EXPECT_EQ(BeatHighestPitch(doc, 0, 0, 0, 200), 35);
  doc.Tracks[0].Header.StringCount = 4;
  EXPECT_EQ(BeatLowestPitch(doc, 0, 0, 0, 0), kNoLowestPitch);  // string 4 is not scanned
}

TEST(BeatPitchRange, PositionsThatDoNotExist) {
  Document doc = SongWithFrets({{0, "3"}});
  EXPECT_EQ(BeatLowestPitch(doc, 0, 0, 1, 0), kNoLowestPitch);  // one past the last beat
  EXPECT_EQ(BeatHighestPitch(doc, 0, 0, 1, 200), kNoHighestPitch);
  EXPECT_EQ(BeatLowestPitch(doc, 5, 0, 1, 0), kNoLowestPitch);  // no track: no beats, beat 1 is past them
  // These throw IndexError for a negative beat, a missing track with an existing beat index, or a
  // missing bar, while a beat one past the last gives the no-pitch value.
  EXPECT_THROW(BeatLowestPitch(doc, 0, 0, -1, 0), IndexError);
  EXPECT_THROW(BeatHighestPitch(doc, 5, 0, 0, 200), IndexError);
  EXPECT_THROW(BeatLowestPitch(doc, 0, 3, 0, 0), IndexError);
  test::BeatOf(doc, 0, 0, 0).Notes[1].Fret = "40000";
  // Fret 40000 on string 1 gives 59 + 40000, beyond the 16-bit range, so both queries throw
  // OverflowError.
  EXPECT_THROW(BeatLowestPitch(doc, 0, 0, 0, 0), OverflowError);
  EXPECT_THROW(BeatHighestPitch(doc, 0, 0, 0, 200), OverflowError);
}

// The interval is the absolute distance between two open strings, so order doesn't matter: strings
// 0 and 5 are 64 - 40 = 24 apart. With string 5 tuned down 2 it becomes 38, and string 4 (45) is
// then 7 above it. Bad string or track indices throw IndexError, and an offset of 32767 overflows
// the 16-bit sum.
TEST(OpenStringInterval, DistanceBetweenOpenStrings) {
  Document doc = test::NewSong();
  const std::tuple<std::int16_t, std::int16_t, std::int16_t> cases[] = {
      {1, 2, 4}, {2, 1, 4}, {3, 4, 5}, {0, 5, 24}, {3, 3, 0}, {5, 6, 5}};
  for (auto [a, b, d] : cases) EXPECT_EQ(OpenStringInterval(doc, 0, a, b), d) << a << "-" << b;
  doc.Tracks[0].Header.TuningOffset[5] = -2;
  doc.Tracks[0].Header.Capo = 7;  // raises both alike
  EXPECT_EQ(OpenStringInterval(doc, 0, 4, 5), 7);
  EXPECT_THROW(OpenStringInterval(doc, 0, 0, 7), IndexError);
  EXPECT_THROW(OpenStringInterval(doc, 0, -1, 0), IndexError);
  EXPECT_THROW(OpenStringInterval(doc, 1, 0, 1), IndexError);
  doc.Tracks[0].Header.TuningOffset[0] = 32767;
  EXPECT_THROW(OpenStringInterval(doc, 0, 0, 1), OverflowError);
}

// The base notes of strings 0 to 6; outside that range there is none.
TEST(StringNotes, DefaultAndOpenStringNotes) {
  const std::int16_t base[] = {64, 59, 55, 50, 45, 40, 35};
  for (std::int16_t s = 0; s < 7; ++s) EXPECT_EQ(GetDefaultStringNote(s), base[s]);
  EXPECT_EQ(GetDefaultStringNote(7), std::nullopt);
  EXPECT_EQ(GetDefaultStringNote(-1), std::nullopt);
  EXPECT_EQ(GetDefaultStringNote(7).value_or(0) + 29, 29);

  Document doc = test::NewSong();
  doc.Tracks[0].Header.TuningOffset[2] = -2;
  // The open note is the base plus the tuning offset only: 55 - 2 = 53, and a capo of 5 leaves it
  // at 53. A missing string gives nullopt, while a missing track throws.
  EXPECT_EQ(GetOpenStringNote(doc, 0, 2), 53);
  doc.Tracks[0].Header.Capo = 5;
  EXPECT_EQ(GetOpenStringNote(doc, 0, 2), 53);
  EXPECT_EQ(GetOpenStringNote(doc, 0, 7), std::nullopt);
  EXPECT_EQ(GetOpenStringNote(doc, 0, -1), std::nullopt);
  EXPECT_THROW(GetOpenStringNote(doc, 1, 0), IndexError);
  doc.Tracks[0].Header.TuningOffset[0] = 32767;
  EXPECT_THROW(GetOpenStringNote(doc, 0, 0), OverflowError);
}

TEST(StringNotes, PercussionNoteOfAHitSymbol) {
  Document doc = test::NewSong();
  auto& line = doc.Tracks[0].Header.PercussionLines[3].DrumNote;
  for (std::size_t i = 0; i < line.size(); ++i) line[i] = static_cast<std::int16_t>(10 + i);
  const std::pair<const char*, std::int16_t> cases[] = {{"x", 12}, {"X", 10}, {"o", 11}, {"O", 15}, {"~", 19},
                                                        {"F", 21}, {"f", 14}, {"", 0},   {"xx", 0}, {"5", 0},
                                                        {" x", 0}, {"t ", 0}};
  for (auto [letter, code] : cases) EXPECT_EQ(GetPercussionNote(doc, 0, 3, letter), code) << '"' << letter << '"';
  EXPECT_EQ(GetPercussionNote(doc, 0, 2, "x"), 0);  // a line whose table is empty
  // A bad track or line index throws even when the text would give 0.
  EXPECT_THROW(GetPercussionNote(doc, 1, 3, "x"), IndexError);
  EXPECT_THROW(GetPercussionNote(doc, 0, 7, "x"), IndexError);
  EXPECT_THROW(GetPercussionNote(doc, 0, -1, ""), IndexError);
}

}  // namespace pitch_test
}  // namespace fl
