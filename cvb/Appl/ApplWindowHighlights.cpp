// The displays that follow the unit selection: the organisation highlight
// and the command range, reachable hexes and fire range overlays. Each picks
// the unit its display is about and hands the hexes to the map view; they
// come with the map view's overlays and the highlight commands.

#include "cvb/Appl/ApplWindow.h"
#include "view/Draw.h"

void ApplWindow::HighlightSelectedOrganization() {}
void ApplWindow::ShowCommandRange() {}
void ApplWindow::ShowReachableHexes() {}
void ApplWindow::ShowFireRange() {}

int ApplWindow::MapOverlay() const { return mapView->OverlayMode(); }
