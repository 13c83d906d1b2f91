/*
 * Reads and writes drum beats as line-based text. WriteK4D emits lines in the K4D order. ReadK4D
 * and ReadFQD pull lines through LineReader, which throws BadFile with the current line number;
 * each reader catches it at its top and returns the message as the reason. Each reader fills a
 * separate DrumBeat and moves it into the caller's only after every line has parsed. The path
 * functions add a size-capped read or an atomic write around these.
 */
#include "tools/drums/drumfiles.h"

#include <cmath>
#include <stdexcept>

#include "common/windows1252.h"
#include "docfile/atomicfile.h"
#include "document/numbers.h"
#include "tools/drums/drumkit.h"

namespace fl {

namespace drumfiles_detail {

// The largest beat writes about 14 MB; anything far beyond is no drum beat.
constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr int kFqdRows = 16;
constexpr int kFqdUsedSteps = 16;
// An fqd file therefore holds 16 + 16 + 1 + 16 x 1600 = 25633 lines, of which only 16 step values
// per row are kept.
constexpr int kFqdStepsPerRow = 1600;

class BadFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Lines ended by CR LF, LF or CR; a last line without an end counts.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

  std::string_view Next() {
    // Asking for a line past the end fails, naming the line that was expected.
    if (pos_ >= bytes_.size()) throw BadFile("the file ends at line " + std::to_string(number_ + 1));
    std::size_t end = pos_;
    while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n') ++end;
    const std::string_view line = bytes_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < bytes_.size()) {
      // CR LF is taken as one line end, and a lone CR or LF as one byte: "a\r\nb" yields "a" and
      // leaves pos_ at 3.
      if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n') ++pos_;
      ++pos_;
    }
    ++number_;
    return line;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw BadFile("line " + std::to_string(number_) + ": " + what);
  }

  // ReadK4D compares this with the size a header declares before it makes the grid.
  std::size_t BytesLeft() const { return bytes_.size() - pos_; }

  double Number() {
    const std::string_view line = Next();
    const std::optional<double> value = ParseNumber(line);
    if (!value) Fail("not a number");
    return *value;
  }

  // A whole number within lo .. hi, a fraction rounded half to even (or down when floor is set).
  int Whole(int lo, int hi, bool floor = false) {
    const double value = Number();
    const double whole = floor ? std::floor(value) : static_cast<double>(RoundWhole(value));
    // The negated test also rejects a NaN, since every comparison with it is false.
    if (!(whole >= lo && whole <= hi)) Fail("out of range");
    return static_cast<int>(whole);
  }

