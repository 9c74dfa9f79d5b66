#include "cvb/Appl/FrameLayout.h"

#include <algorithm>

FrameLayout LayOutFrame(int width, int height, int toolBarBottom, int statusHeight, int dock, bool fullScreenMap) {
  const int t = toolBarBottom;
  const int h = height - t - statusHeight;
  const int w = kDockedPanelWidth;
  const int p = kDockedPanelHeight;
  FrameLayout layout;
  switch (dock) {
    case HexInfoRight:
      layout.view = {0, t, width - w, h};
      layout.panel = {width - w, t, w, h};
      break;
    case HexInfoTop:
      layout.view = {0, t + p, width, h - p};
      layout.panel = {0, t, width, p};
      break;
    case HexInfoBottom:
      layout.view = {0, t, width, h - p};
      layout.panel = {0, t + h - p, width, p};
      break;
    default:
      layout.view = {w, t, width - w, h};
      layout.panel = {0, t, w, h};
      break;
  }
  layout.panelShown = !fullScreenMap;
  // The full-screen map takes the whole space; the panel keeps its place, hidden.
  if (fullScreenMap) layout.view = {0, t, width, h};
  // A frame still smaller than its bars (while it is being created) gives
  // empty rectangles, never negative ones, which GTK refuses.
  for (wxRect* rect : {&layout.view, &layout.panel}) {
    rect->width = std::max(rect->width, 0);
    rect->height = std::max(rect->height, 0);
  }
  return layout;
}

void PlaceMapAndPanel(wxWindow& view, HexInfo& panel, int width, int height, int toolBarBottom, bool fullScreenMap) {
  const FrameLayout layout = LayOutFrame(width, height, toolBarBottom, 0, panel.Position(), fullScreenMap);
  view.SetSize(layout.view);
  if (panel.GetHandle()) {
    panel.SetSize(layout.panel);
    panel.Show(layout.panelShown);
  }
}
