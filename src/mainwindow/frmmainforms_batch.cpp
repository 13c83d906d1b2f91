// frmMain: the window of File > Batch Conversion.
#include "mainwindow/frmmainforms_batch.h"

#include <memory>

#include "document/current.h"
#include "exchange/qt/kvex_frmbatchconvert.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmmainforms_texttab.h"
#include "mainwindow/playbacksettingsof.h"

namespace fl {

void RegisterBatchForms(frmMain& window, const SettingsStore& store) {
  window.Forms().Register("kvex_frmBatchConvert", [&window, &store](QWidget& owner) {
    // The batch converts on songs of its own: the open song is not handed to it.
    BatchConvertContext context{window.Ask(), [&window, &store] {
                                  return BatchContext{store,
                                                      DefaultHeaderFontName,
                                                      DefaultHeaderFontSize,
                                                      TextExportOptionsOf(window, store),
                                                      MidiExportSettingsOf(PlaybackSettingsOf(window.Options())),
                                                      {}};
                                }};
    auto form = std::make_unique<kvex_frmBatchConvert>(&owner, std::move(context));
    // Every opening starts from the design values.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Form_Load();
    return form;
  });
}

}  // namespace fl
