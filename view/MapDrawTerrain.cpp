// MapDraw: the terrain below the units. 2D types draw flat layers over all
// hexes of a rectangle; 3D types draw hex by hex from the back of the map to
// the front, each hex with all its layers.

#include <algorithm>
#include <cstdlib>

#include "view/MapDraw.h"

namespace {

// Terrain comes from a cache when that can serve the rectangle; otherwise it is painted from the
// map's data. Layers go down bottom first, so what must stay visible is drawn last, and clips are
// pushed and popped in pairs around drawing that may spill over. In 3D a hex also deals with the
// hexes behind it: a slope painted against a higher neighbour is followed by that neighbour's
// features again, clipped to its own hex. The functions at the end draw single mark cells and
// small terrain samples from the same sheets.
constexpr uint32_t kDirections[6] = {DirectionSet::Up,   DirectionSet::UpRight,  DirectionSet::DownRight,
                                     DirectionSet::Down, DirectionSet::DownLeft, DirectionSet::UpLeft};

// The side in map pixels of the tiles a large 2D rectangle is drawn in.
constexpr int kTileSize = 256;

// Shallow terrain counts as water too, so it gets a shore and the water slopes.
bool IsWaterTerrain(int terrain) { return terrain == TerrainWater || terrain == TerrainShallow; }

}  // namespace

// A variant stored for the hex wins and wraps at n, so 14 with n = 12 becomes 2. A negative one
// leaves the choice to HexRandom, by column and row.
int MapDraw::Variant(int column, int row, int n) const {
  const int variant = map->TileVariant(column, row);
  return variant >= 0 ? variant % n : HexRandom(column, row, n);
}

bool MapDraw::IsWaterHex(int column, int row) const { return IsWaterTerrain(map->Terrain(column, row)); }

// direction is an index into kDirections. A side beyond the map's edge counts as not land, the
// same as water.
bool MapDraw::IsLandNeighbour(int column, int row, int direction) const {
  HexCoor next;
  if (!map->Neighbour(DirectionSet(kDirections[direction]), column, row, next)) return false;
  return !IsWaterHex(next.column, next.row);
}

void MapDraw::DrawTerrainLayers(XCSurface& surface, const XCRect& mapRect) {
  if (!CopyTerrainFromCache(surface, mapRect)) PaintTerrainLayers(surface, mapRect);
}

