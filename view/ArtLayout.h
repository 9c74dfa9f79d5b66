#pragma once
// The layout of the map's picture sheets, read by both the map views and the
// art generator: each image set's name, its sizes, its cell size at 100 %,
// its grid, which slots of the view's image table it fills, which sets have a
// version per season, the road-cut pictures (which sides each one leaves open)
// and a point of each cell that is always opaque (the tests probe there).
// No GUI library.

#include <array>
#include <cstdint>

#include "view/Geometry.h"

// The image sets in slot order.
enum ImageSet : int {
  Set2DGround,
  Set2DGroundd,
  Set2DFeatures,
  Set2DMain,
  Set2DRoads,
  Set2DRails,
  Set2DPaths,
  Set2DFords,
  Set2DHexSides,
  Set2DHexEdges,
  Set2DBridge,
  Set3DGround,
  Set3DWater,
  Set3DFeatures,
  Set3DTrees,
  Set3DMain,
  Set3DRoads,
  Set3DRails,
  Set3DStreams,
  Set3DCreeks,
  Set3DPaths,
  Set3DHexEdges,
  Set3DBlocked,
  Set3DBridge,
  Set3DFords,
  Set3DBridgeS,
  Set3DSlopes,
  Set3DSlopesRoads,
  kImageSetCount
};

// The sizes a sheet is drawn in, in slot order: "100", "50" and (2D only) "200".
inline constexpr std::array<int, 3> kSheetSizes = {100, 50, 200};

struct ImageSetLayout {
  const char* name;
  int cellWidth;   // at 100 %
  int cellHeight;
  int columns;     // the grid; a sheet of loose pieces is one cell of its whole size
  int rows;
  bool is2D;       // 2D sets come in three sizes, 3D sets in two
  bool seasonal;   // has a version in each season folder
};

inline constexpr std::array<ImageSetLayout, kImageSetCount> kImageSets = {{
    {"2DGround", 38, 32, 6, 14, true, true},
    {"2DGroundd", 38, 32, 6, 28, true, true},
    {"2DFeatures", 36, 30, 12, 17, true, true},
    {"2DMain", 36, 30, 6, 11, true, false},
    {"2DRoads", 36, 30, 6, 11, true, false},
    {"2DRails", 36, 30, 6, 11, true, false},
    {"2DPaths", 36, 30, 6, 11, true, false},
    {"2DFords", 36, 30, 6, 11, true, false},
    {"2DHexSides", 42, 36, 7, 12, true, true},
    {"2DHexEdges", 212, 61, 1, 1, true, true},
    {"2DBridge", 32, 32, 6, 1, true, false},
    {"3DGround", 150, 94, 12, 17, false, true},
    {"3DWater", 150, 93, 6, 2, false, true},
    {"3DFeatures", 150, 140, 12, 5, false, true},
    {"3DTrees", 150, 94, 12, 6, false, true},
    {"3DMain", 123, 64, 6, 11, false, false},
    {"3DRoads", 123, 64, 6, 11, false, false},
    {"3DRails", 123, 64, 6, 11, false, false},
    {"3DStreams", 60, 30, 3, 9, false, false},
    {"3DCreeks", 60, 30, 3, 9, false, false},
    {"3DPaths", 123, 64, 6, 11, false, false},
    {"3DHexEdges", 450, 132, 1, 1, false, true},
    {"3DBlocked", 81, 39, 6, 7, false, true},
    {"3DBridge", 136, 78, 6, 1, false, false},
    {"3DFords", 60, 33, 6, 1, false, false},
    {"3DBridgeS", 71, 46, 3, 1, false, false},
    {"3DSlopes", 120, 120, 6, 8, false, true},
    {"3DSlopesRoads", 120, 120, 3, 12, false, false},
}};

inline constexpr int SizeCount(ImageSet set) { return kImageSets[set].is2D ? 3 : 2; }

// The first of a set's slots; the sizes follow in kSheetSizes order.
inline constexpr int FirstSlot(ImageSet set) {
  int slot = 0;
  for (int i = 0; i < set; ++i) slot += SizeCount(ImageSet(i));
  return slot;
}
inline constexpr int kImageSlotTotal = FirstSlot(kImageSetCount);

// A sheet's pixel size at a size in percent (the cells scale with integer division).
inline constexpr int SheetWidth(ImageSet set, int size) {
  return kImageSets[set].cellWidth * kImageSets[set].columns * size / 100;
}
inline constexpr int SheetHeight(ImageSet set, int size) {
  return kImageSets[set].cellHeight * kImageSets[set].rows * size / 100;
}

