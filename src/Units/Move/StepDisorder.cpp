// The disorder a step causes (rough ground, obstacles, breaches, stakes, a
// line on the march) and the seeded threat checks that moves and formation
// changes near the enemy run.

#include <string>

#include "Base/Nations.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/Move/Move.h"
#include "Units/Move/MoveSupport.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;
using namespace move_support;

namespace {

// A bit of optionalRules; without it LineMovementDisorderDraw answers false before drawing.
constexpr uint32_t kRuleLineMovement = 0x40;         // "Line Movement Restriction"
// The share of the stacking limit above which skirmishers disorder horse.
constexpr int kScreenShare = 8;

// The line-disorder bonus of qualities 1 to 5 (worse units fall out of order more).
int LineDisorderQualityBonus(int quality) {
  switch (quality) {
    case 1: return 30;
    case 2: return 20;
    case 3: return 10;
    case 4: return 0;
    case 5: return -5;
    default: return -10;
  }
}

}  // namespace

// What the ground of a step is to the disorder rules: rough with woods left
// out (1) or counted (0), each also across a barrier hexside, and broken.
Move::StepGround Move::GroundOfStep(HexCoor from, HexCoor to) const {
  const DirectionSet direction =
      DirectionSet::FromAdjacent(from.column, from.row, to.column, to.row);
  // A step that starts off the map or has no single direction has no hexside to test, so the
  // terrain of the target hex decides alone.
  const bool barrier = IsOnMap(from.column, from.row) && direction.IsSingle() &&
                       HasBarrierSide(from.column, from.row, direction, season);
  return StepGround{IsRoughTerrain(to.column, to.row, true, true) || barrier,
                    IsRoughTerrain(to.column, to.row, false, true) || barrier,
                    IsRoughTerrain(to.column, to.row, false, false)};
}

// This answers for one unit and leaves it unchanged; DisorderMovedUnits is what applies disorder.
// The tests are ordered so that the random draw comes last and is made only when nothing before it
// has settled the matter.
bool Move::DoesStepDisorderUnit(HexCoor from, HexCoor to, const MapUnit& unit, bool byRoad) const {
  if (!IsCombat(unit) || IsRouted(unit) || !IsOnMap(to.column, to.row)) return false;
  const StepGround ground = GroundOfStep(from, to);
  const bool rough1 = ground.rough1;
  const bool rough0 = ground.rough0;
  const bool broken = ground.broken;
  const bool openOrder = unit.Has2(UnitFlags2::OpenOrder);
  // Both parts are needed: a unit on the road but out of travel formation is still disordered by
  // abatis and trenches.
  const bool marchingByRoad = IsInTravelFormation(unit) && byRoad;

  if (openOrder && rough1 && !byRoad) return true;
  if (IsMountedCavalry(unit) && rough0 && !byRoad) return true;
  if (IsSkirmisherPart(unit) && HasMountedCavalry(to.column, to.row)) return true;
  if (HasHexFlag(to.column, to.row, HexFlagBits::Abatis) && !marchingByRoad) return true;
  // Going from one trench hex to another does not disorder. A unit that comes from off the map
  // counts as coming from outside the trench.
  if (HasHexFlag(to.column, to.row, HexFlagBits::Trench) && !marchingByRoad &&
      !(IsOnMap(from.column, from.row) && HasHexFlag(from.column, from.row, HexFlagBits::Trench))) {
    return true;
  }
  if (IsAnyFortStructureDestroyed(to.column, to.row)) return true;
  if (CrossesArcherStakes(from, to)) return true;
  if ((optionalRules & kRuleColumnMovementRestriction) && IsInfantryInColumn(unit) && broken && !byRoad) {
    return true;
  }
  // Open order spares a line unit the rough-ground test here, but not the night test.
  return IsLineUnit(unit, false) &&
         ((!openOrder && rough0) || IsNight() || LineMovementDisorderDraw(unit));
}

