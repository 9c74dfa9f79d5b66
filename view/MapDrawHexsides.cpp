// MapDraw: roads, rails and paths as whole-hex pattern pictures, and the
// linear hexside features and bridges side by side.

#include <algorithm>

#include "view/MapDraw.h"

namespace {

// FeatureEmbank and FeatureFort belong to the hex that holds them, so both hexside methods draw
// them in all six directions without looking at the neighbour's level. The other hexside features
// are shared by two hexes, and one of the two has to be picked to draw them.
bool IsOneSided(int feature) { return feature == FeatureEmbank || feature == FeatureFort; }

// These are bits 1, 2 and 4, so a masked set has a value from 0 to 7. The side opposite each of
// them is one of these three for the hex across, so a shared side is drawn once.
constexpr uint32_t kUpperSides = DirectionSet::Up | DirectionSet::UpRight | DirectionSet::DownRight;

}  // namespace

// Turns the six side bits into one pattern number and draws that single picture over the whole
// hex, instead of one piece per side. A negative merge means that the feature joins nothing.
void MapDraw::DrawRoadCell(XCSurface& surface, int column, int row, int feature, int merge, ImageSet set) {
  // The mask leaves only side bits, as any other bit would spoil the pattern number. The merge
  // below relies on the numeric order of the features and needs a side of the feature itself, so a
  // hex with only a road gets no path picture.
  uint32_t sides = map->Feature(column, row, feature).value & DirectionSet::AllSides;
  // A path joins the road it meets, and a road the pike.
  if (merge >= 0 && feature < merge && sides != 0) sides |= map->Feature(column, row, merge).value & DirectionSet::AllSides;
  if (sides == 0) return;
  const int p = RoadPatternIndex(DirectionSet(sides));
  const bool flat = kImageSets[set].is2D;
  const int w = flat ? 36 : 123, h = flat ? 30 : 64;
  // The sheet has six patterns to a row: pattern 8 is column 2 of row 1, which starts at (72, 30)
  // in a 2D sheet and at (246, 64) in a 3D one.
  DrawCell(surface, set, HexCenterX(column), HexCenterY(column, row), w, h, w * (p % 6), h * (p / 6));
}

// Later calls paint over earlier ones. A path picture also has arms along the road's sides, so the
// road must follow the path, and the pike must follow the road for the same reason.
void MapDraw::DrawRoads2D(XCSurface& surface, int column, int row) {
  if (!IsWaterHex(column, row)) DrawRoadCell(surface, column, row, FeaturePath, FeatureRoad, Set2DPaths);
  DrawRoadCell(surface, column, row, FeatureRoad, FeaturePike, Set2DRoads);
  DrawRoadCell(surface, column, row, FeatureRail, -1, Set2DRails);
  DrawRoadCell(surface, column, row, FeaturePike, -1, Set2DMain);
}

// Draws the path pattern from the ford sheet, joined to roads as in DrawRoads2D. There is no water
// test here, so the caller has to choose the hexes.
void MapDraw::DrawFords2D(XCSurface& surface, int column, int row) {
  DrawRoadCell(surface, column, row, FeaturePath, FeatureRoad, Set2DFords);
}

void MapDraw::DrawHexsides2D(XCSurface& surface, int column, int row) {
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  struct Layer {
    int feature;
    int cellRow;
  };
  // The order is the painting order: streams and creeks lie under everything else on the hexside.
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
    // One cell shows the whole combination of sides. Up with Down-Right is 1 + 4 = 5, so it is
    // cell 4, starting at x = 168. Zero has no cell, hence the test.
    if (v != 0) DrawCell(surface, Set2DHexSides, cx, cy, 42, 36, 42 * (static_cast<int>(v) - 1), 36 * layer.cellRow);
  }
  // Bridges: a pike bridges a stream; a creek is bridged by every way that crosses it.
  for (int i = 0; i < 3; ++i) {
    const uint32_t d = 1u << i;
    auto on = [&](int feature) { return map->Feature(column, row, feature).Has(d); };
    int bridges = 0;
    if (on(FeatureStream) && on(FeaturePike)) ++bridges;
    // Road and path share one bridge, while pike and rail add one each: a creek side with road,
    // path and rail counts 2.
    if (on(FeatureCreek)) bridges += int(on(FeatureRoad) || on(FeaturePath)) + int(on(FeaturePike)) + int(on(FeatureRail));
    for (int k = 0; k < bridges; ++k) DrawCell(surface, Set2DHexSides, cx, cy, 42, 36, 42 * i, 36 * RowBridge);
  }
}