// Rows of "2DFeatures" (cells 36 x 30; 12 variants per row).
enum Features2DRow : int {
  RowForest2D = 0,
  RowOrchard2D = 1,
  RowRough2D = 2,
  RowMarsh2D = 3,
  RowField2D = 4,
  RowBuilding2D = 5,
  RowChateau2D = 6,
  RowVillage2D = 7,
  RowWater2D = 8,
  RowForestCut2D = 9,     // 9-11: forest road-cut tiles 0-17
  RowVillageCut2D = 12,   // 12 + t / 6: village tiles 6-11 (row 13)
  RowOrchardCut2D = 14,   // orchard tiles 0-5
  RowShallow2D = 15,
  RowMarks2D = 16,        // column 0 blocked, 1-2 shade, 3-11 marks
};

// Rows of "3DGround": 0-13 ground by level / 2, then these.
inline constexpr int kRowMarsh3D = 14;
inline constexpr int kRowRough3D = 15;
inline constexpr int kRowMarks3D = 16;  // column 0 blocked, 1-2 shade, 3-11 marks

// Rows of "2DHexSides" (cells 42 x 36).
enum HexSides2DRow : int {
  RowStream = 0,
  RowCreek = 1,
  RowBridge = 2,
  RowFort = 3,
  RowHigh = 4,
  RowGate = 5,
  RowWall = 6,
  RowHedge = 7,
  RowEmbank = 8,
  RowSlope = 9,
  RowFence = 10,
  RowWaterSlope = 11,
};
// Rows of "2DHexSides" whose column is a direction index, not a three-side value.
inline constexpr bool IsPerDirectionRow(int row) {
  return row == RowFort || row == RowEmbank || row == RowSlope || row == RowWaterSlope || row == RowBridge;
}

// Rows of "3DBlocked" (cells 81 x 39).
enum Blocked3DRow : int { Row3DHigh, Row3DGate, Row3DFort, Row3DWall, Row3DHedge, Row3DEmbank, Row3DFence };

// The road-cut pictures: the sides each one leaves open for the road. A
// picture suits a road pattern when it leaves open every side of the pattern.
inline constexpr int kForestCutTiles = 18;
inline constexpr std::array<uint8_t, kForestCutTiles> kForestCutSides = {
    9, 27, 18, 27, 36, 21, 42, 31, 7, 59, 63, 56, 14, 31, 49, 59, 63, 63};
// Village pictures 6-11 (0-5 would fall on the plain village row in 3D).
inline constexpr int kFirstVillageCutTile = 6;
inline constexpr std::array<uint8_t, 6> kVillageCutSides = {9, 18, 36, 27, 45, 63};
inline constexpr std::array<uint8_t, 6> kOrchardCutSides = {9, 18, 36, 27, 54, 63};

// The shore pieces of a water hex: a piece of the shore sheet (x, y, w, h) drawn
// at the centre moved by (dx, dy), all at 100 %, when the neighbour in
// direction `first` is land or not as `firstLand` says and likewise `second`.
// After a row marked `thenRight` the right piece follows and the list stops.
struct ShorePiece {
  int x, y, w, h, dx, dy;
};
struct ShoreRule {
  int first;  // direction index 0 Up .. 5 Up-Left
  bool firstLand;
  int second;
  bool secondLand;
  ShorePiece piece;
  bool thenRight;
};
inline constexpr int kUp = 0, kUpRight = 1, kDownRight = 2, kDown = 3, kDownLeft = 4, kUpLeft = 5;

