/*
 * Picks the hex a stack falls back to and carries out the move, with losses for what cannot leave.
 * RetreatStack tidies the selection, then repeats one step: FindRetreatHex asks ChooseRetreatHex
 * for a hex, and the stack moves there, stands or is removed. ChooseRetreatHex gathers directions
 * that pass CanRetreatTo and lets ChooseDirection pick by balance of strength. It also sets
 * retreatAlongWalls, which the distance, legality and rear helpers read, so their answers belong
 * to the latest choice. Selections hold stack positions counted from 1, which shift when a unit is
 * removed.
 */
#include "Units/Retreat/Retreat.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/Move/MoveSupport.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Replace/Replace.h"

using namespace unit_kinds;
using move_support::IsSide;
using move_support::kRuleWeakZoneOfControl;

namespace {

// Both the reach of every search here and the distance that stands for "no enemy near":
// ChooseRetreatHex gives up on anything above 6, so the two numbers must change together.
constexpr int kSearchRadius = 7;
constexpr int kBrigadeLevel = 4;
constexpr int kArtilleryWeight = 25;
constexpr uint32_t kRulePartialRetreats = 0x20;
constexpr uint32_t kRuleNoRetreatOverruns = 0x20000;
constexpr uint32_t kRuleNoMeleeEliminations = 0x40000;
const HexCoor kNoHex(-1, -1);

bool IsNoHex(HexCoor hex) { return hex.column < 0 || hex.row < 0; }

}  // namespace

Retreat::Retreat() = default;

Retreat::~Retreat() = default;

// Sides are 0 and 1, so 1 - side is the opponent. The result depends on retreatAlongWalls, which
// must already be set for the stack in question.
int Retreat::EnemyDistance(int column, int row, int side) const {
  return DistanceToNearestForce(column, row, 1 - side, kSearchRadius, retreatAlongWalls, -1, -1);
}

bool Retreat::AllSelectedOnWall(const UnitSelection& selection) const {
  const StackNodes nodes = ResolveSelection(selection);
  // Without this, an empty selection would pass the loop and count as standing on a wall.
  if (nodes.empty()) return false;
  for (const auto* node : nodes) {
    if (!IsOnWall(node->value)) return false;
  }
  return true;
}