  bool Flag() {
    const std::optional<bool> value = ParseTruth(Next());
    if (!value) Fail("not True or False");
    return *value;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

void PutNumber(std::string& out, long long value) {
  // A non-negative number gets a leading blank; a negative one has its minus sign in that place.
  if (value >= 0) out += ' ';
  out += std::to_string(value);
  out += " \r\n";
}

void PutLine(std::string& out, std::string_view text) {
  out += text;
  out += "\r\n";
}

std::string ReadFile(const std::string& path, std::string& bytes) {
  const FileReadResult read = ReadWholeFile(path, kMaxFileBytes, bytes);
  // Only the too-large outcome gets its own text; any other reason passes through, and callers
  // read an empty one as success.
  if (read.Outcome == FileReadResult::Status::TooLarge) return "the file is too large for a drum beat";
  return read.Reason;
}

}  // namespace drumfiles_detail

std::string WriteK4D(const DrumBeat& beat) {
  using drumfiles_detail::PutLine;
  using drumfiles_detail::PutNumber;
  std::string out;
  // A rough size: each cell line "0\r\n" or "1\r\n" takes three bytes.
  out.reserve(static_cast<std::size_t>(beat.GridHits.Columns()) * static_cast<std::size_t>(beat.GridHits.Rows() + 8) * 3 + 64);
  PutLine(out, "FL4D");
  // The header line is the last row index, one less than the number of names.
  PutNumber(out, static_cast<long long>(beat.TrackNames.size()) - 1);
  PutNumber(out, beat.LastColumn());
  PutNumber(out, beat.BeatInterval);
  PutNumber(out, beat.Tempo);
  for (const std::string& name : beat.TrackNames) PutLine(out, Utf8ToWindows1252(name));
  for (const std::int16_t volume : beat.TrackVolumes) PutNumber(out, volume);
  for (int c = 0; c <= beat.LastColumn(); ++c) {
    for (int r = 0; r <= beat.LastRow(); ++r) PutLine(out, beat.GridHits.Get(c, r) ? "1" : "0");
  }
  for (int c = 0; c <= beat.LastColumn(); ++c) {
    const auto k = static_cast<std::size_t>(c);
    PutNumber(out, beat.BeatDuration[k]);
    PutNumber(out, beat.BeatTupletKind[k]);
    PutLine(out, beat.BeatIsTuplet[k] ? "True" : "False");
    PutLine(out, beat.BeatDotted[k] ? "True" : "False");
  }
  return out;
}

std::string ReadK4D(std::string_view bytes, DrumBeat& beat) {
  using drumfiles_detail::BadFile;
  try {
    drumfiles_detail::LineReader in(bytes);
    in.Next();  // the tag: any text is read as a drum beat
    const int R = in.Whole(0, kMaxLastRow);
    // The column count is rounded down instead of half to even.
    const int C = in.Whole(0, kMaxLastColumn, true);
    // The lines still to come, each at least a byte: a size the rest of the file cannot hold is
    // refused before the grid is made.
    const std::size_t rows = static_cast<std::size_t>(R) + 1, columns = static_cast<std::size_t>(C) + 1;
    // Counts the interval and tempo lines, one name and one volume per row, one line per cell and
    // four code lines per column, at a byte each. For example, 16 rows and 16 columns need 2 + 32
    // + 256 + 64 = 354 bytes.
    if (2 + 2 * rows + columns * rows + 4 * columns > in.BytesLeft()) {
      in.Fail("the beat declares " + std::to_string(rows) + " drums and " + std::to_string(columns) +
              " columns, more than the " + std::to_string(in.BytesLeft()) + " bytes after it can hold");
    }
    DrumBeat read;
    read.BeatInterval = static_cast<std::int16_t>(in.Whole(1, 7));
    read.Tempo = static_cast<std::int16_t>(in.Whole(1, 9999));
    // IsUntitled belongs to the caller and is carried over, not read.
    read.IsUntitled = beat.IsUntitled;
    read.GridHits = HitGrid(C, R);
    for (int r = 0; r <= R; ++r) read.TrackNames.push_back(Windows1252ToUtf8(in.Next()));
    for (int r = 0; r <= R; ++r) read.TrackVolumes.push_back(static_cast<std::int16_t>(in.Whole(0, 127)));
    for (int c = 0; c <= C; ++c) {
      for (int r = 0; r <= R; ++r) {
        const std::string_view cell = drumfiles_detail::Trimmed(in.Next());
        if (cell != "0" && cell != "1") in.Fail("a cell is neither 0 nor 1");
        read.GridHits.Set(c, r, cell == "1");
      }
    }
    // The column arrays are sized to C + 1 before the indexed writes below.
    ResizeColumnArrays(read, C, 0);
    for (int c = 0; c <= C; ++c) {
      const auto k = static_cast<std::size_t>(c);
      read.BeatDuration[k] = in.Whole(0, 6);
      read.BeatTupletKind[k] = in.Whole(0, 8);
      read.BeatIsTuplet[k] = in.Flag();
      read.BeatDotted[k] = in.Flag();
    }
    // Reached only after every line parsed, so a failure above leaves the caller's beat untouched.
    beat = std::move(read);
    return {};
  } catch (const BadFile& e) {
    return e.what();
  }
}

std::string ReadFQD(std::string_view bytes, DrumBeat& beat) {
  using drumfiles_detail::BadFile;
  using drumfiles_detail::kFqdRows;
  try {
    drumfiles_detail::LineReader in(bytes);
    DrumBeat read;
    read.BeatInterval = beat.BeatInterval;
    read.IsUntitled = beat.IsUntitled;
    read.GridHits = HitGrid(drumfiles_detail::kFqdUsedSteps - 1, kFqdRows - 1);
    ResizeColumnArrays(read, drumfiles_detail::kFqdUsedSteps - 1, 2);
    for (int r = 0; r < kFqdRows; ++r) {
      // The file numbers its drums from key 35; a number outside the key range names no drum.
      const int note = in.Whole(-32768, 32767 - 35) + 35;
      read.TrackNames.push_back(GetDrumName(note));
    }
    for (int r = 0; r < kFqdRows; ++r) read.TrackVolumes.push_back(static_cast<std::int16_t>(in.Whole(0, 127)));
    // Traced: a file value of 112.5 gives 112.5 x 16 / 15 = 120.
    const double tempo = in.Number() * 16 / 15;
    const long long quarters = RoundWhole(tempo);
    if (!(quarters >= 1 && quarters <= 9999)) in.Fail("tempo out of range");
    read.Tempo = static_cast<std::int16_t>(quarters);
    for (int r = 0; r < kFqdRows; ++r) {
      for (int step = 0; step < drumfiles_detail::kFqdStepsPerRow; ++step) {
        // The steps past 16 are still read line by line, unchecked, so the reader stays aligned
        // with the next row.
        if (step < drumfiles_detail::kFqdUsedSteps) {
          read.GridHits.Set(step, r, in.Flag());
        } else {
          in.Next();
        }
      }
    }
    beat = std::move(read);
    return {};
  } catch (const BadFile& e) {
    return e.what();
  }
}

// The result is WriteFileAtomically's reason, empty on success.
std::string SaveK4DFile(const std::string& path, const DrumBeat& beat) { return WriteFileAtomically(path, WriteK4D(beat)); }

std::string LoadK4DFile(const std::string& path, DrumBeat& beat) {
  std::string bytes;
  if (std::string error = drumfiles_detail::ReadFile(path, bytes); !error.empty()) return error;
  return ReadK4D(bytes, beat);
}

std::string LoadFQDFile(const std::string& path, DrumBeat& beat) {
  std::string bytes;
  if (std::string error = drumfiles_detail::ReadFile(path, bytes); !error.empty()) return error;
  return ReadFQD(bytes, beat);
}

std::optional<std::string> ConvertedFileName(const std::string& fqdPath) {
  // "beat.fqd" becomes "beat.k4d"; the last four characters are dropped whatever they are.
  if (fqdPath.size() < 4) return std::nullopt;
  return fqdPath.substr(0, fqdPath.size() - 4) + ".k4d";
}

}  // namespace fl
