// Changes to whole stacks: moves, stack order, removal from the map,
// arrived groups, and the objective owner that follows the hex's holder.

#include <gtest/gtest.h>

#include <string>

#include "ChangesTestSupport.h"

namespace {

using ChangesStackTest = ChangesTest;

constexpr int32_t kAldermark = 0;  // side 0
constexpr int32_t kVelt = 1;       // side 0
constexpr int32_t kCorvenne = 2;   // side 1
constexpr uint32_t kTravel = UnitFlags::TravelFormation;
constexpr uint32_t kLeading = UnitFlags2::ColumnOfMarch | UnitFlags2::MarchLeadingHalf;
constexpr uint32_t kFollowing = UnitFlags2::ColumnOfMarch | UnitFlags2::MarchFollowingHalf;

}  // namespace

TEST_F(ChangesStackTest, AMoveAlignsWithTheLineAndTakesTheObjective) {
  // (1, 0) lies Up of (1, 1); its line faces Up-Right; the enemy owns its objective.
  PutUnit(1, 0, "1.2.3", 500, 0, 0, 0, D::UpRight);
  Objective& objective = game->objectives.At(1, 0);
  objective.type = kSideValuesObjective;
  objective.owner = kCorvenne;
  objective.sideValues[0] = 10;
  PutUnit(1, 1, "1.2.1", 1, 0, kTravel);
  PutUnit(1, 1, "1.2.2", 600);

  UnitSelection selection = Select(1, 1, {2, 1});
  game->MoveSelectedUnits(selection, 1, 0);
  EXPECT_EQ(StackPaths(1, 0), (Paths{"1.2.3", "1.2.2", "1.2.1"}));
  EXPECT_EQ(selection.column, 1);
  EXPECT_EQ(selection.row, 0);
  EXPECT_EQ(selection.positions, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(At(1, 0, 2).facing, D(D::UpRight));
  EXPECT_EQ(objective.owner, kAldermark);
}

TEST_F(ChangesStackTest, SelectedUnitsGoToTopOrBottomInSelectionOrder) {
  const char* const paths[] = {"1.2.2", "1.2.3", "1.2.4", "1.2.7"};
  for (const char* path : paths) PutUnit(1, 1, path, 1);
  UnitSelection top = Select(1, 1, {3, 1});
  game->MoveSelectedToTop(top);
  EXPECT_EQ(StackPaths(1, 1), (Paths{"1.2.4", "1.2.2", "1.2.3", "1.2.7"}));
  EXPECT_EQ(top.positions, (std::vector<int32_t>{1, 2}));

  UnitSelection bottom = Select(1, 1, {1, 3});
  game->MoveSelectedToBottom(bottom);
  EXPECT_EQ(StackPaths(1, 1), (Paths{"1.2.2", "1.2.7", "1.2.4", "1.2.3"}));
  EXPECT_EQ(bottom.positions, (std::vector<int32_t>{3, 4}));
  // Every unit has a display position of its own again.
  DirectionSet used(0);
  for (auto* node = game->UnitsAt(1, 1).first; node; node = node->next) {
    ASSERT_TRUE(node->value.position.IsSingle());
    EXPECT_FALSE(used.Has(node->value.position.value));
    used.Add(node->value.position.value);
  }
}

TEST_F(ChangesStackTest, RemovedUnitsLeaveTheBattleWithTheirPoints) {
  // A hidden objective of the removing side gains the points of what left.
  Objective& objective = game->objectives.At(1, 1);
  objective.type = kHiddenObjective;
  objective.owner = kVelt;
  objective.sideValues[0] = 5;
  PutUnit(1, 1, "1.2.2", 3, 0, 0, kFollowing);
  PutUnit(1, 1, "1.2.2", 4, 0, 0, kLeading);
  PutUnit(1, 1, "1.2.3", 500);
  PutUnit(1, 1, "1.2.4", 300, 0, kTravel);

  // The following half takes the leading one back before both would be
  // removed by position; the units below must stay.
  game->RemoveSelectedFromMap(Select(1, 1, {1, 2, 4}));
  EXPECT_EQ(StackPaths(1, 1), (Paths{"1.2.3"}));
  ASSERT_EQ(game->removedUnits.Count(), 2);
  const MapUnit& joined = game->removedUnits.first->value;
  EXPECT_EQ(joined.strength, 7);
  EXPECT_FALSE(joined.Has2(UnitFlags2::ColumnOfMarch));
  const int32_t points = Forces::LossPointsOf(joined) +
                         Forces::LossPointsOf(game->removedUnits.Get(2)->value);
  EXPECT_EQ(objective.sideValues[0], 5 + points);
  EXPECT_EQ(objective.sideValues[1], 5 + points);
}

TEST_F(ChangesStackTest, AHalfThatLeftFirstIsNotTakenBackAgain) {
  // The routed leading half cannot rejoin, so it leaves on its own first;
  // the following half must not then take its men back a second time.
  PutUnit(1, 1, "1.2.2", 21, 0, 0, kFollowing);
  PutUnit(1, 1, "1.2.2", 25, 0, UnitFlags::Routed, kLeading);
  game->RemoveSelectedFromMap(Select(1, 1, {2, 1}));
  EXPECT_TRUE(StackPaths(1, 1).empty());
  int32_t removed = 0;
  for (auto* node = game->removedUnits.first; node; node = node->next) removed += node->value.strength;
  EXPECT_EQ(removed, 46);
}

TEST_F(ChangesStackTest, ArrivalsStartWithTheCostsOfThoseBeforeThem) {
  // The hex has taken 5 arrival costs and was fired on this phase.
  game->hexState.At(2, 2) = HexStateBits::FiredOn | 5;
  Forces::ArrivedGroup first;
  first.hex = HexCoor(2, 2);
  for (const char* path : {"1.2.1", "1.2.2", "1.2.4", "1.3"}) first.units.Append(Unit(path));
  game->PlaceArrivedGroup(first, 3);
  Forces::ArrivedGroup second;
  second.hex = HexCoor(2, 2);
  second.units.Append(Unit("1.2.3"));
  game->PlaceArrivedGroup(second, 3);

  // Only combat units add the cost: the leader and the wagons do not.
  const int32_t spent[] = {5, 5, 8, 11, 11};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(At(2, 2, i + 1).movementSpent, spent[i]) << i + 1;
  EXPECT_TRUE(At(2, 2, 1).Has(UnitFlags::ComputerOpponentMark | kTravel));
  EXPECT_EQ(game->hexState.At(2, 2), HexStateBits::FiredOn | 14u);

  // The count stops at its limit instead of reaching the marks.
  game->hexState.At(3, 3) = HexStateBits::FiredOn | 250;
  Forces::ArrivedGroup many;
  many.hex = HexCoor(3, 3);
  many.units.Append(Unit("1.2.2"));
  many.units.Append(Unit("1.2.3"));
  game->PlaceArrivedGroup(many, 10);
  EXPECT_EQ(game->hexState.At(3, 3), HexStateBits::FiredOn | 255u);
  EXPECT_FALSE(game->IsHexMeleedAgainst(3, 3));
}

TEST_F(ChangesStackTest, ObjectivesPassToTheHexsHolder) {
  const struct {
    const char* name;
    int32_t type, owner, value;
    const char* holder;  // unit placed on the hex
    uint32_t holderFlags;
    int32_t expectedOwner, expectedValue;
    const char* expectedText;
  } cases[] = {
      {"taken", kSideValuesObjective, kCorvenne, 10, "1.2.2", 0, kAldermark, 10, ""},
      {"nobody's stays nobody's", kSideValuesObjective, -1, 10, "1.2.2", 0, -1, 10, ""},
      {"negative value", kSideValuesObjective, kCorvenne, -5, "1.2.2", 0, kCorvenne, -5, ""},
      {"held already", kSideValuesObjective, kVelt, 10, "1.2.2", 0, kVelt, 10, ""},
      {"bracket taken", kBracketObjective, kCorvenne, 10, "1.2.2", 0, kAldermark, -10, "-10"},
      {"leaders hold nothing", kSideValuesObjective, kCorvenne, 10, "1.2.1", 0, kCorvenne, 10, ""},
      {"routed hold nothing", kSideValuesObjective, kCorvenne, 10, "1.2.2", UnitFlags::Routed,
       kCorvenne, 10, ""},
      {"supply holds nothing", kBracketObjective, kCorvenne, 10, "1.3", kTravel, kCorvenne, 10,
       ""},
  };
  for (const auto& c : cases) {
    UseMap(3, 3);
    Objective& objective = game->objectives.At(1, 1);
    objective.type = c.type;
    objective.owner = c.owner;
    objective.sideValues[0] = objective.sideValues[1] = c.value;
    PutUnit(1, 1, c.holder, 1, 0, c.holderFlags);
    game->UpdateObjectiveOwner(1, 1);
    EXPECT_EQ(objective.owner, c.expectedOwner) << c.name;
    EXPECT_EQ(objective.sideValues[0], c.expectedValue) << c.name;
    EXPECT_EQ(objective.sideValues[1], c.expectedValue) << c.name;
    EXPECT_STREQ(objective.valueText.c_str(), c.expectedText) << c.name;
  }

  // A bracket objective with values per turn takes the current turn's and
  // keeps it for the rest of the battle.
  UseMap(3, 3);
  Objective& byTurns = game->objectives.At(1, 1);
  byTurns.type = kBracketObjective;
  ASSERT_TRUE(byTurns.ParseObjectiveValues("1-1[7] 2-3[8]", 3, byTurns.type));
  byTurns.owner = kCorvenne;
  game->turn = 2;
  PutUnit(1, 1, "1.2.2", 1);
  game->UpdateObjectiveOwner(1, 1);
  EXPECT_EQ(byTurns.owner, kAldermark);
  EXPECT_EQ(byTurns.sideValues[0], -8);
  EXPECT_EQ(byTurns.byTurns, 0);
  EXPECT_STREQ(byTurns.valueText.c_str(), "-8");
}

TEST_F(ChangesStackTest, ChangesOnAHexOffTheMapDoNothing) {
  PutUnit(0, 0, "1.2.2", 7);
  for (const HexCoor hex : {HexCoor(-1, -1), HexCoor(6, 0), HexCoor(0, 6)}) {
    UnitSelection selection = Select(hex.column, hex.row, {1});
    List<HexCoor> changed;
    game->ResetPositions(selection);
    game->ResetPositionsEnd(selection);
    game->ChangeColumnOfMarch(selection, changed);
    game->ChangeExtendedLine(selection, 0, 0);
    game->ChangeSkirmish(selection, 4, 4);
    game->MoveSelectedToTop(selection);
    game->RemoveSelectedFromMap(selection);
    game->DisorderMixedFormations(hex.column, hex.row);
    game->UpdateObjectiveOwner(hex.column, hex.row);
    EXPECT_TRUE(selection.positions.empty() || selection.positions == std::vector<int32_t>{1});
  }
  EXPECT_EQ(StackPaths(0, 0), Paths{"1.2.2"});
  EXPECT_EQ(At(0, 0, 1).strength, 7);
  EXPECT_TRUE(game->removedUnits.IsEmpty());
}
