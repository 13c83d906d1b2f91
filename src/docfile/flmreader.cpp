#include "docfile/flmreader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "docfile/docfileconstants.h"
#include "docfile/parallel.h"
#include "docfile/passworddigest.h"
#include "docfile/values.h"
#include "document/songlists.h"

namespace fl {
namespace {

using I64 = std::int64_t;

// The percussion tags and the DrumNote index of their hit symbol.
struct PercussionName {
  std::string_view Name;
  int Index;
};
constexpr PercussionName kPercussionNames[12] = {
    {"f.t.dbf", 11}, {"f.t.dbo", 5}, {"f.t.dbs", 7}, {"f.t.dbx", 0}, {"f.t.dlc", 8}, {"f.t.dlf", 4},
    {"f.t.dlo", 1},  {"f.t.dlr", 3}, {"f.t.dls", 6}, {"f.t.dlt", 10}, {"f.t.dlx", 2}, {"f.t.dro", 9},
};

int HitIndexOf(std::string_view name) {
  for (const PercussionName& p : kPercussionNames)
    if (p.Name == name) return p.Index;
  return -1;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

[[noreturn]] void IndexFailure() { throw ReadError(ReadFailure::IndexOutOfRange); }

// The fewest bytes the writer ever spends on one of a kind, so that a count a file declares can be
// checked against the bytes that follow before anything is made for it. Every track has its
// "<f.t.vov:" tag; every bar of every track has a "<l:" tag for each of its beats or a "<TB=" tag;
// every beat of a bar sized by "<µ" has its "<l:" tag after the sizes (a bar written as a copy
// has the same beats as the bar it copies, which is written in full after the sizes too).
constexpr std::size_t kLeastTrackBytes = sizeof("<f.t.vov:0>") - 1;
constexpr std::size_t kLeastBarBytes = sizeof("<l:0>") - 1;
constexpr std::size_t kLeastBeatBytes = sizeof("<l:0>") - 1;

std::size_t CheckedIndex(I64 i, std::size_t size) {
  if (i < 0 || static_cast<std::size_t>(i) >= size) IndexFailure();
  return static_cast<std::size_t>(i);
}

}  // namespace

// The fields of one piece, taken one after the other, each up to its separator. The writer's own
// forms (plain decimal numbers, texts without blanks around them) are read on the spot; anything
// else goes to the full conversions of values.h, which also find the failures.
class DocumentReader::Fields {
 public:
  Fields(std::string_view tag, std::size_t start) : tag_(tag), pos_(start) {}

  std::string_view Next(char delimiter) {
    // Most fields are a few bytes long: a plain loop finds their end sooner than a library call.
    const char* const data = tag_.data();
    const std::size_t size = tag_.size();
    std::size_t end = pos_;
    while (end < size && data[end] != delimiter) ++end;
    if (end >= size) MissingSeparator();
    const std::string_view field(data + pos_, end - pos_);
    pos_ = end + 1;
    return field;
  }
  std::int16_t Int16(char d) {
    std::int64_t v = 0;
    if (!PlainInteger(d, 18, v)) [[unlikely]]
      return FullInt16(d);
    if (v < INT16_MIN || v > INT16_MAX) OutOfRange();
    return static_cast<std::int16_t>(v);
  }
  std::int32_t Int32(char d) {
    std::int64_t v = 0;
    if (!PlainInteger(d, 18, v)) [[unlikely]]
      return FullInt32(d);
    if (v < INT32_MIN || v > INT32_MAX) OutOfRange();
    return static_cast<std::int32_t>(v);
  }
  double Double(char d) {
    const std::size_t start = pos_;
    std::int64_t v = 0;
    if (!PlainInteger(d, 15, v)) return ReadDouble(Next(d));
    return v == 0 && tag_[start] == '-' ? -0.0 : static_cast<double>(v);
  }
  float Single(char d) { return ReadSingle(Next(d)); }
  TruthValue Boolean(char d) { return ReadBoolean(Next(d)); }
  std::string Text(char d) { return ReadTextValue(Next(d)); }
  // The field, blanks at either end dropped, as a text value into to.
  void TrimmedTextInto(std::string& to, char d) {
    std::string_view bytes = Next(d);
    while (!bytes.empty() && bytes.front() == ' ') bytes.remove_prefix(1);
    while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
    for (const char c : bytes) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        to = ReadTextValue(bytes);
        return;
      }
    }
    to.assign(bytes.data(), bytes.size());
  }

 private:
  [[noreturn]] static void MissingSeparator() { throw ReadError(ReadFailure::MissingSeparator); }
  [[noreturn]] static void OutOfRange() { throw ReadError(ReadFailure::NumberOutOfRange); }
  [[gnu::noinline]] std::int16_t FullInt16(char d) { return ReadInt16(Next(d)); }
  [[gnu::noinline]] std::int32_t FullInt32(char d) { return ReadInt32(Next(d)); }

