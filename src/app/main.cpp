// fl404: the Fretloom tablature editor and player.
#include <QApplication>

#include "document/current.h"
#include "mainwindow/frmmain.h"
#include "platform/qt/qsettingsstore.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Fretloom");

  fl::DefaultHeaderFontName = "Times New Roman";
  fl::DefaultHeaderFontSize = 22;
  fl::QSettingsStore settings;

  fl::frmMain window;
  window.show();
  return app.exec();
}
