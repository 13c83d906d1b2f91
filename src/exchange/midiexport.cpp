#include "exchange/midiexport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "document/numbers.h"
#include "document/pitch.h"
#include "document/stringnotes.h"
#include "exchange/midiexportwriter.h"
#include "platform/midiout.h"
#include "playback/engine.h"
#include "playback/playorder.h"
#include "playback/playqueries.h"
#include "playback/songaccess.h"

namespace fl {

using playback::FindBarInfo;
using playback::FindBeat;
using playback::FindTrack;
using playback::StringCountOf;

namespace midiexport {

int StatusOf(int kind, int channel) {
  if (channel < 0 || channel > 15) return -1;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const char text[3] = {kDigits[kind & 0xF], kDigits[channel], '\0'};
  return static_cast<int>(HexTextToNumber(text));
}

EventWriter::EventWriter(const Document& doc, const MidiExportSettings& settings, MidiFile& file)
    : doc_(doc), settings_(settings), file_(file) {}

void EventWriter::AppendTrack() {
  file_.Tracks.emplace_back();
  track_ = &file_.Tracks.back();
  time_ = 0;
  written_ = 0;
  sounding_.clear();
}

void EventWriter::EndSoundingNotes() {
  const auto sounding = sounding_;
  for (const auto& [key, count] : sounding) {
    if (count > 0) AddNoteOffEvent(key.first, key.second, 0);
  }
}

double EventWriter::SixtyFourthsToTicks(double Count) const {
  return fl::SixtyFourthsToTicks(Count, settings_.TicksPerQuarter);
}

void EventWriter::Append(MidiEvent event, double delta) {
  if (track_ == nullptr) return;
  if (++events_ > kMaxMidiEvents) {
    throw MidiExportError("The song makes more than " + std::to_string(kMaxMidiEvents) +
                          " MIDI events, more than a MIDI file of the program holds");
  }
  double rounded = std::nearbyint(time_);
  if (!(rounded >= static_cast<double>(written_))) rounded = static_cast<double>(written_);
  const auto tick = static_cast<std::int64_t>(std::fmin(rounded, 9.0e15));
  event.Delta = static_cast<std::uint32_t>(std::min<std::int64_t>(tick - written_, 0x0FFFFFFF));
  written_ = tick;
  track_->Events.push_back(std::move(event));
}

namespace writer_detail {

void Advance(double& time, double delta) {
  if (std::isfinite(delta)) time += delta;
}

// A value the file's data bytes can be asked to hold: whole, and within int range.
int WholeOf(double value) {
  if (!std::isfinite(value)) return -1;
  return static_cast<int>(std::clamp(std::nearbyint(value), -1.0e6, 1.0e6));
}

}  // namespace writer_detail

using writer_detail::Advance;
using writer_detail::WholeOf;

void EventWriter::AddNoteOnEvent(int Channel, double Note, double Velocity, double Delta) {
  Advance(time_, std::isfinite(Delta) ? std::nearbyint(Delta) : 0);
  const int status = StatusOf(9, Channel);
  const MidiBytes bytes = SanitiseMidiMessage(status, WholeOf(Note), WholeOf(Velocity));
  if (bytes.Count == 0) return;
  MidiEvent e;
  e.Status = bytes.Bytes[0];
  e.Data1 = bytes.Bytes[1];
  e.Data2 = bytes.Bytes[2];
  int& count = sounding_[{e.Status & 0x0F, e.Data1}];
  if (count > 0) {
    // Struck again while it sounds: the first strike ends here, so every note-on has its note-off.
    MidiEvent off;
    off.Status = static_cast<std::uint8_t>(0x80 | (e.Status & 0x0F));
    off.Data1 = e.Data1;
    Append(std::move(off), 0);
  }
  count = e.Data2 > 0 ? 1 : 0;
  Append(std::move(e), 0);
}

void EventWriter::AddNoteOffEvent(int Channel, double Note, double Delta) {
  Advance(time_, std::isfinite(Delta) ? std::nearbyint(Delta) : 0);
  const MidiBytes bytes = SanitiseMidiMessage(StatusOf(8, Channel), WholeOf(Note), 0);
  if (bytes.Count == 0) return;
  MidiEvent e;
  e.Status = bytes.Bytes[0];
  e.Data1 = bytes.Bytes[1];
  // A note that does not sound (ended already by an effect, or never struck) gets no second end.
  const auto found = sounding_.find({e.Status & 0x0F, e.Data1});
  if (found == sounding_.end() || found->second == 0) return;
  found->second = 0;
  Append(std::move(e), 0);
}

void EventWriter::AddRestEvent(double Delta, int /*Channel*/) {
  // Time passes without an event: the next event's delta carries it.
  Advance(time_, Delta);
}

void EventWriter::AddPitchBendEvent(int Channel, double Value, double Delta) {
  Advance(time_, Delta);
  const MidiBytes bytes = SanitiseMidiMessage(StatusOf(0xE, Channel), 0, WholeOf(Value));
  if (bytes.Count == 0) return;
  MidiEvent e;
  e.Status = bytes.Bytes[0];
  e.Data2 = bytes.Bytes[2];
  Append(std::move(e), 0);
}

void EventWriter::AddProgramChange(int Channel, int Program, double Delta) {
  Advance(time_, Delta);
  const MidiBytes bytes = SanitiseMidiMessage(StatusOf(0xC, Channel), Program, 0);
  if (bytes.Count == 0) return;
  MidiEvent e;
  e.Status = bytes.Bytes[0];
  e.Data1 = bytes.Bytes[1];
  Append(std::move(e), 0);
}

void EventWriter::AddMetaEvent(MidiEvent event, double Delta) {
  Advance(time_, Delta);
  event.Status = kMidiMetaStatus;
  Append(std::move(event), 0);
}

}  // namespace midiexport

// ---------------------------------------------------------------------------------------------
// Queries

MidiExportSettings MidiExportSettingsOf(const PlaybackSettings& playback) {
  MidiExportSettings s;
  s.BendCoefficient = playback.BendCoefficient;
  s.NormalVibratoBend = playback.NormalVibratoBend;
  s.WideVibratoBend = playback.WideVibratoBend;
  s.VibratoCount = playback.VibratoCount;
  return s;
}

double SixtyFourthsToTicks(double Count, std::uint16_t TicksPerQuarter) {
  return static_cast<double>(TicksPerQuarter) * Count / 16.0;
}

double HexTextToNumber(std::string_view Text) {
  if (Text.empty() || Text.size() > 8) return 0;
  std::uint32_t value = 0;
  for (char c : Text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return 0;
    }
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  if (Text.size() <= 4) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  return static_cast<std::int32_t>(value);
}

std::int16_t GetNotePercussionCode(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                   std::int16_t String) {
  const fl::Track* track = FindTrack(doc, Track);
  const fl::Beat* beat = FindBeat(doc, Track, Bar, Beat);
  if (track == nullptr || beat == nullptr || String < 0 || String >= kMaxStrings) return -1;
  const auto slot = HitSymbolIndex(beat->Notes[static_cast<std::size_t>(String)].Fret);
  if (!slot) return -1;
  return track->Header.PercussionLines[static_cast<std::size_t>(String)].DrumNote[static_cast<std::size_t>(*slot)];
}

bool IsEffectNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String) {
  if (Bar == -1 || Beat == -1) return false;
  const fl::Beat* beat = FindBeat(doc, Track, Bar, Beat);
  if (beat == nullptr || String < 0 || String >= kMaxStrings) return false;
  if (IsTrue(beat->HasTremoloBar) || beat->ChordTechnique == 1 || beat->ChordTechnique == 2) return true;
  const Note& n = beat->Notes[static_cast<std::size_t>(String)];
  return n.Harmonic != 0 || IsTrue(n.HasBend) || IsTrue(n.HasTrill) || IsTrue(n.HasGrace) || n.Technique == 8 ||
         (n.Technique >= 2 && n.Technique <= 4);
}

