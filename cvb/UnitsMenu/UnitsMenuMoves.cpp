// Moves from the map: along a searched or dragged path, step by step, by
// column or as a group; movement undo, removal from the map and the
// Selection Dialog.

#include <algorithm>
#include <string>

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/SelectionDialog.h"
#include "cvb/UnitsMenu/CommandScope.h"
#include "cvb/UnitsMenu/UnitsMenu.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "view/KeyState.h"

namespace {

constexpr char kRemoteMove[] = "Cannot move units while under Remote Control";
constexpr char kNoneSelected[] = "No units have been selected to move";
constexpr char kNoDirectPath[] = "There is no direct path to specified hex";
constexpr char kNoChargePath[] = "There is no valid charge path to specified hex";
constexpr char kEmptyHex[] = "Hex is empty or contains unknown units";
constexpr size_t kCaptureMessageLimit = 511;
// A column move cannot run on for ever, whatever the rules answer.
constexpr int kMostColumnSteps = 10000;

// The distance must be exactly 1, so a hex is not adjacent to itself.
bool IsAdjacent(HexCoor a, HexCoor b) { return HexDistance(a.column, a.row, b.column, b.row) == 1; }

std::vector<HexCoor> AsVector(const List<HexCoor>& list) {
  std::vector<HexCoor> hexes;
  for (auto* node = list.first; node; node = node->next) hexes.push_back(node->value);
  return hexes;
}

}  // namespace

void UnitsMenu::MoveToTarget() {
  if (!IsLocalControl()) {
    ShowStatusError(kRemoteMove);
    return;
  }
  // Alt is tested first, so Alt and Shift together move as a group.
  if (Keys().IsAltDown() || Keys().IsRightAltDown())
    MoveByColumn(true);
  else if (Keys().IsShiftDown())
    MoveByColumn(false);
  else
    MoveAlongPath();
}

void UnitsMenu::MoveAlongPath() {
  // This scope names no own hexes, since each step opens a nested one for the two hexes it
  // handles.
  CommandScope scope(*this);
  ClearLastEvent();
  ClearUndoMarks();
  Control& game = *Game();
  const HexCoor source = MapView()->cursorHex;
  const HexCoor target = MapView()->targetHex;
  UnitSelection selection = ReadSelection();
  if (selection.positions.empty()) {
    ShowStatusError(kNoneSelected);
    return;
  }
  if (!CheckOwnership(selection)) return;
  // A neighbouring target needs no search: the single step is tried at once, and StepTo shows the
  // reason if it is refused.
  if (IsAdjacent(source, target)) {
    StepTo(target);
    return;
  }
  const bool charging = game.AreSelectedCharging(selection);
  List<HexCoor> path;
  // A path the player drew wins, even for charging units.
  int found = CopyDraggedPath(path);
  // Charging units and ships use the charge search, others the ordinary one with its time budget.
  // Either search runs only when no path was drawn.
  if (found == 0 && (charging || game.AnySelectedShip(selection)))
    found = game.FindChargePath(source, target, selection.Positions(), selection.Count(), path);
  else if (found == 0)
    found = game.FindMovePath(source, target, selection.Positions(), selection.Count(), path, true,
                              MinPath::kSearchBudgetMs);
  // Zero and negative results both count as no path. A ship that is not charging gets the direct
  // path text, although it used the charge search.
  if (found <= 0) {
    ShowStatusError(charging ? kNoChargePath : kNoDirectPath);
    return;
  }
  for (const HexCoor& hex : AsVector(path)) {
    // A path may contain the starting hex, and a step onto it would be no move.
    if (hex == source) continue;
    // Each step starts where the last one ended, so the first refusal ends the order. On a path A,
    // B, C, D with C refused, the units stay at B and StepTo has shown why.
    if (!StepTo(hex)) break;
  }
}

