// What a step's cost depends on besides terrain: impassable hexsides, roads,
// bridges and fords, the rule that only a lone unit crosses by road, charge
// bonus points, and units afloat. Only the from hex's own hexside features
// are read: shared features lie on both hexes anyway.

#include <algorithm>

#include "Units/Count/Count.h"
#include "Units/Count/CountSupport.h"

using namespace unit_kinds;

namespace {

// What a bridge must carry for each kind of mover.
constexpr int kFootLoad = 50;
constexpr int kHorseLoad = 100;
constexpr int kGunLoad = 150;
// One rather than 0, so a bridge whose strength has fallen to 0 carries nobody, whatever the
// mover.
constexpr int kOtherLoad = 1;
// A bridge below this strength needs repair.
constexpr int32_t kSoundBridge = 200;

// Rail counts as a road here. The callers below rely on this for creeks, streams and plain road
// steps alike.
bool HasRoadOnSide(const MapHex& hex, DirectionSet side) {
  for (int feature : {FeaturePike, FeatureRoad, FeaturePath, FeatureRail}) {
    if (hex.features[feature].Has(side.value)) return true;
  }
  return false;
}

// `opposite` is the direction's opposite, worked out once per step.
bool BridgeSpans(const BridgeRecord& bridge, DirectionSet direction, DirectionSet opposite) {
  // The record's sides are compared whole with one direction. Accepting the opposite as well lets
  // a bridge serve both steps along its line, in and out of its hex.
  return bridge.sides == direction || bridge.sides == opposite;
}

}  // namespace

// Off the map counts as impassable, so a caller needs no separate bounds check for the hex it
// leaves.
bool Count::IsHexsideImpassable(int column, int row, DirectionSet direction) const {
  if (!IsOnMap(column, row)) return true;
  const MapHex& hex = Hex(column, row);
  if (hex.features[FeatureHigh].Has(direction.value)) return true;
  // A creek blocks only while it is not frozen and no road crosses it. The bridge records are not
  // consulted here, so a bridge without a road feature does not open the hexside.
  return hex.features[FeatureCreek].Has(direction.value) && season != kFrozenSeason &&
         !HasRoadOnSide(hex, direction);
}

// False in the frozen season even where a road does cross, because the creek is then no obstacle
// and the road makes no difference.
bool Count::IsRoadOverCreek(int column, int row, DirectionSet direction) const {
  if (!IsOnMap(column, row) || season == kFrozenSeason) return false;
  const MapHex& hex = Hex(column, row);
  return hex.features[FeatureCreek].Has(direction.value) && HasRoadOnSide(hex, direction);
}

// Same test as for creeks, but a stream never makes a hexside impassable above.
bool Count::IsRoadOverStream(int column, int row, DirectionSet direction) const {
  if (!IsOnMap(column, row) || season == kFrozenSeason) return false;
  const MapHex& hex = Hex(column, row);
  return hex.features[FeatureStream].Has(direction.value) && HasRoadOnSide(hex, direction);
}

// Only the hex being left is checked against the map; the road is read from its side alone.
bool Count::IsRoadBetween(int column, int row, int toColumn, int toRow) const {
  if (!IsOnMap(column, row)) return false;
  const DirectionSet direction = DirectionSet::FromAdjacent(column, row, toColumn, toRow);
  return direction.IsValid() && HasRoadOnSide(Hex(column, row), direction);
}

// Either hex may hold the bridge record, so both are tried. With a strength of 120 the bridge
// carries foot (50) and horse (100) but not guns (150).
bool Count::IsBridgeBetween(int column, int row, int toColumn, int toRow, int load) const {
  if (!IsOnMap(column, row) || !IsOnMap(toColumn, toRow)) return false;
  const DirectionSet direction = DirectionSet::FromAdjacent(column, row, toColumn, toRow);
  if (!direction.IsValid()) return false;
  const DirectionSet opposite = direction.Opposite();
  const BridgeRecord& from = bridges.At(column, row);
  // The record of the hex being left does not count when the step ends in water; then only a
  // bridge recorded in the water hex itself will do.
  if (BridgeSpans(from, direction, opposite) && from.strength >= load &&
      !IsWater(toColumn, toRow)) {
    return true;
  }
  const BridgeRecord& to = bridges.At(toColumn, toRow);
  return BridgeSpans(to, direction, opposite) && to.strength >= load;
}

