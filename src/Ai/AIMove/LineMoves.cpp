// The line move: near the enemy an organisation forms a line and closes to
// its stop distance. Each unit of the scan hex takes the next slot of the
// line (growing from the destination, or from the leader to both wings
// when a column deploys) and advances to it.

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "Ai/AIMove/AIMove.h"
#include "Base/HexGeometry.h"
#include "Base/Map/Terrain.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;

namespace {

// The line's band reaches this far either side of the area's enemy distances.
constexpr int kBandMargin = 6;
// "Line Movement Restriction": columns may keep on beyond the step limit.
constexpr uint32_t kRuleLineMovementRestriction = 0x4000;

// The three directions a line grows in from its last slot, by scan case:
// the first wing, then the other wing of a two-wing line.
struct SlotDirections {
  std::array<uint32_t, 3> otherWing;
  std::array<uint32_t, 3> firstWing;
};
// The low three bits of the scan case pick the row. Within a triple the order is the order of
// preference, since the slot search takes the first direction that fits. Rows 0 and 2, 1 and 3, 4
// and 5, and 6 and 7 are each other with the wings swapped.
constexpr std::array<SlotDirections, 8> kSlotDirections = {{
    {{32, 1, 2}, {16, 8, 4}},
    {{2, 1, 32}, {4, 8, 16}},
    {{16, 8, 4}, {32, 1, 2}},
    {{4, 8, 16}, {2, 1, 32}},
    {{32, 16, 8}, {2, 4, 8}},
    {{2, 4, 8}, {32, 16, 8}},
    {{16, 32, 1}, {4, 2, 1}},
    {{4, 2, 1}, {16, 32, 1}},
}};

}  // namespace

// Wing side 0 (a line growing one way) and 1 both read the first wing; 2 alone reads the other.
// The mask keeps the index inside the table, so a scan case of 9 reads row 1.
std::array<uint32_t, 3> AIMove::LineSlotDirections(int scanCaseValue, int wingSide) {
  const SlotDirections& row = kSlotDirections[static_cast<std::size_t>(scanCaseValue & 7)];
  return wingSide == 2 ? row.otherWing : row.firstWing;
}

AIMove::Band AIMove::LineBand() const {
  // An area scan that found nothing leaves its extremes at the ends of int.
  if (areaMinThreat == INT_MAX || areaMaxThreat == INT_MIN) return Band{1, ApproachRange()};
  // The two ends may come out in either order, hence the min and max below. Enemy distances of 3
  // to 10 give 4 and 9, while 3 to 20 give 14 and 9, which become the band 9 to 14.
  const long low = static_cast<long>(areaMaxThreat) - kBandMargin;
  const long high = static_cast<long>(areaMinThreat) + kBandMargin;
  return Band{static_cast<int>(std::clamp(std::min(low, high), long{INT_MIN}, long{INT_MAX})),
              static_cast<int>(std::clamp(std::max(low, high), long{INT_MIN}, long{INT_MAX}))};
}

// The order of the tests matters: a marked order keeps its column even when it is holding or
// engaged, and those two states refuse the column before distance is looked at.
bool AIMove::MayKeepColumn(HexCoor hex, AIOrder& order) {
  if (order.flags & (AIOrderFlags::Crossing | AIOrderFlags::Breach)) return true;
  if (IsHoldingPosition(order, 4) || HasEngagedUnit(order, 3)) return false;
  if (GetNonSkirmisherThreat(hex.column, hex.row) > GetAIEngageRange(side) ||
      GetEnemyThreat(hex.column, hex.row) > GetAIThreatLimit(side)) {
    return true;
  }
  // Between the step limit and the two longer ranges above, the optional rule decides; at or
  // inside the step limit the line must form.
  if (GetEnemyThreat(hex.column, hex.row) > GetAIStepLimit())
    return (optionalRules & kRuleLineMovementRestriction) != 0;
  return false;
}

bool AIMove::IsLoneFrontUnit(const MapUnit& unit, HexCoor hex) const {
  if (parameters->IsSiegeScenario() || unitOrder || !IsCombat(unit) ||
      unit.Has(UnitFlags::Routed | UnitFlags::Fixed) ||
      GetEnemyThreat(hex.column, hex.row) > GetAIStepLimit()) {
    return false;
  }
  // The box also takes in corners farther away than the reach, so the loop measures each hex
  // again. The unit's own hex is skipped: combat units stacked with it do not stop it from
  // counting as alone.
  const int reach = GetAIStepLimit() - 1;
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(hex.column, hex.row, reach, firstColumn, lastColumn, firstRow, lastRow);
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      if (HexCoor(column, row) == hex || HexDistance(hex.column, hex.row, column, row) > reach ||
          !IsHexOfSide(column, row, side)) {
        continue;
      }
      if (AnyUnit(UnitsAt(column, row), [](const MapUnit& u) { return IsCombat(u); })) return false;
    }
  }
  return true;
}

