/*
 * Reads and cleans text tablature for import. Bytes become TabText code points, decoded as UTF-8
 * when valid and otherwise as Windows-1252. Helpers find tags and detail lines in any letter case,
 * and replace, normalise or strip text. CleanTabText runs the entity replacement, the tag
 * stripping and KeepStaffLines in that order. PrepareImportTrack empties the target track to one
 * beat per bar, can force a time signature onto the bars, fills the song details from the text
 * when asked, and always sets the document's link text and address from the page tags.
 */
#include "exchange/texttab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/windows1252.h"
#include "document/access.h"
#include "document/numbers.h"
#include "document/songlists.h"
#include "exchange/texttabtags.h"

namespace fl {

namespace texttab_detail {

constexpr std::u32string_view kLineBreak = U"\r\n";

// Decodes well-formed UTF-8 (the caller has checked it).
TabText DecodeUtf8(std::string_view bytes) {
  TabText out;
  // A code point never takes more than one byte, so the byte count bounds the result.
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    char32_t cp = b;
    // The lead byte decides how many continuation bytes follow and how many of its own low bits
    // belong to the code point.
    if (b >= 0xF0) {
      extra = 3;
      cp = b & 0x07;
    } else if (b >= 0xE0) {
      extra = 2;
      cp = b & 0x0F;
    } else if (b >= 0xC0) {
      extra = 1;
      cp = b & 0x1F;
    }
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < bytes.size(); ++k) {
      // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
      cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

TabText DecodeWindows1252(std::string_view bytes) {
  TabText out;
  out.reserve(bytes.size());
  // Every byte maps to exactly one code point, so this decoding cannot fail.
  for (const char c : bytes) out.push_back(Windows1252ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

// Only A–Z are folded, so the case-insensitive search works for ASCII keys; other letters must
// match exactly.
char32_t FoldAscii(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }

// The first occurrence of an ASCII key in any letter case, or npos.
std::size_t FindIgnoringCase(const TabText& text, std::u32string_view key, std::size_t from = 0) {
  // An empty key or a start past the end finds nothing, rather than matching at from.
  if (key.empty() || from > text.size()) return TabText::npos;
  const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), key.begin(), key.end(),
                              [](char32_t a, char32_t b) { return FoldAscii(a) == FoldAscii(b); });
  return it == text.end() ? TabText::npos : static_cast<std::size_t>(it - text.begin());
}

// Example: in "<fl_res_text='Home'>" the value is "Home", read up to the next apostrophe. A
// missing tag gives an empty string; a tag with no apostrophe after it throws TextImportError.
std::string PageTagValue(const TabText& text, std::u32string_view opening) {
  const std::size_t at = FindIgnoringCase(text, opening);
  if (at == TabText::npos) return "";
  const std::size_t start = at + opening.size();
  const std::size_t end = text.find(U'\'', start);
  if (end == TabText::npos) {
    throw TextImportError("the page tag " + TabTextToUtf8(TabText(opening)) + " has no closing apostrophe");
  }
  return TabTextToUtf8(text.substr(start, end - start));
}

// The keys are tried in order and the first one found wins, even when a later key appears earlier
// in the text; for the author, "Author:" therefore beats "Artist:". The value runs to the line's
// end, including any spaces after the colon.
std::string DetailValue(const TabText& text, std::initializer_list<std::u32string_view> keys, const char* fallback) {
  for (const std::u32string_view key : keys) {
    const std::size_t at = FindIgnoringCase(text, key);
    if (at == TabText::npos) continue;
    const std::size_t start = at + key.size();
    const std::size_t end = text.find_first_of(U"\r\n", start);
    if (end == TabText::npos) return "";
    return TabTextToUtf8(text.substr(start, end - start));
  }
  return fallback;
}


// Cuts every bar of the track to one cleared beat of duration code 6.
void CutBarsToOneBeat(Document& doc, EditState& state, std::int16_t Track) {
  const std::int32_t last = NumberOfBars(doc, Track);
  // The bounds are inclusive, with NumberOfBars taken as the last bar's index.
  for (std::int32_t bar = 0; bar <= last; ++bar) {
    const auto b = static_cast<std::int16_t>(bar);
    ResizeBeats(doc, state, Track, b, 0);
    Beat& beat = MutableBeatAt(doc, Track, b, 0);
    beat.Duration = 6;
    InitBeat(beat);
  }
}

}  // namespace texttab_detail

namespace ttd = texttab_detail;

TabText TabTextFromBytes(std::string_view bytes) {
  // Valid UTF-8 is decoded as such; anything else is read as Windows-1252. The UTF-8 byte order
  // mark is dropped only on the UTF-8 path.
  if (IsValidUtf8(bytes)) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return ttd::DecodeUtf8(bytes);
  }
  return ttd::DecodeWindows1252(bytes);
}

TabText TabTextFromUtf8(std::string_view utf8) {
  // Makes the same choice of decoding, but keeps a leading byte order mark.
  return IsValidUtf8(utf8) ? ttd::DecodeUtf8(utf8) : ttd::DecodeWindows1252(utf8);
}

std::string TabTextToUtf8(const TabText& text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) AppendUtf8(out, c);
  return out;
}

