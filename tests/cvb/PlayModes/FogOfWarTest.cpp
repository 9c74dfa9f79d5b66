// Under fog of war a computer of the other side is shown nothing of the
// side to move's doings in hexes it cannot see: no redraw, no jump; in the
// hexes it sees it follows them. (A melee always involves its own units.)

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/cvb/PlayModes/PlayFixture.h"

namespace {

class FogOfWarTest : public ::testing::Test {
 protected:
  FogOfWarTest() : caller(LoadBundledBattle()) {
    Control& game = *caller.game;
    game.side = 0;
    caller.core.state.playMode = kPlayNetworkCaller;
    caller.core.state.localSide = 1;
    game.SetFogOfWar(0, true);
    // A hex of side A that side B has not spotted, and one it has.
    for (int c = 0; c < game.columns; ++c) {
      for (int r = 0; r < game.rows; ++r) {
        if (game.UnitsAt(c, r).IsEmpty() || game.GetHexSide(c, r, false) != 0) continue;
        if (!hidden.IsValid()) {
          hidden = {c, r};
        } else if (!seen.IsValid()) {
          seen = {c, r};
        }
      }
    }
    game.spotting[1].At(hidden.column, hidden.row) = 0;
    game.spotting[1].At(seen.column, seen.row) = 1;
  }

  std::string Command(char letter, HexCoor hex) const { return FormatCommand(HexStateCommand(letter, *caller.game, hex)); }

  HeadlessPlayer caller;
  HexCoor hidden, seen;
};

TEST_F(FogOfWarTest, HiddenHexesShowNothingSeenOnesFollow) {
  ASSERT_TRUE(hidden.IsValid() && seen.IsValid());
  const CommandSource file{true, 0, 0};
  struct Case {
    std::string text;
    bool showsSomething;
  };
  const Case cases[] = {
      {Command('g', hidden), false},
      {Command('o', hidden), false},
      {Command('g', seen), true},
      {Command('o', seen), true},
      {FormatCommand(HexCommand('a', seen)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 12));
    caller.game->spotting[1].At(hidden.column, hidden.row) = 0;
    caller.shown.clear();
    EXPECT_EQ(caller.core.Dispatch(c.text, file).outcome, DispatchResult::Applied);
    EXPECT_EQ(!caller.shown.empty(), c.showsSomething);
  }
  // A move between two hidden hexes shows nothing; into a seen one the view follows it.
  const HexCoor alsoHidden{hidden.column, hidden.row + 1};
  caller.game->spotting[1].At(alsoHidden.column, alsoHidden.row) = 0;
  caller.shown.clear();
  // The destination holds no unit of side B and side B cannot see it: no
  // spotting either, so nothing shows.
  const std::string quietMove = FormatCommand(MoveCommand(*caller.game, hidden, hidden));
  EXPECT_EQ(caller.core.Dispatch(quietMove, file).outcome, DispatchResult::Applied);
  for (const std::string& line : caller.shown) EXPECT_EQ(line.find(HexText(hidden)), std::string::npos) << line;
  caller.shown.clear();
  EXPECT_EQ(caller.core.Dispatch(FormatCommand(MoveCommand(*caller.game, seen, seen)), file).outcome,
            DispatchResult::Applied);
  ASSERT_FALSE(caller.shown.empty());
  EXPECT_EQ(caller.shown.back(), "jump " + HexText(seen));
}

}  // namespace
