#include <gtest/gtest.h>

#include <string>

#include "Units/Parameters/ParameterData.h"
#include "src/Units/ScenarioTestSupport.h"

namespace {

TEST_F(ScenarioTest, BundledScenarioWritesBackByteForByte) {
  const std::string text = Bundled();
  ASSERT_FALSE(text.empty());
  std::unique_ptr<TestGameObject> game = Read(text);
  ASSERT_TRUE(game) << game;
  EXPECT_EQ(Written(*game), text);
  EXPECT_TRUE(scripted.shown.empty());
}

}  // namespace

namespace {

TEST_F(ScenarioTest, BundledScenarioBringsItsDataFilesAndBothSidesInRange) {
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  EXPECT_EQ(game->columns, 40);
  EXPECT_EQ(game->rows, 30);
  EXPECT_EQ(game->UnitsAt(39, 29).Count(), 0);  // the grids follow the map
  EXPECT_STREQ(game->mapPath.c_str(), "Maps/Brackwater.map");
  EXPECT_STREQ(game->oobPath.c_str(), "OOBs/MorrowKeep.oob");
  EXPECT_STREQ(game->pdtPath.c_str(), "Data/Brackwater.pdt");
  ASSERT_NE(game->orderOfBattle.FindByPath("4.2.2.2"), nullptr);
  EXPECT_GT(game->orderOfBattle.weapons.Count(), 1);
  EXPECT_EQ(game->parameters->Value(IntParameter::MaxCounters), 6);  // the table's, not the default 8
  EXPECT_GE(game->lastTurn, 12);
  EXPECT_EQ(game->AIScriptCount(), 2);

  // Musketeers of both sides face each other across one hexside, and the
  // batteries stand within three hexes of the enemy's line.
  const auto nationAt = [&](int column, int row) { return game->GetTopUnitNation(column, row); };
  EXPECT_EQ(NationSide(nationAt(20, 16)), 0);
  EXPECT_EQ(NationSide(nationAt(19, 16)), 1);
  EXPECT_TRUE(DirectionSet::FromAdjacent(19, 16, 20, 16).IsValid());
  EXPECT_LE(HexDistance(22, 17, 19, 17), 3);
  EXPECT_LE(HexDistance(17, 17, 20, 17), 3);
}

TEST_F(ScenarioTest, NewGameFromTheBundledScenarioKeepsOneScriptAndDropsTheLostUnits) {
  std::unique_ptr<TestGameObject> game = Read(Bundled(), true);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->version, kScenarioVersion);
  EXPECT_TRUE(game->removedUnits.IsEmpty());
  EXPECT_TRUE(game->eliminatedUnits.IsEmpty());
  int scriptsWithOrders = 0;
  for (const AIScript& script : game->aiScripts) scriptsWithOrders += script.orders.IsEmpty() ? 0 : 1;
  EXPECT_EQ(scriptsWithOrders, 1);
}

TEST_F(ScenarioTest, OlderVersionReadsAndTheFieldsItLacksKeepTheirResetValues) {
  std::unique_ptr<TestGameObject> game = Read(ReadFixture("version7.scn"));
  ASSERT_TRUE(game);
  EXPECT_EQ(game->version, 7);
  EXPECT_EQ(game->fileVersion, 7);
  EXPECT_STREQ(game->title.c_str(), "Skirmish at the Ford Morning");
  EXPECT_EQ(game->scale, 0);
  EXPECT_EQ(game->victoryLevels, (std::array<int32_t, 4>{-100, -20, 20, 100}));
  EXPECT_EQ(game->aiPosture[2], 4);
  EXPECT_EQ(game->nationValues[0], 0);
  EXPECT_EQ(game->artilleryAmmo[1], 5);
  EXPECT_EQ(game->losses[kArtilleryLoss][0], 2);
  EXPECT_EQ(game->losses[kShipLoss][0], 0);
  EXPECT_EQ(game->lossPoints[kInfantryLoss][0], 7);  // line 14 wins over line 4
  EXPECT_EQ(game->lossPoints[kShipLoss][1], 0);

  const MapUnit& musketeers = game->UnitsAt(20, 16).first->value;
  EXPECT_EQ(musketeers.flags, 4096u);
  EXPECT_EQ(musketeers.flags2, 0u);
  EXPECT_EQ(musketeers.miningDirection, DirectionSet(DirectionSet::None));
  EXPECT_EQ(game->UnitsAt(19, 16).first->value.strength, 0);  // a saved state means what it says

  ASSERT_EQ(game->reinforcements.Count(), 1);
  EXPECT_EQ(game->reinforcements.first->value.delay, 3);
  EXPECT_EQ(game->releases.first->value.flags, 0u);
  EXPECT_EQ(game->objectives.At(22, 12).type, kSideValuesObjective);
  EXPECT_EQ(game->objectives.At(22, 12).flag, 0);
  EXPECT_EQ(game->fortWalls.At(19, 11).facing, DirectionSet(0));
  EXPECT_EQ(game->fortTowers.At(18, 10).facing, DirectionSet(0));
  EXPECT_EQ(game->aiScripts[0].weight, 50u);
  EXPECT_EQ(game->aiScripts[1].weight, 50u);

  // Written back it is a version-16 file that reads to the same text.
  const std::string written = Written(*game);
  EXPECT_EQ(written.substr(0, 3), "16\n");
  std::unique_ptr<TestGameObject> again = Read(written);
  ASSERT_TRUE(again);
  EXPECT_EQ(Written(*again), written);
}

TEST_F(ScenarioTest, OlderVersionStartsANewGameAtTheCurrentVersionWithStrengthZeroAsFull) {
  std::unique_ptr<TestGameObject> game = Read(ReadFixture("version7.scn"), true);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->version, kScenarioVersion);
  EXPECT_EQ(game->fileVersion, 7);
  EXPECT_EQ(game->UnitsAt(19, 16).first->value.strength, 600);
}

}  // namespace

namespace {

// A battle saved in the offensive fire phase of turn 6: units worn and
// fired, one eliminated, losses on the map and in the totals.
TEST_F(ScenarioTest, SavedBattleWithItsLaterStateWritesBackByteForByte) {
  const std::string text = ReadFixture("morrow_keep_turn6.btl");
  std::unique_ptr<TestGameObject> game = Read(text);
  ASSERT_TRUE(game);
  EXPECT_EQ(Written(*game), text);
  EXPECT_EQ(game->turn, 6);
  EXPECT_EQ(game->phase, OffensiveFirePhase);
  EXPECT_EQ(game->UnitsAt(20, 16).first->next->value.fatigue, 25);
  EXPECT_EQ(game->eliminatedUnits.first->next->value.strength, 0);  // not read as full strength
  EXPECT_EQ(game->GetHexGridValue(19, 18, 2), 240);
  EXPECT_TRUE(game->IsHexMeleedAgainst(19, 16));
}

// A scenario written on another system: CRLF line ends read as LF ones.
TEST_F(ScenarioTest, CarriageReturnsAtLineEndsChangeNothing) {
  const std::string text = Bundled();
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::unique_ptr<TestGameObject> game = Read(crlf);
  ASSERT_TRUE(game);
  EXPECT_EQ(Written(*game), text);
}

}  // namespace
