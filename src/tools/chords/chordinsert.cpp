/*
 * Puts a library chord into the open song at the cursor's beat and then plays that beat.
 * AddChordToSong runs the write inside ChangeSong, handing it the host's lock check and, when undo
 * levels are kept, the host's undo store. Only after a change does it sound the beat, arm the stop
 * timer for the beat's length, redraw and refocus, in that order.
 */
#include "tools/chords/chordinsert.h"

#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <utility>

#include "document/songchange.h"
#include "document/truth.h"
#include "tools/chords/chordeditorrules.h"
#include "playback/engine.h"
#include "playback/playqueries.h"

namespace fl {

void WriteChordDiagram(Beat& beat, const ChordRecord& Chord, const std::string& Name) {
  beat.HasChord = kTrue;
  ChordDiagram& d = beat.Chord.mut();
  d.Barre = ToTruth(Chord.Barre);
  d.MinFret = Chord.MinFret;
  d.StringCount = Chord.StringCount;
  d.OpenNotes = Chord.OpenNotes;
  d.Frets = Chord.Frets;
  // The record holds fingers as numbers; the diagram holds them as texts.
  for (std::size_t i = 0; i < d.Fingers.size(); ++i) d.Fingers[i] = std::to_string(Chord.Fingers[i]);
  d.Name = Name;
}

void WriteChordNotes(Beat& beat, const ChordRecord& Chord) {
  // A chord file's frets count from its MinFret; the song's from the nut, as the editor shows them.
  for (std::size_t i = 0; i < beat.Notes.size() && i < Chord.Frets.size(); ++i) {
    // A note past the chord's frets, or a fret past the beat's notes, is left alone.
    beat.Notes[i].Fret = EditorFretText(Chord, static_cast<int>(i));
  }
}

std::int32_t ChordAuditionMs(double Tempo, const Beat& beat) {
  const double tempo = Tempo > 0 ? Tempo : 120.0;
  // 3750 / tempo is the length of one sixty-fourth in milliseconds: at tempo 120, a quarter of 16
  // sixty-fourths lasts 31.25 × 16 = 500 ms.
  const double ms = 3750.0 / tempo *
                    GetNumOf64ths(beat.Duration, beat.TupletKind, IsTrue(beat.IsTuplet), IsTrue(beat.Dotted));
  constexpr double kLongest = 0x3FFFFFFF;
  // Written as !(ms < cap) so that NaN also gets the cap instead of reaching the cast.
  if (!(ms < kLongest)) return static_cast<std::int32_t>(kLongest);
  return static_cast<std::int32_t>(std::nearbyint(ms));
}

namespace chordinsert_detail {

Beat* BeatAtCursor(Document& doc, const EditState& e) {
  if (e.CursorTrack < 0 || static_cast<std::size_t>(e.CursorTrack) >= doc.Tracks.size()) return nullptr;
  Track& track = doc.Tracks[static_cast<std::size_t>(e.CursorTrack)];
  if (e.CursorBar < 0 || static_cast<std::size_t>(e.CursorBar) >= track.Bars.size()) return nullptr;
  const Bar& shared = track.Bars[static_cast<std::size_t>(e.CursorBar)];
  // Asked read-only first, so that a cursor past the end unshares no bar.
  if (e.CursorBeat < 0 || static_cast<std::size_t>(e.CursorBeat) >= std::as_const(shared).Beats().size()) {
    return nullptr;
  }
  return &track.Bars[static_cast<std::size_t>(e.CursorBar)].Beats()[static_cast<std::size_t>(e.CursorBeat)];
}

}  // namespace chordinsert_detail

bool AddChordToSong(ChordSongHost& host, ChordAddKind kind, const ChordRecord& Chord, const std::string& Name) {
  Document& doc = host.Song();
  EditState& e = host.Cursor();
  std::function<void(UndoRecord)> store;
  // With no undo levels, store stays empty and no undo step is passed on.
  if (host.UndoLevels() > 0) store = [&host](UndoRecord step) { host.StoreUndoStep(std::move(step)); };
  const SongChangeTarget song{doc, e, std::move(store), {}, [&host] { return host.PasswordCorrect(); }};
  Beat* written = nullptr;
  // The beat is heard before the view is drawn.
  const bool added = ChangeSong(
      song,
      [&] {
        if (e.CursorTrack < 0 || static_cast<std::size_t>(e.CursorTrack) >= doc.Tracks.size()) {
          return SongChanged::Refused;
        }
        if (IsTrue(doc.Tracks[static_cast<std::size_t>(e.CursorTrack)].IsPercussion)) return SongChanged::Refused;
        written = chordinsert_detail::BeatAtCursor(doc, e);
        if (written == nullptr) return SongChanged::Refused;
        if (kind == ChordAddKind::Diagram) {
          WriteChordDiagram(*written, Chord, Name);
        } else {
          WriteChordNotes(*written, Chord);
        }
        return SongChanged::Yes;
      },
      {.Redraw = false});
  if (!added) return false;
  const Beat& beat = *written;

  // The stop timer is disarmed before the audition and armed after it, whether or not the audition
  // throws.
  host.CancelAuditionStop();
  try {
    host.AuditionBeat(e.CursorTrack, e.CursorBar, e.CursorBeat);
  } catch (const std::exception&) {
    // A failed audition is not reported: the chord is in the song.
  }
  host.StopAuditionAfter(ChordAuditionMs(doc.Info.Tempo, beat));
  host.DrawDocument();
  try {
    host.FocusDocument();
  } catch (const std::exception&) {
  }
  // Reached only after a change, so the manager can only close when the song was changed.
  return host.HideChordManagerAfterAdd();
}

}  // namespace fl
