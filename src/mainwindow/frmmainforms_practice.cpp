// frmMain: the practice and reference tools, and what they ask of the main window.
#include "mainwindow/frmmainforms_practice.h"

#include <memory>

#include "mainwindow/frmmain.h"
#include "playback/engine.h"
#include "tools/practice/qt/frmbandmanager.h"
#include "tools/practice/qt/frmfretboardknowledge.h"
#include "tools/practice/qt/frmglossary.h"
#include "tools/practice/qt/frmlessons.h"
#include "tools/practice/qt/frmpitchperfector.h"
#include "tools/practice/qt/frmregister.h"
#include "tools/practice/qt/frmwebsites.h"

namespace fl {

namespace {

// Forwards the practice tools' calls to the main window and the settings store, holding only
// references to both.
class MainWindowPracticeHost : public PracticeWindowHost {
 public:
  MainWindowPracticeHost(frmMain& window, SettingsStore& store) : w_(window), store_(store) {}

  Prompter& Ask() override { return w_.Ask(); }
  SettingsStore& Store() override { return store_; }
  Shell& Desktop() override { return w_.Desktop(); }
  void SendMidi(const std::function<void(MidiOut&)>& fn) override { w_.Playback().Send(fn); }
  // Read from the options on each call, so a change in settings applies to the next lesson window
  // without registering it again.
  bool LoadFirstLesson() const override { return w_.Options().LoadFirstLesson; }
  std::chrono::year_month_day Today() const override { return LocalToday(); }
  void UpdateWebsiteList() override { w_.UpdateWebsiteList(); }

 private:
  frmMain& w_;
  SettingsStore& store_;
};

// Gives a form name a factory that builds Form on the shared host and runs its Form_Load; each
// Form must be constructible from an owner pointer and the host.
template <class Form>
void RegisterForm(frmMain& window, const std::shared_ptr<MainWindowPracticeHost>& host, const char* name) {
  window.Forms().Register(name, [host](QWidget& owner) {
    auto form = std::make_unique<Form>(&owner, *host);
    form->Form_Load();
    return form;
  });
}

}  // namespace

void RegisterPracticeForms(frmMain& window, SettingsStore& store) {
  // A single host serves all seven tools; each factory keeps a copy of the shared_ptr, so it stays
  // alive while any of them is registered.
  auto host = std::make_shared<MainWindowPracticeHost>(window, store);
  RegisterForm<frmFretboardKnowledge>(window, host, "frmFretboardKnowledge");
  RegisterForm<frmPitchPerfector>(window, host, "frmPitchPerfector");
  RegisterForm<frmBandManager>(window, host, "frmBandManager");
  RegisterForm<frmLessons>(window, host, "frmLessons");
  RegisterForm<frmWebsites>(window, host, "frmWebsites");
  RegisterForm<frmGlossary>(window, host, "frmGlossary");
  RegisterForm<frmRegister>(window, host, "frmRegister");
}

}  // namespace fl
