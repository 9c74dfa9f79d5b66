/*
 * Chooses and carries out the fire of the computer's units, and finds a unit for automatic fire.
 * FireStep walks the orders and the hexes of their areas; for a unit there TryUnit looks for a
 * target close by and then in a wider box, and ChooseFire stores the hexes, positions and records
 * of the fire found. ExecuteFire reads the stored positions, so it must follow that step before
 * another fire is chosen. HexScore rates a hex by the loss to its best target, while
 * TargetPriority ranks targets within two hexes by kind.
 */
#include "Ai/AIFire/AIFire.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Base/HexGeometry.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/OrderOfBattle/WeaponTables.h"
#include "Units/TripFire/TripFire.h"
#include "addons/Random.h"

using namespace unit_kinds;

namespace {

// A target hex whose terrain modifier is this or less is hard to hit.
constexpr int kHardTerrainValue = -20;
// Marks of flag word 2 that make a target special or worth more.
constexpr uint32_t kSpecialTargetMarks = 0x10001;
constexpr uint32_t kFourfoldTargetMarks = 0x10002;
constexpr uint32_t kThreefoldTargetMark = 0x1;
constexpr uint32_t kArtilleryShyMark = 0x4;  // only other units fire at it
// Flag word 1: attacking, and the mark that sends a unit to the box fire.
constexpr uint32_t kAttackingMark = UnitFlags::CommittedToMelee;
constexpr uint32_t kBoxFireMark = UnitFlags::Acted;

// The target priorities: easy and hard terrain.
struct PriorityRow {
  // Lower numbers win: a line in easy terrain (5) is preferred to a column in hard terrain (7).
  // Close guns or horse in hard terrain also give 5, and such a tie goes to the target met first.
  int easy;
  int hard;
};
constexpr PriorityRow kNoWeapon{13, 14};
constexpr PriorityRow kCloseGunsOrHorse{3, 5};
constexpr PriorityRow kColumn{4, 7};
constexpr PriorityRow kLine{5, 8};
constexpr PriorityRow kGuns{6, 9};
constexpr PriorityRow kManySkirmishers{7, 10};
constexpr PriorityRow kCloseSkirmishers{11, 12};
constexpr int kSpecialPriority = 1;
constexpr int kAttackerPriority = 2;

bool IsSkirmisherUnit(const MapUnit& unit) {
  return IsSkirmisherPart(unit) || (unit.item && unit.item->IsSkirmisher());
}

bool HasNoWeapon(const MapUnit& unit) { return !unit.item || !unit.item->GetWeapon(); }

}  // namespace

AIFire::AIFire() = default;

AIFire::~AIFire() = default;

// --- The step ---------------------------------------------------------------

CharString AIFire::FireStep(CharString& report, HexCoor& firingHex, HexCoor& targetHex,
                            int& firingPosition, bool meleeFirst) {
  const bool offensive = phase != DefensiveFirePhase;
  report = "";
  if (WalkOrders(offensive, meleeFirst)) {
    report = fireStepReport;
    firingHex = fireFromHex;
    targetHex = fireAtHex;
    firingPosition = firePosition;
    return report;
  }
  if (offensive) {
    // The melee phase walks the same orders from the first again.
    orderLists.current = orderLists.Orders(side).first;
    StartAreaScan();
  }
  EndPass();
  return report;
}

bool AIFire::WalkOrders(bool offensive, bool meleeFirst) {
  for (AIOrder* order = CurrentOrder(); order; order = CurrentOrder()) {
    // scanHex stays where it is after a fire, so the next step looks at the same hex again before
    // moving on. An order without an organisation is passed over.
    while (order->organisation && scanHex.IsValid()) {
      if (TryScanHex(order->organisation, offensive, meleeFirst)) {
        if (!CountPassAction("AIFire::FireStep", order->organisation, scanHex)) {
          // Dropping the current order ends the walk when the action is refused; FireStep then
          // reports no fire, although ChooseFire has already stored one.
          orderLists.current = nullptr;
          return false;
        }
        return true;
      }
      NextAreaHex();
    }
    if (!AdvanceToNextOrder()) break;
  }
  return false;
}

