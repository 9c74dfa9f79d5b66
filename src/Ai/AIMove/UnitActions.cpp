// The actions every unit of the current organisation gets, in a fixed
// order: leaders, exits, objectives, siege work, column of march, horse
// evading, gun posts, covering guns, deploying, skirmishers, facing,
// supply, ships, breastworks, mining; then routed units fall back. The
// first that acts ends the call. By night only the actions a unit can
// take in the dark run.

#include <string>
#include <utility>
#include <vector>

#include "Ai/AIMove/AIMove.h"
#include "Base/HexGeometry.h"
#include "Base/Title.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Move/MoveSupport.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;

namespace {

constexpr int32_t kExitObjective = 1;
// Horse sharing a hex with an army or a wing keeps its distance.
constexpr int kHeadquartersKind = kWing;
constexpr int kHeadquartersMargin = 4;
constexpr int kMountedFireEvasion = 2;
constexpr int kDisorderedEvasionMargin = 2;
constexpr int kBreastworkStopDistance = 2;

}  // namespace

// The spotting map is taken from the other side's entry, as the question is what the enemy sees.
// The map check must come first because the lookup uses the coordinates directly.
bool AIMove::EnemyHasSpotted(HexCoor hex) const {
  constexpr int32_t kSpotted = 1;
  return IsOnMap(hex.column, hex.row) &&
         spotting[static_cast<std::size_t>(1 - side)].At(hex.column, hex.row) == kSpotted;
}

// A hex that may not be reported hides everything, `report` included. Under fog of war the place
// is still given but the unit names are left out. Callers that pass an empty report build the text
// before acting, while the selection still describes the old state.
CharString AIMove::UnitChangeText(const char* title, const UnitSelection& selection,
                                  const std::string& report) {
  const HexCoor hex(selection.column, selection.row);
  if (!IsReportable(hex)) return CharString("Movement at unknown location");
  std::string text = std::string(title) + HexAtText(hex.column, hex.row) + "\n";
  if (!HasFogOfWar(side)) {
    ForEachSelected(selection, [&](MapUnit& unit) {
      text += "    " + std::string(unit.Name().c_str()) + ", \n";
    });
  }
  return CharString((text + report + " ").c_str());
}

CharString AIMove::SingleUnitText(const char* title, HexCoor hex, const MapUnit& unit) const {
  if (!IsReportable(hex)) return CharString("Movement at unknown location");
  std::string text = std::string(title) + HexAtText(hex.column, hex.row) + "\n";
  if (!HasFogOfWar(side)) text += "    " + std::string(unit.Name().c_str());
  return CharString(text.c_str());
}

// --- The sequence --------------------------------------------------------------

bool AIMove::UnitActions(AIOrder& order, MapUnit& unit, List<HexCoor>& changed) {
  // The hex is copied once, so every action in the chain works on the same place. The chains rely
  // on short-circuit evaluation: an action returning true has changed the game, and nothing after
  // it may run.
  const HexCoor hex = scanHex;
  if (LeaderAction(unit, hex, changed) || ExitAction(unit, hex, changed) ||
      ObjectiveStep(unit, hex, changed)) {
    return true;
  }
  if (parameters->IsSiegeScenario() &&
      (LadderAction(unit, hex, changed) || LeaveTowerAction(unit, hex, changed) ||
       WallAction(unit, hex, changed))) {
    return true;
  }
  // At night the whole group is skipped, but the chain below still runs, so units go on turning,
  // supplying and falling back when routed.
  if (!IsNight()) {
    if (UnitLeaveMarchColumn(unit, hex, order, changed) || CavalryEvade(unit, hex, changed) ||
        ArtilleryPostAction(unit, hex, order, changed) || CoverArtillery(unit, hex, changed) ||
        DeployToLine(unit, hex, order, changed) || SkirmisherUnitAction(unit, hex, changed)) {
      return true;
    }
  }
  return FaceAction(unit, hex, changed) || SupplyAction(unit, hex, order, changed) ||
         ShipAction(unit, hex, changed) || BreastworkAction(unit, hex, changed) ||
         MiningAction(unit, hex, changed) || RoutedWithdrawal(unit, hex, changed);
}

// --- Exits and objectives --------------------------------------------------------

