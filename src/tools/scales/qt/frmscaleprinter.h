#pragma once
// The scale printer ("Batch Operations"): the scale manager's library as a list of several
// columns, from which the chosen scales are printed on one page or deleted together. The scale
// manager shows it modally; its rules are in tools/scales/scaleprinter.h.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <string>
#include <vector>

#include "language/generated/messages.h"
#include "tools/tuner/qt/toolwindowhost.h"

namespace fl {

class frmScaleManager;

class frmScalePrinter : public QDialog, public frmScalePrinterMessages {
  Q_OBJECT
 public:
  frmScalePrinter(QWidget* owner, ToolWindowHost& host, frmScaleManager& manager);

  void Form_Load();
  void FillScaleList();
  // The chosen scales on one page; the message after it says how many. An error while printing
  // ends it without a message.
  void PrintScales();
  void Command1_Click();  // Delete
  void Command2_Click();  // Print
  void Form_Resize();
  std::vector<std::string> Chosen() const;

  QLabel* Label1 = nullptr;
  QListWidget* lstScales = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void done(int result) override;

 private:
  ToolWindowHost& host_;
  frmScaleManager& manager_;
};

}  // namespace fl
