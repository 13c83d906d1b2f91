/*
 * Draws the print preview and shows it. DrawPreview lays out every page with a PagePass and draws
 * those in view, unzoomed, into an image the size of the surface divided by the zoom. It then
 * scales that image up onto PreviewSurface, which only paints the last image it was given. Each
 * draw first calls UpdatePreviewScrollBars, so the bar ranges follow the pages, the zoom and the
 * surface size. The zoom box, either bar, a click on the surface, resizing and showing all trigger
 * a redraw.
 */
#include "exchange/qt/kvex_frmprintpreview.h"

#include <QEvent>
#include <QPainter>

#include <cmath>
#include <utility>

#include "exchange/printing/printpreview.h"
#include "language/qt/languageloader.h"
#include "render/qt/qtcanvas.h"

namespace fl {

// Keeps the image and schedules a repaint.
void PreviewSurface::Show(QImage picture) {
  picture_ = std::move(picture);
  update();
}

// Fills the widget dark first, so any part the image does not cover stays dark.
void PreviewSurface::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Dark));
  if (!picture_.isNull()) p.drawImage(0, 0, picture_);
}

namespace {

constexpr int kTopStrip = 35;  // the zoom box and the button above the surface

}  // namespace

// The bars and the corner piece are children of the surface, placed inside it by LayOutControls.
// The event filter on the surface routes its mouse moves and presses to eventFilter.
kvex_frmPrintPreview::kvex_frmPrintPreview(QWidget* owner, PrintPreviewContext context)
    : QDialog(owner), c_(std::move(context)) {
  setObjectName("kvex_frmPrintPreview");
  setModal(true);
  setMouseTracking(true);
  resize(860, 700);
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(8, 8, 48, 20);
  vbZoom = new valBox(this, &c_.Ask);
  vbZoom->setObjectName("vbZoom");
  vbZoom->setGeometry(58, 8, 60, valBox::kHeight);
  Label3 = new QLabel("%", this);
  Label3->setObjectName("Label3");
  Label3->setGeometry(122, 8, 20, 20);
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  picBMP = new PreviewSurface(this);
  picBMP->setObjectName("picBMP");
  picBMP->setMouseTracking(true);
  picBMP->setFocusPolicy(Qt::StrongFocus);
  picBMP->installEventFilter(this);
  HScroll1 = new QScrollBar(Qt::Horizontal, picBMP);
  HScroll1->setObjectName("HScroll1");
  VScroll1 = new QScrollBar(Qt::Vertical, picBMP);
  VScroll1->setObjectName("VScroll1");
  picCornerBit = new QWidget(picBMP);
  picCornerBit->setObjectName("picCornerBit");
  picCornerBit->setAutoFillBackground(true);
  // The corner piece is as wide as the vertical bar and as tall as the horizontal one, filling the
  // gap where they meet.
  picCornerBit->setFixedSize(VScroll1->sizeHint().width(), HScroll1->sizeHint().height());

  connect(vbZoom, &valBox::Change, this, [this] { DrawPreview(); });
  // Dragging a thumb redraws as it goes: the value changes with it.
  for (QScrollBar* bar : {HScroll1, VScroll1}) {
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      picBMP->setFocus();
      DrawPreview();
    });
  }
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  ApplyDesignTexts(*this);
  HookMouseWheelWhileActive(*this);
}

// SavedCursorString is taken before the string is cleared; the zoom box starts at kPreviewZoomMin.
void kvex_frmPrintPreview::Form_Load() {
  LoadLanguage(*this);
  SavedCursorString = c_.Edit.CursorString;
  c_.Edit.CursorString = -1;
  vbZoom->SetMin(kPreviewZoomMin);
  vbZoom->SetMax(kPreviewZoomMax);
  vbZoom->SetValue(kPreviewZoomMin);
}

void kvex_frmPrintPreview::Form_Unload() { c_.Edit.CursorString = SavedCursorString; }

// For example, 150 in the box gives 1.5.
double kvex_frmPrintPreview::ZoomFactor() const { return vbZoom->Value() / 100.0; }

// The surface sits below the top strip, 1 pixel in from each side. The bars lie inside it, 4
// pixels from the right and bottom edges, leaving 21 pixels for the corner piece.
void kvex_frmPrintPreview::LayOutControls() {
  const int W = width(), H = height();
  picBMP->setGeometry(1, kTopStrip, W - 2, H - 37);
  Command1->setGeometry(W - 87, 6, 80, 24);
  const int vw = VScroll1->sizeHint().width(), hh = HScroll1->sizeHint().height();
  VScroll1->setGeometry(picBMP->width() - vw - 4, 0, vw, picBMP->height() - 21);
  HScroll1->setGeometry(0, picBMP->height() - hh - 4, picBMP->width() - 21, hh);
  picCornerBit->move(HScroll1->width(), VScroll1->height());
}