void MapDraw::PaintTerrainLayers(XCSurface& surface, const XCRect& mapRect) {
  PrepareShapes();
  const HexRange range = VisibleHexRange(mapRect.left, mapRect.top, mapRect.Width(), mapRect.Height());
  // The picture stands in for ground, features and roads of the 3D types; lines and marks still go
  // on top of it.
  if (Is3D() && mapBackground) {
    DrawMapBackground(surface, mapRect);
    if (hexOutlines) DrawOutlines(surface, range);
    if (contours) DrawContours(surface, range);
    DrawTerrainMarks(surface, range);
    return;
  }
  FillOutsideMap(surface, mapRect);
  if (!Is3D() && (mapRect.Width() > kTileSize || mapRect.Height() > kTileSize)) {
    // Large rectangles go in tiles: each layer pass then stays within the
    // processor's cache instead of sweeping the whole screen six times.
    const XCPoint origin = surface.Origin();
    // A rectangle 600 wide gives tiles of 256, 256 and 88.
    for (int top = mapRect.top; top < mapRect.bottom; top += kTileSize) {
      for (int left = mapRect.left; left < mapRect.right; left += kTileSize) {
        const XCRect tile{left, top, std::min(left + kTileSize, mapRect.right), std::min(top + kTileSize, mapRect.bottom)};
        // Hexes on a tile's border are drawn for both tiles, and the clip cuts them at the seam.
        // It is in surface pixels, hence the origin added to the map pixels.
        PushClip(surface, XCRegion(XCRect{tile.left + origin.x, tile.top + origin.y, tile.right + origin.x,
                                          tile.bottom + origin.y}));
        // No tile exceeds kTileSize, so the recursion goes one level deep. That call paints
        // contours and marks as well, which is why the outer one returns after the loops.
        PaintTerrainLayers(surface, tile);
        PopClip(surface);
      }
    }
    return;
  }
  const int lastColumn = range.firstColumn + range.columnCount, lastRow = range.firstRow + range.rowCount;
  auto eachHex = [&](auto draw) {
    for (int column = range.firstColumn; column < lastColumn; ++column) {
      for (int row = range.firstRow; row < lastRow; ++row) draw(column, row);
    }
  };
  if (Is3D()) {
    // Back to front: odd columns stand half a row higher, behind the even ones.
    for (int row = range.firstRow; row < lastRow; ++row) {
      for (int parity : {1, 0}) {
        for (int column = range.firstColumn; column < lastColumn; ++column) {
          if (column % 2 == parity) DrawHex3D(surface, column, row);
        }
      }
    }
  } else {
    // The order decides what covers what: marsh and rough lie under slopes and roads, while woods
    // and buildings come in the late pass above them.
    eachHex([&](int c, int r) { DrawGround2D(surface, c, r); });
    eachHex([&](int c, int r) { DrawTerrainFeature2D(surface, c, r, false); });
    if (slopes2D) eachHex([&](int c, int r) { DrawSlopes2D(surface, c, r); });
    eachHex([&](int c, int r) { DrawHexsides2D(surface, c, r); });
    eachHex([&](int c, int r) { DrawRoads2D(surface, c, r); });
    eachHex([&](int c, int r) { DrawTerrainFeature2D(surface, c, r, true); });
    if (hexOutlines) DrawOutlines(surface, range);
  }
  if (contours) DrawContours(surface, range);
  DrawTerrainMarks(surface, range);
}

// --- 2D ---

void MapDraw::DrawGround2D(XCSurface& surface, int column, int row) {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  const int terrain = map->Terrain(column, row);
  if (IsWaterTerrain(terrain)) {
    // Without the sheet the plain ground takes over, and fords and shore are skipped with it.
    if (!ZoomImage(Set2DFeatures)) {
      DrawPlainGround(surface, column, row);
      return;
    }
    const int y = terrain == TerrainWater ? RowWater2D * 30 : RowShallow2D * 30;
    DrawCell(surface, Set2DFeatures, cx, cy, 36, 30, 36 * Variant(column, row, 12), y);
    if (GetSeason() != SeasonFrozen) DrawFords2D(surface, column, row);
    DrawShore(surface, column, row);
    return;
  }
  const bool extended = map->HasExtendedElevation();
  const ImageSet set = extended ? Set2DGroundd : Set2DGround;
  if (!ZoomImage(set)) {
    DrawPlainGround(surface, column, row);
    return;
  }
  // Levels are sheet rows, 14 of them or 28 with extended elevation; the clamp keeps a level
  // outside that range from reading past the last row.
  const int level = std::clamp(map->ElevationLevel(column, row), 0, extended ? 27 : 13);
  // The ground takes its column from HexRandom even where the map stores a variant; the variant
  // applies to the field cell laid on top.
  DrawCell(surface, set, cx, cy, 38, 32, 38 * HexRandom(column, row, 6), 32 * level);
  if (terrain == TerrainField) {
    DrawCell(surface, Set2DFeatures, cx, cy, 36, 30, 36 * Variant(column, row, 12), RowField2D * 30);
  }
}

