// The formation and facing decisions every mover shares: whether a unit may
// form line, block against cavalry, open order, leaving column of march
// near the enemy, and whether a unit must keep its post.

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "Ai/AIMove/AIMove.h"
#include "Base/HexGeometry.h"
#include "Base/Map/Terrain.h"
#include "Base/Title.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Move/MoveSupport.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;

namespace {

// Siege marks that pin a unit to its post: ladders, tower, wall, climbing.
constexpr uint32_t kSiegeMarks = UnitFlags2::LadderReady | UnitFlags2::InSiegeTower |
                                 UnitFlags2::OnWall | UnitFlags2::OnLadder;
// The block search asks for cavalry paths of this many cost points at most.
constexpr int kCavalrySearchKind = kSearchCavalry;
constexpr int kCavalryPathMode = kPathOrderlyKind;
constexpr int kCavalryPathCostLimit = 100;
// Item trait: the unit forms block as soon as the enemy approaches.
constexpr uint32_t kTraitEarlyBlock = 0x2;

// In a fort that stands, units under a nearer threat keep their formation.
constexpr int kFortThreatForLine = 3;
// A defending brigade (or single unit) holds its position.
constexpr int kHoldingLevel = 4;
constexpr int32_t kSmallScale = 1;

}  // namespace

// The cavalry tests below scale from this: within it horse can be a threat, from one and a half
// times it a block can be given up, and beyond twice it a unit in block may take line or open its
// order.
int AIMove::CavalryRange() const {
  return AITuning::Scaled(tuning.cavalryRange, IsSmallScaleNotSiege());
}

// The least cavalry pressure that CavalryThreatens takes seriously.
int AIMove::SupportLimit() const {
  return AITuning::Scaled(tuning.supportLimit, IsSmallScaleNotSiege());
}

// True means the unit keeps its formation. In a fort still held this applies while the nearest
// non-skirmisher enemy is more than 3 hexes off or the ground is rough; an enemy at 3 on plain
// ground lets the unit change, unless a ladder or siege tower stands in the hex.
bool AIMove::SiegeHoldsFormation(const MapUnit& unit, HexCoor hex) const {
  if (unit.Has2(kSiegeMarks)) return true;
  bool lost = false;
  if (FortIndexOfHex(hex.column, hex.row, lost) != 0 && !lost &&
      (GetNonSkirmisherThreat(hex.column, hex.row) > kFortThreatForLine ||
       IsRoughTerrain(hex.column, hex.row, false, false))) {
    return true;
  }
  return HasDeployedLadder(hex.column, hex.row) || HasSiegeTower(hex.column, hex.row);
}

// siegeCheck swaps two rules: set, it applies the siege hold; clear, it keeps guns that can fire
// on a visible enemy as they are. The rule for blocks holds either way: with a cavalry range of 4,
// horse at 8 keeps the block and horse at 9 does not.
bool AIMove::MayTakeLine(const MapUnit& unit, HexCoor hex, bool siegeCheck) {
  if (siegeCheck && TitleType() == move_support::kSiegeTitleType && SiegeHoldsFormation(unit, hex)) return false;
  if (IsInBlock(unit) && GetCavalryDistance(hex.column, hex.row) <= 2 * CavalryRange())
    return false;
  if (!siegeCheck && IsArtillery(unit)) {
    const int reach = AIMove::FireRange(unit, false);
    if (reach >= GetEnemyDistance(hex.column, hex.row) && HasEnemyInSight(hex, reach))
      return false;
  }
  return IsCombat(unit) && !IsSkirmisherPart(unit) && !IsMountedCavalry(unit);
}

// Stops at the first enemy hex in view. The box from ClampBox is a rectangle whose corners can lie
// beyond range, so each hex is measured again.
bool AIMove::HasEnemyInSight(HexCoor hex, int range) {
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(hex.column, hex.row, range, firstColumn, lastColumn, firstRow, lastRow);
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      if (HexDistance(hex.column, hex.row, column, row) > range ||
          !IsHexOfSide(column, row, 1 - side)) {
        continue;
      }
      if (IsInLineOfSight(hex.column, hex.row, column, row)) return true;
    }
  }
  return false;
}