bool BeatHasEffectNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  return GetFirstEffectNoteString(doc, Track, Bar, Beat) != -1;
}

std::int16_t GetFirstEffectNoteString(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  if (Bar == -1 || Beat == -1) return -1;
  const fl::Track* track = FindTrack(doc, Track);
  if (track == nullptr) return -1;
  const int strings = StringCountOf(*track);
  for (std::int16_t s = 0; s < strings; ++s) {
    if (IsEffectNote(doc, Track, Bar, Beat, s)) return s;
  }
  return -1;
}

std::int16_t GetFirstNoteString(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  const fl::Track* track = FindTrack(doc, Track);
  if (track == nullptr) return 0;
  const int strings = StringCountOf(*track);
  const fl::Beat* beat = FindBeat(doc, Track, Bar, Beat);
  for (std::int16_t s = 0; beat != nullptr && s < strings; ++s) {
    if (!beat->Notes[static_cast<std::size_t>(s)].Fret.empty()) return s;
  }
  return static_cast<std::int16_t>(strings);
}

std::int16_t GetLastNoteString(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  const fl::Track* track = FindTrack(doc, Track);
  const fl::Beat* beat = FindBeat(doc, Track, Bar, Beat);
  if (track == nullptr || beat == nullptr) return -1;
  for (int s = StringCountOf(*track) - 1; s >= 0; --s) {
    if (!beat->Notes[static_cast<std::size_t>(s)].Fret.empty()) return static_cast<std::int16_t>(s);
  }
  return -1;
}

