/*
 * Supplies the answers used when no computer opponent is at work, and the upkeep of units between
 * phases. AdvancePhaseState drives that upkeep: it first asks whether the battle can go on, then
 * advances the phase, and last clears the flags and movement that the new phase starts without.
 * The remaining methods look up or change units in one hex, and those taking a column and row
 * mostly treat a place off the map as empty.
 */
#include "Units/Units/Units.h"

#include <climits>

#include "Units/Changes/UnitKinds.h"
#include "Units/Forces/RandomDraws.h"

using namespace unit_kinds;

namespace {

bool IsSide(int side) { return side == 0 || side == 1; }

int UnitSide(const MapUnit& unit) { return unit.item ? NationSide(unit.item->nation) : -1; }

// The first unit of the kind, and the n-th non-leader; for const and
// changeable stacks alike.
template <class Stack>
auto FirstOfKind(Stack& stack, int kind) -> decltype(&stack.first->value) {
  for (auto* node = stack.first; node; node = node->next) {
    if (KindOf(node->value) == kind) return &node->value;
  }
  return nullptr;
}

// Counts from 1, so an n of 0 or less finds nothing. Supply units are counted; only leaders are
// passed over. The return type follows the constness of the stack.
template <class Stack>
auto NthNonLeader(Stack& stack, int n) -> decltype(&stack.first->value) {
  int counted = 0;
  for (auto* node = stack.first; node; node = node->next) {
    if (IsLeader(node->value)) continue;
    if (++counted == n) return &node->value;
  }
  return nullptr;
}

}  // namespace

// Without a computer opponent no enemy is known: every threat and distance
// answers as if the enemy were infinitely far away.

Units::Units() = default;

Units::~Units() = default;

void Units::RebuildAIMaps() {}

int Units::GetAIStepLimit() const { return 0; }

int Units::GetCavalryThreat(int /*column*/, int /*row*/) const { return INT_MAX; }

int Units::GetInfantryThreat(int /*column*/, int /*row*/) const { return INT_MAX; }

int Units::GetArtilleryThreat(int /*column*/, int /*row*/) const { return INT_MAX; }

int Units::GetNonSkirmisherThreat(int /*column*/, int /*row*/) const { return INT_MAX; }

// Answers true for any two hexes without looking at the terrain.
bool Units::IsInLineOfSight(int /*fromColumn*/, int /*fromRow*/, int /*toColumn*/, int /*toRow*/) {
  return true;
}

bool Units::IsStrengthOverTraitLimit(const MapUnit& /*unit*/) const { return false; }

int Units::GetEnemyDistance(int /*column*/, int /*row*/) const { return INT_MAX; }

int Units::GetCavalryDistance(int /*column*/, int /*row*/) const { return INT_MAX; }

int Units::GetInfantryDistance(int /*column*/, int /*row*/) const { return INT_MAX; }

int Units::GetArtilleryDistance(int /*column*/, int /*row*/) const { return INT_MAX; }

int Units::GetNearestCombatDistance(int /*column*/, int /*row*/) const { return INT_MAX; }

// Each round steps the loss by one while a fresh draw stays below the bias,
// so the loop ends at the latest when the loss reaches 0 or the cap. The
// draws come from a generator seeded with the combat draw's seed word: every
// player steps alike, and unlike the twister (which answers the same number
// for the same seed) each round draws anew.
void Units::ApplyLossBias(int32_t& loss, int32_t cap, int sideFlag) const {
  if (advantage == 0) return;
  // A positive advantage lowers the losses of sideFlag 0 and raises the others; a negative one
  // lowers those of sideFlag 1. With an advantage of 20, a sideFlag of 0 and a loss of 5, draws of
  // 0.10, 0.15 and 0.30 give two steps and a loss of 3.
  const bool lower = (advantage > 0 && sideFlag == 0) || (advantage < 0 && sideFlag == 1);
  const double fraction = LossBiasFraction();
  RandomSC draws(ProgramRandomMTW().seed);
  // The 64-bit difference cannot overflow. A loss already at or above the cap gives no upward
  // steps and stays as it is.
  const int64_t steps = lower ? int64_t{loss} : int64_t{cap} - loss;
  for (int64_t step = 0; step < steps && fraction > draws.Draw(); ++step) {
    loss += lower ? -1 : 1;
  }
}

