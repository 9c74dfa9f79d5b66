// The displays that follow the selection: command range, reachable hexes and
// fire range, and their refusals under fog of war.

#include "Base/HexGeometry.h"
#include "UnitsMenu/CommandFixture.h"

namespace {

class HighlightsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    if (IsSkipped() || !frame) return;
    ClearBox(0, 20, 0, 12);
  }
  // Both sides play under fog of war; the panel still lists the units of
  // (8, 6), a hex both have spotted.
  void FogOfWarForBoth() {
    Game().SetFogOfWar(0, true);
    Game().SetFogOfWar(1, true);
    Game().spotting[0].At(8, 6) = 1;
    Game().spotting[1].At(8, 6) = 1;
  }
  std::vector<std::pair<int, int>> Reachable(const MapUnit& unit, HexCoor hex) {
    std::vector<ReachableHex> found;
    Game().FindReachableHexes(hex.column, hex.row, unit, found);
    std::vector<std::pair<int, int>> hexes;
    for (const ReachableHex& h : found) hexes.push_back({h.column, h.row});
    return hexes;
  }
};

TEST_F(HighlightsTest, CommandRangeIsTheHighestCommandersAmongTheSelection) {
  MapUnit& colonel = Put(8, 6, "Colonel Amund Reyes");
  MapUnit& baron = Put(8, 6, "Baron Osric Tull");
  const int brigade = Game().CommandRadius(colonel, false);
  const int division = Game().CommandRadius(baron, false);
  ASSERT_GT(division, brigade);
  // A hex the division leader commands and the brigade leader does not.
  HexCoor edge(-1, -1);
  for (int c = 0; c < Game().columns && edge.column < 0; ++c)
    for (int r = 0; r < Game().rows && edge.column < 0; ++r)
      if (HexDistance(8, 6, c, r) == division) edge = {c, r};
  ASSERT_GE(edge.column, 0);
  View().ToggleOverlay(Draw::kOverlayCommandRange);
  Select(8, 6, {1});
  EXPECT_FALSE(View().IsInOverlay(edge.column, edge.row));
  Select(8, 6, {1, 2});
  EXPECT_TRUE(View().IsInOverlay(edge.column, edge.row));
  EXPECT_FALSE(View().IsInOverlay(39, 29));

  // Under fog of war: a selection is refused; the hex alone shows nothing, silently.
  FogOfWarForBoth();
  Select(8, 6, {1, 2});
  EXPECT_EQ(Pane(0), "Cannot highlight command range under FOW");
  frame->SetStatusPaneText("");
  frame->SetCursorHex(8, 6);
  EXPECT_EQ(Pane(0), "");
  // No range: nothing is shaded, not even the far corner.
  EXPECT_TRUE(View().IsInOverlay(39, 29));
}

TEST_F(HighlightsTest, ReachableHexesOfLeadersAloneAreTheFirstLeaders) {
  const MapUnit& colonel = Put(8, 6, "Colonel Amund Reyes");
  Put(8, 6, "Baron Osric Tull");
  Game().UnitsAt(8, 6).Get(2)->value.movementSpent = 6;  // the baron is nearly spent
  ASSERT_NE(Reachable(colonel, {8, 6}), Reachable(Game().UnitsAt(8, 6).Get(2)->value, {8, 6}));
  View().ToggleOverlay(Draw::kOverlayReachableHexes);
  Select(8, 6, {1, 2});
  std::vector<std::pair<int, int>> shown;
  for (auto* node = frame->reachableHexes.first; node; node = node->next)
    shown.push_back({node->value.column, node->value.row});
  EXPECT_EQ(shown, Reachable(colonel, {8, 6}));

  FogOfWarForBoth();
  Select(8, 6, {1});
  EXPECT_EQ(Pane(0), "Cannot highlight reachable hexes under FOW");
  EXPECT_TRUE(frame->reachableHexes.IsEmpty());
}

TEST_F(HighlightsTest, FireRange) {
  const MapUnit& wagons = Put(8, 6, "Train Wagons");
  MapUnit& musketeers = Put(8, 6, "Reyes's Musketeers");
  List<HexCoor> hexes;
  frame->FireRangeOf(wagons, {8, 6}, hexes);
  EXPECT_TRUE(hexes.IsEmpty()) << "nothing to fire, no range";

  frame->FireRangeOf(musketeers, {8, 6}, hexes);
  EXPECT_GT(hexes.Count(), 1);
  for (auto* node = hexes.first; node; node = node->next)
    EXPECT_LE(HexDistance(8, 6, node->value.column, node->value.row), 20);
  EXPECT_EQ(Game().blockingHex, HexCoor(-1, -1)) << "the tests leave no sight mark";

  // A unit that may fire at nothing still shows where it stands.
  musketeers.flags |= UnitFlags::HasFired;
  hexes.Clear();
  frame->FireRangeOf(musketeers, {8, 6}, hexes);
  ASSERT_EQ(hexes.Count(), 1);
  EXPECT_EQ(hexes.first->value, HexCoor(8, 6));

  View().ToggleOverlay(Draw::kOverlayFireRange);
  FogOfWarForBoth();
  Select(8, 6, {2});
  EXPECT_EQ(Pane(0), "Cannot highlight fire range under FOW");
}

}  // namespace
