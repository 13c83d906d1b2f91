#include "exchange/midiimport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <utility>

#include "common/instrumentnames.h"
#include "common/midinotes.h"
#include "common/windows1252.h"
#include "document/errors.h"
#include "document/songlists.h"
#include "document/stringnotes.h"
#include "playback/playqueries.h"

namespace fl {

namespace midiimport_detail {

constexpr std::size_t kMaxIndex = 32767;  // tracks, bars and beats have 16-bit indexes
// Times are counted in thirds of a sixty-fourth: a quarter note is 48 of them.
constexpr std::int64_t kUnitsPerQuarter = 48;
constexpr int kMaxFret = 24;
constexpr int kBassProgramFirst = 32;
constexpr int kBassProgramLast = 39;

std::string TextOf(const std::string& bytes) { return IsValidUtf8(bytes) ? bytes : Windows1252ToUtf8(bytes); }

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

bool IsProgramChangeEvent(const MidiEvent& e) { return IsProgramChange(std::to_string(e.Status)); }
bool IsMeta(const MidiEvent& e, std::uint8_t type) { return e.Status == kMidiMetaStatus && e.Data1 == type; }
bool IsNoteOn(const MidiEvent& e) { return (e.Status >> 4) == 9 && e.Data2 != 0; }
bool IsNoteOff(const MidiEvent& e) { return (e.Status >> 4) == 8 || ((e.Status >> 4) == 9 && e.Data2 == 0); }

bool SignatureOk(int numerator, int denominator) {
  const bool denominatorOk = denominator == 1 || denominator == 2 || denominator == 4 || denominator == 8 ||
                             denominator == 16 || denominator == 32;
  return numerator >= 1 && numerator <= 32 && denominatorOk;
}

// One note value of the cutting, in units, and how a beat records it.
struct NoteValue {
  std::int64_t Units;
  std::int32_t Duration;
  bool Dotted;
  bool IsTuplet;
  std::int32_t TupletKind;
};
// Straight values, longest first: dotted whole down to the sixty-fourth (a dotted sixty-fourth is
// no whole number of units).
constexpr NoteValue kStraightValues[] = {
    {288, 0, true, false, 0}, {192, 0, false, false, 0}, {144, 1, true, false, 0}, {96, 1, false, false, 0},
    {72, 2, true, false, 0},  {48, 2, false, false, 0},  {36, 3, true, false, 0},  {24, 3, false, false, 0},
    {18, 4, true, false, 0},  {12, 4, false, false, 0},  {9, 5, true, false, 0},   {6, 5, false, false, 0},
    {3, 6, false, false, 0},
};
// Triplets (three in the time of two) down to the sixty-fourth, and the sixty-fourth of a sextuplet:
// what a length of no whole sixty-fourths needs.
constexpr NoteValue kTupletValues[] = {
    {128, 0, false, true, 0}, {64, 1, false, true, 0}, {32, 2, false, true, 0}, {16, 3, false, true, 0},
    {8, 4, false, true, 0},   {4, 5, false, true, 0},  {2, 6, false, true, 0},  {1, 6, false, true, 2},
};

// The note values of a length inside one bar: straight ones, longest first, after the one triplet
// value that leaves whole sixty-fourths.
std::vector<NoteValue> ValuesOf(std::int64_t units) {
  std::vector<NoteValue> values;
  while (units > 0) {
    const NoteValue* chosen = nullptr;
    if (units % 3 != 0) {
      for (const NoteValue& v : kTupletValues) {
        if (v.Units <= units && v.Units % 3 == units % 3) {
          chosen = &v;
          break;
        }
      }
    } else {
      for (const NoteValue& v : kStraightValues) {
        if (v.Units <= units) {
          chosen = &v;
          break;
        }
      }
    }
    values.push_back(*chosen);
    units -= chosen->Units;
  }
  return values;
}

// An empty beat (a rest) of a note value.
Beat EmptyBeatOf(const NoteValue& v) {
  Beat beat{};
  InitBeat(beat);
  beat.Duration = v.Duration;
  beat.Dotted = ToTruth(v.Dotted);
  beat.IsTuplet = ToTruth(v.IsTuplet);
  beat.TupletKind = v.TupletKind;
  return beat;
}

// A note of a MIDI track, its times in units.
struct MidiNote {
  std::int64_t On = 0;
  std::int64_t Off = 0;
  int Pitch = 0;
  int Velocity = 0;
  int Channel = 0;
};

// A change on the time line: a time signature, a tempo or a key, in units.
struct Signature {
  std::int64_t At;
  int Numerator;
  int Denominator;
};
struct KeyChange {
  std::int64_t At;
  int Sharps;
  bool Minor;
};
struct TempoChange {
  std::int64_t At;
  double Tempo;  // beats per minute, rounded
};

// What one MIDI track gives.
struct TrackContent {
  std::vector<MidiNote> Notes;  // by note-on time, in file order
  std::vector<KeyChange> Keys;
  int Program = -1;  // the first program change, -1 for none
  std::map<int, int> Programs;  // the first program change of each channel
  std::string Name;
  bool HasName = false;
};

class TimeScale {
 public:
  TimeScale(std::uint16_t ticksPerQuarter, bool quantize) : tpq_(ticksPerQuarter), quantize_(quantize) {}
  std::int64_t Units(std::uint64_t tick) const {
    const double quarters = static_cast<double>(tick) / tpq_;
    if (quantize_) return 3 * std::llround(quarters * 16);
    return std::llround(quarters * kUnitsPerQuarter);
  }

