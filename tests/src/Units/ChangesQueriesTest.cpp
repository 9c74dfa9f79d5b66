// The questions the rule layers ask of a selection, of a hex's stack and of
// single units.

#include <gtest/gtest.h>

#include "ChangesTestSupport.h"

namespace {

// Puts yes/no questions to Changes about a selection, a hex and a hexside, and checks a few
// lookups that return a node or a facing. The first two tests run tables of member function
// pointers over one shared seven-unit stack, and the selection table names units by their place in
// it, so inserting or reordering a unit there changes what its rows ask. The cavalry test builds a
// new map for each row, and the last test places its own units and alters them between checks.
constexpr uint32_t kTravel = UnitFlags::TravelFormation;

class ChangesQueriesTest : public ChangesTest {
 protected:
  // (1, 1) from the top: 1 leader, 2 foot in line, 3 mounted horse, 4 guns,
  // 5 skirmishers, 6 wagons, 7 foot in column, disordered, on the wall with
  // a ladder ready.
  void PlaceMixedHex() {
    // PutUnit appends, so the order of these calls is the order of positions. It also sets just
    // the flags given: the horse counts as mounted through kTravel, and the guns at position 4
    // count as deployed because they lack it.
    PutUnit(1, 1, "1.2.1", 1, 0, kTravel);
    PutUnit(1, 1, "1.2.2", 600);
    PutUnit(1, 1, "1.2.4", 300, 0, kTravel);
    PutUnit(1, 1, "1.2.7", 4);
    PutUnit(1, 1, "1.2.5", 200, 0, UnitFlags::SkirmisherPart | kTravel);
    PutUnit(1, 1, "1.3", 10, 0, kTravel);
    // One unit carries several marks at once, so the disorder, column, wall and ladder rows can
    // all use position 7.
    PutUnit(1, 1, "1.2.3", 500, 0, kTravel | UnitFlags::Disordered,
            UnitFlags2::OnWall | UnitFlags2::LadderReady);
  }
};

using SelectionQuestion = bool (Changes::*)(const UnitSelection&) const;
using HexQuestion = bool (Changes::*)(int, int) const;

}  // namespace

TEST_F(ChangesQueriesTest, SelectionQuestions) {
  PlaceMixedHex();
  // Only the foot at 2 charges. The leader is passed over in {1, 2}, but {1} alone is false since
  // no other unit is left to charge, and {2, 3} fails on the horse.
  At(1, 1, 2).flags |= UnitFlags::Charging;
  const struct {
    const char* name;
    SelectionQuestion question;
    // Counted from 1 at the top. An empty list has no common answer: the leader and ladder
    // questions give false, the tower and wall questions true.
    std::vector<int32_t> positions;
    bool expected;
  } cases[] = {
      {"leaders", &Changes::AreSelectedLeaders, {1}, true},
      {"leaders and foot", &Changes::AreSelectedLeaders, {1, 2}, false},
      {"no leaders selected", &Changes::AreSelectedLeaders, {}, false},
      {"artillery-like", &Changes::AreSelectedAllArtillery, {1, 4, 5, 6}, true},
      {"guns and foot", &Changes::AreSelectedAllArtillery, {4, 2}, false},
      {"charging", &Changes::AreSelectedCharging, {1, 2}, true},
      {"a leader alone never charges", &Changes::AreSelectedCharging, {1}, false},
      {"one not charging", &Changes::AreSelectedCharging, {2, 3}, false},
      {"disordered, leader ignored", &Changes::AreSelectedRoutedOrDisordered, {7, 1}, true},
      {"one formed", &Changes::AreSelectedRoutedOrDisordered, {7, 2}, false},
      {"in column", &Changes::AreSelectedInColumn, {1, 3, 7}, true},
      {"in line", &Changes::AreSelectedInColumn, {2}, false},
      {"tower, nothing selected", &Changes::AreSelectedInTower, {}, true},
      {"not in the tower", &Changes::AreSelectedInTower, {1}, false},
      {"wall, nothing selected", &Changes::AreSelectedOnWall, {}, true},
      {"on the wall", &Changes::AreSelectedOnWall, {7}, true},
      {"partly on the wall", &Changes::AreSelectedOnWall, {7, 2}, false},
      {"split by the wall", &Changes::IsSelectionSplitByWall, {7, 2}, true},
      {"all on the wall", &Changes::IsSelectionSplitByWall, {7}, false},
      {"ladders, nothing selected", &Changes::AnySelectedCarryingLadders, {}, false},
      {"ladder ready", &Changes::AnySelectedCarryingLadders, {7}, true},
      {"mounted", &Changes::AnySelectedMountedCavalry, {2, 3}, true},
      {"foot disordered", &Changes::AnySelectedInfantryDisordered, {7}, true},
      {"travelling or leaders", &Changes::AreSelectedTravellingInfantryOrLeaders, {1, 7}, true},
      {"travelling leader", &Changes::AreSelectedTravellingInfantryOrLineLeaders, {1, 7}, false},
      {"skirmishers, leader ignored", &Changes::AreSelectedSkirmishers, {1, 5}, true},
      {"no ship", &Changes::AnySelectedShip, {1, 2, 3, 4, 5, 6, 7}, false},
  };
  for (const auto& c : cases) {
    // The inner parentheses are required because a call binds tighter than ->*. The questions are
    // const, so every row sees the same stack.
    EXPECT_EQ((game.get()->*c.question)(Select(1, 1, c.positions)), c.expected) << c.name;
  }
}

