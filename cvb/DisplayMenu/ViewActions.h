#pragma once
// What the View commands of a map frame do, shared by the game's View menu
// and the scenario editor's. Each frame binds the actions to its own command
// ids in a table of its own and runs them on its map view and options.

#include "view/MapDraw.h"
#include "view/MapState.h"

enum class ViewAction {
  Option,         // a boolean option flips; its change handler updates the view
  UnitsOff,       // the view's show-units switch
  Objectives,     // the view's objectives switch
  SupplySources,  // the view's supply-sources switch
  AIOrders,       // the view's AI-orders switch
  Overlay,        // the overlay `value` on or off
  FullScreen,
  NumberDisplay,  // number display `value` alone, or none
  Zoom,           // zoom type `value`
  ZoomIn,
  ZoomOut,
  NextStack,
  PreviousStack,
  Organisations,
  Find,
  Jump,
  Labels,    // the view's labels, where no option holds them (the editor)
  Contours,  // the view's contours, likewise
};

// The number displays of a view, by number: at most one is on.
inline constexpr bool MapState::*kNumberDisplays[] = {&MapState::showElevations, &MapState::showCoordinates,
                                                      &MapState::showCombatModifiers, &MapState::showUnitStrength};

// Flips number display `which` (0 to 3); the other three go off, whether it
// turned on or off.
inline void ToggleNumberDisplay(MapDraw& view, int which) {
  bool MapState::*display = kNumberDisplays[which];
  view.*display = !(view.*display);
  view.KeepOnlyOverlay(display);
  view.Redraw();
}
