/*
 * Derives the menu and toolbar state of the main window from the note and beat under the cursor.
 * UpdateMenuChecks first sets the check marks, then enables or disables the commands according to
 * the note's fret, the beat's contents and whether the track is percussion. PressedToolbarButtons
 * returns the numbers of the toggle buttons to show pressed. EnableMenus locks almost every
 * command while playback runs. All changes go through CommandControls, by control name or button
 * number.
 */
#include "mainwindow/core/commandstate.h"

#include "document/access.h"
#include "document/notequeries.h"

namespace fl {
namespace command_state {

void SetButtons(CommandControls& c, int first, int last, bool enabled) {
  // The range is inclusive at both ends, so 10 to 17 covers eight buttons.
  for (int k = first; k <= last; ++k) c.SetButtonEnabled(k, enabled);
}

// The note buttons that stay usable on a percussion track: tie, the eight dynamics, let ring.
void SetKeptNoteButtons(CommandControls& c, bool enabled) {
  c.SetButtonEnabled(45, enabled);
  SetButtons(c, 10, 17, enabled);
  c.SetButtonEnabled(23, enabled);
}

// The buttons for pitched notes: accentuate, harmonics, techniques, trill, grace note, bend,
// tremolo bar, the finger panels, the string shifts and the semitone steps.
void SetPitchedNoteButtons(CommandControls& c, bool enabled) {
  SetButtons(c, 24, 41, enabled);
  SetButtons(c, 112, 115, enabled);
  SetButtons(c, 46, 51, enabled);
}

constexpr std::string_view kNotForPercussion[] = {
    "mnuNoteEffectsAccentuate", "mnuNoteEffectsHarmonic", "mnuNoteEffectsTechnique", "mnuNoteLHF",
    "mnuNoteRHF",               "mnuNoteUp",              "mnuNoteDown",             "mnuNoteShiftUp",
    "mnuNoteShiftDown",         "mnuChordTechnique",      "mnuChordUpStroke",        "mnuChordDownStroke",
    "mnuChordChord",            "mnuOperationsBatchMute"};

constexpr std::string_view kPlaybackLockedMenus[] = {"mnuFile", "mnuEdit",  "MnuView", "mnuNote",
                                                     "mnuChord", "mnuBar",  "mnuTrack", "mnuGo",
                                                     "mnuOperations", "mnuTools"};
constexpr std::string_view kSoundPlayItems[] = {"mnuSoundPlayBar", "mnuSoundPlayFromHere", "mnuSoundPlayFromStart",
                                                "mnuSoundSpeedTraining"};

// "Check it when the field is True" looks for the stored True; "takes the field's value" takes any
// value but 0 as a mark.
bool HoldsTrue(TruthValue v) { return v == kTrue; }

// Clears an array and checks the member that Value names (value First is member 0), when there is one.
void CheckMemberOf(CommandControls& c, std::string_view array, std::int32_t value, std::int32_t first, int count) {
  c.UncheckAll(array);
  // Example: harmonic 3 with First 1 checks member 2. Value 0, or any value past First + count -
  // 1, leaves every member unchecked.
  if (value >= first && value < first + count) c.SetItemChecked(array, static_cast<int>(value - first), true);
}

void CheckWhenTrue(CommandControls& c, std::string_view control, TruthValue v) {
  // Clearing first means a stored value other than True ends up unchecked.
  c.SetChecked(control, false);
  if (HoldsTrue(v)) c.SetChecked(control, true);
}

void CheckWhen(CommandControls& c, std::string_view control, bool holds) {
  c.SetChecked(control, false);
  if (holds) c.SetChecked(control, true);
}

void CheckItemOf(CommandControls& c, std::string_view array, int member) {
  c.UncheckAll(array);
  if (member >= 0) c.SetItemChecked(array, member, true);
}

// Adds button first + i for the value of each i in values that equals field.
template <std::size_t N>
void PressWhereEqual(std::vector<int>& out, const int (&buttons)[N], const std::int32_t (&values)[N],
                     std::int32_t field) {
  for (std::size_t i = 0; i < N; ++i) {
    // The buttons and values arrays pair up by position. Several buttons can be added if the same
    // value appears more than once.
    if (values[i] == field) out.push_back(buttons[i]);
  }
}

}  // namespace command_state

void EnableNoteCommands(CommandControls& c, bool Enabled, bool IsPercussion) {
  using namespace command_state;
  // On a percussion track, the link-note item is left as it was, so its enabled state stays
  // whatever it last was.
  if (!IsPercussion) c.SetEnabled("mnuNoteLinkNote", Enabled);
  c.EnableItems("mnuNoteVolumes", Enabled);
  c.SetEnabled("mnuNoteEffects", Enabled);
  SetKeptNoteButtons(c, Enabled);
  // Pitched-note buttons are enabled only when the track is not percussion and Enabled is true.
  // The kept buttons follow Enabled alone.
  SetPitchedNoteButtons(c, Enabled && !IsPercussion);
}

void EnableBeatCommands(CommandControls& c, bool Enabled, bool IsPercussion) {
  command_state::SetButtons(c, 62, 69, Enabled && !IsPercussion);
}

void SetPercussionCommandState(CommandControls& c, bool IsPercussion) {
  for (std::string_view item : command_state::kNotForPercussion) c.SetEnabled(item, !IsPercussion);
}

void EnableMenus(CommandControls& c, bool Enabled) {
  using namespace command_state;
  // Locking the menus also disables their items, apart from the Sound menu's play items, which are
  // disabled one by one.
  for (std::string_view menu : kPlaybackLockedMenus) c.SetEnabled(menu, Enabled);
  for (std::string_view item : kSoundPlayItems) c.SetEnabled(item, Enabled);
  // The Sound menu itself stays open, so that Stop can be reached.
  c.SetEnabled("mnuSoundStop", true);
  c.SetEnabled("mnuWebsites", Enabled);
  c.SetEnabled("mnuHelp", Enabled);
  // Button 21 stays enabled whether Enabled is true or false. Every other button from 0 to 116
  // follows Enabled.
  for (int k = 0; k <= 116; ++k) c.SetButtonEnabled(k, k == 21 || Enabled);
}

bool FollowsCommandState(std::string_view control) {
  using namespace command_state;
  // These are the controls whose enabled state EnableNoteCommands and SetPercussionCommandState
  // manage.
  if (control == "mnuNoteLinkNote" || control == "mnuNoteEffects" || control == "mnuNoteVolumes") return true;
  for (std::string_view item : kNotForPercussion) {
    if (item == control) return true;
  }
  return false;
}

int VolumeMenuItem(std::int32_t Volume) {
  // Example: volume 0 is item 3, volume 3 is item 0, and volume 4 is item 4. Any volume outside 0
  // to 7 gives -1, which leaves no item checked.
  constexpr int kItemOfVolume[8] = {3, 2, 1, 0, 4, 5, 6, 7};
  return Volume >= 0 && Volume < 8 ? kItemOfVolume[Volume] : -1;
}

int TechniqueMenuItem(std::int32_t Technique) {
  // Technique 5 has no item; the two slide-into items stand in the order down (10), up (9).
  constexpr int kItemOfTechnique[12] = {-1, 0, 1, 2, 3, -1, 4, 5, 6, 8, 7, 9};
  // Example: technique 9 is item 8 and technique 10 is item 7. Technique 5, or any value out of
  // range, gives -1.
  return Technique >= 0 && Technique < 12 ? kItemOfTechnique[Technique] : -1;
}

void UpdateMenuChecks(CommandControls& c, const Document& doc, const EditState& edit) {
  using namespace command_state;
  const Track& track = TrackAt(doc, edit.CursorTrack);
  const Beat& beat = BeatAt(doc, edit.CursorTrack, edit.CursorBar, edit.CursorBeat);
  // The cursor string is checked before it indexes the beat's Notes.
  CheckStringIndex(edit.CursorString);
  const Note& note = beat.Notes[static_cast<std::size_t>(edit.CursorString)];

  CheckItemOf(c, "mnuNoteVolumes", VolumeMenuItem(note.Volume));
  CheckWhenTrue(c, "mnuNoteEffectsGhostNote", note.Ghost);
  CheckWhenTrue(c, "mnuNoteEffectsLetRing", note.LetRing);
  c.SetChecked("mnuNoteLinkNote", IsTrue(note.Tie));
  c.UncheckAll("mnuChordXTuplets");
  // A tuplet kind outside 0 to 8 leaves every tuplet item unchecked.
  if (HoldsTrue(beat.IsTuplet) && beat.TupletKind >= 0 && beat.TupletKind <= 8) {
    c.SetItemChecked("mnuChordXTuplets", static_cast<int>(beat.TupletKind), true);
  }
  c.SetChecked("mnuChordDotted", IsTrue(beat.Dotted));

  const BarInfo& info = BarInfoAt(doc, edit.CursorBar);
  c.SetChecked("mnuBarRepeatOpen", IsTrue(info.RepeatOpen));
  // The close-repeat item is checked whenever the repeat count is above 0, not only for one value.
  CheckWhen(c, "mnuBarRepeatClose", info.RepeatCount > 0);

  const bool percussion = IsTrue(track.IsPercussion);
  // On a percussion track, the pitched items keep their old check marks. SetPercussionCommandState
  // disables them further down.
  if (!percussion) {
    CheckWhenTrue(c, "mnuNoteEffectsAccentuate", note.Accent);
    CheckMemberOf(c, "mnuNoteEffectsHarmonics", note.Harmonic, 1, 7);
    CheckItemOf(c, "mnuNoteEffectsTechniques", TechniqueMenuItem(note.Technique));
    c.SetChecked("mnuNoteEffectsTrill", IsTrue(note.HasTrill));
    c.SetChecked("mnuNoteEffectsBend", IsTrue(note.HasBend));
    c.SetChecked("mnuNoteEffectsGrace", IsTrue(note.HasGrace));
    CheckMemberOf(c, "mnuNoteLHFS", note.LeftFinger, 1, 5);
    CheckMemberOf(c, "mnuNoteRHFS", note.RightFinger, 1, 5);
    CheckMemberOf(c, "mnuChordTechniques", beat.ChordTechnique, 1, 7);
    c.SetChecked("mnuChordTechniqueTremBar", IsTrue(beat.HasTremoloBar));
    c.SetChecked("mnuChordUpStroke", false);
    c.SetChecked("mnuChordDownStroke", false);
    // A stroke value other than 1 or 2 leaves both stroke items unchecked.
    if (beat.Stroke == 1) c.SetChecked("mnuChordUpStroke", true);
    if (beat.Stroke == 2) c.SetChecked("mnuChordDownStroke", true);
  }

  // Note commands are enabled only when the cursor note has a fret text. Beat commands are enabled
  // only when the beat is not empty. The percussion lock runs last, so it overrides the menu items
  // set before it.
  EnableNoteCommands(c, !note.Fret.empty(), percussion);
  EnableBeatCommands(c, !BeatIsEmpty(doc, edit.CursorTrack, edit.CursorBar, edit.CursorBeat), percussion);
  SetPercussionCommandState(c, percussion);
}

std::vector<int> PressedToolbarButtons(const Document& doc, const EditState& edit, bool PianoVisible,
                                       bool FretboardVisible) {
  using command_state::PressWhereEqual;
  const Beat& beat = BeatAt(doc, edit.CursorTrack, edit.CursorBar, edit.CursorBeat);
  CheckStringIndex(edit.CursorString);
  const Note& note = beat.Notes[static_cast<std::size_t>(edit.CursorString)];

  std::vector<int> out;
  const auto press = [&out](int button, bool holds) {
    if (holds) out.push_back(button);
  };
  // Only buttons that should look pressed are returned. The caller treats every other toggle
  // button as released.
  press(112, IsTrue(note.HasTrill));
  press(113, IsTrue(note.HasGrace));
  press(114, IsTrue(note.HasBend));
  press(7, PianoVisible);
  press(6, FretboardVisible);
  press(59, IsTrue(beat.IsTuplet));
  press(60, IsTrue(beat.Dotted));
  PressWhereEqual(out, {25, 26, 27, 28, 29, 30, 31}, {1, 2, 3, 4, 5, 6, 7}, note.Harmonic);
  press(23, IsTrue(note.LetRing));
  press(24, IsTrue(note.Accent));
  PressWhereEqual(out, {52, 53, 54, 55, 56, 57, 58}, {0, 1, 2, 3, 4, 5, 6}, beat.Duration);
  PressWhereEqual(out, {62, 63}, {1, 2}, beat.Stroke);
  PressWhereEqual(out, {64, 65, 66, 67, 68, 69}, {1, 2, 3, 4, 5, 6}, beat.ChordTechnique);
  press(115, IsTrue(beat.HasTremoloBar));
  // Buttons 39 and 40 go with the values their own commands write: slide into down, then up.
  PressWhereEqual(out, {32, 33, 34, 35, 36, 37, 38, 39, 40, 41}, {1, 2, 3, 4, 6, 7, 8, 10, 9, 11}, note.Technique);
  press(45, IsTrue(note.Tie));
  if (IsTrue(beat.IsTuplet)) {
    // Tuplet-kind buttons are pressed only when the beat is a tuplet, so a leftover kind on an
    // ordinary beat shows nothing.
    PressWhereEqual(out, {93, 94, 95, 96, 97, 98, 99, 100, 101}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, beat.TupletKind);
  }
  // The left-finger buttons run in reverse: finger 1 presses button 106, and finger 5 presses
  // button 102.
  PressWhereEqual(out, {106, 105, 104, 103, 102}, {1, 2, 3, 4, 5}, note.LeftFinger);
  PressWhereEqual(out, {107, 108, 109, 110, 111}, {1, 2, 3, 4, 5}, note.RightFinger);
  // Example: volume 0 presses button 14, and volume 7 presses button 10.
  PressWhereEqual(out, {10, 11, 12, 13, 14, 15, 16, 17}, {7, 6, 5, 4, 0, 1, 2, 3}, note.Volume);
  press(19, IsTrue(note.Ghost));
  return out;
}

}  // namespace fl
