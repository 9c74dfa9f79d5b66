#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Units/Forces/BattleFile.h"
#include "src/Units/OobTestSupport.h"
#include "src/Units/SiegeFixture.h"

namespace {

// The siege of Corvenne as the bundled scenario holds it: the siege built in
// code, on the Brackwater ground, with the siege order of battle and its own
// parameter table.
class ScenarioSiegeTest : public SiegeTest {
 protected:
  static std::string Bundled() { return ReadWholeFile(HomeFile("Scenarios/CorvenneWalls.scn")); }

  static std::string Written(const Forces& forces) {
    std::ostringstream out;
    EXPECT_TRUE(forces.WriteScenario(out));
    return out.str();
  }

  // The header of the siege, its data files loaded, then the records.
  void BuildSiegeScenario() {
    game->title = "The Siege of Corvenne";
    game->mapPath = "Maps/Brackwater.map";
    game->oobPath = "OOBs/CorvenneWalls.oob";
    game->pdtPath = "Data/CorvenneWalls.pdt";
    CharString error;
    ASSERT_TRUE(game->LoadDataFiles(error)) << error.c_str();
    game->Phase::operator=(Phase(0, MovementPhase, Date(1636, 9, 2, 7, 0)));
    game->lastTurn = siege::kLastTurn;
    game->victoryLevels = {-200, -60, 60, 200};
    game->artilleryAmmo = {30, 12};
    // The besiegers attack ("A"), the garrison defends ("D").
    game->aiPosture[0] = 3;
    game->aiPosture[1] = 1;
    BuildSiegeRecords(*game);
  }
};

TEST_F(ScenarioSiegeTest, SiegeBuiltInCodeIsTheBundledScenarioAndReadsBackUnchanged) {
  BuildSiegeScenario();
  const std::string text = Written(*game);
  EXPECT_EQ(text, Bundled());

  std::istringstream in(text);
  std::unique_ptr<TestGameObject> read = ReadBattle<TestGameObject>(in, false);
  ASSERT_TRUE(read);
  EXPECT_EQ(Written(*read), text);
  EXPECT_EQ(read->columns, 40);
  EXPECT_EQ(read->fortTowers.At(siege::kWestTower.column, siege::kWestTower.row).facing, DirectionSet(49));
  EXPECT_EQ(read->GetLadderSides(siege::kWestLadder.column, siege::kWestLadder.row), DirectionSet(DirectionSet::UpRight));
}

}  // namespace
