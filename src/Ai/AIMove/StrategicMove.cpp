// The strategic move of the current organisation: a cascade of decisions,
// from the lone leader down to the move in line, each logged with its step
// code in the order log.

#include <algorithm>
#include <climits>
#include <string>

#include "Ai/AIMove/AIMove.h"
#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Logging.h"
#include "addons/Paths.h"

using namespace unit_kinds;

namespace {

constexpr const char* kCascadeFunction = "AIMove::StrategicMove";
constexpr int kCascadeLogLevel = 4;
constexpr int kCascadeLogId = 4;
// Destinations are pulled within this many hexes of the base hex.
constexpr int kDestinationRange = 80;
// A shortened destination looks this far for a road.
constexpr int kRoadSearchRange = 10;
// Armies, wings and corps: the engaged test asks of levels from here on.
constexpr int kEngagedTestKind = 3;
// The search that looks ahead for crossings and breaches.
constexpr int kCrossingSearchKind = kSearchLeaders;
constexpr int kCrossingPathMode = kPathTerrain;
constexpr int kCrossingPathCostLimit = 250;

// Each axis gives up a quarter of its gap, rounded down by integer division: from 10 to 110 gives
// 110 - 25 = 85, and from 110 to 10 gives 10 + 25 = 35. A gap below 4 gives back `to` unchanged.
int QuarterToward(int from, int to) { return from < to ? to - (to - from) / 4 : to + (from - to) / 4; }

}  // namespace

// Each branch returns as soon as it applies, so the order of the tests is the order of precedence.
// Only stepDestHex is shortened here. The order keeps its full destination, and MarkAhead measures
// against that one.
bool AIMove::StrategicMove(AIOrder& order, List<HexCoor>& changed) {
  if (!scanHex.IsValid()) return false;
  stepDestHex = order.destination;
  const HexCoor base = order.leaderHex.IsValid() ? order.leaderHex : scanHex;
  if (stepDestHex.IsValid() && !parameters->IsSiegeScenario())
    ShortenDestination(base, stepDestHex, kDestinationRange);

  // Records the decision before most branches run, so lastStepCode names what was tried, not what
  // succeeded. The charge and skirmisher branches call it only after their step has acted. An
  // empty code still overwrites lastStepCode but writes nothing to the order log.
  const auto decide = [&](const char* code, const std::string& what) {
    lastStepCode = code;
    if (_loglevel >= kCascadeLogLevel) {
      const std::string line = std::string(kCascadeFunction) + ": Turn [" + std::to_string(turn) +
                               "] Side [" + SideName(side).c_str() + "] Org [" +
                               order.organisation->name.c_str() + "] Dest [" +
                               std::to_string(stepDestHex.column) + "," +
                               std::to_string(stepDestHex.row) + "] " + what;
      LogMessage(LogDestination::AiLog, false, LogKind::Info, kCascadeLogId, __FILE__, __LINE__,
                 kCascadeFunction, "%s", line.c_str());
    }
    if (code[0]) LogOrders(code, AIOrder(order));
  };
  const std::string scanText = "Scan [" + std::to_string(scanHex.column) + "," +
                               std::to_string(scanHex.row) + "] ";

  if (order.organisation->Kind() == kLeaderKind) {
    decide("MALL", "Move a Lone Leader");
    return LoneLeaderMove(order, changed);
  }
  // A pending charge that does not act falls through to the rest of the cascade instead of ending
  // the step.
  if (chargePending && ChargeStep(order, changed)) {
    decide("CHRG", "Charge Move");
    return true;
  }
  // `marks` holds only what this call found, so a crossing is logged once, when it is first seen.
  // The same bits stay in order.flags, and that is why the choice of formation further down tests
  // the flags and not this value.
  const uint32_t marks = MarkAhead(order, scanHex, ApproachRange());
  if (marks & AIOrderFlags::Breach) decide("", "Breach Order");
  if (marks & AIOrderFlags::Crossing) decide("", "Crossing Order");
  if (!order.leaderHex.IsValid()) {
    decide("MALU", "Move a Unit");
    return UnitMove(order, changed);
  }
  const int danger = GetEnemyThreat(scanHex.column, scanHex.row);
  const int engageRange = GetAIEngageRange(side);
  // A smaller danger value means a nearer enemy, and a value equal to the engage range already
  // counts as near. SkirmisherScreen comes last in the condition because it performs the move and
  // must not run unless both other tests hold.
  if (skirmishPending && danger <= engageRange && SkirmisherScreen(order, changed)) {
    decide("MSKI", "Skirmisher Move");
    return true;
  }
  const bool marked = (order.flags & (AIOrderFlags::Crossing | AIOrderFlags::Breach)) != 0;
  // A marked order skips the engaged test, so it may still go in column while some of its units
  // are fighting. Without a mark, one engaged unit sends the whole organisation to the move in
  // line.
  if (marked || !HasEngagedUnit(order, kEngagedTestKind)) {
    if (ColumnOfMarchActive && MarchIsSafe(scanHex)) {
      decide("MCOM", scanText + "Move Column of March Danger [" + std::to_string(danger) + "]");
      return ColumnOfMarchMove(order, changed);
    }
    // A crossing keeps the column even close to the enemy, but a breach alone does not: with
    // danger 3 and engage range 5, a crossing order moves in column and a breach order goes on to
    // the line.
    if (danger > engageRange || (order.flags & AIOrderFlags::Crossing)) {
      decide("MCOL", scanText + "Move Column Danger [" + std::to_string(danger) + "]");
      return ColumnMove(order, changed);
    }
  }
  decide("MLNO", scanText + "Move Line Danger [" + std::to_string(danger) + "]");
  return LineMove(order, changed);
}