// Runs twice over the hexes, before the slopes and roads with late false and after them with late
// true.
void MapDraw::DrawTerrainFeature2D(XCSurface& surface, int column, int row, bool late) {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  const int terrain = map->Terrain(column, row);
  const bool cuttable = terrain == TerrainForest || terrain == TerrainOrchard || terrain == TerrainVillage;
  if (cuttable && RoadSides(column, row).value != 0) {
    // Where a road crosses, a cell cut for that road is used. Tile numbers run six to a row: tile
    // 8 is column 2, one row below the block's first, so x = 72. A tile of -1 draws nothing, and
    // the uncut cell does not take its place.
    int tile = -1, firstRow = 0;
    if (terrain == TerrainForest) tile = ForestRoadTile(column, row), firstRow = RowForestCut2D;
    if (terrain == TerrainOrchard) tile = OrchardRoadTile(column, row), firstRow = RowOrchardCut2D;
    if (terrain == TerrainVillage) tile = VillageRoadTile(column, row), firstRow = RowVillageCut2D;
    if (tile >= 0) DrawCell(surface, Set2DFeatures, cx, cy, 36, 30, 36 * (tile % 6), 30 * (firstRow + tile / 6));
    return;
  }
  int cellRow = -1;
  bool latePass = true;
  switch (terrain) {
    case TerrainMarsh: cellRow = RowMarsh2D, latePass = false; break;
    case TerrainRough: cellRow = RowRough2D, latePass = false; break;
    case TerrainBlocked:
      if (late) DrawCell(surface, Set2DFeatures, cx, cy, 36, 30, 0, RowMarks2D * 30);
      return;
    case TerrainForest: cellRow = RowForest2D; break;
    case TerrainOrchard: cellRow = RowOrchard2D; break;
    case TerrainBuilding: cellRow = RowBuilding2D; break;
    case TerrainChateau: cellRow = RowChateau2D; break;
    case TerrainVillage: cellRow = RowVillage2D; break;
    default: return;
  }
  // Lets a terrain through in one of the two passes, so its uncut cell is drawn once.
  if (latePass != late) return;
  DrawCell(surface, Set2DFeatures, cx, cy, 36, 30, 36 * Variant(column, row, 12), 30 * cellRow);
}

// The higher hex draws the slope toward a lower neighbour, so a side is handled from one hex and
// equal levels leave none. The direction's index is also the cell's column.
void MapDraw::DrawSlopes2D(XCSurface& surface, int column, int row) {
  const int level = map->ElevationLevel(column, row);
  const int cellRow = IsWaterHex(column, row) ? RowWaterSlope : RowSlope;
  for (int i = 0; i < 6; ++i) {
    HexCoor next;
    if (!map->Neighbour(DirectionSet(kDirections[i]), column, row, next)) continue;
    if (map->ElevationLevel(next.column, next.row) >= level) continue;
    DrawCell(surface, Set2DHexSides, HexCenterX(column), HexCenterY(column, row), 42, 36, 42 * i, 36 * cellRow);
  }
}

void MapDraw::DrawShore(XCSurface& surface, int column, int row) {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  bool land[6];
  for (int d = 0; d < 6; ++d) land[d] = IsLandNeighbour(column, row, d);
  const bool flat = !Is3D();
  const ImageSet set = flat ? Set2DHexEdges : Set3DHexEdges;
  // Offsets are scaled here because they are added to zoomed centres; sizes and sheet positions
  // are left at 100 %, as DrawCell scales those itself.
  auto draw = [&](const ShorePiece& p) {
    DrawCell(surface, set, cx + ScaleToZoom(p.dx), cy + ScaleToZoom(p.dy), p.w, p.h, p.x, p.y);
  };
  auto rightPiece = [&] {
    const auto& right = flat ? kShoreRight2D : kShoreRight3D;
    draw(land[kUpRight] ? right[0] : right[1]);
  };
  auto run = [&](const auto& rules) {
    // Rules are tested in table order, and several may draw. One with thenRight adds the
    // right-hand piece and ends the run, so a rule placed after it no longer counts.
    for (const ShoreRule& rule : rules) {
      if (land[rule.first] != rule.firstLand || land[rule.second] != rule.secondLand) continue;
      draw(rule.piece);
      if (rule.thenRight) {
        rightPiece();
        return;
      }
    }
  };
  if (flat) run(kShoreRules2D);
  else run(kShoreRules3D);
}

// --- 3D ---

