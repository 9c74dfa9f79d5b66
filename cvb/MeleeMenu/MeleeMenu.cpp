/*
 * Turns the Melee menu's commands and a mouse attack on a neighbouring hex into calls on the game
 * object, which keeps the prepared melee between commands. By menu the order is begin, add,
 * resolve: a defending hex is set, selections join it one stack at a time, and the setup must pass
 * a check before it is fought. By mouse, IsMeleeTarget first decides that the click is an attack;
 * AttackByMouse then tries the movement cases and leaves what remains to PrepareMelee, which sets
 * the hex and adds the attackers in one go. SetDefendingHex and AddAttackers answer with a refusal
 * text, and an empty text means the step was accepted.
 */
#include "cvb/MeleeMenu/MeleeMenu.h"

#include "Ai/Control/Control.h"
#include "addons/UiServices.h"
#include "cvb/UnitsMenu/CommandScope.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "xmfc/CommandIds.h"

namespace {

constexpr char kNotYours[] = "Units are not under your command";
constexpr uint32_t kRuleChargeThreatCheck = 0x80000;

// One coordinate of -1 is enough to mean "no hex": (-1, 5) is unset, while (0, 0) is a real hex.
bool IsSet(HexCoor hex) { return hex.column != -1 && hex.row != -1; }

}  // namespace

wxBEGIN_EVENT_TABLE(MeleeMenu, UnitsMenu)
  EVT_MENU_RANGE(401, 405, MeleeMenu::OnMeleeCommand)
wxEND_EVENT_TABLE()

void MeleeMenu::OnMeleeCommand(wxCommandEvent& event) {
  // Skip lets wxWidgets go on looking for another handler when the id is not one of the five
  // commands.
  if (!RunMeleeCommand(CommandIdOf(event.GetId()))) event.Skip();
}

bool MeleeMenu::RunMeleeCommand(int id) {
  switch (id) {
    case 401: OnBeginMelee(); return true;
    case 402: OnClearMelee(); return true;
    case 403: OnAddToMelee(); return true;
    case 404: OnResolveMelee(); return true;
    case 405: OnShowMeleeOdds(); return true;
    default: return false;
  }
}

void MeleeMenu::OnBeginMelee() { BeginMeleeAt(MapView()->cursorHex.column, MapView()->cursorHex.row); }

void MeleeMenu::BeginMeleeAt(int column, int row) {
  if (!IsLocalControl()) {
    ShowStatusError("Cannot begin melee when under Remote Control");
    return;
  }
  Control& game = *Game();
  // Copied before the call replaces it, because the old hex must still be repainted once it has
  // stopped being the defending one.
  const HexCoor before = game.defendingHex;
  if (Refused(game.SetDefendingHex(column, row))) return;
  if (IsSet(before)) MapView()->DrawHexAndNeighbours(before.column, before.row);
  MapView()->SetShowMeleeMarker(true);
  SetCursorHex(column, row);
  OnShowMeleeOdds();
}

void MeleeMenu::OnClearMelee() {
  if (!IsLocalControl()) {
    ShowStatusError("Cannot clear melee when under Remote Control");
    return;
  }
  ClearPreparedMelee();
}

void MeleeMenu::OnAddToMelee() {
  if (!IsLocalControl()) {
    ShowStatusError("Cannot add to melee when under Remote Control");
    return;
  }
  ClearLastEvent();
  UnitSelection selection = ReadSelection();
  if (!OwnsSelection(selection)) {
    ShowStatusError(kNotYours);
    return;
  }
  Control& game = *Game();
  if (Refused(game.AddAttackers(selection.column, selection.row, selection.Positions(), selection.Count()))) return;
  MarkModified();
  RefreshCursorHex();
  if (!game.AreSelectedLeaders(selection)) TripFireAt({-1, -1}, {selection.column, selection.row}, true);
}

