// The drum machine's rules without its window: opening, the mouse on the grid, the panels, the
// toolbar's commands, scrolling, the selection and clip buffer, and the commands' refusals.
#include <gtest/gtest.h>

#include "drumtesting.h"
#include "tools/drums/drumgrid.h"
#include "tools/drums/drumkit.h"

namespace fl {
namespace drummachine_test {

using test::DrumMachineRig;

// Draws one track as text, 'x' for a hit and '.' for a rest, with one character for each column
// from 0 through LastColumn, so whole rows can be compared as strings.
std::string RowText(const DrumBeat& beat, int row) {
  std::string text;
  for (int c = 0; c <= beat.LastColumn(); ++c) text += beat.GridHits.Get(c, row) ? 'x' : '.';
  return text;
}

// A new machine has 32 columns, no selection and the pencil, and at 800 by 600 its grid is small
// enough that neither scroll bar has any range.
TEST(DrumMachine, OpensWithTheDefaultBeat) {
  DrumMachineRig rig;
  const DrumMachine& m = rig.machine;
  const DrumMachineControls& c = m.Controls();
  EXPECT_EQ(m.Beat.LastColumn(), 31);
  EXPECT_EQ(m.Beat.BeatInterval, 4);
  EXPECT_EQ(m.SelectionStart, -1);
  EXPECT_EQ(m.EraserWidth, 4);
  EXPECT_EQ(c.Caption, "Drum Machine - [Untitled]");
  EXPECT_EQ(c.picDocument.Width, 800);
  EXPECT_EQ(c.picDocument.Height, 600);
  EXPECT_EQ(c.VScroller.Box.Left, 779);
  EXPECT_EQ(c.HScroller.Box.Top, 579);
  // 21 rows of content (header, 16 drums, 3 timing rows, room) against 579 pixels; 32 columns
  // against 589 pixels of grid.
  EXPECT_EQ(c.VScroller.Max, 0);
  EXPECT_EQ(c.HScroller.Max, 0);
  // Button 18 is pressed for the default interval of 4; ToolsAndBeatIntervals shows button 17
  // choosing 3 and releasing 18.
  EXPECT_TRUE(c.ButtonPressed[18]);
  EXPECT_TRUE(c.ButtonPressed[kButtonPencil]);
  EXPECT_FALSE(c.ButtonPressed[kButtonEraser]);
}

// Each case pairs a grid size and a picture size with the expected maxima. A beat that fits gives
// 0, and only the dimension that overflows gets a range, as the 128-row and 32001-column cases
// show.
TEST(DrumMachine, ScrollRangesFollowTheGrid) {
  struct Case {
    int lastRow, lastColumn, width, height, vMax, hMax;
  };
  const Case cases[] = {
      {15, 31, 800, 600, 0, 0},
      {127, 31, 800, 600, 109, 0},
      {15, 32000, 800, 600, 0, 31962},
      {15, 63, 400, 300, 9, 52},
  };
  // The streamed sizes name the failing case in the message.
  for (const Case& c : cases) {
    const DrumScrollRanges r = ScrollRangesFor(c.lastRow, c.lastColumn, c.width, c.height, 21, 21);
    EXPECT_EQ(r.VMax, c.vMax) << c.lastRow << " x " << c.lastColumn;
    EXPECT_EQ(r.HMax, c.hMax) << c.lastRow << " x " << c.lastColumn;
  }
}

TEST(DrumMachineMouse, ACellTogglesAndSoundsOnlyWhenSet) {
  DrumMachineRig rig;
  // The track's volume becomes the note's velocity, so this 90 turns up as the third byte of the
  // message.
  rig.machine.Beat.TrackVolumes[11] = 90;
  rig.Click(3, 11);
  EXPECT_TRUE(rig.machine.Beat.GridHits.Get(3, 11));
  ASSERT_EQ(rig.Sent().size(), 1u);
  // 0x99 is a MIDI note-on on channel 10, the drum channel, and row 11 of the default kit plays
  // note 38.
  EXPECT_EQ(rig.Sent()[0], (MidiShortMessage{0x99, 38, 90}));
  rig.Click(3, 11);
  EXPECT_FALSE(rig.machine.Beat.GridHits.Get(3, 11));
  EXPECT_EQ(rig.Sent().size(), 1u) << "clearing is silent";
  // The lower half of a cell is still that cell.
  rig.machine.picDocument_MouseDown(1, 0, 190 + 3 * 15 + 1, (11 + 1) * 25 + 24);
  EXPECT_TRUE(rig.machine.Beat.GridHits.Get(3, 11));
}

TEST(DrumMachineMouse, TheTimingRows) {
  DrumMachineRig rig;
  DrumBeat& beat = rig.machine.Beat;
  beat.BeatDuration[0] = 6;
  beat.BeatDuration[1] = 0;
  rig.Click(0, 16);  // beat length, left: one code shorter
  rig.Click(1, 16, 2);  // right: one code longer
  rig.Click(2, 16);
  // The duration codes wrap at both ends: a left press on 6 gives 0, and a right press on 0 gives
  // 6.
  EXPECT_EQ(beat.BeatDuration[0], 0);
  EXPECT_EQ(beat.BeatDuration[1], 6);
  EXPECT_EQ(beat.BeatDuration[2], 5);
  // Row 17, the second timing row, toggles the column's dotted flag.
  rig.Click(4, 17);
  EXPECT_TRUE(beat.BeatDotted[4]);
  // Row 18 opens the tuplet selector over the pressed column and keeps that column in
  // TupletColumn, which the later choice is written to.
  rig.Click(5, 18);
  const auto& selector = rig.machine.Controls().cmbTriplet;
  EXPECT_TRUE(selector.Box.Visible);
  EXPECT_EQ(selector.Box.Left, 190 + 5 * 15);
  EXPECT_EQ(rig.machine.TupletColumn, 5);
  rig.machine.cmbTriplet_Click("7");
  EXPECT_TRUE(beat.BeatIsTuplet[5]);
  EXPECT_EQ(beat.BeatTupletKind[5], 3);
  EXPECT_FALSE(rig.machine.Controls().cmbTriplet.Box.Visible);
  rig.Click(5, 18);
  // Choosing "-" only clears the tuplet flag.
  rig.machine.cmbTriplet_Click("-");
  EXPECT_FALSE(beat.BeatIsTuplet[5]);
  EXPECT_EQ(beat.BeatTupletKind[5], 3) << "the kind stays";
  // None of the timing rows sends MIDI.
  EXPECT_TRUE(rig.Sent().empty());
}

TEST(DrumMachineMouse, ThePickersOpenBesideTheirRow) {
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  m.Beat.TrackNames[2] = "";
  m.Beat.TrackVolumes[3] = 0;
  // x 100 lies in the name column, left of the grid at 190. y 3 x 25 + 20 is in row 2, since row r
  // spans (r + 1) x 25 to (r + 2) x 25 - 1.
  m.picDocument_MouseDown(1, 0, 100, 3 * 25 + 20);  // the lower half of row 2's name
  EXPECT_TRUE(m.Controls().lstInstruments.Box.Visible);
  // The list opens with its top 3 pixels below the row's top.
  EXPECT_EQ(m.Controls().lstInstruments.Box.Top, 3 * 25 + 3);
  EXPECT_EQ(m.Controls().lstInstruments.ListIndex, -1) << "an empty name is no item";
  m.lstInstruments_Click("Hand Clap");
  EXPECT_EQ(m.Beat.TrackNames[2], "Hand Clap");
  EXPECT_FALSE(m.Controls().lstInstruments.Box.Visible);

  m.picDocument_MouseDown(1, 0, 100, 12 * 25 + 5);
  // The instrument list starts at kit number 35, so the snare's index is its kit number less 35.
  EXPECT_EQ(m.Controls().lstInstruments.ListIndex, GetDrumIndex("Acoustic Snare") - 35);
  // While a list is open the hover box stays where it was.
  const ControlBox hover = m.Controls().Highlighter;
  m.picDocument_MouseMove(0, 0, 100, 5 * 25 + 5);
  EXPECT_EQ(m.Controls().Highlighter, hover);
  // The next press closes the list first.
  m.picDocument_MouseDown(1, 0, 170, 4 * 25 + 5);
  EXPECT_FALSE(m.Controls().lstInstruments.Box.Visible);
  EXPECT_TRUE(m.Controls().lstVolumes.Box.Visible);
  EXPECT_EQ(m.Controls().lstVolumes.ListIndex, -1) << "volume 0 is no item";
  m.lstVolumes_Click("64");
  EXPECT_EQ(m.Beat.TrackVolumes[3], 64);
  m.picDocument_MouseDown(1, 0, 170, 1 * 25 + 5);
  EXPECT_EQ(m.Controls().lstVolumes.ListIndex, 126);

  // With the pointer over a volume cell, the hover box sits on it at x 165 and the row's top, 25
  // by 25. Over the grid at x 300 it hides.
  m.picDocument_MouseMove(0, 0, 170, 1 * 25 + 5);
  m.lstVolumes_Click("127");
  m.picDocument_MouseMove(0, 0, 170, 6 * 25 + 5);
  EXPECT_EQ(m.Controls().Highlighter, (ControlBox{true, 165, 6 * 25, 25, 25}));
  m.picDocument_MouseMove(0, 0, 300, 6 * 25 + 5);
  EXPECT_FALSE(m.Controls().Highlighter.Visible);
}

// Every cell of the 32 by 16 grid starts set, so each cleared cell shows how far the eraser
// reaches.
TEST(DrumMachineMouse, TheEraserClearsWhatExistsOfItsBlock) {
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  for (int c = 0; c <= 31; ++c) {
    for (int r = 0; r <= 15; ++r) m.Beat.GridHits.Set(c, r, true);
  }
  m.Toolbar1_ButtonClick(kButtonEraser);
  EXPECT_TRUE(m.Controls().ButtonPressed[kButtonEraser]);
  rig.Move(31, 14);
  // The eraser box starts at the pointed cell and is clipped by the grid. At column 31, row 14 it
  // is one column wide and two rows high (rows 14 and 15).
  EXPECT_EQ(m.Controls().eraser, (ControlBox{true, 190 + 31 * 15, 15 * 25, 15, 2 * 25}));
  rig.Click(31, 14);
  EXPECT_EQ(RowText(m.Beat, 13), std::string(32, 'x'));
  EXPECT_EQ(RowText(m.Beat, 14), std::string(31, 'x') + ".");
  EXPECT_EQ(RowText(m.Beat, 15), std::string(31, 'x') + ".");
  // Away from the edges the whole block goes: from column 2, row 0 it clears columns 2 to 5 of
  // rows 0 to 3, and row 4 keeps all its hits.
  rig.Click(2, 0);
  EXPECT_EQ(RowText(m.Beat, 3), "xx...." + std::string(26, 'x'));
  EXPECT_EQ(RowText(m.Beat, 4), std::string(32, 'x'));
  EXPECT_TRUE(rig.Sent().empty());
}

TEST(DrumMachineMouse, ShiftOpensThePatternPanelForTheRow) {
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  for (int c = 0; c < 8; ++c) m.Beat.GridHits.Set(c, 5, c % 2 == 1);
  // The last argument is the shift state, so the press opens the panel for row 5 instead of
  // toggling column 10.
  rig.Click(10, 5, 1, 1);
  const DrumMachineControls& c = m.Controls();
  EXPECT_TRUE(c.picAlt.Visible);
  // The panel is centred on the 800-pixel picture.
  EXPECT_EQ(c.picAlt.Left, 400 - kPatternPanelWidth / 2);
  EXPECT_FALSE(c.picDocumentEnabled || c.mnuFile || c.mnuEdit || c.mnuHelp || c.Toolbar1);
  EXPECT_EQ(m.PatternRow, 5);
  EXPECT_FALSE(m.Beat.GridHits.Get(10, 5)) << "the press toggles nothing";

  // Four OK answers are queued for the four refusals below.
  rig.OK(4);
  // Each pair is the every-N text and the start-column text. Zero, ten, an empty start and a word
  // are each refused with the same prompt, and the panel stays open with the row unchanged.
  for (const auto& [every, from] : {std::pair{"0", "1"}, {"10", "1"}, {"2", ""}, {"two", "1"}}) {
    m.Command1_Click(every, from);
    EXPECT_TRUE(c.picAlt.Visible);
  }
  EXPECT_EQ(rig.Prompts(), std::vector<std::string>(4, "str_PleaseEnterValidNumber"));
  EXPECT_EQ(RowText(m.Beat, 5).substr(0, 8), ".x.x.x.x");
  // Every 2 from column 1 rewrites the first eight columns: hits land on 0, 2, 4 and 6 and the old
  // odd hits go, so the start counts from 1.
  m.Command1_Click("2", "1");
  EXPECT_EQ(RowText(m.Beat, 5).substr(0, 8), "x.x.x.x.");
  EXPECT_FALSE(c.picAlt.Visible);
  EXPECT_TRUE(c.picDocumentEnabled && c.mnuFile && c.Toolbar1);
  rig.Click(0, 5, 1, 1);
  // Command3 clears the whole row, so RowUsed reports false.
  m.Command3_Click();
  EXPECT_FALSE(m.Beat.GridHits.RowUsed(5));
}

TEST(DrumMachineCommands, SizeCommandsAndTheirRefusals) {
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  // Adding a beat appends column 32 with duration code 2, and adding a track appends row 16 named
  // Acoustic Bass Drum.
  m.Toolbar1_ButtonClick(kButtonAddBeats);
  m.Toolbar1_ButtonClick(kButtonAddTrack);
  EXPECT_EQ(m.Beat.LastColumn(), 32);
  EXPECT_EQ(m.Beat.BeatDuration[32], 2);
  EXPECT_EQ(m.Beat.TrackNames[16], "Acoustic Bass Drum");
  // A beat of one column and one track cannot lose either. A beat at both maxima cannot gain
  // either. The four refusals come in that order.
  ResizeFileTo(m.Beat, 0, 0);
  rig.OK(4);
  m.Toolbar1_ButtonClick(kButtonRemoveBeats);
  m.Toolbar1_ButtonClick(kButtonRemoveTrack);
  ResizeFileTo(m.Beat, kMaxLastColumn, kMaxLastRow);
  m.Toolbar1_ButtonClick(kButtonAddBeats);
  m.Toolbar1_ButtonClick(kButtonAddTrack);
  EXPECT_EQ(rig.Prompts(), (std::vector<std::string>{"str_GottaHaveOneBeat", "str_GottaHaveOneTrack",
                                                     "str_NoBeatsCanBeAdded", "str_NoMoreTracks"}));
  // Every refusal uses the same title and the information icon.
  for (const auto& shown : rig.ask.shown()) {
    EXPECT_EQ(shown.title, "str_Error");
    EXPECT_EQ(shown.icon, PromptIcon::Information);
  }
  EXPECT_EQ(m.Controls().HScroller.Max, 31962) << "the ranges follow even after a refusal";
}

TEST(DrumMachineCommands, ToolsAndBeatIntervals) {
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  // Button 17 sets BeatInterval to 3 and releases button 18, so the interval buttons act as one
  // group.
  m.Toolbar1_ButtonClick(17);
  EXPECT_EQ(m.Beat.BeatInterval, 3);
  EXPECT_TRUE(m.Controls().ButtonPressed[17]);
  EXPECT_FALSE(m.Controls().ButtonPressed[18]);
  // The eraser and the pencil exclude each other, and going back to the pencil hides the eraser
  // box.
  m.Toolbar1_ButtonClick(kButtonEraser);
  EXPECT_TRUE(m.EraserMode);
  m.Toolbar1_ButtonClick(kButtonPencil);
  EXPECT_FALSE(m.EraserMode);
  EXPECT_FALSE(m.Controls().eraser.Visible);

  m.Toolbar1_ButtonClick(kButtonOptions);
  EXPECT_TRUE(m.Controls().picOptions);
  EXPECT_TRUE(m.Controls().ButtonPressed[kButtonOptions]);
  // valBox1 and valBox2 feed EraserWidth and EraserHeight, and valBox3 feeds the tempo.
  m.MutableControls().valBox1 = 2;
  m.MutableControls().valBox2 = 7;
  m.MutableControls().valBox3 = 100;
  rig.Move(0, 0);  // the pointer over the grid closes the panel and takes its values
  EXPECT_FALSE(m.Controls().picOptions);
  EXPECT_FALSE(m.Controls().ButtonPressed[kButtonOptions]);
  EXPECT_EQ(m.EraserWidth, 2);
  EXPECT_EQ(m.EraserHeight, 7);
  EXPECT_EQ(m.Beat.Tempo, 100);
  // At tempo 100 a quarter lasts 60000 / 100 = 600 ms, and a sixty-fourth lasts 600 / 16 = 37.5
  // ms.
  EXPECT_EQ(rig.sequencer.interval, 38) << "one sixty-fourth: 37.5 ms, half to even";
}

TEST(DrumMachineCommands, RemoveRedundantTracks) {
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  rig.OK(1);
  // With no hits every track is redundant, so removing them all is refused and all 16 stay.
  m.MnuRemove_Click();
  EXPECT_EQ(rig.Prompts(), std::vector<std::string>{"str_MustHaveAtLeastOneTrack"});
  EXPECT_EQ(m.Beat.LastRow(), 15);
  m.Beat.GridHits.Set(0, 11, true);
  m.Beat.GridHits.Set(5, 15, true);
  m.MnuRemove_Click();
  // Only rows with a hit survive, in their old order: row 11's snare and row 15's bass drum.
  EXPECT_EQ(m.Beat.TrackNames, (std::vector<std::string>{"Acoustic Snare", "Acoustic Bass Drum"}));
}

TEST(DrumMachineScroll, ScrollingAndTheWheel) {
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  // 100 columns by 41 tracks give the vertical bar some range.
  ResizeFileTo(m.Beat, 99, 40);
  m.SetScrollBars();
  ASSERT_GT(m.Controls().VScroller.Max, 2);
  // After a notch down (delta -120) and a zero delta the view is at 2. Three notches up stop at 0.
  m.MouseWheel(0, -120, 0, 0);
  m.MouseWheel(0, 0, 0, 0);
  EXPECT_EQ(m.Controls().VScroller.Value, 2);
  m.MouseWheel(0, 120, 0, 0);
  m.MouseWheel(0, 120, 0, 0);
  m.MouseWheel(0, 120, 0, 0);
  EXPECT_EQ(m.Controls().VScroller.Value, 0);
  // A value past the range clamps to Max, and the wheel cannot move past it either.
  m.VScroller_Change(1000);
  EXPECT_EQ(m.Controls().VScroller.Value, m.Controls().VScroller.Max);
  m.MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(m.Controls().VScroller.Value, m.Controls().VScroller.Max);

  // With the view at column 10, Select and a click start a selection at column 12; the next
  // horizontal scroll cancels it.
  m.HScroller_Change(10);
  m.mnuEditSelect_Click();
  rig.Click(12, 0);
  EXPECT_TRUE(m.SelectingMode);
  EXPECT_EQ(m.SelectionStart, 12);
  m.HScroller_Change(20);
  EXPECT_FALSE(m.SelectingMode) << "a scroll ends the selection";
  EXPECT_EQ(m.SelectionStart, -1);
  EXPECT_TRUE(m.Controls().mnuFile);
}

TEST(DrumMachineClip, SelectCopyCutAndPaste) {
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  // Row 0 holds a hit on every third column, x..x..x.., so pasted pieces can be told apart.
  for (int c = 0; c < 32; ++c) m.Beat.GridHits.Set(c, 0, c % 3 == 0);
  m.Toolbar1_ButtonClick(kButtonEraser);
  m.mnuEditSelect_Click();
  EXPECT_FALSE(m.EraserMode) << "Select takes the pencil";
  EXPECT_TRUE(m.Controls().ButtonPressed[kButtonPencil]);
  // While selecting only the Edit menu and the options stay.
  EXPECT_FALSE(m.Controls().mnuFile);
  EXPECT_FALSE(m.Controls().mnuHelp);
  EXPECT_TRUE(m.Controls().mnuEdit);
  EXPECT_FALSE(m.Controls().ButtonEnabled[kButtonPlay]);
  EXPECT_TRUE(m.Controls().ButtonEnabled[kButtonOptions]);
  // The first click sets SelectionStart to the clicked column. The second sets SelectionEnd to the
  // boundary after its column, so 3 then 4 selects columns 3 and 4.
  rig.Click(3, 2);
  rig.Click(4, 2);  // the boundary after column 5
  EXPECT_EQ(m.SelectionStart, 3);
  EXPECT_EQ(m.SelectionEnd, 5);
  // The selector box spans those two columns (45 pixels right of 190 and 30 wide), below the
  // header and over all 16 tracks.
  EXPECT_EQ(m.Controls().selector, (ControlBox{true, 190 + 45, 25, 30, 16 * 25}));
  rig.Click(1, 2);  // a boundary before the start changes nothing
  EXPECT_EQ(m.SelectionEnd, 5);
  // Copying takes the two columns, ends the selection and gives the menus back, and it leaves the
  // beat unchanged.
  m.mnuCopy_Click();
  EXPECT_EQ(m.Clip.Columns(), 2);
  EXPECT_EQ(m.SelectionStart, -1);
  EXPECT_TRUE(m.Controls().mnuFile);
  EXPECT_EQ(m.Beat.LastColumn(), 31);

  // Paste mode waits for a click, and the paste line follows the pointer at a column's left edge.
  m.mnuPaste_Click();
  EXPECT_TRUE(m.PastingMode);
  m.HScroller_Change(0);
  rig.Move(32, 0);
  EXPECT_EQ(m.Controls().Paster, (ControlLine{true, 190 + 32 * 15, 0, 190 + 32 * 15, 624}));
  // Columns 3 and 4 ("x.") land at 32 and 33, after columns 30 and 31 ("x.").
  rig.Click(32, 0);  // after the last column: the columns are appended
  EXPECT_FALSE(m.PastingMode);
  EXPECT_EQ(m.Beat.LastColumn(), 33);
  EXPECT_EQ(RowText(m.Beat, 0).substr(30), "x.x.");
  // A paste at column 0 inserts before it and shifts the beat right by two, giving "x." followed
  // by the old "x..".
  m.mnuPaste_Click();
  rig.Click(0, 0);
  EXPECT_EQ(m.Beat.LastColumn(), 35);
  EXPECT_EQ(RowText(m.Beat, 0).substr(0, 5), "x.x..");

  // Selecting columns 0 and 1 and cutting them removes the two pasted columns, so the row starts
  // as it did originally.
  m.mnuEditSelect_Click();
  rig.Click(0, 0);
  rig.Click(1, 0);
  m.mnuEditCut_Click();
  EXPECT_EQ(m.Beat.LastColumn(), 33);
  EXPECT_EQ(RowText(m.Beat, 0).substr(0, 3), "x..");
  EXPECT_TRUE(rig.Prompts().empty());
}

TEST(DrumMachineClip, RefusalsOfTheEditCommands) {
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  // Five OK answers are queued for the five refusals asserted below.
  rig.OK(5);
  // With nothing selected and an empty clip, copy, cut and paste each refuse.
  m.mnuCopy_Click();
  m.mnuEditCut_Click();
  m.mnuPaste_Click();
  ResizeFileTo(m.Beat, 9, 15);
  m.SelectionStart = 0;
  m.SelectionEnd = 9;
  // A cut from 0 to 9 on a ten-column beat is refused and leaves the beat whole. From 1 it removes
  // columns 1 to 8 and leaves two.
  m.mnuEditCut_Click();
  EXPECT_EQ(m.Beat.LastColumn(), 9);
  m.SelectionStart = 1;
  m.mnuEditCut_Click();
  EXPECT_EQ(m.Beat.LastColumn(), 1);
  ResizeFileTo(m.Beat, 0, 15);
  // A one-column beat cannot be cut.
  m.mnuEditCut_Click();
  EXPECT_EQ(rig.Prompts(), (std::vector<std::string>{"str_CopySomethingFirst", "str_ChooseSomething",
                                                     "str_ChooseSomethingToCopy", "str_CantCutFile",
                                                     "str_CantCutFile"}));
  // A paste that would take the beat past its column limit pastes nothing and says so.
  ResizeFileTo(m.Beat, kMaxLastColumn - 1, 15);
  m.Beat.GridHits.Set(0, 0, true);
  m.SelectionStart = 0;
  m.SelectionEnd = 2;
  m.mnuCopy_Click();
  // A copy of the full beat, kept to compare against after the refused paste.
  const DrumBeat full = m.Beat;
  m.mnuPaste_Click();
  rig.OK(1);
  // Two more columns after last column kMaxLastColumn - 1 would pass kMaxLastColumn.
  rig.Click(0, 0);
  EXPECT_EQ(m.Beat, full);
  EXPECT_FALSE(m.PastingMode);
  EXPECT_EQ(rig.Prompts().back(), "str_NoBeatsCanBeAdded");
}

TEST(DrumMachine, TheCaptionNamesTheFile) {
  DrumMachineRig rig;
  // The caption shows only the name after the last slash, and an empty FileName shows Untitled.
  rig.machine.FileName = "/home/user/beats/rock.k4d";
  rig.machine.RefreshDocument();
  EXPECT_EQ(rig.machine.Controls().Caption, "Drum Machine - [rock.k4d]");
  rig.machine.FileName.clear();
  rig.machine.RefreshDocument();
  EXPECT_EQ(rig.machine.Controls().Caption, "Drum Machine - [Untitled]");
}

}  // namespace
}  // namespace fl