 private:
  double tpq_;
  bool quantize_;
};

TrackContent ReadTrackContent(const MidiTrack& midi, const TimeScale& scale, const MidiImportProgress& progress,
                              std::size_t& done, std::size_t total) {
  TrackContent content;
  std::map<std::pair<int, int>, std::deque<std::size_t>> open;
  std::uint64_t tick = 0;
  for (const MidiEvent& e : midi.Events) {
    if (progress) progress(static_cast<double>(done + 1) / static_cast<double>(total + 1));
    ++done;
    tick += e.Delta;
    const std::int64_t at = scale.Units(tick);
    if (IsMeta(e, kMetaTrackName) && !content.HasName) {
      content.Name = TextOf(e.Text);
      content.HasName = true;
    } else if (IsMeta(e, kMetaKeySignature) && e.KeySharps >= -7 && e.KeySharps <= 7) {
      content.Keys.push_back({at, e.KeySharps, e.KeyIsMinor});
    } else if (IsProgramChangeEvent(e)) {
      if (content.Program < 0) content.Program = e.Data1;
      content.Programs.emplace(e.Status & 0x0F, e.Data1);
    } else if (IsNoteOn(e)) {
      const std::pair<int, int> key{e.Status & 0x0F, e.Data1};
      open[key].push_back(content.Notes.size());
      content.Notes.push_back({at, -1, e.Data1, e.Data2, e.Status & 0x0F});
    } else if (IsNoteOff(e)) {
      auto found = open.find({e.Status & 0x0F, e.Data1});
      if (found == open.end() || found->second.empty()) continue;
      content.Notes[found->second.front()].Off = at;
      found->second.pop_front();
    }
  }
  // A note the track never ends lasts to the track's end, or a quarter where that is no later.
  const std::int64_t end = scale.Units(tick);
  for (MidiNote& n : content.Notes) {
    if (n.Off < 0) n.Off = end > n.On ? end : n.On + kUnitsPerQuarter;
  }
  std::stable_sort(content.Notes.begin(), content.Notes.end(),
                   [](const MidiNote& a, const MidiNote& b) { return a.On < b.On; });
  return content;
}

// A MIDI track that plays on several channels (a file of format 0 holds a whole band in one track)
// as one track per channel, in the order of the channels' first notes, each with its channel's
// program; the name, when there is one, says the channel (counted from 1, as MIDI programs show
// it). A track of one channel takes that channel's program, or the track's first one.
std::vector<TrackContent> SplitByChannel(TrackContent content) {
  std::vector<int> channels;
  for (const MidiNote& n : content.Notes) {
    if (std::find(channels.begin(), channels.end(), n.Channel) == channels.end()) channels.push_back(n.Channel);
  }
  const auto programOf = [&content](int channel) {
    const auto found = content.Programs.find(channel);
    return found != content.Programs.end() ? found->second : -1;
  };
  if (channels.size() <= 1) {
    if (!channels.empty() && programOf(channels[0]) >= 0) content.Program = programOf(channels[0]);
    return {std::move(content)};
  }
  std::vector<TrackContent> parts;
  for (const int channel : channels) {
    TrackContent part;
    for (const MidiNote& n : content.Notes) {
      if (n.Channel == channel) part.Notes.push_back(n);
    }
    part.Keys = content.Keys;
    part.Program = programOf(channel);
    part.HasName = content.HasName && !Blank(content.Name);
    if (part.HasName) part.Name = content.Name + " (channel " + std::to_string(channel + 1) + ")";
    parts.push_back(std::move(part));
  }
  return parts;
}

// The time signatures and tempos of every track, and the keys of the first track that holds any.
struct Conductor {
  std::vector<Signature> Signatures;
  std::vector<TempoChange> Tempos;
  std::vector<KeyChange> Keys;
};

Conductor ReadConductor(const MidiFile& file, const TimeScale& scale) {
  Conductor c;
  for (const MidiTrack& track : file.Tracks) {
    std::uint64_t tick = 0;
    std::vector<KeyChange> keys;
    for (const MidiEvent& e : track.Events) {
      tick += e.Delta;
      const std::int64_t at = scale.Units(tick);
      if (IsMeta(e, kMetaTimeSignature) && SignatureOk(e.TimeSigNumerator, e.TimeSigDenominator)) {
        c.Signatures.push_back({at, e.TimeSigNumerator, e.TimeSigDenominator});
      } else if (IsMeta(e, kMetaTempo) && e.Tempo != 0) {
        c.Tempos.push_back({at, std::nearbyint(60000000.0 / e.Tempo)});
      } else if (IsMeta(e, kMetaKeySignature) && e.KeySharps >= -7 && e.KeySharps <= 7) {
        keys.push_back({at, e.KeySharps, e.KeyIsMinor});
      }
    }
    if (c.Keys.empty()) c.Keys = std::move(keys);
  }
  const auto byTime = [](const auto& a, const auto& b) { return a.At < b.At; };
  std::stable_sort(c.Signatures.begin(), c.Signatures.end(), byTime);
  std::stable_sort(c.Tempos.begin(), c.Tempos.end(), byTime);
  return c;
}

// The latest change at or before a time, or nullptr.
template <class Change>
const Change* InForceAt(const std::vector<Change>& changes, std::int64_t at) {
  const Change* found = nullptr;
  for (const Change& c : changes) {
    if (c.At > at) break;
    found = &c;
  }
  return found;
}

// One bar of the song being made: where it starts and its signature.
struct BarSlot {
  std::int64_t Start;
  int Numerator;
  int Denominator;
  std::int64_t Length() const { return static_cast<std::int64_t>(Numerator) * 192 / Denominator; }
};

// Bars from the start up to (at least) end: each takes the signature in force at its start.
void ExtendBars(std::vector<BarSlot>& bars, const std::vector<Signature>& signatures, std::int64_t end) {
  while (bars.empty() || bars.back().Start + bars.back().Length() < end) {
    if (bars.size() >= kMaxIndex) {
      throw MidiImportError("The song would be longer than " + std::to_string(kMaxIndex) + " bars");
    }
    const std::int64_t start = bars.empty() ? 0 : bars.back().Start + bars.back().Length();
    BarSlot slot{start, 4, 4};
    if (!bars.empty()) {
      slot.Numerator = bars.back().Numerator;
      slot.Denominator = bars.back().Denominator;
    }
    if (const Signature* s = InForceAt(signatures, start)) {
      slot.Numerator = s->Numerator;
      slot.Denominator = s->Denominator;
    }
    bars.push_back(slot);
  }
}

// The strings and tuning of a track: the open pitch of each string, string 0 the highest.
std::vector<int> StringsFor(bool bass, int lowest) {
  if (bass) {
    std::vector<int> strings = {43, 38, 33, 28};
    if (lowest < 28) strings.push_back(23);
    return strings;
  }
  std::vector<int> strings = {64, 59, 55, 50, 45, 40};
  if (lowest < 40) strings.push_back(35);
  return strings;
}

// A span of time of one track: a chord (Notes not empty) or a rest.
struct Span {
  std::int64_t From;
  std::int64_t To;
  std::vector<MidiNote> Notes;
};

// The track's chords and rests, from the start to its last note's end.
std::vector<Span> SpansOf(const std::vector<MidiNote>& notes, bool percussion) {
  std::vector<Span> spans;
  std::int64_t at = 0;
  for (std::size_t i = 0; i < notes.size();) {
    std::size_t j = i;
    Span chord{notes[i].On, notes[i].On, {}};
    std::int64_t end = notes[i].On;
    for (; j < notes.size() && notes[j].On == chord.From; ++j) {
      const bool again = std::any_of(chord.Notes.begin(), chord.Notes.end(),
                                     [&](const MidiNote& n) { return n.Pitch == notes[j].Pitch; });
      if (!again) chord.Notes.push_back(notes[j]);
      end = std::max(end, notes[j].Off);
    }
    if (chord.From > at) spans.push_back({at, chord.From, {}});
    if (j < notes.size()) {
      const std::int64_t next = notes[j].On;
      // A drum sounds until the next hit; a silence much shorter than the time to the next note is
      // how the note was played, not a written rest.
      if (percussion || end >= next || end <= chord.From || (next - end) * 8 < next - chord.From) end = next;
    } else if (end <= chord.From) {
      end = chord.From + 3;  // a note with no length at the end: a sixty-fourth
    }
    chord.To = end;
    spans.push_back(std::move(chord));
    at = end;
    i = j;
  }
  return spans;
}

// The dynamic of a note-on velocity: ppp, pp, p, mp, mf, f, ff, fff from the lowest threshold up.
std::int32_t DynamicOf(int velocity) {
  const double v = std::nearbyint(velocity / 127.0 * 50);
  static constexpr struct {
    double from;
    std::int32_t code;
  } kDynamics[] = {{45, 3}, {42, 2}, {35, 1}, {28, 0}, {21, 4}, {14, 5}, {7, 6}, {0, 7}};
  for (const auto& d : kDynamics) {
    if (v >= d.from) return d.code;
  }
  return 7;
}

// One song track being written from one MIDI track, over the song's bars.
class TrackBuilder {
 public:
  TrackBuilder(Document& doc, std::size_t track, const std::vector<BarSlot>& bars, const MidiImportOptions& options,
               MidiImportReport& report)
      : doc_(doc), t_(track), bars_(bars), options_(options), report_(report) {}

