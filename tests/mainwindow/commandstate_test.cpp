// The command state of the main window without its widgets: what each toolbar button runs, the
// drop-down panels' places, the enabled state and check marks the cursor and playback give the
// menus and buttons, the pressed faces, and the faces around the pointer and a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <span>
#include <functional>
#include <stdexcept>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "common/toolbar.h"
#include "document/access.h"
#include "document/errors.h"
#include "mainwindow/core/commandstate.h"
#include "mainwindow/core/menutable.h"
#include "mainwindow/core/toolbaricons.h"
#include "mainwindow/core/toolbarcommands.h"
#include "mainwindow/core/toolbarfaces.h"
#include "render/pixelcanvas.h"
#include "viewfixtures.h"

namespace fl {
namespace {

using test::QuarterNoteSong;

// ---- the command table ----

TEST(ToolbarCommandTable, ButtonsRunTheirMenuItemsWithTheItemIndex) {
  // One row of the table: a button index and the command it must map to.
  struct Case {
    int Button;
    ToolbarCommand Expected;
  };
  // Builds a Menu command; item -1 names a single menu item, and an index names a member of a menu
  // array. closes is the panel the click shuts.
  const auto menu = [](std::string_view control, int item = -1, DropDown closes = DropDown::None) {
    return ToolbarCommand{ToolbarAction::Menu, control, item, closes, DropDown::None};
  };
  // Builds a non-menu command; item is its argument: a note-value index for NoteValue and a code
  // for Key.
  const auto action = [](ToolbarAction a, int item) { return ToolbarCommand{a, {}, item, DropDown::None, DropDown::None}; };
  // Builds a command that opens a drop-down panel and runs nothing else.
  const auto opens = [](DropDown d) { return ToolbarCommand{ToolbarAction::OpenDropDown, {}, -1, DropDown::None, d}; };
  // The volume buttons map in reverse: button 10+i writes menu item 7-i, so 10 gives 7 and 17
  // gives 0. Buttons 116, 117 and -1 give the default, empty command.
  const Case cases[] = {
      {0, menu("mnuFileNew")},
      {7, menu("mnuViewPiano")},
      // The dynamics rise from ppp on the toolbar; the menu lists FFF first.
      {10, menu("mnuNoteVolumes", 7)},
      {14, menu("mnuNoteVolumes", 3)},
      {17, menu("mnuNoteVolumes", 0)},
      {18, menu("mnuNoteVolumesWholeChord")},
      {21, menu("mnuSoundStop")},
      {25, menu("mnuNoteEffectsHarmonics", 0)},
      {31, menu("mnuNoteEffectsHarmonics", 6)},
      {32, menu("mnuNoteEffectsTechniques", 0)},
      {39, menu("mnuNoteEffectsTechniques", 7)},  // "Slide Into Down"
      {40, menu("mnuNoteEffectsTechniques", 8)},  // "Slide Into Up"
      {41, menu("mnuNoteEffectsTechniques", 9)},
      {42, menu("mnuSoundPlayFromHere", -1, DropDown::Play)},
      {43, menu("mnuSoundPlayFromStart", -1, DropDown::Play)},
      {44, menu("mnuSoundPlayBar", -1, DropDown::Play)},
      {45, menu("mnuNoteLinkNote")},
      {52, action(ToolbarAction::NoteValue, 0)},
      {58, action(ToolbarAction::NoteValue, 6)},
      {64, menu("mnuChordTechniques", 0)},
      {69, menu("mnuChordTechniques", 5)},
      {81, menu("mnuBarRepeatClose")},
      {88, menu("mnuTrackDelete")},
      {89, action(ToolbarAction::Key, 38)},
      {90, action(ToolbarAction::Key, 40)},
      {91, action(ToolbarAction::Key, 37)},
      {92, action(ToolbarAction::Key, 39)},
      {93, menu("mnuChordXTuplets", 0, DropDown::Tuplet)},
      {101, menu("mnuChordXTuplets", 8, DropDown::Tuplet)},
      // The left-hand panel passes its items in reverse index order.
      {102, menu("mnuNoteLHFS", 4, DropDown::LeftHand)},
      {105, menu("mnuNoteLHFS", 1, DropDown::LeftHand)},
      {106, menu("mnuNoteLHFS", 0, DropDown::LeftHand)},
      {107, menu("mnuNoteRHFS", 0, DropDown::RightHand)},
      {111, menu("mnuNoteRHFS", 4, DropDown::RightHand)},
      {112, menu("mnuNoteEffectsTrill")},
      {115, menu("mnuChordTechniqueTremBar")},
      {20, opens(DropDown::Play)},
      {46, opens(DropDown::LeftHand)},
      {47, opens(DropDown::RightHand)},
      {59, opens(DropDown::Tuplet)},
      {116, {}},
      {117, {}},
      {-1, {}},
  };
  // ToolbarCommandOf is compared as a whole, so the control name, item, the panel it closes and
  // the panel it opens must all match.
  for (const Case& c : cases) EXPECT_EQ(ToolbarCommandOf(c.Button), c.Expected) << "button " << c.Button;
}

// Checks the whole command table against the menu-bar rows, not only the sampled buttons above.
TEST(ToolbarCommandTable, EveryVisibleButtonNamesAnItemOfTheMenuBar) {
  std::map<std::string_view, MenuRowKind> rows;
  // Maps each control name to its row kind, to tell single items from arrays.
  for (const MenuRow& row : MainMenuRows()) rows[row.Control] = row.Kind;
  // Only the buttons below kHiddenToolbarButton are checked; the hidden button runs nothing.
  for (int k = 0; k < kHiddenToolbarButton; ++k) {
    const ToolbarCommand c = ToolbarCommandOf(k);
    ASSERT_NE(c.Action, ToolbarAction::None) << "button " << k << " runs nothing";
    if (c.Action != ToolbarAction::Menu) continue;
    ASSERT_TRUE(rows.count(c.Control)) << "button " << k << ": " << c.Control << " is no menu item";
    // An item index of 0 or more must name an array row, and -1 a single item.
    EXPECT_EQ(rows[c.Control], c.Item >= 0 ? MenuRowKind::Array : MenuRowKind::Item) << k << " " << c.Control;
    // Only the buttons inside a panel close one, and it is their own.
    EXPECT_EQ(c.Closes, DropDownOfButton(k)) << k;
  }
}

// The picture of dynamic button k is "I " followed by the lowercased caption of the menu item it
// writes.
TEST(ToolbarCommandTable, TheDynamicButtonsShowTheMarkTheyWrite) {
  std::span<const std::string_view> captions;
  for (const MenuRow& row : MainMenuRows()) {
    if (row.Control == "mnuNoteVolumes") captions = row.Items;
  }
  // The Volumes array must have eight captions, one for each button from 10 to 17.
  ASSERT_EQ(captions.size(), 8u);
  for (int k = 10; k <= 17; ++k) {
    // The caption is looked up by the command's item, not by k-10, so the reversed order is tested
    // as well.
    std::string mark(captions[static_cast<std::size_t>(ToolbarCommandOf(k).Item)]);
    for (char& ch : mark) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(ToolbarButtonPicture(k), "I " + mark) << "button " << k;
  }
}

// The two finger panels start at 102 and 107, five buttons each.
TEST(ToolbarCommandTable, TheFingerButtonsShowAndTipTheMarkTheyWrite) {
  // Each panel item's tip and picture is the menu caption of the finger its click sets, whatever
  // order the panel stacks them in; the left-hand panel holds the thumb at its top.
  for (const auto& [menu, first] : {std::pair{std::string_view("mnuNoteLHFS"), 102}, {"mnuNoteRHFS", 107}}) {
    std::span<const std::string_view> captions;
    for (const MenuRow& row : MainMenuRows()) {
      if (row.Control == menu) captions = row.Items;
    }
    ASSERT_EQ(captions.size(), 5u) << menu;
    for (int k = first; k < first + 5; ++k) {
      const ToolbarCommand c = ToolbarCommandOf(k);
      ASSERT_EQ(c.Control, menu) << k;
      ASSERT_GE(c.Item, 0) << k;
      const std::string_view mark = captions[static_cast<std::size_t>(c.Item)];
      EXPECT_EQ(DesignToolTip(k), mark) << "button " << k;
      // The button's picture is split into drawing steps, and its last step must draw the caption
      // text.
      const std::vector<PictureStep> steps = PictureSteps(ToolbarButtonPicture(k));
      ASSERT_FALSE(steps.empty()) << k;
      EXPECT_EQ(steps.back().Text, mark) << "button " << k << ": " << ToolbarButtonPicture(k);
    }
  }
  // Item 0, the top of the left-hand panel, is button 106, whose tip is "T"; this matches the
  // reversed mapping where 106 writes item 0.
  EXPECT_EQ(PanelOf(DropDown::LeftHand).Items[0].Button, 106);
  EXPECT_EQ(DesignToolTip(106), "T");
}

// Each panel must be opened by its own opener, and each item must fit inside the panel's width and
// height.
TEST(DropDownPanels, ItemsAreTheButtonsOffTheToolbarsAndOpenUnderTheirButton) {
  std::set<int> items;
  for (DropDown d : kDropDowns) {
    const DropDownPanel& panel = PanelOf(d);
    EXPECT_EQ(ToolbarCommandOf(panel.Opener).Opens, d) << panel.Name;
    for (const PanelItem& item : panel.Items) {
      items.insert(item.Button);
      EXPECT_EQ(DropDownOfButton(item.Button), d) << item.Button;
      EXPECT_LE(item.X + kToolbarButtonSize, panel.Width) << item.Button;
      EXPECT_LE(item.Y + kToolbarButtonSize, panel.Height) << item.Button;
    }
  }
  std::set<int> offToolbars;
  for (int k = 0; k < kHiddenToolbarButton; ++k) {
    // A button with no toolbar counts as a selector button; the set of these must equal the set of
    // all panel items.
    if (ToolbarOfButton(k) < 0) offToolbars.insert(k);
    EXPECT_EQ(IsSelectorButton(k), ToolbarOfButton(k) < 0) << k;
  }
  EXPECT_EQ(items, offToolbars);
  // The hidden button is neither a selector button nor a panel item.
  EXPECT_FALSE(IsSelectorButton(kHiddenToolbarButton));

  // Play button 20 is the first of toolbar 3; say the toolbar stands at (300, 25).
  const PanelRect play = PanelPlace(DropDown::Play, 300, 25, 8, 2, 22);
  EXPECT_EQ(play, (PanelRect{308, 48, 25, 73})) << "its top row over the button's bottom row";
  // The shadow is the panel moved one pixel right and one down, at the same size.
  EXPECT_EQ(ShadowPlace(play), (PanelRect{309, 49, 25, 73}));
  // Same rule for the tuplet panel: 0+18+22-1 = 39, size 97 by 105.
  EXPECT_EQ(PanelPlace(DropDown::Tuplet, 0, 0, 8, 18, 22), (PanelRect{8, 39, 97, 105}));
  EXPECT_EQ(PanelPlace(DropDown::LeftHand, 0, 0, 0, 0, 22).Height, 121);
}

// The frame lines must cover every pixel of the outer rows and columns of the 25 by 73 play panel,
// and no pixel inside.
TEST(DropDownPanels, TheFrameCoversEachEdgeRowAndColumn) {
  PixelCanvas c(25, 73);
  c.SetBackColor(0xFFFFFF);
  // Each frame line is drawn in colour 0 on a white ground, so any gap still reads 0xFFFFFF.
  for (const PanelLine& l : PanelFrame(PanelOf(DropDown::Play))) c.Line(l.X1, l.Y1, l.X2, l.Y2, 0);
  for (int x = 0; x < 25; ++x) {
    EXPECT_EQ(c.PixelAt(x, 0), 0u) << x;
    EXPECT_EQ(c.PixelAt(x, 72), 0u) << x;
  }
  for (int y = 0; y < 73; ++y) {
    EXPECT_EQ(c.PixelAt(0, y), 0u) << y;
    EXPECT_EQ(c.PixelAt(24, y), 0u) << y;
  }
  EXPECT_EQ(c.PixelAt(1, 1), 0xFFFFFFu);
}

// Changing the note value sets only Duration; the dot, the tuplet and the other beats must stay as
// they were.
TEST(NoteValueButtons, ChangeOnlyTheLengthOfTheCursorBeat) {
  Document doc = QuarterNoteSong(1);
  EditState edit;
  edit.CursorBeat = 1;
  Beat& beat = MutableBeatAt(doc, 0, 0, 1);
  beat.Dotted = kTrue;
  beat.IsTuplet = kTrue;
  beat.TupletKind = 2;
  const Document before = doc;
  SetCursorNoteValue(doc, edit, 0);
  EXPECT_EQ(BeatAt(doc, 0, 0, 1).Duration, 0);
  Beat expected = BeatAt(before, 0, 0, 1);
  expected.Duration = 0;
  EXPECT_EQ(BeatAt(doc, 0, 0, 1), expected) << "the dot and the tuplet stay";
  EXPECT_EQ(BeatAt(doc, 0, 0, 0), BeatAt(before, 0, 0, 0));
  edit.CursorBeat = 4;
  // A cursor beat past the bar throws IndexError rather than adding a beat.
  EXPECT_THROW(SetCursorNoteValue(doc, edit, 1), IndexError);
}

// ---- enabled state and check marks ----

// The state the procedures leave, and the order of their writes.
class RecordingControls : public CommandControls {
 public:
  // Records the last value written for each control, and the order of the writes in log.
  void SetEnabled(std::string_view control, bool e) override {
    enabled[std::string(control)] = e;
    log.push_back("enable " + std::string(control));
  }
  // Arrays are stored under their name plus "()", so an array and a single item can share a base
  // name without overwriting each other.
  void EnableItems(std::string_view array, bool e) override {
    enabled[std::string(array) + "()"] = e;
    log.push_back("items " + std::string(array));
  }
  void SetButtonEnabled(int button, bool e) override {
    buttons[button] = e;
    log.push_back("button " + std::to_string(button));
  }
  void SetChecked(std::string_view control, bool c) override {
    checked[std::string(control)] = c;
    log.push_back("check " + std::string(control));
  }
  // A check adds the index to the array's member set, and an uncheck removes it.
  void SetItemChecked(std::string_view array, int index, bool c) override {
    if (c) members[std::string(array)].insert(index);
    else members[std::string(array)].erase(index);
    log.push_back("check " + std::string(array));
  }
  // Clears every member, so members filled in before a pass show whether the pass cleared the
  // array.
  void UncheckAll(std::string_view array) override {
    members[std::string(array)].clear();
    log.push_back("uncheck " + std::string(array));
  }