bool AIFire::TryScanHex(const Item* organisation, bool offensive, bool meleeFirst) {
  const HexCoor h = scanHex;
  if (!IsOnMap(h.column, h.row)) return false;
  if (GetHexSide(h.column, h.row, IsIntactFortStructure(h.column, h.row)) != side) return false;
  bool meleeAsked = false;
  int position = 0;
  for (const auto* node = UnitsAt(h.column, h.row).first; node; node = node->next) {
    // Counted before any unit is passed over, because the fire commands take positions in the full
    // stack.
    ++position;
    const MapUnit& unit = node->value;
    const bool own = BelongsTo(unit, organisation);
    const int captor = IsArtillery(unit) ? CapturingNation(h.column, h.row, unit) : -1;
    // A gun captured by this side may fire whatever organisation is being walked.
    const bool capturedGun = captor != -1 && NationSide(captor) == side;
    if (!((own && (IsCombat(unit) || unit.IsShip())) || capturedGun)) continue;
    if (offensive && meleeFirst) {
      // Ahead of a melee only the organisation's own guns and ships fire, and not those whose
      // order has a value other than 0.
      if (!own || !(IsArtillery(unit) || unit.IsShip())) continue;
      AIOrder unitOrder;
      if (FindOrderOfUnit(unit, unitOrder) && unitOrder.value != 0) continue;
    }
    if (offensive && own && !unit.Has(UnitFlags::Charging | UnitFlags::SkirmisherPart) &&
        !meleeAsked) {
      // The melee question is asked once for the hex, not for each unit, and a yes gives up the
      // rest of the hex's fire on this visit.
      meleeAsked = true;
      if (TryMeleeFrom(organisation, false)) {
        // The organisation keeps this hex for the melee.
        ResetMelee();
        return false;
      }
    }
    if (TryUnit(unit, position)) return true;
  }
  return false;
}

bool AIFire::TryUnit(const MapUnit& unit, int position, HexCoor hint) {
  const HexCoor from = scanHex;
  if (!CheckFiringUnit(unit, from.column, from.row, false)) return false;
  const int half = AIFire::FireRange(unit, true);
  // A valid hint puts the box around it first and skips the nearest and adjacent searches.
  if (hint.IsValid()) {
    return FireInBox(unit, position, from, hint, half) ||
           FireInBox(unit, position, from, from, half);
  }
  if (!unit.Has(kBoxFireMark) &&
      (FireNearest(unit, position, from) || FireAdjacent(unit, position, from))) {
    return true;
  }
  return FireInBox(unit, position, from, from, half);
}

bool AIFire::Accepts(HexCoor from, HexCoor hex, int position) {
  const int32_t positions[1] = {position};
  return CheckFireCommand(from.column, from.row, hex.column, hex.row, positions, 1, false);
}

// --- Nearest, adjacent and box fire -----------------------------------------

bool AIFire::FireNearest(const MapUnit& unit, int position, HexCoor from) {
  const int enemy = 1 - side;
  const bool anyDirection = IsSkirmisherUnit(unit) || IsInBlock(unit);
  const int fullRange = AIFire::FireRange(unit, false);
  for (int distance = 1; distance <= 2; ++distance) {
    if (distance == 2 && fullRange < 2) break;
    int best = INT_MAX;
    HexCoor bestHex(-1, -1);
    for (int column = from.column - distance; column <= from.column + distance; ++column) {
      for (int row = from.row - distance; row <= from.row + distance; ++row) {
        if (!IsOnMap(column, row) || HexDistance(from.column, from.row, column, row) != distance)
          continue;
        if (!IsHexOfSide(column, row, enemy)) continue;
        if (distance == 2 && IsArtillery(unit) && IsSkirmisherOnlyHex(column, row)) continue;
        if (!anyDirection && !IsInArc(from.column, from.row, unit.facing, column, row)) continue;
        for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
          const int priority = TargetPriority(unit, node->value, HexCoor(column, row), distance);
          // Priority 0 means no target. The strict comparison lets the first hex found keep a tie,
          // in rising order of columns and then rows.
          if (priority > 0 && priority < best) {
            best = priority;
            bestHex = HexCoor(column, row);
          }
        }
      }
    }
    // Nothing at this distance has a priority, so the next distance is tried.
    if (!bestHex.IsValid()) continue;
    if (HexScore(unit, from, bestHex, distance) > 0 && Accepts(from, bestHex, position)) {
      ChooseFire(unit, position, from, bestHex, distance);
      return true;
    }
    // A ranked hex that scores 0 or is refused ends the search without a look at distance 2;
    // TryUnit then goes on to the adjacent hexes.
    return false;
  }
  return false;
}