void kvex_frmPrintPreview::UpdatePreviewScrollBars() {
  const PrintFrame frame = c_.Frame();
  const PagePass pages(c_.Doc, c_.Edit, c_.Edit.CursorTrack, frame);
  const PreviewScrollRanges r = ComputePreviewScrollRanges(pages.LastPage(), frame.Page.PageWidth,
                                                           frame.Page.PageHeight, ZoomFactor(), picBMP->width(),
                                                           picBMP->height());
  // The blockers stop setMaximum from emitting valueChanged, which would otherwise start
  // DrawPreview again from inside it.
  const QSignalBlocker quietV(VScroll1), quietH(HScroll1);
  VScroll1->setMaximum(r.VMax);
  HScroll1->setMaximum(r.HMax);
  VScroll1->setPageStep(r.VLargeChange);
  HScroll1->setPageStep(r.HLargeChange);
}

void kvex_frmPrintPreview::DrawPreview() {
  UpdatePreviewScrollBars();
  try {
    const double Z = ZoomFactor();
    const PrintFrame frame = c_.Frame();
    const PageGeometry& page = frame.Page;
    const int width = picBMP->width(), height = picBMP->height();
    const PreviewOrigin o =
        ComputePreviewOrigin(page.PageWidth, Z, VScroll1->value(), HScroll1->value(), width, width);
    // The unzoomed drawing of the part that the zoom leaves in view, then magnified over the surface.
    QImage drawing(std::max(1, static_cast<int>(std::ceil(width / Z))), std::max(1, static_cast<int>(std::ceil(height / Z))),
                   QImage::Format_RGB32);
    drawing.fill(palette().color(QPalette::Dark));
    {
      QtCanvas canvas(drawing);
      PagePass pass(c_.Doc, c_.Edit, c_.Edit.CursorTrack, frame);
      for (int p = 0; p <= pass.LastPage(); ++p) {
        const int top = PreviewPageTop(p, page.PageHeight, o.TopY);
        PagePlace place{o.LeftX, top, true, page.PageLeftMargin + o.LeftX, top + page.PageReservedHeight};
        // A sheet out of view is only laid out: its bars would be clipped away all the same.
        const bool inView = top < drawing.height() && top + page.PageHeight + 2 > 0;
        pass.NextPage(inView ? &canvas : nullptr, place, PageCaption(str_Page, p, pass.LastPage(), str_Of));
      }
      // The canvas is ended inside its own scope, before the image is scaled and shown.
      canvas.End();
    }
    picBMP->Show(drawing.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  } catch (const std::exception&) {
    // The surface keeps what it showed; the next event draws again.
  }
}

// Only the vertical bar moves; setValue emits valueChanged, which redraws.
void kvex_frmPrintPreview::MouseWheel(std::int32_t, std::int32_t Delta, std::int32_t, std::int32_t) {
  VScroll1->setValue(
      PreviewWheelValue(VScroll1->value(), VScroll1->pageStep(), VScroll1->minimum(), VScroll1->maximum(), Delta));
}

void kvex_frmPrintPreview::Command1_Click() {
  // The preview goes first (its cursor string back), then the print dialog lists the same pages.
  const std::function<void()> print = c_.ShowPrintDialog;
  close();
  // Nothing more happens when no print dialog was given.
  if (print) print();
}

// The layout is set before drawing, because the image size comes from the surface's new size.
void kvex_frmPrintPreview::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOutControls();
  DrawPreview();
}

void kvex_frmPrintPreview::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  LayOutControls();
  DrawPreview();
}

// Form_Unload runs at most once, so the cursor string is restored only once.
void kvex_frmPrintPreview::done(int result) {
  if (!unloaded_) {
    unloaded_ = true;
    Form_Unload();
  }
  QDialog::done(result);
  close();
}

void kvex_frmPrintPreview::mouseMoveEvent(QMouseEvent* event) {
  vbZoom->ResetHighlights();
  QDialog::mouseMoveEvent(event);
}

// A click on the surface redraws it; the events are passed on, not consumed.
bool kvex_frmPrintPreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picBMP) {
    if (event->type() == QEvent::MouseMove) vbZoom->ResetHighlights();
    if (event->type() == QEvent::MouseButtonPress) DrawPreview();
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace fl
