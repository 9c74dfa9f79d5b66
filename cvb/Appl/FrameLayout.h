#pragma once
// Where the frame puts the map view and the hex information panel in the
// client area: between the toolbar's bottom edge (T) and the status bar
// (height S), the panel docked on one side, 196 pixels wide at the left or
// right, 133 pixels high at the top or bottom, or hidden for the full-screen
// map. A pure function, so every docking can be checked without windows.

#include <wx/gdicmn.h>

inline constexpr int kDockedPanelWidth = 196;
inline constexpr int kDockedPanelHeight = 133;

// The panel's docking (HexInfoPosition): 0 left, 1 right, 2 top, 3 bottom.
enum PanelDock : int { kDockLeft = 0, kDockRight = 1, kDockTop = 2, kDockBottom = 3, kDockUndocked = 4 };

struct FrameLayout {
  wxRect view;
  wxRect panel;
  bool panelShown;
};

// The client is `width` x `height`; an undocked position lies as left.
FrameLayout LayOutFrame(int width, int height, int toolBarBottom, int statusHeight, int dock, bool fullScreenMap);