// The size of the advantage as a fraction: both -30 and 30 give 0.3. The conversion to double
// comes before the sign change, so even the lowest integer can be negated.
double Units::LossBiasFraction() const {
  return (advantage < 0 ? -static_cast<double>(advantage) : advantage) / 100.0;
}

// False means that the battle is over or that Advance refused, and no flags are touched then. The
// phase and side read below Advance are the new ones.
bool Units::AdvancePhaseState(int32_t firstSide, int32_t turnMinutes) {
  if (!CanBattleContinue()) return false;
  if (!Advance(firstSide, turnMinutes, (optionalRules & kRulePhaseNames) != 0,
               (optionalRules & kRuleMarkMelee) != 0)) {
    return false;
  }
  if (phase == MovementPhase || phase == OffensiveFirePhase) ClearFlagAll(UnitFlags::HasMeleed);
  // Entering the melee phase keeps the HasFired and Acted flags and the movement spent.
  if (phase == MeleePhase) return true;
  ClearFlagForSide(UnitFlags::HasFired, side);
  ClearFlagForSide(UnitFlags::Acted, OtherSide(side));
  // ClearFlagForSide goes by the unit's own nation, so units in this side's hexes that count as
  // capturable need a pass of their own.
  ReleaseCapturableFired(side);
  if (phase == MovementPhase) ResetMovement();
  return true;
}

// Units still to arrive count as present: those of the schedule and the
// arrived groups that wait to be placed.
bool Units::CanBattleContinue() const {
  bool present[2] = {false, false};
  bool claim[2] = {false, false};
  objectives.ForEach([&](int, int, const Objective& objective) {
    const int ownerSide = objective.owner < 0 ? -1 : NationSide(objective.owner);
    if (!IsSide(ownerSide)) return;
    if (objective.type == kHiddenObjective) {
      claim[ownerSide] = true;
    } else if (objective.ValueForTurn(turn) > 0) {
      claim[OtherSide(ownerSide)] = true;
    }
  });
  // With no claim on either side the objectives cannot end the battle.
  if (!claim[0] && !claim[1]) return true;
  // Both sides found on the map: the rest of it cannot change the answer.
  for (int column = 0; column < columns && !(present[0] && present[1]); ++column) {
    for (int row = 0; row < rows; ++row) {
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        const int unitSide = UnitSide(node->value);
        if (IsSide(unitSide)) present[unitSide] = true;
      }
    }
  }
  // Groups whose side is neither 0 nor 1 are ignored, which also keeps the index inside the array.
  auto markPresent = [&present](int groupSide) {
    if (IsSide(groupSide)) present[groupSide] = true;
  };
  for (auto* node = reinforcements.first; node; node = node->next) {
    markPresent(node->value.group.Side());
  }
  for (const auto& groups : arrived) {
    for (auto* node = groups.first; node; node = node->next) markPresent(node->value.Side());
  }
  return (present[0] && claim[0]) || (present[1] && claim[1]);
}

// Hexes are chosen by the side that holds them, and a unit loses HasFired only if CapturingNation
// names a nation for it.
void Units::ReleaseCapturableFired(int forSide) {
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!IsHexOfSide(column, row, forSide)) continue;
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        if (CapturingNation(column, row, node->value) != -1) {
          node->value.flags &= ~uint32_t{UnitFlags::HasFired};
        }
      }
    }
  }
}

void Units::ResetMovement() {
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
        MapUnit& unit = node->value;
        // Spent movement is the evidence that the unit acted, so it is turned into a flag before
        // being set to zero. This covers the units of both sides.
        if (unit.movementSpent != 0) unit.flags |= UnitFlags::ActedThisTurn;
        unit.movementSpent = 0;
        unit.flags2 &= ~uint32_t{UnitFlags2::Moved | UnitFlags2::Retreated};
      }
    }
  }
}