  // nullopt means the control was never written, which tells "left alone" apart from "disabled".
  std::optional<bool> Enabled(const std::string& control) const {
    const auto it = enabled.find(control);
    return it == enabled.end() ? std::nullopt : std::optional<bool>(it->second);
  }
  std::optional<bool> Button(int k) const {
    const auto it = buttons.find(k);
    return it == buttons.end() ? std::nullopt : std::optional<bool>(it->second);
  }
  // The one checked member of an array, -1 for none.
  int Member(const std::string& array) const {
    const auto it = members.find(array);
    if (it == members.end() || it->second.empty()) return -1;
    EXPECT_EQ(it->second.size(), 1u) << array;
    return *it->second.begin();
  }

  std::map<std::string, bool> enabled, checked;
  std::map<int, bool> buttons;
  std::map<std::string, std::set<int>> members;
  std::vector<std::string> log;
};

// Inclusive on both ends: Range(24, 41) gives 18 buttons.
std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int k = first; k <= last; ++k) v.push_back(k);
  return v;
}

// Each button must have been written with e; a button never written (nullopt) fails too.
void ExpectButtons(const RecordingControls& c, const std::vector<int>& buttons, bool e, const char* what) {
  for (int k : buttons) EXPECT_EQ(c.Button(k), std::optional<bool>(e)) << what << ": button " << k;
}

