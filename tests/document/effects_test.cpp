// The effect questions the tablature drawing asks of a beat.
#include "document/effects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/errors.h"
#include "songbuilder.h"

namespace fl {
namespace {

// Holds the six yes-or-no answers for one beat, plus the harmonic label. Ask leaves the label null
// because the label is checked on its own.
struct Answers {
  bool picking8, picking16, picking32, trill, accent, harmonic;
  const char* label;
};

Answers Ask(const Document& doc) {
  return {BeatHasTremoloPicking8ths(doc, 0, 0, 0), BeatHasTremoloPicking16ths(doc, 0, 0, 0),
          BeatHasTremoloPicking32nds(doc, 0, 0, 0), BeatHasTrill(doc, 0, 0, 0),
          BeatHasAccent(doc, 0, 0, 0),              BeatHasHarmonic(doc, 0, 0, 0),
          nullptr};
}

struct EffectCase {
  const char* what;
  std::function<void(Document&)> setUp;
  Answers expected;
};

// Returns a note of the first beat of track 0, bar 0; string indexes the beat's notes directly.
Note& NoteOf(Document& doc, int string) { return test::BeatOf(doc, 0, 0, 0).Notes[static_cast<std::size_t>(string)]; }

// Technique 2, 3 and 4 mean tremolo picking in eighths, sixteenths and thirty-seconds. Only
// strings below the track's string count are read: six in a new song, so string 6 is ignored and a
// count of 0 hides every note. A trill counts by its HasTrill flag alone; a filled Trill record
// without the flag does not.
TEST(BeatEffects, AnswersForTheTracksStrings) {
  const EffectCase cases[] = {
      {"nothing", [](Document&) {}, {false, false, false, false, false, false, ""}},
      {"eighths picking on string 6 of six", [](Document& d) { NoteOf(d, 6).Technique = 2; },
       {false, false, false, false, false, false, ""}},
      {"eighths picking on string 5", [](Document& d) { NoteOf(d, 5).Technique = 2; },
       {true, false, false, false, false, false, ""}},
      {"sixteenths and thirty-seconds",
       [](Document& d) {
         NoteOf(d, 1).Technique = 3;
         NoteOf(d, 4).Technique = 4;
       },
       {false, true, true, false, false, false, ""}},
      {"accent on a silent string", [](Document& d) { NoteOf(d, 3).Accent = kTrue; },
       {false, false, false, false, true, false, ""}},
      {"a truth value of 1", [](Document& d) { NoteOf(d, 0).Accent = 1; },
       {false, false, false, false, true, false, ""}},
      {"trill flag with an empty record", [](Document& d) { NoteOf(d, 2).HasTrill = kTrue; },
       {false, false, false, true, false, false, ""}},
      {"a filled trill record out of force", [](Document& d) { NoteOf(d, 2).Trill = fl::Trill{5, 2}; },
       {false, false, false, false, false, false, ""}},
      {"harmonics 4 on string 1 and 1 on string 4",
       [](Document& d) {
         // String 4's kind 1 decides the label over string 1's kind 4, which on its own would give
         // A.H.12.
         NoteOf(d, 1).Harmonic = 4;
         NoteOf(d, 4).Harmonic = 1;
       },
       {false, false, false, false, false, true, "N.H."}},
      {"an unknown kind on the highest-numbered string decides",
       [](Document& d) {
         // Kind 9 has no label, so the label is empty, though the beat still counts as a harmonic.
         NoteOf(d, 5).Harmonic = 9;
         NoteOf(d, 0).Harmonic = 1;
       },
       {false, false, false, false, false, true, ""}},
      {"a negative kind counts as a harmonic", [](Document& d) { NoteOf(d, 0).Harmonic = -1; },
       {false, false, false, false, false, true, ""}},
      {"string count 0", [](Document& d) {
         d.Tracks[0].Header.StringCount = 0;
         NoteOf(d, 0).Technique = 2;
         NoteOf(d, 0).Harmonic = 1;
       },
       {false, false, false, false, false, false, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc = test::NewSong();
    c.setUp(doc);
    const Answers a = Ask(doc);
    EXPECT_EQ(a.picking8, c.expected.picking8);
    EXPECT_EQ(a.picking16, c.expected.picking16);
    EXPECT_EQ(a.picking32, c.expected.picking32);
    EXPECT_EQ(a.trill, c.expected.trill);
    EXPECT_EQ(a.accent, c.expected.accent);
    EXPECT_EQ(a.harmonic, c.expected.harmonic);
    EXPECT_EQ(BeatHarmonicLabel(doc, 0, 0, 0), c.expected.label);
  }
}

// Kinds 1 to 7 each have a label; 0 and 8 give an empty one.
TEST(BeatEffects, EveryHarmonicLabel) {
  const char* labels[] = {"", "N.H.", "A.H.5", "A.H.7", "A.H.12", "T.H.", "P.H.", "S.H.", ""};
  for (int kind = 0; kind <= 8; ++kind) {
    Document doc = test::NewSong();
    NoteOf(doc, 2).Harmonic = kind;
    EXPECT_EQ(BeatHarmonicLabel(doc, 0, 0, 0), labels[kind]) << kind;
  }
}

// Track, bar and beat index 1 each lie one past what a new song holds. These effect queries throw
// there, where the bar-length queries return 0 for a missing bar.
TEST(BeatEffects, PositionsThatDoNotExist) {
  Document doc = test::NewSong();
  EXPECT_THROW(BeatHasTrill(doc, 1, 0, 0), IndexError);
  EXPECT_THROW(BeatHasAccent(doc, 0, 1, 0), IndexError);
  EXPECT_THROW(BeatHarmonicLabel(doc, 0, 0, 1), IndexError);
  // A string count above seven reaches a note that does not exist.
  doc.Tracks[0].Header.StringCount = 8;
  EXPECT_THROW(BeatHasHarmonic(doc, 0, 0, 0), IndexError);
  EXPECT_THROW(BeatHarmonicLabel(doc, 0, 0, 0), IndexError);
}

}  // namespace
}  // namespace fl