  // The writer's own form of a number, '-' and at most maxDigits digits right up to the delimiter,
  // read on the spot; anything else (blanks, a fraction, no delimiter) is left to the full
  // conversion.
  bool PlainInteger(char delimiter, std::size_t maxDigits, std::int64_t& value) {
    const char* const data = tag_.data();
    const std::size_t size = tag_.size();
    std::size_t i = pos_;
    const bool negative = i < size && data[i] == '-';
    if (negative) ++i;
    const std::size_t first = i;
    std::int64_t v = 0;
    while (i < size && i - first < maxDigits) {
      const unsigned digit = static_cast<unsigned char>(data[i]) - unsigned{'0'};
      if (digit > 9) break;
      v = v * 10 + digit;
      ++i;
    }
    if (i == first || i >= size || data[i] != delimiter) return false;
    value = negative ? -v : v;
    pos_ = i + 1;
    return true;
  }

  std::string_view tag_;
  std::size_t pos_;
};

DocumentReader::DocumentReader(Document& doc, EditState& state) : doc_(doc), state_(state) {}

void DocumentReader::Read(std::string_view text, const TextArrival& arrival) {
  ClearUnstoredDefaults();
  barsPerTrackCap_ = doc_.BarInfos.size();
  totalBeats_ = 0;
  for (const Track& track : doc_.Tracks) {
    barsPerTrackCap_ = std::max(barsPerTrackCap_, track.Bars.size());
    for (const Bar& bar : track.Bars) totalBeats_ += bar.Beats().size();
  }

  pieceNumber_ = 0;
  std::size_t available = arrival ? arrival(0) : text.size();
  std::size_t pos = 0;
  constexpr std::size_t npos = std::string_view::npos;
  const char* const base = text.data();
  // The first '<' in [from, to) of the text, or npos.
  const auto find = [base](std::size_t from, std::size_t to) {
    const void* hit = from < to ? std::memchr(base + from, '<', to - from) : nullptr;
    return hit != nullptr ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : npos;
  };
  try {
    for (;;) {
      // A piece is taken only once the '<' that ends it (or the end of the text) is there.
      std::size_t next = find(pos, available);
      while (next == npos && available < text.size()) {
        const std::size_t searched = available;
        available = arrival(available + 1);
        next = find(searched, available);
      }
      CurrentTag_ = std::string_view(base + pos, (next == npos ? text.size() : next) - pos);
      bytesAfterPiece_ = next == npos ? 0 : text.size() - next;
      // Fret tags, nearly every piece of a song, go straight to their reader.
      if (!CurrentTag_.empty() && CurrentTag_[0] == 'p' && pendingCounts_.empty()) ReadFret();
      else Dispatch();
      if (next == npos) break;
      pos = next + 1;
      ++pieceNumber_;
    }
    ApplyBeatCounts();
  } catch (...) {
    // What the pieces before the failing one said stays said.
    ApplyBeatCounts();
    throw;
  }
  Normalize();
}

// The file writes these only when they are set or not empty, so the fresh song's defaults must not
// show through where the file says nothing.
void DocumentReader::ClearUnstoredDefaults() {
  for (Track& track : doc_.Tracks) {
    track.IsPercussion = kFalse;
    track.ShowTab = kFalse;
    track.ShowTreble = kFalse;
    track.ShowBass = kFalse;
  }
  SongInfo& info = doc_.Info;
  info.AlwaysDrawChordCharts = kFalse;
  info.AlwaysDrawHeaders = kFalse;
  info.HasPassword = kFalse;
  info.Shuffle = kFalse;
  for (std::string* s : {&info.Artist, &info.Album, &info.Author, &info.Copyright, &info.Transcriber,
                         &info.Instructions, &info.Notice, &info.Notes})
    s->clear();
  if (!doc_.Tracks.empty()) doc_.Tracks[0].Header.InstrumentName.clear();
}

// After a complete read every track has a bar for every BarInfo and every bar a beat, and the
// fields that index fixed arrays or MIDI channels are within their ranges.
void DocumentReader::Normalize() {
  for (Track& track : doc_.Tracks) {
    if (track.Bars.size() != doc_.BarInfos.size()) track.Bars.resize(doc_.BarInfos.size());
    for (Bar& bar : track.Bars) {
      if (!std::as_const(bar).Beats().empty()) continue;
      Beat rest;  // a quarter rest, as AppendBar gives a new bar
      InitBeat(rest);
      rest.Duration = 2;
      bar.Beats().push_back(std::move(rest));
    }
    TrackHeader& h = track.Header;
    h.StringCount = std::clamp<std::int16_t>(h.StringCount, 4, kMaxStrings);
    h.Channel = std::clamp<std::int16_t>(h.Channel, 0, 15);
    h.EffectChannel = std::clamp<std::int16_t>(h.EffectChannel, 0, 15);
  }
}

