// frmMain: the note-effect editors. The Note and Chord commands open them through the editing
// window's dialogs (frmmaineditwindows.cpp); each opening loads a fresh window.
#include "mainwindow/frmmainforms_effects.h"

#include <memory>

#include "dialogs/kvex_frmbend.h"
#include "dialogs/kvex_frmgracenote.h"
#include "dialogs/kvex_frmtremolo.h"
#include "dialogs/kvex_frmtrill.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/keyboard.h"

namespace fl {

namespace {

template <class Form>
void RegisterEffectForm(frmMain& window, const char* name) {
  window.Forms().Register(name, [&window](QWidget& owner) {
    const EffectDialogHost host{EffectEditorServices{window.Keyboard().Commands(), window.Keyboard().Entry()},
                                window.Ask()};
    auto form = std::make_unique<Form>(&owner, host);
    form->Form_Load();
    return form;
  });
}

}  // namespace

void RegisterEffectForms(frmMain& window) {
  RegisterEffectForm<kvex_frmTrill>(window, "kvex_frmTrill");
  RegisterEffectForm<kvex_frmGraceNote>(window, "kvex_frmGraceNote");
  RegisterEffectForm<kvex_frmBend>(window, "kvex_frmBend");
  RegisterEffectForm<kvex_frmTremolo>(window, "kvex_frmTremolo");
}

}  // namespace fl
