#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "Base/HexGeometry.h"
#include "src/Units/TurnStepsTestSupport.h"

namespace {

// Answers the spotting operation as the spotting layer will, by noting each
// call, so that the reveals can be told apart from the spotting after them.
class SpottingGameObject : public TestGameObject {
 public:
  static std::unique_ptr<TestGameObject> Create() {
    return std::unique_ptr<TestGameObject>(new SpottingGameObject());
  }
  void SpotFromHex(int column, int row, int side, int range) override {
    spots.emplace_back(column, row, side, range);
  }
  std::vector<std::tuple<int, int, int, int>> spots;
};

class UnknownTest : public TurnStepsTest {
 protected:
  UnknownTest() {
    UseGameObject(SpottingGameObject::Create());
    PutNamed(3, 3, "Reyes's Musketeers");
  }

  const std::vector<std::tuple<int, int, int, int>>& Spots() const {
    return static_cast<SpottingGameObject&>(*game).spots;
  }

  static HexCoor Beside(uint32_t direction) {
    return NeighbourPosition(DirectionSet(direction), 3, 3);
  }
  void PutEnemy(HexCoor hex) { PutNamed(hex.column, hex.row, "Vasse's Musketeers"); }
  int32_t SeenBySide0(HexCoor hex) const { return game->spotting[0].At(hex.column, hex.row); }
};

TEST_F(UnknownTest, NothingIsRevealedWhenTheOpponentSeesAll) {
  PutEnemy(Beside(DirectionSet::Up));
  game->RevealAround(3, 3, 0);
  EXPECT_EQ(SeenBySide0(Beside(DirectionSet::Up)), 0);
  EXPECT_TRUE(Spots().empty());
}

TEST_F(UnknownTest, AdjacentEnemiesAreSeenUnlessBehindAHighSideOrAGate) {
  game->sides[1].fogOfWar = true;
  for (uint32_t d : {DirectionSet::Up, DirectionSet::Down, DirectionSet::DownLeft}) {
    PutEnemy(Beside(d));
  }
  PutNamed(Beside(DirectionSet::UpRight).column, Beside(DirectionSet::UpRight).row,
           "Keep Guard Musketeers");
  game->Hex(3, 3).features[FeatureHigh] = DirectionSet(DirectionSet::Down);
  game->Hex(3, 3).features[FeatureGate] = DirectionSet(DirectionSet::DownLeft);

  game->RevealAround(3, 3, 0);
  EXPECT_EQ(SeenBySide0(Beside(DirectionSet::Up)), 1);
  EXPECT_EQ(SeenBySide0(Beside(DirectionSet::Down)), 0);
  EXPECT_EQ(SeenBySide0(Beside(DirectionSet::DownLeft)), 0);
  EXPECT_EQ(SeenBySide0(Beside(DirectionSet::UpRight)), 0);
  EXPECT_EQ(Spots(), (std::vector<std::tuple<int, int, int, int>>{{3, 3, 0, 6}}));
}

// Under "Manual Defensive Fire" an enemy under fog of war is first only
// detected; a hex already seen keeps what it was.
TEST_F(UnknownTest, ManualDefensiveFireDetectsBeforeItSpots) {
  const HexCoor unseen = Beside(DirectionSet::Up);
  const HexCoor detected = Beside(DirectionSet::Down);
  const HexCoor spotted = Beside(DirectionSet::UpLeft);
  for (HexCoor hex : {unseen, detected, spotted}) PutEnemy(hex);
  game->spotting[0].At(detected.column, detected.row) = 2;
  game->spotting[0].At(spotted.column, spotted.row) = 1;
  game->optionalRules = Forces::kRulePhaseNames;
  game->sides[1].fogOfWar = true;
  game->side = 0;

  for (HexCoor hex : {unseen, detected, spotted}) game->MarkSeen(hex.column, hex.row, -1);
  EXPECT_EQ(SeenBySide0(unseen), 2);
  EXPECT_EQ(SeenBySide0(detected), 2);
  EXPECT_EQ(SeenBySide0(spotted), 1);

  game->optionalRules = 0;
  for (HexCoor hex : {unseen, detected}) game->MarkSeen(hex.column, hex.row, 0);
  EXPECT_EQ(SeenBySide0(unseen), 1);
  EXPECT_EQ(SeenBySide0(detected), 1);
}

}  // namespace
