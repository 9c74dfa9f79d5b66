// Reaction fire: which hex and unit fire at a changed hex, at which unit,
// and the fire carried out.
#include "Units/TripFire/TripFire.h"

#include <algorithm>
#include <random>
#include <string>

#include "Base/HexGeometry.h"
#include "Base/Nations.h"
#include "Units/Count/Count.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Target/TargetSupport.h"

using namespace target_support;
using namespace unit_kinds;

bool NoFireInColumn = false;

namespace {

// The same bit as kRuleFirePhasesOnly in TargetSupport.h, so the two constants have to change
// together.
constexpr uint32_t kRuleManualDefensiveFire = 0x10;
constexpr uint32_t kRuleNoFireAtSkirmishers = 0x10000;

uint32_t SystemEntropy() {
  std::random_device device;
  return device();
}

TripFire::EntropySource entropySource = SystemEntropy;

bool IsDetachedSkirmisher(const MapUnit& unit) { return IsSkirmisherPart(unit); }

}  // namespace

TripFire::TripFire() = default;

TripFire::~TripFire() = default;

// The source is one variable for the whole program, not a member, so a replacement holds for every
// TripFire object until the next call.
void TripFire::SetEntropySource(EntropySource source) {
  entropySource = source ? source : SystemEntropy;
}

// A unit that is neither leader nor skirmisher part is enough to draw fire. Leaders count only
// when detached, and then, like skirmisher parts, only while kRuleNoFireAtSkirmishers is off.
bool TripFire::IsTripFireTarget(int column, int row) const {
  if (optionalRules & kRuleManualDefensiveFire) return false;
  if (!IsOnMap(column, row)) return false;
  // A large enough body of skirmishers draws fire even under the rule that spares them. With a
  // stacking limit of 800, a strength of 100 is not enough and 101 is.
  if (HexSkirmisherStrength(column, row) > parameters->Value(IntParameter::MaxStacking) / 8) {
    return true;
  }
  for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    const bool detached = IsDetachedSkirmisher(unit) || unit.Has(UnitFlags::Detached);
    if (IsLeader(unit) && !detached) continue;
    if (!IsLeader(unit) && !IsDetachedSkirmisher(unit)) return true;
    if (!(optionalRules & kRuleNoFireAtSkirmishers)) return true;
  }
  return false;
}

// The generator is local and seeded with one word, so a fixed source repeats the same order for
// the same list.
void TripFire::ShuffleHexes(std::vector<HexCoor>& hexes) {
  std::mt19937 generator(entropySource());
  std::shuffle(hexes.begin(), hexes.end(), generator);
}

// Collects the hexes in reach, puts each able hex to a random test that favours near ones, keeps
// one that passed and lets ChooseFiringUnit settle the unit and its target. True means a fire
// stands ready for ResolveTripFire. When the hexes were tried and no fire came of it, the chain is
// over: tripDivisor returns to 1 and the reaction fire marks around the target are cleared.
bool TripFire::FindTripFire(int targetColumn, int targetRow) {
  if (!IsTripFireTarget(targetColumn, targetRow)) return false;
  tripFiringHex = HexCoor{-1, -1};
  tripTargetHex = HexCoor{targetColumn, targetRow};
  if (!IsHexSeenBy(targetColumn, targetRow, -1)) return false;
  const bool marked = HasTransientMark(targetColumn, targetRow);
  const bool screen = AreAllSkirmishers(targetColumn, targetRow);
  std::vector<HexCoor> hexes;
  // The square around the target is clipped to the map; the distance test then drops the hexes in
  // it that lie beyond reach.
  for (int column = std::max(0, targetColumn - kTripFireReach);
       column <= std::min(columns - 1, targetColumn + kTripFireReach); ++column) {
    for (int row = std::max(0, targetRow - kTripFireReach);
         row <= std::min(rows - 1, targetRow + kTripFireReach); ++row) {
      if (HexDistance(column, row, targetColumn, targetRow) <= kTripFireReach) {
        hexes.push_back(HexCoor{column, row});
      }
    }
  }
  ShuffleHexes(hexes);
  RandomChooser chooser(&ProgramRandomSC());
  HexCoor kept{-1, -1};
  for (const HexCoor& hex : hexes) {
    if (!CanHexTripFire(hex.column, hex.row, targetColumn, targetRow)) continue;
    const int distance = HexDistance(hex.column, hex.row, targetColumn, targetRow);
    // At distance 4 the chance is 1/5; a marked target makes it 1/4, and an unmarked one holding
    // only skirmishers 1/10. With tripDivisor at 3, the 1/5 becomes 1/15.
    double chance = 1.0 / (distance + 1);
    if (marked) {
      chance = distance == 0 ? 1.0 : 1.0 / distance;
    } else if (screen && distance > 2) {
      chance /= 2;
    }
    // The twister is not seeded again here: the draw is the one the last
    // seeded draw left behind.
    if (RandomDraw(true) >= chance / tripDivisor) continue;
    if (chooser.Offer()) kept = hex;
  }
  if (kept.column < 0) {
    tripDivisor = 1;
    ClearTripFireMarks(targetColumn, targetRow);
    return false;
  }
  tripFiringHex = kept;
  // Raised as soon as a hex is found, so the next search in the chain divides by 3, then by 5.
  tripDivisor += 2;
  if (!ChooseFiringUnit()) {
    tripDivisor = 1;
    ClearTripFireMarks(targetColumn, targetRow);
    return false;
  }
  return true;
}