void MapDraw::DrawHex3D(XCSurface& surface, int column, int row) {
  DrawGround3D(surface, column, row);
  const bool field = map->Terrain(column, row) == TerrainField;
  if (field) {
    if (hexOutlines) DrawHexOutline(surface, column, row);
    DrawTerrainFeature3D(surface, column, row);
  }
  DrawRoads3D(surface, column, row, 0);
  DrawSlopes3D(surface, column, row, true);
  DrawRoads3D(surface, column, row, 1);
  DrawRoadSlopes3D(surface, column, row);
  if (!field && hexOutlines) DrawHexOutline(surface, column, row);
  DrawHexsides3D(surface, column, row, 0);
  if (!field) DrawTerrainFeature3D(surface, column, row);
  DrawHexsides3D(surface, column, row, 1);
}

void MapDraw::DrawGround3D(XCSurface& surface, int column, int row) {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row), g = GroundDrop();
  const int terrain = map->Terrain(column, row);
  if (IsWaterTerrain(terrain)) {
    if (!ZoomImage(Set3DWater)) {
      DrawPlainGround(surface, column, row);
      return;
    }
    const int variant = map->TileVariant(column, row);
    if (terrain == TerrainWater) {
      // Six cells of 150 fill a row of 900: variant 7 gives 1050, which wraps to 150, the second
      // cell.
      const int x = variant >= 0 ? (150 * variant) % 900 : 150 * HexRandom(column, row, 6);
      DrawCell(surface, Set3DWater, cx, cy + g, 150, 93, x, 0);
    } else {
      DrawCell(surface, Set3DWater, cx, cy + g, 150, 93, 150 * HexRandom(column, row, 6), 93);
    }
    if (GetSeason() != SeasonFrozen) DrawFords3D(surface, column, row);
    DrawShore(surface, column, row);
    // Slopes cover the shore pieces where land lies behind.
    if (IsLandNeighbour(column, row, kUp) || IsLandNeighbour(column, row, kUpLeft) ||
        IsLandNeighbour(column, row, kUpRight)) {
      DrawSlopes3D(surface, column, row, true);
      const int level = map->ElevationLevel(column, row);
      HexCoor next;
      // In the back-to-front order the rear neighbours are already painted by now. Those that are
      // water and not lower than this hex get their slopes again, the left one without its Up
      // side.
      if (map->Neighbour(DirectionSet(DirectionSet::UpLeft), column, row, next) && IsWaterHex(next.column, next.row) &&
          map->ElevationLevel(next.column, next.row) >= level) {
        DrawSlopes3D(surface, next.column, next.row, false);
      }
      if (map->Neighbour(DirectionSet(DirectionSet::UpRight), column, row, next) &&
          IsWaterHex(next.column, next.row) && map->ElevationLevel(next.column, next.row) >= level) {
        DrawSlopes3D(surface, next.column, next.row, true);
      }
    }
    return;
  }
  if (!ZoomImage(Set3DGround)) {
    DrawPlainGround(surface, column, row);
    return;
  }
  const int v = HexRandom(column, row, 6);
  // Two levels share a ground row: level 5 is row 2, at y = 188, and levels from 26 up all use row
  // 13.
  int x = 150 * v, y = 94 * std::clamp(map->ElevationLevel(column, row) / 2, 0, 13);
  // These three terrains have rows that ignore the level. Marsh and rough keep the random column,
  // while blocked has a fixed cell in the first one.
  if (terrain == TerrainBlocked) x = 0, y = 94 * kRowMarks3D;
  if (terrain == TerrainMarsh) y = 94 * kRowMarsh3D;
  if (terrain == TerrainRough) y = 94 * kRowRough3D;
  DrawCell(surface, Set3DGround, cx, cy + g, 150, 94, x, y);
}

