// The Commands menu's state commands 401 to 429 and unit removal. Most run
// one row of the commands table (UnitStateCommands.h); extended line, Toggle
// Fixed, removal, sappers and column of march ask something first or reach
// beyond the hex and have flows of their own.

#include <algorithm>
#include <string>
#include <vector>

#include "Base/Title.h"
#include "UnitDialog.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"
#include "UnitsMenu.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/FlankDialog.h"
#include "cvb/Dialogs/MiningDialog.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "view/KeyState.h"
#include "xmfc/CommandIds.h"

namespace cvedit {

namespace {

constexpr int kExtendedLine = 409;
constexpr int kToggleFixed = 420;
constexpr int kRemoveFromMap = 423;
constexpr int kDisplayUnitDialog = 424;
constexpr int kChangeSapper = 425;
constexpr int kColumnOfMarch = 428;

constexpr int kDivisionLevel = 3;
constexpr int kBrigadeLevel = 4;
constexpr std::size_t kLongestCaption = 255;

// Every unit of the map, columns from 0 upward, rows from 0 upward.
template <typename Visit>
void ForEachHex(Control& game, Visit visit) {
  // The stack is handed over by reference and may be edited by the visitor. Hexes are visited
  // column by column, so a change made to a later hex is seen when its turn comes.
  for (int column = 0; column < game.columns; ++column) {
    for (int row = 0; row < game.rows; ++row) visit(column, row, game.UnitsAt(column, row));
  }
}

// A unit without an organisation belongs to none, and a null organisation contains no unit, so
// callers may pass either without checking.
bool BelongsTo(const MapUnit& unit, const Item* organisation) {
  const Item* own = unit.Organisation();
  return own && organisation && organisation->Contains(own);
}

}  // namespace

void UnitsMenu::OnUnitCommand(wxCommandEvent& event) { RunUnitCommand(CommandIdOf(event.GetId())); }

void UnitsMenu::OnUpdateArcherStakes(wxUpdateUIEvent& event) { event.Enable(AreArcherStakesAllowed(*Game())); }

void UnitsMenu::OnUpdateColumnOfMarch(wxUpdateUIEvent& event) {
  event.Enable(InstalledTitleTypeInfo().columnOfMarch);
}

int UnitsMenu::CommandStep() const {
  const KeyState& keys = MapView()->Keys();
  return keys.IsAltDown() || keys.IsRightAltDown() ? 10 : 1;
}

void UnitsMenu::RunUnitCommand(int id) {
  // Showing the dialog edits nothing, so it returns before the sight marker is cleared.
  if (id == kDisplayUnitDialog) {
    Units()->ShowBeside();
    return;
  }
  ClearSightMarker();
  // The table is asked first, and the switch sees only ids without a row there. Adding a table row
  // for one of the switch's ids would therefore bypass its own flow.
  if (const UnitCommand* command = FindUnitCommand(id)) {
    RunTableCommand(*command);
    return;
  }
  switch (id) {
    case kExtendedLine: ChangeExtendedLine(); break;
    case kToggleFixed: ToggleFixed(); break;
    case kRemoveFromMap: RemoveFromMap(); break;
    case kChangeSapper: ChangeSapper(); break;
    case kColumnOfMarch: ChangeColumnOfMarch(); break;
    default: break;
  }
}

void UnitsMenu::RunTableCommand(const UnitCommand& command) {
  Control& game = *Game();
  UnitSelection selection = CurrentSelection();
  // Both refusals come before the first change, so a refused command leaves the units, the
  // placement settings and the dirty flag as they were. An empty text from the precheck means it
  // may go ahead.
  if (command.precheck) {
    const std::string refusal = command.precheck(game, selection);
    if (!refusal.empty()) {
      ShowStatusError(refusal);
      return;
    }
  }
  if (command.refusedForSplitUnits && AnySelectedSplit(game, selection)) {
    ShowStatusError(kSplitRefusal);
    return;
  }
  if (command.onSelection) command.onSelection(game, selection);
  if (command.onEachUnit) {
    // The step is worked out once, so all units of one command change by the same amount even if
    // Alt is released meanwhile. Without parameter data the fatigue maximum passed on is 0.
    const EditStep step{CommandStep(), game.parameters ? game.parameters->Value(IntParameter::MaxFatigue) : 0};
    // The selection is resolved only after onSelection has run, since that call may have changed
    // the stack or the selected positions. Units without an item are passed over.
    for (auto* node : game.ResolveSelection(selection)) {
      if (node->value.item) command.onEachUnit(node->value, step);
    }
  }
  // Placement follows the command even when no unit is selected, so a turn or formation command
  // also prepares the next unit to be placed.
  ChangePlacement(command.placement);
  switch (command.refresh) {
    case EditRefresh::AtCursor: RefreshAtCursor(); break;
    case EditRefresh::Repaint:
      Panel()->Repaint();
      RefreshHex(selection.column, selection.row);
      break;
    // The selection is shown as the command left it, so units that moved within the stack stay
    // selected if the command updated their positions.
    case EditRefresh::SelectResult:
      ReselectAtPanel(selection);
      RefreshHex(selection.column, selection.row);
      break;
    case EditRefresh::NothingSelected:
      ShowHexAndSelect(selection.column, selection.row, nullptr, 0);
      RefreshHex(selection.column, selection.row);
      break;
  }
  SetDirty(true);
}

void UnitsMenu::ChangePlacement(PlacementChange change) {
  switch (change) {
    case PlacementChange::None: break;
    case PlacementChange::Clockwise: placementFacing = placementFacing.Clockwise(); break;
    case PlacementChange::CounterClockwise: placementFacing = placementFacing.CounterClockwise(); break;
    case PlacementChange::Opposite: placementFacing = placementFacing.Opposite(); break;
    case PlacementChange::FlipFormation: placeInTravelFormation = !placeInTravelFormation; break;
  }
}

void UnitsMenu::ReselectAtPanel(const UnitSelection& selection) {
  std::vector<int> positions(selection.positions.begin(), selection.positions.end());
  ShowHexAndSelect(selection.column, selection.row, positions.data(), static_cast<int>(positions.size()));
}

void UnitsMenu::RefreshHex(int column, int row) {
  // The check lets callers pass the cursor hex without first making sure that it lies on the map.
  if (Game()->IsOnMap(column, row)) MapView()->DrawHex(column, row);
}

void UnitsMenu::ChangeExtendedLine() {
  Control& game = *Game();
  UnitSelection selection = CurrentSelection();
  const StackNodes nodes = game.ResolveSelection(selection);
  if (nodes.empty()) return;
  const HexCoor hex(selection.column, selection.row);
  // The facing is copied before the change because the nodes may not survive it, and it is still
  // needed for the redraw at the end.
  const DirectionSet facing = nodes.front()->value.facing;
  // The pair -1, -1 stands for no flank hex. It is passed on when the selection is already in
  // extended line, where no direction has to be asked for.
  HexCoor flank{-1, -1};
  if (!game.AreSelectedInExtendedLine(selection)) {
    FlankDialog dialog(kFlankDialogTemplate, this, facing);
    if (dialog.DoModal() != 1) return;
    // A flank direction that leads off the map ends the command before anything is altered.
    if (!game.Neighbour(dialog.direction, hex.column, hex.row, flank)) return;
  }
  game.Changes::ChangeExtendedLine(selection, flank.column, flank.row);
  ReselectAtPanel(selection);
  RefreshHex(hex.column, hex.row);
  // Turns of 2 and -1 are three steps apart among six directions, so these are the two opposite
  // neighbours beside the unit. Both are redrawn, whichever one the line gained or lost.
  for (int turn : {2, -1}) {
    HexCoor side;
    if (game.Neighbour(facing.Rotate(turn), hex.column, hex.row, side)) RefreshHex(side.column, side.row);
  }
  SetDirty(true);
}

void UnitsMenu::ToggleFixed() {
  Control& game = *Game();
  const UnitSelection selection = CurrentSelection();
  const StackNodes nodes = game.ResolveSelection(selection);
  // Only a command leader selected alone brings up the question; in a larger selection leaders are
  // toggled like the other units.
  if (nodes.size() == 1 && nodes.front()->value.IsCommandLeader()) {
    MapUnit& leader = nodes.front()->value;
    const Item* organisation = leader.Organisation();
    std::string caption = "Toggle fixed for " + std::string(organisation ? organisation->name.c_str() : "");
    caption.resize(std::min(caption.size(), kLongestCaption));
    const int answer = GetUi().MessageBox(
        "Select YES to fix all units in the organization.\nSelect NO to unfix them.\n"
        "Select CANCEL to toggle only the selected leader.",
        caption, MB_YESNOCANCEL | MB_ICONQUESTION);
    // YES and NO set one state for the whole organisation, while CANCEL still acts and flips the
    // leader alone. If the leader has no organisation, YES and NO change no unit.
    if (answer == IDYES || answer == IDNO) {
      ToggleFixedInOrganisation(organisation, answer == IDYES);
    } else {
      leader.flags ^= UnitFlags::Fixed;
    }
  } else {
    for (auto* node : nodes) node->value.flags ^= UnitFlags::Fixed;
  }
  Panel()->Repaint();
  RefreshHex(selection.column, selection.row);
  SetDirty(true);
}

void UnitsMenu::ToggleFixedInOrganisation(const Item* organisation, bool fixed) {
  ForEachHex(*Game(), [&](int column, int row, List<MapUnit>& stack) {
    bool changed = false;
    for (auto* node = stack.first; node; node = node->next) {
      MapUnit& unit = node->value;
      // Units already in the wanted state are skipped, so the flip below can only bring a unit to
      // that state. When fixing, a fixed unit stays fixed and an unfixed one becomes fixed.
      if (!BelongsTo(unit, organisation) || unit.Has(UnitFlags::Fixed) == fixed) continue;
      unit.flags ^= UnitFlags::Fixed;
      changed = true;
    }
    if (changed) RefreshHex(column, row);
  });
}

void UnitsMenu::RemoveFromMap() {
  Control& game = *Game();
  const UnitSelection selection = CurrentSelection();
  const StackNodes nodes = game.ResolveSelection(selection);
  if (nodes.empty()) return;
  // The whole selection is checked before any removal, so a single split unit keeps all the others
  // on the map too.
  for (const auto* node : nodes) {
    if (IsSplitUnit(node->value) || node->value.Has(UnitFlags::ExtendedLine)) {
      GetUi().MessageBox("Split units (extended or column of march) can not be removed", "Remove Dialog",
                         MB_OK | MB_ICONERROR);
      return;
    }
  }
  if (Options().confirm.Get() &&
      GetUi().MessageBox("OK to remove selected units from map?", "Remove Dialog", MB_YESNO | MB_ICONQUESTION) !=
          IDYES) {
    return;
  }
  // The nodes found above point into the stack and must not be used after this call.
  game.RemoveSelectedUnits(selection.column, selection.row, selection.positions.data(), selection.Count());
  SetDirty(true);
  // The old positions no longer describe the shortened stack, so nothing is selected.
  ShowHexAndSelect(selection.column, selection.row, nullptr, 0);
  RefreshHex(selection.column, selection.row);
  Update();
  // The unit dialog is refreshed after the removal, as its offer depends on which units are on the
  // map.
  Units()->Refresh();
}

void UnitsMenu::ChangeSapper() {
  Control& game = *Game();
  UnitSelection selection = CurrentSelection();
  if (AnySelectedSplit(game, selection)) {
    ShowStatusError(kSplitRefusal);
    return;
  }
  DirectionSet walls(0);
  // Collects every side whose neighbour is an intact wall or tower, and the dialog receives just
  // these as targets. The loop ends when Next passes UpLeft, so it depends on the direction values
  // rising in that order.
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor next;
    if (game.Neighbour(d, selection.column, selection.row, next) && game.IsIntactWallOrTower(next.column, next.row))
      walls.Add(d.value);
  }
  if (walls.IsEmpty()) {
    ShowStatusError("There are no fort walls are to conduct mining operations against");
    return;
  }
  MiningDialog dialog(kMiningDialogTemplate, this, walls, "Mining Dialog",
                      {InstalledTitleTypeInfo().editorManual, "Commands-Menu"});
  // Confirming without a chosen direction counts as cancelling, so ChangeSapper is not called with
  // None from here.
  if (dialog.DoModal() != 1 || dialog.chosen.value == DirectionSet::None) return;
  game.Changes::ChangeSapper(selection, dialog.chosen);
  Panel()->Repaint();
  RefreshHex(selection.column, selection.row);
  SetDirty(true);
}

