/*
 * Turns map clicks and menu commands into placing, moving, repositioning and choosing units of the
 * scenario. Moves and position resets start from CurrentSelection, which joins the cursor hex with
 * the rows selected in the panel's stack list; the game object then changes the stack, and the map
 * is redrawn and the scenario marked dirty. Panel rows count from 0 while stack positions count
 * from 1, so each crossing between the two adds one. Placing takes its item from the unit dialog
 * instead, and its facing and formation from two members that the state commands also change.
 */
#include "UnitsMenu.h"


#include <algorithm>
#include <array>

#include "Base/Title.h"
#include "UnitDialog.h"
#include "cvb/Dialogs/SelectionDialog.h"
#include "Units/Changes/UnitKinds.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "xmfc/CommandIds.h"

namespace cvedit {

namespace {

constexpr int kFirstUnitCommand = 401;
constexpr int kLastUnitCommand = 429;
constexpr int kArcherStakesCommand = 426;
constexpr int kColumnOfMarchCommand = 428;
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
  // The ids wired here and in the loop are the same ones the event table below handles, so a new
  // command needs an entry in both places.
  WireCommands({1601, 1602, 1603, 1604, 1605, 1606, kResetPositions, kResetPositionsEnd, kSelectionDialog});
  for (int id = kFirstUnitCommand; id <= kLastUnitCommand; ++id) WireCommands({id});
}

wxBEGIN_EVENT_TABLE(UnitsMenu, HexMenu)
  EVT_MENU_RANGE(WxCommandId(kFirstUnitCommand), WxCommandId(kLastUnitCommand), UnitsMenu::OnUnitCommand)
  EVT_UPDATE_UI(WxCommandId(kArcherStakesCommand), UnitsMenu::OnUpdateArcherStakes)
  EVT_UPDATE_UI(WxCommandId(kColumnOfMarchCommand), UnitsMenu::OnUpdateColumnOfMarch)
  EVT_MENU_RANGE(WxCommandId(kRelocateFirst), WxCommandId(kRelocateFirst + 5), UnitsMenu::OnRelocateCommand)
  EVT_MENU_RANGE(WxCommandId(kResetPositions), WxCommandId(kResetPositionsEnd), UnitsMenu::OnResetPositionsCommand)
  EVT_MENU(WxCommandId(kSelectionDialog), UnitsMenu::OnSelectionCommand)
wxEND_EVENT_TABLE()

int UnitsMenu::OnCreate() {
  // The base class runs first, as the callbacks below are attached to the map view. A failed
  // creation or an absent map view leaves them unset and passes the base result on.
  const int result = HexMenu::OnCreate();
  if (result != 0 || !MapView()) return result;
  MapView()->rightClickCallback = std::make_unique<ClassCallbackk<UnitsMenu>>(this, &UnitsMenu::OnRightClick);
  MapView()->modifiedRightClickCallback =
      std::make_unique<ClassCallbackk<UnitsMenu>>(this, &UnitsMenu::OnAltRightClick);
  return result;
}

void UnitsMenu::OnRightClick() {
  const HexCoor hex = MapView()->targetHex;
  OnMapRightClick(hex.column, hex.row);
}

// The Hexes menu's abatis and trench cycle on the clicked hex, which becomes
// the hot spot.
void UnitsMenu::OnAltRightClick() {
  const HexCoor hex = MapView()->targetHex;
  CycleAbatisAt(hex.column, hex.row);
}

void UnitsMenu::OnMapRightClick(int column, int row) {
  if (!Game()->IsOnMap(column, row)) return;
  ClearSightMarker();
  // A true IsMoveMode selects placing here, and false selects moving the current selection.
  if (IsMoveMode()) {
    PlaceSelectedItem(column, row);
  } else {
    RelocateSelection(column, row);
  }
}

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
  // Supply starts in travel formation whatever the toggle says, while an emplaced item never gets
  // the flag here, even with the toggle on.
  if ((supply || placeInTravelFormation) && !item->IsEmplaced()) unit.flags |= UnitFlags::TravelFormation;
  // An empty text means the unit was placed. On a refusal the method leaves before the selection,
  // the dialog's list and the dirty flag are touched.
  const CharString refusal = Game()->PlaceUnitChecked(unit, column, row);
  if (refusal.Length() > 0) {
    ShowStatusError(refusal.c_str());
    return;
  }
  // The count is taken after placing, so it is also the one-based position of the last unit: with
  // three units there before, it is 4, and the new bottom unit gets selected.
  const int bottom = Game()->UnitsAt(column, row).Count();
  ShowHexAndSelect(column, row, &bottom, 1);
  // A supply item stays on offer because it can be placed repeatedly; other items leave the
  // dialog's list once they are on the map.
  if (!supply) Units()->RemoveSelected();
  MapView()->Redraw();
  SetDirty(true);
}