// A guitar song: beat 0 of bar 0 has frets on strings 0 and 5, beat 1 is a rest.
struct CursorSong {
  // The frets of beat 1 are cleared, which makes it a rest; the cursor starts on beat 0.
  CursorSong() {
    doc = QuarterNoteSong(2);
    for (Note& n : MutableBeatAt(doc, 0, 0, 1).Notes) n.Fret.clear();
  }
  Document doc;
  EditState edit;
};

// kept are enabled by a note under the cursor, pitched also need a track that isn't percussion,
// and beat need a beat with notes.
TEST(EnabledState, FollowsTheNoteAndBeatUnderTheCursor) {
  const std::vector<int> kept = {45, 10, 11, 12, 13, 14, 15, 16, 17, 23};
  std::vector<int> pitched = Range(24, 41);
  for (int k : {112, 113, 114, 115, 46, 47, 48, 49, 50, 51}) pitched.push_back(k);
  const std::vector<int> beat = Range(62, 69);
  const std::vector<std::string> notForPercussion = {
      "mnuNoteEffectsAccentuate", "mnuNoteEffectsHarmonic", "mnuNoteEffectsTechnique", "mnuNoteLHF", "mnuNoteRHF",
      "mnuNoteUp", "mnuNoteDown", "mnuNoteShiftUp", "mnuNoteShiftDown", "mnuChordTechnique", "mnuChordUpStroke",
      "mnuChordDownStroke", "mnuChordChord", "mnuOperationsBatchMute"};

  // The four scopes share s and change it one step at a time (string 2, then beat 1, then
  // percussion), so each scope's cursor depends on the one before.
  CursorSong s;
  {
    SCOPED_TRACE("a fret on the cursor string");
    RecordingControls c;
    UpdateMenuChecks(c, s.doc, s.edit);
    ExpectButtons(c, kept, true, "kept");
    ExpectButtons(c, pitched, true, "pitched");
    ExpectButtons(c, beat, true, "beat");
    for (const char* item : {"mnuNoteVolumes()", "mnuNoteEffects", "mnuNoteLinkNote"}) EXPECT_EQ(c.Enabled(item), true) << item;
  }
  {
    SCOPED_TRACE("an empty string of a beat with notes");
    s.edit.CursorString = 2;
    RecordingControls c;
    UpdateMenuChecks(c, s.doc, s.edit);
    ExpectButtons(c, kept, false, "kept");
    ExpectButtons(c, pitched, false, "pitched");
    ExpectButtons(c, beat, true, "beat");
    for (const char* item : {"mnuNoteVolumes()", "mnuNoteEffects", "mnuNoteLinkNote"}) EXPECT_EQ(c.Enabled(item), false) << item;
    // An empty string on a beat with notes disables the note commands but leaves the items
    // percussion turns off enabled.
    for (const std::string& item : notForPercussion) EXPECT_EQ(c.Enabled(item), true) << item;
  }
  {
    SCOPED_TRACE("a rest");
    s.edit.CursorBeat = 1;
    RecordingControls c;
    UpdateMenuChecks(c, s.doc, s.edit);
    ExpectButtons(c, beat, false, "beat");
    // On a rest the chord technique and stroke items stay enabled, though the beat buttons go off.
    for (const char* item : {"mnuChordTechnique", "mnuChordUpStroke", "mnuChordDownStroke"}) EXPECT_EQ(c.Enabled(item), true) << item;
  }
  {
    SCOPED_TRACE("a hit on a percussion track");
    s.doc.Tracks[0].IsPercussion = kTrue;
    s.edit.CursorBeat = 0;
    s.edit.CursorString = 0;
    RecordingControls c;
    UpdateMenuChecks(c, s.doc, s.edit);
    ExpectButtons(c, kept, true, "kept");
    ExpectButtons(c, pitched, false, "pitched");
    ExpectButtons(c, beat, false, "beat");
    for (const char* item : {"mnuNoteVolumes()", "mnuNoteEffects"}) EXPECT_EQ(c.Enabled(item), true) << item;
    for (const std::string& item : notForPercussion) EXPECT_EQ(c.Enabled(item), false) << item;
    // On percussion Link Note is never written, so a real window keeps whatever the last guitar
    // pass left.
    EXPECT_EQ(c.Enabled("mnuNoteLinkNote"), std::nullopt) << "left as the last pass on a guitar track set it";
  }
}

