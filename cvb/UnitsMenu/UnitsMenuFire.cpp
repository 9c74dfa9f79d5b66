// Fire ordered from the map and from the Artillery Dialog: the checks, the
// target unit (Target Dialog) or the scatter of indirect artillery fire, the
// resolution, the animation, what other players are sent and the report;
// the computer's Auto Fire proposal, and the prepared melee carried out.

#include <algorithm>
#include <string>

#include "Ai/Control/Control.h"
#include "Base/Phase.h"
#include "Units/Changes/UnitKinds.h"
#include "addons/GameOptions/GameSettings.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/TargetDialog.h"
#include "cvb/UnitsMenu/CommandScope.h"
#include "cvb/UnitsMenu/UnitsMenu.h"
#include "view/Draw.h"
#include "view/HexInfo.h"

using namespace unit_kinds;

namespace {

constexpr char kNotYours[] = "Units are not under your command";

// Positions the fire checks dropped are 0; what is left keeps its order.
void DropClearedPositions(std::vector<int32_t>& positions) {
  // std::remove shifts the kept values forward and erase cuts off the tail, so {3, 0, 5} becomes
  // {3, 5}.
  positions.erase(std::remove(positions.begin(), positions.end(), 0), positions.end());
}

// The 1-based place of the unit among its hex's non-leaders: how the fire
// names its target.
int NonLeaderPlace(const Control& game, HexCoor hex, const MapUnit* target) {
  // Units are compared by address, so the target must point into this hex's own list. Leaders are
  // passed over uncounted: in a stack of leader, infantry, leader, gun the gun is in place 2,
  // though it is the fourth unit.
  int place = 0;
  for (auto* node = game.UnitsAt(hex.column, hex.row).first; node; node = node->next) {
    if (IsLeader(node->value)) continue;
    ++place;
    if (&node->value == target) return place;
  }
  // A unit not found in the hex falls back to the first place, so the fire still names a valid
  // entry number.
  return 1;
}

// The unit whose fire is sent and animated: the last gun of the selection,
// else the first skirmisher or formed unit before any formed unit ended the
// search; leaders and wagons never fire.
int RepresentativeFirer(const Control& game, HexCoor hex, const std::vector<int32_t>& positions) {
  // Positions are 1-based, which leaves 0 free to mean that none is chosen yet. A gun replaces
  // whatever was chosen, even an earlier gun. Without guns a skirmisher replaces the one before it
  // until a formed unit is taken: skirmisher 2, formed 3, skirmisher 4 gives 3.
  int chosen = 0;
  bool artilleryTaken = false, formedTaken = false;
  for (int32_t position : positions) {
    const auto* node = game.UnitsAt(hex.column, hex.row).Get(position);
    if (!node) continue;
    const MapUnit& unit = node->value;
    if (IsLeader(unit) || IsSupply(unit)) continue;
    if (IsArtillery(unit)) {
      chosen = position;
      artilleryTaken = true;
    } else if (!artilleryTaken && !formedTaken) {
      chosen = position;
      if (!IsSkirmisherPart(unit)) formedTaken = true;
    }
  }
  // With only leaders, wagons or missing units, the first position stands in, so a selection that
  // is not empty still yields a unit to animate and send.
  if (chosen == 0 && !positions.empty()) chosen = positions.front();
  return chosen;
}

}  // namespace

void UnitsMenu::FireAtTarget() {
  // No own hexes are named yet. ExecuteFire opens a nested scope that adds the firing and target
  // hex, and takes them out again when it returns.
  CommandScope scope(*this);
  ClearLastEvent();
  ClearUndoMarks();
  UnitSelection selection = ReadSelection();
  const HexCoor firing(selection.column, selection.row);
  const HexCoor target = MapView()->targetHex;
  if (!OwnsSelection(selection)) {
    ShowStatusError(kNotYours);
    return;
  }
  Control& game = *Game();
  // The check also edits the selection: it sets the positions that may not fire to 0. It must
  // therefore run before DropClearedPositions, and the fire uses only what is left.
  const CharString refusal =
      game.FireRefusalText(firing.column, firing.row, target.column, target.row, selection.Positions(), selection.Count());
  if (refusal.Length() != 0) {
    ShowStatusError(refusal.c_str());
    // The mark of the hex that blocked the sight line shows.
    if (game.IsOnMap(game.blockingHex.column, game.blockingHex.row))
      RepaintHex(game.blockingHex.column, game.blockingHex.row);
    return;
  }
  DropClearedPositions(selection.positions);
  // The result is ignored here; FireArtilleryAt needs it to decide whether its gun stays in the
  // dialog's list.
  ExecuteFire(selection.positions, firing, target);
}