void DocumentReader::Dispatch() {
  const std::string_view p = CurrentTag_;
  if (!pendingCounts_.empty() && (p.empty() || static_cast<unsigned char>(p[0]) != 0xB5)) ApplyBeatCounts();
  if (p.empty()) return;
  SongInfo& info = doc_.Info;
  const auto starts = [p](std::string_view s) { return StartsWith(p, s); };
  switch (static_cast<unsigned char>(p[0])) {
    // Song header.
    case 'R':
      if (starts("RT://")) ReadSongText(doc_.LinkText, 5);
      else if (starts("RA://")) ReadSongText(doc_.LinkAddress, 5);
      return;
    case 0xDD: ReadSongText(info.Notes, 1); return;
    case 0xDE: ReadSongText(info.Album, 1); return;
    case 0xD8: ReadSongText(info.Artist, 1); return;
    case 0xD7: ReadSongText(info.Author, 1); return;
    case 0xB9: ReadSongText(info.Copyright, 1); return;
    case 0xA7: ReadSongText(info.Instructions, 1); return;
    case 0xAB: ReadSongText(info.Notice, 1); return;
    case 0xB4: ReadSongText(info.Subtitle, 1); return;
    case 0xF0: ReadSongText(info.Transcriber, 1); return;
    case 0xA6: ReadSongText(info.Title, 1); return;
    case 0xAC: {
      // A password in clear: kept as its digest only.
      Fields f(p, 1);
      info.Password = PasswordDigest(f.Text('>'));
      return;
    }
    case '#':
      if (starts("#PW")) ReadSongText(info.Password, 3);
      else if (starts("#FC")) ReadFont(info.HeaderFont);
      else if (starts("#NC")) ReadFont(info.BodyFont);
      else if (starts("#LC")) info.LineColor = Fields(p, 3).Int32('>');
      return;
    case 0xB1: if (starts("\xB1>")) info.AlwaysDrawChordCharts = kTrue; return;
    case 0xD0: if (starts("\xD0>")) info.AlwaysDrawHeaders = kTrue; return;
    case 0xB0: if (starts("\xB0>")) info.HasPassword = kTrue; return;
    case 0xF7: if (starts("\xF7>")) info.Shuffle = kTrue; return;
    case 0xAA: info.Tempo = Fields(p, 1).Single('>'); return;
    case 0xB3: info.RowSpacing = Fields(p, 1).Int16('>'); return;
    case 0xB8: ReadTrackCount(); return;
    case 0x90: ReadBarCount(); return;
    case 0xB5: ReadBeatCount(); return;
    // Bar information.
    case 0x93: ReadRepeatCount(); return;
    case 0x94: ReadBarFlag(&BarInfo::RepeatOpen, 1); return;
    case 0x95: ReadBarFlag(&BarInfo::DSAlCoda, 1); return;
    case 0x99: if (starts("\x99\x99")) ReadBarFlag(&BarInfo::Coda, 2); return;
    case 0x9C: if (starts("\x9C\x9C")) ReadBarFlag(&BarInfo::ToCoda, 2); return;
    case 0x9D: ReadBarFlag(&BarInfo::Segno, 1); return;
    case 0x9E: if (starts("\x9E\x9E")) ReadTimeSignature(true); return;
    case 0xBA: ReadTimeSignature(false); return;
    // Track header.
    case 0xD1: if (starts("\xD1\xD1")) ReadHeaderFlag(&TrackHeader::Reverb, 2); return;
    case 0xD2:
      if (p.size() >= 3 && starts("\xD2\xD2") && p[2] >= '1' && p[2] <= '5') ReadLyric(p[2] - '0');
      return;
    case 0xD4:
      if (starts("\xD4\xD4" "D")) ReadHeaderFlag(&TrackHeader::OctaveDown, 3);
      else if (starts("\xD4\xD4" "U")) ReadHeaderFlag(&TrackHeader::OctaveUp, 3);
      return;
    case 0xB2:
      if (starts("\xB2" "TA\xB2")) ReadTrackFlag(&Track::ShowTab, 4);
      else if (starts("\xB2" "TR\xB2")) ReadTrackFlag(&Track::ShowTreble, 4);
      else if (starts("\xB2" "BA\xB2")) ReadTrackFlag(&Track::ShowBass, 4);
      else if (starts("\xB2" "DR\xB2")) ReadTrackFlag(&Track::IsPercussion, 4);
      return;
    case 'f':
      if (p.size() >= 7 && starts("f.t.")) {
        if (HitIndexOf(p.substr(0, 7)) >= 0) ReadTrackFlags(p.substr(0, 7));
        else if (p.size() >= 8 && p[7] == ':') ReadTrackProperties(p.substr(0, 8));
      }
      return;
    // Bars.
    case 'T': if (starts("TB=")) ReadRepeatedBar(); return;
    case 'k':
      ReadKeyFields("ki:");
      ReadKeyFields("km:");
      return;
    // Beats and notes.
    case 'g':
      if (starts("goto:")) ReadGoto();
      else if (starts("gho:")) ReadNoteFlag(&Note::Ghost);
      else if (starts("grc:")) ReadGrace();
      return;
    case 'd': if (starts("dot:")) ReadDot(); return;
    case 'l':
      if (starts("l:")) ReadDuration();
      else if (starts("lnk:")) ReadNoteFlag(&Note::Tie);
      else if (starts("lhf:")) ReadNoteCode(&Note::LeftFinger);
      return;
    case 't':
      if (starts("tpt:")) ReadTuplet();
      else if (starts("trm:")) ReadTremoloBar();
      else if (starts("txt:")) ReadBeatText();
      else if (starts("tch:")) ReadTechnique();
      else if (starts("trr:")) ReadTrill();
      return;
    case 's': if (starts("strk:")) ReadBeatCode(&Beat::Stroke, 5); return;
    case 'c':
      if (starts("ctch:")) ReadBeatCode(&Beat::ChordTechnique, 5);
      else if (starts("crd:")) ReadChord();
      return;
    case 'a': if (starts("acc:")) ReadNoteFlag(&Note::Accent); return;
    case 'r':
      if (starts("rng:")) ReadNoteFlag(&Note::LetRing);
      else if (starts("rhf:")) ReadNoteCode(&Note::RightFinger);
      return;
    case 'h': if (starts("har:")) ReadNoteCode(&Note::Harmonic); return;
    case 'p': ReadFret(); return;
    case 'b': if (starts("bnd:")) ReadBend(); return;
    default: return;  // the header line, and tags this program does not know
  }
}