// Checks the order of the writes: all marks first, then the note routine (Link Note), then the
// beat buttons, then the percussion items, ending with Batch Mute.
TEST(EnabledState, TheThreeRoutinesRunLastInTheOrderNoteBeatPercussion) {
  CursorSong s;
  RecordingControls c;
  UpdateMenuChecks(c, s.doc, s.edit);
  // Gives the index of the first matching entry, or log.size() when the entry is missing.
  const auto first = [&](const std::string& entry) {
    return std::find(c.log.begin(), c.log.end(), entry) - c.log.begin();
  };
  const auto lastCheck = std::find_if(c.log.rbegin(), c.log.rend(), [](const std::string& e) {
    return e.rfind("check", 0) == 0 || e.rfind("uncheck", 0) == 0;
  });
  // rend() minus the reverse iterator gives the index one past the last check or uncheck entry,
  // and 0 if there is none.
  const auto marksEnd = c.log.rend() - lastCheck;
  EXPECT_LE(marksEnd, first("enable mnuNoteLinkNote")) << "after the last mark";
  EXPECT_LT(first("enable mnuNoteLinkNote"), first("button 62"));
  EXPECT_LT(first("button 62"), first("enable mnuNoteEffectsAccentuate"));
  EXPECT_EQ(c.log.back(), "enable mnuOperationsBatchMute");
}

TEST(EnabledState, PlaybackLeavesOnlyTheSoundMenuAndStop) {
  RecordingControls c;
  // Disabling for playback turns off every menu except Sound itself, and Sound's play and
  // speed-training items, but leaves Stop on.
  EnableMenus(c, false);
  for (const char* menu : {"mnuFile", "mnuEdit", "MnuView", "mnuNote", "mnuChord", "mnuBar", "mnuTrack", "mnuGo",
                           "mnuOperations", "mnuTools", "mnuWebsites", "mnuHelp", "mnuSoundPlayBar",
                           "mnuSoundPlayFromHere", "mnuSoundPlayFromStart", "mnuSoundSpeedTraining"}) {
    EXPECT_EQ(c.Enabled(menu), false) << menu;
  }
  EXPECT_EQ(c.Enabled("mnuSound"), std::nullopt) << "the Sound menu itself is not touched";
  EXPECT_EQ(c.Enabled("mnuSoundStop"), true);
  // Every button from 0 to the hidden 116 is written, and only 21 (Stop) stays enabled.
  for (int k = 0; k <= 116; ++k) EXPECT_EQ(c.Button(k), k == 21) << k;

  EnableMenus(c, true);
  // Run twice to show that enabling again changes nothing; every control written so far must read
  // true.
  EnableMenus(c, true);
  for (const auto& [control, e] : c.enabled) EXPECT_TRUE(e) << control;
  for (int k = 0; k <= 116; ++k) EXPECT_EQ(c.Button(k), true) << k;
}

