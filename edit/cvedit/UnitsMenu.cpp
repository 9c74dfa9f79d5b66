#include "UnitsMenu.h"

#include <wx/choicdlg.h>

#include <algorithm>
#include <array>

#include "UnitDialog.h"
#include "Units/Changes/UnitKinds.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "xmfc/CommandIds.h"

namespace cvedit {

namespace {

constexpr int kDisplayUnitDialog = 424;
constexpr int kRelocateFirst = 1601;
constexpr int kResetPositions = 1607;
constexpr int kResetPositionsEnd = 1608;
constexpr int kSelectionDialog = 1702;

// The keypad's relocation commands 1601 to 1606 and their directions.
constexpr std::array<uint32_t, 6> kRelocateDirections = {
    DirectionSet::DownLeft, DirectionSet::Down, DirectionSet::DownRight,
    DirectionSet::UpLeft,   DirectionSet::Up,   DirectionSet::UpRight,
};

}  // namespace

UnitsMenu::UnitsMenu(std::unique_ptr<Control> scenario) : HexMenu(std::move(scenario)) {
  WireCommands({kDisplayUnitDialog, 1601, 1602, 1603, 1604, 1605, 1606, kResetPositions, kResetPositionsEnd,
                kSelectionDialog});
}

wxBEGIN_EVENT_TABLE(UnitsMenu, HexMenu)
  EVT_MENU(WxCommandId(kDisplayUnitDialog), UnitsMenu::OnDisplayUnitDialog)
  EVT_MENU_RANGE(WxCommandId(kRelocateFirst), WxCommandId(kRelocateFirst + 5), UnitsMenu::OnRelocateCommand)
  EVT_MENU_RANGE(WxCommandId(kResetPositions), WxCommandId(kResetPositionsEnd), UnitsMenu::OnResetPositionsCommand)
  EVT_MENU(WxCommandId(kSelectionDialog), UnitsMenu::OnSelectionCommand)
wxEND_EVENT_TABLE()

int UnitsMenu::OnCreate() {
  const int result = HexMenu::OnCreate();
  if (result != 0 || !MapView()) return result;
  MapView()->rightClickCallback = std::make_unique<ClassCallbackk<UnitsMenu>>(this, &UnitsMenu::OnRightClick);
  return result;
}

void UnitsMenu::OnRightClick() {
  const HexCoor hex = MapView()->targetHex;
  OnMapRightClick(hex.column, hex.row);
}

void UnitsMenu::OnMapRightClick(int column, int row) {
  if (!Game()->IsOnMap(column, row)) return;
  ClearSightMarker();
  if (IsMoveMode()) {
    PlaceSelectedItem(column, row);
  } else {
    RelocateSelection(column, row);
  }
}

void UnitsMenu::OnDisplayUnitDialog(wxCommandEvent&) { Units()->ShowBeside(); }

void UnitsMenu::PlaceSelectedItem(int column, int row) {
  ClearSightMarker();
  Item* item = Units()->SelectedItem();
  if (!item) {
    ShowStatusError("Selection may not be placed on map");
    return;
  }
  MapUnit unit(item);
  unit.facing = placementFacing;
  const bool supply = item->Kind() == kSupplyKind;
  if ((supply || placeInTravelFormation) && !item->IsEmplaced()) unit.flags |= UnitFlags::TravelFormation;
  const CharString refusal = Game()->PlaceUnitChecked(unit, column, row);
  if (refusal.Length() > 0) {
    ShowStatusError(refusal.c_str());
    return;
  }
  const int bottom = Game()->UnitsAt(column, row).Count();
  ShowHexAndSelect(column, row, &bottom, 1);
  if (!supply) Units()->RemoveSelected();
  MapView()->Redraw();
  SetDirty(true);
}

UnitSelection UnitsMenu::CurrentSelection() const {
  const HexInfoSelection& list = Panel()->StackList();
  std::vector<int> rows(static_cast<std::size_t>(list.Count()));
  rows.resize(static_cast<std::size_t>(list.GetSelections(rows.data(), list.Count())));
  std::vector<int32_t> positions;
  for (int row : rows) positions.push_back(row + 1);
  const HexCoor hot = MapView()->cursorHex;
  return UnitSelection(hot.column, hot.row, std::move(positions));
}

void UnitsMenu::RelocateSelection(int column, int row) {
  UnitSelection selection = CurrentSelection();
  // Moving onto the own hex would only shuffle the stack.
  if (selection.Count() > 0 && HexCoor(selection.column, selection.row) != HexCoor(column, row)) {
    Game()->MoveSelectedUnits(selection, column, row);
  }
  SetDirty(true);
  MoveCursorTo(column, row);
  ShowHexAndSelect(column, row, selection.positions.data(), selection.Count());
  MapView()->Redraw();
}

void UnitsMenu::RelocateToNeighbour(DirectionSet direction) {
  ClearSightMarker();
  const HexCoor hot = MapView()->cursorHex;
  HexCoor to;
  if (Game()->Neighbour(direction, hot.column, hot.row, to)) RelocateSelection(to.column, to.row);
}

void UnitsMenu::OnRelocateCommand(wxCommandEvent& event) {
  const int index = CommandIdOf(event.GetId()) - kRelocateFirst;
  RelocateToNeighbour(DirectionSet(kRelocateDirections[static_cast<std::size_t>(index)]));
}

void UnitsMenu::ResetSelectedPositions(bool fromEnd) {
  ClearSightMarker();
  const UnitSelection selection = CurrentSelection();
  const List<MapUnit>& stack = Game()->UnitsAt(selection.column, selection.row);
  for (ListNode<MapUnit>* node : ResolveStackPositions(stack, selection.positions.data(), selection.Count())) {
    node->value.position = DirectionSet(DirectionSet::None);
  }
  if (fromEnd) {
    Game()->ResetPositionsEnd(selection);
  } else {
    Game()->ResetPositions(selection);
  }
  MapView()->Redraw();
  SetDirty(true);
}

void UnitsMenu::OnResetPositionsCommand(wxCommandEvent& event) {
  ResetSelectedPositions(CommandIdOf(event.GetId()) == kResetPositionsEnd);
}

std::vector<std::string> UnitsMenu::SelectionRows() const {
  std::vector<std::string> rows;
  const HexCoor hot = MapView()->cursorHex;
  for (auto* node = Game()->UnitsAt(hot.column, hot.row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    std::string line;
    if (!unit_kinds::IsLeader(unit)) {
      line = "[" + std::to_string(unit.strength) + "/" + std::to_string(unit.item->WeaponId()) + "] ";
    }
    line += unit.Name().c_str();
    const Item* organisation = unit.Organisation();
    if (organisation && organisation != unit.item) line += std::string(", ") + organisation->name.c_str();
    rows.push_back(line);
  }
  return rows;
}

void UnitsMenu::ChooseSelection() {
  const HexCoor hot = MapView()->cursorHex;
  if (!Game()->HasUnits(hot.column, hot.row)) {
    ShowStatusError("Hex is empty or contains unknown units");
    return;
  }
  wxArrayString choices;
  for (const std::string& row : SelectionRows()) choices.Add(wxString::FromUTF8(row));
  wxMultiChoiceDialog dialog(this, "Select units", "Select Units", choices);
  wxArrayInt preselected;
  const HexInfoSelection& list = Panel()->StackList();
  for (int row = 0; row < list.Count(); ++row) {
    if (list.IsSelected(row)) preselected.Add(row);
  }
  dialog.SetSelections(preselected);
  PlaceSelectionDialog(dialog);
  if (dialog.ShowModal() != wxID_OK) return;
  std::vector<int> positions;
  for (int row : dialog.GetSelections()) positions.push_back(row + 1);
  ShowHexAndSelect(hot.column, hot.row, positions.data(), static_cast<int>(positions.size()));
}

// Centred on the mouse, kept within the frame's right and bottom edges and
// never at negative coordinates.
void UnitsMenu::PlaceSelectionDialog(wxDialog& dialog) {
  const wxPoint mouse = wxGetMousePosition();
  const wxSize size = dialog.GetSize();
  const wxRect frame = GetScreenRect();
  int x = std::min(mouse.x - size.x / 2, frame.GetRight() - size.x);
  int y = std::min(mouse.y - size.y / 2, frame.GetBottom() - size.y);
  dialog.Move(std::max(x, 0), std::max(y, 0));
}

}  // namespace cvedit
