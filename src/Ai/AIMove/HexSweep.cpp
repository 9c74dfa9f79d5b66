// The sweep that ends a daytime movement pass: every hex of the side to
// move gets the same short list of hex actions in turn (leaving column of
// march, block, open order, clearing roads in sieges, unlimbering, stack
// order, captures, siege posts). The first action that acts ends the call;
// the map scan remembers where the sweep stood, so the next call resumes
// at the same hex.

#include <climits>
#include <string>
#include <vector>

#include "Ai/AIMove/AIMove.h"
#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Random.h"

using namespace unit_kinds;

namespace {

// Formed foot steps off a road in a siege only this far from the enemy.
constexpr int kRoadClearingDistance = 3;
// A unit pinned to a siege post: ladders, tower, wall, climbing.
constexpr uint32_t kSiegePostMarks =
    UnitFlags2::LadderReady | UnitFlags2::InSiegeTower | UnitFlags2::OnWall | UnitFlags2::OnLadder;
// Unarmed units in a siege keep this far beyond the step limit from the enemy.
constexpr int kUnarmedWithdrawalMargin = 4;
// Guns of a division's (or smaller) order that holds its position hold theirs.
constexpr int kHoldingGunsLevel = 3;

}  // namespace

// Runs on scanHex and returns true at the first action that acts, so the order of the lines is a
// priority: a hex that still has a unit to unlimber never gets as far as its stack order in that
// call. Each action must return false when it changed nothing, or it would keep the later ones
// from their turn.
bool AIMove::SweepHex(List<HexCoor>& changed) {
  const HexCoor hex = scanHex;
  const bool siege = parameters->IsSiegeScenario();
  bool lost = false;
  if (ColumnOfMarchActive && LeaveMarchColumn(hex, changed)) return true;
  if (BlockHex(hex.column, hex.row, changed, lost)) return true;
  if (OpenOrderAction(hex.column, hex.row, changed, lost)) return true;
  if (siege && ClearRoad(hex, changed)) return true;
  if (UnlimberAction(hex, changed)) return true;
  if (BackAction(hex, changed)) return true;
  if (FrontAction(hex, changed)) return true;
  if (CaptureAction(hex, changed)) return true;
  if (siege && SiegeWeaponFace(hex, changed)) return true;
  if (siege && WallWithdrawal(hex, changed)) return true;
  return LeaderSweep(hex, changed);
}

// A unit without an order counts as not holding; the short circuit keeps the order from being read
// before it is filled in.
bool AIMove::IsArtilleryHolding(const MapUnit& unit) {
  AIOrder order;
  return FindOrderOfUnit(unit, order) && IsHoldingPosition(order, kHoldingGunsLevel);
}

// --- Roads -----------------------------------------------------------------

bool AIMove::StepOffRoad(HexCoor hex, int position, List<HexCoor>& changed) {
  // Positions count from 1 at the top of the stack.
  MapUnit* unit = FindUnitAt(hex, position);
  if (!unit) return false;
  const bool artillery = IsArtillery(*unit);
  const int enemy = GetEnemyDistance(hex.column, hex.row);
  const int height = ElevationLevel(hex.column, hex.row);
  UnitSelection selection(hex.column, hex.row, {position});
  // Mixing in the position gives two units of one stack different seeds within the same step.
  RandomChooser chooser(StepSeed() ^ static_cast<uint32_t>(position));
  HexCoor chosen(-1, -1);
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    // Neighbours with a road are left out, since ClearRoad could otherwise pick the same unit
    // again in its new hex.
    if (!Neighbour(d, hex.column, hex.row, n) || HasRoadHexside(n.column, n.row)) continue;
    // With the enemy 4 hexes off, guns on level 2 accept a level 3 neighbour at distance 4 or
    // less, but not one at distance 5 or on level 2. Other units accept distance 4 or 5 on any
    // level, but not 3.
    const int there = GetEnemyDistance(n.column, n.row);
    // Guns go up to a firing position that is no farther off; the rest only
    // never toward the enemy.
    const bool fits =
        artillery ? ElevationLevel(n.column, n.row) > height && there <= enemy : there >= enemy;
    if (!fits || !CheckMove(selection, n.column, n.row)) continue;
    if (chooser.Offer()) chosen = n;
  }
  if (!chosen.IsValid()) return false;
  // The text is built before the step, while the selection still describes units standing in the
  // start hex.
  actionText = MoveStartText(selection).c_str();
  int count = selection.Count();
  if (!StepSelection(hex, chosen, selection, count)) return false;
  changed.Append(hex);
  changed.Append(chosen);
  AppendArrivalText(chosen, count == 0);
  return true;
}

