// MapDraw: roads, rails and paths as whole-hex pattern pictures, and the
// linear hexside features and bridges side by side.

#include <algorithm>

#include "view/MapDraw.h"

namespace {

bool IsOneSided(int feature) { return feature == FeatureEmbank || feature == FeatureFort; }

constexpr uint32_t kUpperSides = DirectionSet::Up | DirectionSet::UpRight | DirectionSet::DownRight;

}  // namespace

void MapDraw::DrawRoadCell(XCSurface& surface, int column, int row, int feature, int merge, ImageSet set) {
  uint32_t sides = map->Feature(column, row, feature).value & DirectionSet::AllSides;
  // A path joins the road it meets, and a road the pike.
  if (merge >= 0 && feature < merge && sides != 0) sides |= map->Feature(column, row, merge).value & DirectionSet::AllSides;
  if (sides == 0) return;
  const int p = RoadPatternIndex(DirectionSet(sides));
  const bool flat = kImageSets[set].is2D;
  const int w = flat ? 36 : 123, h = flat ? 30 : 64;
  DrawCell(surface, set, HexCenterX(column), HexCenterY(column, row), w, h, w * (p % 6), h * (p / 6));
}

void MapDraw::DrawRoads2D(XCSurface& surface, int column, int row) {
  if (!IsWaterHex(column, row)) DrawRoadCell(surface, column, row, FeaturePath, FeatureRoad, Set2DPaths);
  DrawRoadCell(surface, column, row, FeatureRoad, FeaturePike, Set2DRoads);
  DrawRoadCell(surface, column, row, FeatureRail, -1, Set2DRails);
  DrawRoadCell(surface, column, row, FeaturePike, -1, Set2DMain);
}

void MapDraw::DrawFords2D(XCSurface& surface, int column, int row) {
  DrawRoadCell(surface, column, row, FeaturePath, FeatureRoad, Set2DFords);
}

void MapDraw::DrawHexsides2D(XCSurface& surface, int column, int row) {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  struct Layer {
    int feature;
    int cellRow;
  };
  static constexpr Layer kLayers[] = {{FeatureStream, RowStream}, {FeatureCreek, RowCreek}, {FeatureEmbank, RowEmbank},
                                      {FeatureWall, RowWall},     {FeatureHedge, RowHedge}, {FeatureHigh, RowHigh},
                                      {FeatureGate, RowGate},     {FeatureFence, RowFence}, {FeatureFort, RowFort}};
  for (const Layer& layer : kLayers) {
    const uint32_t sides = map->Feature(column, row, layer.feature).value;
    if (IsOneSided(layer.feature)) {
      for (int i = 0; i < 6; ++i) {
        if (sides & (1u << i)) DrawCell(surface, Set2DHexSides, cx, cy, 42, 36, 42 * i, 36 * layer.cellRow);
      }
      continue;
    }
    const uint32_t v = sides & kUpperSides;
    if (v != 0) DrawCell(surface, Set2DHexSides, cx, cy, 42, 36, 42 * (static_cast<int>(v) - 1), 36 * layer.cellRow);
  }
  // Bridges: a pike bridges a stream; a creek is bridged by every way that crosses it.
  for (int i = 0; i < 3; ++i) {
    const uint32_t d = 1u << i;
    auto on = [&](int feature) { return map->Feature(column, row, feature).Has(d); };
    int bridges = 0;
    if (on(FeatureStream) && on(FeaturePike)) ++bridges;
    if (on(FeatureCreek)) bridges += int(on(FeatureRoad) || on(FeaturePath)) + int(on(FeaturePike)) + int(on(FeatureRail));
    for (int k = 0; k < bridges; ++k) DrawCell(surface, Set2DHexSides, cx, cy, 42, 36, 42 * i, 36 * RowBridge);
  }
}

void MapDraw::DrawRoads3D(XCSurface& surface, int column, int row, int pass) {
  if (pass != 0) return;
  if (!IsWaterHex(column, row)) DrawRoadCell(surface, column, row, FeaturePath, FeatureRoad, Set3DPaths);
  DrawRoadCell(surface, column, row, FeatureRoad, FeaturePike, Set3DRoads);
  DrawRoadCell(surface, column, row, FeaturePike, -1, Set3DMain);
  DrawRoadCell(surface, column, row, FeatureRail, -1, Set3DRails);
}