// Each case sets one field of the cursor note or beat and names the array member it should check,
// -1 for none.
TEST(MenuChecks, ArraysMarkTheMemberOfTheFieldsValue) {
  struct Case {
    const char* Array;
    std::function<void(Note&, Beat&)> Set;
    int Member;
  };
  // Values outside the table check nothing: volume 8, technique 5 and 12, harmonic 0. Harmonic and
  // finger map to value minus one (harmonic 7 gives 6, right finger 5 gives 4), and a tuplet kind
  // counts only when IsTuplet is set.
  const Case cases[] = {
      {"mnuNoteVolumes", [](Note& n, Beat&) { n.Volume = 0; }, 3},
      {"mnuNoteVolumes", [](Note& n, Beat&) { n.Volume = 3; }, 0},
      {"mnuNoteVolumes", [](Note& n, Beat&) { n.Volume = 7; }, 7},
      {"mnuNoteVolumes", [](Note& n, Beat&) { n.Volume = 8; }, -1},
      {"mnuNoteEffectsTechniques", [](Note& n, Beat&) { n.Technique = 9; }, 8},
      {"mnuNoteEffectsTechniques", [](Note& n, Beat&) { n.Technique = 10; }, 7},
      {"mnuNoteEffectsTechniques", [](Note& n, Beat&) { n.Technique = 6; }, 4},
      {"mnuNoteEffectsTechniques", [](Note& n, Beat&) { n.Technique = 5; }, -1},
      {"mnuNoteEffectsTechniques", [](Note& n, Beat&) { n.Technique = 12; }, -1},
      {"mnuNoteEffectsHarmonics", [](Note& n, Beat&) { n.Harmonic = 0; }, -1},
      {"mnuNoteEffectsHarmonics", [](Note& n, Beat&) { n.Harmonic = 7; }, 6},
      {"mnuNoteLHFS", [](Note& n, Beat&) { n.LeftFinger = 1; }, 0},
      {"mnuNoteRHFS", [](Note& n, Beat&) { n.RightFinger = 5; }, 4},
      {"mnuChordTechniques", [](Note&, Beat& b) { b.ChordTechnique = kChordFadeIn; }, 6},
      {"mnuChordTechniques", [](Note&, Beat& b) { b.ChordTechnique = kNoChordTechnique; }, -1},
      {"mnuChordXTuplets", [](Note&, Beat& b) { b.TupletKind = 3; }, -1},
      {"mnuChordXTuplets", [](Note&, Beat& b) { b.IsTuplet = kTrue; }, 0},
      {"mnuChordXTuplets", [](Note&, Beat& b) { b.IsTuplet = kTrue, b.TupletKind = 8; }, 8},
  };
  for (const Case& c : cases) {
    CursorSong s;
    Beat& beat = MutableBeatAt(s.doc, 0, 0, 0);
    c.Set(beat.Notes[0], beat);
    RecordingControls controls;
    // Another member checked before: the pass clears the whole array first.
    controls.members[c.Array] = {1, 2};
    UpdateMenuChecks(controls, s.doc, s.edit);
    // &c - cases is the row's index, which tells apart rows for the same array.
    EXPECT_EQ(controls.Member(c.Array), c.Member) << c.Array << " case " << (&c - cases);
  }
}

// Repeat Close is checked by a RepeatCount of 1 on the cursor bar's BarInfo; the loop below shows
// that 0 and -1 leave it unchecked.
TEST(MenuChecks, SingleItemsFollowTheirFields) {
  CursorSong s;
  Beat& beat = MutableBeatAt(s.doc, 0, 0, 0);
  Note& note = beat.Notes[0];
  note.Ghost = kTrue;
  note.Tie = kTrue;
  note.HasBend = kTrue;
  beat.Dotted = kTrue;
  beat.Stroke = kStrokeDown;
  BarInfoAt(s.doc, 0).RepeatOpen = kTrue;
  BarInfoAt(s.doc, 0).RepeatCount = 1;
  RecordingControls c;
  UpdateMenuChecks(c, s.doc, s.edit);
  const std::map<std::string, bool> expected = {
      {"mnuNoteEffectsGhostNote", true},  {"mnuNoteEffectsLetRing", false}, {"mnuNoteLinkNote", true},
      {"mnuChordDotted", true},           {"mnuBarRepeatOpen", true},       {"mnuBarRepeatClose", true},
      {"mnuNoteEffectsAccentuate", false}, {"mnuNoteEffectsTrill", false},  {"mnuNoteEffectsBend", true},
      {"mnuNoteEffectsGrace", false},     {"mnuChordTechniqueTremBar", false}, {"mnuChordUpStroke", false},
      {"mnuChordDownStroke", true}};
  EXPECT_EQ(c.checked, expected);

  // The same controls are reused, so each pass overwrites the checks of the one before. Of the two
  // stroke values only 1 checks Up Stroke, and neither checks Down Stroke.
  for (auto [count, stroke] : {std::pair{0, 1}, {-1, 3}}) {
    BarInfoAt(s.doc, 0).RepeatCount = static_cast<std::int16_t>(count);
    beat.Stroke = static_cast<StrokeDirection>(stroke);
    UpdateMenuChecks(c, s.doc, s.edit);
    EXPECT_FALSE(c.checked["mnuBarRepeatClose"]) << count;
    EXPECT_EQ(c.checked["mnuChordUpStroke"], stroke == 1);
    EXPECT_FALSE(c.checked["mnuChordDownStroke"]);
  }
}

// The controls are reused across both passes, so whatever the percussion pass doesn't write keeps
// its mark from the guitar pass.
TEST(MenuChecks, APercussionTrackKeepsThePitchedMarksOfTheLastGuitarPass) {
  CursorSong s;
  Beat& beat = MutableBeatAt(s.doc, 0, 0, 0);
  beat.Notes[0].Accent = kTrue;
  beat.Notes[0].Harmonic = 2;
  beat.Notes[0].LeftFinger = 3;
  beat.ChordTechnique = kChordVibrato;
  beat.Stroke = kStrokeUp;
  RecordingControls c;
  UpdateMenuChecks(c, s.doc, s.edit);

  s.doc.Tracks[0].IsPercussion = kTrue;
  // The beat is replaced by a default Beat, so the guitar values kept in the marks can no longer
  // come from the song.
  beat = Beat{};
  beat.Notes[0].Fret = "x";
  beat.Notes[0].Volume = 1;
  UpdateMenuChecks(c, s.doc, s.edit);
  // Volume 1 checks member 2, so the volume is still written on percussion.
  EXPECT_EQ(c.Member("mnuNoteVolumes"), 2) << "the volume follows the cursor";
  EXPECT_FALSE(c.checked["mnuNoteEffectsGhostNote"]);
  EXPECT_TRUE(c.checked["mnuNoteEffectsAccentuate"]);
  // Harmonic 2, left finger 3 and vibrato still show as members 1, 2 and 0 from the earlier pass.
  EXPECT_EQ(c.Member("mnuNoteEffectsHarmonics"), 1);
  EXPECT_EQ(c.Member("mnuNoteLHFS"), 2);
  EXPECT_EQ(c.Member("mnuChordTechniques"), 0);
  EXPECT_TRUE(c.checked["mnuChordUpStroke"]);
}

