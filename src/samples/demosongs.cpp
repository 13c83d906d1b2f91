#include "samples/demosongs.h"

#include <algorithm>
#include <array>
#include <map>

#include "document/barlength.h"
#include "samples/songscript.h"

namespace fl::samples {
namespace {

// Bass: root and fifth of a chord, on the four strings G D A E (0 .. 3).
struct BassChord {
  const char* Root;
  const char* Fifth;
};
const std::map<std::string, BassChord>& BassChords() {
  static const std::map<std::string, BassChord> chords = {
      {"C", {"2/3", "3/3"}},  {"C7", {"2/3", "3/3"}}, {"F", {"3/1", "2/3"}}, {"G", {"3/3", "2/5"}},
      {"G7", {"3/3", "2/5"}}, {"Am", {"2/0", "3/0"}}, {"D", {"1/0", "2/0"}}, {"E", {"3/0", "2/2"}},
      {"Em", {"3/0", "2/2"}},
  };
  return chords;
}

std::string BassRootFifth(const std::string& chord, const char* rootLength, const char* fifthLength, int pairs) {
  const BassChord& c = BassChords().at(chord);
  std::string bar;
  for (int i = 0; i < pairs; ++i) {
    bar += std::string(rootLength) + ":" + c.Root + " " + fifthLength + ":" + c.Fifth + " ";
  }
  return bar;
}

// A rock beat in eighths: closed high-hat throughout, bass drum on 1 and 3, snare on 2 and 4; a
// crash on the first beat when asked.
std::string RockBeat(bool crash) {
  std::string bar = crash ? "e:0/X+4/o " : "e:0/x+4/o ";
  bar += "e:0/x e:0/x+1/o e:0/x e:0/x+4/o e:0/x e:0/x+1/o e:0/x";
  return bar;
}

}  // namespace

Document DemoSaints() {
  SongScript s("When the Saints Go Marching In", "Traditional", 112);
  s.SetupFirstGuitar("Melody", 27, "E. Guitar (Clean)");
  const int bass = s.AddBass("Bass");
  const int drums = s.AddDrums("Drums");
  const int melody = 0;
  // Bar by bar: the melody, and the chord the bass plays.
  const std::array<std::pair<const char*, const char*>, 19> bars = {{
      {"q:r q:1/1\"Oh[C] q:0/0\"when q:0/1\"the", "C"},
      {"w:0/3\"saints", "C"},
      {"q:r q:1/1\"go q:0/0\"march- q:0/1\"ing", "C"},
      {"w:0/3\"in,", "C"},
      {"q:r q:1/1\"Oh q:0/0\"when q:0/1\"the", "C"},
      {"h:1/8s\"saints h:1/5\"go", "C"},
      {"h:1/1\"march- h:0/0\"ing", "C"},
      {"w:2/5b\"in,[G7]", "G7"},
      {"q:r[C] q:0/0\"Oh q:0/0\"Lord, q:1/3\"I", "C"},
      {"h.:1/1\"want[C7] q:1/1\"to", "C7"},
      {"h:0/0\"be[F] q:0/3\"in q:0/3\"that", "F"},
      {"h:0/3\"num- h:0/1\"ber,", "F"},
      {"q:r[C] q:1/1\"Oh q:0/0\"when q:0/1\"the", "C"},
      {"h:0/3\"saints h:0/0\"go", "C"},
      {"h:1/1h\"march-[G7] h:1/3\"ing", "G7"},
      {"w:1/1\"in.[C]", "C"},
      {"q:1/1{t=88}\"Oh q:0/0\"when q:0/1\"the q:0/3\"saints", "C"},
      {"h:1/1h\"march-[G7] h:1/3\"ing", "G7"},
      {"w:1/1~+2/0~+3/2~+4/3~\"in![C]", "C"},
  }};
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const int bar = s.AddBar(4, 4);
    s.Write(melody, bar, bars[b].first);
    if (b == 0) {
      s.Write(drums, bar, "q:0/x q:0/x q:0/x q:0/x");  // the count-in on the high-hat
      continue;
    }
    if (b + 1 == bars.size()) {
      s.Write(bass, bar, "w:2/3");
      s.Write(drums, bar, "w:0/X+4/o");
      continue;
    }
    s.Write(bass, bar, BassRootFifth(bars[b].second, "q", "q", 2));
    s.Write(drums, bar, RockBeat(b == 1 || b == 8 || b == 16));
  }
  // The second half plays twice.
  s.Marks(8).RepeatOpen = kTrue;
  s.Marks(15).RepeatCount = 1;
  for (int t : {melody, bass}) s.SetKey(t, 0, false);
  return s.Finish();
}

