#pragma once
// A ScriptedPrompter that fails the running test on a prompt nobody scripted, even when the code
// under test catches the exception that the prompter throws.
#include <gtest/gtest.h>

#include "platform/prompter.h"

namespace fl::test {

class TestPrompter : public ScriptedPrompter {
 public:
  TestPrompter() : ScriptedPrompter([](const std::string& why) { ADD_FAILURE() << why; }) {}
};

}  // namespace fl::test