// Pulls the destination toward `from` by quarters until it is in range, then prefers a road
// nearby. With the gap in columns only, from column 0 to 200 and a limit of 80, the column goes
// 200, 150, 113, 85, 64 and stops there.
void AIMove::ShortenDestination(HexCoor from, HexCoor& destination, int maxRange) const {
  const HexCoor original = destination;
  while (HexDistance(from.column, from.row, destination.column, destination.row) > maxRange) {
    const HexCoor before = destination;
    destination = HexCoor(QuarterToward(from.column, destination.column),
                          QuarterToward(from.row, destination.row));
    if (destination == before) break;  // a quarter of less than 4 moves nothing
  }
  // A destination that was in range from the start is kept exactly, on a road or not. Only a
  // shortened one, which is an arbitrary point on the way, is worth moving to a road.
  if (destination == original || HasRoadHexside(destination.column, destination.row)) return;
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  ClampBox(destination.column, destination.row, kRoadSearchRange, firstColumn, lastColumn,
           firstRow, lastRow);
  int best = INT_MAX;
  HexCoor road(-1, -1);
  for (int column = firstColumn; column <= lastColumn; ++column) {
    for (int row = firstRow; row <= lastRow; ++row) {
      const int distance = HexDistance(destination.column, destination.row, column, row);
      // The box can hold hexes beyond the search radius, so the distance is tested again. Equal
      // distances pass, which means that among equally near road hexes the last one scanned wins,
      // the one with the highest column and then the highest row.
      if (distance > kRoadSearchRange || distance > best || !HasRoadHexside(column, row)) continue;
      best = distance;
      road = HexCoor(column, row);
    }
  }
  if (road.IsValid()) destination = road;
}

// Adds marks to the order and returns just the new ones, since CrossingAhead answers false for a
// mark already set. The flags are written after both searches, so one call can set both. Nothing
// here clears a mark.
uint32_t AIMove::MarkAhead(AIOrder& order, HexCoor hex, int range) {
  if (!order.destination.IsValid() || HexHasShip(hex.column, hex.row)) return 0;
  uint32_t marks = 0;
  if (AIOrder::IsAttackType(order.type) && AssaultUnderWay() &&
      CrossingAhead(hex, order.destination, order, range, true)) {
    marks |= AIOrderFlags::Breach;
  }
  if (CrossingAhead(hex, order.destination, order, range, false)) marks |= AIOrderFlags::Crossing;
  order.flags |= marks;
  return marks;
}

// Looks along the path for water or a breach within `range` steps. An order already marked, an
// organisation of ships or an empty hex gives false before the costly path search.
bool AIMove::CrossingAhead(HexCoor hex, HexCoor destination, AIOrder& order, int range,
                           bool breach) {
  if (!IsOnMap(hex.column, hex.row) || UnitsAt(hex.column, hex.row).IsEmpty()) return false;
  const uint32_t mark = breach ? AIOrderFlags::Breach : AIOrderFlags::Crossing;
  if ((order.flags & mark) || !order.organisation || order.organisation->Kind() == kShipKind)
    return false;
  const bool inBoats = HexHasUnitInBoats(hex.column, hex.row);
  // Standing in water already: the crossing is under way.
  if (IsOpenWaterFor(hex, inBoats)) return true;
  // This follows the water test on purpose: units standing in open water count as crossing even at
  // their destination or far away from it.
  if (hex == destination || !destination.IsValid() ||
      HexDistance(hex.column, hex.row, destination.column, destination.row) > range) {
    return false;
  }
  List<HexCoor> path;
  int cost = kCrossingPathCostLimit;
  if (FindPath(hex, destination, path, cost, true, kCrossingSearchKind, kCrossingPathMode, false,
               kSearchBudgetMs) <= 0) {
    return false;
  }
  HexCoor previous = hex;
  int steps = 0;
  for (auto* node = path.first; node && steps < range; node = node->next) {
    const HexCoor next = node->value;
    // The path may include the hex it starts from. Skipping it keeps the count to real steps, so a
    // range of 3 tests three moves, and keeps `previous` and `next` from being the same hex.
    if (next == hex) continue;
    ++steps;
    if (breach ? StepCrossesBreach(previous, next) : StepCrossesWater(previous, next, inBoats))
      return true;
    previous = next;
  }
  return false;
}