void MapDraw::DrawFords3D(XCSurface& surface, int column, int row) {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  const int h = HalfRowHeight(), o = ColumnOffset();
  // Shifts from the hex centre toward the six sides, in the order of kDirections; i also picks the
  // cell. They are built from zoomed distances, so they are not scaled again.
  const MapPoint moves[6] = {{0, -h / 2}, {o / 2, -h / 4}, {o / 2, h / 4}, {0, h / 2}, {-o / 2, h / 4}, {-o / 2, -h / 4}};
  const DirectionSet paths = map->Feature(column, row, FeaturePath);
  for (int i = 0; i < 6; ++i) {
    if (!paths.Has(kDirections[i])) continue;
    DrawCell(surface, Set3DFords, cx + moves[i].x, cy + moves[i].y, 60, 33, 60 * i, 0);
  }
}

void MapDraw::DrawTerrainFeature3D(XCSurface& surface, int column, int row) {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row), g = GroundDrop();
  const int terrain = map->Terrain(column, row);
  const bool cuttable = terrain == TerrainForest || terrain == TerrainOrchard || terrain == TerrainVillage;
  // Cut cells run six to a row below a fixed first row: forest tile 8 is column 2 of row 2 + 1, so
  // x = 300, y = 282. Cut trees are centred on the hex, while uncut ones are raised by
  // GroundDrop().
  if (cuttable && RoadSides(column, row).value != 0) {
    if (terrain == TerrainForest) {
      const int t = ForestRoadTile(column, row);
      if (t >= 0) DrawCell(surface, Set3DTrees, cx, cy, 150, 94, 150 * (t % 6), 94 * (2 + t / 6));
    } else if (terrain == TerrainOrchard) {
      const int t = OrchardRoadTile(column, row);
      if (t >= 0) DrawCell(surface, Set3DTrees, cx, cy, 150, 94, 150 * (t % 6), 94 * (5 + t / 6));
    } else {
      const int t = VillageRoadTile(column, row);
      if (t >= 0) DrawCell(surface, Set3DFeatures, cx, cy - g, 150, 140, 150 * (t % 6), 140 * (3 + t / 6));
    }
    return;
  }
  const int variant = map->TileVariant(column, row);
  // Twelve cells of 150 make 1800, so variant 13 gives 1950 and wraps to 150.
  const int v = variant >= 0 ? (150 * variant) % 1800 : 150 * HexRandom(column, row, 12);
  switch (terrain) {
    case TerrainForest: DrawCell(surface, Set3DTrees, cx, cy - g, 150, 94, v, 0); break;
    case TerrainOrchard: DrawCell(surface, Set3DTrees, cx, cy - g, 150, 94, v, 94); break;
    case TerrainField: DrawCell(surface, Set3DFeatures, cx, cy - g, 150, 140, v, 0); break;
    case TerrainBuilding: DrawCell(surface, Set3DFeatures, cx, cy - g, 150, 140, v, 140); break;
    case TerrainChateau: DrawCell(surface, Set3DFeatures, cx, cy - g, 150, 140, v, 280); break;
    case TerrainVillage: DrawCell(surface, Set3DFeatures, cx, cy - g, 150, 140, v, 420); break;
    default: break;
  }
}

