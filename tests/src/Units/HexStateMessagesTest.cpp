/*
 * Checks that the text written for one hex, for the casualty list and for the nation values
 * carries a battle's changes from one game object to another. Both objects are read from the same
 * data; a test changes the sender, passes the written bodies through string streams and compares
 * what the receiver then holds, often as the whole written battle. A body that is refused must
 * leave the receiver as it was.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "src/Units/ScenarioTestSupport.h"

namespace {

class HexStateMessagesTest : public ScenarioTest {
 protected:
  // Both battles start equal, so a difference found later comes from what the test did. A failed
  // ASSERT here keeps the test body from running on a null battle.
  void SetUp() override {
    sender = Read(Bundled());
    receiver = Read(Bundled());
    ASSERT_TRUE(sender && receiver);
  }

  std::string HexBody(int column, int row) const {
    std::ostringstream out;
    sender->WriteHexState(out, column, row);
    return out.str();
  }

  // The body is read at the same column and row it was written from; the position goes in as
  // arguments, not through the text. It returns what the receiver's reader reports.
  bool SendHex(int column, int row, bool updateSpotting = true) {
    std::istringstream in(HexBody(column, row));
    return receiver->ReadHexState(in, column, row, updateSpotting);
  }

  std::unique_ptr<TestGameObject> sender, receiver;
};

TEST_F(HexStateMessagesTest, AnEmptyHexIsItsCountStateAndFeatureDefaults) {
  // Four nations, so four loss grids; towers carry their facing.
  EXPECT_EQ(HexBody(0, 0), "0 0 0 -1 0 0 0 0 0 0 0 64 0 64 0 64 0 64 0 64 0 0 64 0 0");
}

TEST_F(HexStateMessagesTest, TwoGameObjectsEndWithTheSameBattleAfterExchangingBodies) {
  // The sender's turn: a unit marches off, the keep's tower is battered, a
  // hex is fired on and marked with losses, a casualty falls, guns fire.
  Forces::Stack& from = sender->UnitsAt(20, 18);
  // A copy by value, taken before Remove drops the node, so that the changed unit can be appended
  // to the other stack.
  MapUnit arquebusiers = from.first->value;
  from.Remove(from.first);
  arquebusiers.fatigue = 12;
  arquebusiers.flags2 |= UnitFlags2::Moved;
  sender->UnitsAt(21, 18).Append(arquebusiers);
  sender->fortTowers.At(18, 10).strength = 55;
  sender->fortTowers.At(18, 10).facing = DirectionSet(40);
  sender->MarkHexFiredOn(19, 16);
  sender->lossGrids[2].At(19, 16) = 0x4000 | 30;
  sender->spotting[1].At(21, 18) = 2;
  sender->objectives.At(18, 16).owner = 0;
  CasualtyRecord<MapUnit> casualty;
  // The casualty copies a unit that stays on the map, so (19, 17) is not among the hexes sent
  // below.
  casualty.unit = sender->UnitsAt(19, 17).first->value;
  casualty.hex = HexCoor(19, 17);
  casualty.kind = 1;
  sender->casualties.Append(casualty);
  sender->ReduceArtilleryAmmo(0, 3);
  sender->losses[kInfantryLoss][1] = 40;
  sender->lossPoints[kInfantryLoss][1] = 16;

  // Both ends of the march are needed: without (20, 18) the receiver would hold the unit twice,
  // without (21, 18) not at all.
  for (const HexCoor& hex : {HexCoor(20, 18), HexCoor(21, 18), HexCoor(18, 10), HexCoor(19, 16), HexCoor(18, 16)}) {
    EXPECT_TRUE(SendHex(hex.column, hex.row)) << hex.column << ' ' << hex.row;
  }
  // Casualties, ammunition and losses belong to no single hex and travel in bodies of their own.
  std::stringstream casualties;
  sender->WriteCasualtyList(casualties);
  EXPECT_TRUE(receiver->ReadCasualtyList(casualties));
  std::stringstream values;
  sender->WriteNationValues(values);
  EXPECT_TRUE(receiver->ReadNationValues(values));

  // Comparing the whole battles also catches a change to a hex that was not sent.
  EXPECT_EQ(Written(*receiver), Written(*sender));
}

TEST_F(HexStateMessagesTest, ABrokenBodyLeavesTheHexAsItWas) {
  // The sender's hex is made to differ from the receiver's, so that a half applied body would
  // show.
  sender->UnitsAt(20, 16).Clear();
  sender->hexState.At(20, 16) = 0x200;
  const std::string body = HexBody(20, 16);
  const std::string before = Written(*receiver);
  // The cuts leave nothing, the unit count alone, half the body, and all but the last number.
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, body.size() / 2, body.rfind(' ')}) {
    std::istringstream in(body.substr(0, cut));
    EXPECT_FALSE(receiver->ReadHexState(in, 20, 16, true)) << cut;
    EXPECT_EQ(Written(*receiver), before) << cut;
  }
  // The leading count 0 becomes 1, followed by a unit with the path 1.3.2; the rest of the body
  // stays complete, so this refusal is not one for shortness.
  std::istringstream organisation("1 1.3.2 16 1 0 0 0 0 0 0 64" + body.substr(1));
  EXPECT_FALSE(receiver->ReadHexState(organisation, 20, 16, true));
  EXPECT_EQ(Written(*receiver), before);
}

TEST_F(HexStateMessagesTest, WallsKeepTheReceiversFacingTowersTakeTheSenders) {
  sender->fortWalls.At(19, 11).facing = DirectionSet(0);
  sender->fortWalls.At(19, 11).strength = 40;
  ASSERT_TRUE(SendHex(19, 11));
  // The sender's 0 is not taken over, though the strength of 40 from the same body is.
  EXPECT_EQ(receiver->fortWalls.At(19, 11).facing, DirectionSet(9));
  EXPECT_EQ(receiver->fortWalls.At(19, 11).strength, 40);

  sender->fortTowers.At(18, 10).facing = DirectionSet(1);
  ASSERT_TRUE(SendHex(18, 10));
  EXPECT_EQ(receiver->fortTowers.At(18, 10).facing, DirectionSet(1));
}

TEST_F(HexStateMessagesTest, SpottingChangesOnlyWhenTheCommandCarriesIt) {
  sender->spotting[0].At(20, 10) = 1;
  ASSERT_TRUE(SendHex(20, 10, false));
  // The receiver keeps its own 2 although the body was accepted; the next send of the same hex
  // brings the 1.
  EXPECT_EQ(receiver->spotting[0].At(20, 10), 2);
  ASSERT_TRUE(SendHex(20, 10, true));
  EXPECT_EQ(receiver->spotting[0].At(20, 10), 1);
}

TEST_F(HexStateMessagesTest, CasualtyAndNationBodiesReplaceOnlyWhenWhole) {
  sender->casualties.Clear();
  std::stringstream none;
  sender->WriteCasualtyList(none);
  EXPECT_EQ(none.str(), "0");
  EXPECT_TRUE(receiver->ReadCasualtyList(none));
  EXPECT_TRUE(receiver->casualties.IsEmpty());

  std::unique_ptr<TestGameObject> fresh = Read(Bundled());
  std::stringstream list;
  fresh->WriteCasualtyList(list);
  const std::string whole = list.str();
  // This needs at least one casualty in the bundled battle: with a bare "0" the unsigned size
  // minus 4 would wrap and nothing would be cut off.
  std::istringstream broken(whole.substr(0, whole.size() - 4));
  EXPECT_FALSE(receiver->ReadCasualtyList(broken));
  EXPECT_TRUE(receiver->casualties.IsEmpty());

  std::stringstream values;
  sender->WriteNationValues(values);
  EXPECT_EQ(values.str(), "40 10 30 0 " + std::string("0 0 0 0 0 0 0 0 0 0 ") + "0 0 0 0 0 0 0 0 0 0");
  // Six numbers of the 24: the first pool must stay 40 and not become 1.
  std::istringstream cut("1 2 3 4 5 6");
  EXPECT_FALSE(receiver->ReadNationValues(cut));
  EXPECT_EQ(receiver->artilleryAmmo[0], 40);
  EXPECT_EQ(receiver->losses[kInfantryLoss][0], 0);
}

}  // namespace

namespace {

// A battle loaded from an older file still reads bodies in the layout the
// sender writes: the second flag word and the mining direction arrive.
TEST_F(HexStateMessagesTest, BodiesReadInTheCurrentLayoutWhateverTheBattlesVersion) {
  receiver = Read(ReadFixture("version7.scn"));
  ASSERT_TRUE(receiver);
  ASSERT_EQ(receiver->version, 7);
  // The second unit of the stack is changed, so the bundled battle must keep two units on (20,
  // 16).
  Forces::Stack& stack = sender->UnitsAt(20, 16);
  stack.first->next->value.flags2 = UnitFlags2::Moved | UnitFlags2::OpenOrder;
  stack.first->next->value.miningDirection = DirectionSet(DirectionSet::Down);
  ASSERT_TRUE(SendHex(20, 16));
  std::ostringstream sent, received;
  sender->WriteHexState(sent, 20, 16);
  receiver->WriteHexState(received, 20, 16);
  EXPECT_EQ(received.str(), sent.str());
}

}  // namespace