MapUnit* Units::FindUnitOfKind(int column, int row, int kind) {
  return IsOnMap(column, row) ? FirstOfKind(UnitsAt(column, row), kind) : nullptr;
}

const MapUnit* Units::FindUnitOfKind(int column, int row, int kind) const {
  return IsOnMap(column, row) ? FirstOfKind(UnitsAt(column, row), kind) : nullptr;
}

bool Units::HasLeader(int column, int row) const {
  return FindUnitOfKind(column, row, kLeaderKind) != nullptr;
}

bool Units::HasSupply(int column, int row) const {
  return FindUnitOfKind(column, row, kSupplyKind) != nullptr;
}

// With onlyNonSkirmishers false, skirmisher parts of the infantry count as well.
bool Units::HasInfantryNotSkirmish(int column, int row, bool onlyNonSkirmishers) const {
  if (!IsOnMap(column, row)) return false;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (IsInfantry(unit) && !(onlyNonSkirmishers && IsSkirmisherPart(unit))) return true;
  }
  return false;
}

bool Units::BridgeCarries(int column, int row, int32_t strength) const {
  if (!IsOnMap(column, row)) return false;
  const BridgeRecord& bridge = bridges.At(column, row);
  // The limit is inclusive: a bridge of strength 500 carries 500 but not 501. A hex whose bridge
  // record has no valid sides carries nothing.
  return bridge.sides.IsValid() && bridge.strength >= strength;
}

void Units::ClearFlagInHex(int column, int row, uint32_t bits) {
  if (!IsOnMap(column, row)) return;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    node->value.flags &= ~bits;
  }
}

// Despite the name, forSide is compared with the unit's side, not with its nation. A unit without
// an item has side -1.
void Units::ClearFlagForNation(int column, int row, uint32_t bits, int forSide) {
  if (!IsOnMap(column, row)) return;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    if (UnitSide(node->value) == forSide) node->value.flags &= ~bits;
  }
}

void Units::ClearFlagAll(uint32_t bits) {
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) ClearFlagInHex(column, row, bits);
  }
}

void Units::ClearFlagForSide(uint32_t bits, int forSide) {
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) ClearFlagForNation(column, row, bits, forSide);
  }
}

MapUnit* Units::GetNthNonLeader(int column, int row, int n) {
  return IsOnMap(column, row) ? NthNonLeader(UnitsAt(column, row), n) : nullptr;
}

const MapUnit* Units::GetNthNonLeader(int column, int row, int n) const {
  return IsOnMap(column, row) ? NthNonLeader(UnitsAt(column, row), n) : nullptr;
}

// Only the first supply unit in the stack pays, and a shortfall is not passed on to another.
void Units::DrawFromSupplyWagon(int32_t amount, int exemptColumn, int exemptRow, int column,
                                int row) {
  if (!IsOnMap(column, row)) return;
  Stack& stack = UnitsAt(column, row);
  for (auto* node = stack.first; node; node = node->next) {
    if (!IsSupply(node->value)) continue;
    node->value.strength -= amount;
    const bool exempt = column == exemptColumn && row == exemptRow;
    // A used-up wagon leaves the stack, except in the exempt hex, where it stays with a strength
    // of 0 or below. The return that follows matters, because the loop could not step on from a
    // removed node.
    if (node->value.strength <= 0 && !exempt) stack.Remove(node);
    return;
  }
}

// A hidden objective shows when HasFogOfWar is false for its owner's side, or when the opposing
// side holds the hex.
bool Units::IsObjectiveVisible(const Objective& objective, int column, int row) const {
  if (objective.type == kNoObjectiveType) return false;
  if (objective.type != kHiddenObjective) return true;
  const int ownerSide = NationSide(objective.owner);
  return !HasFogOfWar(ownerSide) || GetHexSide(column, row, false) == OtherSide(ownerSide);
}