bool AIMove::IsOpenWaterFor(HexCoor hex, bool inBoats) const {
  return IsWater(hex.column, hex.row) && season != kFrozenSeason && !inBoats;
}

// A step counts when it enters open water or takes a road over a creek on the hexside between the
// two hexes. Boats and the frozen season lift only the first of these. The hexside is asked for
// only when the hexes give a single direction.
bool AIMove::StepCrossesWater(HexCoor from, HexCoor to, bool inBoats) const {
  const DirectionSet side = DirectionSet::FromAdjacent(from.column, from.row, to.column, to.row);
  return IsOpenWaterFor(to, inBoats) ||
         (side.IsSingle() && IsRoadOverCreek(from.column, from.row, side));
}

// Besides a destroyed structure, a fort objective already held by this side counts as a way in.
// Walls are asked about from both hexes, because either one may hold the wall that faces the
// other.
bool AIMove::StepCrossesBreach(HexCoor from, HexCoor to) const {
  return IsFortObjectiveOwnedBy(to.column, to.row, side) ||
         IsAnyFortStructureDestroyed(to.column, to.row) ||
         AnyWallFacesTowards(from.column, from.row, to.column, to.row) ||
         AnyWallFacesTowards(to.column, to.row, from.column, from.row);
}

// Cuts the area to the map before scanning, so an area reaching past the edge is harmless and one
// wholly outside gives false. `test` sees only hexes of this side, and the scan stops at the first
// match.
bool AIMove::AnySideHexOfArea(const AIOrder& order,
                              const std::function<bool(int column, int row)>& test) const {
  for (int column = std::max(0, order.area.minColumn);
       column <= std::min(columns - 1, order.area.maxColumn); ++column) {
    for (int row = std::max(0, order.area.minRow); row <= std::min(rows - 1, order.area.maxRow);
         ++row) {
      if (IsHexOfSide(column, row, side) && test(column, row)) return true;
    }
  }
  return false;
}

// Kinds numbered below `minimumKind` are never reported as engaged. A unit is engaged when it
// carries the Acted flag, and hexes held entirely by skirmishers are passed over, so a screen in
// contact does not force the main body into line.
bool AIMove::HasEngagedUnit(const AIOrder& order, int minimumKind) {
  if (!order.organisation || order.organisation->Kind() < minimumKind || order.area.IsEmpty())
    return false;
  return AnySideHexOfArea(order, [&](int column, int row) {
    return !AreAllSkirmishers(column, row) && AnyUnit(UnitsAt(column, row), [&](const MapUnit& unit) {
      return BelongsTo(unit, order.organisation) && unit.Has(UnitFlags::Acted);
    });
  });
}

// One hex far enough from the enemy is enough, either this one or the anchor. With a limit of 10,
// a threat of 10 here and 11 at the anchor still allows the march.
bool AIMove::MarchIsSafe(HexCoor hex) const {
  const int marchDistance = GetAIThreatLimit(side);
  if (GetEnemyThreat(hex.column, hex.row) > marchDistance) return true;
  return anchorHex.IsValid() && GetEnemyThreat(anchorHex.column, anchorHex.row) > marchDistance;
}

// At least two steps' worth when the command radius is no larger: step 5 and radius 8 give 10. A
// larger radius is capped: step 5, radius 20 and threat limit 12 give the smallest of 15, 20 and
// 12.
int AIMove::LeaderRange(const MapUnit& leader) {
  const int step = GetAIStepLimit();
  const int command = CommandRadius(leader, false);
  if (2 * step >= command) return 2 * step;
  return std::min({3 * step, command, ThreatLimit()});
}

// The first match decides, so a single-unit order overrides every type, and a ship gets 2 before
// its guns are considered. With a step limit of 5, mounted cavalry holds at 8, a unit with weapon
// id 0 at 9 and other troops at 5.
int AIMove::HoldDistance(const MapUnit& unit) const {
  const int step = GetAIStepLimit();
  if (unitOrder) return 1;
  if (unit.IsShip()) return 2;
  if (unit.item && unit.item->IsArtillery()) return AIMove::FireRange(unit, false);
  if (IsMountedCavalry(unit)) return step + 3;
  return step + (unit.item && unit.item->WeaponId() == 0 ? 4 : 0);
}

