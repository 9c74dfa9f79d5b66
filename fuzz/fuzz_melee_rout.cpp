// Runs random melee and rout sequences on the bundled battle and on the
// siege of Corvenne: defending hexes on and off the map, attackers from any
// neighbour with selections of any size, odds, execution and clearing in
// any order, with the morale steps and reaction fire between them, in every
// phase and for either side, with the optional rules switched at random.
// Invariants after every step: no side's losses shrink, no combat unit on
// the map stands at strength 0 or less, no structure is negative; at the end
// the battle text reads back.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Forces/BattleFile.h"

namespace {

struct Battle {
  const char* titleCode;
  const char* file;
};
const Battle kBattles[] = {{kGameProgramCode, "/Scenarios/MorrowKeep.scn"},
                           {"scv", "/Scenarios/CorvenneWalls.scn"}};

// The battle's text as the program writes it, read once per battle.
const std::string& PristineText(int which) {
  static std::string texts[2];
  if (texts[which].empty()) texts[which] = RewrittenBattleText(HomeFileText(kBattles[which].file));
  return texts[which];
}

void CheckBattle(Control& game, const LossTotals& before) {
  if (!before.NoneShrankIn(game)) __builtin_trap();
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      for (auto* node = game.UnitsAt(c, r).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        if (unit_kinds::IsCombat(unit) && unit.strength <= 0) __builtin_trap();
      }
      if (AnyStructureNegative(game, c, r)) __builtin_trap();
    }
  }
}

// Marks a few units of a hex for a morale check, as fire and melee do.
void MarkForMorale(Control& game, FuzzBytes& in) {
  const HexCoor hex = OccupiedHex(game, in);
  for (auto* node = game.UnitsAt(hex.column, hex.row).first; node; node = node->next) {
    if (in.Next() % 2) node->value.flags |= UnitFlags::MoraleCheckMark;
  }
}

void RunStep(Control& game, FuzzBytes& in) {
  List<HexCoor> changed, trail;
  const uint8_t what = in.Next();
  switch (what % 16) {
    case 0: game.phase = in.Next() % 4; break;
    case 1: game.side = in.Next() % 2; break;
    case 2: game.optionalRules ^= 1u << (in.Next() % 32); break;
    case 3: game.shortResults ^= 1; break;
    case 4: {
      const HexCoor hex = in.Next() % 3 ? OccupiedHex(game, in)
                                        : HexCoor(in.Coordinate(), in.Coordinate());
      game.SetDefendingHex(hex.column, hex.row);
      break;
    }
    case 5:
    case 6: {
      // Attackers from a neighbour of the defending hex, or from anywhere.
      HexCoor from = OccupiedHex(game, in);
      if (game.defendingHex.column >= 0 && in.Next() % 4) {
        HexCoor around;
        if (game.Neighbour(DirectionSet::FromIndex(in.Next() % 6), game.defendingHex.column,
                           game.defendingHex.row, around)) {
          from = around;
        }
      }
      std::vector<int32_t> positions = FuzzPositions(in);
      game.AddAttackers(from.column, from.row, positions.data(),
                        static_cast<int>(positions.size()));
      break;
    }
    case 7: {
      int code = 0;
      game.DescribeOdds(code);
      break;
    }
    case 8:
    case 9: game.ExecuteMelee(); break;
    case 10: game.ResetMelee(); break;
    case 11: MarkForMorale(game, in); break;
    case 12: game.RoutStep(changed); break;
    case 13:
      game.Rally(changed);
      game.DisorderCheck(changed);
      game.RecoverFatigue(changed, in.Next() % 2);
      break;
    case 14: game.RoutMovement(changed, trail); break;
    case 15: {
      const HexCoor hex = OccupiedHex(game, in);
      CharString notes;
      for (int chain = 0; chain < 4 && game.FindTripFire(hex.column, hex.row); ++chain) {
        game.ResolveTripFire(notes);
      }
      break;
    }
  }
}

uint32_t FixedEntropy() { return 7; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int which = data[0] % 2;
  _GameHomeDirectory = VMK_HOME_DIR;
  InstallTitle(TitleIndexOf(kBattles[which].titleCode));
  TripFire::SetEntropySource(FixedEntropy);
  std::unique_ptr<Control> game = ReadBattleText(PristineText(which));
  if (!game) __builtin_trap();
  game->phase = 3;
  VerboseReports = false;
  MeleeLevel = 0;
  FuzzBytes in(data + 1, size - 1, game->columns);
  for (int steps = 0; in.More() && steps < 64; ++steps) {
    const LossTotals before(*game);
    RunStep(*game, in);
    CheckBattle(*game, before);
  }
  std::ostringstream out;
  if (!game->WriteScenario(out)) __builtin_trap();
  if (!ReadBattleText(out.str())) __builtin_trap();
  return 0;
}
