// Sums, counts and tests over the units of one hex, and the unit tests the
// selection forms share. The map labels, stacking, fire and the computer
// opponent ask them; none changes anything.

#include <vector>

#include "Base/HexGeometry.h"
#include "Base/Title.h"
#include "Units/Count/Count.h"
#include "Units/Count/CountSupport.h"
#include "Units/Count/StackSums.h"

using namespace unit_kinds;
using namespace stack_sums;

namespace {

// A gun is worth this many men when a hex's manpower is counted.
constexpr int kMenPerGun = 50;
// Weapon type letters the siege rules single out.
constexpr char kLetterN = 'N';
constexpr char kLetterV = 'V';

bool IsUncrewed(const MapUnit& unit) { return unit.Has(UnitFlags::Uncrewed); }
bool IsInTower(const MapUnit& unit) { return unit.Has2(UnitFlags2::InSiegeTower); }

// A label shows a unit's strength to its leading digit: 7 men as 1, 45 as
// 40, 380 as 300, 1234 as 1000.
int RoundedLabelStrength(int strength) {
  // Everything below 10 becomes 1, zero included, so a unit that passes the caller's test adds at
  // least 1 to the label.
  if (strength < 10) return 1;
  if (strength < 100) return strength / 10 * 10;
  if (strength < 1000) return strength / 100 * 100;
  // From 1000 up whole thousands are kept rather than the leading digit: 12345 becomes 12000.
  return strength / 1000 * 1000;
}

}  // namespace

// A hex off the map yields one shared empty stack, so the queries below can walk the result
// without a bounds check of their own.
const Forces::Stack& Count::HexUnits(int column, int row) const {
  static const Stack noUnits;
  return units.Contains(column, row) ? UnitsAt(column, row) : noUnits;
}

// The weight of one counter. A unit without an item, or a leader, weighs 0; cavalry and artillery
// take their weights from the parameters, and whatever is left weighs 1. Strength plays no part.
int Count::CounterValue(const MapUnit& unit) const {
  if (!unit.item || IsLeader(unit)) return 0;
  if (IsCavalry(unit)) return parameters->Value(IntParameter::CavalryCounterWeight);
  if (IsArtillery(unit)) return parameters->Value(IntParameter::ArtilleryCounterWeight);
  return 1;
}

// Splits the hex with HexWallCounterValue: each unit is counted by one of the two and gives 0 in
// the other, so their sum is the value of the whole hex. With one infantry unit on the wall and
// two below, this gives 2 and the other 1.
int Count::HexCounterValue(int column, int row) const {
  return SumUnits(HexUnits(column, row),
                  [this](const MapUnit& unit) { return IsOnWall(unit) ? 0 : CounterValue(unit); });
}

int Count::HexWallCounterValue(int column, int row) const {
  return SumUnits(HexUnits(column, row),
                  [this](const MapUnit& unit) { return IsOnWall(unit) ? CounterValue(unit) : 0; });
}

// Weighs the units of the holding side below the wall. The holder is looked up once, before the
// walk; units of another side, on the wall or in a siege tower add 0.
int Count::HexStackingPoints(int column, int row) const {
  const int holder = GetHexSide(column, row, false);
  return SumUnits(HexUnits(column, row), [&](const MapUnit& unit) {
    const bool counts = count_support::SideOf(unit) == holder && !IsOnWall(unit) && !IsInTower(unit);
    return counts ? WeightedStrength(unit) : 0;
  });
}

// The wall's own holder is asked for with true, where HexStackingPoints passes false. There is no
// tower test here: being on the wall is enough.
int Count::HexWallStackingPoints(int column, int row) const {
  const int holder = GetHexSide(column, row, true);
  return SumUnits(HexUnits(column, row), [&](const MapUnit& unit) {
    const bool counts = count_support::SideOf(unit) == holder && IsOnWall(unit);
    return counts ? WeightedStrength(unit) : 0;
  });
}

int Count::CountShips(int column, int row) const {
  return CountUnits(HexUnits(column, row), IsShip);
}

// Counts units, not men. Leaders, routed units, uncrewed units and detached skirmisher parts are
// left out, as are units without an item.
int Count::CountSteadyUnits(int column, int row) const {
  return CountUnits(HexUnits(column, row), [](const MapUnit& unit) {
    return unit.item && !IsLeader(unit) && !IsRouted(unit) && !IsUncrewed(unit) &&
           !IsSkirmisherPart(unit);
  });
}

// The flag picks one of two separate groups of combat units: the artillery, or all the others.
// Guns are returned as guns, not turned into men as in HexManpower.
int Count::HexStrengthOfKind(int column, int row, bool artillery) const {
  return SumUnits(HexUnits(column, row), [artillery](const MapUnit& unit) {
    return IsCombat(unit) && IsArtillery(unit) == artillery ? unit.strength : 0;
  });
}

