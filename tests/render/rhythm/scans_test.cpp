// How a bar is divided into beam groups and tuplet runs, and which runs can carry a bracket.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/rhythm/beamgroups.h"
#include "rhythmtest.h"

namespace fl::test {
namespace {

std::string GroupsOf(const Document& doc) {
  std::string s;
  for (const BeamGroup& g : ScanBeamGroups(doc, 0, 0)) {
    if (!s.empty()) s += ' ';
    s += std::to_string(g.FirstBeat);
    if (g.LastBeat != g.FirstBeat) s += "-" + std::to_string(g.LastBeat);
  }
  return s;
}

TEST(BeamGroupTest, GroupsByTheBeatOfTheMetre) {
  struct Case {
    int numerator;
    int denominator;
    const char* bar;
    const char* groups;
  };
  const Case cases[] = {
      // Simple metres keep to the quarter; 4/4 joins four plain eighths over beats 1-2 or 3-4.
      {4, 4, "8 8 8 8 8 8 8 8", "0-3 4-7"},
      {3, 4, "8 8 8 8 8 8", "0-1 2-3 4-5"},
      {2, 4, "8 8 8 8", "0-1 2-3"},
      {4, 4, "16 16 16 16", "0-3"},
      {4, 4, "4 8 8 4 8 8", "0 1-2 3 4-5"},
      // Beats 2 and 3 never share a beam, nor do eighths mixed with sixteenths.
      {4, 4, "4 8 8 8 8 4", "0 1-2 3-4 5"},
      {4, 4, "8 8 8 16 16 8 8 8 8", "0-1 2-4 5-8"},
      {4, 4, "8r 8 8 8", "0-1 2-3"},
      // Measured from the beats of the bar: a note that begins after a beat's start cannot reach into
      // the next beat, and one alone in its beat keeps its flag.
      {4, 4, "8 4 8 8", "0 1 2 3"},
      {4, 4, "8 8. 16 4", "0-1 2 3"},
      {4, 4, "4. 8 8 8 4", "0 1 2-3 4"},
      {4, 4, "8. 16", "0-1"},
      {4, 4, "16 8.", "0-1"},
      {4, 8, "8 8 8 16 16", "0-1 2-4"},
      {4, 2, "8 8 8 8", "0-1 2-3"},
      {4, 4, "8t0 8t0 8t0 8", "0-2 3"},
      // Compound metres keep to the dotted quarter.
      {6, 8, "8 8 8 8 8 8", "0-2 3-5"},
      {6, 8, "4. 8 8 8", "0 1-3"},
      {6, 8, "8 4 8 8 8", "0 1 2-4"},
      {6, 8, "8 16 16 8 8. 16 8", "0-3 4-6"},
      {9, 8, "8 8 8 8 8 8 8 8 8", "0-2 3-5 6-8"},
      {12, 8, "8 8 8 8 8 8 8 8 8 8 8 8", "0-2 3-5 6-8 9-11"},
      {3, 8, "8 8 8", "0-2"},
      // A beat longer than the unit on its own, and a short last group.
      {4, 8, "4. 8", "0 1"},
      {4, 4, "16 16 16", "0-2"},
      // Rests are beamed like notes.
      {4, 4, "8r 8", "0-1"},
      // Denominators without a unit: every beat alone.
      {4, 3, "8 8 8", "0 1 2"},
      {4, 0, "16 16", "0 1"},
      // A complete 9-tuplet and 11-tuplet fill their beat exactly.
      {4, 4, "8t4 8t4 8t4 8t4 8t4 8t4 8t4 8t4 8t4 8", "0-8 9"},
      {4, 4, "8t6 8t6 8t6 8t6 8t6 8t6 8t6 8t6 8t6 8t6 8t6 8", "0-10 11"},
      {4, 4, "8t2 8t2 8t2 8t2 8t2 8t2 8", "0-5 6"},
  };
  for (const Case& c : cases) {
    Document doc = MakeSong({.Numerator = c.numerator, .Denominator = c.denominator});
    SetBeats(doc, c.bar);
    EXPECT_EQ(GroupsOf(doc), c.groups) << c.bar << " in " << c.numerator << "/" << c.denominator;
  }
}

TEST(BeamGroupTest, EveryBeatBelongsToOneGroupInOrder) {
  Document doc = MakeSong();
  SetBeats(doc, "16 8 64 32 4 16. 8t0 8t0 8t0 2 16t1 16 32 32 8. 1");
  int next = 0;
  for (const BeamGroup& g : ScanBeamGroups(doc, 0, 0)) {
    EXPECT_EQ(g.FirstBeat, next);
    EXPECT_GE(g.LastBeat, g.FirstBeat);
    next = g.LastBeat + 1;
  }
  EXPECT_EQ(next, 16);
}

TEST(TupletRunTest, RunsAndNumbers) {
  struct Case {
    const char* bar;
    std::vector<TupletRun> runs;
  };
  const Case cases[] = {
      {"8 8 8t0. 8t0 8t0 8t0 8", {{2, 5, 3}}},
      {"8t8 8t8 8t8 8t8 8t8", {{0, 12, 13}}},
      {"8t0 8t0 8t0 8t1 8t1", {{0, 2, 3}, {3, 7, 5}}},
      // The beats inside a run never start one, whatever they hold.
      {"8t0 8t1 8t1 8t0", {{0, 2, 3}, {3, 5, 3}}},
      // A kind without a size is passed over, and the scan goes on after it.
      {"8t9 8t0 8t0 8t0", {{1, 3, 3}}},
      {"8t-1 8t9", {}},
      {"8 8 8", {}},
  };
  for (const Case& c : cases) {
    Document doc = MakeSong();
    SetBeats(doc, c.bar);
    EXPECT_EQ(ScanTupletRuns(doc, 0, 0), c.runs) << c.bar;
  }
}

TEST(TupletRunTest, Uniformity) {
  struct Case {
    const char* bar;
    int first, last;
    bool uniform;
  };
  const Case cases[] = {
      {"8t0 8t0 8t0", 0, 2, true},
      {"8t0 8 8t0", 0, 2, false},    // a plain beat
      {"8t0 8t0. 8t0", 0, 2, false}, // one dotted
      {"8t0 16t0 8t0", 0, 2, false}, // another duration
      {"8t0 8t1 8t0", 0, 2, false},  // another kind
      {"8t0 8t0", 0, 2, false},      // past the bar
      {"8 8t0", 1, 1, true},         // a single tuplet beat
      {"8t0 8t0", 1, 0, true},       // an empty range
      {"8t0 8t0", 5, 1, false},      // ... whose first beat is not there
  };
  for (const Case& c : cases) {
    Document doc = MakeSong();
    SetBeats(doc, c.bar);
    EXPECT_EQ(TupletRunIsUniform(doc, 0, 0, static_cast<std::int16_t>(c.first), static_cast<std::int16_t>(c.last)),
              c.uniform)
        << c.bar << " " << c.first << "-" << c.last;
  }
}

}  // namespace
}  // namespace fl::test
