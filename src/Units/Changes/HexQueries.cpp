// Questions about the units of one hex, and the lookups of single units the
// rules need. A hex off the map holds nothing; each "every unit" question
// is false for an empty hex unless its declaration says otherwise.

#include "Base/Title.h"
#include "Units/Changes/Changes.h"
#include "Units/Changes/UnitKinds.h"

using namespace unit_kinds;

namespace {

// Detached units do not hold objectives under this optional rule.
constexpr uint32_t kRuleDetachedHoldNothing = 0x100000;
// Cavalry alone holds objectives in these title types.
constexpr int32_t kFirstCavalryHoldsTitleType = 2;
constexpr int32_t kLastCavalryHoldsTitleType = 4;

// Neither a leader nor a detached skirmisher.
bool IsMainUnit(const MapUnit& unit) { return !IsLeader(unit) && !IsSkirmisherPart(unit); }

bool IsLimbered(const MapUnit& unit) { return IsInTravelFormation(unit); }

}  // namespace

// Off the map this hands out one shared empty stack, so the queries below can walk the result
// without a bounds check of their own.
const Forces::Stack& Changes::StackAt(int column, int row) const {
  static const Stack noUnits;
  return units.Contains(column, row) ? UnitsAt(column, row) : noUnits;
}

bool Changes::IsLeadersOnlyHex(int column, int row) const {
  return EveryUnit(StackAt(column, row), IsLeader);
}

bool Changes::IsAllArtilleryHex(int column, int row) const {
  return EveryUnit(StackAt(column, row), IsArtillery);
}

// Leaders and detached skirmishers are passed over, not required to be absent, so a hex holding
// nothing but them also answers true.
bool Changes::IsArtilleryStack(int column, int row) const {
  return EveryUnit(StackAt(column, row),
                   [](const MapUnit& unit) { return !IsMainUnit(unit) || IsArtillery(unit); });
}

bool Changes::AreAllArtilleryOrSkirmish(int column, int row) const {
  return EveryUnit(StackAt(column, row), [](const MapUnit& unit) {
    return !IsMainUnit(unit) || IsSupply(unit) || IsArtillery(unit);
  });
}

bool Changes::IsSupplyOrArtilleryOnlyHex(int column, int row) const {
  return EveryUnit(StackAt(column, row),
                   [](const MapUnit& unit) { return IsSupply(unit) || IsArtillery(unit); });
}

// Leaders are let through, so a hex with leaders and no supply at all still answers true.
bool Changes::AreAllSupply(int column, int row) const {
  return EveryUnit(StackAt(column, row),
                   [](const MapUnit& unit) { return IsLeader(unit) || IsSupply(unit); });
}

bool Changes::AreAllInBlock(int column, int row) const {
  return EveryUnit(StackAt(column, row),
                   [](const MapUnit& unit) { return IsLeader(unit) || IsInBlock(unit); });
}

bool Changes::AreAllSkirmishers(int column, int row) const {
  return EveryUnit(StackAt(column, row),
                   [](const MapUnit& unit) { return IsLeader(unit) || IsSkirmisherPart(unit); });
}

// Leaders and supply do not count as fighting units here. Any other unit that is not a detached
// skirmisher makes the answer false.
bool Changes::IsSkirmisherOnlyHex(int column, int row) const {
  const Stack& stack = StackAt(column, row);
  // This test is used twice: first to excuse the units that do not fight, then to see whether a
  // fighting unit is present at all. The chateau exception applies just in that second case, so
  // leaders or supply alone in a chateau still answer true.
  const auto isFighting = [](const MapUnit& unit) { return !IsLeader(unit) && !IsSupply(unit); };
  if (!EveryUnit(stack, [&isFighting](const MapUnit& unit) {
        return !isFighting(unit) || IsSkirmisherPart(unit);
      })) {
    return false;
  }
  // Skirmishers cannot hold a chateau on their own.
  return !AnyUnit(stack, isFighting) || Terrain(column, row) != TerrainChateau;
}

bool Changes::AreAllInOpenOrder(int column, int row) const {
  return EveryUnit(StackAt(column, row), [](const MapUnit& unit) {
    return !IsMainUnit(unit) || unit.Has2(UnitFlags2::OpenOrder);
  });
}

bool Changes::AreAllOnWall(int column, int row) const {
  return EveryUnit(StackAt(column, row), IsOnWall);
}

// This is not the opposite of AreAllOnWall: a hex with some units on the wall and some on the
// ground answers false to both, and so does an empty hex.
bool Changes::IsNoneOnWall(int column, int row) const {
  return EveryUnit(StackAt(column, row), [](const MapUnit& unit) { return !IsOnWall(unit); });
}

bool Changes::AreAllUncrewed(int column, int row) const {
  return EveryUnit(StackAt(column, row),
                   [](const MapUnit& unit) { return unit.Has(UnitFlags::Uncrewed); });
}

bool Changes::HasNoArtillerySkirmisherOrRouted(int column, int row) const {
  return EveryUnit(StackAt(column, row), [](const MapUnit& unit) {
    return !IsArtillery(unit) && !IsSkirmisherPart(unit) && !IsRouted(unit);
  });
}

