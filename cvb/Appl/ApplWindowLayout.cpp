// The frame's layout: the toolbar along the top, wrapped to the width; the
// map view and the hex panel between it and the status bar.

#include "cvb/Appl/ApplWindow.h"
#include "cvb/Appl/FrameLayout.h"
#include "view/Draw.h"
#include "view/HexInfo.h"

void ApplWindow::OnSize(int width, int height) {
  if (IsIconized() || !mapView || !mapView->GetHandle()) return;
  WrapToolBar(width);
  const int top = toolBarHost ? toolBarHost->GetSize().y : 0;
  if (toolBarHost) toolBarHost->SetSize(0, 0, width, top);
  PlaceMapAndPanel(*mapView, *hexInfo, width, height, top, fullScreenMap);
}

void ApplWindow::Relayout() {
  const wxSize client = GetClientSize();
  OnSize(client.x, client.y);
}
