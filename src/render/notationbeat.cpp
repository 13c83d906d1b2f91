#include "render/notationbeat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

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
#include "render/barframe.h"
#include "render/barmarks.h"
#include "render/barmetrics.h"
#include "render/effectmarks.h"
#include "render/glyphs/fingerings.h"
#include "render/glyphs/markers.h"
#include "render/glyphs/noteheads.h"
#include "render/glyphs/ties.h"
#include "render/keysignature.h"
#include "render/notegeometry.h"
#include "render/rhythm/barrhythm.h"
#include "render/rhythm/beamgroups.h"
#include "render/rhythm/notationrhythm.h"
#include "render/tiednotes.h"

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

namespace {

constexpr int kSideStep = 7;     // a head beside the stem stands one head width over
constexpr int kColumnStep = 6;   // one column of accidentals
constexpr int kAccidentalGap = 6;  // from the leftmost head to the first column's left edge

// The rows an accidental glyph covers, from its top (sharp 16 rows, flat 10, natural 17).
int AccidentalHeight(int kind) { return kind == kAccidentalFlat ? 10 : kind == kAccidentalSharp ? 16 : 17; }

// The accidental a fretted note of the beat needs, and where its glyph's top stands from the head's.
void ChooseAccidental(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, double pitch,
                      bool flats, ChordHead& head) {
  const double whole = std::trunc(pitch);
  const int test = static_cast<int>(std::clamp(whole, -32768.0, 32767.0));
  if (IsSharpNote(FormatNumber(pitch))) {
    if (BlackNoteNeedsAccidental(doc, Beat, Bar, Track, test)) {
      head.Accidental = flats ? kAccidentalFlat : kAccidentalSharp;
      head.AccidentalDY = flats ? -5 : -6;
    }
  } else if (NaturalNoteNeedsNaturalSign(doc, Beat, Bar, Track, test)) {
    head.Accidental = kAccidentalNatural;
    head.AccidentalDY = -6;
  }
}

// The stem direction of a beat on a staff, from the bar renderer's frame or worked out afresh.
bool StemsDownAt(const RenderContext& context, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, int MinPitch,
                 int MaxPitch, bool IsTreble) {
  const BarFrame* frame = context.Frame;
  if (frame && frame->Track == Track && frame->Bar == Bar) {
    const std::vector<bool>& down = frame->StemsDown[IsTreble ? 0 : 1];
    if (Beat >= 0 && static_cast<std::size_t>(Beat) < down.size()) return down[static_cast<std::size_t>(Beat)];
  }
  const BarRhythm bar(context.Doc, Track, Bar, BarRhythm::kPitches);
  const std::vector<bool> down = NotationStemsDown(bar, ScanBeamGroups(bar), MinPitch, MaxPitch, IsTreble);
  return Beat >= 0 && static_cast<std::size_t>(Beat) < down.size() && down[static_cast<std::size_t>(Beat)];
}

// The heads of the chord that are notes (not dead notes), lowest first.
int SortedNotes(const NotationChord& chord, std::array<int, kMaxStrings>& order) {
  int n = 0;
  for (int i = 0; i < chord.Count; ++i) {
    if (!chord.Heads[static_cast<std::size_t>(i)].Dead) order[static_cast<std::size_t>(n++)] = i;
  }
  std::sort(order.begin(), order.begin() + n, [&](int a, int b) {
    const ChordHead& x = chord.Heads[static_cast<std::size_t>(a)];
    const ChordHead& y = chord.Heads[static_cast<std::size_t>(b)];
    return x.Step != y.Step ? x.Step < y.Step : x.Place != y.Place ? x.Place < y.Place : x.String > y.String;
  });
  return n;
}

const ChordHead* HeadOfString(const NotationChord& chord, std::int16_t String) {
  for (int i = 0; i < chord.Count; ++i) {
    if (chord.Heads[static_cast<std::size_t>(i)].String == String) return &chord.Heads[static_cast<std::size_t>(i)];
  }
  return nullptr;
}

}  // namespace