// --- Addressing -------------------------------------------------------------------------------

Track& DocumentReader::TrackAt(I64 t) { return doc_.Tracks[CheckedIndex(t, doc_.Tracks.size())]; }

Bar& DocumentReader::BarAt(I64 t, I64 b) {
  Track& track = TrackAt(t);
  return track.Bars[CheckedIndex(b, track.Bars.size())];
}

Beat& DocumentReader::FindBeat(I64 t, I64 b, I64 k) {
  Bar& bar = BarAt(t, b);
  const std::size_t i = CheckedIndex(k, std::as_const(bar).Beats().size());
  lastBeats_ = &bar.Beats();
  lastTrack_ = t;
  lastBar_ = b;
  return (*lastBeats_)[i];
}

// Reads a note's address (track '|' bar '\' beat '/' string) and finds the note. All four numbers
// are converted before any is checked against the lists.
[[gnu::always_inline]] inline Note& DocumentReader::NoteAt(Fields& f, char separatorAfterString) {
  const std::int16_t t = f.Int16('|');
  const std::int16_t b = f.Int16('\\');
  const std::int16_t k = f.Int16('/');
  const std::int16_t s = f.Int16(separatorAfterString);
  Beat& beat = BeatAt(t, b, k);
  return beat.Notes[CheckedIndex(s, kMaxStrings)];
}

void DocumentReader::CheckBars(std::size_t tracks, std::size_t barsPerTrack) const {
  if (barsPerTrack != 0 && tracks > kMaxSongBars / barsPerTrack) throw ReadError(ReadFailure::SizeOverBudget);
}

void DocumentReader::AddBeats(std::size_t removed, std::size_t added) {
  const std::size_t total = totalBeats_ - std::min(removed, totalBeats_) + added;
  if (total > kMaxSongBeats) throw ReadError(ReadFailure::SizeOverBudget);
  totalBeats_ = total;
}

void DocumentReader::CheckRoom(std::size_t count, std::size_t leastBytes, const char* what) const {
  if (count <= bytesAfterPiece_ / leastBytes) return;
  throw ReadError(ReadFailure::SizeOverBudget, "the file declares " + std::to_string(count) + " " + what +
                                                   ", but the " + std::to_string(bytesAfterPiece_) +
                                                   " bytes that follow cannot hold them");
}

// --- Song header and sizes --------------------------------------------------------------------

void DocumentReader::ReadSongText(std::string& field, std::size_t start) {
  Fields f(CurrentTag_, start);
  field = f.Text('>');
}

void DocumentReader::ReadFont(FontInfo& font) {
  Fields f(CurrentTag_, 3);
  font.Color = f.Int32('|');
  font.Bold = f.Boolean('\\');
  font.Italic = f.Boolean('/');
  font.Name = f.Text('|');
  font.Size = f.Int16('\\');
  font.Strikethrough = f.Boolean('/');
  font.Underline = f.Boolean('>');
}

