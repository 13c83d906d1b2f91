#pragma once
// frmDrumBeatGenerator, "Generate Drumbeat": the instruments to use, the step patterns, the number
// of columns and their note value; Generate fills the drum machine's grid. The window holds the
// widgets; the rules are tools/rhythm/drumbeatgenerator.h. The drum machine opens it modally, and
// each opening starts afresh.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <functional>
#include <memory>

#include "language/generated/messages.h"
#include "tools/rhythm/drumbeatgenerator.h"

namespace fl {

struct frmDrumBeatGeneratorContext {
  Prompter& Ask;
  // The drum machine whose beat Generate replaces; nullptr when none is open.
  std::function<DrumMachineWindow*()> Drums;
  RandomSource* Random = nullptr;  // nullptr: a source seeded from the clock
};

class frmDrumBeatGenerator : public QDialog, public frmDrumBeatGeneratorMessages {
  Q_OBJECT
 public:
  frmDrumBeatGenerator(QWidget* owner, frmDrumBeatGeneratorContext context);
  ~frmDrumBeatGenerator() override;

  void Form_Load();
  DrumBeatGenerator& Rules() { return *rules_; }
  void Run(const std::function<void(DrumBeatGenerator&)>& command);
  void ShowControls();

  QGroupBox* Frame1 = nullptr;
  QListWidget* lstDrums = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QListWidget* lstUse = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QGroupBox* Frame2 = nullptr;
  std::array<QCheckBox*, kGeneratorPatterns> chkBeat{};
  QPushButton* Command6 = nullptr;
  QPushButton* Command5 = nullptr;
  QGroupBox* Frame3 = nullptr;
  std::array<QRadioButton*, kGeneratorColumnChoices> optBeats{};
  QComboBox* Combo1 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* Command8 = nullptr;

 private:
  QPushButton* Button(QWidget* parent, const char* name, const std::function<void(DrumBeatGenerator&)>& command);

  frmDrumBeatGeneratorContext context_;
  std::unique_ptr<RandomSource> ownRandom_;
  std::unique_ptr<DrumBeatGenerator> rules_;
  bool showing_ = false;
};

}  // namespace fl