// The heaviest single member decides, not the sum: a leader and a battery together need 150, not
// 200.
bool Count::CanSelectionUseBridge(int column, int row, int toColumn, int toRow,
                                  const UnitSelection& selection) const {
  return IsBridgeBetween(column, row, toColumn, toRow, MaxBridgeLoad(selection));
}

bool Count::CanUnitUseBridge(int column, int row, int toColumn, int toRow,
                             const MapUnit& unit) const {
  return IsBridgeBetween(column, row, toColumn, toRow, UnitBridgeLoad(unit));
}

bool Count::IsFordCrossing(int column, int row, int toColumn, int toRow) const {
  if (!IsOnMap(column, row) || !IsOnMap(toColumn, toRow)) return false;
  const DirectionSet direction = DirectionSet::FromAdjacent(column, row, toColumn, toRow);
  if (!direction.IsValid()) return false;
  // A path across the hexside is a ford as soon as either hex is water. Other road kinds do not
  // make one.
  return Hex(column, row).features[FeaturePath].Has(direction.value) &&
         (IsWater(column, row) || IsWater(toColumn, toRow));
}

// Roads are open to one unit at a time: it may join an enemy hex it attacks,
// or an occupied hex only when the occupancy rule in force allows it.
bool Count::PassesCrossingRule(int count, int toColumn, int toRow, bool enemyPasses) const {
  // A count of 0 asks about the crossing alone, so the stack in the target hex is ignored and even
  // the map check is passed over.
  if (count == 0) return true;
  if (count > 1 || !IsOnMap(toColumn, toRow)) return false;
  if (enemyPasses && IsHeldBy(toColumn, toRow, OtherSide(side))) return true;
  if (UnitsAt(toColumn, toRow).IsEmpty()) return true;
  // -1 lifts the limit. Any other value must equal the number of non-leaders exactly: with 1, a
  // hex holding one unit may be joined, a hex holding two may not.
  return crossingOccupancy == -1 || crossingOccupancy == CountNonLeaders(toColumn, toRow);
}

// The load matters only to the bridge test; roads and fords admit any weight. The occupancy rule
// binds all three.
bool Count::CanCrossByRoad(int column, int row, int toColumn, int toRow, int count, int load,
                           bool enemyPasses) const {
  // The crossing rule reads the stacks: asked only of a road, bridge or ford.
  return (IsRoadBetween(column, row, toColumn, toRow) ||
          IsBridgeBetween(column, row, toColumn, toRow, load) ||
          IsFordCrossing(column, row, toColumn, toRow)) &&
         PassesCrossingRule(count, toColumn, toRow, enemyPasses);
}

// The bridge test uses a load of 1, so any bridge that still has strength counts, even one too
// weak for foot.
bool Count::HasWaterCrossing(int column, int row) const {
  if (!IsOnMap(column, row)) return false;
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor n;
    if (Neighbour(d, column, row, n) && (IsBridgeBetween(column, row, n.column, n.row, 1) ||
                                         IsFordCrossing(column, row, n.column, n.row))) {
      return true;
    }
    // Asked even when there is no neighbour, since these tests read only this hex's own sides.
    if (IsRoadOverCreek(column, row, d) || IsRoadOverStream(column, row, d)) return true;
  }
  return false;
}

bool Count::HasRoadHexside(int column, int row) const {
  if (!IsOnMap(column, row)) return false;
  return HasRoadOnSide(Hex(column, row), DirectionSet(DirectionSet::AllSides));
}

// Looks at the two hexes the unit fronts, its facing and the next side clockwise, and returns the
// first with a weak bridge. A default HexCoor means none was found.
HexCoor Count::FindDamagedBridgeAhead(const MapUnit& unit, int column, int row) const {
  if (!IsOnMap(column, row)) return HexCoor();
  for (DirectionSet side : {unit.facing, unit.facing.Clockwise()}) {
    HexCoor n;
    if (!Neighbour(side, column, row, n)) continue;
    const BridgeRecord& bridge = bridges.At(n.column, n.row);
    // Valid sides tell that a bridge is recorded at all. Strength 199 is reported, 200 is not.
    if (bridge.sides.IsValid() && bridge.strength < kSoundBridge) return n;
  }
  return HexCoor();
}

// --- Bridge loads ---