bool AIMove::ExitAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed) {
  // Exits work only for the nation that owns the objective, not for its whole side. A negative
  // owner means there is no objective to use here.
  const Objective& objective = std::as_const(objectives).At(hex.column, hex.row);
  if (!unit.item || objective.owner < 0 || objective.type != kExitObjective ||
      objective.owner != unit.item->nation) {
    return false;
  }
  // The text needs the unit and its hex, so it is made before the removal and published only once
  // that has succeeded.
  const CharString text = SingleUnitText("Removing units from map", hex, unit);
  UnitSelection selection(hex.column, hex.row, {StackPositionOf(hex, &unit)});
  if (!RemoveFromMap(selection)) return false;
  actionText = text;
  changed.Append(hex);
  return true;
}

// Steps onto a neighbouring enemy objective or, from outside a fort, into a gate held by this
// side. Neighbours are tried in direction order, and a step that fails moves on to the next, so
// the first reachable one is taken and not the most valuable.
bool AIMove::ObjectiveStep(MapUnit& unit, HexCoor hex, List<HexCoor>& changed) {
  if (!IsCombat(unit) || unit.Has(UnitFlags::Routed | UnitFlags::Fixed)) return false;
  bool lost = true;
  const bool inFort = FortIndexOfHex(hex.column, hex.row, lost) != 0;
  // Troops on a wall stay there unless they stand in a fort that is reported lost. `lost` is
  // filled in by the lookup above, so the two lines must keep their order.
  if (IsOnWall(unit) && !(inFort && lost)) return false;
  constexpr uint32_t kRuleNoDetachedMelee = 0x100000;
  // Under this optional rule detached units leave enemy objectives alone, but they may still enter
  // a gate of their own side.
  const bool gatesOnly =
      unit.Has(UnitFlags::Detached) && (optionalRules & kRuleNoDetachedMelee) != 0;
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    if (!Neighbour(d, hex.column, hex.row, n)) continue;
    const Objective& objective = std::as_const(objectives).At(n.column, n.row);
    if (objective.owner < 0) continue;
    const int holder = NationSide(objective.owner);
    const bool enemyObjective = holder == 1 - side && !gatesOnly;
    const bool ownGate = !inFort && HasFortGate(n.column, n.row) && holder == side;
    if (!enemyObjective && !ownGate) continue;
    UnitSelection selection(hex.column, hex.row, {StackPositionOf(hex, &unit)});
    if (StepAndReport(hex, n, selection, changed)) return true;
  }
  return false;
}

// --- Siege work --------------------------------------------------------------------

bool AIMove::LadderAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed) {
  UnitSelection selection(hex.column, hex.row, {StackPositionOf(hex, &unit)});
  // A ladder already standing in this hex comes before raising another: combat troops first go
  // into travel column, and that change uses up the call.
  if (HasDeployedLadder(hex.column, hex.row) && IsCombat(unit) && !IsInTravelFormation(unit)) {
    const CharString text = UnitChangeText("Changing formation of units", selection, "");
    if (!ToTravelColumn(selection, false)) return false;
    actionText = text;
    changed.Append(hex);
    return true;
  }
  if (!unit.Has2(UnitFlags2::LadderReady)) return false;
  const DirectionSet front = GetFrontWallSides(unit, hex.column, hex.row);
  const DirectionSet laddered = GetLadderSides(hex.column, hex.row);
  DirectionSet chosen(DirectionSet::None);
  DirectionSet lastLaddered(DirectionSet::None);
  // Takes the first front wall side without a ladder, passing over towers and gates. If every
  // usable side has one, the last of them is used: with two front sides and a ladder on the first,
  // the second is chosen, and with ladders on both, again the second.
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    if (!front.IsValid() || !front.Has(d.value) || !Neighbour(d, hex.column, hex.row, n)) continue;
    if (HasAnyFortTower(n.column, n.row) || HasFortGate(n.column, n.row)) continue;
    if (laddered.IsValid() && laddered.Has(d.value)) {
      lastLaddered = d;
    } else {
      chosen = d;
      break;
    }
  }
  if (!chosen.IsValid()) chosen = lastLaddered;
  if (!chosen.IsValid()) return false;
  // Ladders go up from a column.
  if (!IsInTravelFormation(unit) && !ToTravelColumn(selection, false)) return false;
  const CharString text = UnitChangeText("Deploy ladders", selection, "");
  if (!DeployLadders(selection, chosen)) return false;
  actionText = text;
  changed.Append(hex);
  return true;
}