  // Sets the track up for its notes (kind, strings, instrument, channels) and writes them; marks:
  // tempo marks to write into the texts of the beats starting at their times.
  void Write(const TrackContent& content, bool setChannels, const std::map<std::int64_t, int>& marks);

 private:
  // Appends the beats of one span, cut at the bar lines and at the marks.
  void AddSpan(const Span& span, const std::map<std::int64_t, int>& marks);
  // Puts the chord's notes into the beat just appended; the strings they took.
  std::vector<int> PlaceChord(const std::vector<MidiNote>& notes, std::size_t bar, std::size_t beat);
  std::size_t BarAt(std::int64_t at);

  Document& doc_;
  const std::size_t t_;
  const std::vector<BarSlot>& bars_;
  const MidiImportOptions& options_;
  MidiImportReport& report_;
  std::vector<int> open_;
  bool percussion_ = false;
  int hand_ = -1;
  std::size_t bar_ = 0;  // where BarAt looked last
};

std::size_t TrackBuilder::BarAt(std::int64_t at) {
  while (bar_ + 1 < bars_.size() && bars_[bar_ + 1].Start <= at) ++bar_;
  return bar_;
}

std::vector<int> TrackBuilder::PlaceChord(const std::vector<MidiNote>& notes, std::size_t bar, std::size_t beat) {
  Track& track = doc_.Tracks[t_];
  std::vector<int> used;
  if (percussion_) {
    for (const MidiNote& n : notes) {
      bool placed = false;
      for (std::int16_t line = 0; line < kMaxStrings && !placed; ++line) {
        const Note& cell = track.Bars[bar].Beats()[beat].Notes[static_cast<std::size_t>(line)];
        if (!cell.Fret.empty()) continue;
        placed = PlaceDrumHit(doc_, line, static_cast<std::int16_t>(t_), static_cast<std::int16_t>(bar),
                              static_cast<std::int16_t>(beat), n.Pitch);
        if (placed) {
          track.Bars[bar].Beats()[beat].Notes[static_cast<std::size_t>(line)].Volume = DynamicOf(n.Velocity);
          track.Header.StringCount = std::max<std::int16_t>(track.Header.StringCount, static_cast<std::int16_t>(line + 1));
        }
      }
      if (!placed) ++report_.Unplaced;
    }
    return used;
  }
  std::vector<MidiNote> chord = notes;
  std::sort(chord.begin(), chord.end(), [](const MidiNote& a, const MidiNote& b) { return a.Pitch < b.Pitch; });
  // More notes than strings: the bass note and the highest ones stay.
  while (chord.size() > open_.size()) {
    chord.erase(chord.begin() + 1);
    ++report_.Unplaced;
  }
  std::vector<int> pitches;
  for (const MidiNote& n : chord) pitches.push_back(n.Pitch);
  const std::vector<int> strings = ChooseStrings(open_, pitches, kMaxFret, hand_);
  for (std::size_t i = 0; i < chord.size(); ++i) {
    if (strings[i] < 0) {
      ++report_.Unplaced;
      continue;
    }
    Note& note = track.Bars[bar].Beats()[beat].Notes[static_cast<std::size_t>(strings[i])];
    note.Fret = std::to_string(chord[i].Pitch - open_[static_cast<std::size_t>(strings[i])]);
    note.Volume = DynamicOf(chord[i].Velocity);
    used.push_back(strings[i]);
  }
  return used;
}

void TrackBuilder::AddSpan(const Span& span, const std::map<std::int64_t, int>& marks) {
  Track& track = doc_.Tracks[t_];
  // Where the span is cut: the bar lines and the marks inside it.
  std::vector<std::int64_t> cuts = {span.From};
  for (std::size_t b = BarAt(span.From) + 1; b < bars_.size() && bars_[b].Start < span.To; ++b) {
    cuts.push_back(bars_[b].Start);
  }
  for (auto m = marks.upper_bound(span.From); m != marks.end() && m->first < span.To; ++m) cuts.push_back(m->first);
  std::sort(cuts.begin(), cuts.end());
  cuts.push_back(span.To);

  std::vector<std::pair<std::size_t, std::size_t>> written;  // bar and beat of each beat of the span
  std::vector<int> strings;
  for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
    if (cuts[c + 1] <= cuts[c]) continue;
    std::int64_t at = cuts[c];
    for (const NoteValue& v : ValuesOf(cuts[c + 1] - cuts[c])) {
      const std::size_t bar = BarAt(at);
      std::vector<Beat>& beats = track.Bars[bar].Beats();
      if (beats.size() >= kMaxIndex) {
        throw MidiImportError("Bar " + std::to_string(bar + 1) + " would hold more than " + std::to_string(kMaxIndex) +
                              " beats");
      }
      Beat beat = EmptyBeatOf(v);
      if (const auto m = marks.find(at); m != marks.end()) beat.Text = "t=" + std::to_string(m->second);
      beats.push_back(std::move(beat));
      written.emplace_back(bar, beats.size() - 1);
      if (written.size() == 1 && !span.Notes.empty()) strings = PlaceChord(span.Notes, bar, beats.size() - 1);
      at += v.Units;
    }
  }
  // The note's further beats are tied from its first, on its own strings.
  if (!options_.AddTies || percussion_ || strings.empty()) return;
  for (std::size_t k = 0; k + 1 < written.size(); ++k) {
    Beat& beat = track.Bars[written[k].first].Beats()[written[k].second];
    for (int s : strings) beat.Notes[static_cast<std::size_t>(s)].Tie = kTrue;
  }
}

void TrackBuilder::Write(const TrackContent& content, bool setChannels, const std::map<std::int64_t, int>& marks) {
  Track& track = doc_.Tracks[t_];
  percussion_ = std::any_of(content.Notes.begin(), content.Notes.end(), [](const MidiNote& n) { return n.Channel == 9; });
  std::vector<MidiNote> notes;
  for (const MidiNote& n : content.Notes) {
    // A percussion track plays only drums; a note of another channel there has no line to go to.
    if (percussion_ && n.Channel != 9) {
      ++report_.Unplaced;
      continue;
    }
    notes.push_back(n);
  }
  if (content.HasName) track.Header.Name = content.Name;
  if (content.Program >= 0) SetTrackInstrument(doc_, static_cast<std::int16_t>(content.Program), static_cast<std::int16_t>(t_));
  const bool bass = content.Program >= 0 ? content.Program >= kBassProgramFirst && content.Program <= kBassProgramLast
                                         : Upper(track.Header.Name).find("BASS") != std::string::npos;
  int lowest = 127;
  for (const MidiNote& n : notes) lowest = std::min(lowest, n.Pitch);
  open_ = StringsFor(bass, lowest);
  track.ShowTab = kTrue;
  track.IsPercussion = ToTruth(percussion_);
  track.Header.StringCount = static_cast<std::int16_t>(percussion_ ? 6 : open_.size());
  track.Header.TuningOffset.fill(0);
  if (!percussion_) {
    for (std::size_t s = 0; s < open_.size(); ++s) {
      track.Header.TuningOffset[s] = static_cast<std::int16_t>(open_[s] - kStringBaseNotes[s]);
    }
  }
  track.Header.Volume = 50;
  track.Header.Reverb = ToTruth(options_.Reverb);
  if (setChannels && !notes.empty()) {
    track.Header.Channel = static_cast<std::int16_t>(notes.front().Channel);
    track.Header.EffectChannel = static_cast<std::int16_t>(notes.front().Channel);
  }

  track.Bars.resize(bars_.size());
  for (Bar& bar : track.Bars) bar.Beats().clear();
  std::int64_t at = 0;
  for (const Span& span : SpansOf(notes, percussion_)) {
    AddSpan(span, marks);
    at = span.To;
  }
  // The last bar completed with rests.
  const std::int64_t end = bars_.back().Start + bars_.back().Length();
  if (at < end) AddSpan({at, end, {}}, marks);
}

// The keys in force at each bar's start go into the track's bars.
void ApplyKeys(Track& track, const std::vector<BarSlot>& bars, const std::vector<KeyChange>& keys) {
  if (keys.empty()) return;
  for (std::size_t b = 0; b < bars.size() && b < track.Bars.size(); ++b) {
    const KeyChange* key = InForceAt(keys, bars[b].Start);
    if (key == nullptr) continue;
    track.Bars[b].Key() = key->Minor ? key->Sharps + 15 : key->Sharps;
    track.Bars[b].KeyIsMinor() = ToTruth(key->Minor);
  }
}

// Every track gets the bar count of BarInfos, and every bar at least one beat.
void CleanUp(Document& doc) {
  ResizeAllTrackBars(doc);
  for (Track& track : doc.Tracks) {
    for (Bar& bar : track.Bars) {
      if (bar.Beats().empty()) {
        bar.Beats().resize(1);
        InitBeat(bar.Beats()[0]);
      }
    }
  }
}

// Runs a conversion on a copy of the song; the song takes the copy only when it succeeds.
template <class Run>
bool OnACopy(Document& doc, EditState& edit, Run run) {
  Document work = doc;
  EditState state = edit;
  try {
    if (!run(work, state)) return false;
  } catch (const MidiImportError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw MidiImportError("There is not enough memory to import the file");
  } catch (const std::exception& e) {
    // The model's own limits (bar counts, indexes).
    throw MidiImportError(e.what());
  }
  doc = std::move(work);
  edit = state;
  return true;
}

float SongTempo(double tempo) { return static_cast<float>(std::clamp(tempo, 1.0, 32767.0)); }

std::int64_t EndOf(const TrackContent& content) {
  std::int64_t end = 0;
  for (const Span& span : SpansOf(content.Notes, false)) end = std::max(end, span.To);
  return end;
}

}  // namespace midiimport_detail

