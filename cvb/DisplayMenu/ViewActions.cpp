/*
 * Runs and reports those View actions that need nothing but the map view. RunViewOnlyAction
 * changes the view and ViewShowsAction reads the same state back for the check marks; both hand
 * unknown actions back to the frame, by false and by an empty optional. StepOrganisationHighlight
 * does the same for a highlight that is already lit.
 */
#include "cvb/DisplayMenu/ViewActions.h"

#include "view/Draw.h"
#include "view/UnitHighlight.h"

namespace {

// The number displays of a view, by number: at most one is on.
constexpr bool MapState::*kNumberDisplays[] = {&MapState::showElevations, &MapState::showCoordinates,
                                               &MapState::showCombatModifiers, &MapState::showUnitStrength};

// Flips the display; the other three go off, whether it turned on or off.
void ToggleNumberDisplay(Draw& view, int which) {
  // The index is not checked here; it comes from the caller's command table and must be 0 to 3.
  bool MapState::*display = kNumberDisplays[which];
  view.*display = !(view.*display);
  view.KeepOnlyOverlay(display);
  view.Redraw();
}

}  // namespace

bool RunViewOnlyAction(Draw& view, ViewAction action, int value) {
  switch (action) {
    case ViewAction::UnitsOff: view.ToggleUnitsShown(); return true;
    case ViewAction::Objectives: view.ToggleObjectives(); return true;
    case ViewAction::SupplySources: view.SetShowSupplySources(!view.supplySourcesShown); return true;
    case ViewAction::AIOrders: view.ToggleAIOrders(); return true;
    case ViewAction::NumberDisplay: ToggleNumberDisplay(view, value); return true;
    case ViewAction::Labels: view.SetLabels(!view.labelsShown); return true;
    case ViewAction::Contours:
      // A bare flag of the view, so the redraw has to be asked for here.
      view.contours = !view.contours;
      view.Redraw();
      return true;
    default: return false;
  }
}

std::optional<bool> ViewShowsAction(const Draw& view, ViewAction action, int value) {
  switch (action) {
    // Inverted: the item is checked while the units are hidden.
    case ViewAction::UnitsOff: return !view.unitsShown;
    case ViewAction::Objectives: return view.objectivesShown;
    case ViewAction::SupplySources: return view.supplySourcesShown;
    case ViewAction::AIOrders: return view.aiOrdersShown;
    // Overlays and zoom types are answered here although RunViewOnlyAction declines them: the view
    // knows its state, but switching needs the frame.
    case ViewAction::Overlay: return view.OverlayMode() == value;
    case ViewAction::NumberDisplay: return view.*kNumberDisplays[value];
    case ViewAction::Labels: return view.labelsShown;
    case ViewAction::Contours: return view.contours;
    case ViewAction::Zoom: return view.zoomType == value;
    default: return std::nullopt;
  }
}

bool StepOrganisationHighlight(Draw& view, bool climb) {
  // Both are tested, because climbing reads the parent of the lit organisation.
  if (view.highlightMode != kHighlightOrganisation || !view.highlightOrganisation) return false;
  if (climb)
    view.HighlightOrganization(view.highlightOrganisation->parent, view.highlightItem);
  else
    view.HighlightOrganization(nullptr, nullptr);
  return true;
}
