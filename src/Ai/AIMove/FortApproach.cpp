// The approach hexes of a fort's gates, towers and walls: a neighbour on
// the asked side of the structure, picked at random from the clock. In an
// assault each kind of siege troops makes for its own: towers, rams and
// ladders the walls and towers, sappers the plain walls, the foot a breach
// or else a gate.

#include <algorithm>
#include <climits>

#include "Ai/AIMove/AIMove.h"
#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Random.h"

using namespace unit_kinds;

namespace {

// The assault is under way once siege weapons come this near their target,
// sappers and other siege troops this near.
constexpr int kSiegeWeaponAssaultRange = 5;
constexpr int kSiegeTroopAssaultRange = 8;
// Horse in a fort its side holds keeps this much farther off while the
// fort stands.
constexpr int kFortHeldMargin = 4;

}  // namespace

HexCoor AIMove::ApproachHex(HexCoor hex, bool present, bool intactNow, bool intact,
                            const FacesTowards& faces, bool outside, bool landOnly) const {
  if (!present || intactNow != intact) return HexCoor(-1, -1);
  RandomChooser chooser;
  HexCoor chosen(-1, -1);
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    if (!Neighbour(d, hex.column, hex.row, n) || faces(n) != outside ||
        HasAnyFortStructure(n.column, n.row) || (landOnly && IsWater(n.column, n.row))) {
      continue;
    }
    if (chooser.Offer()) chosen = n;
  }
  return chosen;
}

// A gate's door opens on only some of the sides it stands on; the ground
// beside the door, across the gate's other sides, is no nearer the inside for
// that, so it is never taken for the inside approach.
bool AIMove::IsBeyondGate(HexCoor gate, HexCoor neighbour, bool outside) const {
  if (GateOpensTowards(gate.column, gate.row, neighbour.column, neighbour.row)) return true;
  return !outside && IsFortLineBetween(gate.column, gate.row, neighbour.column, neighbour.row);
}

HexCoor AIMove::GateApproachHex(int column, int row, bool intact, bool outside) const {
  return ApproachHex(HexCoor(column, row), HasFortGate(column, row),
                     IsIntactFortGate(column, row), intact,
                     [&](HexCoor n) { return IsBeyondGate(HexCoor(column, row), n, outside); },
                     outside, true);
}

HexCoor AIMove::TowerApproachHex(int column, int row, bool intact, bool outside) const {
  return ApproachHex(HexCoor(column, row), HasAnyFortTower(column, row),
                     IsIntactFortTower(column, row), intact,
                     [&](HexCoor n) { return AnyTowerFacesTowards(column, row, n.column, n.row); },
                     outside, false);
}

HexCoor AIMove::WallApproachHex(int column, int row, bool intact, bool outside) const {
  return ApproachHex(HexCoor(column, row), HasAnyFortWall(column, row),
                     IsIntactFortWall(column, row), intact,
                     [&](HexCoor n) { return AnyWallFacesTowards(column, row, n.column, n.row); },
                     outside, false);
}

int AIMove::SiegeKindOf(const MapUnit& unit) {
  if (IsWeaponLetterPUnit(unit)) return kSiegeTowerKind;
  if (IsLetterNWeapon(unit)) return kLetterNKind;
  if (unit.item && unit.item->IsSapper()) return kSapperKind;
  if (unit.Has2(UnitFlags2::LadderReady)) return kLadderKind;
  return kNoSiegeKind;
}

bool AIMove::AttacksFort(const AIOrder& order) const {
  if (!parameters->IsSiegeScenario() || order.value != 0 || !AIOrder::IsAttackType(order.type) ||
      !order.destination.IsValid()) {
    return false;
  }
  bool lost = false;
  return HasAnyFortStructure(order.destination.column, order.destination.row) ||
         FortIndexOfHex(order.destination.column, order.destination.row, lost) != 0;
}