// Acts only once the enemy is at or within the threat limit, and then changes the hex's march
// columns in one command. Following halves and leaders are left out of the positions.
bool AIMove::LeaveMarchColumn(HexCoor hex, List<HexCoor>& changed) {
  if (!ColumnOfMarchActive || GetEnemyThreat(hex.column, hex.row) > GetAIThreatLimit(side))
    return false;
  std::vector<int32_t> positions;
  int position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next, ++position) {
    const MapUnit& unit = node->value;
    if (IsInColumnOfMarch(unit) && !unit.Has2(UnitFlags2::MarchFollowingHalf) && !IsLeader(unit))
      positions.push_back(position);
  }
  if (!ChangeMarchColumn(hex, positions)) return false;
  actionText = "Changing column of march";
  changed.Append(hex);
  return true;
}

// Counts the steps of a cavalry path. INT_MAX stands for an invalid end or no path within 100 cost
// points, so a caller's comparison with a range fails without a special case. A path of three
// hexes, start included, gives 2.
int AIMove::PathSteps(HexCoor from, HexCoor to) {
  if (!from.IsValid() || !to.IsValid()) return INT_MAX;
  List<HexCoor> path;
  int cost = kCavalryPathCostLimit;
  if (FindPath(from, to, path, cost, true, kCavalrySearchKind, kCavalryPathMode, false,
               kSearchBudgetMs) <= 0) {
    return INT_MAX;
  }
  int steps = -1;  // the path begins with its start hex
  for (auto* node = path.first; node; node = node->next) ++steps;
  return steps < 0 ? INT_MAX : steps;
}

// At equal distance the first hex in column order stays. With no cavalry in range the result is
// (-1, -1), which PathSteps turns into INT_MAX.
HexCoor AIMove::NearestEnemyCavalryHex(HexCoor hex, int range) const {
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(hex.column, hex.row, range, firstColumn, lastColumn, firstRow, lastRow);
  HexCoor best(-1, -1);
  int bestDistance = INT_MAX;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      const int distance = HexDistance(hex.column, hex.row, column, row);
      if (distance > range || distance >= bestDistance || !IsHexOfSide(column, row, 1 - side))
        continue;
      for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
        if (!IsMountedCavalry(node->value)) continue;
        best = HexCoor(column, row);
        bestDistance = distance;
        break;
      }
    }
  }
  return best;
}

// Three tests must all hold: horse within range, a path to the nearest horse no longer than the
// range, and enough pressure from all horse together. With range 4, cavalry 3 hexes off but 6
// steps away by path is no threat.
bool AIMove::CavalryThreatens(HexCoor hex) {
  const int range = CavalryRange();
  if (GetCavalryDistance(hex.column, hex.row) > range) return false;
  if (PathSteps(hex, NearestEnemyCavalryHex(hex, range)) > range) return false;
  return EnemyCavalryPressure(hex) >= SupportLimit();
}

// Adds up the enemy cavalry that sees the hex, has no barrier in between and can face it. A unit
// of 400 at distance 2 adds 12, or 36 on small scale; at distance 6 it adds 4.
int AIMove::EnemyCavalryPressure(HexCoor hex) {
  // Percent of strength that presses, by distance 1..6.
  static constexpr int kPressurePercent[] = {0, 3, 3, 2, 2, 1, 1};
  constexpr int kReach = 6;
  constexpr int32_t kSmallScale = 1;
  const int scaleFactor = scale == kSmallScale ? 3 : 1;
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(hex.column, hex.row, kReach, firstColumn, lastColumn, firstRow, lastRow);
  int pressure = 0;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      const int distance = HexDistance(hex.column, hex.row, column, row);
      if (distance < 1 || distance > kReach || !IsHexOfSide(column, row, 1 - side)) continue;
      const HexCoor from(column, row);
      if (!IsInLineOfSight(column, row, hex.column, hex.row) || BarrierOnTheWay(from, hex))
        continue;
      for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        if (!IsMountedCavalry(unit) || !IsCombat(unit) ||
            unit.Has(UnitFlags::Routed | UnitFlags::Uncrewed | UnitFlags::Disordered)) {
          continue;
        }
        // Blocks and skirmishers press in every direction; for the rest the hex must lie in front.
        const bool facesAllRound = IsInBlock(unit) || IsSkirmisherPart(unit);
        if (!facesAllRound && !LiesInFront(unit, from, hex)) continue;
        pressure += unit.strength * scaleFactor * kPressurePercent[distance] / 100;
      }
    }
  }
  return pressure;
}

