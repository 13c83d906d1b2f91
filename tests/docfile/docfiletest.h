#pragma once
// Helpers of the document-file tests.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "docfile/docfile.h"
#include "docfile/flmwriter.h"
#include "testsongs.h"

namespace fl::testing {

inline constexpr std::string_view kHeader = "Fretloom 4.0\r\n";

// The plain document text of a song that must be writable.
inline std::string PlainText(const Document& doc) {
  EncodeResult r = EncodeDocumentText(doc);
  EXPECT_TRUE(r.Ok) << r.Reason;
  return r.Text;
}

// Reads a document's bytes (plain text passes as it stands) into a fresh song.
inline ReadResult ReadInto(const std::string& bytes, Document& doc, EditState* state = nullptr) {
  EditState local;
  EditState& s = state != nullptr ? *state : local;
  doc = testsongs::FreshDocument(&s);
  DocFileOptions options;
  options.State = &s;
  return ReadDocumentFile(bytes, doc, options);
}

// A fresh song after reading bytes that must read without failure.
inline Document ReadBack(const std::string& bytes) {
  Document doc;
  const ReadResult r = ReadInto(bytes, doc);
  EXPECT_TRUE(r.Ok()) << ReadErrorDetails(r);
  return doc;
}

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

inline std::size_t CountOf(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t p = text.find(part); p != std::string_view::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

}  // namespace fl::testing
