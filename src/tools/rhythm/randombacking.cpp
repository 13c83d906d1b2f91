/*
 * Holds the Music Generator's rules without any widget. Form_Load sets both bar fields to the
 * cursor bar, fills the filtered library list and picks a random pattern. The arrow buttons copy a
 * library name into the pool or remove one from it. OK checks the cursor track and the library
 * list, then GenerateBackingTrack validates the bar range, asks before writing several bars and
 * writes them inside ChangeSong, drawing each chord from the pool through PickRandomChord.
 * LastChord carries over between draws, also from one run to the next.
 */
#include "tools/rhythm/randombacking.h"

#include <cmath>
#include <limits>
#include <set>

#include "document/numbers.h"
#include "document/songchange.h"
#include "document/songlists.h"
#include "document/truth.h"

namespace fl {

// Pattern is declared before s_, so it is built from services before they are moved into s_;
// swapping the two members would hand Pattern moved-from callbacks.
RandomBacking::RandomBacking(RandomBackingServices services)
    : Pattern(PatternEditorServices{services.Ask, services.Texts, services.Strip, services.FocusStrip,
                                    services.RhythmFile}),
      s_(std::move(services)) {}

void RandomBacking::Form_Load() {
  // The cursor bar is counted from 0 and the fields from 1: cursor bar 4 puts "5" in both fields.
  txtFromBar = txtToBar = std::to_string(s_.Edit.CursorBar + 1);
  FillLibraryList();
  Pattern.LoadRhythmList();
  if (!Pattern.lstRhythms.empty()) {
    // With patterns present one is chosen at random; with none the empty strip is still drawn.
    Pattern.lstRhythms_Click(RandomIndex(s_.Random, static_cast<int>(Pattern.lstRhythms.size())));
  } else {
    Pattern.DrawPattern();
  }
}

void RandomBacking::FillLibraryList() {
  lstChords.clear();
  lstChordsIndex = -1;
  for (const std::string& name : s_.ChordLibrary()) {
    // A case-sensitive substring match; an empty filter keeps every library name.
    if (name.find(Text2) != std::string::npos) lstChords.push_back(name);
  }
}

void RandomBacking::Text2_Change(const std::string& text) {
  Text2 = text;
  FillLibraryList();
}

void RandomBacking::Command3_Click() {
  if (lstChords.empty()) return;
  // An unselected or stale row adds the first name; the pool takes duplicates, so a name added
  // twice is drawn twice as often.
  if (lstChordsIndex < 0 || static_cast<std::size_t>(lstChordsIndex) >= lstChords.size()) lstChordsIndex = 0;
  lstTrueChords.push_back(lstChords[static_cast<std::size_t>(lstChordsIndex)]);
}

void RandomBacking::Command4_Click() {
  if (lstTrueChords.empty()) return;
  if (lstTrueChordsIndex < 0 || static_cast<std::size_t>(lstTrueChordsIndex) >= lstTrueChords.size()) {
    lstTrueChordsIndex = 0;
  }
  // An unselected row removes the first entry; the selection is then cleared since the rows moved.
  lstTrueChords.erase(lstTrueChords.begin() + lstTrueChordsIndex);
  lstTrueChordsIndex = -1;
}

void RandomBacking::Refuse(const std::string& text) {
  s_.Ask.message(text, s_.Texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
}

bool RandomBacking::Command1_Click() {
  const auto track = static_cast<std::size_t>(s_.Edit.CursorTrack);
  // A cursor track outside the song is not refused here; GenerateBackingTrack returns false for it
  // without a message.
  if (track < s_.Doc.Tracks.size() && IsTrue(s_.Doc.Tracks[track].IsPercussion)) {
    Refuse(s_.Texts.str_BadTrackType);
    return false;
  }
  // The filtered library list must be non-empty, even when the pool already holds chords.
  if (lstChords.empty()) {
    Refuse(s_.Texts.str_NeedChordsFirst);
    return false;
  }
  return GenerateBackingTrack();
}

ChordReadResult RandomBacking::LoadChordFile(const std::string& FileName) const {
  return LoadChord(s_.ChordFolder, FileName);
}

bool RandomBacking::PickRandomChord(ChordRecord& chord, std::string& error) {
  // The set counts distinct names, which decides whether LastChord is excluded.
  const std::set<std::string> names(lstTrueChords.begin(), lstTrueChords.end());
  // Drawing among the entries of the other names gives each of them the chance that drawing again
  // until another name comes would give it.
  std::vector<const std::string*> candidates;
  // Example: pool A, A, B with A last gives candidates B only; with B last it gives both A
  // entries, each at 1/2. A pool of one distinct name keeps all its entries.
  for (const std::string& name : lstTrueChords) {
    if (names.size() < 2 || name != LastChord) candidates.push_back(&name);
  }
  // Only an empty pool leaves no candidate.
  if (candidates.empty()) {
    error = "no chord to draw";
    return false;
  }
  const std::string name = *candidates[static_cast<std::size_t>(RandomIndex(s_.Random, static_cast<int>(candidates.size())))];
  // LastChord is set before the file is read, so a chord whose file fails still counts as the last
  // drawn.
  LastChord = name;
  ChordReadResult read = LoadChordFile(name);
  if (read.Error) {
    error = "\"" + name + "\": " + *read.Error;
    return false;
  }
  chord = read.Chord;
  return true;
}

bool RandomBacking::GenerateBackingTrack() {
  if (lstTrueChords.empty()) {
    Refuse(s_.Texts.str_PleaseSelectChord);
    return false;
  }
  const auto track = static_cast<std::int16_t>(s_.Edit.CursorTrack);
  // A cursor track outside the song ends the run silently.
  if (track < 0 || static_cast<std::size_t>(track) >= s_.Doc.Tracks.size()) return false;
  const double bars = static_cast<double>(s_.Doc.Tracks[static_cast<std::size_t>(track)].Bars.size());
  const std::optional<double> from = ParseNumber(txtFromBar);
  const std::optional<double> to = ParseNumber(txtToBar);
  // A bar is a whole number: a fraction would be confirmed as typed and then rounded to another bar.
  const auto whole = [](double v) { return std::floor(v) == v; };
  // Example with 8 bars: "3" to "2", "2.5", "0" or "9" are each refused.
  if (!from || !to || !whole(*from) || !whole(*to) || *from < 1 || *to < 1 || *from > bars || *to > bars ||
      *from > *to) {
    Refuse(s_.Texts.str_BadData);
    return false;
  }
  // The texts are compared, not the numbers, so "3" and "03" still ask for confirmation.
  if (txtFromBar != txtToBar) {
    const std::string question = s_.Texts.str_dataWillBeLost1 + " " + txtFromBar + " " + s_.Texts.str_dataWillBeLost2 +
                                 " " + txtToBar + " " + s_.Texts.str_dataWillBeLost3;
    if (s_.Ask.message(question, s_.Texts.str_ConfirmationRequired, PromptButtons::YesNo, PromptIcon::Question) ==
        PromptAnswer::No) {
      return false;
    }
  }
  // Converts to bar indexes from 0: "3" becomes 2.
  const std::optional<std::int16_t> first = RoundToInt16(*from - 1);
  const std::optional<std::int16_t> last = RoundToInt16(*to - 1);
  if (!first || !last) {
    Refuse(s_.Texts.str_BadData);
    return false;
  }

  std::string error;
  // A run that cannot finish leaves the song as it was: the bars it cleared and half wrote are put
  // back. The pool can be mended and the run made again.
  ChangeSong(
      SongChangeTarget{s_.Doc, s_.Edit, s_.StoreUndoStep, s_.DrawDocument, {}},
      [&] {
        error = WriteBackingBars(
            s_.Doc, s_.Edit, track, *first, *last, Pattern.Pattern(), Mode,
            [this](ChordRecord& chord, std::string& why) { return PickRandomChord(chord, why); }, s_.Random);
        return error.empty() ? SongChanged::Yes : SongChanged::Failed;
      },
      {.MayFail = true});
  // The error is shown only after ChangeSong has finished and put the song back.
  if (!error.empty()) {
    Refuse(error);
    return false;
  }
  return true;
}

}  // namespace fl
