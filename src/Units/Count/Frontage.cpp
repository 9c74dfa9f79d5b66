// How the front of a hex is shared among its units: each unit is cut into
// elements (guns, companies, troops) that are laid side by side until the
// front is full; what a unit laid there is its share of the front, and the
// men in its front elements give its fire weight. Also the rank depth tests
// of the unit box.

#include <algorithm>
#include <cmath>

#include "Units/Count/Count.h"
#include "Units/Count/CountSupport.h"
#include "Units/Numeric/NumericHelpers.h"

using namespace unit_kinds;
using count_support::Divisor;

namespace {

// Width of a hex front in the units that elements and gaps are measured in. At the smaller one
// below, a given gun or company still takes the same fraction of the front.
constexpr int kFront = 100;
constexpr int kSmallScaleFront = 40;
constexpr double kUnitGap = 5;
// The rules add this to every men-per-element quotient; it decides whether
// the last element of a line that exactly fills the front still fits.
constexpr double kNudge = 0.0000001;
// Infantry and dismounted cavalry are cut into at most this many elements; a smaller unit gets one
// per man.
constexpr int kElementsAtMost = 10;
// Share of the front, in percent, that must bear on a target before the units behind are left out
// of the fire.
constexpr int kFacingShareNeeded = 67;

// A unit cut into equal elements.
struct Elements {
  int count = 0;
  double frontage = 0;
  double weight = 0;
};

// Consecutive skirmishers, consecutive guns and parts of the same item stand without a gap. Item
// pointers are compared, not names or nations.
bool SkipsGap(const MapUnit& previous, const MapUnit& unit) {
  if (IsSkirmisherPart(previous) && IsSkirmisherPart(unit)) return true;
  if (IsArtillery(previous) && IsArtillery(unit)) return true;
  return previous.item == unit.item;
}

// One pass over the stack, keeping the running state the element rules share.
class FrontBuilder {
 public:
  FrontBuilder(const Forces& game, const ParameterData& parameters, int column, int row)
      : game(game), parameters(parameters), column(column), row(row) {
    front = game.scale != 0 ? kSmallScaleFront : kFront;
    // An eighth of the stacking limit may screen the hex without using front; all skirmishers in
    // the stack draw on this one allowance.
    skirmisherBudget = parameters.Value(IntParameter::MaxStacking) / 8;
  }

  // Writes only the entries of units it handles, so the caller must pass zeroed arrays of
  // kMaxFrontUnits entries. The index advances for skipped units too, which keeps each entry
  // aligned with its place in the stack.
  void Build(int* percents, double* weights, bool& frontNotFull) {
    frontNotFull = true;
    int index = 0;
    for (auto* node = game.UnitsAt(column, row).first; node && index < Count::kMaxFrontUnits;
         node = node->next, ++index) {
      const MapUnit& unit = node->value;
      if (!unit.item) continue;
      if (unit.item->IsShip()) {
        percents[index] = 100;
        weights[index] = std::max(unit.strength / 2, 1);
        continue;
      }
      // These use no front, but the weight of -1 is not 0, so the tests for being in front still
      // accept them.
      if (IsLeader(unit) || IsSupply(unit)) {
        percents[index] = 0;
        weights[index] = -1;
        frontNotFull = false;
        continue;
      }
      if (!IsCombat(unit) || IsSkipped(unit)) continue;
      // The gap uses up front but is not added to the unit's own share. It is measured from the
      // last unit laid, since skipped units never become the previous one.
      if (previous && !SkipsGap(*previous, unit) && game.scale == 0) used += kUnitGap;
      previous = &unit;
      const Elements elements = ElementsOf(unit);
      double sum = 0;
      double weight = 0;
      bool full = false;
      // Elements that take no front all fit; a huge gun count from the
      // data must not be walked one by one.
      if (elements.frontage <= 0) weight = elements.weight * elements.count;
      for (int e = 0; elements.frontage > 0 && e < elements.count; ++e) {
        // An element is laid whole or not at all. Filling the front exactly does not count as
        // full; only an element that fails to fit does.
        if (used + elements.frontage > front) {
          full = true;
          break;
        }
        used += elements.frontage;
        sum += elements.frontage;
        weight += elements.weight;
      }
      // Scales the share back to percent: 36 of a front of 40 gives 90.
      percents[index] = static_cast<int>(std::lround(sum)) * 100 / front;
      weights[index] = weight;
      if (full) {
        frontNotFull = false;
        // Units further back keep their zeros, which is what marks them as not in front, even if a
        // narrower one might still have fitted.
        return;
      }
    }
  }

