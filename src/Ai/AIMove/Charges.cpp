// Cavalry charges: before an organisation moves, its fresh mounted horse of
// one hex and one facing pick an enemy hex in front that they can beat and
// ride up to it; the hex they reach is kept as that target's approach hex
// for the melee phase, so no second charge is sent against it.

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Ai/AIMove/AIMove.h"
#include "Base/HexGeometry.h"
#include "Base/Title.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Move/MoveSupport.h"
#include "Units/OrderOfBattle/WeaponTables.h"
#include "Units/Parameters/FatigueRules.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Logging.h"

using namespace unit_kinds;

namespace {

// Runs as a resumable scan: ChargeStep walks scanHex over the area and returns true after one
// completed charge, leaving scanHex in place for the next call. ChargeFromHex gathers the horse of
// the hex, ChargeTarget weighs enemy hexes by strength ratio and path length, and ExecuteCharge
// rides the path under reaction fire. The approach hexes link one charge to the next:
// ExecuteCharge sets them, and ChargeTarget skips targets that have one and asks for less strength
// when others lie near. An exhausted scan clears chargePending and starts the area scan afresh.
constexpr int kChargeLogLevel = 5;
constexpr int kChargeLogId = 1;
// Armies and wings (level 1 and above) do not charge from their hex.
constexpr int kCommandLevel = 1;
// Horse this tired no longer joins a charge.
constexpr int kTiredFatigueLevel = 2;
// The item trait of horse that fires from the saddle.
constexpr uint32_t kFiresMountedTrait = 0x10;
// Approach hexes within this many hexes of a target count as other attacks under way near it.
constexpr int kClaimRadius = 3;

// The strength the charge needs over the enemy's, before adjustments.
struct RequiredRatio {
  double defend;
  double attack;
};
constexpr RequiredRatio kBaseRatio{1.7, 1.4};
constexpr RequiredRatio kSiegeTitleRatio{1.4, 1.1};
// Subtracted from the required ratio, so it eases a charge, and does so more under an attack
// order.
constexpr RequiredRatio kQualityBonus{0.1, 0.3};
// Per hex of distance when no other attack is under way near the target.
constexpr RequiredRatio kDistancePenalty{0.25, 0.15};
constexpr RequiredRatio kLoneTargetBonus{0.1, 0.2};
// Taken off the required ratio, the loss ratio or both, depending on the branch in ChargeTarget.
constexpr double kBoldness = 0.3;
constexpr double kSkirmishingHorsePenalty = 1.0;

double Pick(const RequiredRatio& ratio, bool attack) { return attack ? ratio.attack : ratio.defend; }

}  // namespace

bool AIMove::CavalryMayFire() {
  return TitleType() == move_support::kSiegeTitleType || InstalledTitleIndex() == 0;
}

bool AIMove::FiresMounted(const MapUnit& unit) {
  return CavalryMayFire() && unit.item && unit.item->HasFlag(kFiresMountedTrait);
}

// ChargeStep and ChargeTarget both take their range from here, so the hex filter and the target
// search use the same limit.
int AIMove::ChargeRange() const {
  return AITuning::Scaled(tuning.chargeRange, IsSmallScaleNotSiege());
}

// Divides the mean attack parameter by the mean defence parameter; means of 15 and 30 give 0.5.
// ChargeTarget uses the result as a second threshold beside the required ratio.
double AIMove::ChargeLossRatio() const {
  const double attackMean = (parameters->Value(RealParameter::AttackLow) +
                             parameters->Value(RealParameter::AttackHigh)) / 2.0;
  double defenceMean = (parameters->Value(RealParameter::DefenseLow) +
                        parameters->Value(RealParameter::DefenseHigh)) / 2.0;
  // Keeps the division defined; the ratio is then simply the attack mean.
  if (defenceMean == 0.0) defenceMean = 1.0;
  return attackMean / defenceMean;
}

// Sums the whole facing group whatever its organisation, leaving out units that have moved, are
// disordered or are too tired. The target is thus weighed against the group and not against a
// single unit.
int AIMove::FacingGroupStrength(HexCoor hex, DirectionSet facing) const {
  int total = 0;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (IsMountedCavalry(unit) && unit.facing == facing && !IsDisordered(unit) &&
        !unit.Has2(UnitFlags2::Moved) && FatigueLevel(unit.fatigue) < kTiredFatigueLevel) {
      total += unit.strength;
    }
  }
  return total;
}