std::int16_t GetNoteChannel(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                            std::int16_t String) {
  const fl::Track* track = FindTrack(doc, Track);
  if (track == nullptr) return 0;
  if (IsTrue(track->IsPercussion)) return 9;
  if (IsEffectNote(doc, Track, Bar, Beat, String) || BeatHasEffectNote(doc, Track, Bar, Beat)) {
    return track->Header.EffectChannel;
  }
  return track->Header.Channel;
}

std::int16_t GetTimeSigNumerator(const Document& doc) {
  const BarInfo* info = FindBarInfo(doc, 0);
  if (info == nullptr || info->TimeSigNumerator < 1 || info->TimeSigNumerator > 32) return 0;
  return static_cast<std::int16_t>(info->TimeSigNumerator);
}

std::int16_t GetTimeSigDenominator(const Document& doc) {
  const BarInfo* info = FindBarInfo(doc, 0);
  if (info == nullptr) return 0;
  switch (info->TimeSigDenominator) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
      return static_cast<std::int16_t>(info->TimeSigDenominator);
    default:
      return 0;
  }
}

namespace query_detail {

// The last beat index of a bar, 0 when the bar has none or does not exist.
std::int16_t LastBeatOf(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  const int count = playback::BeatCountOf(doc, Track, Bar);
  return static_cast<std::int16_t>(count > 0 ? std::min(count - 1, 32767) : 0);
}

std::int16_t LastBarOf(const Document& doc, std::int16_t Track) {
  return static_cast<std::int16_t>(std::min(playback::BarCountOf(doc, Track), 32768) - 1);
}

}  // namespace query_detail

using query_detail::LastBarOf;
using query_detail::LastBeatOf;

std::int16_t GetNextBeatIndex(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  if (Beat != LastBeatOf(doc, Track, Bar)) return static_cast<std::int16_t>(Beat + 1);
  if (Bar < LastBarOf(doc, Track)) return 0;
  return Beat;
}

std::int16_t GetNextBeatBar(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  if (Beat == LastBeatOf(doc, Track, Bar) && Bar < LastBarOf(doc, Track)) return static_cast<std::int16_t>(Bar + 1);
  return Bar;
}

// ---------------------------------------------------------------------------------------------
// The driver

