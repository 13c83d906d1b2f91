/*
 * Keeps a metronome program as four parallel vectors, one slot per beat set, and turns it to and
 * from K4M text. WriteK4M writes a header line, the four click options, a True or False loop line,
 * the last set index and then four numbers per set. ReadK4M reads the same lines in that order
 * through K4MLines, checks each value against its range and stops at the first bad line with a
 * reason that names the line. InsertBeatSet and RemoveBeatSet change all four vectors at the same
 * position so they stay the same length. LoadK4MFile caps the file size before parsing, and
 * SaveK4MFile hands the whole text to WriteFileAtomically.
 */
#include "tools/metronome/metronomeprogram.h"

#include <array>
#include <cmath>

#include "docfile/atomicfile.h"
#include "document/numbers.h"

namespace fl {

namespace {

// The largest program (10001 sets) takes under 300 kB.
constexpr std::size_t kMaxK4MBytes = 1u << 20;

std::size_t BeatSetSlot(int index) { return static_cast<std::size_t>(index); }

// A value of zero or more gets a leading space and a negative one keeps only its minus sign, so 90
// becomes " 90 \r\n" and -3 becomes "-3 \r\n".
void PutK4MNumber(std::string& out, int value) {
  if (value >= 0) out += ' ';
  out += std::to_string(value);
  out += " \r\n";
}

// Lines ended by CR LF, LF or CR; a last line without an end counts.
class K4MLines {
 public:
  explicit K4MLines(std::string_view bytes) : bytes_(bytes) {}