// Prepares a fire from a given hex, without the random test and without touching tripDivisor. On
// failure the firing hex is cleared, so HasTripFire answers false.
bool TripFire::SetTripFire(int firingColumn, int firingRow, int targetColumn, int targetRow) {
  tripFiringHex = HexCoor{firingColumn, firingRow};
  tripTargetHex = HexCoor{targetColumn, targetRow};
  if (!IsOnMap(firingColumn, firingRow) || !IsOnMap(targetColumn, targetRow) ||
      !CanHexTripFire(firingColumn, firingRow, targetColumn, targetRow)) {
    tripFiringHex = HexCoor{-1, -1};
    return false;
  }
  return ChooseFiringUnit();
}

// A target hex that no side holds draws no fire, and the firing hex must belong to the side
// opposing the target's holder. One able unit in the stack is enough.
bool TripFire::CanHexTripFire(int column, int row, int targetColumn, int targetRow) {
  const int holder = GetHexSide(targetColumn, targetRow, false);
  if (holder < 0 || GetHexSide(column, row, false) != OtherSide(holder)) return false;
  if (!IsInLineOfSight(column, row, targetColumn, targetRow)) return false;
  for (const auto* node = UnitsAt(column, row).first; node; node = node->next) {
    if (CanUnitTripFire(node->value, column, row, targetColumn, targetRow)) return true;
  }
  return false;
}

// The distance and both hexes come from tripFiringHex and tripTargetHex, so these must be set to
// the pair being weighed before the call.
int TripFire::ExpectedLoss(const MapUnit& firer, const MapUnit& target) {
  const int distance =
      HexDistance(tripFiringHex.column, tripFiringHex.row, tripTargetHex.column, tripTargetHex.row);
  const int value = FinalFireValue(firer, target, distance, tripFiringHex.column, tripFiringHex.row,
                                   tripTargetHex.column, tripTargetHex.row, 0);
  return parameters->DrawFireLoss(value, true);
}

bool TripFire::CanUnitTripFire(const MapUnit& unit, int column, int row, int targetColumn,
                               int targetRow) {
  if (!IsCombat(unit) || unit.Has(UnitFlags::MadeReactionFire | UnitFlags::Repairing)) return false;
  // Skirmisher parts are exempt from the column rule.
  if (NoFireInColumn && !IsDetachedSkirmisher(unit) &&
      (unit.Has(UnitFlags::TravelFormation) || IsInColumnOfMarch(unit))) {
    return false;
  }
  const int distance = HexDistance(column, row, targetColumn, targetRow);
  if (distance > TripFireRange(unit)) return false;
  // A skirmisher part with an enemy force adjacent to it may fire only at an adjacent hex: a
  // target 3 hexes away is refused.
  if (IsDetachedSkirmisher(unit) && distance != 1 &&
      DistanceToNearestForce(column, row, OtherSide(GetHexSide(column, row, false)), 2, false, -1,
                             -1) == 1) {
    return false;
  }
  if (!CanUnitFireAt(unit, column, row, targetColumn, targetRow, false)) return false;
  const int threshold = parameters->Value(IntParameter::TripFireThreshold);
  // ExpectedLoss reads the member hexes, so they are borrowed for this test and put back
  // afterwards; callers such as FindTripFire keep their own target there.
  const HexCoor savedFiring = tripFiringHex, savedTarget = tripTargetHex;
  tripFiringHex = HexCoor{column, row};
  tripTargetHex = HexCoor{targetColumn, targetRow};
  bool worth = false;
  for (const auto* node = UnitsAt(targetColumn, targetRow).first; node && !worth;
       node = node->next) {
    if (IsLeader(node->value) || IsSupply(node->value)) continue;
    // A single target unit whose loss reaches the threshold, equality included, justifies the fire
    // and ends the loop.
    worth = ExpectedLoss(unit, node->value) >= threshold;
  }
  tripFiringHex = savedFiring;
  tripTargetHex = savedTarget;
  return worth;
}