namespace midiexport {
namespace driver_detail {

double BeatLengthOf(const fl::Beat& beat) {
  return GetNumOf64ths(beat.Duration, beat.TupletKind, IsTrue(beat.IsTuplet), IsTrue(beat.Dotted));
}

// The open pitch of a string with the track's capo: what a fret value is added to.
double OpenPitchWithCapo(const TrackHeader& header, int String) {
  return kStringBaseNotes[String] + header.TuningOffset[static_cast<std::size_t>(String)] + header.Capo;
}

// Whether one of the note effect generators writes this note: a bend, a harmonic, a legato slide,
// tremolo picking or a trill.
bool HasNoteEffect(const Note& note) {
  return IsTrue(note.HasBend) || note.Harmonic != 0 || note.Technique == 8 ||
         (note.Technique >= 2 && note.Technique <= 4) || IsTrue(note.HasTrill);
}

// One bar as the song plays it: which bar, where it starts and how long it lasts, in ticks. Every
// track's bar of that pass starts there, so the tracks never drift apart.
struct PlayedBar {
  std::int16_t Bar;
  double Start;
  double Length;
};

// Played bars beyond this many (repeats counted) make a file no program would play.
constexpr std::size_t kMaxPlayedBars = 1'000'000;

// The bars in play order (repeats, D.S. al Coda, To Coda), as playback plays them.
std::vector<PlayedBar> PlayedBarsOf(const Document& doc, std::uint16_t ticksPerQuarter) {
  int bars = 0;
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) bars = std::max(bars, playback::BarCountOf(doc, static_cast<int>(t)));
  bars = std::min(bars, 32767);
  const std::int16_t signBar = GetSignLocation(doc);
  const std::int16_t codaBar = GetCodaLocation(doc);
  std::vector<PlayedBar> played;
  std::int16_t Bar = 0;
  std::int16_t repeatStart = 0;
  std::int16_t repeatsLeft = 0;
  bool inRepeat = false;
  bool afterDalSegno = false;
  double start = 0;
  while (Bar >= 0 && Bar < bars) {
    if (played.size() >= kMaxPlayedBars) {
      throw MidiExportError("The song plays more than " + std::to_string(kMaxPlayedBars) +
                            " bars with its repeats, more than a MIDI file of the program holds");
    }
    const BarInfo* info = FindBarInfo(doc, Bar);
    if (info != nullptr && IsTrue(info->RepeatOpen)) repeatStart = Bar;
    const double length = fl::SixtyFourthsToTicks(BarPlayLength(doc, Bar), ticksPerQuarter);
    played.push_back({Bar, start, length});
    start += length;
    AdvancePlayBar(doc, Bar, repeatStart, repeatsLeft, inRepeat, afterDalSegno, signBar, codaBar);
  }
  return played;
}

// The key signature a bar's Key stands for: sharps (flats negative) and minor; nothing for a value
// that is no key.
std::optional<std::pair<int, bool>> KeyOf(const fl::Bar& bar) {
  const std::int32_t key = bar.Key();
  if (key >= -7 && key <= 7) return std::pair<int, bool>{key, false};
  if (key >= 8 && key <= 22) return std::pair<int, bool>{key - 15, true};
  return std::nullopt;
}

std::optional<std::pair<int, bool>> KeyAt(const Document& doc, std::size_t track, std::int16_t Bar) {
  const fl::Bar* bar = playback::FindBar(doc, static_cast<int>(track), Bar);
  return bar != nullptr ? KeyOf(*bar) : std::nullopt;
}

// The track whose keys the conductor track carries: the first one that is not a percussion track.
std::size_t KeyTrackOf(const Document& doc) {
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    if (!IsTrue(doc.Tracks[t].IsPercussion)) return t;
  }
  return 0;
}

MidiEvent KeySignatureEvent(std::pair<int, bool> key) {
  MidiEvent e;
  e.Data1 = kMetaKeySignature;
  e.KeySharps = static_cast<std::int8_t>(key.first);
  e.KeyIsMinor = key.second;
  return e;
}

// Puts the key signature of every played bar whose key differs from the bar played before into a
// track already written, each before the events of its bar's start.
void InsertKeyChanges(MidiTrack& track, const std::vector<PlayedBar>& played, const Document& doc,
                      std::size_t songTrack) {
  std::vector<std::pair<std::int64_t, MidiEvent>> keys;
  std::optional<std::pair<int, bool>> last;
  for (const PlayedBar& p : played) {
    const auto key = KeyAt(doc, songTrack, p.Bar);
    if (!key || key == last) continue;
    last = key;
    MidiEvent e = KeySignatureEvent(*key);
    e.Status = kMidiMetaStatus;
    keys.emplace_back(static_cast<std::int64_t>(std::nearbyint(p.Start)), std::move(e));
  }
  std::vector<MidiEvent> merged;
  merged.reserve(track.Events.size() + keys.size());
  std::int64_t at = 0;      // the time of the track's event being taken
  std::int64_t placed = 0;  // the time of the last event put into merged
  std::size_t k = 0;
  const auto put = [&](MidiEvent e, std::int64_t time) {
    e.Delta = static_cast<std::uint32_t>(std::min<std::int64_t>(time - placed, 0x0FFFFFFF));
    placed = time;
    merged.push_back(std::move(e));
  };
  for (MidiEvent& e : track.Events) {
    at += e.Delta;
    for (; k < keys.size() && keys[k].first <= at; ++k) put(std::move(keys[k].second), std::max(keys[k].first, placed));
    put(std::move(e), at);
  }
  track.Events = std::move(merged);
}

