/*
 * Turns a Document into the tagged document text: song header tags, bar-info tags, then each
 * track's header tags followed by its bars. Each track's bars are first rendered into one
 * canonical text in which every bar index is a placeholder '0', with the offset of each
 * placeholder recorded. RepeatsOf compares these texts, and a bar equal to an earlier bar of its
 * track is written as a "<TB=" reference; any other bar is copied with its real index spliced in.
 * Encode then collects the output in one string or hands it to a sink in chunks, and stops once
 * the text passes maxBytes or the sink refuses.
 */
#include "docfile/flmwriter.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "docfile/docfileconstants.h"
#include "docfile/parallel.h"

namespace fl {
namespace {

using I32 = std::int32_t;

// The percussion tags in the order the writer writes them, with the hit symbol's DrumNote index.
struct PercussionTag {
  const char* Name;
  int Index;
};
// The order of this table is the order of the tags within each percussion line. The Index values
// are not in ascending order, so the table cannot be replaced by a loop over DrumNote indices.
constexpr PercussionTag kPercussionTags[12] = {
    {"<f.t.dbf", 11}, {"<f.t.dbo", 5}, {"<f.t.dbs", 7}, {"<f.t.dbx", 0}, {"<f.t.dlc", 8}, {"<f.t.dlf", 4},
    {"<f.t.dlo", 1},  {"<f.t.dlr", 3}, {"<f.t.dls", 6}, {"<f.t.dlt", 10}, {"<f.t.dlx", 2}, {"<f.t.dro", 9},
};

// Stands for the bar's index in a bar's tags: a bar's canonical text has 0 there, and the writer
// puts the real index in when it copies the text into the document.
struct BarIndexMark {};
// Writing kBar into a TagWriter emits the placeholder digit and, when the writer has a mark list,
// records where that digit stands.
constexpr BarIndexMark kBar;

// Writes tags into one builder, counting the text values it had to change into replaced.
class TagWriter {
 public:
  TagWriter(clsAppend& out, TextReplacements* replaced, std::vector<std::uint32_t>* barMarks = nullptr)
      : out_(out), replaced_(replaced), barMarks_(barMarks) {}

  // The offset is recorded only when a mark list was given. Without one, as in RenderBarText and
  // the song and track header writers, the '0' stays in the text as a literal digit.
  TagWriter& operator<<(BarIndexMark) {
    if (barMarks_ != nullptr) barMarks_->push_back(static_cast<std::uint32_t>(out_.Length()));
    out_.SConcat('0');
    return *this;
  }

  TagWriter& operator<<(std::string_view raw) {
    AppendToDocument(out_, raw);
    return *this;
  }
  TagWriter& operator<<(const char* raw) { return *this << std::string_view(raw); }
  TagWriter& operator<<(char c) {
    AppendToDocument(out_, c);
    return *this;
  }
  TagWriter& operator<<(I32 n) {
    AppendToDocument(out_, n);
    return *this;
  }
  TagWriter& operator<<(std::int16_t n) { return *this << static_cast<I32>(n); }
  TagWriter& operator<<(std::size_t n) { return *this << static_cast<I32>(n); }  // indices, checked <= 32767
  TagWriter& operator<<(AsBoolean b) {
    AppendToDocument(out_, b);
    return *this;
  }
  TagWriter& operator<<(float x) {
    AppendToDocument(out_, x);
    return *this;
  }
  TagWriter& operator<<(double x) {
    AppendToDocument(out_, x);
    return *this;
  }
  // A text value of the song, followed in its tag by separatorAfter (0: by the closing '>').
  TagWriter& Text(std::string_view utf8, char separatorAfter = 0) {
    AppendTextValue(out_, utf8, separatorAfter, replaced_);
    return *this;
  }
  // A chord's fret or finger text: blanks in front up to two characters, then its separator. The
  // third fret has its separator joined before the blanks are counted.
  TagWriter& ShortText(std::string_view utf8, char separatorAfter, bool joined) {
    // The value is encoded into a temporary builder first so that PadText works on the encoded
    // bytes. When joined, the separator is already part of those bytes when padding is applied;
    // otherwise the separator is appended after the padded text.
    clsAppend bytes;
    AppendTextValue(bytes, utf8, separatorAfter, replaced_);
    if (joined) {
      bytes.SConcat(separatorAfter);
      out_.SConcat(PadText(bytes.View(), 1));
    } else {
      out_.SConcat(PadText(bytes.View(), 1));
      out_.SConcat(separatorAfter);
    }
    return *this;
  }