 private:
  // Guns in travel mode take no front, nor do uncrewed ones unless some nation is capturing them.
  bool IsSkipped(const MapUnit& unit) const {
    if (!IsArtillery(unit)) return false;
    if (unit.IsInTravelMode()) return true;
    return unit.Has(UnitFlags::Uncrewed) && game.CapturingNation(column, row, unit) == -1;
  }

  int LineValue(const MapUnit& unit) const {
    if (unit.item->IsTwoRankLine()) return parameters.Value(IntParameter::TwoLineInfantry);
    if (unit.item->IsFourRankLine()) return parameters.Value(IntParameter::FourLineInfantry);
    return parameters.Value(IntParameter::ThreeLineInfantry);
  }

  Elements ElementsOf(const MapUnit& unit) {
    // The element methods divide by a count derived from strength, so strength must be at least 1
    // beyond this point.
    if (unit.strength <= 0) return {};
    if (IsArtillery(unit)) return ArtilleryElements(unit);
    if (IsCavalry(unit)) {
      return Count::IsMountedCavalry(unit) ? MountedElements(unit) : DismountedElements(unit);
    }
    return InfantryElements(unit);
  }

  Elements ArtilleryElements(const MapUnit& unit) const {
    const int perFront = Divisor(parameters.Value(IntParameter::ExtendedLineArtillery));
    // Truncating keeps a full line of guns inside the front. With 12 guns to a front of 100 each
    // takes 8.33333, and all twelve use 99.99996.
    return {unit.strength, TruncateDecimals(static_cast<double>(front) / perFront, 5), 1.0};
  }

  // Works out how wide and how strong one element is; the formation then decides how many stand
  // side by side. 500 men in 10 companies at 500 to the front take 10.00000002 each, so the nudge
  // pushes the tenth just past 100 and it is left out.
  Elements InfantryElements(const MapUnit& unit) {
    const int strength = unit.strength;
    const int companies = std::min(strength, kElementsAtMost);
    // A unit of one man in extended line still stands somewhere.
    int n = companies;
    if (unit.Has(UnitFlags::ExtendedLine)) n = std::max(n / 2, 1);
    double x = static_cast<double>(front) / companies;
    if (unit.Has2(UnitFlags2::OpenOrder)) x *= 2;
    const double f = TruncateDecimals(x, 5);
    double menPerElement = static_cast<double>(strength) / n + kNudge;
    const int menPerCompanyFront = Divisor(LineValue(unit) / companies);

    Elements elements;
    bool screens = false;
    if (unit.Has(UnitFlags::InBlock)) {
      // A quarter of the companies, rounded up, stand in front: 10 give 3.
      elements.count = std::max((n + 3) / 4, 1);
    } else if (IsSkirmisherPart(unit)) {
      elements.count = 1;
      menPerElement = strength + kNudge;
      // Drawn down even when this unit ends up not screening, so stack order matters. With an
      // allowance of 250, a first 150 men may screen; 120 more bring it to -20 and must take
      // front.
      skirmisherBudget -= strength;
      screens = skirmisherBudget >= 0 && used == 0;
    } else if (IsInTravelFormation(unit) && n >= 3) {
      elements.count = 2;
    } else if (IsInColumnOfMarch(unit)) {
      elements.count = 1;
    } else {
      elements.count = n;
    }
    if (screens) {
      elements.frontage = 0;
      elements.weight = 0.75 * menPerElement;
      return elements;
    }
    elements.frontage = menPerElement * f / menPerCompanyFront;
    elements.weight = 1.5 * FiringRanks(unit, menPerElement);
    if (!IsSkirmisherPart(unit)) {
      const int nation = unit.item->nation;
      if (IsInTravelFormation(unit)) {
        // A table value of 5 leaves the weight as it is and 10 halves it.
        elements.weight =
            elements.weight * 5 / Divisor(parameters.NationValue(NationParameter::ColumnFire, nation));
      } else if (IsInColumnOfMarch(unit)) {
        elements.weight = elements.weight * 5 /
                          Divisor(parameters.NationValue(NationParameter::ColumnOfMarchFire, nation));
      }
    }
    return elements;
  }

