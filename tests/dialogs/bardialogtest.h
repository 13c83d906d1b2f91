#pragma once
// What the bar dialogs' window tests share: a song, its cursor, a scripted prompter and a count of
// the redraws, handed to a window as its context.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "barsongs.h"
#include "dialogs/bardialogcontext.h"
#include "testprompter.h"

namespace fl::test {

class BarDialogTest : public ::testing::Test {
 protected:
  BarDialogContext Context() { return BarDialogContext{doc, edit, ask, [this] { draws.push_back(edit.RelayoutNeeded); }}; }
  static void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
  static void Tick(QListWidget& list, std::initializer_list<int> entries, bool on = true) {
    for (int i : entries) list.item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  // The texts and icons of the boxes shown so far.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& s : ask.shown()) texts.push_back(s.text);
    return texts;
  }

  Document doc = MarkedSong(2, 4);
  EditState edit;
  TestPrompter ask;
  std::vector<int> draws;  // the relayout request at each redraw
};

}  // namespace fl::test