 private:
  clsAppend& out_;
  TextReplacements* replaced_;
  std::vector<std::uint32_t>* barMarks_;
};

// A negative StringCount writes no notes, and a count above kMaxStrings writes only kMaxStrings
// notes per beat.
std::size_t StringsWritten(const Track& track) {
  return static_cast<std::size_t>(std::clamp<int>(track.Header.StringCount, 0, kMaxStrings));
}

// Every note tag carries the address t|bar\beat/string, with the bar as the placeholder. Tags come
// in a fixed order and only for fields that are set, so two equal notes always give the same text.
void WriteNote(TagWriter& w, const Note& n, std::size_t t, std::size_t k, std::size_t s) {
  const auto address = [&](const char* name) -> TagWriter& {
    return w << name << t << '|' << kBar << '\\' << k << '/' << s;
  };
  if (IsTrue(n.Accent)) address("<acc:") << '>';
  if (IsTrue(n.Ghost)) address("<gho:") << '>';
  if (n.Harmonic != 0) address("<har:") << ':' << n.Harmonic << '>';
  if (n.LeftFinger != 0) address("<lhf:") << ':' << n.LeftFinger << '>';
  if (n.RightFinger != 0) address("<rhf:") << ':' << n.RightFinger << '>';
  if (IsTrue(n.LetRing)) address("<rng:") << '>';
  if (IsTrue(n.Tie)) address("<lnk:") << '>';
  if (!n.Fret.empty()) {
    address("<p") << ':';
    // The volume is clamped, so a stored 9 is written as 7 and a negative volume as 0.
    w.Text(n.Fret, '|') << '|' << std::clamp<I32>(n.Volume, 0, 7) << '>';
  }
  if (n.Technique != 0) address("<tch:") << '|' << n.Technique << '>';
  // Bend and Grace are dereferenced only behind their Has flags. A note whose flag is set must
  // therefore carry the pointed-to data.
  if (IsTrue(n.HasBend)) {
    address("<bnd:") << ':';
    // The curve values are alternately followed by '\' (even i) and '/' (odd i).
    for (int i = 0; i < kBendPoints; ++i) w << n.Bend->Curve[i] << (i % 2 == 0 ? '\\' : '/');
    w << n.Bend->Shape << ':' << n.Bend->Amount << '>';
  }
  if (IsTrue(n.HasGrace)) {
    address("<grc:") << ':' << n.Grace->Length << '|' << n.Grace->Dynamic << ':';
    w.Text(n.Grace->Fret, '|') << '|' << n.Grace->Transition << '>';
  }
  if (IsTrue(n.HasTrill)) address("<trr:") << ':' << n.Trill.Fret << '|' << n.Trill.Period << '>';
}

void WriteChord(TagWriter& w, const ChordDiagram& c, std::size_t t, std::size_t k) {
  w << "<crd:" << t << '|' << kBar << '\\' << k << '/' << AsBoolean{c.Barre} << '\\' << c.MinFret << '/'
    << c.StringCount << '\\';
  // Units 7 to 27 alternate '/' and '\', starting with '/'.
  int unit = 7;
  const auto separator = [&unit] { return unit % 2 == 0 ? '\\' : '/'; };
  for (int i = 0; i < 7; ++i, ++unit) w << c.OpenNotes[i] << separator();
  // Only the third fret (i == 2) takes the joined form, in which its separator is counted before
  // padding.
  for (int i = 0; i < 7; ++i, ++unit) w.ShortText(c.Frets[i], separator(), i == 2);
  for (int i = 0; i < 7; ++i, ++unit) w.ShortText(c.Fingers[i], separator(), false);
  w.Text(c.Name) << '>';
}

// The key, beat, chord and note tags of one bar: its canonical text.
void WriteBarContent(TagWriter& w, const Track& track, const Bar& bar, std::size_t t) {
  // Every tag in the bar's text uses the placeholder instead of the bar's position. This is what
  // lets equal bars at different positions produce byte-equal texts.
  constexpr BarIndexMark b = kBar;
  w << "<ki:" << t << '\\' << b << '/' << bar.Key() << '>';
  w << "<km:" << t << '\\' << b << '/' << AsBoolean{bar.KeyIsMinor()} << '>';
  const std::vector<Beat>& beats = bar.Beats();
  const std::size_t strings = StringsWritten(track);
  // Beat tags come in a fixed order. The "<l:" duration tag carries no address and is the only
  // beat tag always written, so every beat leaves a trace in the text even when nothing else is
  // set.
  for (std::size_t k = 0; k < beats.size(); ++k) {
    const Beat& e = beats[k];
    // GotoPoint and Text are dereferenced unconditionally, so every beat must carry both.
    if (!e.GotoPoint->empty()) {
      w << "<goto:" << t << '|' << b << '\\' << k << '/';
      w.Text(*e.GotoPoint) << '>';
    }
    if (IsTrue(e.Dotted)) w << "<dot:" << t << '|' << b << '\\' << k << '>';
    if (IsTrue(e.HasTremoloBar)) {
      w << "<trm:" << t << '\\' << b << '|' << k << '\\' << e.TremoloBar->Shape << '/';
      w.Text(e.TremoloBar->Depth, '|') << '|';
      for (int i = 0; i < kTremoloBarPoints; ++i) w << e.TremoloBar->Curve[i] << (i % 2 == 0 ? '\\' : '/');
      w << '>';
    }
    if (IsTrue(e.IsTuplet)) w << "<tpt:" << t << '|' << b << ':' << k << '\\' << e.TupletKind << '>';
    if (e.Stroke != 0) w << "<strk:" << t << '|' << b << '/' << k << '\\' << e.Stroke << '>';
    if (e.ChordTechnique != 0) w << "<ctch:" << t << '|' << b << '/' << k << '\\' << e.ChordTechnique << '>';
    if (HasNonBlank(*e.Text)) {
      w << "<txt:" << t << '|' << b << '/' << k << '\\';
      w.Text(*e.Text) << '>';
    }
    w << "<l:" << e.Duration << '>';
    if (IsTrue(e.HasChord)) WriteChord(w, e.Chord, t, k);
    for (std::size_t s = 0; s < strings; ++s) WriteNote(w, e.Notes[s], t, k, s);
  }
}

void WriteSongHeader(TagWriter& w, const Document& doc) {
  const SongInfo& info = doc.Info;
  // Text fields are written only when HasNonBlank holds. The password below is written whenever it
  // is non-empty, even if it is all blanks.
  const auto text = [&w](const char* tag, const std::string& value) {
    if (HasNonBlank(value)) {
      w << tag;
      w.Text(value) << '>';
    }
  };
  text("<\xDD", info.Notes);
  text("<\xDE", info.Album);
  text("<\xD8", info.Artist);
  text("<\xD7", info.Author);
  text("<\xB9", info.Copyright);
  text("<\xA7", info.Instructions);
  text("<\xAB", info.Notice);
  text("<RT://", doc.LinkText);
  text("<RA://", doc.LinkAddress);
  if (!info.Password.empty()) {
    w << "<#PW";
    w.Text(info.Password) << '>';
  }
  if (IsTrue(info.AlwaysDrawChordCharts)) w << "<\xB1>";
  if (IsTrue(info.AlwaysDrawHeaders)) w << "<\xD0>";
  if (IsTrue(info.HasPassword)) w << "<\xB0>";
  if (IsTrue(info.Shuffle)) w << "<\xF7>";
  w << "<\xAA" << info.Tempo << '>';
  text("<\xB4", info.Subtitle);
  text("<\xF0", info.Transcriber);
  text("<\xA6", info.Title);
  w << "<\xB3" << info.RowSpacing << '>';
  const auto font = [&w](const char* tag, const FontInfo& f) {
    w << tag << f.Color << '|' << AsBoolean{f.Bold} << '\\' << AsBoolean{f.Italic} << '/';
    w.Text(f.Name, '|') << '|' << f.Size << '\\' << AsBoolean{f.Strikethrough} << '/' << AsBoolean{f.Underline}
                        << '>';
  };
  font("<#FC", info.HeaderFont);
  font("<#NC", info.BodyFont);
  w << "<#LC" << info.LineColor << '>';

  // Counts are written as last indices, so 3 tracks give 2. CheckWritable has already refused
  // empty lists, so size() - 1 cannot wrap around.
  w << "<\xB8" << (doc.Tracks.size() - 1) << '>';
  w << "<\x90" << (doc.BarInfos.size() - 1) << '>';
  // One beat-count tag is written for each track and bar, giving that bar's last beat index.
  // Indexing Bars by a BarInfos position is valid because CheckWritable requires every track to
  // have exactly BarInfos.size() bars.
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t)
    for (std::size_t b = 0; b < doc.BarInfos.size(); ++b)
      w << "<\xB5" << t << '|' << b << '/' << (doc.Tracks[t].Bars[b].Beats().size() - 1) << '>';
}

void WriteBarInfos(TagWriter& w, const Document& doc) {
  for (std::size_t b = 0; b < doc.BarInfos.size(); ++b) {
    const BarInfo& bi = doc.BarInfos[b];
    if (bi.RepeatCount > 0) w << "<\x93" << b << '|' << bi.RepeatCount << '>';
    // The denominator and numerator tags carry no bar index and are written for every bar. Only
    // their order in the text ties each one to bar b.
    w << "<\x9E\x9E" << bi.TimeSigDenominator << '>';
    if (IsTrue(bi.RepeatOpen)) w << "<\x94" << b << '>';
    w << "<\xBA" << bi.TimeSigNumerator << '>';
    if (IsTrue(bi.DSAlCoda)) w << "<\x95" << b << '>';
    if (IsTrue(bi.Coda)) w << "<\x99\x99" << b << '>';
    if (IsTrue(bi.ToCoda)) w << "<\x9C\x9C" << b << '>';
    if (IsTrue(bi.Segno)) w << "<\x9D" << b << '>';
  }
}

void WriteTrackHeader(TagWriter& w, const Track& track, std::size_t t) {
  const TrackHeader& h = track.Header;
  if (IsTrue(h.Reverb)) w << "<\xD1\xD1" << t << '>';
  const std::string* lines[5] = {&h.Lyrics.Line1, &h.Lyrics.Line2, &h.Lyrics.Line3, &h.Lyrics.Line4,
                                 &h.Lyrics.Line5};
  for (int i = 0; i < 5; ++i) {
    if (!HasNonBlank(*lines[i])) continue;
    // '1' + i gives the line digits '1' to '5'. Blank lines are skipped, so the digits written
    // need not be consecutive.
    w << "<\xD2\xD2" << static_cast<char>('1' + i) << t << '|';
    w.Text(*lines[i]) << '>';
  }
  if (IsTrue(h.OctaveDown)) w << "<\xD4\xD4" "D" << t << '>';
  if (IsTrue(h.OctaveUp)) w << "<\xD4\xD4" "U" << t << '>';
  if (IsTrue(track.ShowBass)) w << "<\xB2" "BA\xB2" << t << '>';
  if (IsTrue(track.ShowTab)) w << "<\xB2" "TA\xB2" << t << '>';
  if (IsTrue(track.ShowTreble)) w << "<\xB2" "TR\xB2" << t << '>';
  if (IsTrue(track.IsPercussion)) {
    // A percussion track writes 7 lines × 12 tags = 84 percussion tags, each with its line, its
    // track and one DrumNote value.
    w << "<\xB2" "DR\xB2" << t << '>';
    for (int line = 0; line < 7; ++line)
      for (const PercussionTag& p : kPercussionTags)
        w << p.Name << static_cast<I32>(line) << '\\' << t << '|' << h.PercussionLines[line].DrumNote[p.Index] << '>';
  }
  w << "<f.t.cap:" << h.Capo << '>';
  w << "<f.t.cvo:" << h.ChordVolume << '>';
  w << "<f.t.cha:" << h.Channel << '>';
  w << "<f.t.ech:" << h.EffectChannel << '>';
  w << "<f.t.ins:" << h.Instrument << '>';
  // The instrument name tag is omitted for percussion tracks. The remaining header tags, including
  // all seven tuning offsets, are written for every track.
  if (!IsTrue(track.IsPercussion)) {
    w << "<f.t.inn:";
    w.Text(h.InstrumentName) << '>';
  }
  w << "<f.t.nam:";
  w.Text(h.Name) << '>';
  w << "<f.t.str:" << h.StringCount << '>';
  for (int i = 0; i < 7; ++i) w << "<f.t.tu" << static_cast<char>('0' + i) << ':' << h.TuningOffset[i] << '>';
  w << "<f.t.vov:" << h.Volume << '>';
}

}  // namespace

