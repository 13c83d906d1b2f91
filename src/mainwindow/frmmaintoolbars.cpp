// frmMain: the eighteen floating or docked toolbars and their buttons. The rules are in
// core/toolbars.h; the state lives in the settings (Settings::Toolbars) and the widgets follow it.
#include <QMouseEvent>

#include "common/widgets/toolbarframe.h"
#include "mainwindow/core/toolbars.h"
#include "mainwindow/eventhook.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/toolbarpictures.h"

namespace fl {
namespace {

int ShiftOf(const QMouseEvent& event) {
  int shift = 0;
  if (event.modifiers() & Qt::ShiftModifier) shift |= 1;
  if (event.modifiers() & Qt::ControlModifier) shift |= 2;
  if (event.modifiers() & Qt::AltModifier) shift |= 4;
  return shift;
}

int ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

std::array<QWidget*, kToolbarButtonCount> frmMain::ButtonWidgets() const {
  std::array<QWidget*, kToolbarButtonCount> widgets{};
  for (std::size_t k = 0; k < widgets.size(); ++k) widgets[k] = picToolbarButton[k];
  return widgets;
}

void frmMain::BuildToolbars() {
  for (int i = 0; i < kSettingsToolbarCount; ++i) {
    auto* bar = new PictureBox(client_);
    bar->setObjectName(QString("FloatBar_%1").arg(i));
    bar->setGeometry(0, 0, ToolbarWidth(i), kDockedToolbarHeight);
    bar->setMouseTracking(true);
    bar->hide();  // until the settings say otherwise
    new EventHook(*bar, [this, i](QObject*, QEvent* event) {
      switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
          const auto* m = static_cast<QMouseEvent*>(event);
          FloatBar_MouseDown(i, ButtonOf(m->button()), ShiftOf(*m), m->position().x(), m->position().y());
          return true;
        }
        case QEvent::MouseMove: {
          const auto* m = static_cast<QMouseEvent*>(event);
          FloatBar_MouseMove(i, static_cast<int>(m->buttons()), ShiftOf(*m), m->position().x(), m->position().y());
          return true;
        }
        case QEvent::MouseButtonRelease: {
          const auto* m = static_cast<QMouseEvent*>(event);
          FloatBar_MouseUp(i, ButtonOf(m->button()), ShiftOf(*m), m->position().x(), m->position().y());
          return true;
        }
        default:
          return false;
      }
    });
    FloatBar[static_cast<std::size_t>(i)] = bar;
  }
  for (int k = 0; k < kToolbarButtonCount; ++k) {
    const int bar = ToolbarOfButton(k);
    // The buttons of the drop-down selectors wait, hidden, for the selectors they belong in; the
    // hidden button sits at the left edge of toolbar 5.
    QWidget* parent = bar >= 0 ? FloatBar[static_cast<std::size_t>(bar)]
                      : k == kHiddenToolbarButton ? FloatBar[5]
                                                  : client_;
    auto* button = new PictureBox(parent);
    button->setObjectName(QString("picToolbarButton_%1").arg(k));
    button->setGeometry(ToolbarButtonLeft(k), ToolbarButtonTop(true), kToolbarButtonSize, kToolbarButtonSize);
    button->setToolTip(QString::fromUtf8(DesignToolTip(k).data(), static_cast<qsizetype>(DesignToolTip(k).size())));
    button->setMouseTracking(true);
    button->canvas().SetBackColor(kSysButtonFace);
    button->Cls();
    PaintToolbarButtonPicture(*button, k);
    if (bar < 0) button->hide();
    HookToolbarButton(*button, k);
    picToolbarButton[static_cast<std::size_t>(k)] = button;
  }
  BuildDropDowns();
}

void frmMain::HookToolbarButton(PictureBox& button, int Index) {
  // A button's mouse events are its own: they never reach the toolbar under it. A disabled button
  // takes none at all. A click is a left press and a release over the same button; a press on a
  // button that is released elsewhere only restores the faces.
  new EventHook(button, [this, &button, Index, pressed = false](QObject*, QEvent* event) mutable {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
        break;
      default:
        return false;
    }
    if (!button.isEnabled() || !commandState_) {
      pressed = false;
      return true;
    }
    const auto* m = static_cast<QMouseEvent*>(event);
    const double x = m->position().x(), y = m->position().y();
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (m->button() == Qt::LeftButton) pressed = true;
        picToolbarButton_MouseDown(Index, ButtonOf(m->button()), ShiftOf(*m), x, y);
        break;
      case QEvent::MouseButtonRelease: {
        const bool click = pressed && m->button() == Qt::LeftButton && button.rect().contains(m->position().toPoint());
        if (m->button() == Qt::LeftButton) pressed = false;
        picToolbarButton_MouseUp(Index, ButtonOf(m->button()), ShiftOf(*m), x, y);
        if (click) picToolbarButton_Click(Index);
        break;
      }
      default:
        picToolbarButton_MouseMove(Index, static_cast<int>(m->buttons()), ShiftOf(*m), x, y);
        break;
    }
    return true;
  });
}