// Tests one step to an adjacent hex, cheapest and broadest rules first: fort access, who holds the
// hex, zone of control, hexside and terrain, then room. It changes nothing, so the direction
// builders can call it for each neighbour.
bool Retreat::CanRetreatTo(int fromColumn, int fromRow, int toColumn, int toRow,
                           const UnitSelection& selection, int side) const {
  if (!IsOnMap(toColumn, toRow)) return false;
  const bool fortAhead = IsIntactFortStructure(toColumn, toRow);
  const bool towerFaces = AnyTowerFacesTowards(fromColumn, fromRow, toColumn, toRow);
  // A stack on the walls may only step to another intact fort hex or across a facing tower; a
  // stack on the ground may not enter an intact fort hex at all.
  if (retreatAlongWalls ? !(fortAhead || towerFaces) : fortAhead) return false;

  const StackNodes nodes = ResolveSelection(selection);
  // Starting from "not empty" keeps all three false for an empty selection, which would otherwise
  // satisfy each of them without a single unit.
  bool allOnWall = !nodes.empty(), allInTower = !nodes.empty(), allSkirmishers = !nodes.empty();
  for (const auto* node : nodes) {
    allOnWall = allOnWall && IsOnWall(node->value);
    allInTower = allInTower && node->value.Has2(UnitFlags2::InSiegeTower);
    allSkirmishers = allSkirmishers && IsSkirmisherPart(node->value);
  }
  if ((allOnWall || allInTower) ? !(fortAhead || towerFaces) : (fortAhead && towerFaces)) {
    return false;
  }

  const int enemy = 1 - side;
  const int holder = GetHexSide(toColumn, toRow, false);
  const bool enemyHolds = holder == enemy && !UnitsAt(toColumn, toRow).IsEmpty();
  if (enemyHolds) {
    // An occupied enemy hex can be entered only when it holds nothing but skirmishers and the
    // retreating stack has something other than skirmishers to push them aside.
    if (!IsSkirmisherOnlyHex(toColumn, toRow) || allSkirmishers) return false;
    if (optionalRules & kRuleNoRetreatOverruns) {
      // Under this rule one unit that is neither supply nor leader is enough to close the hex.
      for (const auto* node = UnitsAt(toColumn, toRow).first; node; node = node->next) {
        if (!IsSupply(node->value) && !IsLeader(node->value)) return false;
      }
    }
  }
  // A hex already held by the own side stays open despite enemy zone of control; an empty or enemy
  // one is closed unless the weak zone rule is on.
  if (IsInEnemyZoc(toColumn, toRow, side) && holder != side &&
      !(optionalRules & kRuleWeakZoneOfControl)) {
    return false;
  }
  // Joining friends of another nation needs the side's mixed nation setting. The top unit speaks
  // for the whole stack in both hexes.
  if (holder == side && !UnitsAt(toColumn, toRow).IsEmpty() &&
      GetTopUnitNation(toColumn, toRow) != GetTopUnitNation(fromColumn, fromRow) &&
      !MixedNationSides[side]) {
    return false;
  }
  const DirectionSet direction = DirectionSet::FromAdjacent(fromColumn, fromRow, toColumn, toRow);
  if (IsHexsideImpassable(fromColumn, fromRow, direction)) return false;
  const int terrain = Terrain(toColumn, toRow);
  if (terrain == TerrainBlocked) return false;

  // In season 2 the water test below is switched off, so boats, bridges and fords no longer
  // matter. The creek test further down still applies.
  const bool frozen = season == 2;
  const bool water = !frozen && (IsWater(fromColumn, fromRow) || IsWater(toColumn, toRow));
  // Leaders are left out of the unit count passed to the crossing check, but the stack as a whole
  // must be in column. It is a lambda because two separate rules need it and many steps need
  // neither.
  auto canCrossByRoad = [&] {
    int nonLeaders = 0;
    for (const auto* node : nodes) nonLeaders += IsLeader(node->value) ? 0 : 1;
    return AreSelectedInColumn(selection) &&
           CanCrossByRoad(fromColumn, fromRow, toColumn, toRow, nonLeaders,
                          MaxBridgeLoad(selection), false);
  };
  if (water && !AreAllInBoats(selection)) {
    if (!canCrossByRoad()) return false;
    // The road check alone is not enough over water: there must also be a bridge this selection
    // can use or a ford.
    if (!CanSelectionUseBridge(fromColumn, fromRow, toColumn, toRow, selection) &&
        !IsFordCrossing(fromColumn, fromRow, toColumn, toRow)) {
      return false;
    }
  }
  if (IsRoadOverCreek(fromColumn, fromRow, direction) && !canCrossByRoad()) return false;
  for (const auto* node : nodes) {
    const MapUnit& unit = node->value;
    if (terrain == TerrainChateau && IsMountedCavalry(unit)) return false;
    // A single unit that cannot enter the terrain stops the whole stack, since the selection moves
    // together. Ships are exempt from the artillery rule.
    if (IsArtillery(unit) && !IsShip(unit) &&
        (terrain == TerrainMarsh || terrain == TerrainChateau)) {
      return false;
    }
  }

  // What stands in an enemy hex is overrun; it takes no room.
  const ParameterData& table = *parameters;
  const int maxStacking = table.Value(IntParameter::MaxStacking);
  const int maxCounters = table.Value(IntParameter::MaxCounters);
  // For an enemy hex the present occupants count as 0 because RetreatStack removes them before the
  // move. With 3 counters there, a friendly hex adds 3 to the sum and an enemy hex adds nothing.
  const auto there = [&](int value) { return enemyHolds ? 0 : value; };
  // Crossing by a facing tower weighs the selection by its wall values but the target by its
  // ordinary ones, against the open field limits.
  if (retreatAlongWalls && towerFaces) {
    return SelectionWallStackingPoints(selection) + there(HexStackingPoints(toColumn, toRow)) <=
               maxStacking &&
           SelectionWallCounterValue(selection) + there(HexCounterValue(toColumn, toRow)) <=
               maxCounters;
  }
  // On a fort hex the wall has its own stacking limit and room for a counter value of 1 in total,
  // newcomers and occupants together.
  if (retreatAlongWalls) {
    return SelectionWallStackingPoints(selection) +
                   there(HexWallStackingPoints(toColumn, toRow)) <=
               table.Value(IntParameter::MaxFortStacking) &&
           SelectionWallCounterValue(selection) + there(HexWallCounterValue(toColumn, toRow)) <= 1;
  }
  const FortRecord* gate = fortGates.Find(toColumn, toRow);
  // A gate hex takes a counter value of 1 whatever the general limit is, while its stacking points
  // follow the normal maximum.
  const int counterLimit = gate ? 1 : maxCounters;
  return SelectionStackingPoints(selection) + there(HexStackingPoints(toColumn, toRow)) <=
             maxStacking &&
         SelectionCounterValue(selection) + there(HexCounterValue(toColumn, toRow)) <=
             counterLimit;
}

