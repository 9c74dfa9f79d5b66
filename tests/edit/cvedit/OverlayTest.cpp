// The command-range and reachable-hex overlays of the editor's map view:
// what the selection in the pane puts inside them, and how a new selection
// fills them again.

#include "EditorFixture.h"
#include "Base/HexGeometry.h"

namespace {

class EditorOverlayTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    if (IsSkipped()) return;
    Start();
    OpenFile("Scenarios/MorrowKeep.scn");
    Captions();
    // A commanding leader with a unit beside him, far enough from the edges
    // for his whole range to lie on the map.
    for (int column = 0; column < Game().columns && !leaderHex.IsValid(); ++column) {
      for (int row = 0; row < Game().rows && !leaderHex.IsValid(); ++row) {
        for (auto* node = Game().UnitsAt(column, row).first; node; node = node->next) {
          const int radius = Game().CommandRadius(node->value, false);
          if (radius > 0 && column > radius && column + radius + 1 < Game().columns) {
            leaderHex = {column, row};
            this->radius = radius;
            break;
          }
        }
      }
    }
    ASSERT_TRUE(leaderHex.IsValid());
    MapUnit unit(FirstOfKind(kUnitKind));
    Game().UnitsAt(leaderHex.column, leaderHex.row).Append(unit);
    window->RefreshAtCursor();
  }

  Item* FirstOfKind(int kind) {
    List<Item*> leaves;
    Game().orderOfBattle.CollectUnits(leaves);
    for (auto* node = leaves.first; node; node = node->next) {
      if (node->value->Kind() == kind) return node->value;
    }
    return nullptr;
  }

  // Selects 1-based stack positions of the leader's hex, as a click in the pane does.
  void Select(std::vector<int> positions) {
    window->ShowHexAndSelect(leaderHex.column, leaderHex.row, positions.data(), static_cast<int>(positions.size()));
    window->UpdateSelection();
  }

  int LeaderPosition() {
    int position = 1;
    for (auto* node = Game().UnitsAt(leaderHex.column, leaderHex.row).first; node; node = node->next, ++position) {
      if (Game().CommandRadius(node->value, false) > 0) return position;
    }
    return 0;
  }
  int UnitPosition() { return Game().UnitsAt(leaderHex.column, leaderHex.row).Count(); }

  HexCoor leaderHex;
  int radius = 0;
};

}  // namespace

TEST_F(EditorOverlayTest, TheCommandRangeFollowsTheSelectedLeaders) {
  if (IsSkipped()) return;
  View().ToggleOverlay(Draw::kOverlayCommandRange);
  const HexCoor edge(leaderHex.column + radius, leaderHex.row), beyond(leaderHex.column + radius + 1, leaderHex.row);
  const struct {
    const char* selection;
    std::vector<int> positions;
    bool beyondInside;  // nothing shaded without a leader
  } cases[] = {
      {"leader", {LeaderPosition()}, false},
      {"leader and unit", {LeaderPosition(), UnitPosition()}, false},
      {"unit alone", {UnitPosition()}, true},
      {"nothing", {}, true},
  };
  for (const auto& c : cases) {
    Select(c.positions);
    EXPECT_TRUE(View().IsInOverlay(edge.column, edge.row)) << c.selection;
    EXPECT_EQ(View().IsInOverlay(beyond.column, beyond.row), c.beyondInside) << c.selection;
  }
  // Switched off, a new selection leaves the view alone.
  View().ToggleOverlay(Draw::kOverlayCommandRange);
  Select({LeaderPosition()});
  EXPECT_EQ(View().OverlayMode(), Draw::kOverlayNone);
}

TEST_F(EditorOverlayTest, ReachableHexesAreTheSelectedUnitsOrElseTheLastPaths) {
  if (IsSkipped()) return;
  View().ToggleOverlay(Draw::kOverlayReachableHexes);
  // A leader with a unit: the unit's reach, which the leader's own need not be.
  Select({LeaderPosition(), UnitPosition()});
  const MapUnit& unit = Game().UnitsAt(leaderHex.column, leaderHex.row).Get(UnitPosition())->value;
  std::vector<ReachableHex> expected;
  Game().FindReachableHexes(leaderHex.column, leaderHex.row, unit, expected);
  ASSERT_EQ(window->reachableHexes.Count(), static_cast<int>(expected.size()));
  for (const ReachableHex& hex : expected) EXPECT_TRUE(View().IsInOverlay(hex.column, hex.row));

  // Nothing selected: the hexes of the last path each kind of search laid out.
  List<HexCoor> path;
  int cost = 0;
  const HexCoor end(leaderHex.column + 3, leaderHex.row);
  ASSERT_GT(Game().FindPath(leaderHex, end, path, cost, true, kSearchColumn, kPathTerrain, false, 250), 0);
  Select({});
  EXPECT_EQ(window->reachableHexes.Count(), path.Count());
  for (auto* node = path.first; node; node = node->next) EXPECT_TRUE(View().IsInOverlay(node->value.column, node->value.row));
  EXPECT_FALSE(View().IsInOverlay(leaderHex.column, leaderHex.row + 3));
}
