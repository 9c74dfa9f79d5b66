// Plays arbitrary sequences of stack commands on a small map: placing units,
// moving selections of any positions (zero, negative, past the end, named
// twice) between any hexes (off the map too), eliminating and removing them,
// and the unit lookups. No unit may be lost or duplicated, and every position
// a transfer hands back must name a unit of the destination.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzGame.h"

namespace {

constexpr int kMapSize = 4;

Control& Game() {
  static std::unique_ptr<Control> game = MakeFuzzGame("MorrowKeepOutpost.oob", kMapSize);
  return *game;
}

class Bytes : public FuzzBytes {
 public:
  Bytes(const uint8_t* data, size_t size) : FuzzBytes(data, size, kMapSize) {}
};

// Counts the stacks alone; callers that eliminate units add eliminatedUnits themselves.
int UnitsOnMap(const Control& game) {
  int count = 0;
  for (const List<MapUnit>& stack : game.units) count += stack.Count();
  return count;
}

void PlaceUnit(Control& game, Bytes& in) {
  MapUnit unit(AnyItem(game, in.Next()));
  unit.facing = DirectionSet::FromIndex(in.Next() % 6);
  unit.flags |= in.Next() & 1 ? uint32_t{UnitFlags::TravelFormation} : 0u;
  // 0 places a whole unit, 1 a leading and 2 a following half. Each half is placed without a
  // partner, so FindOtherHalf also meets units that have none.
  const uint8_t split = in.Next() % 3;
  if (split) {
    unit.flags2 |= UnitFlags2::ColumnOfMarch |
                   (split == 1 ? UnitFlags2::MarchLeadingHalf : UnitFlags2::MarchFollowingHalf);
  }
  const int c = in.Next() % kMapSize;
  const int r = in.Next() % kMapSize;
  game.PlaceUnitOnHex(unit, c, r);
}

std::vector<int32_t> Positions(Bytes& in) {
  std::vector<int32_t> positions(in.Next() % 6);
  // Values run from -7 to 7 since the remainder keeps the sign: byte 255 gives -1, byte 128 is
  // read as -128 and gives 0.
  for (int32_t& position : positions) position = static_cast<int8_t>(in.Next()) % 8;
  return positions;
}

void Transfer(Control& game, Bytes& in) {
  UnitSelection selection(in.Coordinate(), in.Coordinate(), Positions(in));
  const int toColumn = in.Coordinate();
  const int toRow = in.Coordinate();
  game.columnMoveActive = in.Next() & 1;
  const int before = UnitsOnMap(game);
  const int count = game.TransferUnits(selection, toColumn, toRow);
  // Holds for refused moves too: units may change hex but not number, whether the selection is
  // empty, repeats a position or points off the map.
  if (UnitsOnMap(game) != before) __builtin_trap();
  if (!game.units.Contains(toColumn, toRow)) return;
  const List<MapUnit>& destination = game.UnitsAt(toColumn, toRow);
  // The returned count is the size of the destination stack after the move, not the number moved:
  // two units joining three must give 5.
  if (count != destination.Count()) __builtin_trap();
  for (int32_t position : selection.positions) {
    if (position != kNoStackPosition && (position < 1 || position > count)) __builtin_trap();
  }
}

void Eliminate(Control& game, Bytes& in) {
  const int c = in.Coordinate();
  const int r = in.Coordinate();
  const std::vector<int32_t> positions = Positions(in);
  // Nodes are looked up before anything leaves, because positions shift: with 1 and 2 chosen, the
  // old second unit stands first once the first is gone. Each node must therefore stay valid while
  // the others are eliminated.
  const StackNodes nodes = game.ResolveSelection(c, r, positions.data(), static_cast<int>(positions.size()));
  const int before = UnitsOnMap(game) + game.eliminatedUnits.Count();
  if (in.Next() & 1) {
    for (auto* node : nodes) game.EliminateUnit(c, r, node);
    if (UnitsOnMap(game) + game.eliminatedUnits.Count() != before) __builtin_trap();
  } else {
    game.RemoveSelectedUnits(c, r, positions.data(), static_cast<int>(positions.size()));
    // Units removed this way are not expected in eliminatedUnits, so nodes.size() makes up for
    // them. With 5 units and positions 2, 2 and 9, one unit goes, and 4 plus 1 has to give 5.
    if (UnitsOnMap(game) + static_cast<int>(nodes.size()) + game.eliminatedUnits.Count() != before) {
      __builtin_trap();
    }
  }
}

// No answer is compared; the lookups only have to cope with any position and hex.
void LookUp(Control& game, Bytes& in) {
  const int c = in.Coordinate();
  const int r = in.Coordinate();
  const std::vector<int32_t> positions = Positions(in);
  HexCoor hex;
  for (auto* node : game.ResolveSelection(c, r, positions.data(), static_cast<int>(positions.size()))) {
    game.FindUnitNear(node, c, r, hex);
    game.FindOtherHalf(node, c, r, hex);
    game.FindItemHex(node->value.item, hex, in.Next() & 1);
  }
  game.HasSplitHalfIn(c, r, in.Coordinate(), in.Coordinate(), positions.data(),
                      static_cast<int>(positions.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Control& game = Game();
  game.AllocateGrids();
  game.eliminatedUnits.Clear();
  Bytes in(data, size);
  while (in.More()) {
    switch (in.Next() % 4) {
      case 0: PlaceUnit(game, in); break;
      case 1: Transfer(game, in); break;
      case 2: Eliminate(game, in); break;
      default: LookUp(game, in); break;
    }
  }
  return 0;
}
