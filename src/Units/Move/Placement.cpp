// Units onto and off the map outside normal movement: arrived
// reinforcements placed on their hex (driving enemies off the arrival area
// when asked, marching in column on a road far from the enemy) and units
// leaving the battle at an exit hex.

#include <vector>

#include "Units/Changes/UnitKinds.h"
#include "Units/Move/Move.h"
#include "Units/Move/MoveSupport.h"
#include "Units/Numeric/NumericHelpers.h"
#include "Units/Parameters/ParameterData.h"

using namespace unit_kinds;
using namespace move_support;

namespace {

// Reinforcements farther than this from any enemy hex arrive marching.
constexpr int kMarchArrivalDistance = 19;

}  // namespace

// Both refusals come before the ammunition is added, so a refused group leaves the artillery pools
// as they were. A hex gets into touched only when this call or ClearEnemiesAround has changed it.
// Placing is the last step because the march test may first rewrite the flags of the arriving
// units.
bool Move::PlaceUnits(ArrivedGroup group, int radius, List<HexCoor>& touched) {
  const int c = group.hex.column;
  const int r = group.hex.row;
  if (!IsOnMap(c, r)) return Refuse("Cannot move off map");
  // Clearing has to come before the holder test: it can empty an enemy-held arrival hex, which
  // would otherwise be refused. With radius 0 nothing is cleared and an enemy on the hex stops the
  // arrival.
  if (radius > 0) ClearEnemiesAround(c, r, radius, touched);
  const int holder = GetHexSide(c, r, false);
  if (holder != -1 && holder != side) return Refuse("Cannot place unit with enemy units");
  AddArtilleryAmmo(group.units);
  // A road over open water counts only where a bridge stands. A load of 0 asks for no more than
  // that, whatever the bridge can bear.
  const bool crossable = BridgeCarries(c, r, 0) || !IsUnfrozenWater(c, r);
  if (ColumnOfMarchActive && crossable && HasRoadHexside(c, r) &&
      !IsEnemyWithin(c, r, kMarchArrivalDistance)) {
    // This must run before PlaceArrivedGroup, as it works on the group's own list and not on the
    // stack in the hex.
    MarchPlacedUnits(group.units);
  }
  PlaceArrivedGroup(group, CheapestColumnStep(c, r));
  touched.Append(HexCoor(c, r));
  NotifyHexChanged(c, r);
  return true;
}

CharString Move::CommandPlaceUnits(const ArrivedGroup& group, int radius, List<HexCoor>& touched) {
  return RunCommand([&] { return PlaceUnits(group, radius, touched); });
}

CharString Move::PlaceArrivalGroup(const ArrivedGroup& group, List<HexCoor>& touched) {
  return CommandPlaceUnits(group, 0, touched);
}

// The arrival hex loses its whole stack, leaders included, while hexes around it only have their
// combat units routed. The radius is exclusive: 1 reaches no neighbour, and 2 reaches the adjacent
// hexes because their distance of 1 is below it.
void Move::ClearEnemiesAround(int column, int row, int radius, List<HexCoor>& touched) {
  const int enemy = OtherSide(side);
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      if (UnitsAt(c, r).IsEmpty() || GetHexSide(c, r, false) != enemy) continue;
      // The centre is dealt with before the distance test and then skipped, so its units are
      // removed and not routed as well.
      if (c == column && r == row) {
        UnitsAt(c, r).Clear();
        touched.Append(HexCoor(c, r));
        NotifyHexChanged(c, r);
        continue;
      }
      if (HexDistance(column, row, c, r) >= radius) continue;
      if (RoutCombatUnits(c, r)) {
        touched.Append(HexCoor(c, r));
        NotifyHexChanged(c, r);
      }
    }
  }
}

// True when some unit was routed. Routing a half of a column of march takes
// the other half out of its stack, so each node is looked for again first.
bool Move::RoutCombatUnits(int column, int row) {
  // The combat nodes are gathered before the first rout because routing changes the list this loop
  // walks.
  StackNodes combat;
  for (auto* node = UnitsAt(column, row).first; node; node = node->next) {
    if (IsCombat(node->value)) combat.push_back(node);
  }
  bool routed = false;
  for (StackNode* node : combat) {
    if (!ContainsNode(UnitsAt(column, row), node)) continue;
    RoutUnit(column, row, node);
    routed = true;
  }
  return routed;
}

// Each artillery unit adds its nation's resupply value times its strength to that nation's pool: a
// value of 10 and a strength of 6 add 60. The sum is formed in 64 bits and clamped, so a large
// pool stops at the limit instead of wrapping round.
void Move::AddArtilleryAmmo(const List<MapUnit>& placed) {
  for (const auto* node = placed.first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!unit.item || !unit.item->IsArtillery()) continue;
    const int nation = unit.item->nation;
    // The nation indexes artilleryAmmo directly below, so a number outside the array has to be
    // skipped here.
    if (nation < 0 || nation >= kMaxNations) continue;
    const int64_t perGun = parameters->NationValue(NationParameter::ArtilleryResupply, nation);
    int32_t& pool = artilleryAmmo[static_cast<std::size_t>(nation)];
    pool = ClampToInt(pool + perGun * unit.strength);
  }
}

