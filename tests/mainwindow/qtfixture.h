#pragma once
// A main window on fakes for the window tests: a program folder of its own (with the English
// language file in force), a settings store in memory, a scripted prompter, a MIDI output with two
// fake devices and a recording sink, a fixed date, errors into a string, and modal windows recorded
// instead of run.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document/current.h"
#include "mainwindow/frmmain.h"
#include "mainwindowtest.h"
#include "platform/dataprotector.h"
#include "platform/midiout.h"
#include "platform/settingsstore.h"
#include "testprompter.h"

namespace fl::test {

// Devices "Synth" (item data -1) and "Port" (0); what they receive is kept.
class FakeMidiDevices : public MidiBackend {
 public:
  struct Shared {
    std::vector<std::pair<std::int32_t, MidiBytes>> received;
    std::vector<std::int32_t> opened;
    bool noDevices = false;
  };
  explicit FakeMidiDevices(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  std::vector<MidiDeviceEntry> Devices() override {
    if (shared_->noDevices) return {};
    return {{"Synth", -1}, {"Port", 0}};
  }
  std::unique_ptr<MidiPort> Open(std::int32_t id, std::string&) override {
    shared_->opened.push_back(id);
    struct Port : MidiPort {
      Port(std::shared_ptr<Shared> s, std::int32_t id) : s(std::move(s)), id(id) {}
      std::string Send(const MidiBytes& m) override {
        s->received.emplace_back(id, m);
        return {};
      }
      std::shared_ptr<Shared> s;
      std::int32_t id;
    };
    return std::make_unique<Port>(shared_, id);
  }

 private:
  std::shared_ptr<Shared> shared_;
};

class RecordingShell : public Shell {
 public:
  bool Open(std::string_view target) override {
    opened.emplace_back(target);
    return opens;
  }
  std::vector<std::string> opened;
  bool opens = true;  // false: the desktop had nothing to open the target with
};

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    std::filesystem::create_directories(folder.path() / "Data");
    std::filesystem::copy_file(std::filesystem::path(FL_MAINWINDOW_SOURCE_DATA) / "Languages" / "English.txt",
                               folder.path() / "Data" / "CurrentLanguage.txt");
    midi = std::make_unique<MidiOut>(std::make_unique<FakeMidiDevices>(devices));
    midi->SetRecordingSink(&sink);
  }
  ~MainWindowTest() override {
    window.reset();
    QApplication::processEvents();
  }

  // Makes the window (not yet loaded) with the command line given.
  frmMain& Make(std::vector<std::string> arguments = {}) {
    frmMainServices services;
    services.Ask = &ask;
    services.Store = &store;
    services.Midi = midi.get();
    services.Protector = &protector;
    services.Desktop = &shell;
    services.ProgramFolder = folder.path();
    services.Arguments = std::move(arguments);
    services.Today = [] { return std::chrono::year(2025) / std::chrono::March / 14; };
    services.BeforeStep = [this](int number, std::string_view name) {
      steps.emplace_back(name);
      if (failAt.count(number) != 0) throw std::runtime_error("step broken by the test");
    };
    services.Errors = &errors;
    services.QuitOnUnload = false;
    services.BeforeDrawDocument = [this] { draws.push_back(CurrentEdit.RelayoutNeeded); };
    window = std::make_unique<frmMain>(std::move(services));
    window->Forms().SetModalRunner([this](QWidget& form) {
      modal.push_back(form.objectName().toStdString());
      return 0;
    });
    return *window;
  }

  frmMain& Load(std::vector<std::string> arguments = {}) {
    Make(std::move(arguments)).Form_Load();
    return *window;
  }

  std::filesystem::path Ini() const { return folder.path() / "FL4.ini"; }

  TempFolder folder;
  MemorySettingsStore store;
  TestPrompter ask;
  std::shared_ptr<FakeMidiDevices::Shared> devices = std::make_shared<FakeMidiDevices::Shared>();
  std::unique_ptr<MidiOut> midi;
  RecordingMidiSink sink;
  KeyFileDataProtector protector{folder.path() / "config" / "datakey"};
  RecordingShell shell;
  std::ostringstream errors;
  std::vector<std::string> steps;
  std::set<int> failAt;
  std::vector<std::string> modal;
  // Every DrawDocument call, with the relayout request it found.
  std::vector<int> draws;
  std::unique_ptr<frmMain> window;
};

}  // namespace fl::test
