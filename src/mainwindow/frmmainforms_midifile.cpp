// frmMain: the windows of File > Import > MIDI, of the track import and of File > Export > MIDI.
#include "mainwindow/frmmainforms_midifile.h"

#include <memory>

#include "document/current.h"
#include "exchange/qt/kvex_frmexport.h"
#include "exchange/qt/kvex_frmmidiimport.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/playbacksettingsof.h"

namespace fl {

void RegisterMidiFileForms(frmMain& window) {
  window.Forms().Register("kvex_frmMIDIImport", [&window](QWidget& owner) {
    MIDIImportContext context{CurrentDocument, CurrentEdit, window.Ask(), [&window] { window.TrackChanged(); },
                              [&window] { window.DrawDocument(); }};
    auto form = std::make_unique<kvex_frmMIDIImport>(&owner, std::move(context));
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
  });
  window.Forms().Register("kvex_frmExport", [&window](QWidget& owner) {
    // The effects are exported with the settings in force when the file is written.
    ExportContext context{CurrentDocument, window.Ask(),
                          [&window] { return MidiExportSettingsOf(PlaybackSettingsOf(window.Options())); }};
    auto form = std::make_unique<kvex_frmExport>(&owner, std::move(context));
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Form_Load();
    return form;
  });
}

}  // namespace fl