// Stakes count from either side of the shared hexside. The same side has opposite names in the two
// hexes, so the target is asked for the opposite direction and the start hex for the step's own.
bool Move::CrossesArcherStakes(HexCoor from, HexCoor to) const {
  if (!IsOnMap(from.column, from.row) || !IsOnMap(to.column, to.row)) return false;
  const DirectionSet direction =
      DirectionSet::FromAdjacent(from.column, from.row, to.column, to.row);
  if (!direction.IsSingle()) return false;
  return GetArcherStakes(to.column, to.row).Has(direction.Opposite().value) ||
         GetArcherStakes(from.column, from.row).Has(direction.value);
}

// Obstacles and ground depend only on the step, so they are worked out once for the selection.
// There is no road exemption here, unlike in DoesStepDisorderUnit. Units already routed or
// disordered are passed over and use up no draw.
void Move::DisorderMovedUnits(HexCoor from, HexCoor to, const UnitSelection& selection) {
  if (!IsOnMap(to.column, to.row)) return;
  const bool obstacle = HasHexFlag(to.column, to.row, HexFlagBits::Abatis | HexFlagBits::Trench) ||
                        CrossesArcherStakes(from, to);
  const StepGround ground = GroundOfStep(from, to);
  const bool rough1 = ground.rough1;
  const bool rough0 = ground.rough0;
  const bool broken = ground.broken;
  for (auto* node : ResolveSelection(selection)) {
    MapUnit& unit = node->value;
    if (!IsCombat(unit) || IsRoutedOrDisordered(unit)) continue;
    const bool disorders =
        obstacle || (unit.Has2(UnitFlags2::OpenOrder) && rough1) ||
        (IsMountedCavalry(unit) && rough0) ||
        ((optionalRules & kRuleColumnMovementRestriction) && IsInfantryInColumn(unit) && broken) ||
        (IsLineUnit(unit, false) && (rough0 || IsNight() || LineMovementDisorderDraw(unit)));
    if (disorders) unit.SetDisordered(true);
  }
}

// This judges the hex without looking at a unit. Abatis and trenches count regardless of the
// rules, but rough ground counts only when the caller asks for it or the column movement rule is
// on.
bool Move::IsDisorderingHex(int column, int row, bool variant, bool asked) const {
  if (!IsOnMap(column, row)) return false;
  if (HasHexFlag(column, row, HexFlagBits::Abatis | HexFlagBits::Trench)) return true;
  if (asked || (optionalRules & kRuleColumnMovementRestriction)) {
    return IsRoughTerrain(column, row, variant, asked);
  }
  return false;
}

bool Move::IsDisorderingStep(HexCoor from, HexCoor to, bool variant, bool asked) const {
  if (IsDisorderingHex(to.column, to.row, variant, asked)) return true;
  // The barrier on the hexside matters only to callers that set one of the two switches; the
  // others have their answer from the hex alone.
  if (!variant && !asked) return false;
  const DirectionSet direction =
      DirectionSet::FromAdjacent(from.column, from.row, to.column, to.row);
  return IsOnMap(from.column, from.row) && direction.IsSingle() &&
         HasBarrierSide(from.column, from.row, direction, season);
}

// The nation's value and the quality bonus add up to a percentage. A nation value of 20 with
// quality 1 gives 50, so a draw below 0.5 disorders the unit; with quality 5 it gives 15.
bool Move::LineMovementDisorderDraw(const MapUnit& unit) const {
  if ((optionalRules & kRuleLineMovement) == 0 || unit.Has2(UnitFlags2::OpenOrder) || !unit.item) {
    return false;
  }
  const int value = parameters->NationValue(NationParameter::LineDisorder, unit.item->nation) +
                    LineDisorderQualityBonus(unit.Quality());
  return value > 100 * RandomDraw(false);
}

void Move::DisorderMixedSkirmishHex(int column, int row) {
  if (!IsOnMap(column, row) || !HasSkirmisherAndMountedCavalry(column, row)) return;
  // Integer division and a strict comparison set the bound: with a stacking limit of 1000 the
  // share is 125, so a strength of 125 is not enough and 126 is.
  const bool strongScreen = HexSkirmisherStrength(column, row) >
                            parameters->Value(IntParameter::MaxStacking) / kScreenShare;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    MapUnit& unit = node->value;
    const bool skirmisher = IsInfantry(unit) && IsSkirmisherPart(unit);
    if (skirmisher || (strongScreen && IsMountedCavalry(unit))) unit.SetDisordered(false);
  }
}