TabText ReplaceAllText(const TabText& text, std::u32string_view find, std::u32string_view with) {
  // An empty find would match everywhere without moving on, so the text is returned as it is.
  if (find.empty()) return text;
  TabText out;
  out.reserve(text.size());
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(find, from);
    if (at == TabText::npos) break;
    out.append(text, from, at - from);
    out.append(with);
    // The search resumes after the match, so inserted text is never searched again: replacing "a"
    // with "aa" in "aa" gives "aaaa".
    from = at + find.size();
  }
  out.append(text, from, TabText::npos);
  return out;
}

TabText NormaliseLineBreaks(const TabText& text) {
  // CR LF is first reduced to LF and then every LF is widened back, so lone LFs become CR LF and
  // existing pairs are not doubled. Lone CRs stay as they are.
  return ReplaceAllText(ReplaceAllText(text, ttd::kLineBreak, U"\n"), U"\n", ttd::kLineBreak);
}

std::optional<TimingBoxValue> ParseTimingBox(std::string_view txtTiming) {
  const std::size_t colon = txtTiming.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::optional<double> n = ParseNumber(txtTiming.substr(0, colon));
  const std::optional<double> d = ParseNumber(txtTiming.substr(colon + 1));
  // Both parts must be whole numbers: "3:4" gives {3, 4}, while "3.5:4", "0:4", "3:6" and "3" give
  // nothing.
  if (!n || !d || std::floor(*n) != *n || std::floor(*d) != *d) return std::nullopt;
  if (*n < 1 || *n > 32) return std::nullopt;
  constexpr std::array<double, 6> kDenominators = {1, 2, 4, 8, 16, 32};
  if (std::find(kDenominators.begin(), kDenominators.end(), *d) == kDenominators.end()) return std::nullopt;
  return TimingBoxValue{static_cast<std::int32_t>(*n), static_cast<std::int32_t>(*d)};
}

std::string GetPageLinkText(const TabText& text) { return ttd::PageTagValue(text, U"<fl_res_text='"); }
std::string GetPageLinkAddress(const TabText& text) { return ttd::PageTagValue(text, U"<fl_res_addr='"); }
std::string GetPageDocumentAddress(const TabText& text) { return ttd::PageTagValue(text, U"<fl_flm_addr='"); }

std::string GetFileTitle(const TabText& text) { return ttd::DetailValue(text, {U"Title:", U"Song:"}, "Unknown"); }
std::string GetFileArtist(const TabText& text) {
  return ttd::DetailValue(text, {U"Artist:", U"Band:"}, "Unknown Artist");
}
std::string GetFileAuthor(const TabText& text) {
  return ttd::DetailValue(text, {U"Author:", U"Author/Artist:", U"Artist:", U"Band:"}, "Unknown Author");
}
std::string GetFileAlbum(const TabText& text) { return ttd::DetailValue(text, {U"Album:"}, "Unknown Album"); }
std::string GetFileTranscriber(const TabText& text) {
  return ttd::DetailValue(text, {U"Transcribed:", U"Transcribed by:", U"By:"}, "Anonymous");
}
std::string GetFileEmail(const TabText& text) { return ttd::DetailValue(text, {U"Email:", U"E-Mail:", U"E Mail:"}, ""); }