// Near the enemy, infantry fills an occupied hex to a share of the stacking limit, which spreads
// the line out. An empty hex keeps the full limit, so a unit stronger than the share can still
// find a slot.
int AIMove::LineStackLimit(HexCoor hex, const MapUnit& unit) const {
  const int limit = parameters->Value(IntParameter::MaxStacking);
  if (GetEnemyThreat(hex.column, hex.row) > ApproachRange() || !IsInfantry(unit) ||
      UnitsAt(hex.column, hex.row).IsEmpty()) {
    return limit;
  }
  const bool column = IsInTravelFormation(unit) || IsProtectedHex(hex);
  // Multiplying before dividing keeps the integer result exact to the point: a limit of 1000 at 60
  // percent gives 600, where dividing first would give 0.
  return limit * (column ? GetAIColumnPercent() : GetAILinePercent()) / 100;
}

bool AIMove::LineHexIsSuitable(HexCoor hex, const MapUnit& unit) {
  if (!IsOnMap(hex.column, hex.row)) return false;
  // Ships need water and all other units need land; one comparison refuses both mismatches.
  if (IsWater(hex.column, hex.row) != unit.IsShip()) return false;
  if ((IsCavalry(unit) || IsArtillery(unit)) && Terrain(hex.column, hex.row) == TerrainChateau)
    return false;
  if (IsHexOfSide(hex.column, hex.row, 1 - side)) return false;
  if (UnitConflictsWithHex(unit, hex.column, hex.row, 0) || MixesOrganisations(unit, hex))
    return false;
  return LineStackLimit(hex, unit) >= WeightedStrength(unit) + HexStackingPoints(hex.column, hex.row);
}

HexCoor AIMove::NextLineSlot(HexCoor start, const MapUnit& unit) {
  // With two wings, the slot handed in belongs to the wing served last, so it is stored and the
  // other wing's end is taken up. Starting with both ends on a full leader hex L, the first call
  // finds A on one wing, the second starts from L again and finds B on the other, and the third
  // goes on from A.
  HexCoor from = start;
  if (lineSide != 0) {
    from = otherWingHex;
    otherWingHex = start;
  }
  HexCoor slot = from;
  // A slot is reused until it no longer suits the unit, so a hex fills up before the line grows.
  // If no neighbour fits either, the old slot is returned unchanged.
  if (!LineHexIsSuitable(from, unit)) {
    const int groundThreat = GetNonSkirmisherThreat(from.column, from.row);
    for (uint32_t d : LineSlotDirections(scanCase, lineSide)) {
      HexCoor n;
      if (!Neighbour(DirectionSet(d), from.column, from.row, n)) continue;
      if (GetNonSkirmisherThreat(n.column, n.row) < groundThreat || IsWater(from.column, from.row))
        continue;
      if (LineHexIsSuitable(n, unit)) {
        slot = n;
        break;
      }
    }
  }
  // The wings alternate even when the slot did not move, so the stored ends and the side stay in
  // step.
  if (lineSide != 0) lineSide = lineSide == 1 ? 2 : 1;
  return slot;
}

