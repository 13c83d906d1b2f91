#pragma once
// flconvert's shared parts: the kinds of file by name, the settings of a freshly installed program,
// and the JSON description of a song.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/editstate.h"
#include "exchange/batchconvert.h"
#include "exchange/printing/bitmapexport.h"
#include "exchange/tools/flconvertmodes.h"

namespace fl::flconvert {

// The kind a file is read as, or written as, by its extension in any letter case: in .flm .fl4
// .mid .midi .txt .tab; out .flm .mid .txt .htm .html .pdf.
std::optional<ConversionSource> SourceKindOf(const std::string& path);
std::optional<ConversionResult> ResultKindOf(const std::string& path);

// The batch conversion's options and settings as a new installation has them.
struct DefaultConversion {
  DefaultConversion();
  MemorySettingsStore Store;
  BatchOptions Options;
  BatchContext Context;
};

// Reads a file of any input kind into a new song: the reason it failed, or "".
std::string ReadSong(const std::string& path, Document& doc, EditState& state);

// IN OUT: converts IN into OUT. The reason it failed, or "" when OUT is written.
std::string Convert(const std::string& in, const std::string& out);

// The song as one JSON object: title, tempo, and per track its name, strings, percussion, the
// counts of sounding notes, chords and rests, the highest fret, the widest fretted chord, and every
// bar's time signature, key and lengths.
std::string DescribeSong(const Document& doc);

// "<folder>/track<N>-page<M>.png", N and M counted from 1.
std::filesystem::path PagePicturePath(const std::filesystem::path& folder, int Track, int Page);

// What DrawPages wrote, or why it stopped.
struct DrawnPages {
  std::string Failure;
  std::vector<std::filesystem::path> Pictures;
};

// Every page of every track of the song as Print draws it on the page that page setup gives a new
// installation (A4): a picture of the print job's size, PageWidth + 20 by PageHeight + 60 pixels,
// for each page, at PagePicturePath. The folder is made when it is missing; pictures there of the
// same names are replaced, and only once every picture is drawn and saved: a failure leaves the
// folder's pictures as they were.
DrawnPages DrawPages(const Document& doc, const std::filesystem::path& folder, PictureSink& sink);

// Writes one line "flconvert: reason" to standard error; a reason of several lines becomes one.
void ReportFailure(const std::string& reason);

#define FLCONVERT_DECLARE_MODE(option, count, args, function) int function(const std::vector<std::string>& arguments);
FLCONVERT_MODES(FLCONVERT_DECLARE_MODE)
#undef FLCONVERT_DECLARE_MODE

}  // namespace fl::flconvert
