#include <gtest/gtest.h>

#include <array>
#include <sstream>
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
  EXPECT_EQ(game->reinforcements.first->value.group.units.first->value.strength, 0);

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
  EXPECT_EQ(game->reinforcements.first->value.group.units.first->value.strength, 280);
}

}  // namespace

namespace {

// A battle saved in the offensive fire phase of turn 6: units worn and
// fired, one eliminated, losses on the map and in the totals, and the
// computer playing side B with its orders.
TEST_F(ScenarioTest, SavedBattleWithItsLaterStateWritesBackByteForByte) {
  const std::string text = ReadFixture("morrow_keep_turn6.btl");
  std::unique_ptr<TestGameObject> game = ReadSaved(text);
  ASSERT_TRUE(game);
  EXPECT_EQ(Saved(*game), text);
  EXPECT_EQ(game->orderLists.Orders(1).Count(), 2);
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

namespace {

// The bundled text with header line n (1-based) replaced.
std::string WithHeaderLine(const std::string& text, int n, const std::string& line) {
  std::size_t begin = 0;
  for (int i = 1; i < n; ++i) begin = text.find('\n', begin) + 1;
  return text.substr(0, begin) + line + text.substr(text.find('\n', begin));
}

TEST_F(ScenarioTest, NationListsStopAtTheirEndMarkWhereverItStands) {
  const std::string text = Bundled();
  // Two values, then the end mark: the other two nations keep the reset 0.
  std::unique_ptr<TestGameObject> shortList = Read(WithHeaderLine(text, 10, "3 4 -1"));
  ASSERT_TRUE(shortList);
  EXPECT_EQ(shortList->aiPosture, (std::array<int32_t, kMaxNations>{3, 4}));
  EXPECT_EQ(shortList->nationValues[0], 0);

  // Six values for four nations: the extra ones are skipped, line 11 and the
  // flags after it read as written.
  std::unique_ptr<TestGameObject> longList = Read(WithHeaderLine(text, 10, "1 2 3 4 5 6 -1 "));
  ASSERT_TRUE(longList);
  EXPECT_EQ(longList->aiPosture, (std::array<int32_t, kMaxNations>{1, 2, 3, 4}));
  EXPECT_EQ(longList->aiFlags, 1u);
  EXPECT_EQ(longList->artilleryAmmo[0], 40);
}

TEST_F(ScenarioTest, HeaderFileNamesAreOnePlainNameUnderTheirFolder) {
  const struct {
    const char* line;
    const char* stored;
    const char* written;
  } cases[] = {
      {"Brackwater.map", "Maps/Brackwater.map", "Brackwater.map"},
      {"Maps\\Brackwater.map", "Maps/Brackwater.map", "Brackwater.map"},
      {"Maps/Brackwater.map", "Maps/Brackwater.map", "Brackwater.map"},
  };
  const std::string text = Bundled();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::unique_ptr<TestGameObject> game = Read(WithHeaderLine(text, 7, c.line));
    ASSERT_TRUE(game);
    EXPECT_STREQ(game->mapPath.c_str(), c.stored);
    EXPECT_EQ(Written(*game), text);
  }
  // A name that only contains the folder's name keeps all its characters.
  std::unique_ptr<TestGameObject> game = Read(text);
  ASSERT_TRUE(game);
  game->mapPath = "Maps/OldMapsOfBrackwater.map";
  EXPECT_NE(Written(*game).find("\nOldMapsOfBrackwater.map\n"), std::string::npos);

  // Anything but a plain file of the folder is not opened.
  for (const char* line : {"../Maps/Brackwater.map", "/etc/hostname", "Maps/../Maps/Brackwater.map"}) {
    SCOPED_TRACE(line);
    scripted.shown.clear();
    EXPECT_FALSE(Read(WithHeaderLine(text, 7, line)));
    ASSERT_EQ(scripted.shown.size(), 1u);
    EXPECT_EQ(scripted.shown[0].text, "Map open file error");
  }
}

TEST_F(ScenarioTest, AnEmptyParameterTableLineKeepsTheDefaults) {
  ColumnOfMarchActive = true;  // as a previous battle's table may have left it
  std::unique_ptr<TestGameObject> game = Read(WithHeaderLine(Bundled(), 9, ""));
  ASSERT_TRUE(game);
  EXPECT_EQ(game->parameters->Value(IntParameter::MaxCounters), 8);
  EXPECT_FALSE(ColumnOfMarchActive);
}

// Kept units point into the order of battle, which every load replaces:
// they come back by their item paths, each item with its latest unit.
TEST_F(ScenarioTest, KeptUnitsSurviveAReloadByTheirItemPaths) {
  std::unique_ptr<TestGameObject> first = Read(Bundled());
  ASSERT_TRUE(first);
  ASSERT_EQ(first->keptUnits.Count(), 1);
  first->columnMoveItem = first->orderOfBattle.FindByPath("1.3.2.2");

  std::istringstream again(Bundled());
  ASSERT_TRUE(first->ReadScenario(again, false));
  ASSERT_EQ(first->keptUnits.Count(), 1);
  EXPECT_EQ(first->keptUnits.first->value.item, first->orderOfBattle.FindByPath("1.2"));
  EXPECT_EQ(first->columnMoveItem, nullptr);

  // Into a fresh object, from the open one: an item the new battle also
  // knows keeps only the unit its file names.
  MapUnit other(first->orderOfBattle.FindByPath("4.1"));
  first->keptUnits.Append(other);
  std::unique_ptr<TestGameObject> second = Read(Bundled(), false, first.get());
  ASSERT_TRUE(second);
  ASSERT_EQ(second->keptUnits.Count(), 2);
  EXPECT_EQ(second->keptUnits.first->value.item, second->orderOfBattle.FindByPath("4.1"));
  EXPECT_EQ(second->keptUnits.first->next->value.item, second->orderOfBattle.FindByPath("1.2"));
}

}  // namespace

namespace {

// The first version: nine values per nation list and no end marks, loss
// points only in lines 4 and 5, spotting for both sides, no defensive fire.
TEST_F(ScenarioTest, FirstVersionReadsItsFixedNationListsAndItsEarlyLossPoints) {
  std::unique_ptr<TestGameObject> game = Read(ReadFixture("version1.scn"));
  ASSERT_TRUE(game);
  EXPECT_EQ(game->aiPosture, (std::array<int32_t, kMaxNations>{3, 1, 4}));
  EXPECT_EQ(game->aiFlags, 0u);
  EXPECT_EQ(game->artilleryAmmo, (std::array<int32_t, kMaxNations>{20, 5, 0, 10}));
  EXPECT_EQ(game->losses[kInfantryLoss][1], 90);
  EXPECT_EQ(game->losses[kArtilleryLoss][0], 2);
  EXPECT_EQ(game->lossPoints[kCavalryLoss][0], 2);
  EXPECT_EQ(game->lossPoints[kInfantryLoss][1], 5);
  EXPECT_EQ(game->spotting[0].At(20, 10), 2);
  EXPECT_EQ(game->spotting[1].At(20, 10), 2);
  EXPECT_EQ(game->infantryDefensiveFire[0], 1);
  EXPECT_STREQ(game->pdtPath.c_str(), "");
  ASSERT_EQ(game->aiScripts.size(), 1u);
  EXPECT_EQ(game->aiScripts[0].weight, 100u);
  EXPECT_EQ(game->aiScripts[0].orders.Count(), 1);
}

}  // namespace
