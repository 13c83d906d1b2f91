// The fretboard and piano panels: their pictures, marks and clicks; the scale files they read; and
// the track change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "common/folders.h"
#include "editing/trackchanged.h"
#include "mainwindow/core/panels.h"
#include "mainwindow/core/documentview.h"
#include "mainwindowtest.h"
#include "render/pixelcanvas.h"
#include "render/recordingcanvas.h"
#include "tools/scales/scalefile.h"
#include "viewfixtures.h"

namespace fl {
namespace {

using test::QuarterNoteSong;

constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);

// A song whose first beat holds only the frets given (string 0 first).
Document BeatOf(std::vector<std::string> frets) {
  Document doc = QuarterNoteSong(2);
  for (int b = 0; b < 2; ++b) {
    for (Beat& beat : doc.Tracks[0].Bars[static_cast<std::size_t>(b)].Beats()) {
      for (Note& n : beat.Notes) n.Fret.clear();
    }
  }
  for (std::size_t s = 0; s < frets.size(); ++s) doc.Tracks[0].Bars[0].Beats()[0].Notes[s].Fret = frets[s];
  return doc;
}

// A scale pattern of one note on the standard strings: the open low E, the root in the key of E.
ScaleDiagram OpenLowE() {
  ScaleDiagram scale;
  scale.Strings = 6;
  scale.Tunings = {64, 59, 55, 50, 45, 40, 35};
  scale.Values[0][5] = true;
  return scale;
}

// The bounding box of the pixels of one colour.
PixelRect BoxOf(const PixelCanvas& c, Colour rgb) {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  for (int y = 0; y < c.ScaleHeight(); ++y) {
    for (int x = 0; x < c.ScaleWidth(); ++x) {
      if (c.PixelAt(x, y) != rgb) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  return x1 < 0 ? PixelRect{} : PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST(Piano, KeyGeometry) {
  struct Case {
    const char* text;
    int x, y, right, height;
  } cases[] = {{"60", 280, 38, 7, 8},  {"61", 286, 3, 4, 34},  {"12", 0, 38, 7, 8},    {"95", 480, 38, 7, 8},
               {"94", 476, 3, 4, 34},  {"58", 266, 3, 4, 34},  {"96", 0, 38, 7, 8},    {"60.5", 0, 38, 7, 8},
               {"x", -1000, -1000, 1, 1}, {"", -1000, -1000, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetPianoKeyX(c.text), c.x) << c.text;
    EXPECT_EQ(GetPianoMarkerY(c.text), c.y) << c.text;
    EXPECT_EQ(GetPianoMarkerRight(c.text), c.right) << c.text;
    EXPECT_EQ(GetPianoMarkerHeight(c.text), c.height) << c.text;
  }
  EXPECT_EQ(GetPianoKeyAt(280 + 8, 37), 61) << "y 37 is still the black key";
  EXPECT_EQ(GetPianoKeyAt(280 + 8, 38), 60);
  EXPECT_EQ(GetPianoKeyAt(-1, 10), -700);
  EXPECT_EQ(GetBlackKeyNameAt(70 + 57), "A#");
  EXPECT_EQ(GetWhiteKeyNameAt(65), "B");
  EXPECT_EQ(GetBlackKeyXAt(140 + 17), 156);
  EXPECT_FALSE(IsBlackKeyAt(3));
}

TEST(Piano, MarksShowTheShownBeatInRedOverFramedOnes) {
  PixelCanvas canvas(kPianoWidth, kPianoHeight);
  Document doc = BeatOf({"3", "x"});
  PanelView view;
  DrawPianoPanel(canvas, doc, 0, view);
  EXPECT_EQ(BoxOf(canvas, kRed), (PixelRect{322, 38, 6, 9})) << "G 67: (322, 38)-(327, 46); nothing for the dead note";
  Document sharp = BeatOf({"", "", "3"});
  DrawPianoPanel(canvas, sharp, 0, view);
  EXPECT_EQ(BoxOf(canvas, kRed), (PixelRect{268, 3, 3, 35})) << "A# 58 on its black key";
  // Capo 2, the lowest string tuned down 2: fret 0 there is E 40.
  Document tuned = BeatOf({"", "", "", "", "", "0"});
  tuned.Tracks[0].Header.Capo = 2;
  tuned.Tracks[0].Header.TuningOffset[5] = -2;
  DrawPianoPanel(canvas, tuned, 0, view);
  EXPECT_EQ(BoxOf(canvas, kRed), (PixelRect{162, 38, 6, 9}));

  // The next beat framed; on the song's last beat there is none.
  Document two = BeatOf({"3"});
  two.Tracks[0].Bars[0].Beats()[1].Notes[0].Fret = "5";  // A 69, key x 330
  view.Display = kPanelChordAndNext;
  DrawPianoPanel(canvas, two, 0, view);
  EXPECT_EQ(BoxOf(canvas, kBlue), (PixelRect{332, 38, 6, 9}));
  view.ShownBar = 1;
  view.ShownBeat = 3;
  DrawPianoPanel(canvas, two, 0, view);
  EXPECT_EQ(BoxOf(canvas, kBlue), PixelRect{});
  // A beat past the bar's end shows the bar's last beat.
  view.Display = kPanelThisChord;
  view.ShownBar = 0;
  view.ShownBeat = 9;
  two.Tracks[0].Bars[0].Beats()[3].Notes[0].Fret = "0";  // E 64 at 300
  DrawPianoPanel(canvas, two, 0, view);
  EXPECT_EQ(BoxOf(canvas, kRed), (PixelRect{302, 38, 6, 9}));
  // A scale that cannot be read leaves the bare keyboard.
  view.Display = kPanelChordAndScale;
  view.Scale = nullptr;
  DrawPianoPanel(canvas, two, 0, view);
  EXPECT_EQ(BoxOf(canvas, kRed), PixelRect{});
}

TEST(Piano, TheBarTheScaleInItsKeyAndWhatIsNeverMarked) {
  PixelCanvas canvas(kPianoWidth, kPianoHeight);
  // "Entire Bar" on beat 2 of E 64, F 65, G 67, G 67: the others framed, G red though beat 3 frames it.
  Document doc = BeatOf({"0"});
  auto& beats = doc.Tracks[0].Bars[0].Beats();
  beats[1].Notes[0].Fret = "1";
  beats[2].Notes[0].Fret = "3";
  beats[3].Notes[0].Fret = "3";
  PanelView view;
  view.Display = kPanelEntireBar;
  view.ShownBeat = 2;
  DrawPianoPanel(canvas, doc, 0, view);
  EXPECT_EQ(BoxOf(canvas, kBlue), (PixelRect{302, 38, 16, 9}));
  EXPECT_EQ(BoxOf(canvas, kRed), (PixelRect{322, 38, 6, 9}));

  // A scale of one note, the open low E of the pattern: framed three octaves down and up from it,
  // shifted by the key.
  const ScaleDiagram e = OpenLowE();
  view.Display = kPanelChordAndScale;
  view.Scale = &e;
  view.ShownBeat = 0;  // E 64 red on top
  auto framed = [&](int pitch) { return canvas.PixelAt(GetPianoKeyX(std::to_string(pitch)) + 2, 38) == kBlue; };
  DrawPianoPanel(canvas, doc, 0, view);
  for (int pitch : {16, 28, 40, 52, 76}) EXPECT_TRUE(framed(pitch)) << pitch;
  EXPECT_FALSE(framed(88)) << "four octaves up";
  EXPECT_EQ(BoxOf(canvas, kRed), (PixelRect{302, 38, 6, 9}));
  EXPECT_FALSE(framed(45));
  view.KeyOffset = 5;  // A
  DrawPianoPanel(canvas, doc, 0, view);
  for (int pitch : {21, 33, 45, 57, 69, 81}) EXPECT_TRUE(framed(pitch)) << pitch;
  EXPECT_FALSE(framed(40));

  // A drum track's hit symbols are no pitches; pitch 100 is off the keyboard, in the hidden strip.
  view = PanelView{};
  Document drums = BeatOf({"x", "o"});
  drums.Tracks[0].IsPercussion = kTrue;
  DrawPianoPanel(canvas, drums, 0, view);
  EXPECT_EQ(BoxOf(canvas, kRed), PixelRect{});
  Document high = BeatOf({"24"});
  high.Tracks[0].Header.Capo = 12;
  DrawPianoPanel(canvas, high, 0, view);
  const PixelRect mark = BoxOf(canvas, kRed);
  EXPECT_LT(mark.x + mark.w, 24) << "left of the panel's visible part";
}

TEST(Piano, AClickEntersOrTakesAwayThePitchOnTheFirstStringThatReachesIt) {
  Document doc = BeatOf({});
  EditState edit;
  struct Case {
    double x, y;
    std::optional<PanelEdit> expected;
  } cases[] = {
      {285, 45, PanelEdit{1, "1"}},     // middle C: fret 1 on string 1
      {305, 45, PanelEdit{0, "0"}},     // E 64
      {70 * 2 + 17, 10, std::nullopt},  // D# 39: below the lowest string
      {476 + 2, 10, std::nullopt},      // A# 94: fret 30 on string 0
  };
  for (const Case& c : cases) EXPECT_EQ(PianoClick(doc, edit, c.x, c.y), c.expected) << c.x;
  doc.Tracks[0].Bars[0].Beats()[0].Notes[1].Fret = "3";
  EXPECT_EQ(PianoClick(doc, edit, 285, 45), (PanelEdit{1, ""})) << "a string already holding a note is cleared";
  doc.Tracks[0].Header.Capo = 2;
  EXPECT_EQ(PianoClick(doc, edit, 70 * 4 + 36 + 2, 10), (PanelEdit{0, "0"})) << "F# 66 less the capo";
}

TEST(Fretboard, StringsCapoAndLabels) {
  PixelCanvas canvas(kFretboardWidth, kFretboardHeight);
  Document doc = BeatOf({"x", "", "5"});
  PanelView view;
  const Colour strings = Rgb(1, 2, 3);
  DrawFretboardPanel(canvas, doc, 0, view, 0, strings);
  for (int y : {3, 11, 19, 27, 35, 43}) EXPECT_EQ(canvas.PixelAt(200, y), strings) << y;
  EXPECT_EQ(canvas.PixelAt(3, 20), 0u) << "capo 0: a black bar over x −3 to 3";
  EXPECT_NE(canvas.PixelAt(4, 20), 0u);
  // The shown beat's label of fret 5 on string 2: X = CInt(d × 5 − 3) = 86, Y = 8 × 2 + 5.
  EXPECT_EQ(canvas.PixelAt(86 + 2, 21), Rgb(255, 255, 142));
  EXPECT_EQ(canvas.PixelAt(86 - 1, 21 - 5), 0u) << "its black border";
  EXPECT_NE(canvas.PixelAt(5, 5), Rgb(255, 255, 142)) << "no label for x";
  // Four strings: 12 apart (12.5 rounds to 12); capo 2 spans x 34 to 40.
  doc.Tracks[0].Header.StringCount = 4;
  doc.Tracks[0].Header.Capo = 2;
  DrawFretboardPanel(canvas, doc, 0, view, 1, strings);
  for (int y : {3, 15, 27, 39}) EXPECT_EQ(canvas.PixelAt(100, y), strings) << y;
  EXPECT_EQ(canvas.PixelAt(34, 20), 0u);
  EXPECT_EQ(canvas.PixelAt(40, 20), 0u);
  EXPECT_NE(canvas.PixelAt(41, 20), 0u);
}

TEST(Fretboard, ClicksToggleTheFretCountingFromTheCapo) {
  Document doc = BeatOf({"x"});
  EditState edit;
  const double d = (492 - 65) / 24.0;
  struct Case {
    int capo;
    double x, y;
    PanelEdit expected;
  } cases[] = {{0, d * 3, 0, {0, "3"}}, {3, d * 5, 0, {0, "2"}}, {3, d * 1, 0, {0, "0"}}, {0, d * 2, 46, {5, "2"}}};
  for (const Case& c : cases) {
    doc.Tracks[0].Header.Capo = static_cast<std::int16_t>(c.capo);
    EXPECT_EQ(FretboardClick(doc, edit, c.x, c.y, 492, 50), c.expected) << c.x << "," << c.y;
  }
  doc.Tracks[0].Header.Capo = 0;
  doc.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret = "3";
  EXPECT_EQ(FretboardClick(doc, edit, d * 3, 0, 492, 50), (PanelEdit{0, ""})) << "the same fret again removes it";
}

// The labels a drawing printed: text, fret position X and Y, fill and border.
struct Label {
  std::string Text;
  int X = 0, Y = 0;
  Colour Fill = 0, Border = 0;
  bool operator==(const Label&) const = default;
};
std::vector<Label> LabelsOf(const RecordingCanvas& canvas) {
  std::vector<Label> labels;
  const auto& calls = canvas.Calls();
  for (std::size_t i = 2; i < calls.size(); ++i) {
    if (calls[i].Op != CanvasCall::Kind::Print) continue;
    labels.push_back({calls[i].Text, static_cast<int>(calls[i].Args[0]), static_cast<int>(calls[i].Args[1]) + 5,
                      calls[i - 1].Color, calls[i - 2].Color});
  }
  return labels;
}
bool HasLabel(const std::vector<Label>& labels, const Label& wanted) {
  return std::find(labels.begin(), labels.end(), wanted) != labels.end();
}

TEST(Fretboard, LabelsNameTheSoundingNote) {
  constexpr Colour kShown = Rgb(255, 255, 142), kOther = Rgb(55, 55, 55), kWhite = 0xFFFFFF;
  const double d = (492 - 65) / 24.0;
  auto x = [&](int fret) { return static_cast<int>(std::nearbyint(d * fret - 3)); };
  RecordingCanvas canvas(kFretboardWidth, kFretboardHeight);
  // The lowest string a whole tone down: its open string sounds D. A dead note and empty strings get
  // no label.
  Document doc = BeatOf({"", "x", "", "", "", "0"});
  doc.Tracks[0].Header.TuningOffset[5] = -2;
  PanelView view;
  DrawFretboardPanel(canvas, doc, 0, view, 0, 0);
  EXPECT_EQ(LabelsOf(canvas), (std::vector<Label>{{"D", x(0), 8 * 5 + 5, kShown, 0}}));

  // The scale display: the pattern's open low E in key D is that open string, a root.
  const ScaleDiagram root = OpenLowE();
  view.Display = kPanelChordAndScale;
  view.Scale = &root;
  view.KeyText = "D";
  view.KeyOffset = 10;
  canvas.Clear();
  DrawFretboardPanel(canvas, doc, 0, view, 0, 0);
  EXPECT_TRUE(HasLabel(LabelsOf(canvas), {"D", x(0), 45, kOther, kShown}));
  EXPECT_TRUE(HasLabel(LabelsOf(canvas), {"D", x(10), 8 * 0 + 5, kOther, kShown})) << "the high e at fret 10";

  // Key A# in a bar of two flats: the root is found by its sharp name and reads Bb.
  doc.Tracks[0].Header.TuningOffset[5] = 0;
  doc.Tracks[0].Bars[0].Key() = -2;
  view.KeyText = "A#";
  view.KeyOffset = 6;
  canvas.Clear();
  DrawFretboardPanel(canvas, doc, 0, view, 0, 0);
  EXPECT_TRUE(HasLabel(LabelsOf(canvas), {"Bb", x(6), 45, kOther, kShown}));

  // A seven-string pattern on a six-string track: its seventh row lies below the last string.
  ScaleDiagram seven = root;
  seven.Strings = 7;
  seven.Values[0][5] = false;
  seven.Values[0][6] = true;  // B
  view.Scale = &seven;
  view.KeyText = "E";
  view.KeyOffset = 0;
  canvas.Clear();
  DrawFretboardPanel(canvas, doc, 0, view, 0, 0);
  EXPECT_TRUE(HasLabel(LabelsOf(canvas), {"B", x(0), 8 * 6 + 5, kOther, kWhite}));
}

TEST(Fretboard, ScaleLabelsMarkTheRootByItsSharpName) {
  ScaleDiagram major;
  major.Strings = 6;
  major.Tunings = {64, 59, 55, 50, 45, 40, 35};
  major.Values[0][5] = true;  // the open low E: the key's root in E
  EXPECT_TRUE(IsNoteInScale(major, 0, 40, 0));
  EXPECT_TRUE(IsNoteInScale(major, 6, 40, 6)) << "shifted into A#";
  EXPECT_FALSE(IsNoteInScale(major, 1, 40, 0));
  EXPECT_EQ(GetNoteName(58, true), "Bb");
  EXPECT_EQ(GetNoteName(58, false), "A#");
  EXPECT_EQ(GetNoteName(60, false), "C");
  EXPECT_EQ(GetNoteName(-1, false), "");
}

// ---- the panels' clicks through the view: lock, drum tracks, undo ----

class PanelClickTest : public ::testing::Test {
 protected:
  struct Host : test::FakeViewHost {
    Canvas* FretboardCanvas() override { return &fretboard; }
    Canvas* PianoCanvas() override { return pianoShown ? &piano : nullptr; }
    void SetPanelChecks(bool PianoShown) override { checks.push_back(PianoShown); }
    void EnsureDisplaySelected() override { calls.push_back("EnsureDisplaySelected"); }
    PixelCanvas fretboard{kFretboardWidth, kFretboardHeight};
    PixelCanvas piano{kPianoWidth, kPianoHeight};
    bool pianoShown = true;
    std::vector<bool> checks;
  };
  PanelClickTest() : doc(BeatOf({})), view(doc, edit, settings, messages, host) {
    messages.str_CantAddPitch = "A drum track has no pitch";
    messages.str_Error = "Error";
    settings.MinTabX = 28;
  }
  test::PageDefaults pageDefaults;
  Host host;
  frmMainMessages messages;
  Settings settings;
  Document doc;
  EditState edit;
  DocumentView view;
};

TEST_F(PanelClickTest, EveryEditKeepsAnUndoStepFirst) {
  view.picFretboard_MouseDown(1, 0, 3 * (492 - 65) / 24.0, 0);
  EXPECT_EQ(doc.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret, "3");
  view.picPiano_MouseDown(1, 0, 285, 45);
  EXPECT_EQ(doc.Tracks[0].Bars[0].Beats()[0].Notes[1].Fret, "1");
  ASSERT_EQ(host.undo.size(), 2u);
  EXPECT_EQ(host.undo[0].Snapshot.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret, "");
  EXPECT_EQ(host.undo[1].Snapshot.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret, "3");
  view.picPiano_MouseDown(1, 0, 2, 45);  // far below the guitar: nothing entered, no step
  EXPECT_EQ(host.undo.size(), 2u);
  host.passwordOk = false;
  view.picFretboard_MouseDown(1, 0, 100, 0);
  EXPECT_EQ(host.undo.size(), 2u);
}

TEST_F(PanelClickTest, WhilePlayingThePanelsShowThePlayedBeatAndAClickEditsTheCursorBeat) {
  doc.Tracks[0].Bars[1].Beats()[3].Notes[0].Fret = "3";  // G 67 on the played bar's last beat
  host.playback.Playing = true;
  host.playback.PlayBar = 1;
  host.playback.PlayBeats = {9};  // past that bar's last beat
  view.DrawPiano();
  EXPECT_EQ(BoxOf(host.piano, kRed), (PixelRect{322, 38, 6, 9}));
  view.DrawFretboard();
  const int x = static_cast<int>(std::nearbyint((492 - 65) / 24.0 * 3 - 3));
  EXPECT_EQ(host.fretboard.PixelAt(x + 2, 5), Rgb(255, 255, 142)) << "the played fret 3 on string 0";
  view.picFretboard_MouseDown(1, 0, 5 * (492 - 65) / 24.0, 0);
  EXPECT_EQ(doc.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret, "5");
  EXPECT_EQ(doc.Tracks[0].Bars[1].Beats()[3].Notes[0].Fret, "3");
}

TEST_F(PanelClickTest, AHiddenPianoIsNotDrawnAndLeavesTheMenuChecks) {
  host.pianoShown = false;
  view.DrawPiano();
  EXPECT_TRUE(host.checks.empty());
  EXPECT_TRUE(host.calls.empty());
  host.pianoShown = true;
  view.DrawPiano();
  EXPECT_EQ(host.checks, std::vector<bool>{true});
  EXPECT_EQ(host.calls, std::vector<std::string>{"EnsureDisplaySelected"});
}

TEST_F(PanelClickTest, ADrumTrackRefusesPitchesOnBothPanels) {
  doc.Tracks[0].IsPercussion = kTrue;
  const Document before = doc;
  view.picFretboard_MouseDown(1, 0, 100, 10);
  view.picPiano_MouseDown(1, 0, 285, 45);
  EXPECT_EQ(doc, before);
  EXPECT_TRUE(host.undo.empty());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"message A drum track has no pitch | Error",
                                                  "message A drum track has no pitch | Error"}));
}

// ---- scale files ----

TEST(ScaleFile, ReadsTheLayoutAndRefusesNamesOutsideTheLibrary) {
  test::TempFolder folder;
  const std::filesystem::path before = ProgramFolder();
  SetProgramFolder(folder.path());
  std::filesystem::create_directories(ScaleFolder());
  {
    std::ofstream out(ScaleFolder() / "Minor", std::ios::binary);
    out << " 6 \r\n";
    for (int i = 0; i < 49; ++i) out << (i == 7 * 2 + 3 ? "1" : "0") << "\r\n";
    for (int n : {64, 59, 55, 50, 45, 40, 35}) out << " " << n << " \r\n";
    out << "minor, sad\r\n";
  }
  const ScaleDiagram s = LoadScale("Minor");
  EXPECT_EQ(s.Strings, 6);
  EXPECT_TRUE(s.Values[2][3]);
  EXPECT_FALSE(s.Values[3][2]);
  EXPECT_EQ(s.Tunings[6], 35);
  EXPECT_EQ(s.KeyWords, "minor, sad");
  EXPECT_THROW(LoadScale("Missing"), ScaleFileError);
  for (const char* name : {"", "..", "../Minor", "a/b", "..\\Minor"}) EXPECT_THROW(LoadScale(name), ScaleFileError) << name;
  {
    std::ofstream out(ScaleFolder() / "Short", std::ios::binary);
    out << "6\r\n1\r\n";
  }
  EXPECT_THROW(LoadScale("Short"), ScaleFileError);

  // The cache answers from memory until the file changes.
  ScaleCache cache;
  ASSERT_TRUE(cache.Find("Minor"));
  EXPECT_FALSE(cache.Find("Short"));
  EXPECT_FALSE(cache.Find("../Minor"));
  std::filesystem::remove(ScaleFolder() / "Minor");
  EXPECT_FALSE(cache.Find("Minor"));
  SetProgramFolder(before);
}

// ---- track change ----

class RecordingTrackWindow : public TrackChangeWindow {
 public:
  void HidePlayMarker() override { calls.push_back("HidePlayMarker"); }
  void SetFileImportEnabled(bool e) override { calls.push_back(std::string("Import ") + (e ? "on" : "off")); }
  void SetCapoCheckEnabled(bool e) override { calls.push_back(std::string("Capo ") + (e ? "on" : "off")); }
  void SetFindReplaceEnabled(bool e) override { calls.push_back(std::string("Find ") + (e ? "on" : "off")); }
  void MoveCursorToNotation() override { calls.push_back("MoveCursorToNotation"); }
  void DrawMixTable() override {
    calls.push_back("DrawMixTable");
    if (failMixer) throw std::runtime_error("mixer");
  }
  void mnuViewPercAss_Click() override { calls.push_back("PercAss"); }
  void HidePercussionAssistant() override { calls.push_back("HidePercAss"); }
  std::vector<std::string> calls;
  bool failMixer = false;
};

TEST(TrackChanged, KeepsTheCursorOnAShownStaffAndSetsTheDrumMenus) {
  Document doc = QuarterNoteSong(1);
  EditState edit;
  RecordingTrackWindow w;
  edit.CursorInTab = 1;
  TrackChanged(doc, edit, true, w);
  EXPECT_EQ(w.calls, (std::vector<std::string>{"HidePlayMarker", "Import on", "DrawMixTable", "Capo on", "Import on",
                                               "Find on", "HidePercAss", "HidePlayMarker"}));
  EXPECT_EQ(edit.RelayoutNeeded, 1);
  // A drum track without tablature, the cursor in the tablature; a failing step is skipped.
  doc.Tracks[0].IsPercussion = kTrue;
  doc.Tracks[0].ShowTab = kFalse;
  w.calls.clear();
  w.failMixer = true;
  TrackChanged(doc, edit, true, w);
  EXPECT_EQ(w.calls, (std::vector<std::string>{"HidePlayMarker", "Import on", "MoveCursorToNotation", "DrawMixTable",
                                               "Import off", "Capo off", "Find off", "PercAss", "HidePlayMarker"}));
  w.calls.clear();
  TrackChanged(doc, edit, false, w);
  EXPECT_EQ(std::count(w.calls.begin(), w.calls.end(), "PercAss"), 0);
}

}  // namespace
}  // namespace fl
