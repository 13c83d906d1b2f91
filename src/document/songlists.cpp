/*
 * Builds a new song from the settings defaults and grows or sizes its bar and beat lists.
 * DefaultsReader turns each settings text into a typed field and falls back on any unusable value.
 * NewDocument assembles a complete one-track song beside the old one, moves it in, and then resets
 * the cursor. AppendBar makes every track and BarInfos one longer than track 0, and InitBeat
 * clears the beats that the new lists need.
 */
#include "document/songlists.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "document/access.h"
#include "document/errors.h"
#include "document/numbers.h"

namespace fl {

namespace {

// Reads one new-song default. A key that is absent, empty or does not convert to its field's type
// takes the fallback value, so that a hand-edited settings file can never leave a half-made song.
class DefaultsReader {
 public:
  explicit DefaultsReader(const SettingsStore& settings) : settings_(settings) {}

  std::string Text(const char* key, const std::string& fallback) const {
    return settings_.get(kSettingsApplication, kDefaultInfoSection, key, fallback);
  }

  std::int32_t Int32(const char* key, std::int32_t fallback) const {
    // Raw gives "" for an absent key, which ParseNumber rejects, so absent and empty keys fall
    // back alike. Example: "12.5" rounds to 12 and "-3" stays -3, while "1e3" or a value past 32
    // bits falls back.
    if (auto v = ParseNumber(Raw(key))) {
      if (auto r = RoundToInt32(*v)) return *r;
    }
    return fallback;
  }

  std::int16_t Int16(const char* key, std::int16_t fallback) const {
    if (auto v = ParseNumber(Raw(key))) {
      if (auto r = RoundToInt16(*v)) return *r;
    }
    return fallback;
  }

  TruthValue Truth(const char* key, bool fallback) const {
    return ToTruth(ParseTruth(Raw(key)).value_or(fallback));
  }

  float Float(const char* key, float fallback) const {
    // The magnitude check comes first because converting a double outside float's range is
    // undefined; a finite value above that range takes the fallback.
    if (auto v = ParseNumber(Raw(key))) {
      if (std::fabs(*v) <= std::numeric_limits<float>::max()) return static_cast<float>(*v);
    }
    return fallback;
  }

 private:
  std::string Raw(const char* key) const { return settings_.get(kSettingsApplication, kDefaultInfoSection, key, ""); }