void DocumentReader::ReadTrackCount() {
  const std::int32_t n = Fields(CurrentTag_, 1).Int32('>');
  if (n < 0) IndexFailure();
  if (static_cast<std::size_t>(n) > kMaxListIndex) throw ReadError(ReadFailure::SizeOverBudget);
  const std::size_t count = static_cast<std::size_t>(n) + 1;
  CheckBars(count, barsPerTrackCap_);
  CheckRoom(count, kLeastTrackBytes, "tracks");
  CheckRoom(count * std::max<std::size_t>(barsPerTrackCap_, 1), kLeastBarBytes, "bars in all tracks");
  std::size_t removed = 0;
  for (std::size_t t = count; t < doc_.Tracks.size(); ++t)
    for (const Bar& bar : doc_.Tracks[t].Bars) removed += bar.Beats().size();
  AddBeats(removed, 0);
  ForgetLastBar();
  doc_.Tracks.resize(count);
}

void DocumentReader::ReadBarCount() {
  const std::int16_t n = Fields(CurrentTag_, 1).Int16('>');
  if (n < 0) IndexFailure();
  const std::size_t count = static_cast<std::size_t>(n) + 1;
  CheckBars(doc_.Tracks.size(), count);
  CheckRoom(count * std::max<std::size_t>(doc_.Tracks.size(), 1), kLeastBarBytes, "bars in all tracks");
  std::size_t removed = 0;
  for (const Track& track : doc_.Tracks)
    for (std::size_t b = count; b < track.Bars.size(); ++b) removed += track.Bars[b].Beats().size();
  AddBeats(removed, 0);
  ForgetLastBar();
  for (Track& track : doc_.Tracks) track.Bars.resize(count);
  doc_.BarInfos.resize(count);
  barsPerTrackCap_ = count;
}

void DocumentReader::ReadBeatCount() {
  Fields f(CurrentTag_, 1);
  const std::int16_t t = f.Int16('|');
  const std::int16_t b = f.Int16('/');
  const std::int16_t n = f.Int16('>');
  Bar& bar = BarAt(t, b);
  if (n < 0) IndexFailure();
  // A bar sized twice in one run: the first size is made before the second is counted.
  if (!JoinRun(t, b, bar)) {
    ApplyBeatCounts();
    JoinRun(t, b, bar);
  }
  const std::size_t count = static_cast<std::size_t>(n) + 1;
  AddBeats(std::as_const(bar).Beats().size(), count);
  CheckRoom(count, kLeastBeatBytes, "beats in one bar");
  // The bar's content is unshared here, on this thread, so that every list of the run is a list of
  // its own when the run is made.
  pendingCounts_.push_back({&bar, &bar.Beats(), count});
  state_.RelayoutNeeded = 1;
}

// Makes the beat lists of a run of "<µ" tags. Most of the time goes into the fresh memory that the
// new beats fill (some 800 bytes a beat), so a large run is spread over a few threads; every
// list is its own, and nothing else runs meanwhile.
void DocumentReader::ApplyBeatCounts() {
  if (pendingCounts_.empty()) return;
  ForgetLastBar();
  std::vector<BeatCount> run;
  run.swap(pendingCounts_);
  pendingBars_.clear();
  pendingInOrder_ = true;
  std::size_t beats = 0;
  for (const BeatCount& c : run) beats += c.Count;
  constexpr std::size_t kBeatsPerThread = 4096;
  const std::size_t workers = std::min(ParallelWorkers(4), beats / kBeatsPerThread + 1);
  ForEachInParallel(run.size(), workers, [&run](std::size_t i) { run[i].Beats->resize(run[i].Count); });
}

bool DocumentReader::JoinRun(I64 t, I64 b, const Bar& bar) {
  if (pendingInOrder_) {
    if (pendingCounts_.empty() || t > pendingLastTrack_ || (t == pendingLastTrack_ && b > pendingLastBar_)) {
      pendingLastTrack_ = t;
      pendingLastBar_ = b;
      return true;
    }
    pendingInOrder_ = false;
    for (const BeatCount& c : pendingCounts_) pendingBars_.insert(c.Owner);
  }
  return pendingBars_.insert(&bar).second;
}

void DocumentReader::ReadBarFlag(TruthValue BarInfo::*flag, std::size_t start) {
  const std::int16_t b = Fields(CurrentTag_, start).Int16('>');
  doc_.BarInfos[CheckedIndex(b, doc_.BarInfos.size())].*flag = kTrue;
}

