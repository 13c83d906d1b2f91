#include "docfile/docfile.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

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
constexpr const char* kNoMemory = "there is not enough memory";
// Deciphering goes a piece of this size at a time; a document with more than kBackgroundDecipherBytes
// still to decipher after its first line is deciphered while it is read.
constexpr std::size_t kDecipherPiece = std::size_t{256} << 10;
constexpr std::size_t kBackgroundDecipherBytes = std::size_t{1} << 20;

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

// Writes the pieces of a file on a thread of its own, so that the disk takes one piece while the
// next is encoded and enciphered. At most two pieces wait; their buffers are used again.
class BackgroundWriter {
 public:
  explicit BackgroundWriter(AtomicFile& file) : file_(file) {
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      // No thread to be had: every piece is written as it comes.
    }
  }
  ~BackgroundWriter() { Finish(); }
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Queues a copy of bytes; false once a write has failed.
  bool Write(std::string_view bytes) {
    if (!thread_.joinable()) {
      if (failure_.empty()) failure_ = file_.Write(bytes);
      return failure_.empty();
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queue_.size() < 2 || !failure_.empty(); });
    if (!failure_.empty()) return false;
    std::string buffer;
    if (!spare_.empty()) {
      buffer = std::move(spare_.back());
      spare_.pop_back();
    }
    buffer.assign(bytes.data(), bytes.size());
    queue_.push_back(std::move(buffer));
    changed_.notify_all();
    return true;
  }

  // Waits until every queued piece is written; the reason of a failed write, or the empty text.
  std::string Finish() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
      changed_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
    return failure_;
  }

 private:
  void Run() {
    for (;;) {
      std::string buffer;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !queue_.empty() || done_; });
        if (queue_.empty()) return;
        buffer = std::move(queue_.front());
        queue_.pop_front();
        if (!failure_.empty()) continue;  // after a failure the rest is dropped
      }
      const std::string why = file_.Write(buffer);
      const std::lock_guard<std::mutex> lock(mutex_);
      if (!why.empty()) failure_ = why;
      spare_.push_back(std::move(buffer));
      changed_.notify_all();
    }
  }

  AtomicFile& file_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> queue_;
  std::vector<std::string> spare_;
  std::string failure_;
  bool done_ = false;
  std::thread thread_;
};

// Deciphers the rest of a document on a thread of its own, a piece at a time, and tells how far it
// has come. The reader only looks at what is deciphered, and the thread only writes behind it.
class BackgroundDecipher {
 public:
  BackgroundDecipher(std::string& bytes, std::size_t deciphered, Rc4Stream& stream)
      : bytes_(bytes), stream_(stream), available_(deciphered), thread_([this] { Run(); }) {}
  ~BackgroundDecipher() {
    stop_ = true;
    thread_.join();
  }
  BackgroundDecipher(const BackgroundDecipher&) = delete;
  BackgroundDecipher& operator=(const BackgroundDecipher&) = delete;

  // Waits until at least need bytes are deciphered, or all; gives how many are. A failure of the
  // cipher is thrown here.
  std::size_t WaitFor(std::size_t need) {
    need = std::min(need, bytes_.size());
    std::size_t now = available_.load(std::memory_order_acquire);
    for (;;) {
      if (now == kFailed) std::rethrow_exception(failure_);
      if (now >= need) return now;
      available_.wait(now, std::memory_order_acquire);
      now = available_.load(std::memory_order_acquire);
    }
  }

 private:
  static constexpr std::size_t kFailed = static_cast<std::size_t>(-1);

  void Run() {
    std::size_t done = available_.load(std::memory_order_relaxed);
    try {
      while (done < bytes_.size() && !stop_.load(std::memory_order_relaxed)) {
        const std::size_t n = std::min(kDecipherPiece, bytes_.size() - done);
        stream_.Apply(reinterpret_cast<std::uint8_t*>(bytes_.data()) + done, n);
        done += n;
        available_.store(done, std::memory_order_release);
        available_.notify_all();
      }
    } catch (...) {
      failure_ = std::current_exception();
      available_.store(kFailed, std::memory_order_release);
      available_.notify_all();
    }
  }

