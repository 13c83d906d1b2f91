/*
 * Checks that StartupSequence runs its added steps in order and numbers them from 1. A step that
 * throws, either in its own body or in the observer called just before it, is added to the
 * returned list and written to the error stream. The steps after it still run.
 */
#include "mainwindow/core/startupsequence.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fl {
namespace {

TEST(StartupSequence, AFailingStepIsReportedAndTheNextOnesRun) {
  std::vector<std::string> ran;
  StartupSequence steps;
  for (const char* name : {"LoadLanguage", "LoadINISettings", "NewSong", "ResetUndoBuffer"}) {
    steps.Add(name, [&ran, name] {
      if (std::string(name) == "LoadINISettings") throw std::runtime_error("disk on fire");
      ran.push_back(name);
    });
  }
  std::ostringstream errors;
  std::vector<std::string> observed;
  const std::vector<int> failed = steps.Run(errors, [&](int number, std::string_view name) {
    observed.push_back(std::to_string(number) + " " + std::string(name));
    // The thrown 42 is no std::exception, so its error line has no message, and NewSong's own body
    // never runs.
    if (name == "NewSong") throw 42;  // a failure in front of a step counts as the step's
  });
  EXPECT_EQ(failed, (std::vector<int>{2, 3}));
  // LoadINISettings and NewSong threw, so only steps 1 and 4 added their names.
  EXPECT_EQ(ran, (std::vector<std::string>{"LoadLanguage", "ResetUndoBuffer"}));
  EXPECT_EQ(observed, (std::vector<std::string>{"1 LoadLanguage", "2 LoadINISettings", "3 NewSong", "4 ResetUndoBuffer"}));
  EXPECT_EQ(errors.str(),
            "fl404: start-up step 2 (LoadINISettings) failed: disk on fire\n"
            "fl404: start-up step 3 (NewSong) failed\n");
}

}  // namespace
}  // namespace fl