bool Move::FullThreatCheck(int column, int row, const UnitSelection& selection,
                           std::string& report) {
  return ThreatCheck(column, row, false, selection, report);
}

bool Move::ChargeThreatCheck(int column, int row, const UnitSelection& selection,
                             std::string& report) {
  return ThreatCheck(column, row, true, selection, report);
}

// The seed is built from the unit, the hex, the turn, the phase and the place in the selection, so
// units checked together do not share one draw. The place also counts units that skip the check.
// Halving drops the remainder: 45 becomes 22.
bool Move::ThreatCheck(int column, int row, bool halved, const UnitSelection& selection,
                       std::string& report) {
  bool passed = true;
  const StackNodes nodes = ResolveSelection(selection);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    MapUnit& unit = nodes[i]->value;
    if (!TakesThreatCheck(unit)) continue;
    int threat = ThreatValue(unit, column, row, ThreatSide(unit, column, row));
    if (halved) threat /= 2;
    const uint32_t seed = MakeUnitSeed(unit, column, row, turn, phase, static_cast<int32_t>(i) + 1);
    // The draw stands to the left of && on purpose. The other way round, the first failure would
    // spare the units after it from being checked.
    passed = ApplyThreatDraw(unit, threat, seed, report) && passed;
  }
  return passed;
}

// The fixed 1 in the seed is the number ThreatCheck gives to the first unit of a selection. A unit
// exempt from the check counts as passing.
bool Move::UnitThreatCheck(int column, int row, MapUnit& unit, bool halved, std::string& report) {
  if (!TakesThreatCheck(unit)) return true;
  int threat = ThreatValue(unit, column, row, ThreatSide(unit, column, row));
  if (halved) threat /= 2;
  return ApplyThreatDraw(unit, threat, MakeUnitSeed(unit, column, row, turn, phase, 1), report);
}

bool Move::TakesThreatCheck(const MapUnit& unit) {
  return IsCombat(unit) && !IsArtillery(unit) && !IsShip(unit) &&
         !unit.Has(UnitFlags::Routed | UnitFlags::Charging);
}

// The enemies of the hex's holder threaten it; an empty hex (a step into
// the open) is threatened by the enemies of the unit's own side.
int Move::ThreatSide(const MapUnit& unit, int column, int row) const {
  const int holder = GetHexSide(column, row, false);
  return holder == 0 || holder == 1 ? holder : SideOfUnit(unit);
}

// A threat of 30 fails on a draw of 30 and passes on 31. Seeding just before the draw makes the
// result depend on the seed alone and not on draws made earlier. The return value is true when the
// unit suffers nothing.
bool Move::ApplyThreatDraw(MapUnit& unit, int threat, uint32_t seed, std::string& report) {
  SetRandomSeed(seed, true);
  if (threat < RandomInt(100, true)) return true;
  // A unit that is already disordered can only lose its movement, so it needs no second draw. A
  // fresh unit of quality 5 or lower draws again with the halved seed, and one above 5 keeps its
  // movement.
  bool losesMovement = IsDisordered(unit);
  if (unit.Quality() <= 5) {
    SetRandomSeed(seed >> 1, true);
    losesMovement = losesMovement || threat >= RandomInt(100, true);
  }
  const int allowance = parameters->MovementAllowance(unit, false);
  const bool movementLeft = allowance - unit.movementSpent > 0;
  const std::string name = unit.Name().c_str();
  if (!IsDisordered(unit)) {
    DisorderUnit(unit, true);
    if (losesMovement && movementLeft) {
      // The allowance is asked for again because the unit has just been disordered. Setting the
      // movement spent to the full allowance leaves it none.
      unit.movementSpent = parameters->MovementAllowance(unit, false);
      report += name + " failed threat check, became disordered and lost movement\n";
    } else {
      report += name + " failed threat check and became disordered\n";
    }
    return false;
  }
  // Already disordered and out of movement, the unit has nothing left to lose, so this counts as a
  // pass and nothing is reported.
  if (!movementLeft) return true;
  unit.movementSpent = allowance;
  report += name + " failed threat check and lost movement\n";
  return false;
}
