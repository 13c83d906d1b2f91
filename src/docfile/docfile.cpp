#include "docfile/docfile.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "common/windows1252.h"
#include "docfile/atomicfile.h"
#include "docfile/cryptapi.h"
#include "docfile/flmreader.h"
#include "docfile/flmwriter.h"
#include "document/errors.h"
#include "document/songlists.h"

namespace fl {
namespace {

constexpr std::size_t kReportedPieceLength = 200;

const CryptoService& CryptoOf(const DocFileOptions& options) {
  return options.Crypto != nullptr ? *options.Crypto : SystemCryptoService();
}

void ShowStatus(const DocFileOptions& options, const std::string& text) {
  if (options.Status) options.Status(text);
}

enum class HeaderCheck { Pass, Mismatch, TooShort };

// The first line, without its last four characters (the version), must be the program's name.
HeaderCheck CheckHeaderLine(std::string_view text) {
  const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
  if (line.size() < 4) return HeaderCheck::TooShort;
  return line.substr(0, line.size() - 4) == kDocumentHeaderName ? HeaderCheck::Pass : HeaderCheck::Mismatch;
}

ReadResult Failed(ReadFailure kind, std::string detail = {}) {
  ReadResult r;
  r.Outcome = ReadOutcome::ReadError;
  r.Failure = kind;
  r.Detail = std::move(detail);
  return r;
}

// The piece as the report may show it: a password, clear or digested, never appears.
std::string ReportablePiece(std::string_view piece) {
  std::string shown;
  if (piece.substr(0, 1) == "\xAC") shown = "\xAC***";
  else if (piece.substr(0, 3) == "#PW") shown = "#PW***";
  else shown.assign(piece.substr(0, kReportedPieceLength));
  return Windows1252ToUtf8(shown);
}

}  // namespace

std::string DocumentPassPhrase(const SettingsStore& settings) {
  return settings.get(kSettingsApplication, kDocumentFileSection, kDocumentPassPhraseKey,
                      kDefaultDocumentPassPhrase);
}

WriteResult WriteDocumentFile(const Document& doc, const DocFileOptions& options) {
  ShowStatus(options, options.Messages.str_SavingPleaseWait);
  WriteResult result;
  EncodeResult encoded = EncodeDocumentText(doc);
  if (!encoded.Ok) {
    result.Reason = std::move(encoded.Reason);
    return result;
  }
  clsCryptAPI cipher(CryptoOf(options));
  cipher.Key(options.PassPhrase);
  result.Bytes = cipher.EncryptString(std::move(encoded.Text));
  result.Replaced = encoded.Replaced;
  result.Ok = true;
  return result;
}

// The document goes to the disk as it is encoded, enciphered piece by piece: the whole text is
// never held in memory at once.
SaveResult SaveDocumentFile(const Document& doc, const std::string& path, const DocFileOptions& options) {
  ShowStatus(options, options.Messages.str_SavingPleaseWait);
  SaveResult result;
  result.Path = path;
  result.Reason = CheckWritable(doc);
  if (!result.Reason.empty()) return result;

  AtomicFile file;
  result.Reason = file.Open(path);
  if (!result.Reason.empty()) return result;
  clsCryptAPI cipher(CryptoOf(options));
  const std::unique_ptr<Rc4Stream> stream = cipher.KeyStream(options.PassPhrase);
  std::string writeFailure;
  const EncodeResult encoded = EncodeDocumentChunks(doc, [&](char* bytes, std::size_t length) {
    stream->Apply(reinterpret_cast<std::uint8_t*>(bytes), length);
    writeFailure = file.Write(std::string_view(bytes, length));
    return writeFailure.empty();
  });
  result.Replaced = encoded.Replaced;
  if (!writeFailure.empty()) {
    result.Reason = writeFailure;
    return result;
  }
  if (!encoded.Ok) {
    result.Reason = encoded.Reason;
    return result;
  }
  result.Reason = file.Commit();
  result.Ok = result.Reason.empty();
  return result;
}

ReadResult ReadDocumentFile(std::string bytes, Document& doc, const DocFileOptions& options) {
  if (bytes.size() > kMaxDocumentFileBytes)
    return Failed(ReadFailure::SizeOverBudget,
                  "the file is larger than " + std::to_string(kMaxDocumentFileBytes) + " bytes");
  if (bytes.empty()) return Failed(ReadFailure::UnreadableFile, "the file is empty");

  ShowStatus(options, options.Messages.str_DecryptingPleaseWait);
  if (CheckHeaderLine(bytes) != HeaderCheck::Pass) {
    clsCryptAPI cipher(CryptoOf(options));
    cipher.Key(options.PassPhrase);
    bytes = cipher.DecryptString(std::move(bytes));
  }
  switch (CheckHeaderLine(bytes)) {
    case HeaderCheck::TooShort: return Failed(ReadFailure::MissingSeparator);
    case HeaderCheck::Mismatch: {
      ReadResult r;
      r.Outcome = ReadOutcome::InvalidFile;
      return r;
    }
    case HeaderCheck::Pass: break;
  }

  ShowStatus(options, options.Messages.str_OpeningPleaseWait);
  EditState localState;
  EditState& state = options.State != nullptr ? *options.State : localState;
  DocumentReader reader(doc, state);
  ReadFailure failure = ReadFailure::None;
  try {
    reader.Read(bytes);
  } catch (const ReadError& e) {
    failure = e.Kind;
  } catch (const IndexError&) {
    failure = ReadFailure::IndexOutOfRange;
  } catch (const OverflowError&) {
    failure = ReadFailure::NumberOutOfRange;
  } catch (const std::bad_alloc&) {
    failure = ReadFailure::SizeOverBudget;
  } catch (const std::length_error&) {
    failure = ReadFailure::SizeOverBudget;
  }
  if (failure != ReadFailure::None) {
    ReadResult r = Failed(failure);
    r.HasPiece = true;
    r.PieceNumber = reader.PieceNumber();
    r.PieceText = ReportablePiece(reader.CurrentTag());
    return r;
  }

  ReadResult r;
  const auto cursorTrack = static_cast<std::size_t>(std::max<std::int16_t>(state.CursorTrack, 0));
  r.CursorInTab = cursorTrack < doc.Tracks.size() && IsTrue(doc.Tracks[cursorTrack].ShowTab) ? 1 : 0;
  state.CursorInTab = r.CursorInTab;
  return r;
}

ReadResult OpenDocumentFile(const std::string& path, Document& fresh, const DocFileOptions& options) {
  std::string bytes;
  const FileReadResult read = ReadWholeFile(path, kMaxDocumentFileBytes, bytes);
  switch (read.Outcome) {
    case FileReadResult::Status::Ok: break;
    case FileReadResult::Status::TooLarge: return Failed(ReadFailure::SizeOverBudget, path + ": " + read.Reason);
    case FileReadResult::Status::Missing:
    case FileReadResult::Status::Unreadable: return Failed(ReadFailure::UnreadableFile, path + ": " + read.Reason);
  }
  ReadResult r = ReadDocumentFile(std::move(bytes), fresh, options);
  if (r.Failure == ReadFailure::UnreadableFile && !r.Detail.empty()) r.Detail = path + ": " + r.Detail;
  return r;
}

std::string ReadErrorDetails(const ReadResult& result) {
  const ReadFailureInfo info = DescribeReadFailure(result.Failure);
  std::string text = std::to_string(info.Number) + ":" + info.Description;
  if (!result.Detail.empty()) text += " (" + result.Detail + ")";
  text += ". Tag Number: " + std::to_string(result.HasPiece ? result.PieceNumber : 0) + " Source (Tag) Data: ";
  if (result.HasPiece) text += result.PieceText;
  return text;
}

void ReportReadError(Prompter& prompter, const ReadResult& result, const DocFileMessages& messages) {
  switch (result.Outcome) {
    case ReadOutcome::Ok: return;
    case ReadOutcome::InvalidFile:
      prompter.message(messages.str_InvalidFile, messages.str_Error, PromptButtons::OK, PromptIcon::Critical);
      return;
    case ReadOutcome::ReadError:
      if (prompter.message(messages.str_ErrorOpeningView, messages.str_Error, PromptButtons::YesNo,
                           PromptIcon::Question) == PromptAnswer::Yes)
        prompter.message(ReadErrorDetails(result), messages.str_Error, PromptButtons::OK, PromptIcon::Critical);
      return;
  }
}

}  // namespace fl
