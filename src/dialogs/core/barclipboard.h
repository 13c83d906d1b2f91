#pragma once
// The program's own clipboard of whole bars, and the cut, copy and paste of the Bar menu's window.
//
// A copy takes the ticked bars of every track of the song; a cut takes the same copy and then
// removes the ticked bars from the ticked tracks only; a paste inserts the clipboard's bars, one or
// more times, into the ticked tracks at a bar. The per-bar records (BarInfos: time signatures,
// repeats, coda marks) never move: they stay with the bar indexes, and the list only grows or
// shrinks at its end.
//
// The system clipboard plays no part. The clipboard holds values: later edits of the song leave it
// as it is, and one cut or copy can be pasted any number of times, into any song.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "dialogs/core/choicelists.h"
#include "document/document.h"
#include "document/editstate.h"

namespace fl {

struct BarClipboardStore {
  // One element per track of the song at the last cut or copy, by track index. Only Bars (copies
  // of the chosen bars, in bar order, packed from 0; the same number in every element) and
  // IsPercussion are set.
  std::vector<Track> BarClipboard;
  // Set by every cut or copy that passed its checks; never cleared.
  bool BarClipboardFull = false;
};

// The checks of a cut, in the order they are made; nothing changes before all have passed.
enum class CutRefusal : std::uint8_t {
  None,
  NoBar,     // no bar ticked
  NoTrack,   // no track ticked
  EveryBar,  // every bar ticked, whatever tracks are
};

// The ticked bars (one flag per bar of the song) of every track into the clipboard; sets
// BarClipboardFull and RelayoutNeeded. Refused (nothing changes, false) when no bar is ticked.
bool CopyBars(const Document& doc, EditState& edit, const Ticks& bars, BarClipboardStore& clip);

CutRefusal CheckCut(const Ticks& bars, const Ticks& tracks);
// The copy, then the ticked bars out of the ticked tracks. A track that loses bars keeps its bar
// count, with empty one-beat bars at its end, unless every track is ticked: then the song is
// shorter by the bars cut, and BarInfos by as many entries at its end. The cursor bar stays within
// the song.
CutRefusal CutBars(Document& doc, EditState& edit, const Ticks& bars, const Ticks& tracks, BarClipboardStore& clip);

// The number of pastings a text asks for: a number other than 0, rounded to the nearest whole
// number (a half to the even neighbour). None for a text that is no number, 0, or a count beyond
// the 16-bit range. A count that rounds to 0 or less is a number, which PasteBars refuses.
std::optional<std::int16_t> ReadPastings(std::string_view text);

enum class PasteRefusal : std::uint8_t {
  None,
  Empty,            // nothing was ever cut or copied
  InvalidPastings,  // the count below 1 (or a song past 32768 bars)
  NoTrack,          // no ticked track has bars on the clipboard (none ticked, or only tracks added after the copy)
};

struct PasteChoice {
  Ticks Tracks;           // the tracks pasted into
  bool After = false;     // after the cursor bar, else before it
  std::int16_t Pastings;  // from ReadPastings
};

// Pastes the clipboard Pastings times at the cursor bar (or after it): each pass adds as many bars
// to the end of every track and of BarInfos as the clipboard holds, then in each ticked track moves
// the bars from the paste position up and copies the clipboard track of the same index into the
// gap. A ticked track of the other kind (percussion or not) than its clipboard track is left as it
// is in that pass, and WrongTrackType is told so; a ticked track that the clipboard has no element
// for (a track added after the copy) only gains the empty bars at its end, without a word. The
// cursor bar stays within the song. Every refusal comes before anything changes; so does a paste
// whose every ticked track is of the other kind, which WrongTrackType is told once.
PasteRefusal PasteBars(Document& doc, EditState& edit, const PasteChoice& choice, const BarClipboardStore& clip,
                       const std::function<void()>& WrongTrackType);

}  // namespace fl
