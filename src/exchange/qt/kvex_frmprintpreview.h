#pragma once
// The print preview: every page of the cursor track as the print dialog prints it, one sheet under
// the other on a grey surface, zoomed from 100 to 250 percent, scrolled by its bars or the wheel.
// While it is open no note is marked as the cursor's.
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <cstdint>
#include <functional>

#include "common/widgets/valbox.h"
#include "common/widgets/wheelhook.h"
#include "document/document.h"
#include "document/editstate.h"
#include "exchange/printing/pagepass.h"
#include "language/generated/messages.h"
#include "platform/prompter.h"

namespace fl {

struct PrintPreviewContext {
  const Document& Doc;
  EditState& Edit;
  Prompter& Ask;
  // The page values and settings in force.
  std::function<PrintFrame()> Frame;
  // Shows the print dialog modally.
  std::function<void()> ShowPrintDialog;
};

// The preview's surface: it shows the picture the window last made.
class PreviewSurface : public QWidget {
 public:
  using QWidget::QWidget;
  void Show(QImage picture);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

class kvex_frmPrintPreview : public QDialog, public kvex_frmPrintPreviewMessages, public WheelReceiver {
  Q_OBJECT
 public:
  kvex_frmPrintPreview(QWidget* owner, PrintPreviewContext context);

  // The language; the cursor's string kept and cleared; the zoom box 100 to 250 at 100.
  void Form_Load();
  // The cursor's string back as it was.
  void Form_Unload();
  void Command1_Click();  // Print...
  void MouseWheel(std::int32_t Keys, std::int32_t Delta, std::int32_t X, std::int32_t Y) override;

  double ZoomFactor() const;
  void UpdatePreviewScrollBars();
  void DrawPreview();

  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  valBox* vbZoom = nullptr;
  QPushButton* Command1 = nullptr;
  PreviewSurface* picBMP = nullptr;
  QScrollBar* HScroll1 = nullptr;
  QScrollBar* VScroll1 = nullptr;
  QWidget* picCornerBit = nullptr;
  std::int16_t SavedCursorString = 0;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOutControls();
  PrintPreviewContext c_;
  bool unloaded_ = false;
};

}  // namespace fl