TEST_F(ChangesQueriesTest, HexQuestions) {
  PlaceMixedHex();
  // These hexes stand beside the mixed one, and (2, 2) must stay empty because several rows use it
  // as the empty hex.
  PutUnit(0, 0, "1.1", 1, 0, kTravel);                                    // leaders only
  PutUnit(0, 1, "1.2.7", 4, 0, kTravel);                                  // limbered guns
  PutUnit(2, 0, "1.2.5", 200, 0, UnitFlags::SkirmisherPart | kTravel);    // skirmishers
  PutUnit(2, 0, "1.1", 1, 0, kTravel);
  PutUnit(3, 0, "1.2.2", 600, 0, UnitFlags::InBlock);                     // a block
  PutUnit(3, 0, "1.2.5", 200, 0, UnitFlags::SkirmisherPart | kTravel);
  PutUnit(3, 0, "1.2.7", 4);
  PutUnit(4, 0, "1.2.4", 300, 0, kTravel);                                // horse with guns
  PutUnit(4, 0, "1.2.7", 4, 0, kTravel);
  const struct {
    const char* name;
    HexQuestion question;
    // An empty hex answers false even to IsNoneOnWall, so "none" there still needs a unit to be
    // present. The hex (-1, -1) must give false without touching the grid.
    int column, row;
    bool expected;
  } cases[] = {
      {"leaders only", &Changes::IsLeadersOnlyHex, 0, 0, true},
      {"leaders only, empty hex", &Changes::IsLeadersOnlyHex, 2, 2, false},
      {"leaders only, off the map", &Changes::IsLeadersOnlyHex, -1, -1, false},
      {"mixed hex has mounted horse", &Changes::HasMountedCavalry, 1, 1, true},
      {"empty hex has none", &Changes::HasMountedCavalry, 2, 2, false},
      {"guns deployed", &Changes::HasDeployedArtillery, 1, 1, true},
      {"guns limbered", &Changes::HasDeployedArtillery, 0, 1, false},
      {"foot in line", &Changes::HasInfantryInLine, 1, 1, true},
      {"skirmishers and horse", &Changes::HasSkirmisherAndMountedCavalry, 1, 1, true},
      {"skirmishers and leaders", &Changes::IsSkirmisherOnlyHex, 2, 0, true},
      {"leaders are no skirmishers' hex", &Changes::IsSkirmisherOnlyHex, 0, 0, true},
      {"mixed hex", &Changes::IsSkirmisherOnlyHex, 1, 1, false},
      {"block with skirmishers and guns", &Changes::IsBlockWithSkirmishersOnly, 3, 0, true},
      {"block beside line", &Changes::IsBlockWithSkirmishersOnly, 1, 1, false},
      {"horse with guns", &Changes::IsMountedCavalryWithGunsOnly, 4, 0, true},
      {"horse with foot", &Changes::IsMountedCavalryWithGunsOnly, 1, 1, false},
      {"artillery stack", &Changes::IsArtilleryStack, 0, 1, true},
      {"none on the wall, empty hex", &Changes::IsNoneOnWall, 2, 2, false},
      {"one on the wall", &Changes::IsNoneOnWall, 1, 1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((game.get()->*c.question)(c.column, c.row), c.expected) << c.name;
  }
  // The hex holds only limbered guns of army 1. With 0 as the third argument the last one decides
  // the answer; with 1 it is false even when the last is true.
  EXPECT_TRUE(game->HasArtilleryOfNation(0, 1, 0, true));
  EXPECT_FALSE(game->HasArtilleryOfNation(0, 1, 0, false));
  EXPECT_FALSE(game->HasArtilleryOfNation(0, 1, 1, true));
  // Skirmishers do not hold a chateau on their own.
  game->Hex(2, 0).terrain = TerrainChateau;
  // The same stack gave true in the table above, so the terrain may change only after that loop
  // has run.
  EXPECT_FALSE(game->IsSkirmisherOnlyHex(2, 0));
}

TEST_F(ChangesQueriesTest, MountedEnemyCavalryThreatensAcrossOpenHexsides) {
  const struct {
    const char* name;
    std::vector<int> features;  // on the Up side of (2, 2)
    // The lancers belong to side 1. With side 0 to move they are the enemy; with side 1 to move
    // they are friends and threaten nobody.
    int32_t season, sideToMove;
    uint32_t lancerFlags;
    bool threatened;
  } cases[] = {
      {"open side", {}, 0, 0, kTravel, true},
      {"creek", {FeatureCreek}, 0, 0, kTravel, false},
      {"road over the creek", {FeatureCreek, FeatureRoad}, 0, 0, kTravel, true},
      {"frozen creek", {FeatureCreek}, kFrozenSeason, 0, kTravel, true},
      {"high side", {FeatureHigh}, 0, 0, kTravel, false},
      {"own cavalry", {}, 0, 1, kTravel, false},
      {"dismounted", {}, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    // A new map keeps the features and lancers of one row out of the next. Season and side are set
    // on the game, so each row assigns both.
    UseMap(5, 5);
    // Each feature holds the set of hexsides it lies on, so a creek and a road can share the Up
    // side, and the road then reopens it to cavalry.
    for (int feature : c.features) game->Hex(2, 2).features[feature] = D(D::Up);
    game->season = c.season;
    game->side = c.sideToMove;
    PutUnit(2, 1, "2.1", 300, 0, c.lancerFlags);
    // No unit stands on (2, 2): the answer comes from the hex, its neighbour and the side to move.
    EXPECT_EQ(game->IsThreatenedByCavalry(2, 2), c.threatened) << c.name;
  }
}

TEST_F(ChangesQueriesTest, UnitLookups) {
  // An extended line is at full strength with its other half beside it.
  PutUnit(1, 1, "1.2.2", 10, 0, UnitFlags::SkirmisherPart);
  PutUnit(1, 1, "1.2.2", 350, 0, UnitFlags::ExtendedLine);
  PutUnit(1, 2, "1.2.2", 250, 0, UnitFlags::ExtendedLine);
  // This node pointer is used to the end of the lookups, which works because later steps change
  // only (1, 2) and never the stack at (1, 1).
  const Forces::StackNode* line = game->UnitsAt(1, 1).Get(2);
  // The halves are added across the two hexes: 350 + 250 = 600 passes, while 350 + 240 = 590 below
  // does not.
  EXPECT_TRUE(game->IsAtFullStrength(line, 1, 1));
  At(1, 2, 1).strength = 240;
  EXPECT_FALSE(game->IsAtFullStrength(line, 1, 1));
  game->UnitsAt(1, 2).Clear();
  EXPECT_FALSE(game->IsAtFullStrength(line, 1, 1)) << "other half missing";

  // The detached part is no stand-in for its unit.
  EXPECT_EQ(game->FindUnitOfItem(ItemAt("1.2.2"), 1, 1), line);
  EXPECT_EQ(game->FindUnitOfItem(ItemAt("1.2.3"), 1, 1), nullptr);

  // The line facing comes from the first formed foot or horse.
  PutUnit(3, 3, "1.2.4", 300, 0, kTravel, 0, D::Down);
  // Horse in travel formation is not formed, so its Down facing is ignored and the result is an
  // invalid direction.
  EXPECT_FALSE(game->LineFacing(3, 3).IsValid());
  // The foot stands below the horse, so the search must go on past the first unit to find this
  // facing.
  PutUnit(3, 3, "1.2.3", 500, 0, 0, 0, D::UpLeft);
  EXPECT_EQ(game->LineFacing(3, 3), D(D::UpLeft));
}