TEST(MenuChecks, AnEmptyNoteStillShowsItsFieldsButDisablesTheNoteCommands) {
  CursorSong s;
  s.edit.CursorString = 3;  // no fret; the note's fields are the defaults
  RecordingControls c;
  UpdateMenuChecks(c, s.doc, s.edit);
  // A slot with no fret still has a default note whose volume checks member 3, yet Link Note's
  // button 45 goes off.
  EXPECT_EQ(c.Member("mnuNoteVolumes"), 3) << "MF";
  EXPECT_EQ(c.Button(45), false);
  // The string index counts the seven note slots, not the track's strings.
  s.doc.Tracks[0].Header.StringCount = 4;
  s.edit.CursorString = 5;
  EXPECT_NO_THROW(UpdateMenuChecks(c, s.doc, s.edit));
  EXPECT_EQ(c.Button(45), true) << "string 5 holds a fret";
}

// Each move puts the cursor outside the song; UpdateMenuChecks must throw IndexError before its
// first write, and PressedToolbarButtons must throw too.
TEST(MenuChecks, ACursorOutsideTheSongChangesNothingOrStopsAtTheBarInfo) {
  for (const auto& move : std::vector<std::function<void(EditState&)>>{
           [](EditState& e) { e.CursorString = 7; }, [](EditState& e) { e.CursorBeat = 4; },
           [](EditState& e) { e.CursorBar = 2; }, [](EditState& e) { e.CursorTrack = 1; },
           [](EditState& e) { e.CursorString = -1; }}) {
    CursorSong s;
    move(s.edit);
    RecordingControls c;
    EXPECT_THROW(UpdateMenuChecks(c, s.doc, s.edit), IndexError);
    // The message is built only when the log is not empty, so front() is never called on an empty
    // log.
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    EXPECT_THROW(PressedToolbarButtons(s.doc, s.edit, true, false), IndexError);
  }
  // A bar of the track without its BarInfo: the note's and the beat's marks are set, no more.
  CursorSong s;
  // With the last BarInfo removed, bar 1 has beats but no bar data: the pass writes the note and
  // beat marks, then throws before the bar marks and before any enabled state.
  s.doc.BarInfos.pop_back();
  s.edit.CursorBar = 1;
  RecordingControls c;
  EXPECT_THROW(UpdateMenuChecks(c, s.doc, s.edit), IndexError);
  EXPECT_TRUE(c.checked.count("mnuChordDotted"));
  EXPECT_FALSE(c.checked.count("mnuBarRepeatOpen"));
  EXPECT_TRUE(c.buttons.empty()) << "no enabled state";
}

// ---- pressed faces ----

TEST(PressedFaces, ButtonsOfTheValuesTheCursorHolds) {
  // What names the row, Set changes the cursor note or beat, and Pressed lists the buttons the
  // case expects.
  struct Case {
    const char* What;
    std::function<void(Note&, Beat&)> Set;
    std::set<int> Pressed;  // beside the quarter note 54 and the mf 14 every case has
  };
  // Slide into up (9) presses 40 and down (10) presses 39, as in the command table. Technique 5
  // and fade-in press nothing, and a tuplet kind without IsTuplet presses neither 59 nor a panel
  // item.
  const Case cases[] = {
      {"the defaults", [](Note&, Beat&) {}, {}},
      {"a tuplet kind without the tuplet", [](Note&, Beat& b) { b.TupletKind = 3; }, {}},
      {"a triplet", [](Note&, Beat& b) { b.IsTuplet = kTrue; }, {59, 93}},
      {"a 13-tuplet, dotted", [](Note&, Beat& b) { b.IsTuplet = kTrue, b.TupletKind = 8, b.Dotted = kTrue; }, {59, 60, 101}},
      {"slide into up", [](Note& n, Beat&) { n.Technique = 9; }, {40}},
      {"slide into down", [](Note& n, Beat&) { n.Technique = 10; }, {39}},
      {"technique 5 and fade in", [](Note& n, Beat& b) { n.Technique = 5, b.ChordTechnique = kChordFadeIn; }, {}},
      {"popping, down stroke", [](Note&, Beat& b) { b.ChordTechnique = kChordPopping, b.Stroke = kStrokeDown; }, {69, 63}},
      {"thumbs", [](Note& n, Beat&) { n.LeftFinger = 1, n.RightFinger = 1; }, {106, 107}},
      {"finger 4, O", [](Note& n, Beat&) { n.LeftFinger = 5, n.RightFinger = 5; }, {102, 111}},
      {"let ring with a harmonic", [](Note& n, Beat&) { n.LetRing = kTrue, n.Harmonic = 1; }, {23, 25}},
      {"effects", [](Note& n, Beat& b) { n.HasTrill = n.HasGrace = n.HasBend = n.Tie = n.Ghost = kTrue, b.HasTremoloBar = 1; },
       {112, 113, 114, 45, 19, 115}},
  };
  for (const Case& c : cases) {
    CursorSong s;
    Beat& beat = MutableBeatAt(s.doc, 0, 0, 0);
    c.Set(beat.Notes[0], beat);
    const std::vector<int> pressed = PressedToolbarButtons(s.doc, s.edit, false, false);
    std::set<int> expected = c.Pressed;
    // Every case also presses 54 for the default quarter note and 14 for the default mf volume.
    expected.insert({54, 14});
    EXPECT_EQ(std::set<int>(pressed.begin(), pressed.end()), expected) << c.What;
    // The size check catches a button listed twice, which the set would hide.
    EXPECT_EQ(pressed.size(), expected.size()) << c.What << ": a button named twice";
  }
}

