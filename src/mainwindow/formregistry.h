#pragma once
// The windows the main window opens, one instance per form name, all owned by the main window.
//
// A window registers its form once (its name and how to make it); the main window then loads
// it hidden, shows it modal or modeless (a modeless form that is open comes to the front), and
// unloads it. Forms stay loaded when the user closes them, hidden, until they are unloaded or the
// main window goes.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

class FormRegistry {
 public:
  // Makes the form's window; owner is the main window.
  using Factory = std::function<std::unique_ptr<QWidget>(QWidget& owner)>;
  // Shows a window modally and returns when it is closed; the result of a dialog's exec().
  using ModalRunner = std::function<int(QWidget& form)>;

  explicit FormRegistry(QWidget& owner);
  ~FormRegistry();
  FormRegistry(const FormRegistry&) = delete;
  FormRegistry& operator=(const FormRegistry&) = delete;

  void Register(std::string name, Factory factory);
  bool IsRegistered(std::string_view name) const;
  // Hears every registration after it (the main window enables the launcher of a window that
  // comes to exist).
  void SetRegistrationObserver(std::function<void(std::string_view name)> observer);

  // The loaded form of that name, or nullptr.
  QWidget* Find(std::string_view name) const;
  // The form, loaded hidden first when it is not loaded; nullptr for a name nobody registered.
  QWidget* Load(std::string_view name);
  // Shows the form modal, owned by the main window; 0 when the name is not registered.
  int ShowModal(std::string_view name);
  // Shows the form modeless, owned by the main window, or brings it to the front.
  QWidget* ShowModeless(std::string_view name);
  // Closes the form through its own close handler and destroys it; false when the handler refused
  // (the form then stays).
  bool Unload(std::string_view name);
  // Closes every shown form through its close handler; false at the first that refuses.
  bool CloseAll();
  std::vector<std::string> LoadedNames() const;

  // How modal windows run; tests put a recorder here. The default runs exec() for a dialog, and
  // for any other window a local event loop until it is hidden.
  void SetModalRunner(ModalRunner runner);
  int RunModal(QWidget& form);
  static int RunModalWindow(QWidget& form);

 private:
  QWidget& owner_;
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, QPointer<QWidget>, std::less<>> loaded_;
  ModalRunner runner_;
  std::function<void(std::string_view)> registered_;
};

}  // namespace fl