void DocumentReader::ReadRepeatCount() {
  Fields f(CurrentTag_, 1);
  const std::int16_t b = f.Int16('|');
  const std::int16_t count = f.Int16('>');
  doc_.BarInfos[CheckedIndex(b, doc_.BarInfos.size())].RepeatCount = count;
}

// The time-signature tags carry no bar: the k-th of each kind belongs to bar k.
void DocumentReader::ReadTimeSignature(bool denominator) {
  const std::int32_t value = Fields(CurrentTag_, denominator ? 2 : 1).Int32('>');
  std::size_t& bar = denominator ? denominatorBar_ : numeratorBar_;
  if (bar >= doc_.BarInfos.size()) IndexFailure();
  BarInfo& info = doc_.BarInfos[bar];
  (denominator ? info.TimeSigDenominator : info.TimeSigNumerator) = value;
  ++bar;
}

// --- Track header -----------------------------------------------------------------------------

void DocumentReader::ReadTrackFlag(TruthValue Track::*flag, std::size_t start) {
  TrackAt(Fields(CurrentTag_, start).Int32('>')).*flag = kTrue;
}

void DocumentReader::ReadHeaderFlag(TruthValue TrackHeader::*flag, std::size_t start) {
  TrackAt(Fields(CurrentTag_, start).Int32('>')).Header.*flag = kTrue;
}

void DocumentReader::ReadLyric(int line) {
  Fields f(CurrentTag_, 3);
  Track& track = TrackAt(f.Int16('|'));
  TrackLyrics& l = track.Header.Lyrics;
  std::string* lines[5] = {&l.Line1, &l.Line2, &l.Line3, &l.Line4, &l.Line5};
  *lines[line - 1] = f.Text('>');
}

void DocumentReader::ReadTrackFlags(std::string_view TagText) {
  if (!StartsWith(CurrentTag_, TagText)) return;
  const int hit = HitIndexOf(TagText);
  if (hit < 0) return;
  Fields f(CurrentTag_, TagText.size());
  const std::int16_t line = f.Int16('\\');
  const std::int16_t t = f.Int16('|');
  const std::int16_t code = f.Int16('>');
  Track& track = TrackAt(t);
  track.Header.PercussionLines[CheckedIndex(line, track.Header.PercussionLines.size())].DrumNote[hit] = code;
}

Track& DocumentReader::PropertyTrack() { return TrackAt(static_cast<I64>(propertyTrack_)); }

// The property tags name no track: they fill the current property track, which the track's last
// tag, "<f.t.vov:", moves on.
void DocumentReader::ReadTrackProperties(std::string_view TagText) {
  if (!StartsWith(CurrentTag_, TagText) || TagText.size() != 8) return;
  const std::string_view name = TagText.substr(4, 3);
  Fields f(CurrentTag_, 8);
  if (name == "inn" || name == "nam") {
    std::string text = f.Text('>');
    TrackHeader& h = PropertyTrack().Header;
    (name == "inn" ? h.InstrumentName : h.Name) = std::move(text);
    return;
  }
  std::int16_t TrackHeader::*field = nullptr;
  int tuning = -1;
  if (name == "cap") field = &TrackHeader::Capo;
  else if (name == "cvo") field = &TrackHeader::ChordVolume;
  else if (name == "cha") field = &TrackHeader::Channel;
  else if (name == "ech") field = &TrackHeader::EffectChannel;
  else if (name == "ins") field = &TrackHeader::Instrument;
  else if (name == "str") field = &TrackHeader::StringCount;
  else if (name == "vov") field = &TrackHeader::Volume;
  else if (name[0] == 't' && name[1] == 'u' && name[2] >= '0' && name[2] <= '6') tuning = name[2] - '0';
  else return;
  const std::int16_t value = f.Int16('>');
  TrackHeader& h = PropertyTrack().Header;
  if (tuning >= 0) h.TuningOffset[tuning] = value;
  else h.*field = value;
  if (name == "vov") ++propertyTrack_;
}

// --- Bars and beats ---------------------------------------------------------------------------

void DocumentReader::ReadKeyFields(std::string_view TagText) {
  if (!StartsWith(CurrentTag_, TagText)) return;
  Fields f(CurrentTag_, TagText.size());
  const std::int16_t t = f.Int16('\\');
  const std::int16_t b = f.Int16('/');
  if (TagText == "ki:") {
    const std::int32_t key = f.Int32('>');
    BarAt(t, b).Key() = key;
  } else {
    const TruthValue minor = f.Boolean('>');
    BarAt(t, b).KeyIsMinor() = minor;
  }
}