// Tries up to three lists of directions in turn: towards a goal, away from the enemy, then to the
// rear. An empty list makes ChooseDirection return no hex, which is what passes control to the
// next list. Nothing is moved here.
HexCoor Retreat::ChooseRetreatHex(int column, int row, const int* positions, int count,
                                  bool toward, bool onWall, bool sameItem) {
  // Must come before the first distance or legality check, because those read it. It is set even
  // when the call then returns no hex.
  retreatAlongWalls = onWall;
  if (!IsOnMap(column, row) || count <= 0 || !positions) return kNoHex;
  const UnitSelection selection(column, row, std::vector<int32_t>(positions, positions + count));
  const int side = GetHexSide(column, row, onWall);
  if (!IsSide(side)) return kNoHex;
  const int enemyDistance = EnemyDistance(column, row, side);
  // No enemy within 6 hexes means there is nothing to retreat from, so the caller gets no hex.
  if (enemyDistance > 6) return kNoHex;
  if (enemyDistance == 1 && toward) {
    // Next to the enemy, going towards friends is only worth it when a
    // step takes the stack out of contact.
    toward = false;
    for (int i = 0; i < 6 && !toward; ++i) {
      HexCoor next;
      toward = Neighbour(DirectionSet::FromIndex(i), column, row, next) &&
               CanRetreatTo(column, row, next.column, next.row, selection, side) &&
               DistanceToNearestForce(next.column, next.row, 1 - side, 2, retreatAlongWalls, -1,
                                      -1) > 1;
    }
  }
  std::vector<DirectionSet> candidates;
  if (sameItem) {
    HexCoor goal = NearestSameItemHex(selection);
    if (IsNoHex(goal)) {
      // When no other part of the item is in reach, the centre of the organisation's combat units
      // serves as the goal instead. With no organisation either, the goal stays empty and the
      // later lists decide.
      goal = OrgCentreNear(column, row, kSearchRadius, side,
                           FirstCombatOrganisation(column, row, side), 0);
    }
    if (!IsNoHex(goal)) candidates = DirectionsToward(selection, goal, side, enemyDistance, true);
  } else if (toward) {
    bool lost = false;
    const int fort = FortIndexOfHex(column, row, lost);
    HexCoor goal;
    // Outside a fort, or in one that is lost, leaders' organisations are looked for first (mode 1)
    // and combat units second (mode 0). Inside a fort still held, the stack heads for its centre.
    if (fort < 0 || lost) {
      const Item* organisation = FirstCombatOrganisation(column, row, side);
      goal = OrgCentreNear(column, row, kSearchRadius, side, organisation, 1);
      if (IsNoHex(goal)) goal = OrgCentreNear(column, row, kSearchRadius, side, organisation, 0);
    } else {
      goal = forts[fort].centre;
    }
    if (!IsNoHex(goal)) candidates = DirectionsToward(selection, goal, side, enemyDistance, false);
  }
  HexCoor hex = ChooseDirection(column, row, side, candidates);
  if (IsNoHex(hex)) {
    hex = ChooseDirection(column, row, side, DirectionsAway(selection, side, enemyDistance));
  }
  if (IsNoHex(hex)) {
    hex = ChooseDirection(column, row, side, DirectionsRearward(selection, side, enemyDistance));
  }
  return hex;
}

