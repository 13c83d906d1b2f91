#pragma once
// kvex_frmRandomBacking, "Music Generator": the mode, a rhythm pattern with its editor, a range of
// bars and a pool of library chords; OK writes a generated backing into the cursor track. The
// window holds the widgets; the rules are tools/rhythm/randombacking.h. The main window opens it
// modally after the song's edit lock, and each opening starts afresh.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <array>
#include <functional>
#include <memory>

#include "common/widgets/picturebox.h"
#include "common/widgets/wheelhook.h"
#include "document/undo.h"
#include "language/generated/messages.h"
#include "tools/rhythm/randombacking.h"

class QComboBox;

namespace fl {

// What the main window gives the Music Generator.
struct kvex_frmRandomBackingContext {
  Prompter& Ask;
  Document& Doc;
  EditState& Edit;
  std::function<void(UndoRecord)> StoreUndoStep;
  std::function<void()> DrawDocument;
  // The draws; nullptr for a source seeded from the clock.
  RandomSource* Random = nullptr;
};

class kvex_frmRandomBacking : public QDialog, public kvex_frmRandomBackingMessages, public WheelReceiver {
  Q_OBJECT
 public:
  kvex_frmRandomBacking(QWidget* owner, kvex_frmRandomBackingContext context);
  ~kvex_frmRandomBacking() override;

  // Loads the language, then the library, the patterns and a random one of them.
  void Form_Load();
  RandomBacking& Rules() { return *rules_; }
  void Run(const std::function<void(RandomBacking&)>& command);
  void ShowControls();

  void MouseWheel(std::int32_t Keys, std::int32_t Delta, std::int32_t X, std::int32_t Y) override;

  QGroupBox* Frame2 = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QRadioButton* Option3 = nullptr;
  QGroupBox* Frame4 = nullptr;
  QComboBox* lstRhythms = nullptr;
  PictureBox* p = nullptr;
  QScrollBar* HScroll1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command7 = nullptr;
  QLineEdit* txtPatternName = nullptr;
  QLabel* Label1 = nullptr;
  QGroupBox* Frame3 = nullptr;
  std::array<QLabel*, 3> lblMisc{};  // 0 "From Bar:", 2 "To Bar:"
  QLineEdit* txtFromBar = nullptr;
  QLineEdit* txtToBar = nullptr;
  QGroupBox* Frame1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Text2 = nullptr;
  QListWidget* lstChords = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QListWidget* lstTrueChords = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Cancel = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMode();
  void BuildPattern();
  void BuildLocation();
  void BuildChords();

  kvex_frmRandomBackingContext context_;
  std::unique_ptr<RandomSource> ownRandom_;
  std::unique_ptr<RandomBacking> rules_;
  bool showing_ = false;
};

}  // namespace fl
