#include "mainwindow/mainplaybackview.h"

#include "document/current.h"
#include "mainwindow/frmmain.h"

namespace fl {

void MainPlaybackView::HidePopupMenu(const PlayPosition&) { w_.picRightMenu->hide(); }

void MainPlaybackView::DrawDocument(bool Relayout, const PlayPosition&) {
  if (Relayout) CurrentEdit.RelayoutNeeded = 1;
  w_.DrawDocument();
}

void MainPlaybackView::EnableMenus(bool Enabled, const PlayPosition&) { w_.EnableMenus(Enabled); }

void MainPlaybackView::EnableScrollBars(bool Enabled, const PlayPosition&) {
  w_.VScroll1->setEnabled(Enabled);
  w_.HScroll1->setEnabled(Enabled);
}

void MainPlaybackView::FocusDocument(const PlayPosition&) { w_.picDocument->setFocus(); }

}  // namespace fl