// Roads lie flat on the ground and are drawn once, in pass 0, before the streams of that pass. The
// streams run in every pass because their pieces are split between back and front.
void MapDraw::DrawRoads3D(XCSurface& surface, int column, int row, int pass) {
  if (pass == 0) {
    if (!IsWaterHex(column, row)) DrawRoadCell(surface, column, row, FeaturePath, FeatureRoad, Set3DPaths);
    DrawRoadCell(surface, column, row, FeatureRoad, FeaturePike, Set3DRoads);
    DrawRoadCell(surface, column, row, FeaturePike, -1, Set3DMain);
    DrawRoadCell(surface, column, row, FeatureRail, -1, Set3DRails);
  }
  DrawStreams3D(surface, column, row, FeatureStream, FeatureCreek, Set3DStreams, pass);
  DrawStreams3D(surface, column, row, FeatureCreek, FeatureStream, Set3DCreeks, pass);
}

// Picks ready-made pieces by what happens at the ends of each side: whether the course runs on,
// stops on dry land or meets water. Of two hexes sharing a side, the lower one draws it; at equal
// levels it is the one that has it as an upper side.
void MapDraw::DrawStreams3D(XCSurface& surface, int column, int row, int course, int otherCourse, ImageSet set,
                            int pass) {
  const DirectionSet held = map->Feature(column, row, course);
  if ((held.value & DirectionSet::AllSides) == 0) return;
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  const int level = map->ElevationLevel(column, row);
  constexpr uint32_t U = DirectionSet::Up, UR = DirectionSet::UpRight, DR = DirectionSet::DownRight,
                     D = DirectionSet::Down, DL = DirectionSet::DownLeft, UL = DirectionSet::UpLeft;

  // The neighbour in a direction, its level, and the tests the rules use.
  struct Side {
    bool exists = false;
    HexCoor hex;
    int level = 0;
  };
  auto side = [&](uint32_t d) {
    Side s;
    s.exists = map->Neighbour(DirectionSet(d), column, row, s.hex);
    if (s.exists) s.level = map->ElevationLevel(s.hex.column, s.hex.row);
    return s;
  };
  const Side up = side(U), upRight = side(UR), downRight = side(DR), down = side(D), downLeft = side(DL),
             upLeft = side(UL);
  auto holds = [&](uint32_t d) { return held.Has(d); };
  // Either course counts, so a stream that runs into a creek continues there instead of getting an
  // end piece.
  auto carries = [&](const HexCoor& hex, uint32_t d) {
    return map->Feature(hex.column, hex.row, course).Has(d) || map->Feature(hex.column, hex.row, otherCourse).Has(d);
  };
  auto carriesHere = [&](uint32_t d) { return carries({column, row}, d); };
  auto carriesAt = [&](const Side& s, uint32_t d) { return s.exists && carries(s.hex, d); };
  // A neighbour off the map is not dry, so a course at the map's edge gets the piece that runs on,
  // not the one that ends.
  auto dry = [&](const Side& s) { return s.exists && !IsWaterHex(s.hex.column, s.hex.row); };
  auto notLower = [&](const Side& s) { return !s.exists || s.level >= level; };
  auto higher = [&](const Side& s) { return s.exists && s.level > level; };
  auto notHigher = [&](const Side& s) { return !s.exists || s.level <= level; };
  auto missingOrHigher = [&](const Side& s) { return !s.exists || s.level > level; };

  auto piece = [&](int i) {
    const StreamPiece& p = kStreamPieces[static_cast<size_t>(i)];
    const int c = StreamPieceCell(i);
    // The anchors are positions on a grid of 90 by 34 blocks, three to a row, and the offset is
    // taken from the block's centre. Piece 7 is in column 1 of row 2, so 135 and 85 are subtracted
    // before scaling.
    DrawCell(surface, set, cx + ScaleToZoom(p.anchorX - 90 * (i % 3) - 45),
             cy + ScaleToZoom(p.anchorY - 34 * (i / 3) - 17), 60, 30, 60 * (c % 3), 30 * (c / 3));
  };

  // The segment along the Up-Right side, and its mirror along the Up-Left side.
  auto sideSegment = [&](const Side& r, uint32_t across, uint32_t awayDown, int rising, int dryPiece, int wetPiece) {
    if (higher(r)) {
      if (up.exists && carriesAt(r, across) && up.level >= r.level) piece(rising);
      else if (dry(up) && !carriesAt(up, awayDown) && !carriesAt(up, D)) piece(dryPiece);
      else piece(wetPiece);
      return;
    }
    if (r.exists && up.exists && carriesAt(r, across) && up.level < r.level) piece(wetPiece);
    else if (carriesHere(U)) piece(wetPiece);
    else if (dry(up)) piece(dry(r) && !carriesAt(r, across) ? dryPiece : rising);
    else piece(wetPiece);
  };
  // Chooses the right end of a lone Up side; upFromLeft does the same for the left end. The end
  // piece 0 is drawn in both passes, the others depend on the pass.
  auto upFromRight = [&] {
    if (higher(upRight)) {
      if (up.exists && carriesAt(upRight, UL) && up.level >= upRight.level) piece(pass == 1 ? 5 : 8);
      else if (dry(up) && !carriesAt(up, DR)) piece(0);
      else if (pass == 0) piece(8);
      return;
    }
    if (dry(upRight) && !carriesAt(upRight, UL) && !carriesAt(upRight, DL)) piece(0);
    else if (pass == 1) piece(5);
  };
  auto upFromLeft = [&] {
    if (higher(upLeft)) {
      if (up.exists && carriesAt(upLeft, UR) && up.level >= upLeft.level) piece(18);
      else if (dry(up) && !carriesAt(up, DL)) piece(13);
      else piece(21);
      return;
    }
    if (dry(upLeft) && !carriesAt(upLeft, UR) && !carriesAt(upLeft, DR)) piece(13);
    else piece(18);
  };

  // 1. Up-Right and Up.
  if (holds(UR) && notLower(upRight) && carriesHere(U) && notLower(up)) {
    if (upRight.exists && carriesAt(upRight, UL)) piece(higher(upRight) ? 10 : 6);
    else piece(3);
  } else if (holds(UR) && notLower(upRight)) {
    sideSegment(upRight, UL, DR, 4, 1, 9);
  } else if (holds(U) && notLower(up)) {
    upFromRight();
  }
  // 2. Up-Left.
  if (holds(UL) && notLower(upLeft)) {
    if (dry(downLeft) && !carriesAt(downLeft, U) && !carriesAt(downLeft, UR)) piece(2);
    else if (pass == 1) piece(11);
  }
  // 3. Down-Right.
  if (holds(DR) && missingOrHigher(downRight) && notHigher(down)) {
    if (dry(down) && !carriesAt(down, U) && !carriesAt(down, UR)) piece(7);
    else if (pass == 1) piece(12);
  }
  // 4. Up-Right.
  if (holds(UR) && notLower(upRight)) {
    piece(dry(downRight) && !carriesAt(downRight, U) && !carriesAt(downRight, UL) ? 15 : 24);
  }
  // 5. Down-Left.
  if (pass == 0 && holds(DL) && missingOrHigher(downLeft) && notHigher(down)) {
    piece(dry(down) && !carriesAt(down, U) && !carriesAt(down, UL) ? 20 : 25);
  }
  // 6. Up-Left and Up.
  if (pass == 1) {
    if (holds(UL) && notLower(upLeft) && carriesHere(U) && notLower(up)) {
      if (upLeft.exists && carriesAt(upLeft, UR)) piece(higher(upLeft) ? 23 : 19);
      else piece(16);
    } else if (holds(UL) && notLower(upLeft)) {
      sideSegment(upLeft, UR, DL, 17, 14, 22);
    } else if (holds(U) && notLower(up)) {
      upFromLeft();
    }
  }
}