// --- Day actions ---------------------------------------------------------------------

bool AIMove::UnitLeaveMarchColumn(const MapUnit& unit, HexCoor hex, const AIOrder& order,
                                  List<HexCoor>& changed) {
  // A crossing keeps the column of march together. The following half of a marching unit is passed
  // over, so it does not start the change itself.
  if (!ColumnOfMarchActive || IsSupply(unit) || (order.flags & AIOrderFlags::Crossing) ||
      !IsInColumnOfMarch(unit) || unit.Has2(UnitFlags2::MarchFollowingHalf)) {
    return false;
  }
  return LeaveMarchColumn(hex, changed);
}

// The first match decides: horse with an army or wing headquarters keeps the step limit plus 4, so
// 9 for a limit of 5, even if it can fire mounted. Other horse that fires mounted keeps 2, and the
// rest keep out of charge range.
int AIMove::EvasionDistance(const MapUnit& unit, HexCoor hex) {
  const bool withHeadquarters = AnyUnit(UnitsAt(hex.column, hex.row), [](const MapUnit& other) {
    const Item* organisation = other.Organisation();
    return organisation && organisation->Kind() <= kHeadquartersKind;
  });
  if (withHeadquarters) return GetAIStepLimit() + kHeadquartersMargin;
  if (FiresMounted(unit)) return kMountedFireEvasion;
  return ChargeRange();
}

// Horse withdraws only from a hex without objective worth, before it has spent any movement, and
// never under a single-unit order.
bool AIMove::CavalryEvade(MapUnit& unit, HexCoor hex, List<HexCoor>& changed) {
  if (ObjectiveWorth(hex) != 0 || !IsMountedCavalry(unit) || unit.movementSpent != 0 ||
      unit.Has(UnitFlags::Fixed) || unitOrder) {
    return false;
  }
  const int base = EvasionDistance(unit, hex);
  const int enemy = GetEnemyThreat(hex.column, hex.row);
  // The trigger looks at this unit's own disorder alone. With a base of 6, an ordered unit reacts
  // at a threat of 5 or less and a disordered one at 7 or less.
  if (enemy >= base + (IsDisordered(unit) ? kDisorderedEvasionMargin : 0)) return false;
  // The organisation's horse of the hex goes together.
  const Item* organisation = unit.Organisation();
  std::vector<int32_t> positions;
  bool disordered = false;
  int position = 1;
  // Positions in a stack count from 1. The increment sits in the loop header so that skipped units
  // are counted too, otherwise later positions would point at the wrong units.
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    const MapUnit& other = node->value;
    if (!IsMountedCavalry(other) || !BelongsTo(other, organisation) ||
        other.Has(UnitFlags::Fixed)) {
      continue;
    }
    positions.push_back(position);
    disordered = disordered || IsDisordered(other);
  }
  UnitSelection selection(hex.column, hex.row, positions);
  // One disordered unit widens the distance for the whole group, since they ride together: with a
  // base of 6, all of them withdraw until the enemy is 8 away.
  const int distance = base + (disordered ? kDisorderedEvasionMargin : 0);
  return WithdrawFromEnemy(selection, distance, true, changed).Length() != 0;
}

