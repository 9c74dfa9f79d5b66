#pragma once
// Where the frame puts the map view and the hex information panel in the
// client area: between the toolbar's bottom edge (T) and the status bar
// (height S), the panel docked on one side, 196 pixels wide at the left or
// right, 133 pixels high at the top or bottom, or hidden for the full-screen
// map. A pure function, so every docking can be checked without windows;
// both frames put their windows there through PlaceMapAndPanel.

#include <wx/gdicmn.h>

#include "view/HexInfo.h"

inline constexpr int kDockedPanelWidth = HexInfo::kDockedWidth;
inline constexpr int kDockedPanelHeight = HexInfo::kDockedHeight;

struct FrameLayout {
  wxRect view;
  wxRect panel;
  bool panelShown;
};

// The client is `width` x `height`; `dock` is a HexInfoPosition, and an
// undocked panel lies as at the left.
FrameLayout LayOutFrame(int width, int height, int toolBarBottom, int statusHeight, int dock, bool fullScreenMap);

// Moves the map view and the panel (at its own dock) to their places in a
// client area of `width` x `height` below the toolbar, and shows the panel
// unless the map fills the frame. wx keeps the status bar outside the
// client area, so the views reach down to its bottom edge.
void PlaceMapAndPanel(wxWindow& view, HexInfo& panel, int width, int height, int toolBarBottom, bool fullScreenMap);