// The tempo changes of the song: its own tempo at the start, then every tempo mark in a beat's text
// where that beat starts (the last track's mark wins where several start together, as in playback).
std::vector<std::pair<double, double>> TempoChangesOf(const Document& doc, const std::vector<PlayedBar>& played,
                                                      std::uint16_t ticksPerQuarter) {
  std::vector<std::pair<double, double>> marks = {{0.0, SongTempoOf(doc)}};
  for (const PlayedBar& p : played) {
    for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
      const fl::Bar* bar = playback::FindBar(doc, static_cast<int>(t), p.Bar);
      if (bar == nullptr) continue;
      double at = 0;
      const auto& beats = bar->Beats();
      for (std::size_t b = 0; b < beats.size() && b < 32767; ++b) {
        const std::int16_t tempo =
            GetBeatTempo(doc, static_cast<std::int16_t>(t), p.Bar, static_cast<std::int16_t>(b));
        if (tempo > 0) marks.emplace_back(p.Start + fl::SixtyFourthsToTicks(at, ticksPerQuarter), tempo);
        at += BeatLengthOf(beats[b]);
      }
    }
  }
  std::stable_sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<double, double>> changes;
  for (const auto& m : marks) {
    if (!changes.empty() && std::nearbyint(changes.back().first) == std::nearbyint(m.first)) {
      changes.back().second = m.second;
    } else {
      changes.push_back(m);
    }
  }
  // A mark that plays the tempo already playing changes nothing.
  std::vector<std::pair<double, double>> kept;
  for (const auto& c : changes) {
    if (kept.empty() || kept.back().second != c.second) kept.push_back(c);
  }
  return kept;
}

// The first track of the file: the song's tempo and its changes, and the time signature and key of
// every played bar that changes them, each where its bar starts; it ends where the song does.
void WriteConductorTrack(EventWriter& w, const Document& doc, const std::vector<PlayedBar>& played,
                         double songEnd) {
  w.AppendTrack();
  struct Change {
    double At;
    int Order;  // at one time: the signature, the key, then the tempo
    MidiEvent Event;
  };
  std::vector<Change> changes;
  std::pair<int, int> lastSignature{0, 0};
  for (const PlayedBar& p : played) {
    const BarInfo* info = FindBarInfo(doc, p.Bar);
    if (info == nullptr || BarSignatureLength(doc, p.Bar) == 0) continue;
    const std::pair<int, int> signature{info->TimeSigNumerator, info->TimeSigDenominator};
    if (signature == lastSignature) continue;
    lastSignature = signature;
    MidiEvent e;
    e.Data1 = kMetaTimeSignature;
    e.TimeSigNumerator = static_cast<std::uint16_t>(signature.first);
    e.TimeSigDenominator = static_cast<std::uint16_t>(signature.second);
    changes.push_back({p.Start, 0, std::move(e)});
  }
  const std::size_t keyTrack = KeyTrackOf(doc);
  std::optional<std::pair<int, bool>> lastKey;
  for (const PlayedBar& p : played) {
    const auto key = KeyAt(doc, keyTrack, p.Bar);
    if (!key || key == lastKey) continue;
    lastKey = key;
    changes.push_back({p.Start, 1, KeySignatureEvent(*key)});
  }
  for (const auto& [at, tempo] : TempoChangesOf(doc, played, w.Settings().TicksPerQuarter)) {
    MidiEvent e;
    e.Data1 = kMetaTempo;
    e.Tempo = static_cast<std::uint32_t>(std::clamp(std::nearbyint(60000000.0 / tempo), 1.0, 16777215.0));
    changes.push_back({at, 2, std::move(e)});
  }
  std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
    return a.At != b.At ? a.At < b.At : a.Order < b.Order;
  });
  for (Change& c : changes) w.AddMetaEvent(std::move(c.Event), std::max(0.0, c.At - w.Now()));
  MidiEvent end;
  end.Data1 = kMetaEndOfTrack;
  w.AddMetaEvent(std::move(end), std::max(0.0, songEnd - w.Now()));
}

// One song track written into one MIDI track.
//
// The beat before a beat is the one written just before it, which after a repeat or a jump is not
// the one before it in the score: its ties, let-ring marks and effects are the ones that reach
// into the beat.
class TrackWriter {
 public:
  TrackWriter(EventWriter& w, std::int16_t track, const std::vector<PlayedBar>& played)
      : w_(w), doc_(w.Song()), t_(track), track_(doc_.Tracks[static_cast<std::size_t>(track)]), played_(played) {}

