/*
 * Rebuilds a range of backing bars in two passes. The first pass clears every bar to a single
 * sixty-fourth beat. The second walks the pattern in three-character steps for each bar: each step
 * sets the last beat's length, may draw a new chord, writes the notes, and appends a beat when
 * enough pattern is left. The notes come from the chord's fret texts through EditorFretText and
 * BackingFretText, chosen by the mode.
 */
#include "tools/rhythm/backinggenerator.h"

#include "tools/chords/chordeditorrules.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "document/beatediting.h"
#include "document/numbers.h"
#include "document/songlists.h"
#include "tools/rhythm/rhythmpattern.h"

namespace fl {

namespace {

// Bassline looks for the lowest string from index 6 down towards 0.
constexpr int kLowestString = 6;
// Also the highest length code, so LengthCodeAt tries the codes 0 through 6.
constexpr std::int32_t kSixtyFourth = 6;

Beat& LastBeatOf(Document& doc, std::int16_t Track, std::int16_t Bar) {
  return doc.Tracks[static_cast<std::size_t>(Track)].Bars[static_cast<std::size_t>(Bar)].Beats().back();
}

// The two characters at p as a length code, when they are one of the seven.
std::optional<int> LengthCodeAt(std::string_view pattern, std::size_t p) {
  // Near the end of the pattern substr gives a single character, which matches no two-character
  // code.
  const std::string_view code = pattern.substr(p, 2);
  for (int value = 0; value <= kSixtyFourth; ++value) {
    if (code == *LengthCodeText(value)) return value;
  }
  return std::nullopt;
}

}  // namespace

std::string_view TrimmedFret(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string BackingFretText(const std::string& chordText) {
  std::string text(TrimmedFret(chordText));
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  // " X " becomes "x" and "3" stays "3", but "A" gives no note.
  if (text == "x" || IsNumberText(text)) return text;
  return {};
}

void WriteBackingNotes(Beat& beat, const ChordRecord& chord, BackingMode mode, RandomSource& random) {
  // A chord file's frets count from its MinFret; the song's from the nut.
  const auto fretOf = [&](int s) { return BackingFretText(EditorFretText(chord, s)); };
  switch (mode) {
    case BackingMode::Chord: {
      const int strings = std::clamp<int>(chord.StringCount, 0, kMaxStrings);
      for (int s = 0; s < strings; ++s) beat.Notes[static_cast<std::size_t>(s)].Fret = fretOf(s);
      break;
    }
    case BackingMode::Bassline: {
      int s = kLowestString;
      while (TrimmedFret(chord.Frets[static_cast<std::size_t>(s)]).empty() && s != 0) --s;
      beat.Notes[static_cast<std::size_t>(s)].Fret = fretOf(s);
      break;
    }
    case BackingMode::Random: {
      // Any string index below kMaxStrings can be picked, including strings beyond the chord's
      // StringCount.
      const int s = RandomIndex(random, kMaxStrings);
      beat.Notes[static_cast<std::size_t>(s)].Fret = fretOf(s);
      break;
    }
    case BackingMode::None:
      break;
  }
}

std::string WriteBackingBars(Document& doc, EditState& edit, std::int16_t Track, std::int16_t First, std::int16_t Last,
                             std::string_view Pattern, BackingMode mode, const ChordDraw& PickRandomChord,
                             RandomSource& random) {
  for (int bar = First; bar <= Last; ++bar) {
    const auto b = static_cast<std::int16_t>(bar);
    // Every bar is cleared before any chord is drawn, so a failed draw leaves the later bars empty
    // rather than as they were.
    ClearBar(doc, edit, Track, b);
    // The bar keeps one beat with the values of a fresh one (nothing of the old first beat stays).
    Beat& first = LastBeatOf(doc, Track, b);
    first = Beat{};
    first.Duration = kSixtyFourth;
  }
  const std::size_t L = Pattern.size();
  ChordRecord chord;
  std::string error;
  for (int bar = First; bar <= Last; ++bar) {
    const auto b = static_cast<std::int16_t>(bar);
    std::size_t p = 0;
    // Each bar draws a fresh chord before its first step.
    if (!PickRandomChord(chord, error)) return error;
    while (p != L) {
      Beat& beat = LastBeatOf(doc, Track, b);
      // An unknown length code leaves the beat at the length it already has.
      if (const std::optional<int> code = LengthCodeAt(Pattern, p)) beat.Duration = *code;
      p = std::min(p + 2, L);
      // With a 6-character pattern the position goes 0→2→3 for the first step and 3→5→6 for the
      // second. Only the first step adds a beat, because 2+2 < 6 but 5+2 is not.
      if (p < L && Pattern[p] == 'c' && !PickRandomChord(chord, error)) return error;
      WriteBackingNotes(beat, chord, mode, random);
      // A new beat is added only when at least three more characters follow, so a trailing
      // fragment goes back into the same last beat.
      if (p + 2 < L) {
        const std::int16_t upper = NumberOfBeats(doc, Track, b);
        // A bar holds at most 32768 beats; a longer pattern ends there.
        if (upper == std::numeric_limits<std::int16_t>::max()) break;
        ResizeBeats(doc, edit, Track, b, static_cast<std::int16_t>(upper + 1));
      }
      p = std::min(p + 1, L);
    }
  }
  edit.RelayoutNeeded = 1;
  return {};
}

}  // namespace fl