bool AIFire::FireAdjacent(const MapUnit& unit, int position, HexCoor from) {
  // Unlike FireNearest this needs no ranked target, so it also reaches what HexScore alone
  // accepts, such as a wall hex that neither side holds.
  for (const DirectionSet d : {unit.facing, unit.facing.Clockwise()}) {
    HexCoor hex;
    if (!d.IsSingle() || !Neighbour(d, from.column, from.row, hex)) continue;
    if (HexScore(unit, from, hex, 1) > 0 && Accepts(from, hex, position)) {
      ChooseFire(unit, position, from, hex, 1);
      return true;
    }
  }
  return false;
}

bool AIFire::FireInBox(const MapUnit& unit, int position, HexCoor from, HexCoor centre,
                       int range) {
  if (range < 1) return false;
  const int c = centre.column, r0 = centre.row;
  int minColumn = c - range, maxColumn = c + range, minRow = r0 - range, maxRow = r0 + range;
  // Around the unit's own hex the box is cut to the half it faces: from (10,10) with range 3, Up
  // leaves rows 7-10 and UpRight leaves columns 10-13. Ships, and boxes around another hex, keep
  // all sides.
  if (!unit.IsShip() && centre == from) {
    switch (unit.facing.value) {
      case DirectionSet::Up: maxRow = r0; break;
      case DirectionSet::Down: minRow = r0; break;
      case DirectionSet::UpRight:
      case DirectionSet::DownRight: minColumn = c; break;
      case DirectionSet::DownLeft:
      case DirectionSet::UpLeft: maxColumn = c; break;
      default: break;
    }
  }
  minColumn = std::max(minColumn, 0);
  minRow = std::max(minRow, 0);
  maxColumn = std::min(maxColumn, columns - 1);
  maxRow = std::min(maxRow, rows - 1);
  int best = 0;
  HexCoor bestHex(-1, -1);
  for (int column = minColumn; column <= maxColumn; ++column) {
    for (int row = minRow; row <= maxRow; ++row) {
      const int distance = HexDistance(from.column, from.row, column, row);
      // The box is square, so its corners can lie farther than range from the centre. The scoring
      // uses the distance from the firer, which differs when the box surrounds a hint.
      if (HexDistance(c, r0, column, row) > range || distance == 0) continue;
      const HexCoor hex(column, row);
      const int score = HexScore(unit, from, hex, distance);
      // The score is compared first, so the command check runs only for a hex that would win. best
      // starts at 0, so a hex scoring 0 is not chosen.
      if (score > best && Accepts(from, hex, position)) {
        best = score;
        bestHex = hex;
      }
    }
  }
  if (!bestHex.IsValid()) return false;
  if (IsArtillery(unit) && !IsInLineOfSight(from.column, from.row, bestHex.column, bestHex.row))
    ScatterHex(bestHex);
  // Measured again here because the hex may no longer be the one that was scored once ScatterHex
  // has had it.
  ChooseFire(unit, position, from, bestHex, HexDistance(from.column, from.row, bestHex.column,
                                                        bestHex.row));
  return true;
}

// --- Priorities and scores --------------------------------------------------

bool AIFire::IsHard(HexCoor hex) const {
  return parameters->TerrainValue(TerrainTable::CombatModifiers, Terrain(hex.column, hex.row)) <=
         kHardTerrainValue;
}

int AIFire::FireThreshold() const {
  return std::max(1, parameters->Value(IntParameter::TripFireThreshold));
}

