/*
 * Carries out the map editing commands on the hex under the cursor. OnHexCommand turns a menu id
 * into a call. The dialog commands share one path: check the hex, open a dialog on its record,
 * stop unless Run returns 1, store the result, redraw and mark the scenario changed. CycleAbatis
 * changes flags without a dialog, and ShiftUnits works on the whole scenario, asking first if
 * anything would be lost.
 */
#include "HexMenu.h"

#include "BridgeDialog.h"
#include "FortDialogs.h"
#include "HexSidesDialogs.h"
#include "SetObjectiveDialog.h"
#include "SetSourceDialog.h"
#include "ShiftDialog.h"
#include "UnitDialog.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/UiServices.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "xmfc/CommandIds.h"

namespace cvedit {

namespace {

constexpr int kBridge = 501, kObjective = 502, kSupplySource = 503, kAbatis = 504, kShift = 505;
// Ids 506 to 510 are the fort kinds in the order of FortKind, and OnHexCommand relies on this when
// it subtracts the first.
constexpr int kFortWall = 506, kFortTower2 = 510, kBreastworks = 511, kArcherStakes = 512;
constexpr char kShiftCaption[] = "Shift Units on Map";

// A count of zero adds nothing. The line break comes first, so each loss starts on a line of its
// own below the heading.
void AddLossLine(std::string& text, int count, const char* what) {
  if (count > 0) text += "\n" + std::to_string(count) + " " + what;
}

}  // namespace

HexMenu::HexMenu(std::unique_ptr<Control> scenario) : PhaseMenu(std::move(scenario)) {
  // These ids must match the range in the event table; a new command has to be added in both
  // places and in the switch.
  WireCommands({501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512});
}

wxBEGIN_EVENT_TABLE(HexMenu, PhaseMenu)
  EVT_MENU_RANGE(WxCommandId(kBridge), WxCommandId(kArcherStakes), HexMenu::OnHexCommand)
wxEND_EVENT_TABLE()

void HexMenu::OnHexCommand(wxCommandEvent& event) {
  const int id = CommandIdOf(event.GetId());
  switch (id) {
    case kBridge: return EditBridge();
    case kObjective: return EditObjective();
    case kSupplySource: return EditSupplySource();
    case kAbatis: return CycleAbatis();
    case kShift: return ShiftUnits();
    case kBreastworks: return EditBreastworks();
    case kArcherStakes: return EditArcherStakes();
    default:
      // Forts have no cases of their own: 508 becomes FortKind(2). The bounds keep other ids from
      // being cast to a kind.
      if (id >= kFortWall && id <= kFortTower2) EditFort(FortKind(id - kFortWall));
  }
}

// The cursor's pane needs refreshing just when the changed hex is the one it describes.
void HexMenu::RefreshHex(int column, int row) {
  MapView()->DrawHex(column, row);
  if (MapView()->cursorHex == HexCoor(column, row)) UpdateCursorHex();
}

void HexMenu::EditBridge() {
  // Comes before the checks, so the sight marker goes even when the command is then refused or
  // cancelled.
  ClearSightMarker();
  const HexCoor hot = MapView()->cursorHex;
  if (!Game()->IsOnMap(hot.column, hot.row)) return;
  if (!Game()->IsWater(hot.column, hot.row)) {
    ShowStatusError("Bridges can only be placed in Water hexes");
    return;
  }
  // The dialog's result is written back through At after OK. A cancelled dialog may have changed
  // its own bridge member, which is why the return value is tested before the assignment.
  BridgeDialog dialog(this, Game()->bridges.At(hot.column, hot.row));
  if (dialog.Run() != 1) return;
  Game()->bridges.At(hot.column, hot.row) = dialog.bridge;
  Game()->NoteBattleChanged();
  SetDirty(true);
  MapView()->DrawHex(hot.column, hot.row);
}

void HexMenu::EditBreastworks() {
  const HexCoor hot = MapView()->cursorHex;
  if (!Game()->IsOnMap(hot.column, hot.row)) return;
  BreastworksDialog dialog(this, Game()->Breastworks(hot.column, hot.row));
  if (dialog.Run() != 1) return;
  Game()->SetBreastworks(hot.column, hot.row, dialog.sides);
  RefreshHex(hot.column, hot.row);
  SetDirty(true);
}

void HexMenu::EditArcherStakes() {
  const HexCoor hot = MapView()->cursorHex;
  if (!Game()->IsOnMap(hot.column, hot.row)) return;
  // The scenario's parameters may be absent, so the pointer is tested before the value is read;
  // without them stakes count as not allowed.
  if (!Game()->parameters || Game()->parameters->Value(IntParameter::ArcherStakesAllowed) == 0) {
    ShowStatusError("The PDT doesn't currently allow the use of archer stakes in this Scenario");
    return;
  }
  StakesDialog dialog(this, Game()->GetArcherStakes(hot.column, hot.row));
  if (dialog.Run() != 1) return;
  Game()->SetArcherStakes(hot.column, hot.row, dialog.sides);
  RefreshHex(hot.column, hot.row);
  SetDirty(true);
}

void HexMenu::EditFort(FortKind kind) {
  ClearSightMarker();
  const HexCoor hot = MapView()->cursorHex;
  if (!Game()->IsOnMap(hot.column, hot.row)) return;
  if (Game()->IsWater(hot.column, hot.row)) {
    ShowStatusError("Fort Wall cannot be placed on water hexes");
    return;
  }
  // Each kind has its own grid, and the shapes offered by the dialog are chosen by the same kind,
  // so the record goes back to the grid it came from.
  FortStructureGrid& grid = Game()->FortGrid(kind);
  FortDialog dialog(FortShapesOf(kind), this, grid.At(hot.column, hot.row));
  if (dialog.Run() != 1) return;
  // Has to come before Put, which stores dialog.record as it stands at that moment.
  dialog.KeepHeldStrength();
  grid.Put(hot.column, hot.row, dialog.record);
  SetDirty(true);
  MapView()->DrawHex(hot.column, hot.row);
}

void HexMenu::EditObjective() {
  const HexCoor hot = MapView()->cursorHex;
  if (!Game()->IsOnMap(hot.column, hot.row)) return;
  // Objectives are switched on before the dialog opens, so that the edited one can be seen on the
  // map. They stay shown even after Cancel.
  if (!MapView()->objectivesShown) MapView()->ToggleShowObjectives();
  SetObjectiveDialog dialog(this, *Game(), hot.column, hot.row);
  if (dialog.Run() != 1) return;
  Objective objective = dialog.objective;
  // The choice made in the dialog is worked into a copy of the objective, with the scenario's last
  // turn at hand, and the finished copy is then moved into the grid.
  ApplyObjectiveChoice(objective, dialog.choice, Game()->lastTurn);
  Game()->objectives.Put(hot.column, hot.row, std::move(objective));
  RefreshHex(hot.column, hot.row);
  SetDirty(true);
}

void HexMenu::EditSupplySource() {
  const HexCoor hot = MapView()->cursorHex;
  if (!Game()->IsOnMap(hot.column, hot.row)) return;
  if (!MapView()->supplySourcesShown) MapView()->SetShowSupplySources(true);
  SetSourceDialog dialog(this, Game()->supplySources.At(hot.column, hot.row));
  if (dialog.Run() != 1) return;
  // The side chosen is the whole record of a supply source, so storing it overwrites what the hex
  // held.
  Game()->supplySources.At(hot.column, hot.row) = dialog.side;
  RefreshHex(hot.column, hot.row);
  SetDirty(true);
}

void HexMenu::CycleAbatis() {
  ClearSightMarker();
  const HexCoor hot = MapView()->cursorHex;
  if (!Game()->IsOnMap(hot.column, hot.row)) return;
  if (Game()->IsWater(hot.column, hot.row)) {
    ShowStatusError("Abatis cannot be placed on water hexes");
    return;
  }
  // None, abatis, trench, none again.
  if (Game()->HasHexFlag(hot.column, hot.row, HexFlagBits::Trench)) {
    Game()->ClearHexFlag(hot.column, hot.row, HexFlagBits::Trench);
  } else if (Game()->HasHexFlag(hot.column, hot.row, HexFlagBits::Abatis)) {
    Game()->ClearHexFlag(hot.column, hot.row, HexFlagBits::Abatis);
    Game()->SetHexFlag(hot.column, hot.row, HexFlagBits::Trench);
  } else {
    Game()->SetHexFlag(hot.column, hot.row, HexFlagBits::Abatis);
  }
  SetDirty(true);
  RefreshHex(hot.column, hot.row);
}

// The map check comes first, so a click outside the map moves neither the cursor nor the sight
// marker. CycleAbatis reads the cursor's hex, so the cursor must be moved before the call.
void HexMenu::CycleAbatisAt(int column, int row) {
  if (!Game()->IsOnMap(column, row)) return;
  ClearSightMarker();
  MoveCursorTo(column, row);
  CycleAbatis();
}

// For a shift of (-2, 0) that loses 3 units and 1 objective, the text names the shift, then lists
// "3 unit(s)" and "1 objective(s)" on separate lines and ends with the question. Kinds with no
// loss are left out.
std::string HexMenu::ShiftLossWarning(int columnShift, int rowShift, const Forces::ShiftLosses& losses) {
  if (!losses.Any()) return {};
  std::string text = "Shifting by (" + std::to_string(columnShift) + ", " + std::to_string(rowShift) +
                     ") moves these off the map, and they will be lost:";
  AddLossLine(text, losses.units, "unit(s)");
  AddLossLine(text, losses.objectives, "objective(s)");
  AddLossLine(text, losses.structures, "bridge(s), fort structure(s), breastworks or archer stakes");
  AddLossLine(text, losses.supplySources, "supply source(s)");
  AddLossLine(text, losses.scriptOrders, "AI script order(s)");
  return text + "\n\nShift anyway?";
}

void HexMenu::ShiftUnits() {
  ShiftDialog dialog(this);
  if (dialog.Run() != 1) return;
  // The same map size goes to the count and to the shift itself, so the losses announced belong to
  // the move that is carried out.
  const int columns = Game()->columns, rows = Game()->rows;
  const std::string warning =
      ShiftLossWarning(dialog.columnShift, dialog.rowShift,
                       Game()->CountShiftLosses(dialog.columnShift, dialog.rowShift, columns, rows));
  // An empty warning skips the question. Any answer but OK leaves before the scenario has been
  // touched.
  if (!warning.empty() && GetUi().MessageBox(warning, kShiftCaption, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
  Game()->ShiftContents(dialog.columnShift, dialog.rowShift, columns, rows);
  // Units shifted off the map are free to be placed again.
  Units()->Refresh();
  MapView()->Redraw();
  RefreshAtCursor();
  SetDirty(true);
}

}  // namespace cvedit
