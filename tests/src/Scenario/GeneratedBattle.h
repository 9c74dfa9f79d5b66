#pragma once
// A generated battle for the computer opponent to play on both sides: an
// order of battle of two armies (army, two wings, divisions, brigades of
// eight units with their leaders), a map with hills, woods, roads and a
// river across the approach, objectives spread over both halves and one
// AI script, and every brigade ordered against the brigade across from it.
// The same size and seed always give the same battle.
//
// The large size is the one the performance harness measures; tests play a
// small one. Needs no test framework: the benchmarks build it too.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "Base/Map/Terrain.h"
#include "Units/Records/AIScripts.h"

struct BattleSize {
  int columns;
  int rows;
  int brigadesPerSide;
  int objectives;
  int lastTurn;
  int gap;  // hexes between the two front lines at the start

  static BattleSize Large() { return {300, 200, 40, 30, 12, 12}; }
  static BattleSize Small() { return {60, 40, 4, 6, 12, 6}; }
};

class BattleGenerator {
 public:
  BattleGenerator(BattleSize size, uint32_t seed) : size(size), random(seed) {}

  // The battle, started as a scenario starts: side 0 to move, turn 1.
  std::unique_ptr<Control> Generate() {
    game = Control::Create();
    std::istringstream oob(OrderOfBattleText());
    if (!game->orderOfBattle.Read(oob)) return nullptr;
    game->Init(size.columns, size.rows);
    game->AllocateGrids();
    game->year = 1634;
    game->month = 6;
    game->day = 18;
    game->hour = 8;
    game->minute = 0;
    game->side = 0;
    game->phase = MovementPhase;
    game->turn = 1;
    game->lastTurn = size.lastTurn;
    LayGround();
    LayRoads();
    LayRiver();
    for (int side = 0; side < 2; ++side) DeployArmy(side);
    OrderBrigadesForward();
    PlaceObjectives();
    WriteScript();
    game->PrepareNewGame();
    game->UpdateCommand();
    game->BuildFireTables();
    game->artilleryAmmo.fill(1000);
    game->RebuildSpotting();
    return std::move(game);
  }

  // Units per brigade below its leader.
  static constexpr int kUnitsPerBrigade = 8;

 private:
  static constexpr int kWings = 2;
  // Brigade blocks: 3 x 3 hexes, one item to a hex, this far apart.
  static constexpr int kBrigadeSpacing = 4;
  static constexpr const char* kNations[2] = {"Aldermark", "Corvenne"};

  int DivisionsPerWing() const { return std::max(1, size.brigadesPerSide / 10); }
  int BrigadesPerDivision() const {
    return std::max(1, size.brigadesPerSide / (kWings * DivisionsPerWing()));
  }

  // --- The order of battle ---------------------------------------------------

  std::string OrderOfBattleText() const {
    std::ostringstream out;
    out << "3\n";
    for (int side = 0; side < 2; ++side) {
      const std::string s = std::to_string(side + 1);
      out << kNations[side] << " A Army " << s << "\n\tBegin\n";
      out << "\tL 1 5 1 12 Marshal " << s << "\n";
      int brigade = 0;
      for (int w = 0; w < kWings; ++w) {
        const std::string wing = s + "." + std::to_string(w + 1);
        out << "\tW Wing " << wing << "\n\t\tBegin\n\t\tL 1 4 1 12 General " << wing << "\n";
        for (int d = 0; d < DivisionsPerWing(); ++d) {
          const std::string division = wing + "." + std::to_string(d + 1);
          out << "\t\tD Division " << division << "\n\t\t\tBegin\n\t\t\tL 1 4 2 12 Baron "
              << division << "\n";
          for (int b = 0; b < BrigadesPerDivision(); ++b, ++brigade) {
            const std::string name = s + "-" + std::to_string(brigade + 1);
            out << "\t\t\tB Brigade " << name << "\n\t\t\t\tBegin\n\t\t\t\tL 1 3 2 10 Colonel "
                << name << "\n";
            static const char* const kUnits[kUnitsPerBrigade] = {
                "U 600 4 N 1 0 1 0 0 8 4 0 Musketeers", "U 560 4 N 1 0 1 0 0 8 4 0 Fusiliers",
                "U 540 4 N 1 0 1 0 0 8 4 0 Foot",       "U 500 4 N 1 0 1 0 0 8 4 0 Second Foot",
                "U 300 4 U 1 0 1 0 0 8 4 0 Light Foot", "U 200 4 S 6 0 1 0 0 8 2 0 Skirmishers",
                "U 300 4 H 3 0 2 0 0 16 4 0 Horse",     "U 4 4 A 10 0 5 0 0 6 6 0 Guns",
            };
            for (const char* unit : kUnits) out << "\t\t\t\t" << unit << " " << name << "\n";
            out << "\t\t\t\tEnd\n";
          }
          out << "\t\t\tEnd\n";
        }
        out << "\t\tEnd\n";
      }
      out << "\tEnd\n";
    }
    return out.str();
  }

