#pragma once
// The percussion assistant: a small window beside the main window that shows, for the percussion
// line under the cursor, which drum each typing key gives. The main window shows it for a
// percussion track and keeps its labels up to date (SetStrings); it comes back where it was last
// closed, also in the next run. Its texts are its own: it takes none from the language file.
#include <QLabel>
#include <QWidget>

#include <array>

#include "common/launcherwindows.h"
#include "platform/settingsstore.h"

namespace fl {

class kvex_frmPercAssTAB : public QWidget, public PercussionAssistantWindow {
  Q_OBJECT
 public:
  kvex_frmPercAssTAB(QWidget* owner, SettingsStore& store);

  // Puts the window where it was last closed.
  void Form_Load();
  // Saves where it stands.
  void Form_Unload();
  void SetStrings(const std::array<std::int16_t, 12>& DrumNotes) override;

  std::array<QLabel*, 12> lblTitle{};
  std::array<QLabel*, 12> lblTab{};

 protected:
  // The main window hides the assistant for a track that is no percussion track, and the user's
  // close hides it too: wherever it goes out of sight, its place is kept.
  void hideEvent(QHideEvent* event) override;

 private:
  SettingsStore& store_;
};

}  // namespace fl
