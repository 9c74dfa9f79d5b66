#include "view/ArtLayout.h"

namespace {

// Side midpoints of a hex at 100 %, from Up clockwise.
constexpr MapPoint kSideMidpoints2D[6] = {{0, -15}, {13, -7}, {13, 8}, {0, 15}, {-13, 8}, {-13, -7}};
constexpr MapPoint kSideMidpoints3D[6] = {{0, -32}, {55, -16}, {55, 16}, {0, 32}, {-55, 16}, {-55, -16}};

// The first of the Up, Up-Right and Down-Right sides in a three-side value.
int FirstUpperSide(int value) {
  for (int side = 0; side < 3; ++side) {
    if (value & (1 << side)) return side;
  }
  return 0;
}

bool IsRoadCutCell(ImageSet set, int row) {
  if (set == Set2DFeatures) return row >= RowForestCut2D && row <= RowOrchardCut2D;
  if (set == Set3DTrees) return row >= 2;
  if (set == Set3DFeatures) return row == 4;
  return false;
}

}  // namespace

MapPoint SideMidpoint(bool is3D, int side) {
  const int i = ((side % 6) + 6) % 6;
  return is3D ? kSideMidpoints3D[i] : kSideMidpoints2D[i];
}

MapPoint CellProbe(ImageSet set, int column, int row) {
  const ImageSetLayout& layout = kImageSets[set];
  MapPoint centre{layout.cellWidth / 2, layout.cellHeight / 2};
  if (set == Set2DHexSides) {
    const int side = IsPerDirectionRow(row) ? column : FirstUpperSide(column + 1);
    const MapPoint mid = SideMidpoint(false, side);
    // Slopes and embankments lie inside the side; the rest on it.
    const bool inside = row == RowSlope || row == RowWaterSlope || row == RowEmbank || row == RowFort;
    return {centre.x + mid.x * (inside ? 3 : 4) / 4, centre.y + mid.y * (inside ? 3 : 4) / 4};
  }
  // The face of a 3D hex lies lower in the tree and building cells.
  // (Road-cut trees are drawn at the hex centre, the rest g pixels above it.)
  const int faceCentre = set == Set3DFeatures ? 85 : (set == Set3DTrees ? (row >= 2 ? 47 : 62) : centre.y);
  if (IsRoadCutCell(set, row)) {
    // Trees and houses stand in the corner between the Up-Right and Down-Right roads.
    return layout.is2D ? MapPoint{centre.x + 9, centre.y} : MapPoint{centre.x + 46, faceCentre + 4};
  }
  if (set == Set3DFeatures || set == Set3DTrees) return {centre.x, faceCentre + 8};
  // Marks on their rim; blocked ground (column 0) at its centre.
  if (set == Set3DGround && row == kRowMarks3D) return {column > 0 ? 4 : centre.x, 32};
  if (set == Set2DFeatures && row == RowMarks2D && column > 0) return {3, centre.y};
  if (set == Set3DGround || set == Set3DWater) return {centre.x, 32};
  return centre;
}