  void Write();

 private:
  // Writes one beat of the given length (ticks); Beat may be the bar's beat count, for the silence
  // after the last beat of a bar shorter than the bar's play length (an empty beat).
  void WriteBeat(std::int16_t Bar, std::int16_t Beat, const fl::Beat& beat, double length);
  void EffectFollowUp();
  void NoteOffsOfRemembered();
  // A rest event that lets the time pass up to the start of the beat on the song's time line;
  // always written where the beat asks for one, unless skip and there is no time to pass.
  void RestUpToBeatStart(bool skipWhenOnTime);
  double Pitch(std::int16_t Bar, std::int16_t Beat, std::int16_t String) const {
    return NotePitchValue(doc_, t_, Bar, Beat, String).value_or(0) + octaveShift_;
  }
  // The numeric note on the string that its own beat leaves unstruck: the first effect note, when
  // no generator writes it.
  bool LeftUnstruck(std::int16_t Bar, std::int16_t Beat, std::int16_t String) const;

  EventWriter& w_;
  const Document& doc_;
  const std::int16_t t_;
  const fl::Track& track_;
  const std::vector<PlayedBar>& played_;
  std::int16_t octaveShift_ = 0;
  std::int16_t trackChannel_ = 0;
  std::array<std::string, kMaxStrings> lastFrets_{};
  // The channel each remembered note was struck on, so that its note-off reaches it.
  std::array<std::int16_t, kMaxStrings> lastChannels_{};
  // The beat written last, -1 before the first.
  std::int16_t prevBar_ = -1, prevBeat_ = -1;
  // Where the beat being written starts on the song's time line, in ticks.
  double beatStart_ = 0;
};

void TrackWriter::RestUpToBeatStart(bool skipWhenOnTime) {
  const double delta = std::max(0.0, beatStart_ - w_.Now());
  if (skipWhenOnTime && delta == 0) return;
  w_.AddRestEvent(delta, trackChannel_);
}

void TrackWriter::NoteOffsOfRemembered() {
  const int strings = StringCountOf(track_);
  for (int s = 0; s < strings; ++s) {
    const auto fret = ParseNumber(lastFrets_[static_cast<std::size_t>(s)]);
    if (!fret) continue;
    w_.AddNoteOffEvent(lastChannels_[static_cast<std::size_t>(s)],
                       *fret + octaveShift_ + OpenPitchWithCapo(track_.Header, s), 0);
  }
}

bool TrackWriter::LeftUnstruck(std::int16_t Bar, std::int16_t Beat, std::int16_t String) const {
  const fl::Beat* beat = FindBeat(doc_, t_, Bar, Beat);
  if (beat == nullptr || IsTrue(track_.IsPercussion)) return false;
  const Note& note = beat->Notes[static_cast<std::size_t>(String)];
  return IsNumberText(note.Fret) && String == GetFirstEffectNoteString(doc_, t_, Bar, Beat) && !HasNoteEffect(note);
}

// What a beat with an effect note leaves for the beat after it: the note its effect sounds on, and
// the pitch-wheel run of a tremolo bar or vibrato over its length.
void TrackWriter::EffectFollowUp() {
  if (prevBar_ == -1 || prevBeat_ == -1 || !BeatHasEffectNote(doc_, t_, prevBar_, prevBeat_)) return;
  const fl::Beat& beat = *FindBeat(doc_, t_, prevBar_, prevBeat_);
  const std::int16_t channel = GetNoteChannel(doc_, t_, prevBar_, prevBeat_, 0);
  const int strings = StringCountOf(track_);
  for (std::int16_t s = 0; s < strings; ++s) {
    if (!LeftUnstruck(prevBar_, prevBeat_, s)) continue;
    w_.AddNoteOnEvent(channel, Pitch(prevBar_, prevBeat_, s), GetVolume(doc_, t_, prevBar_, prevBeat_, s), 0);
  }
  if (IsTrue(beat.HasTremoloBar)) WriteTremoloBarEvents(w_, t_, prevBar_, prevBeat_, channel, octaveShift_);
  if (beat.ChordTechnique == 1) WriteVibratoEvents(w_, t_, prevBar_, prevBeat_, channel, octaveShift_, 0);
  if (beat.ChordTechnique == 2) WriteVibratoEvents(w_, t_, prevBar_, prevBeat_, channel, octaveShift_, 1);
}

