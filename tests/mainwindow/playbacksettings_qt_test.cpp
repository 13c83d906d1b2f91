// The playback engine hears the settings playback reads: from the settings file at start-up and
// from the options dialog when it applies them, not only when a song starts.
#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "mainwindow/frmoptions.h"
#include "mainwindow/frmsplash.h"
#include "playback/engine.h"
#include "qtfixture.h"

namespace fl {
namespace {

using test::MainWindowTest;

// The settings file written at the first start, with some lines set otherwise.
std::string IniWith(std::initializer_list<std::pair<const char*, const char*>> lines) {
  std::string ini = test::ReadBytes(test::TestData("FL4-first-start.ini"));
  for (const auto& [from, to] : lines) {
    const std::size_t at = ini.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) ini.replace(at, std::string(from).size(), to);
  }
  return ini;
}

TEST_F(MainWindowTest, AuditionsBeforeTheFirstPlaybackUseTheSettingsFile) {
  test::WriteBytes(Ini(), IniWith({{"Bend Coefficient:                          |7.9", "Bend Coefficient:                          |3.5"},
                                   {"Vibrato Count:                             |6", "Vibrato Count:                             |9"},
                                   {"Output Program ID: (Controller)            |0", "Output Program ID: (Controller)            |127"}}));
  frmMain& w = Load();
  w.Splash()->close();
  const PlaybackSettings p = w.Playback().GetSettings();
  EXPECT_FLOAT_EQ(p.BendCoefficient, 3.5f);
  EXPECT_EQ(p.VibratoCount, 9);
  EXPECT_EQ(p.OutputProgram, 127);
}

TEST_F(MainWindowTest, TheOptionsDialogsValuesReachPlaybackWhenApplied) {
  frmMain& w = Load();
  w.Splash()->close();
  w.findChild<QAction*>("mnuOptions")->trigger();
  auto* dialog = dynamic_cast<frmOptions*>(w.Forms().Find("frmOptions"));
  ASSERT_NE(dialog, nullptr);
  dialog->show();
  for (const auto& [box, text] : {std::pair{"txtBend", "3.5"}, {"txtVibratoBend", "9"}, {"txtVibratoCount", "8"}}) {
    QLineEdit* edit = dialog->findChild<QLineEdit*>(box);
    ASSERT_NE(edit, nullptr) << box;
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  dialog->Command5->click();  // Apply: the dialog stays open, the engine has the values already
  const PlaybackSettings p = w.Playback().GetSettings();
  EXPECT_FLOAT_EQ(p.BendCoefficient, 3.5f);
  EXPECT_EQ(p.NormalVibratoBend, 9);
  EXPECT_EQ(p.VibratoCount, 8);
  dialog->Command2->click();
}

}  // namespace
}  // namespace fl