namespace mid = midiimport_detail;
using midiimport_detail::Blank;
using midiimport_detail::TextOf;

MidiTimeSignature ReadTimeSignature(const MidiFile& file) {
  const mid::Conductor c = mid::ReadConductor(file, mid::TimeScale(std::max<std::uint16_t>(file.TicksPerQuarter, 1), false));
  MidiTimeSignature sig;
  if (const mid::Signature* s = mid::InForceAt(c.Signatures, 0)) {
    sig.Numerator = s->Numerator;
    sig.Denominator = s->Denominator;
  }
  return sig;
}

void ReadTempo(const MidiFile& file, SongInfo& info) {
  const mid::Conductor c = mid::ReadConductor(file, mid::TimeScale(std::max<std::uint16_t>(file.TicksPerQuarter, 1), false));
  if (c.Tempos.empty()) return;
  const mid::TempoChange* first = mid::InForceAt(c.Tempos, 0);
  info.Tempo = mid::SongTempo(first != nullptr ? first->Tempo : 120.0);
}


std::string GetMidiTrackName(const MidiFile& file, int TrackNumber) {
  const std::string plain = "Track " + std::to_string(TrackNumber);
  if (TrackNumber < 1 || static_cast<std::size_t>(TrackNumber) > file.Tracks.size()) return plain;
  for (const MidiEvent& e : file.Tracks[static_cast<std::size_t>(TrackNumber) - 1].Events) {
    if (e.Status == kMidiMetaStatus && e.Data1 == kMetaTrackName) {
      return e.Text.empty() ? plain + " (null)" : TextOf(e.Text);
    }
  }
  return plain;
}