// A bar equal to an earlier bar of its track: a copy of that bar. Bars share their content until
// one of them is written, so the copy costs nothing and stays independent.
void DocumentReader::ReadRepeatedBar() {
  Fields f(CurrentTag_, 3);
  const std::int16_t t = f.Int16('\\');
  const std::int16_t b = f.Int16('|');
  const std::int32_t earlier = ReadInt32(f.Next('>'));
  Track& track = TrackAt(t);
  const std::size_t to = CheckedIndex(b, track.Bars.size());
  const std::size_t from = CheckedIndex(earlier, track.Bars.size());
  AddBeats(track.Bars[to].Beats().size(), std::as_const(track.Bars[from]).Beats().size());
  ForgetLastBar();
  track.Bars[to] = track.Bars[from];
  if (curBar_ < track.Bars.size() - 1) {
    ++curBar_;
    curBeat_ = 0;
  } else {
    ++curTrack_;
    curBar_ = 0;
    curBeat_ = 0;
  }
}

// The duration of the read cursor's beat; then the cursor moves to the next beat, bar or track.
void DocumentReader::ReadDuration() {
  const std::int32_t duration = Fields(CurrentTag_, 2).Int32('>');
  Beat& beat = BeatAt(static_cast<I64>(curTrack_), static_cast<I64>(curBar_), static_cast<I64>(curBeat_));
  beat.Duration = duration;
  const Track& track = doc_.Tracks[curTrack_];
  if (curBeat_ != lastBeats_->size() - 1) {  // BeatAt has just found the cursor's bar
    ++curBeat_;
  } else if (curBar_ == track.Bars.size() - 1) {
    ++curTrack_;
    curBar_ = 0;
    curBeat_ = 0;
  } else {
    ++curBar_;
    curBeat_ = 0;
  }
}

void DocumentReader::ReadGoto() {
  Fields f(CurrentTag_, 5);
  const std::int16_t t = f.Int16('|');
  const std::int16_t b = f.Int16('\\');
  const std::int16_t k = f.Int16('/');
  std::string name = f.Text('>');
  BeatAt(t, b, k).GotoPoint = std::move(name);
}

void DocumentReader::ReadDot() {
  Fields f(CurrentTag_, 4);
  const std::int16_t t = f.Int16('|');
  const std::int16_t b = f.Int16('\\');
  const std::int16_t k = f.Int16('>');
  BeatAt(t, b, k).Dotted = kTrue;
}

void DocumentReader::ReadTuplet() {
  Fields f(CurrentTag_, 4);
  const std::int16_t t = f.Int16('|');
  const std::int16_t b = f.Int16(':');
  const std::int16_t k = f.Int16('\\');
  Beat& beat = BeatAt(t, b, k);
  beat.IsTuplet = kTrue;
  beat.TupletKind = f.Int32('>');
}

void DocumentReader::ReadTremoloBar() {
  Fields f(CurrentTag_, 4);
  const std::int16_t t = f.Int16('\\');
  const std::int16_t b = f.Int16('|');
  const std::int16_t k = f.Int16('\\');
  Beat& beat = BeatAt(t, b, k);
  beat.HasTremoloBar = kTrue;
  beat.TremoloBar.mut().Shape = f.Int32('/');
  beat.TremoloBar.mut().Depth = f.Text('|');
  for (int i = 0; i < kTremoloBarPoints; ++i) beat.TremoloBar.mut().Curve[i] = f.Double(i % 2 == 0 ? '\\' : '/');
}

template <class Code>
void DocumentReader::ReadBeatCode(Code Beat::*field, std::size_t start) {
  Fields f(CurrentTag_, start);
  const std::int16_t t = f.Int16('|');
  const std::int16_t b = f.Int16('/');
  const std::int16_t k = f.Int16('\\');
  const std::int32_t code = f.Int32('>');
  BeatAt(t, b, k).*field = static_cast<Code>(code);
}

void DocumentReader::ReadBeatText() {
  Fields f(CurrentTag_, 4);
  const std::int16_t t = f.Int16('|');
  const std::int16_t b = f.Int16('/');
  const std::int16_t k = f.Int16('\\');
  std::string text = f.Text('>');
  BeatAt(t, b, k).Text = std::move(text);
}

void DocumentReader::ReadChord() {
  Fields f(CurrentTag_, 4);
  const std::int16_t t = f.Int16('|');
  const std::int16_t b = f.Int16('\\');
  const std::int16_t k = f.Int16('/');
  Beat& beat = BeatAt(t, b, k);
  beat.HasChord = kTrue;
  ChordDiagram& c = beat.Chord.mut();
  c.Barre = f.Boolean('\\');
  c.MinFret = f.Int16('/');
  c.StringCount = f.Int16('\\');
  int unit = 7;
  const auto separator = [&unit] { return unit % 2 == 0 ? '\\' : '/'; };
  for (int i = 0; i < 7; ++i, ++unit) c.OpenNotes[i] = f.Int16(separator());
  for (int i = 0; i < 7; ++i, ++unit) f.TrimmedTextInto(c.Frets[i], separator());
  for (int i = 0; i < 7; ++i, ++unit) f.TrimmedTextInto(c.Fingers[i], separator());
  c.Name = f.Text('>');
}

