/*
 * Builds the texts of the track properties window's lists and maps a chosen item back to the value
 * it stands for. ApplyTrackProperties writes the controls' state into the track, and every list
 * goes through ListValue. ListValue decides between the chosen item, the untouched stored value
 * and a fallback item. The small helpers below it carry the window's per-control rules: the staff
 * boxes, the octave pair, the enabled tuning lists and line breaks in lyric boxes.
 */
#include "editing/trackpropertiesapply.h"

#include <algorithm>

#include "common/instrumentnames.h"
#include "common/midinotes.h"
#include "document/truth.h"
#include "playback/midicommands.h"

namespace fl {

namespace trackpropertieslists {

// Gives count consecutive numbers as text; (4, 4) gives "4", "5", "6", "7".
std::vector<std::string> NumberItems(int first, int count) {
  std::vector<std::string> items;
  for (int k = 0; k < count; ++k) items.push_back(std::to_string(first + k));
  return items;
}

// The value Apply writes from a list: the chosen item's, or the stored value when the list has no
// item for it, or the fallback item's.
int ListValue(int item, int stored, bool storedListed, int (*valueOf)(int), int fallbackItem) {
  // Example for the capo: item -1 with a stored capo of 15 (no item) keeps 15. Item -1 with a
  // stored capo of 5 gives the fallback item's value, 0.
  if (item >= 0) return valueOf(item);
  if (!storedListed) return stored;
  return valueOf(fallbackItem);
}

int StringsOfItem(int item) { return item + kFirstStringsItem; }
int CapoOfItem(int item) { return item; }
// The item skips channel 9, so item 9 is channel 10. The caller must pass an item from 0 to 14.
int ChannelOfItem(int item) { return kChannelItems[static_cast<std::size_t>(item)]; }
// Item 10 gives offset -2, and item 12 gives 0.
int OffsetOfItem(int item) { return item - kOpenTuningItem; }

}  // namespace trackpropertieslists

namespace tpl = trackpropertieslists;

std::vector<std::string> StringsListItems() { return tpl::NumberItems(kFirstStringsItem, kStringsItems); }
std::vector<std::string> CapoListItems() { return tpl::NumberItems(0, kCapoItems); }

std::vector<std::string> ChannelListItems() {
  std::vector<std::string> items;
  for (std::int16_t channel : kChannelItems) items.push_back(std::to_string(channel));
  return items;
}

std::vector<std::string> InstrumentListItems() {
  std::vector<std::string> items;
  for (int k = 0; k < kInstrumentCount; ++k) items.push_back(InstrumentListName(static_cast<std::int16_t>(k)));
  return items;
}

std::vector<std::string> TuningListItems(int String) {
  // The names are the tunings library's relative names, so that a loaded tuning picks its item.
  constexpr std::array<int, 7> kStandard = {64, 59, 55, 50, 45, 40, 35};
  std::vector<std::string> items;
  // A string outside 0 .. 6 gets an empty list.
  if (String < 0 || String >= static_cast<int>(kStandard.size())) return items;
  const int standard = kStandard[static_cast<std::size_t>(String)];
  // Item k names the note k - 12 semitones from the string's standard note. The string is passed
  // counted from 1.
  for (int k = 0; k < kTuningItems; ++k) items.push_back(PitchToTuningName(String + 1, standard + k - kOpenTuningItem));
  return items;
}

int ChannelItemOf(int Channel) {
  const auto* at = std::find(kChannelItems.begin(), kChannelItems.end(), Channel);
  // Channel 10 gives item 9, and channel 9 gives -1 because the list has no entry for it.
  return at == kChannelItems.end() ? -1 : static_cast<int>(at - kChannelItems.begin());
}

void ApplyTrackProperties(Track& track, const TrackPropertiesEntries& e) {
  TrackHeader& h = track.Header;
  const auto in = [](int value, int low, int high) { return value >= low && value <= high; };
  // The string count is written first, because the tuning loop below reads the new count. When
  // there is no choice and the count is listed, it becomes item 0's count, 4.
  h.StringCount = static_cast<std::int16_t>(
      tpl::ListValue(e.StringsItem, h.StringCount, in(h.StringCount, kFirstStringsItem, kFirstStringsItem + kStringsItems - 1),
                tpl::StringsOfItem, 0));
  h.Lyrics = {e.Lyrics[0], e.Lyrics[1], e.Lyrics[2], e.Lyrics[3], e.Lyrics[4]};
  h.Reverb = ToTruth(e.Reverb);
  h.Name = e.Name;
  // A drum track returns here, so its instrument, octave, chord volume, capo and tuning fields
  // keep their stored values.
  if (IsTrue(track.IsPercussion)) {
    track.ShowTreble = ToTruth(e.NotationStaff);
    track.ShowTab = ToTruth(e.DrumTabStaff);
    h.Volume = e.DrumVolume;
    h.Channel = 9;
    return;
  }
  track.ShowTreble = ToTruth(e.TrebleStaff);
  track.ShowBass = ToTruth(e.BassStaff);
  track.ShowTab = ToTruth(e.TabStaff);
  h.OctaveUp = ToTruth(e.OctaveUp);
  h.OctaveDown = ToTruth(e.OctaveDown);
  h.Volume = e.Volume;
  h.ChordVolume = e.ChordVolume;
  const bool instrumentListed = in(h.Instrument, 0, kInstrumentCount - 1);
  // With no choice and a stored instrument outside 0 .. 127, both Instrument and InstrumentName
  // stay as they are. Otherwise the chosen item, or fallback item 25, sets both.
  if (e.InstrumentItem >= 0 || instrumentListed) {
    const int item = e.InstrumentItem >= 0 ? e.InstrumentItem : kFallbackInstrumentItem;
    h.Instrument = static_cast<std::int16_t>(item);
    h.InstrumentName = InstrumentListName(h.Instrument);
  }
  h.Channel = static_cast<std::int16_t>(tpl::ListValue(e.ChannelItem, h.Channel, ChannelItemOf(h.Channel) >= 0, tpl::ChannelOfItem, 0));
  h.EffectChannel = static_cast<std::int16_t>(
      tpl::ListValue(e.EffectChannelItem, h.EffectChannel, ChannelItemOf(h.EffectChannel) >= 0, tpl::ChannelOfItem, 0));
  h.Capo = static_cast<std::int16_t>(tpl::ListValue(e.CapoItem, h.Capo, in(h.Capo, 0, kCapoItems - 1), tpl::CapoOfItem, 0));
  // Only the first StringCount offsets, capped at the offset array's size, are written. With 5
  // strings, offsets 0 .. 4 change and 5 and 6 stay as they are.
  const int strings = std::clamp<int>(h.StringCount, 0, static_cast<int>(h.TuningOffset.size()));
  for (int i = 0; i < strings; ++i) {
    std::int16_t& offset = h.TuningOffset[static_cast<std::size_t>(i)];
    // An offset counts as listed when it lies in -12 .. 12. The fallback item 12 gives offset 0.
    offset = static_cast<std::int16_t>(tpl::ListValue(e.TuningItems[static_cast<std::size_t>(i)], offset,
                                                 in(offset, -kOpenTuningItem, kOpenTuningItem), tpl::OffsetOfItem,
                                                 kOpenTuningItem));
  }
}

void PlayInstrumentPreview(MidiOut& out, int Bank, int Program) {
  SetInstrument(out, 0, Bank, Program);
  NoteOn(out, 0, 64, 127);
}

// True only when all three boxes are clear.
bool StaffBoxMustStay(bool treble, bool bass, bool tab) { return !treble && !bass && !tab; }

OctaveBoxes AfterOctaveClick(OctaveBoxes boxes, bool clickedUp) {
  // Example: Up just ticked while Down was ticked leaves Up ticked and clears Down. Ticking one
  // alone changes nothing.
  if (boxes.Up && boxes.Down) (clickedUp ? boxes.Down : boxes.Up) = false;
  return boxes;
}

// Item -1 is clamped to 0, giving 4 lists, and item 3 gives 7.
int EnabledTuningLists(int StringsItem) { return tpl::StringsOfItem(std::clamp(StringsItem, 0, kStringsItems - 1)); }

LyricText WithoutLineBreaks(std::u16string_view text, int Caret) {
  LyricText out;
  out.Caret = Caret;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char16_t c = text[k];
    if (c == u'\r' || c == u'\n') {
      // Each removed character before the caret moves the caret back one. For "ab\r\ncd" with the
      // caret at 4, both breaks lie before it, so the caret ends at 2.
      if (static_cast<int>(k) < Caret) --out.Caret;
      continue;
    }
    out.Text.push_back(c);
  }
  return out;
}

}  // namespace fl
