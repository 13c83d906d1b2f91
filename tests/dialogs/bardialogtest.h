#pragma once
// What the bar dialogs' window tests share: a song, its cursor, a scripted prompter and a count of
// the redraws, handed to a window as its context; and a program folder whose language is English,
// so that the windows' messages have their words.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "barsongs.h"
#include "dialogs/bardialogcontext.h"
#include "languageconformance.h"
#include "testprompter.h"

namespace fl::test {

class BarDialogTest : public ::testing::Test {
 protected:
  BarDialogTest() {
    std::ifstream english(SourceEnglishFile(), std::ios::binary);
    std::ostringstream bytes;
    bytes << english.rdbuf();
    folder.setCurrentLanguage(bytes.str());
  }
  BarDialogContext Context() { return BarDialogContext{doc, edit, ask, [this] { draws.push_back(edit.RelayoutNeeded); }}; }
  static void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
  static void Tick(QListWidget& list, std::initializer_list<int> entries, bool on = true) {
    for (int i : entries) list.item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  // The window shown (without a modal loop), so that a test sees whether it closed.
  template <typename Window>
  static Window& Shown(Window& window) {
    window.show();
    return window;
  }
  // The texts of the boxes shown so far.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& s : ask.shown()) texts.push_back(s.text);
    return texts;
  }

  ScopedProgramFolder folder;
  Document doc = MarkedSong(2, 4);
  EditState edit;
  TestPrompter ask;
  std::vector<int> draws;  // the relayout request at each redraw
};

}  // namespace fl::test