void SetTrackInstrument(Document& doc, std::int16_t Instrument, std::int16_t Track) {
  if (Track < 0 || static_cast<std::size_t>(Track) >= doc.Tracks.size()) return;
  TrackHeader& header = doc.Tracks[static_cast<std::size_t>(Track)].Header;
  header.Instrument = Instrument;
  header.InstrumentName = InstrumentListName(Instrument);
}

void ResizeAllTrackBars(Document& doc) {
  for (Track& track : doc.Tracks) track.Bars.resize(doc.BarInfos.size());
}

void FillEmptyTrackNames(Document& doc) {
  for (Track& track : doc.Tracks) {
    TrackHeader& h = track.Header;
    if (Blank(h.Name)) h.Name = h.InstrumentName;
    if (Blank(h.InstrumentName)) h.InstrumentName = h.Name;
    if (Blank(h.Name) && Blank(h.InstrumentName)) {
      h.InstrumentName = "A. Guitar (Nylon)";
      h.Name = "Untitled Track";
    }
  }
}


namespace midiimport_detail {

// The search of ChooseStrings: every way of putting the chord's notes on strings of their own.
class StringSearch {
 public:
  StringSearch(const std::vector<int>& open, const std::vector<int>& notes, int maxFret, int hand)
      : open_(open), notes_(notes), maxFret_(maxFret), hand_(hand), choice_(notes.size(), -1),
        used_(open.size(), false) {}

