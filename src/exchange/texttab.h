#pragma once
// Text tablature on its way into the song: the text itself, the page tags and song details read
// from it, its clean-up, and the preparation of the track that receives it. The conversion of the
// cleaned text into beats is texttabconvert.h; the import as a whole, with its questions and
// sources, is texttabimport.h.
//
// The text is held one character per element (UTF-32), so that a column of the tab is one element
// whatever the characters around it. Line breaks are CR LF pairs.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "document/document.h"
#include "document/editstate.h"

namespace fl {

using TabText = std::u32string;

// A failure of the import that ends it; its text follows the "error importing" message.
class TextImportError : public std::runtime_error {
 public:
  explicit TextImportError(const std::string& what) : std::runtime_error(what) {}
};

// Progress of an import in percent (0..100): the window moves its bar and lets itself repaint; -1
// where the import only gives the window the chance to handle its events.
using ImportProgress = std::function<void(int percent)>;

// The bytes of a text file or a web page: UTF-8 when they are well-formed UTF-8 (a byte-order mark
// dropped), else Windows-1252, the form older tab files and pages have.
TabText TabTextFromBytes(std::string_view bytes);
TabText TabTextFromUtf8(std::string_view utf8);
std::string TabTextToUtf8(const TabText& text);

// Every CR LF becomes a lone LF, then every LF becomes CR LF: lone LFs become line breaks, lone CRs
// stay as they are.
TabText NormaliseLineBreaks(const TabText& text);

// Text with every occurrence of find replaced, left to right without overlaps; the inserted text is
// never searched again. An empty find changes nothing.
TabText ReplaceAllText(const TabText& text, std::u32string_view find, std::u32string_view with);

// The time signature box ("4:4"): numerator 1..32 and denominator 1, 2, 4, 8, 16 or 32, both whole
// numbers; nothing for any other text.
struct TimingBoxValue {
  std::int32_t Numerator = 0;
  std::int32_t Denominator = 0;
  bool operator==(const TimingBoxValue&) const = default;
};
std::optional<TimingBoxValue> ParseTimingBox(std::string_view txtTiming);

// The page tags <fl_res_text='...'>, <fl_res_addr='...'> and <fl_flm_addr='...'>: the value after the
// first opening text (any letter case) up to the next apostrophe; "" when the text has no such tag.
// A value without its closing apostrophe is a TextImportError.
std::string GetPageLinkText(const TabText& text);
std::string GetPageLinkAddress(const TabText& text);
std::string GetPageDocumentAddress(const TabText& text);

// The song details: the first of the reader's keys that occurs (any letter case, also inside longer
// words), and the text after its first occurrence up to the next CR or LF, untrimmed ("" when no CR
// or LF follows); the default when no key occurs.
std::string GetFileTitle(const TabText& text);
std::string GetFileArtist(const TabText& text);
std::string GetFileAuthor(const TabText& text);
std::string GetFileAlbum(const TabText& text);
std::string GetFileTranscriber(const TabText& text);
std::string GetFileEmail(const TabText& text);

// True unless c is one of the accepted characters (compared exactly).
bool NotInAcceptedChars(char32_t c, std::u32string_view accepted);

// The clean-up steps, in the order the import runs them.
// Pieces of "&nbsp;" that web pages leave: ";&n" becomes "---", then "&n" becomes "--".
TabText ReplaceEntityFragments(const TabText& text);
// Deletes tags: while a "<" is left, every occurrence of the text from the first "<" to the first ">"
// after it. A "<" without a ">" after it is a TextImportError.
TabText StripTags(const TabText& text);
// The staves of the text, and nothing else: a staff is a run of four to seven staff lines (an
// optional string name, then dashes, fret digits, bar lines and playing signs between them, at
// least four dashes); any other line (empty, a title, lyrics, chord names, "Tempo: 96") ends a
// staff. Each staff becomes its lines aligned at the start of the staff, without the string names
// and the columns that are a bar line on every line, every character but an accepted digit a dash
// (so "1h2" gives frets 1 and 2 and the other lines keep their columns), padded with dashes to the
// longest line. Staves are parted by two empty lines. Progress moves from 33 to 66 percent.
TabText KeepStaffLines(const TabText& text, std::u32string_view accepted, const ImportProgress& progress = {});
// All three, in order.
TabText CleanTabText(const TabText& text, std::u32string_view accepted, const ImportProgress& progress = {});

// What the import window holds for the import.
struct TextImportSettings {
  bool EnforceTiming = true;            // chkEnforceTiming
  std::int32_t EnforcedNumerator = 0;   // from txtTiming, 0 until the Import button took it
  std::int32_t EnforcedDenominator = 0;
  bool GetFileDetails = true;           // chkGetFileDetails
  TabText AcceptedChars = U"1234567890-";  // txtAcceptedChars
  bool EnforceLength = false;           // chkEnforceLength
  int LengthIndex = 4;                  // cmbLen: duration code of one column, 0 whole .. 6 sixty-fourth
};

// Empties the track for an import. In a song of this one track the track and the bar information
// are cut to one bar; in a song of several tracks the track keeps the song's bar count, so that all
// tracks still have as many bars as the bar information, and each of its bars is cut to one beat.
// The one beat left in each bar is cleared with duration code 6.
void ClearTrack(Document& doc, EditState& state, std::int16_t Track);

// The steps between loading the text and cleaning it: clear the track, apply the enforced time
// signature, cut every bar of the track to one cleared beat of duration code 6, read the song
// details (when asked) and the page link tags.
void PrepareImportTrack(Document& doc, EditState& state, std::int16_t Track, const TextImportSettings& settings,
                        const TabText& text);

}  // namespace fl
