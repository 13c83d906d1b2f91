#pragma once
// The small window the picture export shows while it writes: a caption, "Please wait..." and a bar
// whose fill (Shape2) the export widens inside its outline (Shape1).
#include <QDialog>
#include <QFrame>
#include <QLabel>

#include <array>

#include "language/generated/messages.h"

namespace fl {

class kvex_frmProgress : public QDialog, public kvex_frmProgressMessages {
  Q_OBJECT
 public:
  explicit kvex_frmProgress(QWidget* owner);
  void Form_Load();
  // The fill's width in pixels, from the outline's left edge; the window is painted at once, since
  // the export processes no events while it runs.
  void SetFillWidth(int Width);

  std::array<QLabel*, 1> Label1{};
  QFrame* lnDark = nullptr;
  QFrame* Shape1 = nullptr;
  QFrame* Shape2 = nullptr;
};

}  // namespace fl