HexCoor AIMove::FortApproachHex(HexCoor from, const MapUnit& unit, HexCoor fortHex) const {
  const int kind = SiegeKindOf(unit);
  // Foot without siege gear makes for a breach, else a gate; horse and
  // skirmishers take no part in an assault.
  const bool escalade = kind == kSiegeTowerKind || kind == kLetterNKind || kind == kLadderKind;
  if (kind == kNoSiegeKind && (IsCavalry(unit) || IsSkirmisherPart(unit) ||
                               (unit.item && unit.item->IsSkirmisher()))) {
    return HexCoor(-1, -1);
  }
  const auto approachOf = [&](int column, int row, bool breachesOnly) -> HexCoor {
    if (escalade) {
      if (!IsIntactWallOrIntactTower(column, row) || IsWallLaddered(column, row))
        return HexCoor(-1, -1);
      const HexCoor wall = WallApproachHex(column, row, true, true);
      return wall.IsValid() ? wall : TowerApproachHex(column, row, true, true);
    }
    if (kind == kSapperKind) {
      if (HasAnyFortTower(column, row)) return HexCoor(-1, -1);
      return WallApproachHex(column, row, true, true);
    }
    if (breachesOnly) {
      return IsWallOrTowerDestroyed(column, row) ? HexCoor(column, row) : HexCoor(-1, -1);
    }
    return GateApproachHex(column, row, true, true);
  };
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  const int reach = ApproachRange();
  ClampBox(fortHex.column, fortHex.row, reach, firstColumn, lastColumn, firstRow, lastRow);
  for (const bool breachesOnly : {true, false}) {
    if (breachesOnly && (escalade || kind == kSapperKind)) continue;
    HexCoor best(-1, -1);
    int bestDistance = INT_MAX;
    for (int column = firstColumn; column <= lastColumn; ++column) {
      for (int row = firstRow; row <= lastRow; ++row) {
        if (!HasAnyFortStructure(column, row) ||
            HexDistance(fortHex.column, fortHex.row, column, row) > reach) {
          continue;
        }
        const int distance = HexDistance(from.column, from.row, column, row);
        if (distance >= bestDistance) continue;
        const HexCoor approach = approachOf(column, row, breachesOnly);
        if (!approach.IsValid()) continue;
        best = approach;
        bestDistance = distance;
      }
    }
    if (best.IsValid()) return best;
  }
  return HexCoor(-1, -1);
}

bool AIMove::AssaultInReach(const AIOrder& order, HexCoor from, HexCoor target, int kind) const {
  const int distance = HexDistance(from.column, from.row, target.column, target.row);
  if (kind == kSiegeTowerKind || kind == kLetterNKind) {
    if (distance <= kSiegeWeaponAssaultRange) return true;
  } else if (kind != kNoSiegeKind && distance <= kSiegeTroopAssaultRange) {
    return true;
  }
  if (order.area.IsEmpty() || !OrderHasSiegeTroops(order)) return false;
  const HexCoor centre((order.area.minColumn + order.area.maxColumn) / 2,
                       (order.area.minRow + order.area.maxRow) / 2);
  return HexDistance(centre.column, centre.row, target.column, target.row) <= ApproachRange();
}

bool AIMove::OrderHasSiegeTroops(const AIOrder& order) const {
  return AnySideHexOfArea(order, [&](int column, int row) {
    return AnyUnit(UnitsAt(column, row), [&](const MapUnit& unit) {
      return BelongsTo(unit, order.organisation) && SiegeKindOf(unit) != kNoSiegeKind;
    });
  });
}

bool AIMove::SiegeStopDistance(const MapUnit& unit, HexCoor hex, const AIOrder& order,
                               int& stop) const {
  bool lost = false;
  const int fort = FortIndexOfHex(hex.column, hex.row, lost);
  if (fort != 0 && IsFortOwnedBy(fort, side)) {
    stop = IsMountedCavalry(unit) ? ChargeRange() + (lost ? 0 : kFortHeldMargin) : 1;
    return true;
  }
  const int kind = SiegeKindOf(unit);
  if (kind == kSiegeTowerKind || kind == kLetterNKind || kind == kLadderKind ||
      (IsOnWall(unit) && AIOrder::IsAttackType(order.type))) {
    stop = 1;
    return true;
  }
  if (kind == kSapperKind) {
    stop = AssaultUnderWay() ? 1 : GetAIStepLimit() + 4;
    return true;
  }
  return false;
}
