// uninstall: removes what setup installed for the user who runs it.
#include <QApplication>

#include "install/desktopfolders.h"
#include "install/qt/form1.h"
#include "install/toolrunner.h"
#include "install/uninstallation.h"
#include "platform/cryptoservice.h"
#include "platform/qt/qsettingsstore.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Fretloom 4 Uninstall");

  fl::QSettingsStore settings;
  fl::SystemToolRunner tools;
  fl::uninstall::Form1Services services;
  // The lambda captures settings and tools by reference, so both must outlive the form; removal
  // runs only when the form calls Uninstall, with the system's desktop folders and crypto service.
  services.Uninstall = [&] {
    return fl::RunUninstall(settings, fl::SystemDesktopFolders(), &tools, fl::SystemCryptoService());
  };
  fl::uninstall::Form1 form(std::move(services));
  // No event loop is started here: main returns 0 as soon as Form_Load returns, whatever the
  // uninstall reported.
  form.Form_Load();
  return 0;
}
