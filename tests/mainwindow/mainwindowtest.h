#pragma once
// Fixtures of the main-window tests: a folder of their own, file helpers, the riff song and a
// recording stand-in for the main window.
#include <filesystem>
#include <string>
#include <vector>

#include "document/document.h"
#include "mainwindow/core/filecommands.h"

namespace fl::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::filesystem::path TestData(const std::string& name);

// The song of data/riff.flm: one track "Riff", two 4/4 bars of eighths on the low strings.
Document RiffSong();

// Records what the file commands ask of the window, in order.
class RecordingWindow : public DocumentWindow {
 public:
  void DrawDocument() override { calls.push_back("DrawDocument"); }
  void TrackChanged() override { calls.push_back("TrackChanged"); }
  void UpdateGotoPoints() override { calls.push_back("UpdateGotoPoints"); }
  void RebuildRecentFileMenu() override { calls.push_back("RebuildRecentFileMenu"); }
  void Form_Resize() override { calls.push_back("Form_Resize"); }
  void SetUndoEnabled(bool enabled) override { undoEnabled = enabled; }
  void ShowFileProperties() override { calls.push_back("ShowFileProperties"); }
  bool PasswordCorrect() override { return passwordCorrect; }
  void SetBusy(bool busy) override { calls.push_back(busy ? "Busy" : "Ready"); }
  void ShowStatusText(const std::string& text) override { status.push_back(text); }

  std::vector<std::string> calls;
  std::vector<std::string> status;
  bool undoEnabled = false;
  bool passwordCorrect = true;
};

}  // namespace fl::test
