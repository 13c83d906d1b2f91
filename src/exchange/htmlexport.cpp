/*
 * Builds one track as a web page and writes it. HtmlEscape decodes the UTF-8 into code points and
 * turns markup characters and those without a Windows-1252 byte into references. HTMLExportLines
 * escapes each text line and assembles the page. ExportHTML encodes those lines into the file's
 * bytes and writes them atomically, turning a failure into an exception.
 */
#include "exchange/htmlexport.h"

#include <stdexcept>

#include "common/windows1252.h"
#include "docfile/atomicfile.h"
#include "exchange/texttab.h"

namespace fl {

std::string HtmlEscape(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char32_t c : TabTextFromUtf8(utf8)) {
    switch (c) {
      case U'&': out += "&amp;"; break;
      case U'<': out += "&lt;"; break;
      case U'>': out += "&gt;"; break;
      case U'"': out += "&quot;"; break;
      default:
        if (CodePointToWindows1252(c).has_value()) {
          AppendUtf8(out, c);
        } else {
          // Decimal code point: a character with no Windows-1252 byte, such as U+4E2D, becomes
          // "&#20013;".
          out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
        }
    }
  }
  return out;
}

std::vector<std::string> HTMLExportLines(const Document& doc, std::int16_t Track, const TextExportOptions& options,
                                         const std::function<void()>& afterBar) {
  std::vector<std::string> lines = {
      "<html>",
      "<head>",
      "<title>Created With Fretloom - " + HtmlEscape(SiteHost(options.SiteAddress)) + "</title>",
      "</head>",
      "<pre>",
      "<font face=\"Courier New, Courier, mono\">",
      "<font size=\"+1\">",
      "<a href= \"" + HtmlEscape(options.SiteAddress) + "\">Click Here to get Fretloom!</a>",
  };
  if (options.IncludeCopyrightWarning) {
    for (const std::string& line : CopyrightNotice()) lines.push_back(HtmlEscape(line));
    lines.emplace_back();
  }
  lines.push_back(HtmlEscape(ExportTitleLine(doc)));
  lines.push_back(HtmlEscape(ExportTempoLine(doc)));
  lines.emplace_back();
  // afterBar is passed straight to the row writer, so it runs while the rows are built, before
  // anything is written.
  for (const std::string& row : WriteTabRows(doc, Track, options.MaxLineLength, afterBar)) {
    lines.push_back(HtmlEscape(row));
  }
  lines.emplace_back();
  lines.push_back("</pre>");
  return lines;
}

void ExportHTML(const Document& doc, std::int16_t Track, const TextExportOptions& options, const std::string& FileName,
                const std::function<void()>& afterBar) {
  const std::string bytes = ExportFileBytes(HTMLExportLines(doc, Track, options, afterBar));
  // A failure message names no file, so the file name is prefixed here.
  if (const std::string failure = WriteFileAtomically(FileName, bytes); !failure.empty()) {
    throw std::runtime_error(FileName + ": " + failure);
  }
}

}  // namespace fl
