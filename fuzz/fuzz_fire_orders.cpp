// Orders random fires on the bundled battle: firing hexes with selections
// of any size, target hexes on and off the map, target positions past the
// stack, in every phase, for either side, with the optional rules, brief
// and verbose reports switched at random, with now and then a retreat of
// a stack. A fire whose check refuses is
// sometimes carried out anyway, as a caller that skipped the check would.
// Invariants after every fire: no strength and no structure is negative,
// no side's losses shrink; at the end the battle text reads back.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "Units/Forces/BattleFile.h"

namespace {

// Near the firer most of the time, anywhere (or off the map) otherwise.
HexCoor TargetHex(Control& game, HexCoor from, FuzzBytes& in) {
  const uint8_t how = in.Next();
  if (how % 4 == 0) return HexCoor(in.Coordinate(), in.Coordinate());
  if (how % 4 == 1) return OccupiedHex(game, in);
  return HexCoor(from.column + static_cast<int>(in.Next() % 9) - 4,
                 from.row + static_cast<int>(in.Next() % 9) - 4);
}

void CheckBattle(Control& game, const LossTotals& before) {
  if (!before.NoneShrankIn(game)) __builtin_trap();
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      for (auto* node = game.UnitsAt(c, r).first; node; node = node->next) {
        if (node->value.strength < 0) __builtin_trap();
      }
      if (AnyStructureNegative(game, c, r)) __builtin_trap();
    }
  }
}

void RunFire(Control& game, FuzzBytes& in) {
  const uint8_t setting = in.Next();
  switch (setting % 8) {
    case 0: game.phase = in.Next() % 4; break;
    case 1: game.side = in.Next() % 2; break;
    case 2: game.optionalRules ^= 1u << (in.Next() % 32); break;
    case 3: game.shortResults ^= 1; break;
    case 4: VerboseReports = !VerboseReports; break;
    case 5: game.turn = in.Next() % 12; break;
    case 6: {
      // A beaten stack gives ground, as after a lost melee or a rout.
      const HexCoor hex = OccupiedHex(game, in);
      UnitSelection selection(hex.column, hex.row, FuzzPositions(in));
      const LossTotals before(game);
      game.RetreatStack(selection, 1 + in.Next() % 3, in.Next() % 2 == 0);
      CheckBattle(game, before);
      return;
    }
    default: break;
  }
  const HexCoor from = OccupiedHex(game, in);
  const HexCoor to = TargetHex(game, from, in);
  std::vector<int32_t> positions = FuzzPositions(in);
  const int count = static_cast<int>(positions.size());
  const bool allowed = game.CheckFireCommand(from.column, from.row, to.column, to.row,
                                             positions.data(), count, true);
  game.FireRefusalText(from.column, from.row, to.column, to.row, positions.data(), count);
  if (!allowed && in.Next() % 4 != 0) return;
  const LossTotals before(game);
  CharString notes;
  game.ResolveFire(from.column, from.row, to.column, to.row, positions.data(), count,
                   static_cast<int>(in.Next() % 6), notes);
  CheckBattle(game, before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<Control> game = FreshBundledBattle();
  game->BuildFireTables();
  game->artilleryAmmo.fill(1000);
  game->phase = 2;
  VerboseReports = false;
  FuzzBytes in(data, size, game->columns);
  for (int steps = 0; in.More() && steps < 48; ++steps) RunFire(*game, in);
  std::ostringstream out;
  if (!game->WriteScenario(out)) __builtin_trap();
  if (!ReadBattleText(out.str())) __builtin_trap();
  return 0;
}