// The result comes in a fixed order: the view button first, then the length button, then the
// volume button.
TEST(PressedFaces, VolumeAndLengthGroupsAndThePanelViews) {
  CursorSong s;
  s.edit.CursorString = 3;  // no fret: the mf of a fresh note all the same
  Beat& beat = MutableBeatAt(s.doc, 0, 0, 0);
  // Volume v presses volumeButton[v]; for example volume 4 presses 13.
  const int volumeButton[8] = {14, 15, 16, 17, 13, 12, 11, 10};
  for (int v = 0; v < 8; ++v) {
    beat.Notes[3].Volume = v;
    // Duration v % 7 presses 52 plus it, so v = 7 wraps to 52.
    beat.Duration = v % 7;
    const std::vector<int> p = PressedToolbarButtons(s.doc, s.edit, true, false);
    // The third argument adds button 7, which the command table gives to mnuViewPiano.
    EXPECT_EQ(p, (std::vector<int>{7, 52 + v % 7, volumeButton[v]})) << "volume " << v;
  }
  beat.Notes[3].Volume = 8;
  // With the fourth argument set, button 6 is pressed instead; volume 8 presses no volume button.
  EXPECT_EQ(PressedToolbarButtons(s.doc, s.edit, false, true), (std::vector<int>{6, 52}));
  // A percussion track reads its note slot the same way.
  s.doc.Tracks[0].IsPercussion = kTrue;
  beat.Notes[3].LeftFinger = 2;
  // On percussion the note slot is still read: left finger 2 presses 105, which is 106 minus 1.
  EXPECT_EQ(PressedToolbarButtons(s.doc, s.edit, false, false), (std::vector<int>{52, 105}));
}

// ---- faces around the pointer ----

class FakeFaceHost : public ToolbarFaceHost {
 public:
  // Counts repaints of the view.
  void RefreshDocument() override { ++refreshes; }
  bool AllSelectorsHidden() override { return selectorsHidden; }
  void BringContainerToFront(int button) override { raised.push_back(button); }
  // Counts passes; cursorLost throws the IndexError a real pass gives for a cursor outside the
  // song.
  std::vector<int> PressedButtons() override {
    ++pressedPasses;
    if (cursorLost) throw IndexError("subscript out of range");
    return pressed;
  }
  // Records the button and then runs onCommand, so a test can redraw from inside the command the
  // way a real one does.
  void RunCommand(int button) override {
    commands.push_back(button);
    if (onCommand) onCommand();
  }
  // The focus request is counted before it throws, so a test sees it was attempted even when it
  // fails.
  void FocusDocument() override {
    ++focus;
    if (focusFails) throw std::runtime_error("cannot take the focus");
  }
  int refreshes = 0, pressedPasses = 0, focus = 0;
  bool selectorsHidden = true, cursorLost = false, focusFails = false;
  std::vector<int> pressed, raised, commands;
  std::function<void()> onCommand;
};

// Every toolbar docked for the test; the flags as they were afterwards.
struct DockedToolbars {
  // Saves the global dock flags and docks every toolbar.
  DockedToolbars() : saved(ToolbarDocked) { ToolbarDocked.fill(kTrue); }
  // The destructor puts the saved flags back even when an ASSERT ends the test early.
  ~DockedToolbars() { ToolbarDocked = saved; }
  std::array<TruthValue, kToolbarCount> saved;
};

// Keeps only the buttons whose face is not Resting, so the tests compare short maps.
std::map<int, ButtonFace> NotResting(const ToolbarFaces& f) {
  std::map<int, ButtonFace> out;
  for (int k = 0; k < kToolbarButtonCount; ++k) {
    if (f.Face(k) != ButtonFace::Resting) out[k] = f.Face(k);
  }
  return out;
}

TEST(ToolbarHover, ThePointerLightsOneButtonAndTheToggleFacesComeBack) {
  DockedToolbars docked;
  FakeFaceHost host;
  host.pressed = {60, 54};
  ToolbarFaces f(host);
  // Before anything is lit the restoring pass only repaints the view.
  f.UnhighlightToolbars(true);
  EXPECT_EQ(host.refreshes, 1);
  EXPECT_EQ(host.pressedPasses, 0);
  EXPECT_EQ(f.HoverButton, -1);

  // A redraw parks the hover on the hidden button, shows it as Hover, and draws the pressed
  // buttons as Checked.
  f.UpdateToolbarButtons();  // a redraw
  EXPECT_EQ(f.HoverButton, kHiddenToolbarButton);
  EXPECT_EQ(NotResting(f), (std::map<int, ButtonFace>{{54, ButtonFace::Checked}, {60, ButtonFace::Checked},
                                                      {116, ButtonFace::Hover}}));
  // The lit button shows Hover in place of its Checked face.
  f.picToolbarButton_MouseMove(60);
  EXPECT_EQ(f.HoverButton, 60);
  EXPECT_EQ(NotResting(f), (std::map<int, ButtonFace>{{54, ButtonFace::Checked}, {60, ButtonFace::Hover},
                                                      {116, ButtonFace::Hover}}));
  const int refreshes = host.refreshes, passes = host.pressedPasses;
  // A move inside the same lit button must not repaint or ask for the pressed buttons again.
  f.picToolbarButton_MouseMove(60);
  EXPECT_EQ(host.refreshes, refreshes) << "moving within the lit button redraws nothing";
  EXPECT_EQ(host.pressedPasses, passes);

  // Moving on to 61 restores 60's Checked face and lights 61.
  f.picToolbarButton_MouseMove(61);
  EXPECT_EQ(NotResting(f), (std::map<int, ButtonFace>{{54, ButtonFace::Checked}, {60, ButtonFace::Checked},
                                                      {61, ButtonFace::Hover}, {116, ButtonFace::Hover}}));
  // The pointer over the view: every face restored, the toggles drawn again, the hover parked.
  f.UnhighlightToolbars(true);
  EXPECT_EQ(f.HoverButton, kHiddenToolbarButton);
  EXPECT_EQ(f.Face(61), ButtonFace::Resting);
  EXPECT_EQ(f.Face(60), ButtonFace::Checked);
  // Without UpdateStates every face is plain and nothing is lit.
  f.UnhighlightToolbars(false);
  EXPECT_TRUE(NotResting(f).empty());
  EXPECT_EQ(f.HoverButton, -1);
}