void UnitsMenu::ChangeColumnOfMarch() {
  if (!InstalledTitleTypeInfo().columnOfMarch) return;
  Control& game = *Game();
  UnitSelection selection = CurrentSelection();
  std::vector<const Item*> leaderOrganisations;
  // The organisations are noted before the selection changes, because the split or merge below may
  // replace the nodes they are read from.
  for (const auto* node : game.ResolveSelection(selection)) {
    if (unit_kinds::IsLeader(node->value)) leaderOrganisations.push_back(node->value.Organisation());
  }
  // Without a leader no question is asked and this value stays unused, since the loop over
  // organisations then has nothing to do.
  int answer = IDCANCEL;
  if (!leaderOrganisations.empty()) {
    answer = GetUi().MessageBox(
        "Select YES to put all units in the organization into Column of March.\n"
        "Select NO to take them all out of Column of March.\nSelect CANCEL to abandon the operation.",
        "Column of March", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer != IDYES && answer != IDNO) {
      game.refusalText = "Column of MARCH cancelled";
      return;
    }
  }
  List<HexCoor> touched;
  // The selected units change first and the organisations after them. A selected unit that already
  // reached the wanted state is then skipped by the organisation pass.
  game.Changes::ChangeColumnOfMarch(selection, touched);
  for (auto* node = touched.first; node; node = node->next) game.NotifyHexChanged(node->value.column, node->value.row);
  for (const Item* organisation : leaderOrganisations) {
    if (!organisation) continue;
    const int level = organisation->Kind();
    // Leaders of other levels change only with the selection itself; the YES or NO answer does not
    // spread to their organisation.
    if (level == kDivisionLevel || level == kBrigadeLevel) ColumnOfMarchInOrganisation(organisation, answer == IDYES);
  }
  SetDirty(true);
  placeInTravelFormation = !placeInTravelFormation;
  ReselectAtPanel(selection);
  MapView()->Redraw();
}

void UnitsMenu::ColumnOfMarchInOrganisation(const Item* organisation, bool intoColumn) {
  Control& game = *Game();
  ForEachHex(game, [&](int column, int row, List<MapUnit>& stack) {
    // Candidates are gathered before any split or merge, as these can add or remove nodes of the
    // very stack being walked. Following halves are left out so that each pair is handled once,
    // through its other half.
    StackNodes candidates;
    for (auto* node = stack.first; node; node = node->next) {
      const MapUnit& unit = node->value;
      if (unit.Has2(UnitFlags2::MarchFollowingHalf)) continue;
      if (unit.Has2(UnitFlags2::ColumnOfMarch) == intoColumn) continue;
      candidates.push_back(node);
    }
    List<HexCoor> changed;
    for (auto* node : candidates) {
      if (!BelongsTo(node->value, organisation)) continue;
      // Neither branch redraws here; the caller redraws the whole map once all organisations are
      // done, which also covers halves in neighbouring hexes.
      if (intoColumn) {
        game.ChangeMarchSplit(column, row, node);
      } else {
        game.MergeSplitHalves(column, row, node, changed);
      }
    }
  });
}

}  // namespace cvedit
