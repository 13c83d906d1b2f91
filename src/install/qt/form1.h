#pragma once
// uninstall's one form. It is never shown: its load asks whether to remove the program, does the
// removal, tells what came of it, and ends.
#include <QWidget>

#include <functional>
#include <memory>

#include "install/uninstallation.h"

namespace fl {
class Prompter;
}

namespace fl::uninstall {

struct Form1Services {
  Prompter* prompter = nullptr;              // null: message boxes of the form's own
  std::function<UninstallReport()> Uninstall;  // the removal, bound to the user's setting and folders
};

class Form1 : public QWidget {
  Q_OBJECT
 public:
  explicit Form1(Form1Services services, QWidget* parent = nullptr);
  ~Form1() override;

  // The whole run: the question, the removal on Yes, the closing message.
  void Form_Load();

 private:
  Form1Services services_;
  std::unique_ptr<Prompter> ownPrompter_;
};

}  // namespace fl::uninstall
