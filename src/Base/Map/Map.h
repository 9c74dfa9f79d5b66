#pragma once
// The battlefield: a grid of hexes with terrain, elevation and hexside
// features, and the map's labels. One of the two bases of the game object,
// so every layer reads it directly. Builds on the hex geometry (neighbours)
// and the rotor scrambler (older map files).
//
// Shared hexside features are recorded on both hexes of a hexside, each on
// its own side; resizing and shifting keep it so and keep every hex's column
// parity, which the grid's layout depends on.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "Base/HexCoor.h"
#include "Base/HexGeometry.h"
#include "Base/Map/MapHex.h"
#include "Base/Map/MapLabel.h"
#include "addons/CharString.h"
#include "addons/List.h"

// The season in which streams freeze and stop being barriers.
inline constexpr int kFrozenSeason = 2;
// The version a new map and the plain file format carry.
inline constexpr int32_t kCurrentMapVersion = 6;
// The elevation encoding that counts levels from '!'.
inline constexpr int32_t kElevationFromExclamation = 2;

// The highest level an elevation layer can hold: the highest character a
// layer byte reads as (127) counted from '!'.
inline constexpr int32_t kMaxElevationLevel = 127 - '!';
// Heights stay within half the integer's range, so that the difference or
// sum of two heights cannot wrap either.
inline constexpr int32_t kMaxHeight = INT32_MAX / 2;
// True when every level from 0 to kMaxElevationLevel has a height within
// kMaxHeight either way under this base and interval.
bool ElevationFits(int32_t base, int32_t interval);
// The highest elevation level the plain ground pictures cover.
inline constexpr int32_t kHighestPlainLevel = 13;
// Map orientations are eighths of a turn.
inline constexpr int32_t kOrientationCount = 8;

// How a map came to be: built in memory, read from a full map file, or cut
// from a master map by a submap file.
enum MapSource : int32_t { MapBuilt = -1, MapFromFile = 0, MapFromSubmap = 1 };

class Map {
 public:
  using LabelList = List<MapLabel>;

  int32_t version = kCurrentMapVersion;
  int32_t columns = 0;
  int32_t rows = 0;
  // Master-map column and row at which a submap was cut out (0 for a full map).
  int32_t originColumn = 0;
  int32_t originRow = 0;
  int32_t elevationBase = 0;
  int32_t elevationInterval = 10;
  int32_t lowestLevel = 0;
  int32_t highestLevel = 0;
  int32_t elevationEncoding = 0;
  // Which way the map's top faces, 0-7 in eighths of a turn (the compass).
  int32_t orientation = 0;
  LabelList labels;
  // The file the map was read from (for a submap: its master map) and how.
  CharString sourceName;
  int32_t source = MapBuilt;
  // Set by the map-file reader for files that number their feature layers the
  // older way (see ReadHexsideLayer).
  bool olderFeatureNumbering = false;

  Map() { Init(1, 1); }
  Map(int32_t columns, int32_t rows) { Init(columns, rows); }

  // A new map of default hexes with the default settings and no labels.
  void Init(int32_t columns, int32_t rows);
  // Back to one default hex with the default settings; the version stays and
  // labels that still lie on the 1 x 1 map survive.
  void Reset();
  void AllocateHexes();
  void FreeGrid();

  // --- Queries (the caller keeps column and row on the map unless stated) ---
  bool IsOnMap(int32_t c, int32_t r) const { return c >= 0 && c < columns && r >= 0 && r < rows; }
  MapHex& Hex(int32_t c, int32_t r) { return grid[Index(c, r)]; }
  const MapHex& Hex(int32_t c, int32_t r) const { return grid[Index(c, r)]; }
  int32_t Terrain(int32_t c, int32_t r) const { return Hex(c, r).terrain; }
  int32_t TileVariant(int32_t c, int32_t r) const { return Hex(c, r).tileVariant; }
  int32_t ElevationLevel(int32_t c, int32_t r) const { return Hex(c, r).elevationLevel; }
  // Levels above 13 need the ground pictures of the extended range.
  bool HasExtendedElevation() const { return highestLevel > kHighestPlainLevel; }
  // level × interval + base, in the title's height unit; held to ±kMaxHeight
  // for a map not read from a file.
  int32_t Height(int32_t c, int32_t r) const;
  DirectionSet Feature(int32_t c, int32_t r, int feature) const;
  bool Neighbour(DirectionSet d, int32_t c, int32_t r, HexCoor& out) const {
    return NeighbourHex(d, c, r, out, columns, rows);
  }
  // The box of hexes within n columns and n rows, clamped to the map.
  void ClampBox(int32_t c, int32_t r, int32_t n, int32_t& firstColumn, int32_t& lastColumn,
                int32_t& firstRow, int32_t& lastRow) const;