  const SettingsStore& settings_;
};

}  // namespace

void NewDocument(Document& doc, EditState& state, const SettingsStore& settings,
                 const std::string& defaultHeaderFontName, std::int16_t defaultHeaderFontSize) {
  // The new song is built aside and only then replaces the old one, so nothing is half reset if
  // reading the settings fails.
  const DefaultsReader defaults(settings);
  Document fresh;
  SongInfo& info = fresh.Info;

  info.HeaderFont.Color = defaults.Int32("GFONTCOLOR", 0);
  info.HeaderFont.Bold = defaults.Truth("GFONTBOLD", false);
  info.HeaderFont.Italic = defaults.Truth("GFONTITALIC", false);
  info.HeaderFont.Name = defaults.Text("GFONTNAME", defaultHeaderFontName);
  info.HeaderFont.Size = defaults.Int16("GFONTSIZE", defaultHeaderFontSize);
  info.HeaderFont.Strikethrough = defaults.Truth("GFONTSTRIKE", false);
  info.HeaderFont.Underline = defaults.Truth("GFONTUNDERLINE", false);
  info.BodyFont.Color = defaults.Int32("GNOTECOLOR", 0);
  info.BodyFont.Bold = defaults.Truth("GNOTEBOLD", false);
  info.BodyFont.Italic = defaults.Truth("GNOTEITALIC", false);
  info.BodyFont.Name = defaults.Text("GNOTENAME", "Arial");
  info.BodyFont.Size = defaults.Int16("GNOTESIZE", 8);
  info.BodyFont.Strikethrough = defaults.Truth("GNOTESTRIKE", false);
  info.BodyFont.Underline = defaults.Truth("GNOTEUNDERLINE", false);
  info.LineColor = defaults.Int32("COLOR3", 0);

  // The lists are sized before the setters below, which look up track 0, bar 0 and beat 0.
  fresh.Tracks.resize(1);
  fresh.Tracks[0].Bars.resize(1);
  fresh.BarInfos.resize(1);
  fresh.Tracks[0].Bars[0].Beats().resize(1);

  info.Title = "Untitled";
  info.Artist = defaults.Text("1", "");
  info.Album = defaults.Text("2", "");
  info.Author = defaults.Text("3", "");
  info.Copyright = defaults.Text("4", "");
  info.Transcriber = defaults.Text("5", "");
  info.Instructions = defaults.Text("6", "");
  info.Notice = defaults.Text("7", "");
  info.Notes = defaults.Text("8", "");
  info.Shuffle = defaults.Truth("9", false);
  info.AlwaysDrawChordCharts = defaults.Truth("10", true);
  info.RowSpacing = defaults.Int16("11", 100);
  info.Tempo = defaults.Float("12", 60.0f);
  info.AlwaysDrawHeaders = defaults.Truth("13", false);

  // Taken after the last resize of Tracks, so the reference stays valid.
  Track& track = fresh.Tracks[0];
  TrackHeader& header = track.Header;
  header.EffectChannel = 1;
  header.Instrument = 24;
  header.InstrumentName = "A. Guitar (Nylon)";
  header.Name = "Track 1";
  header.Volume = 50;
  header.ChordVolume = 30;
  track.ShowTab = kTrue;
  track.ShowTreble = kTrue;
  // Six strings with every tuning offset zero, so the open pitches are the base notes 64 down to
  // 40.
  SetTrackTuning(fresh, 0, 0, 0, 0, 0, 0, 0, 0, 6);
  SetTimeSignature(fresh, 0, 0, 4, 4);
  // InitBeat leaves Duration alone, so it is set next.
  InitBeat(fresh, 0, 0, 0);
  track.Bars[0].Beats()[0].Duration = 2;

  // The old song goes only after every default has been read; the cursor then points at the one
  // beat.
  doc = std::move(fresh);
  state.RelayoutNeeded = 1;
  state.CursorInTab = 1;
  state.CursorTrack = 0;
  state.CursorBar = 0;
  state.CursorBeat = 0;
  state.CursorString = 0;
}

void AppendBar(Document& doc, EditState& state) {
  state.RelayoutNeeded = 1;
  // Track 0's length decides the new index; NumberOfBars throws IndexError when track 0 is missing
  // or has no bars.
  const std::int32_t last = NumberOfBars(doc, 0);
  // A last index of 32767 throws, so after the append the last index is at most 32767.
  if (last >= std::numeric_limits<std::int16_t>::max()) {
    throw OverflowError("a track holds at most 32768 bars");
  }
  // n is track 0's bar count and the index of the new bar: 4 bars (last 3) give n = 4 and lists of
  // 5.
  const std::size_t n = static_cast<std::size_t>(last) + 1;
  // Every track and BarInfos end at the new index afterwards, whatever lengths they had.
  doc.BarInfos.resize(n + 1);
  // Taken after the resize, and n is at least 1, so entry n - 1 exists; if BarInfos was shorter,
  // that entry is a default one.
  const BarInfo& previous = doc.BarInfos[n - 1];
  BarInfo& added = doc.BarInfos[n];
  added.TimeSigNumerator = previous.TimeSigNumerator;
  added.TimeSigDenominator = previous.TimeSigDenominator;
  added.RepeatOpen = kFalse;
  added.RepeatCount = 0;
  // A track longer than track 0 is cut to n + 1 bars and a shorter one gains default bars; only
  // bar n gets a fresh beat.
  for (Track& track : doc.Tracks) {
    track.Bars.resize(n + 1);
    std::vector<Beat>& beats = track.Bars[n].Beats();
    beats.assign(1, Beat{});
    InitBeat(beats[0]);
    beats[0].Duration = 2;
  }
}

void ResizeBeats(Document& doc, EditState& state, std::int16_t Track, std::int16_t Bar, std::int16_t NewUpper) {
  // Only the lookup matters here: its result is discarded, and it runs before anything is written.
  BarAt(std::as_const(doc), Track, Bar);
  if (NewUpper < 0) throw IndexError("a bar keeps at least one beat");
  // NewUpper 3 leaves four beats; a smaller value drops beats from the end.
  MutableBeats(doc, Track, Bar).resize(static_cast<std::size_t>(NewUpper) + 1);
  state.RelayoutNeeded = 1;
}

std::int32_t NumberOfBars(const Document& doc, std::int16_t Track) {
  const fl::Track& track = TrackAt(doc, Track);
  // An empty list throws instead of giving -1.
  if (track.Bars.empty()) throw IndexError("track " + std::to_string(Track) + " has no bars");
  return static_cast<std::int32_t>(track.Bars.size()) - 1;
}

std::int16_t NumberOfBeats(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  if (Track < 0 || static_cast<std::size_t>(Track) >= doc.Tracks.size()) return 0;
  const auto& bars = doc.Tracks[static_cast<std::size_t>(Track)].Bars;
  if (Bar < 0 || static_cast<std::size_t>(Bar) >= bars.size()) return 0;
  const std::size_t count = bars[static_cast<std::size_t>(Bar)].Beats().size();
  // A bar of one beat also answers 0, so callers cannot tell it from a failure; a last index past
  // 32767 gives 0 too. Example: five beats give 4.
  if (count == 0 || count - 1 > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) return 0;
  return static_cast<std::int16_t>(count - 1);
}

void SetTimeSignature(Document& doc, std::int16_t Track, std::int16_t Bar, std::int32_t Numerator,
                      std::int32_t Denominator) {
  // The time signature belongs to the bar index, shared by every track: Track is not looked at.
  BarInfo& info = BarInfoAt(doc, Bar);
  info.TimeSigNumerator = Numerator;
  info.TimeSigDenominator = Denominator;
}

void SetTrackTuning(Document& doc, std::int16_t Track, std::int16_t Tune6, std::int16_t Tune5, std::int16_t Tune4,
                    std::int16_t Tune3, std::int16_t Tune2, std::int16_t Tune1, std::int16_t Tune0,
                    std::int16_t NumStrings) {
  TrackHeader& header = TrackAt(doc, Track).Header;
  // Stored as given; the pitch scans use it to choose which strings to read.
  header.StringCount = NumStrings;
  header.TuningOffset = {Tune0, Tune1, Tune2, Tune3, Tune4, Tune5, Tune6};
}

// Fields not set here, Duration among them, keep their values.
void InitBeat(Beat& beat) {
  for (Note& note : beat.Notes) {
    note.Accent = kFalse;
    note.Harmonic = 0;
    note.HasBend = kFalse;
    note.HasGrace = kFalse;
    note.HasTrill = kFalse;
    note.LetRing = kFalse;
    note.Tie = kFalse;
    note.Fret.clear();
    note.Technique = 0;
    note.Volume = 0;
    note.LeftFinger = 0;
    note.RightFinger = 0;
    note.Ghost = kFalse;
  }
  beat.Dotted = kFalse;
  beat.HasTremoloBar = kFalse;
  beat.IsTuplet = kFalse;
  beat.Stroke = kStrokeNone;
  beat.ChordTechnique = kNoChordTechnique;
  beat.HasChord = kFalse;
  beat.Text.reset();
}

void InitBeat(Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  InitBeat(MutableBeatAt(doc, Track, Bar, Beat));
}

}  // namespace fl
