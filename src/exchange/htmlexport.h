#pragma once
// One track of the song as a web page: the text export's title, tempo and rows inside a
// preformatted block, in a monospaced face, under a link to the product's site.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "exchange/textexport.h"

namespace fl {

// Text made safe for the page: "&", "<", ">" and '"' become character references, and so does every
// character that the page's Windows-1252 bytes cannot hold. Song texts come from files and pages
// of anyone's making, so none goes into the page as it stands.
std::string HtmlEscape(std::string_view utf8);

// The page's lines, without line ends, in UTF-8.
std::vector<std::string> HTMLExportLines(const Document& doc, std::int16_t Track, const TextExportOptions& options,
                                         const std::function<void()>& afterBar = {});

// Writes the page to FileName (Windows-1252, CR LF), replacing the file only once it is complete; a
// std::runtime_error says why it could not be written.
void ExportHTML(const Document& doc, std::int16_t Track, const TextExportOptions& options, const std::string& FileName,
                const std::function<void()>& afterBar = {});

}  // namespace fl