  // --- The ground ------------------------------------------------------------

  void LayGround() {
    std::uniform_int_distribution<int> percent(0, 99);
    for (int c = 0; c < size.columns; ++c) {
      for (int r = 0; r < size.rows; ++r) {
        MapHex& hex = game->Hex(c, r);
        hex.terrain = TerrainClear;
        // Long low ridges across the approach.
        hex.elevationLevel = ((c / 12) + (r / 25)) % 3;
      }
    }
    // Woods in small clumps.
    const int clumps = size.columns * size.rows / 400;
    std::uniform_int_distribution<int> column(0, size.columns - 1), row(0, size.rows - 1);
    for (int i = 0; i < clumps; ++i) {
      const HexCoor centre(column(random), row(random));
      for (int c = centre.column - 2; c <= centre.column + 2; ++c) {
        for (int r = centre.row - 2; r <= centre.row + 2; ++r) {
          if (game->IsOnMap(c, r) && percent(random) < 60) game->Hex(c, r).terrain = TerrainForest;
        }
      }
    }
  }

  // Marks the hexside between two adjacent hexes on both of them.
  void MarkSide(HexCoor a, HexCoor b, int feature) {
    game->Hex(a.column, a.row)
        .SetHexsideFeature(DirectionSet::FromAdjacent(a.column, a.row, b.column, b.row), feature);
    game->Hex(b.column, b.row)
        .SetHexsideFeature(DirectionSet::FromAdjacent(b.column, b.row, a.column, a.row), feature);
  }

  void LayRoads() {
    // North-south roads, and east-west roads that wind by the hexes' rows.
    for (int c = 10; c < size.columns; c += 25) {
      for (int r = 0; r + 1 < size.rows; ++r) MarkSide({c, r}, {c, r + 1}, FeatureRoad);
    }
    for (int r = 10; r < size.rows; r += 20) {
      HexCoor at(0, r);
      for (int c = 1; c < size.columns; ++c) {
        HexCoor next;
        const DirectionSet east((c % 2) ? DirectionSet::DownRight : DirectionSet::UpRight);
        if (!game->Neighbour(east, at.column, at.row, next)) break;
        MarkSide(at, next, FeatureRoad);
        at = next;
      }
    }
  }

  // A stream between the armies, from north to south, crossed by the roads.
  void LayRiver() {
    const int c = size.columns / 2;
    for (int r = 0; r < size.rows; ++r) {
      for (DirectionSet d :
           {DirectionSet(DirectionSet::UpRight), DirectionSet(DirectionSet::DownRight)}) {
        HexCoor n;
        if (game->Neighbour(d, c, r, n)) MarkSide({c, r}, n, FeatureStream);
      }
    }
  }

  // --- The armies --------------------------------------------------------------

  // The side's brigades in a block of rows, each brigade in 3 x 3 hexes,
  // the leaders above them beside their first brigade.
  void DeployArmy(int side) {
    std::vector<Item*> brigades;
    std::vector<Item*> higherLeaders;
    CollectArmy(side, brigades, higherLeaders);
    const int perColumn = std::max(1, (size.rows - 8) / kBrigadeSpacing);
    const int depth = (static_cast<int>(brigades.size()) + perColumn - 1) / perColumn;
    const int gap = size.gap;
    const int front = side == 0 ? size.columns / 2 - gap / 2 : size.columns / 2 + gap / 2;
    const uint32_t facing = side == 0 ? DirectionSet::DownRight : DirectionSet::UpLeft;
    for (std::size_t i = 0; i < brigades.size(); ++i) {
      const int line = static_cast<int>(i) / perColumn;
      const int place = static_cast<int>(i) % perColumn;
      const int column =
          side == 0 ? front - 3 - line * kBrigadeSpacing : front + line * kBrigadeSpacing;
      const HexCoor corner(column, 4 + place * kBrigadeSpacing);
      PlaceBrigade(brigades[i], corner, facing);
      placed[side].push_back({brigades[i], corner});
    }
    (void)depth;
    // Army, wing and division leaders stand behind the line.
    const int rear = side == 0 ? std::max(0, front - 3 - depth * kBrigadeSpacing)
                               : std::min(size.columns - 1, front + depth * kBrigadeSpacing);
    for (std::size_t i = 0; i < higherLeaders.size(); ++i) {
      MapUnit leader(higherLeaders[i]);
      leader.facing = DirectionSet(facing);
      const int row = static_cast<int>((i + 1) * size.rows / (higherLeaders.size() + 1));
      game->UnitsAt(rear, row).Append(leader);
    }
  }

