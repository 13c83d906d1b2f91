// frmMain: the four drop-down panels of the toolbar (play, left-hand and right-hand fingers,
// tuplets) and the one-pixel shadow that an open panel casts. Their buttons are members of
// picToolbarButton, moved into the panels here; the panels' layout is core/toolbarcommands.h's.
#include "common/drawing.h"
#include "mainwindow/frmmain.h"
#include "render/qt/qtcanvas.h"

namespace fl {

void frmMain::BuildDropDowns() {
  // The command state is made first, so the repaint at the end of SetSelectorBackColor finds it
  // and paints every button's face.
  commandState_ = std::make_unique<frmMainCommandState>(*this);
  for (DropDown d : kDropDowns) {
    const DropDownPanel& layout = PanelOf(d);
    auto* panel = new PictureBox(client_);
    // Element 0 of a control array of its own name.
    panel->setObjectName(QString::fromUtf8(layout.Name.data(), static_cast<qsizetype>(layout.Name.size())) + "_0");
    panel->setGeometry(0, 0, layout.Width, layout.Height);
    // With tracking on, mouse moves reach the panel even when no button is held down.
    panel->setMouseTracking(true);
    panel->hide();
    for (const PanelItem& item : layout.Items) {
      PictureBox* button = picToolbarButton[static_cast<std::size_t>(item.Button)];
      // Moving a button into a panel leaves it hidden in Qt, so show() is needed for it to appear
      // once the panel opens.
      button->setParent(panel);
      button->move(item.X, item.Y);
      button->show();
    }
    switch (d) {
      case DropDown::Play:
        picPlaySelector = panel;
        break;
      case DropDown::LeftHand:
        picLeftHandFingerSelector = panel;
        break;
      case DropDown::RightHand:
        picRightHandFingerSelector = panel;
        break;
      case DropDown::Tuplet:
        picTupletSelector = panel;
        break;
      case DropDown::None:
        break;
    }
  }
  picPopUpShadow = new PictureBox(client_);
  picPopUpShadow->setObjectName("picPopUpShadow");
  picPopUpShadow->hide();
  // The colours are set last because SetSelectorBackColor draws on each panel through Selector and
  // so needs all of them to exist.
  SetSelectorBackColor(PaletteColourScheme(palette()));
}

void frmMain::SetSelectorBackColor(const ColourScheme& scheme) {
  // PaintFace also uses this colour for the resting face of selector buttons. That is why all
  // faces are repainted at the end.
  SelectorBackColor = BlendColors(kSysButtonFace, kSysWindow, 30, scheme);
  for (DropDown d : kDropDowns) {
    const DropDownPanel& layout = PanelOf(d);
    Canvas& c = Selector(d)->canvas();
    c.SetBackColor(SelectorBackColor);
    // The frame and separators are drawn after the back colour is set, so that setting the colour
    // does not cover them.
    for (const PanelLine& line : PanelFrame(layout)) c.Line(line.X1, line.Y1, line.X2, line.Y2, kSysButtonShadow);
    for (const PanelLine& line : layout.Separators) c.Line(line.X1, line.Y1, line.X2, line.Y2, kSysButtonShadow);
    Selector(d)->Refresh();
  }
  picPopUpShadow->canvas().SetBackColor(kSysAppWorkspace);
  if (commandState_) commandState_->RepaintAllFaces();
}

PictureBox* frmMain::Selector(DropDown panel) const {
  switch (panel) {
    case DropDown::Play:
      return picPlaySelector;
    case DropDown::LeftHand:
      return picLeftHandFingerSelector;
    case DropDown::RightHand:
      return picRightHandFingerSelector;
    case DropDown::Tuplet:
      return picTupletSelector;
    case DropDown::None:
      break;
  }
  return nullptr;
}

void frmMain::ShowSelector(DropDown panel) {
  PictureBox* p = Selector(panel);
  if (p == nullptr) return;
  // Under the opening button, wherever its toolbar now stands; nothing keeps it inside the window.
  const QWidget* button = picToolbarButton[static_cast<std::size_t>(PanelOf(panel).Opener)];
  const QWidget* bar = button->parentWidget();
  // Uses the opener's position inside its toolbar, plus the toolbar's position, so the panel
  // follows a moved toolbar.
  const PanelRect r = PanelPlace(panel, bar->x(), bar->y(), button->x(), button->y(), button->height());
  p->move(r.Left, r.Top);
  // The shadow is placed from the panel's new position, so the move must come first.
  ShowPopUpShadow(*p);
  p->show();
  p->raise();
}

void frmMain::HideSelector(DropDown panel) {
  PictureBox* p = Selector(panel);
  // An already hidden panel returns early, which keeps the shadow of another open panel on screen.
  if (p == nullptr || p->isHidden()) return;
  p->hide();
  HidePopUpShadow();
}

void frmMain::ShowPlaySelector() { ShowSelector(DropDown::Play); }
void frmMain::ShowLeftHandFingerSelector() { ShowSelector(DropDown::LeftHand); }
void frmMain::ShowRightHandFingerSelector() { ShowSelector(DropDown::RightHand); }
void frmMain::ShowTupletSelector() { ShowSelector(DropDown::Tuplet); }
void frmMain::HidePlaySelector() { HideSelector(DropDown::Play); }
void frmMain::HideLeftHandFingerSelector() { HideSelector(DropDown::LeftHand); }
void frmMain::HideRightHandFingerSelector() { HideSelector(DropDown::RightHand); }
void frmMain::HideTupletSelector() { HideSelector(DropDown::Tuplet); }

void frmMain::ShowPopUpShadow(QWidget& Selector) {
  const PanelRect r = ShadowPlace({Selector.x(), Selector.y(), Selector.width(), Selector.height()});
  picPopUpShadow->setGeometry(r.Left, r.Top, r.Width, r.Height);
  picPopUpShadow->canvas().SetBackColor(kSysAppWorkspace);
  picPopUpShadow->raise();
  picPopUpShadow->show();
}

void frmMain::HidePopUpShadow() {
  if (picPopUpShadow != nullptr) picPopUpShadow->hide();
}

// A panel that has not been built yet counts as hidden.
bool frmMain::AllSelectorsHidden() const {
  for (DropDown d : kDropDowns) {
    if (const PictureBox* p = Selector(d); p != nullptr && !p->isHidden()) return false;
  }
  return true;
}

void frmMain::HideAllSelectors() {
  for (DropDown d : kDropDowns) HideSelector(d);
  // The shadow is hidden again even if every panel was already hidden.
  HidePopUpShadow();
}

}  // namespace fl
