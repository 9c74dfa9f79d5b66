/*
 * Decides how a unit is marked under the current highlight mode: 0 is no mark, 1 and 2 are two
 * different marks. EvaluateHighlight works out fog and phase first, then switches on the mode and
 * hands the organisation, commanded and fire range modes to their own functions. Several modes
 * give 0 under fog so that the mark does not tell the observer more than the map does. The
 * division functions at the end work from an item or its name alone.
 */
#include "view/UnitHighlight.h"

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "Base/Nations.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Parameters/FatigueRules.h"

namespace {

constexpr int kHighFatigueLevel = 2;

// Looks for the unit by address first, then by item, so a copy of a stack entry still finds its
// node. The result is null when neither matches.
const Forces::StackNode* NodeOf(const Control& game, const MapUnit& unit, int column, int row) {
  for (const auto* node = game.UnitsAt(column, row).first; node; node = node->next) {
    if (&node->value == &unit) return node;
  }
  for (const auto* node = game.UnitsAt(column, row).first; node; node = node->next) {
    if (node->value.item == unit.item) return node;
  }
  return nullptr;
}

using unit_kinds::IsLeader;
using unit_kinds::IsSupply;

int OrganisationHighlight(const HighlightState& state, const MapUnit& unit) {
  if (!state.organisation) return 0;
  // Tested before the containment check, so the chosen item gets 2 even where its organisation
  // would earn it 1.
  if (state.item && state.item == unit.item) return 2;
  const Item* organisation = unit.Organisation();
  if (state.organisation->Contains(organisation)) return 1;
  // The commanders of the levels above the organisation: its chain of command.
  if (state.selectedMarker == 0 && IsLeader(unit) && organisation && organisation->Contains(state.organisation) &&
      unit.item->IsCommander()) {
    return 2;
  }
  return 0;
}

int CommandedHighlight(const HighlightState& state, const MapUnit& unit) {
  if (!state.ownOrganisations) return 0;
  const Item* own = FindAssignedOrg(*state.ownOrganisations, unit.Organisation());
  if (!own) return 0;
  const Item* other = state.otherOrganisations ? FindAssignedOrg(*state.otherOrganisations, unit.Organisation()) : nullptr;
  // The more deeply nested assignment wins. If a division is on the own list and one of its
  // brigades on the other, units of that brigade get 0; with the lists swapped they get 1.
  return !other || other->Contains(own) ? 1 : 0;
}

}  // namespace

int EvaluateHighlight(Control& game, const HighlightState& state, const MapUnit& unit, int column, int row) {
  // A unit without an item has no nation to ask about and counts as not under fog.
  const bool fog = unit.item && game.HasFogOfWar(NationSide(unit.item->nation));
  const bool melee = game.phase == MeleePhase;
  const bool noAmmunition = unit.Has(UnitFlags::Uncrewed | UnitFlags::OutOfAmmunition);
  switch (state.mode) {
    case kHighlightSpotted:
      return game.IsHexOfSide(column, row, game.side) && game.GetSpotState(column, row) == 1 ? 1 : 0;
    case kHighlightFiredFought:
      if (unit.Has(melee ? UnitFlags::HasMeleed : UnitFlags::HasFired)) return 1;
      return !melee && noAmmunition && !fog ? 2 : 0;
    case kHighlightMoved:
      if (unit.movementSpent != 0) return 1;
      return unit.Has(UnitFlags::Fixed) && game.IsHexOfSide(column, row, game.side) ? 2 : 0;
    case kHighlightRouted:
      if (unit.Has(UnitFlags::Routed)) return 1;
      return unit.Has(UnitFlags::Disordered) && !IsLeader(unit) ? 2 : 0;
    case kHighlightDisordered:
      if (!unit.Has(UnitFlags::Disordered)) return 0;
      if (!IsLeader(unit)) return 1;
      // Only a leader's disorder is withheld under fog; other units have already returned 1.
      return fog ? 0 : 2;
    case kHighlightSupplyWagons:
      return IsSupply(unit) ? 1 : 0;
    case kHighlightNonFullStrength: {
      if (fog || unit.Has(UnitFlags::SkirmisherPart | UnitFlags::DetachedSquadron)) return 0;
      const auto* node = NodeOf(game, unit, column, row);
      // A unit not found in the hex's stack gets no mark, as the strength test needs its node.
      return node && !game.IsAtFullStrength(node, column, row) ? 1 : 0;
    }
    case kHighlightFixed:
      return unit.Has(UnitFlags::Fixed) && !fog ? 1 : 0;
    case kHighlightIsolated:
      return unit.Has(UnitFlags::Isolated) ? 1 : 0;
    case kHighlightMixedStacks:
      return !fog && game.IsMixedWithOtherOrg(unit, column, row) ? 1 : 0;
    case kHighlightOrganisation:
      return OrganisationHighlight(state, unit);
    case kHighlightAmmunition:
      if (fog) return 0;
      if (noAmmunition || (unit.item && unit.item->WeaponId() == 0)) return 1;
      return unit.Has(UnitFlags::LowOnAmmunition) ? 2 : 0;
    case kHighlightFatigued:
      return FatigueLevel(unit.fatigue) == kHighFatigueLevel && !fog ? 1 : 0;
    case kHighlightDetached:
      if (!unit.Has(UnitFlags::Detached) || fog) return 0;
      return IsSupply(unit) ? 2 : 1;
    case kHighlightExtendedLine:
      return unit.Has(UnitFlags::ExtendedLine) ? 1 : 0;
    case kHighlightFireRange:
      return IsInHighlightedFireRange(game, state, column, row) ? 1 : 0;
    case kHighlightCommanded:
      return CommandedHighlight(state, unit);
    case kHighlightLadders:
      return unit.Has2(UnitFlags2::LadderReady) && !fog ? 1 : 0;
    default:
      // Modes without a case of their own, including no highlight at all, mark the units committed
      // to melee.
      return unit.Has(UnitFlags::CommittedToMelee) ? 1 : 0;
  }
}

