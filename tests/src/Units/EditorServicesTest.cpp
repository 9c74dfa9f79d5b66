// The scenario editor's direct changes: shifting a scenario across its map,
// resizing the script table, removal of split units, the sort order of
// script orders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ForcesTestSupport.h"
#include "GameHome.h"
#include "Units/Parameters/ParameterData.h"

namespace {

using D = DirectionSet;

// Runs the scenario's editing calls directly on a small map and checks the state they leave
// behind. Units, script orders and scheduled reinforcements are placed first, then a shift, a
// resize or a restore is carried out, and the stacks and lists are read back hex by hex. Losses
// are counted before a shift, because the count depends on where things stand now and the shift
// destroys that state. Other cases ask plain questions of selections, orders and order-of-battle
// items and change nothing.
class EditorServicesTest : public ForcesTest {
 protected:
  // Returns the order stored in the script's list, so a test can still change it in place. The
  // script must already exist, as the index is not checked: a test that needs script 1 resizes the
  // table first.
  ScriptOrder& AddOrder(int script, const char* path, int column, int row) {
    ScriptOrder order;
    order.organisation = ItemAt(path);
    order.hex = HexCoor(column, row);
    return game->aiScripts[static_cast<std::size_t>(script)].orders.Append(order)->value;
  }

  // Keeps the list order, so one comparison shows both which orders survived and where they now
  // point. An order without a target hex shows up as (-1, -1).
  std::vector<std::pair<int, int>> OrderHexes(int script) const {
    std::vector<std::pair<int, int>> hexes;
    for (auto* node = game->aiScripts[static_cast<std::size_t>(script)].orders.first; node; node = node->next) {
      hexes.emplace_back(node->value.hex.column, node->value.hex.row);
    }
    return hexes;
  }