NotationChord LayOutNotationChord(const RenderContext& context, std::int16_t Track, std::int16_t Bar,
                                  std::int16_t Beat, int MinPitch, int MaxPitch, bool IsTreble, int OnlyString) {
  const Document& doc = context.Doc;
  const fl::Track& track = TrackAt(doc, Track);
  const fl::Beat& beat = BeatAt(doc, Track, Bar, Beat);
  const bool flats = KeyUsesFlats(doc, Track, Bar);
  NotationChord chord;
  const int strings = TabLineCount(track);
  for (int s = 0; s < strings; ++s) {
    if (OnlyString >= 0 && s != OnlyString) continue;
    const auto string = static_cast<std::int16_t>(s);
    const std::string& fret = beat.Notes[static_cast<std::size_t>(s)].Fret;
    ChordHead head;
    head.String = string;
    std::optional<double> pitch;
    if (IsNumberText(fret)) {
      pitch = NotePitchValue(doc, Track, Bar, Beat, string);
    } else if (IsDeadNoteText(fret)) {
      // A dead note stands where its open string (with the tuning, without the capo) would be
      // written, on every staff.
      std::int16_t open = 0;
      try {
        open = GetOpenStringNote(doc, Track, string).value_or(0);
      } catch (const OverflowError&) {
        open = 0;  // a tuning offset no instrument has: the default place
      }
      head.Dead = true;
      head.Place = open;
      head.NoteY = GetNoteY(open, flats);
      chord.Heads[static_cast<std::size_t>(chord.Count++)] = head;
      continue;
    } else if (fret.empty()) {
      pitch = TiedIntoPitch(doc, Track, Bar, Beat, string);
      head.Tied = pitch.has_value();
    }
    if (!pitch || *pitch < MinPitch || *pitch > MaxPitch) continue;
    head.Pitch = *pitch;
    head.Place = PitchForPlace(*pitch);
    head.Step = StaffStep(head.Place, flats);
    head.NoteY = GetNoteY(head.Place, flats) + 4;
    // A tied note keeps the accidental of the note it continues: it shows none of its own.
    if (!head.Tied) ChooseAccidental(doc, Track, Bar, Beat, *pitch, flats, head);
    chord.Heads[static_cast<std::size_t>(chord.Count++)] = head;
  }

  std::array<int, kMaxStrings> order{};
  const int notes = SortedNotes(chord, order);
  bool seconds = false;
  for (int k = 1; k < notes; ++k) {
    seconds = seconds || chord.Heads[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])].Step -
                                 chord.Heads[static_cast<std::size_t>(order[static_cast<std::size_t>(k - 1)])].Step <=
                             1;
  }
  bool ties = false;
  for (int k = 0; k < notes && !ties; ++k) {
    const ChordHead& h = chord.Heads[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
    ties = IsTrue(beat.Notes[static_cast<std::size_t>(h.String)].Tie) || h.Tied;
  }
  // Only a chord with seconds or ties needs to know which way its stem goes.
  if (notes > 0 && (seconds || ties)) {
    chord.StemsDown = StemsDownAt(context, Track, Bar, Beat, MinPitch, MaxPitch, IsTreble);
  }

  if (seconds) {
    // Of two heads a second apart the higher stands right of the other: with the stem up the lowest
    // of a cluster keeps its place left of the stem and the next one goes right of it, with the stem
    // down the highest keeps its place right of the stem and the next one goes left of it, and so on
    // alternately through the cluster.
    const int dx = chord.StemsDown ? -kSideStep : kSideStep;
    bool beside = false;
    for (int j = 0; j < notes; ++j) {
      const int k = chord.StemsDown ? notes - 1 - j : j;
      const int kBefore = chord.StemsDown ? k + 1 : k - 1;
      ChordHead& h = chord.Heads[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
      const bool inCluster =
          j > 0 &&
          std::abs(h.Step - chord.Heads[static_cast<std::size_t>(order[static_cast<std::size_t>(kBefore)])].Step) <= 1;
      beside = inCluster && !beside;
      h.DX = beside ? dx : 0;
    }
  }

  // The accidentals stand in columns left of the leftmost head, the highest first: each takes the
  // nearest column where it touches no accidental already placed.
  int leftmost = 0;
  bool right = false;
  for (int i = 0; i < chord.Count; ++i) {
    leftmost = std::min(leftmost, chord.Heads[static_cast<std::size_t>(i)].DX);
    right = right || chord.Heads[static_cast<std::size_t>(i)].DX > 0;
  }
  chord.DotDX = (right ? kSideStep : 0) + 9;
  struct Placed {
    int Column, Top, Bottom;
  };
  std::array<Placed, kMaxStrings> placed{};
  int count = 0;
  for (int j = notes - 1; j >= 0; --j) {
    ChordHead& h = chord.Heads[static_cast<std::size_t>(order[static_cast<std::size_t>(j)])];
    if (h.Accidental == 0) continue;
    const int top = h.NoteY + h.AccidentalDY, bottom = top + AccidentalHeight(h.Accidental) - 1;
    int column = 0;
    for (bool clash = true; clash; ++column) {
      clash = false;
      for (int p = 0; p < count; ++p) {
        const Placed& q = placed[static_cast<std::size_t>(p)];
        clash = clash || (q.Column == column && top <= q.Bottom + 1 && q.Top <= bottom + 1);
      }
      if (!clash) break;
    }
    placed[static_cast<std::size_t>(count++)] = {column, top, bottom};
    h.AccidentalDX = leftmost - kAccidentalGap - kColumnStep * column;
  }

  for (int k = 0; k < notes; ++k) {
    const ChordHead& h = chord.Heads[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
    if (k == 0) chord.Lowest = h.Place;
    chord.Highest = h.Place;
  }
  chord.Notes = notes;
  return chord;
}

bool TieGoesAbove(const NotationChord& chord, std::int16_t String) {
  std::array<int, kMaxStrings> order{};
  const int n = SortedNotes(chord, order);
  int k = -1;
  for (int i = 0; i < n; ++i) {
    if (chord.Heads[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])].String == String) k = i;
  }
  // A lone note's tie, and the middle one of an odd chord, bends away from the stem; the upper half of
  // a chord ties above, the lower half below.
  if (k < 0 || n == 1 || (n % 2 == 1 && k == n / 2)) return chord.StemsDown;
  return 2 * k >= n;
}