// First choices when there are any, else the second ones.
static std::vector<DirectionSet> Preferred(std::vector<DirectionSet>& first,
                                           std::vector<DirectionSet>& second) {
  return first.empty() ? second : first;
}

// Keeps directions that end strictly nearer the goal: from distance 3 a neighbour at 2 counts and
// one at 3 does not. If the goal is the stack's own hex, no neighbour can be nearer and the result
// is empty.
std::vector<DirectionSet> Retreat::DirectionsToward(const UnitSelection& selection, HexCoor goal,
                                                    int side, int enemyDistance,
                                                    bool occupiedAllowed) const {
  std::vector<DirectionSet> first, second;
  const int from = HexDistance(selection.column, selection.row, goal.column, goal.row);
  for (int i = 0; i < 6; ++i) {
    const DirectionSet direction = DirectionSet::FromIndex(i);
    HexCoor next;
    if (!Neighbour(direction, selection.column, selection.row, next)) continue;
    if (!CanRetreatTo(selection.column, selection.row, next.column, next.row, selection, side)) {
      continue;
    }
    if (!occupiedAllowed && !UnitsAt(next.column, next.row).IsEmpty()) continue;
    if (HexDistance(next.column, next.row, goal.column, goal.row) >= from) continue;
    // Gaining distance from the enemy is the first choice. Merely not gaining it is accepted only
    // for a stack already in contact that is looking for its own item, and only when no first
    // choice exists.
    if (EnemyDistance(next.column, next.row, side) > enemyDistance) {
      first.push_back(direction);
    } else if (enemyDistance == 1 && occupiedAllowed) {
      second.push_back(direction);
    }
  }
  return Preferred(first, second);
}

// Each accepted step must increase the distance to the enemy. Among those, empty hexes that do not
// lead further from friends come first; occupied or more isolated ones are used only if there are
// none.
std::vector<DirectionSet> Retreat::DirectionsAway(const UnitSelection& selection, int side,
                                                  int enemyDistance) const {
  std::vector<DirectionSet> first, second;
  const int column = selection.column, row = selection.row;
  // The same last two arguments, the starting hex, are passed here and for each neighbour, so the
  // two distances are measured on equal terms.
  const int friends =
      DistanceToNearestForce(column, row, side, kSearchRadius, retreatAlongWalls, column, row);
  for (int i = 0; i < 6; ++i) {
    const DirectionSet direction = DirectionSet::FromIndex(i);
    HexCoor next;
    if (!Neighbour(direction, column, row, next)) continue;
    if (!CanRetreatTo(column, row, next.column, next.row, selection, side)) continue;
    if (EnemyDistance(next.column, next.row, side) <= enemyDistance) continue;
    const bool awayFromFriends =
        DistanceToNearestForce(next.column, next.row, side, kSearchRadius, retreatAlongWalls,
                               column, row) > friends;
    if (!UnitsAt(next.column, next.row).IsEmpty() || awayFromFriends) {
      second.push_back(direction);
    } else {
      first.push_back(direction);
    }
  }
  return Preferred(first, second);
}

// Merges the rear sides of the formed combat units in the selection. Each contributes two
// adjoining directions, so units facing different ways widen the choice.
std::vector<DirectionSet> Retreat::RearDirections(const UnitSelection& selection) const {
  uint32_t rear = 0;
  if (!retreatAlongWalls) {
    for (const auto* node : ResolveSelection(selection)) {
      const MapUnit& unit = node->value;
      if (!IsCombat(unit) || IsSkirmisherPart(unit) || IsInBlock(unit)) continue;
      // A facing of none or several directions has no definite back, so the unit gives no opinion.
      if (!unit.facing.IsSingle()) continue;
      // A routed unit's facing is taken as its way to the rear; for others the rear is the
      // opposite side.
      const DirectionSet back = IsRouted(unit) ? unit.facing : unit.facing.Opposite();
      rear |= back.value | back.Clockwise().value;
    }
  }
  std::vector<DirectionSet> directions;
  for (int i = 0; i < 6; ++i) {
    const DirectionSet direction = DirectionSet::FromIndex(i);
    // With no unit to define a rear, and for every retreat along walls, all six directions are
    // open.
    if (rear == 0 || (rear & direction.value)) directions.push_back(direction);
  }
  return directions;
}