// outLimbered is written only when artillery is asked for, and then only to true, so the caller
// must set it to false beforehand.
int Count::RoundedHexStrength(int column, int row, bool& outLimbered, bool artillery) const {
  const Stack& stack = HexUnits(column, row);
  if (!artillery) {
    return SumUnits(stack, [](const MapUnit& unit) {
      // Rounding is done for each unit before adding: units of 45 and 38 show 40 + 30 = 70, not 83
      // rounded to 80.
      return IsCombat(unit) && !IsArtillery(unit) ? RoundedLabelStrength(unit.strength) : 0;
    });
  }
  return SumUnits(stack, [&outLimbered](const MapUnit& unit) {
    if (!IsArtillery(unit)) return 0;
    // Guns in travel mode add nothing to the total; they are reported through the flag alone.
    if (unit.IsInTravelMode()) {
      outLimbered = true;
      return 0;
    }
    // The returns of this lambda must deduce to one type, and the literal 0 is an int, hence the
    // cast. Guns are summed exactly, without label rounding.
    return static_cast<int>(unit.strength);
  });
}

// Twenty guns count as 1000 men. The product is formed in 64 bits so that a large strength cannot
// overflow before it is summed, and uncrewed units add nothing.
int Count::HexManpower(int column, int row) const {
  return SumUnits(HexUnits(column, row), [](const MapUnit& unit) -> int64_t {
    if (!IsCombat(unit) || IsUncrewed(unit)) return 0;
    return IsArtillery(unit) ? int64_t{unit.strength} * kMenPerGun : unit.strength;
  });
}

int Count::HexFootStrength(int column, int row) const {
  const Stack& stack = HexUnits(column, row);
  const int infantry =
      SumUnits(stack, [](const MapUnit& unit) { return IsInfantry(unit) ? unit.strength : 0; });
  const int dismounted = SumUnits(stack, [](const MapUnit& unit) {
    return IsCavalry(unit) && !Count::IsMountedCavalry(unit) ? unit.strength : 0;
  });
  // Dismounted cavalry counts three quarters. The fraction is dropped once for the whole hex,
  // after multiplying: 300 infantry and 101 dismounted give 300 + 303 / 4 = 375.
  return ClampToInt(int64_t{infantry} + int64_t{dismounted} * 3 / 4);
}

int Count::HexSkirmisherStrength(int column, int row) const {
  return SumUnits(HexUnits(column, row),
                  [](const MapUnit& unit) { return IsSkirmisherPart(unit) ? unit.strength : 0; });
}

// Dismounted cavalry is left out here and counted by HexFootStrength instead. Disordered units are
// included on request.
int Count::HexMountedCavalryStrength(int column, int row, bool withDisordered) const {
  return SumUnits(HexUnits(column, row), [withDisordered](const MapUnit& unit) {
    const bool counts = Count::IsMountedCavalry(unit) && (withDisordered || !IsDisordered(unit));
    return counts ? unit.strength : 0;
  });
}

// Adds up the units that carry the fired flag, except those whose item may move after firing. Guns
// are multiplied by the artillery factor, read once before the walk: with a factor of 40, 6 guns
// count as 240.
int Count::FiredStrength(int column, int row, bool withSkirmishers) const {
  const int gunFactor =
      parameters->Value(IntParameter::ArtilleryFactor);
  return SumUnits(HexUnits(column, row), [&](const MapUnit& unit) -> int64_t {
    if (!unit.item || !unit.Has(UnitFlags::HasFired)) return 0;
    if (unit.item->HasFlag(kMoveAfterFiring)) return 0;
    if (IsSkirmisherPart(unit) && !withSkirmishers) return 0;
    return IsArtillery(unit) ? int64_t{unit.strength} * gunFactor : unit.strength;
  });
}

bool Count::HexHasShip(int column, int row) const {
  return AnyUnit(HexUnits(column, row), IsShip);
}

bool Count::HexHasShallowShip(int column, int row) const {
  return AnyUnit(HexUnits(column, row), IsShallowShip);
}

bool Count::IsShallowShip(const MapUnit& unit) { return KindOf(unit) == kShallowShipKind; }

bool Count::IsWaterborne(const MapUnit& unit) {
  if (IsShip(unit)) return true;
  // The afloat flag alone is not enough: the unit must be in travel mode as well, and leaders do
  // not qualify.
  return unit.item && !IsLeader(unit) && unit.Has(UnitFlags::Afloat) && unit.IsInTravelMode();
}

bool Count::IsInfantryInColumn(const MapUnit& unit) {
  return IsInfantry(unit) && !IsRouted(unit) && !IsSkirmisherPart(unit) && unit.IsInTravelMode();
}

// Travel mode separates a line from a column, so no infantry unit passes both this test and
// IsInfantryInColumn. Cavalry is accepted too, and skirmisher parts are not excluded here.
bool Count::IsLineUnit(const MapUnit& unit, bool excludeBlock) {
  if (!(IsInfantry(unit) || IsCavalry(unit)) || IsRouted(unit)) return false;
  if (unit.IsInTravelMode()) return false;
  return !(excludeBlock && IsInBlock(unit));
}