// Returns the enemy distance at which the walk halts, and in rangeLimit the distance it may not
// fall back to. The special cases return early, so their order is their priority.
int AIMove::LineStopDistance(const MapUnit& unit, HexCoor hex, AIOrder& order, bool fallsBack,
                             int& rangeLimit) {
  const Band band = LineBand();
  int stop = band.low;
  rangeLimit = band.high;
  // A unit falling back has to move away from the enemy, which the band's upper end would forbid;
  // the limit is therefore lifted.
  if (unitOrder || fallsBack) {
    rangeLimit = INT_MAX;
    return 1;
  }
  if (unit.item->WeaponId() == 0) return GetAIStepLimit() + 4;
  if (IsWater(hex.column, hex.row)) {
    const int kind = SiegeKindOf(unit);
    return kind == kSapperKind || kind == kLadderKind ? 1 : 2;
  }
  int siegeStop = 0;
  if (parameters->IsSiegeScenario() && SiegeStopDistance(unit, hex, order, siegeStop))
    return siegeStop;
  if (IsArtillery(unit)) {
    const int reach = AIMove::FireRange(unit, false);
    // Guns without a target in sight close to half their reach: with a reach of 8 they stop at 4,
    // unless the band's low end is higher.
    if (!HasEnemyInSight(hex, AIFire::FireRange(unit, false))) return std::max(stop, reach / 2);
    return IsReportable(hex) ? std::max(stop, reach) : stop;
  }
  if (unit.Has(UnitFlags::Charging)) stop = std::max(stop, 3);
  if (IsMountedCavalry(unit)) {
    return std::max(stop, ChargeRange());
  }
  if (MayKeepColumn(scanHex, order)) {
    if (!(order.flags & AIOrderFlags::Crossing)) stop = std::max(stop, 3);
  } else if (IsInTravelFormation(unit) && !unit.item->HasFlag(0x2) &&
             !IsRoughTerrain(hex.column, hex.row, false, false)) {
    stop = std::max(stop, 4);
  }
  return stop;
}

bool AIMove::LineUnitMove(AIOrder& order, HexCoor hex, int position, List<HexCoor>& changed) {
  MapUnit* unit = FindUnitAt(hex, position);
  if (!unit) return false;
  bool fallsBack = false;
  const int unitClass = unit->item->UnitClass();
  // The first unit starts the line and leaves the class open at -1; the second takes the next slot
  // and fixes the class. A later unit of another class starts a new line: classes 1, 1, 2 give
  // start, slot, start.
  if (!anchorHex.IsValid() || (lineClass != -1 && lineClass != unitClass)) {
    lineClass = -1;
    const bool marchLeader = order.leaderHex.IsValid() &&
                             order.leader.Has(UnitFlags::ComputerOpponentMark) &&
                             !MayKeepColumn(scanHex, order);
    if (marchLeader) {
      // Both wing ends begin at the leader, so the following units are dealt out to his two sides
      // in turn.
      anchorHex = otherWingHex = order.leaderHex;
      lineSide = 1;
    } else if (hex == order.leaderHex || !order.leaderHex.IsValid() ||
               !IsLoneFrontUnit(*unit, hex)) {
      anchorHex = stepDestHex;
    } else {
      anchorHex = order.leaderHex;
      fallsBack = true;
    }
  } else {
    anchorHex = NextLineSlot(anchorHex, *unit);
    lineClass = unitClass;
  }
  if (AttacksFort(order)) {
    // An approach hex to the fort overrides the slot just chosen, and later units grow the line
    // from it.
    const HexCoor fortTarget = FortApproachHex(hex, *unit, order.destination);
    if (fortTarget.IsValid()) {
      anchorHex = fortTarget;
      if (AssaultInReach(order, hex, fortTarget, SiegeKindOf(*unit))) aiFlags |= kAssaultFlag;
    }
  }
  if (!anchorHex.IsValid()) return false;
  int rangeLimit = INT_MAX;
  const int stop = LineStopDistance(*unit, hex, order, fallsBack, rangeLimit);

  const bool marked = (order.flags & (AIOrderFlags::Crossing | AIOrderFlags::Breach)) != 0;
  if (!marked && !MayKeepColumn(scanHex, order) &&
      GetNonSkirmisherThreat(hex.column, hex.row) <= CavalryRange()) {
    bool lost = false;
    if (BlockHex(hex.column, hex.row, changed, lost) ||
        OpenOrderAction(hex.column, hex.row, changed, lost)) {
      if (lost) return true;
    }
    // The actions above can reorder or empty the stack, so the old position is no longer reliable.
    // Position 0 means the unit is no longer found here; the hex has changed, so that counts as an
    // action.
    position = StackPositionOf(hex, unit);
    if (position == 0) return true;
  }
  UnitSelection selection(hex.column, hex.row, {position});
  const int siegeKind = SiegeKindOf(*unit);
  if (siegeKind != kSiegeTowerKind && siegeKind != kLetterNKind && siegeKind != kSapperKind &&
      siegeKind != kLadderKind) {
    // The slot was tested for this unit's strength alone, so stack mates come along when it is
    // empty or holds a siege tower.
    const bool slotFree = UnitsAt(anchorHex.column, anchorHex.row).IsEmpty() ||
                          HasSiegeTower(anchorHex.column, anchorHex.row);
    if (!MayKeepColumn(scanHex, order) && !IsOnWall(*unit) && slotFree)
      AddStackMates(hex, *unit, order, selection);
    AddSkirmishers(hex, order.organisation, selection);
  }
  AddFollowers(hex, order.organisation, selection, false);
  const bool acted =
      AdvanceUnit(hex, selection, stop, rangeLimit, order, MayKeepColumn(scanHex, order), changed,
                  false);
  // A unit that could not act is marked as spent, so that the scan of the hex passes over it next
  // time. The maximum keeps a higher value already there.
  if (!acted) unit->movementSpent = std::max(unit->movementSpent, kSpentMovement);
  return acted;
}