// The last resort, so it asks less than DirectionsAway: a step need only keep the present distance
// to the enemy. In contact, at distance 1, neighbours at 1 or 2 come first and an enemy hex at 0
// comes second; at distance 2 a neighbour at 1 is dropped.
std::vector<DirectionSet> Retreat::DirectionsRearward(const UnitSelection& selection, int side,
                                                      int enemyDistance) const {
  std::vector<DirectionSet> first, second;
  for (const DirectionSet direction : RearDirections(selection)) {
    HexCoor next;
    if (!Neighbour(direction, selection.column, selection.row, next)) continue;
    if (!CanRetreatTo(selection.column, selection.row, next.column, next.row, selection, side)) {
      continue;
    }
    const int distance = EnemyDistance(next.column, next.row, side);
    if (distance >= enemyDistance) {
      first.push_back(direction);
    } else if (distance == 0) {
      second.push_back(direction);
    }
  }
  return Preferred(first, second);
}

// Own combat strength minus enemy combat strength within 7 hexes, with no weighting by distance.
// An artillery point counts 25 times: 400 own infantry against 12 enemy guns gives 400 - 300 =
// 100.
int Retreat::StrengthBalance(int column, int row, int side) const {
  int firstColumn, lastColumn, firstRow, lastRow;
  ClampBox(column, row, kSearchRadius, firstColumn, lastColumn, firstRow, lastRow);
  int64_t balance = 0;
  for (int c = firstColumn; c <= lastColumn; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) {
      // The box is wider than the hex circle at its corners, so the distance test trims it.
      if (UnitsAt(c, r).IsEmpty() || HexDistance(column, row, c, r) > kSearchRadius) continue;
      for (const auto* node = UnitsAt(c, r).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        if (!IsCombat(unit)) continue;
        const int64_t strength = int64_t{unit.strength} * (IsArtillery(unit) ? kArtilleryWeight : 1);
        balance += NationSide(unit.item->nation) == side ? strength : -strength;
      }
    }
  }
  // The sum is kept in 64 bits and clamped, so a huge total cannot wrap round and turn a strong
  // position into a weak one.
  return static_cast<int>(std::clamp<int64_t>(balance, INT32_MIN, INT32_MAX));
}

// The retreating stack itself lies one hex from each candidate, so it adds the same amount to
// every score and does not affect the ranking.
HexCoor Retreat::ChooseDirection(int column, int row, int side,
                                 const std::vector<DirectionSet>& directions) const {
  RandomChooser ties;
  HexCoor best = kNoHex;
  int bestScore = 0;
  for (const DirectionSet direction : directions) {
    HexCoor next;
    if (!Neighbour(direction, column, row, next)) continue;
    const int score = StrengthBalance(next.column, next.row, side);
    // The first candidate is taken whatever its score, since all balances may be negative and
    // bestScore starts at 0.
    if (IsNoHex(best) || score > bestScore) {
      best = next;
      bestScore = score;
      // A new best discards the earlier ties and is then offered itself, so that later equals
      // compete with it evenly. Scores -50, -20, -20 end in a draw between the last two.
      ties.Reset();
      ties.Offer();
    } else if (score == bestScore && ties.Offer()) {
      best = next;
    }
  }
  return best;
}

// Returns the organisation of the first unit that fits the mode, in stack order: 0 for a combat
// unit, positive for a leader of an organisation with a kind below 4, negative for anything but
// supply. Null means the hex has no say.
const Item* Retreat::HexOrganisation(int column, int row, int side, int mode) const {
  for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!unit.item || NationSide(unit.item->nation) != side) continue;
    if (mode == 0 && IsCombat(unit)) return unit.Organisation();
    if (mode > 0 && IsLeader(unit)) {
      const Item* organisation = unit.Organisation();
      if (organisation && organisation->Kind() < kBrigadeLevel) return organisation;
    }
    if (mode < 0 && !IsSupply(unit)) return unit.Organisation();
  }
  return nullptr;
}

const Item* Retreat::FirstCombatOrganisation(int column, int row, int side) const {
  return HexOrganisation(column, row, side, 0);
}

