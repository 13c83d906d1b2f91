#pragma once
// The note-effect editors: what the trill, grace-note, bend and tremolo-bar dialogs do to the song.
// Each edits the cursor position of the song in place: the trill, grace-note and bend dialogs the
// note of the cursor string in the cursor beat, the tremolo-bar dialog the cursor beat. The windows
// (src/dialogs) hold the controls and hand their state to these classes; the handlers carry the
// windows' names.
//
// A dialog shows what the position carries, whether the effect is switched on or not, so that a
// cleared effect comes back with its old values. OK switches the dialog's effect on; the trill,
// grace-note and bend dialogs switch the two other note effects and the note technique off (their
// records keep their values), the tremolo bar the beat's chord technique. Clear switches only the
// dialog's own effect off and keeps its record. OK and Clear lay the view out anew and redraw.
//
// The edit lock and the undo step are the opening command's: it asks the lock before the dialog
// opens and keeps one step when the dialog changed the song (EditCommands). So Play, which writes
// the effect before it auditions, followed by Cancel, which puts the saved beat back, leaves no step.
//
// A cursor that names no beat or note makes a handler write nothing; the opening commands do not
// open a dialog on such a cursor.
#include <array>
#include <cstdint>

#include "document/beat.h"
#include "editing/curveeditor.h"
#include "editing/editcommands.h"
#include "editing/keyboardentry.h"

namespace fl {

// What the editors work with: the commands (the song, the cursor, the redraw, the engine, the
// audition of the cursor beat) and the key dispatcher, which the Play buttons send the audition key.
struct EffectEditorServices {
  EditCommands& Commands;
  KeyboardEntry& Keys;
};

// ---- kvex_frmTrill ----

// The trill dialog's controls: the fret box and the period buttons (one of them always chosen).
struct TrillControls {
  std::int16_t valBox1 = 1;
  int optTrillPeriod = 0;  // 0 eighth, 1 sixteenth, 2 thirty-second
  bool operator==(const TrillControls&) const = default;
};

class TrillEditor {
 public:
  explicit TrillEditor(EffectEditorServices services) : s_(services) {}

  // The controls for the cursor note, from the design values. A cursor on no string (-1) is put on
  // string 0 first, and stays there whatever closes the dialog.
  TrillControls Form_Load();
  // OK: the trill on, bend, grace note and technique off, the view laid out and drawn, and the
  // whole cursor beat sounded once (everything silenced first; the stop comes after twice its
  // length, as for every audition).
  void Command1_Click(const TrillControls& controls);
  // Clear: the trill off, its fret and period kept; laid out and drawn; nothing sounds.
  void Command3_Click();

 private:
  EffectEditorServices s_;
};

// ---- kvex_frmGraceNote ----

// The dynamic code (Note.Volume's) of each optDynamic button, and the button of each code: the
// buttons run from fff (index 0) to ppp (index 7).
inline constexpr std::array<std::int32_t, 8> kGraceDynamicOfButton = {3, 2, 1, 0, 4, 5, 6, 7};

// The grace-note dialog's controls; -1 where a group has no chosen button.
struct GraceNoteControls {
  bool chkDeadNote = false;
  std::int16_t valBox1 = 1;
  int optDuration = -1;   // 0 sixteenth, 1 thirty-second, 2 sixty-fourth
  int optDynamic = 3;     // the mf button
  int optTransition = 0;  // 0 none, 1 slide, 2 bend, 3 hammer-on or pull-off
  bool operator==(const GraceNoteControls&) const = default;
};

class GraceNoteEditor {
 public:
  explicit GraceNoteEditor(EffectEditorServices services) : s_(services) {}

  // The controls for the cursor note's grace-note record, from the design values: a dead grace note
  // ticks Dead Note; else the fret is the record's, or the note's own when the record has none, 0
  // when that is no number. A code outside its group chooses no button, so the group keeps its
  // design choice.
  GraceNoteControls Form_Load();
  // OK: the grace note on with the controls' fret ("x" when dead), length, dynamic and transition
  // (a group with no chosen button leaves its field); bend, trill and technique off; laid out and
  // drawn. Plays nothing.
  void Command1_Click(const GraceNoteControls& controls);
  // Clear: the grace note off, its record kept; laid out and drawn.
  void Command3_Click();

 private:
  EffectEditorServices s_;
};

// The fret the grace-note dialog proposes for a fret text: its number rounded to a whole one
// (halves to even); 0 for a text that is no number or lies beyond the 16-bit range.
std::int16_t ProposedGraceFret(const std::string& FretText);

// ---- kvex_frmBend ----

class BendEditor {
 public:
  explicit BendEditor(EffectEditorServices services) : s_(services) {}

  CurveEditor Curve{CurveKind::Bend};
  // The cursor beat as it was when the dialog loaded; Cancel puts it back. A load that found no
  // cursor note keeps none, and Cancel then leaves the beat alone.
  Beat SavedBeat;

  // Selects the stored amount's entry and shape's button (which builds and draws their preset), keeps
  // the beat, then shows the stored curve. An amount or shape the lists do not have selects nothing.
  void Form_Load();
  void Command1_Click();  // OK: the write-back, laid out and drawn
  void Command2_Click();  // Cancel: the saved beat back; no redraw
  void Command3_Click();  // Clear: the bend off, curve, shape and amount kept; laid out and drawn
  // Play: the bend being stepped on the first bend timer stops, the write-back, then the audition
  // key; the dialog stays open.
  void Command4_Click();

 private:
  void WriteBack();
  EffectEditorServices s_;
  bool saved_ = false;  // SavedBeat holds the beat of the loading
};

// ---- kvex_frmTremolo ----

class TremoloBarEditor {
 public:
  explicit TremoloBarEditor(EffectEditorServices services) : s_(services) {}

  CurveEditor Curve{CurveKind::TremoloBar};
  Beat SavedBeat;

  // Keeps the beat, selects the depth entry of the stored depth text (which builds and draws its
  // preset; a text not in the list selects nothing), selects the stored shape's button without a
  // preset, then shows the stored curve.
  void Form_Load();
  // OK: curve, shape, presence and depth written ("½" when no depth is selected, which selects
  // it), the chord technique cleared, laid out and drawn.
  void Command1_Click();
  void Command2_Click();  // Cancel: the saved beat back; no redraw
  void Command3_Click();  // Clear: the tremolo bar off, its values kept; laid out and drawn
  // Play: the first tremolo-bar timer stops, OK's writing but for the chord technique, then the
  // audition key; the dialog stays open.
  void Command4_Click();

 private:
  void WriteCurve();
  EffectEditorServices s_;
  bool saved_ = false;  // SavedBeat holds the beat of the loading
};

}  // namespace fl
