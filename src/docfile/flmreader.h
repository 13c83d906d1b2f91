#pragma once
// The document reader: a plain document text (already deciphered, header line checked) into a song
// that NewDocument made.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "docfile/readfailure.h"
#include "document/document.h"
#include "document/editstate.h"

namespace fl {

// For a text that is still arriving (being deciphered) while it is read: waits until at least need
// bytes of it are there, or all of it, and gives how many are.
using TextArrival = std::function<std::size_t(std::size_t need)>;

class DocumentReader {
 public:
  // Reads into doc, which the caller made with NewDocument; state is the fresh song's editing state
  // (ResizeBeats asks for a relayout through it).
  DocumentReader(Document& doc, EditState& state);

  // Splits the text at every '<' and gives each piece to its tag. Before the first piece it clears
  // the flags and texts that the file stores only when they are set. A failure is a ReadError;
  // PieceNumber() and CurrentTag() then name the piece. After a complete read the song is made whole
  // (Normalize). With an arrival, only the part of text that it says is there is looked at.
  void Read(std::string_view text, const TextArrival& arrival = {});

  // The field readers of the track-header and key tags. Each acts on the current piece only when it
  // begins with TagText.
  void ReadTrackFlags(std::string_view TagText);
  void ReadTrackProperties(std::string_view TagText);
  void ReadKeyFields(std::string_view TagText);

  std::int64_t PieceNumber() const { return pieceNumber_; }
  std::string_view CurrentTag() const { return CurrentTag_; }

 private:
  void ClearUnstoredDefaults();
  void Dispatch();
  void Normalize();

  // Fields of the current piece, from position start (0-based).
  class Fields;

  // Song header, sizing and bar information tags.
  void ReadSongText(std::string& field, std::size_t start);
  void ReadFont(FontInfo& font);
  void ReadTrackCount();
  void ReadBarCount();
  void ReadBeatCount();
  void ApplyBeatCounts();
  // Notes bar (t, b) as sized in the pending run; false when it is in the run already.
  bool JoinRun(std::int64_t t, std::int64_t b, const Bar& bar);
  void ReadBarFlag(TruthValue BarInfo::*flag, std::size_t start);
  void ReadRepeatCount();
  void ReadTimeSignature(bool denominator);

  // Track header tags.
  void ReadTrackFlag(TruthValue Track::*flag, std::size_t start);
  void ReadHeaderFlag(TruthValue TrackHeader::*flag, std::size_t start);
  void ReadLyric(int line);
  void ReadPercussion(int hitIndex);
  Track& PropertyTrack();

  // Bar, beat and note tags.
  void ReadRepeatedBar();
  void ReadDuration();
  void ReadGoto();
  void ReadDot();
  void ReadTuplet();
  void ReadTremoloBar();
  template <class Code>
  void ReadBeatCode(Code Beat::*field, std::size_t start);
  void ReadBeatText();
  void ReadChord();
  void ReadNoteFlag(TruthValue Note::*flag);
  void ReadNoteCode(std::int32_t Note::*field);
  void ReadFret();
  bool ReadPlainFret();
  void ReadTechnique();
  void ReadBend();
  void ReadGrace();
  void ReadTrill();

  Track& TrackAt(std::int64_t t);
  Bar& BarAt(std::int64_t t, std::int64_t b);
  [[gnu::always_inline]] Beat& BeatAt(std::int64_t t, std::int64_t b, std::int64_t k) {
    if (lastBeats_ != nullptr && t == lastTrack_ && b == lastBar_ && k >= 0 &&
        static_cast<std::size_t>(k) < lastBeats_->size()) [[likely]]
      return (*lastBeats_)[static_cast<std::size_t>(k)];
    return FindBeat(t, b, k);
  }
  // BeatAt for a beat that is not in the bar found last (or not there at all).
  Beat& FindBeat(std::int64_t t, std::int64_t b, std::int64_t k);
  // Forgets the bar that BeatAt found last: called wherever a tag may move, drop, resize or share a
  // beat list.
  void ForgetLastBar() { lastBeats_ = nullptr; }
  Note& NoteAt(Fields& f, char separatorAfterString);

  // Keeps the song within the reader's budget; both throw before anything grows.
  void CheckBars(std::size_t tracks, std::size_t barsPerTrack) const;
  void AddBeats(std::size_t removed, std::size_t added);
  // Refuses a count of things that the bytes after the current piece cannot hold, each taking at
  // least leastBytes of them; what names the things in the reason.
  void CheckRoom(std::size_t count, std::size_t leastBytes, const char* what) const;

  Document& doc_;
  EditState& state_;
  std::string_view CurrentTag_;
  std::int64_t pieceNumber_ = 0;
  std::size_t bytesAfterPiece_ = 0;  // of the whole text, behind the current piece

  // The beat list of the bar that BeatAt found last, already its own (unshared): the beat and note
  // tags of one bar follow each other, so most of them find their bar here.
  std::vector<Beat>* lastBeats_ = nullptr;
  std::int64_t lastTrack_ = -1, lastBar_ = -1;

  // The read cursor, moved by "<l:" and "<TB=".
  std::size_t curTrack_ = 0, curBar_ = 0, curBeat_ = 0;
  // Counters of the tags that carry no address.
  std::size_t propertyTrack_ = 0, denominatorBar_ = 0, numeratorBar_ = 0;
  // Sizes, for the budget.
  std::size_t barsPerTrackCap_ = 0;
  std::size_t totalBeats_ = 0;
  // Beat lists that "<µ" tags have sized but that are not made yet: a file sizes every bar in one
  // run of such tags, and the run is made at once (on several threads for a large song) before the
  // next other tag. Each bar is in the run once.
  struct BeatCount {
    const Bar* Owner;
    std::vector<Beat>* Beats;
    std::size_t Count;
  };
  std::vector<BeatCount> pendingCounts_;
  // The bars of the run, to find one that is sized twice. A writer sizes the bars in order, track
  // by track, and while the run keeps that order no bar can be in it twice; the set is filled only
  // once a run leaves it.
  std::int64_t pendingLastTrack_ = -1, pendingLastBar_ = -1;
  bool pendingInOrder_ = true;
  std::unordered_set<const Bar*> pendingBars_;
};

}  // namespace fl