// With a longest range of 9, half is 5. The shortest choice is the load's minimum range, but
// artillery whose minimum is 5 or more gets 9 / 3 + 1 = 4 instead. A side with a nonzero AI mode
// uses half or longest; otherwise the side's setting decides, with 1 for half, 2 for longest and
// other values for shortest.
int TripFire::TripFireRange(const MapUnit& unit) const {
  const Load* load = CurrentLoad(unit);
  const int longest = MaxRangeHexes(load);
  const int half = longest / 2 + 1;
  int shortest = MinRangeHexes(load);
  if (IsArtillery(unit) && shortest >= half) shortest = longest / 3 + 1;
  const int unitSide = unit.item ? NationSide(unit.item->nation) : side;
  if (GetAIMode(unitSide) != 0) {
    if (!IsArtillery(unit)) return half;
    // The current turn counts as left. On turn 18 of 20 that makes 3, so a strength of 12 needs a
    // pool of at least 36 to fire at the longest range.
    const int turnsLeft = lastTurn - turn + 1;
    const int nation = unit.item->nation;
    // A strength of 0 counts as 1, which keeps the division below from dividing by zero.
    const int guns = std::max(unit.strength, 1);
    return artilleryAmmo[static_cast<std::size_t>(nation)] / guns >= turnsLeft ? longest : half;
  }
  const auto sideIndex = static_cast<std::size_t>(std::clamp(unitSide, 0, 1));
  const int choice =
      IsArtillery(unit) ? artilleryDefensiveFire[sideIndex] : infantryDefensiveFire[sideIndex];
  if (choice == 1) return half;
  if (choice == 2) return longest;
  return shortest;
}

MapUnit* TripFire::FiringUnit() {
  if (tripFiringPosition <= 0) return nullptr;
  auto* node = UnitsAt(tripFiringHex.column, tripFiringHex.row).Get(tripFiringPosition);
  return node ? &node->value : nullptr;
}

// The stored position counts the whole stack, leaders and supply included, unlike
// tripTargetPosition. The chooser is asked only about units that can fire, so the others take no
// part in the draw.
bool TripFire::ChooseFiringUnit() {
  tripFiringPosition = 0;
  RandomChooser chooser(&ProgramRandomSC());
  int position = 1;
  for (const auto* node = UnitsAt(tripFiringHex.column, tripFiringHex.row).first; node;
       node = node->next, ++position) {
    if (CanUnitTripFire(node->value, tripFiringHex.column, tripFiringHex.row, tripTargetHex.column,
                        tripTargetHex.row) &&
        chooser.Offer()) {
      tripFiringPosition = position;
    }
  }
  if (tripFiringPosition == 0) {
    tripFiringHex = HexCoor{-1, -1};
    return false;
  }
  return PrepareTripFire();
}

// The target is chosen first, so a failure leaves spotting, skirmishers and the last fire record
// as they were.
bool TripFire::PrepareTripFire() {
  if (!ChooseTarget()) {
    tripFiringHex = HexCoor{-1, -1};
    return false;
  }
  const int fc = tripFiringHex.column, fr = tripFiringHex.row;
  const int tc = tripTargetHex.column, tr = tripTargetHex.row;
  if (IsInLineOfSight(fc, fr, tc, tr)) {
    // Each side now sees the other's hex.
    SpotHex(fc, fr);
    SpotHex(tc, tr);
  }
  const int32_t position = tripFiringPosition;
  TurnSkirmishersToTarget(&position, 1, fc, fr, tc, tr);
  SetLastFire(&position, 1, fc, fr, tc, tr, tripTargetPosition);
  return true;
}