// Each matching hex counts once, however many units it holds. The mean is cut to whole numbers:
// hexes (4,6) and (7,9) give 11/2 and 15/2, hence (5,7), which may well hold no unit.
HexCoor Retreat::OrgCentreNear(int column, int row, int radius, int side,
                               const Item* organisation, int mode) const {
  if (!organisation || !IsOnMap(column, row)) return kNoHex;
  int firstColumn, lastColumn, firstRow, lastRow;
  ClampBox(column, row, radius, firstColumn, lastColumn, firstRow, lastRow);
  int64_t columns = 0, rows = 0, count = 0;
  for (int c = firstColumn; c <= lastColumn; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) {
      if ((c == column && r == row) || HexDistance(column, row, c, r) > radius) continue;
      const Item* found = HexOrganisation(c, r, side, mode);
      if (!found) continue;
      if (organisation->Contains(found) || (mode > 0 && found->Contains(organisation))) {
        columns += c;
        rows += r;
        ++count;
      }
    }
  }
  if (count == 0) return kNoHex;
  return HexCoor(static_cast<int>(columns / count), static_cast<int>(rows / count));
}

// Units are tried in selection order and the first with another part in reach settles the answer,
// even if a later unit has one nearer.
HexCoor Retreat::NearestSameItemHex(const UnitSelection& selection) const {
  for (const auto* node : ResolveSelection(selection)) {
    const MapUnit& unit = node->value;
    HexCoor nearest = kNoHex;
    int nearestDistance = kSearchRadius + 1;
    int firstColumn, lastColumn, firstRow, lastRow;
    ClampBox(selection.column, selection.row, kSearchRadius, firstColumn, lastColumn, firstRow,
             lastRow);
    for (int c = firstColumn; c <= lastColumn; ++c) {
      for (int r = firstRow; r <= lastRow; ++r) {
        const int distance = HexDistance(selection.column, selection.row, c, r);
        // Distance 0 is the stack's own hex. At equal distance the hex found first stays, which
        // means the lower column, then the lower row.
        if (distance < 1 || distance >= nearestDistance) continue;
        if (HexHoldsItemOf(c, r, unit)) {
          nearest = HexCoor(c, r);
          nearestDistance = distance;
        }
      }
    }
    if (!IsNoHex(nearest)) return nearest;
  }
  return kNoHex;
}

void Retreat::EliminateSelected(UnitSelection& selection, std::size_t index) {
  const int32_t position = selection.positions[index];
  Stack& stack = UnitsAt(selection.column, selection.row);
  EliminateUnit(selection.column, selection.row, stack.Get(position));
  selection.positions.erase(selection.positions.begin() + static_cast<std::ptrdiff_t>(index));
  // Removing position 2 from the selection 2, 4, 5 leaves 3, 4, because the units behind it have
  // moved up in the stack.
  for (int32_t& later : selection.positions) {
    if (later > position) --later;
  }
}

void Retreat::SpendArtilleryAmmunition(const MapUnit& unit) {
  const int nation = unit.item->nation;
  ReduceArtilleryAmmo(nation, unit.strength * ArtilleryAmmoPerGun(nation));
}

// Artillery can leave only in travel mode and with its crew; ships are not held to this. It runs
// before any hex is chosen, so guns that must stay do not weigh on the stacking checks.
void Retreat::EliminateImmobileArtillery(UnitSelection& selection, CharString& report) {
  std::string names;
  // The index advances only past a unit that stays, because an elimination brings the next
  // position into the same slot.
  for (std::size_t i = 0; i < selection.positions.size();) {
    const auto* node = UnitsAt(selection.column, selection.row).Get(selection.positions[i]);
    const MapUnit* unit = selection.positions[i] > 0 && node ? &node->value : nullptr;
    const bool limberedWithCrew =
        unit && unit->IsInTravelMode() && !unit->Has(UnitFlags::Uncrewed);
    if (!unit || !unit->item || !unit->item->IsArtillery() || IsShip(*unit) || limberedWithCrew) {
      ++i;
      continue;
    }
    names += unit->Name().c_str();
    names += "\n";
    // Name, ammunition and losses are all read from the unit, so they must come before it is
    // eliminated.
    SpendArtilleryAmmunition(*unit);
    AddLosses(unit->item, selection.column, selection.row, unit->strength, false, false, false);
    EliminateSelected(selection, i);
  }
  if (names.empty()) return;
  report += "Units that could not leave hex and were eliminated:\n";
  report += names.c_str();
}