// --- Notes ------------------------------------------------------------------------------------

void DocumentReader::ReadNoteFlag(TruthValue Note::*flag) {
  Fields f(CurrentTag_, 4);
  NoteAt(f, '>').*flag = kTrue;
}

void DocumentReader::ReadNoteCode(std::int32_t Note::*field) {
  Fields f(CurrentTag_, 4);
  Note& note = NoteAt(f, ':');
  note.*field = f.Int32('>');
}

namespace {

// A number in the writer's form, at most nine decimal digits right up to delimiter, read from p
// on; p then stands behind the delimiter. False for anything else, p unmoved. The piece must be
// followed by the '<' of the next one, which ends every run of digits.
inline bool PlainNumber(const char*& p, char delimiter, std::uint32_t& value) {
  std::uint32_t v = static_cast<unsigned char>(*p) - std::uint32_t{'0'};
  if (v > 9) return false;
  const char* q = p + 1;
  for (std::uint32_t digit; (digit = static_cast<unsigned char>(*q) - std::uint32_t{'0'}) <= 9; ++q)
    v = v * 10 + digit;  // wraps beyond nine digits, which are refused below
  if (*q != delimiter || q - p > 9) return false;
  value = v;
  p = q + 1;
  return true;
}

}  // namespace

// Nearly every piece of a song is a fret tag as the writer writes it: plain numbers, a fret of
// ASCII characters without blanks. Such a tag is read here in one pass, with the very result that
// reading it field by field gives (and the same failures for a note that is not there). False,
// with nothing changed, for any other form, and for the last piece of the text.
[[gnu::always_inline]] inline bool DocumentReader::ReadPlainFret() {
  if (bytesAfterPiece_ == 0) return false;  // no '<' behind the piece to end its numbers
  const char* p = CurrentTag_.data() + 1;
  std::uint32_t t = 0, b = 0, k = 0, s = 0, volume = 0;
  if (!PlainNumber(p, '|', t) || !PlainNumber(p, '\\', b) || !PlainNumber(p, '/', k) || !PlainNumber(p, ':', s))
    return false;
  if (t > INT16_MAX || b > INT16_MAX || k > INT16_MAX || s > INT16_MAX) return false;
  const char* const fret = p;
  for (; *p != '|'; ++p) {
    // (The '<' behind the piece ends the search.)
    if (*p == '<' || *p == ' ' || static_cast<unsigned char>(*p) >= 0x80) return false;
  }
  const char* const fretEnd = p++;
  if (!PlainNumber(p, '>', volume)) return false;
  Note& note = BeatAt(t, b, k).Notes[CheckedIndex(s, kMaxStrings)];
  // A fret is a character or two: appended one by one, it needs no call into the library.
  note.Fret.clear();
  for (const char* c = fret; c != fretEnd; ++c) note.Fret.push_back(*c);
  note.Volume = static_cast<std::int32_t>(volume);
  return true;
}

void DocumentReader::ReadFret() {
  if (ReadPlainFret()) return;
  Fields f(CurrentTag_, 1);
  Note& note = NoteAt(f, ':');
  f.TrimmedTextInto(note.Fret, '|');
  note.Volume = f.Int32('>');
}

void DocumentReader::ReadTechnique() {
  Fields f(CurrentTag_, 4);
  Note& note = NoteAt(f, '|');
  note.Technique = f.Int32('>');
}

void DocumentReader::ReadBend() {
  Fields f(CurrentTag_, 4);
  Note& note = NoteAt(f, ':');
  note.HasBend = kTrue;
  for (int i = 0; i < kBendPoints; ++i) note.Bend.mut().Curve[i] = f.Double(i % 2 == 0 ? '\\' : '/');
  note.Bend.mut().Shape = f.Int32(':');
  note.Bend.mut().Amount = f.Int32('>');
}

void DocumentReader::ReadGrace() {
  Fields f(CurrentTag_, 4);
  Note& note = NoteAt(f, ':');
  note.HasGrace = kTrue;
  note.Grace.mut().Length = static_cast<GraceLength>(f.Int32('|'));
  note.Grace.mut().Dynamic = f.Int32(':');
  note.Grace.mut().Fret = f.Text('|');
  note.Grace.mut().Transition = static_cast<GraceTransition>(f.Int32('>'));
}

void DocumentReader::ReadTrill() {
  Fields f(CurrentTag_, 4);
  Note& note = NoteAt(f, ':');
  note.HasTrill = kTrue;
  note.Trill.Fret = f.Int16('|');
  note.Trill.Period = f.Int32('>');
}

}  // namespace fl