// One unit with a defend order, at any depth, keeps the whole stack on the road. That is why the
// stack is read through once before anything moves.
bool AIMove::ClearRoad(HexCoor hex, List<HexCoor>& changed) {
  if (!HasRoadHexside(hex.column, hex.row)) return false;
  const List<MapUnit>& stack = UnitsAt(hex.column, hex.row);
  for (const auto* node = stack.first; node; node = node->next) {
    if (IsDefendOrderFor(node->value)) return false;
  }
  const int enemy = GetEnemyDistance(hex.column, hex.row);
  int position = 1;
  for (const auto* node = stack.first; node; node = node->next, ++position) {
    const MapUnit& unit = node->value;
    if (!IsCombat(unit)) continue;
    // The limit itself counts: at distance 3 the unit may step off, at distance 2 it stays.
    const bool formedFoot =
        !IsArtillery(unit) && !IsInTravelFormation(unit) && enemy >= kRoadClearingDistance;
    // Limbered guns leave the road only once the enemy is within their range: a range of 6 is
    // enough for an enemy at 6, not at 7. The range is asked for as for guns that are not holding.
    const bool limberedGuns = IsArtillery(unit) && IsInTravelFormation(unit) &&
                              !IsLetterNWeapon(unit) && AIMove::FireRange(unit, false) >= enemy;
    // A successful step takes the unit out of this stack, so the loop must end here and not follow
    // its node further. If no hex fits, the next unit gets its try.
    if ((formedFoot || limberedGuns) && StepOffRoad(hex, position, changed)) return true;
  }
  return false;
}

// --- Guns ------------------------------------------------------------------

bool AIMove::UnlimberAction(HexCoor hex, List<HexCoor>& changed) {
  if (!EnemyHasSpotted(hex) || IsWater(hex.column, hex.row) ||
      HasWaterCrossing(hex.column, hex.row)) {
    return false;
  }
  const int enemy = GetEnemyDistance(hex.column, hex.row);
  int position = 1;
  for (auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    MapUnit& unit = node->value;
    if (!IsArtillery(unit) || unit.IsShip() || !IsInTravelFormation(unit)) continue;
    // Whether the guns are holding goes into the range, so the same gun can get a different reach
    // under a different order.
    const int reach = AIMove::FireRange(unit, IsArtilleryHolding(unit));
    if (reach < enemy || !HasEnemyInSight(hex, reach)) continue;
    // On a road, moving off comes first and uses up the action; unlimbering is left to a later
    // call. Guns that find no fitting hex unlimber on the road.
    if (HasRoadHexside(hex.column, hex.row) && StepOffRoad(hex, position, changed)) return true;
    UnitSelection selection(hex.column, hex.row, {position});
    std::string report;
    if (!ChangeFormation(selection, report)) continue;
    // Turning comes after the change of formation, and its result is not asked for: the
    // unlimbering alone already counts as the action.
    FaceEnemy(hex, selection);
    actionText = ("Unlimbering artillery" + HexAtText(hex.column, hex.row)).c_str();
    changed.Append(hex);
    return true;
  }
  return false;
}

// --- Stack order -----------------------------------------------------------

bool AIMove::BackAction(HexCoor hex, List<HexCoor>& changed) {
  const List<MapUnit>& stack = UnitsAt(hex.column, hex.row);
  if (!stack.first) return false;
  const MapUnit& top = stack.first->value;
  if (!IsInfantry(top) || IsRouted(top) || !HasNoFireRange(top)) return false;
  // Without this test a stack made up only of infantry with no fire range would rotate for ever,
  // each call sending the top unit down and reporting an action.
  if (!AnyUnit(stack, [this](const MapUnit& u) { return HasFireRange(u); })) return false;
  UnitSelection selection(hex.column, hex.row, {1});
  CommandToBottomOfStack(selection);
  // The command reports through lastOutcome, which has to be read before another command is given.
  if (lastOutcome != CommandOutcome::Done) return false;
  actionText = ("Unit moves to back" + HexAtText(hex.column, hex.row)).c_str();
  changed.Append(hex);
  return true;
}

bool AIMove::MoveToFront(HexCoor hex, int position) {
  if (position <= 1) return false;
  UnitSelection selection(hex.column, hex.row, {position});
  CommandToTopOfStack(selection);
  return lastOutcome == CommandOutcome::Done;
}

