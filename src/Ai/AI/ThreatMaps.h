#pragma once
// How near the enemy of the side to move stands, for every hex of the map:
// five threat grids count hexes to the nearest enemy source of a kind,
// capped at a limit L; four distance grids count the steps the enemy would
// need over the ground. The AI layer seeds the sources from the battle and
// answers the game object's threat and distance queries from here.
//
// A threat grid holds L minus the hex count (never below 0) in a signed
// byte, so L lies in 1..127 (ClampLimit). Grids are indexed [column][row].
// Off the grids a threat is L and a distance the largest int: callers only
// compare with distances, never add to them.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "Base/HexCoor.h"

enum ThreatKind : int {
  kAllThreat = 0,
  kCavalryThreat = 1,
  kInfantryThreat = 2,
  kArtilleryThreat = 3,
  kNonSkirmisherThreat = 4,
};
inline constexpr int kThreatKindCount = 5;

// In the order the rebuild searches them.
enum DistanceKind : int {
  kInfantryDistance = 0,
  kCavalryDistance = 1,
  kArtilleryDistance = 2,
  kEnemyDistance = 3,
};
inline constexpr int kDistanceKindCount = 4;

inline constexpr int kNoDistance = INT_MAX;
inline constexpr int kMaxThreatLimit = 127;

class ThreatMaps {
 public:
  // Which grids an enemy hex seeds besides the all-threat grid.
  struct SourceKinds {
    bool cavalry = false;        // mounted cavalry
    bool nonSkirmisher = false;  // not skirmishers only
    bool infantry = false;       // not skirmishers only, with foot strength
    bool artillery = false;      // deployed guns
  };

  // Sizes every grid for the map: threats 0, distances unreached, no sources.
  void Allocate(int columns, int rows);
  void Free();
  bool FitsMap(int columns, int rows) const { return columns == gridColumns && rows == gridRows; }

  // Threat grids 0 and no sources; the distances stay until searched.
  void ClearThreats();
  // Seeds a source with the value `limit` in its grids.
  void AddSource(HexCoor hex, const SourceKinds& kinds, int limit);
  // Raises every hex to the limit minus its hex count to the nearest source
  // of each grid, stopping after limit - 1 rings.
  void Spread();
  // Every hex's fewest steps from any source of the kind, stepping only
  // where `allowed(from, to)` says a step may be made.
  template <class StepAllowed>
  void Search(DistanceKind kind, StepAllowed allowed);

  // The hex count to the nearest source of the kind, at most `limit`;
  // `limit` off the grids.
  int Threat(ThreatKind kind, int column, int row, int limit) const;
  // Steps to the nearest source of the kind; the largest int off the grids
  // or where no source reaches.
  int Distance(DistanceKind kind, int column, int row) const;
  const std::vector<HexCoor>& Sources(DistanceKind kind) const {
    return sources[static_cast<std::size_t>(kind)];
  }

  // The threat limit a tuning value gives, held to 1..127; `tooLarge` tells
  // that the value asked for more than a grid holds.
  static int ClampLimit(int64_t wanted, bool& tooLarge);

 private:
  bool IsOnGrid(int column, int row) const {
    return column >= 0 && column < gridColumns && row >= 0 && row < gridRows;
  }
  std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>(column) * static_cast<std::size_t>(gridRows) +
           static_cast<std::size_t>(row);
  }
  // The six neighbours on the grid, Up first, clockwise.
  int Neighbours(HexCoor hex, std::array<HexCoor, 6>& out) const;

  int gridColumns = 0;
  int gridRows = 0;
  std::array<std::vector<int8_t>, kThreatKindCount> threats;
  std::array<std::vector<int32_t>, kDistanceKindCount> distances;
  std::array<std::vector<HexCoor>, kDistanceKindCount> sources;
  std::vector<HexCoor> queue;
};

template <class StepAllowed>
void ThreatMaps::Search(DistanceKind kind, StepAllowed allowed) {
  // Every step counts 1, so a breadth-first walk from all sources at once
  // finds each hex's fewest steps.
  std::vector<int32_t>& grid = distances[static_cast<std::size_t>(kind)];
  std::fill(grid.begin(), grid.end(), -1);
  queue.clear();
  for (const HexCoor& source : Sources(kind)) {
    if (!IsOnGrid(source.column, source.row)) continue;
    int32_t& value = grid[Index(source.column, source.row)];
    if (value != -1) continue;
    value = 0;
    queue.push_back(source);
  }
  std::array<HexCoor, 6> near;
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const HexCoor from = queue[next];
    const int32_t reached = grid[Index(from.column, from.row)] + 1;
    const int count = Neighbours(from, near);
    for (int i = 0; i < count; ++i) {
      int32_t& value = grid[Index(near[i].column, near[i].row)];
      if (value != -1 && value <= reached) continue;
      if (!allowed(from, near[i])) continue;
      value = reached;
      queue.push_back(near[i]);
    }
  }
}
