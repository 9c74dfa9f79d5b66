/*
 * Keeps the battlefield grid and its labels, answers terrain and hexside questions about them, and
 * changes their size or position. The hexes lie in one vector, column after column, so a hex's
 * place depends on the row count, and size changes copy into a fresh vector. Cutting an edge takes
 * barriers off the sides that now face outward, and a resize then mirrors shared features between
 * neighbours. Labels are moved or dropped after the grid, against its new size. The last part keys
 * the program-wide scrambler from a map's name and size.
 */
#include "Base/Map/Map.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "addons/Random.h"
#include "addons/Scrambler.h"

namespace {

// Features taken off a cut edge: the barrier class and Embank; roads stay.
constexpr int kFirstEdgeFeature = FeatureFence;
// ClearSides loops from the first number to the last, so the features to be stripped must stay
// numbered consecutively, with the roads outside that range.
constexpr int kLastEdgeFeature = FeatureFort;
constexpr double kSameLabelPlace = 0.0001;

bool IsRoadFeature(int feature) { return HexsideFeatureClass(feature) == FeatureClass::RoadClass; }

}  // namespace

// Negative sizes become 0, giving an empty grid. The version is set here rather than in
// ResetDescription, which is why Reset leaves it alone.
void Map::Init(int32_t newColumns, int32_t newRows) {
  version = kCurrentMapVersion;
  columns = std::max(newColumns, 0);
  rows = std::max(newRows, 0);
  ResetDescription();
  ClearLabels();
  AllocateHexes();
}

// Resizing comes first so that hex (0, 0) exists even if the map was empty; that hex is then
// overwritten because Resize keeps its old contents.
void Map::Reset() {
  Resize(1, 1);
  ResetDescription();
  Hex(0, 0) = MapHex();
}

void Map::ResetDescription() {
  originColumn = 0;
  originRow = 0;
  elevationBase = 0;
  elevationInterval = 10;
  lowestLevel = 0;
  highestLevel = 0;
  elevationEncoding = 0;
  orientation = 0;
  sourceName = "";
  source = MapBuilt;
  olderFeatureNumbering = false;
}

void Map::AllocateHexes() {
  grid.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), MapHex());
}

// Columns and rows keep their values, so IsOnMap still says yes while the storage is gone; call
// AllocateHexes or Init before touching a hex again.
void Map::FreeGrid() {
  grid.clear();
  grid.shrink_to_fit();
}

bool ElevationFits(int32_t base, int32_t interval) {
  const int64_t lowest = base;
  // Height changes linearly with level, so testing level 0 and the top level covers those between,
  // also for a negative interval. With base 100 and interval 10 the ends are 100 and 94 × 10 + 100
  // = 1040.
  const int64_t highest = int64_t{kMaxElevationLevel} * interval + base;
  return std::max(std::abs(lowest), std::abs(highest)) <= kMaxHeight;
}

int32_t Map::Height(int32_t c, int32_t r) const {
  // Level 3 with interval 10 and base 50 gives 80. The sum is 64-bit so that it is clamped rather
  // than wrapped.
  const int64_t height = int64_t{ElevationLevel(c, r)} * elevationInterval + elevationBase;
  return static_cast<int32_t>(std::clamp<int64_t>(height, -kMaxHeight, kMaxHeight));
}

DirectionSet Map::Feature(int32_t c, int32_t r, int feature) const {
  if (feature < 0 || feature >= kHexsideFeatureCount) return DirectionSet(0);
  return Hex(c, r).features[feature];
}

void Map::ClampBox(int32_t c, int32_t r, int32_t n, int32_t& firstColumn, int32_t& lastColumn,
                   int32_t& firstRow, int32_t& lastRow) const {
  // 64-bit sums: a reach as large as an int holds must not wrap.
  firstColumn = static_cast<int32_t>(std::max<int64_t>(int64_t{c} - n, 0));
  // With 6 columns, c = 2 and n = 5 give columns 0 to 5. A centre far off the map gives a first
  // above the last (c = 10, n = 2: 8 and 5), so a loop over the box does nothing.
  lastColumn = static_cast<int32_t>(std::min<int64_t>(int64_t{c} + n, columns - 1));
  firstRow = static_cast<int32_t>(std::max<int64_t>(int64_t{r} - n, 0));
  lastRow = static_cast<int32_t>(std::min<int64_t>(int64_t{r} + n, rows - 1));
}