namespace {

// Draws one head of a chord: the head (or the "x" of a dead note), its accidental, the ledger lines of
// the chord beside it and the dot of a dotted beat.
void DrawChordHead(Canvas& canvas, const RenderContext& context, const NotationChord& chord, const ChordHead& head,
                   std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int32_t Duration, int X, int Y,
                   bool IsTreble) {
  const Document& doc = context.Doc;
  const bool flats = KeyUsesFlats(doc, Track, Bar);
  const Colour noteColour = static_cast<Colour>(doc.Info.BodyFont.Color);
  const Colour lineColour = static_cast<Colour>(doc.Info.LineColor);
  const EditState& edit = context.Edit;
  const int x = X + head.DX;

  if (head.Dead) {
    DrawDeadNoteHead(canvas, context, x, Y + head.NoteY);
  } else {
    const bool atCursor = edit.CursorInTab == 1 && Track == edit.CursorTrack && Bar == edit.CursorBar &&
                          Beat == edit.CursorBeat && head.String == edit.CursorString;
    const std::int32_t length = DurationCodeTo64ths(Duration);
    DrawNoteHead(canvas, x, Y + head.NoteY, length == 64 || length == 32, atCursor ? kSysHighlight : noteColour);
    if (head.Accidental != 0) {
      DrawAccidental(canvas, X + head.AccidentalDX, Y + head.NoteY + head.AccidentalDY, head.Accidental, noteColour);
    }
  }

  // The ledger lines follow the chord's lowest and highest note on this staff, so every head of a
  // chord draws the whole set beside itself; a dead note draws those of its own place.
  const std::int16_t lowest = head.Dead || chord.Notes == 0 ? head.Place : chord.Lowest;
  const std::int16_t highest = head.Dead || chord.Notes == 0 ? head.Place : chord.Highest;
  const int staffTop = IsTreble ? 0 : 42;
  DrawLedgerLinesBelow(LedgerLinesFor(lowest, flats, IsTreble).Below, canvas, context, x - 2, Y + 35 + staffTop);
  DrawLedgerLinesAbove(LedgerLinesFor(highest, flats, IsTreble).Above - 1, canvas, context, x - 2, Y + staffTop);

  if (IsTrue(BeatAt(doc, Track, Bar, Beat).Dotted)) {
    const int dotX = X + chord.DotDX;
    canvas.Line(dotX, Y + head.NoteY + 2, dotX + 1, Y + head.NoteY + 3, lineColour, LineForm::FilledBox);
  }
}

// The head of String where a tie from beat Beat ends (reach), as that beat lays its chord out.
int EndHeadDX(const RenderContext& context, std::int16_t Track, const TieReach& reach, std::int16_t String,
              int MinPitch, int MaxPitch, bool IsTreble) {
  if (!reach.Reached) return 0;
  const NotationChord end = LayOutNotationChord(context, Track, reach.Bar, reach.Beat, MinPitch, MaxPitch, IsTreble);
  const ChordHead* head = HeadOfString(end, String);
  return head ? head->DX : 0;
}

// The ties of the chord: from each tied note to the next beat (or the row's end), and at the start of
// a row the second halves of the ties that run into its first beat.
void DrawChordTies(Canvas& canvas, const RenderContext& context, const NotationChord& chord, std::int16_t Track,
                   std::int16_t Bar, std::int16_t Beat, int X, int Y, int MinPitch, int MaxPitch, bool IsTreble) {
  const Document& doc = context.Doc;
  const bool dotted = IsTrue(BeatAt(doc, Track, Bar, Beat).Dotted);
  const BarFrame* frame = context.Frame && context.Frame->Track == Track && context.Frame->Bar == Bar ? context.Frame
                                                                                                      : nullptr;
  const bool rowStart = Beat == 0 && Bar > 0 && frame && frame->RowStart;
  for (int i = 0; i < chord.Count; ++i) {
    const ChordHead& head = chord.Heads[static_cast<std::size_t>(i)];
    if (head.Dead) continue;
    if (TieStartsAt(doc, Track, Bar, Beat, head.String)) {
      const TieReach reach = ReachOfTie(context, Track, Bar, Beat, X);
      const bool above = TieGoesAbove(chord, head.String);
      const int y = Y + head.NoteY + (above ? -1 : 7);
      const int x1 = X + head.DX + 9 + (dotted ? 3 : 0);
      const int x2 = reach.X + (reach.RowEnd ? -1 : EndHeadDX(context, Track, reach, head.String, MinPitch, MaxPitch,
                                                                 IsTreble) - 2);
      DrawTieArc(canvas, context, x1, x2, y, above);
    }
    if (rowStart && TieRunsInto(doc, Track, Bar, Beat, head.String)) {
      // The half after the head bends the way the tie began.
      const auto before = static_cast<std::int16_t>(Bar - 1);
      const int last = static_cast<int>(BarAt(doc, Track, before).Beats().size()) - 1;
      bool above = TieGoesAbove(chord, head.String);
      if (last >= 0) {
        const NotationChord start = LayOutNotationChord(context, Track, before, static_cast<std::int16_t>(last),
                                                        MinPitch, MaxPitch, IsTreble);
        if (HeadOfString(start, head.String)) above = TieGoesAbove(start, head.String);
      }
      DrawTieArc(canvas, context, frame->HeadEnd + 2, X + head.DX - 2, Y + head.NoteY + (above ? -1 : 7), above);
    }
  }
}

}  // namespace