int AIFire::TargetPriority(const MapUnit& firer, const MapUnit& target, HexCoor hex,
                           int distance) const {
  if (!target.item || IsLeader(target) || IsSupply(target)) return 0;
  const bool hard = IsHard(hex);
  const auto pick = [hard](PriorityRow row) { return hard ? row.hard : row.easy; };
  // The order of the tests is the ranking and the first match wins: an infantry column with the
  // attacking mark gets 2 rather than 4 or 7, unless an earlier test gave it 1. An unarmed firer
  // stops here, so its targets all rank 13 or 14.
  if (HasNoWeapon(firer)) return pick(kNoWeapon);
  const bool siege = parameters->Value(IntParameter::SiegeScenarioActive) != 0;
  const bool special = target.Has2(kSpecialTargetMarks) || target.item->IsSapper() ||
                       HasHotOilWeapon(hex.column, hex.row) ||
                       IsWallLaddered(hex.column, hex.row) ||
                       IsIntactFortGate(hex.column, hex.row);
  if ((siege && special) || target.Has(UnitFlags::Charging) ||
      (IsOnWall(firer) && IsOnWall(target))) {
    return kSpecialPriority;
  }
  if (target.Has(kAttackingMark) && !IsSkirmisherUnit(target)) return kAttackerPriority;
  // Guns count as close only when adjacent and not marching; mounted cavalry ranks here at any
  // distance.
  if ((distance == 1 && IsArtillery(target) && !IsMarching(target)) || IsMountedCavalry(target))
    return pick(kCloseGunsOrHorse);
  if (IsInfantryInColumn(target)) return pick(kColumn);
  if (IsLineUnit(target, false) && !IsSkirmisherUnit(target)) return pick(kLine);
  if (IsArtillery(target)) return pick(kGuns);
  // The division drops fractions: a stacking limit of 1000 asks for a strength above 125. The
  // skirmishers of the whole hex are counted, not just this target's.
  if (HexSkirmisherStrength(hex.column, hex.row) >
      parameters->Value(IntParameter::MaxStacking) / 8) {
    return pick(kManySkirmishers);
  }
  if (distance == 1 && IsSkirmisherUnit(target)) return pick(kCloseSkirmishers);
  return 0;
}

bool AIFire::MayTarget(const MapUnit& firer, const MapUnit& target, int distance) const {
  if (target.Has(UnitFlags::Uncrewed)) return false;
  const int firerSide = side & 1;
  // Supply and unarmed units are targets only while the firing side's artillery setting is 2,
  // whatever kind of unit fires.
  if ((IsSupply(target) || HasNoWeapon(target)) &&
      autoFireSetting[static_cast<std::size_t>(firerSide)][kArtilleryAutoFire] != 2) {
    return false;
  }
  if (IsSkirmisherUnit(target) && distance > (IsArtillery(firer) ? 2 : 1)) return false;
  if (target.Has2(kArtilleryShyMark) && IsArtillery(firer)) return false;
  return true;
}

double AIFire::AdjustedLoss(const MapUnit& firer, HexCoor from, const MapUnit& target,
                            HexCoor hex, int distance) {
  const int value = FinalFireValue(firer, target, distance, from.column, from.row, hex.column,
                                   hex.row, 0);
  double loss = parameters->DrawFireLoss(value, true);
  // The weights serve only the choice of a target; ExecuteFire passes no loss on. A drawn loss of
  // 8 counts 2 here, 32 with the fourfold marks and 24 for a threefold reason. This branch also
  // catches a target without an item, so the item call further down never meets null.
  if (IsSupply(target) || HasNoWeapon(target)) {
    loss /= 4;
  } else if (target.Has2(kFourfoldTargetMarks)) {
    loss *= 4;
  } else if (target.Has2(kThreefoldTargetMark) || target.item->IsSapper() ||
             HasHotOilWeapon(hex.column, hex.row) || IsWallLaddered(hex.column, hex.row) ||
             IsIntactFortGate(hex.column, hex.row)) {
    loss *= 3;
  }
  return loss;
}

