#pragma once
// frmChordPrinter, "Batch Operations": chords of the library picked in a list, then printed as a
// grid of chord charts on one page or deleted. The chord manager opens it afresh each time, modally;
// it copies the manager's index, has each chord drawn by the manager's PrintChord, and after a delete
// makes the manager read its folder again and search again.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <memory>

#include "language/generated/messages.h"
#include "tools/chords/qt/chordtoolshost.h"

class QPrinter;

namespace fl {

class frmChordManager;

class frmChordPrinter : public QDialog, public frmChordPrinterMessages {
  Q_OBJECT
 public:
  frmChordPrinter(QWidget* owner, frmChordManager& manager, ChordToolsHost& host);
  ~frmChordPrinter() override;

  void Form_Load();
  void Form_Resize();
  void FillChordList();
  void PrintChords();
  void Command1_Click();  // Delete
  void Command2_Click();  // Print

  // The printer a print job goes to: the system's default printer unless a test gives another.
  std::function<std::unique_ptr<QPrinter>()> MakePrinter;

  QLabel* Label1 = nullptr;
  QListWidget* lstChords = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<int> SelectedRows() const;

  frmChordManager& manager_;
  ChordToolsHost& host_;
};

}  // namespace fl
