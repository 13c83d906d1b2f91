// setup: installs Fretloom for the user who runs it, from the folder "Include" beside setup.
#include <QApplication>

#include "common/folders.h"
#include "install/desktopfolders.h"
#include "install/installation.h"
#include "install/installnames.h"
#include "install/qt/frmmain.h"
#include "install/toolrunner.h"
#include "platform/cryptoservice.h"
#include "platform/qt/qsettingsstore.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Fretloom 4 Setup");

  // These locals outlive app.exec, so the pointers stored in environment stay valid while the
  // wizard installs.
  fl::QSettingsStore settings;
  fl::SystemToolRunner tools;
  fl::InstallEnvironment environment;
  environment.Medium = fl::ProgramFolder() / std::string(fl::kMediumFolderName);
  environment.Folders = fl::SystemDesktopFolders();
  environment.Settings = &settings;
  environment.Tools = &tools;
  environment.Crypto = &fl::SystemCryptoService();

  fl::setup::frmMainServices services;
  // Captures environment by reference; the wizard runs and ends inside main.
  services.Install = [&](std::string& installDir, const fl::InstallOptions& options,
                         const std::function<void(const std::string&)>& status) {
    return fl::RunInstallation(installDir, options, environment, status);
  };
  // Only Install is set, so the wizard uses its own message boxes, starts the program detached,
  // exits the application at the end and lists the system's drive places.
  fl::setup::frmMain wizard(std::move(services));
  wizard.Form_Load();
  wizard.show();
  return app.exec();
}
