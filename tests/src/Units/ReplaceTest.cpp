/*
 * Lets leaders fall, then checks who takes over and what the report says. Fall queues a casualty
 * record, ReplaceFor works through the waiting records of a side, and the outcome shows in the
 * report text, the unit flags, the record's replaced field and the changed hexes. A successor is
 * either another leader on the map or a placeholder set beside a unit of the organisation. The
 * last tests cover elimination, which decides whether such a record comes into being at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Units/OrderOfBattle/LeafItems.h"
#include "src/Units/TurnStepsTestSupport.h"

namespace {

class ReplaceTest : public TurnStepsTest {
 protected:
  ReplaceTest() { game->side = 0; }

  // The leader fell at the hex: it leaves the map and its record waits.
  void Fall(const char* leader, int column, int row, int32_t kind = kKilledCasualty) {
    // Only the record is added here. The tests do not put the fallen leader on the map first, so
    // no stack has to be tidied.
    game->AddCasualtyRecord(UnitOf(leader), column, row, kind);
  }

  CharString ReplaceFor(int side) { return game->ReplaceLeaders(changed, side); }

  // The stack must hold at least one unit: when the name is missing the test is marked failed, but
  // the first unit is still returned so that the caller has a valid reference.
  MapUnit& UnitNamed(int column, int row, const char* name) {
    for (auto* node = game->UnitsAt(column, row).first; node; node = node->next) {
      if (node->value.Name() == name) return node->value;
    }
    ADD_FAILURE() << name;
    return game->UnitsAt(column, row).first->value;
  }

  std::vector<HexCoor> Changed() const {
    std::vector<HexCoor> hexes;
    for (auto* node = changed.first; node; node = node->next) hexes.push_back(node->value);
    return hexes;
  }

  List<HexCoor> changed;
};

TEST_F(ReplaceTest, AnotherLeaderOfTheBrigadeTakesOver) {
  auto* brigade = static_cast<CompoundItem*>(Named("Tull's Foot"));
  auto* second = new Leader(0, brigade);
  second->name = "Captain Ulf Marten";
  // The captain has to be a child of the brigade as well as a unit on the map to be found as its
  // next leader.
  brigade->children.Append(second);
  PutNamed(2, 2, "Reyes's Musketeers");
  MapUnit& captain = Put(2, 2, MapUnit(second))->value;
  Fall("Colonel Amund Reyes", 1, 1);

  EXPECT_EQ(ReplaceFor(0),
            "***** Leaders that have been replaced *****\n"
            "Colonel Amund Reyes with Captain Ulf Marten at (2, 2)\n");
  EXPECT_TRUE(captain.Has(UnitFlags::CommandsOrganisationAbove));
  EXPECT_EQ(game->casualties.first->value.replaced, 1);
  EXPECT_EQ(Changed(), (std::vector<HexCoor>{HexCoor(2, 2)}));
  // The record stays in the list with replaced at 1, and that value keeps a second call from
  // reporting it again.
  EXPECT_EQ(ReplaceFor(0), "");  // replaced records are done
}

// The placeholder joins the brigade's unit nearest to where the colonel
// fell, on top of its stack and facing as the stack's last unit.
TEST_F(ReplaceTest, APlaceholderLeadsABrigadeWithoutLeaders) {
  PutNamed(1, 1, "Reyes's Pikemen");
  // This unit belongs to another brigade and heads the stack, which shows that the placeholder
  // goes in front of the whole stack, not just in front of its own brigade's unit.
  PutNamed(5, 5, "Keep Guard Musketeers");
  PutNamed(5, 5, "Reyes's Musketeers");
  // Position 0 stands for the last unit of the stack, here Reyes's Musketeers, whose facing the
  // placeholder should copy.
  game->UnitsAt(5, 5).Get(0)->value.facing = DirectionSet(DirectionSet::DownLeft);
  // Both (5, 5) and (6, 6) touch the colonel's hex (6, 5). The placeholder is expected at (5, 5).
  PutNamed(6, 6, "Reyes's Forlorn Hope");
  Fall("Colonel Amund Reyes", 6, 5);

  EXPECT_EQ(ReplaceFor(-1),
            "***** Leaders that have been replaced *****\n"
            "Colonel Amund Reyes with Col. Anonymous at (5, 5)\n");
  const MapUnit& placeholder = game->UnitsAt(5, 5).first->value;
  // The placeholder keeps the fallen colonel's own item. Its flag is what sets it apart, and it is
  // reported under the anonymous name.
  EXPECT_EQ(placeholder.item, Named("Colonel Amund Reyes"));
  EXPECT_TRUE(placeholder.Has(UnitFlags::PlaceholderLeader | UnitFlags::TravelFormation));
  EXPECT_FALSE(placeholder.Has2(UnitFlags2::OnWall));
  EXPECT_EQ(placeholder.facing.value, DirectionSet::DownLeft);
  EXPECT_EQ(Changed(), (std::vector<HexCoor>{HexCoor(5, 5)}));
}

TEST_F(ReplaceTest, APlaceholderJoinsUnitsOnTheWallThere) {
  PutNamed(4, 4, "Reyes's Pikemen").flags2 |= UnitFlags2::OnWall;
  Fall("Colonel Amund Reyes", 4, 4);
  ReplaceFor(0);
  EXPECT_TRUE(game->UnitsAt(4, 4).first->value.Has2(UnitFlags2::OnWall));
}

// The corps commander's best-rated division commander steps up, the
// division's brigade commander steps up after him, and the brigade gets a
// placeholder: one report, in that order.
TEST_F(ReplaceTest, ACorpsCommanderIsReplacedDownTheChain) {
  // The raised rating must outweigh distance: Ferrand stands at (1, 6), right beside the general's
  // hex (1, 5), yet Dauvet at (6, 1) is chosen. Without this line the nearer man wins, as the next
  // test shows.
  static_cast<Leader*>(Named("Marquis Henri Dauvet"))->strength = 3;
  PutNamed(1, 6, "Baron Luc Ferrand");
  PutNamed(1, 6, "Vasse's Musketeers");
  PutNamed(6, 1, "Marquis Henri Dauvet");
  PutNamed(6, 1, "Marcher Carabins");
  MapUnit& sorel = PutNamed(7, 2, "Colonel Alain Sorel");
  // Taking over the division must clear this flag, which is checked below.
  sorel.flags |= UnitFlags::Detached;
  PutNamed(7, 2, "Sorel's Cuirassiers");
  Fall("General Anselme Corbeau", 1, 5);

  EXPECT_EQ(ReplaceFor(1),
            "***** Leaders that have been replaced *****\n"
            "General Anselme Corbeau with Marquis Henri Dauvet at (6, 1)\n"
            "Marquis Henri Dauvet with Colonel Alain Sorel at (7, 2)\n"
            "Colonel Alain Sorel with Col. Anonymous at (7, 2)\n");
  EXPECT_TRUE(UnitNamed(6, 1, "Marquis Henri Dauvet").Has(UnitFlags::CommandsOrganisationAbove));
  EXPECT_TRUE(sorel.Has(UnitFlags::CommandsOrganisationAbove));
  EXPECT_FALSE(sorel.Has(UnitFlags::Detached));
  // The brigade's unit nearest to its colonel's hex is the one beside him.
  EXPECT_TRUE(game->UnitsAt(7, 2).first->value.Has(UnitFlags::PlaceholderLeader));
  EXPECT_EQ(game->UnitsAt(7, 2).first->value.item, Named("Colonel Alain Sorel"));
  // Each gap is filled before the leader who left it takes command.
  EXPECT_EQ(Changed(), (std::vector<HexCoor>{HexCoor(7, 2), HexCoor(7, 2), HexCoor(6, 1)}));
}

TEST_F(ReplaceTest, AmongEquallyRatedCommandersTheNearerIsPromoted) {
  PutNamed(1, 6, "Baron Luc Ferrand");
  PutNamed(1, 6, "Vasse's Musketeers");
  PutNamed(6, 1, "Marquis Henri Dauvet");
  PutNamed(6, 1, "Marcher Carabins");
  PutNamed(2, 5, "Colonel Remy Vasse");
  Fall("General Anselme Corbeau", 1, 5);
  EXPECT_EQ(ReplaceFor(1),
            "***** Leaders that have been replaced *****\n"
            "General Anselme Corbeau with Baron Luc Ferrand at (1, 6)\n"
            "Baron Luc Ferrand with Colonel Remy Vasse at (2, 5)\n"
            "Colonel Remy Vasse with Col. Anonymous at (2, 5)\n");
}

// Only commanders of the side count; a record without a successor waits
// for the next movement phase.
TEST_F(ReplaceTest, RecordsWithoutASuccessorWait) {
  Fall("Quartermaster Ilse Brandt", 1, 1);
  // This leader belongs to the other side, so a call for side 0 must pass over the record.
  Fall("Colonel Remy Vasse", 1, 1);
  Fall("Colonel Amund Reyes", 1, 1);
  EXPECT_EQ(ReplaceFor(0), "");
  EXPECT_EQ(game->casualties.Get(3)->value.replaced, 0);

  PutNamed(3, 3, "Reyes's Musketeers");
  // Gives the other side's colonel a unit that a placeholder could join. His record still waiting
  // afterwards is then due to the side asked for, not to a lack of troops.
  PutNamed(4, 4, "Vasse's Musketeers");
  EXPECT_EQ(ReplaceFor(0),
            "***** Leaders that have been replaced *****\n"
            "Colonel Amund Reyes with Col. Anonymous at (3, 3)\n");
  EXPECT_EQ(game->casualties.first->value.replaced, 0);
  EXPECT_EQ(game->casualties.Get(2)->value.replaced, 0);
  EXPECT_EQ(game->casualties.Get(3)->value.replaced, 1);
}

TEST_F(ReplaceTest, WithdrawnLeadersAreReplacedFromTheirOwnList) {
  PutNamed(3, 3, "Keep Guard Pikemen");
  CasualtyRecord<MapUnit> record;
  record.unit = UnitOf("Colonel Mathis Orr");
  record.hex = HexCoor(2, 2);
  record.kind = kWithdrawnCasualty;
  List<CasualtyRecord<MapUnit>> withdrawn;
  withdrawn.Append(record);
  // This call takes its own record list and no side. It marks the record in that list and leaves
  // the game's casualties empty.
  EXPECT_EQ(game->ReplaceWithdrawnLeaders(changed, withdrawn),
            "***** Leaders that have been replaced *****\n"
            "Colonel Mathis Orr with Col. Anonymous at (3, 3)\n");
  EXPECT_EQ(withdrawn.first->value.replaced, 1);
  EXPECT_TRUE(game->casualties.IsEmpty());
}

TEST_F(ReplaceTest, EliminatedHexesBookLossesAndLeaderCasualties) {
  PutNamed(2, 2, "Colonel Amund Reyes");
  PutNamed(2, 2, "Reyes's Musketeers").strength = 300;
  // The wagons vanish with the stack, but they add neither to the supply losses nor to the
  // eliminated units checked below.
  PutNamed(2, 2, "Train Wagons");
  game->EliminateHexUnits(2, 2);
  EXPECT_TRUE(game->UnitsAt(2, 2).IsEmpty());
  EXPECT_EQ(game->losses[kInfantryLoss][0], 300);
  EXPECT_EQ(game->losses[kSupplyLoss][0], 0);
  EXPECT_EQ(game->GetHexGridValue(2, 2, 0), 300);
  // The colonel is booked as a casualty and not here, so the musketeers are the only entry.
  ASSERT_EQ(game->eliminatedUnits.Count(), 1);
  EXPECT_EQ(game->eliminatedUnits.first->value.item, Named("Reyes's Musketeers"));
  ASSERT_EQ(game->casualties.Count(), 1);
  EXPECT_EQ(game->casualties.first->value.unit.item, Named("Colonel Amund Reyes"));
  EXPECT_EQ(game->casualties.first->value.kind, kKilledCasualty);
  EXPECT_EQ(game->casualties.first->value.hex, HexCoor(2, 2));
}

TEST_F(ReplaceTest, EliminatedSelectionsLeaveNoLeaderRecords) {
  PutNamed(2, 2, "Colonel Amund Reyes");
  PutNamed(2, 2, "Reyes's Musketeers");
  PutNamed(2, 2, "Reyes's Pikemen");
  // Positions count from 1, so these pick the colonel and the pikemen and leave the musketeers
  // between them.
  const int32_t positions[] = {1, 3};
  game->EliminateSelectedUnits(2, 2, positions, 2);
  EXPECT_EQ(Names(2, 2), (std::vector<std::string>{"Reyes's Musketeers"}));
  EXPECT_EQ(game->losses[kInfantryLoss][0], 540);
  ASSERT_EQ(game->eliminatedUnits.Count(), 1);
  // Unlike the elimination of a whole hex, this leaves no record of the colonel, and so ReplaceFor
  // finds nobody to replace.
  EXPECT_TRUE(game->casualties.IsEmpty());
  EXPECT_EQ(ReplaceFor(0), "");
}

}  // namespace
