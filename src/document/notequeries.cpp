/*
 * Read-only queries over one beat's notes. Each lookup checks track, bar and beat through BeatAt
 * first, and ScannedStrings bounds every scan by the track's StringCount, rejecting a count above
 * kMaxStrings. The percussion queries test each scanned string's fret text with GetPercussionNote;
 * the two Pick functions order those tests by kPercussionPriority, one from the front and one from
 * the back.
 */
#include "document/notequeries.h"

#include <array>

#include "document/access.h"
#include "document/songlists.h"
#include "document/stringnotes.h"

namespace fl {

namespace {

// The drums in the order in which they lead a beat on the drum staff.
constexpr std::array<std::int16_t, 19> kPercussionPriority = {1, 2, 10, 7, 22, 11, 9, 3, 4, 13,
                                                              14, 16, 20, 8, 18, 15, 17, 12, 19};

// Rejects an oversized StringCount before any scan starts; the loops below then index Notes
// directly rather than through ScannedNote.
int ScannedStrings(const Document& doc, std::int16_t track) {
  const std::int16_t strings = doc.Tracks[static_cast<std::size_t>(track)].Header.StringCount;
  if (strings > kMaxStrings) throw IndexError("a track has at most 7 strings");
  return strings;
}

}  // namespace

const Note& ScannedNote(const Beat& beat, int String) {
  if (String > 6) throw IndexError("string " + std::to_string(String) + " does not exist");
  return beat.Notes[static_cast<std::size_t>(String)];
}

bool BeatIsEmpty(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  const fl::Beat& b = BeatAt(doc, Track, Bar, Beat);
  const int strings = ScannedStrings(doc, Track);
  for (int s = 0; s < strings; ++s) {
    if (!b.Notes[static_cast<std::size_t>(s)].Fret.empty()) return false;
  }
  return true;
}

std::string GetNoteText(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                        std::int16_t String) {
  const fl::Beat& b = BeatAt(doc, Track, Bar, Beat);
  CheckStringIndex(String);
  return b.Notes[static_cast<std::size_t>(String)].Fret;
}

std::string GetNextNoteText(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                            std::int16_t String) {
  // Validates the position and the string first, so a bad String throws even at the track's end
  // instead of yielding "0".
  BeatAt(doc, Track, Bar, Beat);
  CheckStringIndex(String);
  // NumberOfBeats is compared as the last beat's index: only at that beat does the lookup move to
  // beat 0 of the next bar, and past the track's last bar it returns "0".
  if (Beat != NumberOfBeats(doc, Track, Bar)) return GetNoteText(doc, Track, Bar, static_cast<std::int16_t>(Beat + 1), String);
  if (Bar != NumberOfBars(doc, Track)) return GetNoteText(doc, Track, static_cast<std::int16_t>(Bar + 1), 0, String);
  return "0";
}

bool BeatHasPercussionNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                           std::int16_t Code) {
  const fl::Beat& b = BeatAt(doc, Track, Bar, Beat);
  const int strings = ScannedStrings(doc, Track);
  for (int s = 0; s < strings; ++s) {
    const auto line = static_cast<std::int16_t>(s);
    if (GetPercussionNote(doc, Track, line, b.Notes[static_cast<std::size_t>(s)].Fret) == Code) return true;
  }
  return false;
}

std::int16_t FindPercussionNoteString(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                      std::int16_t Code) {
  const fl::Beat& b = BeatAt(doc, Track, Bar, Beat);
  const int strings = ScannedStrings(doc, Track);
  // Scans downward so the highest matching string wins: a code found on strings 1 and 4 gives 4.
  for (int s = strings - 1; s >= 0; --s) {
    const auto line = static_cast<std::int16_t>(s);
    if (GetPercussionNote(doc, Track, line, b.Notes[static_cast<std::size_t>(s)].Fret) == Code) return line;
  }
  return 0;
}

std::int16_t PickPercussionNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  // Returns the first listed code the beat plays: a beat holding codes 7 and 2 gives 2, which
  // comes before 7 in the list, while the reverse pick gives 7.
  for (std::int16_t code : kPercussionPriority) {
    if (BeatHasPercussionNote(doc, Track, Bar, Beat, code)) return code;
  }
  BeatAt(doc, Track, Bar, Beat);
  return 0;
}

std::int16_t PickPercussionNoteReverse(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  for (auto it = kPercussionPriority.rbegin(); it != kPercussionPriority.rend(); ++it) {
    if (BeatHasPercussionNote(doc, Track, Bar, Beat, *it)) return *it;
  }
  BeatAt(doc, Track, Bar, Beat);
  return 0;
}

}  // namespace fl