bool AIMove::DeployToLine(MapUnit& unit, HexCoor hex, const AIOrder& order,
                          List<HexCoor>& changed) {
  // The same test serves the unit that triggers the change and the others in its hex, so no unit
  // joins that could not have started it.
  const auto deployable = [&](const MapUnit& u) {
    return IsInTravelFormation(u) &&
           !u.Has(UnitFlags::Routed | UnitFlags::Uncrewed | UnitFlags::Fixed |
                  UnitFlags::Disordered) &&
           MayTakeLine(u, hex, true);
  };
  if (!deployable(unit) || (order.flags & (AIOrderFlags::Crossing | AIOrderFlags::Breach)))
    return false;
  // Any one of three reasons is enough: an enemy other than skirmishers one hex away, an order to
  // hold the position, or being seen on open ground in a hex where some unit has already acted.
  const bool pressed =
      GetNonSkirmisherThreat(hex.column, hex.row) == 1 || IsHoldingPosition(order, 4) ||
      (EnemyHasSpotted(hex) && !IsRoughTerrain(hex.column, hex.row, false, false) &&
       AnyUnit(UnitsAt(hex.column, hex.row), [](const MapUnit& u) { return u.Has(UnitFlags::Acted); }));
  if (!pressed) return false;
  if (parameters->IsSiegeScenario() && AIOrder::IsAttackType(order.type)) {
    const HexCoor approach = GetApproachHex(hex.column, hex.row);
    if (approach.IsValid() && HexDistance(hex.column, hex.row, approach.column, approach.row) <= 1)
      return false;  // stays in column for the assault
  }
  std::vector<int32_t> positions;
  int position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    // Only units facing the same way as this one change with it. Those facing elsewhere are left
    // for a later call of their own.
    if (node->value.facing.value == unit.facing.value && deployable(node->value))
      positions.push_back(position);
  }
  UnitSelection selection(hex.column, hex.row, positions);
  std::string report;
  if (!ChangeFormation(selection, report)) return false;
  actionText = UnitChangeText("Changing formation of units", selection, report);
  // The turn comes after the change of formation and its result is not needed: the deployment
  // alone already counts as the action.
  FaceEnemy(hex, selection);
  changed.Append(hex);
  return true;
}

// --- Actions by day and night --------------------------------------------------------

bool AIMove::FaceAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed) {
  // An enemy beyond the threat limit is ignored. Inside it, an unseen unit turns only once the
  // enemy is within approach range, while a spotted one turns at once.
  const int enemy = GetEnemyThreat(hex.column, hex.row);
  if (enemy > GetAIThreatLimit(side)) return false;
  if (!EnemyHasSpotted(hex) && enemy > ApproachRange()) return false;
  if (IsLeader(unit) || IsSupply(unit) || unit.Has(UnitFlags::Routed | UnitFlags::Uncrewed))
    return false;
  // Limbered guns do not turn to face the enemy. Ships are exempt from this test, so they may turn
  // even when it would otherwise match.
  if (IsArtillery(unit) && IsInTravelFormation(unit) && !unit.IsShip()) return false;
  UnitSelection selection(hex.column, hex.row, {StackPositionOf(hex, &unit)});
  const CharString text = UnitChangeText("Changing facing of units", selection, "");
  if (!FaceEnemy(hex, selection)) return false;
  actionText = text;
  changed.Append(hex);
  return true;
}

bool AIMove::BreastworkAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed) {
  // Computer units never start breastworks: they only stop the work when
  // the enemy comes close.
  if (!unit.Has(UnitFlags::BuildingBreastworks) ||
      GetEnemyThreat(hex.column, hex.row) > kBreastworkStopDistance) {
    return false;
  }
  UnitSelection selection(hex.column, hex.row, {StackPositionOf(hex, &unit)});
  const CharString text = SingleUnitText("Units stopped construction", hex, unit);
  // The call switches the work on or off. The flag tested above guarantees that it is on, so this
  // can only stop it, and no direction is needed.
  if (!ToggleBreastworks(selection, DirectionSet(DirectionSet::None))) return false;
  actionText = text;
  changed.Append(hex);
  return true;
}

// For sappers in the siege title who are not already busy with minor operations. Mining starts on
// the first front wall side that leads to a hex on the map without a tower.
bool AIMove::MiningAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed) {
  if (TitleType() != move_support::kSiegeTitleType || !unit.item || !unit.item->IsSapper() ||
      unit.Has2(UnitFlags2::MinorOperations)) {
    return false;
  }
  const DirectionSet front = GetFrontWallSides(unit, hex.column, hex.row);
  if (!front.IsValid() || front.IsEmpty()) return false;
  UnitSelection selection(hex.column, hex.row, {StackPositionOf(hex, &unit)});
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    if (!front.Has(d.value) || !Neighbour(d, hex.column, hex.row, n) ||
        HasAnyFortTower(n.column, n.row)) {
      continue;
    }
    // The check does not depend on the direction, so a refusal ends the search instead of trying
    // the next wall side.
    if (!CheckSapperChange(selection)) return false;
    const CharString text = SingleUnitText("Start mining", hex, unit);
    std::string report;
    if (!ChangeSapper(selection, report, d)) return false;
    actionText = text;
    changed.Append(hex);
    return true;
  }
  return false;
}