  // Each brigade attacks the enemy brigade that stands across from it.
  void OrderBrigadesForward() {
    for (int side = 0; side < 2; ++side) {
      const std::vector<PlacedBrigade>& enemy = placed[1 - side];
      for (std::size_t i = 0; i < placed[side].size() && !enemy.empty(); ++i) {
        const HexCoor target = enemy[std::min(i, enemy.size() - 1)].corner;
        game->orderLists.AppendOrder(side, AIOrder(placed[side][i].brigade, kAttack, target,
                                                   HexBox(), MapUnit(), HexCoor(), 0, 0));
      }
      game->RecomputeAreas(side);
    }
  }

  void CollectArmy(int side, std::vector<Item*>& brigades, std::vector<Item*>& higherLeaders) {
    List<Item*> organisations;
    game->orderOfBattle.CollectOrganisations(organisations);
    for (auto* node = organisations.first; node; node = node->next) {
      Item* item = node->value;
      if (NationSide(item->nation) != side) continue;
      if (item->Kind() == kBrigade) {
        brigades.push_back(item);
      } else {
        for (Item* child : Children(item)) {
          if (child->Kind() == kLeaderKind) higherLeaders.push_back(child);
        }
      }
    }
  }

  static std::vector<Item*> Children(Item* organisation) {
    std::vector<Item*> children;
    auto* compound = static_cast<CompoundItem*>(organisation);
    for (auto* node = compound->children.first; node; node = node->next)
      children.push_back(node->value);
    return children;
  }

  void PlaceBrigade(Item* brigade, HexCoor corner, uint32_t facing) {
    int i = 0;
    for (Item* child : Children(brigade)) {
      const HexCoor hex(corner.column + i % 3, corner.row + i / 3);
      ++i;
      if (!game->IsOnMap(hex.column, hex.row)) continue;
      MapUnit unit(child);
      unit.facing = DirectionSet(facing);
      game->UnitsAt(hex.column, hex.row).Append(unit);
    }
  }

  // --- Objectives and the script ---------------------------------------------

  int NationOfSide(int side) const {
    for (auto* node = game->orderOfBattle.items.first; node; node = node->next) {
      if (NationSide(node->value->nation) == side) return node->value->nation;
    }
    return -1;
  }

  void PlaceObjectives() {
    std::uniform_int_distribution<int> row(2, size.rows - 3);
    for (int i = 0; i < size.objectives; ++i) {
      // A third in the middle, the rest in each side's half.
      const int band = i % 3;
      const int column = band == 0   ? size.columns / 2 + (i % 2 ? 2 : -3)
                         : band == 1 ? size.columns / 4 + i % 7
                                     : 3 * size.columns / 4 - i % 7;
      const HexCoor hex(column, row(random));
      Objective& objective = game->objectives.At(hex.column, hex.row);
      objective.owner = band == 2 ? NationOfSide(1) : band == 1 ? NationOfSide(0) : -1;
      objective.type = kSideValuesObjective;
      objective.sideValues[0] = objective.sideValues[1] = 10 + 5 * (i % 4);
      objective.shared = kValuesPerSide;
      objective.valueText =
          (std::to_string(objective.sideValues[0]) + "/" + std::to_string(objective.sideValues[1]))
              .c_str();
      objectiveHexes.push_back(hex);
    }
  }

  // Every division of both sides is sent for an objective at the start.
  void WriteScript() {
    AIScript script;
    script.name = DefaultScriptName(1);
    List<Item*> organisations;
    game->orderOfBattle.CollectOrganisations(organisations);
    int n = 0;
    for (auto* node = organisations.first; node && !objectiveHexes.empty(); node = node->next) {
      if (node->value->Kind() != kDivision) continue;
      ScriptOrder order;
      order.organisation = node->value;
      order.date = Date(game->year, game->month, game->day, game->hour, game->minute);
      order.hex = objectiveHexes[static_cast<std::size_t>(n) % objectiveHexes.size()];
      order.orderType = kAttack;
      order.number = ++n;
      script.orders.Append(order);
    }
    game->aiScripts.assign(1, script);
    game->selectedAIScript = 0;
  }

  const BattleSize size;
  std::mt19937 random;
  std::unique_ptr<Control> game;
  std::vector<HexCoor> objectiveHexes;
  struct PlacedBrigade {
    Item* brigade;
    HexCoor corner;
  };
  std::vector<PlacedBrigade> placed[2];
};
