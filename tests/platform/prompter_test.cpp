/*
 * Tests the toolkit-free parts of prompting: the static tables that map each button set to its
 * answers, and ScriptedPrompter, which replays queued answers and records every prompt. Answers
 * are consumed in order, message and input answers from one queue. A prompt the script cannot
 * answer is recorded, reported to the callback, thrown as UnscriptedPrompt, and leaves the queue
 * as it was.
 */
#include "platform/prompter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace fl {
namespace {

// For each set, ButtonsOf lists the answers in the order shown, FirstButton is the first of them,
// and a default that the box shows is kept.
TEST(Prompter, ButtonsAndTheDefaultButton) {
  using B = PromptButtons;
  using A = PromptAnswer;
  struct Row {
    B buttons;
    std::vector<A> shown;
  };
  const Row rows[] = {{B::OK, {A::OK}},
                      {B::OKCancel, {A::OK, A::Cancel}},
                      {B::YesNo, {A::Yes, A::No}},
                      {B::YesNoCancel, {A::Yes, A::No, A::Cancel}},
                      {B::RetryCancel, {A::Retry, A::Cancel}},
                      {B::AbortRetryIgnore, {A::Abort, A::Retry, A::Ignore}}};
  for (const Row& r : rows) {
    EXPECT_EQ(Prompter::ButtonsOf(r.buttons), r.shown) << int(r.buttons);
    EXPECT_EQ(Prompter::FirstButton(r.buttons), r.shown.front());
    EXPECT_EQ(Prompter::DefaultButtonOf(r.buttons, r.shown.back()), r.shown.back());
  }
  // A default that the box does not show falls back to its first button.
  EXPECT_EQ(Prompter::DefaultButtonOf(B::YesNo, A::Cancel), A::Yes);
  EXPECT_EQ(Prompter::DefaultButtonOf(B::OK, A::Ignore), A::OK);
}

TEST(ScriptedPrompter, AnswersInOrderAndRecordsWhatItWasShown) {
  ScriptedPrompter p;
  // answer and answerInput return the prompter, so a script chains. Message and input answers
  // share one queue, and each prompt takes its front.
  p.answer(PromptAnswer::No).answerInput("Verse 2").answerInput(std::nullopt).answer(PromptAnswer::OK);
  EXPECT_EQ(p.message("Save changes?", "Fretloom", PromptButtons::YesNoCancel, PromptIcon::Question,
                      PromptAnswer::Cancel),
            PromptAnswer::No);
  EXPECT_EQ(p.input("Name of the go-to point:", "Go To", "Verse"), std::optional<std::string>("Verse 2"));
  // The queued nullopt plays a cancelled input box.
  EXPECT_EQ(p.input("Password:", "", ""), std::nullopt);
  EXPECT_EQ(p.message("Done."), PromptAnswer::OK);
  EXPECT_EQ(p.pending(), 0u);
  EXPECT_TRUE(p.failures().empty());

  ASSERT_EQ(p.shown().size(), 4u);
  const auto& first = p.shown()[0];
  EXPECT_FALSE(first.isInput);
  EXPECT_EQ(first.text, "Save changes?");
  EXPECT_EQ(first.title, "Fretloom");
  EXPECT_EQ(first.buttons, PromptButtons::YesNoCancel);
  EXPECT_EQ(first.icon, PromptIcon::Question);
  EXPECT_EQ(first.defaultButton, PromptAnswer::Cancel);
  EXPECT_TRUE(p.shown()[1].isInput);
  EXPECT_EQ(p.shown()[1].defaultText, "Verse");
  // The short form: an OK box without icon whose default is its first button.
  EXPECT_EQ(p.shown()[3].buttons, PromptButtons::OK);
  EXPECT_EQ(p.shown()[3].icon, PromptIcon::None);
  EXPECT_EQ(p.shown()[3].defaultButton, PromptAnswer::OK);
}

// Each row scripts something the prompt cannot use: nothing at all, the wrong kind of answer, or a
// button the box does not show.
TEST(ScriptedPrompter, PromptsNobodyScriptedAreFailures) {
  struct Row {
    const char* what;
    std::function<void(ScriptedPrompter&)> script;
    std::function<void(ScriptedPrompter&)> prompt;
  };
  const Row rows[] = {
      {"message with an empty script", [](ScriptedPrompter&) {},
       [](ScriptedPrompter& p) { p.message("Overwrite?", "", PromptButtons::YesNo); }},
      {"input with an empty script", [](ScriptedPrompter&) {},
       [](ScriptedPrompter& p) { p.input("Tempo:", "", "120"); }},
      {"message where an input was scripted", [](ScriptedPrompter& p) { p.answerInput("x"); },
       [](ScriptedPrompter& p) { p.message("Overwrite?", "", PromptButtons::YesNo); }},
      {"input where a message was scripted", [](ScriptedPrompter& p) { p.answer(PromptAnswer::OK); },
       [](ScriptedPrompter& p) { p.input("Tempo:", "", "120"); }},
      {"an answer the box does not offer", [](ScriptedPrompter& p) { p.answer(PromptAnswer::Cancel); },
       [](ScriptedPrompter& p) { p.message("Overwrite?", "", PromptButtons::YesNo); }},
  };
  for (const Row& r : rows) {
    std::vector<std::string> reported;
    // The callback receives each failure text, which the test expects to match failures() entry
    // for entry.
    ScriptedPrompter p([&reported](const std::string& why) { reported.push_back(why); });
    r.script(p);
    const std::size_t scripted = p.pending();
    EXPECT_THROW(r.prompt(p), ScriptedPrompter::UnscriptedPrompt) << r.what;
    EXPECT_EQ(p.failures().size(), 1u) << r.what;
    EXPECT_EQ(reported, p.failures()) << r.what;
    EXPECT_EQ(p.shown().size(), 1u) << r.what;  // the prompt is recorded all the same
    EXPECT_EQ(p.pending(), scripted) << r.what << ": a refused answer stays in the script";
  }
}

// The failure also goes to the callback, so it is seen even when a catch-all swallows the throw,
// and its text includes the prompt's wording.
TEST(ScriptedPrompter, AFailureSurvivesCodeThatSwallowsExceptions) {
  std::vector<std::string> reported;
  ScriptedPrompter p([&reported](const std::string& why) { reported.push_back(why); });
  try {
    p.message("Delete the track?", "", PromptButtons::YesNo, PromptIcon::Exclamation);
  } catch (...) {
  }
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("Delete the track?"), std::string::npos);
}

}  // namespace
}  // namespace fl
