#pragma once
// The speed trainer's window: a range of bars, the number of loops and three tempos; Play checks
// them and starts training (playback/speedtrainerplay.h holds the rules), and the window closes.
// Opened modally by the main window's Sound menu; it shows the values last accepted when it
// opens again.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "document/document.h"
#include "document/editstate.h"
#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "playback/engine.h"
#include "playback/speedtrainer.h"

namespace fl {

class kvex_frmSpeedTrainer : public QDialog, public kvex_frmSpeedTrainerMessages {
  Q_OBJECT
 public:
  // The song and cursor are the main window's; the engine plays the training.
  kvex_frmSpeedTrainer(QWidget* owner, PlaybackEngine& engine, const Document& doc, const EditState& edit,
                       Prompter& prompter);

  // Loads the language, then fills the boxes.
  void Form_Load();
  void Command1_Click();

  SpeedTrainerBoxes Boxes() const;

  QLineEdit* txtFromBar = nullptr;
  QLineEdit* txtToBar = nullptr;
  QLineEdit* txtLoops = nullptr;
  QLineEdit* txtInitialTempo = nullptr;
  QLineEdit* txtFinalTempo = nullptr;
  QLineEdit* txtTempoIncrease = nullptr;
  std::array<QLabel*, 6> Label1{};
  QPushButton* Command1 = nullptr;
  QLabel* Image1 = nullptr;

 private:
  PlaybackEngine& engine_;
  const Document& doc_;
  const EditState& edit_;
  Prompter& prompter_;
};

}  // namespace fl