// True only when no combat unit in the target hex has the attacker's hex in its front arc. One
// unit in block spoils the flank from every side, and a hex with no such units counts as flanked.
bool AIMove::FlankedTarget(HexCoor target, HexCoor from) const {
  for (const auto* node = UnitsAt(target.column, target.row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (IsInBlock(unit)) return false;
    if (IsCombat(unit) && IsInArc(target.column, target.row, unit.facing, from.column, from.row))
      return false;
  }
  return true;
}

int AIMove::ApproachCount(HexCoor hex, int radius) const {
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(hex.column, hex.row, radius, firstColumn, lastColumn, firstRow, lastRow);
  int count = 0;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      // The hex itself is left out, and the distance test trims the corners of the box to a true
      // hex radius.
      if (HexCoor(column, row) == hex || HexDistance(hex.column, hex.row, column, row) > radius)
        continue;
      if (GetApproachHex(column, row).IsValid()) ++count;
    }
  }
  return count;
}

// Friendly here means friendly to ofSide: ChargeTarget passes the enemy side to learn whether a
// target stands without support.
bool AIMove::NoFriendlyNeighbour(HexCoor hex, int ofSide) const {
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    if (!Neighbour(d, hex.column, hex.row, n) || !IsHexOfSide(n.column, n.row, ofSide)) continue;
    if (AnyUnit(UnitsAt(n.column, n.row), [](const MapUnit& u) { return IsCombat(u); }))
      return false;
  }
  return true;
}

bool AIMove::MostlyDisordered(const UnitSelection& selection) {
  int combat = 0;
  int shaken = 0;
  ForEachSelected(selection, [&](MapUnit& unit) {
    if (!IsCombat(unit)) return;
    ++combat;
    if (IsRoutedOrDisordered(unit)) ++shaken;
  });
  // The threshold is more than a quarter, not a half: one shaken unit of four passes, one of three
  // does not. With no combat units the result is false.
  return 4 * shaken > combat;
}

// Returns the enemy hex with the shortest charge path among those weak enough, or an invalid hex
// if there is none. The path is written only when a target is accepted, so it always belongs to
// the returned hex.
HexCoor AIMove::ChargeTarget(HexCoor from, int ownStrength, const MapUnit& unit, int position,
                             const AIOrder& order, List<HexCoor>& path) {
  const Weapon* weapon = unit.item ? unit.item->GetWeapon() : nullptr;
  const double attackValue = weapon ? weapon->meleeAttack : 0.0;
  const bool favoursAttack = weapon && weapon->meleeAttack > weapon->meleeDefence;
  const int enemy = 1 - side;
  const bool attack = AIOrder::IsAttackType(order.type);
  const bool firesMounted = FiresMounted(unit);
  const bool siegeTitle = TitleType() == move_support::kSiegeTitleType;
  const double lossRatio = ChargeLossRatio();
  const double chargeFactor = parameters->Value(RealParameter::CavalryChargeFactor);
  const bool engagedHere = FindLossFlaggedUnit(from.column, from.row, nullptr);
  const int range = ChargeRange();

  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(from.column, from.row, range, firstColumn, lastColumn, firstRow, lastRow);
  HexCoor best(-1, -1);
  int bestLength = INT_MAX;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      const HexCoor t(column, row);
      const int n = HexDistance(from.column, from.row, column, row);
      // Next to the enemy the melee decides, not a charge.
      if (n <= 1 || n > range || !IsHexOfSide(column, row, enemy) ||
          !IsInArc(from.column, from.row, unit.facing, column, row) ||
          GetApproachHex(column, row).IsValid() || GetSpotState(column, row) != 1 ||
          AreAllUncrewed(column, row) || IsBlockWithSkirmishersOnly(column, row)) {
        continue;
      }
      int enemyStrength = DefenderStrength(column, row);
      ResetMelee();
      // A flanked enemy counts for half, so 300 men weigh as 150.
      if (FlankedTarget(t, from)) enemyStrength /= 2;

      int own = ownStrength;
      if (CanCavalryAttackInto(unit, from.column, from.row, column, row, false)) {
        // Stakes on the side facing the horse cancel the charge factor, and own strength stays at
        // the plain group total.
        const bool staked = GetArcherStakes(column, row).Has(unit.facing.Opposite().value);
        if (!staked) own = static_cast<int>(ownStrength * chargeFactor);
      } else if (favoursAttack) {
        own = static_cast<int>(ownStrength * attackValue);
      }

      double required = Pick(siegeTitle ? kSiegeTitleRatio : kBaseRatio, attack);
      if (unit.HasQualityBonus()) required -= Pick(kQualityBonus, attack);
      const int claimed = ApproachCount(t, kClaimRadius);
      // A lone attack needs more the farther it rides. On defence at distance 2, outside a siege
      // title, that is 1.7 + 2 * 0.25 = 2.2, so with no other adjustment an enemy of 150 needs
      // more than 330, provided the loss ratio is not higher.
      if (claimed == 0) required += n * Pick(kDistancePenalty, attack);
      double ratio = lossRatio;
      // Only the first matching case applies. Isolated horse therefore escapes the penalty for
      // firing mounted, and horse that fires mounted gets no easing from a fight in its hex or
      // from nearby claims.
      if (unit.Has(UnitFlags::Isolated)) {
        required -= kBoldness;
        ratio -= kBoldness;
      } else if (firesMounted) {
        if (!unit.Has(UnitFlags::LowOnAmmunition | UnitFlags::OutOfAmmunition))
          required += kSkirmishingHorsePenalty;
      } else if (engagedHere) {
        required -= kBoldness;
        ratio -= kBoldness;
      } else if (claimed > 0) {
        // Nearby claims lower only the loss ratio here; they have already spared the required
        // ratio its distance penalty.
        ratio -= kBoldness;
      }
      if (n == 2 && NoFriendlyNeighbour(t, enemy)) required -= Pick(kLoneTargetBonus, attack);

      // The highest threshold decides, and the floor of 1.0 means that no sum of bonuses lets the
      // horse charge a stronger enemy on this test.
      const bool strongEnough = own > std::max({1.0, ratio, required}) * enemyStrength;
      // Under an attack order, skirmishers alone at distance 2 are ridden at without regard to
      // strength.
      const bool skirmishersNear = attack && n == 2 && IsSkirmisherOnlyHex(column, row);
      if (!strongEnough && !skirmishersNear) continue;

      List<HexCoor> candidate;
      const int length = FindChargePath(from, t, &position, 1, candidate);
      // A length of zero or less means no usable path. On equal lengths the target found first
      // stays, as the comparison is strict.
      if (length <= 0 || length >= bestLength) continue;
      best = t;
      bestLength = length;
      path = candidate;
      if (_loglevel >= kChargeLogLevel) {
        LogMessage(LogDestination::EngineLog, false, LogKind::Info, kChargeLogId, __FILE__,
                   __LINE__, "AIMove::ChargeTarget",
                   "CHARGE: %d/%d -> %d/%d: Own: %d Total %d Enemy: %d", from.column, from.row,
                   column, row, static_cast<int>(unit.strength), ownStrength, enemyStrength);
      }
    }
  }
  return best;
}

