#include "tools/drums/drumsong.h"

#include <algorithm>
#include <array>

#include "document/access.h"
#include "document/barlength.h"
#include "document/songlists.h"
#include "tools/drums/drumkit.h"

namespace fl {

namespace drumsong_detail {

// The hit letter the writer puts down, and its place in PercussionLine::DrumNote.
constexpr const char* kWrittenLetter = "x";
constexpr std::size_t kWrittenLetterIndex = 2;

// The hit letters in ascending character code, as the DrumNote places of kHitSymbols.
constexpr std::array<std::size_t, 12> kLettersInCodeOrder = {11, 5, 7, 0, 8, 4, 1, 3, 6, 10, 2, 9};

int HitLetterIndex(const std::string& fret) {
  for (std::size_t k = 0; k < kHitSymbols.size(); ++k) {
    if (fret == kHitSymbols[k]) return static_cast<int>(k);
  }
  return -1;
}

// The index of the last row of that name; -1 when none has it.
int FindDrumTrack(const DrumBeat& beat, const std::string& DrumName) {
  for (int r = beat.LastRow(); r >= 0; --r) {
    if (beat.TrackNames[static_cast<std::size_t>(r)] == DrumName) return r;
  }
  return -1;
}

void AddDrumTrackForCode(DrumBeat& beat, std::int16_t Code) {
  if (Code == 0) return;
  const std::string name = DrumNameOfCode(Code);
  if (FindDrumTrack(beat, name) >= 0) return;
  const std::int16_t volume = beat.TrackVolumes.empty() ? kDefaultVolume : beat.TrackVolumes.back();
  beat.GridHits.Resize(beat.LastColumn(), beat.LastRow() + 1);
  beat.TrackNames.push_back(name);
  beat.TrackVolumes.push_back(volume);
}

void SetHitForCode(DrumBeat& beat, std::int16_t Code, int Column) {
  const std::string name = DrumNameOfCode(Code);
  for (int r = 0; r <= beat.LastRow(); ++r) {
    if (beat.TrackNames[static_cast<std::size_t>(r)] == name) {
      beat.GridHits.Set(Column, r, true);
      return;
    }
  }
}

void SetNewTrackHeader(Track& track) {
  track.IsPercussion = kTrue;
  track.Header.Lyrics = TrackLyrics{};
  track.Header.Channel = 0;
  track.Header.Instrument = 24;
  track.Header.InstrumentName = "A. Guitar (Nylon)";
  track.Header.Name = "New Track";
  track.Header.Volume = 50;
  track.Header.ChordVolume = 30;
  track.ShowTreble = kTrue;
  track.ShowBass = kFalse;
  track.ShowTab = kTrue;
}

// Every bar of the track becomes one beat of a sixty-fourth rest, every other field empty.
void EmptyBars(Track& track) {
  for (Bar& bar : track.Bars) {
    Beat rest;
    rest.Duration = 6;
    bar.Beats().assign(1, rest);
  }
}

// The lines, hits and lengths of the grid into track t, bar after bar.
void WriteGrid(Document& doc, EditState& state, const DrumBeat& beat, std::int16_t t, int StringCount) {
  Track& track = TrackAt(doc, t);
  SetTrackRecordTuning(track, 0, 0, 0, 0, 0, 0, 0, static_cast<std::int16_t>(StringCount));
  const int lines = std::clamp(StringCount, 0, kMaxPercussionLines);
  std::vector<int> rows;
  for (int i = 0; i < lines; ++i) {
    const int row = GetUsedTrackIndex(beat, i);
    if (row > beat.LastRow()) break;
    rows.push_back(row);
    // A row whose name is no drum of the table gets no drum (code 0), never a code below it.
    const std::int16_t note = GetDrumIndex(beat.TrackNames[static_cast<std::size_t>(row)]);
    track.Header.PercussionLines[static_cast<std::size_t>(i)].DrumNote[kWrittenLetterIndex] =
        static_cast<std::int16_t>(note > 0 ? note - 34 : 0);
  }
  std::int16_t bar = 0;
  std::int16_t at = 0;
  for (int c = 0; c <= beat.LastColumn(); ++c) {
    Beat& target = MutableBeatAt(doc, t, bar, at);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (beat.GridHits.Get(c, rows[i])) target.Notes[i].Fret = kWrittenLetter;
    }
    const auto k = static_cast<std::size_t>(c);
    target.Duration = beat.BeatDuration[k];
    target.Dotted = ToTruth(beat.BeatDotted[k]);
    target.IsTuplet = ToTruth(beat.BeatIsTuplet[k]);
    target.TupletKind = beat.BeatTupletKind[k];
    // The next column's place is made only when a column follows: after the last one no empty beat
    // is left in its bar, and no bar is added to the song.
    if (c == beat.LastColumn()) break;
    if (BarFillStatus(doc, t, bar) != kBarUnderfull) {
      if (NumberOfBars(doc, t) == bar) AppendBar(doc, state);
      ++bar;
      at = 0;
    } else {
      ResizeBeats(doc, state, t, bar, static_cast<std::int16_t>(NumberOfBeats(doc, t, bar) + 1));
      ++at;
    }
  }
  state.CursorBar = 0;
  state.CursorBeat = 0;
  state.CursorString = 0;
  state.CursorTrack = t;
  state.RelayoutNeeded = 1;
}

}  // namespace drumsong_detail