// Removes the whole remaining selection. Names, ammunition and leader records are taken in a first
// pass while the units still exist.
void Retreat::EliminateTrapped(UnitSelection& selection, CharString& lossText) {
  std::string names;
  for (const auto* node : ResolveSelection(selection)) {
    const MapUnit& unit = node->value;
    names += unit.Name().c_str();
    names += "\n";
    if (unit.item && unit.item->IsArtillery() && !IsShip(unit)) SpendArtilleryAmmunition(unit);
    if (IsLeader(unit)) AddCasualtyRecord(unit, selection.column, selection.row, kCapturedCasualty);
  }
  EliminateSelectedUnits(selection.column, selection.row, selection.positions.data(),
                         selection.Count());
  // The positions no longer name these units, and an empty selection tells the caller that nothing
  // is left.
  selection.positions.clear();
  lossText = names.c_str();
}

// Finds a hex, and if the partial retreat rule allows, pays strength until one opens up or no
// combat unit remains. Callers must therefore expect the selection to have shrunk, possibly to
// nothing.
HexCoor Retreat::FindRetreatHex(UnitSelection& selection, bool melee, CharString& lossText,
                                int& lostCount) {
  // Reads the selection afresh on each call, since losses change both the positions and the room
  // the stack needs. After melee the stack does not look for friends first.
  auto choose = [&] {
    return ChooseRetreatHex(selection.column, selection.row, selection.positions.data(),
                            selection.Count(), !melee, AllSelectedOnWall(selection), false);
  };
  HexCoor hex = choose();
  const bool partial = (optionalRules & kRulePartialRetreats) &&
                       !(melee && (optionalRules & kRuleNoMeleeEliminations));
  // A lone unit of strength 3 with no way out passes three times, going to 2, 1 and 0, and is then
  // removed; the empty selection ends the loop with 3 points lost.
  while (partial && IsNoHex(hex) && !selection.positions.empty()) {
    // Each attempt costs one point of a combat unit chosen evenly.
    RandomChooser chooser(&ProgramRandomSC());
    std::size_t chosen = selection.positions.size();
    for (std::size_t i = 0; i < selection.positions.size(); ++i) {
      const auto* node = UnitsAt(selection.column, selection.row).Get(selection.positions[i]);
      // The draw comes last in the condition so that leaders, supply and invalid positions do not
      // take part in it.
      if (selection.positions[i] > 0 && node && IsCombat(node->value) && chooser.Offer()) {
        chosen = i;
      }
    }
    if (chosen == selection.positions.size()) {
      if (lossText.Length() != 0) ++lostCount;
      break;
    }
    MapUnit& unit = UnitsAt(selection.column, selection.row).Get(selection.positions[chosen])->value;
    AddLosses(unit.item, selection.column, selection.row, 1, false, false, false);
    --unit.strength;
    ++lostCount;
    if (unit.strength <= 0) {
      // The name must be copied before the elimination, after which the reference to the unit can
      // no longer be used.
      lossText += unit.Name();
      lossText += "\n";
      EliminateSelected(selection, chosen);
    }
    hex = choose();
  }
  return hex;
}

// Positions past the stack or named twice select nothing: the retreat
// removes units by position, so each must name one unit once.
static void KeepValidPositions(UnitSelection& selection, int stackSize) {
  // Order is kept: with a stack of 3, the positions 2, 5, 2, 0, 1 become 2, 1.
  std::vector<int32_t> kept;
  for (const int32_t position : selection.positions) {
    if (position >= 1 && position <= stackSize &&
        std::find(kept.begin(), kept.end(), position) == kept.end()) {
      kept.push_back(position);
    }
  }
  selection.positions = std::move(kept);
}

