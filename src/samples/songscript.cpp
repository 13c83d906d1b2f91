/*
 * Reads the text form of a bar into beats and builds a song of several tracks from such bars.
 * ParseBar cuts a bar at blanks, ReadBeat reads each beat's length, extras and notes, and ReadNote
 * sets one string's note. SongScript keeps, beside the document, a syllable per beat and a written
 * flag per track and bar. AddBar must come before Write for that bar, and Finish fills every
 * unwritten bar with rests and joins the syllables into each track's first lyric line.
 */
#include "samples/songscript.h"

#include <cstdlib>

#include "document/barlength.h"
#include "document/songlists.h"
#include "editing/addtrack.h"
#include "editing/curveeditor.h"
#include "platform/settingsstore.h"

namespace fl::samples {
namespace {

// Whole through thirty-second map to codes 0 to 5; any other letter gives -1, which ReadBeat
// rejects.
std::int32_t DurationCode(char letter) {
  switch (letter) {
    case 'w': return 0;
    case 'h': return 1;
    case 'q': return 2;
    case 'e': return 3;
    case 's': return 4;
    case 't': return 5;
    default: return -1;
  }
}

// A whole-step bend up and held, as the bend dialog's first shape at two semitones makes it.
Bend WholeStepBend() {
  CurveEditor editor(CurveKind::Bend);
  editor.SelectListItem(static_cast<std::int16_t>(kCurveListCount - 4));  // 4 quarter steps
  editor.SelectShapeButton(static_cast<int>(BendShape::BendUp));
  editor.ApplyPreset();
  Bend bend;
  for (int i = 0; i < kBendPoints && i < static_cast<int>(editor.CurvePoints.size()); ++i) {
    bend.Curve[static_cast<std::size_t>(i)] = editor.CurvePoints[static_cast<std::size_t>(i)];
  }
  bend.Shape = static_cast<std::int32_t>(BendShape::BendUp);
  // Amount counts back from the list's end: with the selection still at kCurveListCount - 4 after
  // the preset, it is 3.
  bend.Amount = kCurveListCount - 1 - editor.ListIndex();
  return bend;
}

void ReadNote(std::string_view token, Beat& beat) {
  const std::size_t slash = token.find('/');
  // A token with no slash, or with nothing before it (such as the empty piece between "++"), is
  // rejected.
  if (slash == std::string_view::npos || slash == 0) throw SongScriptError("no string/fret in \"" + std::string(token) + "\"");
  const int string = std::atoi(std::string(token.substr(0, slash)).c_str());
  if (string < 0 || string >= kMaxStrings) throw SongScriptError("no string " + std::string(token.substr(0, slash)));
  // The fret runs from after the slash up to the first mark character: "2/12h~" gives fret "12"
  // and then the marks h and ~.
  std::size_t end = slash + 1;
  while (end < token.size() && std::string_view("bhs*~>").find(token[end]) == std::string_view::npos) ++end;
  // A hit symbol may itself be one of the mark letters ("s"): the first character is always the fret.
  if (end == slash + 1 && end < token.size()) ++end;
  Note& note = beat.Notes[static_cast<std::size_t>(string)];
  note.Fret = std::string(token.substr(slash + 1, end - slash - 1));
  if (note.Fret.empty()) throw SongScriptError("no fret in \"" + std::string(token) + "\"");
  // Marks may come in any order and may repeat. A later h or s replaces the earlier technique, and
  // a character that is no mark is ignored.
  for (char mark : token.substr(end)) {
    switch (mark) {
      case 'b': note.HasBend = kTrue; note.Bend = WholeStepBend(); break;
      case 'h': note.Technique = 11; break;  // Note > Effects > Techniques > Hammer On / Pull Off
      case 's': note.Technique = 6; break;   // Legato Slide
      case '*': note.Harmonic = 1; break;    // natural harmonic
      case '~': note.LetRing = kTrue; break;
      case '>': note.Accent = kTrue; break;
      default: break;
    }
  }
}

ScriptedBeat ReadBeat(std::string_view token) {
  ScriptedBeat out;
  Beat& beat = out.Value;
  InitBeat(beat);
  const std::size_t colon = token.find(':');
  if (colon == std::string_view::npos || colon == 0) throw SongScriptError("no length in \"" + std::string(token) + "\"");
  beat.Duration = DurationCode(token[0]);
  if (beat.Duration < 0) throw SongScriptError("unknown length in \"" + std::string(token) + "\"");
  for (char c : token.substr(1, colon - 1)) {
    if (c == '.') beat.Dotted = kTrue;
    else if (c == '3') { beat.IsTuplet = kTrue; beat.TupletKind = 0; }
    else throw SongScriptError("unknown length mark in \"" + std::string(token) + "\"");
  }
  std::string_view rest = token.substr(colon + 1);
  // The beat's extras from the end: text in braces, chord name in brackets, the syllable.
  const std::size_t extras = rest.find_first_of("\"{[");
  // Everything before the first quote, brace or bracket is the notes; the extras after it may come
  // in any order.
  std::string_view notes = rest.substr(0, extras);
  for (std::string_view more = extras == std::string_view::npos ? std::string_view() : rest.substr(extras); !more.empty();) {
    const char kind = more[0];
    if (kind == '"') {
      const std::size_t next = more.find_first_of("{[", 1);
      // A syllable runs to the next brace or bracket, or else to the token's end, so "love[C]"
      // gives the syllable "love" and the chord C.
      out.Syllable = std::string(more.substr(1, next == std::string_view::npos ? more.size() - 1 : next - 1));
      more = next == std::string_view::npos ? std::string_view() : more.substr(next);
      continue;
    }
    const char close = kind == '{' ? '}' : ']';
    const std::size_t end = more.find(close);
    // A brace or bracket without its closing partner rejects the whole token; a repeated text or
    // chord replaces the earlier one.
    if (end == std::string_view::npos) throw SongScriptError("unclosed " + std::string(1, kind) + " in \"" + std::string(token) + "\"");
    const std::string inner(more.substr(1, end - 1));
    if (kind == '{') {
      beat.Text = inner;
    } else {
      beat.HasChord = kTrue;
      beat.Chord.mut().Name = inner;
    }
    more = more.substr(end + 1);
  }
  // "r" leaves the beat without notes, a rest; an empty note part such as "q:{text}" does the
  // same.
  if (notes != "r") {
    while (!notes.empty()) {
      const std::size_t plus = notes.find('+');
      ReadNote(notes.substr(0, plus), beat);
      notes = plus == std::string_view::npos ? std::string_view() : notes.substr(plus + 1);
    }
  }
  return out;
}

// Rests that fill a length in sixty-fourths, longest first.
std::vector<Beat> RestsOf(double length) {
  std::vector<Beat> rests;
  int left = static_cast<int>(length);
  while (left > 0) {
    Beat rest;
    InitBeat(rest);
    // The codes run from longest to shortest, so each rest is the longest that still fits. The
    // dotted form is tried before the plain one, and only where the plain length is even, so that
    // its three halves are whole. With a whole of 64, a 5/4 bar's 80 gives a whole and then a
    // quarter, and a 3/4 bar's 48 gives one dotted half.
    for (std::int32_t code = 0; code <= 6; ++code) {
      const int plain = DurationTo64ths(code);
      if (plain * 3 / 2 <= left && code < 6 && plain % 2 == 0) {
        rest.Duration = code;
        rest.Dotted = kTrue;
        left -= plain * 3 / 2;
        break;
      }
      if (plain <= left) {
        rest.Duration = code;
        left -= plain;
        break;
      }
    }
    rests.push_back(rest);
  }
  return rests;
}

}  // namespace

// A token ends at the first blank outside braces. Runs of blanks are skipped, and a bar of only
// blanks throws.
std::vector<ScriptedBeat> ParseBar(std::string_view text) {
  std::vector<ScriptedBeat> beats;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) break;
    // A syllable or a text may hold blanks only inside braces.
    std::size_t end = at;
    bool inBraces = false;
    while (end < text.size() && (inBraces || text[end] != ' ')) {
      if (text[end] == '{') inBraces = true;
      if (text[end] == '}') inBraces = false;
      ++end;
    }
    beats.push_back(ReadBeat(text.substr(at, end - at)));
    at = end;
  }
  if (beats.empty()) throw SongScriptError("a bar without beats");
  return beats;
}