void MapDraw::DrawHexsides3D(XCSurface& surface, int column, int row, int pass) {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  const int o = ColumnOffset(), h = HalfRowHeight();
  auto S = [this](int n) { return ScaleToZoom(n); };
  const int level = map->ElevationLevel(column, row);
  struct Side {
    int index;  // 0 Up .. 5 Up-Left
    bool back;
    int cellX;
    int embankCellX;
    MapPoint point, embankPoint;
  };
  const Side sides[6] = {
      {5, true, 0, 243, {cx - o, cy - S(19)}, {cx - o + S(7), cy - S(19) + S(5)}},
      {0, true, 81, 324, {cx, cy - h}, {cx, cy - h + S(9)}},
      {1, true, 162, 405, {cx + o, cy - S(19)}, {cx + o - S(7), cy - S(19) + S(5)}},
      {2, false, 0, 0, {cx + o, cy + S(13)}, {cx + o - S(5), cy + S(13) - S(5)}},
      {4, false, 162, 162, {cx - o, cy + S(13)}, {cx - o + S(5), cy + S(13) - S(5)}},
      {3, false, 81, 81, {cx, cy + h}, {cx, cy + h - S(5)}},
  };
  struct Layer {
    int feature;
    int cellRow;
  };
  static constexpr Layer kLayers[] = {{FeatureEmbank, Row3DEmbank}, {FeatureWall, Row3DWall}, {FeatureHedge, Row3DHedge},
                                      {FeatureHigh, Row3DHigh},     {FeatureGate, Row3DGate}, {FeatureFort, Row3DFort},
                                      {FeatureFence, Row3DFence}};
  for (const Layer& layer : kLayers) {
    const DirectionSet set = map->Feature(column, row, layer.feature);
    if (set.value == 0) continue;
    for (const Side& side : sides) {
      const bool inPass = pass == 5 ? side.index == 3 : (pass == 0) == side.back;
      if (!inPass) continue;
      const uint32_t d = 1u << side.index;
      if (!set.Has(d)) continue;
      HexCoor next;
      const bool hasNext = map->Neighbour(DirectionSet(d), column, row, next);
      const int other = hasNext ? map->ElevationLevel(next.column, next.row) : 0;
      if (!IsOneSided(layer.feature)) {
        // Back sides belong to the hex not lower than its neighbour; front sides to the higher one.
        const bool drawn = side.back ? (!hasNext || level >= other) : (!hasNext || other < level);
        if (!drawn) continue;
      }
      const bool embank = layer.feature == FeatureEmbank;
      const MapPoint at = embank && hasNext ? side.embankPoint : side.point;
      const int cellX = embank && side.back ? side.embankCellX : side.cellX;
      DrawCell(surface, Set3DBlocked, at.x, at.y, 81, 39, cellX, 39 * layer.cellRow);
    }
  }
  if (pass != 0) return;
  // Bridges over the level back sides.
  struct BridgeSide {
    uint32_t direction;
    int cell;
    MapPoint point;
  };
  const BridgeSide bridges[3] = {{DirectionSet::Up, 0, {cx, cy - S(12)}},
                                 {DirectionSet::UpRight, 1, {cx + S(31), cy - S(6)}},
                                 {DirectionSet::UpLeft, 2, {cx - S(31), cy - S(6)}}};
  for (const BridgeSide& bridge : bridges) {
    HexCoor next;
    if (map->Neighbour(DirectionSet(bridge.direction), column, row, next) &&
        map->ElevationLevel(next.column, next.row) != level) {
      continue;
    }
    auto on = [&](int feature) { return map->Feature(column, row, feature).Has(bridge.direction); };
    int count = 0;
    if (on(FeatureStream) && on(FeaturePike)) ++count;
    if (on(FeatureCreek)) count += int(on(FeatureRoad) || on(FeaturePath)) + int(on(FeaturePike));
    for (int k = 0; k < count; ++k) {
      DrawCell(surface, Set3DBridgeS, bridge.point.x, bridge.point.y, 71, 46, 71 * bridge.cell, 0);
    }
  }
}