void UnitsMenu::MoveByColumn(bool group) {
  CommandScope scope(*this);
  ClearLastEvent();
  ClearUndoMarks();
  Control& game = *Game();
  const HexCoor source = MapView()->cursorHex;
  const HexCoor target = MapView()->targetHex;
  if (!game.IsOnMap(source.column, source.row) || !game.HasUnits(source.column, source.row)) {
    ShowStatusError(kEmptyHex);
    return;
  }
  // A single column step to a neighbour goes ahead even with nothing selected. A group goes on
  // below even for a neighbour, because its units may first have to be taken from the stack.
  if (!group && IsAdjacent(source, target)) {
    ColumnStepTo(target, false, true);
    ClearColumnMoveState();
    return;
  }
  UnitSelection selection = ReadSelection();
  const bool chosenFromStack = group && selection.positions.empty();
  // A group order with nothing selected fills the empty selection itself; a column order in the
  // same state is refused just below.
  if (chosenFromStack) game.SelectTopLeadersAndUnit(source.column, source.row, selection.positions);
  if (selection.positions.empty()) {
    ShowStatusError(kNoneSelected);
    return;
  }
  if (!CheckOwnership(selection)) return;
  // The steps read the panel: the leaders and unit taken from the top of the
  // stack become its selection.
  if (chosenFromStack) SelectUnits(source.column, source.row, selection.Positions(), selection.Count());
  List<HexCoor> path;
  int found = CopyDraggedPath(path);
  if (found == 0) {
    found = game.FindMovePath(source, target, selection.Positions(), selection.Count(), path, group,
                              MinPath::kSearchBudgetMs);
  }
  if (found <= 0) {
    ShowStatusError(kNoDirectPath);
  } else {
    // Along a path the column always takes its commanders, as a single
    // column step to an adjacent hex does.
    for (const HexCoor& hex : AsVector(path)) {
      if (hex == source) continue;
      // False comes only from a step that could not begin, so a column whose followers were
      // stopped still goes on to the next hex of the path.
      if (!ColumnStepTo(hex, group, true)) break;
    }
  }
  ClearColumnMoveState();
}

// Appends, so the count equals the dragged hexes only if the caller's list starts empty, as it
// does in both callers. Zero means nothing was dragged and a search is needed.
int UnitsMenu::CopyDraggedPath(List<HexCoor>& path) const {
  for (auto* node = MapView()->draggedPath.first; node; node = node->next) path.Append(node->value);
  return path.Count();
}

// A gate hex shows its first unit selected: the units that passed it stand
// below the gate's own.
void UnitsMenu::SelectFirstRowAtGate(HexCoor hex) {
  // Must follow the selection of the moved units, since it replaces that selection with row 0; at
  // other hexes it leaves the selection alone.
  if (!Game()->IsIntactFortGate(hex.column, hex.row)) return;
  Panel()->DeselectAll();
  Panel()->SelectUnit(0);
}

void UnitsMenu::ClearColumnMoveState() {
  Control& game = *Game();
  // MoveByColumn calls this after its last step, not between steps, so no item pointer from the
  // finished order stays behind in the game object.
  game.columnMoveActive = 0;
  game.columnMoveItem = nullptr;
  game.columnMovePartnerFound = 0;
}

bool UnitsMenu::StepTo(HexCoor destination) {
  if (!IsLocalControl()) {
    ShowStatusError(kRemoteMove);
    return false;
  }
  // The keys are read again here because steps by direction and along a path come in directly.
  // Unlike MoveByColumn, these column steps do not ask for the leaders to be taken along.
  if (Keys().IsAltDown() || Keys().IsRightAltDown()) return ColumnStepTo(destination, true, false);
  if (Keys().IsShiftDown()) return ColumnStepTo(destination, false, false);
  Control& game = *Game();
  UnitSelection selection = ReadSelection();
  const HexCoor source(selection.column, selection.row);
  if (!CheckOwnership(selection)) return false;
  // With both hexes named, the callbacks still repaint and send but run no reaction-fire check for
  // them. Otherwise each unit arriving at the destination could draw fire before the whole move is
  // done.
  CommandScope scope(*this, {source, destination});
  const int manpowerBefore = game.HexManpower(source.column, source.row);
  std::string captured;
  CharString ladders;
  // The selection is read back afterwards: its positions are used in the source hex after a
  // refusal and in the destination hex after a move.
  const CharString refusal = game.CommandMove(selection, destination.column, destination.row, captured, ladders);
  if (refusal.Length() != 0) {
    MarkModified();
    SelectUnits(source.column, source.row, selection.Positions(), selection.Count());
    RepaintAround(source.column, source.row, false);
    ShowStatusError(refusal.c_str());
    return false;
  }
  MarkModified();
  PlayMoveSoundForSelection(destination.column, destination.row, selection.Positions(), selection.Count());
  // Must come before the next step, which reads the cursor hex and the panel again to find the
  // units to move.
  SelectUnits(destination.column, destination.row, selection.Positions(), selection.Count());
  RepaintAround(source.column, source.row, false);
  RepaintAround(destination.column, destination.row, true);
  SendMoveOf(source, destination);
  ShowCaptures(captured, ladders.c_str(), destination);
  SelectFirstRowAtGate(destination);
  // Only a change in the source's manpower leads to the check. With 1200 men before and 800 after
  // it runs; with 1200 both times it does not.
  if (game.HexManpower(source.column, source.row) != manpowerBefore) TripFireAt({-1, -1}, destination, true);
  return true;
}

