// The Go menu's commands on the song's go-to points, and the two import launchers of File > Import
// that bring material into the open song.
#include <algorithm>
#include <string>
#include <vector>

#include "editing/editcommands.h"

namespace fl {

void EditCommands::mnuGoGoTos_Click(std::int16_t Index) {
  if (Index < 0) return;
  // The jump goes by the item's caption: the items may be out of step with the song (after an
  // undo, say), and an index past the items finds the song's first point.
  const std::vector<std::string> captions = c_.Window.GotoItemCaptions();
  const bool first = static_cast<std::size_t>(Index) >= captions.size();
  const Document& doc = c_.Doc;
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    const Track& track = doc.Tracks[t];
    for (std::size_t b = 0; b < track.Bars.size(); ++b) {
      const std::vector<Beat>& beats = track.Bars[b].Beats();
      for (std::size_t k = 0; k < beats.size(); ++k) {
        const std::string& name = beats[k].GotoPoint;
        if (name.empty()) continue;
        if (!first && captions[static_cast<std::size_t>(Index)] != name) continue;
        EditState& e = c_.Edit;
        const auto target = static_cast<std::int16_t>(t);
        // The string stays, but a cursor never stands on a string the track does not have: a
        // fret typed there would sound without being shown.
        if (target != e.CursorTrack) {
          const int strings = std::clamp<int>(track.Header.StringCount, 1, kMaxStrings);
          if (e.CursorString >= strings) e.CursorString = static_cast<std::int16_t>(strings - 1);
        }
        e.CursorBar = static_cast<std::int16_t>(b);
        e.CursorTrack = target;
        e.CursorBeat = static_cast<std::int16_t>(k);
        e.RelayoutNeeded = 1;
        Redraw();
        return;
      }
    }
  }
}

void EditCommands::mnuGoAddGotoPoint_Click() { RunDialog(EditDialog::AddGotoPoint); }
void EditCommands::mnuGoShowPoints_Click() { RunDialog(EditDialog::GotoPoints); }

// The import windows import, lay the view out and redraw by themselves.
void EditCommands::mnuImportMIDITrack_Click() { RunDialog(EditDialog::MidiTrackImport); }
void EditCommands::mnuImportTabFromWeb_Click() { RunDialog(EditDialog::WebTabImport); }

}  // namespace fl
