#pragma once
// The document writer: the song as one tagged Windows-1252 text, bars equal to an earlier bar of
// their track written as references to it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "docfile/docfileconstants.h"
#include "docfile/textbuilder.h"
#include "docfile/values.h"
#include "document/document.h"

namespace fl {

// Appends the text form of a value to a bar's canonical text: the forms of AppendToDocument.
template <typename T>
void AppendToBarText(clsAppend& barText, const T& value) {
  AppendToDocument(barText, value);
}

// Why the song cannot be written, or empty. The file relies on every track having as many bars as
// BarInfos, every bar at least one beat, every list within 16-bit indices, and the song within
// what the reader takes.
std::string CheckWritable(const Document& doc);

// The canonical text of one bar: the tags the writer writes for it in full, with 0 wherever a tag
// carries the bar's index. Two bars of a track are equal in the file exactly when their texts are.
std::string RenderBarText(const Document& doc, std::size_t track, std::size_t bar);

// For every track and bar, the nearest earlier bar of the same track with the same canonical text,
// or -1. The song must be writable.
std::vector<std::vector<std::int32_t>> FindRepeatedBars(const Document& doc);

struct EncodeResult {
  bool Ok = false;
  std::string Reason;  // why not, when not Ok
  std::string Text;    // the plain document text, header line to final CR LF
  TextReplacements Replaced;
};

// The plain (not enciphered) document text of the song. A text longer than maxBytes (what the
// reader takes) is not Ok: a saved song must open again.
EncodeResult EncodeDocumentText(const Document& doc, std::size_t maxBytes = kMaxDocumentFileBytes);

// Receives the document text piece by piece, in order, and may change each piece in place (to
// encipher it). Returning false stops the writing.
using DocumentChunkSink = std::function<bool(char* bytes, std::size_t length)>;

// The document text handed to sink in pieces of about chunkBytes; the result's Text stays empty.
// Not Ok when the song cannot be written (nothing reaches sink then), when sink stopped it, or when
// the text grows beyond maxBytes (the writing stops there; what sink got is then no document).
EncodeResult EncodeDocumentChunks(const Document& doc, const DocumentChunkSink& sink,
                                  std::size_t chunkBytes = std::size_t{1} << 20,
                                  std::size_t maxBytes = kMaxDocumentFileBytes);

}  // namespace fl