// Empty lists are refused first so that the size() - 1 checks below cannot wrap around. The first
// problem found is returned, with tracks and bars numbered from 1 in the messages.
std::string CheckWritable(const Document& doc) {
  if (doc.Tracks.empty()) return "the song has no track";
  if (doc.BarInfos.empty()) return "the song has no bar";
  if (doc.Tracks.size() - 1 > kMaxListIndex) return "the song has more tracks than a file can hold";
  if (doc.BarInfos.size() - 1 > kMaxListIndex) return "the song has more bars than a file can hold";
  if (doc.Tracks.size() * doc.BarInfos.size() > kMaxSongBars) return "the song is larger than a file can hold";
  std::size_t beats = 0;
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    const Track& track = doc.Tracks[t];
    if (track.Bars.size() != doc.BarInfos.size())
      return "track " + std::to_string(t + 1) + " has " + std::to_string(track.Bars.size()) +
             " bars where the song has " + std::to_string(doc.BarInfos.size());
    for (std::size_t b = 0; b < track.Bars.size(); ++b) {
      const std::size_t n = track.Bars[b].Beats().size();
      if (n == 0) return "bar " + std::to_string(b + 1) + " of track " + std::to_string(t + 1) + " has no beat";
      // n - 1 is safe here because a bar with no beat has already been refused.
      if (n - 1 > kMaxListIndex)
        return "bar " + std::to_string(b + 1) + " of track " + std::to_string(t + 1) +
               " has more beats than a file can hold";
      beats += n;
    }
  }
  if (beats > kMaxSongBeats) return "the song is larger than a file can hold";
  return {};
}