inline constexpr std::array<ShoreRule, 16> kShoreRules2D = {{
    {kUp, true, kUpRight, true, {88, 1, 16, 16, 8, -7}, false},
    {kUp, true, kUpRight, false, {179, 46, 16, 11, 8, -11}, false},
    {kUp, true, kUpLeft, true, {38, 1, 25, 13, -4, -9}, false},
    {kUp, true, kUpLeft, false, {164, 46, 16, 11, -8, -11}, false},
    {kUp, false, kUpRight, true, {14, 48, 20, 12, 10, -10}, false},
    {kUp, false, kUpLeft, true, {110, 48, 20, 12, -8, -10}, false},
    {kDownLeft, true, kUpLeft, true, {0, 7, 18, 18, -9, 0}, false},
    {kDownLeft, true, kUpLeft, false, {88, 43, 16, 10, -9, 3}, false},
    {kDownLeft, false, kUpLeft, true, {195, 36, 16, 12, -10, -4}, false},
    {kDown, true, kDownLeft, true, {182, 20, 18, 12, -8, 8}, false},
    {kDown, true, kDownLeft, false, {54, 40, 10, 8, -4, 10}, false},
    {kDown, true, kDownRight, true, {160, 18, 16, 14, 6, 8}, true},
    {kDown, true, kDownRight, false, {80, 38, 12, 10, 4, 9}, false},
    {kDown, false, kDownLeft, true, {114, 38, 12, 12, -9, 11}, false},
    {kDown, false, kDownRight, true, {18, 36, 12, 12, 9, 8}, true},
    {kDownRight, false, kUpRight, true, {149, 37, 16, 14, 9, -4}, false},
}};
// The right piece: Up-Right land, else not.
inline constexpr std::array<ShorePiece, 2> kShoreRight2D = {{{128, 8, 16, 20, 9, 0}, {42, 45, 14, 12, 10, 2}}};

inline constexpr std::array<ShoreRule, 14> kShoreRules3D = {{
    {kUp, true, kUpRight, true, {150, 0, 75, 66, 37, 0}, false},
    {kUp, true, kUpRight, false, {375, 66, 75, 66, 36, -46}, false},
    {kUp, true, kUpLeft, true, {75, 0, 75, 66, -37, 0}, false},
    {kUp, true, kUpLeft, false, {300, 66, 75, 66, -36, -46}, false},
    {kUp, false, kUpRight, true, {0, 99, 75, 33, 34, -16}, false},
    {kUp, false, kUpLeft, true, {225, 99, 75, 33, -34, -16}, false},
    {kDownLeft, true, kUpLeft, true, {0, 0, 75, 66, -57, 0}, false},
    {kDownLeft, true, kUpLeft, false, {187, 66, 37, 66, -54, -13}, false},
    {kDown, true, kDownLeft, true, {375, 0, 75, 66, -27, 0}, false},
    {kDown, true, kDownLeft, false, {75, 66, 75, 66, -37, 16}, false},
    {kDown, true, kDownRight, true, {300, 0, 75, 66, 27, 0}, true},
    {kDown, true, kDownRight, false, {150, 66, 75, 66, 37, 16}, false},
    {kDown, false, kDownLeft, true, {225, 66, 75, 33, -34, 16}, false},
    {kDown, false, kDownRight, true, {0, 66, 75, 33, 34, 16}, true},
}};
inline constexpr std::array<ShorePiece, 2> kShoreRight3D = {{{225, 0, 75, 66, 57, 0}, {75, 66, 37, 66, 54, -13}}};

// The pieces 0-26 of a 3D stream or creek: the anchor of each and the cell
// of "3DStreams" / "3DCreeks" it shows, and the way its water runs (the side
// it follows: 0 level, 1 falling to the right "\", 2 rising to the right "/").
struct StreamPiece {
  int anchorX, anchorY;
  int cell;
  int slant;
};
inline constexpr std::array<StreamPiece, 27> kStreamPieces = {{
    {75, 0, 18, 0},    {189, 0, 19, 1},   {189, 6, 20, 2},   {75, 34, 3, 1},    {199, 36, 4, 1},
    {252, 33, 5, 0},   {75, 69, 0, 1},    {189, 120, 1, 2},  {252, 69, 2, 0},   {99, 103, 15, 1},
    {163, 102, 16, 1}, {180, 118, 17, 2}, {99, 186, 21, 2},  {120, 138, 22, 0}, {198, 139, 23, 2},
    {121, 187, 24, 1}, {106, 172, 25, 2}, {196, 172, 26, 2}, {27, 207, 12, 0},  {106, 204, 13, 2},
    {210, 253, 14, 1}, {39, 241, 9, 0},   {106, 241, 10, 2}, {196, 241, 11, 2}, {121, 292, 6, 1},
    {121, 322, 7, 1},  {27, 45, 8, 0},
}};

// A point of a cell, at 100 % and relative to the cell's top left, that the
// generator always paints opaque.
MapPoint CellProbe(ImageSet set, int column, int row);
// The midpoint of side i (0 Up .. 5 Up-Left) of a hex centred at (0, 0), at 100 %.
MapPoint SideMidpoint(bool is3D, int side);