CharString Retreat::RetreatStack(UnitSelection& selection, int hexes, bool melee) {
  CharString report;
  if (!IsOnMap(selection.column, selection.row)) return report;
  // Has to run first, since the steps after it look up and remove units by these positions.
  KeepValidPositions(selection, UnitsAt(selection.column, selection.row).Count());
  EliminateImmobileArtillery(selection, report);
  if (ResolveSelection(selection).empty()) return report;
  TrimSelectionToLimits(selection);
  CharString lossText;
  int lostCount = 0;
  for (int step = 0; step < hexes && !selection.positions.empty(); ++step) {
    const HexCoor from(selection.column, selection.row);
    // The side is taken before FindRetreatHex, which may remove units and leave the hex without a
    // holder.
    const int side = GetHexSide(from.column, from.row, AllSelectedOnWall(selection));
    const HexCoor to = FindRetreatHex(selection, melee, lossText, lostCount);
    if (selection.positions.empty()) break;
    if (IsNoHex(to)) {
      // With no way out, the stack simply stands if it is outside enemy zone of control, or after
      // melee when the rule forbids such eliminations. Otherwise it is lost.
      if ((melee && (optionalRules & kRuleNoMeleeEliminations)) ||
          !IsInEnemyZoc(from.column, from.row, side)) {
        break;
      }
      EliminateTrapped(selection, lossText);
      NotifyHexChanged(from.column, from.row);
      break;
    }
    if (GetHexSide(to.column, to.row, false) == 1 - side && !UnitsAt(to.column, to.row).IsEmpty()) {
      // The overrun units have to go before the move, because CanRetreatTo counted their room as
      // free.
      EliminateHexUnits(to.column, to.row, GetTopUnitNation(from.column, from.row));
    }
    // Marking and disordering happen while the selection still names units in the old hex; the
    // move then points it at the new one, from which the next step starts.
    for (auto* node : ResolveSelection(selection)) {
      node->value.flags2 |= UnitFlags2::Retreated;
    }
    DisorderMovedUnits(from, to, selection);
    MoveSelectedUnits(selection, to.column, to.row);
    NotifyHexChanged(from.column, from.row);
    NotifyHexChanged(to.column, to.row);
  }
  if (lossText.Length() != 0) {
    report += "Units that could not retreat out of ZOC and were eliminated:\n";
    report += lossText;
  }
  if (lostCount != 0) {
    report += (std::to_string(lostCount) + " lost due to overstacking or ZOC\n\n").c_str();
  }
  return report;
}

// Unlike RetreatStack it costs no strength and eliminates nobody for want of a hex: on false the
// units are unchanged.
bool Retreat::RetreatOneHex(UnitSelection& selection) {
  if (!IsOnMap(selection.column, selection.row)) return false;
  const HexCoor to =
      ChooseRetreatHex(selection.column, selection.row, selection.positions.data(),
                       selection.Count(), false, AllSelectedOnWall(selection), true);
  if (IsNoHex(to)) return false;
  for (auto* node : ResolveSelection(selection)) {
    node->value.flags2 |= UnitFlags2::Retreated;
    node->value.flags &= ~UnitFlags::MadeReactionFire;
  }
  const HexCoor from(selection.column, selection.row);
  DisorderMovedUnits(from, to, selection);
  MoveSelectedUnits(selection, to.column, to.row);
  NotifyHexChanged(from.column, from.row);
  NotifyHexChanged(to.column, to.row);
  return true;
}

// Positions are gathered first and removed in one call, so the walk never runs over a stack that
// is changing. With no unit inside, the report is left untouched.
bool Retreat::EliminateTowerUnits(int column, int row, CharString& report) {
  if (!IsOnMap(column, row)) return false;
  std::ostringstream lines;
  std::vector<int32_t> inside;
  int32_t position = 1;
  // The position advances in the loop header so that units skipped by continue are counted too.
  for (const auto* node = UnitsAt(column, row).first; node; node = node->next, ++position) {
    const MapUnit& unit = node->value;
    if (!unit.Has2(UnitFlags2::InSiegeTower)) continue;
    lines << "\t" << unit.Name().c_str();
    if (IsLeader(unit)) {
      // Leaders are recorded as killed and listed without a number of men.
      AddCasualtyRecord(unit, column, row, kKilledCasualty);
    } else {
      lines << " (" << unit.strength << " men)";
    }
    lines << "\n";
    inside.push_back(position);
  }
  if (inside.empty()) return false;
  EliminateSelectedUnits(column, row, inside.data(), static_cast<int>(inside.size()));
  lines << "\n";
  report += lines.str().c_str();
  return true;
}