void frmMain::PlaceToolbar(int i) {
  const ToolbarState& s = settings_.Toolbars[static_cast<std::size_t>(i)];
  FloatBar[static_cast<std::size_t>(i)]->setGeometry(static_cast<int>(std::nearbyint(s.Left)),
                                                     static_cast<int>(std::nearbyint(s.Top)), ToolbarWidth(i), s.Height);
}

void frmMain::DrawToolbarFrame(int i, bool Redisplay) {
  const std::array<QWidget*, kToolbarButtonCount> buttons = ButtonWidgets();
  fl::DrawToolbarFrame(*FloatBar[static_cast<std::size_t>(i)], i, Redisplay, FirstButtonOfToolbar(i),
                       LastButtonOfToolbar(i), buttons);
}

void frmMain::DrawToolbarFrames() {
  PublishToolbarDocked(settings_.Toolbars);
  for (int i = 0; i < kSettingsToolbarCount; ++i) DrawToolbarFrame(i, false);
}

int frmMain::RearrangeToolbar() {
  std::vector<int> front;
  const int band = fl::RearrangeToolbar(settings_.Toolbars, client_->width(), &front);
  for (int i = 0; i < kSettingsToolbarCount; ++i) {
    PlaceToolbar(i);
    FloatBar[static_cast<std::size_t>(i)]->setVisible(settings_.Toolbars[static_cast<std::size_t>(i)].Visible);
  }
  // Docked toolbars overlap in index order, the higher index in front.
  for (int i : front) FloatBar[static_cast<std::size_t>(i)]->raise();
  return band;
}

int frmMain::NextDockedToolbar(int From) const { return fl::NextDockedToolbar(settings_.Toolbars, From); }

void frmMain::ApplyToolbarReaction(int i, const ToolbarReaction& r) {
  PictureBox* bar = FloatBar[static_cast<std::size_t>(i)];
  if (r.HideSelectors) HideAllSelectors();
  if (r.Hide) bar->setVisible(false);
  if (r.Moved || r.RedrawFrame) PlaceToolbar(i);
  if (r.BringToFront) bar->raise();
  // The frame is drawn into the toolbar's picture without hiding it: a widget hidden under a held
  // mouse button loses the button to Qt, and the drag that the press starts would never see the
  // pointer move. The picture shows whole once it is repainted.
  if (r.RedrawFrame) {
    DrawToolbarFrame(i, false);
    if (r.RedrawHides) bar->setVisible(true);
  }
  if (r.Relayout) Form_Resize();
  if (r.Repaint) {
    // A repaint shows what the backing images hold; the document is not drawn again.
    client_->update();
    picDocument->update();
  }
}

void frmMain::FloatBar_MouseDown(int Index, int, int, double X, double Y) {
  if (Index < 0 || Index >= kSettingsToolbarCount) return;
  ApplyToolbarReaction(Index, fl::FloatBar_MouseDown(settings_.Toolbars, toolbarDrag_, Index, X, Y));
}

void frmMain::FloatBar_MouseMove(int Index, int, int, double X, double Y) {
  if (Index < 0 || Index >= kSettingsToolbarCount) return;
  const ToolbarReaction r = fl::FloatBar_MouseMove(settings_.Toolbars, toolbarDrag_, Index, X, Y, picDocument->y(),
                                                   AllSelectorsHidden());
  FloatBar[static_cast<std::size_t>(Index)]->setCursor(r.InGrip ? Qt::SizeAllCursor : Qt::ArrowCursor);
  ApplyToolbarReaction(Index, r);
}

void frmMain::FloatBar_MouseUp(int Index, int, int, double, double) {
  if (Index < 0 || Index >= kSettingsToolbarCount) return;
  ApplyToolbarReaction(Index, fl::FloatBar_MouseUp(settings_.Toolbars, toolbarDrag_, Index, picDocument->y()));
}

void frmMain::mnuViewToolbarsAll_Click() {
  ShowAllToolbars(settings_.Toolbars);
  Form_Resize();
}

void frmMain::mnuViewToolbarsNone_Click() {
  HideAllToolbars(settings_.Toolbars);
  Form_Resize();
}

void frmMain::mnuToolbarsDockAll_Click() {
  DockAllToolbars(settings_.Toolbars);
  for (int i = 0; i < kSettingsToolbarCount; ++i) {
    PlaceToolbar(i);
    DrawToolbarFrame(i, false);
  }
  RearrangeToolbar();
  Form_Resize();
}

}  // namespace fl