int AIFire::HexScore(const MapUnit& firer, HexCoor from, HexCoor hex, int distance) {
  if (!IsOnMap(hex.column, hex.row) || hex == from) return 0;
  const bool sight = IsInLineOfSight(from.column, from.row, hex.column, hex.row);
  // Indirect fire without sight is not rated by loss: a fitting objective scores 1, and the
  // threshold below is not applied.
  if (IsArtillery(firer) && Target::HasIndirectFireWeapon(firer.item) && !sight &&
      !HasFortGate(hex.column, hex.row)) {
    const Objective& objective = objectives.At(hex.column, hex.row);
    const bool captured = CapturingNation(from.column, from.row, firer) != -1;
    const int ownerSide = captured ? side : 1 - side;
    return objective.type == kSideValuesObjective && objective.owner >= 0 &&
                   NationSide(objective.owner) == ownerSide
               ? 1
               : 0;
  }
  const int enemy = 1 - side;
  // A hex the enemy does not hold is worth fire only for its wall or tower: 3 for a breached wall,
  // 2 for a breached tower, otherwise 1. These scores skip the threshold too.
  if (!IsHexOfSide(hex.column, hex.row, enemy)) {
    if (IsInAnyFort(from) || IsHexOfSide(hex.column, hex.row, side) ||
        !HasWallOrTower(hex.column, hex.row) ||
        RangeRefusalText(CurrentLoad(firer), distance).Length() != 0 ||
        IsWallLaddered(hex.column, hex.row)) {
      return 0;
    }
    if (IsFortWallBreached(hex.column, hex.row)) return 3;
    if (IsFortTowerBreached(hex.column, hex.row)) return 2;
    return 1;
  }
  const int covered = FindUnitFacingTarget(from.column, from.row, hex.column, hex.row);
  double best = 0;
  int position = 0;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next) {
    ++position;
    const MapUnit& target = node->value;
    if (covered != 0 && position > covered) break;
    if (IsLeader(target) || !MayTarget(firer, target, distance)) continue;
    // The hex is worth its best single target, not the sum of the stack.
    best = std::max(best, AdjustedLoss(firer, from, target, hex, distance));
  }
  int score = static_cast<int>(best);
  // An intact gate is worth at least 1 to guns, which passes a threshold of 1 but not a higher
  // one.
  if (IsArtillery(firer) && IsIntactFortGate(hex.column, hex.row)) score = std::max(score, 1);
  return score >= FireThreshold() ? score : 0;
}

// --- The chosen fire --------------------------------------------------------

void AIFire::ChooseFire(const MapUnit& unit, int position, HexCoor from, HexCoor hex,
                        int distance) {
  fireFromHex = from;
  fireAtHex = hex;
  firePosition = position;
  fireFirerRecord = unit;
  // The record stays empty and the position 0 when no unit qualifies, as with fire at an
  // unoccupied wall.
  fireTargetRecord = MapUnit();
  fireTargetPosition = 0;
  const int covered = FindUnitFacingTarget(from.column, from.row, hex.column, hex.row);
  struct Candidate {
    int position;  // among the target hex's non-leaders
    const MapUnit* unit;
  };
  std::vector<Candidate> tied;
  double best = -1;
  // Two counts run side by side: ResolveFire gets the target's place among the non-leaders, while
  // covered is compared with the place in the whole stack. With a leader on top, the next unit is
  // 1 in the first count and 2 in the second.
  int nonLeader = 0;
  int stackPosition = 0;
  for (const auto* node = UnitsAt(hex.column, hex.row).first; node; node = node->next) {
    ++stackPosition;
    const MapUnit& target = node->value;
    if (IsLeader(target)) continue;
    ++nonLeader;
    if (covered != 0 && stackPosition > covered) break;
    if (!MayTarget(unit, target, distance)) continue;
    const double loss = AdjustedLoss(unit, from, target, hex, distance);
    // best starts at -1, so even a loss of 0 makes a candidate; losses of 2, 5 and 5 leave the
    // last two tied.
    if (loss > best) tied.clear();
    if (loss >= best) {
      best = loss;
      tied.push_back({nonLeader, &target});
    }
  }
  // The position is mixed into the seed so that units firing from one hex do not share a single
  // seed.
  RandomChooser chooser(StepSeed() ^ static_cast<uint32_t>(position));
  for (const Candidate& candidate : tied) {
    if (!chooser.Offer()) continue;
    fireTargetPosition = candidate.position;
    fireTargetRecord = *candidate.unit;
  }
  std::string text = "Firing unit" + HexAtText(from.column, from.row) + "\n";
  if (!HasFogOfWar(side)) text += "    " + std::string(unit.Name().c_str()) + "\n";
  text += "Target unit" + HexAtText(hex.column, hex.row) + "\n";
  if (fireTargetPosition != 0) text += "    " + std::string(fireTargetRecord.Name().c_str());
  fireStepReport = text.c_str();
  const int32_t positions[1] = {position};
  TurnSkirmishersToTarget(positions, 1, from.column, from.row, hex.column, hex.row);
  // Taken after the turn, unlike fireFirerRecord. firingHex and targetHex are members here; in
  // FireStep and ExecuteFire parameters of the same names hide them.
  firingUnitShown = unit;
  firingHex = from;
  targetUnitShown = fireTargetRecord;
  targetHex = hex;
}

