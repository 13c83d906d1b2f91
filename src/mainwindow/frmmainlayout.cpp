// frmMain: the layout of the window (Form_Resize and the procedures it runs), the two splitters and
// the pointer over the window's own surface. The arithmetic is core/layout.h's; here it is applied
// to the widgets.
#include <QGuiApplication>
#include <QMouseEvent>

#include <cmath>

#include "common/launcherwindows.h"
#include "document/current.h"
#include "mainwindow/core/layout.h"
#include "mainwindow/documentview.h"
#include "mainwindow/eventhook.h"
#include "mainwindow/frmmain.h"
#include "playback/engine.h"

namespace fl {
namespace {

void Place(QWidget* widget, const LayoutRect& r) { widget->setGeometry(r.Left, r.Top, r.Width, r.Height); }

}  // namespace

void frmMain::BuildShellControls() {
  BuildSelectors();
  BuildToolbars();
  BuildLayout();
}

LayoutSizes frmMain::CurrentLayoutSizes() {
  LayoutSizes sizes;
  sizes.ScaleWidth = client_->width();
  sizes.ScaleHeight = client_->height();
  sizes.StatusBarHeight = 0;  // the status bar lies below the client area
  sizes.VScroll1Width = VScroll1->sizeHint().width();
  sizes.HScroll1Height = HScroll1->sizeHint().height();
  sizes.VScroll2Width = VScroll2->sizeHint().width();
  sizes.VScroll3Width = VScroll3->sizeHint().width();
  sizes.PianoScaleWidth = picPiano->width();
  return sizes;
}

void frmMain::BuildLayout() {
  layout_ = StartLayout(CurrentLayoutSizes());
  picCornerBit->resize(layout_.Rects.picCornerBit.Width, layout_.Rects.picCornerBit.Height);
  for (PictureBox* splitter : {picVSplit, picHSplit}) {
    splitter->raise();
    PaintSplitter(splitter, false);
  }
  const auto hook = [this](PictureBox* splitter, bool horizontal) {
    new EventHook(*splitter, [this, horizontal](QObject*, QEvent* event) {
      const QEvent::Type type = event->type();
      if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
        return false;
      }
      // Only now is the event known to be a mouse event.
      const auto* m = static_cast<const QMouseEvent*>(event);
      const double x = m->position().x(), y = m->position().y();
      if (type == QEvent::MouseButtonPress) {
        horizontal ? picHSplit_MouseDown(1, 0, x, y) : picVSplit_MouseDown(1, 0, x, y);
      } else if (type == QEvent::MouseMove) {
        horizontal ? picHSplit_MouseMove(1, 0, x, y) : picVSplit_MouseMove(1, 0, x, y);
      } else {
        horizontal ? picHSplit_MouseUp(1, 0, x, y) : picVSplit_MouseUp(1, 0, x, y);
      }
      return true;
    });
  };
  hook(picHSplit, true);
  hook(picVSplit, false);
  // The window's own surface: what lies under no child.
  client_->setMouseTracking(true);
  new EventHook(*client_, [this](QObject*, QEvent* event) {
    if (event->type() != QEvent::MouseMove) return false;
    const auto* m = static_cast<QMouseEvent*>(event);
    if (client_->childAt(m->position().toPoint()) == nullptr) {
      Form_MouseMove(static_cast<int>(m->buttons()), 0, m->position().x(), m->position().y());
    }
    return false;
  });
}

void frmMain::ApplyLayout() {
  const MainLayout& r = layout_.Rects;
  Place(picDocument, r.picDocument);
  Place(VScroll1, r.VScroll1);
  Place(HScroll1, r.HScroll1);
  picCornerBit->move(r.picCornerBit.Left, r.picCornerBit.Top);  // its size is its own
  Place(picBottomBar, r.picBottomBar);
  Place(picMixTable, r.picMixTable);
  Place(VScroll2, r.VScroll2);
  Place(picBarFinder, r.picBarFinder);
  Place(VScroll3, r.VScroll3);
  Place(picVSplit, r.picVSplit);
  Place(picHSplit, r.picHSplit);
}

void frmMain::PaintSplitter(PictureBox* splitter, bool dragging) {
  Canvas& canvas = splitter->canvas();
  canvas.SetBackColor(dragging ? kSysAppWorkspace : kSysButtonFace);
  splitter->update();
}

