// Movement undo on the bundled battle: a recorded move of a whole stack,
// undone, leaves the battle text exactly as it was.

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "src/Units/ScenarioTestSupport.h"

namespace {

using UndoBundledTest = ScenarioTest;

// The first hex, column by column, holding units of the side to move with
// an empty neighbour on the map; false when there is none.
bool FindStackWithRoom(const Forces& game, HexCoor& from, HexCoor& to) {
  for (int c = 0; c < game.units.Columns(); ++c) {
    for (int r = 0; r < game.units.Rows(); ++r) {
      if (game.UnitsAt(c, r).IsEmpty() || !game.IsHexOfSideToMove(c, r)) continue;
      for (DirectionSet d(DirectionSet::Up); d.IsValid(); d = d.Next()) {
        HexCoor neighbour;
        if (game.Neighbour(d, c, r, neighbour) &&
            game.UnitsAt(neighbour.column, neighbour.row).IsEmpty()) {
          from = HexCoor(c, r);
          to = neighbour;
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace

TEST_F(UndoBundledTest, AnUndoneMoveLeavesTheBattleTextAsBefore) {
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  HexCoor from, to;
  ASSERT_TRUE(FindStackWithRoom(*game, from, to));
  const std::string before = Written(*game);

  const int count = game->UnitsAt(from.column, from.row).Count();
  std::vector<int32_t> positions(static_cast<std::size_t>(count));
  std::iota(positions.begin(), positions.end(), 1);
  UnitSelection selection(from.column, from.row, positions);
  game->MarkTrailStep(from.column, from.row, to.column, to.row);
  game->MoveSelectedUnits(selection, to.column, to.row);
  ASSERT_NE(Written(*game), before);

  ASSERT_TRUE(game->UndoLastMovement());
  game->ClearUndo();
  EXPECT_EQ(Written(*game), before);
}
