// The View commands that look for something and show it: the next and
// previous stack with something to do, the search of the order of battle,
// and the organisation picked in the Organisation Dialog.

#include <wx/utils.h>

#include "Ai/Control/Control.h"
#include "Base/HexBox.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/OrgDialog.h"
#include "cvb/DisplayMenu/DisplayMenu.h"
#include "cvb/DisplayMenu/FindDialog.h"
#include "view/Draw.h"
#include "view/HexInfo.h"

namespace {

constexpr char kRemoteRefusal[] = "Cannot advance to next stack under Remote Control";
constexpr char kFogRefusal[] = "Next Stack may not be used when FOW is in effect";
constexpr char kAllConsidered[] = "All units have been considered";
constexpr char kNotVisible[] = "Unit is not visible at this time";
constexpr char kFogCaption[] = "Find FOW";

}  // namespace

void DisplayMenu::OnNextStack(bool forward) {
  Control& game = *Game();
  if (!IsLocalControl()) {
    ShowStatusError(kRemoteRefusal);
    return;
  }
  if (game.HasFogOfWar(game.side)) {
    ShowStatusError(kFogRefusal);
    return;
  }
  ClearLastEvent();
  ClearUndoMarks();
  const HexCoor defending = game.defendingHex;
  HexCoor hex;
  {
    wxBusyCursor wait;
    // A network player steps only through hexes holding units of his own.
    do {
      hex = forward ? game.NextUnitHex(IsMoveMode()) : game.PreviousUnitHex(IsMoveMode());
    } while (hex.IsValid() && !OwnsAnyUnitInHex(hex.column, hex.row));
  }
  // The scan may have prepared another melee: the old one's marks go.
  if (game.IsOnMap(defending.column, defending.row) && !(game.defendingHex == defending))
    MapView()->DrawHexAndNeighbours(defending.column, defending.row);
  if (!hex.IsValid()) {
    GetUi().MessageBox(kAllConsidered, forward ? "Next Stack Dialog" : "Previous Stack Dialog", MB_OK);
    return;
  }
  JumpToHexIfMoved(hex.column, hex.row, false);
}

void DisplayMenu::OnShowOrganization() {
  if (!orgDialog) return;
  Game()->UpdateOrganisationStrengths();
  orgDialog->ShowOrganizations(true);
}

void DisplayMenu::ShowItemAt(HexCoor hex, int position) {
  if (!Game()->HasUnits(hex.column, hex.row)) {
    GetUi().MessageBox(kNotVisible, kFogCaption, MB_OK);
    return;
  }
  SetCursorHex(hex.column, hex.row);
  MapView()->ScrollToHex(hex.column, hex.row, false);
  Panel()->SelectUnit(position - 1);
}

void DisplayMenu::OnFindUnit() {
  Draw& view = *MapView();
  view.ToggleHighlight(kNoHighlight);
  FindDialog dialog(this, *Game());
  if (dialog.DoModal() != 1) return;
  if (const std::optional<FindDialog::Place> place = dialog.Locate(view, true)) ShowItemAt(place->hex, place->position);
}

// The organisation's commander when he is on the map; else the middle of
// the box around its units, when it has any there.
void DisplayMenu::OnOrganisationSelected() {
  if (!orgDialog) return;
  Control& game = *Game();
  const Item* organisation = orgDialog->SelectedItem();
  if (organisation) {
    HexCoor hex;
    const int position = game.FindItemHex(organisation, hex, true);
    if (position > 0) {
      ShowItemAt(hex, position);
    } else {
      Panel()->DeselectAll();
      HexBox box;
      for (int column = 0; column < game.columns; ++column)
        for (int row = 0; row < game.rows; ++row)
          if (game.HexHasOrgUnit(column, row, organisation)) box.Include(column, row);
      if (!box.IsEmpty()) {
        const HexCoor centre{(box.minColumn + box.maxColumn) / 2, (box.minRow + box.maxRow) / 2};
        SetCursorHex(centre.column, centre.row);
        MapView()->ScrollToHex(centre.column, centre.row, false);
      }
    }
  }
  MapView()->HighlightOrganization(organisation, nullptr);
}

void DisplayMenu::OnOrganisationClosed() { MapView()->HighlightOrganization(nullptr, nullptr); }
