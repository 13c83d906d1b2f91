// The wizard's rules: its step indicator and its completion text.
#include <gtest/gtest.h>

#include "install/installation.h"
#include "install/wizard.h"

namespace fl {
namespace {

// Each case pairs a page's progress percent with the index of its last lit segment; percents below
// zero give index 0 and those above 100 give 44, as the -10 and 250 cases check.
TEST(Wizard, EachPageLightsItsShareOfTheStepIndicator) {
  // Segments lit = last index + 1: 3, 8, 14, 21, 27 and all 45.
  const std::pair<int, int> cases[] = {{5, 2}, {15, 7}, {30, 13}, {45, 20}, {60, 26}, {100, 44}, {0, 0}, {-10, 0}, {250, 44}};
  for (const auto& [percent, index] : cases) EXPECT_EQ(ProgressSegmentIndex(percent), index) << percent;
}

TEST(Wizard, TheCompletionPageTellsWhetherEverythingWasWritten) {
  InstallReport report;
  // An empty report has no failures, so the text only offers to launch.
  EXPECT_EQ(CompletionText(report), "Fretloom has been installed successfully. Would you like to launch it now?");
  // With two failures, the text gives their count but names only the first path, with its reason
  // in parentheses.
  report.Failures = {{"/h/Fretloom 4.0.4/fl404", "Permission denied"}, {"/h/x", "y"}};
  EXPECT_EQ(CompletionText(report),
            "Fretloom could not be installed completely: 2 items could not be written, the first "
            "/h/Fretloom 4.0.4/fl404 (Permission denied). Would you like to launch it now?");
}

}  // namespace
}  // namespace fl
