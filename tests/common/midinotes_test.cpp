// Ledger lines, black keys, tuning names and MIDI channels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/midinotes.h"

namespace fl {
namespace {

// With shift true the note is looked up 23 higher, as the trailing comments show: 0 reads as 23
// and 40 as 63. Below 23 the count is 0. It is 8 for 23 to 25, drops to 0 from 50 to 71, rises
// from 1 at 72 to 17 at 127 and 128, and is -1 from 129 up.
TEST(LedgerLines, Table) {
  const struct {
    int note;
    bool shift;
    int lines;
  } cases[] = {
      {10, false, 0},  {22, false, 0},  {23, false, 8},  {24, false, 8},  {25, false, 8},   {26, false, 7},
      {27, false, 7},  {28, false, 7},  {29, false, 6},  {32, false, 6},  {35, false, 5},   {36, false, 4},
      {40, false, 3},  {43, false, 2},  {47, false, 1},  {49, false, 1},  {50, false, 0},   {68, false, 0},
      {69, false, 0},  {71, false, 0},  {72, false, 1},  {75, false, 1},  {76, false, 2},   {82, false, 3},
      {85, false, 4},  {88, false, 5},  {92, false, 6},  {95, false, 7},  {99, false, 8},   {102, false, 9},
      {106, false, 10}, {109, false, 11}, {112, false, 12}, {116, false, 13}, {119, false, 14}, {123, false, 15},
      {126, false, 16}, {127, false, 17}, {128, false, 17}, {129, false, -1}, {32767, false, -1},
      {40, true, 0},   // looks up 63
      {17, true, 3},   // 40
      {0, true, 8},    // 23
      {106, true, -1}, // 129
      {32767, true, -1},  // no 16-bit overflow on the way
  };
  for (const auto& c : cases) EXPECT_EQ(GetLedgerLineCount(c.note, c.shift), c.lines) << c.note << " " << c.shift;
}

// Whole-number text is accepted, with surrounding spaces ignored as " 37 " shows. Fractional,
// empty and non-numeric text gives false.
TEST(BlackKeys, IsSharpNote) {
  const std::pair<const char*, bool> cases[] = {
      {"61", true},  {"60", false}, {"106", false}, {"22", false}, {"25", true},  {"27", true},  {"104", true},
      {"102", true}, {"103", false}, {"24", false}, {"61.5", false}, {"", false}, {"x", false}, {" 37 ", true},
  };
  for (auto [text, sharp] : cases) EXPECT_EQ(IsSharpNote(text), sharp) << text;
}

// Strings run from 1 to 7. String 1 "E" is 64 and string 6 "E" is 40, and "-" and "+" move the
// pitch down or up an octave (52 and 76 on string 1). Lowercase, flat, empty or unknown names, and
// strings 0 and 8, all give "0".
TEST(TuningNames, NameToPitch) {
  const struct {
    int string;
    const char* name;
    const char* pitch;
  } cases[] = {
      {1, "E", "64"},   {6, "E", "40"},   {2, "E", "0"},    {3, "+A", "57"},  {8, "E", "0"},    {0, "E", "0"},
      {1, "-E", "52"},  {1, "-D#", "63"}, {1, "+F", "65"},  {1, "+E", "76"},  {7, "-B", "23"},  {7, "+B", "47"},
      {2, "+C", "60"},  {1, "e", "0"},    {1, "-Db", "0"},  {1, "", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(TuningNameToPitch(c.string, c.name), c.pitch) << c.string << c.name;
}

TEST(TuningNames, PitchToName) {
  const struct {
    int string;
    int pitch;
    const char* name;
  } cases[] = {
      {7, 35, "B"},   {1, 77, ""},    {1, 76, "+E"},  {1, 52, "-E"},  {1, 51, ""},   {2, 58, "-A#"},
      {2, 60, "+C"},  {0, 64, ""},    {8, 64, ""},    {6, 28, "-E"},
  };
  // Names exist only inside a window on each string: on string 1, 52 and 76 have names but 51 and
  // 77 give "".
  for (const auto& c : cases) EXPECT_EQ(PitchToTuningName(c.string, c.pitch), c.name) << c.string << " " << c.pitch;
  // Every name of every string reads back as its pitch.
  for (int s = 1; s <= 7; ++s) {
    for (int p = 0; p < 128; ++p) {
      const std::string name = PitchToTuningName(s, p);
      if (!name.empty()) {
        EXPECT_EQ(TuningNameToPitch(s, name), std::to_string(p)) << s << " " << p;
      }
    }
  }
}

TEST(MidiChannels, GetMidiChannel) {
  // 9 maps to 10, 15 and above stay at 15, the input wraps every 16 (25 acts as 9, so it gives
  // 10), and negative values pass through unchanged.
  const std::pair<int, int> cases[] = {{0, 0}, {8, 8}, {9, 10}, {14, 15}, {15, 15}, {16, 0},
                                       {31, 15}, {32, 0}, {25, 10}, {-1, -1}, {-20, -20}};
  for (auto [n, ch] : cases) EXPECT_EQ(GetMidiChannel(n), ch) << n;
}

// Each melodic track takes the next pair of channel and effect channel in turn (0 and 1, 2 and 3,
// ...), never 9. Where the effect channel would be 9 (k = 4) it becomes 15. From k = 8 to 15 both
// are 15. At k = 16 the cycle restarts, so k = 20 repeats k = 4.
TEST(MidiChannels, AssignMidiChannels) {
  // Track 0 percussion, then 21 melodic tracks: k = 0 .. 20.
  Document doc;
  Track drums;
  drums.IsPercussion = kTrue;
  drums.Header.EffectChannel = 12;
  doc.Tracks.push_back(drums);
  for (int k = 0; k < 21; ++k) doc.Tracks.push_back(Track{});
  AssignMidiChannels(doc);
  EXPECT_EQ(doc.Tracks[0].Header.Channel, 9);
  // The percussion track gets channel 9 and keeps the effect channel it already had.
  EXPECT_EQ(doc.Tracks[0].Header.EffectChannel, 12);
  const struct {
    int k;
    int channel, effect;
  } rows[] = {{0, 0, 1},   {1, 2, 3},   {2, 4, 5},   {3, 6, 7},   {4, 8, 15},  {5, 10, 11}, {6, 12, 13},
              {7, 14, 15}, {8, 15, 15}, {15, 15, 15}, {16, 0, 1}, {20, 8, 15}};
  for (const auto& r : rows) {
    const TrackHeader& h = doc.Tracks[static_cast<std::size_t>(r.k + 1)].Header;
    EXPECT_EQ(h.Channel, r.channel) << r.k;
    EXPECT_EQ(h.EffectChannel, r.effect) << r.k;
  }
  // No melodic track gets channel 9 for either field.
  for (std::size_t t = 1; t < doc.Tracks.size(); ++t) {
    EXPECT_NE(doc.Tracks[t].Header.Channel, 9) << t;
    EXPECT_NE(doc.Tracks[t].Header.EffectChannel, 9) << t;
  }
  // Percussion tracks do not count: percussion, melodic, melodic → 9, (0, 1), (2, 3).
  Document small;
  small.Tracks.resize(3);
  small.Tracks[0].IsPercussion = kTrue;
  AssignMidiChannels(small);
  EXPECT_EQ(small.Tracks[1].Header.Channel, 0);
  EXPECT_EQ(small.Tracks[1].Header.EffectChannel, 1);
  EXPECT_EQ(small.Tracks[2].Header.Channel, 2);
  EXPECT_EQ(small.Tracks[2].Header.EffectChannel, 3);
}

TEST(MidiChannels, IsProgramChange) {
  const std::pair<const char*, bool> cases[] = {
      {"192", true}, {"207", true},  {"201", false}, {"176", false}, {"200", true}, {"202", true},
      {"191", false}, {"208", false}, {"-192", false}, {"", false},   {"C0", false}, {"192.4", true},
  };
  // 192 to 207 count, except 201. Text with a fraction such as "192.4" still counts, while signed,
  // empty or hex-like text does not.
  for (auto [status, pc] : cases) EXPECT_EQ(IsProgramChange(status), pc) << status;
}

}  // namespace
}  // namespace fl