void UnitsMenu::FireArtilleryAt(ArtDialog::UnitRef unit, HexCoor target) {
  CommandScope scope(*this);
  ClearLastEvent();
  ClearUndoMarks();
  // The gun comes from the dialog's entry, not from the map's cursor hex or the panel, so whatever
  // the player has selected on the map plays no part in this fire.
  UnitSelection gun(unit.column, unit.row, {unit.position});
  if (!OwnsSelection(gun)) {
    ShowStatusError(kNotYours);
    return;
  }
  const CharString refusal =
      Game()->FireRefusalText(unit.column, unit.row, target.column, target.row, gun.Positions(), gun.Count());
  if (Refused(refusal)) return;
  DropClearedPositions(gun.positions);
  // True means the target choice was cancelled, so the gun has not fired, or that reaction fire
  // followed; both refresh the list. Otherwise the gun has fired and its entry goes.
  if (ExecuteFire(gun.positions, {unit.column, unit.row}, target))
    artDialog->Refresh();
  else
    artDialog->RemoveSelected();
}

void UnitsMenu::AutoFire() {
  if (!IsLocalControl()) {
    ShowStatusError("Cannot fire while under Remote Control");
    return;
  }
  const HexCoor target = MapView()->targetHex;
  HexCoor firing{-1, -1};
  int position = 0;
  const CharString proposal = Game()->AutoFireAt(target.column, target.row, firing, position);
  if (proposal.Length() == 0) {
    ShowStatusError("No units can fire on specified hex");
    return;
  }
  // FireAtTarget reads its order from the cursor hex and the panel, so the proposal is selected
  // there before the question; after Cancel it stays selected. Positions count from 1 and panel
  // rows from 0: position 3 is row 2.
  SetCursorHex(firing.column, firing.row);
  Panel()->SelectUnit(position - 1);
  if (GetUi().MessageBox(proposal.c_str(), "Auto Fire", MB_OKCANCEL) == IDOK) FireAtTarget();
}

bool UnitsMenu::ExecuteFire(std::vector<int32_t> positions, HexCoor firing, HexCoor target) {
  CommandScope scope(*this, {firing, target});
  Control& game = *Game();
  MarkModified();
  // Judged for the hex that was ordered, before scatter can change the target, and used again
  // below to choose the wording of the report.
  const bool lineOfSight = game.IsInLineOfSight(firing.column, firing.row, target.column, target.row);
  const int count = static_cast<int>(positions.size());
  // Entry 1, the first non-leader, stands when no choice is offered or when the hex hit by
  // indirect fire yields no combat unit.
  int entry = 1;
  if (game.IsIndirectFire(positions.data(), count, firing.column, firing.row, target.column, target.row)) {
    // The player does not pick a unit for indirect fire. From here on the target is the hex where
    // the fire lands, and the unit hit is drawn at random from it.
    game.ScatterHex(target);
    if (const MapUnit* unit = game.RandomCombatUnit(target.column, target.row))
      entry = NonLeaderPlace(game, target, unit);
  } else if (lineOfSight && game.FiringUnitCount(firing.column, firing.row, target.column, target.row) > 1) {
    TargetDialog dialog(kTargetDialogTemplate, this, game, positions, firing, target);
    // Cancelling leaves before ResolveFire, so no shot has been resolved or sent.
    if (dialog.DoModal() != 1) return true;
    entry = dialog.chosenEntry;
    // Update paints at once instead of waiting for the event loop, so the area the dialog covered
    // is redrawn before the animation starts.
    Refresh();
    Update();
  }
  game.TurnSkirmishersToTarget(positions.data(), count, firing.column, firing.row, target.column, target.row);
  game.SetLastFire(positions.data(), count, firing.column, firing.row, target.column, target.row, entry);
  // Read before the fire is resolved, because the result may empty the hex and the test for
  // sending below would then miss it.
  const bool targetHadUnits = game.HasUnits(target.column, target.row);
  CharString detail;
  std::string report =
      game.ResolveFire(firing.column, firing.row, target.column, target.row, positions.data(), count, entry, detail)
          .c_str();

  const int firer = RepresentativeFirer(game, firing, positions);
  AnimateFire(firing.column, firing.row, firer, target.column, target.row);
  EndFireDisplay(firing.column, firing.row, target.column, target.row);

  const int enemy = OtherSide(game.side);
  const bool onMap = Options().onMap.Get();
  if (targetHadUnits || game.IsHexSeenBy(target.column, target.row, enemy)) {
    // A shot into an empty hex the enemy cannot see is not sent. Under on-map reports the short
    // text goes along; otherwise the full text goes only to an enemy without fog of war, who else
    // gets the fire alone.
    SendFireOf(firer, firing, target);
    if (onMap)
      SendReportOf(report, target);
    else if (!game.HasFogOfWar(enemy))
      SendReportOf(report + detail.c_str(), target);
  }
  // Changed only after sending, so the other players' text has no such heading. Without verbose
  // reports the heading replaces the report itself.
  if (!lineOfSight) report = verboseReports ? "*** Indirect Fire ***\n" + report : "Indirect Fire";
  if (onMap)
    MapView()->ShowMapMessage(report, target.column, target.row, false);
  else
    ShowReport(report + detail.c_str(), "Fire Report", target.column, target.row);
  Refresh();
  Update();
  // The reaction-fire check for the firing hex runs once, after everything is shown and sent; its
  // answer is the method's result.
  return TripFireAt({-1, -1}, firing, true);
}

