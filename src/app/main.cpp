// fl404: the Fretloom tablature editor and player.
#include <QApplication>

#include "document/current.h"
#include "document/songlists.h"
#include "mainwindow/frmmain.h"
#include "platform/qt/qsettingsstore.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Fretloom");
  QApplication::setApplicationDisplayName("Fretloom");

  // The header-font defaults must be in place before the first new song reads its settings: they
  // are the fallbacks of the "GFONTNAME" and "GFONTSIZE" keys.
  fl::DefaultHeaderFontName = "Times New Roman";
  fl::DefaultHeaderFontSize = 22;
  fl::QSettingsStore settings;
  fl::NewDocument(fl::CurrentDocument, fl::CurrentEdit, settings, fl::DefaultHeaderFontName,
                  fl::DefaultHeaderFontSize);

  fl::frmMain window;
  window.show();
  return app.exec();
}