void SetTrackRecordTuning(Track& Trk, std::int16_t Tune6, std::int16_t Tune5, std::int16_t Tune4, std::int16_t Tune3,
                          std::int16_t Tune2, std::int16_t Tune1, std::int16_t Tune0, std::int16_t NumStrings) {
  Trk.Header.StringCount = NumStrings;
  Trk.Header.TuningOffset = {Tune0, Tune1, Tune2, Tune3, Tune4, Tune5, Tune6};
}

int PercussionLineCount(const DrumBeat& beat) { return std::max(CountUsedTracks(beat), kMinPercussionLines); }

void WriteFileToTrack(Document& doc, EditState& state, const DrumBeat& beat, std::int16_t t, int StringCount) {
  drumsong_detail::SetNewTrackHeader(TrackAt(doc, t));
  drumsong_detail::WriteGrid(doc, state, beat, t, StringCount);
}

std::int16_t AddBeatAsNewTrack(Document& doc, EditState& state, const DrumBeat& beat) {
  const std::int32_t bars = NumberOfBars(doc, 0) + 1;
  Track track;
  track.Bars.resize(static_cast<std::size_t>(std::max(bars, 0)));
  drumsong_detail::EmptyBars(track);
  doc.Tracks.push_back(std::move(track));
  const auto t = static_cast<std::int16_t>(doc.Tracks.size() - 1);
  WriteFileToTrack(doc, state, beat, t, PercussionLineCount(beat));
  return t;
}

void OverwriteTrackWithBeat(Document& doc, EditState& state, const DrumBeat& beat, std::int16_t t) {
  Track& track = TrackAt(doc, t);
  track.IsPercussion = kTrue;
  track.Header.PercussionLines = {};
  drumsong_detail::EmptyBars(track);
  drumsong_detail::WriteGrid(doc, state, beat, t, PercussionLineCount(beat));
}

bool LoadBeatFromTrack(const Document& doc, std::int16_t t, DrumBeat& beat) {
  using namespace drumsong_detail;
  const Track& track = TrackAt(doc, t);
  NewFile(beat);
  const int lines = std::clamp<int>(track.Header.StringCount, 0, kMaxPercussionLines);
  for (int line = 0; line < lines; ++line) {
    const PercussionLine& assigned = track.Header.PercussionLines[static_cast<std::size_t>(line)];
    for (const std::size_t letter : kLettersInCodeOrder) AddDrumTrackForCode(beat, assigned.DrumNote[letter]);
  }
  // The grid grows to the track's length at once: growing it column by column would copy the whole
  // grid once per beat of a long track.
  std::size_t beats = 0;
  for (const Bar& bar : track.Bars) beats += bar.Beats().size();
  const int lastNeeded = static_cast<int>(std::min<std::size_t>(beats, kMaxLastColumn + 1)) - 1;
  if (lastNeeded > beat.LastColumn()) {
    beat.GridHits.Resize(lastNeeded, beat.LastRow());
    ResizeColumnArrays(beat, lastNeeded, 0);
  }
  int column = 0;
  for (const Bar& bar : track.Bars) {
    for (const Beat& source : bar.Beats()) {
      if (column > kMaxLastColumn) break;
      const auto k = static_cast<std::size_t>(column);
      beat.BeatDuration[k] = source.Duration;
      beat.BeatDotted[k] = IsTrue(source.Dotted);
      beat.BeatTupletKind[k] = source.TupletKind;
      beat.BeatIsTuplet[k] = IsTrue(source.IsTuplet);
      for (int line = 0; line < lines; ++line) {
        const int letter = HitLetterIndex(source.Notes[static_cast<std::size_t>(line)].Fret);
        if (letter < 0) continue;
        SetHitForCode(beat, track.Header.PercussionLines[static_cast<std::size_t>(line)].DrumNote[static_cast<std::size_t>(letter)],
                      column);
      }
      ++column;
    }
  }
  const bool hits = RemoveRedundantTracks(beat);
  // A track without beats keeps the new beat's first column: a grid always has one.
  const int last = std::max(column - 1, 0);
  beat.GridHits.Resize(last, beat.LastRow());
  ResizeColumnArrays(beat, last, 0);
  return hits;
}

}  // namespace fl