void frmMain::DockChordManager() {
  auto* manager = dynamic_cast<ChordManagerWindow*>(forms_.Find("frmChordManager"));
  if (manager == nullptr || !forms_.Find("frmChordManager")->isVisible()) return;
  const int side = manager->DockSide();
  if (side < 1 || side > 4) return;
  // Where the window system places windows itself, the chord manager floats.
  if (QGuiApplication::platformName().startsWith("wayland")) return;
  // A pair already in place is left alone, so that docking never resizes the window again.
  if (manager->DockedInPlace(side, 2)) return;
  manager->Dock(side);
}

void frmMain::Form_Resize() {
  if (isMinimized() || client_ == nullptr || inResize_) return;
  // A chord manager's dock command may resize the window, which asks for a layout from within this
  // one; the layout under way already uses the size the window ends up with.
  inResize_ = true;
  try {
    DockChordManager();
  } catch (const std::exception& e) {
    Errors() << "fl404: the chord manager did not dock: " << e.what() << "\n";
  }
  ArrangeMainWindow();
  ArrangeMainWindow();
  picHSplit_MouseUp(0, 0, 0, 0);
  inResize_ = false;
  CurrentEdit.RelayoutNeeded = 1;
  DrawDocument();
  CurrentEdit.RelayoutNeeded = 1;
  DrawDocument();
}

void frmMain::ArrangeMainWindow() {
  LayoutSizes sizes = CurrentLayoutSizes();
  sizes.DockedBandHeight = RearrangeToolbar();
  fl::ArrangeMainWindow(layout_, sizes);
  ApplyLayout();
  DrawMixTable();
}

void frmMain::ArrangeDocumentView() {
  LayoutSizes sizes = CurrentLayoutSizes();
  sizes.DockedBandHeight = RearrangeToolbar();
  fl::ArrangeDocumentView(layout_, sizes);
  ApplyLayout();
}

void frmMain::ArrangeBottomBar() {
  fl::ArrangeBottomBar(layout_, CurrentLayoutSizes());
  ApplyLayout();
  DrawMixTable();
}

void frmMain::DrawMixTable() {
  if (view_) view_->Core().DrawMixTable();
}

void frmMain::Form_MouseMove(int, int, double, double) {
  if (engine_->IsPlaying()) return;
  // Every toolbar button back to its plain face; with the view's backing image that is a repaint,
  // not a drawing of the document.
  UnhighlightToolbars(true);
  HideAllSelectors();
}

void frmMain::picHSplit_MouseDown(int, int, double, double) {
  fl::picHSplit_MouseDown(layout_);
  PaintSplitter(picHSplit, true);
}

void frmMain::picHSplit_MouseMove(int, int, double X, double) {
  if (!fl::picHSplit_MouseMove(layout_, CurrentLayoutSizes(), X)) return;
  picHSplit->move(layout_.Rects.picHSplit.Left, picHSplit->y());
  client_->update();
}

void frmMain::picHSplit_MouseUp(int, int, double, double) {
  fl::picHSplit_MouseUp(layout_, CurrentLayoutSizes());
  ApplyLayout();
  PaintSplitter(picHSplit, false);
  DrawMixTable();
}

void frmMain::picVSplit_MouseDown(int, int, double, double) {
  fl::picVSplit_MouseDown(layout_);
  PaintSplitter(picVSplit, true);
}

void frmMain::picVSplit_MouseMove(int, int, double, double Y) {
  if (!fl::picVSplit_MouseMove(layout_, CurrentLayoutSizes(), Y)) return;
  picVSplit->move(picVSplit->x(), layout_.Rects.picVSplit.Top);
  client_->update();
}

void frmMain::picVSplit_MouseUp(int, int, double, double) {
  fl::picVSplit_MouseUp(layout_, CurrentLayoutSizes());
  PaintSplitter(picVSplit, false);
  Form_Resize();
}

void frmMain::PlaceSplitter() {
  layout_.HSplitLeft = VScroll2->sizeHint().width() + 690 + 5;
  picHSplit->move(static_cast<int>(layout_.HSplitLeft), picHSplit->y());
  picHSplit_MouseDown(0, 0, 0, 0);
  picHSplit_MouseUp(0, 0, 0, 0);
}

}  // namespace fl