// Units that fail the check arrive in the formation they had; they do not stop the group. The
// refusal text is saved and put back so that a failed check here cannot show up as the reason for
// a refusal.
void Move::MarchPlacedUnits(List<MapUnit>& placed) {
  const CharString savedRefusal = refusalText;
  for (auto* node = placed.first; node; node = node->next) {
    MapUnit& unit = node->value;
    if (IsLeader(unit) || IsInColumnOfMarch(unit) || !CheckColumnOfMarchUnit(unit)) continue;
    // The other formation flags are cleared before the march flag is set, so that a unit does not
    // hold two formations at once.
    unit.flags &= ~(UnitFlags::TravelFormation | UnitFlags::InBlock | UnitFlags::ExtendedLine);
    unit.flags2 &= ~uint32_t{UnitFlags2::OpenOrder};
    unit.flags2 |= UnitFlags2::ColumnOfMarch;
  }
  refusalText = savedRefusal;
}

// The box only narrows the search; its corners can lie farther off than the distance, so each hex
// is measured again. The limit is inclusive: with 19, an enemy at 19 hexes still counts as near
// and one at 20 does not.
bool Move::IsEnemyWithin(int column, int row, int distance) const {
  if (!IsOnMap(column, row)) return false;
  int firstColumn, lastColumn, firstRow, lastRow;
  ClampBox(column, row, distance, firstColumn, lastColumn, firstRow, lastRow);
  for (int c = firstColumn; c <= lastColumn; ++c) {
    for (int r = firstRow; r <= lastRow; ++r) {
      if (HexDistance(column, row, c, r) <= distance && IsHexOfEnemy(c, r)) return true;
    }
  }
  return false;
}

// The whole selection is tested before the first unit leaves, so a single fixed, uncrewed or
// working unit keeps the others on the map too.
bool Move::RemoveFromMap(const UnitSelection& selection) {
  const int c = selection.column;
  const int r = selection.row;
  if (!IsOnMap(c, r) || ResolveSelection(selection).empty()) {
    return Refuse("No units have been selected to remove");
  }
  const StackNodes nodes = ResolveSelection(selection);
  if (phase != MovementPhase) return Refuse("Cannot remove units unless in Movement Phase");
  if (IsOtherSideSelection(nodes)) return Refuse("Cannot remove units from other side");
  if (!IsExitHex(c, r)) return Refuse("Units are not on a valid exit hex");
  for (const auto* node : nodes) {
    const MapUnit& unit = node->value;
    if (unit.Has(UnitFlags::Fixed)) return Refuse("Fixed unit cannot be removed");
    if (unit.Has(UnitFlags::Uncrewed)) return Refuse("Uncrewed/Captured unit cannot be removed");
    if (unit.Has(UnitFlags::BuildingBreastworks)) {
      return Refuse("Units making breastworks cannot be removed");
    }
    if (unit.Has2(UnitFlags2::UsingStakes)) {
      return Refuse("Units using archer stakes cannot be removed");
    }
  }
  RemoveSelectedFromMap(selection);
  NotifyHexChanged(c, r);
  return true;
}

CharString Move::CommandRemoveFromMap(const UnitSelection& selection) {
  return RunCommand([&] { return RemoveFromMap(selection); });
}

// One open side is enough. A side that leads off the map counts at once, so a hex on the map's
// edge is an exit; inside the map the neighbour must be blocked terrain.
bool Move::IsExitHex(int column, int row) const {
  if (!IsOnMap(column, row)) return false;
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor n;
    if (!Neighbour(d, column, row, n)) return true;
    if (Terrain(n.column, n.row) != TerrainBlocked) continue;
    const auto sideHas = [&](int feature) { return Feature(column, row, feature).Has(d.value); };
    const bool roadOut = sideHas(FeaturePike) || sideHas(FeatureRoad) || sideHas(FeatureRail);
    // A creek on the side closes it unless a pike, road or rail crosses the same side.
    if (roadOut || !sideHas(FeatureCreek)) return true;
  }
  return false;
}

// The answer is the refusal text itself, and an empty text means that the unit has been placed.
CharString Move::PlaceUnitChecked(const MapUnit& unit, int column, int row) {
  if (!IsOnMap(column, row) || !unit.item) return "Selection may not be placed on map";
  const int holder = GetHexSide(column, row, false);
  if (holder != -1 && NationSide(unit.item->nation) == OtherSide(holder)) {
    return "Cannot mix units from different sides in same hex";
  }
  // Exit hexes are exempt from both stacking limits.
  if (!IsExitHex(column, row)) {
    const int counters = HexCounterValue(column, row);
    const int64_t points = int64_t{WeightedStrength(unit)} + HexStackingPoints(column, row);
    // The strength limit applies only when the hex already holds counters, so a single unit
    // stronger than the limit may still stand alone. The counter limit is reached at equality:
    // with a maximum of 8, a hex holding 8 takes no more.
    if (counters >= parameters->Value(IntParameter::MaxCounters) ||
        (counters > 0 && points > parameters->Value(IntParameter::MaxStacking))) {
      return "Placement exceeds maximum stack limitation";
    }
  }
  // The load-0 test comes first so that a hex without a bridge is not refused for being too weak.
  if (BridgeCarries(column, row, 0) && !BridgeCarries(column, row, BridgeLoad(unit))) {
    return "Bridge is too weak to support unit";
  }
  PlaceUnitOnHex(unit, column, row);
  return "";
}
