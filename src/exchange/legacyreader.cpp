// The frame of an FL4 document: the version line, the song header, each track record with its bars,
// each bar record with its beats, and the finishing that gives every track the same bars.
#include "exchange/legacyreader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/instrumentnames.h"
#include "common/windows1252.h"
#include "docfile/atomicfile.h"
#include "docfile/docfileconstants.h"
#include "document/fillbars.h"
#include "document/numbers.h"
#include "document/songlists.h"
#include "exchange/legacylines.h"

namespace fl {

namespace legacy {

bool LineSource::Next() {
  if (pos_ >= bytes_.size()) {
    ++pastEnd_;
    return false;
  }
  const std::size_t end = bytes_.find_first_of("\r\n", pos_);
  if (end == std::string_view::npos) {
    line_ = bytes_.substr(pos_);
    pos_ = bytes_.size();
  } else {
    line_ = bytes_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (bytes_[end] == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  }
  ++number_;
  return true;
}

namespace {

// The open-string notes of strings 0 to 6 that the tuning lines are counted from.
constexpr std::array<double, kMaxStrings> kOpenStringNotes = {64, 59, 55, 50, 45, 40, 35};

// String-count codes 0 to 3, and the counts they stand for.
constexpr std::array<double, 4> kStringCountCodes = {0, 1, 2, 3};
constexpr std::array<std::int16_t, 4> kStringCounts = {6, 4, 5, 7};

constexpr std::int16_t kPercussionChannel = 9;

constexpr std::array<double, 6> kDenominators = {1, 2, 4, 8, 16, 32};
constexpr std::array<double, 32> kNumerators = [] {
  std::array<double, 32> n{};
  for (std::size_t i = 0; i < n.size(); ++i) n[i] = static_cast<double>(i + 1);
  return n;
}();

bool ValidTimeSignature(const BarInfo& info) {
  const auto listed = [](const auto& values, std::int32_t v) {
    return std::find(values.begin(), values.end(), static_cast<double>(v)) != values.end();
  };
  return listed(kNumerators, info.TimeSigNumerator) && listed(kDenominators, info.TimeSigDenominator);
}

// Ends the reading: the document is not opened.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A line's text as a message may quote it: UTF-8, at most 40 characters.
std::string Quoted(std::string_view line) {
  std::string text = Windows1252ToUtf8(line.substr(0, 40));
  if (line.size() > 40) text += "...";
  return "\"" + text + "\"";
}

class DocumentReader {
 public:
  DocumentReader(std::string_view bytes, Document& doc, EditState& state)
      : lines_(bytes), doc_(doc), state_(state) {}

  void Read() {
    if (!lines_.Next() || !IsLegacyVersionLine(lines_.Line())) {
      throw Refusal("The first line is not that of a document of version 3.5, 3.6 or 3.7.");
    }
    ReadHeader();
    const std::size_t lastTrack = doc_.Tracks.size() - 1;
    // A file that ends early is read to its end and the rest counted: the loops go on with the
    // counts read before the end, and nothing past it is stored.
    for (std::size_t t = 0; t <= lastTrack; ++t) ReadTrack(static_cast<std::int16_t>(t));
    if (Ended() && beatsRead_ == 0) {
      throw Refusal("The document ends after line " + std::to_string(lines_.LineNumber()) +
                    ", before the first beat of its first track.");
    }
    Finish();
  }

  std::int64_t LinesPastEnd() const { return lines_.PastEnd(); }
  // Whether a count was among the lines past the end, so that more lines than counted are missing.
  bool CountPastEnd() const { return countPastEnd_; }

 private:
  // The next line. While strict, the end of the file ends the reading; afterwards a line past the
  // end is nothing, and the field it would have set keeps its value.
  std::optional<std::string_view> NextLine() {
    if (lines_.Next()) return lines_.Line();
    if (strict_) {
      throw Refusal("The document ends after line " + std::to_string(lines_.LineNumber()) +
                    ", before its first track has a name.");
    }
    return std::nullopt;
  }

  // A line whose value does not fit its field. While strict that ends the reading; afterwards the
  // field keeps its value.
  template <class T>
  std::optional<T> Failed(const char* what, const char* expected) {
    if (strict_) {
      throw Refusal("Line " + std::to_string(lines_.LineNumber()) + " (" + what + ") holds " +
                    Quoted(lines_.Line()) + ", which is not " + expected + ".");
    }
    return std::nullopt;
  }

  // Read only while strict, where the file cannot have ended.
  std::string TextLine() { return Windows1252ToUtf8(NextLine().value_or(std::string_view())); }

  std::optional<double> NumberLine(const char* what) {
    const std::optional<std::string_view> line = NextLine();
    if (!line) return std::nullopt;
    if (auto v = ParseNumber(*line)) return v;
    return Failed<double>(what, "a number");
  }

  std::optional<std::int16_t> Int16Line(const char* what) {
    const std::optional<std::string_view> line = NextLine();
    if (!line) return std::nullopt;
    if (auto v = ParseNumber(*line)) {
      if (auto r = RoundToInt16(*v)) return r;
    }
    return Failed<std::int16_t>(what, "a whole number of 16 bits");
  }

  std::optional<std::int32_t> Int32Line(const char* what) {
    const std::optional<std::string_view> line = NextLine();
    if (!line) return std::nullopt;
    if (auto v = ParseNumber(*line)) {
      if (auto r = RoundToInt32(*v)) return r;
    }
    return Failed<std::int32_t>(what, "a whole number");
  }

  std::optional<TruthValue> BooleanLine(const char* what) {
    const std::optional<std::string_view> line = NextLine();
    if (!line) return std::nullopt;
    if (auto v = ParseTruth(*line)) return ToTruth(*v);
    return Failed<TruthValue>(what, "True, False or a number");
  }

  // A count line holds a last index; a negative one is no list. The counts of tracks and bars are
  // 32-bit numbers in the file, but the song indexes its lists with 16 bits.
  std::optional<std::size_t> CountLine(const char* what) {
    const std::optional<std::int32_t> last = Int32Line(what);
    if (!last) {
      countPastEnd_ = countPastEnd_ || Ended();
      return std::nullopt;
    }
    if (*last < 0) return Failed<std::size_t>(what, "a count");
    if (static_cast<std::size_t>(*last) > kMaxListIndex) {
      throw Refusal("Line " + std::to_string(lines_.LineNumber()) + " (" + what + ") asks for " +
                    std::to_string(std::int64_t{*last} + 1) + ", more than the program opens (at most " +
                    std::to_string(kMaxListIndex + 1) + ").");
    }
    return CheckRoom(static_cast<std::size_t>(*last) + 1, what);
  }

  // The beat count of a bar is a 16-bit number in the file.
  std::optional<std::size_t> BeatCountLine() {
    const std::optional<std::int16_t> last = Int16Line("the number of beats of a bar");
    if (!last) {
      countPastEnd_ = countPastEnd_ || Ended();
      return std::nullopt;
    }
    if (*last < 0) return Failed<std::size_t>("the number of beats of a bar", "a count");
    return CheckRoom(static_cast<std::size_t>(*last) + 1, "the number of beats of a bar");
  }

  // A count of records the rest of the file cannot hold ends the reading before anything is made
  // for them: every record takes at least a line of its own, a line at least a byte, and only the
  // last record may be cut away by the end of the file (whose lines the last line then stands in
  // for). Once a beat has been read whole the song is worth keeping: the count is then taken as
  // far as the file can reach, and the records past its end count as missing lines.
  std::size_t CheckRoom(std::size_t count, const char* what) {
    const std::size_t left = lines_.BytesLeft();
    if (count - 1 <= left) return count;
    if (beatsRead_ > 0) {
      countPastEnd_ = true;
      return left + 1;
    }
    throw Refusal("Line " + std::to_string(lines_.LineNumber()) + " (" + what + ") asks for " + std::to_string(count) +
                  ", more than the " + std::to_string(left) + " bytes of the file after it can hold.");
  }

  void ReadHeader() {
    SongInfo& info = doc_.Info;
    info.Notes = TextLine();
    info.Album = TextLine();
    info.Artist = TextLine();
    info.Author = TextLine();
    info.Copyright = TextLine();
    doc_.Tracks[0].Header.Lyrics.Line1 = TextLine();
    if (auto v = BooleanLine("shuffle")) info.Shuffle = *v;
    if (auto v = NumberLine("the tempo")) {
      // The old tempo code counts sixteenths of a beat per second.
      const double tempo = *v / 16 * 60;
      if (std::fabs(tempo) <= std::numeric_limits<float>::max()) {
        info.Tempo = static_cast<float>(tempo);
      } else {
        Failed<float>("the tempo", "a tempo the program can keep");
      }
    }
    info.Title = TextLine();
    NextLine();  // a line no version used
    if (auto count = CountLine("the number of tracks")) {
      doc_.Tracks.resize(*count);
      // A track whose string code is not listed keeps the six strings of the new song's track.
      for (Track& track : doc_.Tracks) {
        if (track.Header.StringCount == 0) track.Header.StringCount = 6;
      }
      totalBars_ = 0;
      for (const Track& track : doc_.Tracks) totalBars_ += track.Bars.size();
    }
  }

  void ReadTrack(std::int16_t t) {
    Track& track = doc_.Tracks[static_cast<std::size_t>(t)];
    track.ShowTreble = kFalse;
    track.ShowBass = kFalse;
    track.ShowTab = kTrue;
    TrackHeader& header = track.Header;
    ReadBarCount(track);
    if (auto v = Int16Line("the track's MIDI channel")) header.Channel = *v;
    if (auto v = Int16Line("the track's instrument")) header.Instrument = *v;
    header.Name = TextLine();
    // From the first track's name on the reading goes on past lines that do not convert, as the
    // old program's did.
    strict_ = false;
    if (std::string name = InstrumentListName(header.Instrument); !name.empty()) header.InstrumentName = std::move(name);
    if (const auto line = NextLine()) {
      Compared(*line, kStringCountCodes, [&](std::size_t i) { header.StringCount = kStringCounts[i]; });
    }
    if (auto v = Int16Line("the track's volume")) header.Volume = *v;
    for (std::size_t s = 0; s < kMaxStrings; ++s) {
      if (auto v = NumberLine("a tuning")) {
        if (auto offset = RoundToInt16(*v - kOpenStringNotes[s])) header.TuningOffset[s] = *offset;
      }
    }
    // A track whose bar list could not be made has no bar records.
    if (track.Bars.empty()) return;
    const std::size_t lastBar = track.Bars.size() - 1;
    for (std::size_t b = 0; b <= lastBar; ++b) ReadBar(t, static_cast<std::int16_t>(b));
  }

  // Sizes the track's bars and the shared bar table from one line.
  void ReadBarCount(Track& track) {
    const std::optional<std::size_t> count = CountLine("the number of bars of a track");
    if (!count) return;
    std::size_t removedBeats = 0;
    for (std::size_t b = *count; b < track.Bars.size(); ++b) removedBeats += std::as_const(track.Bars[b]).Beats().size();
    totalBars_ = totalBars_ - track.Bars.size() + *count;
    totalBeats_ -= removedBeats;
    CheckBudget();
    track.Bars.resize(*count);
    doc_.BarInfos.resize(*count);
  }

  void ReadBar(std::int16_t t, std::int16_t b) {
    const bool endedBefore = Ended();
    if (auto count = BeatCountLine()) {
      const std::size_t had = std::as_const(doc_.Tracks[static_cast<std::size_t>(t)].Bars[static_cast<std::size_t>(b)])
                                  .Beats()
                                  .size();
      totalBeats_ = totalBeats_ - had + *count;
      CheckBudget();
      ResizeBeats(doc_, state_, t, b, static_cast<std::int16_t>(*count - 1));
    }
    BarInfo* info =
        static_cast<std::size_t>(b) < doc_.BarInfos.size() ? &doc_.BarInfos[static_cast<std::size_t>(b)] : nullptr;
    if (const auto line = NextLine()) {
      Compared(*line, kDenominators, [&](std::size_t i) {
        if (info != nullptr) info->TimeSigDenominator = static_cast<std::int32_t>(kDenominators[i]);
      });
    }
    if (const auto line = NextLine()) {
      Compared(*line, kNumerators, [&](std::size_t i) {
        if (info != nullptr) info->TimeSigNumerator = static_cast<std::int32_t>(kNumerators[i]);
      });
    }
    const std::optional<TruthValue> repeatOpen = BooleanLine("a repeat mark");
    const std::optional<std::int16_t> repeatCount = Int16Line("a repeat count");
    if (info != nullptr) {
      if (repeatOpen) info->RepeatOpen = *repeatOpen;
      if (repeatCount) info->RepeatCount = *repeatCount;
    }
    const int lastBeat = NumberOfBeats(doc_, t, b);
    std::size_t whole = 0;
    for (int k = 0; k <= lastBeat; ++k) {
      ReadBeatRecord(lines_, doc_, t, b, static_cast<std::int16_t>(k));
      if (!Ended()) ++whole;
    }
    beatsRead_ += whole;
    // The bar the file ends in keeps the beats read whole (a beat whose length never came is
    // none); the finishing completes it with rests.
    if (Ended() && !endedBefore && static_cast<std::size_t>(t) < doc_.Tracks.size()) {
      std::vector<Bar>& bars = doc_.Tracks[static_cast<std::size_t>(t)].Bars;
      if (static_cast<std::size_t>(b) < bars.size()) {
        Bar& bar = bars[static_cast<std::size_t>(b)];
        if (std::as_const(bar).Beats().size() > whole) bar.Beats().resize(whole);
        cutBar_ = {t, b};
      }
    }
  }

  void CheckBudget() const {
    if (totalBars_ > kMaxSongBars) {
      throw Refusal("The document holds more bars than the program opens (" + std::to_string(totalBars_) +
                    " in all tracks together, at most " + std::to_string(kMaxSongBars) + ").");
    }
    if (totalBeats_ > kMaxSongBeats) {
      throw Refusal("The document holds more beats than the program opens (" + std::to_string(totalBeats_) +
                    " in all bars together, at most " + std::to_string(kMaxSongBeats) + ").");
    }
  }

  // Every track gets the bar count of the longest; the added bars, and a bar whose beat list could
  // not be made, hold the rests of their time signature.
  void Finish() {
    std::size_t common = 1;
    for (const Track& track : doc_.Tracks) common = std::max(common, track.Bars.size());
    // The bar table ends where the last track's bar count put it; it is brought to the longest
    // track, and an entry without a time signature the song can play takes that of the bar before.
    doc_.BarInfos.resize(common);
    if (!ValidTimeSignature(doc_.BarInfos[0])) {
      doc_.BarInfos[0].TimeSigNumerator = 4;
      doc_.BarInfos[0].TimeSigDenominator = 4;
    }
    for (std::size_t b = 1; b < common; ++b) {
      BarInfo& info = doc_.BarInfos[b];
      if (ValidTimeSignature(info)) continue;
      info.TimeSigNumerator = doc_.BarInfos[b - 1].TimeSigNumerator;
      info.TimeSigDenominator = doc_.BarInfos[b - 1].TimeSigDenominator;
    }
    for (const Track& track : doc_.Tracks) {
      totalBars_ += common - track.Bars.size();
      for (std::size_t b = 0; b < common; ++b) {
        if (b < track.Bars.size() && !track.Bars[b].Beats().empty()) continue;
        totalBeats_ += RestsOfBar(doc_.BarInfos[b]);
      }
    }
    CheckBudget();
    for (std::size_t t = 0; t < doc_.Tracks.size(); ++t) {
      Track& track = doc_.Tracks[t];
      track.Bars.resize(common);
      for (std::size_t b = 0; b < common; ++b) {
        if (std::as_const(track.Bars[b]).Beats().empty()) FillWithRests(track.Bars[b], doc_.BarInfos[b]);
      }
      // The song's procedures expect four to seven strings and channels 0 to 15, as a read FLM
      // document has them.
      TrackHeader& h = track.Header;
      h.StringCount = std::clamp<std::int16_t>(h.StringCount, 4, kMaxStrings);
      h.Channel = std::clamp<std::int16_t>(h.Channel, 0, 15);
      // The format keeps no chord volume: every track takes the new song's, as the first has it.
      h.ChordVolume = doc_.Tracks[0].Header.ChordVolume;
    }
    // The bar the file ended in, if it kept a beat (an empty one had the rests above).
    if (cutBar_) FixBar(doc_, cutBar_->first, cutBar_->second);
    AssignEffectChannels();
    state_.RelayoutNeeded = 1;
  }

  // The rests that fill an empty bar of the signature: whole ones, then one of each smaller value
  // the rest of the length holds (the signatures the table keeps give whole sixty-fourths).
  static unsigned BarLength64(const BarInfo& info) {
    return static_cast<unsigned>(info.TimeSigNumerator * 64 / info.TimeSigDenominator);
  }
  static std::size_t RestsOfBar(const BarInfo& info) {
    const unsigned length = BarLength64(info);
    return length / 64 + static_cast<std::size_t>(std::popcount(length % 64));
  }
  static void FillWithRests(Bar& bar, const BarInfo& info) {
    std::vector<Beat>& beats = bar.Beats();
    const unsigned length = BarLength64(info);
    beats.resize(length / 64);  // whole rests: every field clear
    for (std::int32_t duration = 1; duration <= 6; ++duration) {
      if ((length % 64) & (64u >> duration)) beats.emplace_back().Duration = duration;
    }
  }

  // The format keeps no effect channels. A track's effect channel carries its pitch wheel and a
  // program change of its own, so it must be no track's note channel (nor the percussion one): each
  // track gets the lowest channel that is neither and that no track before it took; when none is
  // left, a free one is shared, and with none at all the track's effects stay on its own channel.
  void AssignEffectChannels() {
    std::array<bool, 16> noteChannel{};
    for (const Track& track : doc_.Tracks) noteChannel[static_cast<std::size_t>(track.Header.Channel)] = true;
    std::array<bool, 16> taken{};
    for (Track& track : doc_.Tracks) {
      std::optional<std::int16_t> chosen, shared;
      for (std::int16_t c = 0; c < 16 && !chosen; ++c) {
        if (c == kPercussionChannel || noteChannel[static_cast<std::size_t>(c)]) continue;
        if (!taken[static_cast<std::size_t>(c)]) chosen = c;
        if (!shared) shared = c;
      }
      track.Header.EffectChannel = chosen.value_or(shared.value_or(track.Header.Channel));
      taken[static_cast<std::size_t>(track.Header.EffectChannel)] = true;
    }
  }

  LineSource lines_;
  Document& doc_;
  EditState& state_;
  bool Ended() const { return lines_.PastEnd() > 0; }

  bool strict_ = true;
  bool countPastEnd_ = false;
  std::size_t beatsRead_ = 0;  // beat records read whole
  std::optional<std::pair<std::int16_t, std::int16_t>> cutBar_;  // track and bar the file ends in
  std::size_t totalBars_ = 1;
  std::size_t totalBeats_ = 1;
};

}  // namespace
}  // namespace legacy

bool IsLegacyVersionLine(std::string_view line) {
  return line == "Fretloom 3.5" || line == "Fretloom 3.6" || line == "Fretloom 3.7";
}

LegacyReadResult ReadLegacyDocument(std::string_view bytes, Document& doc, EditState& state) {
  LegacyReadResult result;
  legacy::DocumentReader reader(bytes, doc, state);
  try {
    reader.Read();
    result.Ok = true;
  } catch (const legacy::Refusal& e) {
    result.Reason = e.what();
  } catch (const std::bad_alloc&) {
    result.Reason = "There is not enough memory to open the document.";
  }
  result.LinesPastEnd = reader.LinesPastEnd();
  if (result.Ok && result.LinesPastEnd > 0) {
    const std::string count = std::to_string(result.LinesPastEnd);
    result.Notice = "The document ends early: " + std::string(reader.CountPastEnd() ? "at least " : "") + count +
                    (result.LinesPastEnd == 1 ? " line is" : " lines are") +
                    " missing. The song holds what was read before the end; the rest of it is empty.";
  }
  return result;
}

LegacyReadResult OpenLegacyDocument(const std::string& path, Document& fresh, EditState& freshState) {
  std::string bytes;
  const FileReadResult read = ReadWholeFile(path, kMaxLegacyDocumentBytes, bytes);
  if (read.Outcome != FileReadResult::Status::Ok) {
    LegacyReadResult result;
    result.Reason = path + ": " + read.Reason;
    return result;
  }
  return ReadLegacyDocument(bytes, fresh, freshState);
}

}  // namespace fl
