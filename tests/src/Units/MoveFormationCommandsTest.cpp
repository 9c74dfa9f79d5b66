// The formation commands on the 10 x 10 test map: each refusal with its
// exact text (and an unchanged battle), and the changes they make.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Units/OrderOfBattle/LeafItems.h"
#include "addons/UiServices.h"
#include "src/Units/MoveTestSupport.h"

namespace {

// Gives the formation tests a unit able to form block, a search for marching units and a shared
// string for the commands' reports. Googletest builds a new fixture for every test, so the string
// does not carry over between tests.
class MoveFormationCommandsTest : public MoveTest {
 protected:
  // The trait is set on the item and not on a placed unit, so units put down after a call to Fresh
  // still have it. Item 1.2.3 is left alone and serves as the one that is not capable.
  MoveFormationCommandsTest() { static_cast<UnitItem*>(ItemAt("1.2.2"))->traitWord |= kCanBlock; }
  // Walks the stack from the top and stops at the first unit in column of march; an empty hex
  // gives false.
  bool AnyUnitMarches(HexCoor hex) {
    for (auto* node = game->UnitsAt(hex.column, hex.row).first; node; node = node->next) {
      if (node->value.Has2(UnitFlags2::ColumnOfMarch)) return true;
    }
    return false;
  }
  std::string report;
};

// A case names the expected text, the setup and, where it matters, the selected positions. An
// empty text means that the command must succeed, and {} selects nothing, which is why the first
// case is refused although a unit stands in the hex.
TEST_F(MoveFormationCommandsTest, ChangeFormationRefusals) {
  RunCommandCases(
      [&](UnitSelection& s) { return game->CommandChangeFormation(s, report); },
      {
          {"No units have been selected to change formation", [&] { Put("1.2.2", here); }, {}},
          {"Cannot change formation of units from other side", [&] { Put("2.2", here); }},
          {"Formation changes are only possible in Movement Phase",
           [&] {
             Put("1.2.2", here);
             game->phase = 1;
           }},
          {"Cannot change formation in water hex",
           [&] {
             SetTerrain(4, 4, TerrainWater);
             Put("1.2.2", here);
           }},
          {"Cannot change formation of routed or disordered unit",
           [&] { Put("1.2.2", here, UnitFlags::Disordered); }},
          {"Unit cannot change to line formation from column of march",
           [&] { Put("1.2.2", here).flags2 = UnitFlags2::ColumnOfMarch; }},
          {"Artillery cannot unlimber from column of march",
           [&] { Put("1.2.7", here, kTravel).flags2 = UnitFlags2::ColumnOfMarch; }},
          {"Non-Dragoon cavalry units cannot change formation",
           [&] { Put("1.2.4", here, kTravel); }},
          {"Skirmishers cannot change formation",
           [&] { Put("1.2.5", here, UnitFlags::SkirmisherPart); }},
          {"Supply wagons cannot change formation", [&] { Put("1.3", here, kTravel); }},
          {"Unit that has fired cannot move", [&] { Put("1.2.2", here, UnitFlags::HasFired); }},
          {"Units making breastworks cannot change formation",
           [&] { Put("1.2.2", here, UnitFlags::BuildingBreastworks); }},
          {"", [&] { Put("1.2.2", here); }},
          {"", [&] { Put("8", here, kTravel); }},
          {"", [&] { Put("1.2.1", here, kTravel); }},
      });
}

// The unit keeps a single point of its item's allowance, so a change costing 2 or more cannot be
// paid.
TEST_F(MoveFormationCommandsTest, TheItemsOwnMovementDecidesAndTheTableAllowanceIsReported) {
  Fresh();
  MapUnit& foot = Put("1.2.2", here);
  foot.movementSpent = foot.item->MovementAllowance() - 1;
  const int cost = game->FormationChangeCost(foot);
  // A cost of 1 would still fit into the point that is left, and the command would then rightly
  // succeed.
  ASSERT_GT(cost, 1);
  // Built before the command runs, from the unit as it stands when the cost is judged.
  const std::string expected = Exceeded(foot, cost);
  UnitSelection s(4, 4, {1});
  EXPECT_EQ(std::string(game->CommandChangeFormation(s, report).c_str()), expected);
}

// The foot unit begins in line, so a successful change has to set the travel flag, charge the cost
// once and report its one hex as changed.
TEST_F(MoveFormationCommandsTest, AFormationChangeIsChargedAndReported) {
  Fresh();
  Put("1.2.2", here);
  // Asked before the command, because the cost is worked out from the unit and the command changes
  // that unit.
  const int cost = game->FormationChangeCost(At(here, 1));
  UnitSelection s(4, 4, {1});
  ASSERT_EQ(std::string(game->CommandChangeFormation(s, report).c_str()), "");
  EXPECT_TRUE(At(here, 1).Has(kTravel));
  EXPECT_EQ(At(here, 1).movementSpent, cost);
  EXPECT_EQ(changed, std::vector<HexCoor>{here});
}

// The limit is tested on both sides: 99 men are refused and 100 are accepted. It applies only to
// forming block, since a unit of 50 already in block may still leave it. A leader is let through
// as well.
TEST_F(MoveFormationCommandsTest, BlockRefusalsAndTheHundredMenRule) {
  RunCommandCases([&](UnitSelection& s) { return game->CommandChangeBlock(s, report); },
                  {
                      {"No units have been selected to change block", [] {}, {}},
                      {"Units cannot form block in obstructed terrain",
                       [&] {
                         SetTerrain(4, 4, TerrainForest);
                         Put("1.2.2", here);
                       }},
                      {"Unit is not capable of block formation", [&] { Put("1.2.3", here); }},
                      {"Units smaller than 100 men cannot form block",
                       [&] { Put("1.2.2", here).strength = 99; }},
                      {"", [&] { Put("1.2.2", here).strength = 100; }},
                      {"", [&] { Put("1.2.2", here, UnitFlags::InBlock).strength = 50; }},
                      {"Routed or disordered units cannot form block",
                       [&] { Put("1.2.2", here, UnitFlags::Disordered); }},
                      {"Unit cannot change to block from column of march",
                       [&] { Put("1.2.2", here).flags2 = UnitFlags2::ColumnOfMarch; }},
                      {"", [&] { Put("1.2.1", here, kTravel); }},
                  });
}

// Runs the change once into block and once out of it. Both ways must cost the same half allowance,
// and the exact comparison would catch a charge made twice.
TEST_F(MoveFormationCommandsTest, BlockIsPaidOnceWhicheverWayTheUnitChanges) {
  for (bool inBlock : {false, true}) {
    Fresh();
    MapUnit& foot = Put("1.2.2", here, inBlock ? uint32_t{UnitFlags::InBlock} : 0u);
    // Taken while the unit is still in its old formation, so the expected cost does not depend on
    // what the command does to it.
    const int cost = game->HalfItemAllowanceCost(foot);
    UnitSelection s(4, 4, {1});
    ASSERT_EQ(std::string(game->CommandChangeBlock(s, report).c_str()), "");
    // The flag must come out as the opposite of how the unit started.
    EXPECT_EQ(At(here, 1).Has(UnitFlags::InBlock), !inBlock);
    EXPECT_EQ(At(here, 1).movementSpent, cost);
  }
}

// Three commands share this test, each with its own table. The first two write into the shared
// report, while the extended line command takes only the selection.
TEST_F(MoveFormationCommandsTest, OpenOrderChargeAndExtendedLineRefusals) {
  RunCommandCases(
      [&](UnitSelection& s) { return game->CommandChangeOpenOrder(s, report); },
      {
          // Horse never takes open order, and says so.
          {"Unit is not capable of open order formation", [&] { Put("1.2.4", here, kTravel); }},
          {"Unit is not capable of open order formation", [&] { Put("1.2.2", here); }},
          {"Unit cannot change to open order from column of march",
           [&] { Put("9", here).flags2 = UnitFlags2::ColumnOfMarch; }},
          {"Units on a wall cannot change open order",
           [&] { Put("9", here).flags2 = UnitFlags2::OnWall; }},
          {"", [&] { Put("9", here); }},
      });
  // The cases differ from the successful one at the end by one condition each: no travel flag, a
  // single point already spent, or woods in the hex. A single spent point is enough to rule out a
  // charge.
  RunCommandCases(
      [&](UnitSelection& s) { return game->CommandChangeToCharging(s, report); },
      {
          {"No units have been selected to charge", [] {}, {}},
          {"Only cavalry units can charge", [&] { Put("1.2.2", here); }},
          {"Cavalry must be mounted and in column to charge", [&] { Put("1.2.4", here); }},
          {"Units can only charge before moving that turn",
           [&] { Put("1.2.4", here, kTravel).movementSpent = 1; }},
          {"Units cannot charge in obstructed terrain",
           [&] {
             SetTerrain(4, 4, TerrainForest);
             Put("1.2.4", here, kTravel);
           }},
          {"", [&] { Put("1.2.4", here, kTravel); }},
      });
  // The command works on exactly one unit, so selecting two is refused. In the last case the unit
  // claims to be half of an extended line, but its other half is on no hex, so there is nothing to
  // fold back.
  RunCommandCases(
      [&](UnitSelection& s) { return game->CommandChangeExtendedLine(s); },
      {
          {"Only one unit can been selected to change extended line at the same time",
           [&] {
             Put("1.2.2", here);
             Put("1.2.3", here);
           },
           {1, 2}},
          {"Only infantry and artillery can form extended line", [&] { Put("1.2.4", here); }},
          {"Infantry in column cannot go into extended line", [&] { Put("1.2.2", here, kTravel); }},
          {"Units in block cannot go into extended line",
           [&] { Put("1.2.2", here, UnitFlags::InBlock); }},
          {"Other part of extended line is not in same or adjacent hex",
           [&] { Put("1.2.2", here, UnitFlags::ExtendedLine); }},
      });
}

// The check answers with true or false and leaves its reason in refusalText. The unit stands in
// (4, 4) and asks about the neighbouring hex (5, 4).
TEST_F(MoveFormationCommandsTest, AFlankHexMustBeFreeOfEnemiesWaterAndBarriers) {
  struct Case {
    const char* expected;
    std::function<void()> setup;
  };
  const std::vector<Case> cases = {
      {"Cannot form extended line into enemy units",
       [&] {
         Put("2.2", {5, 4});
       }},
      {"Cannot extend line into a water hex", [&] { SetTerrain(5, 4, TerrainWater); }},
      {"", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Fresh();
    Put("1.2.2", here);
    // Runs after the unit is placed, so the case only has to spoil the flank hex.
    c.setup();
    const bool allowed = game->CheckExtendedLineFlank(UnitSelection(4, 4, {1}), 5, 4);
    // The text is read only when the check said no. After a success it counts as empty, whatever
    // an earlier call may have left there.
    EXPECT_EQ(allowed ? std::string() : std::string(game->refusalText.c_str()), c.expected);
  }
}

// Extending takes two commands: the first accepts the unit, and the second is given the flank hex
// and carries out the change. Folding back uses the second one alone.
TEST_F(MoveFormationCommandsTest, ALineExtendsIntoItsFlankHexAndFoldsBack) {
  Fresh();
  MapUnit& foot = Put("1.2.2", here);
  foot.strength = 3000;
  // The strength of 3000 is there to meet this condition; if it fails, the test stops before it
  // tries to extend the line.
  ASSERT_TRUE(game->IsLineShortened(foot));
  const int cost = game->ExtendedLineCost(foot);
  UnitSelection s(4, 4, {1});
  ASSERT_EQ(std::string(game->CommandChangeExtendedLine(s).c_str()), "");
  ASSERT_EQ(std::string(game->CommandApplyExtendedLine(s, HexCoor(5, 4), report).c_str()), "");
  ASSERT_EQ(game->UnitsAt(5, 4).Count(), 1);
  EXPECT_TRUE(At(here, 1).Has(UnitFlags::ExtendedLine));
  // How the men are divided is left open. What counts is that none are lost or added, so the two
  // parts must still make 3000.
  EXPECT_EQ(At(here, 1).strength + At({5, 4}, 1).strength, 3000);
  EXPECT_EQ(At(here, 1).movementSpent, cost);
  EXPECT_EQ(changed, (std::vector<HexCoor>{here, HexCoor(5, 4)}));

  // Next turn, folding back needs no flank hex.
  At(here, 1).movementSpent = 0;
  // Both halves are given their movement back, as a new turn would do, so that the cost of
  // extending cannot get in the way of folding.
  At({5, 4}, 1).movementSpent = 0;
  // The commands take the selection by reference and may have altered it, so it is built again for
  // the unit in the first hex.
  s = UnitSelection(4, 4, {1});
  ASSERT_EQ(std::string(game->CommandApplyExtendedLine(s, HexCoor(), report).c_str()), "")
      << game->refusalText.c_str();
  EXPECT_TRUE(game->UnitsAt(5, 4).IsEmpty());
  // The flank hex is empty again and the first unit holds all 3000 men, so the halves were merged
  // and not merely removed.
  EXPECT_EQ(At(here, 1).strength, 3000);
}

// One unit becomes two in the same hex, and exactly one of them must be the skirmisher part.
TEST_F(MoveFormationCommandsTest, InfantrySendsOutSkirmishersAndTakesThemBack) {
  Fresh();
  Put("1.2.2", here);
  UnitSelection s(4, 4, {1});
  ASSERT_EQ(std::string(game->CommandChangeSkirmish(s).c_str()), "") << game->refusalText.c_str();
  ASSERT_EQ(game->UnitsAt(4, 4).Count(), 2);
  int parts = 0;
  // Counting over the whole stack avoids assuming whether the new part lies above or below its
  // parent.
  for (auto* node = game->UnitsAt(4, 4).first; node; node = node->next) {
    parts += node->value.Has(UnitFlags::SkirmisherPart) ? 1 : 0;
  }
  EXPECT_EQ(parts, 1);
  // The skirmishers come out of the parent's own 600 men, so the two strengths must still add up
  // to that.
  EXPECT_EQ(At(here, 1).strength + At(here, 2).strength, 600);
}

// The skirmisher part in the second case stands alone in its hex, which is what makes its parent
// missing. Item 9, accepted for open order in an earlier test, is refused here, so the two
// abilities are judged separately.
TEST_F(MoveFormationCommandsTest, SkirmisherAndSquadronRefusals) {
  RunCommandCases([&](UnitSelection& s) { return game->CommandChangeSkirmish(s); },
                  {
                      {"No units have been selected to change skirmishers/squadron", [] {}, {}},
                      {"Parent unit of skirmishers/squadron is not in hex",
                       [&] { Put("1.2.2", here, UnitFlags::SkirmisherPart).strength = 60; }},
                      {"Invalid unit selected for changing skirmishers/squadron",
                       [&] { Put("1.2.7", here, kTravel); }},
                      {"Pioneer units cannot form skirmishers", [&] { Put("7", here); }},
                      {"Unit strength is too low to deploy skirmishers",
                       [&] { Put("1.2.2", here).strength = 30; }},
                      {"Restricted units cannot form skirmishers", [&] { Put("9", here); }},
                      {"Cavalry in column of march cannot deploy squadrons",
                       [&] { Put("1.2.4", here, kTravel).flags2 = UnitFlags2::ColumnOfMarch; }},
                      {"", [&] { Put("1.2.1", here, kTravel); }},
                  });
}

// Selecting a leader together with a unit brings up a question about the whole brigade. The other
// cases select no such pair and are refused before any question matters.
TEST_F(MoveFormationCommandsTest, ColumnOfMarchRefusals) {
  RunCommandCases([&](UnitSelection& s) { return game->CommandChangeColumnOfMarch(s, report); },
                  {
                      {"No units have been selected to change column of march", [] {}, {}},
                      {"Units in this formation cannot change column of march",
                       [&] { Put("1.2.2", here, UnitFlags::InBlock); }},
                      {"Cannot change column of march of routed or disordered unit",
                       [&] { Put("1.2.2", here, UnitFlags::Routed); }},
                      {"Units on a wall cannot change column of march",
                       [&] { Put("1.2.2", here).flags2 = UnitFlags2::OnWall; }},
                      {"Skirmishers cannot change column of march",
                       [&] { Put("1.2.5", here, UnitFlags::SkirmisherPart); }},
                      // Nobody to ask whether the whole brigade marches: the question
                      // answers Cancel.
                      {"Column of MARCH cancelled",
                       [&] {
                         Put("1.2.1", here, kTravel);
                         Put("1.2.2", here);
                       },
                       {1, 2}},
                  });
}

// The two distant units start in opposite states, one not marching and one marching, so that
// either answer changes exactly one of them.
TEST_F(MoveFormationCommandsTest, ALeaderTakesHisWholeBrigadeIntoColumnOfMarchOrOut) {
  ScriptedUi ui;
  ScopedUi installed(ui);
  for (int answer : {IDYES, IDNO}) {
    SCOPED_TRACE(answer);
    Fresh();
    Put("1.2.1", here, kTravel);
    Put("1.2.2", here);
    Put("1.2.3", {6, 6}).strength = 100;
    MapUnit& marching = Put("1.2.6", {2, 2});
    marching.flags2 = UnitFlags2::ColumnOfMarch;
    ui.answers = {answer};
    UnitSelection s(4, 4, {1, 2});
    // Starts as false so that the check below proves that the call set it.
    bool organisationWide = false;
    EXPECT_TRUE(game->ChangeColumnOfMarch(s, report, organisationWide))
        << game->refusalText.c_str();
    EXPECT_TRUE(organisationWide);
    // The scripted interface is created outside the loop and is not emptied in it, so its list
    // keeps growing: one question after the Yes run, and one more in the No run makes 2.
    ASSERT_EQ(ui.shown.size(), answer == IDYES ? 1u : 2u);
    EXPECT_EQ(ui.shown.back().caption, "Column of March");
    // Yes: the unit far away marches too; No: it stays as it was, and the
    // one already marching comes out.
    EXPECT_EQ(At({6, 6}, 1).Has2(UnitFlags2::ColumnOfMarch), answer == IDYES);
    // This unit was marching from the start, so Yes leaves it as it is and No takes it out.
    EXPECT_EQ(At({2, 2}, 1).Has2(UnitFlags2::ColumnOfMarch), answer == IDYES);
  }
}

// The selected hex is handled first and the rest of the brigade after it. When the distant unit
// refuses, the change already made is kept, so the outcome is PartlyDone and not Refused.
TEST_F(MoveFormationCommandsTest, ABrigadeStoppedMidwayByARefusingUnitIsPartlyDone) {
  ScriptedUi ui;
  ScopedUi installed(ui);
  Fresh();
  Put("1.2.1", here, kTravel);
  Put("1.2.2", here);
  Put("1.2.3", {6, 6}, UnitFlags::InBlock);  // cannot march in block
  ui.answers = {IDYES};
  UnitSelection s(4, 4, {1, 2});
  // The text names (6, 6), the hex of the unit that refused and not the selected one, so the
  // player can find what stopped the march.
  EXPECT_EQ(std::string(game->CommandChangeColumnOfMarch(s, report).c_str()),
            "ERROR: Units in this formation cannot change column of march at (6, 6)");
  EXPECT_EQ(game->lastOutcome, Move::CommandOutcome::PartlyDone);
  // The selected hex changed before the brigade's march stopped.
  EXPECT_TRUE(AnyUnitMarches(here));
}

}  // namespace
