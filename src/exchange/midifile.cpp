/*
 * Converts between standard MIDI file bytes and the MidiFile model of tracks and events.
 * ParseMidiFile checks the header chunk, walks the chunks after it and hands each track chunk to
 * ReadTrack. ReadTrack reads through a ByteReader, which throws a MidiFileError naming the track
 * and byte offset on any overrun or bad byte; ReadMidiFile puts the path in front of such
 * messages. EncodeMidiFile writes a six-byte header and each track through EncodeTrack, which
 * writes only events the format can hold. WriteMidiFile passes the encoded bytes to an atomic file
 * write.
 */
#include "exchange/midifile.h"

#include <algorithm>

#include "docfile/atomicfile.h"

namespace fl {

namespace midifile_detail {

// A cursor over the bytes of one chunk; every read is checked against its end.
class ByteReader {
 public:
  ByteReader(std::string_view bytes, std::string what) : bytes_(bytes), what_(std::move(what)) {}

  bool AtEnd() const { return at_ >= bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - at_; }
  std::size_t Offset() const { return at_; }

  std::uint8_t Byte() {
    if (AtEnd()) Fail("ends in the middle of an event");
    return static_cast<std::uint8_t>(bytes_[at_++]);
  }
  // Unchecked: callers must first see AtEnd false, as ReadTrack does just before it peeks.
  std::uint8_t Peek() const { return static_cast<std::uint8_t>(bytes_[at_]); }

  // A variable-length number: at most four bytes of seven bits each.
  std::uint32_t Number() {
    // Seven bits are taken from each byte while the top bit is set; for example, 0x81 0x00 gives
    // 1, then (1 << 7) | 0 = 128. Four bytes hold at most 28 bits.
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
      const std::uint8_t b = Byte();
      value = (value << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) return value;
    }
    // Fail never returns, so no value is needed after the loop.
    Fail("holds a length or time longer than four bytes");
  }

  std::string_view Take(std::size_t n) {
    // Checked against Left, so substr never reaches past the chunk.
    if (n > Left()) Fail("has an event longer than the track");
    const std::string_view part = bytes_.substr(at_, n);
    at_ += n;
    return part;
  }

  [[noreturn]] void Fail(const std::string& why) const {
    // Gives messages such as "Track 2 ends in the middle of an event (at byte 17 of it)".
    throw MidiFileError(what_ + " " + why + " (at byte " + std::to_string(at_) + " of it)");
  }

 private:
  std::string_view bytes_;
  std::string what_;
  std::size_t at_ = 0;
};

// No bounds check: callers make sure at + n lies within b. For example, 00 00 01 E0 read as four
// bytes gives 480.
std::uint32_t BigEndian(std::string_view b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int k = 0; k < n; ++k) v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(k)]);
  return v;
}

