#pragma once
// The defaults every new song takes, as the file properties window's second page edits them: the
// settings section DefaultInfo (document/songlists.h reads it for a new song), its 28 keys, the
// text form of each value, and what the page shows for a key that is missing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/document.h"
#include "platform/settingsstore.h"

namespace fl {

// A font as a sample label holds it: its size may have a fraction (10.5 points), which the song's
// FontInfo rounds away and the defaults keep.
struct FontChoice {
  bool Bold = false;
  bool Italic = false;
  std::string Name;
  double Size = 0;
  bool Strikethrough = false;
  bool Underline = false;
  std::int32_t Color = 0;  // 0x00BBGGRR
  bool operator==(const FontChoice&) const = default;
};

FontChoice FontChoiceOf(const FontInfo& font);
// The song's form: the size rounded to the nearest whole point, a half to the even neighbour.
FontInfo FontInfoOf(const FontChoice& font);

struct SongDefaults {
  FontChoice HeaderFont;  // GFONT...
  FontChoice BodyFont;    // GNOTE...
  std::int32_t LineColor = 0;  // COLOR3
  // Keys "1" .. "8": artist, album, author, copyright, transcriber, instructions, notice, notes.
  std::array<std::string, 8> Texts;
  bool Shuffle = false;                // "9"
  bool AlwaysDrawChordCharts = true;   // "10"
  std::int16_t RowSpacing = 100;       // "11"
  std::string Tempo = "60";            // "12", as typed
  bool AlwaysDrawHeaders = false;      // "13"
  bool operator==(const SongDefaults&) const = default;
};

// The page's reading of the section. A missing key, or a value that does not convert, gives the
// page's own value: the header font DefaultHeaderFontName at DefaultHeaderFontSize, the body font
// Arial at 8, black, row spacing 100, tempo "60", chord charts drawn, no file headers, no shuffle.
// Row spacing and tempo are those a new song takes without the keys, so that the page shows what
// new songs get, and writing the page unchanged changes no new song.
SongDefaults ReadSongDefaults(const SettingsStore& store, const std::string& DefaultHeaderFontName,
                              double DefaultHeaderFontSize);

// A default tempo text stands when it is a number above 0 that a tempo can hold; any other text
// becomes "120".
std::string ValidDefaultTempo(std::string_view text);

// Writes all 28 keys, the tempo after its test: colours as decimal numbers, font styles as "True"
// or "False", sizes as their decimal text ("10.5"), the three check boxes as "0" or "1", the row
// spacing as a whole number, texts as they are.
void SaveSongDefaults(SettingsStore& store, const SongDefaults& defaults);

// The tempo a song takes when its own tempo text is refused: key "12", or 120 when it is missing or
// is no tempo.
float DefaultTempo(const SettingsStore& store);
std::string DefaultTempoText(const SettingsStore& store);

// A tempo text: a number above 0 that fits single precision.
std::optional<float> TempoOfText(std::string_view text);

// A number the way the windows show and the settings keep it: the shortest text that reads back as
// the same value ("95.5", "120", "10.5"), always with '.'.
std::string ShortNumberText(double value);
std::string ShortNumberText(float value);

}  // namespace fl
