#include "Units/Undo/BookedState.h"

#include <algorithm>
#include <cstddef>

#include "Units/Forces/Forces.h"

namespace {

// FNV-1a over whole 64-bit words, with a shift that carries the high bits
// back down. A grid is taken as its size and the hexes that differ from its
// blank value, each with its index: the grids are large and nearly all
// blank, and the digest is taken at every movement's first recorded hex, so
// only a scan for the few marked hexes is paid. An accidental match of two
// different states is far rarer than any battle's moves.
class Digest {
 public:
  void Add(uint64_t value) {
    hash = (hash ^ value) * kPrime;
    hash ^= hash >> 32;
  }
  template <typename T>
  void AddGrid(const HexGrid<T>& grid, uint64_t (*valueOf)(const T&), uint64_t blank) {
    Add(static_cast<uint64_t>(grid.Columns()));
    Add(static_cast<uint64_t>(grid.Rows()));
    const auto first = grid.begin();
    const std::size_t count = static_cast<std::size_t>(grid.end() - first);
    for (std::size_t block = 0; block < count; block += kBlock) {
      const std::size_t end = std::min(count, block + kBlock);
      // A whole block is tested at once (the processor takes several hexes
      // per instruction) before its hexes are looked at one by one.
      uint64_t marked = 0;
      for (std::size_t i = block; i < end; ++i) marked |= valueOf(first[Offset(i)]) ^ blank;
      if (marked == 0) continue;
      for (std::size_t i = block; i < end; ++i) {
        const uint64_t value = valueOf(first[Offset(i)]);
        if (value == blank) continue;
        Add(i);
        Add(value);
      }
    }
  }
  uint64_t Value() const { return hash; }

 private:
  static constexpr std::size_t kBlock = 256;
  static constexpr uint64_t kPrime = 0x100000001b3ULL;

  static std::ptrdiff_t Offset(std::size_t i) { return static_cast<std::ptrdiff_t>(i); }
  uint64_t hash = 0xcbf29ce484222325ULL;
};

uint64_t Widen(const int32_t& value) { return static_cast<uint64_t>(static_cast<int64_t>(value)); }
uint64_t WidenWord(const uint32_t& value) { return value; }
uint64_t SidesOf(const DirectionSet& sides) { return sides.value; }

template <typename T>
uint64_t CountOf(const List<T>& list) {
  return static_cast<uint64_t>(list.Count());
}

}  // namespace

uint64_t BookedStateDigest(const Forces& game) {
  Digest digest;
  for (int lossClass = 0; lossClass < kLossClassCount; ++lossClass) {
    for (int side = 0; side < 2; ++side) {
      digest.Add(Widen(game.losses[lossClass][side]));
      digest.Add(Widen(game.lossPoints[lossClass][side]));
    }
  }
  // The loss grids are many and large: their count of changes stands for them.
  digest.Add(game.lossGridChanges);
  // Casualties, eliminated and removed units are only ever appended in play.
  digest.Add(CountOf(game.casualties));
  digest.Add(CountOf(game.eliminatedUnits));
  digest.Add(CountOf(game.removedUnits));
  digest.AddGrid(game.ladders, SidesOf, DirectionSet::None);
  // Arrival counts with the fired-on and melee marks of the same words.
  digest.AddGrid(game.hexState, WidenWord, 0);
  digest.Add(CountOf(game.arrived[0]));
  digest.Add(CountOf(game.arrived[1]));
  digest.Add(CountOf(game.reinforcements));
  for (int32_t pool : game.artilleryAmmo) digest.Add(Widen(pool));
  return digest.Value();
}
