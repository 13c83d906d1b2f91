/*
 * Builds the plain-text tablature export. WriteTabRows lays out blocks of rows bar by bar from the
 * beats. GetBeatAnnotation and GetNoteEffectText supply the marks, and the padding helpers count
 * characters rather than bytes. ASCIIExportLines puts the optional notice, the title and tempo
 * lines, the rows and a trailer naming the site's host around them. ExportFileBytes turns the
 * UTF-8 lines into Windows-1252 with CR LF ends, and ExportASCII writes those bytes through
 * WriteFileAtomically, turning a failure into an exception.
 */
#include "exchange/textexport.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <system_error>

#include "common/windows1252.h"
#include "docfile/atomicfile.h"
#include "document/access.h"
#include "document/songlists.h"
#include "exchange/texttab.h"

namespace fl {

namespace textexport_detail {

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx). For example, "é" is two
// bytes but counts as one, so padding keeps the columns aligned.
std::size_t CharacterCount(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Padded(std::string text, int width, char pad) {
  const std::size_t have = CharacterCount(text);
  // Example: Padded("12", 3, '-') gives "12-". Text that is already as wide or wider, or a width
  // of zero or less, leaves the text unchanged.
  if (width > 0 && have < static_cast<std::size_t>(width)) text.append(static_cast<std::size_t>(width) - have, pad);
  return text;
}

// Upper case for Latin letters only. ASCII and the Latin-1 lower-case range move down by 0x20,
// except 0xF7, which is not a letter; the few remaining lower-case letters map one by one.
char32_t UpperLatin(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  switch (c) {
    case 0xFF: return 0x178;
    case 0x161: return 0x160;
    case 0x153: return 0x152;
    case 0x17E: return 0x17D;
    default: return c;
  }
}

std::string UpperCase(std::string_view utf8) {
  // Decoding to code points first lets UpperLatin see whole characters instead of UTF-8 bytes.
  TabText text = TabTextFromUtf8(utf8);
  std::transform(text.begin(), text.end(), text.begin(), UpperLatin);
  return TabTextToUtf8(text);
}

}  // namespace textexport_detail

namespace ted = textexport_detail;

std::string PadWithDashes(std::string Text, int Width) { return ted::Padded(std::move(Text), Width, '-'); }
std::string PadWithSpaces(std::string Text, int Width) { return ted::Padded(std::move(Text), Width, ' '); }

std::string GetNoteEffectText(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                              std::int16_t StringIndex) {
  CheckStringIndex(StringIndex);
  const Note& note = BeatAt(doc, Track, Bar, Beat).Notes[static_cast<std::size_t>(StringIndex)];
  // Example: a note with technique 11 and a bend gets "b-", because the bend is tested after the
  // switch.
  std::string mark = "--";
  switch (note.Technique) {
    case 11: mark = "h-"; break;
    case 8: mark = "/-"; break;
    case 7: mark = "\\-"; break;
    case 6: mark = "/-"; break;
    case 1: mark = ".-"; break;
    default: break;
  }
  // The later marks win over the earlier ones.
  if (IsTrue(note.HasBend)) mark = "b-";
  if (note.Harmonic != 0) mark = "*-";
  if (IsTrue(note.LetRing)) mark = ">-";
  return mark;
}

std::string GetBeatAnnotation(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  const fl::Beat& beat = BeatAt(doc, Track, Bar, Beat);
  std::string mark = "   ";
  // The tremolo-bar mark is set before the switch, so any chord technique the switch knows
  // replaces it.
  if (IsTrue(beat.HasTremoloBar)) mark = "  ^";
  switch (beat.ChordTechnique) {
    case 7: mark = "  <"; break;
    case 3: mark = "  m"; break;
    case 4: mark = " T."; break;
    case 1:
    case 2: mark = "  ~"; break;
    default: break;
  }
  return mark;
}

std::int16_t RowLimit(std::int16_t MaxLineLength) {
  // Only a hand-edited settings file gets past the options' range; a limit below 1 would let no bar
  // into a row.
  return std::clamp<std::int16_t>(MaxLineLength, 40, 120);
}

std::vector<std::string> WriteTabRows(const Document& doc, std::int16_t Track, std::int16_t MaxLineLength,
                                      const std::function<void()>& afterBar) {
  const std::size_t limit = static_cast<std::size_t>(RowLimit(MaxLineLength));
  const std::int32_t lastBar = NumberOfBars(doc, 0);
  const int strings = std::clamp<int>(TrackAt(doc, Track).Header.StringCount, 0, kMaxStrings);
  std::vector<std::string> lines;
  std::int32_t RowBlockStartBar = 0;
  // Each pass makes one block. The inner loop adds at least one bar per pass, because the rows
  // start empty and the limit is at least 40, so the outer loop always moves on.
  while (RowBlockStartBar <= lastBar) {
    // The block's bars are fixed once for all its rows: a bar more while the widest row is still
    // short of the limit. Rows whose frets or marks are wider than others then still show the same
    // bars, and the next block starts after the last bar of every row.
    std::vector<std::string> rows(static_cast<std::size_t>(strings) + 1);
    std::int32_t bar = RowBlockStartBar;
    const auto widest = [&rows] {
      std::size_t width = 0;
      for (const std::string& row : rows) width = std::max(width, ted::CharacterCount(row));
      return width;
    };
    // Example: one-beat bars are 11 columns wide in every row. With limit 60, the rows reach 55
    // after five bars, which is still short, so a sixth bar is added and the block ends at 66,
    // past the limit.
    while (bar <= lastBar && widest() < limit) {
      const auto b = static_cast<std::int16_t>(bar);
      const std::int16_t lastBeat = NumberOfBeats(doc, Track, b);
      for (int R = 0; R <= strings; ++R) {
        std::string& row = rows[static_cast<std::size_t>(R)];
        // Every row opens a bar with three columns, so the annotation row stays aligned over the
        // string rows.
        row += R == 0 ? "   " : "|--";
        // A bar may hold 32768 beats: the count runs wider than a beat index, so it cannot wrap.
        for (std::int32_t index = 0; index <= lastBeat; ++index) {
          const auto beat = static_cast<std::int16_t>(index);
          if (R == 0) {
            row += GetBeatAnnotation(doc, Track, b, beat) + "  ";
          } else {
            const auto s = static_cast<std::int16_t>(R - 1);
            // A fret padded to three columns plus a two-column mark makes five columns per beat,
            // matching the annotation row's three-character mark plus two spaces.
            row += PadWithDashes(BeatAt(doc, Track, b, beat).Notes[static_cast<std::size_t>(s)].Fret, 3);
            row += GetNoteEffectText(doc, Track, b, beat, s);
          }
        }
        if (R != 0) {
          row += "--|";
        } else if (const std::int16_t repeats = BarInfoAt(doc, b).RepeatCount; repeats > 0) {
          row += PadWithSpaces(std::to_string(repeats + 1) + "x", 3);
        } else {
          row += "   ";
        }
        // This sits inside the row loop, so afterBar runs strings + 1 times for each bar.
        if (afterBar) afterBar();
      }
      ++bar;
    }
    for (std::string& row : rows) lines.push_back(std::move(row));
    lines.emplace_back();
    // The next block starts at the first bar that this block did not take.
    RowBlockStartBar = bar;
  }
  return lines;
}

const std::vector<std::string>& CopyrightNotice() {
  static const std::vector<std::string> kNotice = {
      "################################################################",
      "# This file is the author's own work and represents only their #",
      "# interpretation of the song. This file may only be used for   #",
      "# scholarship, study, or private research.                     #",
      "################################################################",
  };
  return kNotice;
}

std::string ExportTitleLine(const Document& doc) {
  return ted::UpperCase(doc.Info.Title) + " - " + ted::UpperCase(doc.Info.Artist);
}

std::string ExportTempoLine(const Document& doc) {
  char buffer[64];
  // Fixed format without a precision gives the shortest exact form: 120.0 gives "120" and 97.5
  // gives "97.5". On an error, nothing follows "Tempo:".
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, doc.Info.Tempo, std::chars_format::fixed);
  return "Tempo:" + std::string(buffer, r.ec == std::errc() ? r.ptr : buffer);
}

