/*
 * Builds the threat grids from seeded enemy hexes and answers the threat and distance queries. A
 * rebuild clears the threats, seeds them with AddSource and then calls Spread; the sources stay
 * listed for the distance searches. Seeds wait in the queue that Search also empties, so no search
 * may run between seeding and Spread.
 */
#include "Ai/AI/ThreatMaps.h"

#include <algorithm>


namespace {

// Column and row offsets of the six neighbours, Up first and clockwise; odd
// columns sit half a row higher than even ones. Kept as a table because the
// searches ask for every hex's neighbours several times per rebuild.
struct Offset {
  int column;
  int row;
};
constexpr Offset kEvenColumnNeighbours[6] = {{0, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
constexpr Offset kOddColumnNeighbours[6] = {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}};

// Every source, whatever its kind, is one of the enemy distance map's.
constexpr DistanceKind kAllSources = kEnemyDistance;

}  // namespace

void ThreatMaps::Allocate(int columns, int rows) {
  gridColumns = std::max(columns, 0);
  gridRows = std::max(rows, 0);
  const std::size_t size = static_cast<std::size_t>(gridColumns) * static_cast<std::size_t>(gridRows);
  for (auto& grid : threats) grid.assign(size, 0);
  for (auto& grid : distances) grid.assign(size, -1);
  for (auto& list : sources) list.clear();
  queue.clear();
  queue.reserve(size);
}

void ThreatMaps::Free() {
  gridColumns = 0;
  gridRows = 0;
  // Swapping with an empty vector gives the memory back, which clear() need not do; with both
  // sizes at 0 every later query counts as off the grid.
  for (auto& grid : threats) std::vector<int8_t>().swap(grid);
  for (auto& grid : distances) std::vector<int32_t>().swap(grid);
  for (auto& list : sources) list.clear();
  std::vector<HexCoor>().swap(queue);
}

void ThreatMaps::ClearThreats() {
  for (auto& grid : threats) std::fill(grid.begin(), grid.end(), int8_t{0});
  for (auto& list : sources) list.clear();
  queue.clear();
}

void ThreatMaps::AddSource(HexCoor hex, const SourceKinds& kinds, int limit) {
  if (!IsOnGrid(hex.column, hex.row)) return;
  const std::size_t at = Index(hex.column, hex.row);
  // The limit must already lie in 1..127 (ClampLimit), or this cast would change it. A hex seeded
  // twice is listed twice; Search skips the second entry.
  const auto value = static_cast<int8_t>(limit);
  threats[kAllThreat][at] = value;
  sources[kAllSources].push_back(hex);
  if (kinds.cavalry) {
    threats[kCavalryThreat][at] = value;
    sources[kCavalryDistance].push_back(hex);
  }
  if (kinds.nonSkirmisher) threats[kNonSkirmisherThreat][at] = value;
  if (kinds.infantry) {
    threats[kInfantryThreat][at] = value;
    sources[kInfantryDistance].push_back(hex);
  }
  if (kinds.artillery) {
    threats[kArtilleryThreat][at] = value;
    sources[kArtilleryDistance].push_back(hex);
  }
  queue.push_back(hex);
}

// With limit 4 a source holds 4 and the rings around it 3, 2 and 1. All kinds travel in one queue,
// so a hex is queued again when a later visit raises another kind's value.
void ThreatMaps::Spread() {
  std::array<HexCoor, 6> near;
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const HexCoor from = queue[next];
    const std::size_t at = Index(from.column, from.row);
    std::array<int, kThreatKindCount> lowered{};
    int largest = 0;
    for (int kind = 0; kind < kThreatKindCount; ++kind) {
      lowered[kind] = threats[kind][at] - 1;
      largest = std::max(largest, lowered[kind]);
    }
    if (largest <= 0) continue;
    const int count = Neighbours(from, near);
    for (int i = 0; i < count; ++i) {
      const std::size_t to = Index(near[i].column, near[i].row);
      bool raised = false;
      for (int kind = 0; kind < kThreatKindCount; ++kind) {
        if (lowered[kind] > 0 && threats[kind][to] < lowered[kind]) {
          threats[kind][to] = static_cast<int8_t>(lowered[kind]);
          raised = true;
        }
      }
      // A hex raised to 1 has nothing left to pass on.
      if (raised && largest > 1) queue.push_back(near[i]);
    }
  }
  queue.clear();
}

int ThreatMaps::Threat(ThreatKind kind, int column, int row, int limit) const {
  if (!IsOnGrid(column, row)) return limit;
  // The limit must be the one used for seeding: at 4, a hex holding 1 is 3 hexes away, and an
  // unreached hex, holding 0, answers 4.
  return limit - threats[static_cast<std::size_t>(kind)][Index(column, row)];
}

int ThreatMaps::Distance(DistanceKind kind, int column, int row) const {
  if (!IsOnGrid(column, row)) return kNoDistance;
  const int32_t value = distances[static_cast<std::size_t>(kind)][Index(column, row)];
  return value < 0 ? kNoDistance : value;
}

int ThreatMaps::ClampLimit(int64_t wanted, bool& tooLarge) {
  tooLarge = wanted > kMaxThreatLimit;
  // A wanted 200 gives 127 and sets tooLarge; 0 gives 1 without setting it.
  return static_cast<int>(std::clamp<int64_t>(wanted, 1, kMaxThreatLimit));
}

int ThreatMaps::Neighbours(HexCoor hex, std::array<HexCoor, 6>& out) const {
  const Offset* offsets = (hex.column & 1) != 0 ? kOddColumnNeighbours : kEvenColumnNeighbours;
  int count = 0;
  for (int i = 0; i < 6; ++i) {
    const HexCoor neighbour(hex.column + offsets[i].column, hex.row + offsets[i].row);
    if (IsOnGrid(neighbour.column, neighbour.row)) out[static_cast<std::size_t>(count++)] = neighbour;
  }
  // Only the first count entries of out are valid; the rest keep what they held before.
  return count;
}
