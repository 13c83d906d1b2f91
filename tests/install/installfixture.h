/*
 * Gives each test its own temporary root holding a home folder, with desktop, data and config
 * paths, and a small installation medium, and then runs setup against that root. SetUp builds the
 * folders and writes the medium files. Environment bundles them with the in-memory settings store,
 * the recording tool runner and the system crypto service. Install passes that bundle to
 * RunInstallation and appends each status text to statuses in the order it arrives. InstallFolder
 * and Applications give the paths that setup is expected to produce, and TearDown deletes the
 * whole root.
 */
#pragma once
// A throw-away world for setup and uninstall: a home folder with its desktop folders, and a small
// installation medium, all below one temporary folder that goes when the test ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "install/desktopfolders.h"
#include "install/installation.h"
#include "install/toolrunner.h"
#include "platform/cryptoservice.h"
#include "platform/settingsstore.h"

namespace fl::installtest {

namespace fs = std::filesystem;

// Missing parent folders are created first. Binary mode writes the text byte for byte, with no
// newline translation.
inline void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened comes back as an empty string, so a content comparison fails
// instead of throwing.
inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class InstallWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id plus the suite and test names keep roots apart across parallel runs and
    // tests. A '/' would split the name into subfolders, so it is replaced.
    std::string name = "fl-install-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    root_ = fs::temp_directory_path() / name;
    // Clears whatever an earlier run under the same name left behind.
    fs::remove_all(root_);
    folders.Home = root_ / "home";
    folders.DataHome = folders.Home / ".local" / "share";
    folders.ConfigHome = folders.Home / ".config";
    folders.Desktop = folders.Home / "Desktop";
    // Only Desktop and ConfigHome are created, and DataHome stays absent, so a test can check that
    // a refused install made nothing there.
    fs::create_directories(folders.Desktop);
    fs::create_directories(folders.ConfigHome);
    medium = root_ / "medium" / "Include";
    WriteText(medium / "fl404", "#!/bin/sh\nexit 0\n");
    WriteText(medium / "uninstall", "#!/bin/sh\nexit 0\n");
    WriteText(medium / "fl4.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n");
    WriteText(medium / "Data" / "BuiltInChords.txt", "chords\n");
    WriteText(medium / "Data" / "CurrentLanguage.txt", "stale language\n");
    WriteText(medium / "Data" / "Languages" / "English.txt", "English words\n");
    WriteText(medium / "Data" / "My Scales" / "Major", "0 2 4 5 7 9 11\n");
    WriteText(medium / "Sample Music" / "demo1.flm", "song\n");
  }
  void TearDown() override {
    std::error_code ec;
    // Owner permissions are restored before removal so the root can still be deleted after
    // permissions were taken away. The error_code overloads keep TearDown from throwing.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }

  InstallEnvironment Environment() {
    InstallEnvironment env;
    env.Medium = medium;
    env.Folders = folders;
    env.Settings = &settings;
    env.Tools = &tools;
    env.Crypto = &SystemCryptoService();
    return env;
  }

  // Installs into the home folder with every option on.
  InstallReport Install(const InstallOptions& options = {}) {
    std::string dir = folders.Home.string();
    return RunInstallation(dir, options, Environment(), [this](const std::string& s) { statuses.push_back(s); });
  }

  fs::path InstallFolder() const { return folders.Home / "Fretloom 4.0.4"; }
  fs::path Applications() const { return folders.DataHome / "applications"; }

  fs::path root_;
  DesktopFolders folders;
  fs::path medium;
  MemorySettingsStore settings;
  RecordingToolRunner tools;
  std::vector<std::string> statuses;
};

}  // namespace fl::installtest