// Program change (0xC0) and channel pressure (0xD0) carry one data byte; the other channel kinds
// carry two.
int ChannelDataBytes(std::uint8_t status) {
  const int kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Types 1 to 15 keep their data as text, and tempo, time and key signatures are decoded. Any other
// type keeps only its type in Data1, and its data is passed over.
void ReadMetaEvent(ByteReader& in, MidiEvent& e) {
  e.Status = kMidiMetaStatus;
  e.Data1 = in.Byte();
  if (e.Data1 >= 0x80) in.Fail("has a meta event of a type above 127");
  const std::uint32_t length = in.Number();
  const std::string_view data = in.Take(length);
  if (e.Data1 >= 1 && e.Data1 <= 15) {
    e.Text.assign(data);
  } else if (e.Data1 == kMetaTempo) {
    if (data.size() < 3) in.Fail("has a tempo event shorter than three bytes");
    // The first three bytes are the tempo, as the standard's microseconds per quarter note; bytes
    // past them are ignored.
    e.Tempo = BigEndian(data, 0, 3);
  } else if (e.Data1 == kMetaTimeSignature) {
    if (data.size() < 2) in.Fail("has a time signature shorter than two bytes");
    e.TimeSigNumerator = static_cast<std::uint8_t>(data[0]);
    const unsigned power = static_cast<std::uint8_t>(data[1]);
    // The file stores a power of two, so a byte of 3 gives 8. A power above 15 gives 0, and
    // EncodeTrack drops that signature because 0 is no power of two.
    e.TimeSigDenominator = power <= 15 ? static_cast<std::uint16_t>(1u << power) : 0;
  } else if (e.Data1 == kMetaKeySignature) {
    if (data.size() < 2) in.Fail("has a key signature shorter than two bytes");
    // A signed count, so 0xFD gives -3, three flats.
    e.KeySharps = static_cast<std::int8_t>(static_cast<std::uint8_t>(data[0]));
    e.KeyIsMinor = data[1] != 0;
  }
}

MidiTrack ReadTrack(std::string_view chunk, int number, std::size_t& eventsSoFar) {
  ByteReader in(chunk, "Track " + std::to_string(number));
  MidiTrack track;
  // Running status: the last channel status, reused when an event starts with a data byte; 0 means
  // there is none.
  std::uint8_t running = 0;
  while (!in.AtEnd()) {
    // The count is shared by every track of the file through eventsSoFar, so the limit holds for
    // the whole file.
    if (++eventsSoFar > kMaxMidiEvents) {
      throw MidiFileError("The file holds more than " + std::to_string(kMaxMidiEvents) + " events");
    }
    MidiEvent e;
    e.Delta = in.Number();
    // A time with no event after it: the track ends in the middle of an event.
    if (in.AtEnd()) in.Fail("ends in the middle of an event");
    std::uint8_t status = in.Peek();
    if (status >= 0x80) {
      // A status byte is consumed; under running status the data byte stays in place to be read as
      // Data1.
      in.Byte();
    } else {
      if (running == 0) in.Fail("has a data byte where an event must start");
      status = running;
    }
    if (status == kMidiMetaStatus) {
      ReadMetaEvent(in, e);
      track.Events.push_back(std::move(e));
      // A meta or system event ends running status.
      running = 0;
      // Reading stops at end-of-track, and any bytes after it in the chunk are ignored.
      if (track.Events.back().Data1 == kMetaEndOfTrack) break;
      continue;
    }
    // System-exclusive events keep their status and delta only; their data is skipped.
    if (status == 0xF0 || status == 0xF7) {
      e.Status = status;
      in.Take(in.Number());
      running = 0;
      track.Events.push_back(std::move(e));
      continue;
    }
    // The system statuses 0xF1 to 0xFE, other than 0xF7, are refused.
    if (status > 0xEF) in.Fail("has an event of status " + std::to_string(status) + ", which a file may not hold");
    e.Status = status;
    running = status;
    e.Data1 = in.Byte();
    if (ChannelDataBytes(status) == 2) e.Data2 = in.Byte();
    if (e.Data1 >= 0x80 || e.Data2 >= 0x80) in.Fail("has a channel event whose data byte is above 127");
    track.Events.push_back(std::move(e));
  }
  return track;
}

void PutBigEndian(std::string& out, std::uint32_t v, int n) {
  for (int k = n - 1; k >= 0; --k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

void PutNumber(std::string& out, std::uint32_t v) {
  // Values above 28 bits are cut to the low 28, the most four bytes can hold. For example, 200
  // becomes bytes[0] = 0x48, then bytes[1] = 0x81, written as 0x81 0x48.
  v &= 0x0FFFFFFF;
  char bytes[4];
  int n = 0;
  bytes[n++] = static_cast<char>(v & 0x7F);
  while ((v >>= 7) != 0) bytes[n++] = static_cast<char>(0x80 | (v & 0x7F));
  while (n > 0) out.push_back(bytes[--n]);
}

void PutMeta(std::string& out, std::uint32_t delta, std::uint8_t type, std::string_view data) {
  PutNumber(out, delta);
  out.push_back(static_cast<char>(kMidiMetaStatus));
  out.push_back(static_cast<char>(type));
  PutNumber(out, static_cast<std::uint32_t>(data.size()));
  out.append(data);
}

// The exponent of a note value that is a power of two from 1 to 2^15, or -1.
int PowerOfTwo(unsigned value) {
  for (int p = 0; p <= 15; ++p) {
    if (value == (1u << p)) return p;
  }
  return -1;
}

std::string EncodeTrack(const MidiTrack& track) {
  std::string out;
  // Deltas of events that are not written pass on to the next one, so nothing moves in time.
  std::uint64_t carried = 0;
  const auto delta = [&](const MidiEvent& e) {
    // The carried sum is capped at 0x0FFFFFFF, the largest delta PutNumber can write unchanged.
    const std::uint64_t d = std::min<std::uint64_t>(carried + e.Delta, 0x0FFFFFFF);
    carried = 0;
    return static_cast<std::uint32_t>(d);
  };
  bool ended = false;
  for (const MidiEvent& e : track.Events) {
    if (e.Status == kMidiMetaStatus) {
      // Only the first end-of-track is written; events after it are left out.
      if (e.Data1 == kMetaEndOfTrack) {
        PutMeta(out, delta(e), kMetaEndOfTrack, {});
        ended = true;
        break;
      }
      if (e.Data1 >= 1 && e.Data1 <= 15) {
        PutMeta(out, delta(e), e.Data1, e.Text);
      } else if (e.Data1 == kMetaTempo) {
        std::string data;
        PutBigEndian(data, std::min<std::uint32_t>(e.Tempo, 0xFFFFFF), 3);
        PutMeta(out, delta(e), kMetaTempo, data);
      } else if (e.Data1 == kMetaTimeSignature && e.TimeSigNumerator >= 1 && e.TimeSigNumerator <= 255 &&
                 PowerOfTwo(e.TimeSigDenominator) >= 0) {
        // Clocks per click: one beat of the denominator's note value (24 MIDI clocks a quarter);
        // eight thirty-seconds to the quarter.
        const unsigned clocks = std::clamp(96u / e.TimeSigDenominator, 1u, 255u);
        // For 6/8, the data is 6, power 3, 96 / 8 = 12 clocks, and 8. A denominator of 128 or more
        // gives 0 clocks, which is raised to 1.
        std::string data;
        data.push_back(static_cast<char>(e.TimeSigNumerator));
        data.push_back(static_cast<char>(PowerOfTwo(e.TimeSigDenominator)));
        data.push_back(static_cast<char>(clocks));
        data.push_back(8);
        PutMeta(out, delta(e), kMetaTimeSignature, data);
      } else if (e.Data1 == kMetaKeySignature && e.KeySharps >= -7 && e.KeySharps <= 7) {
        std::string data;
        data.push_back(static_cast<char>(e.KeySharps));
        data.push_back(static_cast<char>(e.KeyIsMinor ? 1 : 0));
        PutMeta(out, delta(e), kMetaKeySignature, data);
      } else {
        // A meta event of another type, or a signature outside the ranges above, is dropped, and
        // its delta passes on.
        carried += e.Delta;
      }
      continue;
    }
    if (e.Status < 0x80 || e.Status > 0xEF) {
      carried += e.Delta;
      continue;
    }
    // Running status is not used on write: each channel event carries its own status byte, and its
    // data is cut to seven bits.
    PutNumber(out, delta(e));
    out.push_back(static_cast<char>(e.Status));
    out.push_back(static_cast<char>(e.Data1 & 0x7F));
    if (ChannelDataBytes(e.Status) == 2) out.push_back(static_cast<char>(e.Data2 & 0x7F));
  }
  // A track with no end-of-track gets one, carrying the delta of any dropped events at its end.
  if (!ended) PutMeta(out, static_cast<std::uint32_t>(std::min<std::uint64_t>(carried, 0x0FFFFFFF)), kMetaEndOfTrack, {});
  return out;
}

}  // namespace midifile_detail

using midifile_detail::BigEndian;

MidiFile ParseMidiFile(std::string_view bytes) {
  if (bytes.size() < 14 || bytes.substr(0, 4) != "MThd") {
    throw MidiFileError("The file is not a standard MIDI file: it does not begin with a MIDI header");
  }
  const std::uint32_t headerLength = BigEndian(bytes, 4, 4);
  // The size is at least 14, so bytes.size() - 8 cannot wrap. A header longer than 6 is accepted,
  // and its extra bytes are skipped.
  if (headerLength < 6 || headerLength > bytes.size() - 8) {
    throw MidiFileError("The file's MIDI header has a length of " + std::to_string(headerLength) +
                        " bytes, which does not fit the file");
  }
  MidiFile file;
  const std::uint32_t format = BigEndian(bytes, 8, 2);
  const std::uint32_t declared = BigEndian(bytes, 10, 2);
  const std::uint32_t division = BigEndian(bytes, 12, 2);
  if (format > 2) throw MidiFileError("The file is a MIDI file of format " + std::to_string(format) + ", which is not known");
  // Bit 15 set means the division counts time-code frames.
  if ((division & 0x8000) != 0) {
    throw MidiFileError("The file counts its time in time-code frames, not in ticks per quarter note");
  }
  if (division == 0) throw MidiFileError("The file gives 0 ticks per quarter note");
  file.Format = static_cast<std::uint16_t>(format);
  file.TicksPerQuarter = static_cast<std::uint16_t>(division);

  std::size_t at = 8 + headerLength;
  // Every track is a chunk of at least its eight-byte head: a count the rest of the file cannot
  // hold is refused before any track is read.
  if (const std::size_t room = (bytes.size() - at) / 8; declared > room) {
    throw MidiFileError("The file ends before track " + std::to_string(room + 1) + " of the " +
                        std::to_string(declared) + " its header announces");
  }
  std::size_t events = 0;
  // Only MTrk chunks count towards the declared total; other chunks are stepped over.
  while (file.Tracks.size() < declared) {
    if (bytes.size() - at < 8) {
      throw MidiFileError("The file ends before track " + std::to_string(file.Tracks.size() + 1) + " of the " +
                          std::to_string(declared) + " its header announces");
    }
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t length = BigEndian(bytes, at + 4, 4);
    at += 8;
    if (length > bytes.size() - at) {
      if (id != "MTrk") break;  // an unknown chunk cut short: no track follows it
      throw MidiFileError("Track " + std::to_string(file.Tracks.size() + 1) + " is longer than the file");
    }
    // Chunks of other kinds are skipped, as the format asks.
    if (id == "MTrk") {
      file.Tracks.push_back(
          midifile_detail::ReadTrack(bytes.substr(at, length), static_cast<int>(file.Tracks.size()) + 1, events));
    }
    at += length;
  }
  // Reached when an unknown chunk runs past the end before all the tracks were found.
  if (file.Tracks.size() < declared) {
    throw MidiFileError("The file ends before track " + std::to_string(file.Tracks.size() + 1) + " of the " +
                        std::to_string(declared) + " its header announces");
  }
  return file;
}

MidiFile ReadMidiFile(const std::string& path) {
  std::string bytes;
  // Reading is capped at kMaxMidiFileBytes, so a larger file is reported as TooLarge rather than
  // loaded.
  const FileReadResult read = ReadWholeFile(path, kMaxMidiFileBytes, bytes);
  switch (read.Outcome) {
    case FileReadResult::Status::Ok:
      break;
    case FileReadResult::Status::Missing:
      throw MidiFileError(path + ": there is no such file");
    case FileReadResult::Status::TooLarge:
      // Shifting right by 20 turns the byte limit into whole megabytes.
      throw MidiFileError(path + ": the file is larger than " + std::to_string(kMaxMidiFileBytes >> 20) +
                          " MB, more than a MIDI file the program reads");
    default:
      throw MidiFileError(path + ": " + read.Reason);
  }
  try {
    return ParseMidiFile(bytes);
  } catch (const MidiFileError& e) {
    // Parse errors gain the path in front, the same form as the read errors above.
    throw MidiFileError(path + ": " + e.what());
  }
}

std::string EncodeMidiFile(const MidiFile& file) {
  std::string out = "MThd";
  midifile_detail::PutBigEndian(out, 6, 4);
  midifile_detail::PutBigEndian(out, file.Format, 2);
  // Tracks beyond 65535 cannot be counted in the two-byte field and are not written.
  const std::size_t tracks = std::min<std::size_t>(file.Tracks.size(), 0xFFFF);
  midifile_detail::PutBigEndian(out, static_cast<std::uint32_t>(tracks), 2);
  // Clamped below 0x8000, since bit 15 would mark time-code division; 0 becomes 1, which
  // ParseMidiFile would otherwise refuse.
  midifile_detail::PutBigEndian(out, std::clamp<std::uint32_t>(file.TicksPerQuarter, 1, 0x7FFF), 2);
  for (std::size_t t = 0; t < tracks; ++t) {
    const std::string body = midifile_detail::EncodeTrack(file.Tracks[t]);
    out += "MTrk";
    // Each chunk's length is its encoded body size, written after the MTrk tag.
    midifile_detail::PutBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
    out += body;
  }
  return out;
}

std::string WriteMidiFile(const std::string& path, const MidiFile& file) {
  return WriteFileAtomically(path, EncodeMidiFile(file));
}

}  // namespace fl