void TrackWriter::WriteBeat(std::int16_t Bar, std::int16_t Beat, const fl::Beat& beat, double length) {
  const bool prevHasEffect = prevBar_ != -1 && prevBeat_ != -1 && BeatHasEffectNote(doc_, t_, prevBar_, prevBeat_);
  EffectFollowUp();

  const int strings = StringCountOf(track_);
  const bool percussion = IsTrue(track_.IsPercussion);
  const bool prevHolds = IsTie(doc_, t_, prevBar_, prevBeat_) || IsRing(doc_, t_, prevBar_, prevBeat_);
  prevBar_ = Bar;
  prevBeat_ = Beat;

  bool empty = true;
  for (int s = 0; s < strings; ++s) empty = empty && beat.Notes[static_cast<std::size_t>(s)].Fret.empty();
  if (empty) {
    if (percussion) {
      // A drum hit lasts its beat.
      RestUpToBeatStart(false);
      w_.EndSoundingNotes();
    } else if (!prevHolds) {
      RestUpToBeatStart(false);
      NoteOffsOfRemembered();
      lastFrets_.fill(std::string());
    }
    beatStart_ += length;
    return;
  }

  const std::int16_t first = GetFirstNoteString(doc_, t_, Bar, Beat);
  const std::int16_t firstEffect = GetFirstEffectNoteString(doc_, t_, Bar, Beat);
  std::int16_t effectString = -1;
  for (std::int16_t s = first; s < strings; ++s) {
    const std::int16_t channel = GetNoteChannel(doc_, t_, Bar, Beat, s);
    const Note& note = beat.Notes[static_cast<std::size_t>(s)];
    if (percussion) {
      if (s == first) {
        RestUpToBeatStart(false);
        w_.EndSoundingNotes();
      }
      // A hit symbol whose line has no drum for it (code 0) plays nothing, as in playback.
      const std::int16_t code = GetNotePercussionCode(doc_, t_, Bar, Beat, s);
      if (code > 0) w_.AddNoteOnEvent(channel, code + 34, GetVolume(doc_, t_, Bar, Beat, s), 0);
      continue;
    }
    if (s == first) {
      // After a beat with an effect, its own events carried the time already.
      RestUpToBeatStart(prevHasEffect);
      if (!prevHolds && !IsTrue(track_.Header.Reverb)) NoteOffsOfRemembered();
    }
    if (note.Fret == "x") {
      const double open = OpenPitchWithCapo(track_.Header, s);
      w_.AddNoteOnEvent(channel, open, GetVolume(doc_, t_, Bar, Beat, s), 0);
      w_.AddNoteOffEvent(channel, open, 0);
      continue;
    }
    if (!IsNumberText(note.Fret)) continue;
    if (s == firstEffect) {
      effectString = s;
      continue;
    }
    w_.AddNoteOnEvent(channel, Pitch(Bar, Beat, s), GetVolume(doc_, t_, Bar, Beat, s), 0);
  }
  // The effect runs after the plain notes are struck, so that those sound from the beat's start.
  if (effectString != -1) {
    const std::int16_t s = effectString;
    const std::int16_t channel = GetNoteChannel(doc_, t_, Bar, Beat, s);
    const Note& note = beat.Notes[static_cast<std::size_t>(s)];
    if (IsTrue(note.HasBend)) WriteBendEvents(w_, t_, Bar, Beat, s, channel, octaveShift_);
    if (note.Harmonic != 0) WriteHarmonicEvents(w_, t_, Bar, Beat, s, channel, octaveShift_, trackChannel_);
    if (note.Technique == 8) WriteLegatoSlideEvents(w_, t_, Bar, Beat, s, octaveShift_, channel, trackChannel_);
    if (note.Technique >= 2 && note.Technique <= 4) {
      WriteTremoloPickingEvents(w_, t_, Bar, Beat, s, channel, octaveShift_, trackChannel_);
    }
    if (IsTrue(note.HasTrill)) WriteTrillEvents(w_, t_, Bar, Beat, s, channel, octaveShift_, trackChannel_);
  }
  for (int s = 0; s < strings; ++s) {
    lastFrets_[static_cast<std::size_t>(s)] = beat.Notes[static_cast<std::size_t>(s)].Fret;
    lastChannels_[static_cast<std::size_t>(s)] = GetNoteChannel(doc_, t_, Bar, Beat, static_cast<std::int16_t>(s));
  }
  beatStart_ += length;
}