  // The men of an element who can fire: all of a 2-rank line, half of a
  // 4-rank line, two thirds of a 3-rank line.
  static double FiringRanks(const MapUnit& unit, double men) {
    if (unit.item->IsTwoRankLine()) return men;
    if (unit.item->IsFourRankLine()) return men / 2;
    return 2 * men / 3;
  }

  // Cuts the unit into as many elements as the front has units, so it can be laid in fine steps.
  // If 800 troopers fill a front of 100, then 400 men make elements of 4 men, each about half a
  // unit wide.
  Elements MountedElements(const MapUnit& unit) const {
    const double troopers = static_cast<double>(parameters.Value(IntParameter::MaxStacking)) /
                            Divisor(parameters.Value(IntParameter::CavalryFactor));
    const double menPerFrontUnit = std::max(troopers / front, 1.0);
    const double perElement = static_cast<double>(unit.strength) / front;
    Elements elements;
    elements.count = front;
    elements.frontage = (perElement + kNudge) / menPerFrontUnit;
    if (unit.Has2(UnitFlags2::OpenOrder)) elements.frontage *= 2;
    const Weapon* weapon = unit.item->GetWeapon();
    // Mounted men without a weapon that fires from horseback still take front but add no weight.
    elements.weight = weapon && weapon->HasFlag(kFiresMounted) ? perElement / 2 : 0;
    return elements;
  }

  Elements DismountedElements(const MapUnit& unit) const {
    const int count = std::min(unit.strength, kElementsAtMost);
    // Only three quarters of the unit stand on foot: 400 men put 300 in line. The product is taken
    // in 64 bits so a large strength cannot overflow.
    const int64_t onFoot = 3LL * unit.strength / 4;
    const double menPerFrontUnit =
        static_cast<double>(parameters.Value(IntParameter::ThreeLineInfantry)) / count;
    double x = static_cast<double>(front) / count;
    if (unit.Has2(UnitFlags2::OpenOrder)) x *= 2;
    const double men = static_cast<double>(onFoot) / count + kNudge;
    Elements elements;
    elements.count = count;
    // A table value of 0 gives elements without width, which Build takes in one go instead of
    // dividing by zero.
    elements.frontage = menPerFrontUnit > 0 ? TruncateDecimals(x, 5) * men / menPerFrontUnit : 0;
    elements.weight = men;
    return elements;
  }

  const Forces& game;
  const ParameterData& parameters;
  int column;
  int row;
  int front = kFront;
  double used = 0;
  // 64 bits: every skirmisher of a long stack draws on it.
  int64_t skirmisherBudget = 0;
  const MapUnit* previous = nullptr;
};

}  // namespace

void Count::ComputeFrontLine(int* percents, double* weights, int column, int row,
                             bool& frontNotFull) const {
  // Set before the early return, so an empty or off-map hex reports room to spare.
  frontNotFull = true;
  if (!IsOnMap(column, row) || !units.Contains(column, row)) return;
  FrontBuilder(*this, *parameters, column, row).Build(percents, weights, frontNotFull);
}

// Units are matched by address, so the caller must pass the one held in the stack; a copy is never
// found. At an intact gate the front is not consulted and everyone passes.
bool Count::IsUnitInFront(const MapUnit& unit, int column, int row) const {
  if (IsIntactFortGate(column, row)) return true;
  if (!units.Contains(column, row)) return false;
  int percents[kMaxFrontUnits] = {};
  double weights[kMaxFrontUnits] = {};
  bool notFull = true;
  ComputeFrontLine(percents, weights, column, row, notFull);
  int index = 0;
  for (auto* node = UnitsAt(column, row).first; node && index < kMaxFrontUnits;
       node = node->next, ++index) {
    if (&node->value == &unit) return percents[index] != 0 || weights[index] != 0;
  }
  return false;
}

