/*
 * Compares the threat and distance grids that RebuildAIMaps fills with reference grids computed
 * here by simpler means. A threat is a plain hex count to the nearest source, capped at
 * ThreatLimit and blind to terrain; a distance is a step count under a step rule, INT_MAX where no
 * path leads. Tests place units, rebuild, and read the AI's answers through Grid, while
 * ThreatExpected and Walk supply the expected values in the same column-by-column order, so whole
 * vectors can be compared. Later tests cover the limit itself, the area scan for an order, and a
 * battle loaded from a file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <fstream>
#include <iterator>
#include <functional>
#include <vector>

#include "Base/HexGeometry.h"
#include "Base/Map/Terrain.h"
#include "Units/Forces/BattleFile.h"
#include "addons/Logging.h"
#include "src/Ai/AITestSupport.h"

namespace {

using StepRule = std::function<bool(HexCoor, HexCoor)>;

// Side 0 moves; side 1's troops are the enemy the maps survey.
class AIMapsTest : public AITest {
 protected:
  AIMapsTest() {
    game->side = 0;
    // Every ground costs 1 to every kind of troops, water nothing (barred),
    // and forest bars horse.
    ParameterData& table = *game->parameters;
    for (TerrainTable kind : {TerrainTable::LineInfantryCosts, TerrainTable::ColumnInfantryCosts,
                              TerrainTable::CavalryCosts, TerrainTable::ArtilleryCosts}) {
      // Runs before the water line, which overwrites one of the entries set here; the other way
      // round water would end up passable.
      for (int t = 0; t < kParameterTerrainCount; ++t) table.SetTableValue(kind, t, 1);
      table.SetTableValue(kind, TerrainWater, 0);
    }
    // Foot and guns keep cost 1 in forest, so a wood separates the cavalry map from the other two.
    table.SetTableValue(TerrainTable::CavalryCosts, TerrainForest, 0);
  }

  void SetTerrain(int column, int row, int terrain) { game->Hex(column, row).terrain = terrain; }

  // The fewest steps from any of the hexes under the rule, by a plain
  // breadth-first walk over the map; INT_MAX where none reaches.
  std::vector<int> Walk(const std::vector<HexCoor>& sources, const StepRule& allowed) const {
    const int columns = game->columns;
    const int rows = game->rows;
    // Hex (c, r) sits at c * rows + r, the order in which Grid and ThreatExpected fill their
    // vectors: on a 12 x 10 map (6, 7) is entry 67. INT_MAX doubles as the mark for a hex not
    // reached yet.
    std::vector<int> steps(static_cast<std::size_t>(columns * rows), INT_MAX);
    std::deque<HexCoor> open;
    for (const HexCoor& hex : sources) {
      steps[static_cast<std::size_t>(hex.column * rows + hex.row)] = 0;
      open.push_back(hex);
    }
    while (!open.empty()) {
      const HexCoor from = open.front();
      open.pop_front();
      const int next = steps[static_cast<std::size_t>(from.column * rows + from.row)] + 1;
      for (int d = 0; d < 6; ++d) {
        HexCoor to;
        if (!game->Neighbour(DirectionSet::FromIndex(d), from.column, from.row, to)) continue;
        int& known = steps[static_cast<std::size_t>(to.column * rows + to.row)];
        // Steps all count 1 and the queue is first in, first out, so the first count a hex
        // receives is its lowest and it is not queued again. The rule is asked in the direction of
        // travel, away from the source, which matters if a step costs differently the other way.
        if (known <= next || !allowed(from, to)) continue;
        known = next;
        open.push_back(to);
      }
    }
    return steps;
  }

  // The hex count to the nearest hex, at most the limit.
  int Nearest(const std::vector<HexCoor>& sources, int column, int row, int limit) const {
    // Starting from the limit caps the result and also answers for an empty source list.
    int nearest = limit;
    for (const HexCoor& hex : sources) {
      nearest = std::min(nearest, HexDistance(column, row, hex.column, hex.row));
    }
    return nearest;
  }

  using Query = int (AI::*)(int, int) const;
  std::vector<int> Grid(Query query) const {
    std::vector<int> values;
    for (int column = 0; column < game->columns; ++column) {
      for (int row = 0; row < game->rows; ++row) values.push_back(((*game).*query)(column, row));
    }
    return values;
  }

  std::vector<int> ThreatExpected(const std::vector<HexCoor>& sources, int limit) const {
    std::vector<int> values;
    for (int column = 0; column < game->columns; ++column) {
      for (int row = 0; row < game->rows; ++row) {
        values.push_back(Nearest(sources, column, row, limit));
      }
    }
    return values;
  }
};

constexpr uint32_t kSkirmishing = UnitFlags::SkirmisherPart;

}  // namespace

// Shows which units feed which map. Foot and deployed guns share (5, 5), so the infantry and
// artillery grids must agree; limbered guns count for the enemy and non-skirmisher maps but not as
// artillery; skirmishers count for the enemy map alone.
TEST_F(AIMapsTest, EachThreatKindCountsHexesToItsNearestSource) {
  Put(5, 5, "2.2.2");             // foot
  Put(5, 5, "2.2.4");             // deployed guns
  Put(9, 2, "2.2.5", kSkirmishing);  // skirmishers only
  Put(1, 8, "2.2.3");             // mounted horse
  Put(2, 2, "2.2.4", UnitFlags::TravelFormation);  // limbered guns
  Put(10, 8, "2.2.1");            // a leader alone: no source
  Put(3, 6, "1.2.2");             // own troops are never a source
  game->RebuildAIMaps();

  const int limit = 20;
  EXPECT_EQ(game->ThreatLimit(), limit);
  const std::vector<HexCoor> all = {{1, 8}, {2, 2}, {5, 5}, {9, 2}};
  EXPECT_EQ(Grid(&AI::GetEnemyThreat), ThreatExpected(all, limit));
  EXPECT_EQ(Grid(&AI::GetCavalryThreat), ThreatExpected({{1, 8}}, limit));
  EXPECT_EQ(Grid(&AI::GetInfantryThreat), ThreatExpected({{5, 5}}, limit));
  EXPECT_EQ(Grid(&AI::GetArtilleryThreat), ThreatExpected({{5, 5}}, limit));
  EXPECT_EQ(Grid(&AI::GetNonSkirmisherThreat), ThreatExpected({{1, 8}, {2, 2}, {5, 5}}, limit));

  // Next to the foot and guns, far from the horse.
  EXPECT_EQ(game->GetInfantryThreat(5, 6), 1);
  EXPECT_EQ(game->GetArtilleryThreat(5, 6), 1);
  EXPECT_EQ(game->GetEnemyThreat(5, 5), 0);
  // Off the map every threat is L and every distance the largest int.
  for (const HexCoor& off : {HexCoor(-1, 0), HexCoor(0, -1), HexCoor(12, 0), HexCoor(0, 10)}) {
    EXPECT_EQ(game->GetEnemyThreat(off.column, off.row), limit);
    EXPECT_EQ(game->GetCavalryThreat(off.column, off.row), limit);
    EXPECT_EQ(game->GetEnemyDistance(off.column, off.row), INT_MAX);
    EXPECT_EQ(game->GetNearestCombatDistance(off.column, off.row), INT_MAX);
  }
}

TEST_F(AIMapsTest, ThreatStaysAtTheLimitBeyondItsReach) {
  UseMap(60, 4);
  Put(0, 0, "2.2.2");
  game->RebuildAIMaps();
  EXPECT_EQ(game->GetEnemyThreat(19, 0), 19);
  EXPECT_EQ(game->GetEnemyThreat(20, 0), 20);
  EXPECT_EQ(game->GetEnemyThreat(59, 3), 20);
  // Unlike the threat, the distance has no cap at 20 and keeps counting.
  EXPECT_EQ(game->GetEnemyDistance(59, 0), 59);
}

TEST_F(AIMapsTest, EachDistanceMapIsABreadthSearchOverItsStepRule) {
  // A river with one ford, a wood the horse must go round.
  for (int row = 0; row < game->rows; ++row) {
    if (row != 7) SetTerrain(6, row, TerrainWater);
  }
  for (int row = 2; row < 6; ++row) SetTerrain(3, row, TerrainForest);
  Put(9, 4, "2.2.2");
  Put(9, 4, "2.2.4");
  Put(10, 1, "2.2.3");
  Put(8, 8, "2.2.5", kSkirmishing);
  game->RebuildAIMaps();

  // A cost above 0 means the step is allowed. The rules ask the game's own step costs, so what is
  // compared is the search, not the costs themselves.
  const auto infantryStep = [this](HexCoor a, HexCoor b) { return game->AiStepCost(a, b) > 0; };
  const auto cavalryStep = [this](HexCoor a, HexCoor b) {
    return game->AiCavalryStepCost(a, b) > 0;
  };
  const auto artilleryStep = [this](HexCoor a, HexCoor b) {
    return game->AiArtilleryStepCost(a, b) > 0;
  };
  const std::vector<int> infantry = Walk({{9, 4}}, infantryStep);
  const std::vector<int> cavalry = Walk({{10, 1}}, cavalryStep);
  const std::vector<int> artillery = Walk({{9, 4}}, artilleryStep);
  EXPECT_EQ(Grid(&AI::GetInfantryDistance), infantry);
  EXPECT_EQ(Grid(&AI::GetCavalryDistance), cavalry);
  EXPECT_EQ(Grid(&AI::GetArtilleryDistance), artillery);
  // The general enemy distance ignores barred ground and also starts from the skirmishers, which
  // the infantry distance leaves out.
  EXPECT_EQ(Grid(&AI::GetEnemyDistance),
            Walk({{8, 8}, {9, 4}, {10, 1}}, [](HexCoor, HexCoor) { return true; }));
  std::vector<int> nearest;
  for (std::size_t i = 0; i < infantry.size(); ++i) {
    // INT_MAX loses to a real count, so a hex that one arm cannot reach takes the best of the
    // others.
    nearest.push_back(std::min({infantry[i], cavalry[i], artillery[i]}));
  }
  EXPECT_EQ(Grid(&AI::GetNearestCombatDistance), nearest);

  // The river is crossed at the ford only: far more steps than hexes.
  EXPECT_GT(game->GetInfantryDistance(5, 0), 6);
  EXPECT_EQ(game->GetEnemyThreat(5, 0), HexDistance(5, 0, 10, 1));
  // Nothing stands in the water.
  EXPECT_EQ(game->GetInfantryDistance(6, 0), INT_MAX);
}

// Own troops, a lone leader and uncrewed guns are no sources, so a rebuild over them must give the
// same grids as no rebuild at all.
TEST_F(AIMapsTest, WithoutAnEnemyEveryThreatIsTheLimitAndNoDistanceIsKnown) {
  const std::vector<Query> queries = {
      &AI::GetEnemyThreat,      &AI::GetCavalryThreat,      &AI::GetInfantryThreat,
      &AI::GetArtilleryThreat,  &AI::GetNonSkirmisherThreat};
  const std::vector<Query> distances = {&AI::GetEnemyDistance, &AI::GetCavalryDistance,
                                        &AI::GetInfantryDistance, &AI::GetArtilleryDistance,
                                        &AI::GetNearestCombatDistance};
  const auto check = [&](const char* when) {
    for (Query query : queries) {
      EXPECT_EQ(Grid(query), std::vector<int>(120, 20)) << when;
    }
    for (Query query : distances) {
      EXPECT_EQ(Grid(query), std::vector<int>(120, INT_MAX)) << when;
    }
  };
  check("before any rebuild");
  Put(4, 4, "1.2.2");  // own troops
  Put(6, 6, "2.2.1");  // an enemy leader
  Put(6, 6, "2.2.4", UnitFlags::Uncrewed);  // and guns without crews
  game->RebuildAIMaps();
  check("after a rebuild");
}

// ApproachRange comes out at half the limit in these cases, 20 of 40 and 10 of 20, and a siege
// cancels the doubling although scale stays 1.
TEST_F(AIMapsTest, TheLimitDoublesOnSmallScaleButNotInASiege) {
  game->scale = 1;
  EXPECT_EQ(game->ThreatLimit(), 40);
  EXPECT_EQ(game->ApproachRange(), 20);
  UseSiege(true);
  EXPECT_EQ(game->ThreatLimit(), 20);
  EXPECT_EQ(game->ApproachRange(), 10);
  UseSiege(false);
  game->scale = 0;
  EXPECT_EQ(game->ThreatLimit(), 20);

  UseMap(100, 3);
  Put(0, 1, "2.2.2");
  game->scale = 1;
  game->RebuildAIMaps();
  EXPECT_EQ(game->GetEnemyThreat(39, 1), 39);
  EXPECT_EQ(game->GetEnemyThreat(40, 1), 40);
  EXPECT_EQ(game->GetEnemyThreat(99, 1), 40);
}

// The grids hold the limit in a signed byte: a tuning that asks for more is
// held to 127 with one warning; one that asks for nothing gets 1.
TEST_F(AIMapsTest, TheLimitIsHeldToWhatTheGridsHold) {
  // The process id keeps test processes running side by side off each other's log.
  const std::string log = ::testing::TempDir() + std::to_string(getpid()) + "-ai-maps-engine.log";
  std::remove(log.c_str());
  SetLogFilePath(LogDestination::EngineLog, log);
  // Scale 1 doubles this to 200, the figure the warning quotes, and 127 is the largest value a
  // signed byte holds.
  game->tuning.threatRadius = 100;
  game->scale = 1;
  UseMap(200, 2);
  Put(0, 0, "2.2.2");
  game->RebuildAIMaps();
  EXPECT_EQ(game->ThreatLimit(), 127);
  EXPECT_EQ(game->GetEnemyThreat(126, 0), 126);
  EXPECT_EQ(game->GetEnemyThreat(199, 0), 127);
  EXPECT_EQ(game->GetEnemyThreat(1, 0), 1);
  game->tuning.threatRadius = -5;
  EXPECT_EQ(game->ThreatLimit(), 1);
  game->RebuildAIMaps();
  EXPECT_EQ(game->GetEnemyThreat(0, 0), 0);
  EXPECT_EQ(game->GetEnemyThreat(1, 0), 1);
  ClearLogFilePaths();

  std::ifstream in(log);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t warnings = 0;
  for (std::size_t at = text.find("WARNING"); at != std::string::npos;
       at = text.find("WARNING", at + 1)) {
    ++warnings;
  }
  EXPECT_EQ(warnings, 1u) << text;
  EXPECT_NE(text.find("threat radius 200"), std::string::npos) << text;
  std::remove(log.c_str());
}

// The units left out stand where counting them would show. From the foot at (9, 5) the routed unit
// is 1 hex away, the guns 2 and the other brigade 3, which would lower the minimum; the leader is
// 8 away, which would raise the maximum.
TEST_F(AIMapsTest, TheAreaThreatScanTakesTheOrdersArmedMovableTroops) {
  Put(9, 5, "2.2.2");
  Put(2, 5, "1.2.2");                        // 7 hexes away
  Put(4, 5, "1.2.3");                        // 5 away
  Put(7, 5, "1.2.4");                        // guns do not count
  Put(8, 5, "1.2.2", UnitFlags::Routed);     // nor routed units
  Put(6, 5, "1.3.2");                        // another brigade
  Put(1, 5, "1.2.1");                        // nor leaders
  game->RebuildAIMaps();
  AIOrder order(ItemAt("1.2"), kAttack, HexCoor(9, 5), HexBox(), MapUnit(), HexCoor(), 0, 0);
  for (int column = 0; column < 12; ++column) order.area.Include(column, 5);
  game->ScanAreaThreat(order);
  EXPECT_EQ(game->areaMinThreat, 5);
  EXPECT_EQ(game->areaMaxThreat, 7);

  // The approach range caps what is recorded: 7 becomes 6, while 5 is below it and stays.
  game->tuning.approachRange = 6;
  game->ScanAreaThreat(order);
  EXPECT_EQ(game->areaMinThreat, 5);
  EXPECT_EQ(game->areaMaxThreat, 6);

  order.area = HexBox();
  // An empty area holds no hex to measure, so the results stay at their extremes, with the minimum
  // above the maximum.
  game->ScanAreaThreat(order);
  EXPECT_EQ(game->areaMinThreat, INT_MAX);
  EXPECT_EQ(game->areaMaxThreat, INT_MIN);
  // An area read from a file may reach past the map.
  order.area.minColumn = -3;
  order.area.maxColumn = 500;
  order.area.minRow = -3;
  order.area.maxRow = 500;
  game->ScanAreaThreat(order);
  EXPECT_EQ(game->areaMinThreat, 5);
}

// A battle read from its file sizes the grids to its own map on loading.
TEST(AIMapsBundledTest, TheMapsCoverALoadedBattle) {
  InstallTitle(TitleIndexOf(kGameProgramCode));
  CharString error;
  std::unique_ptr<Control> game = LoadBattle<Control>(
      std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", true, nullptr, error);
  ASSERT_TRUE(game) << error.c_str();
  game->RebuildAIMaps();
  int sources = 0;
  int reached = 0;
  for (int column = 0; column < game->columns; ++column) {
    for (int row = 0; row < game->rows; ++row) {
      // Enemy hexes without combat strength are passed over, since a leader alone or uncrewed guns
      // make no source.
      if (game->IsHexOfEnemy(column, row) && game->HexCombatStrength(column, row, true) != 0) {
        ++sources;
        EXPECT_EQ(game->GetEnemyThreat(column, row), 0);
        EXPECT_EQ(game->GetEnemyDistance(column, row), 0);
      }
      reached += game->GetEnemyDistance(column, row) != INT_MAX;
    }
  }
  // Without this the checks inside the loop could pass by never running.
  EXPECT_GT(sources, 0);
  // Enemy distance ignores terrain, so one source is enough to reach the whole map.
  EXPECT_EQ(reached, game->columns * game->rows);
  EXPECT_EQ(game->GetEnemyThreat(game->columns, 0), game->ThreatLimit());
  EXPECT_EQ(game->GetEnemyDistance(0, game->rows), INT_MAX);
}