// Pass 0 draws the three back sides and the bridges, pass 5 only the Down side, and any other pass
// all three front sides.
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
  // Back sides come first and Down last. FeatureEmbank has its own cells for the back sides and
  // points moved inward, toward the hex that holds it.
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
      // With levels 3 and 2 the hex at 3 draws the shared side, whichever way it faces. At equal
      // levels only the hex that has it as a back side does, so it is not drawn twice.
      if (!IsOneSided(layer.feature)) {
        // Back sides belong to the hex not lower than its neighbour; front sides to the higher one.
        const bool drawn = side.back ? (!hasNext || level >= other) : (!hasNext || other < level);
        if (!drawn) continue;
      }
      const bool embank = layer.feature == FeatureEmbank;
      // At the map's edge there is no hex across to keep clear of, so the plain point on the side
      // is used.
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
    // A step in the ground between the two hexes rules out a bridge, but a side at the map's edge
    // keeps its own.
    if (map->Neighbour(DirectionSet(bridge.direction), column, row, next) &&
        map->ElevationLevel(next.column, next.row) != level) {
      continue;
    }
    auto on = [&](int feature) { return map->Feature(column, row, feature).Has(bridge.direction); };
    int count = 0;
    if (on(FeatureStream) && on(FeaturePike)) ++count;
    // Unlike in DrawHexsides2D, a rail adds no bridge here.
    if (on(FeatureCreek)) count += int(on(FeatureRoad) || on(FeaturePath)) + int(on(FeaturePike));
    for (int k = 0; k < count; ++k) {
      DrawCell(surface, Set3DBridgeS, bridge.point.x, bridge.point.y, 71, 46, 71 * bridge.cell, 0);
    }
  }
}