// The edit state and settings store serve only NewDocument and are then discarded. The one track's
// syllable and written rows start with no bars; AddBar sizes them.
SongScript::SongScript(const std::string& title, const std::string& author, float tempo) {
  EditState state;
  MemorySettingsStore settings;
  NewDocument(doc_, state, settings, "Times New Roman", 22);
  doc_.Info.Title = title;
  doc_.Info.Author = author;
  doc_.Info.Tempo = tempo;
  // Chord names over the beats: the samples' chords are names only, without a fingering to chart.
  doc_.Info.AlwaysDrawChordCharts = kFalse;
  syllables_.resize(1);
  written_.resize(1);
}

void SongScript::SetupFirstGuitar(const std::string& name, std::int16_t instrument, const std::string& instrumentName) {
  TrackHeader& h = doc_.Tracks[0].Header;
  h.Name = name;
  h.Instrument = instrument;
  h.InstrumentName = instrumentName;
}

// The new track's rows get one entry per existing bar, matching what AddBar gives the other
// tracks, so tracks and bars may be added in either order.
int SongScript::AddGuitar(const std::string& name, std::int16_t instrument, const std::string& instrumentName) {
  EditState state;
  AddTrack(doc_, state, false, AddTrackPosition::Last, name);
  TrackHeader& h = doc_.Tracks.back().Header;
  h.Instrument = instrument;
  h.InstrumentName = instrumentName;
  syllables_.emplace_back(doc_.BarInfos.size());
  written_.emplace_back(doc_.BarInfos.size(), false);
  return static_cast<int>(doc_.Tracks.size()) - 1;
}