bool AIMove::BarrierOnTheWay(HexCoor from, HexCoor to) const {
  // The way is the straight run of hexes, each step to the neighbour
  // nearest the target.
  HexCoor at = from;
  while (at != to) {
    HexCoor next(-1, -1);
    DirectionSet across(DirectionSet::None);
    // The strict comparison below keeps the first direction, counted from Up, among equally near
    // neighbours, so the same two hexes give the same way each time.
    int nearest = INT_MAX;
    for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
      HexCoor n;
      if (!Neighbour(d, at.column, at.row, n)) continue;
      const int distance = HexDistance(n.column, n.row, to.column, to.row);
      if (distance < nearest) {
        nearest = distance;
        next = n;
        across = d;
      }
    }
    if (!next.IsValid()) return false;
    if (HasBarrierSide(at.column, at.row, across, season)) return true;
    at = next;
  }
  return false;
}

// Forms or dissolves blocks for the infantry of one hex with a single command. After a successful
// change lost tells that the hex is now empty, so a caller must not go on using its units.
bool AIMove::BlockHex(int column, int row, List<HexCoor>& changed, bool& lost) {
  lost = false;
  const HexCoor hex(column, row);
  if (IsRoughTerrain(column, row, false, false)) return false;
  const int enemy = GetEnemyDistance(column, row);
  const int approach = ApproachRange();
  const int range = CavalryRange();
  const bool threatened = CavalryThreatens(hex);
  // A margin against switching to and fro where movementFlag is off. With range 5 (5 * 3 / 2 = 7),
  // horse at 7 or more lets a block dissolve, while horse at 6 leaves each unit in the formation
  // it has.
  const bool outOfReach = GetCavalryDistance(column, row) >= range * 3 / 2;
  std::vector<int32_t> candidates;
  bool wishBlock = false;
  bool blocker = false;
  int position = 1;
  for (const auto* node = UnitsAt(column, row).first; node; node = node->next, ++position) {
    const MapUnit& unit = node->value;
    if (!IsInfantry(unit) || !IsCombat(unit)) continue;
    bool decided = true;
    bool wish = false;
    // With this flag every unit is decided: one with the early trait by the enemy's approach,
    // others by the cavalry threat or by being unloaded with the enemy near. The outOfReach margin
    // plays no part.
    if (tuning.movementFlag) {
      wish = unit.item->HasFlag(kTraitEarlyBlock)
                 ? enemy <= approach
                 : threatened || (CurrentLoad(unit) == nullptr && enemy <= approach);
    } else if (threatened) {
      wish = true;
    } else {
      decided = outOfReach;
    }
    // The wish carries down the stack only: if the second of three units is the first to want
    // block, the third follows, while the one above was already judged without it.
    wishBlock = wishBlock || (decided && wish);  // once block, block for the rest
    const bool want = decided ? wishBlock : IsInBlock(unit);
    UnitSelection one(column, row, {position});
    if (IsInBlock(unit) != want && CheckBlock(one)) {
      candidates.push_back(position);
    } else if (!IsInTravelFormation(unit) && !IsInBlock(unit)) {
      // Infantry in line that is not changing. It stops the rest from leaving block, but not from
      // forming it.
      blocker = true;
    }
  }
  if (candidates.empty() || (!wishBlock && blocker)) return false;
  UnitSelection selection(column, row, candidates);
  std::string report;
  if (!ChangeBlock(selection, report)) return false;
  lost = UnitsAt(column, row).IsEmpty();
  actionText = wishBlock ? "Changing into block" : "Changing out of block";
  changed.Append(hex);
  return true;
}