Document DemoRisingSun() {
  SongScript s("House of the Rising Sun", "Traditional", 76);
  s.SetupFirstGuitar("Guitar", 25, "A. Guitar (Steel)");
  const int bass = s.AddBass("Bass");
  const int drums = s.AddDrums("Drums");
  const std::map<std::string, std::string> arpeggios = {
      {"Am", "e:4/0 e:3/2 e:2/2 e:1/1 e:0/0 e:1/1"}, {"C", "e:4/3 e:3/2 e:2/0 e:1/1 e:0/0 e:1/1"},
      {"D", "e:3/0 e:2/2 e:1/3 e:0/2 e:1/3 e:2/2"},  {"F", "e:3/3 e:2/2 e:1/1 e:0/1 e:1/1 e:2/2"},
      {"E", "e:5/0 e:4/2 e:3/2 e:2/1 e:1/0 e:2/1"},
      // The G# of the E chord hammered on from the open G string.
      {"E hammer", "e:5/0 e:4/2 e:3/2 e:2/0h e:2/1 e:1/0"},
  };
  const std::array<const char*, 16> chords = {"Am", "C", "D", "F", "Am", "C", "E", "E hammer",
                                              "Am", "C", "D", "F", "Am", "E", "Am", "Am"};
  for (std::size_t b = 0; b < chords.size(); ++b) {
    const int bar = s.AddBar(6, 8);
    std::string chord = chords[b];
    std::string arpeggio = arpeggios.at(chord);
    const std::string name = chord.substr(0, chord.find(' '));
    if (b == 0 || chords[b - 1] != chord) arpeggio.insert(arpeggio.find(' '), "[" + name + "]");
    s.Write(0, bar, arpeggio);
    s.Write(bass, bar, BassRootFifth(name, "q.", "q.", 1));
    s.Write(drums, bar, std::string(b == 0 ? "e:0/X+4/o" : "e:0/x+4/o") + " e:0/x e:0/x e:0/x+1/o e:0/x e:0/x");
  }
  s.Marks(0).RepeatOpen = kTrue;
  s.Marks(15).RepeatCount = 1;
  // The ending, slower: harmonics over the twelfth fret, then the chord ringing.
  int bar = s.AddBar(6, 8);
  s.Write(0, bar, "q.:5/12*+4/12*{t=60} q.:0/12*");
  s.Write(bass, bar, "h.:2/0");
  s.Write(drums, bar, "q.:0/r+4/o q.:0/r");
  bar = s.AddBar(6, 8);
  s.Write(0, bar, "h.:4/0~+3/2~+2/2~+1/1~+0/0~[Am]");
  s.Write(bass, bar, "h.:2/0");
  s.Write(drums, bar, "h.:0/X+4/o");
  for (int t : {0, bass}) s.SetKey(t, 0, true);
  return s.Finish();
}

Document DemoGreensleeves() {
  SongScript s("Greensleeves", "Traditional", 100);
  s.SetupFirstGuitar("Melody", 24, "A. Guitar (Nylon)");
  const int bass = s.AddBass("Bass");
  const int drums = s.AddDrums("Drums");
  const std::array<std::pair<const char*, const char*>, 18> bars = {{
      {"h:r q:2/2\"A-", ""},
      {"h:1/1h\"las,[Am] q:1/3\"my", "Am"},
      {"q.:0/0\"love,[C] e:0/1h q:0/0\"you", "C"},
      {"h:1/3\"do[G] q:1/0\"me", "G"},
      {"q.:3/5s\"wrong,[Em] e:3/7\"to q:1/0\"cast", "Em"},
      {"h:1/1\"me[Am] q:2/2\"off", "Am"},
      {"q.:2/2\"dis-[E] e:2/1 q:2/2\"cour-", "E"},
      {"h:2/2b\"teous- q:2/1", "E"},
      {"h:3/2\"ly.[Am] q:2/2\"For", "Am"},
      {"h:1/1\"I[Am] q:1/3\"have", "Am"},
      {"q.:0/0\"loved[C] e:0/1h q:0/0\"you", "C"},
      {"h:1/3\"well[G] q:1/0\"and", "G"},
      {"q.:2/0\"long,[Em] e:2/2\"de- q:1/0\"light-", "Em"},
      {"q.:1/1\"ing[Am] e:1/0\"in q:2/2\"your", "Am"},
      {"q.:2/1\"com-[E] e:3/4\"pa- q:2/1", "E"},
      {"h:2/2\"ny.[Am] q:2/2\"A-", "Am"},
      {"h.:2/2{t=80}\"ny.[Am]", "Am"},
      {"h.:4/12*~+5/12*~+0/12*~", "Am"},
  }};
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const int bar = s.AddBar(3, 4);
    s.Write(0, bar, bars[b].first);
    const std::string chord = bars[b].second;
    if (chord.empty()) {
      s.Write(drums, bar, "h:r q:0/r");
      continue;
    }
    if (b + 1 == bars.size()) {
      s.Write(bass, bar, "h.:2/0");
      s.Write(drums, bar, "h.:0/X+4/o");
      continue;
    }
    s.Write(bass, bar, BassRootFifth(chord, "h", "q", 1));
    s.Write(drums, bar, "q:0/r+4/o q:0/r q:0/r+1/o");
  }
  // Sign at the verse, the jump back at its end, and the way out to the coda on the second time.
  s.Marks(1).Segno = kTrue;
  s.Marks(14).ToCoda = kTrue;
  s.Marks(15).DSAlCoda = kTrue;
  s.Marks(16).Coda = kTrue;
  for (int t : {0, bass}) s.SetKey(t, 0, true);
  return s.Finish();
}

