#include "exchange/midiimport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>
#include <utility>

#include "common/instrumentnames.h"
#include "common/midinotes.h"
#include "common/windows1252.h"
#include "document/barlength.h"
#include "document/errors.h"
#include "document/songlists.h"
#include "document/stringnotes.h"
#include "playback/playqueries.h"

namespace fl {

const MidiNoteValue kMidiNoteValues[28] = {
    {96, 0, true, false, 0},          {64, 0, false, false, 0},       {48, 1, true, false, 0},
    {32, 1, false, false, 0},         {24, 2, true, false, 0},        {64.0 / 3, 1, false, true, 0},
    {16, 2, false, false, 0},         {12, 3, true, false, 0},        {32.0 / 3, 2, false, true, 0},
    {8, 3, false, false, 0},          {6, 4, true, false, 0},         {16.0 / 3, 3, false, true, 0},
    {4, 4, false, false, 0},          {3, 5, true, false, 0},         {8.0 / 3, 4, false, true, 0},
    {2, 5, false, false, 0},          {1.5, 6, true, false, 0},       {4.0 / 3, 5, false, true, 0},
    {1, 6, false, false, 0},          {2.0 / 3, 6, false, true, 0},   {2.0 / 5, 6, false, true, 1},
    {2.0 / 6, 6, false, true, 2},     {2.0 / 7, 6, false, true, 3},   {2.0 / 9, 6, false, true, 4},
    {2.0 / 10, 6, false, true, 5},    {2.0 / 11, 6, false, true, 6},  {2.0 / 12, 6, false, true, 7},
    {2.0 / 13, 6, false, true, 8},
};

namespace midiimport_detail {

// Lengths are sums of fractions such as 64/3: they are compared with this much room.
constexpr double kEpsilon = 1e-9;
constexpr std::size_t kMaxIndex = 32767;  // tracks, bars and beats have 16-bit indexes

std::string TextOf(const std::string& bytes) { return IsValidUtf8(bytes) ? bytes : Windows1252ToUtf8(bytes); }

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

bool IsProgramChangeEvent(const MidiEvent& e) { return IsProgramChange(std::to_string(e.Status)); }

bool IsNoteOnWithSound(const MidiEvent& e) { return (e.Status >> 4) == 9 && e.Data1 != 0 && e.Data2 != 0; }

double LengthOf(const Beat& b) {
  return GetNumOf64ths(b.Duration, b.TupletKind, IsTrue(b.IsTuplet), IsTrue(b.Dotted));
}

std::vector<Beat>& BeatsOf(Document& doc, std::int16_t track, std::int16_t bar) {
  return doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats();
}

// One conversion run: the song being built and the count of events done.
class Converter {
 public:
  Converter(Document& doc, EditState& edit, const MidiFile& file, const MidiImportOptions& options,
            const MidiImportProgress& progress, std::size_t total)
      : doc_(doc), edit_(edit), file_(file), options_(options), progress_(progress), total_(total) {}

  // Converts one MIDI track into song track target; true when a note was placed. listName: the
  // dialog's name of the MIDI track, which the bass test reads too (empty: it does not).
  bool ConvertTrack(const MidiTrack& midi, std::int16_t target, const std::string& listName, bool setChannels);

 private:
  void CutGap(std::int16_t target, std::int16_t& bar, std::int16_t& beat, double gap);
  bool Place(const MidiEvent& e, std::int16_t target, std::int16_t bar, std::int16_t beat, bool setChannels);

