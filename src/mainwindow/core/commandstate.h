#pragma once
// The command state of the main window as it follows the song position under the cursor and
// playback: which menu items and toolbar buttons can be used, which menu items carry a check mark,
// and which toolbar buttons show their pressed face.
//
// None of it keeps state: each procedure writes the controls through CommandControls, and whichever
// ran last decides (the per-cursor pass of every redraw, the playback switch).
#include <cstdint>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/editstate.h"

namespace fl {

// The window's menu items and toolbar buttons, by control name and button index.
class CommandControls {
 public:
  virtual ~CommandControls() = default;
  // A menu of the menu bar, a submenu or an item.
  virtual void SetEnabled(std::string_view control, bool Enabled) = 0;
  // Every member of a menu-item array.
  virtual void EnableItems(std::string_view array, bool Enabled) = 0;
  virtual void SetButtonEnabled(int Button, bool Enabled) = 0;
  virtual void SetChecked(std::string_view control, bool Checked) = 0;
  virtual void SetItemChecked(std::string_view array, int Index, bool Checked) = 0;
  // Every member of a menu-item array unchecked.
  virtual void UncheckAll(std::string_view array) = 0;
};

// ---- enabled state ----

// The items and buttons that need a note with a fret text; Enabled is whether the cursor note has
// one. On a percussion track the pitched-note buttons are disabled whatever Enabled says.
void EnableNoteCommands(CommandControls& c, bool Enabled, bool IsPercussion);
// The beat buttons (strokes, chord techniques): Enabled when the cursor beat holds a note;
// disabled on a percussion track.
void EnableBeatCommands(CommandControls& c, bool Enabled, bool IsPercussion);
// The menu items that do not apply to a percussion track.
void SetPercussionCommandState(CommandControls& c, bool IsPercussion);
// While a song plays (Enabled false) only the Sound menu, its Stop item and the Stop button 21
// can be used; afterwards every menu and button is enabled again.
void EnableMenus(CommandControls& c, bool Enabled);

// Whether the procedures above write the item's enabled state (so that it says nothing of whether
// its command can run).
bool FollowsCommandState(std::string_view control);

// ---- check marks ----

// Sets the check marks of the Note, Chord and Bar menus from the note, beat and bar under the
// cursor, then runs the three enabled-state procedures in the order note, beat, percussion. On a
// percussion track the marks of pitched-note effects, fingers, chord techniques and strokes keep
// what the last pass on another track left.
//
// An index outside the song raises IndexError: the cursor's track, bar, beat or string before any
// mark changes; the cursor bar's BarInfo after the marks of the note and beat are set. Nothing
// after the failing access runs.
void UpdateMenuChecks(CommandControls& c, const Document& doc, const EditState& edit);

// The menu item of each value an item array stands for: member index of the value, -1 for none.
int VolumeMenuItem(std::int32_t Volume);        // mnuNoteVolumes: FFF 0 .. MF 3 .. PPP 7
int TechniqueMenuItem(std::int32_t Technique);  // mnuNoteEffectsTechniques

// ---- pressed faces ----

// The toolbar buttons whose property holds at the cursor, in the order their faces are drawn. The
// piano and fretboard buttons follow the panels shown. An index outside the song raises IndexError
// before any button is named.
std::vector<int> PressedToolbarButtons(const Document& doc, const EditState& edit, bool PianoVisible,
                                       bool FretboardVisible);

}  // namespace fl
