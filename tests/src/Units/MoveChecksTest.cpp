/*
 * Checks which moves the game refuses, and with which words, on small positions built by hand.
 * Most cases sit in tables: the game is reset, a setup places units, terrain or forts, and the
 * move check's refusal text is compared with the expected one. The battle is written out as text
 * before and after, so a refusal that changes anything fails the test. Ships go through their own
 * move call, which carries out the move when it is allowed. The siege cases at the end start from
 * a ready-built fortress and use their own helpers. Setup has to follow the reset, since the cases
 * share one game object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "src/Units/SiegeFixture.h"
#include "src/Units/SightTestSupport.h"

namespace {

using D = DirectionSet;

// Every move starts from (4, 4) on the 10 x 10 map and steps Up into (4, 3)
// unless a case says otherwise; side 0 moves in the movement phase at noon.
class MoveChecksTest : public SightTest {
 protected:
  // Positions count from 1 in the order units were put on the hex, so the default picks the first.
  // The braces after a setup in the tables are positions, from and to, in that order.
  struct Case {
    const char* expected;
    std::function<void()> setup;
    std::vector<int32_t> positions{1};
    HexCoor from{4, 4};
    HexCoor to{4, 3};
  };

  // Cases change costs, limits, side, phase and optional rules on the shared game, so these are
  // put back before each position is built. Calling it after placing units would lose the case's
  // settings.
  void Fresh() {
    UseMap(10, 10);
    game->AllocateTrailGrid();
    game->parameters->Reset(NationCount());
    SetClock(12);
    game->side = 0;
    game->phase = 0;
    game->season = 0;
    game->optionalRules = 0;
    // Cleared so that the words of an earlier refusal can't satisfy a later case.
    game->refusalText = "";
  }

  std::string BattleText() const {
    std::ostringstream out;
    EXPECT_TRUE(game->WriteScenario(out));
    return out.str();
  }

  // Runs the check; a refusal must leave the battle exactly as it was.
  std::string Check(const Case& c) {
    // The expected text and the setup of the case are not used here. Tests that build their own
    // position pass an empty text and an empty setup just to get the default move.
    UnitSelection selection(c.from.column, c.from.row, c.positions);
    const std::string before = BattleText();
    const bool allowed = game->CheckMove(selection, c.to.column, c.to.row);
    // The empty string stands for an allowed move. CheckMove only answers and leaves the units
    // where they are, so a test can check the same step again after changing one thing.
    if (allowed) return "";
    EXPECT_EQ(BattleText(), before);
    return game->refusalText.c_str();
  }

  void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.expected);
      Fresh();
      // The setup runs after the reset and before Check takes its first battle text, so what it
      // changes is not counted as a change made by the check.
      c.setup();
      EXPECT_EQ(Check(c), c.expected);
    }
  }

  // Puts the unit at this order of battle path on the hex. Both flag words are overwritten, not
  // merged, and the reference lets a test go on to set facing or points spent.
  MapUnit& Put(const char* path, HexCoor at, uint32_t flags = 0, uint32_t flags2 = 0) {
    MapUnit& unit = PutUnitOf(path, at.column, at.row);
    unit.flags = flags;
    unit.flags2 = flags2;
    return unit;
  }
  MapUnit& Foot(uint32_t flags = 0, uint32_t flags2 = 0) { return Put("1.2.2", {4, 4}, flags, flags2); }
  // The grid passed in decides whether this is a wall, a tower or a gate. Strength 0 makes a
  // breach, and facing 0 leaves the work without an open side.
  void Fort(FortStructureGrid& grid, HexCoor at, int32_t strength, uint32_t facing = 0) {
    grid.Put(at.column, at.row, FortRecord{D(D::AllSides), D(facing), strength});
  }
  int Allowance(const MapUnit& unit) const { return game->parameters->MovementAllowance(unit, false); }

  // One flag serves several arms in these cases: foot with it is in column, guns are limbered and
  // leaders are mounted.
  static constexpr uint32_t kTravel = UnitFlags::TravelFormation;
  const HexCoor here{4, 4};
  const HexCoor there{4, 3};
};

// The plain step from (4, 4) to (4, 3) is allowed, so the refusals below come from what their
// setups add.
TEST_F(MoveChecksTest, AnOrdinaryStepPasses) {
  Fresh();
  Foot();
  EXPECT_EQ(Check({"", [] {}}), "");
}

TEST_F(MoveChecksTest, EveryRefusalOfTheWholeSelection) {
  // Nothing selected has three forms: no positions, a position beyond the stack, and a hex off the
  // map.
  RunCases({
      {"No units have been selected to move", [&] { Foot(); }, {}},
      {"No units have been selected to move", [&] { Foot(); }, {7}},
      {"No units have been selected to move", [&] {}, {1}, {-2, 40}},
      {"Cannot move units unless in Movement Phase", [&] { Foot(); game->phase = 1; }},
      {"Cannot move units unless in Movement Phase", [&] { Foot(); game->phase = 2; }},
      {"Cannot move units from other side", [&] { Put("2.2", here); }},
      {"Cannot move units on ground and wall at the same time",
       [&] {
         // The first unit stands on the ground and the second on the wall. Both have to be
         // selected for the conflict to arise.
         Foot();
         Put("1.2.3", here, 0, UnitFlags2::OnWall);
       },
       {1, 2}},
      {"Cannot move units to non-adjacent hex", [&] { Foot(); }, {1}, {4, 4}, {4, 2}},
      {"Cannot move off map", [&] { Put("1.2.2", {4, 0}); }, {1}, {4, 0}, {4, -1}},
      {"Cannot overrun or pushback enemy units in destination hex",
       [&] {
         Foot();
         Put("2.2", there);
       }},
      {"Cannot move into hex containing units from other nations",
       [&] {
         Foot();
         Put("5", there);
       }},
      {"Cannot move units into blocked hex",
       [&] {
         Foot();
         SetTerrain(4, 3, TerrainBlocked);
       }},
      {"Bridge too weak to support movement",
       [&] {
         Foot();
         // Strength 10 is too little for the company. The next case raises it to 500, so the
         // weight passes and the rule about crossing in column speaks instead.
         game->bridges.At(4, 3) = BridgeRecord{D(D::Up | D::Down), 10};
       }},
      {"Can only cross ford/bridge with a single unit in column and the destination hex must be "
       "empty",
       [&] {
         Foot();
         SetTerrain(4, 3, TerrainWater);
         game->bridges.At(4, 3) = BridgeRecord{D(D::Up | D::Down), 500};
       }},
      {"Crossing water without boats only possible by road movement across bridges or fords",
       [&] {
         // In column this time, but with no bridge or ford over the water.
         Foot(kTravel);
         SetTerrain(4, 3, TerrainWater);
       }},
      {"Leaders crossing water without another unit only possible by road movement across "
       "bridges or fords",
       [&] {
         Put("1.2.1", here, kTravel);
         SetTerrain(4, 3, TerrainWater);
       }},
      {"Can only cross hexside bridge with a single unit in column and the destination hex must "
       "be empty",
       [&] {
         Foot();
         // The creek runs along the upper hexside and the road crosses it there, which makes a
         // hexside bridge. The company is not in column, so it may not use it.
         game->Hex(4, 4).features[FeatureCreek] = D(D::Up);
         game->Hex(4, 4).features[FeatureRoad] = D(D::Up);
       }},
      {"Movement exceeds maximum stacking limitation",
       [&] {
         Foot();
         Put("1.2.3", there);
         // The limit is set so that either unit fits alone but the two together do not. The next
         // case leaves the strength limit at its reset value and lowers the counter limit to 1.
         game->parameters->SetValue(IntParameter::MaxStacking, 1000);
       }},
      {"Movement exceeds maximum counter limitation",
       [&] {
         Foot();
         Put("1.2.3", there);
         game->parameters->SetValue(IntParameter::MaxCounters, 1);
       }},
      {"Movement exceeds maximum ship stacking limitation",
       [&] {
         game->side = 1;
         Put("2.2", here, kTravel | UnitFlags::Afloat);
         Put("3", there);
         SetTerrain(4, 4, TerrainWater);
         SetTerrain(4, 3, TerrainWater);
       }},
      {"Cannot move units from enemy ZOC to enemy ZOC",
       [&] {
         Foot();
         // A single enemy at (5, 4) controls both the hex being left and the hex being entered.
         Put("2.2", {5, 4}, UnitFlags::InBlock);
       }},
      {"Cannot leave leaders behind in water hexes",
       [&] {
         Foot(kTravel | UnitFlags::Afloat);
         // Only the first unit is selected, so the leader would stay alone in the water.
         Put("1.2.1", here, kTravel);
         SetTerrain(4, 4, TerrainWater);
         SetTerrain(4, 3, TerrainWater);
       }},
      {"Leader movement prevent by enemy threat",
       [&] {
         Put("1.2.1", here, kTravel);
         // The step would bring the lone leader from three hexes to two from the enemy.
         Put("2.2", {4, 1});
       }},
  });
}

TEST_F(MoveChecksTest, ZonesOfControlGiveWayToTheWeakRule) {
  Fresh();
  Foot();
  Put("2.2", {5, 4}, UnitFlags::InBlock);
  // The position is the one refused above for moving between zones of control; this optional rule
  // bit alone lets the step through.
  game->optionalRules = 0x2000;
  EXPECT_EQ(Check({"", [] {}}), "");
}

// Units without crews hold no hex; leaders alone may step towards the enemy
// when a friend stands nearer to them than it.
TEST_F(MoveChecksTest, UncrewedHexesAndLeadersWithFriendsNearby) {
  Fresh();
  Foot();
  // The hex holds an enemy item, but without a crew it doesn't count as an occupied hex to
  // overrun.
  Put("2.1", there, UnitFlags::Uncrewed);
  EXPECT_EQ(Check({"", [] {}}), "");

  // The friend at (3, 3) stands off the sight line from (4, 3) to the enemy.
  Fresh();
  Put("1.2.1", here, kTravel);
  // The enemy is four hexes from the start and three from the destination, so the leader would
  // step closer. The friend added next is nearer and lifts the refusal.
  Put("2.2", {4, 0});
  EXPECT_EQ(Check({"", [] {}}), "Leader movement prevent by enemy threat");
  Put("1.2.3", {3, 3});
  EXPECT_EQ(Check({"", [] {}}), "");
  // The computer's leaders decide for themselves.
  game->UnitsAt(3, 3).Clear();
  // With the friend gone the step would be refused again, so the pass below is due to the side's
  // computer mode.
  game->sides[0].aiMode = 1;
  EXPECT_EQ(Check({"", [] {}}), "");
}

// Out of the movement phase only some selections move: horse that may move
// after firing (its leaders riding along) in the offensive fire phase, and a
// charge with points to spare in the melee phase.
TEST_F(MoveChecksTest, PhasesThatLetSomeUnitsMove) {
  Fresh();
  // The trait is set on the order of battle item rather than on the unit on the map. The foot
  // lacks it, which is why the leader may ride with the horse but not move with the foot.
  static_cast<UnitItem*>(ItemAt("1.2.4"))->traitWord |= kMoveAfterFiring;
  Put("1.2.1", here, kTravel);
  Put("1.2.4", here, kTravel);
  Foot();
  game->phase = 2;
  EXPECT_EQ(Check({"", [] {}, {1, 2}}), "");
  EXPECT_EQ(Check({"", [] {}, {1, 3}}), "Cannot move units unless in Movement Phase");

  Fresh();
  MapUnit& horse = Put("1.2.4", here, kTravel | UnitFlags::Charging);
  // One point beyond the normal allowance is already spent, yet the charge may go on, so a
  // charging unit has more points than Allowance tells.
  horse.movementSpent = Allowance(horse) + 1;
  game->phase = 3;
  EXPECT_TRUE(game->CanSelectionContinueCharge(UnitSelection(4, 4, {1}), 4, 3));
  // Only the phase refusal is ruled out here; another rule may still refuse the step. Taking away
  // the charging flag below brings the phase refusal back.
  EXPECT_NE(Check({"", [] {}}), "Cannot move units unless in Movement Phase");
  horse.flags &= ~UnitFlags::Charging;
  EXPECT_EQ(Check({"", [] {}}), "Cannot move units unless in Movement Phase");
}

TEST_F(MoveChecksTest, EveryRefusalOfOneUnit) {
  RunCases({
      {"Artillery must be limbered to move", [&] { Put("1.2.7", here); }},
      {"Cannot move skirmishers further away from parent unit",
       [&] {
         Put("1.2.2", here, UnitFlags::SkirmisherPart);
         // The parent stands at (4, 7), three hexes from the part. Stepping Up would make it four.
         // The extended line below uses the same distances.
         Put("1.2.2", {4, 7});
       }},
      {"Cannot move part of extended unit further away from other part",
       [&] {
         Foot(UnitFlags::ExtendedLine);
         Put("1.2.2", {4, 7}, UnitFlags::ExtendedLine);
       }},
      {"Move cancelled because column of MARCH other half not found",
       [&] { Foot(kTravel, UnitFlags2::ColumnOfMarch | UnitFlags2::MarchLeadingHalf); }},
      {"Move cancelled because column of MARCH child not found",
       [&] {
         Foot(kTravel, UnitFlags2::ColumnOfMarch | UnitFlags2::MarchLeadingHalf);
         // Another half is found this time, but it is marked as leading too, so there is no
         // following half to be the child.
         Put("1.2.2", {4, 5}, kTravel, UnitFlags2::ColumnOfMarch | UnitFlags2::MarchLeadingHalf);
       }},
      {"Cannot increase distance to column of MARCH leader",
       [&] {
         Foot(kTravel, UnitFlags2::ColumnOfMarch | UnitFlags2::MarchFollowingHalf);
         // The follower starts next to its leader at (4, 5), and the step to (4, 3) would open the
         // distance from one hex to two.
         Put("1.2.2", {4, 5}, kTravel, UnitFlags2::ColumnOfMarch | UnitFlags2::MarchLeadingHalf);
       }},
      {"Unit that has fired cannot move", [&] { Foot(UnitFlags::HasFired); }},
      {"Unit that has meleed cannot move", [&] { Foot(UnitFlags::HasMeleed); }},
      {"Fixed unit cannot move", [&] { Foot(UnitFlags::Fixed); }},
      {"Uncrewed/Captured unit cannot move", [&] { Foot(UnitFlags::Uncrewed); }},
      {"Units making breastworks cannot move", [&] { Foot(UnitFlags::BuildingBreastworks); }},
      {"Units using archer stakes cannot move", [&] { Foot(0, UnitFlags2::UsingStakes); }},
      {"Cavalry is not allowed to enter Chateau hexes",
       [&] {
         Put("1.2.4", here, kTravel);
         SetTerrain(4, 3, TerrainChateau);
       }},
      {"Artillery is not allowed to enter Chateau hexes",
       [&] {
         Put("1.2.7", here, kTravel);
         SetTerrain(4, 3, TerrainChateau);
       }},
      {"Unit is not allowed to make requested move",
       [&] {
         Foot();
         // A cost of 0 means the ground can't be entered, not that it is free.
         game->parameters->SetTableValue(TerrainTable::LineInfantryCosts, TerrainClear, 0);
       }},
      {"Movement allowance exceeded (Required: 5; available: 1)",
       [&] {
         MapUnit& unit = Foot();
         game->parameters->SetTableValue(TerrainTable::LineInfantryCosts, TerrainClear, 5);
         // All but one point is spent: the step needs 5 and 1 is left, which gives the two numbers
         // in the message.
         unit.movementSpent = Allowance(unit) - 1;
       }},
      {"Routed units cannot decrease distance to nearby enemies",
       [&] {
         Foot(UnitFlags::Routed | kTravel);
         // The enemy at (4, 1) is three hexes away and the step would make it two. A routed unit
         // may not come closer.
         Put("2.2", {4, 1});
       }},
      {"Cannot move supply unit into hex with another supply unit",
       [&] {
         Put("1.3", here, kTravel);
         Put("1.3", there, kTravel);
       }},
      {"Cavalry cannot change facing during charge",
       [&] {
         // The horse faces Down while the move goes Up, so it would have to turn in the middle of
         // its charge.
         Put("1.2.4", here, kTravel | UnitFlags::Charging).facing = D(D::Down);
       }},
  });
}

// A unit that has not moved may always take one step, however dear.
TEST_F(MoveChecksTest, AFreshUnitAlwaysTakesOneStep) {
  Fresh();
  MapUnit& unit = Foot();
  // The step costs five points more than the whole allowance. It passes while nothing is spent,
  // and a single spent point is enough to refuse it.
  game->parameters->SetTableValue(TerrainTable::LineInfantryCosts, TerrainClear,
                                  Allowance(unit) + 5);
  EXPECT_EQ(Check({"", [] {}}), "");
  unit.movementSpent = 1;
  // Searching backwards from position 0 is a test for a prefix. The numbers that follow depend on
  // the allowance, so they are not compared.
  EXPECT_EQ(Check({"", [] {}}).rfind("Movement allowance exceeded (Required: ", 0), 0u);
}

TEST_F(MoveChecksTest, MarchChildPaysForItsOwnStep) {
  Fresh();
  Foot(kTravel, UnitFlags2::ColumnOfMarch | UnitFlags2::MarchLeadingHalf);
  MapUnit& child =
      Put("1.2.2", {4, 5}, kTravel, UnitFlags2::ColumnOfMarch | UnitFlags2::MarchFollowingHalf);
  EXPECT_EQ(Check({"", [] {}}), "");
  // The child at (4, 5) is not selected, but it follows the leading half. With its own points used
  // up it stops the whole move, though the leader could still pay.
  child.movementSpent = Allowance(child);
  const std::string refusal = Check({"", [] {}});
  EXPECT_EQ(refusal.rfind("March CHILD movement allowance exceeded (Required: ", 0), 0u) << refusal;
  EXPECT_NE(refusal.find("; available: 0)"), std::string::npos) << refusal;
}

// Two failures at once: the first check in the fixed order speaks.
TEST_F(MoveChecksTest, TheFirstFailingCheckWins) {
  RunCases({
      {"Cannot move units unless in Movement Phase",
       [&] {
         // The unit also belongs to the other side, but the phase is looked at first.
         Put("2.2", here);
         game->phase = 1;
       }},
      {"Cannot move units to non-adjacent hex",
       [&] {
         Foot();
         SetTerrain(4, 2, TerrainBlocked);
       },
       {1}, {4, 4}, {4, 2}},
      {"Cannot move units into blocked hex",
       [&] {
         // The fixed unit would be refused as well. Rules on the destination hex come before the
         // rules on single units.
         Foot(UnitFlags::Fixed);
         SetTerrain(4, 3, TerrainBlocked);
       }},
      {"Artillery must be limbered to move",
       [&] {
         Put("1.2.7", here, UnitFlags::Fixed);
       }},
  });
}

TEST_F(MoveChecksTest, SelectionsAreTrimmedToTheLimits) {
  Fresh();
  Put("1.2.1", here, kTravel);
  Foot();
  Put("1.2.3", here);
  Put("1.3", here, kTravel);
  Put("1.3", here, kTravel);
  game->parameters->SetValue(IntParameter::MaxStacking, 700);
  // The stack is a leader, two companies and two wagons. Under a limit of 700 the leader and the
  // first company stay; the second company and both wagons are dropped.
  UnitSelection selection(4, 4, {1, 2, 3, 4, 5});
  game->TrimSelectionToLimits(selection);
  EXPECT_EQ(selection.positions, (std::vector<int32_t>{1, 2}));
  // The first combat unit goes whatever its size; wagons one at a time.
  game->parameters->SetValue(IntParameter::MaxStacking, 10);
  selection = UnitSelection(4, 4, {4, 5, 2});
  game->TrimSelectionToLimits(selection);
  EXPECT_EQ(selection.positions, (std::vector<int32_t>{4}));
  // The order of the selection counts, not the order in the stack: the company at position 3 comes
  // first and is kept although the limit is 10, and the one at position 2 is dropped.
  selection = UnitSelection(4, 4, {1, 3, 2});
  game->TrimSelectionToLimits(selection);
  EXPECT_EQ(selection.positions, (std::vector<int32_t>{1, 3}));
  game->parameters->SetValue(IntParameter::MaxCounters, 1);
  selection = UnitSelection(4, 4, {4, 1, 2});
  game->TrimSelectionToLimits(selection);
  // With one counter allowed, the wagon and the leader both stay and the company is dropped.
  EXPECT_EQ(selection.positions, (std::vector<int32_t>{4, 1}));
}

TEST_F(MoveChecksTest, FortRules) {
  RunCases({
      {"Cannot move along a fort wall unless already on it",
       [&] {
         // The company stands on the ground in the wall's hex. Being on the wall takes the OnWall
         // flag, which the next cases set.
         Foot();
         Fort(game->fortWalls, here, 500);
         Fort(game->fortWalls, there, 500);
       }},
      {"Cannot move along a fort wall unless in Column",
       [&] {
         Foot(0, UnitFlags2::OnWall);
         Fort(game->fortWalls, here, 500);
         Fort(game->fortWalls, there, 500);
       }},
      {"Movement exceeds maximum fort wall stacking limitation",
       [&] {
         Foot(kTravel, UnitFlags2::OnWall);
         Put("1.2.3", there, kTravel, UnitFlags2::OnWall);
         Fort(game->fortWalls, here, 500);
         Fort(game->fortWalls, there, 500);
       }},
      {"Movement exceeds maximum fort wall counter limitation",
       [&] {
         // The stacking limit is raised far enough for both companies, so that the counter limit
         // is the one to refuse. The case before uses the same units with the limit at its reset
         // value.
         game->parameters->SetValue(IntParameter::MaxFortStacking, 5000);
         Foot(kTravel, UnitFlags2::OnWall);
         Put("1.2.3", there, kTravel, UnitFlags2::OnWall);
         Fort(game->fortWalls, here, 500);
         Fort(game->fortWalls, there, 500);
       }},
      {"Cannot move from on top of a fort wall",
       [&] {
         Foot(kTravel, UnitFlags2::OnWall);
         // There is a wall under the unit but no fort work in the destination, and a plain wall
         // offers no way down.
         Fort(game->fortWalls, here, 500);
       }},
      {"Cannot move from on top of a fort wall unless in Column",
       [&] {
         Foot(0, UnitFlags2::OnWall);
         // A tower facing Up gives a way down in the direction of the move, so what remains to
         // refuse is that the unit is not in column.
         Fort(game->fortTowers, here, 500, D::Up);
       }},
      {"Cannot move to a fort wall unless on a Siege Tower, Ladder or the wall is destroyed",
       [&] {
         Foot(kTravel);
         // The wall stands at full strength and the unit has neither ladder nor siege tower. With
         // strength 0 in the next case it is a breach, and the formation rule applies.
         Fort(game->fortWalls, there, 500);
       }},
      {"Cannot move into a fort breach unless Infantry in Column or a Leader",
       [&] {
         Foot();
         Fort(game->fortWalls, there, 0);
       }},
      {"Cannot move onto a fort wall unless Infantry in Column or a Dismounted Leader",
       [&] {
         Put("1.2.1", here, kTravel);
         // The tower opens Down, towards the unit coming from (4, 4), so the way up exists. The
         // leader is refused for being mounted.
         Fort(game->fortTowers, there, 500, D::Down);
       }},
      {"Movement exceeds maximum fort wall breach counter limitation",
       [&] {
         Foot(kTravel);
         Put("1.2.3", there, kTravel);
         // Both units are in column and fit for a breach; the friend already standing in it uses
         // up the room. The gate case below works the same way.
         Fort(game->fortWalls, there, 0);
       }},
      {"Movement exceeds maximum fort gate counter limitation",
       [&] {
         Foot(kTravel);
         Put("1.2.3", there, kTravel);
         Fort(game->fortGates, there, 500);
       }},
      {"Cannot move through fort gate when routed",
       [&] {
         Foot(kTravel | UnitFlags::Routed);
         Fort(game->fortGates, there, 500);
       }},
  });
}

// Units checked before a gate refusal keep their passed-gate mark: the one
// change a refusal may leave.
TEST_F(MoveChecksTest, GateRefusalsMarkTheUnitsThatPassed) {
  Fresh();
  MapUnit& colonel = Put("1.2.1", here, kTravel);
  MapUnit& foot = Foot();
  Fort(game->fortGates, there, 500);
  // CheckMove is called directly because Check would compare the battle texts and report the mark.
  // The leader at position 1 passes the gate and is marked; the company at position 2 is not in
  // column and stops the move before its own mark.
  UnitSelection selection(4, 4, {1, 2});
  EXPECT_FALSE(game->CheckMove(selection, 4, 3));
  EXPECT_STREQ(game->refusalText.c_str(), "Cannot move through fort gate unless in Column");
  EXPECT_TRUE(colonel.Has2(UnitFlags2::PassedGate));
  EXPECT_FALSE(foot.Has2(UnitFlags2::PassedGate));
}

TEST_F(MoveChecksTest, ShipMoves) {
  // Simpler than the table type above: the ship always starts at (4, 4) as position 1, and a case
  // varies the setup and sometimes the destination.
  struct ShipCase {
    const char* expected;
    std::function<void()> setup;
    HexCoor to{4, 3};
  };
  const std::vector<ShipCase> cases = {
      {"Unit is not allowed to make requested move", [&] { game->UnitsAt(4, 4).Clear(); }},
      {"Cannot move units unless in Movement Phase", [&] { game->phase = 3; }},
      {"Cannot move units from other side", [&] { game->side = 0; }},
      {"Cannot overrun or pushback enemy units in destination hex", [&] { Put("1.2.2", there); }},
      {"Cannot move units to non-adjacent hex", [] {}, {4, 2}},
      {"Ships cannot move past chains",
       [&] { game->Hex(4, 4).features[FeatureWall] = D(D::Up); }},
      {"Must move normal draught ships from one non-shallow water hex to another",
       [&] { SetTerrain(4, 3, TerrainShallow); }},
      {"Movement exceeds maximum ship stacking limitation", [&] { Put("3", there); }},
      {"Movement allowance exceeded",
       [&] {
         MapUnit& ship = game->UnitsAt(4, 4).first->value;
         // All points are spent. Unlike the land message, this refusal names no numbers.
         ship.movementSpent = Allowance(ship);
       }},
      {"Fixed unit cannot move", [&] { game->UnitsAt(4, 4).first->value.flags |= UnitFlags::Fixed; }},
      {"Ships can only move forwards",
       [&] { game->UnitsAt(4, 4).first->value.facing = D(D::Down); }},
  };
  for (const ShipCase& c : cases) {
    SCOPED_TRACE(c.expected);
    Fresh();
    game->side = 1;
    // The whole map is turned to water so that a ship's step is refused only for what the case
    // adds.
    for (int column = 0; column < 10; ++column) {
      for (int row = 0; row < 10; ++row) SetTerrain(column, row, TerrainWater);
    }
    Put("3", here).facing = D(D::Up);
    c.setup();
    const std::string before = BattleText();
    UnitSelection selection(4, 4, {1});
    // MoveShips moves the ships itself when nothing forbids it, so the text comparison below also
    // shows that a refused ship has stayed put.
    EXPECT_FALSE(game->MoveShips(selection, c.to.column, c.to.row));
    EXPECT_STREQ(game->refusalText.c_str(), c.expected);
    EXPECT_EQ(BattleText(), before);
  }

  // Shallow-draught ships keep to water too.
  Fresh();
  game->side = 1;
  SetTerrain(4, 4, TerrainShallow);
  Put("4", here).facing = D(D::Up);
  UnitSelection gull(4, 4, {1});
  // The ship floats in shallow water, but (4, 3) is still land. Once that hex is made shallow the
  // same selection goes through.
  EXPECT_FALSE(game->MoveShips(gull, 4, 3));
  EXPECT_STREQ(game->refusalText.c_str(),
               "Must move shallow draught ships from one water hex to another");
  SetTerrain(4, 3, TerrainShallow);
  EXPECT_TRUE(game->MoveShips(gull, 4, 3));
  // The move is really carried out: the ship now lies at (4, 3) with one point spent and its old
  // hex is empty.
  EXPECT_EQ(game->UnitsAt(4, 3).first->value.movementSpent, 1);
  EXPECT_TRUE(game->UnitsAt(4, 4).IsEmpty());
}

}  // namespace

namespace {

// The siege of Corvenne: hot oil, siege towers, ladders and a closed gate.
class SiegeMoveChecksTest : public SiegeTest {
 protected:
  // The siege is built first, then the parameters are set up for its own number of nations. Noon,
  // side 0 and the movement phase match the land cases above.
  SiegeMoveChecksTest() {
    BuildSiege();
    game->parameters->Reset(siege::kNations);
    game->hour = 12;
    game->side = 0;
    game->phase = 0;
  }

  // Keeps the same promise as Check above: an empty string means allowed, and a refusal must leave
  // the written battle unchanged. Here the caller gives start, positions and destination each
  // time.
  std::string Refusal(HexCoor from, std::vector<int32_t> positions, HexCoor to) {
    std::ostringstream before;
    EXPECT_TRUE(game->WriteScenario(before));
    UnitSelection selection(from.column, from.row, std::move(positions));
    if (game->CheckMove(selection, to.column, to.row)) return "";
    std::ostringstream after;
    EXPECT_TRUE(game->WriteScenario(after));
    EXPECT_EQ(after.str(), before.str());
    return game->refusalText.c_str();
  }
  // Appends to the end of the stack, so on a hex that already holds one unit the new one is
  // position 2. The reference points at the unit in the stack, not at the local copy.
  MapUnit& Add(const char* path, HexCoor at, uint32_t flags, uint32_t flags2) {
    MapUnit unit(ItemAt(path));
    unit.flags = flags;
    unit.flags2 = flags2;
    return game->UnitsAt(at.column, at.row).Append(unit)->value;
  }
};

TEST_F(SiegeMoveChecksTest, OneSiegeTowerAndOneHotOilToAHex) {
  EXPECT_EQ(Refusal(siege::kSiegeTowerHex, {1}, {8, 3}), "Cannot move an occupied siege tower");
  // Clearing this flag word ends the occupied state, so the next check gets as far as the rule
  // about two towers in a hex. The second tower is then put in the destination.
  game->UnitsAt(8, 4).first->value.flags2 = 0;
  Add("1.7", {8, 3}, 0, 0);
  EXPECT_EQ(Refusal(siege::kSiegeTowerHex, {1}, {8, 3}),
            "Cannot have more than one siege tower in a hex");

  // The defenders move now. An oil weapon already waits on the west wall, and the one added to the
  // west tower, at position 2 behind the unit there, tries to join it.
  game->side = 1;
  Add("2.5", siege::kWestWall, 0, UnitFlags2::OnWall);
  Add("2.5", siege::kWestTower, 0, UnitFlags2::OnWall);
  EXPECT_EQ(Refusal(siege::kWestTower, {2}, siege::kWestWall),
            "Cannot have more than one hot oil weapon in a hex");
}

TEST_F(SiegeMoveChecksTest, TowersLaddersAndGates) {
  Add("1.7", {7, 4}, 0, 0);
  // The tower is position 1 and the infantry riding in it position 2. Only the infantry is sent
  // towards the gate.
  Add("1.5", {7, 4}, siege::kTravel, UnitFlags2::InSiegeTower);
  EXPECT_EQ(Refusal({7, 4}, {2}, siege::kNorthGate), "Cannot move to a fort gate from a Siege Tower");

  // The defenders are taken off the wall so that the step is not refused for enemies in the
  // destination. The ladder is then set against a side that doesn't face this wall hex.
  game->UnitsAt(siege::kWestWall.column, siege::kWestWall.row).Clear();
  game->SetLadderSides(siege::kWestLadder.column, siege::kWestLadder.row, D(D::DownRight));
  EXPECT_EQ(Refusal(siege::kWestLadder, {1}, siege::kWestWall),
            "The ladder is not deployed to this fort wall hex");

  // The south gate opens towards (6, 7) only: from beside it, it is shut.
  game->UnitsAt(6, 6).Clear();
  // The defender on the gate is up on the wall, and the refusal that comes is the one for the
  // closed gate, not the one for overrunning enemies.
  Add("2.5", siege::kSouthGate, 0, UnitFlags2::OnWall);
  Add("1.1", {7, 7}, siege::kTravel, 0);
  EXPECT_EQ(Refusal({7, 7}, {1}, siege::kSouthGate), "Cannot move through closed fort gate");
}

}  // namespace