bool Map::IsForestOrVillage(int32_t c, int32_t r) const {
  int32_t t = Terrain(c, r);
  return t == TerrainForest || t == TerrainVillage;
}

bool Map::IsCoverTerrain(int32_t c, int32_t r) const {
  int32_t t = Terrain(c, r);
  return t == TerrainVillage || t == TerrainChateau || t == TerrainForest || t == TerrainOrchard;
}

bool Map::IsBuildingOrRough(int32_t c, int32_t r) const {
  int32_t t = Terrain(c, r);
  return t == TerrainBuilding || t == TerrainRough;
}

bool Map::IsRoughTerrain(int32_t c, int32_t r, bool forestExcluded, bool orchardCounts) const {
  switch (Terrain(c, r)) {
    case TerrainClear:
    case TerrainBuilding:
    case TerrainField:
    case TerrainWater:
    case TerrainShallow:
      return false;
    case TerrainOrchard:
      // Excluding forest excludes orchards too, whatever orchardCounts says.
      return orchardCounts && !forestExcluded;
    case TerrainForest:
      return !forestExcluded;
    default:
      return true;
  }
}

bool Map::HasHighOrGateSide(int32_t c, int32_t r, DirectionSet d) const {
  const MapHex& hex = Hex(c, r);
  return hex.features[FeatureHigh].Has(d.value) || hex.features[FeatureGate].Has(d.value);
}

bool Map::HasRoadSideBetween(int32_t c1, int32_t r1, int32_t c2, int32_t r2) const {
  DirectionSet side = DirectionSet::FromAdjacent(c1, r1, c2, r2);
  if (!side.IsValid()) return false;
  const MapHex& hex = Hex(c1, r1);
  for (int k = 0; k < kHexsideFeatureCount; ++k) {
    if (IsRoadFeature(k) && hex.features[k].Has(side.value)) return true;
  }
  return false;
}

bool Map::HasBarrierSide(int32_t c, int32_t r, DirectionSet d, int season) const {
  const MapHex& hex = Hex(c, r);
  auto has = [&](int feature) { return hex.features[feature].Has(d.value); };
  if (has(FeatureHedge) || has(FeatureWall) || has(FeatureEmbank)) return true;
  // A frozen stream does not settle the answer: the tests below can still find a barrier on the
  // same side.
  if (has(FeatureStream) && season != kFrozenSeason) return true;
  if (has(FeatureGate) || has(FeatureFort) || has(FeatureFence)) return true;
  HexCoor n;
  if (!Neighbour(d, c, r, n)) return false;
  uint32_t facing = d.Opposite().value;
  const MapHex& other = Hex(n.column, n.row);
  // Embankments and forts also count when only the neighbour records them; the other barriers are
  // read from this hex alone.
  return other.features[FeatureEmbank].Has(facing) || other.features[FeatureFort].Has(facing);
}

bool Map::IsInsideForestOrVillage(int32_t c, int32_t r) const {
  if (!IsForestOrVillage(c, r)) return false;
  for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
    HexCoor n;
    if (Neighbour(d, c, r, n) && !IsForestOrVillage(n.column, n.row)) return false;
  }
  return true;
}

// Only adds, so a feature removed from one hex must be removed from its neighbour too, or the next
// mirroring brings it back.
void Map::MirrorHexside(int32_t c, int32_t r, DirectionSet d) {
  HexCoor n;
  if (!Neighbour(d, c, r, n)) return;
  DirectionSet facing = d.Opposite();
  for (int k = 0; k < kHexsideFeatureCount; ++k) {
    if (!IsSharedFeature(k) || !Hex(c, r).features[k].Has(d.value)) continue;
    MapHex& other = Hex(n.column, n.row);
    if (!other.features[k].Has(facing.value)) other.SetHexsideFeature(facing, k);
  }
}

