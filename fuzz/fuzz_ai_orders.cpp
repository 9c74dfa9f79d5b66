// Feeds arbitrary order lines, as a saved battle carries them, to the
// computer opponent's order reader, then lets the AI layer work on what was
// read: areas, summaries, the sort, the area scans and the order log. A
// refused line must leave the order as it was; an accepted one must write
// back to a line that reads again to the same line; nothing may crash or
// scan without end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzGame.h"

namespace {

std::string LineOf(const AIOrder& order, const OrderOfBattle& orderOfBattle) {
  std::ostringstream out;
  order.Write(out, orderOfBattle);
  return out.str();
}

Control& Game() {
  static std::unique_ptr<Control> game = [] {
    std::unique_ptr<Control> made = MakeFuzzGame("MorrowKeep.oob", 16);
    made->AllocateGrids();
    List<Item*> leaves;
    made->orderOfBattle.CollectUnits(leaves);
    int at = 0;
    for (auto* node = leaves.first; node; node = node->next, ++at) {
      made->UnitsAt(at % 16, (at / 16) % 16).Append(MapUnit(node->value));
    }
    return made;
  }();
  return *game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Control& game = Game();
  game.ClearAllOrders();
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  for (int count = 0; count < 64 && std::getline(lines, line); ++count) {
    std::istringstream in(line);
    AIOrder order;
    const std::string before = LineOf(order, game.orderOfBattle);
    if (!order.Read(in, game.orderOfBattle, kScenarioVersion)) {
      if (LineOf(order, game.orderOfBattle) != before) std::abort();
      continue;
    }
    const std::string written = LineOf(order, game.orderOfBattle);
    std::istringstream again(written);
    AIOrder reread;
    if (!reread.Read(again, game.orderOfBattle, kScenarioVersion) ||
        LineOf(reread, game.orderOfBattle) != written) {
      std::abort();
    }
    order.value = static_cast<int32_t>(count % 3);
    game.orderLists.AppendOrder(count % 2, order);
  }

  for (int side = 0; side < 2; ++side) {
    game.side = side;
    game.orderLists.FinishSummaries(side);
    for (int phase = MovementPhase; phase <= MeleePhase; ++phase) {
      game.phase = phase;
      game.FinishPhaseStart("");
    }
    for (auto* node = game.orderLists.Orders(side).first; node; node = node->next) {
      game.orderLists.current = node;
      game.StartAreaScan();
      // No sound area holds more hexes than the largest map.
      for (long steps = 0; game.scanHex.IsValid(); ++steps) {
        if (steps > 1000L * 1000L) std::abort();
        game.NextAreaHex();
      }
      game.OrderLogLine("Fuzz", node->value);
    }
  }
  game.ClearAllOrders();
  return 0;
}
