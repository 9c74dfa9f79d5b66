// Orders for a single leader or a single unit: the leader walks alone
// toward the order's destination and stops at its hold distance; a unit
// (or, for an organisation without a leader on the map, its unit cheapest
// to bring forward) marches, moves or advances toward the anchor.

#include <vector>

#include "Ai/AIMove/AIMove.h"
#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;

namespace {

constexpr int kAssaultWeaponDistance = 6;
constexpr int kAssaultTroopsDistance = 8;
// Bit of the battle's state word: an assault on a fort is under way.
constexpr uint32_t kAssaultFlag = 0x100;

}  // namespace

bool AIMove::LoneLeaderMove(AIOrder& order, List<HexCoor>& changed) {
  const HexCoor hex = scanHex;
  int index = 1;
  for (auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++index) {
    MapUnit& leader = node->value;
    if (leader.item != order.organisation) continue;
    const int hold = unitOrder ? 1 : LeaderRange(leader);
    UnitSelection selection(hex.column, hex.row, {index});
    int count = selection.Count();
    HexCoor destination = stepDestHex;
    return MoveStack(hex, destination, selection, count, false, hold, changed, false);
  }
  return false;
}

bool AIMove::UnitMove(AIOrder& order, List<HexCoor>& changed) {
  const int stepLimit = GetAIStepLimit();
  if (!anchorHex.IsValid() ||
      (anchorHex != stepDestHex && GetEnemyThreat(anchorHex.column, anchorHex.row) <= stepLimit)) {
    anchorHex = stepDestHex;
  }
  if (!anchorHex.IsValid()) return false;

  // The order's own unit, or the unit of the organisation cheapest to bring up.
  MapUnit* unit = nullptr;
  HexCoor at(-1, -1);
  if (order.organisation->Kind() == kUnitKind) {
    for (; scanHex.IsValid() && !unit; NextAreaHex()) {
      if (!IsOnMap(scanHex.column, scanHex.row) || !IsHexOfSide(scanHex.column, scanHex.row, side))
        continue;
      for (auto* node = UnitsAt(scanHex.column, scanHex.row).first; node; node = node->next) {
        MapUnit& candidate = node->value;
        if (candidate.item != order.organisation || candidate.Has(UnitFlags::Fixed) ||
            candidate.movementSpent >= candidate.item->MovementAllowance()) {
          continue;
        }
        unit = &candidate;
        at = scanHex;
        break;
      }
      if (unit) break;
    }
  } else {
    unit = PickFollower(order, stepDestHex, at, true, false, false);
  }
  if (!unit || !at.IsValid()) return false;

  const int enemy = GetEnemyThreat(at.column, at.row);
  const bool siege = parameters->IsSiegeScenario();
  const bool siegeTroops =
      siege && (unit->Has2(UnitFlags2::LadderReady) || (unit->item && unit->item->IsSapper()));
  const bool siegeWeapon = siege && (IsWeaponLetterPUnit(*unit) || IsLetterNWeapon(*unit));
  UnitSelection selection(at.column, at.row, {StackPositionOf(at, unit)});
  HexCoor destination = anchorHex;
  int count = selection.Count();

  if (!unit->IsShip() && enemy <= GetAICountLimit(side)) {
    const OrgSummary* summary = orderLists.FindSummary(order.organisation);
    const HexCoor centre = summary ? summary->Centre() : HexCoor(-1, -1);
    const bool troopsNearAnchor =
        summary && summary->siegeTroops && centre.IsValid() &&
        HexDistance(centre.column, centre.row, anchorHex.column, anchorHex.row) <= ApproachRange();
    if (troopsNearAnchor || (siegeWeapon && enemy < kAssaultWeaponDistance) ||
        (siegeTroops && enemy <= kAssaultTroopsDistance)) {
      aiFlags |= kAssaultFlag;
    }
    const int stop = IsArtillery(*unit) && !siegeWeapon ? AIMove::FireRange(*unit, false) : 1;
    if (IsWater(at.column, at.row) && HexHasUnitInBoats(at.column, at.row))
      AddFollowers(at, order.organisation, selection, false);
    // Close to the enemy the unit advances as a line unit would.
    return MoveStack(at, destination, selection, count, false, stop, changed, false);
  }
  const int stop = siegeTroops || siegeWeapon ? 1 : HoldDistance(*unit);
  if (enemy > GetAIThreatLimit(side))
    return MarchStack(at, destination, selection, count, order.organisation, stop, changed);
  return MoveStack(at, destination, selection, count, (order.flags & AIOrderFlags::Weakened) != 0,
                   stop, changed, false);
}