Document FurElise() {
  SongScript s("Fur Elise", "Ludwig van Beethoven", 100);
  s.SetupFirstGuitar("Guitar", 24, "A. Guitar (Nylon)");
  const std::array<const char*, 8> theme = {
      "s:0/0 s:1/4 s:0/0 s:1/0 s:1/3 s:1/1",  // E D# E B D C
      "e:2/2 s:r s:4/3 s:3/2 s:2/2",          // A, C E A
      "e:1/0 s:r s:3/2 s:2/1 s:1/0",          // B, E G# B
      "e:1/1 s:r s:3/2 s:0/0 s:1/4",          // C, E E D#
      "s:0/0 s:1/4 s:0/0 s:1/0 s:1/3 s:1/1",
      "e:2/2 s:r s:4/3 s:3/2 s:2/2",
      "e:1/0 s:r s:3/2 s:1/1 s:1/0",          // B, E C B
      "",                                     // A, and the upbeat or the end
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t b = 0; b < theme.size(); ++b) {
      std::string bar = theme[b];
      // The first time the theme turns back to its upbeat; the second time it ends on the A.
      if (b + 1 == theme.size()) bar = pass == 0 ? "q:2/2 s:0/0 s:1/4" : "q:2/2 e:r";
      s.Write(0, s.AddBar(3, 8), bar);
    }
  }
  s.SetKey(0, 0, true);
  return s.Finish();
}

std::string FurEliseTextTab(const Document& song) {
  static constexpr std::array<const char*, 6> kLabels = {"e", "B", "G", "D", "A", "E"};
  constexpr std::size_t kBarsPerBlock = 4;
  std::string out;
  out += "Title: " + song.Info.Title + "\r\n";
  out += "Artist: " + song.Info.Author + "\r\n";
  out += "Transcribed by: the Fretloom samples\r\n";
  out += "Tuning: standard (E A D G B e)\r\n";
  // No header line may read as a staff line: "3/8" would import as frets 3 and 8.
  out += "Time: 3 eighths to the bar, a dash for every sixteenth\r\n\r\n\r\n";
  const Track& track = song.Tracks.at(0);
  for (std::size_t first = 0; first < track.Bars.size(); first += kBarsPerBlock) {
    std::array<std::string, 6> lines;
    for (std::size_t s = 0; s < lines.size(); ++s) lines[s] = std::string(kLabels[s]) + "|";
    for (std::size_t b = first; b < std::min(first + kBarsPerBlock, track.Bars.size()); ++b) {
      for (const Beat& beat : track.Bars[b].Beats()) {
        // A dash for each sixteenth of the beat, then the note's column: the importer takes a
        // note's length from the blank columns before it, and a rest's dashes go to the next note.
        const std::size_t dashes = static_cast<std::size_t>(std::max(1.0, BeatLength(beat) / 4));
        const bool rest = std::all_of(beat.Notes.begin(), beat.Notes.end(), [](const Note& n) { return n.Fret.empty(); });
        for (std::size_t s = 0; s < lines.size(); ++s) {
          lines[s] += std::string(dashes, '-');
          if (!rest) lines[s] += beat.Notes[s].Fret.empty() ? std::string("-") : beat.Notes[s].Fret;
        }
      }
      for (std::string& line : lines) line += "-|";
    }
    for (std::string& line : lines) out += line + "\r\n";
    out += "\r\n\r\n";
  }
  return out;
}

}  // namespace fl::samples