// Works in two stages: StartColumnMove makes the step into the goal, then ContinueColumnMove is
// called until it reports the end. The result is true once the first stage succeeds, even if a
// later call is refused.
bool UnitsMenu::ColumnStepTo(HexCoor goal, bool group, bool takeLeaders) {
  Control& game = *Game();
  UnitSelection selection = ReadSelection();
  const HexCoor start(selection.column, selection.row);
  if (!CheckOwnership(selection)) return false;
  CommandScope scope(*this, {start, goal});
  const int startManpower = game.HexManpower(start.column, start.row);
  // The selected units by item, to find them again at the goal.
  std::vector<const Item*> movedItems;
  // Must run before StartColumnMove, because the positions describe the start hex's stack as it
  // stands now.
  for (const auto* node : game.ResolveSelection(start.column, start.row, selection.Positions(), selection.Count()))
    movedItems.push_back(node->value.item);
  CharString report, ladders;
  std::string captured;
  game.StartColumnMove(report, start, goal, selection.Positions(), selection.Count(), group, takeLeaders, captured,
                       ladders);
  if (Refused(report)) return false;

  // A column can move with nothing selected; the sound is then chosen by the hex alone.
  if (selection.positions.empty())
    PlayMoveSoundAt(goal.column, goal.row);
  else
    PlayMoveSoundForSelection(goal.column, goal.row, selection.Positions(), selection.Count());
  MarkModified();
  // A group is selected at the goal at once. A column waits until the end, when its followers have
  // moved and the positions at the goal are settled.
  if (group) SelectUnits(goal.column, goal.row, selection.Positions(), selection.Count());
  RepaintAround(start.column, start.row, false);
  RepaintAround(goal.column, goal.row, true);
  SendMoveOf(start, goal);
  ShowCaptures(captured, ladders.c_str(), goal);
  if (game.HexManpower(start.column, start.row) != startManpower) TripFireAt({-1, -1}, goal, group);

  // Stays off the map if no follower moves, which skips the final group repaint below.
  HexCoor lastEntered{-1, -1};
  // Kept outside the loop so that its value carries over from one ContinueColumnMove call to the
  // next.
  int leftAhead = 0;
  for (int step = 0; step < kMostColumnSteps; ++step) {
    HexCoor left, entered;
    bool moved = false, done = false;
    CharString stepReport, stepLadders;
    std::string stepCaptured;
    game.ContinueColumnMove(stepReport, left, entered, moved, leftAhead, done, stepCaptured, stepLadders);
    if (Refused(stepReport)) break;
    // Handled before the test for the end, since the last call can both move a unit and report
    // that the column is done.
    if (moved) {
      lastEntered = entered;
      // A group sends the state of the hex entered, a column sends the move itself and repaints
      // around both of its hexes.
      if (group) {
        RepaintHex(entered.column, entered.row);
        SendHexStateOf(entered);
      } else {
        RepaintHex(left.column, left.row);
        RepaintHex(entered.column, entered.row);
        RepaintAround(left.column, left.row, false);
        RepaintAround(entered.column, entered.row, true);
        SendMoveOf(left, entered);
      }
      ShowCaptures(stepCaptured, stepLadders.c_str(), entered);
      SelectFirstRowAtGate(entered);
      // Units left the step's origin: the hex they entered may draw fire.
      TripFireAt({-1, -1}, entered, true);
    }
    if (done) break;
  }

  if (group) {
    // The last reaction-fire check ran after this hex was painted and sent, so both are repeated
    // to show its final state.
    if (game.IsOnMap(lastEntered.column, lastEntered.row)) {
      RepaintHex(lastEntered.column, lastEntered.row);
      SendHexStateOf(lastEntered);
    }
  } else {
    // The column's units that stayed at the goal, where they stand now.
    std::vector<int32_t> positions;
    // Counts from 1 and includes leaders. If the remembered items are now second and fourth at the
    // goal, the selection becomes {2, 4}; those that moved on are not found there and drop out.
    int position = 0;
    for (auto* node = game.UnitsAt(goal.column, goal.row).first; node; node = node->next) {
      ++position;
      if (std::find(movedItems.begin(), movedItems.end(), node->value.item) != movedItems.end())
        positions.push_back(position);
    }
    SelectUnits(goal.column, goal.row, positions.data(), static_cast<int>(positions.size()));
  }
  return true;
}

