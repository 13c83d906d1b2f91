// frmMain: the drum machine and what it asks of the main window.
#include "mainwindow/frmmainforms_drums.h"

#include <memory>

#include "document/current.h"
#include "mainwindow/frmmain.h"
#include "playback/engine.h"
#include "tools/drums/qt/frmdrummachine.h"

namespace fl {

void RegisterDrumForms(frmMain& window) {
  window.Forms().Register("frmDrumMachine", [&window](QWidget& owner) {
    // A new context is built for each opening; every callback captures the main window by
    // reference, so the password check, the undo store and the registry queries run against its
    // state at the time of the call.
    frmDrumMachineContext context{CurrentDocument,
                                  CurrentEdit,
                                  [&window] { return window.PasswordCorrect(); },
                                  [&window](UndoRecord step) { window.Commands().StoreUndoStep(std::move(step)); },
                                  [&window] { window.DrawDocument(); },
                                  window.Ask(),
                                  // The drums sound through the engine's output, between its ticks.
                                  [&window](const std::function<void(MidiOut&)>& send) { window.Playback().Send(send); },
                                  &window.Desktop(),
                                  [&window](std::string_view name) { return window.Forms().IsRegistered(name); },
                                  [&window](std::string_view name) { window.Forms().ShowModal(name); }};
    auto form = std::make_unique<frmDrumMachine>(&owner, std::move(context));
    form->Form_Load();
    return form;
  });
}

std::string OpenDrumBeatFile(frmMain& window, const std::string& path) {
  // The cast gives null when ShowModeless yields nothing or a window of another type; then a
  // reason is returned instead of opening the file.
  auto* drums = dynamic_cast<DrumMachineWindow*>(window.Forms().ShowModeless("frmDrumMachine"));
  if (drums == nullptr) return "the drum machine is not available";
  // Whatever ForceOpenFile returns is passed on unchanged as this function's result.
  return drums->ForceOpenFile(path);
}

}  // namespace fl