int Count::BridgeLoad(const MapUnit& unit) {
  switch (KindOf(unit)) {
    case kLeaderKind:
      return kFootLoad;
    case kSupplyKind:
      return kGunLoad;
    case kUnitKind:
      switch (ClassOf(unit)) {
        case kInfantry: return kFootLoad;
        case kCavalry: return kHorseLoad;
        case kArtillery:
        case kHorseArtillery: return kGunLoad;
        default: return kOtherLoad;
      }
    default:
      return kOtherLoad;
  }
}

int Count::UnitBridgeLoad(const MapUnit& unit) { return std::max(BridgeLoad(unit), 1); }

// Starts at 1, so an empty selection still needs a bridge with some strength left.
int Count::MaxBridgeLoad(const UnitSelection& selection) const {
  int load = 1;
  for (const auto* node : ResolveSelection(selection)) load = std::max(load, BridgeLoad(node->value));
  return load;
}

// --- Charges ---

int Count::ChargeExcess(const MapUnit& unit) {
  // The excess exists only during a charge and ends once the unit has meleed. With an allowance of
  // 12 and 15 points spent it is 3.
  if (!unit.item || !unit.Has(UnitFlags::Charging) || unit.Has(UnitFlags::HasMeleed)) return 0;
  // Subtracted in 64 bits so that extreme values cannot overflow before the clamp.
  const int64_t excess =
      static_cast<int64_t>(unit.movementSpent) - unit.item->MovementAllowance();
  return count_support::ClampToInt(std::max<int64_t>(excess, 0));
}

// Returns the first non-zero excess in selection order, neither the largest nor the sum. Leaders
// are passed over.
int Count::SelectionChargeExcess(const UnitSelection& selection) const {
  for (const auto* node : ResolveSelection(selection)) {
    if (IsLeader(node->value)) continue;
    const int excess = ChargeExcess(node->value);
    if (excess != 0) return excess;
  }
  return 0;
}

// Every non-leader must have the target hex in front and bonus points in use; one that fails stops
// the whole selection. Leaders neither help nor hinder, so a selection of leaders alone cannot
// continue.
bool Count::CanSelectionContinueCharge(const UnitSelection& selection, int toColumn,
                                       int toRow) const {
  const DirectionSet direction =
      DirectionSet::FromAdjacent(selection.column, selection.row, toColumn, toRow);
  bool any = false;
  for (const auto* node : ResolveSelection(selection)) {
    const MapUnit& unit = node->value;
    if (IsLeader(unit)) continue;
    if (!direction.IsValid() || !unit.facing.IsInFront(direction) || ChargeExcess(unit) <= 0) {
      return false;
    }
    any = true;
  }
  return any;
}

bool Count::IsOpenGround(int column, int row) const {
  if (!IsOnMap(column, row)) return false;
  switch (Terrain(column, row)) {
    case TerrainClear:
    case TerrainField:
      return true;
    case TerrainWater:
    case TerrainShallow:
      // Frozen water is as open as a field.
      return season == kFrozenSeason;
    default:
      return false;
  }
}

bool Count::IsOpenGroundAhead(int column, int row, DirectionSet facing) const {
  if (!IsOnMap(column, row)) return false;
  // One open hex of the two in front is enough.
  for (DirectionSet side : {facing, facing.Clockwise()}) {
    HexCoor n;
    if (Neighbour(side, column, row, n) && IsOpenGround(n.column, n.row)) return true;
  }
  return false;
}

// --- Boats ---

bool Count::AreAllInBoats(const UnitSelection& selection) const {
  // Guards the empty case: without it, a selection with no units but leaders would pass as being
  // in boats.
  bool any = false;
  for (const auto* node : ResolveSelection(selection)) {
    const MapUnit& unit = node->value;
    if (IsLeader(unit)) continue;
    // The Afloat flag alone is not enough here; the unit must be in travel mode too. Ships qualify
    // without either.
    const bool afloat = unit.Has(UnitFlags::Afloat) && unit.IsInTravelMode();
    if (!IsShip(unit) && !afloat) return false;
    any = true;
  }
  return any;
}

// Looser than the selection test: the flag alone decides, whatever the mode, and leaders count
// too.
bool Count::HexHasUnitInBoats(int column, int row) const {
  if (!IsOnMap(column, row)) return false;
  return AnyUnit(UnitsAt(column, row),
                 [](const MapUnit& unit) { return unit.Has(UnitFlags::Afloat); });
}
