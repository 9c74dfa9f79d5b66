// The planner's own objectives. For one planning pass the planner marks on
// the map what the scenario's objectives do not say: the structures of its
// own fort that are damaged or taken (type 6) or threatened by ladders and
// siege towers (type 7), the enemy's division and brigade leaders (type 5)
// and the centre of the enemy's forces (type 4). They become candidates like
// any other objective and leave the map at the end of the pass.

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "Base/ItemKind.h"
#include "Base/Nations.h"
#include "Units/Move/MoveSupport.h"
#include "Units/Parameters/ParameterData.h"

using move_support::IsSide;

namespace {

// A structure at or below this strength is damaged.
constexpr int32_t kDamagedStrength = 75;
// Values of the siege objectives: a damaged structure, one the enemy holds,
// a wall with a ladder against it, one facing a siege tower.
constexpr int32_t kDamagedValue = 3;
constexpr int32_t kTakenValue = 4;
constexpr int32_t kLadderValue = 1;
constexpr int32_t kSiegeTowerValue = 2;
// The enemy army's centre, worth this much to both sides.
constexpr int32_t kEnemyArmyValue = 1000;
// An enemy leader's organisation is worth marking above this share of
// effective strength (percent).
constexpr int kLeaderMarkPercent = 30;

// Bit 0 of the scenario's state word: plan against the enemy's leaders.
constexpr uint32_t kEnemyLeaderObjectivesFlag = 0x1;

// The first direction of a set, Up first.
DirectionSet FirstDirection(DirectionSet sides) {
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    if (sides.Has(d.value)) return d;
  }
  return DirectionSet();
}

}  // namespace

bool Control::IsSiegeBattle() const { return parameters && parameters->IsSiegeScenario() != 0; }

bool Control::PlansAtEnemyLeaders() const { return (aiFlags & kEnemyLeaderObjectivesFlag) != 0; }

bool Control::InFortOf(HexCoor hex, int ofSide) const {
  if (!IsOnMap(hex.column, hex.row)) return false;
  bool lost = false;
  const int fort = FortIndexOfHex(hex.column, hex.row, lost);
  return fort != 0 && IsFortOwnedBy(fort, ofSide);
}

Objective* Control::FreeObjectiveAt(HexCoor hex) {
  if (!IsOnMap(hex.column, hex.row)) return nullptr;
  const Objective* existing = objectives.Find(hex.column, hex.row);
  if (existing && existing->type != kNoObjectiveType) return nullptr;
  return &objectives.At(hex.column, hex.row);
}

Objective* Control::FreeObjectiveAt(HexCoor hex, HexCoor& placed) {
  placed = hex;
  if (Objective* here = FreeObjectiveAt(hex)) return here;
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    placed = NeighbourPosition(d, hex.column, hex.row);
    if (Objective* next = FreeObjectiveAt(placed)) return next;
  }
  placed = HexCoor();
  return nullptr;
}

void Control::PlaceObjective(HexCoor hex, int32_t type, int32_t nation, int32_t value, bool orNeighbour) {
  HexCoor placed;
  Objective* objective = orNeighbour ? FreeObjectiveAt(hex, placed) : FreeObjectiveAt(hex);
  if (!objective) return;
  objective->Clear();
  objective->owner = nation;
  objective->type = type;
  objective->sideValues[0] = value;
  objective->sideValues[1] = value;
  objective->shared = kOneValue;
}