bool IsInHighlightedFireRange(Control& game, const HighlightState& state, int column, int row) {
  const HexCoor origin = state.fireOrigin;
  if (!game.IsOnMap(origin.column, origin.row)) return false;
  // The target hex must be spotted and must not belong to the side whose turn the game holds.
  if (game.GetSpotState(column, row) != 1 || game.IsHexOfSide(column, row, game.side)) return false;
  if (HexDistance(origin.column, origin.row, column, row) > state.fireRange) return false;
  if (game.HexHasShip(origin.column, origin.row)) {
    for (const auto* node = game.UnitsAt(origin.column, origin.row).first; node; node = node->next) {
      const MapUnit& ship = node->value;
      if (!ship.IsShip()) continue;
      if (!ShipCanFireAt(ship.item->Kind(), ship.strength, origin.column, origin.row, state.fireFacing, column, row,
                         game.columns, game.rows)) {
        // One ship that cannot fire at the hex rules it out for the whole stack.
        return false;
      }
    }
  } else if (state.fireFacing.IsValid() && !state.fireFacing.IsEmpty() &&
             !IsInArc(origin.column, origin.row, state.fireFacing, column, row)) {
    // Applies only when the origin holds no ship; an invalid or empty facing sets no limit of arc.
    return false;
  }
  return game.IsInLineOfSight(origin.column, origin.row, column, row);
}

bool HighlightChangesWithPhase(int mode) {
  switch (mode) {
    case kHighlightSpotted:
    case kHighlightFiredFought:
    case kHighlightMoved:
    case kHighlightRouted:
    case kHighlightDisordered:
    case kHighlightFixed:
    case kHighlightIsolated:
    case kHighlightMixedStacks:
    case kHighlightAmmunition:
    case kHighlightFatigued:
    case kHighlightDetached:
    case kHighlightLadders:
      return true;
    // A new mode counts as independent of the phase until it is listed above.
    default:
      return false;
  }
}

const Item* FindAssignedOrg(const List<Item*>& organisations, const Item* organisation) {
  if (!organisation) return nullptr;
  const Item* innermost = nullptr;
  for (const auto* node = organisations.first; node; node = node->next) {
    const Item* listed = node->value;
    // Keeps the innermost match whatever the list order: a division replaces a corps found
    // earlier, and a corps found later does not contain itself within the division, so the
    // division stays.
    if (listed && listed->Contains(organisation) && (!innermost || innermost->Contains(listed))) innermost = listed;
  }
  return innermost;
}

DivisionRgb DivisionColourOfName(const char* name) {
  // Signed bytes and a wrapping 32-bit hash, as the colours were always made.
  uint32_t hash = 0;
  for (const char* c = name ? name : ""; *c; ++c) {
    const int32_t current = static_cast<signed char>(c[0]);
    // At the last character this reads the terminating zero, so the pair never runs past the
    // string.
    const int32_t next = static_cast<signed char>(c[1]);
    hash ^= static_cast<uint32_t>(current + 36 * next);
  }
  const int32_t h = static_cast<int32_t>(hash);
  // Three base-6 digits of the hash: "A" hashes to 65, giving 1, 4, 5 and the colour 51, 204, 255.
  // A negative hash gives negative digits, which the byte cast below wraps, so -4 * 51 becomes 52.
  int r = (h / 36) % 6, g = (h / 6) % 6, b = h % 6;
  // Lifts the darkest colours off black: an empty or null name gives 0, 0, 0 here and ends as 51,
  // 51, 51.
  if (r + g + b <= 3) {
    ++r;
    ++g;
    ++b;
  }
  return {static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51), static_cast<uint8_t>(b * 51)};
}

const Item* DivisionOf(const Item* item) {
  // The search starts at the parent, so the item's own kind is not tested. Without a match the
  // item itself comes back, and null gives null.
  for (const Item* above = item ? item->parent : nullptr; above; above = above->parent) {
    if (above->Kind() <= kDivision) return above;
  }
  return item;
}
