/*
 * Checks the layer that steers the computer's turn: scans over an order's area or the whole map,
 * the work at the start of a phase, finding the order of a unit, tuning values, the order log and
 * the start of a scenario. The order lists, the current order and the scan hex are the shared
 * state. A scan starts from the current order and ends when the scan hex becomes (-1, -1). Phase
 * starts sort the orders, refresh their areas and approach hexes and begin the first scan, so most
 * tests set the side and the phase first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "addons/Logging.h"
#include "src/Ai/AITestSupport.h"

namespace {

class AILayerTest : public AITest {
 protected:
  // The area is empty and there is no leader, so whatever a test later finds in them was put there
  // by the test or by the game.
  AIOrder OrderFor(const char* path, int32_t type = kDefend, int32_t value = 0) const {
    AIOrder order(ItemAt(path), type, HexCoor(1, 1), HexBox(), MapUnit(), HexCoor(), 0, 0);
    order.value = value;
    return order;
  }

  AIOrder& AddOrder(int side, const AIOrder& order) {
    game->orderLists.AppendOrder(side, order);
    return game->orderLists.Orders(side).Get(0)->value;
  }

  // Makes the order the only one of side 0 and the current one.
  void MakeCurrent(const AIOrder& order) {
    game->side = 0;
    game->orderLists.ClearSide(0);
    game->orderLists.AppendOrder(0, order);
    // The pointer comes last, because the order's node in the list exists only after the append.
    game->orderLists.current = game->orderLists.Orders(0).first;
  }

  std::vector<HexCoor> ScanAll() {
    std::vector<HexCoor> visited;
    game->StartAreaScan();
    // The limit is far above the 120 hexes of the map. A scan that never ends then fails the
    // comparison instead of hanging the test.
    while (game->scanHex.IsValid() && visited.size() < 1000) {
      visited.push_back(game->scanHex);
      game->NextAreaHex();
    }
    return visited;
  }
};

// A file that does not exist reads as an empty string, which is how the log test sees that nothing
// was written.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Returns only lines closed by a line break: from "a", break, "b", break, "c" it yields a and b,
// and the unfinished c is left out.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

TEST_F(AILayerTest, TheEightScanCasesVisitEveryHexOnceInTheirOrder) {
  game->phase = OffensiveFirePhase;
  using H = HexCoor;
  // The case number works in bits. Bit 0 reverses the columns, bit 1 reverses the rows, and from 4
  // on the scan finishes a column before it moves to the next. Case 6 is 4 plus 2: columns
  // forward, rows backward, so it begins with (2, 2), (2, 1), (3, 2).
  const std::vector<std::vector<HexCoor>> expected = {
      {H(2, 1), H(3, 1), H(4, 1), H(2, 2), H(3, 2), H(4, 2)},
      {H(4, 1), H(3, 1), H(2, 1), H(4, 2), H(3, 2), H(2, 2)},
      {H(2, 2), H(3, 2), H(4, 2), H(2, 1), H(3, 1), H(4, 1)},
      {H(4, 2), H(3, 2), H(2, 2), H(4, 1), H(3, 1), H(2, 1)},
      {H(2, 1), H(2, 2), H(3, 1), H(3, 2), H(4, 1), H(4, 2)},
      {H(4, 1), H(4, 2), H(3, 1), H(3, 2), H(2, 1), H(2, 2)},
      {H(2, 2), H(2, 1), H(3, 2), H(3, 1), H(4, 2), H(4, 1)},
      {H(4, 2), H(4, 1), H(3, 2), H(3, 1), H(2, 2), H(2, 1)},
  };
  for (int sector = 0; sector < 8; ++sector) {
    AIOrder order = OrderFor("1.2");
    order.area = Box(2, 4, 1, 2);
    order.sector = sector;  // no leader on the map: the case is the sector
    MakeCurrent(order);
    EXPECT_EQ(ScanAll(), expected[static_cast<std::size_t>(sector)]) << "case " << sector;
    EXPECT_EQ(game->scanCase, sector);

    // With one hex the first and last column and row coincide, which must still give one visit and
    // then the end in all eight cases.
    order.area = Box(7, 7, 3, 3);
    MakeCurrent(order);
    EXPECT_EQ(ScanAll(), std::vector<HexCoor>{H(7, 3)}) << "single hex, case " << sector;
  }
}

// A leader on the map shifts the case by four, wrapping at eight: sector 2 becomes 6, and 7
// becomes 11 less 8, which is 3. A leader hex with a negative row does not count as on the map.
TEST_F(AILayerTest, TheScanCaseTurnsRoundWhenTheLeaderStandsOnTheMap) {
  AIOrder order = OrderFor("1.2");
  order.sector = 2;
  EXPECT_EQ(AI::ScanCase(order), 2);
  order.leaderHex = HexCoor(3, -1);
  EXPECT_EQ(AI::ScanCase(order), 2);
  order.leaderHex = HexCoor(3, 4);
  EXPECT_EQ(AI::ScanCase(order), 6);
  order.leader.flags |= UnitFlags::ComputerOpponentMark;  // leading a march
  EXPECT_EQ(AI::ScanCase(order), 2);
  order.sector = 7;
  // The leader hex is still (3, 4), so dropping the march mark is enough to bring the turn back.
  order.leader.flags = 0;
  EXPECT_EQ(AI::ScanCase(order), 3);

  // Without a current order there is nothing to scan.
  game->orderLists.current = nullptr;
  // Starts on a real hex, so that the (-1, -1) below shows that the scan was ended and not merely
  // never begun.
  game->scanHex = HexCoor(1, 1);
  game->StartAreaScan();
  EXPECT_EQ(game->scanHex, HexCoor(-1, -1));
  EXPECT_EQ(game->scanCase, 1);
  // Asking for the next hex when no scan runs must leave it ended.
  game->NextAreaHex();
  EXPECT_EQ(game->scanHex, HexCoor(-1, -1));

  // Nor with one whose organisation is gone (read from a file).
  AIOrder orphan;
  // The area holds four hexes, so an empty scan can come only from the lack of an organisation.
  orphan.area = Box(1, 2, 1, 2);
  MakeCurrent(orphan);
  game->StartAreaScan();
  EXPECT_EQ(game->scanHex, HexCoor(-1, -1));
}

TEST_F(AILayerTest, TheMapScanWalksEveryHexRowByRow) {
  std::vector<HexCoor> visited;
  for (game->StartMapScan(); game->scanHex.IsValid(); game->NextMapHex()) {
    visited.push_back(game->scanHex);
  }
  // Twelve columns by ten rows. Entry 12 is therefore the first hex of the second row, and the
  // last one is (11, 9).
  ASSERT_EQ(visited.size(), 120u);
  EXPECT_EQ(visited[1], HexCoor(1, 0));
  EXPECT_EQ(visited[12], HexCoor(0, 1));
  EXPECT_EQ(visited.back(), HexCoor(11, 9));
}

TEST_F(AILayerTest, ThePhaseStartSortsTheOrdersAndBeginsTheFirstScan) {
  Put(2, 2, "1.2.1");
  Put(2, 2, "1.2.2");
  Put(4, 3, "1.2.3");
  Put(7, 7, "1.3.2");
  Put(9, 1, "2.2.2");
  AddOrder(0, OrderFor("1.2", kAttack, 0));
  // Added second but with a value of 4 against 0, so it has to be sorted to the front.
  AddOrder(0, OrderFor("1.3", kDefend, 4));
  AddOrder(1, OrderFor("2.2", kDefend, 0));
  game->side = 0;
  game->phase = MovementPhase;
  // Set beforehand so that the phase start has an approach hex to clear.
  game->SetApproachHex(3, 3, HexCoor(4, 4));

  EXPECT_EQ(game->FinishPhaseStart("Report"), CharString("Report"));
  ASSERT_NE(game->CurrentOrder(), nullptr);
  EXPECT_EQ(game->CurrentOrder()->organisation, ItemAt("1.3"));  // valued orders first
  // The only unit of that brigade stands at (7, 7), so its area and its first scan hex are the
  // same.
  EXPECT_EQ(game->scanHex, HexCoor(7, 7));
  const AIOrder* first = game->orderLists.FindOrder(ItemAt("1.2"));
  // The brigade's units stand in columns 2 and 4, and the orders began with an empty area, so both
  // bounds come from the units.
  EXPECT_EQ(first->area.minColumn, 2);
  EXPECT_EQ(first->area.maxColumn, 4);
  EXPECT_EQ(first->leaderHex, HexCoor(2, 2));
  EXPECT_EQ(game->GetApproachHex(3, 3), HexCoor(-1, -1));
  // The enemy's areas are left alone in the movement phase.
  EXPECT_TRUE(game->orderLists.FindOrder(ItemAt("2.2"))->area.IsEmpty());
  // The area threat was scanned: with no map built yet, the limit capped
  // at the approach range.
  EXPECT_EQ(game->areaMinThreat, 10);

  // The enemy's areas follow in the defensive fire phase.
  game->phase = DefensiveFirePhase;
  game->FinishPhaseStart("");
  EXPECT_EQ(game->orderLists.FindOrder(ItemAt("2.2"))->area.minColumn, 9);

  // Under "Manual Defensive Fire" the side's own areas stay as they were.
  game->UnitsAt(7, 7).Clear();
  // The only unit of the brigade has just been removed, so a rebuilt area would be empty. The 7
  // expected below proves that it was left as it was.
  game->optionalRules |= Forces::kRulePhaseNames;
  game->phase = OffensiveFirePhase;
  game->FinishPhaseStart("");
  EXPECT_EQ(game->orderLists.FindOrder(ItemAt("1.3"))->area.minColumn, 7);
  // ...but the melee phase rebuilds them.
  game->phase = MeleePhase;
  game->FinishPhaseStart("");
  EXPECT_TRUE(game->orderLists.FindOrder(ItemAt("1.3"))->area.IsEmpty());
}

TEST_F(AILayerTest, ThePhaseStartOfASideWithoutOrdersOrUnderFog) {
  AddOrder(0, OrderFor("1.2"));
  game->side = 1;
  // The current order is one of the other side's. The phase start of side 1 must drop it and not
  // scan on with it.
  game->orderLists.current = game->orderLists.Orders(0).first;
  game->scanHex = HexCoor(3, 3);
  for (int phase : {MovementPhase, DefensiveFirePhase, OffensiveFirePhase, MeleePhase}) {
    game->phase = phase;
    EXPECT_EQ(game->FinishPhaseStart("Report"), CharString("Report")) << phase;
    EXPECT_EQ(game->CurrentOrder(), nullptr) << phase;
    EXPECT_EQ(game->scanHex, HexCoor(-1, -1)) << phase;
  }
  game->SetFogOfWar(1, true);
  // The report is withheld under the fog of the side to move. Fog of the other side, set further
  // down, leaves it as it was.
  EXPECT_EQ(game->FinishPhaseStart("Report"), CharString(""));
  game->SetFogOfWar(1, false);
  game->SetFogOfWar(0, true);
  EXPECT_EQ(game->FinishPhaseStart("Report"), CharString("Report"));
}

TEST_F(AILayerTest, ArrivingGroupsJoinTheirOrdersAreasInTheMovementPhase) {
  AddOrder(0, OrderFor("1.3"));
  Forces::ArrivedGroup group;
  group.hex = HexCoor(11, 4);
  group.units.Append(MapUnit(ItemAt("1.3.2")));
  game->GetReinforcementList(0).Append(group);
  // This group keeps its default hex and must not stretch the area: both column bounds stay at the
  // 11 of the first group.
  Forces::ArrivedGroup nowhere;
  nowhere.units.Append(MapUnit(ItemAt("1.3.2")));
  game->GetReinforcementList(0).Append(nowhere);
  game->side = 0;
  game->phase = MovementPhase;
  game->FinishPhaseStart("");
  const AIOrder* order = game->orderLists.FindOrder(ItemAt("1.3"));
  EXPECT_EQ(order->area.minColumn, 11);
  EXPECT_EQ(order->area.maxColumn, 11);
  EXPECT_EQ(order->area.minRow, 4);
}

TEST_F(AILayerTest, AUnitsOrderIsItsOwnItemsElseItsOrganisations) {
  AddOrder(0, OrderFor("1.2", kAttack));
  // The horse now has an order of its own besides that of its brigade, and the lookup has to
  // prefer its own. The foot has none and falls back on the brigade.
  AddOrder(0, OrderFor("1.2.3", kDefendExtreme));
  const MapUnit foot(ItemAt("1.2.2"));
  const MapUnit horse(ItemAt("1.2.3"));
  const MapUnit other(ItemAt("1.3.2"));
  AIOrder found;
  ASSERT_TRUE(game->FindOrderOfUnit(foot, found));
  EXPECT_EQ(found.organisation, ItemAt("1.2"));
  ASSERT_TRUE(game->FindOrderOfUnit(horse, found));
  EXPECT_EQ(found.organisation, ItemAt("1.2.3"));
  EXPECT_FALSE(game->FindOrderOfUnit(other, found));
  EXPECT_TRUE(game->IsAttackOrderFor(foot));
  EXPECT_FALSE(game->IsDefendOrderFor(foot));
  EXPECT_TRUE(game->IsDefendOrderFor(horse));
  EXPECT_TRUE(game->IsAttackOrderFor(horse));  // its own order is no attack: its brigade's is
  EXPECT_FALSE(game->IsAttackOrderFor(other));
  EXPECT_FALSE(game->IsDefendOrderFor(other));
}

TEST_F(AILayerTest, AnOrdersAreaFromItsUnitsAlone) {
  Put(3, 3, "1.2.1");
  Put(5, 6, "1.2.4");
  Put(8, 8, "1.3.2");
  AIOrder order = OrderFor("1.2");
  // Starts as the whole map, so the narrow bounds below show that the area is replaced and not
  // merely widened. The unit at (8, 8) belongs to another brigade and does not count.
  order.area = Box(0, 11, 0, 9);
  game->RecomputeOrderArea(order, 0);
  EXPECT_EQ(order.area.minColumn, 3);
  EXPECT_EQ(order.area.maxColumn, 5);
  EXPECT_EQ(order.area.maxRow, 6);
  EXPECT_EQ(order.leaderHex, HexCoor(3, 3));
  // The brigade has no units on side 1, so the same call empties the area.
  game->RecomputeOrderArea(order, 1);
  EXPECT_TRUE(order.area.IsEmpty());
}

TEST_F(AILayerTest, ClearingOrdersEndsTheScanOfTheSideToMove) {
  AddOrder(0, OrderFor("1.2"));
  AddOrder(1, OrderFor("2.2"));
  game->side = 0;
  game->orderLists.current = game->orderLists.Orders(0).first;
  game->scanHex = HexCoor(2, 2);
  // Clearing the side that is not moving must leave the current order alone. Clearing the moving
  // side has to drop the pointer too, since the order it pointed to is gone.
  game->ClearSideOrders(1);
  EXPECT_NE(game->CurrentOrder(), nullptr);
  game->ClearSideOrders(0);
  EXPECT_EQ(game->CurrentOrder(), nullptr);
  EXPECT_EQ(game->scanHex, HexCoor(-1, -1));

  AddOrder(1, OrderFor("2.2"));
  game->SetApproachHex(1, 1, HexCoor(2, 2));
  game->PrepareScenarioStart();
  EXPECT_TRUE(game->orderLists.Orders(1).IsEmpty());
  EXPECT_EQ(game->GetApproachHex(1, 1), HexCoor(-1, -1));
  EXPECT_EQ(game->GetApproachHex(-1, 1), HexCoor(-1, -1));
  // Column 12 is one past the last. A hex off the map answers like one without an approach hex, so
  // callers need not check the bounds first.
  EXPECT_EQ(game->GetApproachHex(12, 1), HexCoor(-1, -1));
}

TEST_F(AILayerTest, HexesAreKnownUnlessTheSideToMoveHasFogAndHasNotSpottedThem) {
  game->side = 0;
  EXPECT_TRUE(game->IsHexKnown(4, 4));
  // A hex off the map counts as known without fog and as unknown with it.
  EXPECT_TRUE(game->IsHexKnown(-5, 4));
  game->SetFogOfWar(0, true);
  EXPECT_FALSE(game->IsHexKnown(4, 4));
  game->spotting[0].At(4, 4) = 1;
  EXPECT_TRUE(game->IsHexKnown(4, 4));
  // Only a value of 1 makes the hex known: 2 is treated like unspotted.
  game->spotting[0].At(4, 4) = 2;
  EXPECT_FALSE(game->IsHexKnown(4, 4));
  EXPECT_FALSE(game->IsHexKnown(-5, 4));
}

TEST_F(AILayerTest, TheStepSeedFollowsTheScanHexAndTheDate) {
  game->year = 1640;
  game->month = 5;
  game->day = 9;
  game->hour = 14;
  game->minute = 30;
  game->scanHex = HexCoor(6, 3);
  // The parts are joined by exclusive or, here giving 1649, so the same hex at the same moment
  // yields the same seed again. Column 7 in place of 6 flips the lowest bit and gives 1648.
  EXPECT_EQ(game->StepSeed(), static_cast<uint32_t>(6 ^ 3 ^ 1640 ^ 5 ^ 9 ^ 14 ^ 30));
  const uint32_t seed = game->StepSeed();
  game->scanHex = HexCoor(7, 3);
  EXPECT_NE(game->StepSeed(), seed);
}

TEST_F(AILayerTest, TuningAnswersFollowTheScaleAndTheCurrentOrder) {
  EXPECT_EQ(game->GetAIEngageRange(0), 10);
  EXPECT_EQ(game->GetAIStepLimit(), 5);
  EXPECT_EQ(game->GetAIThreatLimit(1), 15);
  EXPECT_EQ(game->GetAICountLimit(1), 10);
  // There is no side 2, and the answer for it is 0.
  EXPECT_EQ(game->GetAIEngageRange(2), 0);
  // Scale 1 doubles the distances: 10 becomes 20, and the step limit of 5 becomes 10. Under siege
  // rules the engage range returns to 10 although the scale is still 1.
  game->scale = 1;
  EXPECT_EQ(game->GetAIEngageRange(0), 20);
  EXPECT_EQ(game->GetAIEngageRange(1), 20);
  EXPECT_EQ(game->GetAIStepLimit(), 10);
  EXPECT_EQ(game->GetAIThreatLimit(0), 30);
  EXPECT_EQ(game->GetAICountLimit(0), 20);
  UseSiege(true);
  EXPECT_EQ(game->GetAIEngageRange(0), 10);
  UseSiege(false);

  // Orders of the two extreme types lift both percentages from 80 to 100, while a plain attack or
  // no order leaves them alone. A tuning value above 100 is not cut, as the 150 at the end shows.
  game->tuning.linePercent = 80;
  game->tuning.columnPercent = 80;
  const struct {
    int type;  // -1: no current order
    int percent;
  } cases[] = {{kAttackExtreme, 100}, {kDefendExtreme, 100}, {kAttack, 80}, {-1, 80}};
  for (const auto& c : cases) {
    if (c.type < 0) {
      game->orderLists.current = nullptr;
    } else {
      MakeCurrent(OrderFor("1.2", c.type));
    }
    EXPECT_EQ(game->GetAILinePercent(), c.percent) << c.type;
    EXPECT_EQ(game->GetAIColumnPercent(), c.percent) << c.type;
  }
  game->tuning.linePercent = 150;
  game->orderLists.current = nullptr;
  EXPECT_EQ(game->GetAILinePercent(), 150);
}

// The order log, one line per call from level 4 on, in the two forms of
// the titles.
class AIOrderLogTest : public AILayerTest {
 protected:
  // The log level is global, so it is saved before a test changes it. A file left by an earlier
  // run is removed, because the first test expects an empty log.
  AIOrderLogTest() : savedLevel(_loglevel) {
    std::remove(log.c_str());
    SetLogFilePath(LogDestination::AiLog, log);
    game->turn = 3;
  }
  ~AIOrderLogTest() override {
    _loglevel = savedLevel;
    // The path is dropped before the file is deleted, so no later log call can create it again.
    ClearLogFilePaths();
    std::remove(log.c_str());
  }
  // The message part of each line written.
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const std::string& line : Lines(ReadFile(log))) {
      // The marker is six characters long, so the message starts six places after it. A line
      // without the marker is kept whole and will then show up in the failed comparison.
      const std::size_t at = line.find("ID 4] ");
      messages.push_back(at == std::string::npos ? line : line.substr(at + 6));
    }
    return messages;
  }

  // The process id keeps test processes that run side by side from writing to the same file.
  const std::string log = ::testing::TempDir() + std::to_string(getpid()) + "-ai-order-log.log";
  const int savedLevel;
};

TEST_F(AIOrderLogTest, NothingBelowLevelFourAndOneLinePerCallFromIt) {
  AIOrder order = OrderFor("1.2", kAttack);
  order.destination = HexCoor(8, 2);
  order.leader = MapUnit(ItemAt("1.2.1"));
  order.leaderHex = HexCoor(3, 4);
  order.flags = AIOrderFlags::Weakened | AIOrderFlags::Breach;
  _loglevel = 3;
  game->LogOrders("Prime", order);
  EXPECT_EQ(ReadFile(log), "");

  _loglevel = 4;
  game->LogOrders("Prime", order);
  // This bit shows as the A in the first flag place. The first order was logged before it was set
  // and has a dash there, though its own two flags already print as S and B.
  game->aiFlags |= 0x100;
  // The order has no leader, so the leader and location parts are missing from its message.
  AIOrder lost = OrderFor("1.3.2", kRetreat);  // a unit item with its own order
  lost.destination = HexCoor(0, 9);
  game->LogOrders("FBack", lost);
  AIOrder orphan;  // read from a file, its organisation gone
  // The third call writes nothing, as an order without an organisation has no name or side to log:
  // two messages are expected for three calls.
  game->LogOrders("Need", orphan);
  const std::vector<std::string> expected = {
      "AI::LogOrders: Turn [3] Side [Crown Army] Step [Prime] Org [Brigade] [First Brigade] "
      "Leader [Colonel] Loc [3,4] Dest [8,2] Type [A-] Flags [-S-B]",
      "AI::LogOrders: Turn [3] Side [Crown Army] Step [FBack] Org [Unit] [Second Foot] "
      "Dest [0,9] Type [RE] Flags [A---]",
  };
  EXPECT_EQ(Messages(), expected);
  EXPECT_NE(ReadFile(log).find("[INFO ID 4] "), std::string::npos) << ReadFile(log);
}

TEST_F(AIOrderLogTest, TheSiegeTitleAddsTheFort) {
  UseSiege(true);
  Put(5, 5, "2.2.2");
  Put(7, 5, "2.2.2");
  _loglevel = 4;
  AIOrder order = OrderFor("2.2", kDefend);
  order.destination = HexCoor(1, 2);
  order.leader = MapUnit(ItemAt("2.1"));
  order.leaderHex = HexCoor(4, 4);
  game->LogOrders("Place", order);
  // An unknown location is the centre of the organisation's units.
  order.leaderHex = HexCoor();
  // The middle of (5, 5) and (7, 5) is (6, 5), the location expected in the second message.
  game->orderLists.AddUnit(MapUnit(ItemAt("2.2.2")), 5, 5, false);
  game->orderLists.AddUnit(MapUnit(ItemAt("2.2.2")), 7, 5, false);
  game->LogOrders("Place", order);
  // With neither a leader nor units there is no location to print, so that part is left out
  // together with the leader.
  AIOrder nowhere = OrderFor("1.3", kDefend);  // no unit anywhere
  nowhere.destination = HexCoor(1, 2);
  game->LogOrders("SKIP1", nowhere);
  const std::string side = SideName(1).c_str();
  const std::vector<std::string> expected = {
      "AI::LogOrders: Turn [3] Side [" + side + "] Step [Place] Org [Brigade] [Enemy Brigade] "
      "Leader [General] Loc [4,4] Dest [1,2] Type [D-] Flags [----] Fort [OF]",
      "AI::LogOrders: Turn [3] Side [" + side + "] Step [Place] Org [Brigade] [Enemy Brigade] "
      "Leader [General] Loc [6,5] Dest [1,2] Type [D-] Flags [----] Fort [OF]",
      "AI::LogOrders: Turn [3] Side [" + std::string(SideName(0).c_str()) +
          "] Step [SKIP1] Org [Brigade] [Second Brigade] Dest [1,2] Type [D-] Flags [----] "
          "Fort [--]",
  };
  EXPECT_EQ(Messages(), expected);
}

TEST_F(AILayerTest, StartingAScenarioDropsTheOrdersOnlyWhenItReads) {
  AddOrder(0, OrderFor("1.2"));
  List<Placement> placements;
  List<int32_t> released, withdrawn;
  List<HexCoor> changed;
  CharString report;
  // A text that cannot be read makes the start fail before the orders are dropped, so the running
  // battle keeps its one order.
  std::istringstream bad("not a scenario");
  EXPECT_FALSE(game->StartScenario(bad, report, placements, released, withdrawn, changed));
  EXPECT_EQ(game->orderLists.Orders(0).Count(), 1);

  std::ifstream file(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn");
  ASSERT_TRUE(game->StartScenario(file, report, placements, released, withdrawn, changed));
  EXPECT_TRUE(game->orderLists.Orders(0).IsEmpty());
  // The last hex of the newly loaded map is asked for, so the approach hexes have to cover the new
  // map's size as well as be cleared.
  EXPECT_EQ(game->GetApproachHex(game->columns - 1, game->rows - 1), HexCoor(-1, -1));

  // A phase start runs the rule layers' steps, then the computer's.
  List<HexCoor> trail;
  game->phase = OffensiveFirePhase;
  // Fog for the side to move empties the report, so the empty text shows that the rule layers'
  // result passed through the computer's own phase start.
  game->SetFogOfWar(game->side, true);
  EXPECT_EQ(game->StartPhase(changed, trail, placements, released, withdrawn), CharString(""));
}
