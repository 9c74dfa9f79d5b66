#include "Units/Undo/BookedState.h"

#include <cstddef>

#include "Units/Forces/Forces.h"

namespace {

// FNV-1a over whole 64-bit words, with a shift that carries the high bits
// back down. The grids are taken in eight interleaved lanes whose digests
// are folded in at the end: eight independent chains keep the processor's
// multipliers busy, so a digest of the largest battlefield costs a fraction
// of a millisecond (it is taken at every movement's first recorded hex). An
// accidental match of two different states is far rarer than any battle's
// moves.
class Digest {
 public:
  void Add(uint64_t value) { hash = Mix(hash, value); }
  template <typename T>
  void AddGrid(const HexGrid<T>& grid, uint64_t (*valueOf)(const T&)) {
    Add(static_cast<uint64_t>(grid.Columns()));
    Add(static_cast<uint64_t>(grid.Rows()));
    uint64_t lanes[kLanes];
    for (std::size_t lane = 0; lane < kLanes; ++lane) lanes[lane] = kBasis + lane;
    auto cell = grid.begin();
    const auto end = grid.end();
    for (; end - cell >= static_cast<std::ptrdiff_t>(kLanes); cell += kLanes) {
      for (std::size_t lane = 0; lane < kLanes; ++lane) {
        lanes[lane] = Mix(lanes[lane], valueOf(cell[static_cast<std::ptrdiff_t>(lane)]));
      }
    }
    for (; cell != end; ++cell) Add(valueOf(*cell));
    for (uint64_t lane : lanes) Add(lane);
  }
  uint64_t Value() const { return hash; }

 private:
  static constexpr std::size_t kLanes = 8;
  static constexpr uint64_t kPrime = 0x100000001b3ULL;
  static constexpr uint64_t kBasis = 0xcbf29ce484222325ULL;

  static uint64_t Mix(uint64_t into, uint64_t value) {
    into = (into ^ value) * kPrime;
    return into ^ (into >> 32);
  }

  uint64_t hash = kBasis;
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
  digest.AddGrid(game.ladders, SidesOf);
  // Arrival counts with the fired-on and melee marks of the same words.
  digest.AddGrid(game.hexState, WidenWord);
  digest.Add(CountOf(game.arrived[0]));
  digest.Add(CountOf(game.arrived[1]));
  digest.Add(CountOf(game.reinforcements));
  for (int32_t pool : game.artilleryAmmo) digest.Add(Widen(pool));
  return digest.Value();
}