  std::vector<int> Best() {
    Try(0, 0);
    return best_;
  }
  int HandOfBest() const { return bestHand_; }

 private:
  // A note no string takes costs more than any stretch or move.
  static constexpr double kLeftOut = 1e6;

  // The cost of a whole choice: the hand's move from where it was, a stretch past four frets, the
  // frets themselves (low ones preferred).
  double Cost(int& window) const {
    int lo = std::numeric_limits<int>::max();
    int hi = -1;
    double frets = 0;
    int left = 0;
    for (std::size_t i = 0; i < notes_.size(); ++i) {
      if (choice_[i] < 0) {
        ++left;
        continue;
      }
      const int fret = notes_[i] - open_[static_cast<std::size_t>(choice_[i])];
      frets += fret;
      if (fret > 0) {
        lo = std::min(lo, fret);
        hi = std::max(hi, fret);
      }
    }
    double cost = left * kLeftOut + frets;
    window = hand_;
    if (hi < 0) return cost;  // open strings only: the hand stays
    const int span = hi - lo;
    // A stretch costs more than any move of the hand along the neck: a player moves rather than
    // stretches.
    if (span > 3) cost += 100.0 * (span - 3);
    // The window of four frets nearest to where the hand was that holds every fretted note.
    window = hand_ < 0 ? lo : std::clamp(hand_, std::min(lo, hi - 3), lo);
    if (hand_ >= 0) cost += 4.0 * std::abs(window - hand_);
    return cost;
  }

  void Try(std::size_t i, int left) {
    if (left * kLeftOut > bestCost_) return;
    if (i == notes_.size()) {
      int window = hand_;
      const double cost = Cost(window);
      if (cost < bestCost_) {
        bestCost_ = cost;
        best_ = choice_;
        bestHand_ = window;
      }
      return;
    }
    for (std::size_t s = 0; s < open_.size(); ++s) {
      const int fret = notes_[i] - open_[s];
      if (used_[s] || fret < 0 || fret > maxFret_) continue;
      used_[s] = true;
      choice_[i] = static_cast<int>(s);
      Try(i + 1, left);
      used_[s] = false;
    }
    choice_[i] = -1;
    Try(i + 1, left + 1);
  }

