#pragma once
// Reading FL4 documents, the line format that program versions 3.5, 3.6 and 3.7 wrote: one value
// on each line, in a fixed order, without tags, separators or an end marker. The program opens
// them and never writes them; a song read from one is saved as an FLM document.
//
// The old program read these files forgivingly, and files that it opened must open here too: from
// the first track's name on, a line that does not convert leaves its field as it was. A file that
// ends early opens with what it holds and a notice saying how many lines are missing; the lines
// past its end set nothing, and the bars they would have held are rests. What the old program
// would have taken but this one does not is a song that does not fit the program's limits (counts
// past the 16-bit indices or the song budget of the FLM reader), a file that fails before its first
// track has a name and one that ends before its first beat: these are refused with a reason, and
// the caller keeps its open song.
//
// The format keeps no effect channels: every track gets one that is no track's note channel.
//
// Text lines are Windows-1252 and become UTF-8; numbers are read without regard to the locale.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/document.h"
#include "document/editstate.h"

namespace fl {

// The largest FL4 file the reader takes. The largest song the FLM reader takes fills well under a
// quarter of it.
inline constexpr std::size_t kMaxLegacyDocumentBytes = std::size_t{64} << 20;

struct LegacyReadResult {
  bool Ok = false;
  // Why the document was refused (UTF-8, for a message box); empty when Ok.
  std::string Reason;
  // How many lines the reading still needed when the file ended (with the counts read before the
  // end; a count among the missing lines would have asked for more).
  std::int64_t LinesPastEnd = 0;
  // For a document that opens although it ends early: the notice to show the user (UTF-8), saying
  // how many lines are missing; empty otherwise.
  std::string Notice;
};

// The first line of an FL4 document, exactly (whole line, case-sensitive): "Fretloom 3.5", "3.6" or
// "3.7". The three versions share one layout.
bool IsLegacyVersionLine(std::string_view line);

// Reads a whole FL4 document (its bytes, version line included) into doc, a song that
// NewDocument made, and state, the editing state that goes with it. On failure doc holds whatever
// was read and must be dropped.
LegacyReadResult ReadLegacyDocument(std::string_view bytes, Document& doc, EditState& state);

// Reads the FL4 document at path into fresh (from NewDocument). The caller keeps its open song and
// takes fresh only when the result is Ok.
LegacyReadResult OpenLegacyDocument(const std::string& path, Document& fresh, EditState& freshState);

// The bend of one of the old format's bend codes on a note: a straight rise from 0 at point 0 to
// Peak quarter tones at point 12, held to the last point; Shape and Amount are stored as they are.
// IndexError for a note that does not exist; the fields are written in the order Shape, Amount,
// curve.
void SetLegacyNoteField(Document& doc, std::int16_t TrackIndex, std::int16_t BarIndex, std::int16_t BeatIndex,
                        std::int16_t StringIndex, std::int16_t Peak, std::int32_t Shape, std::int32_t Amount);

}  // namespace fl
