/*
 * Checks a single computer order: its blank state, the short codes for types and modes, the sector
 * worked out from area and destination, and its text line. Write and Read are tested as a pair: a
 * written line is read into a fresh order and written again to compare. Both need an order of
 * battle, since organisations and leaders are stored as paths in its tree. Read takes over a whole
 * line or, on bad input, leaves the order as it was.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Ai/AI/AIOrder.h"
#include "src/Ai/AITestSupport.h"

namespace {

std::string Line(const AIOrder& order, const OrderOfBattle& orderOfBattle) {
  std::ostringstream out;
  order.Write(out, orderOfBattle);
  return out.str();
}

using AIOrderLineTest = AITest;

}  // namespace

TEST(AIOrderTest, BlankOrderAndCodeTables) {
  const AIOrder order;
  EXPECT_EQ(order.organisation, nullptr);
  EXPECT_EQ(order.type, kNoOrder);
  EXPECT_EQ(order.destination, HexCoor(-1, -1));
  EXPECT_TRUE(order.area.IsEmpty());
  EXPECT_EQ(order.leader.item, nullptr);
  EXPECT_EQ(order.leftEnd, HexCoor(-1, -1));
  EXPECT_EQ(order.rightEnd, HexCoor(-1, -1));
  EXPECT_EQ(order.sector, 0);
  EXPECT_EQ(order.mode, 0);

  EXPECT_STREQ(OrderTypeCode(0), "DE");
  EXPECT_STREQ(OrderTypeCode(1), "D-");
  EXPECT_STREQ(OrderTypeCode(5), "RE");
  // Type codes run from 0 to 5 and mode codes from 0 to 23; a number outside its table gives a
  // placeholder text, not a read past the end.
  EXPECT_STREQ(OrderTypeCode(6), "??");
  EXPECT_STREQ(OrderTypeCode(-1), "??");
  EXPECT_STREQ(OrderModeCode(0), "UDF");
  EXPECT_STREQ(OrderModeCode(18), "SCR");
  EXPECT_STREQ(OrderModeCode(23), "DGT");
  EXPECT_STREQ(OrderModeCode(24), "??");
  EXPECT_TRUE(AIOrder::IsAttackType(3) && AIOrder::IsAttackType(4) && !AIOrder::IsAttackType(5));
  EXPECT_TRUE(AIOrder::IsDefendType(0) && AIOrder::IsDefendType(1) && !AIOrder::IsDefendType(2));
}

TEST(AIOrderTest, SectorFollowsTheDestinationFromTheAreaCentre) {
  const HexBox area = Box(4, 6, 4, 6);  // centre (5, 5)
  const struct {
    HexCoor destination;
    int32_t sector;
  } cases[] = {
      {{5, 9}, 2},  // straight below
      {{9, 5}, 5},  // straight right
      {{5, 1}, 0},  // straight above
      {{1, 5}, 4},  // straight left: as far across as along
      {{5, 5}, 4},  // on the centre
      {{8, 9}, 3},  // below right, more along the rows
      {{9, 7}, 7},  // below right, more across the columns
  };
  for (const auto& c : cases) {
    // The longer of the two offsets from the centre picks between neighbouring sectors. From (5,
    // 5), (8, 9) is 3 across and 4 down and gives 3, while (9, 7) is 4 across and 2 down and gives
    // 7.
    EXPECT_EQ(AIOrder::SectorOf(area, c.destination), c.sector)
        << c.destination.column << "," << c.destination.row;
  }
  // An empty area still gives a sector from its -1 values.
  EXPECT_EQ(AIOrder::SectorOf(HexBox(), HexCoor(3, 0)), 7);

  AIOrder order(nullptr, kAttack, HexCoor(5, 9), area, MapUnit(), HexCoor(), 0, 3);
  EXPECT_EQ(order.sector, 2);
  EXPECT_EQ(order.Centre(), HexCoor(5, 5));
  // The arguments are type, column, row, mode and value. The area is kept, and the sector is
  // worked out again for (9, 5), straight right of the centre.
  order.SetOrder(kDefend, 9, 5, 4, 7);
  EXPECT_EQ(order.sector, 5);
  EXPECT_EQ(order.type, kDefend);
  EXPECT_EQ(order.mode, 4);
  EXPECT_EQ(order.value, 7);
}

TEST_F(AIOrderLineTest, OrderLinesReadBackAsWritten) {
  MapUnit leader(ItemAt("1.2.1"));
  leader.fatigue = 40;
  AIOrder order(ItemAt("1.2"), kAttack, HexCoor(7, 2), Box(1, 3, 4, 6), leader, HexCoor(2, 5),
                AIOrderFlags::Weakened | AIOrderFlags::Breach, 9);
  order.value = 12;
  order.leftEnd = HexCoor(1, 1);
  const std::string line = Line(order, game->orderOfBattle);
  // The line opens with the path, type, destination, area as minimum and maximum column then row,
  // and the leader's path.
  EXPECT_EQ(line.rfind("1.2 3 7 2 1 3 4 6 1.2.1 ", 0), 0u) << line;
  // The last four numbers are the sector, the leader hex (2, 5) and the flags, where Weakened and
  // Breach together make 5.
  EXPECT_EQ(line.substr(line.size() - 8), " 5 2 5 5") << line;  // sector 5

  std::istringstream in(line);
  AIOrder read;
  ASSERT_TRUE(read.Read(in, game->orderOfBattle, kScenarioVersion));
  EXPECT_EQ(read.organisation, order.organisation);
  EXPECT_EQ(read.type, kAttack);
  EXPECT_EQ(read.destination, HexCoor(7, 2));
  EXPECT_EQ(read.area.minColumn, 1);
  EXPECT_EQ(read.area.maxRow, 6);
  EXPECT_EQ(read.leader.item, leader.item);
  EXPECT_EQ(read.leader.fatigue, 40);
  EXPECT_EQ(read.sector, order.sector);
  EXPECT_EQ(read.leaderHex, HexCoor(2, 5));
  EXPECT_EQ(read.flags, order.flags);
  // Value, frontage and mode are not saved.
  EXPECT_EQ(read.value, 0);
  EXPECT_EQ(read.leftEnd, HexCoor(-1, -1));
  EXPECT_EQ(read.mode, 0);
  // Writing the read order again must give the same text, which also covers the leader fields not
  // compared one by one above.
  EXPECT_EQ(Line(read, game->orderOfBattle), line);
}

TEST_F(AIOrderLineTest, AnUnknownOrganisationWritesZeroAndReadsBackAsNone) {
  OrderOfBattle other;
  std::istringstream text(kAIArmies);
  ASSERT_TRUE(other.Read(text));
  // The organisation belongs to a second tree read from the same text. Lookup goes by the item
  // itself, so an equal path in the game's own tree does not make it known.
  AIOrder order(other.FindByPath("2.2"), kDefend, HexCoor(1, 1), HexBox(), MapUnit(), HexCoor(),
                0, 0);
  const std::string line = Line(order, game->orderOfBattle);
  EXPECT_EQ(line.rfind("0 1 1 1 ", 0), 0u) << line;
  std::istringstream in(line);
  AIOrder read;
  // Set beforehand so that the null afterwards proves Read overwrote it.
  read.organisation = ItemAt("1.2");
  ASSERT_TRUE(read.Read(in, game->orderOfBattle, kScenarioVersion));
  EXPECT_EQ(read.organisation, nullptr);
  EXPECT_EQ(read.type, kDefend);
}

TEST_F(AIOrderLineTest, BadOrderLinesFailAndLeaveTheOrder) {
  // The bad lines below are cut from this valid one. Destination (1, 1) is also the area's centre,
  // (1 + 2) / 2 = 1, which gives the sector 4 expected in sectorEnd.
  const std::string good = Line(AIOrder(ItemAt("1.3"), kDefend, HexCoor(1, 1), Box(1, 2, 1, 2),
                                        MapUnit(), HexCoor(1, 1), 0, 0),
                                game->orderOfBattle);
  const std::string head = "1.3 1 1 1 1 2 1 2";
  ASSERT_EQ(good.rfind(head, 0), 0u) << good;
  const std::string rest = good.substr(head.size());  // leader, sector, leader hex, flags
  const std::string sectorEnd = " 4 1 1 0";
  ASSERT_EQ(rest.substr(rest.size() - sectorEnd.size()), sectorEnd) << good;
  const std::string badSector = rest.substr(0, rest.size() - sectorEnd.size()) + " 8 1 1 0";
  // 130 + 1 + 130 = 261 characters, over the limit of 255.
  const std::string longPath = std::string(130, '1') + "." + std::string(130, '1');
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"path longer than 255", longPath + " 1 1 1 1 2 1 2" + rest},
      {"type 6", "1.3 6 1 1 1 2 1 2" + rest},
      {"type -1", "1.3 -1 1 1 1 2 1 2" + rest},
      {"area past any map", "1.3 1 1 1 0 5000 1 2" + rest},
      {"area upside down", "1.3 1 1 1 4 2 1 2" + rest},
      {"sector 8", head + badSector},
      {"cut short", good.substr(0, good.size() / 2)},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    AIOrder order;
    // A type other than the blank one, so a read that fails halfway after storing its type would
    // show.
    order.type = kRetreat;
    EXPECT_FALSE(order.Read(in, game->orderOfBattle, kScenarioVersion)) << c.what;
    EXPECT_EQ(order.type, kRetreat) << c.what;
    EXPECT_EQ(order.organisation, nullptr) << c.what;
  }
  // The unchanged line must read, or the failures above could come from the shared tail and not
  // from the spoiled field.
  std::istringstream in(good);
  AIOrder order;
  EXPECT_TRUE(order.Read(in, game->orderOfBattle, kScenarioVersion));
}