CharString AIFire::ExecuteFire(CharString& report, HexCoor& firingHex, HexCoor& targetHex,
                               CharString& extraText) {
  const HexCoor from = firingHex, at = targetHex;
  std::vector<int32_t> positions;
  int position = 0;
  const MapUnit* firer = nullptr;
  for (const auto* node = UnitsAt(from.column, from.row).first; node; node = node->next) {
    // The stack is walked afresh, so firePosition must still name the same unit. If the stack has
    // become too short, no firer is found and no position is collected.
    if (++position == firePosition) firer = &node->value;
  }
  position = 0;
  for (const auto* node = UnitsAt(from.column, from.row).first; node; node = node->next) {
    ++position;
    const MapUnit& unit = node->value;
    if (position == firePosition) {
      positions.push_back(position);
      continue;
    }
    // Other units of the firer's organisation join in when they can fire at the same hex; the
    // firer itself was added without this check.
    if (!firer || !unit.item || unit.Organisation() != firer->Organisation()) continue;
    if (CanUnitFireAt(unit, from.column, from.row, at.column, at.row, false))
      positions.push_back(position);
  }
  std::sort(positions.begin(), positions.end());
  report = ResolveFire(from.column, from.row, at.column, at.row, positions.data(),
                       static_cast<int>(positions.size()), fireTargetPosition, extraText);
  return report;
}

// --- Automatic fire and ranges ------------------------------------------------

CharString AIFire::AutoFireAt(int targetColumn, int targetRow, HexCoor& firingHex,
                              int& firingPosition) {
  struct Candidate {
    HexCoor hex;
    int position;
    const MapUnit* unit;
  };
  // Holds only the units at the smallest distance so far: distances 3, 2, 2, 4 leave the two at 2.
  std::vector<Candidate> nearestUnits;
  int nearest = INT_MAX;
  firingHex = HexCoor(-1, -1);
  firingPosition = 0;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!IsHexOfSide(column, row, side)) continue;
      int position = 0;
      for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
        ++position;
        const MapUnit& unit = node->value;
        if (NoFireInColumn && IsInTravelFormation(unit) && !IsSkirmisherUnit(unit)) continue;
        if (unit.Has(UnitFlags::HasFired)) continue;
        // Checked before the distance, so that a near unit that may not fire cannot push out a
        // farther one that may.
        if (!Accepts(HexCoor(column, row), HexCoor(targetColumn, targetRow), position)) continue;
        const int distance = HexDistance(column, row, targetColumn, targetRow);
        if (distance > nearest) continue;
        if (distance < nearest) nearestUnits.clear();
        nearest = distance;
        nearestUnits.push_back({HexCoor(column, row), position, &unit});
      }
    }
  }
  RandomChooser chooser(StepSeed());
  const MapUnit* chosen = nullptr;
  for (const Candidate& candidate : nearestUnits) {
    if (!chooser.Offer()) continue;
    chosen = candidate.unit;
    firingHex = candidate.hex;
    firingPosition = candidate.position;
  }
  // No unit can fire: the text is empty, the hex (-1, -1) and the position 0.
  if (!chosen) return CharString("");
  std::string text = "Auto-fire from ";
  if (!HasFogOfWar(side)) text += chosen->Name().c_str();
  text += HexAtText(firingHex.column, firingHex.row) + "\n";
  return CharString(text.c_str());
}

int AIFire::FireRange(const MapUnit& unit, bool half) const {
  const Load* load = CurrentLoad(unit);
  int minimum = load ? MinRangeHexes(load) : 0;
  const int maximum = load ? MaxRangeHexes(load) : 0;
  // A maximum of 6 or 7 gives 4. Without a load the maximum is 0 and this is 1.
  const int halfRange = maximum / 2 + 1;
  // Pulls down a gun's minimum that reaches the half range: a maximum of 9 has half range 5, so a
  // minimum of 6 becomes 9 / 3 + 1 = 4.
  if (IsArtillery(unit) && minimum >= halfRange) minimum = maximum / 3 + 1;
  // In defensive fire with AI mode 0 the side's automatic fire setting decides, and the half
  // argument is ignored.
  if (phase == DefensiveFirePhase && GetAIMode(side) == 0) {
    const int kind = IsArtillery(unit) ? kArtilleryAutoFire : kOtherAutoFire;
    switch (autoFireSetting[static_cast<std::size_t>(side & 1)][static_cast<std::size_t>(kind)]) {
      case 0: return minimum;
      case 1: return halfRange;
      default: return maximum;
    }
  }
  return half ? halfRange : maximum;
}
