// The computer opponent's section of a saved battle: what it writes after the
// scenario text, that it reads back what it wrote, and that a broken section
// leaves no battle behind.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "Base/ItemKind.h"
#include "Base/Nations.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "addons/Logging.h"

namespace {

class ControlBattleTest : public ::testing::Test {
 protected:
  ControlBattleTest() {
    InstallTitle(TitleIndexOf(kGameProgramCode));
    std::ifstream file(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    game = Control::Create();
    std::istringstream in(text.str());
    CharString errorText;
    EXPECT_TRUE(game->LoadFromText(in, errorText, true)) << errorText.c_str();
    KeepScenarioText();
  }

  // The scenario text as the battle now writes it, the start of every battle file.
  void KeepScenarioText() {
    std::ostringstream scenario;
    EXPECT_TRUE(game->WriteScenario(scenario));
    scenarioText = scenario.str();
  }

  // The organisations of a side, in tree order.
  List<Item*> Organisations(int side) const {
    List<Item*> all;
    game->orderOfBattle.CollectOrganisations(all);
    List<Item*> ofSide;
    for (auto* node = all.first; node; node = node->next) {
      if (AIOrderList::SideOf(node->value) == side) ofSide.Append(node->value);
    }
    return ofSide;
  }

  static std::string Written(const Control& battle) {
    std::ostringstream out;
    EXPECT_TRUE(battle.WriteBattle(out));
    return out.str();
  }

  // The text after the scenario text.
  std::string Section(const Control& battle) const {
    const std::string all = Written(battle);
    EXPECT_EQ(all.compare(0, scenarioText.size(), scenarioText), 0);
    return all.substr(scenarioText.size());
  }

  static std::unique_ptr<Control> Read(const std::string& text) {
    std::istringstream in(text);
    return Control::ReadBattleFresh(in, false);
  }

  std::unique_ptr<Control> game;
  std::string scenarioText;
};

TEST_F(ControlBattleTest, ABattleWithoutAComputerSideCarriesTheEmptySection) {
  EXPECT_EQ(Section(*game), "0\n0\n0 -1 -1\n-1 -1 -1 -1 -1 -1 0\n0 0 0\n0 0 0\n0\n");
}

// Side A moves, automatic with fog of war, its second order current; side B
// manual; nothing queued.
TEST_F(ControlBattleTest, TheRowsAfterTheOrdersOfAnAutomaticSideWithFog) {
  game->side = 0;
  KeepScenarioText();
  game->SetAutomaticWithFog(0);
  ASSERT_GE(game->orderLists.Orders(0).Count(), 2);
  game->orderLists.current = game->orderLists.Orders(0).Get(2);
  game->scanHex = HexCoor(14, 9);
  game->planningQueue.Clear();
  const std::string rows = "2 14 9\n-1 -1 -1 -1 -1 -1 0\n2 1 0\n0 0 0\n0\n";
  const std::string section = Section(*game);
  EXPECT_EQ(section.substr(section.size() - rows.size()), rows);

  // The place counts from 1: 1 is the first order, one past the list none.
  const std::string orders = section.substr(0, section.size() - rows.size());
  const int count = game->orderLists.Orders(0).Count();
  const struct {
    int place;
    int expected;  // 0 for none
  } places[] = {{2, 2}, {1, 1}, {count, count}, {count + 1, 0}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.place);
    std::unique_ptr<Control> read =
        Read(scenarioText + orders + std::to_string(place.place) + " 14 9\n" + rows.substr(rows.find('\n') + 1));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetAIMode(0), 2);
    EXPECT_TRUE(read->HasFogOfWar(0));
    const auto& list = read->orderLists.Orders(0);
    EXPECT_EQ(read->orderLists.current, place.expected ? list.Get(place.expected) : nullptr);
  }
}