namespace {

enum class Tri { Yes, No, Any };

// What an infantry unit near the enemy does, first matching row wins
// (columns: fort held against an adjacent enemy, rough ground, travel
// formation, open order, threat within the step limit, small scale; A: any). A
// fort held against an adjacent enemy is manned in line and close order;
// rough ground is fought in open order (a column forms line first, and
// opens order on the next pass); in the open a column forms line, a line
// opens its order against distant fire and closes it again once the enemy
// can reach it within the step limit, except on small scale, where open
// order is the rule of the fight and is kept.
struct OpenOrderRow {
  Tri fort, rough, travel, open, near, small;
  AIMove::OpenOrderStep step;
};
constexpr Tri Y = Tri::Yes, N = Tri::No, A = Tri::Any;
// The OpenOrder step goes both ways: it opens a closed line and closes an open one. In the open, a
// closed line with the enemy within the step limit matches no row and is left alone; so is an open
// line there on small scale.
constexpr OpenOrderRow kOpenOrderTable[] = {
    {Y, A, Y, A, A, A, AIMove::OpenOrderStep::Formation},
    {Y, A, N, Y, A, A, AIMove::OpenOrderStep::OpenOrder},
    {Y, A, N, N, A, A, AIMove::OpenOrderStep::None},
    {N, Y, Y, A, A, A, AIMove::OpenOrderStep::Formation},
    {N, Y, N, N, A, A, AIMove::OpenOrderStep::OpenOrder},
    {N, Y, N, Y, A, A, AIMove::OpenOrderStep::None},
    {N, N, Y, A, A, A, AIMove::OpenOrderStep::Formation},
    {N, N, N, Y, Y, N, AIMove::OpenOrderStep::OpenOrder},
    {N, N, N, N, N, N, AIMove::OpenOrderStep::OpenOrder},
};

bool Matches(Tri wanted, bool value) { return wanted == Tri::Any || (wanted == Tri::Yes) == value; }

}  // namespace

// Infantry in column on open ground, for example, passes over the fort and rough rows and stops at
// {N, N, Y} with Formation, whatever the distance. A case without a row gives None.
AIMove::OpenOrderStep AIMove::OpenOrderSorting(const OpenOrderCase& c) {
  for (const OpenOrderRow& row : kOpenOrderTable) {
    if (Matches(row.fort, c.fortUnderAttack) && Matches(row.rough, c.rough) &&
        Matches(row.travel, c.travel) && Matches(row.open, c.openOrder) &&
        Matches(row.near, c.withinStepLimit) && Matches(row.small, c.smallScale)) {
      return row.step;
    }
  }
  return OpenOrderStep::None;
}

// lost starts as true, so the fort counts as held only if FortIndexOfHex clears it.
bool AIMove::IsFortHeldAgainstAdjacentEnemy(HexCoor hex) const {
  bool lost = true;
  return FortIndexOfHex(hex.column, hex.row, lost) != 0 && !lost &&
         GetEnemyDistance(hex.column, hex.row) <= 1;
}

bool AIMove::MayOpenOrder(const MapUnit& unit) const {
  if (!IsCombat(unit) || IsArtillery(unit) || IsSkirmisherPart(unit)) return false;
  return unit.item->CanOpenOrder();
}

// A unit without an order is free once the line, fort and block tests are passed. One with an
// order also needs its area spotted by the enemy, and MayKeepColumn must not apply to it.
bool AIMove::OpenOrderAllowed(const MapUnit& unit, HexCoor hex) {
  if (!MayTakeLine(unit, hex, true)) return false;
  bool lost = true;
  if (parameters->IsSiegeScenario() && FortIndexOfHex(hex.column, hex.row, lost) != 0 && !lost &&
      (GetNonSkirmisherThreat(hex.column, hex.row) > 3 ||
       IsRoughTerrain(hex.column, hex.row, false, false))) {
    return false;
  }
  if (tuning.movementFlag && IsInBlock(unit) && HasNoFireRange(unit) &&
      GetEnemyDistance(hex.column, hex.row) <= ApproachRange()) {
    return false;
  }
  AIOrder order;
  if (!FindOrderOfUnit(unit, order)) return true;
  return IsAreaSpottedByEnemy(order) && !MayKeepColumn(hex, order);
}

