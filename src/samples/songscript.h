#pragma once
// A small text form for writing the sample songs by hand, one bar of one track at a time.
//
// A bar is a list of beats separated by blanks. A beat is its length, then ':' and its notes:
//   length   w h q e s t (whole .. thirty-second), then '.' for dotted and/or '3' for a triplet
//   notes    "r" for a rest, or notes joined by '+'. A note is "string/fret" (string 0 the highest;
//            on a percussion track the fret is the hit symbol, "4/o"), followed by any of
//              b  a whole-step bend      h  hammer-on / pull-off to the next note
//              s  legato slide           *  natural harmonic
//              ~  let ring               >  accent
//   then     "\"syllable" for the first lyric line, "{text}" for the beat's text ("{t=90}" changes
//            the tempo), "[C]" for a chord name over the beat.
// So "q.:1/5b\"love" is a dotted quarter on string 1, fret 5, bent a whole step, sung "love".
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"

namespace fl::samples {

class SongScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptedBeat {
  Beat Value;
  std::string Syllable;  // empty: no syllable on this beat
};

// The beats of one bar. Throws SongScriptError naming the token it could not read.
std::vector<ScriptedBeat> ParseBar(std::string_view text);

// Builds a song of several tracks bar by bar. Every track gets the same bars; a bar not written for
// a track stays a whole rest of the bar's length.
class SongScript {
 public:
  // A new song as the program makes one, its one track renamed; tempo and title set.
  SongScript(const std::string& title, const std::string& author, float tempo);

  // Tracks after the first: a guitar track (as Track > Add Track makes one), a four-string bass
  // (E A D G, written an octave up as bass parts are, played an octave down) or a drum track.
  int AddGuitar(const std::string& name, std::int16_t instrument, const std::string& instrumentName);
  int AddBass(const std::string& name);
  int AddDrums(const std::string& name);
  // The first track, the one the song starts with.
  void SetupFirstGuitar(const std::string& name, std::int16_t instrument, const std::string& instrumentName);

  // Appends a bar (to every track) of the given time signature; returns its index.
  int AddBar(int numerator, int denominator);
  // Fills bar `bar` of `track` from the text form; its syllables go to the track's first lyric line.
  void Write(int track, int bar, std::string_view text);
  // The key of every bar of a pitched track: -7..7 major, or a minor key by its sharps and flats.
  void SetKey(int track, int sharps, bool minor);

  BarInfo& Marks(int bar);
  Document& Song() { return doc_; }
  // The song with the lyrics joined into their lines; a bar a track never got stays a rest.
  Document Finish();

 private:
  void FillRests();
  Document doc_;
  bool started_ = false;  // the new song's one bar is the first bar
  std::vector<std::vector<std::vector<std::string>>> syllables_;  // track, bar, beat
  std::vector<std::vector<bool>> written_;                         // track, bar
};

}  // namespace fl::samples
