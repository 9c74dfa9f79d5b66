#include <gtest/gtest.h>

#include "Base/HexGeometry.h"
#include "src/Units/TurnStepsTestSupport.h"

namespace {

// The reveals run against the real spotting of the game object.
class UnknownTest : public TurnStepsTest {
 protected:
  UnknownTest() {
    PutNamed(3, 3, "Reyes's Musketeers");
    game->side = 0;
    SetHour(12);
  }

  void SetHour(int hour) {
    game->hour = hour;
    game->minute = 0;
  }
  static HexCoor Beside(uint32_t direction) {
    return NeighbourPosition(DirectionSet(direction), 3, 3);
  }
  void PutEnemy(HexCoor hex) { PutNamed(hex.column, hex.row, "Vasse's Musketeers"); }
  int32_t SeenBySide0(HexCoor hex) const { return game->spotting[0].At(hex.column, hex.row); }
};

TEST_F(UnknownTest, NothingIsRevealedWhenTheOpponentSeesAll) {
  PutEnemy(Beside(DirectionSet::Up));
  PutEnemy(HexCoor(3, 1));
  game->RevealAround(3, 3, 0);
  EXPECT_EQ(SeenBySide0(Beside(DirectionSet::Up)), 0);
  EXPECT_EQ(SeenBySide0(HexCoor(3, 1)), 0);
}

// At night the spotting from the hex only detects its neighbours, so the
// reveals (spotted) and the spotting after them (detected only) differ.
TEST_F(UnknownTest, AdjacentEnemiesAreSeenUnlessBehindAHighSideOrAGate) {
  game->SetFogOfWar(1, true);
  SetHour(23);
  for (uint32_t d : {DirectionSet::Up, DirectionSet::Down, DirectionSet::DownLeft}) {
    PutEnemy(Beside(d));
  }
  PutNamed(Beside(DirectionSet::UpRight).column, Beside(DirectionSet::UpRight).row,
           "Keep Guard Musketeers");
  game->Hex(3, 3).features[FeatureHigh] = DirectionSet(DirectionSet::Down);
  game->Hex(3, 3).features[FeatureGate] = DirectionSet(DirectionSet::DownLeft);

  game->RevealAround(3, 3, 0);
  EXPECT_EQ(SeenBySide0(Beside(DirectionSet::Up)), 1);
  EXPECT_EQ(SeenBySide0(Beside(DirectionSet::Down)), 2);
  EXPECT_EQ(SeenBySide0(Beside(DirectionSet::DownLeft)), 2);
  EXPECT_EQ(SeenBySide0(Beside(DirectionSet::UpRight)), 0);
}

// By day the spotting after the reveals reaches further: spotted within 3,
// detected within 6, nothing past it.
TEST_F(UnknownTest, RevealsSpotAroundTheHexByDay) {
  game->SetFogOfWar(1, true);
  for (HexCoor hex : {HexCoor(3, 0), HexCoor(7, 3), HexCoor(3, 7)}) PutEnemy(hex);
  game->RevealAround(3, 3, 0);
  EXPECT_EQ(SeenBySide0(HexCoor(3, 0)), 1);
  EXPECT_EQ(SeenBySide0(HexCoor(7, 3)), 2);
  EXPECT_EQ(SeenBySide0(HexCoor(3, 7)), 2);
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
  game->SetFogOfWar(1, true);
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