  bool IsWater(int32_t c, int32_t r) const {
    const int32_t t = Terrain(c, r);
    return t == TerrainWater || t == TerrainShallow;
  }
  bool IsForestOrVillage(int32_t c, int32_t r) const;
  bool IsCoverTerrain(int32_t c, int32_t r) const;
  bool IsBuildingOrRough(int32_t c, int32_t r) const;
  bool IsRoughTerrain(int32_t c, int32_t r, bool forestExcluded, bool orchardCounts) const;
  bool IsFord(int32_t c, int32_t r) const { return Hex(c, r).IsFord(); }
  bool HasHighOrGateSide(int32_t c, int32_t r, DirectionSet d) const;
  // The side of hex 1 facing the adjacent hex 2 carries Path, Road, Pike or Rail.
  bool HasRoadSideBetween(int32_t c1, int32_t r1, int32_t c2, int32_t r2) const;
  bool HasBarrierSide(int32_t c, int32_t r, DirectionSet d, int season) const;
  // Forest or Village, and so is every neighbour on the map.
  bool IsInsideForestOrVillage(int32_t c, int32_t r) const;
  const char* TerrainLabelAt(int32_t c, int32_t r) const { return Hex(c, r).TerrainLabel(); }
  static TerrainType TerrainFromLetter(char letter) { return ::TerrainFromLetter(letter); }

  // --- Changing hexes ---
  // Copies each shared feature on side d to the facing side of the neighbour.
  void MirrorHexside(int32_t c, int32_t r, DirectionSet d);
  void MirrorAllHexsides();

  // --- Resizing and shifting ---
  // New size: hexes inside both sizes stay, new ones are default; labels off
  // the map go; shared features are mirrored.
  void Resize(int32_t newColumns, int32_t newRows);
  // Moves every hex and label; an odd column offset is moved one further
  // away from zero so that every hex keeps its column parity.
  void Shift(int32_t dc, int32_t dr);
  void ResizeGrid(int32_t newColumns, int32_t newRows);
  void ShiftGrid(int32_t dc, int32_t dr);
  // Takes the barriers and embankments (roads stay) off the outward sides of
  // an edge column or row: column 0 or row 0 its leading edge, any other its
  // trailing edge.
  void ClearColumnEdgeSides(int32_t column);
  void ClearRowEdgeSides(int32_t row);

  // --- Labels ---
  void AddLabel(const MapLabel& label);
  // Before the node; at the end when there is none.
  void InsertLabelBefore(LabelList::Node* node, const MapLabel& label);
  void UnlinkLabel(LabelList::Node* node);
  void ClearLabels();
  void DropLabelsOffMap();
  void ShiftLabels(int32_t dc, int32_t dr);
  // A label with text joins in text order; one without text deletes the
  // first label at its place with the same size, justification and type.
  void ApplyLabelChange(const MapLabel& label);

  // --- Text layers (one line per row, one character per hex) ---
  bool ReadElevationLayer(std::istream& in);
  bool ReadTileLayer(std::istream& in);
  bool ReadTerrainLayer(std::istream& in);
  bool ReadHexsideLayer(std::istream& in, int layer);
  // The writers' counterparts; false when a value has no character.
  bool WriteElevationLayer(std::ostream& out) const;
  bool WriteTileLayer(std::ostream& out) const;
  bool WriteTerrainLayer(std::ostream& out) const;
  bool WriteHexsideLayer(std::ostream& out, int feature) const;
  // Versions 3..5 hold scrambled layers.
  bool HasScrambledLayers() const { return version >= 3 && version <= 5; }
  // Keys the program-wide rotor scrambler for this map's layers.
  void ScrambleSeed(const std::string& name) const;

  // Loads a submap file: its master map, cut to the rectangle, with the
  // label changes applied. False, with this map unchanged, on any failure.
  bool LoadSubmap(std::istream& in);

 private:
  // Origin, elevation settings and where the map came from, as a new map has them.
  void ResetDescription();
  std::size_t Index(int32_t c, int32_t r) const {
    return static_cast<std::size_t>(c) * static_cast<std::size_t>(rows) +
           static_cast<std::size_t>(r);
  }
  void ClearSides(int32_t column, int32_t row, uint32_t sides);
  void ClearColumnSides(int32_t column, bool leadingEdge);
  void ClearRowSides(int32_t row, bool leadingEdge);
  // Reads one layer character by character through `apply`.
  template <typename Apply>
  bool ReadLayer(std::istream& in, Apply apply);
  template <typename Encode>
  bool WriteLayer(std::ostream& out, Encode encode) const;

  std::vector<MapHex> grid;  // column after column, each holding its rows
};

// Keys the program-wide rotor scrambler from a map's name and size.
void ScrambleSeedFor(const std::string& name, int32_t columns, int32_t rows);
