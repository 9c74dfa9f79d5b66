#pragma once
// The generated battle the map view benchmarks draw: a 100 x 80 map of
// rolling ground of every terrain and two armies of 25 brigades each (a
// colonel, then foot, horse and guns), two units to a hex along each side's
// half of the map, facing the enemy.

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "Ai/Control/Control.h"
#include "Base/Nations.h"
#include "Base/Title.h"

inline constexpr int kBrigadesPerSide = 25;
inline constexpr int kUnitsPerBrigade = 12;  // a colonel and eleven companies

// Two armies of brigades: a colonel, then foot, horse and guns.
inline std::string BattleOrder() {
  const char* unitLines[] = {"U 600 4 N 1 0 1 0 0 8 4 1 Foot", "U 300 4 H 3 0 9 1 0 16 4 0 Horse",
                             "U 4 4 B 10 0 14 0 0 8 4 0 Guns"};
  std::ostringstream text;
  text << "4\n";
  for (const char* nation : {"Aldermark", "Corvenne"}) {
    text << nation << " A Army\n\tBegin\n";
    for (int b = 0; b < kBrigadesPerSide; ++b) {
      text << "\tB Brigade " << b << "\n\t\tBegin\n\t\tL 1 3 4 10 Colonel " << b << "\n";
      for (int u = 1; u < kUnitsPerBrigade; ++u) text << "\t\t" << unitLines[u % 3] << " " << b << "." << u << "\n";
      text << "\t\tEnd\n";
    }
    text << "\tEnd\n";
  }
  text << "End\n";
  return text.str();
}

// The battle on rolling ground of every terrain; each side's units in two
// to a hex along its half of the map, facing the enemy.
inline Control& BenchBattle() {
  static std::unique_ptr<Control> battle = [] {
    // The title's nations, which the order of battle names.
    InstallTitle(TitleIndexOf(kGameProgramCode));
    std::unique_ptr<Control> game = Control::Create();
    std::istringstream order(BattleOrder());
    if (!game->orderOfBattle.Read(order)) std::fprintf(stderr, "the generated order of battle was refused\n");
    game->Init(100, 80);
    game->AllocateGrids();
    for (int c = 0; c < game->columns; ++c) {
      for (int r = 0; r < game->rows; ++r) {
        MapHex& hex = game->Hex(c, r);
        hex.terrain = (c / 7 + r / 5) % kTerrainTypeCount;
        hex.elevationLevel = (c / 9 + r / 6) % 7;
      }
    }
    game->highestLevel = 6;
    List<Item*> leaves;
    CollectLeafItems(game->orderOfBattle.items, leaves);
    int placed = 0;
    for (const auto* node = leaves.first; node; node = node->next, ++placed) {
      Item* item = node->value;
      const int side = NationSide(item->nation);
      const int slot = placed % (kBrigadesPerSide * kUnitsPerBrigade) / 2;
      const int column = 10 + (slot % 40) * 2;
      const int row = (side == 0 ? 30 : 44) + (slot / 40) * 2;
      MapUnit unit(item);
      unit.facing = DirectionSet(side == 0 ? DirectionSet::Down : DirectionSet::Up);
      game->UnitsAt(column, row).Append(unit);
    }
    return game;
  }();
  return *battle;
}
