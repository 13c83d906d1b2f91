#pragma once
// One track of the song as a PDF document: the text export's lines typeset by the program's own
// PDF writer, in Courier 8 on Letter pages.
#include <cstdint>
#include <string>

#include "document/document.h"
#include "exchange/textexport.h"

namespace fl {

// Writes the PDF export of the track to FileName. The document information names the song's
// title, its author and (as creator) its artist. creationDate: "D:YYYYMMDDHHMMSS", the current local
// time when empty. A std::runtime_error says why the file could not be written.
void ExportPDF(const Document& doc, std::int16_t Track, const TextExportOptions& options, const std::string& FileName,
               const std::string& creationDate = {});

}  // namespace fl