// A later pass runs only when the stricter one before it found nothing, so a charging unit is
// taken ahead of others that might lose more.
bool TripFire::ChooseTarget() {
  for (int pass = 1; pass <= 3; ++pass) {
    tripTargetPosition = BestTargetUnit(pass);
    if (tripTargetPosition > 0) return true;
  }
  return false;
}

int TripFire::BestTargetUnit(int pass) {
  const MapUnit* firer = FiringUnit();
  if (!firer) return 0;
  const int tc = tripTargetHex.column, tr = tripTargetHex.row;
  // This is a place in the whole stack, while the returned number skips leaders and supply. In a
  // stack of leader, infantry, supply, infantry, the last unit has stackPosition 4 but is returned
  // as 2.
  const int last = FindUnitFacingTarget(tc, tr, tripFiringHex.column, tripFiringHex.row);
  int best = parameters->Value(IntParameter::TripFireThreshold);
  int chosen = 0, counted = 0, stackPosition = 0;
  RandomChooser ties(&ProgramRandomSC());
  for (const auto* node = UnitsAt(tc, tr).first; node; node = node->next) {
    ++stackPosition;
    if (last > 0 && stackPosition > last) break;
    const MapUnit& unit = node->value;
    if (IsLeader(unit) || IsSupply(unit)) continue;
    // Counted before the pass filters, so a number names the same unit in every pass.
    ++counted;
    if (pass == 1 && (!unit.Has(UnitFlags::Charging | UnitFlags::CommittedToMelee) ||
                      IsDetachedSkirmisher(unit))) {
      continue;
    }
    if (pass == 2 && IsRoutedOrDisordered(unit)) continue;
    const int loss = ExpectedLoss(*firer, unit);
    // The search starts at the threshold, which the first choice need only equal. With a threshold
    // of 10 and losses of 8, 10, 14 and 14, the 8 is dropped, the 10 is taken, the first 14
    // replaces it and the second draws against the first.
    if (loss > best || (chosen == 0 && loss == best)) {
      best = loss;
      chosen = counted;
      // A new best starts a new choice among the units that equal it.
      ties.Reset();
      ties.Offer();
    } else if (loss == best && ties.Offer()) {
      chosen = counted;
    }
  }
  return chosen;
}

CharString TripFire::ResolveTripFire(CharString& ammunitionNotes) {
  ammunitionNotes = "";
  MapUnit* firer = HasTripFire() ? FiringUnit() : nullptr;
  if (!firer) {
    tripFiringHex = HexCoor{-1, -1};
    return CharString("");
  }
  // While this flag is set CanUnitTripFire refuses the unit, so later searches of the chain must
  // find another.
  firer->flags |= UnitFlags::MadeReactionFire;
  CharString report;
  if (!shortResults) {
    report = "Firing unit: ";
    report += firer->Name();
    report += "\n";
  }
  const int32_t position = tripFiringPosition;
  report += ResolveFire(tripFiringHex.column, tripFiringHex.row, tripTargetHex.column,
                        tripTargetHex.row, &position, 1, tripTargetPosition, ammunitionNotes);
  RollTargetMorale();
  tripFiringHex = HexCoor{-1, -1};
  return report;
}

// The mark is taken off before the test, and the tested units are numbered from 1 in stack order
// for DisorderTest.
void TripFire::RollTargetMorale() {
  int checked = 0;
  for (auto* node = UnitsAt(tripTargetHex.column, tripTargetHex.row).first; node;
       node = node->next) {
    MapUnit& unit = node->value;
    if (!unit.Has(UnitFlags::MoraleCheckMark)) continue;
    unit.flags &= ~UnitFlags::MoraleCheckMark;
    DisorderTest(unit, tripTargetHex.column, tripTargetHex.row, ++checked);
  }
}

// Walks the same area that FindTripFire searches and takes the flag off the units of both sides.
void TripFire::ClearTripFireMarks(int targetColumn, int targetRow) {
  for (int column = std::max(0, targetColumn - kTripFireReach);
       column <= std::min(columns - 1, targetColumn + kTripFireReach); ++column) {
    for (int row = std::max(0, targetRow - kTripFireReach);
         row <= std::min(rows - 1, targetRow + kTripFireReach); ++row) {
      if (HexDistance(column, row, targetColumn, targetRow) > kTripFireReach) continue;
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        node->value.flags &= ~UnitFlags::MadeReactionFire;
      }
    }
  }
}