// Tells whether a unit with the Acted flag stands in the hex, not which one. Without an
// organisation any such unit will do; otherwise its item must be found below that organisation.
bool Count::FindLossFlaggedUnit(int column, int row, const Item* organisation) const {
  return AnyUnit(HexUnits(column, row), [organisation](const MapUnit& unit) {
    if (!unit.Has(UnitFlags::Acted)) return false;
    if (!organisation) return true;
    // The path is scratch space; just the success of BuildPathTo matters.
    std::vector<int> path;
    return unit.item && organisation->BuildPathTo(unit.item, path);
  });
}

bool Count::HexHasFireRange(int column, int row) const {
  return AnyUnit(HexUnits(column, row),
                 [this](const MapUnit& unit) { return IsCombat(unit) && HasFireRange(unit); });
}

// This is not the opposite of HexHasFireRange: both are false for an empty hex. One unit with a
// fire range settles the answer as false, even if it is no combat unit.
bool Count::HexLacksFireRange(int column, int row) const {
  const Stack& stack = HexUnits(column, row);
  if (AnyUnit(stack, [this](const MapUnit& unit) { return HasFireRange(unit); })) return false;
  return AnyUnit(stack,
                 [this](const MapUnit& unit) { return IsCombat(unit) && HasNoFireRange(unit); });
}

bool Count::IsLetterNWeapon(const MapUnit& unit) { return HasSiegeWeaponLetter(unit, kLetterN); }
bool Count::IsLetterVWeapon(const MapUnit& unit) { return HasSiegeWeaponLetter(unit, kLetterV); }

bool Count::HexHasLetterNWeapon(int column, int row) const {
  // The title type is tested first, so in other titles this and the two queries below answer false
  // without walking the stack.
  return IsSiegeTitleType() && AnyUnit(HexUnits(column, row), IsLetterNWeapon);
}

bool Count::HexHasLadderReady(int column, int row) const {
  return IsSiegeTitleType() &&
         AnyUnit(HexUnits(column, row),
                 [](const MapUnit& unit) { return unit.Has2(UnitFlags2::LadderReady); });
}

bool Count::HexHasSapper(int column, int row) const {
  return IsSiegeTitleType() &&
         AnyUnit(HexUnits(column, row),
                 [](const MapUnit& unit) { return unit.item && unit.item->IsSapper(); });
}

bool Count::HexHasOrgLevel(int column, int row, int level, bool orHigher) const {
  return AnyUnit(HexUnits(column, row), [level, orHigher](const MapUnit& unit) {
    const Item* organisation = unit.item ? unit.Organisation() : nullptr;
    if (!organisation) return false;
    const int unitLevel = organisation->Kind();
    // A smaller number is a higher level: asked for level 3 or higher, organisations of kind 1, 2
    // and 3 all match.
    return orHigher ? unitLevel <= level : unitLevel == level;
  });
}

bool Count::HexHoldsItemOf(int column, int row, const MapUnit& unit) const {
  // Without this test a unit with no item would match any other unit with no item, since null
  // equals null.
  if (!unit.item) return false;
  return AnyUnit(HexUnits(column, row), [&unit](const MapUnit& other) {
    // A skirmisher part shares its parent's item, so it is skipped; otherwise a detached part
    // would find itself and count as its own parent.
    return other.item == unit.item && !IsSkirmisherPart(other);
  });
}

// Searches the map column by column and stops at the first hex holding the parent, so a call can
// cost a walk over the whole map.
int Count::DistanceToParentUnit(const MapUnit& unit, int column, int row) const {
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      if (HexHoldsItemOf(c, r, unit)) return HexDistance(column, row, c, r);
    }
  }
  // A parent that is nowhere on the map gives 0, the same as one in the hex itself, so
  // IsSkirmisherNearParent then accepts the position.
  return 0;
}

bool Count::IsSkirmisherNearParent(const MapUnit& unit, int column, int row) const {
  // Light troops, guards and born skirmishers range freely from their
  // parent: the one rule for moving, undisorder and rally alike.
  constexpr int kMaxParentDistance = 3;
  // The rule binds detached parts alone; whole units pass. The cheap tests come before the map
  // search below.
  if (!IsSkirmisherPart(unit) || !unit.item) return true;
  if (unit.item->IsLight() || unit.item->IsGuard() || unit.item->IsSkirmisher()) return true;
  return DistanceToParentUnit(unit, column, row) <= kMaxParentDistance;
}

// Two separate rules: a skirmisher part is judged by its distance alone, whatever the terrain, and
// any other unit fails only as mounted cavalry in rough terrain.
bool Count::IsValidDetachedPosition(const MapUnit& unit, int column, int row) const {
  if (IsSkirmisherPart(unit)) return IsSkirmisherNearParent(unit, column, row);
  return !(Count::IsMountedCavalry(unit) && IsRoughTerrain(column, row, false, true));
}
