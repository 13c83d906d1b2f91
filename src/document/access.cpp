/*
 * Looks up tracks, bars, beats and bar information by index, checking each level in turn. A failed
 * check throws an IndexError whose message names the missing index and its parents. The non-const
 * lookups reuse the const checks and cast the result back, so each check and message is written
 * once. Only Bar's own Beats() accessors decide whether a bar's content is unshared.
 */
#include "document/access.h"

#include <utility>

namespace fl {

namespace {

template <typename List>
bool InList(const List& list, int index) {
  // The sign test comes first because converting a negative index to size_t would wrap it.
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

const Track& TrackAt(const Document& doc, std::int16_t track) {
  if (!InList(doc.Tracks, track)) throw IndexError("track " + std::to_string(track) + " does not exist");
  return doc.Tracks[static_cast<std::size_t>(track)];
}

Track& TrackAt(Document& doc, std::int16_t track) {
  return const_cast<Track&>(TrackAt(std::as_const(doc), track));
}

const Bar& BarAt(const Document& doc, std::int16_t track, std::int16_t bar) {
  const Track& t = TrackAt(doc, track);
  if (!InList(t.Bars, bar)) {
    throw IndexError("bar " + std::to_string(bar) + " of track " + std::to_string(track) + " does not exist");
  }
  return t.Bars[static_cast<std::size_t>(bar)];
}

Bar& BarAt(Document& doc, std::int16_t track, std::int16_t bar) {
  // Bar's own const/non-const accessors decide about unsharing; handing out the Bar itself does not.
  return const_cast<Bar&>(BarAt(std::as_const(doc), track, bar));
}

const Beat& BeatAt(const Document& doc, std::int16_t track, std::int16_t bar, std::int16_t beat) {
  const Bar& b = BarAt(doc, track, bar);
  if (!InList(b.Beats(), beat)) {
    throw IndexError("beat " + std::to_string(beat) + " of bar " + std::to_string(bar) + " of track " +
                     std::to_string(track) + " does not exist");
  }
  return b.Beats()[static_cast<std::size_t>(beat)];
}

Beat& MutableBeatAt(Document& doc, std::int16_t track, std::int16_t bar, std::int16_t beat) {
  BeatAt(std::as_const(doc), track, bar, beat);  // checks before the bar is unshared
  // Calling non-const Beats() on the returned Bar goes through the copy-on-write pointer's mut().
  return BarAt(doc, track, bar).Beats()[static_cast<std::size_t>(beat)];
}

std::vector<Beat>& MutableBeats(Document& doc, std::int16_t track, std::int16_t bar) {
  // There is no beat index to check, so the bar is unshared as soon as its list is taken.
  return BarAt(doc, track, bar).Beats();
}

const BarInfo& BarInfoAt(const Document& doc, std::int16_t bar) {
  // Bar information is indexed by bar alone and is shared by all tracks.
  if (!InList(doc.BarInfos, bar)) throw IndexError("bar information " + std::to_string(bar) + " does not exist");
  return doc.BarInfos[static_cast<std::size_t>(bar)];
}

BarInfo& BarInfoAt(Document& doc, std::int16_t bar) {
  return const_cast<BarInfo&>(BarInfoAt(std::as_const(doc), bar));
}

void CheckStringIndex(std::int16_t string) {
  if (string < 0 || string >= kMaxStrings) throw IndexError("string " + std::to_string(string) + " does not exist");
}

}  // namespace fl
