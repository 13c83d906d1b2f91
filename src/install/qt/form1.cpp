/*
 * Runs the uninstaller's whole exchange from a hidden window: the confirmation, the removal
 * through the supplied Uninstall function, and a closing message built from its report.
 */
#include "install/qt/form1.h"

#include <utility>

#include "platform/qt/qtprompter.h"

namespace fl::uninstall {

Form1::Form1(Form1Services services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), services_(std::move(services)) {
  setObjectName("Form1");
  setWindowTitle("FL371");
  setFixedSize(118, 21);  // 1770 × 315 twips
}

Form1::~Form1() = default;

void Form1::Form_Load() {
  hide();
  if (services_.prompter == nullptr) {
    // When no prompter is supplied, the form makes one and owns it in ownPrompter_ for its whole
    // life.
    ownPrompter_ = std::make_unique<QtPrompter>(nullptr);
    services_.prompter = ownPrompter_.get();
  }
  Prompter& prompts = *services_.prompter;
  if (prompts.message("Are you sure you want to remove Fretloom 4.0.4?", "Confirmation Required", PromptButtons::YesNo,
                      PromptIcon::Question) != PromptAnswer::Yes)
    return;
  if (!services_.Uninstall) return;
  const UninstallReport report = services_.Uninstall();
  // Anything short of a full removal with no failures gets the exclamation icon.
  const bool clean = report.What == UninstallReport::Outcome::Removed && report.Failures.empty();
  prompts.message(UninstallClosingText(report), "Done", PromptButtons::OK,
                  clean ? PromptIcon::Information : PromptIcon::Exclamation);
}

}  // namespace fl::uninstall
