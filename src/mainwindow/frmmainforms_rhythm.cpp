// frmMain: the rhythm tools and what they ask of the main window.
#include "mainwindow/frmmainforms_rhythm.h"

#include <memory>

#include "mainwindow/frmmain.h"
#include "playback/engine.h"
#include "document/current.h"
#include "tools/metronome/qt/frmmetronome.h"
#include "tools/rhythm/qt/frm_batchdrumimport.h"
#include "tools/rhythm/qt/frmdrumbeatgenerator.h"
#include "tools/rhythm/qt/kvex_frmrandombacking.h"

namespace fl {

// Each Register call stores a factory that the registry runs with the owner widget. The factory
// builds the form, runs Form_Load and hands the form back to the registry. The factories hold the
// main window by reference, so that window must outlive the registry's use of them.
void RegisterRhythmForms(frmMain& window) {
  window.Forms().Register("frmMetronome", [&window](QWidget& owner) {
    // The last member reads OutputProgram at each call, not at registration, so the metronome
    // follows later changes to the options.
    frmMetronomeContext context{window.Ask(),
                                // The clicks go out through the engine's output, between its ticks.
                                [&window](const std::function<void(MidiOut&)>& send) { window.Playback().Send(send); },
                                &window.Desktop(), [&window] { return window.Options().OutputProgram; }};
    auto form = std::make_unique<frmMetronome>(&owner, std::move(context));
    form->Form_Load();
    return form;
  });
  window.Forms().Register("kvex_frmRandomBacking", [&window](QWidget& owner) {
    // The Music Generator works on the global current document and edit state. Its undo steps go
    // to the main window's command ring, and its last callback redraws the song.
    kvex_frmRandomBackingContext context{window.Ask(), CurrentDocument, CurrentEdit,
                                         [&window](UndoRecord step) { window.Commands().StoreUndoStep(std::move(step)); },
                                         [&window] { window.DrawDocument(); }};
    auto form = std::make_unique<kvex_frmRandomBacking>(&owner, std::move(context));
    form->Form_Load();
    return form;
  });
  // The drum machine's two helpers work on the drum machine that opened them.
  const auto drums = [&window] { return dynamic_cast<DrumMachineWindow*>(window.Forms().Find("frmDrumMachine")); };
  window.Forms().Register("frmDrumBeatGenerator", [&window, drums](QWidget& owner) {
    auto form = std::make_unique<frmDrumBeatGenerator>(&owner, frmDrumBeatGeneratorContext{window.Ask(), drums});
    form->Form_Load();
    return form;
  });
  window.Forms().Register("frm_BatchDrumImport", [&window, drums](QWidget& owner) {
    // The two empty braces value-initialise the context's last two members.
    auto form = std::make_unique<frm_BatchDrumImport>(&owner, frm_BatchDrumImportContext{window.Ask(), drums, {}, {}});
    form->Form_Load();
    return form;
  });
}

// ShowModeless creates the metronome if needed and shows it. The cast fails, and a reason comes
// back, when nothing is returned or the window is not a MetronomeWindow; otherwise ForceOpenFile's
// own result is passed on.
std::string OpenMetronomeFile(frmMain& window, const std::string& path) {
  auto* metronome = dynamic_cast<MetronomeWindow*>(window.Forms().ShowModeless("frmMetronome"));
  if (metronome == nullptr) return "the metronome is not available";
  return metronome->ForceOpenFile(path);
}

}  // namespace fl