bool NotInAcceptedChars(char32_t c, std::u32string_view accepted) {
  return accepted.find(c) == std::u32string_view::npos;
}

TabText ReplaceEntityFragments(const TabText& text) {
  // ";&n" is replaced first; replacing "&n" first would turn ";&n" into ";--".
  return ReplaceAllText(ReplaceAllText(text, U";&n", U"---"), U"&n", U"--");
}

TabText StripTags(const TabText& text) {
  // When the indexed stripper gives no result, the pass-by-pass stripper does the work instead.
  if (std::optional<TabText> stripped = texttab_detail::StripTagsIndexed(text)) return std::move(*stripped);
  return texttab_detail::StripTagsPassByPass(text);
}

TabText CleanTabText(const TabText& text, std::u32string_view accepted, const ImportProgress& progress) {
  if (progress) progress(-1);
  return KeepStaffLines(StripTags(ReplaceEntityFragments(text)), accepted, progress);
}

void ClearTrack(Document& doc, EditState& state, std::int16_t Track) {
  fl::Track& track = TrackAt(doc, Track);
  // A lone track's bars are cut to one, together with the document-wide BarInfos. With more
  // tracks, the bar count is left as it is.
  if (doc.Tracks.size() == 1) {
    track.Bars.resize(1);
    doc.BarInfos.resize(1);
  }
  ttd::CutBarsToOneBeat(doc, state, Track);
  state.RelayoutNeeded = 1;
}

void PrepareImportTrack(Document& doc, EditState& state, std::int16_t Track, const TextImportSettings& settings,
                        const TabText& text) {
  ClearTrack(doc, state, Track);
  if (settings.EnforceTiming) {
    // The numerator and the denominator are checked apart, so a valid one is still applied: 7 over
    // 6 sets 7 and keeps each bar's denominator.
    const bool numeratorValid = settings.EnforcedNumerator >= 1 && settings.EnforcedNumerator <= 32;
    constexpr std::array<std::int32_t, 6> kDenominators = {1, 2, 4, 8, 16, 32};
    const bool denominatorValid = std::find(kDenominators.begin(), kDenominators.end(), settings.EnforcedDenominator) !=
                                  kDenominators.end();
    // The count is bounded by BarInfos' size as well, so a larger bar count never indexes past the
    // infos.
    const std::size_t bars =
        std::min(static_cast<std::size_t>(NumberOfBars(doc, 0)) + 1, doc.BarInfos.size());
    for (std::size_t bar = 0; bar < bars; ++bar) {
      if (numeratorValid) doc.BarInfos[bar].TimeSigNumerator = settings.EnforcedNumerator;
      if (denominatorValid) doc.BarInfos[bar].TimeSigDenominator = settings.EnforcedDenominator;
    }
  }
  ttd::CutBarsToOneBeat(doc, state, Track);
  if (settings.GetFileDetails) {
    SongInfo& info = doc.Info;
    info.Artist = GetFileArtist(text);
    info.Author = GetFileAuthor(text);
    info.Title = GetFileTitle(text);
    info.Album = GetFileAlbum(text);
    info.Transcriber = GetFileTranscriber(text);
    // The label is written even when no email line is found, followed by an empty value.
    info.Notice = "Tabber Email: " + GetFileEmail(text);
  }
  // The link fields are set on every import, to empty strings when the tags are absent, so a
  // previous song's link is not kept.
  doc.LinkText = GetPageLinkText(text);
  doc.LinkAddress = GetPageLinkAddress(text);
}

}  // namespace fl
