// frmMain: the bar dialogs' windows and the program's bar clipboard.
#include "mainwindow/frmmainforms_bardlg.h"

#include <QAction>

#include <memory>

#include "dialogs/kvex_frmaddgotopoint.h"
#include "dialogs/kvex_frmbarkeysig.h"
#include "dialogs/kvex_frmbartimesig.h"
#include "dialogs/kvex_frmbatch.h"
#include "dialogs/kvex_frmcoda.h"
#include "dialogs/kvex_frmcutcopypaste.h"
#include "dialogs/kvex_frmendrepeat.h"
#include "dialogs/kvex_frmfindreplace.h"
#include "dialogs/kvex_frmgotopoints.h"
#include "dialogs/kvex_frminsertbar.h"
#include "dialogs/kvex_frmremovebar.h"
#include "dialogs/kvex_frmshortcuts.h"
#include "document/current.h"
#include "mainwindow/core/filecommands.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/keyboard.h"
#include "mainwindow/menubar.h"

namespace fl {

namespace {

// Made for one opening: the window goes when it closes, and the next opening loads it afresh.
template <typename Window>
std::unique_ptr<QWidget> OneOpening(std::unique_ptr<Window> window) {
  // Qt deletes the widget itself once it is closed, so no field keeps a value into a later
  // opening; the unique_ptr to the derived window converts to one to its QWidget base on return.
  window->setAttribute(Qt::WA_DeleteOnClose);
  return window;
}

}  // namespace

// Each Register call maps a form name to a factory that receives the owner widget. The factories
// capture the main window by reference, so it must outlive the registry's use of them.
void RegisterBarDialogForms(frmMain& window) {
  // Called again by each factory, so every opening gets a new context holding references to the
  // global song and cursor, the main window's prompter and a redraw callback.
  const auto context = [&window] {
    return BarDialogContext{CurrentDocument, CurrentEdit, window.Ask(), [&window] { window.DrawDocument(); }};
  };
  // Shared by Find / Replace and Note Settings: both hand their undo steps to the main window's
  // command object.
  const auto storeStep = [&window](UndoRecord step) { window.Commands().StoreUndoStep(std::move(step)); };
  // Shared by Add GoTo Point and Show Points, so both rebuild the Go menu's GoTo items the same
  // way.
  const auto updateGotoPoints = [&window] { window.UpdateGotoPoints(); };
  FormRegistry& forms = window.Forms();

  // Cut, Copy and Paste share one clipboard for the whole run: opening or creating a song, or an
  // undo, leaves it as it is.
  auto clipboard = std::make_shared<BarClipboardStore>();
  // The factory holds a copy of the shared_ptr, which keeps the store alive after this function
  // returns; each window receives only a reference to that one store.
  forms.Register("kvex_frmCutCopyPaste", [context, clipboard](QWidget& owner) {
    // The mode the menu command chooses loads the window's texts.
    return OneOpening(std::make_unique<kvex_frmCutCopyPaste>(&owner, context(), *clipboard));
  });
  forms.Register("kvex_frmInsertBar", [context](QWidget& owner) {
    auto form = std::make_unique<kvex_frmInsertBar>(&owner, context());
    // Form_Load runs before the window goes back to the registry, so it is complete before it is
    // shown.
    form->Form_Load();
    return OneOpening(std::move(form));
  });
  forms.Register("kvex_frmRemoveBar", [context](QWidget& owner) {
    auto form = std::make_unique<kvex_frmRemoveBar>(&owner, context());
    form->Form_Load();
    return OneOpening(std::move(form));
  });
  forms.Register("kvex_frmBarTimeSig", [context](QWidget& owner) {
    auto form = std::make_unique<kvex_frmBarTimeSig>(&owner, context());
    form->Form_Load();
    return OneOpening(std::move(form));
  });
  forms.Register("kvex_frmBarKeySig", [context](QWidget& owner) {
    auto form = std::make_unique<kvex_frmBarKeySig>(&owner, context());
    form->Form_Load();
    return OneOpening(std::move(form));
  });
  // Repeat Close's window gets a callback that marks the menu item; setCheckable comes first
  // because a QAction that is not checkable ignores setChecked.
  forms.Register("kvex_frmEndRepeat", [context, &window](QWidget& owner) {
    auto form = std::make_unique<kvex_frmEndRepeat>(&owner, context(), [&window] {
      if (QAction* item = window.Menus().Action("mnuBarRepeatClose")) {
        item->setCheckable(true);
        item->setChecked(true);
      }
    });
    form->Form_Load();
    return OneOpening(std::move(form));
  });
  // The return type is spelled out because one branch returns nullptr and the other a unique_ptr,
  // so the lambda's own deduction would fail.
  forms.Register("kvex_frmCoda", [context](QWidget& owner) -> std::unique_ptr<QWidget> {
    auto form = std::make_unique<kvex_frmCoda>(&owner, context());
    // The wizard may end while it loads (after its questions, or for a song too short): it is
    // then never shown.
    if (!form->Form_Load()) return nullptr;
    return OneOpening(std::move(form));
  });
  forms.Register("kvex_frmFindReplace", [context, storeStep](QWidget& owner) {
    auto form = std::make_unique<kvex_frmFindReplace>(&owner, context(), storeStep);
    form->Form_Load();
    return OneOpening(std::move(form));
  });
  forms.Register("kvex_frmAddGoToPoint", [context, updateGotoPoints](QWidget& owner) {
    auto form = std::make_unique<kvex_frmAddGoToPoint>(&owner, context(), updateGotoPoints);
    form->Form_Load();
    return OneOpening(std::move(form));
  });
  // Choosing a point in the list goes through mnuGoGoTos_Click with its index, the same path as
  // the Go menu's GoTo items.
  forms.Register("kvex_frmGotoPoints", [context, updateGotoPoints, &window](QWidget& owner) {
    auto form = std::make_unique<kvex_frmGotoPoints>(
        &owner, context(), [&window](std::int16_t Index) { window.Keyboard().Commands().mnuGoGoTos_Click(Index); },
        updateGotoPoints);
    form->Form_Load();
    return OneOpening(std::move(form));
  });
  // The password check is a callback, so it is evaluated when the window asks, not when it is
  // created.
  forms.Register("kvex_frmBatch", [context, storeStep, &window](QWidget& owner) {
    auto form = std::make_unique<kvex_frmBatch>(&owner, context(), [&window] { return window.PasswordCorrect(); },
                                                storeStep);
    form->Form_Load();
    return OneOpening(std::move(form));
  });
  forms.Register("kvex_frmShortcuts", [&window](QWidget& owner) {
    // The panel takes no song context: a key it picks is sent to picDocument_KeyDown as if it had
    // been typed in the document.
    return OneOpening(std::make_unique<kvex_frmShortcuts>(&owner, [&window](std::int16_t KeyCode, std::int16_t Shift) {
      window.Keyboard().Entry().picDocument_KeyDown(KeyCode, Shift);
    }));
  });
}

}  // namespace fl
