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
  count = e.Data2 > 0 ? count + 1 : 0;
  Append(std::move(e), 0);
}

void EventWriter::AddNoteOffEvent(int Channel, double Note, double Delta) {
  Advance(time_, std::isfinite(Delta) ? std::nearbyint(Delta) : 0);
  const MidiBytes bytes = SanitiseMidiMessage(StatusOf(8, Channel), WholeOf(Note), 0);
  if (bytes.Count == 0) return;
  MidiEvent e;
  e.Status = bytes.Bytes[0];
  e.Data1 = bytes.Bytes[1];
  sounding_[{e.Status & 0x0F, e.Data1}] = 0;
  Append(std::move(e), 0);
}

void EventWriter::AddRestEvent(double Delta, int Channel) {
  Advance(time_, Delta);
  const int status = StatusOf(9, Channel);
  if (status < 0) return;
  MidiEvent e;
  e.Status = static_cast<std::uint8_t>(status);
  Append(std::move(e), 0);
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

// One song track written into one MIDI track.
//
// The beat before a beat is the one written just before it, which after a repeat or a jump is not
// the one before it in the score: its ties, let-ring marks and effects are the ones that reach
// into the beat.
class TrackWriter {
 public:
  TrackWriter(EventWriter& w, std::int16_t track, std::int16_t signBar, std::int16_t codaBar)
      : w_(w), doc_(w.Song()), t_(track), track_(doc_.Tracks[static_cast<std::size_t>(track)]),
        signBar_(signBar), codaBar_(codaBar) {}

  void Write();

 private:
  void WriteBeat(std::int16_t Bar, std::int16_t Beat);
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
  const std::int16_t signBar_, codaBar_;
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

void TrackWriter::WriteBeat(std::int16_t Bar, std::int16_t Beat) {
  const fl::Beat& beat = *FindBeat(doc_, t_, Bar, Beat);
  const double length = w_.SixtyFourthsToTicks(BeatLengthOf(beat));
  const bool prevHasEffect = prevBar_ != -1 && prevBeat_ != -1 && BeatHasEffectNote(doc_, t_, prevBar_, prevBeat_);
  EffectFollowUp();

  const int strings = StringCountOf(track_);
  const bool prevHolds = IsTie(doc_, t_, prevBar_, prevBeat_) || IsRing(doc_, t_, prevBar_, prevBeat_);
  prevBar_ = Bar;
  prevBeat_ = Beat;

  bool empty = true;
  for (int s = 0; s < strings; ++s) empty = empty && beat.Notes[static_cast<std::size_t>(s)].Fret.empty();
  if (empty) {
    if (!prevHolds) {
      RestUpToBeatStart(false);
      NoteOffsOfRemembered();
      lastFrets_.fill(std::string());
    }
    beatStart_ += length;
    return;
  }

  const bool percussion = IsTrue(track_.IsPercussion);
  const std::int16_t first = GetFirstNoteString(doc_, t_, Bar, Beat);
  const std::int16_t firstEffect = GetFirstEffectNoteString(doc_, t_, Bar, Beat);
  std::int16_t effectString = -1;
  for (std::int16_t s = first; s < strings; ++s) {
    const std::int16_t channel = GetNoteChannel(doc_, t_, Bar, Beat, s);
    const Note& note = beat.Notes[static_cast<std::size_t>(s)];
    if (percussion) {
      if (s == first) RestUpToBeatStart(false);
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
  MidiEvent signature;
  signature.Data1 = kMetaTimeSignature;
  signature.TimeSigNumerator = static_cast<std::uint16_t>(GetTimeSigNumerator(doc_));
  signature.TimeSigDenominator = static_cast<std::uint16_t>(GetTimeSigDenominator(doc_));
  w_.AddMetaEvent(std::move(signature), 0);

  std::int16_t Bar = 0;
  std::int16_t repeatStart = 0;
  std::int16_t repeatsLeft = 0;
  bool inRepeat = false;
  bool afterDalSegno = false;
  const std::int16_t lastBar = LastBarOf(doc_, t_);
  while (Bar >= 0 && Bar <= lastBar) {
    const BarInfo* info = FindBarInfo(doc_, Bar);
    if (info != nullptr && IsTrue(info->RepeatOpen)) repeatStart = Bar;
    const int beats = std::min(playback::BeatCountOf(doc_, t_, Bar), 32767);
    for (std::int16_t Beat = 0; Beat < beats; ++Beat) WriteBeat(Bar, Beat);
    AdvancePlayBar(doc_, Bar, repeatStart, repeatsLeft, inRepeat, afterDalSegno, signBar_, codaBar_);
  }
  // The track ends when its last beat does, with its last effect written and nothing left sounding.
  const bool lastHasEffect = prevBar_ != -1 && BeatHasEffectNote(doc_, t_, prevBar_, prevBeat_);
  EffectFollowUp();
  RestUpToBeatStart(lastHasEffect);
  NoteOffsOfRemembered();
  // Let-ring and tied notes too; drum hits have no end.
  if (!IsTrue(track_.IsPercussion)) w_.EndSoundingNotes();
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

  // The tempo goes to a track of its own, before the song's tracks; a tempo playback cannot play
  // is exported as the one it plays instead.
  w.AppendTrack();
  MidiEvent tempo;
  tempo.Data1 = kMetaTempo;
  tempo.Tempo = static_cast<std::uint32_t>(std::clamp(std::nearbyint(60000000.0 / SongTempoOf(doc)), 1.0, 16777215.0));
  w.AddMetaEvent(std::move(tempo), 0);

  const std::int16_t signBar = GetSignLocation(doc);
  const std::int16_t codaBar = GetCodaLocation(doc);
  // Track indexes are 16-bit, as everywhere in the program.
  const std::size_t tracks = std::min<std::size_t>(doc.Tracks.size(), 32767);
  for (std::size_t t = 0; t < tracks; ++t) {
    midiexport::driver_detail::TrackWriter(w, static_cast<std::int16_t>(t), signBar, codaBar).Write();
  }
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