  const std::vector<int>& open_;
  const std::vector<int>& notes_;
  const int maxFret_;
  const int hand_;
  std::vector<int> choice_;
  std::vector<bool> used_;
  std::vector<int> best_;
  double bestCost_ = std::numeric_limits<double>::infinity();
  int bestHand_ = -1;
};

}  // namespace midiimport_detail

std::vector<int> ChooseStrings(const std::vector<int>& OpenPitches, const std::vector<int>& Notes, int MaxFret,
                               int& HandFret) {
  if (Notes.empty()) return {};
  mid::StringSearch search(OpenPitches, Notes, MaxFret, HandFret);
  std::vector<int> best = search.Best();
  HandFret = search.HandOfBest();
  return best;
}

bool PlaceDrumHit(Document& doc, std::int16_t Line, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, int Note) {
  if (Line < 0 || Line >= kMaxStrings) return false;
  const int code = Note - 34;
  // Code 0 is "no drum" and no code stands for a note below 34: such a hit would make no sound.
  if (code <= 0) return false;
  fl::Track& track = doc.Tracks.at(static_cast<std::size_t>(Track));
  auto& slots = track.Header.PercussionLines[static_cast<std::size_t>(Line)].DrumNote;
  std::string& cell = track.Bars.at(static_cast<std::size_t>(Bar))
                          .Beats()
                          .at(static_cast<std::size_t>(Beat))
                          .Notes[static_cast<std::size_t>(Line)]
                          .Fret;
  // Slots of the symbols x o c r s X O S t f F ~ and x o X O c f r s F S t ~.
  static constexpr int kLookup[12] = {2, 1, 8, 3, 6, 0, 5, 7, 10, 4, 11, 9};
  static constexpr int kAllocation[12] = {2, 1, 0, 5, 8, 4, 3, 6, 11, 7, 10, 9};
  for (int slot : kLookup) {
    if (slots[static_cast<std::size_t>(slot)] == code) {
      cell = kHitSymbols[static_cast<std::size_t>(slot)];
      return true;
    }
  }
  for (int slot : kAllocation) {
    if (slots[static_cast<std::size_t>(slot)] == 0) {
      slots[static_cast<std::size_t>(slot)] = static_cast<std::int16_t>(code);
      cell = kHitSymbols[static_cast<std::size_t>(slot)];
      return true;
    }
  }
  return false;
}

namespace midiimport_detail {

TimeScale ScaleOf(const MidiFile& file, const MidiImportOptions& options) {
  if (file.TicksPerQuarter == 0) throw MidiImportError("The file counts no ticks per quarter note");
  return TimeScale(file.TicksPerQuarter, options.Quantize);
}

}  // namespace midiimport_detail

bool FullImport(Document& doc, EditState& edit, const MidiFile& file, const std::string& FileName,
                const std::vector<bool>& selected, const MidiImportOptions& options,
                const MidiImportProgress& progress, MidiImportReport* report) {
  const std::size_t listed = std::min(selected.size(), file.Tracks.size());
  std::vector<std::size_t> chosen;
  std::size_t total = 0;
  for (std::size_t i = 0; i < listed; ++i) {
    if (!selected[i]) continue;
    chosen.push_back(i);
    total += file.Tracks[i].Events.size();
  }
  if (chosen.empty()) return false;
  if (chosen.size() > mid::kMaxIndex) {
    throw MidiImportError("More than " + std::to_string(mid::kMaxIndex) + " tracks are chosen");
  }
  MidiImportReport counted;
  const bool done = mid::OnACopy(doc, edit, [&](Document& work, EditState& state) {
    const mid::TimeScale scale = mid::ScaleOf(file, options);
    const mid::Conductor conductor = mid::ReadConductor(file, scale);
    std::size_t read = 0;
    std::vector<mid::TrackContent> contents;
    for (std::size_t i : chosen) {
      for (mid::TrackContent& part : mid::SplitByChannel(mid::ReadTrackContent(file.Tracks[i], scale, progress, read, total))) {
        contents.push_back(std::move(part));
      }
    }
    if (contents.size() > mid::kMaxIndex) {
      throw MidiImportError("The chosen tracks play on more than " + std::to_string(mid::kMaxIndex) +
                            " tracks and channels");
    }
    // A track without a note (the conductor track of a file of several, mostly) makes no song track,
    // unless no track has a note.
    std::vector<std::size_t> kept;
    for (std::size_t k = 0; k < contents.size(); ++k) {
      if (!contents[k].Notes.empty()) kept.push_back(k);
    }
    if (kept.empty()) kept.push_back(0);

    std::int64_t end = 0;
    for (std::size_t k : kept) end = std::max(end, mid::EndOf(contents[k]));
    std::vector<mid::BarSlot> bars;
    mid::ExtendBars(bars, conductor.Signatures, end);

    // The tempo at the start is the song's; every later change a mark in the first track.
    std::map<std::int64_t, int> marks;
    if (!conductor.Tempos.empty()) {
      const mid::TempoChange* first = mid::InForceAt(conductor.Tempos, 0);
      double tempo = first != nullptr ? first->Tempo : 120.0;
      work.Info.Tempo = mid::SongTempo(tempo);
      for (const mid::TempoChange& c : conductor.Tempos) {
        if (c.At <= 0 || c.At >= end) continue;
        const double value = mid::SongTempo(c.Tempo);
        if (value == tempo) continue;
        marks[c.At] = static_cast<int>(value);
        tempo = value;
      }
    }

    work.Tracks.resize(kept.size());
    work.Info.Title = std::filesystem::path(FileName).stem().string();
    work.BarInfos.assign(bars.size(), BarInfo{});
    for (std::size_t b = 0; b < bars.size(); ++b) {
      work.BarInfos[b].TimeSigNumerator = bars[b].Numerator;
      work.BarInfos[b].TimeSigDenominator = bars[b].Denominator;
    }
    static const std::map<std::int64_t, int> kNoMarks;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      const mid::TrackContent& content = contents[kept[k]];
      mid::TrackBuilder(work, k, bars, options, counted).Write(content, true, k == 0 ? marks : kNoMarks);
      mid::ApplyKeys(work.Tracks[k], bars, content.Keys.empty() ? conductor.Keys : content.Keys);
    }
    mid::CleanUp(work);
    state.CursorTrack = 0;
    state.CursorBar = 0;
    state.CursorBeat = 0;
    FillEmptyTrackNames(work);
    state.RelayoutNeeded = 1;
    return true;
  });
  if (done && report != nullptr) *report = counted;
  return done;
}