  // Returns the text up to the next CR or LF and then consumes that ending, with a CR LF pair
  // taken as one. For example, "a\r\nb" gives "a", then "b", then nothing. After a successful
  // call, Number() is the 1-based number of the line just returned.
  std::optional<std::string_view> Next() {
    if (pos_ >= bytes_.size()) return std::nullopt;
    std::size_t end = pos_;
    while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n') ++end;
    const std::string_view line = bytes_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < bytes_.size()) {
      if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n') ++pos_;
      ++pos_;
    }
    ++number_;
    return line;
  }
  int Number() const { return number_; }
  // Counts the bytes after the last line ending consumed, which are the bytes still unread.
  std::size_t BytesLeft() const { return bytes_.size() - pos_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

}  // namespace

// Gathers slot index from the four vectors into one BeatSet; Store does the reverse.
BeatSet MetronomeProgram::At(int index) const {
  const std::size_t k = BeatSetSlot(index);
  return BeatSet{BeatSetNumerator[k], BeatSetDenominator[k], BeatSetTempo[k], BeatSetBars[k]};
}

void MetronomeProgram::Store(int index, const BeatSet& set) {
  const std::size_t k = BeatSetSlot(index);
  BeatSetNumerator[k] = set.Numerator;
  BeatSetDenominator[k] = set.Denominator;
  BeatSetTempo[k] = set.Tempo;
  BeatSetBars[k] = set.Bars;
}

// Leaves exactly one default beat set, resets the click options and marks the program untitled.
void mNewFile(MetronomeProgram& program) {
  const BeatSet first;
  program.BeatSetNumerator.assign(1, first.Numerator);
  program.BeatSetDenominator.assign(1, first.Denominator);
  program.BeatSetTempo.assign(1, first.Tempo);
  program.BeatSetBars.assign(1, first.Bars);
  program.BeatPitch = 90;
  program.BeatInstrument = 115;
  program.BeatVolume = 90;
  program.FirstBeatVolume = 127;
  program.IsUntitled = 1;
}

// The size limit is checked before the index, so a full program reports NoMoreBeatSets even for a
// bad index. Index may equal Count(), which appends a default set.
BeatSetEdit InsertBeatSet(MetronomeProgram& program, int Index) {
  if (program.LastIndex() >= kMaxBeatSetIndex) return BeatSetEdit::NoMoreBeatSets;
  if (Index < 0 || Index > program.Count()) return BeatSetEdit::OutOfRange;
  const BeatSet fresh;
  const auto at = static_cast<std::ptrdiff_t>(Index);
  program.BeatSetNumerator.insert(program.BeatSetNumerator.begin() + at, fresh.Numerator);
  program.BeatSetDenominator.insert(program.BeatSetDenominator.begin() + at, fresh.Denominator);
  program.BeatSetTempo.insert(program.BeatSetTempo.begin() + at, fresh.Tempo);
  program.BeatSetBars.insert(program.BeatSetBars.begin() + at, fresh.Bars);
  return BeatSetEdit::Done;
}

// Removing the only set is refused before the index is checked, so a program never ends up empty.
BeatSetEdit RemoveBeatSet(MetronomeProgram& program, int Index) {
  if (program.Count() <= 1) return BeatSetEdit::MustHaveAtLeastOneBeatSet;
  if (Index < 0 || Index > program.LastIndex()) return BeatSetEdit::OutOfRange;
  const auto at = static_cast<std::ptrdiff_t>(Index);
  program.BeatSetNumerator.erase(program.BeatSetNumerator.begin() + at);
  program.BeatSetDenominator.erase(program.BeatSetDenominator.begin() + at);
  program.BeatSetTempo.erase(program.BeatSetTempo.begin() + at);
  program.BeatSetBars.erase(program.BeatSetBars.begin() + at);
  return BeatSetEdit::Done;
}

bool IsOfferedDenominator(int denominator) {
  for (const int offered : {1, 2, 4, 8, 16, 32}) {
    if (denominator == offered) return true;
  }
  return false;
}

// The reserve is only a size hint. The line order must match what ReadK4M expects, and the loop
// flag is passed in separately because the program does not hold it.
std::string WriteK4M(const MetronomeProgram& program, bool loop) {
  std::string out = "FL4M\r\n";
  out.reserve(static_cast<std::size_t>(program.Count()) * 28 + 48);
  PutK4MNumber(out, program.BeatInstrument);
  PutK4MNumber(out, program.BeatPitch);
  PutK4MNumber(out, program.BeatVolume);
  PutK4MNumber(out, program.FirstBeatVolume);
  out += loop ? "True\r\n" : "False\r\n";
  PutK4MNumber(out, program.LastIndex());
  for (int i = 0; i < program.Count(); ++i) {
    const BeatSet set = program.At(i);
    PutK4MNumber(out, set.Numerator);
    PutK4MNumber(out, set.Denominator);
    PutK4MNumber(out, set.Tempo);
    PutK4MNumber(out, set.Bars);
  }
  return out;
}

// On failure it returns nothing and leaves the reason in error, and the program read so far is
// discarded. On success error is cleared.
std::optional<K4MContent> ReadK4M(std::string_view bytes, std::string& error) {
  K4MLines lines(bytes);
  const auto fail = [&](const std::string& what) -> std::optional<K4MContent> {
    error = "line " + std::to_string(lines.Number()) + ": " + what;
    return std::nullopt;
  };
  // A whole number within lo .. hi, or nothing (error set).
  const auto whole = [&](int lo, int hi) -> std::optional<int> {
    // A missing line reports the number of the last line that was read, not the line that is
    // missing.
    const std::optional<std::string_view> line = lines.Next();
    if (!line) {
      error = "the file ends after line " + std::to_string(lines.Number());
      return std::nullopt;
    }
    const std::optional<double> value = ParseNumber(*line);
    // The text is parsed as a number and then turned into a 32-bit whole number by RoundToInt32. A
    // line that fails either step is rejected as not a number.
    const std::optional<std::int32_t> rounded = value ? RoundToInt32(*value) : std::nullopt;
    if (!rounded) {
      error = "line " + std::to_string(lines.Number()) + ": not a number";
      return std::nullopt;
    }
    if (*rounded < lo || *rounded > hi) {
      error = "line " + std::to_string(lines.Number()) + ": " + std::to_string(*rounded) + " is out of range";
      return std::nullopt;
    }
    return *rounded;
  };

  // The header line is read and passed over; only its presence is required.
  if (!lines.Next()) return fail("the file is empty");
  K4MContent content;
  MetronomeProgram& p = content.Program;
  // The instrument is a program number; pitch and volumes keep to the options panel's value boxes.
  const std::array<std::pair<std::int16_t*, int>, 4> options = {
      {{&p.BeatInstrument, 0}, {&p.BeatPitch, kMinClickValue}, {&p.BeatVolume, kMinClickValue},
       {&p.FirstBeatVolume, kMinClickValue}}};
  // The instrument may be 0 to 127, while pitch and both volumes may be kMinClickValue to 127.
  for (const auto& [option, lowest] : options) {
    const std::optional<int> value = whole(lowest, 127);
    if (!value) return std::nullopt;
    *option = static_cast<std::int16_t>(*value);
  }
  const std::optional<std::string_view> loopLine = lines.Next();
  if (!loopLine) return fail("the loop flag is missing");
  const std::optional<bool> loop = ParseTruth(*loopLine);
  if (!loop) return fail("not True or False");
  content.Loop = *loop;

  const std::optional<int> last = whole(0, kMaxBeatSetIndex);
  if (!last) return std::nullopt;
  // Worked case: a last index of 9 gives count 10, which the check that follows refuses unless at
  // least 39 bytes remain.
  const std::size_t count = static_cast<std::size_t>(*last) + 1;
  // Each beat set is four lines of at least a byte each (the file's last line needs no end): a
  // count the rest of the file cannot hold is refused before the sets are made.
  if (count > (lines.BytesLeft() + 1) / 4) {
    return fail("the program declares " + std::to_string(count) + " beat sets, more than the " +
                std::to_string(lines.BytesLeft()) + " bytes after it can hold");
  }
  // The vectors are sized before any set is read, so Store can fill slot i directly.
  p.BeatSetNumerator.assign(count, 0);
  p.BeatSetDenominator.assign(count, 0);
  p.BeatSetTempo.assign(count, 0);
  p.BeatSetBars.assign(count, 0);
  for (int i = 0; i <= *last; ++i) {
    const std::optional<int> numerator = whole(1, kMaxNumerator);
    if (!numerator) return std::nullopt;
    const std::optional<int> denominator = whole(1, 32);
    if (!denominator) return std::nullopt;
    // whole() also accepts denominators such as 3 or 12, so this check narrows them to the six
    // values the edit panel offers.
    if (!IsOfferedDenominator(*denominator)) {
      return fail("the denominator " + std::to_string(*denominator) + " is not 1, 2, 4, 8, 16 or 32");
    }
    const std::optional<int> tempo = whole(1, kMaxTempo);
    if (!tempo) return std::nullopt;
    const std::optional<int> bars = whole(1, kMaxBars);
    if (!bars) return std::nullopt;
    p.Store(i, BeatSet{static_cast<std::int16_t>(*numerator), static_cast<std::int16_t>(*denominator),
                       static_cast<std::int16_t>(*tempo), static_cast<std::int16_t>(*bars)});
  }
  error.clear();
  return content;
}

std::string SaveK4MFile(const std::string& path, const MetronomeProgram& program, bool loop) {
  // Returns whatever WriteFileAtomically reports for the write.
  return WriteFileAtomically(path, WriteK4M(program, loop));
}

std::optional<K4MContent> LoadK4MFile(const std::string& path, std::string& error) {
  std::string bytes;
  // Reading stops at kMaxK4MBytes (1 MiB). An oversized file gets its own message, and any other
  // failed read passes the reader's reason through unchanged.
  const FileReadResult read = ReadWholeFile(path, kMaxK4MBytes, bytes);
  if (read.Outcome == FileReadResult::Status::TooLarge) {
    error = "the file is too large for a metronome program";
    return std::nullopt;
  }
  if (read.Outcome != FileReadResult::Status::Ok) {
    error = read.Reason;
    return std::nullopt;
  }
  return ReadK4M(bytes, error);
}

}  // namespace fl
