#pragma once
// The track properties window's lists, its small rules between boxes, and what Apply writes into the
// track from the state of its controls. The window opens from FillTrackProperties
// (editing/trackproperties.h) and writes back through ApplyTrackProperties.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/track.h"
#include "platform/midiout.h"

namespace fl {

// cmbStrings: "4" .. "7"; cmbCapo: "0" .. "12"; lstInstrument: the 128 General MIDI names.
inline constexpr int kStringsItems = 4;
inline constexpr int kFirstStringsItem = 4;
inline constexpr int kCapoItems = 13;
// The channel lists hold every MIDI channel but 9, the percussion channel.
inline constexpr std::array<std::int16_t, 15> kChannelItems = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15};
// The tuning list of a string: from an octave below its standard note to an octave above.
inline constexpr int kTuningItems = 25;
inline constexpr int kOpenTuningItem = 12;
// The instrument Apply takes when nothing is chosen: "A. Guitar (Steel)".
inline constexpr int kFallbackInstrumentItem = 25;
// The string count cmbStrings takes when a typed text names no item: "6".
inline constexpr int kFallbackStringsItem = 2;

std::vector<std::string> StringsListItems();
std::vector<std::string> CapoListItems();
std::vector<std::string> ChannelListItems();
std::vector<std::string> InstrumentListItems();
// The 25 notes of string String (0 the highest): "-E" .. "E" .. "+E" for string 0; item k is the
// note k - 12 semitones from the standard note, sharp-spelled, "-" below it, "+" above it.
std::vector<std::string> TuningListItems(int String);

// The item of a channel in the channel lists; -1 for a channel without one (9, or out of range).
int ChannelItemOf(int Channel);

// The state of the window's controls that Apply reads. A list without a chosen item holds -1.
struct TrackPropertiesEntries {
  std::string Name;                   // txtName
  std::array<std::string, 5> Lyrics;  // txtLyrics(0) .. (4)
  int StringsItem = -1;               // cmbStrings
  bool Reverb = false;                // chkReverb
  // The percussion panel.
  bool NotationStaff = false;  // Check3
  bool DrumTabStaff = false;   // Check2
  std::int16_t DrumVolume = 0;  // vbVol
  // The instrumental panel.
  bool TrebleStaff = false;  // chkTrebleClef
  bool BassStaff = false;    // chkBassClef
  bool TabStaff = false;     // chkTab
  bool OctaveUp = false;     // OctUp
  bool OctaveDown = false;   // octDown
  std::int16_t Volume = 0;       // vScroll1
  std::int16_t ChordVolume = 0;  // vbChordVol
  int InstrumentItem = -1;        // lstInstrument
  int ChannelItem = -1;           // cmbChannel
  int EffectChannelItem = -1;     // cmbEffectChannel
  int CapoItem = -1;              // cmbCapo
  std::array<int, 7> TuningItems{-1, -1, -1, -1, -1, -1, -1};  // cmbTuning(0) .. (6)
};

// Writes the entries into the track, in the order the window's Apply does: string count, lyrics,
// reverb, name, then the fields of the track's kind (a percussion track always on channel 9). The
// tuning offsets of strings beyond the new string count, and every beat, stay as they are.
//
// A list left without a chosen item keeps the track's stored value when that value has no item in
// the list (a capo above 12 from the capo check, a channel 9, an offset or count a damaged file
// gave): the window shows such a value as the list's text, and pressing OK must not change what
// the user did not touch. Otherwise a list without a choice stands for its first item (the
// instrument list for "A. Guitar (Steel)").
void ApplyTrackProperties(Track& track, const TrackPropertiesEntries& entries);

// Clicking an instrument plays it: on channel 0 the bank of the output program setting and the
// program, then note 64 at velocity 127, silenced by the audition timer after kInstrumentPreviewMs.
inline constexpr std::int32_t kInstrumentPreviewMs = 300;
void PlayInstrumentPreview(MidiOut& out, int Bank, int Program);

// chkTrebleClef, chkBassClef and chkTab (and the percussion pair Check3, Check2): whether the box
// just unticked must be ticked again, because then no staff would be left.
bool StaffBoxMustStay(bool treble, bool bass, bool tab);
// The octave boxes: ticking one while the other is ticked unticks the other.
struct OctaveBoxes {
  bool Up = false;
  bool Down = false;
};
OctaveBoxes AfterOctaveClick(OctaveBoxes boxes, bool clickedUp);

// How many tuning lists are enabled for a cmbStrings item (-1: the first item is chosen first).
int EnabledTuningLists(int StringsItem);

// A lyric line's text without its line breaks (every CR LF pair, and a lone CR or LF, goes), and
// where a caret at Caret ends up. Positions count UTF-16 units, as the text box does.
struct LyricText {
  std::u16string Text;
  int Caret = 0;
};
LyricText WithoutLineBreaks(std::u16string_view text, int Caret);

}  // namespace fl