void UnitsMenu::ResolvePreparedMelee(CharString& report) {
  Control& game = *Game();
  // A copy, so the steps after the melee still know the hex whatever becomes of the game object's
  // field.
  const HexCoor hex = game.defendingHex;
  if (hex.column == -1 || hex.row == -1) {
    report = "No melee has been defined";
    return;
  }
  CommandScope scope(*this, {hex});
  MapView()->SetShowMeleeMarker(false);
  RepaintHex(hex.column, hex.row);
  if (!game.IsHexMarkedFiredOn(hex.column, hex.row)) PlayMeleeEffect(hex.column, hex.row);
  const bool hadUnits = game.HasUnits(hex.column, hex.row);
  // The qualified name calls Melee's own ExecuteMelee without virtual dispatch, passing over an
  // override in a derived class.
  report = game.Melee::ExecuteMelee();
  game.RefreshAreasAround(hex);
  ShowMeleeResult(hex.column, hex.row);
  if (hadUnits || game.IsHexSeenBy(hex.column, hex.row, OtherSide(game.side))) {
    SendMeleeOf(hex);
    SendReportOf(report.c_str(), hex);
  }
}

void UnitsMenu::OnArtilleryDialog() {
  ClearLastEvent();
  if (!IsLocalControl()) {
    ShowStatusError("Artillery dialog unavailable while under Remote Control");
    return;
  }
  const Control& game = *Game();
  // The phase is restricted only under the manual defensive fire rule; without it the dialog opens
  // in other phases too.
  if ((game.optionalRules & kRuleManualDefensiveFire) && game.phase != DefensiveFirePhase &&
      game.phase != OffensiveFirePhase) {
    ShowStatusError("Artillery dialog only available in fire phase");
    return;
  }
  if (!artDialog || !artDialog->Refresh()) {
    ShowStatusError("No artillery units available");
    return;
  }
  Panel()->Repaint();
  Panel()->Update();
  // OnArtillerySelection restores the move mode once no usable gun is selected.
  SetMoveMode(false);
}

void UnitsMenu::OnArtillerySelection() {
  const ArtDialog::UnitRef* entry = artDialog ? artDialog->GetSelectedEntry() : nullptr;
  const Control& game = *Game();
  // An entry holds only a hex and a position, so the unit is looked up afresh and may be gone. A
  // gun without a load shows range 0.
  if (entry && game.IsOnMap(entry->column, entry->row)) {
    const auto* node = game.UnitsAt(entry->column, entry->row).Get(entry->position);
    if (node) {
      const Load* load = Count::CurrentLoad(node->value);
      const int range = load ? game.MaxRangeHexes(load) : 0;
      MapView()->ShowFireRange(range, entry->column, entry->row, node->value.facing);
      return;
    }
  }
  // Reached without a usable entry, and also from DestroyDialogs, which switches the dialog's
  // listing off first so that the fire range is cleared.
  Refresh();
  Update();
  MapView()->ClearFireRange();
  RestoreMoveMode();
}

void UnitsMenu::OnArtilleryFind() {
  if (const ArtDialog::UnitRef* entry = artDialog ? artDialog->GetSelectedEntry() : nullptr)
    JumpToHexIfMoved(entry->column, entry->row, false);
}
