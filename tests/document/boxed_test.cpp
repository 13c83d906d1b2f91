// The large, rarely used parts of a beat are held out of line: they must still behave as the plain
// fields they replace (copied with the beat, compared by value) and cost nothing while unused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/model.h"

namespace fl {
namespace {

struct Part {
  const char* name;
  // Gives the part a value made from v (a value other than the part's default).
  std::function<void(Beat&, const std::string& v)> write;
  std::function<bool(const Beat&)> held;  // true while the beat holds a value of its own for it
};

std::vector<Part> Parts() {
  return {
      {"Grace", [](Beat& b, const std::string& v) { b.Notes[2].Grace.mut().Fret = v; },
       [](const Beat& b) { return b.Notes[2].Grace.hasValue(); }},
      {"Bend", [](Beat& b, const std::string& v) { b.Notes[6].Bend.mut().Curve[25] = static_cast<double>(v.size()); },
       [](const Beat& b) { return b.Notes[6].Bend.hasValue(); }},
      {"TremoloBar", [](Beat& b, const std::string& v) { b.TremoloBar.mut().Depth = v; },
       [](const Beat& b) { return b.TremoloBar.hasValue(); }},
      {"Chord", [](Beat& b, const std::string& v) { b.Chord.mut().Frets[6] = v; },
       [](const Beat& b) { return b.Chord.hasValue(); }},
      {"Text", [](Beat& b, const std::string& v) { b.Text = v; }, [](const Beat& b) { return b.Text.hasValue(); }},
      {"GotoPoint", [](Beat& b, const std::string& v) { b.GotoPoint = v; },
       [](const Beat& b) { return b.GotoPoint.hasValue(); }},
  };
}

// Values longer than a string keeps inside itself, so that a copy shared by mistake would show.
const std::string kOne = "the first value of this part, a long one";
const std::string kTwo = "the second value of this part, longer still";

Beat WrittenWith(const Part& p, const std::string& v) {
  Beat b;
  p.write(b, v);
  return b;
}

bool HoldsAnyPart(const Beat& b) {
  for (const Part& p : Parts()) {
    if (p.held(b)) return true;
  }
  return false;
}

TEST(BeatParts, CopiesOfABeatOrABarAreIndependent) {
  for (const Part& p : Parts()) {
    const Beat one = WrittenWith(p, kOne);
    Beat original = one;
    EXPECT_EQ(original, one) << p.name;
    Beat copy = original;
    p.write(copy, kTwo);
    EXPECT_EQ(copy, WrittenWith(p, kTwo)) << p.name;
    EXPECT_EQ(original, one) << p.name << ": writing the copy left the original alone";
    copy = original;
    EXPECT_EQ(copy, one) << p.name;
    copy = Beat{};
    EXPECT_EQ(original, one) << p.name;

    // A bar copy (an undo step) shares the content until one side writes; the write must not reach
    // the part of the other side.
    Bar bar;
    bar.Beats().assign(1, original);
    const Bar kept = bar;
    p.write(bar.Beats()[0], kTwo);
    EXPECT_EQ(kept.Beats()[0], one) << p.name;
    EXPECT_EQ(bar.Beats()[0], WrittenWith(p, kTwo)) << p.name;
  }
}

TEST(BeatParts, AnAbsentPartEqualsADefaultOne) {
  Beat plain;
  Beat made;
  made.Notes[0].Grace.mut();
  made.Notes[3].Bend.mut();
  made.TremoloBar.mut();
  made.Chord.mut();
  made.Text.mut();
  made.GotoPoint.mut();
  EXPECT_EQ(made, plain);
  EXPECT_EQ(plain, made);

  for (const Part& p : Parts()) {
    const Beat written = WrittenWith(p, kOne);
    EXPECT_NE(written, plain) << p.name;
    EXPECT_NE(plain, written) << p.name;
    EXPECT_NE(written, WrittenWith(p, kTwo)) << p.name;
  }

  // Assigning default values gives up what the beat held.
  Beat b;
  for (const Part& p : Parts()) p.write(b, kOne);
  b.Notes[2].Grace = GraceNote{};
  b.Notes[6].Bend = Bend{};
  b.TremoloBar = TremoloBar{};
  b.Chord = ChordDiagram{};
  b.Text = "";
  b.GotoPoint = std::string();
  EXPECT_EQ(b, plain);
  EXPECT_FALSE(HoldsAnyPart(b));
}

TEST(BeatParts, ReadingAPartMakesNone) {
  Beat b;  // not const: reads through a beat that could be written make nothing either
  const Bend& bend = b.Notes[1].Bend;
  EXPECT_EQ(bend.Curve[12], 0.0);
  EXPECT_EQ(b.Notes[1].Grace->Fret, "");
  EXPECT_EQ((*b.TremoloBar).Shape, 0);
  EXPECT_EQ(b.Chord->Name, "");
  EXPECT_TRUE(b.Text->empty());
  EXPECT_TRUE(b.GotoPoint == "");
  EXPECT_FALSE(HoldsAnyPart(b));

  // A part written reads back through every form.
  b.Notes[1].Bend.mut().Shape = 3;
  b.Text = "riff";
  EXPECT_EQ(b.Notes[1].Bend->Shape, 3);
  EXPECT_EQ(static_cast<const Bend&>(b.Notes[1].Bend).Shape, 3);
  EXPECT_EQ(*b.Text, "riff");
  EXPECT_TRUE(b.Text == "riff");
}

}  // namespace
}  // namespace fl
