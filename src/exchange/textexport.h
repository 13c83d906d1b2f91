#pragma once
// One track of the song as plain-text tablature: a block of rows per run of bars (an annotation row
// with the beats' marks over one row per string), every beat five columns wide whatever its
// length, two-character effect marks after the frets. The text file (ExportASCII) and the web page
// (htmlexport.h) hold the same rows; the PDF export typesets the text file's lines.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"

namespace fl {

// The product's web site that the exports name: the host in the trailer and the page title, the
// whole address in the page's link. A setting may give another one.
inline constexpr std::string_view kDefaultProductSite = "http://www.fretloom.com/";

struct TextExportOptions {
  std::int16_t MaxLineLength = 60;      // the row limit; kept within 40..120 as the options allow
  bool IncludeCopyrightWarning = false;  // the notice box at the top
  std::string SiteAddress = std::string(kDefaultProductSite);
};

// Text with "-" (or " ") appended until it is at least width characters long.
std::string PadWithDashes(std::string Text, int Width);
std::string PadWithSpaces(std::string Text, int Width);

// The two-character mark after a note's fret ("h-", "/-", "b-", ">-", ... or "--").
std::string GetNoteEffectText(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                              std::int16_t StringIndex);
// The three-character mark of a beat in the annotation row ("  ^", "  m", " T.", "  ~", ... or blanks).
std::string GetBeatAnnotation(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

// The row limit in force: MaxLineLength, held within 40..120.
std::int16_t RowLimit(std::int16_t MaxLineLength);

// Every block of rows of the track, each block followed by an empty line. afterBar is called after
// every bar of every row (the window lets itself repaint there).
std::vector<std::string> WriteTabRows(const Document& doc, std::int16_t Track, std::int16_t MaxLineLength,
                                      const std::function<void()>& afterBar = {});

// The notice box of five lines that a text or page export may begin with.
const std::vector<std::string>& CopyrightNotice();
// "TITLE - ARTIST", in upper case.
std::string ExportTitleLine(const Document& doc);
// "Tempo:" and the tempo in its shortest form.
std::string ExportTempoLine(const Document& doc);
// The host of a web address: "http://www.a.b/c" gives "www.a.b".
std::string SiteHost(std::string_view address);

// The lines of the text file, without line ends, in UTF-8.
std::vector<std::string> ASCIIExportLines(const Document& doc, std::int16_t Track, const TextExportOptions& options,
                                          const std::function<void()>& afterBar = {});
// Lines as the file holds them: Windows-1252, each ended by CR LF.
std::string ExportFileBytes(const std::vector<std::string>& lines);

// Writes the text export of the track to FileName, replacing the file only once it is complete; a
// std::runtime_error says why it could not be written.
void ExportASCII(const Document& doc, std::int16_t Track, const TextExportOptions& options,
                 const std::string& FileName, const std::function<void()>& afterBar = {});

}  // namespace fl