int SongScript::AddBass(const std::string& name) {
  const int track = AddGuitar(name, 33, "Fingered Bass");
  Track& t = doc_.Tracks[static_cast<std::size_t>(track)];
  // G D A E, an octave above their sound as bass parts are written, and played an octave down.
  SetTrackTuning(doc_, static_cast<std::int16_t>(track), 0, 0, 0, -10, -10, -9, -9, 4);
  t.Header.OctaveDown = kTrue;
  t.Header.Volume = 60;
  t.ShowTreble = kFalse;
  t.ShowBass = kTrue;
  t.ShowTab = kTrue;
  return track;
}

int SongScript::AddDrums(const std::string& name) {
  EditState state;
  AddTrack(doc_, state, true, AddTrackPosition::Last, name);
  Track& t = doc_.Tracks.back();
  t.Header.InstrumentName = "Drums";
  t.Header.Volume = 50;
  syllables_.emplace_back(doc_.BarInfos.size());
  written_.emplace_back(doc_.BarInfos.size(), false);
  return static_cast<int>(doc_.Tracks.size()) - 1;
}

// The new document already has one bar, so the first call only sets that bar's time signature and
// later calls append a bar. Either way the last bar's index is returned, and every track's rows
// grow to match.
int SongScript::AddBar(int numerator, int denominator) {
  EditState state;
  if (!started_) {
    started_ = true;
  } else {
    AppendBar(doc_, state);
  }
  const int bar = static_cast<int>(doc_.BarInfos.size()) - 1;
  for (std::size_t t = 0; t < doc_.Tracks.size(); ++t) {
    SetTimeSignature(doc_, static_cast<std::int16_t>(t), static_cast<std::int16_t>(bar), numerator, denominator);
    syllables_[t].resize(doc_.BarInfos.size());
    written_[t].resize(doc_.BarInfos.size(), false);
  }
  return bar;
}

// The text is parsed before the bar is touched, so a SongScriptError leaves the bar as it was. A
// bad track or bar throws std::out_of_range. Marking the bar written keeps FillRests away from it.
void SongScript::Write(int track, int bar, std::string_view text) {
  std::vector<ScriptedBeat> beats = ParseBar(text);
  Bar& target = doc_.Tracks.at(static_cast<std::size_t>(track)).Bars.at(static_cast<std::size_t>(bar));
  target.Beats().clear();
  auto& syllables = syllables_[static_cast<std::size_t>(track)][static_cast<std::size_t>(bar)];
  syllables.clear();
  for (ScriptedBeat& b : beats) {
    target.Beats().push_back(std::move(b.Value));
    syllables.push_back(std::move(b.Syllable));
  }
  written_[static_cast<std::size_t>(track)][static_cast<std::size_t>(bar)] = true;
}

// Only the bars the track has now are set, so bars added later keep their own key. A minor key is
// stored 15 above its sharps, so a minor key with no sharps stores 15.
void SongScript::SetKey(int track, int sharps, bool minor) {
  for (Bar& bar : doc_.Tracks.at(static_cast<std::size_t>(track)).Bars) {
    bar.KeyIsMinor() = ToTruth(minor);
    bar.Key() = minor ? sharps + 15 : sharps;
  }
}

BarInfo& SongScript::Marks(int bar) { return doc_.BarInfos.at(static_cast<std::size_t>(bar)); }

void SongScript::FillRests() {
  for (std::size_t t = 0; t < doc_.Tracks.size(); ++t) {
    for (std::size_t b = 0; b < doc_.BarInfos.size(); ++b) {
      if (written_[t][b]) continue;
      Bar& bar = doc_.Tracks[t].Bars[b];
      // One empty syllable per rest keeps the lyric entries one per beat.
      bar.Beats() = RestsOf(BarNominalLength(doc_, static_cast<std::int16_t>(t), static_cast<std::int16_t>(b)));
      syllables_[t][b].assign(bar.Beats().size(), std::string());
    }
  }
}

Document SongScript::Finish() {
  FillRests();
  for (std::size_t t = 0; t < doc_.Tracks.size(); ++t) {
    std::string line;
    bool any = false;
    bool first = true;
    // The syllables of all bars run on, one per beat: "", "love", "", "me" become "+ love  me".
    for (const auto& bar : syllables_[t]) {
      for (const std::string& syllable : bar) {
        any = any || !syllable.empty();
        // An empty first syllable is a "+", a blank that does not separate words; an empty later
        // one is the single blank between two separating blanks.
        if (!first) line += ' ';
        line += first && syllable.empty() ? std::string("+") : syllable;
        first = false;
      }
    }
    // A track without a single syllable keeps its lyric line untouched.
    if (any) doc_.Tracks[t].Header.Lyrics.Line1 = line;
  }
  return doc_;
}

}  // namespace fl::samples
