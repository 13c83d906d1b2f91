#include "render/tabbeat.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "common/chorddiagram.h"
#include "common/helpers.h"
#include "document/errors.h"
#include "document/notequeries.h"
#include "document/numbers.h"
#include "render/bar.h"
#include "render/barframe.h"
#include "render/barmarks.h"
#include "render/barmetrics.h"
#include "render/effectmarks.h"
#include "render/glyphs/fingerings.h"
#include "render/glyphs/markers.h"
#include "render/glyphs/rests.h"
#include "render/glyphs/ties.h"
#include "render/lyrics.h"
#include "render/tiednotes.h"

namespace fl {

namespace {

constexpr Colour kKnockOut = 0xFFFFFF;  // the string line is cleared behind a fret text in pure white

int Rounded(double v) { return static_cast<int>(std::nearbyint(v)); }

// Everything the stages of one beat share.
struct BeatDraw {
  Canvas& canvas;
  const RenderContext& context;
  const Document& doc;
  const fl::Beat& beat;
  int X;
  int TabTop;
  std::int16_t Track, Bar, Beat;
  int Strings;  // the track's strings, at most the seven notes of a beat
  Colour NoteColour;
  int Mark = 0;  // running level of the marks above the staff; only moves up

  template <typename Test>
  bool AnyNote(Test test) const {
    for (int s = 0; s < Strings; ++s) {
      if (test(beat.Notes[static_cast<std::size_t>(s)])) return true;
    }
    return false;
  }
};

void SetBodyFont(Canvas& canvas, const FontInfo& body, int size) {
  SetFont(canvas, IsTrue(body.Bold), IsTrue(body.Italic), body.Name, size, IsTrue(body.Underline),
          static_cast<Colour>(body.Color));
}

void SetBodyFont(TextMeasurer& sizer, const FontInfo& body, int size) {
  SetFont(sizer, IsTrue(body.Bold), IsTrue(body.Italic), body.Name, size, IsTrue(body.Underline),
          static_cast<Colour>(body.Color));
}

// The label of the harmonic that decides a beat's label: the one on the highest-numbered string that
// carries any harmonic (as the song model's BeatHarmonicLabel, kept within the beat's seven notes).
std::string HarmonicLabel(const BeatDraw& d) {
  static constexpr std::array<const char*, 8> kLabels = {"", "N.H.", "A.H.5", "A.H.7", "A.H.12", "T.H.", "P.H.", "S.H."};
  for (int s = d.Strings - 1; s >= 0; --s) {
    const std::int32_t kind = d.beat.Notes[static_cast<std::size_t>(s)].Harmonic;
    if (kind == 0) continue;
    return kind > 0 && kind < static_cast<std::int32_t>(kLabels.size()) ? kLabels[static_cast<std::size_t>(kind)] : "";
  }
  return {};
}

// Whether a hammer-on or legato slide goes up to the next note on the string: true unless both fret
// texts are numbers and this one's integer part is not below the next one's.
bool Rising(const BeatDraw& d, int S, const std::string& current) {
  std::string next;
  try {
    next = GetNextNoteText(d.doc, d.Track, d.Bar, d.Beat, static_cast<std::int16_t>(S));
  } catch (const IndexError&) {
    return true;  // a damaged song without a following beat: nothing to compare with
  }
  const auto cur = ParseNumber(current), nxt = ParseNumber(next);
  if (!cur || !nxt) return true;
  return std::floor(*cur) < std::floor(*nxt);
}

// The marks of one note after its fret text: trill fret, bend, grace note, connections.
void DrawNoteMarks(BeatDraw& d, int S, const Note& note, int cell, double W, int gap) {
  Canvas& canvas = d.canvas;
  const int XR = Rounded(d.X + W);
  if (IsTrue(note.HasTrill)) {
    SetFont(canvas, false, false, "Small Fonts", 6, false, d.NoteColour);
    SetCurrentXY(canvas, XR, cell);
    canvas.Print("(" + std::to_string(note.Trill.Fret) + ")");
  }
  if (IsTrue(note.HasBend)) DrawBendMark(canvas, d.context, XR, cell, note.Bend->Shape, note.Bend->Amount);
  if (IsTrue(note.HasGrace)) {
    SetFont(canvas, false, false, "Small Fonts", 5, false, d.NoteColour);
    SetCurrentXY(canvas, d.X - 8, cell - 2);
    canvas.Print(note.Grace->Fret);
  }
  switch (note.Technique) {
    case 6:
    case 7:
    case 9:
    case 10:
      DrawTechniqueMark(canvas, d.context, XR, cell + 2, note.Technique, gap, kTechniqueLetterNone, W);
      break;
    case 11:
      DrawTechniqueMark(canvas, d.context, XR, cell, 11, gap,
                        Rising(d, S, note.Fret) ? kTechniqueLetterH : kTechniqueLetterP, W);
      break;
    case 8:
      DrawTechniqueMark(canvas, d.context, XR, cell, Rising(d, S, note.Fret) ? 6 : 7, gap, kTechniqueLetterNone, W);
      DrawTechniqueMark(canvas, d.context, XR, cell - 3, 11, gap, kTechniqueLetterNone, W);
      break;
    default:
      break;
  }
}

// The fret text of string S with its knock-out rows, cursor box and marks, then its tie.
void DrawString(BeatDraw& d, int S, int spacing) {
  Canvas& canvas = d.canvas;
  const Note& note = d.beat.Notes[static_cast<std::size_t>(S)];
  const FontInfo& body = d.doc.Info.BodyFont;
  const EditState& edit = d.context.Edit;
  const int cell = d.TabTop + 10 * S;
  const bool atCursor = edit.CursorInTab != 0 && d.Track == edit.CursorTrack && d.Bar == edit.CursorBar &&
                        d.Beat == edit.CursorBeat && S == edit.CursorString;

  TextMeasurer& sizer = canvas.Measurer();
  SetBodyFont(sizer, body, body.Size);
  std::string prefix, suffix;
  if (IsTrue(note.Ghost)) {
    prefix = "(";
    suffix = ")";
  }
  if (note.Harmonic != 0) prefix = "*" + prefix;
  sizer.Caption = prefix + note.Fret + suffix;
  const double W = sizer.Width();
  const int gap = std::max(3, Rounded(spacing - W - 8));

  if (note.Fret.empty()) {
    if (atCursor) DrawHighlightBox(canvas, d.context, d.X - 2, cell, 10, 13);
  } else {
    canvas.Line(d.X - 2, cell + 6, d.X - 2 + W, cell + 6, kKnockOut, LineForm::FilledBox);
    if (IsTrue(note.LetRing)) suffix += "..";
    if (note.Technique == 1) suffix += "\u2022";
    SetBodyFont(canvas, body, body.Size);
    canvas.Line(d.X - 1, cell + 5, d.X - 1 + W, cell + 5, kKnockOut, LineForm::FilledBox);
    if (atCursor) {
      const double H = sizer.Height();
      DrawHighlightBox(canvas, d.context, d.X - 2, cell, Rounded(W + 3), Rounded(H - 2));
    }
    SetCurrentXY(canvas, d.X, cell);
    canvas.Print(prefix + note.Fret + suffix);
    DrawNoteMarks(d, S, note, cell, W, gap);
  }
  // A tie runs under the fret text to the next beat, across the bar line, or to the row's end; a
  // note tied into the first beat of a row has the rest of its tie from the row's head.
  if (TieStartsAt(d.doc, d.Track, d.Bar, d.Beat, static_cast<std::int16_t>(S))) {
    const TieReach reach = ReachOfTie(d.context, d.Track, d.Bar, d.Beat, d.X);
    DrawTieArc(canvas, d.context, Rounded(d.X + W), reach.X - 2, cell + 10, false);
  }
  const BarFrame* frame = d.context.Frame;
  if (d.Beat == 0 && frame && frame->Track == d.Track && frame->Bar == d.Bar && frame->RowStart &&
      TieRunsInto(d.doc, d.Track, d.Bar, d.Beat, static_cast<std::int16_t>(S))) {
    DrawTieArc(canvas, d.context, frame->HeadEnd + 2, d.X - 2, cell + 10, false);
  }
}

// Stroke, accent or harmonic label, trill sign: the first rows of the stack above the staff.
void DrawMarksAboveFirst(BeatDraw& d) {
  Canvas& canvas = d.canvas;
  const fl::Beat& beat = d.beat;
  if (beat.Stroke == 1 || beat.Stroke == 2) {
    DrawStrokeArrow(canvas, d.context, beat.Stroke == 1, d.X - 1, d.TabTop - 14 + d.Mark);
    d.Mark -= 15;
  }
  const bool harmonic = d.AnyNote([](const Note& n) { return n.Harmonic != 0; });
  if (!harmonic && d.AnyNote([](const Note& n) { return IsTrue(n.Accent); })) {
    SetFont(canvas, false, false, "Arial", 7, false, d.NoteColour);
    SetCurrentXY(canvas, d.X, d.TabTop - 9 + d.Mark);
    canvas.Print(">");
    d.Mark -= 10;
  }
  if (harmonic) {
    SetFont(canvas, false, false, "Small Fonts", 6, false, d.NoteColour);
    SetCurrentXY(canvas, d.X, d.TabTop - 9 + d.Mark);
    canvas.Print(HarmonicLabel(d));
    d.Mark -= 10;
  }
  if (d.AnyNote([](const Note& n) { return IsTrue(n.HasTrill); })) {
    DrawTrillSign(canvas, d.context, d.X, d.TabTop - 10 + d.Mark);
    d.Mark -= 10;
  }
}

// Tremolo-picking slashes under the staff, then the fingerings below the lyric lines.
void DrawMarksBelow(BeatDraw& d, int below) {
  const int slashes = d.TabTop + 10 * d.Strings + 4;
  bool picking = false;
  for (int technique = 2; technique <= 4; ++technique) {
    if (d.AnyNote([technique](const Note& n) { return n.Technique == technique; })) {
      DrawTechniqueMark(d.canvas, d.context, d.X, slashes, technique, 0, kTechniqueLetterNone, 0);
      picking = true;
    }
  }
  // The fingerings go under the last lyric line that has text: each line keeps its own slot, so
  // counting only the filled lines would put them over a later line's syllables.
  const int fingerY = below + 12 * LastLyricLine(d.doc, d.Track) + (picking ? 11 : 0);
  DrawBeatFingerings(d.canvas, d.context, d.X, fingerY, d.Track, d.Bar, d.Beat);
}

// Chord technique and tremolo bar: the last rows of the stack that only a sounding beat has.
void DrawMarksAboveLast(BeatDraw& d) {
  const fl::Beat& beat = d.beat;
  if (beat.ChordTechnique >= 1 && beat.ChordTechnique <= 7) {
    DrawChordTechnique(d.canvas, d.context, d.X, d.TabTop - 10 + d.Mark, beat.ChordTechnique);
    d.Mark -= 7;
  }
  if (IsTrue(beat.HasTremoloBar)) {
    DrawTremoloBarMark(d.canvas, d.context, d.X - 1, d.TabTop - 10 + d.Mark, beat.TremoloBar->Shape,
                       beat.TremoloBar->Depth);
    d.Mark -= 7;
  }
}

// Beat text, chord, GoTo point: every beat has these rows, rests too.
void DrawBeatLabels(BeatDraw& d) {
  Canvas& canvas = d.canvas;
  const fl::Beat& beat = d.beat;
  const FontInfo& body = d.doc.Info.BodyFont;
  if (!beat.Text->empty()) {
    d.Mark -= 10;
    SetBodyFont(canvas, body, body.Size - 1);
    SetCurrentXY(canvas, d.X, d.TabTop - 11 + d.Mark);
    canvas.Print(*beat.Text);
  }
  if (IsTrue(beat.HasChord)) {
    d.Mark -= 10;
    const int y = d.TabTop - 33 + d.Mark;
    if (IsTrue(d.doc.Info.AlwaysDrawChordCharts)) {
      DrawChordDiagram(canvas, d.X, y, d.NoteColour, d.NoteColour, d.NoteColour, d.NoteColour, beat.Chord);
    } else {
      SetFont(canvas, true, false, body.Name, 12, false, d.NoteColour);
      SetCurrentXY(canvas, d.X, y);
      canvas.Print(beat.Chord->Name);
    }
    d.Mark -= 33;
  }
  if (!beat.GotoPoint->empty()) {
    d.Mark -= 30;
    DrawGotoPointMarker(canvas, d.context, d.X, d.TabTop - 11 + d.Mark, *beat.GotoPoint);
  }
}

// One syllable of each lyric line, each line in its own 12-pixel slot.
void DrawLyrics(BeatDraw& d, int below) {
  const FontInfo& body = d.doc.Info.BodyFont;
  SetBodyFont(d.canvas, body, body.Size - 1);
  SetBodyFont(d.canvas.Measurer(), body, body.Size - 1);
  if (LastLyricLine(d.doc, d.Track) == 0) return;
  for (int k = 0; k < kLyricLines; ++k) {
    const std::string syllable = GetLyricSyllable(d.context, d.Track, d.Bar, d.Beat, k + 1);
    if (syllable.empty()) continue;
    SetCurrentXY(d.canvas, d.X, below + 12 * k);
    d.canvas.Print(syllable);
  }
}

const fl::Beat* FindBeat(const Document& doc, std::int16_t track, std::int16_t bar, std::int16_t beat) {
  if (track < 0 || static_cast<std::size_t>(track) >= doc.Tracks.size()) return nullptr;
  const auto& bars = doc.Tracks[static_cast<std::size_t>(track)].Bars;
  if (bar < 0 || static_cast<std::size_t>(bar) >= bars.size()) return nullptr;
  const auto& beats = bars[static_cast<std::size_t>(bar)].Beats();
  if (beat < 0 || static_cast<std::size_t>(beat) >= beats.size()) return nullptr;
  return &beats[static_cast<std::size_t>(beat)];
}

}  // namespace

void DrawTabBeat(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track, std::int16_t Bar,
                 std::int16_t Beat, Colour NoteColour) {
  const Document& doc = context.Doc;
  const fl::Beat* beat = FindBeat(doc, Track, Bar, Beat);
  if (!beat) return;
  const fl::Track& track = doc.Tracks[static_cast<std::size_t>(Track)];
  BeatDraw d{canvas, context, doc, *beat, X, Y + GetTabStaffOffset(doc, Track), Track, Bar, Beat,
             TabLineCount(track), NoteColour};
  const int spacing = DrawnBeatSpacing(context, Track, Bar);
  const int below = d.TabTop + 10 * d.Strings + 26;

  for (int S = 0; S < d.Strings; ++S) DrawString(d, S, spacing);

  const bool empty = !d.AnyNote([](const Note& n) { return !n.Fret.empty(); });
  if (!empty) {
    DrawMarksAboveFirst(d);
    DrawMarksBelow(d, below);
    DrawMarksAboveLast(d);
  }
  DrawBeatLabels(d);
  DrawLyrics(d, below);

  if (empty && !BeatHasLinkedNote(doc, Track, Bar, Beat) && beat->Duration >= 0 && beat->Duration <= 6) {
    DrawRest(canvas, X, d.TabTop + 10 * (d.Strings - 1) / 2 - 3, RestKind(beat->Duration), NoteColour);
  }
}

}  // namespace fl