void MeleeMenu::OnResolveMelee() {
  if (!IsLocalControl()) {
    ShowStatusError("Cannot resolve melee when under Remote Control");
    return;
  }
  ClearLastEvent();
  Control& game = *Game();
  if (Refused(game.CheckMeleeSetup())) return;
  // Taken before the melee is resolved, so the map message stands at the hex fought over whatever
  // resolving does to defendingHex.
  const HexCoor hex = game.defendingHex;
  CharString report;
  ResolvePreparedMelee(report);
  if (report.Length() == 0) return;
  if (Options().onMap.Get())
    MapView()->ShowMapMessage(report.c_str(), hex.column, hex.row, false);
  else
    GetUi().MessageBox(report.c_str(), "Melee Results", MB_OK);
}

void MeleeMenu::OnShowMeleeOdds() {
  int code = 0;
  const CharString odds = Game()->DescribeOdds(code);
  if (odds.Length() == 0) return;
  GetUi().MessageBox(odds.c_str(), "Melee Odds", MB_OK);
  Refresh();
  Update();
}

// The tests run in order and the first that holds makes the click an attack. Hexes that are not
// adjacent are ruled out before the game is asked anything.
bool MeleeMenu::IsMeleeTarget(int sourceColumn, int sourceRow, int targetColumn, int targetRow) {
  if (!DirectionSet::FromAdjacent(sourceColumn, sourceRow, targetColumn, targetRow).IsValid()) return false;
  Control& game = *Game();
  if (game.IsHexMarkedFiredOn(targetColumn, targetRow)) return true;
  UnitSelection selection(sourceColumn, sourceRow, SelectedPositions());
  if (game.CanSelectionContinueCharge(selection, targetColumn, targetRow)) return true;
  if (game.IsIntactFortStructure(targetColumn, targetRow) && game.SelectionHasLetterNWeapon(selection)) return true;
  // Both hexes must be asked for their side at the same level, or the comparison below would mix
  // wall and ground. Units on a wall or in a tower select the level, as does an intact tower whose
  // facing the source is beside.
  const bool level = game.AreSelectedOnWall(selection) || game.AreSelectedInTower(selection) ||
                     (game.IsIntactFortTower(targetColumn, targetRow) && game.IsBesideTowerFacing(sourceColumn, sourceRow));
  const int sourceSide = game.GetHexSide(sourceColumn, sourceRow, level);
  const int targetSide = game.GetHexSide(targetColumn, targetRow, level);
  const bool targetHeld =
      game.HasUnits(targetColumn, targetRow) || game.HasUnknownUnits(targetColumn, targetRow);
  if (targetHeld && targetSide == OtherSide(sourceSide)) return true;
  // The hex already being attacked stays a target when the tests above fail, so further stacks can
  // join the melee.
  return game.defendingHex == HexCoor(targetColumn, targetRow);
}