// Handles the three rear sides. The front sides are left to the hexes in front, which see this one
// as their rear neighbour, so both rises and drops need cells here. withUp false leaves out the
// side straight behind.
void MapDraw::DrawSlopes3D(XCSurface& surface, int column, int row, bool withUp) {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row), o = ColumnOffset();
  const int level = map->ElevationLevel(column, row);
  const bool water = IsWaterHex(column, row);
  struct Back {
    uint32_t direction;
    int higherColumn, lowerColumn;
    int x, y;
  };
  const Back backs[3] = {{DirectionSet::UpRight, 1, 3, cx + o, cy - ScaleToZoom(30)},
                         {DirectionSet::Up, 0, 5, cx, cy - HalfRowHeight()},
                         {DirectionSet::UpLeft, 2, 4, cx - o, cy - ScaleToZoom(30)}};
  for (const Back& back : backs) {
    if (back.direction == DirectionSet::Up && !withUp) continue;
    HexCoor next;
    if (!map->Neighbour(DirectionSet(back.direction), column, row, next)) continue;
    const int difference = map->ElevationLevel(next.column, next.row) - level;
    if (difference == 0) continue;
    const bool higher = difference > 0;
    // Rows 0 to 3 are for water against water and 4 to 7 for the rest, by a difference of up to 4.
    // Land up-right and 2 levels higher gives row 5, column 1, so x = 120, y = 600; land 6 levels
    // lower there gives row 7, column 3, so x = 360, y = 840.
    int cellRow = std::min(std::abs(difference), 4) - 1;
    if (!(water && IsWaterHex(next.column, next.row))) cellRow += 4;
    DrawCell(surface, Set3DSlopes, back.x, back.y, 120, 120, 120 * (higher ? back.higherColumn : back.lowerColumn),
             120 * cellRow);
    if (!higher) continue;
    // The higher neighbour stands over the slope: what stands on it is drawn again.
    PushHexClip(surface, next.column, next.row);
    if (hexOutlines) DrawHexOutline(surface, next.column, next.row);
    if (back.direction == DirectionSet::Up) {
      DrawTerrainFeature3D(surface, next.column, next.row);
      DrawHexsides3D(surface, next.column, next.row, 5);
    } else {
      DrawRoads3D(surface, next.column, next.row, 1);
      DrawTerrainFeature3D(surface, next.column, next.row);
      DrawHexsides3D(surface, next.column, next.row, 1);
    }
    PopClip(surface);
  }
}

// Lays a way over a rise that DrawSlopes3D has painted, so it must run after it. Drops and level
// sides are passed over.
void MapDraw::DrawRoadSlopes3D(XCSurface& surface, int column, int row) {
  if (IsWaterHex(column, row)) return;
  const int cx = HexCenterX(column), cy = HexCenterY(column, row), o = ColumnOffset();
  const int level = map->ElevationLevel(column, row);
  struct Back {
    uint32_t direction, opposite;
    int cellX, x, y;
  };
  const Back backs[3] = {{DirectionSet::UpRight, DirectionSet::DownLeft, 120, cx + o, cy - ScaleToZoom(30)},
                         {DirectionSet::Up, DirectionSet::Down, 0, cx, cy - HalfRowHeight()},
                         {DirectionSet::UpLeft, DirectionSet::DownRight, 240, cx - o, cy - ScaleToZoom(30)}};
  // Path, Road, Pike, Rail: the first the hexside carries picks the row block.
  constexpr int kWays[4] = {FeaturePath, FeatureRoad, FeaturePike, FeatureRail};
  constexpr int kBlocks[4] = {2, 1, 0, 3};
  for (const Back& back : backs) {
    HexCoor next;
    if (!map->Neighbour(DirectionSet(back.direction), column, row, next)) continue;
    const int difference = map->ElevationLevel(next.column, next.row) - level;
    if (difference <= 0) continue;
    for (int i = 0; i < 4; ++i) {
      // The way has to leave this hex and enter the neighbour through the shared side; one that
      // stops at the border gets no slope cell.
      if (!map->Feature(column, row, kWays[i]).Has(back.direction)) continue;
      if (!map->Feature(next.column, next.row, kWays[i]).Has(back.opposite)) continue;
      // A block has three rows, one per level of rise up to 3: a road rising 2 gives 360 + 120 =
      // 480, a rail rising 5 gives 1080 + 240 = 1320.
      DrawCell(surface, Set3DSlopesRoads, back.x, back.y, 120, 120, back.cellX,
               360 * kBlocks[i] + 120 * (std::min(difference, 3) - 1));
      // One way per side: a path hides a road on the same hexside because it is tested first.
      break;
    }
  }
}

// --- Marks and miniature samples ---

