// Every practice window takes its texts from the language file as its block of lines says.
#include <gtest/gtest.h>

#include "languageconformance.h"
#include "practicewindowtest.h"
#include "tools/practice/qt/frmbandmanager.h"
#include "tools/practice/qt/frmfretboardknowledge.h"
#include "tools/practice/qt/frmglossary.h"
#include "tools/practice/qt/frmlessons.h"
#include "tools/practice/qt/frmpitchperfector.h"
#include "tools/practice/qt/frmwebsites.h"

namespace fl {
namespace {

// Makes the window on a test host and runs Form_Load so that its texts are set, then lets the
// conformance check look at it under the given name. The factory captures host by reference, so it
// is only good while this call runs.
template <class Window>
void ExpectWindowConforms(const char* name) {
  practicetest::TestPracticeHost host;
  ExpectLanguageConformance(name, [&] {
    auto window = std::make_unique<Window>(nullptr, host);
    window->Form_Load();
    return window;
  });
}

// Each of the six windows is checked on its own, and the name passed is its class name.
TEST(PracticeWindows, TakeTheirTextsFromTheLanguageFile) {
  ExpectWindowConforms<frmFretboardKnowledge>("frmFretboardKnowledge");
  ExpectWindowConforms<frmPitchPerfector>("frmPitchPerfector");
  ExpectWindowConforms<frmBandManager>("frmBandManager");
  ExpectWindowConforms<frmLessons>("frmLessons");
  ExpectWindowConforms<frmWebsites>("frmWebsites");
  ExpectWindowConforms<frmGlossary>("frmGlossary");
}

}  // namespace
}  // namespace fl