TEST_F(ControlBattleTest, ARoundTripKeepsOrdersModesLeadersAndQueue) {
  const List<Item*> sideA = Organisations(0);
  const List<Item*> sideB = Organisations(1);
  ASSERT_GE(sideA.Count(), 2);
  ASSERT_GE(sideB.Count(), 1);
  HexBox area;
  area.Include(2, 3);
  area.Include(4, 5);
  // Given with values and modes, which a saved battle does not keep.
  AIOrder second(sideA.Get(2)->value, kDefend, HexCoor(6, 7), area, MapUnit(), HexCoor(3, 4),
                 AIOrderFlags::Weakened | AIOrderFlags::Breach, 5);
  second.value = 3;
  AIOrder first(sideA.Get(1)->value, kAttackExtreme, HexCoor(1, 1), area, MapUnit(),
                HexCoor(2, 2), 0, 7);
  first.value = 9;
  game->orderLists.AppendOrder(
      1, AIOrder(sideB.Get(1)->value, kRetreat, HexCoor(5, 5), HexBox(), MapUnit(), HexCoor(), 0, 0));
  // Side B moves, played by a person with fog of war; side A is under
  // command control with one leader and one path that names nothing. (A
  // computer side to move would refresh its orders from the map on reading.)
  game->side = 1;
  List<Item*> leaders;
  leaders.Append(sideA.Get(1)->value);
  leaders.Append(nullptr);
  game->SetCommandControl(0, leaders);
  game->SetFogOfWar(1, true);
  game->orderLists.AppendOrder(0, first);
  game->orderLists.AppendOrder(0, second);
  game->orderLists.current = game->orderLists.Orders(1).first;
  game->scanHex = HexCoor(3, 3);
  game->anchorHex = HexCoor(1, 2);
  game->lineSide = 2;
  game->planningQueue.Append(second);

  const std::string saved = Written(*game);
  std::unique_ptr<Control> read = Read(saved);
  ASSERT_NE(read, nullptr);
  const auto& orders = read->orderLists.Orders(0);
  ASSERT_EQ(orders.Count(), 2);
  const AIOrder& got = orders.Get(1)->value;  // all values 0: the list order stays
  EXPECT_EQ(read->orderOfBattle.PathOf(got.organisation), game->orderOfBattle.PathOf(first.organisation));
  EXPECT_EQ(got.type, kAttackExtreme);
  EXPECT_EQ(got.value, 0);
  EXPECT_EQ(got.mode, 0);
  const AIOrder& kept = orders.Get(2)->value;
  EXPECT_EQ(kept.destination, HexCoor(6, 7));
  EXPECT_EQ(kept.leaderHex, HexCoor(3, 4));
  EXPECT_EQ(kept.flags, AIOrderFlags::Weakened | AIOrderFlags::Breach);
  EXPECT_EQ(kept.area.minColumn, 2);
  EXPECT_EQ(kept.area.maxRow, 5);
  EXPECT_EQ(kept.sector, second.sector);
  EXPECT_EQ(read->orderLists.Orders(1).Get(1)->value.type, kRetreat);
  EXPECT_EQ(read->CurrentOrder(), &read->orderLists.Orders(1).first->value);
  EXPECT_EQ(read->scanHex, HexCoor(3, 3));
  EXPECT_EQ(read->anchorHex, HexCoor(1, 2));
  EXPECT_EQ(read->lineSide, 2);
  EXPECT_EQ(read->GetAIMode(0), 1);
  EXPECT_EQ(read->GetAIMode(1), 0);
  EXPECT_TRUE(read->HasFogOfWar(1));
  ASSERT_EQ(read->CommandLeaders(0).Count(), 2);
  EXPECT_EQ(read->CommandLeaders(0).Get(2)->value, nullptr);
  EXPECT_FALSE(read->IsComputerSide(0));
  EXPECT_EQ(read->planningQueue.Count(), 1);
  EXPECT_EQ(Written(*read), saved);
}

