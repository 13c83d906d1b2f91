#include "render/notationbeat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "common/chorddiagram.h"
#include "common/helpers.h"
#include "common/midinotes.h"
#include "document/access.h"
#include "document/errors.h"
#include "document/numbers.h"
#include "document/pitch.h"
#include "document/stringnotes.h"
#include "render/accidentals.h"
#include "render/bar.h"
#include "render/barmarks.h"
#include "render/barmetrics.h"
#include "render/effectmarks.h"
#include "render/glyphs/fingerings.h"
#include "render/glyphs/markers.h"
#include "render/glyphs/noteheads.h"
#include "render/glyphs/ties.h"
#include "render/keysignature.h"
#include "render/notegeometry.h"

namespace fl {

namespace {

// A pitch as the 16-bit value the staff places, kept at the ends of the range (far outside the staff,
// where GetNoteY gives its default place).
std::int16_t PitchForPlace(double pitch) {
  return static_cast<std::int16_t>(std::clamp(std::nearbyint(pitch), -32768.0, 32767.0));
}

bool IsDeadNoteText(std::string_view text) { return text == "x" || text == "X"; }

// The beat-mark column under a lone staff (or under the treble staff of two): stroke, fingerings,
// chord technique, tremolo bar, text, chord diagram, GoTo point, one under the other.
void DrawMarksUnderStaff(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                         std::int16_t Bar, std::int16_t Beat, const fl::Beat& beat, bool IsTreble) {
  const Document& doc = context.Doc;
  const Colour note = static_cast<Colour>(doc.Info.BodyFont.Color);
  // The column stands at the same place under a lone bass staff as under a lone treble staff, whose
  // reference lies 42 higher.
  int row = StaffHeight() + 40 + (IsTreble ? 0 : 42);
  if (beat.Stroke == 1 || beat.Stroke == 2) {
    DrawStrokeArrow(canvas, context, beat.Stroke == 1, X - 1, Y + row - 14);
    row += 15;
  }
  DrawBeatFingerings(canvas, context, X, Y + 10 * TrackAt(doc, Track).Header.StringCount + 28, Track, Bar, Beat);
  if (beat.ChordTechnique >= 1 && beat.ChordTechnique <= 3) {
    DrawChordTechnique(canvas, context, X, Y + row - 10, beat.ChordTechnique);
    row += 15;
  }
  if (IsTrue(beat.HasTremoloBar)) {
    DrawTremoloBarMark(canvas, context, X - 1, Y + row - 10, beat.TremoloBar->Shape, beat.TremoloBar->Depth);
    row += 15;
  }
  if (!beat.Text->empty()) {
    row += 10;
    SetFont(canvas, false, false, "Arial", 7, false, note);
    SetCurrentXY(canvas, X, Y + row - 22);
    canvas.Print(*beat.Text);
    row += 10;
  }
  if (IsTrue(beat.HasChord)) {
    DrawChordDiagram(canvas, X, Y + row + 6, note, note, note, note, beat.Chord);
    row += 59;
  }
  if (!beat.GotoPoint->empty()) DrawGotoPointMarker(canvas, context, X, Y + row - 4, *beat.GotoPoint);
}

}  // namespace

LedgerLines LedgerLinesFor(std::int16_t Pitch, bool UseFlats, bool IsTreble) {
  const int staffTop = IsTreble ? 0 : 42;
  const int middle = GetNoteY(Pitch, UseFlats) + 7;
  // Integer division truncates towards zero; a negative count is 0 either way.
  return {std::max(0, (middle + 1 - (staffTop + 28)) / 7), std::max(0, (staffTop - middle + 1) / 7)};
}

void DrawDeadNoteHead(Canvas& canvas, const RenderContext& context, int X, int Y) {
  SetFont(canvas, false, false, "Arial", 9, false, static_cast<Colour>(context.Doc.Info.LineColor));
  SetCurrentXY(canvas, X, Y);
  canvas.Print("x");
}

void DrawNotationNote(Canvas& canvas, const RenderContext& context, std::int16_t Track, std::int16_t Bar,
                      std::int16_t Beat, std::string_view FretText, std::int32_t Duration, int X, int Y,
                      std::int16_t String, int MinPitch, int MaxPitch, bool IsTreble, bool Shifted) {
  const Document& doc = context.Doc;
  const std::optional<double> pitch =
      IsNumberText(FretText) ? NotePitchValue(doc, Track, Bar, Beat, String) : std::nullopt;
  const bool dead = !pitch && IsDeadNoteText(FretText);
  if (pitch ? *pitch < MinPitch : !dead) return;

  const bool flats = KeyUsesFlats(doc, Track, Bar);
  const Colour noteColour = static_cast<Colour>(doc.Info.BodyFont.Color);
  const Colour lineColour = static_cast<Colour>(doc.Info.LineColor);
  const EditState& edit = context.Edit;

  // A dead note stands where its open string (with the tuning, without the capo) would be written.
  std::int16_t open = 0;
  if (dead) {
    try {
      open = GetOpenStringNote(doc, Track, String).value_or(0);
    } catch (const OverflowError&) {
      open = 0;  // a tuning offset no instrument has: the default place
    }
  }
  const int noteY = pitch ? GetNoteY(PitchForPlace(*pitch), flats) + 4 : GetNoteY(open, flats);

  if (dead) {
    DrawDeadNoteHead(canvas, context, X, Y + noteY);
  } else {
    const bool atCursor = edit.CursorInTab == 1 && Track == edit.CursorTrack && Bar == edit.CursorBar &&
                          Beat == edit.CursorBeat && String == edit.CursorString;
    const std::int32_t length = DurationCodeTo64ths(Duration);
    DrawNoteHead(canvas, X, Y + noteY, length == 64 || length == 32, atCursor ? kSysHighlight : noteColour);

    // An unshifted head carries its sign on its left; a head moved right carries it on its right.
    const int accidentalX = Shifted ? X + 9 : X - 6;
    const double whole = std::trunc(*pitch);
    const int test = static_cast<int>(std::clamp(whole, -32768.0, 32767.0));
    if (IsSharpNote(FormatNumber(*pitch))) {
      if (BlackNoteNeedsAccidental(doc, Beat, Bar, Track, test)) {
        if (flats) {
          DrawAccidental(canvas, accidentalX, Y + noteY - 5, kAccidentalFlat, noteColour);
        } else {
          DrawAccidental(canvas, accidentalX, Y + noteY - 6, kAccidentalSharp, noteColour);
        }
      }
    } else if (NaturalNoteNeedsNaturalSign(doc, Beat, Bar, Track, test)) {
      DrawAccidental(canvas, accidentalX, Y + noteY - 6, kAccidentalNatural, noteColour);
    }
  }

  // The ledger lines follow the chord's lowest and highest note on this staff, so every head of a
  // chord draws the whole set beside itself.
  std::int16_t lowest = open, highest = open;
  bool ledgers = true;
  if (!dead) {
    try {
      lowest = BeatLowestPitch(doc, Track, Bar, Beat, static_cast<std::int16_t>(std::clamp(MinPitch, -32768, 32767)));
      highest = BeatHighestPitch(doc, Track, Bar, Beat, static_cast<std::int16_t>(std::clamp(MaxPitch, -32768, 32767)));
    } catch (const OverflowError&) {
      ledgers = false;  // a fret text far beyond any instrument somewhere in the chord: no lines to follow
    }
  }
  if (ledgers) {
    const int staffTop = IsTreble ? 0 : 42;
    DrawLedgerLinesBelow(LedgerLinesFor(lowest, flats, IsTreble).Below, canvas, context, X - 2, Y + 35 + staffTop);
    DrawLedgerLinesAbove(LedgerLinesFor(highest, flats, IsTreble).Above - 1, canvas, context, X - 2, Y + staffTop);
  }

  if (IsTrue(BeatAt(doc, Track, Bar, Beat).Dotted)) {
    canvas.Line(X + 9, Y + noteY + 2, X + 10, Y + noteY + 3, lineColour, LineForm::FilledBox);
  }
}

void DrawNotationBeat(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                      std::int16_t Bar, std::int16_t Beat, int MinPitch, int MaxPitch, bool IsTreble) {
  const Document& doc = context.Doc;
  const fl::Track& track = TrackAt(doc, Track);
  const fl::Beat& beat = BeatAt(doc, Track, Bar, Beat);
  const EditState& edit = context.Edit;
  const bool bothStaves = IsTrue(track.ShowTreble) && IsTrue(track.ShowBass);

  // The notation cursor: a box around the place of its row, yellow on a black key. With two staves
  // the row's pitch (without the capo) chooses the staff.
  if (edit.CursorInTab == 0 && Track == edit.CursorTrack && Bar == edit.CursorBar && Beat == edit.CursorBeat &&
      (!bothStaves || (IsTreble ? edit.CursorDrumRow > 47 : edit.CursorDrumRow <= 47))) {
    const int row = edit.CursorDrumRow + track.Header.Capo;
    const std::int16_t place = static_cast<std::int16_t>(std::clamp(row, -32768, 32767));
    const int top = Y + GetNoteY(place, KeyUsesFlats(doc, Track, Bar));
    if (IsSharpNote(std::to_string(row))) {
      DrawHighlightBoxYellow(canvas, context, X - 3, top + 3, 14, 8);
    } else {
      DrawHighlightBox(canvas, context, X - 3, top + 3, 14, 8);
    }
  }

  const int spacing = DrawnBeatSpacing(context, Track, Bar);
  const int strings = TabLineCount(track);
  bool shifted = false;
  for (int s = 0; s < strings; ++s) {
    const auto string = static_cast<std::int16_t>(s);
    const Note& note = beat.Notes[static_cast<std::size_t>(s)];
    const std::optional<double> fret = ParseNumber(note.Fret);
    if (!fret) {
      DrawNotationNote(canvas, context, Track, Bar, Beat, note.Fret, beat.Duration, X, Y, string, MinPitch, MaxPitch,
                       IsTreble, shifted);
      if (IsTrue(note.Tie)) DrawTie(canvas, context, X, Y, spacing - 14);
      continue;
    }
    const double standard = *fret + kStringBaseNotes[s];
    const double pitch = NotePitchValue(doc, Track, Bar, Beat, string).value_or(0);
    if (standard >= 45 && standard <= 51) {
      // The band round the split between the staves: such a head never moves and ends the run.
      shifted = false;
    } else if (BeatHasPitchOnOtherString(doc, string, Track, Bar, Beat, pitch) ||
               BeatHasPitch(doc, Track, Bar, Beat, pitch - 2) || BeatHasPitch(doc, Track, Bar, Beat, pitch + 2) ||
               BeatHasPitch(doc, Track, Bar, Beat, pitch - 1) || BeatHasPitch(doc, Track, Bar, Beat, pitch + 1)) {
      shifted = !shifted;
    }
    // A note of the other staff draws nothing here but has taken its part in the alternation.
    if (pitch >= MinPitch && pitch <= MaxPitch) {
      DrawNotationNote(canvas, context, Track, Bar, Beat, note.Fret, beat.Duration, shifted ? X + 6 : X, Y, string,
                       MinPitch, MaxPitch, IsTreble, shifted);
    }
  }

  if ((!bothStaves || IsTreble) && !IsTrue(track.ShowTab)) {
    DrawMarksUnderStaff(canvas, context, X, Y, Track, Bar, Beat, beat, IsTreble);
  }
}

}  // namespace fl
