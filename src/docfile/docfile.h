#pragma once
// Saving and opening FLM documents: the entry points for the main window.
//
// A document is the song as one tagged Windows-1252 text (flmwriter.h, flmreader.h), enciphered
// whole with the document cipher (cryptapi.h) under the document pass phrase. Everything runs in
// memory and in one call; the only file touched is the user's, and that one atomically.
#include <cstdint>
#include <functional>
#include <string>

#include "docfile/docfileconstants.h"
#include "docfile/readfailure.h"
#include "docfile/values.h"
#include "document/document.h"
#include "document/editstate.h"
#include "platform/cryptoservice.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"

namespace fl {

// The six texts of the main window that saving and opening show; the language file fills them.
struct DocFileMessages {
  std::string str_Error;
  std::string str_SavingPleaseWait;
  std::string str_DecryptingPleaseWait;
  std::string str_OpeningPleaseWait;
  std::string str_ErrorOpeningView;
  std::string str_InvalidFile;
};

struct DocFileOptions {
  std::string PassPhrase{kDefaultDocumentPassPhrase};
  DocFileMessages Messages;
  // Receives the status texts (str_SavingPleaseWait and the others) as the work goes on.
  std::function<void(const std::string&)> Status;
  const CryptoService* Crypto = nullptr;  // SystemCryptoService() when not given
  // The editing state that goes with the song being read (the fresh one NewDocument made): a
  // successful open sets its CursorInTab.
  EditState* State = nullptr;
};

// The pass phrase setting (Fretloom4 / DocumentFile / DocumentPassPhrase), "pindol" when unset.
std::string DocumentPassPhrase(const SettingsStore& settings);

struct WriteResult {
  bool Ok = false;
  std::string Reason;
  std::string Bytes;  // the enciphered document
  TextReplacements Replaced;
};

// The song as the enciphered bytes of a document. Fails (Reason) for a song the file cannot hold.
WriteResult WriteDocumentFile(const Document& doc, const DocFileOptions& options);

struct SaveResult {
  bool Ok = false;
  std::string Path;
  std::string Reason;         // why the save failed; the file at Path is then as it was
  TextReplacements Replaced;  // text values the file could not hold as they are
};

// Writes the song to path, replacing the file there atomically.
SaveResult SaveDocumentFile(const Document& doc, const std::string& path, const DocFileOptions& options);

enum class ReadOutcome : std::uint8_t {
  Ok,
  InvalidFile,  // the first line is not a document's header line
  ReadError,    // the document is damaged, or the file unreadable: Failure says how
};

struct ReadResult {
  ReadOutcome Outcome = ReadOutcome::Ok;
  ReadFailure Failure = ReadFailure::None;
  std::string Detail;  // an unreadable or oversized file: its path and the reason
  // The piece the reading stopped at, counted from 0 (the header line); HasPiece is false when it
  // stopped before the text was taken apart. PieceText is UTF-8, at most 200 characters, and
  // shows no password.
  bool HasPiece = false;
  std::int64_t PieceNumber = 0;
  std::string PieceText;
  // After a successful read: 1 when the cursor's track shows its tablature staff, else 0.
  std::uint8_t CursorInTab = 1;

  bool Ok() const { return Outcome == ReadOutcome::Ok; }
};

// Reads a document's bytes into doc, a song that NewDocument made. Bytes whose first line already
// is a header line are read as they stand (a document that a failing cipher left in clear);
// anything else is deciphered first. On failure doc holds whatever was read and must be dropped.
ReadResult ReadDocumentFile(std::string bytes, Document& doc, const DocFileOptions& options);

// Opens the document at path into fresh (from NewDocument). The caller keeps its open song, and
// swaps fresh in only when the result is Ok.
ReadResult OpenDocumentFile(const std::string& path, Document& fresh, const DocFileOptions& options);

// Tells the user why a document did not open: str_InvalidFile, or the question str_ErrorOpeningView
// and, on Yes, the details. Shows nothing for a successful read.
void ReportReadError(Prompter& prompter, const ReadResult& result, const DocFileMessages& messages);

// The details of a read error: number ":" description ". Tag Number: " piece " Source (Tag) Data: "
// piece text.
std::string ReadErrorDetails(const ReadResult& result);

}  // namespace fl