namespace {

// The canonical texts of all bars of one track, one after another in one buffer (so that
// rendering a bar allocates nothing), with the places where each bar's index stands and the text
// values each bar had to change.
struct RenderedTrack {
  std::string Text;
  std::vector<std::size_t> BarStart;   // one per bar, and the end
  std::vector<std::uint32_t> Marks;    // offsets in Text of the bar-index digits
  std::vector<std::size_t> MarkStart;  // one per bar, and the end, into Marks
  std::vector<TextReplacements> Replaced;
  std::vector<std::int32_t> Repeated;  // see RepeatsOf

  std::string_view BarText(std::size_t b) const {
    return std::string_view(Text).substr(BarStart[b], BarStart[b + 1] - BarStart[b]);
  }
};

// All bars are rendered into one builder. Each bar gets its own Replaced entry and shares the
// track's mark list, so a bar's replacements can be added later only if that bar is written in
// full.
RenderedTrack RenderTrack(const Track& track, std::size_t t) {
  RenderedTrack r;
  const std::size_t bars = track.Bars.size();
  r.BarStart.reserve(bars + 1);
  r.MarkStart.reserve(bars + 1);
  r.Replaced.resize(bars);
  clsAppend text;
  std::vector<std::uint32_t> marks;
  for (std::size_t b = 0; b < bars; ++b) {
    r.BarStart.push_back(text.Length());
    r.MarkStart.push_back(marks.size());
    TagWriter w(text, &r.Replaced[b], &marks);
    WriteBarContent(w, track, track.Bars[b], t);
  }
  // The closing entries make bar b span [BarStart[b], BarStart[b+1]) and its marks span
  // [MarkStart[b], MarkStart[b+1]). Mark offsets are positions in the whole track text, not
  // relative to the bar.
  r.BarStart.push_back(text.Length());
  r.MarkStart.push_back(marks.size());
  r.Text = text.TakeString();
  r.Marks = std::move(marks);
  return r;
}

std::vector<std::int32_t> RepeatsOf(const RenderedTrack& track);

// Renders every track and finds its repeated bars. The tracks are independent and only read, so a large song renders them on
// several threads at once; the text is the same either way.
std::vector<RenderedTrack> RenderAllTracks(const Document& doc) {
  std::vector<RenderedTrack> rendered(doc.Tracks.size());
  std::size_t beats = 0;
  for (const Track& track : doc.Tracks)
    for (const Bar& bar : track.Bars) beats += bar.Beats().size();
  // A song with fewer than 4096 beats in all renders on this thread alone. A larger one uses at
  // most one thread per track, capped at the core count.
  const std::size_t workers = beats < 4096 ? 1 : ParallelWorkers(doc.Tracks.size());
  // Each call writes only its own pre-sized slot rendered[t], so the vector never reallocates
  // while threads write into it.
  ForEachInParallel(doc.Tracks.size(), workers, [&](std::size_t t) {
    rendered[t] = RenderTrack(doc.Tracks[t], t);
    rendered[t].Repeated = RepeatsOf(rendered[t]);
  });
  return rendered;
}

// Walking the bars in order and remembering the latest bar of every text gives each bar the
// nearest earlier bar that equals it, as comparing every pair would.
std::vector<std::int32_t> RepeatsOf(const RenderedTrack& track) {
  // try_emplace keeps the first bar of each text. A later equal bar points to the stored bar and
  // then replaces it as the latest. For example, texts A, B, A, A give -1, -1, 0, 2. The
  // string_view keys point into track.Text.
  const std::size_t bars = track.BarStart.size() - 1;
  std::vector<std::int32_t> repeated(bars, -1);
  std::unordered_map<std::string_view, std::int32_t> latest;
  latest.reserve(bars);
  for (std::size_t b = 0; b < bars; ++b) {
    auto [it, inserted] = latest.try_emplace(track.BarText(b), static_cast<std::int32_t>(b));
    if (!inserted) {
      repeated[b] = it->second;
      it->second = static_cast<std::int32_t>(b);
    }
  }
  return repeated;
}

// A bar's canonical text with the bar's own index wherever the text has the bar index.
void AppendWithBarIndex(clsAppend& out, const RenderedTrack& track, std::size_t b) {
  // Each mark is a single '0' byte. It is skipped (from = at + 1) and replaced by the decimal
  // index, so for b = 12 every "…|0\…" becomes "…|12\…" and the bar grows by one byte per mark.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, b).ptr;
  const std::string_view index(digits, static_cast<std::size_t>(end - digits));
  const std::string_view text = track.Text;
  std::size_t from = track.BarStart[b];
  for (std::size_t m = track.MarkStart[b]; m < track.MarkStart[b + 1]; ++m) {
    const std::size_t at = track.Marks[m];
    out.SConcat(text.substr(from, at - from));
    out.SConcat(index);
    from = at + 1;
  }
  out.SConcat(text.substr(from, track.BarStart[b + 1] - from));
}

}  // namespace