void TrackWriter::Write() {
  octaveShift_ = GetOctaveShift(doc_, t_);
  w_.AppendTrack();
  const bool percussion = IsTrue(track_.IsPercussion);
  if (!percussion) w_.AddProgramChange(track_.Header.EffectChannel, track_.Header.Instrument, 0);
  trackChannel_ = track_.Header.Channel;
  if (!percussion) w_.AddProgramChange(trackChannel_, track_.Header.Instrument, 0);
  MidiEvent name;
  name.Data1 = kMetaTrackName;
  name.Text = track_.Header.Name;
  w_.AddMetaEvent(std::move(name), 0);

  static const fl::Beat kSilence{};
  for (const PlayedBar& p : played_) {
    beatStart_ = p.Start;
    const int beats = std::min(playback::BeatCountOf(doc_, t_, p.Bar), 32767);
    double at = 0;
    for (std::int16_t Beat = 0; Beat < beats; ++Beat) {
      const fl::Beat& beat = *FindBeat(doc_, t_, p.Bar, Beat);
      const double length = w_.SixtyFourthsToTicks(BeatLengthOf(beat));
      WriteBeat(p.Bar, Beat, beat, length);
      at += length;
    }
    // A bar shorter than the bar's play length is silent for the rest of it, as in playback.
    if (at < p.Length - 1e-6) {
      WriteBeat(p.Bar, static_cast<std::int16_t>(std::max(beats, 0)), kSilence, p.Length - at);
    }
  }
  // The track ends when the song does, with its last effect written and nothing left sounding.
  const bool lastHasEffect = prevBar_ != -1 && BeatHasEffectNote(doc_, t_, prevBar_, prevBeat_);
  EffectFollowUp();
  if (!played_.empty()) beatStart_ = played_.back().Start + played_.back().Length;
  RestUpToBeatStart(lastHasEffect);
  NoteOffsOfRemembered();
  // Let-ring and tied notes and drum hits too.
  w_.EndSoundingNotes();
  MidiEvent end;
  end.Data1 = kMetaEndOfTrack;
  w_.AddMetaEvent(std::move(end), 0);

  // A track whose keys differ from those of the conductor track carries its own.
  const std::size_t keyTrack = KeyTrackOf(doc_);
  bool ownKeys = false;
  for (const PlayedBar& p : played_) {
    ownKeys = ownKeys || KeyAt(doc_, static_cast<std::size_t>(t_), p.Bar) != KeyAt(doc_, keyTrack, p.Bar);
  }
  if (ownKeys && !percussion && w_.CurrentTrack() != nullptr) {
    InsertKeyChanges(*w_.CurrentTrack(), played_, doc_, static_cast<std::size_t>(t_));
  }
}

}  // namespace driver_detail
}  // namespace midiexport

MidiFile BuildMidiExport(const Document& doc, const MidiExportSettings& settings) {
  MidiFile file;
  file.Format = 1;
  file.TicksPerQuarter = std::clamp<std::uint16_t>(settings.TicksPerQuarter, 1, 0x7FFF);
  MidiExportSettings used = settings;
  used.TicksPerQuarter = file.TicksPerQuarter;
  midiexport::EventWriter w(doc, used, file);

  namespace dd = midiexport::driver_detail;
  const std::vector<dd::PlayedBar> played = dd::PlayedBarsOf(doc, file.TicksPerQuarter);
  const double songEnd = played.empty() ? 0 : played.back().Start + played.back().Length;
  // Tempo, time signatures and keys go to a track of their own, before the song's tracks; a tempo
  // playback cannot play is exported as the one it plays instead.
  dd::WriteConductorTrack(w, doc, played, songEnd);

  // Track indexes are 16-bit, as everywhere in the program.
  const std::size_t tracks = std::min<std::size_t>(doc.Tracks.size(), 32767);
  for (std::size_t t = 0; t < tracks; ++t) dd::TrackWriter(w, static_cast<std::int16_t>(t), played).Write();
  return file;
}

std::string MakeMIDIFile(const Document& doc, const MidiExportSettings& settings, const std::string& FileName) {
  try {
    return WriteMidiFile(FileName, BuildMidiExport(doc, settings));
  } catch (const MidiExportError& e) {
    return e.what();
  } catch (const std::bad_alloc&) {
    return "There is not enough memory to export the song";
  }
}

}  // namespace fl
