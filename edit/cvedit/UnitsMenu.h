#pragma once
// The Commands menu: the state of the selected units, and placing units from
// the unit dialog or moving them on the map. Split by topic: UnitsMenu.cpp
// (placing, relocating, the Selection dialog), UnitsMenuCommands.cpp (the
// state commands 401 to 429 and removal).

#include <string>
#include <vector>

#include "Base/DirectionSet.h"
#include "HexMenu.h"
#include "UnitStateCommands.h"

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

  // Commands 401 to 429 on the hot spot's selected units.
  void RunUnitCommand(int id);
  // 10 while an Alt key is held, else 1.
  int CommandStep() const;

  // How new units are placed: their facing, and whether in travel formation.
  DirectionSet placementFacing{DirectionSet::Up};
  bool placeInTravelFormation = false;

 private:
  UnitSelection CurrentSelection() const;
  void RunTableCommand(const UnitCommand& command);
  void ChangePlacement(PlacementChange change);
  void ReselectAtPanel(const UnitSelection& selection);
  void RefreshHex(int column, int row);
  void ChangeExtendedLine();
  void ToggleFixed();
  void ToggleFixedInOrganisation(const Item* organisation, bool fixed);
  void RemoveFromMap();
  void ChangeSapper();
  void ChangeColumnOfMarch();
  void ColumnOfMarchInOrganisation(const Item* organisation, bool intoColumn);
  void OnUnitCommand(wxCommandEvent& event);
  void OnUpdateArcherStakes(wxUpdateUIEvent& event);
  void OnUpdateColumnOfMarch(wxUpdateUIEvent& event);
  void OnRightClick();
  // Alt or Right Alt held: the map view hands the click here.
  void OnAltRightClick();
  void OnRelocateCommand(wxCommandEvent& event);
  void OnResetPositionsCommand(wxCommandEvent& event);
  void OnSelectionCommand(wxCommandEvent&) { ChooseSelection(); }

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