bool AIMove::FrontAction(HexCoor hex, List<HexCoor>& changed) {
  // An eighth of the stacking limit, rounded down: a limit of 1000 gives 125, so skirmishers of
  // strength 125 may still go forward, 126 not.
  const int limit = parameters->Value(IntParameter::MaxStacking) / 8;
  if (HexSkirmisherStrength(hex.column, hex.row) > limit || AreAllSkirmishers(hex.column, hex.row))
    return false;
  // Set once a unit that is neither skirmisher nor leader has been passed. A skirmisher below a
  // leader alone therefore stays put, and one already brought to the top is not moved again.
  bool formedAbove = false;
  int position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    const MapUnit& unit = node->value;
    if (!IsSkirmisherPart(unit)) {
      formedAbove = formedAbove || !IsLeader(unit);
      continue;
    }
    // MoveToFront carries out the move, so it must stay last in the condition, after the tests
    // that rule the unit out.
    if (IsRouted(unit) || !formedAbove || !MoveToFront(hex, position)) continue;
    actionText = ("Unit moves to front" + HexAtText(hex.column, hex.row)).c_str();
    changed.Append(hex);
    return true;
  }
  return false;
}

// --- Facing ----------------------------------------------------------------

bool AIMove::FaceHexUnits(HexCoor hex, const std::function<bool(const MapUnit&)>& which,
                          List<HexCoor>& changed) {
  // Positions are gathered first so that all chosen units turn in one command and count as one
  // action. Leaders are left out whatever the caller's test says.
  std::vector<int32_t> positions;
  int position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    if (!IsLeader(node->value) && which(node->value)) positions.push_back(position);
  }
  if (positions.empty()) return false;
  UnitSelection selection(hex.column, hex.row, positions);
  if (!FaceEnemy(hex, selection)) return false;
  actionText = ("Changing facing of units" + HexAtText(hex.column, hex.row)).c_str();
  changed.Append(hex);
  return true;
}

bool AIMove::CaptureAction(HexCoor hex, List<HexCoor>& changed) {
  if (HexCombatStrength(hex.column, hex.row, false) <= 0) return false;
  bool capturable = false;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next) {
    // A negative result means no capturing nation; one unit with a valid one is enough for the
    // whole hex.
    capturable = capturable || CapturingNation(hex.column, hex.row, node->value) >= 0;
  }
  if (!capturable) return false;
  // The action taken here is a turn towards the enemy, by crewed combat units whose nation belongs
  // to the side to move.
  return FaceHexUnits(
      hex,
      [this](const MapUnit& u) {
        return IsCombat(u) && !u.Has(UnitFlags::Uncrewed) && NationSide(u.item->nation) == side;
      },
      changed);
}

bool AIMove::SiegeWeaponFace(HexCoor hex, List<HexCoor>& changed) {
  if (!HasSiegeTower(hex.column, hex.row) && !HexHasLetterNWeapon(hex.column, hex.row))
    return false;
  return FaceHexUnits(
      hex, [](const MapUnit& u) { return u.Has2(kSiegePostMarks); }, changed);
}

// --- Siege walls and leaders -------------------------------------------------

bool AIMove::WallWithdrawal(HexCoor hex, List<HexCoor>& changed) {
  // A step limit of 6, for example, gives a distance of 10.
  const int distance = GetAIStepLimit() + kUnarmedWithdrawalMargin;
  int position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    const MapUnit& unit = node->value;
    if (!unit.item || unit.item->WeaponId() != 0 || IsRouted(unit)) continue;
    AIOrder order;
    // Units with no order at all may withdraw, as may those whose order has value 0.
    if (FindOrderOfUnit(unit, order) && order.value != 0) continue;
    UnitSelection selection(hex.column, hex.row, {position});
    if (WithdrawFromEnemy(selection, distance, true, changed).Length() != 0) return true;
  }
  return false;
}

bool AIMove::LeaderSweep(HexCoor hex, List<HexCoor>& changed) {
  for (auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next) {
    MapUnit& unit = node->value;
    // Only leaders take the leader action.
    if (!IsLeader(unit) || unit.movementSpent >= unit.item->MovementAllowance()) continue;
    AIOrder order;
    // The organisation is tested for null before its kind is read; leaders whose order belongs to
    // a kind above kBrigade are passed over.
    if (!FindOrderOfUnit(unit, order) || !order.organisation ||
        order.organisation->Kind() > kBrigade) {
      continue;
    }
    if (LeaderAction(unit, hex, changed)) return true;
  }
  return false;
}