// Returns true only if the horse left its hex, and then path holds the hexes really ridden, start
// included. On failure path is emptied, but changed may already hold the start hex, because the
// change to charging and the fire there are not undone.
bool AIMove::ExecuteCharge(UnitSelection& selection, HexCoor target, const Item* organisation,
                           List<HexCoor>& path, List<HexCoor>& changed) {
  const HexCoor from(selection.column, selection.row);
  const auto giveUp = [&] {
    path.Clear();
    return false;
  };
  // ChargeTarget searched for one unit only, so the path is sought again for the whole selection.
  if (FindChargePath(from, target, selection.Positions(), selection.Count(), path) <= 0)
    return giveUp();

  const StackNodes nodes = ResolveSelection(selection);
  const bool alreadyCharging = !nodes.empty() && nodes.front()->value.Has(UnitFlags::Charging);
  // The horse rides without changing to charging against a hex of supply alone, against mounted
  // cavalry that is not flanked, or when the first selected unit is charging already. The reaction
  // fire in the start hex is then skipped as well.
  const bool declared = !AreAllSupply(target.column, target.row) &&
                        !(HasMountedCavalry(target.column, target.row) && !FlankedTarget(target, from)) &&
                        !alreadyCharging;
  int count = selection.Count();
  if (declared) {
    std::string report;
    if (!ChangeToCharging(selection, report)) return giveUp();
    changed.Append(from);
    ReactionFireAt(from, selection, count);
    if (count == 0 || AreSelectedLeaders(selection) || MostlyDisordered(selection)) return giveUp();
  }

  // Followers join only after the fire in the start hex, so the count has to be taken again.
  AddFollowers(from, organisation, selection, false);
  count = selection.Count();
  actionText = MoveStartText(selection).c_str();
  HexCoor at = from;
  bool moved = false;
  List<HexCoor> ridden;
  ridden.Append(from);
  for (auto* node = path.first; node && count > 0; node = node->next) {
    const HexCoor next = node->value;
    if (next == at) continue;
    // The ride ends before the target hex, which is never entered, or at the first step that
    // fails.
    if (next == target || !StepSelection(at, next, selection, count)) break;
    changed.Append(at);
    changed.Append(next);
    moved = true;
    at = next;
    ridden.Append(at);
    // The selection must point to the new hex before the fire, since its positions are looked up
    // in the stack there.
    selection.column = at.column;
    selection.row = at.row;
    ReactionFireAt(at, selection, count);
    if (count == 0 || AreSelectedLeaders(selection)) break;
    DropShakenUnits(selection);
    count = selection.Count();
    if (AreSelectedLeaders(selection) || count == 0) break;
  }
  // A ride cut short farther away claims nothing, which leaves the target open to another charge.
  if (HexDistance(at.column, at.row, target.column, target.row) == 1)
    SetApproachHex(target.column, target.row, at);
  if (!moved) return giveUp();
  path = ridden;
  AppendArrivalText(at, count == 0);
  return true;
}