// At least one unit must be in block. Artillery and units that are not combat units neither help
// nor spoil the answer; any other combat unit outside a block spoils it unless it is a detached
// skirmisher.
bool Changes::IsBlockWithSkirmishersOnly(int column, int row) const {
  const Stack& stack = StackAt(column, row);
  return AnyUnit(stack, IsInBlock) && !AnyUnit(stack, [](const MapUnit& unit) {
    return IsCombat(unit) && !IsArtillery(unit) && !IsInBlock(unit) && !IsSkirmisherPart(unit);
  });
}

// Works like IsBlockWithSkirmishersOnly, but mounted cavalry is accepted both as the unit that
// must be present and as one that may stand beside it.
bool Changes::IsBlockOrMountedWithSkirmishersOnly(int column, int row) const {
  const Stack& stack = StackAt(column, row);
  const auto isBlockOrMounted = [](const MapUnit& unit) {
    return IsInBlock(unit) || IsMountedCavalry(unit);
  };
  return AnyUnit(stack, isBlockOrMounted) && !AnyUnit(stack, [&](const MapUnit& unit) {
    return IsCombat(unit) && !IsArtillery(unit) && !isBlockOrMounted(unit) &&
           !IsSkirmisherPart(unit);
  });
}

// Unlike the two queries above, this one makes no exception for detached skirmishers: a skirmisher
// that is not itself mounted cavalry or artillery makes the answer false.
bool Changes::IsMountedCavalryWithGunsOnly(int column, int row) const {
  const Stack& stack = StackAt(column, row);
  return AnyUnit(stack, IsMountedCavalry) && !AnyUnit(stack, [](const MapUnit& unit) {
    return IsCombat(unit) && !IsMountedCavalry(unit) && !IsArtillery(unit);
  });
}

bool Changes::HasMountedCavalry(int column, int row) const {
  return AnyUnit(StackAt(column, row), IsMountedCavalry);
}

bool Changes::HasInfantryInLine(int column, int row) const {
  return AnyUnit(StackAt(column, row), [](const MapUnit& unit) {
    // Infantry has two ways of not being in line, marching and block, while cavalry has just the
    // one. Cavalry that is not marching counts, in agreement with ClassifyCavalry, which puts it
    // in line on foot.
    if (IsInfantry(unit)) return !IsMarching(unit) && !IsInBlock(unit);
    return IsCavalry(unit) && !IsMarching(unit);
  });
}

bool Changes::HasSkirmisher(int column, int row) const {
  return AnyUnit(StackAt(column, row), IsSkirmisherPart);
}

// The two conditions are met by different kinds of unit, so a detached cavalry squadron cannot
// supply the skirmisher half of the answer.
bool Changes::HasSkirmisherAndMountedCavalry(int column, int row) const {
  const Stack& stack = StackAt(column, row);
  return AnyUnit(stack, [](const MapUnit& unit) {
           return IsInfantry(unit) && IsSkirmisherPart(unit);
         }) &&
         AnyUnit(stack, IsMountedCavalry);
}

bool Changes::HasDeployedArtillery(int column, int row) const {
  return AnyUnit(StackAt(column, row), [](const MapUnit& unit) {
    // Guns have to pass all of these tests on the same unit; limbered, uncrewed or marching guns
    // do not make a hex count as having deployed artillery.
    return IsArtillery(unit) && !IsLimbered(unit) && !unit.Has(UnitFlags::Uncrewed) &&
           !IsInColumnOfMarch(unit);
  });
}

// The side is compared through the nation of the unit's item, so the item must be set on the
// artillery in the hex. With limberedToo false, guns in travel formation are passed over.
bool Changes::HasArtilleryOfNation(int column, int row, int side, bool limberedToo) const {
  return AnyUnit(StackAt(column, row), [side, limberedToo](const MapUnit& unit) {
    return IsArtillery(unit) && NationSide(unit.item->nation) == side &&
           (limberedToo || !IsLimbered(unit));
  });
}

bool Changes::HasTransientMark(int column, int row) const {
  return AnyUnit(StackAt(column, row),
                 [](const MapUnit& unit) { return unit.Has(UnitFlags::CommittedToMelee); });
}

// --- The formation-mixing rule ---

FormationClasses Changes::ClassifyUnitFormation(const MapUnit& unit, int limit) const {
  FormationClasses classes;
  // The running strength starts at zero, so a skirmisher is judged on its own strength alone. With
  // limit 800, a part of 60 does not count as Foot here, though two such parts in one selection
  // would.
  int32_t skirmishers = 0;
  ClassifyFormation(unit, limit, skirmishers, classes);
  return classes;
}

FormationClasses Changes::ClassifyHexFormations(int column, int row, int limit) const {
  FormationClasses classes;
  // One total runs through both wall levels, but the unit that takes it past the threshold marks
  // just its own level. With limit 800, a part of 70 on the ground followed by one of 50 on the
  // wall makes 120 and sets Foot on the wall alone.
  int32_t skirmishers = 0;
  for (const StackNode* node = StackAt(column, row).first; node; node = node->next) {
    ClassifyFormation(node->value, limit, skirmishers, classes);
  }
  return classes;
}