void DrawNotationNote(Canvas& canvas, const RenderContext& context, std::int16_t Track, std::int16_t Bar,
                      std::int16_t Beat, std::int32_t Duration, int X, int Y, std::int16_t String, int MinPitch,
                      int MaxPitch, bool IsTreble) {
  const NotationChord chord = LayOutNotationChord(context, Track, Bar, Beat, MinPitch, MaxPitch, IsTreble, String);
  for (int i = 0; i < chord.Count; ++i) {
    DrawChordHead(canvas, context, chord, chord.Heads[static_cast<std::size_t>(i)], Track, Bar, Beat, Duration, X, Y,
                  IsTreble);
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

  const NotationChord chord = LayOutNotationChord(context, Track, Bar, Beat, MinPitch, MaxPitch, IsTreble);
  for (int i = 0; i < chord.Count; ++i) {
    DrawChordHead(canvas, context, chord, chord.Heads[static_cast<std::size_t>(i)], Track, Bar, Beat, beat.Duration,
                  X, Y, IsTreble);
  }
  DrawChordTies(canvas, context, chord, Track, Bar, Beat, X, Y, MinPitch, MaxPitch, IsTreble);

  if ((!bothStaves || IsTreble) && !IsTrue(track.ShowTab)) {
    DrawMarksUnderStaff(canvas, context, X, Y, Track, Bar, Beat, beat, IsTreble);
  }
}

int NotationBeatTop(const RenderContext& context, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, int Y,
                    int MinPitch, int MaxPitch, bool IsTreble) {
  const NotationChord chord = LayOutNotationChord(context, Track, Bar, Beat, MinPitch, MaxPitch, IsTreble);
  const bool flats = KeyUsesFlats(context.Doc, Track, Bar);
  int top = std::numeric_limits<int>::max();
  for (int i = 0; i < chord.Count; ++i) {
    const ChordHead& head = chord.Heads[static_cast<std::size_t>(i)];
    top = std::min(top, Y + head.NoteY + (head.Accidental != 0 ? head.AccidentalDY : 0));
    const std::int16_t highest = head.Dead || chord.Notes == 0 ? head.Place : chord.Highest;
    const int ledgers = LedgerLinesFor(highest, flats, IsTreble).Above;
    if (ledgers > 0) top = std::min(top, Y + (IsTreble ? 0 : 42) - 7 * ledgers);
    if (!head.Dead && TieStartsAt(context.Doc, Track, Bar, Beat, head.String) && TieGoesAbove(chord, head.String)) {
      top = std::min(top, Y + head.NoteY - 7);
    }
  }
  return top;
}

}  // namespace fl