bool AIMove::AddStackMates(HexCoor hex, const MapUnit& unit, AIOrder& order,
                           UnitSelection& selection) {
  // An overfull hex thins out one unit at a time; a lawful stack moves on
  // as one.
  if (HexStackingPoints(hex.column, hex.row) > parameters->Value(IntParameter::MaxStacking) ||
      HexCounterValue(hex.column, hex.row) > parameters->Value(IntParameter::MaxCounters)) {
    return false;
  }
  std::vector<int32_t> mates;
  // Stack positions count from 1, and the loop advances the number for skipped units too.
  int position = 1;
  for (auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    MapUnit& mate = node->value;
    if (&mate == &unit ||
        std::find(selection.positions.begin(), selection.positions.end(), position) !=
            selection.positions.end()) {
      continue;
    }
    if (!IsOrgUnit(mate, order.organisation) || mate.movementSpent >= kSpentMovement ||
        mate.item->UnitClass() != unit.item->UnitClass() || SiegeKindOf(mate) != kNoSiegeKind ||
        MustStay(mate, hex)) {
      continue;
    }
    mates.push_back(position);
  }
  selection.positions.insert(selection.positions.end(), mates.begin(), mates.end());
  return !mates.empty();
}

bool AIMove::HexLineMove(AIOrder& order, List<HexCoor>& changed) {
  const HexCoor hex = scanHex;
  if (!IsOnMap(hex.column, hex.row)) return false;
  // Only what lies within the step limit changes the line into column.
  MarkAhead(order, hex, GetAIStepLimit());
  // Leaving the march column may clear the hex; nothing is then left to scan, but the change must
  // be reported.
  if (ColumnOfMarchActive && LeaveMarchColumn(hex, changed)) {
    if (UnitsAt(hex.column, hex.row).IsEmpty()) return true;
  }
  for (int position = 1;; ++position) {
    const MapUnit* unit = FindUnitAt(hex, position);
    if (!unit) break;
    if (!IsOrgUnit(*unit, order.organisation) || unit->movementSpent >= kSpentMovement ||
        MustStay(*unit, hex)) {
      continue;
    }
    // The first unit that acts ends the call, because its move has altered the stack this loop is
    // counting through.
    if (LineUnitMove(order, hex, position, changed)) return true;
  }
  return false;
}

// The scan hex is kept between calls and is not advanced after an action, so the next call comes
// back to the same hex for its remaining units.
bool AIMove::LineMove(AIOrder& order, List<HexCoor>& changed) {
  while (scanHex.IsValid()) {
    if (RecallSkirmishers(scanHex, false, changed)) {
      LogColumnStep("AIMove::LineMove", order, "Recall Skirmisher");
      return true;
    }
    if (HexLineMove(order, changed)) {
      LogColumnStep("AIMove::LineMove", order, "Trigger Move Line");
      return true;
    }
    NextAreaHex();
  }
  return false;
}

bool AIMove::AdvanceUnit(HexCoor from, UnitSelection& selection, int stopDistance, int rangeLimit,
                         AIOrder& order, bool keepColumn, List<HexCoor>& changed, bool direct) {
  advance.order = &order;
  advance.keepColumn = keepColumn;
  lineRangeLimit = rangeLimit;
  // The walk writes the hex it reached into its destination. A copy protects the line's anchor,
  // which EndAdvance moves by its own rules.
  HexCoor target = anchorHex;
  int count = selection.Count();
  const bool acted = WalkPath(from, target, selection, count, stopDistance, changed,
                              MoverKind::Advance, false, direct);
  // Both the limit and the advance rules are shared state. They are reset here so that a later
  // march or stack move does not inherit this line's band or order.
  lineRangeLimit = INT_MAX;
  advance = AdvanceRules();
  return acted;
}