FormationClasses Changes::ClassifySelectionFormations(const UnitSelection& selection,
                                                      int limit) const {
  FormationClasses classes;
  int32_t skirmishers = 0;
  for (const StackNode* node : Selected(selection)) {
    ClassifyFormation(node->value, limit, skirmishers, classes);
  }
  return classes;
}

// The limit is passed as 0, so infantry skirmishers in the hex can never cause this conflict.
bool Changes::HexHasFormationConflict(int column, int row) const {
  return HasFormationConflict(ClassifyHexFormations(column, row, 0));
}

// Reports a clash between the unit and the hex's units, not one that already exists among the
// hex's units. The skirmisher strengths of the two sides are totalled separately: with limit 800,
// 60 arriving where 60 stand count as Foot on neither side.
bool Changes::UnitConflictsWithHex(const MapUnit& unit, int column, int row, int limit) const {
  return FormationsConflict(ClassifyUnitFormation(unit, limit),
                            ClassifyHexFormations(column, row, limit));
}

bool Changes::StackConflictsWithHex(const UnitSelection& selection, int column, int row,
                                    int limit) const {
  return FormationsConflict(ClassifySelectionFormations(selection, limit),
                            ClassifyHexFormations(column, row, limit));
}

// --- Holding the hex ---

bool Changes::HasObjectiveHolder(int column, int row) const {
  const bool wallCounts = IsIntactWallOrTower(column, row);
  const bool detachedHoldNothing = (optionalRules & kRuleDetachedHoldNothing) != 0;
  const int32_t title = TitleType();
  const bool cavalryHolds =
      title >= kFirstCavalryHoldsTitleType && title <= kLastCavalryHoldsTitleType;
  return AnyUnit(StackAt(column, row), [&](const MapUnit& unit) {
    // This has to come first: under these title types cavalry holds the hex even when it is
    // routed, detached or on a wall that no longer counts, all of which the tests below would turn
    // away.
    if (cavalryHolds && IsCavalry(unit)) return true;
    if (IsOnWall(unit) && !wallCounts) return false;
    if (IsLeader(unit) || IsRouted(unit) || IsSupply(unit)) return false;
    return !(detachedHoldNothing && unit.Has(UnitFlags::Detached));
  });
}

bool Changes::IsThreatenedByCavalry(int column, int row) const {
  if (!IsOnMap(column, row)) return false;
  const MapHex& hex = Hex(column, row);
  const int32_t enemySide = OtherSide(side);
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor neighbour;
    if (!Neighbour(d, column, row, neighbour)) continue;
    const auto sideHas = [&hex, d](int feature) { return hex.features[feature].Has(d.value); };
    // A creek on the side stops cavalry unless a path, road, pike or railway crosses the same
    // side, or the season is the frozen one. A side without a creek passes at once.
    const bool crossable = !sideHas(FeatureCreek) || sideHas(FeaturePath) ||
                           sideHas(FeatureRoad) || sideHas(FeaturePike) ||
                           sideHas(FeatureRail) || season == kFrozenSeason;
    if (!crossable || HasHighOrGateSide(column, row, d)) continue;
    // HasMountedCavalry does not look at whose cavalry it is, so the side of the neighbouring hex
    // has to be checked along with it.
    if (GetHexSide(neighbour.column, neighbour.row, false) == enemySide &&
        HasMountedCavalry(neighbour.column, neighbour.row)) {
      return true;
    }
  }
  return false;
}

// --- Single units ---

bool Changes::IsAtFullStrength(const StackNode* node, int column, int row) const {
  if (!node || !node->value.item) return false;
  const MapUnit& unit = node->value;
  int64_t strength = unit.strength;
  // A unit in extended line has half its strength in another node, so the halves are added before
  // the comparison. An item of 601 split into 301 and 300 is at full strength; if the other half
  // cannot be found, the answer is false.
  if (unit.Has(UnitFlags::ExtendedLine)) {
    HexCoor otherHex;
    const StackNode* other = FindUnitNear(node, column, row, otherHex);
    if (!other) return false;
    strength += other->value.strength;
  }
  return strength == unit.item->Strength();
}

// Parts detached from a unit share its item, so they are skipped to reach the unit itself.
// ChangeSkirmish relies on this to find the unit a part rejoins, and takes null to mean that it is
// not in this hex.
Forces::StackNode* Changes::FindUnitOfItem(const Item* item, int column, int row) const {
  for (StackNode* node = StackAt(column, row).first; node; node = node->next) {
    if (node->value.item == item && !IsDetachedPart(node->value)) return node;
  }
  return nullptr;
}

// The first formed line from the start of the stack decides. With no such line the result is the
// None direction, which callers have to test with IsValid before using it as a facing.
DirectionSet Changes::LineFacing(int column, int row) const {
  for (const StackNode* node = StackAt(column, row).first; node; node = node->next) {
    if (IsFormedLine(node->value)) return node->value.facing;
  }
  return DirectionSet(DirectionSet::None);
}