void Map::MirrorAllHexsides() {
  for (int32_t c = 0; c < columns; ++c) {
    for (int32_t r = 0; r < rows; ++r) {
      for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) MirrorHexside(c, r, d);
    }
  }
}

// The grid goes first because the label test reads the new size. Mirroring last also carries
// features on the old edge over to hexes added beyond it.
void Map::Resize(int32_t newColumns, int32_t newRows) {
  ResizeGrid(newColumns, newRows);
  DropLabelsOffMap();
  MirrorAllHexsides();
}

void Map::Shift(int32_t dc, int32_t dr) {
  // Thus 3 becomes 4 and -3 becomes -4. The negative step cannot overflow, as the lowest int is
  // even.
  if (dc % 2 != 0) {
    // The largest odd offset cannot step further out; one step in keeps the
    // parity just as well, and any offset that large empties the map anyway.
    dc += dc > 0 ? (dc == INT32_MAX ? -1 : 1) : -1;
  }
  ShiftGrid(dc, dr);
  ShiftLabels(dc, dr);
}

void Map::ResizeGrid(int32_t newColumns, int32_t newRows) {
  newColumns = std::max(newColumns, 0);
  newRows = std::max(newRows, 0);
  std::vector<MapHex> resized(static_cast<std::size_t>(newColumns) * newRows);
  for (int32_t c = 0; c < std::min(columns, newColumns); ++c) {
    for (int32_t r = 0; r < std::min(rows, newRows); ++r) {
      // The new row count is the stride here, while Hex still uses the old one, so the members may
      // change only after this copy. Going from 5 rows to 3, hex (2, 1) moves from index 11 to 7.
      resized[static_cast<std::size_t>(c) * newRows + r] = Hex(c, r);
    }
  }
  const bool lostColumns = newColumns < columns;
  const bool lostRows = newRows < rows;
  grid.swap(resized);
  columns = newColumns;
  rows = newRows;
  // The cut is always on the trailing edge, also when a single column or
  // row is left (column 0's own leading edge was never cut).
  if (lostColumns && columns > 0) ClearColumnSides(columns - 1, false);
  if (lostRows && rows > 0) ClearRowSides(rows - 1, false);
}

// Uses dc as given; only Shift makes it even. Vacated places are left as default hexes.
void Map::ShiftGrid(int32_t dc, int32_t dr) {
  std::vector<MapHex> shifted(grid.size());
  for (int32_t c = 0; c < columns; ++c) {
    for (int32_t r = 0; r < rows; ++r) {
      // 64-bit sums: offsets read from files may be as large as an int holds.
      int64_t toColumn = int64_t{c} + dc;
      int64_t toRow = int64_t{r} + dr;
      if (toColumn < 0 || toColumn >= columns || toRow < 0 || toRow >= rows) continue;
      shifted[Index(static_cast<int32_t>(toColumn), static_cast<int32_t>(toRow))] = Hex(c, r);
    }
  }
  grid.swap(shifted);
  // Moving left by 2 makes old column 2 the new column 0, whose left sides lost their neighbours.
  if (columns > 0 && dc < 0) ClearColumnSides(0, true);
  if (columns > 0 && dc > 0) ClearColumnSides(columns - 1, false);
  if (rows > 0 && dr < 0) ClearRowSides(0, true);
  if (rows > 0 && dr > 0) ClearRowSides(rows - 1, false);
}

void Map::ClearColumnEdgeSides(int32_t column) { ClearColumnSides(column, column == 0); }

void Map::ClearRowEdgeSides(int32_t row) { ClearRowSides(row, row == 0); }

void Map::ClearSides(int32_t column, int32_t row, uint32_t sides) {
  MapHex& hex = Hex(column, row);
  for (int k = kFirstEdgeFeature; k <= kLastEdgeFeature; ++k) hex.features[k].Remove(sides);
}