// Positions count from 1, with 0 for an empty slot. Dropped entries are zeroed in place and not
// closed up, so after the call count gives how many remain, not where the last one lies. True
// means nobody is left.
bool Count::DropUnitsNotInFront(int32_t* positions, int& count, int column, int row) const {
  if (IsIntactFortGate(column, row)) return false;
  int percents[kMaxFrontUnits] = {};
  double weights[kMaxFrontUnits] = {};
  bool notFull = true;
  ComputeFrontLine(percents, weights, column, row, notFull);
  const int selected = count;
  for (int i = 0; i < selected; ++i) {
    const int index = positions[i] - 1;
    // A position past the arrays names no unit the front knows of.
    const bool inFront = index >= 0 && index < kMaxFrontUnits &&
                         (percents[index] != 0 || weights[index] != 0);
    if (inFront || positions[i] == 0) continue;
    positions[i] = 0;
    --count;
  }
  return count == 0;
}

// Adds up, front to back, the shares of units with the target in their arc and returns the
// position, from 1, at which they reach 67. Shares of 40 and 30 give the second unit. 0 means they
// never do, or that there is no front to judge.
int Count::FindUnitFacingTarget(int targetColumn, int targetRow, int column, int row) const {
  if (IsIntactFortGate(column, row) || !units.Contains(column, row)) return 0;
  int percents[kMaxFrontUnits] = {};
  double weights[kMaxFrontUnits] = {};
  bool notFull = true;
  ComputeFrontLine(percents, weights, column, row, notFull);
  int sum = 0;
  int index = 0;
  for (auto* node = UnitsAt(column, row).first; node && index < kMaxFrontUnits;
       node = node->next, ++index) {
    if (percents[index] == 0) continue;
    if (!IsInArc(column, row, node->value.facing, targetColumn, targetRow)) continue;
    sum += percents[index];
    if (sum >= kFacingShareNeeded) return index + 1;
  }
  return 0;
}

// A last position of 0 sets no limit, so the whole stack is counted. Leaders are not counted but
// still take up a position, to stay in step with the numbering above.
int Count::FiringUnitCount(int targetColumn, int targetRow, int column, int row) const {
  if (!units.Contains(column, row)) return 0;
  const int last = FindUnitFacingTarget(targetColumn, targetRow, column, row);
  int firing = 0;
  int position = 1;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next, ++position) {
    if (last != 0 && position > last) break;
    if (!IsLeader(node->value)) ++firing;
  }
  return firing;
}

// --- Ranks ---

bool Count::IsTwoRanksDeep(const MapUnit& unit) const {
  return unit.item && unit.item->IsTwoRankLine() &&
         unit.strength <= parameters->Value(IntParameter::TwoLineInfantry);
}

bool Count::IsStrengthOverTraitLimit(const MapUnit& unit) const {
  if (!unit.item) return false;
  if (unit.item->IsTwoRankLine()) {
    return unit.strength > parameters->Value(IntParameter::TwoLineInfantry);
  }
  return unit.item->IsFourRankLine() &&
         unit.strength <= parameters->Value(IntParameter::FourLineInfantry);
}

// Three ranks is the default for an item that is neither a two-rank nor a four-rank line; men
// beyond one full front double the depth.
bool Count::IsSixRanksDeep(const MapUnit& unit) const {
  return unit.item && !unit.item->IsTwoRankLine() && !unit.item->IsFourRankLine() &&
         unit.strength > parameters->Value(IntParameter::ThreeLineInfantry);
}

bool Count::IsEightRanksDeep(const MapUnit& unit) const {
  return unit.item && unit.item->IsFourRankLine() &&
         unit.strength > parameters->Value(IntParameter::FourLineInfantry);
}

// Picks the limit by arm before line type, so guns are measured against their own value whatever
// ranks the item has.
bool Count::IsLineShortened(const MapUnit& unit) const {
  if (!unit.item) return false;
  IntParameter limit = IntParameter::ThreeLineInfantry;
  if (IsArtillery(unit)) {
    limit = IntParameter::ExtendedLineArtillery;
  } else if (unit.item->IsTwoRankLine()) {
    limit = IntParameter::TwoLineInfantry;
  } else if (unit.item->IsFourRankLine()) {
    limit = IntParameter::FourLineInfantry;
  }
  return unit.strength > parameters->Value(limit);
}

// For cavalry, travel mode means being in the saddle; this picks between the mounted and
// dismounted elements above.
bool Count::IsMountedCavalry(const MapUnit& unit) {
  return IsCavalry(unit) && unit.IsInTravelMode();
}
