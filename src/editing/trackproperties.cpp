/*
 * Turns a stored track into the values the properties window starts from. Drum tracks fill only
 * the drum panel's fields, and the instrumental fields stay at their defaults.
 */
#include "editing/trackproperties.h"

#include "document/truth.h"

namespace fl {

TrackPropertiesFill FillTrackProperties(const Track& track) {
  const TrackHeader& h = track.Header;
  TrackPropertiesFill f;
  f.Percussion = IsTrue(track.IsPercussion);
  f.Name = h.Name;
  f.TabStaff = IsTrue(track.ShowTab);
  f.Volume = h.Volume;
  if (f.Percussion) {
    f.NotationStaff = IsTrue(track.ShowTreble);
  } else {
    f.CapoPosition = h.Capo;
    f.ChordVolume = h.ChordVolume;
    // Example: a string tuned two semitones down (offset -2) selects position 10, and an offset of
    // 0 selects the middle item 12.
    for (std::size_t i = 0; i < f.TuningPositions.size(); ++i) f.TuningPositions[i] = h.TuningOffset[i] + 12;
    f.TrebleStaff = IsTrue(track.ShowTreble);
    f.BassStaff = IsTrue(track.ShowBass);
    f.OctaveUp = IsTrue(h.OctaveUp);
    f.OctaveDown = IsTrue(h.OctaveDown);
    f.Reverb = IsTrue(h.Reverb);
    f.InstrumentPosition = h.Instrument;
    f.ChannelPosition = h.Channel;
    f.EffectChannelPosition = h.EffectChannel;
  }
  // Example: a six-string track selects position 2 of the "4" .. "7" list.
  f.StringsPosition = h.StringCount - 4;
  f.Lyrics = {h.Lyrics.Line1, h.Lyrics.Line2, h.Lyrics.Line3, h.Lyrics.Line4, h.Lyrics.Line5};
  return f;
}

}  // namespace fl