void Map::ClearColumnSides(int32_t column, bool leadingEdge) {
  if (column < 0 || column >= columns) return;
  uint32_t sides = leadingEdge ? DirectionSet::UpLeft | DirectionSet::DownLeft
                               : DirectionSet::UpRight | DirectionSet::DownRight;
  for (int32_t r = 0; r < rows; ++r) ClearSides(column, r, sides);
}

void Map::ClearRowSides(int32_t row, bool leadingEdge) {
  if (row < 0 || row >= rows) return;
  using D = DirectionSet;
  for (int32_t c = 0; c < columns; ++c) {
    // Odd columns sit half a hex higher than even ones. At the top an odd hex therefore has three
    // outward sides and an even one only Up; at the bottom it is the reverse. A column that
    // changed parity would lose the wrong sides.
    bool odd = (c & 1) == 1;
    uint32_t sides = 0;
    if (leadingEdge) {
      sides = odd ? D::UpRight | D::Up | D::UpLeft : D::Up;
    } else {
      sides = odd ? D::Down : D::DownRight | D::Down | D::DownLeft;
    }
    ClearSides(c, row, sides);
  }
}

void Map::AddLabel(const MapLabel& label) { labels.Append(label); }

void Map::InsertLabelBefore(LabelList::Node* node, const MapLabel& label) {
  labels.InsertBefore(label, node);
}

void Map::UnlinkLabel(LabelList::Node* node) { labels.Remove(node); }

void Map::ClearLabels() { labels.Clear(); }

void Map::DropLabelsOffMap() {
  for (LabelList::Node* node = labels.first; node;) {
    // The successor is read first, since the node's link cannot be relied on once it is removed.
    LabelList::Node* next = node->next;
    if (node->value.x >= columns || node->value.y >= rows) labels.Remove(node);
    node = next;
  }
}

void Map::ShiftLabels(int32_t dc, int32_t dr) {
  for (LabelList::Node* node = labels.first; node;) {
    LabelList::Node* next = node->next;
    MapLabel& label = node->value;
    label.x += dc;
    label.y += dr;
    // Written as a negated "inside" test, so a position that is not a number is dropped as well.
    if (!(label.x >= 0 && label.x < columns && label.y >= 0 && label.y < rows)) labels.Remove(node);
    node = next;
  }
}

void Map::ApplyLabelChange(const MapLabel& label) {
  if (label.text.Length() > 0) {
    // Stops at the first label with a greater text, so equal texts keep their order of arrival and
    // the greatest goes to the end. The order is by bytes and holds only if the list was already
    // sorted.
    LabelList::Node* node = labels.first;
    while (node && std::strcmp(node->value.text.c_str(), label.text.c_str()) <= 0) node = node->next;
    labels.InsertBefore(label, node);
    return;
  }
  for (LabelList::Node* node = labels.first; node; node = node->next) {
    const MapLabel& old = node->value;
    // The old label's text is not compared. Places 3 and 3.00005 match, 3 and 3.001 do not;
    // without a match the list stays as it is.
    if (std::fabs(old.x - label.x) < kSameLabelPlace && std::fabs(old.y - label.y) < kSameLabelPlace &&
        old.size == label.size && old.justification == label.justification &&
        old.type == label.type) {
      labels.Remove(node);
      return;
    }
  }
}

void Map::ScrambleSeed(const std::string& name) const { ScrambleSeedFor(name, columns, rows); }

void ScrambleSeedFor(const std::string& name, int32_t columns, int32_t rows) {
  // FNV-1a over the name, then the size folded in: any change of name or size
  // gives another machine.
  uint32_t seed = 2166136261u;
  // Reading the bytes as unsigned gives the same seed whether or not plain char is signed; the
  // multiplication wraps by design of the hash.
  for (unsigned char byte : name) seed = (seed ^ byte) * 16777619u;
  seed = (seed ^ static_cast<uint32_t>(columns)) * 16777619u;
  seed = (seed ^ static_cast<uint32_t>(rows)) * 16777619u;
  RandomSC generator(seed);
  // The cipher is shared, so seeding replaces the state left by any earlier map; seed just before
  // the layers are read or written, with the same name and size both times.
  GlobalRotorCipher().Seed(generator);
}
