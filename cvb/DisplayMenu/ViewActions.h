#pragma once
// What the View commands of a map frame do, shared by the game's View menu
// and the scenario editor's. Each frame binds the actions to its own command
// ids in a table of its own and runs them on its map view and options.

#include <optional>

class Draw;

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

// Runs an action that changes the map view alone (units, objectives,
// supply sources, the computer's orders, a number display, labels,
// contours); false, with nothing done, for one that needs its frame.
bool RunViewOnlyAction(Draw& view, ViewAction action, int value);
// Whether the view shows what the action switches on (for overlays, number
// displays and zoom types: the one `value` names); nothing for an action
// whose check mark the view does not decide.
std::optional<bool> ViewShowsAction(const Draw& view, ViewAction action, int value);
// The organisation highlight's command while an organisation is lit: with
// `climb` (Alt held) its parent lights up instead, else the highlight ends.
// False, with nothing done, when none is lit: the frame then lights up the
// selected unit's organisation.
bool StepOrganisationHighlight(Draw& view, bool climb);