  Document& doc_;
  EditState& edit_;
  const MidiFile& file_;
  const MidiImportOptions& options_;
  const MidiImportProgress& progress_;
  const std::size_t total_;
  std::size_t done_ = 0;
};

bool Converter::ConvertTrack(const MidiTrack& midi, std::int16_t target, const std::string& listName,
                             bool setChannels) {
  Track& track = doc_.Tracks[static_cast<std::size_t>(target)];
  // The name the dialog lists the track by, wherever its event stands among the track's first
  // events (a file writes its program changes before it as often as after).
  for (const MidiEvent& e : midi.Events) {
    if (e.Status == kMidiMetaStatus && e.Data1 == kMetaTrackName) {
      track.Header.Name = TextOf(e.Text);
      break;
    }
  }
  track.Bars.resize(1);
  track.Bars[0].Beats().resize(1);

  for (const MidiEvent& e : midi.Events) {
    if (IsProgramChangeEvent(e)) SetTrackInstrument(doc_, e.Data1, target);
  }
  const bool bass = Upper(track.Header.Name).find("BASS") != std::string::npos ||
                    Upper(listName).find("BASS") != std::string::npos ||
                    Upper(track.Header.InstrumentName).find("BASS") != std::string::npos;
  track.ShowTab = kTrue;
  track.IsPercussion = kFalse;
  // A bass sounds an octave below the standard seven-string tuning.
  track.Header.StringCount = bass ? 7 : 6;
  track.Header.TuningOffset.fill(bass ? -12 : 0);
  track.Header.Volume = 50;
  track.Header.Reverb = ToTruth(options_.Reverb);

  std::int16_t bar = 0;
  std::int16_t beat = 0;
  double elapsed = 0;
  bool placed = false;
  const double ticksPerQuarter = file_.TicksPerQuarter;
  for (const MidiEvent& e : midi.Events) {
    if (IsProgramChangeEvent(e)) SetTrackInstrument(doc_, e.Data1, target);
    if (progress_) progress_(static_cast<double>(done_ + 1) / static_cast<double>(total_ + 1));
    elapsed += e.Delta / ticksPerQuarter * 16;
    // Only note-ons that sound count; a note-off or a note-on of velocity 0 only lets time pass.
    if (IsNoteOnWithSound(e)) {
      if (elapsed > 0) {
        double gap = elapsed;
        elapsed = 0;
        if (options_.Quantize) gap = std::floor(gap);
        CutGap(target, bar, beat, gap);
      }
      placed = Place(e, target, bar, beat, setChannels) || placed;
    }
    ++done_;
  }
  return placed;
}

void Converter::CutGap(std::int16_t target, std::int16_t& bar, std::int16_t& beat, double gap) {
  const double smallest = kMidiNoteValues[27].Length;
  while (gap >= smallest - kEpsilon) {
    std::vector<Beat>& beats = BeatsOf(doc_, target, bar);
    double before = 0;
    for (std::int16_t k = 0; k < beat; ++k) before += LengthOf(beats[static_cast<std::size_t>(k)]);
    const double barLength = BarNominalLength(doc_, target, bar);
    // The room the bar still has for the current beat.
    const double room = barLength - before;
    if (std::fabs(room) < kEpsilon) break;
    const MidiNoteValue* value = nullptr;
    for (std::size_t row = 0; row < 28 && value == nullptr; ++row) {
      const MidiNoteValue& v = kMidiNoteValues[row];
      if (v.Length <= gap + kEpsilon && v.Length <= room + kEpsilon && (row >= 19 || v.Length <= barLength + kEpsilon)) {
        value = &v;
      }
    }
    // Room of less than the smallest value (or none): the bar takes the smallest and is full.
    if (value == nullptr) value = &kMidiNoteValues[27];
    gap -= value->Length;
    Beat& current = beats[static_cast<std::size_t>(beat)];
    current.Duration = value->Duration;
    current.Dotted = ToTruth(value->Dotted);
    current.IsTuplet = ToTruth(value->IsTuplet);
    current.TupletKind = value->TupletKind;
    if (options_.AddTies) current.Notes[5].Tie = kTrue;
    if (IsTrue(doc_.Tracks[static_cast<std::size_t>(target)].IsPercussion)) current.Notes[5].Tie = kFalse;

    if (BarFillStatus(doc_, target, bar) == kBarUnderfull) {
      if (beats.size() >= kMaxIndex) {
        throw MidiImportError("Bar " + std::to_string(bar + 1) + " would hold more than " +
                              std::to_string(kMaxIndex) + " beats");
      }
      beats.resize(beats.size() + 1);
      ++beat;
    } else {
      if (NumberOfBars(doc_, target) == bar) {
        if (static_cast<std::size_t>(NumberOfBars(doc_, 0)) + 1 >= kMaxIndex) {
          throw MidiImportError("The song would be longer than " + std::to_string(kMaxIndex) + " bars");
        }
        AppendBar(doc_, edit_);
      }
      ++bar;
      BeatsOf(doc_, target, bar).resize(1);
      beat = 0;
    }
  }
}

bool Converter::Place(const MidiEvent& e, std::int16_t target, std::int16_t bar, std::int16_t beat,
                      bool setChannels) {
  Track& track = doc_.Tracks[static_cast<std::size_t>(target)];
  const int channel = e.Status & 0x0F;
  const auto empty = [&](std::int16_t s) {
    return BeatsOf(doc_, target, bar)[static_cast<std::size_t>(beat)].Notes[static_cast<std::size_t>(s)].Fret.empty();
  };
  if (channel == 9) {
    track.IsPercussion = kTrue;
    for (std::int16_t line = 0; line < kMaxStrings; ++line) {
      if (empty(line) && PlaceDrumHit(doc_, line, target, bar, beat, e.Data1)) return true;
    }
    return false;
  }
  for (std::int16_t s = 0; s < kMaxStrings; ++s) {
    if (!empty(s)) continue;
    if (setChannels) {
      track.Header.Channel = static_cast<std::int16_t>(channel);
      track.Header.EffectChannel = static_cast<std::int16_t>(channel);
    }
    if (PlaceNoteOnString(doc_, s, target, bar, beat, e.Data1, e.Data2)) return true;
  }
  return false;
}

// Every track gets the bar count of BarInfos, and every bar at least one beat.
void CleanUp(Document& doc) {
  ResizeAllTrackBars(doc);
  for (Track& track : doc.Tracks) {
    for (Bar& bar : track.Bars) {
      if (bar.Beats().empty()) bar.Beats().resize(1);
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

}  // namespace midiimport_detail

using midiimport_detail::Blank;
using midiimport_detail::TextOf;

MidiTimeSignature ReadTimeSignature(const MidiFile& file) {
  std::int32_t numerator = 0;
  std::int32_t denominator = 0;
  if (!file.Tracks.empty()) {
    for (const MidiEvent& e : file.Tracks[0].Events) {
      if (e.Status != kMidiMetaStatus || e.Data1 != kMetaTimeSignature) continue;
      numerator = e.TimeSigNumerator != 0 ? e.TimeSigNumerator : 4;
      switch (e.TimeSigDenominator) {
        case 2:
        case 4:
        case 8:
        case 16:
        case 32:
          denominator = e.TimeSigDenominator;
          break;
        case 0:
        case 1:
          denominator = 4;  // a whole-note beat, or none the file can name: counted in quarters
          break;
        default:
          break;  // any other note value leaves the last one
      }
    }
  }
  MidiTimeSignature sig;
  sig.Numerator = numerator != 0 ? numerator : 4;
  sig.Denominator = denominator != 0 ? denominator : 4;
  return sig;
}

void ReadTempo(const MidiFile& file, SongInfo& info) {
  if (file.Tracks.empty()) return;
  for (const MidiEvent& e : file.Tracks[0].Events) {
    if (e.Status != kMidiMetaStatus || e.Data1 != kMetaTempo) continue;
    // Only the first tempo counts: the song keeps one.
    if (e.Tempo != 0) info.Tempo = static_cast<float>(std::floor(60000000.0 / e.Tempo));
    return;
  }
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

bool PlaceNoteOnString(Document& doc, std::int16_t String, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                       int Note, int Velocity) {
  if (String < 0 || String >= kMaxStrings) return false;
  fl::Track& track = doc.Tracks.at(static_cast<std::size_t>(Track));
  const int fret = Note - track.Header.TuningOffset[static_cast<std::size_t>(String)] - kStringBaseNotes[String];
  if (fret < 0 || fret > 29) {
    // A note below the sixth string: the seventh string may take it.
    if (String == 5 && fret < 0 && track.Header.StringCount == 6) track.Header.StringCount = 7;
    return false;
  }
  std::vector<fl::Beat>& beats = track.Bars.at(static_cast<std::size_t>(Bar)).Beats();
  fl::Note& note = beats.at(static_cast<std::size_t>(Beat)).Notes[static_cast<std::size_t>(String)];
  note.Fret = std::to_string(fret);
  const double v = std::nearbyint(Velocity / 127.0 * 50);
  // ppp, pp, p, mp, mf, f, ff, fff from the lowest threshold up.
  static constexpr struct {
    double from;
    std::int32_t code;
  } kDynamics[] = {{45, 3}, {42, 2}, {35, 1}, {28, 0}, {21, 4}, {14, 5}, {7, 6}, {0, 7}};
  note.Volume = 7;
  for (const auto& d : kDynamics) {
    if (v >= d.from) {
      note.Volume = d.code;
      break;
    }
  }
  // The string-5 tie of the beat before ends here, whichever string takes the note.
  std::int16_t prevBar = Bar;
  std::int16_t prevBeat = static_cast<std::int16_t>(Beat - 1);
  if (Beat == 0) {
    prevBar = Bar > 0 ? static_cast<std::int16_t>(Bar - 1) : Bar;
    prevBeat = NumberOfBeats(doc, Track, prevBar);
  }
  std::vector<fl::Beat>& prevBeats = track.Bars.at(static_cast<std::size_t>(prevBar)).Beats();
  if (prevBeat >= 0 && static_cast<std::size_t>(prevBeat) < prevBeats.size()) {
    prevBeats[static_cast<std::size_t>(prevBeat)].Notes[5].Tie = kFalse;
  }
  return true;
}

bool PlaceDrumHit(Document& doc, std::int16_t Line, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, int Note) {
  if (Line < 0 || Line >= kMaxStrings) return false;
  const int code = Note - 34;
  // No percussion code stands for a note below 34: storing one would make a drum of no sound.
  if (code < 0) return false;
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

bool FullImport(Document& doc, EditState& edit, const MidiFile& file, const std::string& FileName,
                const std::vector<bool>& selected, const MidiImportOptions& options,
                const MidiImportProgress& progress) {
  const std::size_t listed = std::min(selected.size(), file.Tracks.size());
  std::size_t count = 0;
  std::size_t total = 0;
  for (std::size_t i = 0; i < listed; ++i) {
    if (!selected[i]) continue;
    ++count;
    total += file.Tracks[i].Events.size();
  }
  if (count == 0) return false;
  if (count > midiimport_detail::kMaxIndex) {
    throw MidiImportError("More than " + std::to_string(midiimport_detail::kMaxIndex) + " tracks are chosen");
  }
  return midiimport_detail::OnACopy(doc, edit, [&](Document& work, EditState& state) {
    const MidiTimeSignature sig = ReadTimeSignature(file);
    ReadTempo(file, work.Info);
    work.Tracks.resize(count);
    work.Info.Title = std::filesystem::path(FileName).stem().string();
    if (work.BarInfos.empty()) work.BarInfos.resize(1);
    midiimport_detail::Converter converter(work, state, file, options, progress, total);
    std::int16_t target = -1;
    bool firstIsAConductorTrack = false;
    for (std::size_t i = 0; i < listed; ++i) {
      if (!selected[i]) continue;
      ++target;
      work.BarInfos[0].TimeSigNumerator = sig.Numerator;
      work.BarInfos[0].TimeSigDenominator = sig.Denominator;
      const bool placed = converter.ConvertTrack(file.Tracks[i], target,
                                                 GetMidiTrackName(file, static_cast<int>(i) + 1), true);
      if (target == 0) firstIsAConductorTrack = i == 0 && !placed;
    }
    midiimport_detail::CleanUp(work);
    state.CursorTrack = 0;
    // The first MIDI track of a file of several usually holds only the tempo and the time
    // signature: the track made from it goes, when it came out without a note.
    if (work.Tracks.size() > 1 && firstIsAConductorTrack) work.Tracks.erase(work.Tracks.begin());
    FillEmptyTrackNames(work);
    state.RelayoutNeeded = 1;
    return true;
  });
}

bool SingleTrackImport(Document& doc, EditState& edit, const MidiFile& file, int ListIndex,
                       const MidiImportOptions& options, const MidiImportProgress& progress) {
  if (ListIndex < 0 || static_cast<std::size_t>(ListIndex) >= file.Tracks.size()) return false;
  if (doc.Tracks.size() >= midiimport_detail::kMaxIndex) {
    throw MidiImportError("The song already holds " + std::to_string(doc.Tracks.size()) + " tracks");
  }
  if (doc.BarInfos.empty() || doc.Tracks.empty() || doc.Tracks[0].Bars.empty()) {
    throw MidiImportError("The song has no bar to import the track into");
  }
  const MidiTrack& midi = file.Tracks[static_cast<std::size_t>(ListIndex)];
  return midiimport_detail::OnACopy(doc, edit, [&](Document& work, EditState& state) {
    ReadTempo(file, work.Info);
    work.Tracks.emplace_back();
    const auto target = static_cast<std::int16_t>(work.Tracks.size() - 1);
    state.CursorTrack = target;
    // The cursor starts where the add-track dialog puts it: a place every track has.
    state.CursorBar = 0;
    state.CursorBeat = 0;
    state.CursorString = 0;
    midiimport_detail::Converter converter(work, state, file, options, progress, midi.Events.size());
    converter.ConvertTrack(midi, target, std::string(), false);
    midiimport_detail::CleanUp(work);
    AssignMidiChannels(work);
    FillEmptyTrackNames(work);
    state.RelayoutNeeded = 1;
    return true;
  });
}

}  // namespace fl