void MeleeMenu::AttackByMouse() {
  // Lives until the method returns, so it also spans the early exits below.
  CommandScope scope(*this);
  ClearLastEvent();
  Control& game = *Game();
  const HexCoor source = MapView()->cursorHex;
  const HexCoor target = MapView()->targetHex;
  UnitSelection selection = ReadSelection();
  if (!OwnsSelection(selection)) {
    ShowStatusError(kNotYours);
    return;
  }
  const bool movementPhase = game.phase == MovementPhase;
  // The movement cases come before the melee, and each clears the prepared melee before stepping,
  // so none is left standing for units that have moved away.
  if (movementPhase && game.CanStepWithMovementLeft(selection, target.column, target.row)) {
    ClearPreparedMelee();
    StepTo(target);
    return;
  }
  // Unlike the other two movement cases this one is not tied to the movement phase. A target on
  // the enemy's side falls through to the cases below.
  if (game.CanSelectionContinueCharge(selection, target.column, target.row) &&
      game.GetHexSide(target.column, target.row, false) != OtherSide(game.side)) {
    ClearPreparedMelee();
    StepTo(target);
    return;
  }
  if (movementPhase && game.CanPushBackMove(selection, target.column, target.row)) {
    std::string text;
    // With the rule bit clear the check is skipped and text stays empty. When the check passes,
    // whatever it wrote is shown after the move, behind the push-back text.
    if ((game.optionalRules & kRuleChargeThreatCheck) &&
        !game.ChargeThreatCheck(source.column, source.row, selection, text)) {
      Refused(text);
      return;
    }
    // A copy is handed over so that target keeps the clicked hex for the step and the redraw.
    HexCoor pushed = target;
    CharString pushText;
    if (!game.RetreatDefenders(pushed, false, pushText)) {
      Refused(pushText);
      return;
    }
    ClearPreparedMelee();
    // The mark covers only the step itself and is taken off on both outcomes. After a successful
    // step the selection is read again, since the units now stand in another hex; after a failed
    // one the old selection still fits.
    game.MarkSelection(selection, true);
    if (StepTo(target)) {
      const UnitSelection moved = ReadSelection();
      game.MarkSelection(moved, false);
      TripFireAt(target, target, true);
    } else {
      game.MarkSelection(selection, false);
    }
    MapView()->DrawHexAndNeighbours(target.column, target.row);
    Refused(std::string(pushText.c_str()) + text);
    return;
  }
  std::string report;
  bool added = false;
  PrepareMelee(report, source.column, source.row, selection.positions, target.column, target.row, added);
  if (added) {
    MapView()->SetShowMeleeMarker(true);
    RefreshCursorHex();
    MapView()->DrawHexAndNeighbours(source.column, source.row);
    MarkModified();
  }
  GetUi().MessageBox(report, "Melee Status", MB_OK);
  Refresh();
  Update();
  // Comes after the status box has closed, and only when all attackers were accepted and they are
  // not leaders.
  if (added && !game.AreSelectedLeaders(selection)) TripFireAt({-1, -1}, source, true);
}

void MeleeMenu::PrepareMelee(std::string& report, int sourceColumn, int sourceRow,
                             const std::vector<int32_t>& positions, int targetColumn, int targetRow, bool& added) {
  Control& game = *Game();
  added = false;
  report.clear();
  const HexCoor before = game.defendingHex;
  const HexCoor target(targetColumn, targetRow);
  UnitSelection selection(sourceColumn, sourceRow, positions);
  // The reverse of the tower case: the attackers' hex holds the intact tower and the target lies
  // beside its facing. This forces ground level in both branches below, so units in that tower get
  // wallLevel 0, while units on a wall attacking elsewhere get 1.
  const bool targetFacesTower =
      game.IsIntactFortTower(sourceColumn, sourceRow) && game.IsBesideTowerFacing(targetColumn, targetRow);
  bool level = false;
  if (game.AreSelectedOnWall(selection) || game.AreSelectedInTower(selection))
    level = !targetFacesTower;
  else
    level = game.IsIntactFortTower(targetColumn, targetRow) && game.IsBesideTowerFacing(sourceColumn, sourceRow) &&
            !targetFacesTower;
  game.wallLevel = level ? 1 : 0;
  // A click on the current defending hex skips this and goes straight to adding attackers. With no
  // hex set before, the new one is set but there is no old hex to redraw.
  if (!IsSet(before) || !(before == target)) {
    const CharString refusal = game.SetDefendingHex(targetColumn, targetRow);
    if (refusal.Length() != 0) {
      report = refusal.c_str();
      return;
    }
    if (IsSet(before)) MapView()->DrawHexAndNeighbours(before.column, before.row);
  }
  if (positions.empty()) {
    report = "No attacking units have been selected";
    return;
  }
  added = true;
  // Adding one position per call gives each refusal its own line. With three positions and the
  // second refused, the third is still tried, the report holds one line and added ends up false.
  for (int32_t position : positions) {
    const CharString refusal = game.AddAttackers(sourceColumn, sourceRow, &position, 1);
    if (refusal.Length() == 0) continue;
    report += std::string(refusal.c_str()) + "\n";
    added = false;
  }
  if (!added) {
    // A melee this click began is not left half prepared.
    if (IsSet(before))
      RefreshCursorHex();
    else
      game.ResetMelee();
    return;
  }
  int code = 0;
  // Reached only when nothing was refused, so the report is still empty and ends up holding just
  // the odds.
  report += game.DescribeOdds(code).c_str();
}
