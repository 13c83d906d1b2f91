#pragma once
// frmGlossary: the music glossary, letter by letter. A row of letters picks the letter; its terms
// and their explanations are printed on the window below the row, and a scroll bar (and the mouse
// wheel) moves through the lines. The file is read anew for every page; the rules are in
// tools/practice/glossary.h.
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollBar>

#include <array>
#include <string>
#include <vector>

#include "common/widgets/wheelhook.h"
#include "language/generated/messages.h"
#include "tools/practice/glossary.h"
#include "tools/practice/qt/loadsagain.h"
#include "tools/practice/qt/practicewindowhost.h"

namespace fl {

class frmGlossary : public QMainWindow, public frmGlossaryMessages, public WheelReceiver {
  Q_OBJECT
 public:
  frmGlossary(QWidget* owner, PracticeWindowHost& host);

  void Form_Load();
  void lblLetter_Click(int Index);
  void VScroll1_Change();
  void MouseWheel(std::int32_t Keys, std::int32_t Delta, std::int32_t X, std::int32_t Y) override;

  const std::string& CurrentLetter() const { return CurrentLetter_; }
  int LastLineIndex() const { return LastLineIndex_; }
  // The lines printed on the page, from the top.
  const std::vector<GlossaryPrintLine>& Page() const { return page_; }
  // The top of the first printed line and the height of each, in pixels.
  static constexpr int kPageTop = 50;
  static constexpr int kPageLeft = 20;
  int LineHeight() const;

  QWidget* picLetters = nullptr;
  QLabel* lblLettera = nullptr;
  std::array<QLabel*, 26> lblLetter{};
  QScrollBar* VScroll1 = nullptr;
  QLabel* Label1 = nullptr;
  QWidget* Picture1 = nullptr;  // takes the focus from the scroll bar
  QLineEdit* Text1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Shown again after a close: loaded again, on letter A from the top.
  void showEvent(QShowEvent* event) override;

 private:
  void ShowLetter(const std::string& letter);
  double VisibleLineCount() const;

  PracticeWindowHost& host_;
  QWidget* surface_ = nullptr;
  std::string CurrentLetter_ = "A";
  int LastLineIndex_ = 0;
  std::vector<GlossaryPrintLine> page_;
  LoadsAgainAfterClose reload_;
};

}  // namespace fl
