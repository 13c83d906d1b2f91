#include "mainwindow/frmmain.h"

namespace fl {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmMain");
  setWindowTitle("Fretloom");
  resize(1024, 720);
}

}  // namespace fl
