// Presses in the document view, the right-click menu, the mixer, the tips and the status bar.
#include <gtest/gtest.h>

#include "mainwindow/core/hittest.h"
#include "mainwindow/core/mixer.h"
#include "mainwindow/core/rightmenu.h"
#include "mainwindow/core/statusbar.h"
#include "mainwindow/core/tips.h"
#include "language/tiptexts.h"
#include "render/barmetrics.h"
#include "render/notegeometry.h"
#include "render/percussion.h"
#include "render/pixelcanvas.h"
#include "viewfixtures.h"

namespace fl {
namespace {

using test::FakeViewHost;
using test::QuarterNoteSong;

// One bar of a tablature track placed by hand: left 100, row top 300, spacing 40, no head.
struct PlacedBar {
  // Builds two bars with no row starts. Only bar 1 gets a hand-set place, and bar 0 is put at top
  // 100, so a press near y 300 can only fall on bar 1. Both bars are marked placed in a fresh
  // pass.
  PlacedBar(bool treble = false, bool bass = false) : doc(QuarterNoteSong(2, treble, true)) {
    doc.Tracks[0].ShowBass = ToTruth(bass);
    // RowStart is cleared on every bar, so only the layout built in Press decides where rows
    // begin.
    for (Bar& b : doc.Tracks[0].Bars) b.RowStart = kFalse;
    Bar& bar = doc.Tracks[0].Bars[1];
    bar.Left = 100;
    bar.Top = 300;
    bar.BeatSpacing = 40;
    doc.Tracks[0].Bars[0].Top = 100;  // page 0's first bar, well above
    placement.BeginPass(0, 2);
    placement.Place(0);
    placement.Place(1);
    // The cursor starts on bar 0, so a hit shows up as a move to bar 1.
    edit.CursorBar = 0;
  }
  // Builds a fresh layout and view for each press, then lets PressInView update edit in place and
  // report what was hit.
  PressOutcome Press(double x, double y) {
    OwnBarLayout layout;
    layout.SetRowStart(0, 1, false);
    PressView view{PageGeometry{}, 40, &placement};
    return PressInView(doc, layout, view, edit, x, y);
  }
  Document doc;
  EditState edit;
  ViewPlacement placement;
};

TEST(ViewPress, TheBeatIsTheNearestOneLimitedToTheBar) {
  struct Case {
    double dx;
    int beat;
  } cases[] = {{29, 0}, {69, 2}, {10, 0}, {168, 3}};
  for (const Case& c : cases) {
    PlacedBar p;
    EXPECT_EQ(p.Press(100 + c.dx, 300).Kind, PressKind::OnBar);
    EXPECT_EQ(p.edit.CursorBar, 1);
    EXPECT_EQ(p.edit.CursorBeat, c.beat) << c.dx;
  }
}

TEST(ViewPress, BarEdgesAndTheBandAboveTheRowAreOutside) {
  // Width of the bar: 4 × 40 + 9 = 169; rows reach from 50 above the top to 40 below the bottom.
  struct Case {
    double x, y;
    bool hit;
  } cases[] = {{100, 320, false}, {269, 320, false}, {268.9, 320, true}, {150, 250, false},
               {150, 251, true},  {150, 389, true}, {150, 390, false}};
  for (const Case& c : cases) {
    PlacedBar p;
    EXPECT_EQ(p.Press(c.x, c.y).Kind == PressKind::OnBar, c.hit) << c.x << "," << c.y;
  }
}

TEST(ViewPress, StringsAreTenPixelsApartAndOutOfRangeRowsChangeNothing) {
  // Tablature only: its staff offset is −6, so dy − (−6) − 5 = dy + 1.
  struct Case {
    int dy;
    int string;
    bool hit;
  } cases[] = {{14, 2, true}, {24, 2, true}, {-1, 0, true}, {-8, 9, false}, {56, 9, false}};
  for (const Case& c : cases) {
    PlacedBar p;
    // 9 is not one of the six strings, so a value still at 9 shows that the press left the string
    // alone.
    p.edit.CursorString = 9;
    p.edit.CursorInTab = 0;
    const PressOutcome out = p.Press(150, 300 + c.dy);
    EXPECT_EQ(out.RowHit, c.hit) << c.dy;
    EXPECT_EQ(p.edit.CursorString, c.string) << c.dy;
    // A string hit also moves the cursor into the tablature staff; a miss leaves it on notation.
    EXPECT_EQ(p.edit.CursorInTab, c.hit ? 1 : 0) << c.dy;
  }
}

TEST(ViewPress, NotationRowsKeepToTheGuitarsRange) {
  PlacedBar treble(true, false);
  // On the treble staff: 24 below the row's top is offset 0.
  EXPECT_TRUE(treble.Press(150, 300 + 24).RowHit);
  EXPECT_EQ(treble.edit.CursorInTab, 0);
  EXPECT_EQ(treble.edit.CursorDrumRow, GetNoteAtY(0));
  // Treble and bass: below the B of the bass staff's offset the bass staff counts, 85 higher.
  PlacedBar both(true, true);
  // 100 below the treble offset falls on the bass staff and is read 85 higher; 20 below stays on
  // treble and is read 3 higher.
  both.Press(150, 300 + 24 + 100);
  EXPECT_EQ(both.edit.CursorDrumRow, GetNoteAtY(100 - 85));
  both.Press(150, 300 + 24 + 20);
  EXPECT_EQ(both.edit.CursorDrumRow, GetNoteAtY(20 - 3));
  // A note below the lowest open string changes no row but still moves bar and beat.
  treble.edit.CursorDrumRow = 5;
  // The row stays at its preset 5, but x 180, 80 past the bar's left, still moves the cursor to
  // beat 2.
  const PressOutcome low = treble.Press(180, 300 + 24 + 50);
  EXPECT_EQ(low.Kind, PressKind::OnBar);
  EXPECT_FALSE(low.RowHit);
  EXPECT_EQ(treble.edit.CursorDrumRow, 5);
  EXPECT_EQ(treble.edit.CursorBeat, 2);
}

TEST(ViewPress, ADrumTrackTakesTheDrumRow) {
  PlacedBar p(true, false);
  p.doc.Tracks[0].IsPercussion = kTrue;
  p.doc.Tracks[0].ShowTab = kFalse;
  p.Press(150, 300 + 24 + 5);
  // On a drum track the offset goes through the percussion lookup, not GetNoteAtY, and the cursor
  // stays on the notation staff.
  EXPECT_EQ(p.edit.CursorDrumRow, GetPercussionNoteAtOffset(5));
  EXPECT_EQ(p.edit.CursorInTab, 0);
  p.edit.CursorDrumRow = 7;
  // Offset 20 gives no drum row, so the preset row 7 survives.
  EXPECT_FALSE(p.Press(150, 300 + 24 + 20).RowHit);
  EXPECT_EQ(p.edit.CursorDrumRow, 7);
}

TEST(ViewPress, BarsTheLatestPassDidNotPlaceAreNeverHit) {
  PlacedBar p;
  p.placement.BeginPass(0, 2);  // a pass that stopped before both bars
  EXPECT_EQ(p.Press(150, 300).Kind, PressKind::NoBar);
  // A bar never drawn: position 0, 0 and spacing 0.
  PlacedBar q;
  // A default Bar has position 0, 0 and spacing 0; it is given four beats like the bar it
  // replaces.
  q.doc.Tracks[0].Bars[1] = Bar{};
  q.doc.Tracks[0].Bars[1].Beats().resize(4);
  q.doc.Tracks[0].Bars[0].Top = 0;
  EXPECT_EQ(q.Press(5, 5).Kind, PressKind::NoBar);
  EXPECT_FALSE(q.Press(5, 5).SendRightKey);
  q.edit.CursorBar = 1;
  // SendRightKey comes only from a press that hits no bar while the cursor already sits on the
  // last bar, here bar 1 of 2.
  EXPECT_TRUE(q.Press(5, 5).SendRightKey) << "no bar hit with the cursor on the last bar";
}

// Each test builds a real DocumentView over the fixture's document, edit state, settings and
// messages, talking to the fake host.
class MouseTest : public ::testing::Test {
 protected:
  MouseTest() {
    messages.str_CantAddPitch = "No pitch here";
    messages.str_Error = "Error";
    settings.MinTabX = 28;
    settings.MaxTabX = 80;
  }
  // Replaces the song, clears the edit state and draws once, so bars have their positions and
  // placements before any press.
  DocumentView& View(Document song) {
    doc = std::move(song);
    edit = EditState{};
    view = std::make_unique<DocumentView>(doc, edit, settings, messages, host);
    view->DrawDocument();
    return *view;
  }
  // Declared first, so the page globals are set before the view is built and restored only after
  // it is gone.
  test::PageDefaults pageDefaults;
  FakeViewHost host;
  frmMainMessages messages;
  Settings settings;
  Document doc;
  EditState edit;
  // Declared last, so it is destroyed before the fields it was built over.
  std::unique_ptr<DocumentView> view;
};

TEST_F(MouseTest, APressWhilePlayingChangesNothing) {
  DocumentView& v = View(QuarterNoteSong(8));
  // Scroll bars are disabled here, the state the test checks a press against.
  v.EnableScrollBars(false);
  // The flag is cleared after the first draw, so the comparison would catch a press that raises it
  // again.
  edit.RelayoutNeeded = 0;
  const EditState before = edit;
  // A right press over bar 3, which would otherwise move the cursor or open the menu.
  v.picDocument_MouseDown(2, 0, doc.Tracks[0].Bars[3].Left + 20, doc.Tracks[0].Bars[3].Top + 10);
  EXPECT_EQ(edit, before);
  EXPECT_FALSE(host.menuShown);
}

TEST_F(MouseTest, TheHeaderOpensTheLinkOrTheProperties) {
  DocumentView& v = View(QuarterNoteSong(8));
  const double top = doc.Tracks[0].Bars[0].Top;
  // The boundary between the header's two zones: up to here opens track properties, one pixel
  // right opens file properties.
  const double third = v.PageLeftX() + PageWidth / 3.0;
  struct Case {
    std::string link;
    double x, y;
    std::vector<std::string> calls;
  } cases[] = {
      {"https://tabs.example/riff", 100, top - 160, {"open https://tabs.example/riff"}},
      {"", 100, top - 160, {}},
      // A link from a file that is not a web address opens nothing.
      {"file:///etc/passwd", 100, top - 160, {}},
      {"javascript:alert(1)", 100, top - 160, {}},
      {"", third, top - 100, {"TrackProperties"}},
      {"", third + 1, top - 100, {"FileProperties"}},
  };
  // Calls and the canvas are cleared for each case, so the checks see only this press.
  for (const Case& c : cases) {
    doc.LinkAddress = c.link;
    host.calls.clear();
    host.canvas.Clear();
    v.picDocument_MouseDown(2, 0, c.x, c.y);
    EXPECT_EQ(host.calls, c.calls) << c.link << " " << c.x;
    EXPECT_TRUE(host.canvas.Calls().empty()) << "a header press does not redraw";
    EXPECT_FALSE(host.menuShown);
  }
}

TEST_F(MouseTest, APressBetweenTwoPagesIsOnTheHeaderOfTheLowerOne) {
  DocumentView& v = View(QuarterNoteSong(40));
  v.SetVScrollValue(80);  // the foot of page 0, the top of page 1's frame and the gap between them
  const double last = doc.Tracks[0].Bars[14].Top;  // page 0's last row
  const double next = doc.Tracks[0].Bars[15].Top;  // page 1's first row, below the view
  // The draw must have placed bar 15 even though it lies below the view, since the press looks for
  // page 1's header from there.
  ASSERT_TRUE(v.Placement().IsPlaced(0, 15));
  const double left = v.PageLeftX() + 10, right = v.PageLeftX() + PageWidth / 3.0 + 1;
  struct Case {
    double x, y;
    std::vector<std::string> calls;
  } cases[] = {
      {left, last + 61, {"TrackProperties"}},
      {right, last + 61, {"FileProperties"}},
      {left, next - 171, {"TrackProperties"}},  // above page 1's link line
      {left, last + 60, {}},  // still the band of page 0's last row: no header, and no bar left of the rows
  };
  // At 61 below page 0's last row the press is past that row's band and counts as page 1's header;
  // at 60 it still belongs to the row.
  for (const Case& c : cases) {
    host.calls.clear();
    v.picDocument_MouseDown(1, 0, c.x, c.y);
    EXPECT_EQ(host.calls, c.calls) << c.y;
  }
}

TEST_F(MouseTest, APressOnADrumTrackHandsTheLinesDrumsToThePercussionAssistant) {
  Document song = QuarterNoteSong(2, true, false);
  song.Tracks[0].IsPercussion = kTrue;
  auto& drums = song.Tracks[0].Header.PercussionLines[1].DrumNote;
  for (std::size_t i = 0; i < drums.size(); ++i) drums[i] = static_cast<std::int16_t>(30 + i);
  settings.AlwaysShowPercussionAssistant = true;
  DocumentView& v = View(std::move(song));
  // The cursor is put on string 1, the percussion line filled above.
  edit.CursorString = 1;
  const Bar& bar = doc.Tracks[0].Bars[1];
  v.picDocument_MouseDown(1, 0, bar.Left + 20, bar.Top + 30);
  // The drums of hit symbols x, o, r, f, s, c, t, X, O, ~, F and S.
  EXPECT_EQ(host.assistantNotes, (std::array<std::int16_t, 12>{32, 31, 33, 34, 36, 38, 40, 30, 35, 39, 41, 37}));
  EXPECT_EQ(host.calls, std::vector<std::string>{"PercAss"}) << "shown, as the setting asks";
  host.calls.clear();
  // Once the host reports the assistant visible, a press no longer asks to show it.
  host.assistantVisible = true;
  v.picDocument_MouseDown(1, 0, bar.Left + 20, bar.Top + 30);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(MouseTest, OnlyAPressOnTheFillStatePanelShowsAMessage) {
  DocumentView& v = View(QuarterNoteSong(2));
  for (int panel = 1; panel <= 7; ++panel) {
    host.calls.clear();
    v.StatusBar1_PanelClick(panel);
    // Panel 2 alone posts a message; panels 1 and 3 to 7 post nothing.
    EXPECT_EQ(host.calls.size(), panel == 2 ? 1u : 0u) << panel;
  }
}

TEST_F(MouseTest, TheTipFollowsTheCursorBeatAndWaitsWhileTheSongPlays) {
  settings.ShowTips = true;
  // TipTexts is global, so the old text is kept and put back at the end.
  const std::string before = TipTexts[0];
  TipTexts[0] = "The first tip";
  auto tipPrint = [&]() -> const CanvasCall* {
    for (const CanvasCall& c : host.canvas.Calls()) {
      if (c.Op == CanvasCall::Kind::Print && c.Text == "The first tip") return &c;
    }
    return nullptr;
  };
  View(QuarterNoteSong(8));
  view->SetTipRandom([] { return 0.1; });  // never a new tip
  edit.CursorBar = 6;
  edit.CursorBeat = 2;
  host.canvas.Clear();
  view->DrawDocument();
  const Bar& bar = doc.Tracks[0].Bars[6];
  ASSERT_NE(tipPrint(), nullptr);
  // The anchor: the beat's x less 7, 25 below the row; the text 10 right of it and 12 down.
  EXPECT_EQ(tipPrint()->Args[0], bar.Left + 2 * bar.BeatSpacing - 7 + 10);
  EXPECT_EQ(tipPrint()->Args[1], bar.Top + GetTrackRowHeight(doc, 0) + 25 + 12);
  // While the song plays the draw prints no tip at all.
  host.playback.Playing = true;
  host.canvas.Clear();
  view->DrawDocument();
  EXPECT_EQ(tipPrint(), nullptr);
  TipTexts[0] = before;
}

TEST_F(MouseTest, ARightPressOnARowOpensTheMenuThatFlipsAtTheEdges) {
  DocumentView& v = View(QuarterNoteSong(8));
  const Bar& bar = doc.Tracks[0].Bars[6];
  const double x = bar.Left + 20, y = bar.Top + 123 - 6 + 5 + 20;  // string 2
  v.picDocument_MouseDown(2, 0, x, y);
  ASSERT_TRUE(host.menuShown);
  EXPECT_EQ(edit.CursorString, 2);
  // The place comes from the press point and the 900 by 600 host canvas, through the same function
  // checked below.
  EXPECT_EQ(host.menuPlace, RightMenuPlace(static_cast<int>(x), static_cast<int>(y), 900, 600));
  v.picDocument_MouseDown(1, 0, x, y);
  EXPECT_FALSE(host.menuShown) << "every press closes it; a left press opens nothing";
  v.picDocument_MouseDown(2, 0, bar.Left + 20, bar.Top + 60);  // on the bar, on no row
  EXPECT_FALSE(host.menuShown);

  // The menu opens 3 up and left of the point. At 800 it would end at 797 + 161 = 958, past 900,
  // so it moves left by 161; likewise 397 + 241 = 638 passes 600. In the 258 by 344 case, 97 + 161
  // = 258 ends exactly at the edge and stays.
  EXPECT_EQ(RightMenuPlace(800, 100, 900, 600), (MenuPlace{797 - 161, 97}));  // 100 from the right edge
  EXPECT_EQ(RightMenuPlace(100, 400, 900, 600), (MenuPlace{97, 397 - 241}));
  EXPECT_EQ(RightMenuPlace(100, 100, 258, 344), (MenuPlace{97, 97})) << "ending exactly at the edge stays";
}

TEST_F(MouseTest, TheMenuHighlightsAndRunsTheItemOfItsBand) {
  DocumentView& v = View(QuarterNoteSong(2));
  struct Case {
    double y;
    int item;
  } bands[] = {{-5, 0}, {24, 0}, {25, 1}, {104, 3}, {105, 4}, {208, 7}, {209, 8}, {400, 8}};
  // Anything above 25 is item 0, negatives included; 25 starts item 1, 105 item 4 and 209 item 8,
  // which also covers everything lower.
  for (const Case& c : bands) EXPECT_EQ(RightMenuItemAt(c.y), c.item) << c.y;
  v.ShowRightMenu(50, 50);
  // The highlight sits at 360 before any move.
  EXPECT_EQ(v.HighlightTop(), 360);
  v.lblMenu_MouseMove(2);
  EXPECT_EQ(v.HighlightTop(), 51);
  // Both the label handler and the picture handler move the highlight.
  v.picRightMenu_MouseMove(105);
  EXPECT_EQ(v.HighlightTop(), 107);
  // Releasing at y 24 runs item 0, the item of that band, and closes the menu.
  v.picRightMenu_MouseUp(24);
  EXPECT_EQ(host.calls, std::vector<std::string>{"item 0"});
  EXPECT_FALSE(host.menuShown);
  host.calls.clear();
  v.lblMenu_MouseUp(6);
  EXPECT_EQ(host.calls, std::vector<std::string>{"key 67 0"}) << "Add Chord is the key C";
}

TEST_F(MouseTest, MoreChordsFillsTheSearchBoxesFromTheCursorBeat) {
  View(QuarterNoteSong(2));
  Beat& beat = doc.Tracks[0].Bars[0].Beats()[0];
  // Frets of strings 0 to 5; string 5 is left empty.
  const char* frets[6] = {"0", "1", "0", "2", "3", ""};
  for (int s = 0; s < 6; ++s) beat.Notes[static_cast<std::size_t>(s)].Fret = frets[s];
  view->lblMenu_MouseUp(8);
  // Six strings go to boxes 6 − s, so string 0's fret lands in box 6. Box 0, which has no string,
  // and the empty string 5 in box 1 both show "?".
  EXPECT_EQ(host.chordSearch, (std::array<std::string, 7>{"?", "?", "3", "2", "0", "1", "0"}));
  // Seven strings: string s to box 6 − s (B, E, A, D, G, b, e).
  doc.Tracks[0].Header.StringCount = 7;
  beat.Notes[6].Fret = "5";
  // With seven strings, string 6's fret 5 fills box 0.
  EXPECT_EQ(ChordSearchBoxes(doc, edit), (std::array<std::string, 7>{"5", "?", "3", "2", "0", "1", "0"}));
  // A drum track searches nothing.
  host.chordSearch = {};
  doc.Tracks[0].IsPercussion = kTrue;
  view->lblMenu_MouseUp(8);
  // The boxes stay empty, so no search was filled from a drum track.
  EXPECT_EQ(host.chordSearch, (std::array<std::string, 7>{}));
}

TEST_F(MouseTest, TheCursorGoesToTheNotationOrTheTablatureStaff) {
  DocumentView& v = View(QuarterNoteSong(2, false, true));
  edit.CursorInTab = 0;
  v.MoveCursorToNotation();
  // With no notation staff shown, the cursor stays in tablature.
  EXPECT_EQ(edit.CursorInTab, 1) << "a tablature-only track";
  doc.Tracks[0].ShowTreble = kTrue;
  doc.Tracks[0].Header.Capo = 3;
  v.MoveCursorToNotation();
  EXPECT_EQ(edit.CursorInTab, 0);
  EXPECT_EQ(edit.CursorDrumRow, 67);
  doc.Tracks[0].IsPercussion = kTrue;
  v.MoveCursorToNotation();
  // On a drum track the row becomes 1.
  EXPECT_EQ(edit.CursorDrumRow, 1);
  v.MoveCursorToTab();
  EXPECT_EQ(edit.CursorInTab, 1);
}

TEST_F(MouseTest, PlacingTheCursorOnAStaffOfAProtectedSongAsksNoPassword) {
  // A notation-only track of a protected song whose password was not given: the cursor still goes
  // to the staff the track shows, and nobody is asked.
  DocumentView& v = View(QuarterNoteSong(2, false, true));
  doc.Tracks[0].ShowTreble = kTrue;
  doc.Tracks[0].ShowTab = kFalse;
  doc.Info.HasPassword = kTrue;
  host.passwordOk = false;
  edit.CursorInTab = 1;
  v.MoveCursorToNotation();
  // The cursor goes to the only staff the track shows.
  EXPECT_EQ(edit.CursorInTab, 0);
  doc.Tracks[0].ShowTab = kTrue;
  v.MoveCursorToTab();
  EXPECT_EQ(edit.CursorInTab, 1);
  // Neither move asked for the password.
  EXPECT_EQ(host.passwordAsked, 0);
}

// ---- mixer ----

Document Tracks(int count) {
  // Copies track 0 until there are count tracks; a count of 1 or less leaves one.
  Document doc = QuarterNoteSong(1);
  for (int t = 1; t < count; ++t) doc.Tracks.push_back(doc.Tracks[0]);
  return doc;
}

TEST(Mixer, RowsScrollRangeAndTexts) {
  EXPECT_EQ(MixerScrollMax(3, 89), 1);
  EXPECT_EQ(MixerScrollMax(10, 89), 6);
  struct RowCase {
    double y;
    int row;
  } rows[] = {{0, 0}, {20, 0}, {21, 1}, {40, 2}, {60, 2}, {61, 3}};
  // Row edges: y 20 is still row 0, 21 is row 1 and 60 is still row 2; scrolled by one, y 0 is row
  // 1.
  for (const RowCase& c : rows) EXPECT_EQ(MixerRowAt(0, c.y), c.row) << c.y;
  EXPECT_EQ(MixerRowAt(1, 0), 1);

  Document doc = QuarterNoteSong(1);
  Track& t = doc.Tracks[0];
  t.Header.InstrumentName = "Guitar";
  // Six untuned strings read E A D G B E, leftmost first.
  EXPECT_EQ(MixerInstrumentText(t, "Drums"), "Guitar E A D G B E");
  t.Header.TuningOffset[5] = -2;
  // A tuning offset of −2 on string 5 shows as "-D" in the leftmost place.
  EXPECT_EQ(MixerInstrumentText(t, "Drums"), "Guitar -D A D G B E");
  t.Header.StringCount = 7;
  // A seventh string adds B at the left, and four strings keep the last four names.
  EXPECT_EQ(MixerInstrumentText(t, "Drums"), "Guitar B -D A D G B E");
  t.Header.StringCount = 4;
  EXPECT_EQ(MixerInstrumentText(t, "Drums"), "Guitar D G B E");
  t.IsPercussion = kTrue;
  // A drum track shows the name passed in instead of its tuning.
  EXPECT_EQ(MixerInstrumentText(t, "Drums"), "Drums");
  t.Header.Channel = 9;
  t.Header.EffectChannel = 0;
  EXPECT_EQ(MixerChannelText(t), "Ch.9 Ef.0");

  struct VolumeCase {
    double x;
    bool inBand;
    int volume;
  } volumes[] = {{485, false, 0}, {486, true, 1}, {525, true, 50}, {539, true, 50}, {540, false, 0}};
  for (const VolumeCase& c : volumes) {
    std::int16_t v = 0;
    EXPECT_EQ(VolumeAt(c.x, v), c.inBand) << c.x;
    if (c.inBand) {
      EXPECT_EQ(v, c.volume) << c.x;
    }
  }
}

TEST(Mixer, RowsStartAtTheScrolledTrack) {
  Document doc = Tracks(3);
  const char* names[3] = {"One", "Two", "Three"};
  for (int t = 0; t < 3; ++t) doc.Tracks[static_cast<std::size_t>(t)].Header.Name = names[t];
  RecordingCanvas canvas(600, 89);
  // Scrolled by one track, track 0 is skipped; track 1 prints at y 5 and track 2 twenty lower, at
  // 25.
  EXPECT_EQ(DrawMixerRows(canvas, doc, 0, 1, "", 0), 40);
  std::vector<std::pair<std::string, double>> shown;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Print && (c.Text == "One" || c.Text == "Two" || c.Text == "Three")) {
      shown.emplace_back(c.Text, c.Args[1]);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, double>>{{"Two", 5}, {"Three", 25}}));
}

TEST(Mixer, TheLevelFillsTheTroughByTheVolume) {
  Document doc = Tracks(3);
  const std::int16_t volumes[3] = {50, 25, 31};
  for (int t = 0; t < 3; ++t) doc.Tracks[static_cast<std::size_t>(t)].Header.Volume = volumes[t];
  PixelCanvas canvas(600, 89);
  // A colour no other part uses, so every pixel counted as it comes from the level.
  const Colour level = 0x00123456;
  DrawMixerRows(canvas, doc, 0, 0, "", level);
  // The level's colour at the gauge's middle row: the current row's level box is one colour, border
  // and all (width + 1 pixels); another row's inside is width − 1 pixels.
  auto levelPixels = [&](int row) {
    const Colour fill = row == 0 ? level : canvas.Scheme().Resolve(kSysButtonFace);
    int n = 0;
    // Counts the pixels along y = row × 20 + 10, for x from 480 to 529.
    for (int x = 480; x < 530; ++x) n += canvas.PixelAt(x, row * 20 + 10) == fill ? 1 : 0;
    return n;
  };
  // Volume 50 gives 40 + 1 and 25 gives 20 − 1, so the gauge is volume × 0.8 wide; 31 × 0.8 = 24.8
  // is drawn 25 wide.
  EXPECT_EQ(levelPixels(0), 40 + 1);
  EXPECT_EQ(levelPixels(1), 20 - 1);
  EXPECT_EQ(levelPixels(2), 25 - 1) << "24.8 drawn 25 wide";
}

class MixerTest : public MouseTest {};

TEST_F(MixerTest, AClickSelectsATrackAndADragSetsItsVolumeBehindTheLock) {
  host.withMixer = true;
  DocumentView& v = View(Tracks(3));
  // A left press at y 25 is row 1, so track 1 becomes current and the host is told once.
  v.picMixTable_MouseDown(1, 0, 100, 25);
  EXPECT_EQ(edit.CursorTrack, 1);
  EXPECT_EQ(host.calls, std::vector<std::string>{"TrackChanged"});
  // A click on the current row does not redraw the document.
  host.canvas.Clear();
  v.picMixTable_MouseUp(1, 0, 100, 25);
  v.picMixTable_MouseDown(1, 0, 100, 25);
  EXPECT_TRUE(host.canvas.Calls().empty());
  // The drag: one lock question and one undo step at its first change; leaving the row pauses it.
  doc.Tracks[1].Header.Volume = 0;
  const std::int16_t third = doc.Tracks[2].Header.Volume;
  // Moves at x 505 and 515 on row 1 set the volume, ending at 37. The move at x 520 on row 2
  // changes neither track.
  v.picMixTable_MouseMove(1, 0, 505, 25);
  v.picMixTable_MouseMove(1, 0, 515, 25);
  v.picMixTable_MouseMove(1, 0, 520, 45);  // row 2
  EXPECT_EQ(doc.Tracks[1].Header.Volume, 37);
  EXPECT_EQ(doc.Tracks[2].Header.Volume, third);
  // One lock question for the whole drag, not one per move.
  EXPECT_EQ(host.passwordAsked, 1);
  ASSERT_EQ(host.undo.size(), 1u);
  EXPECT_EQ(host.undo[0].Snapshot.Tracks[1].Header.Volume, 0) << "the step holds the volume before the drag";
  // Releasing the button ends the drag, so a later move sets nothing.
  v.picMixTable_MouseUp(1, 0, 520, 25);
  v.picMixTable_MouseMove(1, 0, 525, 25);
  EXPECT_EQ(doc.Tracks[1].Header.Volume, 37) << "no button down";
  // Refused: nothing changes until the button comes up.
  host.passwordOk = false;
  // With the lock refused, a new press asks again but stores no undo step and keeps the volume.
  v.picMixTable_MouseDown(1, 0, 500, 25);
  v.picMixTable_MouseMove(1, 0, 525, 25);
  v.picMixTable_MouseMove(1, 0, 530, 25);
  EXPECT_EQ(doc.Tracks[1].Header.Volume, 37);
  EXPECT_EQ(host.passwordAsked, 2);
  EXPECT_EQ(host.undo.size(), 1u);
}

TEST_F(MixerTest, PropertiesOpenForTheCurrentTrackAndWaitForPlayback) {
  host.withMixer = true;
  DocumentView& v = View(Tracks(3));
  // A right press on row 2 opens properties for track 0, the current one, rather than selecting
  // row 2.
  v.picMixTable_MouseDown(2, 0, 100, 45);
  EXPECT_EQ(edit.CursorTrack, 0) << "a right click selects nothing";
  EXPECT_EQ(host.calls, std::vector<std::string>{"TrackProperties"});
  host.calls.clear();
  // While playback.Counting is set, neither a right press nor a double click opens properties.
  host.playback.Counting = true;
  v.picMixTable_MouseDown(2, 0, 100, 45);
  v.picMixTable_DblClick();
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(MixerTest, TheAddTrackTipSitsBelowTheRowsWhenThereIsRoom) {
  host.withMixer = true;
  settings.ShowTips = true;
  messages.str_ToAddTrack = "Add a track";
  auto tipAt = [&]() -> double {
    for (const CanvasCall& c : host.mixer.Calls()) {
      if (c.Op == CanvasCall::Kind::Print && c.Text == "Add a track") return c.Args[1];
    }
    return -1;
  };
  View(Tracks(1));
  // With one track the tip prints at y 20 + 8 + 12 = 40.
  EXPECT_EQ(tipAt(), 20 + 8 + 12);
  host.mixer.Clear();
  View(Tracks(3));  // 68 + 34 > 89
  EXPECT_EQ(tipAt(), -1);
  host.playback.Playing = true;
  host.mixer.Clear();
  // Playing hides the tip even where there is room.
  View(Tracks(1));
  EXPECT_EQ(tipAt(), -1);
}

// ---- tips ----

TEST(Tips, TheBalloonFlipsAtTheRightEdgeWithItsPointerInPlace) {
  RecordingCanvas canvas(300, 100);
  std::int32_t x = 20, y = 10, pointer = 10;
  DrawTipBalloon(canvas, "Add a track", x, y, pointer);
  // x + pointer + 6 is where the pointer's tip lands: 20 + 10 + 6 = 36.
  EXPECT_EQ(x + pointer + 6, 36) << "the mixer's pointer tip";
  const double w = canvas.Measurer().MeasureIn(canvas.Font, "Add a track").Width;
  std::int32_t fx = 280, fy = 10, fp = 20;
  DrawTipBalloon(canvas, "Add a track", fx, fy, fp);
  EXPECT_EQ(fx + fp + 6, 280 + 26) << "the tip where it would have been";
  // Near the right edge x moves left to 280 − w + 20, and the pointer lengthens by the same
  // amount, so the tip still lands at 306.
  EXPECT_EQ(fx, 280 - static_cast<int>(w) + 20);
}

TEST(Tips, TwoRedrawsInTenChooseANewTip) {
  Document doc = QuarterNoteSong(1);
  EditState edit;
  RecordingCanvas canvas(900, 600);
  std::string tips[16];
  for (int i = 0; i < 16; ++i) tips[i] = "tip " + std::to_string(i);
  // Each draw reads one value, r = value × 10; an r of 8 or 9 reads one more and shows the tip at
  // value × 16, truncated.
  std::vector<double> script = {0.5, 0.85, 0.3, 0.79, 0.95, 0.99};
  std::size_t next = 0;
  TipRandom random = [&] { return script[next++]; };
  int last = 0;
  auto shown = [&] {
    canvas.Clear();
    DrawViewTip(canvas, doc, edit, tips, 16, last, random);
    for (const CanvasCall& c : canvas.Calls()) {
      if (c.Op == CanvasCall::Kind::Print) return c.Text;
    }
    return std::string();
  };
  EXPECT_EQ(shown(), "tip 0") << "r = 5 keeps the first tip";
  EXPECT_EQ(shown(), "tip 4") << "r = 8: a new one, 0.3 × 16";
  EXPECT_EQ(shown(), "tip 4") << "r = 7 keeps it";
  EXPECT_EQ(shown(), "tip 15") << "r = 9, 0.99 × 16";
  // Six values for four draws: the two draws that chose a new tip read two each.
  EXPECT_EQ(next, script.size());
}

// ---- status bar ----

TEST(StatusBar, PanelsShowLengthsFillStateAndPosition) {
  Document doc = QuarterNoteSong(12);
  frmMainMessages m;
  m.str_CorrectBarLength = "Correct:";
  m.str_CurrentBarLength = "Current:";
  m.str_IncompleteBar = "Incomplete";
  m.str_CompleteBar = "Complete";
  m.str_ExceededBar = "Exceeded";
  m.str_Short_Bar = "Bar";
  m.str_Short_Beat = "Beat";
  m.str_Short_String = "String";
  m.str_barIncomplete1 = "This bar is";
  m.str_BarShouldBe = "but should be";
  m.str_notesLong = "long";
  m.str_BarIncomplete = "Incomplete bar";
  EditState edit;
  // The last argument is the decimal separator used in the lengths.
  StatusTexts t = ComputeStatusTexts(doc, edit, m, '.');
  // A full bar reads "Complete" with two trailing spaces, and the picture is Good.
  EXPECT_EQ(t.Panels[1], "Complete  ");
  EXPECT_EQ(t.Picture, FillPicture::Good);
  EXPECT_EQ(t.Panels[3], "Bar 1/12");
  EXPECT_EQ(t.Panels[4], "Beat 1/4");
  EXPECT_EQ(t.Panels[5], "String 1/6");
  // Three quarter notes: under-full.
  EditState e;
  // Last index 2 leaves three quarter notes, 48 of the bar's 64 64ths.
  ResizeBeats(doc, e, 0, 0, 2);
  t = ComputeStatusTexts(doc, edit, m, ',');
  EXPECT_EQ(t.Panels[0], "Correct: 64,0 64ths -- Current: 48,0 64ths");
  EXPECT_EQ(t.Picture, FillPicture::Neither);
  FillStateMessage msg = FillStateMessageOf(doc, edit, m, '.');
  // The message prints the lengths bare, without the panel's decimal place.
  EXPECT_EQ(msg.Text, "This bar is 48 but should be 64 long");
  EXPECT_EQ(msg.Title, "Incomplete bar");
  // One triplet eighth.
  ResizeBeats(doc, e, 0, 0, 0);
  Beat& b = doc.Tracks[0].Bars[0].Beats()[0];
  b.Duration = 3;
  b.IsTuplet = kTrue;
  b.TupletKind = 0;
  // A triplet eighth is 8 × 2/3 = 5.333 64ths: three places on the panel, every digit in the
  // message.
  EXPECT_EQ(ComputeStatusTexts(doc, edit, m, '.').Panels[0], "Correct: 64.0 64ths -- Current: 5.333 64ths");
  EXPECT_EQ(FillStateMessageOf(doc, edit, m, '.').Text, "This bar is 5.33333333333333 but should be 64 long");
  EXPECT_EQ(FormatBarLength(42.0 + 2.0 / 3, '.'), "42.667");
  // Three triplet eighths fill 16 64ths exactly.
  const Beat triplet = b;
  ResizeBeats(doc, e, 0, 0, 2);
  for (Beat& t : doc.Tracks[0].Bars[0].Beats()) t = triplet;
  // Three of them give 3 × 16/3 = 16, shown as 16.0.
  EXPECT_EQ(ComputeStatusTexts(doc, edit, m, '.').Panels[0], "Correct: 64.0 64ths -- Current: 16.0 64ths");
}

}  // namespace
}  // namespace fl