void Control::MakeSiegeObjectives(int mover) {
  const int enemy = OtherSide(mover);
  // Damaged structures, and intact ones the enemy stands on.
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!HasAnyFortStructure(column, row)) continue;
      bool lost = false;
      const int fort = FortIndexOfHex(column, row, lost);
      if (fort == 0 || lost || !IsFortOwnedBy(fort, mover)) continue;
      const bool damaged = FortStructureStrength(column, row) <= kDamagedStrength;
      if (!damaged && GetHexSide(column, row, false) != enemy) continue;
      const int32_t nation = forts[static_cast<std::size_t>(fort - 1)].ownerNation;
      PlaceObjective(HexCoor(column, row), kFortStructureObjective, nation, damaged ? kDamagedValue : kTakenValue,
                     false);
    }
  }
  // Walls and towers with the enemy's ladders against them or its siege
  // towers before them.
  const auto markThreatened = [this, mover](HexCoor wall, int32_t value) {
    if (!IsOnMap(wall.column, wall.row) || !IsIntactWallOrTower(wall.column, wall.row)) return false;
    bool lost = false;
    const int fort = FortIndexOfHex(wall.column, wall.row, lost);
    if (fort == 0 || lost || !IsFortOwnedBy(fort, mover)) return false;
    PlaceObjective(wall, kThreatenedWallObjective, forts[static_cast<std::size_t>(fort - 1)].ownerNation, value,
                   false);
    return true;
  };
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (GetHexSide(column, row, false) != enemy || !HasDeployedLadder(column, row)) continue;
      const DirectionSet ladder = FirstDirection(GetLadderSides(column, row));
      if (ladder.IsSingle()) markThreatened(NeighbourPosition(ladder, column, row), kLadderValue);
      for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        if (!IsWeaponLetterPUnit(unit) || !unit.facing.IsSingle()) continue;
        if (!markThreatened(NeighbourPosition(unit.facing, column, row), kSiegeTowerValue)) {
          markThreatened(NeighbourPosition(unit.facing.Clockwise(), column, row), kSiegeTowerValue);
        }
      }
    }
  }
}

void Control::MakeLeaderObjectives(int mover) {
  const int enemy = OtherSide(mover);
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (GetHexSide(column, row, false) != enemy) continue;
      for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        if (!unit.IsCommandLeader()) continue;
        const Item* organisation = unit.Organisation();
        if (!organisation || (organisation->Kind() != kDivision && organisation->Kind() != kBrigade)) continue;
        const OrgSummary* summary = orderLists.FindSummary(organisation);
        if (!summary || summary->TotalStrength() <= 0) continue;
        const int percent = static_cast<int>(static_cast<int64_t>(summary->TotalEffectiveStrength()) * 100 /
                                             summary->TotalStrength());
        if (percent <= kLeaderMarkPercent) continue;
        PlaceObjective(HexCoor(column, row), kEnemyLeaderObjective, organisation->nation,
                       percent + 999 - 200 * organisation->Kind(), true);
      }
    }
  }
}

void Control::MakeEnemyArmyObjective() {
  PlaceObjective(enemyCentre, kEnemyArmyObjective, enemyTopNation, kEnemyArmyValue, true);
}

int32_t Control::TopNationOf(int ofSide) const {
  const OrgSummary* top = nullptr;
  for (const auto* node = orderLists.Summaries().first; node; node = node->next) {
    const OrgSummary& summary = node->value;
    if (!summary.organisation || AIOrderList::SideOf(summary.organisation) != ofSide) continue;
    if (summary.TotalStrength() <= 0 || summary.arriving || summary.allShips) continue;
    // Of equal levels the last listed wins.
    if (!top || summary.organisation->Kind() <= top->organisation->Kind()) top = &summary;
  }
  return top ? top->organisation->nation : -1;
}

const ObjectiveCandidate* Control::EnemyArmyCandidate(int forSide) {
  for (const auto* node = candidates.first; node; node = node->next) {
    const ObjectiveCandidate& c = node->value;
    if (c.objective.type == kEnemyArmyObjective && c.Side() != forSide) return &c;
  }
  return nullptr;
}

void Control::ResetReserves(int mover) {
  const bool siege = IsSiegeBattle();
  const auto& summaries = orderLists.Summaries();
  for (const auto* node = summaries.first ? summaries.first->prev : nullptr; node;
       node = node == summaries.first ? nullptr : node->prev) {
    const OrgSummary& summary = node->value;
    if (!summary.organisation || summary.organisation->Kind() > kBrigade) continue;
    if (AIOrderList::SideOf(summary.organisation) != mover) continue;
    AIOrder* order = orderLists.FindOrder(summary.organisation);
    if (!order || order->value != 0) continue;
    const bool attack = AIOrder::IsAttackType(order->type);
    const char* logName = nullptr;
    if (siege && IsOnMap(summary.leaderHex.column, summary.leaderHex.row)) {
      bool lost = false;
      const bool inFort = FortIndexOfHex(summary.leaderHex.column, summary.leaderHex.row, lost) != 0;
      if (inFort) logName = "RES 1";
      else if (attack) logName = "RES 2";
    } else if (PlansAtEnemyLeaders() && attack) {
      logName = "RES A";
    }
    if (!logName) continue;
    order->SetOrder(kNoOrder, -1, -1, 0, 0);
    order->leftEnd = HexCoor();
    order->rightEnd = HexCoor();
    LogOrders(logName, *order);
  }
}