bool AIMove::IsAreaSpottedByEnemy(const AIOrder& order) const {
  return AnySideHexOfArea(order, [&](int column, int row) { return EnemyHasSpotted(HexCoor(column, row)); });
}

// Makes one change per call: a formation change if any unit needs it, else a change of open order.
// Units that wanted open order then wait for a later call.
bool AIMove::OpenOrderAction(int column, int row, List<HexCoor>& changed, bool& lost) {
  lost = false;
  const HexCoor hex(column, row);
  const bool rough = IsRoughTerrain(column, row, false, false);
  const List<MapUnit>& stack = UnitsAt(column, row);
  if (!rough && AnyUnit(stack, [](const MapUnit& u) { return IsMountedCavalry(u); })) return false;
  const bool engaged = AnyUnit(stack, [](const MapUnit& u) { return u.Has(UnitFlags::Acted); });
  const int threat = GetNonSkirmisherThreat(column, row);
  // An enemy beyond the count limit is ignored unless a unit here has already acted.
  if (threat > GetAICountLimit(side) && !engaged) return false;
  // The fields set here hold for the whole hex; travel and openOrder are set anew for each unit in
  // the loop.
  OpenOrderCase c;
  c.fortUnderAttack = IsFortHeldAgainstAdjacentEnemy(hex);
  c.rough = rough;
  c.withinStepLimit = threat <= GetAIStepLimit();
  c.smallScale = scale == kSmallScale;
  std::vector<int32_t> formation;
  std::vector<int32_t> openOrder;
  int position = 1;
  for (const auto* node = stack.first; node; node = node->next, ++position) {
    const MapUnit& unit = node->value;
    if (!IsInfantry(unit) || !OpenOrderAllowed(unit, hex)) continue;
    c.travel = IsInTravelFormation(unit);
    c.openOrder = unit.Has2(UnitFlags2::OpenOrder);
    switch (OpenOrderSorting(c)) {
      case OpenOrderStep::Formation:
        formation.push_back(position);
        break;
      case OpenOrderStep::OpenOrder:
        if (MayOpenOrder(unit) && !(IsInBlock(unit) && GetCavalryDistance(column, row) <=
                                                           2 * CavalryRange())) {
          openOrder.push_back(position);
        }
        break;
      case OpenOrderStep::None:
        break;
    }
  }
  const bool changeFormation = !formation.empty();
  const std::vector<int32_t>& positions = changeFormation ? formation : openOrder;
  if (positions.empty() || LeavesTravellerBehind(hex, positions)) return false;
  UnitSelection selection(column, row, positions);
  std::string report;
  const bool done = changeFormation ? ToggleFormation(selection)
                                    : ChangeOpenOrder(selection, report);
  if (!done) return false;
  lost = UnitsAt(column, row).IsEmpty();
  actionText = changeFormation ? "Changing formation of units" : "Changing into open order";
  changed.Append(hex);
  return true;
}

bool AIMove::ToggleFormation(UnitSelection& selection) {
  // Leaders keep their own formation, except on a siege's works.
  UnitSelection change = selection;
  if (!parameters->IsSiegeScenario()) {
    change.positions.clear();
    for (const int32_t position : selection.positions) {
      const MapUnit* unit = FindUnitAt(HexCoor(selection.column, selection.row), position);
      if (unit && !IsLeader(*unit)) change.positions.push_back(position);
    }
  }
  if (change.Count() == 0) return false;
  std::string report;
  return ChangeFormation(change, report);
}

