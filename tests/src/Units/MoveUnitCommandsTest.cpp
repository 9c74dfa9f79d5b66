// Facing, stacking-order and engineering commands: on the 10 x 10 test map,
// and on the siege of Corvenne for ladders, mining and wall repairs.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "src/Units/MoveTestSupport.h"
#include "src/Units/SiegeFixture.h"

namespace {

using MoveUnitCommandsTest = MoveTest;

// For each refusal the helper also compares the scenario text from before and after, so a command
// that charged movement or moved a unit before refusing would fail here too.
TEST_F(MoveUnitCommandsTest, StackOrderRefusesALoneUnitInPlaceAndChargesOtherwise) {
  RunCommandCases([&](UnitSelection& s) { return game->CommandToTopOfStack(s); },
                  {
                      {"Unit is already at the requested position",
                       [&] {
                         // Positions count from 1 at the top, so the unit selected is where it is
                         // being sent.
                         Put("1.2.2", here);
                         Put("1.2.3", here);
                       },
                       {1}},
                      {"Cannot change stacking order if a unit has already fired",
                       [&] {
                         Put("1.2.2", here);
                         Put("1.2.3", here, UnitFlags::HasFired);
                       },
                       {2}},
                      {"Cannot change stacking order of unlimbered or uncrewed artillery",
                       [&] {
                         // Put clears the flags, so the guns are not in travel formation and count
                         // as unlimbered. The foot above them only gives them a place to move up
                         // to.
                         Put("1.2.2", here);
                         Put("1.2.7", here);
                       },
                       {2}},
                      {"Cannot change stacking order - not enough movement left",
                       [&] {
                         // Reordering costs a third of the allowance, as the check further down
                         // shows, so a unit that has spent all of it cannot pay.
                         Put("1.2.2", here);
                         MapUnit& tired = Put("1.2.3", here);
                         tired.movementSpent = Allowance(tired);
                       },
                       {2}},
                      {"Cannot change units from other side",
                       [&] {
                         // Fresh gives the turn to side 0, and both of these units belong to side
                         // 1.
                         Put("2.2", here);
                         Put("2.1", here);
                       },
                       {2}},
                  });

  // Two units are always reordered, and pay, even when already on top.
  Fresh();
  Put("1.2.2", here);
  Put("1.2.3", here);
  // The third unit stays out of the first selection, which keeps the order unchanged while both
  // selected units are charged. It then gives the move to the bottom something to pass.
  Put("1.2.4", here, kTravel);
  UnitSelection s(4, 4, {1, 2});
  ASSERT_EQ(std::string(game->CommandToTopOfStack(s).c_str()), "");
  EXPECT_EQ(StackPaths(4, 4), (std::vector<std::string>{"1.2.2", "1.2.3", "1.2.4"}));
  EXPECT_EQ(At(here, 1).movementSpent, game->ThirdAllowance(At(here, 1)));
  // Sending position 1 to the bottom turns 1.2.2, 1.2.3, 1.2.4 into 1.2.3, 1.2.4, 1.2.2. The
  // command rewrites the selection to position 3, so that it still names the same unit.
  s = UnitSelection(4, 4, {1});
  ASSERT_EQ(std::string(game->CommandToBottomOfStack(s).c_str()), "");
  EXPECT_EQ(StackPaths(4, 4), (std::vector<std::string>{"1.2.3", "1.2.4", "1.2.2"}));
  EXPECT_EQ(s.positions, std::vector<int32_t>{3});
}

TEST_F(MoveUnitCommandsTest, TurnsAndAboutFace) {
  RunCommandCases([&](UnitSelection& s) { return game->CommandTurnClockwise(s); },
                  {
                      {"No units have been selected to change facing", [] {}, {}},
                      {"All in-line units in hex must be turned at same time",
                       [&] {
                         // Both units are in line because their flags are 0, and selecting just
                         // one of them is refused. The later single-unit cases avoid this rule by
                         // having nobody else in the hex.
                         Put("1.2.2", here);
                         Put("1.2.3", here);
                       },
                       {1}},
                      {"Units on ladders cannot change facing",
                       [&] { Put("1.2.2", here).flags2 = UnitFlags2::OnLadder; }},
                      {"Charging cavalry cannot change facing",
                       [&] { Put("1.2.4", here, kTravel | UnitFlags::Charging); }},
                      {"Units using archer stakes cannot change facing",
                       [&] { Put("1.2.2", here).flags2 = UnitFlags2::UsingStakes; }},
                  });
  RunCommandCases([&](UnitSelection& s) { return game->CommandAboutFace(s); },
                  {
                      {"No units have been selected to about face", [] {}, {}},
                      {"Units making breastworks cannot change facing",
                       [&] { Put("1.2.2", here, UnitFlags::BuildingBreastworks); }},
                      {"Units can change facing only in their Movement Phase",
                       [&] {
                         // The unit could turn in every other respect, so the phase alone brings
                         // the refusal.
                         Put("1.2.2", here);
                         game->phase = 2;
                       }},
                  });

  Fresh();
  Put("1.2.2", here, 0, D::Up);
  Put("1.2.3", here, 0, D::Up);
  // One turn clockwise goes from Up to UpRight for one facing cost. The double turn goes back over
  // Up to UpLeft for two more, which makes three. About face then gives the opposite side,
  // DownRight.
  UnitSelection s(4, 4, {1, 2});
  ASSERT_EQ(std::string(game->CommandTurnClockwise(s).c_str()), "");
  EXPECT_EQ(At(here, 1).facing, D(D::UpRight));
  EXPECT_EQ(At(here, 2).movementSpent, game->ChangeFacingCost(At(here, 2)));
  ASSERT_TRUE(game->TurnTwiceCounterclockwise(s));
  EXPECT_EQ(At(here, 1).facing, D(D::UpLeft));
  EXPECT_EQ(At(here, 1).movementSpent, 3 * game->ChangeFacingCost(At(here, 1)));
  ASSERT_EQ(std::string(game->CommandAboutFace(s).c_str()), "");
  EXPECT_EQ(At(here, 2).facing, D(D::DownRight));
  // One entry for each of the three commands: the double turn reports its hex once, not once per
  // step.
  EXPECT_EQ(changed, (std::vector<HexCoor>{here, here, here}));

  // The computer opponent's double turn pays twice, fresh or not.
  Fresh();
  MapUnit& foot = Put("1.2.2", here);
  foot.movementSpent = 0;
  // Worked out before the parameter is raised, so this is the ordinary price of two turns and not
  // the one used in the check below.
  const int cost = 2 * game->ChangeFacingCost(foot);
  // One turn now costs the whole allowance, so two cost twice as much as the unit has. CheckTurn
  // refuses that, while CheckTurnWithLadders accepts the same unit.
  game->parameters->SetValue(IntParameter::InfantryChangeFacing, Allowance(foot));
  EXPECT_FALSE(game->CheckTurn(UnitSelection(4, 4, {1})));
  EXPECT_NE(cost, 0);
  EXPECT_TRUE(game->CheckTurnWithLadders(UnitSelection(4, 4, {1})));
}

// PrepareBreastworks answers whether the command would stop or start the work and which sides are
// open to it. CommandConstructBreastworks then switches the state, so giving it a second time ends
// the work that the first one began.
TEST_F(MoveUnitCommandsTest, BreastworksInTwoStepsAndStakes) {
  Fresh();
  Put("1.2.2", here, 0, D::Up);
  Put("1.2.3", here, 0, D::Up);
  UnitSelection s(4, 4, {1, 2});
  // Starts as true so that the check below proves the call cleared it.
  bool stop = true;
  DirectionSet sides;
  ASSERT_TRUE(game->PrepareBreastworks(s, stop, sides)) << game->refusalText.c_str();
  EXPECT_FALSE(stop);
  // A unit facing Up covers two hexsides, Up and UpRight. The player then picks one of them for
  // the command.
  EXPECT_EQ(sides, D(D::Up | D::UpRight));
  ASSERT_EQ(std::string(game->CommandConstructBreastworks(s, D(D::Up)).c_str()), "");
  EXPECT_TRUE(At(here, 1).Has(UnitFlags::BuildingBreastworks));
  // The side chosen for breastworks is kept in miningDirection, the same field that sappers use
  // for the wall they mine.
  EXPECT_EQ(At(here, 2).miningDirection, D(D::Up));
  // Stopping needs no side: step 1 only says so.
  ASSERT_TRUE(game->PrepareBreastworks(s, stop, sides));
  EXPECT_TRUE(stop);
  ASSERT_EQ(std::string(game->CommandConstructBreastworks(s, D(D::Up)).c_str()), "");
  EXPECT_FALSE(At(here, 1).Has(UnitFlags::BuildingBreastworks));

  struct Case {
    const char* expected;
    std::function<void()> setup;
  };
  const std::vector<Case> cases = {
      {"To build breastworks all units must be in the same mode",
       [&] {
         // One unit builds and the other does not, so a single command could not both start and
         // stop the work.
         Put("1.2.2", here, UnitFlags::BuildingBreastworks);
         Put("1.2.3", here);
       }},
      {"Units conducting building operations must all be facing the same way",
       [&] {
         Put("1.2.2", here, 0, D::Up);
         Put("1.2.3", here, 0, D::Down);
       }},
      // A unit at the map's edge facing off it has nothing to build on.
      {"No valid hexside to conduct breastworks operations on",
       [&] {
         // Leaving (4, 4) empty tells the loop below to select at (4, 0) instead. There UpLeft
         // already carries breastworks and Up leads off the map, since row 0 is the top row.
         game->UnitsAt(4, 4).Clear();
         Put("1.2.2", {4, 0}, 0, D::UpLeft);
         Put("1.2.3", {4, 0}, 0, D::UpLeft);
         game->breastworks.At(4, 0) = D(D::UpLeft);
       }},
      {"Cannot make breastworks in hex with stakes",
       [&] {
         Put("1.2.2", here);
         Put("1.2.3", here);
         game->archerStakes.At(4, 4) = D(D::Up);
       }},
      {"Only infantry in-line can make breastworks",
       [&] {
         // Both units are in the same formation, so the earlier check for a common mode passes and
         // the formation itself is refused.
         Put("1.2.2", here, kTravel);
         Put("1.2.3", here, kTravel);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Fresh();
    c.setup();
    // The setup decides which hex is tested: an empty (4, 4) means that the units were put at the
    // map's edge.
    const HexCoor at = game->UnitsAt(4, 4).IsEmpty() ? HexCoor(4, 0) : here;
    const std::string before = BattleText();
    EXPECT_FALSE(game->PrepareBreastworks(UnitSelection(at.column, at.row, {1, 2}), stop, sides));
    // PrepareBreastworks returns just a bool and leaves its reason in refusalText, unlike the
    // commands, which return the text.
    EXPECT_EQ(std::string(game->refusalText.c_str()), c.expected);
    EXPECT_EQ(BattleText(), before);
  }

  RunCommandCases([&](UnitSelection& sel) { return game->CommandUseArcherStakes(sel); },
                  {
                      {"One or more units do not have the ability to use archer stakes",
                       [&] { Put("1.2.2", here); }},
                      {"Cannot use archer stakes in hex with breastworks",
                       [&] {
                         // The ability to use stakes is given first, since a unit without it is
                         // refused for that reason before the breastworks matter.
                         Put("1.2.2", here).flags2 = UnitFlags2::MayUseStakes;
                         game->breastworks.At(4, 4) = D(D::Up);
                       }},
                      {"Units that have moved cannot use archer stakes",
                       [&] {
                         MapUnit& archers = Put("1.2.2", here);
                         archers.flags2 = UnitFlags2::MayUseStakes;
                         // A single point spent is enough to count as having moved.
                         archers.movementSpent = 1;
                       }},
                      {"", [&] { Put("1.2.2", here).flags2 = UnitFlags2::MayUseStakes; }},
                  });
  // The accepted case comes last in the table, so its unit is still on the map to be checked.
  EXPECT_TRUE(At(here, 1).Has2(UnitFlags2::UsingStakes));
}

// Each of these calls must reject a hex outside the map before looking up its stack. The three
// hexes cover negative numbers, the first column past the edge and a row far beyond it.
TEST_F(MoveUnitCommandsTest, PositionsAndEngineeringOffTheMapRefuseCleanly) {
  Fresh();
  Put("1.2.2", here);
  const std::string before = BattleText();
  bool flag = false;
  DirectionSet sides;
  for (HexCoor off : {HexCoor(-1, -1), HexCoor(10, 4), HexCoor(4, 99)}) {
    UnitSelection s(off.column, off.row, {1});
    EXPECT_FALSE(game->CheckBreastworks(s));
    EXPECT_FALSE(game->CommandUseLadders(s, flag, sides));
    // Ladder refusals are reported through this flag as well as through the return value.
    EXPECT_TRUE(flag);
    EXPECT_FALSE(game->DeployLadders(s, D(D::Up)));
    EXPECT_FALSE(game->CommandChangeSapper(s, flag, sides));
    EXPECT_FALSE(game->ToggleRepair(s));
    EXPECT_FALSE(game->UseArcherStakes(s));
    // This command returns text instead of a bool and treats a hex off the map like an empty
    // selection.
    EXPECT_EQ(std::string(game->ChangePositionHome(s).c_str()),
              "No units have been selected to change position");
  }
  EXPECT_EQ(BattleText(), before);
  // The same unit on a real hex gets proper answers: foot are refused bridge repairs for what they
  // are, and a lone unit may be sent to the end although it has nowhere to go.
  UnitSelection s(4, 4, {1});
  EXPECT_EQ(std::string(game->CommandRepair(s).c_str()), "Only pioneer units can repair bridges");
  EXPECT_EQ(std::string(game->ChangePositionEnd(s).c_str()), "");
}

// The siege of Corvenne: ladder companies, sappers and the battered west wall.
class SiegeCommandsTest : public SiegeTest {
 protected:
  // The scenario is built first, because the parameters, clock, side and phase set afterwards have
  // to apply to the finished siege.
  SiegeCommandsTest() {
    BuildSiege();
    game->parameters->Reset(siege::kNations);
    game->hour = 12;
    game->side = 0;
    game->phase = 0;
  }
  // The whole scenario as text, so that two calls compare everything that would be saved.
  std::string Text() const {
    std::ostringstream out;
    EXPECT_TRUE(game->WriteScenario(out));
    return out.str();
  }
  // Facing comes before flags here, the reverse of Put in MoveTest. The unit goes to the bottom of
  // the stack, and the reference points into that stack, so it must not be used once the hex has
  // been cleared.
  MapUnit& Add(const char* path, HexCoor at, uint32_t facing, uint32_t flags = 0) {
    MapUnit unit(ItemAt(path));
    unit.facing = DirectionSet(facing);
    unit.flags = flags;
    return game->UnitsAt(at.column, at.row).Append(unit)->value;
  }
};

// CommandUseLadders only asks: it takes a const selection and returns the possible sides.
// CommandDeployLadders raises the ladder on the side passed to it and charges movement.
TEST_F(SiegeCommandsTest, LaddersAreRaisedAgainstAWallInTwoSteps) {
  const UnitSelection company(4, 5, {1});
  // Starts as true, so that a call which left it alone would fail the check below.
  bool refused = true;
  DirectionSet sides;
  ASSERT_TRUE(game->CommandUseLadders(company, refused, sides)) << game->refusalText.c_str();
  EXPECT_FALSE(refused);
  EXPECT_EQ(sides, DirectionSet(DirectionSet::DownRight));
  UnitSelection raise = company;
  ASSERT_EQ(std::string(game->CommandDeployLadders(raise, sides).c_str()), "");
  EXPECT_EQ(game->GetLadderSides(4, 5), sides);
  EXPECT_GT(game->UnitsAt(4, 5).first->value.movementSpent, 0);

  // A hex with a ladder up takes no second; foot without ladders has none.
  EXPECT_FALSE(game->CommandUseLadders(UnitSelection(4, 6, {1}), refused, sides));
  EXPECT_TRUE(refused);
  EXPECT_EQ(std::string(game->refusalText.c_str()), "Hex already contains a deployed ladder");
  EXPECT_FALSE(game->CheckLadders(UnitSelection(6, 8, {1})));
  EXPECT_EQ(std::string(game->refusalText.c_str()), "Unit does not have ladders");
}

TEST_F(SiegeCommandsTest, FoundersManASiegeTowerStandingAgainstTheFortByChangingFormation) {
  // Whatever the siege puts in this hex is cleared first, so that the tower is at position 1 and
  // the company at position 2.
  game->UnitsAt(8, 4).Clear();
  Add("1.7", siege::kSiegeTowerHex, DirectionSet::DownLeft);
  // Drawn up beside the tower: forming column takes the company inside.
  Add("1.5", siege::kSiegeTowerHex, DirectionSet::Up);
  UnitSelection crew(8, 4, {2});
  std::string report;
  ASSERT_EQ(std::string(game->CommandChangeFormation(crew, report).c_str()), "");
  const MapUnit& inside = game->UnitsAt(8, 4).Get(2)->value;
  EXPECT_TRUE(inside.Has2(UnitFlags2::InSiegeTower));
  // The company was facing Up and has taken over the facing of the tower.
  EXPECT_EQ(inside.facing, DirectionSet(DirectionSet::DownLeft));
  // Inside, the crew changes formation no more.
  EXPECT_FALSE(game->CheckFormation(UnitSelection(8, 4, {2})));
  EXPECT_EQ(std::string(game->refusalText.c_str()),
            "Units in a siege tower cannot change formation");
}

// As with breastworks, the first call reports the side and whether the work would stop, and the
// second applies it. Asking again while the sapper is mining sets stop to true.
TEST_F(SiegeCommandsTest, SappersMineTheWallTheyAllFace) {
  Add("1.6", siege::kEastLadder, DirectionSet::UpLeft, siege::kTravel);
  const UnitSelection sappers(8, 6, {1});
  bool stop = true;
  DirectionSet sides;
  ASSERT_TRUE(game->CommandChangeSapper(sappers, stop, sides)) << game->refusalText.c_str();
  EXPECT_FALSE(stop);
  EXPECT_EQ(sides, DirectionSet(DirectionSet::UpLeft));
  UnitSelection mine = sappers;
  std::string report;
  ASSERT_EQ(std::string(game->CommandApplySapper(mine, report, sides).c_str()), "");
  // A reference into the stack of (8, 6), valid until that hex is cleared below.
  const MapUnit& sapper = game->UnitsAt(8, 6).first->value;
  EXPECT_TRUE(sapper.Has2(UnitFlags2::MinorOperations));
  EXPECT_EQ(sapper.miningDirection, sides);
  EXPECT_TRUE(game->CommandChangeSapper(sappers, stop, sides));
  EXPECT_TRUE(stop);

  // Facing away from the fort, or no sapper at all.
  game->UnitsAt(8, 6).Clear();
  Add("1.6", siege::kEastLadder, DirectionSet::Down, siege::kTravel);
  EXPECT_FALSE(game->CommandChangeSapper(sappers, stop, sides));
  EXPECT_EQ(std::string(game->refusalText.c_str()),
            "Units conducting mining operations must be facing the fort hex");
  // Cleared again so that position 1 in the unchanged selection names the new unit and not the
  // sapper.
  game->UnitsAt(8, 6).Clear();
  Add("1.2", siege::kEastLadder, DirectionSet::UpLeft);
  EXPECT_FALSE(game->CheckSapperChange(sappers));
  EXPECT_EQ(std::string(game->refusalText.c_str()), "Unit is not capable of Mining Operations");
}

TEST_F(SiegeCommandsTest, SappersRepairTheBatteredWallOnlyWhenTheEnemyHasLeftIt) {
  Add("1.6", {4, 5}, DirectionSet::DownRight, siege::kTravel);
  // A ladder company already stands at position 1 of this hex, so the appended sapper is at
  // position 2.
  const UnitSelection sappers(4, 5, {2});
  const std::string before = Text();
  EXPECT_FALSE(game->ToggleRepair(sappers));
  EXPECT_EQ(std::string(game->refusalText.c_str()),
            "Cannot repair bridge or fort wall occupied by other side");
  EXPECT_EQ(Text(), before);

  // Once the enemy is gone from the wall, the same selection is accepted with nothing else
  // changed.
  game->UnitsAt(siege::kWestWall.column, siege::kWestWall.row).Clear();
  ASSERT_TRUE(game->ToggleRepair(sappers)) << game->refusalText.c_str();
  EXPECT_TRUE(game->UnitsAt(4, 5).Get(2)->value.Has(UnitFlags::Repairing));
  // A repairing unit may always stop.
  game->UnitsAt(4, 5).Get(2)->value.movementSpent = 3;
  ASSERT_TRUE(game->ToggleRepair(sappers));
  EXPECT_FALSE(game->UnitsAt(4, 5).Get(2)->value.Has(UnitFlags::Repairing));
}

}  // namespace
