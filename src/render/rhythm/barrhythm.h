#pragma once
// What the rhythm drivers need to know about every beat of one bar, worked out once per drawing.
//
// A driver asks the same things of a beat many times: its pitches for the group's stem direction, for
// every stem and for the staff-rest tests; its drums for the beam row of the group, every stem foot and
// the tuplet marks. Each of those would parse the fret texts or walk the drum tables again. Here every
// beat is read once, and the questions are answered from the result, with the same answers as the
// song model's queries (BeatHighestPitch, BeatLowestPitch, BeatIsEmpty, BeatHasPercussionNote,
// FindPercussionNoteString, PickPercussionNote, PickPercussionNoteReverse) where those do not fail.
//
// Nothing outside the bar is read, and nothing throws: a missing track or bar has no beats, and only
// strings 0 .. min(StringCount, 7) - 1 count.
#include <array>
#include <cstdint>
#include <vector>

#include "document/document.h"

namespace fl {

// The drums in the order that decides a beat's lowest (first) and highest (last) drum on the staff.
inline constexpr std::array<std::int16_t, 19> kDrumOrder = {1, 2, 10, 7, 22, 11, 9, 3, 4, 13,
                                                           14, 16, 20, 8, 18, 15, 17, 12, 19};

// A drum picked from a beat or a run of beats: its code (0 for none) and the line that holds it (0
// for none).
struct DrumPick {
  std::int16_t Code = 0;
  std::int16_t Line = 0;
};

// What one beat offers.
struct BeatFacts {
  const Beat* Record = nullptr;  // the beat itself; an all-empty beat for one that does not exist
  std::int64_t Ticks = 0;
  bool Empty = true;        // every counted string's fret text is empty: a rest
  bool Tied = false;        // a note of the beat before it is tied into it (BeatHasLinkedNote)
  bool Continued = false;   // an empty string of the beat continues a note tied into it (with the pitches)
  bool DeadExact = false;   // a counted string holds "x"
  bool DeadAnyCase = false; // a counted string holds "x" or "X"
  std::int8_t BottomString = -1;  // the highest-numbered string whose fret text is not empty

  // The whole-number pitches of the fretted notes and of the notes tied into empty strings, and the
  // open-string pitches of the dead notes on
  // the first and the last counted string holding "x" (the model's stand-ins when nothing fretted
  // qualifies).
  std::array<std::int16_t, 7> Pitches{};
  std::uint8_t PitchCount = 0;
  bool HasDeadHigh = false, HasDeadLow = false;
  std::int16_t DeadHigh = 0, DeadLow = 0;

  // For each place of kDrumOrder, the last line holding that drum, or -1.
  std::array<std::int8_t, 19> DrumLines{};
  std::int8_t LowestDrum = -1;   // place in kDrumOrder of the first drum held, -1 for none
  std::int8_t HighestDrum = -1;  // place of the last

  // BeatHighestPitch(MaxPitch) and BeatLowestPitch(MinPitch) of the beat.
  std::int16_t Highest(std::int16_t MaxPitch) const;
  std::int16_t Lowest(std::int16_t MinPitch) const;
  bool IsTrebleRest(std::int16_t MinPitch) const;
  bool IsBassRest(std::int16_t MaxPitch) const;
  bool IsStaffRest(bool IsTreble, std::int16_t MinPitch, std::int16_t MaxPitch) const;
  // PickPercussionNote and PickPercussionNoteReverse.
  std::int16_t LowestDrumCode() const;
  std::int16_t HighestDrumCode() const;
  int Duration() const { return Record->Duration; }
  // Whether the duration code is one of 0 .. 6; a beat with any other code draws no symbol.
  bool HasKnownDuration() const { return Record->Duration >= 0 && Record->Duration <= 6; }
};

class BarRhythm {
 public:
  enum Need : unsigned { kPitches = 1, kDrums = 2 };

  // Reads every beat of bar Bar of track Track; pitches and drums only when asked for.
  BarRhythm(const Document& doc, std::int16_t Track, std::int16_t Bar, unsigned needs);

  // The facts of one beat alone, for the single-beat queries.
  static BeatFacts ReadBeat(const Document& doc, std::int16_t Track, std::int16_t Bar, int Beat, unsigned needs);
  // The index of the bar's last beat; -1 for a bar that does not exist.
  static int LastBeatOf(const Document& doc, std::int16_t Track, std::int16_t Bar);

  const Document& Doc() const { return doc_; }
  std::int16_t Track() const { return track_; }
  std::int16_t Bar() const { return bar_; }
  // The index of the last beat (NumberOfBeats); -1 for a bar without beats.
  int Last() const { return static_cast<int>(beats_.size()) - 1; }
  bool Has(int beat) const { return beat >= 0 && beat <= Last(); }
  const BeatFacts& operator[](int beat) const { return beats_[static_cast<std::size_t>(beat)]; }
  // min(StringCount, 7), at least 0.
  int StringCount() const { return strings_; }
  // The length of one beat of the bar's time signature in ticks; 0 for a denominator other than 1, 2,
  // 4, 8, 16 or 32.
  std::int64_t BeatUnitTicks() const { return unit_; }

  // Over FirstBeat .. LastBeat, kept inside the bar.
  std::int16_t RangeHighestPitch(int FirstBeat, int LastBeat, std::int16_t MaxPitch) const;
  std::int16_t RangeLowestPitch(int FirstBeat, int LastBeat, std::int16_t MinPitch) const;
  // The drum of the range that stands last (Top) or first (Bottom) in kDrumOrder; the line comes from
  // the first beat of the range holding it, the last line of that beat holding it.
  DrumPick TopDrum(int FirstBeat, int LastBeat) const;
  DrumPick BottomDrum(int FirstBeat, int LastBeat) const;

 private:
  const Document& doc_;
  std::int16_t track_;
  std::int16_t bar_;
  int strings_ = 0;
  std::int64_t unit_ = 0;
  std::vector<BeatFacts> beats_;
};

}  // namespace fl