// Opens order but does not close it: units already open are left out, because the same command
// would also close them. The caller's selection is not altered.
bool AIMove::ToOpenOrder(UnitSelection& selection) {
  const HexCoor hex(selection.column, selection.row);
  std::vector<int32_t> positions;
  for (const int32_t position : selection.positions) {
    const MapUnit* unit = FindUnitAt(hex, position);
    if (!unit || unit->Has2(UnitFlags2::OpenOrder) || !MayOpenOrder(*unit)) continue;
    // A square opens only while enemy horse is well away.
    if (IsInBlock(*unit) && GetCavalryDistance(hex.column, hex.row) <= 2 * CavalryRange()) continue;
    positions.push_back(position);
  }
  if (positions.empty() || LeavesTravellerBehind(hex, positions)) return false;
  UnitSelection change(hex.column, hex.row, positions);
  std::string report;
  return ChangeOpenOrder(change, report);
}

// Keeps a hex from being split between travel formation and the new one. With a column at 1 and a
// line at 2, changing only 2 gives true, and OpenOrderAction and ToOpenOrder drop the whole
// change.
bool AIMove::LeavesTravellerBehind(HexCoor hex, const std::vector<int32_t>& positions) const {
  int position = 1;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node;
       node = node->next, ++position) {
    bool selected = false;
    for (int32_t p : positions) selected = selected || p == position;
    if (!selected && IsInfantry(node->value) && IsInTravelFormation(node->value)) return true;
  }
  return false;
}

// Holding needs a defence order for an organisation of at least this level, with a destination
// inside the order's own area and within the step limit of its centre. A destination farther out
// means there is still ground to cover.
bool AIMove::IsHoldingPosition(const AIOrder& order, int level) const {
  if (!order.destination.IsValid() || !order.organisation || order.area.IsEmpty()) return false;
  if (order.organisation->Kind() < level || !AIOrder::IsDefendType(order.type)) return false;
  const HexBox& area = order.area;
  const HexCoor d = order.destination;
  if (d.column < area.minColumn || d.column > area.maxColumn || d.row < area.minRow ||
      d.row > area.maxRow) {
    return false;
  }
  const HexCoor centre = order.Centre();
  return HexDistance(d.column, d.row, centre.column, centre.row) <= GetAIStepLimit();
}

bool AIMove::IsProtectedHex(HexCoor hex) const {
  if (Terrain(hex.column, hex.row) == TerrainChateau) return true;
  if (HasHexFlag(hex.column, hex.row, HexFlagBits::Trench)) return true;
  // The mask drops any other bits, and the comparison asks for works on all six sides; five do not
  // protect.
  return (Breastworks(hex.column, hex.row).value & DirectionSet::AllSides) == DirectionSet::AllSides;
}

int AIMove::IntactWallOrTowerNeighbours(HexCoor hex) const {
  int count = 0;
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor n;
    if (Neighbour(d, hex.column, hex.row, n) && IsIntactWallOrTower(n.column, n.row)) ++count;
  }
  return count;
}

// Settles siege posts ahead of the general rules. Stays and Goes are final in MustStay; Undecided
// hands the unit on to the order and terrain tests.
AIMove::Verdict AIMove::SiegePostVerdict(const MapUnit& unit, HexCoor hex) {
  const int kind = SiegeKindOf(unit);
  // Climbers on a ladder or in a siege tower are at their post too: the wall
  // action takes them over the wall.
  const bool climbing = unit.Has2(UnitFlags2::OnLadder | UnitFlags2::InSiegeTower);
  const bool atTheWalls =
      kind == kSiegeTowerKind || kind == kLetterNKind || kind == kLadderKind || climbing;
  if (atTheWalls && IntactWallOrTowerNeighbours(hex) > 0) return Verdict::Stays;
  if (kind == kSapperKind && IntactWallOrTowerNeighbours(hex) >= 2 &&
      !IsAdjacentToSide(hex.column, hex.row, 1 - side)) {
    return Verdict::Stays;
  }
  bool lost = false;
  if (FortIndexOfHex(hex.column, hex.row, lost) == 0) return Verdict::Undecided;
  const bool defending = IsDefendOrderFor(unit);
  // A defender on the wall of a fort still held stays. Once the fort is lost he stays only with a
  // current load and the enemy within the step limit.
  if (defending && IsOnWall(unit)) {
    if (!lost) return Verdict::Stays;
    if (GetEnemyDistance(hex.column, hex.row) <= GetAIStepLimit() && CurrentLoad(unit) != nullptr)
      return Verdict::Stays;
  }
  // In a held fort the units not kept above may go, and so may those without a defence order; a
  // defender in a lost fort is left to the general rules.
  return !lost || !defending ? Verdict::Goes : Verdict::Undecided;
}

