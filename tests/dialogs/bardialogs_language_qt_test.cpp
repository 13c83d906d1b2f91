// Every bar dialog takes its texts from the language file as its block says.
#include <gtest/gtest.h>

#include <memory>

#include "barsongs.h"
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
#include "languageconformance.h"
#include "testprompter.h"

namespace fl {
namespace {

// The song and prompter the windows of the check work on; the check opens many windows.
BarDialogContext SharedContext() {
  // Function-local statics keep the song, edit state and prompter alive after each call, so every
  // context made here refers to the same objects, which stay valid. The redraw callback does
  // nothing.
  static Document doc = test::MarkedSong(2, 3);
  static EditState edit;
  static test::TestPrompter ask;
  return BarDialogContext{doc, edit, ask, [] {}};
}

// Builds a window of the given type with only a parent and the shared context, runs Form_Load on
// it and hands it back as a QWidget.
template <typename Window>
std::unique_ptr<QWidget> Loaded() {
  auto window = std::make_unique<Window>(nullptr, SharedContext());
  window->Form_Load();
  return window;
}

// Windows whose constructors take more arguments, such as a callback or null pointers, are built
// in their own lambdas instead of through Loaded.
TEST(BarDialogs, TakeTheirTextsFromTheLanguageFile) {
  ExpectLanguageConformance("kvex_frmInsertBar", [] { return Loaded<kvex_frmInsertBar>(); });
  ExpectLanguageConformance("kvex_frmRemoveBar", [] { return Loaded<kvex_frmRemoveBar>(); });
  ExpectLanguageConformance("kvex_frmBarTimeSig", [] { return Loaded<kvex_frmBarTimeSig>(); });
  ExpectLanguageConformance("kvex_frmBarKeySig", [] { return Loaded<kvex_frmBarKeySig>(); });
  ExpectLanguageConformance("kvex_frmEndRepeat", [] {
    auto window = std::make_unique<kvex_frmEndRepeat>(nullptr, SharedContext(), [] {});
    window->Form_Load();
    return window;
  });
  ExpectLanguageConformance("kvex_frmCoda", [] {
    auto window = std::make_unique<kvex_frmCoda>(nullptr, SharedContext());
    window->Form_Load();
    return window;
  });
  ExpectLanguageConformance("kvex_frmFindReplace", [] {
    auto window = std::make_unique<kvex_frmFindReplace>(nullptr, SharedContext(), nullptr);
    window->Form_Load();
    return window;
  });
  ExpectLanguageConformance("kvex_frmAddGoToPoint", [] {
    auto window = std::make_unique<kvex_frmAddGoToPoint>(nullptr, SharedContext(), nullptr);
    window->Form_Load();
    return window;
  });
  ExpectLanguageConformance("kvex_frmGotoPoints", [] {
    auto window = std::make_unique<kvex_frmGotoPoints>(nullptr, SharedContext(), nullptr, nullptr);
    window->Form_Load();
    return window;
  });
  ExpectLanguageConformance("kvex_frmBatch", [] {
    auto window = std::make_unique<kvex_frmBatch>(nullptr, SharedContext(), nullptr, nullptr);
    window->Form_Load();
    return window;
  });
}

// The store is static so the lambda can use it without capturing it and it outlives every window.
// Each mode is captured by value and called instead of Form_Load, and the same block name is
// checked in every mode.
TEST(BarDialogs, TheClipboardWindowTakesItsTextsInEveryMode) {
  static BarClipboardStore clipboard;
  for (void (kvex_frmCutCopyPaste::*mode)() :
       {&kvex_frmCutCopyPaste::CutMode, &kvex_frmCutCopyPaste::CopyMode, &kvex_frmCutCopyPaste::PasteMode}) {
    ExpectLanguageConformance("kvex_frmCutCopyPaste", [mode] {
      auto window = std::make_unique<kvex_frmCutCopyPaste>(nullptr, SharedContext(), clipboard);
      ((*window).*mode)();
      return window;
    });
  }
}

}  // namespace
}  // namespace fl
