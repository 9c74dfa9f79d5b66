// Moves by column: a brigade in column shifts hex by hex behind its colonel,
// follows its head, and stops behind a part that cannot go on; and columns
// of the bundled battle run to their end in both modes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/Units/MoveTestSupport.h"
#include "src/Units/ScenarioTestSupport.h"

namespace {

class ColumnMoveTest : public MoveTest {
 protected:
  ColumnMoveTest() {
    game->parameters->SetValue(IntParameter::MaxStacking, 700);
    game->parameters->SetValue(IntParameter::MaxCounters, 10);
  }

  // The brigade in column facing Up: colonel and Foot at (4, 4), Second Foot
  // at (4, 5), Pikes at (4, 6).
  void PutBrigadeColumn() {
    Put("1.2.1", here, 0);
    Put("1.2.2", here, kTravel);
    Put("1.2.3", HexCoor(4, 5), kTravel);
    Put("1.2.6", HexCoor(4, 6), kTravel);
  }

  // Continues until done or refused; the refusal, "" when it ran to its end.
  std::string RunToEnd(int& groups) {
    groups = 0;
    for (int call = 0; call < 50; ++call) {
      CharString report;
      HexCoor left;
      HexCoor entered;
      bool movedGroup = false;
      bool done = false;
      game->ContinueColumnMove(report, left, entered, movedGroup, count, done, message, ladders);
      if (report.Length() != 0) return report.c_str();
      if (movedGroup) ++groups;
      if (done) return "";
    }
    return "never done";
  }

  const char* NameAt(HexCoor hex, int position) {
    const auto* node = game->UnitsAt(hex.column, hex.row).Get(position);
    return node ? node->value.item->name.c_str() : "";
  }

  CharString ladders;
  int count = 0;
};

TEST_F(ColumnMoveTest, ShiftModeStepsEveryHexOfTheColumnOnce) {
  PutBrigadeColumn();
  CharString report;
  const int32_t colonel[] = {1};
  game->StartColumnMove(report, here, there, colonel, 1, false, true, message, ladders);
  ASSERT_STREQ(report.c_str(), "");
  EXPECT_EQ(game->ColumnFormation(), Column::kColumnFormation);
  int groups = 0;
  EXPECT_EQ(RunToEnd(groups), "");
  EXPECT_EQ(groups, 3);
  EXPECT_STREQ(NameAt(there, 1), "Colonel");
  EXPECT_STREQ(NameAt(there, 2), "Foot");
  EXPECT_STREQ(NameAt(here, 1), "Second Foot");
  EXPECT_STREQ(NameAt(HexCoor(4, 5), 1), "Pikes");
  EXPECT_TRUE(game->UnitsAt(4, 6).IsEmpty());
}

TEST_F(ColumnMoveTest, AColumnStopsBehindAPartThatCannotGoOn) {
  PutBrigadeColumn();
  MapUnit& tired = At(HexCoor(4, 5), 1);
  tired.movementSpent = Allowance(tired);
  CharString report;
  const int32_t colonel[] = {1};
  game->StartColumnMove(report, here, there, colonel, 1, false, true, message, ladders);
  ASSERT_STREQ(report.c_str(), "");
  int groups = 0;
  EXPECT_EQ(RunToEnd(groups), "");
  EXPECT_EQ(groups, 1) << "only the Foot of the leading hex follows its colonel";
  EXPECT_STREQ(NameAt(there, 2), "Foot");
  EXPECT_STREQ(NameAt(HexCoor(4, 5), 1), "Second Foot");
  EXPECT_STREQ(NameAt(HexCoor(4, 6), 1), "Pikes");
}

TEST_F(ColumnMoveTest, FollowModeMovesEachGroupIntoTheHexTheLastOneLeft) {
  Put("1.2.2", here, kTravel);
  Put("1.2.3", HexCoor(5, 5), kTravel);
  Put("1.2.6", HexCoor(5, 6), kTravel);
  CharString report;
  const int32_t foot[] = {1};
  game->StartColumnMove(report, here, there, foot, 1, true, false, message, ladders);
  ASSERT_STREQ(report.c_str(), "");
  int groups = 0;
  EXPECT_EQ(RunToEnd(groups), "");
  EXPECT_EQ(groups, 2);
  EXPECT_STREQ(NameAt(there, 1), "Foot");
  EXPECT_STREQ(NameAt(here, 1), "Second Foot");
  EXPECT_STREQ(NameAt(HexCoor(5, 5), 1), "Pikes");
}

TEST_F(ColumnMoveTest, StartRefusals) {
  PutBrigadeColumn();
  Put("1.2.4", HexCoor(3, 4), 0);  // horse in line beside the column
  CharString report;
  game->StartColumnMove(report, here, there, nullptr, 0, false, true, message, ladders);
  EXPECT_STREQ(report.c_str(), "No leading unit selected");
  const int32_t colonel[] = {1};
  game->StartColumnMove(report, HexCoor(4, 5), there, colonel, 1, false, true, message, ladders);
  EXPECT_STREQ(report.c_str(), "Cannot move units to non-adjacent hex");
  // A lone colonel whose brigade stands in column and in line around him.
  Fresh();
  game->parameters->SetValue(IntParameter::MaxStacking, 700);
  Put("1.2.1", here, 0);
  Put("1.2.2", HexCoor(4, 5), kTravel);
  Put("1.2.3", HexCoor(3, 4), 0);
  game->StartColumnMove(report, here, there, colonel, 1, false, true, message, ladders);
  EXPECT_STREQ(report.c_str(), "Ambiguous next unit to move by column");
}

using ColumnBundledTest = ScenarioTest;

// Tries a column move of every stack of the side to move into the hex its
// top unit faces, until one moves more than its first group; answers the
// number of groups after the first.
int RunSomeColumn(TestGameObject& game, bool follow) {
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      if (game.UnitsAt(c, r).IsEmpty() || game.GetHexSide(c, r, false) != game.side) continue;
      const MapUnit& top = game.UnitsAt(c, r).first->value;
      HexCoor target;
      if (!game.Neighbour(top.facing, c, r, target) || !game.UnitsAt(target.column, target.row).IsEmpty()) {
        continue;
      }
      const std::string before = [&] {
        std::ostringstream out;
        game.WriteScenario(out);
        return out.str();
      }();
      CharString report;
      std::string message;
      CharString ladders;
      const int32_t first[] = {1};
      game.StartColumnMove(report, HexCoor(c, r), target, first, 1, follow, true, message, ladders);
      if (report.Length() != 0) continue;
      int groups = 0;
      bool done = false;
      int count = 0;
      for (int call = 0; call < 200 && !done && report.Length() == 0; ++call) {
        HexCoor left;
        HexCoor entered;
        bool moved = false;
        game.ContinueColumnMove(report, left, entered, moved, count, done, message, ladders);
        if (moved) ++groups;
      }
      EXPECT_TRUE(done || report.Length() != 0) << "the column move never ended";
      if (groups > 0) return groups;
      std::istringstream back(before);
      game.ReadScenario(back, false);
    }
  }
  return 0;
}

TEST_F(ColumnBundledTest, ShiftAndFollowColumnsRunToTheirEnd) {
  for (bool follow : {false, true}) {
    SCOPED_TRACE(follow ? "follow" : "shift");
    std::unique_ptr<TestGameObject> game = Read(Bundled());
    ASSERT_TRUE(game);
    game->phase = 0;
    EXPECT_GT(RunSomeColumn(*game, follow), 0);
  }
}

}  // namespace
