// frmMain: the window of File > Import > MIDI and of the track import. The export window, with its
// MIDI panel, is registered with the print windows (frmmainforms_print.cpp).
#include "mainwindow/frmmainforms_midifile.h"

#include <memory>
#include <utility>

#include "document/current.h"
#include "exchange/qt/kvex_frmmidiimport.h"
#include "mainwindow/frmmain.h"

namespace fl {

void RegisterMidiFileForms(frmMain& window) {
  window.Forms().Register("kvex_frmMIDIImport", [&window](QWidget& owner) {
    MIDIImportContext context{CurrentDocument,
                              CurrentEdit,
                              window.Ask(),
                              [&window] { window.TrackChanged(); },
                              [&window] { window.DrawDocument(); },
                              [&window](Document& fresh, EditState& state) { window.Commands().MakeNewSong(fresh, state); },
                              [&window](Document&& fresh, const EditState& state) {
                                window.Commands().TakeNewSong(std::move(fresh), state);
                              }};
    auto form = std::make_unique<kvex_frmMIDIImport>(&owner, std::move(context));
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
  });
}

}  // namespace fl