// The rows after the orders, with one value changed at a time.
TEST_F(ControlBattleTest, OutOfRangeValues) {
  struct Case {
    const char* section;
    bool reads;
  };
  const Case cases[] = {
      {"0\n0\n0 -1 -1\n-1 -1 -1 -1 -1 -1 0\n3 0 0\n0 0 0\n0\n", false},   // mode 3
      {"0\n0\n0 -1 -1\n-1 -1 -1 -1 -1 -1 0\n-1 0 0\n0 0 0\n0\n", false},  // mode -1
      {"0\n0\n0 -1 -1\n-1 -1 -1 -1 -1 -1 3\n0 0 0\n0 0 0\n0\n", false},   // line side 3
      {"-1\n0\n0 -1 -1\n-1 -1 -1 -1 -1 -1 0\n0 0 0\n0 0 0\n0\n", false},  // negative count
      {"0\n0\n0 -1 -1\n-1 -1 -1 -1 -1 -1 0\n0 0 -2\n0 0 0\n0\n", false},  // negative leaders
      {"0\n0\n0 -1 -1\n-1 -1 -1 -1 -1 -1 0\n0 0 0\n0 0 0\n-5\n", false},  // negative queue
      {"2000000000\n0\n0 -1 -1\n", false},  // a huge count sizes nothing: the stream ends
      {"0\n0\n0 -1 -1\n-1 -1 -1 -1 -1 -1 0\n0 0 0\n0 0 0\n", false},  // no queue row
      {"0\n0\n0 -1 -1\n-1 -1 -1 -1 -1 -1 0\n0 0 1\n    ", false},     // a leader missing
      {"0\n0\n0 -1 -1\n-1 -1 -1 -1 -1 -1 2\n0 5 1\n    9.9.9\n0 0 0\n0\n", true},
      {"0\n0\n7 500 500\n900 1 -1 -1 2 2 1\n0 0 0\n0 0 0\n0\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    std::unique_ptr<Control> read = Read(scenarioText + c.section);
    ASSERT_EQ(read != nullptr, c.reads);
    if (!read) continue;
    // Out-of-range places and hexes read as unset; a path naming nothing is
    // an empty entry; any fog value other than 0 is fog.
    EXPECT_EQ(read->CurrentOrder(), nullptr);
    EXPECT_EQ(read->scanHex, HexCoor());
    EXPECT_EQ(read->anchorHex, HexCoor());
    EXPECT_TRUE(read->HasFogOfWar(0) || read->CommandLeaders(0).IsEmpty());
  }
  std::unique_ptr<Control> withLeader =
      Read(scenarioText + "0\n0\n0 -1 -1\n-1 -1 -1 -1 -1 -1 2\n0 5 1\n    9.9.9\n0 0 0\n0\n");
  ASSERT_NE(withLeader, nullptr);
  ASSERT_EQ(withLeader->CommandLeaders(0).Count(), 1);
  EXPECT_EQ(withLeader->CommandLeaders(0).first->value, nullptr);
  EXPECT_TRUE(withLeader->HasFogOfWar(0));
  EXPECT_EQ(withLeader->lineSide, 2);
}

// A computer side to move gets its maps and its orders' leaders and marks
// from the map as it reads; the orders themselves stay.
TEST_F(ControlBattleTest, AComputerSideToMoveRefreshesItsOrdersOnReading) {
  const List<Item*> sideA = Organisations(0);
  ASSERT_GE(sideA.Count(), 1);
  game->side = 0;
  game->SetFogOfWar(0, false);
  game->orderLists.AppendOrder(0, AIOrder(sideA.first->value, kAttack, HexCoor(1, 1), HexBox(),
                                          MapUnit(), HexCoor(2, 2), AIOrderFlags::Crossing, 0));
  game->orderLists.current = game->orderLists.Orders(0).first;
  std::string saved = Written(*game);
  // Side A automatic in the saved text.
  const std::string manualRows = "0 0 0\n0 0 0\n0\n";
  ASSERT_EQ(saved.compare(saved.size() - manualRows.size(), manualRows.size(), manualRows), 0);
  saved.replace(saved.size() - manualRows.size(), manualRows.size(), "2 0 0\n0 0 0\n0\n");
  std::unique_ptr<Control> read = Read(saved);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->orderLists.Orders(0).Count(), 1);
  const AIOrder& order = read->orderLists.Orders(0).first->value;
  EXPECT_EQ(order.type, kAttack);
  EXPECT_EQ(order.flags & AIOrderFlags::Crossing, 0u);
  EXPECT_EQ(read->CurrentOrder(), &order);
  EXPECT_TRUE(read->IsComputerSide(0));
}

