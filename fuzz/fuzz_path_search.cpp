// Drives the path searches and moves by column on the bundled battle with
// hexes on and off the map, every search kind and path mode (and some that
// do not exist), budgets, selections of any size and the kept-cost switch.
// Invariants: a path runs from its start to its end over adjacent hexes of
// the map and its answer counts it; reachable areas stay on the map within
// their bound; the battle text reads back at the end.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Base/HexGeometry.h"
#include "FuzzGame.h"
#include "Units/Forces/BattleFile.h"

namespace {

HexCoor AnyHex(FuzzBytes& in) { return HexCoor(in.Coordinate(), in.Coordinate()); }

std::vector<int32_t> ChoosePositions(FuzzBytes& in) {
  const uint8_t count = in.Next();
  std::vector<int32_t> positions;
  const int n = count % 16 == 15 ? 200 : count % 6;
  for (int i = 0; i < n; ++i) positions.push_back(static_cast<int32_t>(in.Next() % 9) - 1);
  return positions;
}

void CheckPath(Control& game, const List<HexCoor>& path, HexCoor start, HexCoor end, int hexes) {
  if (hexes < 0) return;
  // A path to the start hex is the end hex alone, answered as 0.
  if (path.Count() != hexes && !(hexes == 0 && path.Count() == 1)) __builtin_trap();
  const ListNode<HexCoor>* node = path.first;
  if (!node) return;
  if (hexes > 1 && !(node->value == start)) __builtin_trap();
  for (; node; node = node->next) {
    if (!game.IsOnMap(node->value.column, node->value.row)) __builtin_trap();
    if (node->next && HexDistance(node->value.column, node->value.row, node->next->value.column,
                                  node->next->value.row) != 1) {
      __builtin_trap();
    }
    if (!node->next && !(node->value == end)) __builtin_trap();
  }
}

void RunSearch(Control& game, FuzzBytes& in) {
  const HexCoor start = AnyHex(in);
  const HexCoor end = AnyHex(in);
  List<HexCoor> path;
  switch (in.Next() % 8) {
    case 0: {
      int cost = in.Next() % 4 == 0 ? static_cast<int>(in.Next()) : 0;
      const int kind = static_cast<int>(in.Next() % 13) - 1;
      const int mode = static_cast<int>(in.Next() % 12) - 1;
      const bool solver = in.Next() % 4 != 0;
      const int steps = game.FindPath(start, end, path, cost, solver, kind, mode, in.Next() % 2,
                                      static_cast<int>(in.Next() % 4));
      if (solver) CheckPath(game, path, start, end, steps < 0 ? -1 : steps + 1);
      break;
    }
    case 1:
    case 2: {
      const std::vector<int32_t> positions = ChoosePositions(in);
      const int hexes =
          in.Next() % 2 ? game.FindMovePath(start, end, positions.data(), static_cast<int>(positions.size()), path, true, 0)
                        : game.FindAiPath(start, end, positions.data(), static_cast<int>(positions.size()), path, true, 0);
      CheckPath(game, path, start, end, hexes);
      break;
    }
    case 3: {
      const std::vector<int32_t> positions = ChoosePositions(in);
      const int hexes = game.FindChargePath(start, end, positions.data(),
                                            static_cast<int>(positions.size()), path);
      CheckPath(game, path, start, end, hexes);
      break;
    }
    case 4: {
      if (!game.IsOnMap(start.column, start.row) || game.UnitsAt(start.column, start.row).IsEmpty()) break;
      std::vector<ReachableHex> reached;
      const MapUnit& unit = game.UnitsAt(start.column, start.row).first->value;
      game.FindReachableHexes(start.column, start.row, unit, reached);
      for (const ReachableHex& hex : reached) {
        if (!game.IsOnMap(hex.column, hex.row)) __builtin_trap();
      }
      break;
    }
    case 5:
      game.CollectReachableHexes(start.column, start.row, in.Next() % 8, path);
      break;
    case 6:
      game.CanReach(start, end, static_cast<int>(in.Next() % 3));
      break;
    default:
      game.SetResetBeforeSearch(in.Next() % 2 == 0);
      break;
  }
}

void RunColumnMove(Control& game, FuzzBytes& in) {
  const HexCoor leading = AnyHex(in);
  const HexCoor target = AnyHex(in);
  const std::vector<int32_t> positions = ChoosePositions(in);
  CharString report;
  std::string message;
  CharString ladders;
  game.StartColumnMove(report, leading, target, positions.data(), static_cast<int>(positions.size()),
                       in.Next() % 2, in.Next() % 2, message, ladders);
  int count = 0;
  bool done = false;
  for (int call = 0; call < 40 && report.Length() == 0 && !done; ++call) {
    HexCoor left;
    HexCoor entered;
    bool moved = false;
    game.ContinueColumnMove(report, left, entered, moved, count, done, message, ladders);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<Control> game = FreshBundledBattle();
  game->phase = 0;
  FuzzBytes in(data, size, game->columns);
  for (int steps = 0; in.More() && steps < 24; ++steps) {
    if (in.Next() % 5 == 0) {
      RunColumnMove(*game, in);
    } else {
      RunSearch(*game, in);
    }
  }
  std::ostringstream out;
  if (!game->WriteScenario(out)) __builtin_trap();
  if (!ReadBattleText(out.str())) __builtin_trap();
  return 0;
}