// No mark list is given, so the bar index stays 0, and text replacements are discarded. Both at()
// calls throw std::out_of_range for an index past the end.
std::string RenderBarText(const Document& doc, std::size_t track, std::size_t bar) {
  const Track& t = doc.Tracks.at(track);
  clsAppend text;
  TextReplacements ignored;
  TagWriter w(text, &ignored);
  WriteBarContent(w, t, t.Bars.at(bar), track);
  return text.TakeString();
}

std::vector<std::vector<std::int32_t>> FindRepeatedBars(const Document& doc) {
  std::vector<std::vector<std::int32_t>> repeated;
  repeated.reserve(doc.Tracks.size());
  // Unlike RenderAllTracks, this renders the tracks again one after another on the calling thread.
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) repeated.push_back(RepeatsOf(RenderTrack(doc.Tracks[t], t)));
  return repeated;
}

namespace {

// Writes the document into out; with a sink, hands out's content over whenever it reaches
// chunkBytes and at the end, and empties it.
void Encode(const Document& doc, EncodeResult& result, clsAppend& out, const DocumentChunkSink* sink,
            std::size_t chunkBytes, std::size_t maxBytes) {
  // When the song is not writable, nothing is written, so a sink is never called.
  result.Reason = CheckWritable(doc);
  if (!result.Reason.empty()) return;
  bool stopped = false;
  bool tooLarge = false;
  std::size_t handedOver = 0;  // bytes already given to sink
  // A text the reader would refuse is not written on: its file would never open again.
  const auto checkSize = [&] {
    // The room left is maxBytes minus what has already been handed over; the min keeps the
    // subtraction from wrapping. With maxBytes 100, handedOver 80 and 25 bytes pending, 25 > 20
    // sets tooLarge. It also sets stopped, which ends the write loops.
    if (out.Length() > maxBytes - std::min(handedOver, maxBytes)) tooLarge = stopped = true;
  };
  // The size check runs before anything is handed over, so an oversize piece never reaches the
  // sink. Without a sink this only checks the size, and the whole text stays in out.
  const auto flush = [&] {
    checkSize();
    if (sink == nullptr || stopped || out.Length() == 0) return;
    handedOver += out.Length();
    // The sink gets mutable bytes, so it may change them in place before out is emptied. A false
    // return stops all further writing.
    stopped = !(*sink)(out.MutableData(), out.Length());
    out.ReInit();
  };

  TagWriter w(out, &result.Replaced);
  w << kDocumentHeaderLine << "\r\n";
  WriteSongHeader(w, doc);
  WriteBarInfos(w, doc);
  // Every track is rendered before the first track is written, so all rendered bar texts are held
  // in memory even when streaming.
  const std::vector<RenderedTrack> rendered = RenderAllTracks(doc);
  if (sink == nullptr) {
    // Without a sink, the whole text is reserved at once. The estimate is the header written so
    // far, 4096 bytes per track header, every bar text, and 4 extra bytes per mark for an index
    // longer than the one-digit placeholder.
    std::size_t total = out.Length() + 4096 * doc.Tracks.size();
    for (const RenderedTrack& track : rendered) total += track.Text.size() + track.Marks.size() * 4;
    out.Reserve(total);
  } else {
    // A chunk is flushed only after it reaches chunkBytes, and the last bar may carry it past
    // that, hence the extra quarter.
    out.Reserve(chunkBytes + chunkBytes / 4);
  }
  for (std::size_t t = 0; t < doc.Tracks.size() && !stopped; ++t) {
    WriteTrackHeader(w, doc.Tracks[t], t);
    const RenderedTrack& bars = rendered[t];
    const std::vector<std::int32_t>& repeated = bars.Repeated;
    for (std::size_t b = 0; b < repeated.size() && !stopped; ++b) {
      // A repeated bar becomes a reference to its nearest earlier equal bar. Its replacements are
      // not added, since that bar's text was counted where it was written in full.
      if (repeated[b] >= 0) {
        w << "<TB=" << t << '\\' << b << '|' << repeated[b] << '>';
      } else {
        AppendWithBarIndex(out, bars, b);
        result.Replaced += bars.Replaced[b];
      }
      // Flushing happens only at bar boundaries, so chunks are about chunkBytes rather than exact.
      // Between flushes, checkSize enforces maxBytes after every bar. Without a sink, chunkBytes
      // is the largest size_t, so this flush never runs.
      if (out.Length() >= chunkBytes) flush();
      else checkSize();
    }
  }
  if (!stopped) {
    w << "\r\n";
    flush();
  }
  // tooLarge is tested first because checkSize sets stopped as well, and the size is the more
  // specific reason.
  if (tooLarge) {
    result.Reason = "the song is larger than a file can hold (" + std::to_string(maxBytes) + " bytes)";
    return;
  }
  if (stopped) {
    result.Reason = "the writing was stopped";
    return;
  }
  result.Ok = true;
}

}  // namespace

EncodeResult EncodeDocumentText(const Document& doc, std::size_t maxBytes) {
  EncodeResult result;
  clsAppend out;
  Encode(doc, result, out, nullptr, std::numeric_limits<std::size_t>::max(), maxBytes);
  // The text is moved out only on success, so a failed encode returns an empty Text.
  if (result.Ok) result.Text = out.TakeString();
  return result;
}

EncodeResult EncodeDocumentChunks(const Document& doc, const DocumentChunkSink& sink, std::size_t chunkBytes,
                                  std::size_t maxBytes) {
  EncodeResult result;
  clsAppend out;
  // A chunk size of 0 is taken as 1, which flushes after every bar.
  Encode(doc, result, out, &sink, std::max<std::size_t>(chunkBytes, 1), maxBytes);
  return result;
}

}  // namespace fl