std::string SiteHost(std::string_view address) {
  // Only what follows "://" is kept, cut at the first slash; "a.b" with no scheme and no slash is
  // returned whole.
  if (const std::size_t scheme = address.find("://"); scheme != std::string_view::npos) {
    address.remove_prefix(scheme + 3);
  }
  return std::string(address.substr(0, address.find('/')));
}

std::vector<std::string> ASCIIExportLines(const Document& doc, std::int16_t Track, const TextExportOptions& options,
                                          const std::function<void()>& afterBar) {
  std::vector<std::string> lines;
  if (options.IncludeCopyrightWarning) {
    // The notice is followed by one empty line; the title and tempo lines are followed by three.
    lines = CopyrightNotice();
    lines.emplace_back();
  }
  lines.push_back(ExportTitleLine(doc));
  lines.push_back(ExportTempoLine(doc));
  lines.insert(lines.end(), 3, std::string());
  const std::vector<std::string> rows = WriteTabRows(doc, Track, options.MaxLineLength, afterBar);
  lines.insert(lines.end(), rows.begin(), rows.end());
  lines.emplace_back();
  lines.push_back("Created with Fretloom (" + SiteHost(options.SiteAddress) + ")");
  return lines;
}

std::string ExportFileBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    // Each line is converted on its own and ended by CR LF, the last line included.
    bytes += Utf8ToWindows1252(line);
    bytes += "\r\n";
  }
  return bytes;
}

void ExportASCII(const Document& doc, std::int16_t Track, const TextExportOptions& options,
                 const std::string& FileName, const std::function<void()>& afterBar) {
  const std::string bytes = ExportFileBytes(ASCIIExportLines(doc, Track, options, afterBar));
  // WriteFileAtomically reports a failure as text, empty on success; the file name is put in front
  // of it for the message.
  if (const std::string failure = WriteFileAtomically(FileName, bytes); !failure.empty()) {
    throw std::runtime_error(FileName + ": " + failure);
  }
}

}  // namespace fl