// The restoring pass runs only while some button is lit, so a pressed face can outlive its cause
// by one redraw.
TEST(ToolbarHover, AStalePressedFaceStaysUntilTheNextRestoringPass) {
  DockedToolbars docked;
  FakeFaceHost host;
  host.pressed = {60};
  ToolbarFaces f(host);
  f.UpdateToolbarButtons();
  f.picToolbarButton_MouseMove(23);
  f.picToolbarButton_MouseDown(23);
  EXPECT_EQ(f.Face(23), ButtonFace::MouseDown);
  f.picToolbarButton_MouseUp(23);
  // After the release no button is lit (-1), so the next redraw has nothing to restore.
  EXPECT_EQ(f.HoverButton, -1);
  EXPECT_EQ(f.Face(23), ButtonFace::Resting);
  EXPECT_EQ(f.Face(60), ButtonFace::Checked);
  // A redraw now finds nothing lit: it restores nothing, so 60 keeps its face though the dot went.
  host.pressed = {};
  f.UpdateToolbarButtons();
  EXPECT_EQ(f.Face(60), ButtonFace::Checked);
  // The first redraw parked the hover on 116, so this one restores and finds 60 no longer pressed.
  f.UpdateToolbarButtons();
  EXPECT_EQ(f.Face(60), ButtonFace::Resting);
}

TEST(ToolbarHover, AClickRunsTheCommandThenLightsTheButtonOverTheNewFaces) {
  DockedToolbars docked;
  FakeFaceHost host;
  ToolbarFaces f(host);
  f.UpdateToolbarButtons();
  f.picToolbarButton_MouseMove(60);
  f.picToolbarButton_MouseDown(60);
  f.picToolbarButton_MouseUp(60);
  // The command makes the beat dotted and redraws.
  host.onCommand = [&] {
    host.pressed = {60};
    f.UpdateToolbarButtons();
  };
  host.focusFails = true;
  // The click runs the command, then asks for the focus; the focus failure must not escape the
  // click.
  EXPECT_NO_THROW(f.picToolbarButton_Click(60));
  EXPECT_EQ(host.commands, std::vector<int>{60});
  EXPECT_EQ(host.focus, 1);
  EXPECT_EQ(f.HoverButton, 60);
  // The hover is painted after the command's redraw, so 60 shows Hover, not Checked.
  EXPECT_EQ(f.Face(60), ButtonFace::Hover) << "the hover look, painted after the pressed faces";

  // The hidden button runs nothing and changes no face; only the focus moves.
  f.UpdateToolbarButtons();
  // Faces are saved after a fresh redraw, so the hidden-button click can be compared against them.
  const auto parked = f.Faces();
  f.picToolbarButton_Click(kHiddenToolbarButton);
  EXPECT_EQ(host.commands, std::vector<int>{60});
  EXPECT_EQ(f.Faces(), parked);
  EXPECT_EQ(host.focus, 2);
}

// If the pressed-buttons pass throws, the exception escapes the redraw, but the hover is already
// parked on 116 and no Checked face is drawn.
TEST(ToolbarHover, ALostCursorStopsThePressedFacesOnlyForTheRedraw) {
  DockedToolbars docked;
  FakeFaceHost host;
  host.pressed = {60};
  ToolbarFaces f(host);
  f.picToolbarButton_MouseMove(20);
  host.cursorLost = true;
  EXPECT_THROW(f.UpdateToolbarButtons(), IndexError);
  EXPECT_EQ(f.HoverButton, kHiddenToolbarButton);
  EXPECT_TRUE((NotResting(f) == std::map<int, ButtonFace>{{116, ButtonFace::Hover}}));
  // The restoring pass passes over it.
  f.picToolbarButton_MouseMove(21);
  EXPECT_EQ(f.HoverButton, 21);
}

// A button on a floating toolbar brings its container to the front on a move, but only while no
// panel is open.
TEST(ToolbarHover, AFloatingToolbarComesToTheFrontWhileNoPanelIsOpen) {
  DockedToolbars docked;
  FakeFaceHost host;
  ToolbarFaces f(host);
  f.picToolbarButton_MouseMove(1);
  EXPECT_TRUE(host.raised.empty()) << "docked";
  ToolbarDocked[0] = kFalse;
  f.picToolbarButton_MouseMove(2);
  EXPECT_EQ(host.raised, std::vector<int>{2});
  host.selectorsHidden = false;
  f.picToolbarButton_MouseMove(3);
  EXPECT_EQ(host.raised, std::vector<int>{2}) << "a panel is open";
  // The redraw's parking on the hidden button raises toolbar 5 when it floats.
  host.selectorsHidden = true;
  ToolbarDocked[5] = kFalse;
  // The redraw's parking on the hidden button counts as a move onto it, so floating toolbar 5 is
  // raised as well.
  f.UpdateToolbarButtons();
  EXPECT_EQ(host.raised, (std::vector<int>{2, kHiddenToolbarButton}));
  // Container indexes for three buttons: the hidden button is in 5, button 105 in 0, and the arrow
  // button 89 in 17.
  EXPECT_EQ(ContainerIndexOf(kHiddenToolbarButton), 5);
  EXPECT_EQ(ContainerIndexOf(105), 0);
  EXPECT_EQ(ContainerIndexOf(89), 17);
}

}  // namespace
}  // namespace fl
