// flconvert --describe FILE: the song of any input kind as one JSON object on standard output.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "document/barlength.h"
#include "document/stringnotes.h"
#include "exchange/tools/flconvert.h"

namespace fl::flconvert {

namespace {

void AppendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// A whole number without a fraction; another in its shortest form that reads back the same (as
// a float for the tempo, which the song holds as one).
template <typename Number>
void AppendNumber(std::string& out, Number value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char digits[32];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, ec == std::errc() ? end : digits);
}

// The fret of a fret text of digits only; nothing for a dead note, a blank or any other text.
std::optional<int> FretNumber(const std::string& text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

struct TrackCounts {
  long long Notes = 0, Chords = 0, Rests = 0;
  int MaxFret = 0, MaxChordSpan = 0;
};

// Per beat: a fret that the beat before does not tie into (a tie is marked on the note it starts
// from), or a hit symbol with a drum on its line, sounds. A beat where no string holds a fret, a dead
// note or a hit is a rest, unless the beat before ties into it: a tied note's further beats are
// empty beats that hold it.
TrackCounts CountTrack(const Document& doc, std::int16_t t) {
  const Track& track = doc.Tracks[static_cast<std::size_t>(t)];
  const int lines = std::clamp<int>(track.Header.StringCount, 0, kMaxStrings);
  TrackCounts counts;
  std::array<bool, kMaxStrings> tiedInto{};
  for (const Bar& bar : track.Bars) {
    for (const Beat& beat : bar.Beats()) {
      const std::array<bool, kMaxStrings> tiedFrom = tiedInto;
      for (int s = 0; s < kMaxStrings; ++s) {
        tiedInto[static_cast<std::size_t>(s)] = s < lines && beat.Notes[static_cast<std::size_t>(s)].Tie != kFalse;
      }
      const bool held = std::find(tiedFrom.begin(), tiedFrom.end(), true) != tiedFrom.end();
      int sounding = 0;
      bool holds = false;
      int low = 0, high = 0;
      for (int s = 0; s < lines; ++s) {
        const Note& note = beat.Notes[static_cast<std::size_t>(s)];
        if (track.IsPercussion != kFalse) {
          if (HitSymbolIndex(note.Fret) && GetPercussionNote(doc, t, static_cast<std::int16_t>(s), note.Fret) != 0) {
            ++sounding;
            holds = true;
          }
          continue;
        }
        if (note.Fret == "x" || note.Fret == "X") holds = true;
        const std::optional<int> fret = FretNumber(note.Fret);
        if (!fret) continue;
        holds = true;
        if (!tiedFrom[static_cast<std::size_t>(s)]) ++sounding;
        counts.MaxFret = std::max(counts.MaxFret, *fret);
        if (*fret > 0) {
          low = low == 0 ? *fret : std::min(low, *fret);
          high = std::max(high, *fret);
        }
      }
      counts.Notes += sounding;
      if (sounding >= 3) ++counts.Chords;
      if (!holds && !held) ++counts.Rests;
      if (low > 0) counts.MaxChordSpan = std::max(counts.MaxChordSpan, high - low);
    }
  }
  return counts;
}

// Sharps positive, flats negative; a minor key is stored fifteen higher.
int KeySignature(const Bar& bar) {
  const std::int32_t key = bar.Key();
  return key >= 8 ? key - 15 : key;
}

}  // namespace

std::string DescribeSong(const Document& doc) {
  std::string out = "{\"title\": ";
  AppendJsonString(out, doc.Info.Title);
  out += ", \"tempo\": ";
  AppendNumber(out, doc.Info.Tempo);
  out += ", \"tracks\": [";
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    const Track& track = doc.Tracks[t];
    const auto ti = static_cast<std::int16_t>(t);
    const TrackCounts counts = CountTrack(doc, ti);
    if (t != 0) out += ", ";
    out += "{\"name\": ";
    AppendJsonString(out, track.Header.Name);
    out += ", \"strings\": " + std::to_string(track.Header.StringCount);
    out += std::string(", \"percussion\": ") + (track.IsPercussion != kFalse ? "true" : "false");
    out += ", \"notes\": " + std::to_string(counts.Notes);
    out += ", \"chords\": " + std::to_string(counts.Chords);
    out += ", \"rests\": " + std::to_string(counts.Rests);
    out += ", \"max_fret\": " + std::to_string(counts.MaxFret);
    out += ", \"max_chord_span\": " + std::to_string(counts.MaxChordSpan);
    out += ", \"bars\": [";
    for (std::size_t b = 0; b < track.Bars.size(); ++b) {
      const auto bi = static_cast<std::int16_t>(b);
      if (b != 0) out += ", ";
      std::string time = "?";
      if (b < doc.BarInfos.size()) {
        time = std::to_string(doc.BarInfos[b].TimeSigNumerator) + "/" +
               std::to_string(doc.BarInfos[b].TimeSigDenominator);
      }
      out += "{\"time\": ";
      AppendJsonString(out, time);
      out += ", \"key\": " + std::to_string(KeySignature(track.Bars[b]));
      // Lengths to a thousandth of a sixty-fourth, as the program tells a full bar: three triplet
      // eighths fill a quarter, although their sum in floating point may fall short by a hair.
      const auto thousandths = [](double v) { return std::nearbyint(v * 1000) / 1000; };
      out += ", \"length64\": ";
      AppendNumber(out, thousandths(b < doc.BarInfos.size() ? BarNominalLength(doc, ti, bi) : 0.0));
      out += ", \"fill64\": ";
      AppendNumber(out, std::as_const(track.Bars[b]).Beats().empty() ? 0.0 : thousandths(BarFilledLength(doc, ti, bi)));
      out += "}";
    }
    out += "]}";
  }
  out += "]}";
  return out;
}

int DescribeMode(const std::vector<std::string>& arguments) {
  Document doc;
  EditState state;
  if (const std::string reason = ReadSong(arguments.at(0), doc, state); !reason.empty()) {
    ReportFailure(reason);
    return 1;
  }
  const std::string json = DescribeSong(doc);
  std::fwrite(json.data(), 1, json.size(), stdout);
  std::fputc('\n', stdout);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace fl::flconvert