bool SingleTrackImport(Document& doc, EditState& edit, const MidiFile& file, int ListIndex,
                       const MidiImportOptions& options, const MidiImportProgress& progress,
                       MidiImportReport* report) {
  if (ListIndex < 0 || static_cast<std::size_t>(ListIndex) >= file.Tracks.size()) return false;
  if (doc.Tracks.size() >= mid::kMaxIndex) {
    throw MidiImportError("The song already holds " + std::to_string(doc.Tracks.size()) + " tracks");
  }
  if (doc.BarInfos.empty() || doc.Tracks.empty() || doc.Tracks[0].Bars.empty()) {
    throw MidiImportError("The song has no bar to import the track into");
  }
  const MidiTrack& midi = file.Tracks[static_cast<std::size_t>(ListIndex)];
  MidiImportReport counted;
  const bool done = mid::OnACopy(doc, edit, [&](Document& work, EditState& state) {
    const mid::TimeScale scale = mid::ScaleOf(file, options);
    const mid::Conductor conductor = mid::ReadConductor(file, scale);
    ReadTempo(file, work.Info);
    std::size_t read = 0;
    const mid::TrackContent content = mid::ReadTrackContent(midi, scale, progress, read, midi.Events.size());

    // The song's own bars (a signature the program cannot set counts as 4/4), and more after them
    // in the last one's signature where the track is longer.
    std::vector<mid::BarSlot> bars;
    std::int64_t start = 0;
    const std::size_t songBars = std::min<std::size_t>(work.BarInfos.size(), work.Tracks[0].Bars.size());
    for (std::size_t b = 0; b < songBars; ++b) {
      const BarInfo& info = work.BarInfos[b];
      mid::BarSlot slot{start, 4, 4};
      if (mid::SignatureOk(info.TimeSigNumerator, info.TimeSigDenominator)) {
        slot.Numerator = info.TimeSigNumerator;
        slot.Denominator = info.TimeSigDenominator;
      }
      bars.push_back(slot);
      start += slot.Length();
    }
    mid::ExtendBars(bars, {}, mid::EndOf(content));
    const std::size_t before = work.BarInfos.size();
    if (bars.size() > before) {
      work.BarInfos.resize(bars.size());
      for (std::size_t b = before; b < bars.size(); ++b) {
        work.BarInfos[b].TimeSigNumerator = bars[b].Numerator;
        work.BarInfos[b].TimeSigDenominator = bars[b].Denominator;
      }
      // The other tracks rest in the bars the new one adds.
      for (Track& track : work.Tracks) {
        track.Bars.resize(bars.size());
        for (std::size_t b = before; b < bars.size(); ++b) {
          for (const mid::NoteValue& v : mid::ValuesOf(bars[b].Length())) {
            track.Bars[b].Beats().push_back(mid::EmptyBeatOf(v));
          }
        }
      }
    }

    work.Tracks.emplace_back();
    const auto target = work.Tracks.size() - 1;
    state.CursorTrack = static_cast<std::int16_t>(target);
    // The cursor starts where the add-track dialog puts it: a place every track has.
    state.CursorBar = 0;
    state.CursorBeat = 0;
    state.CursorString = 0;
    mid::TrackBuilder(work, target, bars, options, counted).Write(content, false, {});
    mid::ApplyKeys(work.Tracks[target], bars, content.Keys.empty() ? conductor.Keys : content.Keys);
    mid::CleanUp(work);
    AssignMidiChannels(work);
    FillEmptyTrackNames(work);
    state.RelayoutNeeded = 1;
    return true;
  });
  if (done && report != nullptr) *report = counted;
  return done;
}

}  // namespace fl