// Without a fireReport callback no trip fire is looked for. After fire the selection is compacted,
// and count is refreshed in either case, so callers must test it for zero before going on.
void AIMove::ReactionFireAt(HexCoor hex, UnitSelection& selection, int& count) {
  if (fireReport && FindTripFire(hex.column, hex.row)) {
    fireReport();
    CompactSelection(selection);
  }
  count = selection.Count();
}

// Shaken units leave the selection and stay in the hex reached while the others ride on. The new
// list is assigned after the walk, so the positions do not change while they are being read.
void AIMove::DropShakenUnits(UnitSelection& selection) {
  std::vector<int32_t> steady;
  int index = 0;
  ForEachSelected(selection, [&](MapUnit& unit) {
    if (!unit.Has(UnitFlags::Routed | UnitFlags::Disordered))
      steady.push_back(selection.positions[static_cast<std::size_t>(index)]);
    // Advanced for steady and shaken units alike, to keep index in step with the selected
    // positions.
    ++index;
  });
  selection.positions = steady;
}

bool AIMove::ChargeFromHex(AIOrder& order, List<HexCoor>& changed) {
  const HexCoor from = scanHex;
  UnitSelection selection(from.column, from.row, {});
  HexCoor target(-1, -1);
  List<HexCoor> path;
  bool facingChosen = false;
  DirectionSet facing(DirectionSet::Up);
  int position = 0;
  for (const auto* node = UnitsAt(from.column, from.row).first; node; node = node->next) {
    // Positions count from 1 and advance before any unit is skipped, so they match places in the
    // stack.
    ++position;
    const MapUnit& unit = node->value;
    // The first unit to find a target fixes the facing, and later units join only if they share
    // it.
    if (facingChosen && !(unit.facing == facing)) continue;
    if (!IsMountedCavalry(unit) || !IsOrgUnit(unit, order.organisation) ||
        unit.movementSpent >= kSpentMovement || IsDisordered(unit) || !CheckAttackingUnit(unit)) {
      continue;
    }
    const int strength = FacingGroupStrength(from, unit.facing);
    List<HexCoor> unitPath;
    const HexCoor found = ChargeTarget(from, strength, unit, position, order, unitPath);
    if (!found.IsValid()) continue;
    selection.positions.push_back(position);
    target = found;
    path = unitPath;
    facing = unit.facing;
    facingChosen = true;
  }
  if (!target.IsValid()) return false;
  return ExecuteCharge(selection, target, order.organisation, path, changed);
}

bool AIMove::ChargeStep(AIOrder& order, List<HexCoor>& changed) {
  const int range = ChargeRange();
  const int engageRange = GetAIEngageRange(side);
  while (scanHex.IsValid()) {
    const HexCoor h = scanHex;
    // Cheap tests come before the costly target search. An order that has a destination and is not
    // an attack lets horse charge only within engageRange of that destination.
    const bool mayCharge =
        IsHexOfSide(h.column, h.row, side) && HexMountedCavalryStrength(h.column, h.row, false) != 0 &&
        GetEnemyThreat(h.column, h.row) <= range &&
        !HexHasOrgLevel(h.column, h.row, kCommandLevel, true) &&
        (!order.destination.IsValid() || AIOrder::IsAttackType(order.type) ||
         HexDistance(h.column, h.row, order.destination.column, order.destination.row) <=
             engageRange);
    // Returning before NextAreaHex means the next call tries this hex again, so horse of another
    // facing can still charge from it.
    if (mayCharge && ChargeFromHex(order, changed)) return true;
    NextAreaHex();
  }
  chargePending = 0;
  StartAreaScan();
  return false;
}
