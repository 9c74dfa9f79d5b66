#pragma once
// The Commands menu: the state of the selected units, and placing units from
// the unit dialog or moving them on the map.

#include <string>
#include <vector>

#include "Base/DirectionSet.h"
#include "HexMenu.h"

class wxDialog;

namespace cvedit {

class UnitsMenu : public HexMenu {
 public:
  explicit UnitsMenu(std::unique_ptr<Control> scenario = nullptr);

  int OnCreate() override;

  // A right click places the unit dialog's item or moves the selection,
  // by the placing toggle.
  void OnMapRightClick(int column, int row);
  // A new unit of the unit dialog's item on the hex, by the editor's
  // placement rules; a refusal goes to the status bar.
  void PlaceSelectedItem(int column, int row);
  // The selected units of the hot spot to the hex, without any rule.
  void RelocateSelection(int column, int row);
  // Keypad 1, 2, 3, 7, 8, 9: to the neighbour in the direction.
  void RelocateToNeighbour(DirectionSet direction);
  // Home and End: new display positions for the selected units.
  void ResetSelectedPositions(bool fromEnd);
  // Space: the Selection dialog's rows, one per unit of the hot spot.
  std::vector<std::string> SelectionRows() const;
  void ChooseSelection();

  // How new units are placed: their facing, and whether in travel formation.
  DirectionSet placementFacing{DirectionSet::Up};
  bool placeInTravelFormation = false;

 private:
  UnitSelection CurrentSelection() const;
  void OnRightClick();
  void PlaceSelectionDialog(wxDialog& dialog);
  void OnDisplayUnitDialog(wxCommandEvent&);
  void OnRelocateCommand(wxCommandEvent& event);
  void OnResetPositionsCommand(wxCommandEvent& event);
  void OnSelectionCommand(wxCommandEvent&) { ChooseSelection(); }

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