// The planner on the bundled battle with both sides automatic, planning
// against the enemy's army and leaders: every top-level organisation gets an
// order, queued and logged; the army attacks the enemy's centre; the
// planner's own objectives leave the map; an attack held back is freed on
// the next pass.
TEST_F(ControlBattleTest, ThePlannerOrdersEveryTopOrganisationOfTheBundledBattle) {
  const std::string log = (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-control_prime_ai.log")).string();
  std::filesystem::remove(log);
  SetLogFilePath(LogDestination::AiLog, log);
  const int savedLevel = _loglevel;
  _loglevel = 9;
  game->aiFlags |= 1;
  Item* army = game->orderOfBattle.FindByPath("1");
  ASSERT_EQ(army->Kind(), kArmy);
  game->aiPosture[static_cast<std::size_t>(army->nation)] = kAttack;
  for (int mover : {0, 1}) {
    SCOPED_TRACE(mover);
    game->side = mover;
    game->SetAutomatic(mover, false);
    int tops = 0;
    for (const auto* node = game->orderOfBattle.items.first; node; node = node->next) {
      if (NationSide(node->value->nation) != mover) continue;
      ++tops;
      EXPECT_NE(game->orderLists.FindOrder(node->value), nullptr);
    }
    EXPECT_GT(tops, 0);
    EXPECT_EQ(game->planningQueue.Count(), tops);

    const ObjectiveCandidate* enemyArmy = game->EnemyArmyCandidate(mover);
    ASSERT_NE(enemyArmy, nullptr);
    EXPECT_LE(HexDistance(enemyArmy->hex.column, enemyArmy->hex.row, game->enemyCentre.column,
                          game->enemyCentre.row), 1);
    bool leaderObjective = false;
    for (const auto* node = game->candidates.first; node; node = node->next) {
      leaderObjective = leaderObjective || (node->value.objective.type == 5 && node->value.Side() != mover);
    }
    EXPECT_TRUE(leaderObjective);
    for (int column = 0; column < game->columns; ++column) {
      for (int row = 0; row < game->rows; ++row) {
        const Objective* objective = game->objectives.Find(column, row);
        EXPECT_FALSE(objective && objective->type >= kFirstAIObjective) << column << "," << row;
      }
    }
    if (mover == 0) {
      EXPECT_EQ(game->orderLists.FindOrder(army)->destination, enemyArmy->hex);
    }
  }
  game->PrimeOrders();  // side B's attack, of no value, is made again
  _loglevel = savedLevel;
  ClearLogFilePaths();
  std::ifstream written(log);
  std::ostringstream lines;
  lines << written.rdbuf();
  EXPECT_NE(lines.str().find("Prime"), std::string::npos);
  EXPECT_NE(lines.str().find("RES A"), std::string::npos);
  std::filesystem::remove(log);
}

// The battle file: a golden battle with both sides automatic, orders of
// every type and a planning queue opens and saves back byte for byte; a
// broken section opens nothing and leaves the open battle as it was.
TEST_F(ControlBattleTest, TheBattleFileCarriesTheComputersSection) {
  const std::string golden = std::string(VMK_TEST_DATA_DIR) + "/battles/morrow_keep_automatic.btl";
  CharString error;
  std::unique_ptr<Control> open = LoadBattle<Control>(golden, false, nullptr, error);
  ASSERT_NE(open, nullptr) << error.c_str();
  EXPECT_TRUE(open->IsComputerSide(0));
  EXPECT_TRUE(open->IsComputerSide(1));
  for (int type = 0; type < kAIOrderTypeCount; ++type) {
    bool found = false;
    for (const auto* node = open->orderLists.Orders(1).first; node; node = node->next) {
      found = found || node->value.type == type;
    }
    EXPECT_TRUE(found) << "order type " << type;
  }
  EXPECT_EQ(open->planningQueue.Count(), 3);
  EXPECT_EQ(open->orderLists.current, open->orderLists.Orders(0).first);
  // What the battle derives from its text comes with it: the fire tables.
  const double* soft = &open->fireTables[0][0][0][0];
  EXPECT_TRUE(std::any_of(soft, soft + sizeof(open->fireTables[0]) / sizeof(double),
                          [](double damage) { return damage > 0.0; }));

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vmk-control-battle-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string saved = (folder / "Saved.btl").string();
  ASSERT_TRUE(SaveBattle(saved, *open, error)) << error.c_str();
  const auto wholeFile = [](const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  };
  const std::string goldenText = wholeFile(golden);
  EXPECT_EQ(wholeFile(saved), goldenText);

  // Side B's mode row says 7.
  const std::size_t modeRow = goldenText.rfind("2 0 0\n3\n");
  ASSERT_NE(modeRow, std::string::npos);
  const std::string broken = goldenText.substr(0, modeRow) + "7 0 0\n3\n" + goldenText.substr(modeRow + 8);
  { std::ofstream(saved, std::ios::binary) << broken; }
  EXPECT_EQ(LoadBattle<Control>(saved, false, open.get(), error), nullptr);
  EXPECT_NE(std::string(error.c_str()).find("file data error, at or before line"), std::string::npos);
  EXPECT_EQ(Written(*open), goldenText);
  std::filesystem::remove_all(folder);
}

// A stream that cannot go back (a pipe): the scenario reader reads it whole,
// and the section is still read from what it read.
TEST_F(ControlBattleTest, ABattleReadsFromAStreamThatCannotSeek) {
  class NoSeek : public std::stringbuf {
   public:
    using std::stringbuf::stringbuf;

   protected:
    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override { return pos_type(-1); }
    pos_type seekpos(pos_type, std::ios_base::openmode) override { return pos_type(-1); }
  };
  NoSeek buffer(scenarioText + "0\n0\n0 -1 -1\n-1 -1 -1 -1 -1 -1 0\n0 0 0\n1 1 0\n0\n");
  std::istream in(&buffer);
  std::unique_ptr<Control> read = Control::ReadBattleFresh(in, false);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetAIMode(1), 1);
  EXPECT_TRUE(read->HasFogOfWar(1));
}

}  // namespace