void MapDraw::DrawShadeCell(XCSurface& surface, int column, int row) {
  int cx = HexCenterX(column), cy = HexCenterY(column, row);
  if (Is3D()) {
    // Moves an odd centre on by one pixel, 101 to 102, so 3D cells sit on even pixels.
    // DrawMarkCell shifts its centres by the same rules, so change both together.
    cx += cx % 2, cy += cy % 2;
    // 3D 50 % has a shade cell of its own in the third column. Its place is still given at 100 %,
    // and DrawCell halves 300 to 150.
    DrawCell(surface, Set3DGround, cx, cy, 150, 64, zoomType == kZoom3D50 ? 300 : 150, 94 * kRowMarks3D);
    return;
  }
  if (zoomType == kZoom2D50 && row % 2) --cx;
  if (zoomType == kZoom2D100 && column % 2) --cy;
  DrawCell(surface, Set2DFeatures, cx, cy, 36, 30, zoomType == kZoom2D100 ? 36 : 72, 30 * RowMarks2D);
}

// n counts cells along the row of marks. Unlike the shade, a 3D mark is lowered by GroundDrop(),
// as the ground cell is.
void MapDraw::DrawMarkCell(XCSurface& surface, int column, int row, int n) {
  int cx = HexCenterX(column), cy = HexCenterY(column, row);
  if (Is3D()) {
    cx += cx % 2, cy += cy % 2;
    DrawCell(surface, Set3DGround, cx, cy + GroundDrop(), 150, 94, 150 * n, 94 * kRowMarks3D);
    return;
  }
  if (zoomType == kZoom2D50 && row % 2) --cx;
  if (zoomType == kZoom2D100 && column % 2) --cy;
  DrawCell(surface, Set2DFeatures, cx, cy, 36, 30, 36 * n, 30 * RowMarks2D);
}

// Samples come from the 50 % sheets at any zoom type, where cells are 18 or 19 wide. The added 9
// and 8 start the copy inside the cell rather than at its corner. x and y are the target's top
// left corner, not a centre as in DrawCell.
void MapDraw::DrawMiniatureGround(XCSurface& surface, int column, int row, int x, int y, int w, int h) {
  const int terrain = map->Terrain(column, row);
  const XCSheet* features = Image(FirstSlot(Set2DFeatures) + 1);
  if (terrain == TerrainBlocked || IsWaterTerrain(terrain)) {
    if (!features) return;
    const int v = HexRandom(column, row, 12);
    if (terrain == TerrainBlocked) surface.CopyCell(*features, 9, 247, w, h, x, y);
    else surface.CopyCell(*features, 18 * v + 9, terrain == TerrainWater ? 127 : 232, w, h, x, y);
    return;
  }
  const bool extended = map->HasExtendedElevation();
  const XCSheet* ground = Image(FirstSlot(extended ? Set2DGroundd : Set2DGround) + 1);
  if (!ground) return;
  const int level = std::clamp(map->ElevationLevel(column, row), 0, extended ? 27 : 13);
  // Random column 3 at level 5 reads from x = 3 * 19 + 9 = 66, y = 16 * 5 + 8 = 88.
  surface.CopyCell(*ground, HexRandom(column, row, 6) * 19 + 9, 16 * level + 8, w, h, x, y);
}

// Rows are 15 high at this size and the copy starts 7 down, so orchard in the second row reads
// from 15 + 7 = 22. Orchard and village use height h2 in place of h; terrain not listed, such as a
// chateau, draws nothing.
void MapDraw::DrawMiniatureFeature(XCSurface& surface, int column, int row, int x, int y, int w, int h, int h2) {
  const XCSheet* features = Image(FirstSlot(Set2DFeatures) + 1);
  if (!features) return;
  int k = -1;
  switch (map->Terrain(column, row)) {
    case TerrainForest: k = 7; break;
    case TerrainOrchard: k = 22, h = h2; break;
    case TerrainRough: k = 37; break;
    case TerrainMarsh: k = 52; break;
    case TerrainField: k = 67; break;
    case TerrainVillage: k = 112, h = h2; break;
    default: return;
  }
  surface.CopyCell(*features, 18 * HexRandom(column, row, 12) + 9, k, w, h, x, y);
}
