// Carrying out moves on the 10 x 10 test map: costs and callbacks, the halt
// in a zone of control, overruns and captures, the refusals only a move
// adds, the disorder of a step, seeded threat checks and transfers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "addons/Clock.h"
#include "src/Units/MoveTestSupport.h"

namespace {

using MoveExecutionTest = MoveTest;

// The expected cost comes from UnitStepCost before the move, so the test holds Step to the game's
// own pricing and not to a fixed number. One undo must then bring back the battle text taken
// before the step.
TEST_F(MoveExecutionTest, AStepChargesItsCostWithFatigueAndReportsBothHexes) {
  Put("1.2.2", here);
  Put("1.2.1", here, kTravel);
  // A copy, because the step empties this hex and the fatigue comparison below still needs the
  // values from before it.
  const MapUnit before = At(here, 1);
  const int cost = game->UnitStepCost(before, here.column, here.row, D(D::Up), 1, false,
                                      game->MaxBridgeLoad(UnitSelection(4, 4, {1, 2})));
  // With a cost of 0, the check of movementSpent further down would pass even if the step charged
  // nothing.
  ASSERT_GT(cost, 0);
  const std::string text = BattleText();

  EXPECT_EQ(Step(here, there, {1, 2}), "");
  EXPECT_EQ(game->lastOutcome, Move::CommandOutcome::Done);
  EXPECT_TRUE(game->UnitsAt(here.column, here.row).IsEmpty());
  ASSERT_EQ(game->UnitsAt(there.column, there.row).Count(), 2);
  EXPECT_EQ(At(there, 1).movementSpent, cost);
  EXPECT_GE(At(there, 1).fatigue, before.fatigue);
  EXPECT_EQ(selection.column, there.column);
  // The selection travels with the units. The destination was empty, so the two of them take
  // positions 1 and 2 there, counted from 1.
  EXPECT_EQ(selection.positions, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(changed, (std::vector<HexCoor>{here, there}));
  // The mark is the direction's bit index plus one, so even the direction with index 0 leaves a
  // mark that is not zero.
  EXPECT_EQ(game->TrailMark(here.column, here.row), D(D::Up).BitIndex() + 1);

  ASSERT_TRUE(game->UndoLastMovement());
  game->ClearUndo();
  EXPECT_EQ(BattleText(), text);
}

// Two steps are made, but UndoLastMovement is called once and must restore the text taken just
// after the split, with both halves back in their first hex.
TEST_F(MoveExecutionTest, TheFollowingHalfOfAColumnOfMarchComesAlongAndUndoTakesBothBack) {
  game->parameters->SetNationValue(NationParameter::InfantryThreshold, ItemAt("1.2.2")->nation, 6);
  Put("1.2.2", here, kTravel);
  game->ChangeMarchSplit(here.column, here.row, game->UnitsAt(here.column, here.row).first);
  ASSERT_EQ(game->UnitsAt(here.column, here.row).Count(), 2);
  // Either half may lie first in the stack, so the leading one is found by its flag: position 1 if
  // that unit carries it, otherwise position 2.
  const int leading = At(here, 1).Has2(UnitFlags2::MarchLeadingHalf) ? 1 : 2;
  const std::string text = BattleText();

  const HexCoor beyond(4, 2);
  ASSERT_EQ(Step(here, there, {leading}), "");
  // The leading half stands alone in this hex after its first step, hence position 1. Its leaving
  // is what draws the other half forward.
  ASSERT_EQ(Step(there, beyond, {1}), "");
  // The following half stepped into the hex the leading half left.
  EXPECT_EQ(game->UnitsAt(here.column, here.row).Count(), 0);
  EXPECT_EQ(game->UnitsAt(there.column, there.row).Count(), 1);
  // The leading half's own steps do not appear here, or (4, 3) to (4, 2) would be listed too. Only
  // the half that was pulled along is reported as moved.
  EXPECT_EQ(moved, (std::vector<std::pair<HexCoor, HexCoor>>{{here, there}}));

  ASSERT_TRUE(game->UndoLastMovement());
  game->ClearUndo();
  EXPECT_EQ(BattleText(), text);
}

// A halt shows as spent movement: the unit still enters the destination, but its whole allowance
// is then gone. Facing matters for an enemy in line, not for one in block, and a routed enemy
// stops nobody even when it faces the hex.
TEST_F(MoveExecutionTest, AnEnemyFacingTheDestinationOrInBlockEndsTheMove) {
  struct Case {
    const char* name;
    uint32_t enemyFlags;
    uint32_t enemyFacing;
    bool stops;
  };
  // The enemy stands at (4, 2), above the destination (4, 3).
  const Case cases[] = {
      {"facing it", 0, D::Down, true},
      {"facing away", 0, D::Up, false},
      {"in block facing away", UnitFlags::InBlock, D::Up, true},
      {"routed", UnitFlags::Routed, D::Down, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseMap(10, 10);
    // The grid is set up anew for each map before Step is called. The table in StepsThatDisorder
    // only asks a question and makes no step, so it does without one.
    game->AllocateTrailGrid();
    Put("1.2.2", here);
    Put("2.2", {4, 2}, c.enemyFlags, c.enemyFacing);
    ASSERT_EQ(Step(here, there), "");
    const MapUnit& unit = At(there, 1);
    // Comparing two truth values checks both directions: a halted unit must have spent exactly its
    // allowance, and one that is not halted must not have.
    EXPECT_EQ(unit.movementSpent == Allowance(unit), c.stops);
  }
}

// The hex holds a leader, a wagon of strength 7 and two uncrewed gun units of 2 and 3. The message
// adds the guns up to 5 pieces but names only 3 supply, which is also the strength of the captured
// wagon.
TEST_F(MoveExecutionTest, AnOverrunCapturesLeadersAndWagonsAndKeepsTheGunsUncrewed) {
  game->side = 1;
  Put("2.1", here, kTravel);
  Put("1.1", there, kTravel);
  Put("1.3", there).strength = 7;
  Put("1.2.7", there, UnitFlags::Uncrewed).strength = 2;
  Put("1.2.7", there, UnitFlags::Uncrewed).strength = 3;

  EXPECT_EQ(Step(here, there), "");
  EXPECT_EQ(message, "Marshal / 3 Supply / 5 Pieces");
  EXPECT_TRUE(game->UnitsAt(here.column, here.row).IsEmpty());
  // The leader is gone from the stack, the wagon now appears under item 6, and the guns keep their
  // own item although the other side holds the hex. The unit that moved in comes last.
  EXPECT_EQ(StackPaths(there.column, there.row),
            (std::vector<std::string>{"6", "1.2.7", "1.2.7", "2.1"}));
  EXPECT_EQ(At(there, 1).strength, 3);
  EXPECT_TRUE(At(there, 2).Has(UnitFlags::Uncrewed));
  ASSERT_EQ(game->casualties.Count(), 1);
  EXPECT_EQ(game->casualties.first->value.kind, kCapturedCasualty);
}

// OverrunHex is called directly here, with the captors given as a nation, so the ammunition
// transfer can be checked without a step around it.
TEST_F(MoveExecutionTest, CrewedGunsTakenOverGiveTheirAmmunitionToTheCaptors) {
  MapUnit& guns = Put("1.2.7", there, kTravel | UnitFlags::Disordered);
  guns.strength = 4;
  const int ownNation = ItemAt("1.2.7")->nation;
  const int captors = ItemAt("2.1")->nation;
  game->artilleryAmmo[static_cast<std::size_t>(ownNation)] = 40;
  // Starting the captors at 0 means that whatever they hold afterwards came from this capture.
  game->artilleryAmmo[static_cast<std::size_t>(captors)] = 0;
  // Read before the overrun, so the expected amount rests on the state before anything changed
  // hands. A value of 0 would make the final check pass with no transfer at all.
  const int perGun = game->ArtilleryAmmoPerGun(ownNation);
  ASSERT_GT(perGun, 0);

  std::string report;
  game->OverrunHex(there.column, there.row, report, captors);
  EXPECT_EQ(report, "4 Pieces");
  const MapUnit& taken = At(there, 1);
  // Both flags were set at the start, and the mask comes to 0 only if the capture cleared each of
  // them.
  EXPECT_EQ(taken.flags & (kTravel | UnitFlags::Disordered), 0u);
  EXPECT_TRUE(taken.Has(UnitFlags::Uncrewed | UnitFlags::HasFired));
  EXPECT_EQ(game->artilleryAmmo[static_cast<std::size_t>(captors)], 4 * perGun);
}

// Each setup is a stored function that runs after UseMap, so its units land on the new map. Put
// them in the table directly and they would all stand on the map that existed before the loop.
TEST_F(MoveExecutionTest, RefusalsThatOnlyTheMoveAdds) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    const char* expected;
    Move::CommandOutcome outcome;
  };
  const std::vector<Case> cases = {
      {"skirmishers beside enemy horse",
       [&] {
         PutSkirmishers(4, 4);
         Put("2.1", {4, 2}, kTravel, D::Down);
       },
       "Movement prevent by enemy cavalry", Move::CommandOutcome::Refused},
      {"disordered foot beside enemy horse",
       [&] {
         Put("1.2.2", here, UnitFlags::Disordered);
         Put("2.1", {5, 3}, kTravel, D::Down);
       },
       "Movement prevent by enemy cavalry", Move::CommandOutcome::Refused},
      {"charge into guns screened by stronger skirmishers",
       [&] {
         Put("1.2.4", here, kTravel | UnitFlags::Charging).strength = 50;
         Put("3", there);
         Put("2.2", there, UnitFlags::SkirmisherPart);
       },
       "Charge stopped", Move::CommandOutcome::PartlyDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseMap(10, 10);
    game->AllocateTrailGrid();
    c.setup();
    const std::string text = BattleText();
    EXPECT_EQ(Step(here, there), c.expected);
    EXPECT_EQ(game->lastOutcome, c.outcome);
    // A plain refusal must leave the battle text exactly as it was. The stopped charge is exempt
    // because it does change the unit.
    if (c.outcome == Move::CommandOutcome::Refused) {
      EXPECT_EQ(BattleText(), text);
    }
    if (c.outcome == Move::CommandOutcome::PartlyDone) {
      EXPECT_EQ(message, "Cavalry stopped by presence of skirmishers in hex");
      // The horse stays in its hex, yet the failed charge costs it the whole allowance.
      EXPECT_EQ(At(here, 1).movementSpent, Allowance(At(here, 1)));
    }
  }
}

// Three runs: an enemy near from the start, an enemy whose range is only just entered, and the
// first position again without the rule.
TEST_F(MoveExecutionTest, ClosingOnTheEnemyUnderMovementThreatDisorderCanFail) {
  FixedClock clock;
  // The draw depends on the week of the year, so the clock is pinned for the whole test. On the
  // real date the same check could turn out differently.
  clock.weekOfYear = 20;
  ScopedClock pinned(clock);
  game->optionalRules = 0x80000;  // "Movement Threat Disorder"
  Put("1.2.2", here);
  Put("2.1", {4, 1}, kTravel, D::Down).strength = 100000;
  const std::string refusal = Step(here, there);
  // Searching backwards from position 0 can only match at the very start, so this tests the
  // beginning of the text and leaves the rest open.
  EXPECT_EQ(refusal.rfind("Foot failed threat check", 0), 0u) << refusal;
  EXPECT_EQ(refusal.back(), '\n');
  EXPECT_EQ(game->lastOutcome, Move::CommandOutcome::PartlyDone);
  // The unit stays, keeping the disorder the check gave it.
  EXPECT_TRUE(At(here, 1).Has(UnitFlags::Disordered));
  EXPECT_TRUE(game->UnitsAt(there.column, there.row).IsEmpty());

  // From beyond the enemy's range (no spotted enemy within 6 hexes of the
  // origin) into it is closing in too.
  Fresh();
  // Fresh leaves the rule off, so it is switched on again here. The last part of the test relies
  // on that by not setting it.
  game->optionalRules = 0x80000;
  Put("1.2.2", {4, 9});
  Put("2.1", {4, 2}, kTravel, D::Down).strength = 1000000;
  // Here 0 means that no enemy was found within 6 hexes, not that one is at distance 0. From row 9
  // to row 2 is 7 hexes, and the step to row 8 makes it 6.
  ASSERT_EQ(game->NearestSpottedDistance(4, 9, 1, 6), 0);
  EXPECT_EQ(Step({4, 9}, {4, 8}).rfind("Foot failed threat check", 0), 0u);

  // Without the rule the same step goes ahead.
  Fresh();
  Put("1.2.2", here);
  Put("2.1", {4, 1}, kTravel, D::Down).strength = 100000;
  EXPECT_EQ(Step(here, there), "");
}

// The units are checked one after another. The first passes and is marked before the second is
// refused, so the command has already changed something although nobody leaves the hex.
TEST_F(MoveExecutionTest, AMoveRefusedAfterSomeUnitsPassedTheGateIsPartlyDone) {
  Put("1.2.1", here, kTravel);
  Put("1.2.2", here);  // not in column: the gate refuses it
  game->fortGates.At(there.column, there.row) = FortRecord{D(D::AllSides), D(0), 500};
  EXPECT_EQ(Step(here, there, {1, 2}), "Cannot move through fort gate unless in Column");
  EXPECT_EQ(game->lastOutcome, Move::CommandOutcome::PartlyDone);
  EXPECT_TRUE(At(here, 1).Has2(UnitFlags2::PassedGate));

  // A plain refusal is no partial one.
  EXPECT_EQ(Step(here, {4, 1}, {1}), "Cannot move units to non-adjacent hex");
  // The outcome belongs to the latest command: the PartlyDone left by the gate must not linger
  // after this refusal, where (4, 1) is three hexes away.
  EXPECT_EQ(game->lastOutcome, Move::CommandOutcome::Refused);
}

// DoesStepDisorderUnit gets the unit as an argument, so the tested unit is never put on the map;
// only what surrounds it is.
TEST_F(MoveExecutionTest, StepsThatDisorder) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    const char* path;
    uint32_t flags;
    uint32_t flags2;
    bool byRoad;
    bool disorders;
  };
  const std::vector<Case> cases = {
      {"foot in line on clear ground", [] {}, "1.2.2", 0, 0, false, false},
      {"foot in line into woods", [&] { SetTerrain(4, 3, TerrainForest); }, "1.2.2", 0, 0, false,
       true},
      {"marching foot into woods", [&] { SetTerrain(4, 3, TerrainForest); }, "1.2.2", kTravel, 0,
       false, false},
      {"foot in line at night", [&] { SetClock(1); }, "1.2.2", 0, 0, false, true},
      {"into abatis", [&] { game->hexFlags.At(4, 3) = HexFlagBits::Abatis; }, "1.2.2", kTravel, 0,
       false, true},
      {"into abatis marching by road", [&] { game->hexFlags.At(4, 3) = HexFlagBits::Abatis; },
       "1.2.2", kTravel, 0, true, false},
      {"into a trench from a trench",
       [&] {
         // Both ends need the trench. The case is about moving from one to the other, so the
         // origin (4, 4) is marked as well.
         game->hexFlags.At(4, 3) = HexFlagBits::Trench;
         game->hexFlags.At(4, 4) = HexFlagBits::Trench;
       },
       "1.2.2", kTravel, 0, false, false},
      {"across the enemy's stakes", [&] { game->archerStakes.At(4, 3) = D(D::Down); }, "1.2.2",
       kTravel, 0, false, true},
      {"skirmishers into mounted horse", [&] { Put("1.2.4", there, kTravel); }, "1.2.5",
       UnitFlags::SkirmisherPart, 0, false, true},
      {"a routed unit never", [&] { game->hexFlags.At(4, 3) = HexFlagBits::Abatis; }, "1.2.2",
       UnitFlags::Routed, 0, false, false},
      {"a leader never", [&] { game->hexFlags.At(4, 3) = HexFlagBits::Abatis; }, "1.2.1", kTravel,
       0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseMap(10, 10);
    // Set before the case's own setup, so that the night case can replace noon with its own hour.
    SetClock(12);
    c.setup();
    MapUnit unit = Unit(c.path);
    unit.flags = c.flags;
    unit.flags2 = c.flags2;
    EXPECT_EQ(game->DoesStepDisorderUnit(here, there, unit, c.byRoad), c.disorders);
  }
}

// No particular result is expected, only that two runs from the same position in the same pinned
// week agree in report and battle.
TEST_F(MoveExecutionTest, AThreatCheckDrawsTheSameInTheSameWeek) {
  FixedClock clock;
  clock.weekOfYear = 20;
  ScopedClock pinned(clock);
  // Enemies all round a poor unit: a check it often fails.
  for (HexCoor at : {HexCoor(3, 3), HexCoor(5, 3), HexCoor(4, 2), HexCoor(3, 4), HexCoor(5, 4)}) {
    Put("2.2", at, 0, D::Down);
  }
  Put("1.2.5", here);
  Put("1.2.2", here);
  std::vector<std::string> reports;
  for (int run = 0; run < 2; ++run) {
    // The first run may have changed the units, so both are put in anew. Without this the second
    // check would start from a different stack.
    game->UnitsAt(here.column, here.row).Clear();
    Put("1.2.5", here);
    Put("1.2.2", here);
    std::string report;
    game->FullThreatCheck(here.column, here.row, UnitSelection(4, 4, {1, 2}), report);
    // Report and battle text are joined into one string, so a difference in either makes the runs
    // unequal.
    reports.push_back(report + "|" + BattleText());
  }
  EXPECT_EQ(reports[0], reports[1]);
}

// The unit starts facing away from its path and must end up facing the way it went. TransferUnit
// takes the list node itself, not a position in the stack.
TEST_F(MoveExecutionTest, ATransferredUnitTurnsPaysAndIsReported) {
  Put("1.2.2", here, 0, D::Down);
  game->TransferUnit(here.column, here.row, there.column, there.row,
                     game->UnitsAt(here.column, here.row).first);
  ASSERT_EQ(game->UnitsAt(there.column, there.row).Count(), 1);
  EXPECT_TRUE(At(there, 1).facing.IsInFront(D(D::Up)));
  EXPECT_GT(At(there, 1).movementSpent, 0);
  EXPECT_EQ(moved, (std::vector<std::pair<HexCoor, HexCoor>>{{here, there}}));
}

// The stack has three leaders on top of 197 foot units. Choosing from the top takes the leaders
// and the first unit below them, which gives positions 1 to 4.
TEST_F(MoveExecutionTest, SelectionsOfAnySizeAreHandledWhole) {
  for (int i = 0; i < 200; ++i) Put(i < 3 ? "1.2.1" : "1.2.2", here, i < 3 ? kTravel : 0);
  std::vector<int32_t> top;
  game->SelectTopLeadersAndUnit(here.column, here.row, top);
  EXPECT_EQ(top, (std::vector<int32_t>{1, 2, 3, 4}));

  // Positions 201 to 300 have no unit behind them. Compacting drops those 100 and leaves 200, and
  // taking out the three leaders leaves 197.
  std::vector<int32_t> all(300);
  std::iota(all.begin(), all.end(), 1);
  UnitSelection big(here.column, here.row, all);
  game->CompactSelection(big);
  EXPECT_EQ(big.Count(), 200);
  game->DropLeadersFromSelection(big);
  EXPECT_EQ(big.Count(), 197);
  game->MarkSelection(big, true);
  EXPECT_TRUE(At(here, 200).Has2(UnitFlags2::SelectionMark));
  EXPECT_FALSE(At(here, 1).Has2(UnitFlags2::SelectionMark));
  // The addresses are compared, so the result must be the very unit in the stack and not an equal
  // copy. Position 4 is the first one after the leaders.
  EXPECT_EQ(game->HighestKindSelected(big), &At(here, 4));
}

}  // namespace
