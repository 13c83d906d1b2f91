#pragma once
// The splash window, and the About box it turns into.
//
// Splash: shown by start-up without waiting, owned by the main window; it closes by itself after
// three seconds, or at once on a click or a key. About: the same picture with the credit lines and
// an OK button; it closes on OK, a click or a key, never by itself. Whenever it closes it runs the
// unload handler it was given (the main window's diary reminder). Its texts are fixed: the
// language file does not reach this window.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

namespace fl {

class frmSplash : public QWidget {
  Q_OBJECT
 public:
  // owner: the main window; onUnload runs every time the window closes.
  frmSplash(QWidget* owner, std::function<void()> onUnload);

  // Splash role: shows the window (credit labels hidden) and starts Timer1.
  void Form_Load();
  // About role: the taller window with the OK strip, Timer1 stopped, the credit lines shown; the
  // window is hidden, ready to be shown modally.
  void AboutBoxMode();
  void Timer1_Timer();
  void cmdOK_Click();
  void Form_Click();
  void Form_KeyDown(int KeyCode, int Shift);

  // a(0) to a(2) the credit lines, a(3) the version label.
  std::array<QLabel*, 4> a{};
  QPushButton* cmdOK = nullptr;
  QTimer* Timer1 = nullptr;

  static constexpr int kSplashWidth = 425;   // 6375 twips
  static constexpr int kSplashHeight = 269;  // 4035 twips
  static constexpr int kAboutWidth = 427;    // 6405 twips
  static constexpr int kAboutHeight = 311;   // 4665 twips

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Unload();
  std::function<void()> onUnload_;
  bool unloaded_ = false;
};

}  // namespace fl