  std::string& bytes_;
  Rc4Stream& stream_;
  std::atomic<std::size_t> available_;  // kFailed once the cipher has failed
  std::exception_ptr failure_;
  std::atomic<bool> stop_{false};
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace

std::string DocumentPassPhrase(const SettingsStore& settings) {
  return settings.get(kSettingsApplication, kDocumentFileSection, kDocumentPassPhraseKey,
                      kDefaultDocumentPassPhrase);
}

WriteResult WriteDocumentFile(const Document& doc, const DocFileOptions& options) {
  ShowStatus(options, options.Messages.str_SavingPleaseWait);
  WriteResult result;
  try {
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
  } catch (const std::bad_alloc&) {
    result = WriteResult{};
    result.Reason = kNoMemory;
  } catch (const std::length_error&) {
    result = WriteResult{};
    result.Reason = kNoMemory;
  }
  return result;
}

namespace {

// The document goes to the disk as it is encoded, enciphered piece by piece: the whole text is
// never held in memory at once.
void SaveInPieces(const Document& doc, const std::string& path, const DocFileOptions& options, SaveResult& result) {
  AtomicFile file;
  result.Reason = file.Open(path);
  if (!result.Reason.empty()) return;
  clsCryptAPI cipher(CryptoOf(options));
  const std::unique_ptr<Rc4Stream> stream = cipher.KeyStream(options.PassPhrase);
  BackgroundWriter writer(file);
  const EncodeResult encoded = EncodeDocumentChunks(doc, [&](char* bytes, std::size_t length) {
    stream->Apply(reinterpret_cast<std::uint8_t*>(bytes), length);
    return writer.Write(std::string_view(bytes, length));
  });
  const std::string writeFailure = writer.Finish();
  result.Replaced = encoded.Replaced;
  if (!writeFailure.empty()) {
    result.Reason = writeFailure;
    return;
  }
  if (!encoded.Ok) {
    result.Reason = encoded.Reason;
    return;
  }
  result.Reason = file.Commit();
  result.Ok = result.Reason.empty();
}

}  // namespace

SaveResult SaveDocumentFile(const Document& doc, const std::string& path, const DocFileOptions& options) {
  ShowStatus(options, options.Messages.str_SavingPleaseWait);
  SaveResult result;
  result.Path = path;
  result.Reason = CheckWritable(doc);
  if (!result.Reason.empty()) return result;
  // Running out of memory on the way is a failed save like any other: the new file is gone and the
  // old one as it was.
  try {
    SaveInPieces(doc, path, options, result);
  } catch (const std::bad_alloc&) {
    result.Ok = false;
    result.Reason = kNoMemory;
  } catch (const std::length_error&) {
    result.Ok = false;
    result.Reason = kNoMemory;
  }
  return result;
}

ReadResult ReadDocumentFile(std::string bytes, Document& doc, const DocFileOptions& options) {
  if (bytes.size() > kMaxDocumentFileBytes)
    return Failed(ReadFailure::SizeOverBudget,
                  "the file is larger than " + std::to_string(kMaxDocumentFileBytes) + " bytes");
  if (bytes.empty()) return Failed(ReadFailure::UnreadableFile, "the file is empty");

  ShowStatus(options, options.Messages.str_DecryptingPleaseWait);
  // Deciphered so far: all of a text in clear; of an enciphered one, its first line, which decides
  // whether the rest is worth deciphering at all.
  std::size_t deciphered = bytes.size();
  std::unique_ptr<Rc4Stream> stream;
  if (CheckHeaderLine(bytes) != HeaderCheck::Pass) {
    clsCryptAPI cipher(CryptoOf(options));
    stream = cipher.KeyStream(options.PassPhrase);
    deciphered = 0;
    bool lineEnded = false;
    do {
      const std::size_t n = std::min(kDecipherPiece, bytes.size() - deciphered);
      stream->Apply(reinterpret_cast<std::uint8_t*>(bytes.data()) + deciphered, n);
      lineEnded = std::string_view(bytes).substr(deciphered, n).find_first_of("\r\n") != std::string_view::npos;
      deciphered += n;
    } while (!lineEnded && deciphered < bytes.size());
  }
  switch (CheckHeaderLine(std::string_view(bytes).substr(0, deciphered))) {
    case HeaderCheck::TooShort: return Failed(ReadFailure::MissingSeparator);
    case HeaderCheck::Mismatch: {
      ReadResult r;
      r.Outcome = ReadOutcome::InvalidFile;
      return r;
    }
    case HeaderCheck::Pass: break;
  }

  ShowStatus(options, options.Messages.str_OpeningPleaseWait);
  // The rest is deciphered while the reader reads what is there: on a thread of its own for a large
  // document, here and now for a small one.
  std::optional<BackgroundDecipher> background;
  TextArrival arrival;
  if (stream && bytes.size() - deciphered >= kBackgroundDecipherBytes) {
    try {
      background.emplace(bytes, deciphered, *stream);
      arrival = [&background](std::size_t need) { return background->WaitFor(need); };
    } catch (const std::system_error&) {
      // No thread to be had: deciphered here, below.
    }
  }
  if (stream && !background)
    stream->Apply(reinterpret_cast<std::uint8_t*>(bytes.data()) + deciphered, bytes.size() - deciphered);
  EditState localState;
  EditState& state = options.State != nullptr ? *options.State : localState;
  DocumentReader reader(doc, state);
  ReadFailure failure = ReadFailure::None;
  std::string detail;
  try {
    reader.Read(bytes, arrival);
  } catch (const ReadError& e) {
    failure = e.Kind;
    // A reason of its own beyond the kind's description goes into the report.
    if (std::string_view(e.what()) != DescribeReadFailure(e.Kind).Description) detail = e.what();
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
    ReadResult r = Failed(failure, std::move(detail));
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
    case FileReadResult::Status::NotAFile:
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
