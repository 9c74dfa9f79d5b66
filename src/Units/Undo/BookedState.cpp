#include "Units/Undo/BookedState.h"

#include "Units/Forces/Forces.h"

namespace {

// FNV-1a over whole 64-bit words, with a shift that carries the high bits
// back down: a digest of the whole map costs a few milliseconds on the
// largest battlefield, and an accidental match of two different states is
// far rarer than any battle's moves.
class Digest {
 public:
  void Add(uint64_t value) {
    hash = (hash ^ value) * kPrime;
    hash ^= hash >> 32;
  }
  template <typename T>
  void AddGrid(const HexGrid<T>& grid, uint64_t (*valueOf)(const T&)) {
    Add(static_cast<uint64_t>(grid.Columns()));
    Add(static_cast<uint64_t>(grid.Rows()));
    for (const T& cell : grid) Add(valueOf(cell));
  }
  uint64_t Value() const { return hash; }

 private:
  static constexpr uint64_t kPrime = 0x100000001b3ULL;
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
  for (const HexGrid<int32_t>& grid : game.lossGrids) digest.AddGrid(grid, Widen);
  // Casualties, eliminated and removed units are only ever appended in play.
  digest.Add(CountOf(game.casualties));
  digest.Add(CountOf(game.eliminatedUnits));
  digest.Add(CountOf(game.removedUnits));
  digest.AddGrid(game.ladders, SidesOf);
  // Arrival counts with the fired-on and melee marks of the same words.
  digest.AddGrid(game.hexState, WidenWord);
  digest.Add(CountOf(game.arrived[0]));
  digest.Add(CountOf(game.arrived[1]));
  digest.Add(CountOf(game.reinforcements));
  for (int32_t pool : game.artilleryAmmo) digest.Add(Widen(pool));
  return digest.Value();
}
