#pragma once
// The main window.
#include <QMainWindow>

namespace fl {

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);
};

}  // namespace fl
