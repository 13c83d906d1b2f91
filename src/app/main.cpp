// fl404: the Fretloom tablature editor and player. Everything the program does at start-up is the
// main window's Form_Load; the command line goes to it whole.
#include <QApplication>

#include <string>
#include <vector>

#include "mainwindow/frmmain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);  // takes the Qt options off the command line
  // No display name of its own: Qt would add it to every window's caption, and the main window's
  // caption is the song's name alone. Boxes without a title still read "Fretloom" (the name).
  QApplication::setApplicationName("Fretloom");

  fl::frmMainServices services;
  for (int i = 1; i < argc; ++i) services.Arguments.emplace_back(argv[i]);
  fl::frmMain window(std::move(services));
  window.Form_Load();
  return app.exec();
}