bool AIMove::HoldsGunsOfNation(HexCoor hex, int32_t nation) const {
  return AnyUnit(UnitsAt(hex.column, hex.row), [nation](const MapUnit& u) {
    return IsArtillery(u) && u.item && u.item->nation == nation;
  });
}

// The first test that applies decides, so their order matters: a unit on water may go even if it
// is artillery standing at its destination, because the water test comes before the gun rules.
bool AIMove::MustStay(const MapUnit& unit, HexCoor hex) {
  if (!unit.item || unit.item->MovementAllowance() <= 0 || unit.Has(UnitFlags::Fixed)) return true;
  if (parameters->IsSiegeScenario()) {
    const Verdict post = SiegePostVerdict(unit, hex);
    if (post != Verdict::Undecided) return post == Verdict::Stays;
  }
  AIOrder order;
  const bool hasOrder = FindOrderOfUnit(unit, order);
  const bool holding = hasOrder && IsHoldingPosition(order, kHoldingLevel);
  if (IsWater(hex.column, hex.row) || (holding && HasWaterCrossing(hex.column, hex.row)))
    return false;
  const int enemy = GetEnemyDistance(hex.column, hex.row);
  const int approach = ApproachRange();
  const HexCoor destination = hasOrder ? order.destination : HexCoor(-1, -1);
  // Only armed defenders out of travel formation are bound by the ground they stand on; a routed
  // unit or one in column skips to the gun rules below.
  if (IsDefendOrderFor(unit) && !unit.Has(UnitFlags::Routed | UnitFlags::Uncrewed) &&
      unit.item->WeaponId() != 0 && !IsInTravelFormation(unit)) {
    const bool guarded = IsProtectedHex(hex);
    const Objective& objective = std::as_const(objectives).At(hex.column, hex.row);
    // Guns on a protected hex stay without any enemy nearby; infantry on the same hex needs one
    // within approach range.
    if (IsArtillery(unit) && (guarded || ObjectiveWorth(hex) > 0)) return true;
    if (IsInfantry(unit)) {
      if (HoldsGunsOfNation(hex, unit.item->nation) &&
          GetNonSkirmisherThreat(hex.column, hex.row) <= approach) {
        return true;
      }
      const bool plainObjective = objective.owner >= 0 && objective.type == kSideValuesObjective;
      if ((guarded || plainObjective) && enemy <= approach) return true;
    }
    // Applies to each arm that gets this far and asks for no enemy: being near the held
    // destination is reason enough to stay.
    if (holding && destination.IsValid() &&
        HexDistance(hex.column, hex.row, destination.column, destination.row) <= approach)
      return true;
  }
  // From here on only land guns with a valid destination are left; every other unit is free.
  if (!IsArtillery(unit) || unit.IsShip() || !destination.IsValid()) return false;
  if (hex == destination) return true;
  // For the hex being scanned the answer is final: guns that can reach and see an enemy stay,
  // others go, and the comparison of distances below is not reached.
  if (hex == scanHex && IsReportable(hex)) {
    const int reach = AIMove::FireRange(unit, false);
    return reach >= enemy && HasEnemyInSight(hex, reach);
  }
  if (IsInTravelFormation(unit)) return false;
  // Guns are not sent closer to the enemy: 7 hexes from him now and a destination 4 from him gives
  // true; the reverse gives false and they may move.
  return GetEnemyDistance(destination.column, destination.row) < enemy;
}
