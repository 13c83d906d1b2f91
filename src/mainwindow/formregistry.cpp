/*
 * Keeps one window per registered name. Register stores a factory, and Load makes the window on
 * first use, makes it a hidden top-level window of the owner, and hands back that same window on
 * later calls. ShowModal and ShowModeless both go through Load. Modal showing goes through a
 * replaceable runner, whose default uses a dialog's exec() or a local event loop that ends when
 * the window hides or is destroyed. Loaded windows are held by QPointer, so a window deleted
 * elsewhere reads as null, and Unload and CloseAll ask each window's close handler first.
 */
#include "mainwindow/formregistry.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>

#include <utility>

namespace fl {
namespace {

// Ends a local event loop when the watched window is hidden or destroyed.
class HideWatcher : public QObject {
 public:
  HideWatcher(QWidget& form, QEventLoop& loop) : loop_(loop) { form.installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Any hide ends the loop, whether the window was closed or hidden in code; the event still
    // goes on to the window.
    if (event->type() == QEvent::Hide) loop_.quit();
    return QObject::eventFilter(watched, event);
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

FormRegistry::FormRegistry(QWidget& owner) : owner_(owner), runner_(&FormRegistry::RunModalWindow) {}

FormRegistry::~FormRegistry() {
  // Deletes each window still alive; one already destroyed reads as null through QPointer, and
  // deleting null does nothing.
  for (auto& [name, form] : loaded_) delete form.data();
}

void FormRegistry::Register(std::string name, Factory factory) {
  // The name is copied before it is moved into the map so the observer can still be told it;
  // registering a name again replaces its factory.
  const std::string registered = name;
  factories_[std::move(name)] = std::move(factory);
  if (registered_) registered_(registered);
}

void FormRegistry::SetRegistrationObserver(std::function<void(std::string_view name)> observer) {
  registered_ = std::move(observer);
}

bool FormRegistry::IsRegistered(std::string_view name) const { return factories_.find(name) != factories_.end(); }

QWidget* FormRegistry::Find(std::string_view name) const {
  const auto it = loaded_.find(name);
  return it == loaded_.end() ? nullptr : it->second.data();
}

QWidget* FormRegistry::Load(std::string_view name) {
  if (QWidget* form = Find(name)) return form;
  const auto factory = factories_.find(name);
  // An empty factory counts as unregistered.
  if (factory == factories_.end() || !factory->second) return nullptr;
  std::unique_ptr<QWidget> made = factory->second(owner_);
  if (!made) return nullptr;
  // Owned by the main window, but a window of its own.
  if (made->parentWidget() != &owner_) made->setParent(&owner_, made->windowFlags() | Qt::Window);
  // Set even when the parent was already the owner, so the form is never embedded in the main
  // window.
  made->setWindowFlag(Qt::Window, true);
  made->hide();
  QWidget* form = made.release();
  // Only a made window is remembered; a factory that returns null leaves nothing behind, so the
  // next Load calls it again.
  loaded_[std::string(name)] = form;
  return form;
}

int FormRegistry::ShowModal(std::string_view name) {
  QWidget* form = Load(name);
  return form != nullptr ? RunModal(*form) : 0;
}

QWidget* FormRegistry::ShowModeless(std::string_view name) {
  QWidget* form = Load(name);
  if (form == nullptr) return nullptr;
  form->setWindowModality(Qt::NonModal);
  form->show();
  form->raise();
  form->activateWindow();
  return form;
}

bool FormRegistry::Unload(std::string_view name) {
  const auto it = loaded_.find(name);
  // A name that is not loaded counts as already unloaded.
  if (it == loaded_.end()) return true;
  QPointer<QWidget> form = it->second;
  // A window already destroyed skips its close handler and is only dropped from the map.
  if (form && !form->close()) return false;
  loaded_.erase(it);
  // Deleted on a later pass of the event loop rather than at once.
  if (form) form->deleteLater();
  return true;
}

bool FormRegistry::CloseAll() {
  for (const auto& [name, form] : loaded_) {
    // Hidden windows are not asked and their close handlers do not run; windows that close stay
    // loaded.
    if (form && form->isVisible() && !form->close()) return false;
  }
  return true;
}

std::vector<std::string> FormRegistry::LoadedNames() const {
  std::vector<std::string> names;
  for (const auto& [name, form] : loaded_) {
    if (form) names.push_back(name);
  }
  return names;
}

void FormRegistry::SetModalRunner(ModalRunner runner) {
  // An empty runner puts the default back.
  runner_ = runner ? std::move(runner) : ModalRunner(&FormRegistry::RunModalWindow);
}

int FormRegistry::RunModal(QWidget& form) { return runner_(form); }

int FormRegistry::RunModalWindow(QWidget& form) {
  if (auto* dialog = qobject_cast<QDialog*>(&form)) return dialog->exec();
  QPointer<QWidget> watched(&form);
  QEventLoop loop;
  HideWatcher watcher(form, loop);
  QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
  form.setWindowModality(Qt::ApplicationModal);
  form.show();
  // The loop runs only when the window is visible after show(); otherwise no Hide would come to
  // end it.
  if (form.isVisible()) loop.exec();
  // The window may have been destroyed while the loop ran; only a live one gets its filter removed
  // and its modality reset.
  if (watched) {
    watched->removeEventFilter(&watcher);
    watched->setWindowModality(Qt::NonModal);
  }
  // A window that is not a dialog always gives 0.
  return 0;
}

}  // namespace fl