  // The group starts with one whole unit, 1.2.3, at the head of its list. The test of RestoreUnits
  // counts on that unit and appends a second one behind it.
  void Schedule(int column, int row) {
    Forces::ScheduledReinforcement reinforcement;
    reinforcement.group.hex = HexCoor(column, row);
    reinforcement.group.units.Append(Unit("1.2.3"));
    game->reinforcements.Append(reinforcement);
  }
};

TEST_F(EditorServicesTest, ShiftRightMovesEverythingOnAHexAndCountsWhatFallsOffTheMap) {
  Put(0, 2, Unit("1.2.2"));
  Put(5, 3, Unit("1.2.3"));  // in the last column: lost
  Objective& objective = game->objectives.At(0, 2);
  objective.owner = 1;
  objective.type = kPlainObjective;
  objective.sideValues[0] = 25;
  objective.valueText = "25";
  game->bridges.At(0, 2) = BridgeRecord{D(D::Up), 40};
  game->fortWalls.At(5, 0) = FortRecord{D(D::Up), D(D::Down), 60};  // lost
  game->supplySources.At(0, 2) = 1;
  game->SetBreastworks(0, 2, D(D::Down));
  game->SetArcherStakes(5, 5, D(D::Up));  // lost
  game->SetHexFlag(0, 2, HexFlagBits::Trench);
  Schedule(5, 1);
  AddOrder(0, "1.2", 2, 2);
  AddOrder(0, "1.2", 5, 4);  // aimed past the last column: deleted

  // Asked before the shift and with the same arguments: one column right, no rows, and -1, -1 for
  // the whole map. Column 5 is the last, so whatever stands there would land on column 6. The fort
  // at (5, 0) and the stakes at (5, 5) are the two structures. The reinforcement at (5, 1) appears
  // in no count because it is kept.
  const Forces::ShiftLosses losses = game->CountShiftLosses(1, 0, -1, -1);
  EXPECT_EQ(losses.units, 1);
  EXPECT_EQ(losses.objectives, 0);
  EXPECT_EQ(losses.structures, 2);
  EXPECT_EQ(losses.scriptOrders, 1);
  EXPECT_TRUE(losses.Any());

  game->ShiftContents(1, 0, -1, -1);
  EXPECT_EQ(StackPaths(1, 2), (std::vector<std::string>{"1.2.2"}));
  EXPECT_TRUE(game->UnitsAt(0, 2).IsEmpty());
  EXPECT_TRUE(StackPaths(5, 3).empty());
  EXPECT_EQ(game->objectives.At(1, 2).valueText, CharString("25"));
  // The hex left behind must return to its empty values, -1 for the owner and for the supply
  // source below, or the same objective would stand on two hexes.
  EXPECT_EQ(game->objectives.At(0, 2).owner, -1);
  EXPECT_EQ(game->bridges.At(1, 2).strength, 40);
  EXPECT_EQ(game->supplySources.At(1, 2), 1);
  EXPECT_EQ(game->supplySources.At(0, 2), -1);
  EXPECT_TRUE(game->Breastworks(1, 2).Equals(D(D::Down)));
  EXPECT_TRUE(game->Breastworks(0, 2).IsEmpty());
  EXPECT_EQ(game->fortWalls.Count(), 0u);
  EXPECT_TRUE(game->GetArcherStakes(5, 5).IsEmpty());
  // Abatis and trenches belong to the ground, not to what stands on it.
  EXPECT_TRUE(game->HasHexFlag(0, 2, HexFlagBits::Trench));
  EXPECT_FALSE(game->HasHexFlag(1, 2, HexFlagBits::Trench));
  // A reinforcement is never dropped: it arrives at the last column.
  EXPECT_EQ(game->reinforcements.first->value.group.hex, HexCoor(5, 1));
  // The order aimed at (2, 2) follows its target to (3, 2). The one aimed at (5, 4) would point to
  // column 6 and is gone.
  EXPECT_EQ(OrderHexes(0), (std::vector<std::pair<int, int>>{{3, 2}}));
  EXPECT_FALSE(game->CountShiftLosses(0, 0, -1, -1).Any());
}

TEST_F(EditorServicesTest, ShiftUpDeletesOrdersAimedAtTheTopRowAndClampsArrivals) {
  game->aiScripts.resize(2);
  AddOrder(0, "1.2", 2, 0);
  AddOrder(0, "1.2", 2, 3);
  AddOrder(1, "1.2", 4, 0);
  ScriptOrder& noHex = AddOrder(1, "1.2", 0, 0);
  // An order with no target has nothing to shift. It has to be told apart from one aimed at row 0,
  // since both would end on a negative row and only the latter may be deleted.
  noHex.hex = HexCoor();
  Schedule(3, 0);
  Put(1, 0, Unit("1.2.2"));

  // One row up turns row 3 into 2 and row 0 into -1. The orders at (2, 0) and (4, 0) and the unit
  // at (1, 0) are lost, while the arrival at (3, 0) is held at row 0.
  game->ShiftContents(0, -1, -1, -1);
  EXPECT_EQ(OrderHexes(0), (std::vector<std::pair<int, int>>{{2, 2}}));
  EXPECT_EQ(OrderHexes(1), (std::vector<std::pair<int, int>>{{-1, -1}}));
  EXPECT_EQ(game->reinforcements.first->value.group.hex, HexCoor(3, 0));
  EXPECT_TRUE(game->UnitsAt(1, 0).IsEmpty());
}

TEST_F(EditorServicesTest, ShiftWithinASmallerAreaEmptiesTheHexesOutsideIt) {
  Put(1, 1, Unit("1.2.2"));
  Put(4, 4, Unit("1.2.3"));  // outside a 3 x 3 area before and after
  Schedule(5, 5);
  // The last two arguments limit the area to columns and rows 0 to 2. The unit at (1, 1) lands on
  // (2, 2), still inside. The arrival at (5, 5) would go to (6, 6) and is pulled back to the
  // area's last hex, (2, 2).
  game->ShiftContents(1, 1, 3, 3);
  EXPECT_EQ(StackPaths(2, 2), (std::vector<std::string>{"1.2.2"}));
  EXPECT_TRUE(StackPaths(5, 5).empty());
  EXPECT_EQ(game->reinforcements.first->value.group.hex, HexCoor(2, 2));
}

TEST_F(EditorServicesTest, ASplitUnitLeavesWholeWhenEitherHalfWouldLeave) {
  struct Case {
    const char* name;
    // A column of march gives its halves different second flags, while an extended line marks both
    // halves alike, so the partner must be found either way.
    uint32_t flags, leadFlags2, followFlags2;
  };
  for (const Case& c : {Case{"column of march", 0, UnitFlags2::MarchLeadingHalf, UnitFlags2::MarchFollowingHalf},
                        Case{"extended line", UnitFlags::ExtendedLine, 0, 0}}) {
    SCOPED_TRACE(c.name);
    // Each case needs a new map: the 1.2.3 that the first case leaves at (5, 1) would otherwise be
    // lost in the second and raise its count to 3.
    UseMap(6, 6);
    Put(5, 1, Unit("1.2.2", D::Up, c.flags, c.leadFlags2));
    Put(4, 1, Unit("1.2.2", D::Up, c.flags, c.followFlags2));
    Put(4, 1, Unit("1.2.3"));
    // Only the half in column 5 would leave the map, yet both are counted, as half a unit must not
    // stay behind. The whole unit 1.2.3 moves on to (5, 1) as usual.
    EXPECT_EQ(game->CountShiftLosses(1, 0, -1, -1).units, 2);
    game->ShiftContents(1, 0, -1, -1);
    EXPECT_EQ(StackPaths(5, 1), (std::vector<std::string>{"1.2.3"}));
  }
}

TEST_F(EditorServicesTest, SplitUnitsCannotBeRemovedOnTheirOwn) {
  Put(2, 2, Unit("1.2.2"));
  Put(2, 2, Unit("1.2.3", D::Up, UnitFlags::ExtendedLine));
  Put(2, 2, Unit("1.2.4", D::Up, 0, UnitFlags2::MarchLeadingHalf));
  // Positions count from 1 in stack order. A single split unit refuses the whole selection, so {1,
  // 2} fails although unit 1 alone may go; an empty selection is allowed, even with a null
  // pointer.
  const int32_t first[] = {1}, second[] = {1, 2}, third[] = {3};
  EXPECT_TRUE(game->CanRemoveSelected(2, 2, first, 1));
  EXPECT_FALSE(game->CanRemoveSelected(2, 2, second, 2));
  EXPECT_FALSE(game->CanRemoveSelected(2, 2, third, 1));
  EXPECT_TRUE(game->CanRemoveSelected(2, 2, nullptr, 0));
}

TEST_F(EditorServicesTest, SetScriptCountKeepsTheFirstScriptsAndNeverEmptiesTheTable) {
  game->aiScripts.resize(2);
  game->aiScripts[0].name = "Hold";
  game->aiScripts[1].name = "Attack";
  game->aiScripts[1].weight = 30;
  AddOrder(1, "1.2", 2, 2);
  // Selects the script that the later cut to one script drops, so the selection has to be brought
  // back into range.
  game->selectedAIScript = 1;

  // Growing keeps the name, weight and orders of the scripts already there and adds empty ones
  // behind them. Default names count from 1, so index 3 carries name number 4.
  game->SetScriptCount(4);
  ASSERT_EQ(game->AIScriptCount(), 4);
  EXPECT_EQ(game->aiScripts[1].name, CharString("Attack"));
  EXPECT_EQ(game->aiScripts[1].weight, 30u);
  EXPECT_EQ(game->aiScripts[1].orders.Count(), 1);
  EXPECT_TRUE(game->aiScripts[3].orders.IsEmpty());
  EXPECT_EQ(game->aiScripts[3].name, DefaultScriptName(4));

  game->SetScriptCount(1);
  ASSERT_EQ(game->AIScriptCount(), 1);
  EXPECT_EQ(game->aiScripts[0].name, CharString("Hold"));
  EXPECT_EQ(game->selectedAIScript, 0);
  // The scenario text cannot hold an empty table.
  game->SetScriptCount(0);
  EXPECT_EQ(game->AIScriptCount(), 1);
}

TEST_F(EditorServicesTest, ScriptOrdersSortByDateNumberSideKindContainmentAndName) {
  // With the shared default date, a row compares the later keys unless it gives a date of its own.
  auto order = [&](const char* path, int number, Date date = Date(1634, 6, 18, 6, 0)) {
    ScriptOrder made;
    made.organisation = path ? ItemAt(path) : nullptr;
    made.number = number;
    made.date = date;
    return made;
  };
  struct Case {
    const char* name;
    ScriptOrder a, b;
    bool before;
  };
  // Some rows set an earlier key against a later one: the order of 1.2 with number 1 precedes that
  // of 1 with number 2, although the container would win on equal numbers. Read as unsigned, -1
  // becomes 4294967295 and sorts after 2.
  const Case cases[] = {
      {"earlier date", order("1.2", 5, Date(1634, 6, 18, 5, 55)), order("1", 1), true},
      {"later date", order("1", 1), order("1.2", 5, Date(1634, 6, 18, 5, 55)), false},
      {"smaller number", order("1.2", 1), order("1", 2), true},
      {"number compared unsigned", order("1", -1), order("1", 2), false},
      {"unit before organisation", order("1.2.2", 1), order("1.2", 1), true},
      {"organisation after unit", order("1.2", 1), order("1.2.2", 1), false},
      {"two units are equal", order("1.2.2", 1), order("1.2.3", 1), false},
      {"container first", order("1", 1), order("1.2", 1), true},
      {"contained after", order("1.2", 1), order("1", 1), false},
      {"same organisation", order("1.2", 1), order("1.2", 1), false},
  };
  // Orders that tie must answer false, because sorting needs a strict order.
  for (const Case& c : cases) EXPECT_EQ(c.a.IsBefore(c.b), c.before) << c.name;
}

TEST(ScriptOrderTypeCodeTest, NamesTheFourOrderTypesAndNForAnyOther) {
  // Type 2 shares its code with the fallback, so N alone does not tell a known type from an
  // unknown one.
  const std::pair<int, std::string> cases[] = {{0, "DX"}, {1, "D"}, {2, "N"}, {3, "A"},
                                               {4, "AX"}, {5, "N"}, {-1, "N"}};
  for (const auto& [type, code] : cases) EXPECT_EQ(ScriptOrderTypeCode(type), code) << type;
}

TEST_F(EditorServicesTest, SecondChildAndPresentNations) {
  EXPECT_TRUE(ItemAt("1.2")->IsSecondChild());
  EXPECT_FALSE(ItemAt("1.1")->IsSecondChild());
  EXPECT_FALSE(ItemAt("1.3")->IsSecondChild());
  EXPECT_FALSE(ItemAt("1")->IsSecondChild());
  EXPECT_TRUE(game->orderOfBattle.HasNation(0));
  EXPECT_FALSE(game->orderOfBattle.HasNation(2));
  EXPECT_FALSE(game->orderOfBattle.HasNation(-1));
  EXPECT_EQ(game->orderOfBattle.CountNations(), 1);
}

}  // namespace

