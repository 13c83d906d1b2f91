// The document text the writer makes, tag by tag, and the canonical text of a bar.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <string>

#include "docfile/flmwriter.h"
#include "docfiletest.h"
#include "tempfolder.h"

namespace fl {
namespace {

using testing::Contains;
using testing::CountOf;
using testing::PlainText;
using testing::ReadBack;
using testsongs::PlainSong;

// Reach a beat and a note by track, bar, beat and string through operator[], so every index must
// be in range.
Beat& BeatOf(Document& d, int t, int b, int k) { return d.Tracks[t].Bars[b].Beats()[k]; }
Note& NoteOf(Document& d, int t, int b, int k, int s) { return BeatOf(d, t, b, k).Notes[s]; }

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// One writer case: a PlainSong of the given size, an edit, a tag that must appear in the whole
// document text, and optionally a tag for the canonical text of one bar. barTrack and barIndex go
// unused when barTextTag is empty.
struct Example {
  const char* name;
  int tracks, bars, beats;
  std::function<void(Document&)> edit;
  std::string documentTag;  // must appear in the document text
  int barTrack, barIndex;   // the bar whose canonical text is checked
  std::string barTextTag;   // must appear in its canonical text; empty: not checked
};

// gtest calls this to print a parameter, so failures show the case name rather than the struct's
// bytes.
void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }

// The all-zero tremolo points alternate '\' and '/' separators, 25 zeros in all, and the last one
// is followed by '\' and the tag's closing '>'.
const std::string kFlatTremolo = Repeat("0\\0/", 12) + "0\\>";

// Each documentTag names the bar by its real index, while barTextTag gives the same tag with bar
// index 0. The canonical text of a bar drops its position but keeps its track, as the track 2 case
// shows.
const Example kExamples[] = {
    {"reference to an earlier bar", 1, 6, 1,
     [](Document& d) {
       // Keys 0 to 5 make every bar different; bar 5 then takes key 3 and so equals bar 3, which
       // the reference tag names.
       for (int b = 0; b < 6; ++b) d.Tracks[0].Bars[b].Key() = b;
       d.Tracks[0].Bars[5].Key() = 3;
     },
     "<TB=0\\5|3>", 0, 5, "<ki:0\\0/3>"},
    {"font value", 1, 1, 1,
     [](Document& d) { d.Info.HeaderFont = {kTrue, kFalse, "Times New Roman", 22, kFalse, kFalse, 0}; },
     "<#FC0|True\\False/Times New Roman|22\\False/False>", -1, -1, ""},
    {"sizes of one track, bar and beat", 1, 1, 1, [](Document&) {}, "<\xB8" "0><\x90" "0><\xB5" "0|0/0>", -1, -1,
     ""},
    {"percussion assignment", 3, 1, 1,
     [](Document& d) {
       d.Tracks[2].IsPercussion = kTrue;
       d.Tracks[2].Header.PercussionLines[0].DrumNote[0] = 5;
     },
     "<f.t.dbx0\\2|5>", -1, -1, ""},
    {"flat tremolo-bar curve", 1, 8, 4,
     [](Document& d) {
       Beat& e = BeatOf(d, 0, 7, 3);
       e.HasTremoloBar = kTrue;
       e.TremoloBar.mut().Depth = "1";
     },
     "<trm:0\\7|3\\0/1|" + kFlatTremolo, 0, 7, "<trm:0\\0|3\\0/1|" + kFlatTremolo},
    {"key of C minor", 1, 5, 3,
     [](Document& d) {
       d.Tracks[0].Bars[4].Key() = 12;
       d.Tracks[0].Bars[4].KeyIsMinor() = kTrue;
     },
     "<ki:0\\4/12><km:0\\4/True>", 0, 4, "<ki:0\\0/12><km:0\\0/True>"},
    {"dotted eighth", 1, 5, 3,
     [](Document& d) {
       BeatOf(d, 0, 4, 2).Dotted = kTrue;
       BeatOf(d, 0, 4, 2).Duration = 3;
     },
     "<dot:0|4\\2><l:3>", 0, 4, "<dot:0|0\\2><l:3>"},
    {"G major on track 2", 3, 1, 1, [](Document& d) { d.Tracks[2].Bars[0].Key() = 1; }, "<ki:2\\0/1><km:2\\0/False>",
     2, 0, "<ki:2\\0/1><km:2\\0/False>"},
    {"D minor", 1, 1, 1,
     [](Document& d) {
       d.Tracks[0].Bars[0].Key() = 14;
       d.Tracks[0].Bars[0].KeyIsMinor() = kTrue;
     },
     "<ki:0\\0/14><km:0\\0/True>", 0, 0, "<ki:0\\0/14><km:0\\0/True>"},
    {"key code outside the usual range", 1, 1, 1, [](Document& d) { d.Tracks[0].Bars[0].Key() = -40; },
     "<ki:0\\0/-40>", 0, 0, "<ki:0\\0/-40>"},
    {"a beat without marks", 1, 1, 1, [](Document&) {}, "<km:0\\0/False><l:2>\r\n", 0, 0,
     "<ki:0\\0/0><km:0\\0/False><l:2>"},
    {"triplet", 2, 6, 1,
     [](Document& d) {
       BeatOf(d, 1, 5, 0).IsTuplet = kTrue;
       BeatOf(d, 1, 5, 0).TupletKind = 0;
     },
     "<tpt:1|5:0\\0>", 1, 5, "<tpt:1|0:0\\0>"},
    {"up stroke", 1, 3, 2, [](Document& d) { BeatOf(d, 0, 2, 1).Stroke = kStrokeUp; }, "<strk:0|2/1\\1>", 0, 2,
     "<strk:0|0/1\\1>"},
    {"palm mute", 1, 1, 1, [](Document& d) { BeatOf(d, 0, 0, 0).ChordTechnique = kChordPalmMute; }, "<ctch:0|0/0\\3>", 0, 0,
     "<ctch:0|0/0\\3>"},
    {"beat text with blanks", 1, 1, 1, [](Document& d) { BeatOf(d, 0, 0, 0).Text = " intro "; },
     "<txt:0|0/0\\ intro >", 0, 0, "<txt:0|0/0\\ intro >"},
    {"go-to point", 1, 9, 4, [](Document& d) { BeatOf(d, 0, 8, 3).GotoPoint = "Verse 2"; },
     "<goto:0|8\\3/Verse 2>", 0, 8, "<goto:0|0\\3/Verse 2>"},
    {"go-to point named with separators", 1, 1, 1, [](Document& d) { BeatOf(d, 0, 0, 0).GotoPoint = "a|b\\c/d"; },
     "<goto:0|0\\0/a|b\\c/d>", 0, 0, "<goto:0|0\\0/a|b\\c/d>"},
    {"chord diagram", 1, 4, 2,
     [](Document& d) {
       // The expected frets and fingers are padded in front to two characters, except the third
       // fret, which gets at most one blank: "2" stays "2", and an empty third fret in a later
       // case is a single blank. That is PadText at width 0 for that fret and width 1 elsewhere.
       Beat& e = BeatOf(d, 0, 3, 1);
       e.HasChord = kTrue;
       e.Chord.mut().Name = "Am";
       e.Chord.mut().MinFret = 1;
       e.Chord.mut().StringCount = 6;
       e.Chord.mut().OpenNotes = {64, 59, 55, 50, 45, 40, 0};
       e.Chord.mut().Frets = {"x", "0", "2", "2", "1", "0", ""};
       e.Chord.mut().Fingers = {"", "", "2", "3", "1", "", ""};
     },
     "<l:2><crd:0|3\\1/False\\1/6\\64/59\\55/50\\45/40\\0/ x\\ 0/2\\ 2/ 1\\ 0/  \\  /  \\ 2/ 3\\ 1/  \\  /Am>", 0, 3,
     "<crd:0|0\\1/False\\1/6\\"},
    {"chord on track 1", 2, 1, 1,
     [](Document& d) {
       // Frets[0] "12" is already two characters and stays as it is, and the third fret "x" gets
       // no blank.
       BeatOf(d, 1, 0, 0).HasChord = kTrue;
       BeatOf(d, 1, 0, 0).Chord.mut().Frets[2] = "x";
       BeatOf(d, 1, 0, 0).Chord.mut().Frets[0] = "12";
     },
     "<crd:1|0\\0/False\\0/0\\0/0\\0/0\\0/0\\0/12\\  /x\\", 1, 0, "<crd:1|0\\0/"},
    {"chord of an empty third fret", 1, 6, 3,
     [](Document& d) { BeatOf(d, 0, 5, 2).HasChord = kTrue; },
     "<crd:0|5\\2/False\\0/0\\0/0\\0/0\\0/0\\0/  \\  / \\  /", 0, 5, "<crd:0|0\\2/"},
    {"fret and harmonic", 1, 4, 2,
     [](Document& d) {
       // Harmonic and fret go in separate tags, har before p, and the p tag carries the fret and
       // then the volume, "12|5".
       NoteOf(d, 0, 3, 1, 2).Fret = "12";
       NoteOf(d, 0, 3, 1, 2).Volume = 5;
       NoteOf(d, 0, 3, 1, 2).Harmonic = 1;
     },
     "<har:0|3\\1/2:1><p0|3\\1/2:12|5>", 0, 3, "<har:0|0\\1/2:1><p0|0\\1/2:12|5>"},
    {"harmonic on track 1", 2, 8, 1, [](Document& d) { NoteOf(d, 1, 7, 0, 5).Harmonic = 3; }, "<har:1|7\\0/5:3>", 1,
     7, "<har:1|0\\0/5:3>"},
    {"hammer-on", 1, 1, 3, [](Document& d) { NoteOf(d, 0, 0, 2, 0).Technique = 11; }, "<tch:0|0\\2/0|11>", 0, 0,
     "<tch:0|0\\2/0|11>"},
    {"trill", 1, 5, 1,
     [](Document& d) {
       NoteOf(d, 0, 4, 0, 1).HasTrill = kTrue;
       NoteOf(d, 0, 4, 0, 1).Trill = {7, 2};
     },
     "<trr:0|4\\0/1:7|2>", 0, 4, "<trr:0|0\\0/1:7|2>"},
    {"flat bend", 1, 3, 2,
     [](Document& d) {
       NoteOf(d, 0, 2, 1, 3).HasBend = kTrue;
       // A bend that is flagged but left flat writes 27 zero points, then the amount after ':'.
       NoteOf(d, 0, 2, 1, 3).Bend.mut().Amount = 4;
     },
     "<bnd:0|2\\1/3:" + Repeat("0\\0/", 13) + "0:4>", 0, 2, "<bnd:0|0\\1/3:" + Repeat("0\\0/", 13) + "0:4>"},
    {"grace note", 2, 1, 3,
     [](Document& d) {
       NoteOf(d, 1, 0, 2, 5).HasGrace = kTrue;
       NoteOf(d, 1, 0, 2, 5).Grace = {"7", kGraceThirtySecond, 3, kGraceBend};
     },
     "<grc:1|0\\2/5:1|3:7|2>", 1, 0, "<grc:1|0\\2/5:1|3:7|2>"},
};

class WriterExample : public ::testing::TestWithParam<Example> {};

TEST_P(WriterExample, WritesTheTagAndReadsItBack) {
  // Each case builds the song, edits it, checks the document tag and, when given, the bar tag. It
  // then requires the text to read back to an equal song, so every edit must land in a field the
  // file stores.
  const Example& ex = GetParam();
  Document doc = PlainSong(ex.tracks, ex.bars, ex.beats);
  ex.edit(doc);
  const std::string text = PlainText(doc);
  EXPECT_TRUE(Contains(text, ex.documentTag)) << ex.documentTag << "\nin\n" << text;
  if (!ex.barTextTag.empty()) {
    const std::string barText = RenderBarText(doc, ex.barTrack, ex.barIndex);
    EXPECT_TRUE(Contains(barText, ex.barTextTag)) << ex.barTextTag << "\nin\n" << barText;
  }
  EXPECT_EQ(ReadBack(text), doc);
}

INSTANTIATE_TEST_SUITE_P(Tags, WriterExample, ::testing::ValuesIn(kExamples),
                         [](const auto& info) {
                           std::string name;
                           // gtest takes only letters, digits and underscores in parameter names,
                           // so only alphanumeric characters are kept: "key of C minor" becomes
                           // "keyofCminor".
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST(Writer, ContainerHeaderTagsWithNothingBetweenAndOneFinalLineBreak) {
  const std::string text = PlainText(PlainSong(1, 1, 1));
  ASSERT_GE(text.size(), 20u);
  EXPECT_EQ(text.substr(0, 15), "Fretloom 4.0\r\n<");
  EXPECT_EQ(text.substr(text.size() - 3), ">\r\n");
  // There are only two CR LF pairs: one after the header line and one after the last tag.
  EXPECT_EQ(CountOf(text, "\r\n"), 2u);
  // The counts of '<' and '>' stay equal because text values replace angle brackets.
  EXPECT_EQ(CountOf(text, "<") , CountOf(text, ">"));
}

TEST(Writer, RepeatedBarsReferToTheNearestEarlierEqualBar) {
  // Bars A, B, A, A: bar 2 refers to bar 0, bar 3 to bar 2.
  Document doc = PlainSong(2, 4, 2);
  // The loop over {1} touches bar 1 only, and track 1's frets 0 to 3 keep all its bars distinct.
  for (int b : {1}) NoteOf(doc, 0, b, 0, 0).Fret = "5";
  for (int b = 0; b < 4; ++b) NoteOf(doc, 1, b, 0, 0).Fret = std::to_string(b);  // all different
  const std::string text = PlainText(doc);
  EXPECT_TRUE(Contains(text, "<TB=0\\2|0><TB=0\\3|2><f.t."));
  EXPECT_EQ(CountOf(text, "<TB="), 2u);
  // Only written bars carry their beats' length tags: two bars in track 0 and four in track 1,
  // each with two beats, 12 in all.
  EXPECT_EQ(CountOf(text, "<l:"), 2u * 2 + 4u * 2);
  const auto repeated = FindRepeatedBars(doc);
  // -1 marks a bar that refers to none; otherwise the entry is the earlier bar's index.
  EXPECT_EQ(repeated[0], (std::vector<std::int32_t>{-1, -1, 0, 2}));
  EXPECT_EQ(repeated[1], (std::vector<std::int32_t>{-1, -1, -1, -1}));
  // The same content in two tracks is never a reference: the track index is part of the text.
  EXPECT_NE(RenderBarText(doc, 0, 0), RenderBarText(PlainSong(2, 4, 2), 1, 0));

  Document back = ReadBack(text);
  EXPECT_EQ(back, doc);
  // A bar rebuilt from a reference is a copy of its own.
  back.Tracks[0].Bars[2].Beats()[0].Notes[0].Fret = "9";
  EXPECT_EQ(back.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret, "");
  EXPECT_EQ(back.Tracks[0].Bars[3].Beats()[0].Notes[0].Fret, "");
}

TEST(Writer, BarInformationOfThreePlainBars) {
  const std::string text = PlainText(PlainSong(1, 3, 1));
  // The searched tag is 8 bytes long, so start is the first byte after it; the text from there to
  // the first track tag holds one pair of bar tags per bar.
  const std::size_t start = text.find("<\xB5" "0|2/0>") + 8;
  EXPECT_EQ(text.substr(start, text.find("<f.t.") - start), Repeat("<\x9E\x9E" "4><\xBA" "4>", 3));
}

TEST(Writer, BarMarksAndChangingTimeSignature) {
  Document doc = PlainSong(1, 6, 1);
  doc.BarInfos[5].RepeatCount = 3;
  doc.BarInfos[1].RepeatOpen = kTrue;
  doc.BarInfos[4].Coda = kTrue;
  doc.BarInfos[4].Segno = kTrue;
  doc.BarInfos[2].RepeatCount = -2;  // not a repeat: written as none
  for (int b = 2; b < 6; ++b) doc.BarInfos[b].TimeSigNumerator = 3;
  const std::string text = PlainText(doc);
  EXPECT_TRUE(Contains(text, "<\x93" "5|3><\x9E\x9E" "4><\xBA" "3>"));
  EXPECT_TRUE(Contains(text, "<\x9E\x9E" "4><\x94" "1><\xBA" "4>"));
  EXPECT_TRUE(Contains(text, "<\x99\x99" "4><\x9D" "4>"));
  // Bar 2's count of -2 gives no repeat tag, while bar 5's tag carries the bar and its count,
  // "5|3".
  EXPECT_FALSE(Contains(text, "<\x93" "2|"));
  // The -2 was written as no repeat and reads back as 0, so the expected song takes 0 before the
  // comparison.
  doc.BarInfos[2].RepeatCount = 0;
  EXPECT_EQ(ReadBack(text), doc);
}

TEST(Writer, TrackHeaderGroupsOfAnInstrumentAndAPercussionTrack) {
  Document doc = PlainSong(2, 1, 1);
  doc.Tracks[0].ShowTab = kTrue;
  doc.Tracks[0].Header.Name = "";
  doc.Tracks[0].Header.Lyrics.Line2 = "a|b";
  doc.Tracks[0].Header.Lyrics.Line3 = "   ";
  doc.Tracks[1].IsPercussion = kTrue;
  doc.Tracks[1].Header.InstrumentName = "never written";
  const std::string text = PlainText(doc);
  EXPECT_TRUE(Contains(text, "<\xB2" "TA\xB2" "0>"));
  EXPECT_FALSE(Contains(text, "<\xB2" "TR\xB2"));
  // An empty track name still writes its tag, with nothing after the colon.
  EXPECT_TRUE(Contains(text, "<f.t.nam:>"));
  EXPECT_TRUE(Contains(text, "<\xD2\xD2" "20|a|b>"));
  EXPECT_FALSE(Contains(text, "<\xD2\xD2" "3"));
  EXPECT_EQ(CountOf(text, "<f.t.d"), 84u);
  // The instrument name is written only for the instrument track, while both tracks write their
  // volume tag.
  EXPECT_EQ(CountOf(text, "<f.t.inn:"), 1u);
  EXPECT_EQ(CountOf(text, "<f.t.vov:"), 2u);
  // The percussion track's instrument name and the blank lyric line are not kept, so the expected
  // song clears them before comparing.
  doc.Tracks[1].Header.InstrumentName.clear();
  doc.Tracks[0].Header.Lyrics.Line3.clear();
  EXPECT_EQ(ReadBack(text), doc);
}

TEST(Writer, NoteTagsInTheirOrderOnlyForStoredStrings) {
  Document doc = PlainSong(1, 1, 1);
  doc.Tracks[0].Header.StringCount = 4;
  Note& n = NoteOf(doc, 0, 0, 0, 1);
  n.Accent = n.Ghost = n.LetRing = n.Tie = kTrue;
  n.Harmonic = 2;
  n.LeftFinger = 1;
  n.RightFinger = -5;
  n.Fret = "3";
  n.Technique = 6;
  n.HasBend = n.HasGrace = n.HasTrill = kTrue;
  NoteOf(doc, 0, 0, 0, 5).Fret = "9";  // beyond the track's four strings
  NoteOf(doc, 0, 0, 0, 0).Volume = 6;  // no fret: no "<p", and the volume is not kept
  const std::string text = PlainText(doc);
  const std::string order[] = {"<acc:", "<gho:", "<har:", "<lhf:", "<rhf:0|0\\0/1:-5>", "<rng:", "<lnk:",
                               "<p0|0\\0/1:3|0>", "<tch:", "<bnd:", "<grc:", "<trr:"};
  std::size_t at = 0;
  for (const std::string& tag : order) {
    // Each tag is searched from where the previous one was found, so the tags must appear in this
    // order.
    const std::size_t p = text.find(tag, at);
    ASSERT_NE(p, std::string::npos) << tag;
    at = p;
  }
  // String 5 lies beyond the track's four strings, so its fret is not written, and the only p tag
  // is string 1's.
  EXPECT_FALSE(Contains(text, "/5:9|"));
  EXPECT_EQ(CountOf(text, "<p"), 1u);
}

// Values that the file keeps only while their flag is set, or not at all: each changes nothing in
// the text, and the song reads back with the field's default.
TEST(Writer, FieldsTheFileDoesNotStoreLeaveTheTextAsItIs) {
  struct Row {
    const char* what;
    std::function<void(Document&)> edit;
  } rows[] = {
      {"tuplet kind of a beat that is no tuplet", [](Document& d) { BeatOf(d, 0, 0, 0).TupletKind = 5; }},
      {"tremolo bar without its flag",
       [](Document& d) {
         BeatOf(d, 0, 0, 0).TremoloBar.mut().Shape = 3;
         BeatOf(d, 0, 0, 0).TremoloBar.mut().Curve[4] = 2;
         BeatOf(d, 0, 0, 0).TremoloBar.mut().Depth = "2";
       }},
      {"chord diagram without its flag",
       [](Document& d) {
         BeatOf(d, 0, 0, 0).Chord.mut().Name = "Am";
         BeatOf(d, 0, 0, 0).Chord.mut().Frets[1] = "1";
       }},
      {"bend, grace note and trill without their flags",
       [](Document& d) {
         Note& n = NoteOf(d, 0, 0, 0, 2);
         n.Bend.mut().Curve[3] = 4;
         n.Grace.mut().Fret = "5";
         n.Trill.Fret = 7;
       }},
      {"volume of a string without a fret", [](Document& d) { NoteOf(d, 0, 0, 0, 1).Volume = 6; }},
      {"beat text of blanks only", [](Document& d) { BeatOf(d, 0, 0, 0).Text = "   "; }},
      {"a note beyond the track's strings", [](Document& d) { NoteOf(d, 0, 0, 0, 6).Fret = "9"; }},
      {"repeat count below 1", [](Document& d) { d.BarInfos[0].RepeatCount = -3; }},
  };
  const Document plain = PlainSong(1, 1, 1);
  const std::string expected = PlainText(plain);
  for (const Row& r : rows) {
    // Each row edits its own copy of the plain song; the note row edits slot 6, the seventh,
    // beyond the six strings PlainSong gives.
    Document doc = plain;
    r.edit(doc);
    const std::string text = PlainText(doc);
    EXPECT_EQ(text, expected) << r.what;
    EXPECT_EQ(ReadBack(text), plain) << r.what;
  }
}

TEST(Writer, VolumeIsWrittenWithinItsCodes) {
  Document doc = PlainSong(1, 1, 2);
  NoteOf(doc, 0, 0, 0, 0).Fret = "1";
  NoteOf(doc, 0, 0, 0, 0).Volume = 12;
  NoteOf(doc, 0, 0, 1, 0).Fret = "1";
  NoteOf(doc, 0, 0, 1, 0).Volume = -3;
  const std::string text = PlainText(doc);
  // A volume of 12 is written as 7 and -3 as 0, which keeps the written value within 0 to 7.
  EXPECT_TRUE(Contains(text, "<p0|0\\0/0:1|7>"));
  EXPECT_TRUE(Contains(text, "<p0|0\\1/0:1|0>"));
}

TEST(Writer, AngleBracketsSeparatorsAndMissingCharactersAreReplacedAndCounted) {
  Document doc = PlainSong(1, 1, 1);
  doc.Info.Title = "<b>Bold</b>";
  BeatOf(doc, 0, 0, 0).Text = "f.t.vov:9 <l:3>";
  NoteOf(doc, 0, 0, 0, 0).Fret = "1|2";
  BeatOf(doc, 0, 0, 0).HasChord = kTrue;
  BeatOf(doc, 0, 0, 0).Chord.mut().Frets[0] = "a\\b/c";  // followed by '\'
  doc.Info.Notes = "\xE4\xB8\xAD";                 // no Windows-1252 byte
  const EncodeResult r = EncodeDocumentText(doc);
  ASSERT_TRUE(r.Ok);
  EXPECT_TRUE(Contains(r.Text, "<\xA6\x8B" "b\x9B" "Bold\x8B/b\x9B>"));
  EXPECT_TRUE(Contains(r.Text, "<p0|0\\0/0:1\xA6" "2|0>"));
  // The chord fret's '\' becomes '?' because the next separator is '\', while its '/' stays.
  EXPECT_TRUE(Contains(r.Text, "/a?b/c\\"));
  EXPECT_TRUE(Contains(r.Text, "<\xDD?>"));
  // Six angle brackets (four in the title, two in the beat text), two separators (the '|' in the
  // fret and the '\' in the chord fret) and one character with no byte, in the notes.
  EXPECT_EQ(r.Replaced, (TextReplacements{6, 2, 1}));
  const Document back = ReadBack(r.Text);
  // The replaced brackets come back as single angle quotation marks, not as '<' and '>'.
  EXPECT_EQ(back.Info.Title, "\xE2\x80\xB9" "b\xE2\x80\xBA" "Bold\xE2\x80\xB9/b\xE2\x80\xBA");
  EXPECT_EQ(back.Tracks[0].Header.Volume, 0);  // the text did not act as a tag
}

TEST(Writer, RefusesASongThatTheFileCannotHold) {
  struct Row {
    const char* what;
    std::function<void(Document&)> breakIt;
  } rows[] = {
      {"a track short of a bar", [](Document& d) { d.Tracks[1].Bars.pop_back(); }},
      {"a bar without beats", [](Document& d) { d.Tracks[0].Bars[1].Beats().clear(); }},
      {"no tracks", [](Document& d) { d.Tracks.clear(); }},
      {"no bars", [](Document& d) {
         d.BarInfos.clear();
         for (Track& t : d.Tracks) t.Bars.clear();
       }},
      {"too many beats in a bar", [](Document& d) { d.Tracks[0].Bars[0].Beats().resize(40000); }},
  };
  for (const Row& r : rows) {
    // Each row breaks its own fresh two-track, two-bar song, and each refusal must give a reason
    // and no text.
    Document doc = PlainSong(2, 2, 1);
    r.breakIt(doc);
    const EncodeResult e = EncodeDocumentText(doc);
    EXPECT_FALSE(e.Ok) << r.what;
    EXPECT_FALSE(e.Reason.empty()) << r.what;
    EXPECT_TRUE(e.Text.empty()) << r.what;
  }
  // A string count past the seven note slots writes seven strings and no more.
  Document doc = PlainSong(1, 1, 1);
  doc.Tracks[0].Header.StringCount = 99;
  // Note slot 6 is the seventh and last, and with a count of 99 it is still written.
  NoteOf(doc, 0, 0, 0, 6).Fret = "6";
  EXPECT_TRUE(Contains(PlainText(doc), "<p0|0\\0/6:6|0>"));
}

}  // namespace
}  // namespace fl

namespace fl {
namespace {

TEST(WriterChunks, PiecesMakeUpTheWholeTextAndTheSinkCanStopIt) {
  const Document song = testsongs::KitchenSinkSong();
  const std::string whole = testing::PlainText(song);
  for (std::size_t chunk : {1u, 7u, 100u, 1000000u}) {
    std::string joined;
    std::size_t pieces = 0;
    // The sink receives each piece's bytes and length and returns true to go on.
    const EncodeResult r = EncodeDocumentChunks(song, [&](char* bytes, std::size_t length) {
      joined.append(bytes, length);
      ++pieces;
      return true;
    }, chunk);
    EXPECT_TRUE(r.Ok) << chunk;
    // In chunk mode the result carries no text; the pieces are the only output.
    EXPECT_TRUE(r.Text.empty());
    EXPECT_EQ(joined, whole) << chunk;
    // A chunk smaller than the text must give more than one piece; a larger one must give at least
    // one.
    EXPECT_GT(pieces, chunk < whole.size() ? 1u : 0u);
  }
  std::size_t calls = 0;
  // ++calls < 2 is true on the first call and false on the second, so the sink stops the writer
  // after two calls, no more calls follow, and the result fails.
  const EncodeResult stopped = EncodeDocumentChunks(song, [&](char*, std::size_t) { return ++calls < 2; }, 100);
  EXPECT_FALSE(stopped.Ok);
  EXPECT_EQ(calls, 2u);
}

// A text longer than the reader takes is refused, in one piece or in many: a saved song must open
// again. The limit is the largest file the reader opens; exactly that many bytes still pass.
TEST(WriterChunks, ATextLongerThanTheReaderTakesIsRefused) {
  const Document song = testsongs::KitchenSinkSong();
  const std::string whole = testing::PlainText(song);
  // Each row runs both EncodeDocumentText and EncodeDocumentChunks. A limit equal to the text's
  // size passes and one byte less fails, whether in one large chunk, in 64-byte chunks or one byte
  // at a time.
  struct Row {
    std::size_t limit, chunk;
    bool ok;
  } rows[] = {
      {whole.size(), 1000000, true},  {whole.size() - 1, 1000000, false}, {whole.size(), 64, true},
      {whole.size() - 1, 64, false},  {whole.size() - 2, 1, false},       {10, 64, false},
  };
  for (const Row& r : rows) {
    const EncodeResult text = EncodeDocumentText(song, r.limit);
    EXPECT_EQ(text.Ok, r.ok) << r.limit;
    EXPECT_EQ(text.Text.empty(), !r.ok) << r.limit;
    EXPECT_EQ(text.Reason.empty(), r.ok) << r.limit;
    std::string joined;
    const EncodeResult pieces = EncodeDocumentChunks(song, [&](char* bytes, std::size_t length) {
      joined.append(bytes, length);
      return true;
    }, r.chunk, r.limit);
    EXPECT_EQ(pieces.Ok, r.ok) << r.limit << " " << r.chunk;
    EXPECT_EQ(pieces.Reason.empty(), r.ok) << r.limit << " " << r.chunk;
    // Even a failing chunked write hands the sink no more than limit bytes, so pieces past the
    // limit are never passed on.
    EXPECT_LE(joined.size(), r.limit) << "nothing beyond the limit reaches the file";
    if (r.ok) {
      EXPECT_EQ(joined, whole);
    }
  }
  // The default is the reader's own limit.
  EXPECT_TRUE(EncodeDocumentText(song).Ok);
}

// A song of a few megabytes goes to the file in several enciphered pieces; the file holds what the
// in-memory writer makes of it.
TEST(WriterChunks, SavedFileEqualsTheWholeDocumentEnciphered) {
  Document song = testsongs::LargeSong();
  testing::TempFolder folder;
  const std::string path = folder.Path("big.flm");
  // SaveDocumentFile writes the file, and WriteDocumentFile gives the same bytes in memory for the
  // comparison.
  ASSERT_TRUE(SaveDocumentFile(song, path, DocFileOptions{}).Ok);
  const WriteResult whole = WriteDocumentFile(song, DocFileOptions{});
  // More than 2 << 20 = 2097152 bytes, so the save cannot go out in one small piece.
  ASSERT_GT(whole.Bytes.size(), std::size_t{2} << 20);
  EXPECT_TRUE(testing::ReadBytes(path) == whole.Bytes);

  // A disk that fills up halfway (here: a file size limit of 1 MB) fails the save; the file saved
  // before stays as it was and no part of the new one is left behind.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
  // process.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // 1 << 20 bytes, less than half of what the song needs.
  small.rlim_cur = 1 << 20;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  song.Info.Title = "changed";
  // The old limit and signal handler come back right after this save, before any check, so nothing
  // else runs under the small limit.
  const SaveResult full = SaveDocumentFile(song, path, DocFileOptions{});
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(full.Ok);
  EXPECT_FALSE(full.Reason.empty());
  EXPECT_TRUE(testing::ReadBytes(path) == whole.Bytes);
  // The folder holds only the original file, so whatever the failed save wrote on the way was
  // removed.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"big.flm"});
}

}  // namespace
}  // namespace fl