void UnitsMenu::ShowCaptures(const std::string& units, const std::string& wagons, HexCoor at) {
  // Without a capture the undo marks stay, so an ordinary step does not lose them here.
  if (units.empty() && wagons.empty()) return;
  ClearUndoMarks();
  std::string message;
  // Units "A" with wagons "B" give "Captured: A; B". Wagon text alone is shown as it stands,
  // without the prefix.
  if (!units.empty() && !wagons.empty())
    message = "Captured: " + units + "; " + wagons;
  else if (!units.empty())
    message = "Captured: " + units;
  else
    message = wagons;
  if (message.size() > kCaptureMessageLimit) message.resize(kCaptureMessageLimit);
  MapView()->ShowMapMessage(message.c_str(), at.column, at.row, false);
  SendLossListsNow();
}

void UnitsMenu::OnStepInDirection(DirectionSet direction) {
  ClearLastEvent();
  const HexCoor hex = MapView()->cursorHex;
  HexCoor next;
  // Without a neighbour in that direction nothing happens and next is not used. Unlike a move to
  // the target hex, this leaves the undo marks of earlier steps in place.
  if (Game()->Neighbour(direction, hex.column, hex.row, next)) StepTo(next);
}

void UnitsMenu::OnUndoLastMovement() {
  Control& game = *Game();
  if (game.HasFogOfWar(OtherSide(game.side))) {
    ShowStatusError("No movement undo when FOW is in effect");
    return;
  }
  if (IsSpecialPlayMode()) {
    ShowStatusError("No movement undo when using modems");
    return;
  }
  List<HexCoor> trail;
  // The trail is listed before the undo, while the game object still has it, and its hexes are
  // redrawn once the units are back.
  game.ListTrailHexes(trail);
  game.UndoLastMovement();
  game.ClearUndo();
  MapView()->DrawHexes(trail);
  const HexCoor hex = MapView()->cursorHex;
  // Setting the same hex again brings the display up to date with a stack the undo may have
  // changed.
  SetCursorHex(hex.column, hex.row);
  UpdateStatusText();  // an older refusal no longer holds
}

void UnitsMenu::OnRemoveFromMap() {
  if (!IsLocalControl()) {
    ShowStatusError("May not remove units while under Remote Control");
    return;
  }
  ClearLastEvent();
  ClearUndoMarks();
  if (GetUi().MessageBox("OK to remove selected units from map?", "Remove Dialog", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  // Read after the question is answered, so the order applies to what is selected at that moment.
  UnitSelection selection = ReadSelection();
  if (!CheckOwnership(selection)) return;
  CommandScope scope(*this, {HexCoor(selection.column, selection.row)});
  if (Refused(Game()->CommandRemoveFromMap(selection))) return;
  const HexCoor hex(selection.column, selection.row);
  MarkModified();
  Panel()->SetHex(hex.column, hex.row);
  RepaintHex(hex.column, hex.row);
  SendHexStateOf(hex);
  SendObjectiveValueOf(hex);
}

void UnitsMenu::OnSelectUnits() {
  if (!IsLocalControl()) {
    ShowStatusError("Cannot select units while under Remote Control");
    return;
  }
  const HexCoor hex = MapView()->cursorHex;
  if (!Game()->IsOnMap(hex.column, hex.row) || !Game()->HasUnits(hex.column, hex.row)) {
    ShowStatusError(kEmptyHex);
    return;
  }
  int rows[kMaxSelection];
  // Only the first count rows are filled, so no more than those are passed to the dialog.
  const int count = Panel()->StackList().GetSelections(rows, kMaxSelection);
  SelectionDialog dialog(kSelectionDialogTemplate, this, *Game(), hex, std::vector<int>(rows, rows + count));
  if (dialog.DoModal() != 1) return;
  // The panel and the map view each get the chosen rows, so that both show the same selection.
  Panel()->SelectHex(hex.column, hex.row, dialog.rows.data(), static_cast<int>(dialog.rows.size()));
  MapView()->SelectHex(hex.column, hex.row, dialog.rows.data(), static_cast<int>(dialog.rows.size()));
}