namespace {

TEST_F(EditorServicesTest, RestoringUnitsLeavesTheirDetachedPartsTheirShare) {
  // A detached part gets its fraction and the main body keeps the rest: 600 / 8 = 75 skirmishers
  // leave 525, and each squadron is 300 / 4 = 75. Half of an extended line is 500 / 2 = 250.
  game->parameters->SetValue(IntParameter::SkirmisherFraction, 8);
  game->parameters->SetValue(IntParameter::SquadronFraction, 4);
  struct Case {
    const char* path;
    uint32_t flags;
    int32_t expected;
  };
  // Foot 600, Horse 300, Skirmishers 200 (a skirmisher item).
  const std::vector<Case> onMap = {
      {"1.2.2", UnitFlags::SkirmishersOut, 525},
      {"1.2.2", UnitFlags::SkirmisherPart, 75},
      {"1.2.3", UnitFlags::ExtendedLine, 250},
      {"1.2.4", UnitFlags::DetachedSquadron, 75},
      {"1.2.4", 0, 150},  // less its two squadrons, one of them scheduled
      {"1.2.5", UnitFlags::SkirmisherPart, 200},
      {"1.2.7", 0, 4},
  };
  // Every strength starts at 1, so each expected number can only come from the restore.
  for (const Case& c : onMap) Put(1, 1, Unit(c.path, D::Up, c.flags))->value.strength = 1;
  Schedule(2, 2);
  // Refers to the group held by the scenario, so the squadron appended below is scheduled there
  // and counts against its parent on the map.
  auto& scheduled = game->reinforcements.first->value.group.units;
  scheduled.first->value.strength = 1;
  MapUnit squadron = Unit("1.2.4", D::Up, UnitFlags::DetachedSquadron);
  squadron.strength = 1;
  scheduled.Append(squadron);

  game->RestoreUnits();

  std::vector<int32_t> strengths;
  for (auto* node = game->UnitsAt(1, 1).first; node; node = node->next) strengths.push_back(node->value.strength);
  std::vector<int32_t> expected;
  for (const Case& c : onMap) expected.push_back(c.expected);
  EXPECT_EQ(strengths, expected);
  EXPECT_EQ(scheduled.first->value.strength, 500);
  EXPECT_EQ(scheduled.first->next->value.strength, 75);
}

}  // namespace