UnitSelection UnitsMenu::CurrentSelection() const {
  const HexInfoSelection& list = Panel()->StackList();
  // The buffer has room for every row being selected, and is then cut to the number GetSelections
  // reports. Rows 0 and 2 selected in a stack of four give positions 1 and 3.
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
  // The positions are read after the move, so whatever MoveSelectedUnits wrote into the selection
  // decides what is selected on the destination hex.
  ShowHexAndSelect(column, row, selection.positions.data(), selection.Count());
  MapView()->Redraw();
}

void UnitsMenu::RelocateToNeighbour(DirectionSet direction) {
  ClearSightMarker();
  const HexCoor hot = MapView()->cursorHex;
  HexCoor to;
  // At the map edge there is no neighbour, so the units stay where they are and the scenario is
  // not marked dirty.
  if (Game()->Neighbour(direction, hot.column, hot.row, to)) RelocateSelection(to.column, to.row);
}

void UnitsMenu::OnRelocateCommand(wxCommandEvent& event) {
  // The event table admits only 1601 to 1606, which keeps the index within 0 to 5. Command 1604
  // gives index 3, which is UpLeft.
  const int index = CommandIdOf(event.GetId()) - kRelocateFirst;
  RelocateToNeighbour(DirectionSet(kRelocateDirections[static_cast<std::size_t>(index)]));
}

void UnitsMenu::ResetSelectedPositions(bool fromEnd) {
  ClearSightMarker();
  const UnitSelection selection = CurrentSelection();
  const List<MapUnit>& stack = Game()->UnitsAt(selection.column, selection.row);
  // Every selected unit loses its old display position before the game hands out new ones, so none
  // of those old positions can influence the result.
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
    rows.push_back(SelectionLine(*Game(), hot, node->value));
  }
  return rows;
}

namespace {

// The game's Selection dialog, centred on the mouse, kept within the frame's
// right and bottom edges and never at negative coordinates.
class MouseSelectionDialog : public SelectionDialog {
 public:
  MouseSelectionDialog(wxWindow* frame, const Control& game, HexCoor hex, std::vector<int> rows)
      : SelectionDialog(kSelectionDialogTemplate, frame, game, hex, std::move(rows),
                        {InstalledTitleTypeInfo().editorManual, "Select-Dlg"}),
        frame(frame) {}

  bool OnInitDialog() override {
    // The base class must finish first, as the size read below is that of the initialised dialog.
    SelectionDialog::OnInitDialog();
    const wxPoint mouse = wxGetMousePosition();
    const wxSize size = GetSize();
    const wxRect area = frame->GetScreenRect();
    // With the mouse at 1900, a width of 400 and the frame's right edge at 1919, centring gives
    // 1700 but the edge allows 1519, so 1519 is used. The limit of 0 is applied last and wins when
    // the dialog is larger than the space.
    const int x = std::min(mouse.x - size.x / 2, area.GetRight() - size.x);
    const int y = std::min(mouse.y - size.y / 2, area.GetBottom() - size.y);
    Move(std::max(x, 0), std::max(y, 0));
    return true;
  }

 private:
  wxWindow* frame;
};

}  // namespace

void UnitsMenu::ChooseSelection() {
  const HexCoor hot = MapView()->cursorHex;
  if (!Game()->HasUnits(hot.column, hot.row)) {
    ShowStatusError("Hex is empty or contains unknown units");
    return;
  }
  std::vector<int> preselected;
  const HexInfoSelection& list = Panel()->StackList();
  // The dialog opens with the panel's present choice marked, in zero-based rows as the panel
  // counts them.
  for (int row = 0; row < list.Count(); ++row) {
    if (list.IsSelected(row)) preselected.push_back(row);
  }
  MouseSelectionDialog dialog(this, *Game(), hot, std::move(preselected));
  // Any result but 1 leaves the panel's selection alone. Choosing units changes no scenario data,
  // so the dirty flag is not set on either path.
  if (dialog.DoModal() != 1) return;
  std::vector<int> positions;
  for (int row : dialog.rows) positions.push_back(row + 1);
  ShowHexAndSelect(hot.column, hot.row, positions.data(), static_cast<int>(positions.size()));
}

}  // namespace cvedit
