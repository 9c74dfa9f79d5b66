// Sums, counts and tests over the units of a hex or a selection.

#include <gtest/gtest.h>

#include <vector>

#include "CountTestSupport.h"

namespace {

// Checks sums, counts and yes-or-no questions over the units stacked on a hex, or over a chosen
// part of them. A test places units by their path in the order of battle, and Select then picks
// them by position, counted from one in the order they were placed, so reordering the PutUnit
// calls changes what a selection means. Traits, quality and weapons sit on the items the units
// refer to, so changing an item also changes units already on the map. Parameters, title, turn and
// computer mode are set on the game before the question is asked.
constexpr uint32_t kTravel = UnitFlags::TravelFormation;

class HexSelectionQueriesTest : public CountTest {
 protected:
  HexSelectionQueriesTest() {
    // Different weights for cavalry and guns let an expected total show which kinds were counted;
    // infantry weighs 1 and leaders 0.
    Table().SetValue(IntParameter::CavalryCounterWeight, 3);
    Table().SetValue(IntParameter::ArtilleryCounterWeight, 2);
  }
};

TEST_F(HexSelectionQueriesTest, CounterValuesByKindAndWall) {
  struct Case {
    const char* path;
    int expected;
  };
  const Case cases[] = {{"1.1", 0}, {"1.2.2", 1}, {"1.2.4", 3}, {"1.2.7", 2}, {"1.3", 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(game->CounterValue(Unit(c.path)), c.expected) << c.path;
  }

  PutUnit(1, 1, "1.2.2", 600);
  PutUnit(1, 1, "1.2.4", 300, 0, 0, UnitFlags2::OnWall);
  PutUnit(1, 1, "1.2.7", 4);
  // Ground and wall are summed apart: foot 1 plus guns 2 make 3 here, while the cavalry on the
  // wall makes the other 3. Selecting positions 1 and 2 splits the same way into 1 and 3.
  EXPECT_EQ(game->HexCounterValue(1, 1), 3);
  EXPECT_EQ(game->HexWallCounterValue(1, 1), 3);
  EXPECT_EQ(game->SelectionCounterValue(Select(1, 1, {1, 2})), 1);
  EXPECT_EQ(game->SelectionWallCounterValue(Select(1, 1, {1, 2})), 3);
}

TEST_F(HexSelectionQueriesTest, LeadersOnlyHexWeighsNothingAndHasNoSteadyUnits) {
  PutUnit(2, 2, "1.1", 1);
  PutUnit(2, 2, "1.2.1", 1);
  // The stack is not empty, so these zeros show that leaders are skipped and not that the hex was
  // found bare.
  EXPECT_EQ(game->HexCounterValue(2, 2), 0);
  EXPECT_EQ(game->CountSteadyUnits(2, 2), 0);
  EXPECT_EQ(game->CountNonLeaders(Select(2, 2, {1, 2})), 0);
  // Off the map nothing stands.
  EXPECT_EQ(game->HexCounterValue(-1, 40), 0);
}

TEST_F(HexSelectionQueriesTest, SteadyUnitsLeaveOutRoutedUncrewedAndSkirmishers) {
  PutUnit(1, 1, "1.2.2", 600);
  PutUnit(1, 1, "1.2.3", 500, 0, UnitFlags::Routed);
  PutUnit(1, 1, "1.2.7", 4, 0, UnitFlags::Uncrewed);
  PutUnit(1, 1, "1.2.5", 100, 0, UnitFlags::SkirmisherPart);
  PutUnit(1, 1, "1.2.4", 300, 0, UnitFlags::Disordered);
  PutUnit(1, 1, "1.1", 1);
  // The two are the foot and the disordered cavalry: disorder does not cost a unit its steadiness.
  // The routed, uncrewed and skirmishing units and the leader drop out.
  EXPECT_EQ(game->CountSteadyUnits(1, 1), 2);
  // Positions 1, 2 and 6 are the foot, the routed foot and the leader. Routed units count here,
  // unlike in the steady count.
  EXPECT_EQ(game->CountNonLeaders(Select(1, 1, {1, 2, 6})), 2);
  EXPECT_EQ(game->HexSkirmisherStrength(1, 1), 100);
}

TEST_F(HexSelectionQueriesTest, MapLabelRoundsEachUnitToItsLeadingDigit) {
  PutUnit(3, 3, "1.2.2", 7);
  PutUnit(3, 3, "1.2.3", 45);
  PutUnit(3, 3, "1.2.6", 380);
  PutUnit(3, 3, "1.2.4", 1234);
  PutUnit(3, 3, "1.2.7", 6);
  bool outLimbered = false;
  // Rounding goes down: 45 gives 40, 380 gives 300 and 1234 gives 1000. A unit below ten adds just
  // 1, so 7 does not show as 7. The guns are left out unless the last argument asks for them
  // instead.
  EXPECT_EQ(game->RoundedHexStrength(3, 3, outLimbered, false), 1 + 40 + 300 + 1000);

  EXPECT_EQ(game->RoundedHexStrength(3, 3, outLimbered, true), 6);
  EXPECT_FALSE(outLimbered);
  PutUnit(3, 3, "1.2.7", 3, 0, kTravel);
  // Guns in travel formation add nothing to the 6, but they raise the flag, so the caller can
  // still tell that they are there.
  EXPECT_EQ(game->RoundedHexStrength(3, 3, outLimbered, true), 6);
  EXPECT_TRUE(outLimbered);
}

TEST_F(HexSelectionQueriesTest, StrengthSums) {
  PutUnit(1, 1, "1.2.2", 100);
  PutUnit(1, 1, "1.2.4", 101);               // dismounted
  PutUnit(1, 1, "1.2.4", 200, 0, kTravel);   // mounted
  PutUnit(1, 1, "1.2.4", 50, 0, kTravel | UnitFlags::Disordered);
  PutUnit(1, 1, "1.2.7", 4);
  PutUnit(1, 1, "1.2.7", 2, 0, UnitFlags::Uncrewed);
  PutUnit(1, 1, "1.1", 1);
  // Infantry counts in full and dismounted cavalry at three quarters, rounded down: 100 plus 75 of
  // the 101. Mounted cavalry adds nothing.
  EXPECT_EQ(game->HexFootStrength(1, 1), 175);
  EXPECT_EQ(game->HexMountedCavalryStrength(1, 1, false), 200);
  // The last argument lets disordered cavalry in, which adds the 50.
  EXPECT_EQ(game->HexMountedCavalryStrength(1, 1, true), 250);
  EXPECT_EQ(game->HexStrengthOfKind(1, 1, true), 6);
  // Every foot and cavalry unit counts in full here, mounted or not: 100 + 101 + 200 + 50. The
  // line above counts guns instead, uncrewed ones included.
  EXPECT_EQ(game->HexStrengthOfKind(1, 1, false), 451);
  // Each crewed gun adds 50 men. The two uncrewed guns add none, though they were part of the 6
  // guns above.
  EXPECT_EQ(game->HexManpower(1, 1), 451 + 4 * 50);
  // Positions 1, 5 and 7 are the foot, the crewed guns and the leader, who adds nothing to 100 +
  // 4.
  EXPECT_EQ(game->SelectionStrength(Select(1, 1, {1, 5, 7})), 104);
}

TEST_F(HexSelectionQueriesTest, FiredStrengthWeighsGunsAndSkirmishersOnRequest) {
  Table().SetValue(IntParameter::ArtilleryFactor, 30);
  PutUnit(1, 1, "1.2.2", 600, 0, UnitFlags::HasFired);
  PutUnit(1, 1, "1.2.3", 500);
  PutUnit(1, 1, "1.2.7", 4, 0, UnitFlags::HasFired);
  PutUnit(1, 1, "1.2.5", 100, 0, UnitFlags::HasFired | UnitFlags::SkirmisherPart);
  // The 500 foot have not fired and stay out. Each gun weighs the 30 set above, and the 100
  // skirmishers join only when the last argument is true.
  EXPECT_EQ(game->FiredStrength(1, 1, false), 600 + 4 * 30);
  EXPECT_EQ(game->FiredStrength(1, 1, true), 600 + 4 * 30 + 100);
  // Units that may move after firing never count.
  UnitItemAt("1.2.2")->traitWord |= kMoveAfterFiring;
  EXPECT_EQ(game->FiredStrength(1, 1, false), 4 * 30);
}

TEST_F(HexSelectionQueriesTest, SumsSaturateInsteadOfOverflowing) {
  // Two such strengths already pass the range of a 32-bit sum, and manpower also multiplies the
  // guns by 50. Each total must stop at the maximum, as a wrapped one would turn negative.
  PutUnit(1, 1, "1.2.2", INT32_MAX);
  PutUnit(1, 1, "1.2.3", INT32_MAX);
  PutUnit(1, 1, "1.2.7", INT32_MAX);
  EXPECT_EQ(game->HexStrengthOfKind(1, 1, false), INT32_MAX);
  EXPECT_EQ(game->HexManpower(1, 1), INT32_MAX);
  EXPECT_EQ(game->HexFootStrength(1, 1), INT32_MAX);
}

TEST_F(HexSelectionQueriesTest, StackingPointsCountTheHolderByLevel) {
  PutUnit(1, 1, "1.2.2", 600);
  PutUnit(1, 1, "1.2.3", 500, 0, 0, UnitFlags2::OnWall);
  PutUnit(1, 1, "1.2.6", 400, 0, 0, UnitFlags2::InSiegeTower);
  // The expected values come from WeightedStrength itself, so this checks which units are included
  // and not how each one is weighed.
  const int foot = game->WeightedStrength(At(1, 1, 1));
  const int wall = game->WeightedStrength(At(1, 1, 2));
  // The hex total leaves out both the unit on the wall and the one in the siege tower. The
  // selection total below leaves out only the one on the wall, so the two differ for the same
  // three units.
  EXPECT_EQ(game->HexStackingPoints(1, 1), foot);
  EXPECT_EQ(game->HexWallStackingPoints(1, 1), wall);
  EXPECT_EQ(game->SelectionStackingPoints(Select(1, 1, {1, 2, 3})),
            foot + game->WeightedStrength(At(1, 1, 3)));
  EXPECT_EQ(game->SelectionWallStackingPoints(Select(1, 1, {1, 2})), wall);
}

TEST_F(HexSelectionQueriesTest, ShipTestsNeedUnitsOnTheHex) {
  // An empty selection must answer false; a plain test that all selected units are ships would be
  // true for no units.
  EXPECT_FALSE(game->AreSelectedShips(Select(1, 1, {})));
  EXPECT_FALSE(game->AreSelectedNormalShips(Select(1, 1, {})));
  EXPECT_FALSE(game->AreSelectedShallowShips(Select(1, 1, {})));
  PutUnit(1, 1, "1.2.2", 600);
  EXPECT_FALSE(game->AreSelectedShips(Select(1, 1, {1})));
  EXPECT_FALSE(game->HexHasShip(1, 1));
  EXPECT_EQ(game->CountShips(1, 1), 0);
  EXPECT_EQ(game->CountSelectedShips(Select(1, 1, {1})), 0);
}

TEST_F(HexSelectionQueriesTest, WaterborneNeedsAfloatMarchingNonLeaders) {
  struct Case {
    const char* path;
    uint32_t flags;
    bool expected;
  };
  // Both flags are needed, since either one alone fails, and a leader fails even with both.
  const Case cases[] = {
      {"1.2.2", UnitFlags::Afloat | kTravel, true},
      {"1.2.2", UnitFlags::Afloat, false},
      {"1.2.2", kTravel, false},
      {"1.1", UnitFlags::Afloat | kTravel, false},
  };
  for (const Case& c : cases) {
    MapUnit unit = Unit(c.path);
    unit.flags = c.flags;
    EXPECT_EQ(Count::IsWaterborne(unit), c.expected) << c.path << " " << c.flags;
  }
}

TEST_F(HexSelectionQueriesTest, LineAndColumnUnits) {
  struct Case {
    const char* path;
    uint32_t flags;
    bool line;
    bool lineNotBlock;
    bool infantryColumn;
  };
  // Infantry and cavalry count as line when neither travelling nor routed; guns and leaders do
  // not. The second argument of IsLineUnit also shuts out a block. A column needs travel
  // formation, and being routed or a skirmisher part spoils it.
  const Case cases[] = {
      {"1.2.2", 0, true, true, false},
      {"1.2.2", UnitFlags::InBlock, true, false, false},
      {"1.2.2", kTravel, false, false, true},
      {"1.2.2", kTravel | UnitFlags::Routed, false, false, false},
      {"1.2.2", kTravel | UnitFlags::SkirmisherPart, false, false, false},
      {"1.2.4", 0, true, true, false},
      {"1.2.4", UnitFlags::Routed, false, false, false},
      {"1.2.7", 0, false, false, false},
      {"1.1", 0, false, false, false},
  };
  for (const Case& c : cases) {
    MapUnit unit = Unit(c.path);
    // Replaces the flags instead of adding to them, because cavalry starts mounted and could not
    // otherwise be tried in line.
    unit.flags = c.flags;
    EXPECT_EQ(Count::IsLineUnit(unit, false), c.line) << c.path << " " << c.flags;
    EXPECT_EQ(Count::IsLineUnit(unit, true), c.lineNotBlock) << c.path << " " << c.flags;
    EXPECT_EQ(Count::IsInfantryInColumn(unit), c.infantryColumn) << c.path << " " << c.flags;
  }
}

TEST_F(HexSelectionQueriesTest, SelectionOfLineUnits) {
  PutUnit(1, 1, "1.1", 1);
  PutUnit(1, 1, "1.2.2", 600);
  PutUnit(1, 1, "1.2.3", 500);
  PutUnit(1, 1, "1.2.7", 4);
  EXPECT_TRUE(game->AreSelectedLeadersOrLine(Select(1, 1, {1, 2})));
  EXPECT_FALSE(game->AreSelectedLeadersOrLine(Select(1, 1, {2, 4})));
  EXPECT_FALSE(game->AreSelectedLeadersOrLine(Select(1, 1, {})));
  EXPECT_TRUE(game->LeavesLineUnitBehind(Select(1, 1, {2})));
  EXPECT_FALSE(game->LeavesLineUnitBehind(Select(1, 1, {2, 3})));
  // Both line units stay on the hex, yet the answer is false because the leader and guns selected
  // include no line unit. The question is whether a line unit goes while another stays.
  EXPECT_FALSE(game->LeavesLineUnitBehind(Select(1, 1, {1, 4})));
}

TEST_F(HexSelectionQueriesTest, SelectionNationIsThatOfTheSideToMove) {
  PutUnit(1, 1, "2.1", 300);
  PutUnit(1, 1, "1.2.2", 600);
  game->side = 0;
  // The first selected unit belongs to the other side and is passed over, so the order of
  // selection does not decide. When no selected unit belongs to the side to move, the answer is
  // -1.
  EXPECT_EQ(game->SelectionNation(Select(1, 1, {1, 2})), ItemAt("1.2.2")->nation);
  EXPECT_EQ(game->SelectionNation(Select(1, 1, {1})), -1);
  game->side = 1;
  EXPECT_EQ(game->SelectionNation(Select(1, 1, {2, 1})), ItemAt("2.1")->nation);
}

TEST_F(HexSelectionQueriesTest, LossFlaggedUnitWithinOrganisation) {
  PutUnit(1, 1, "1.2.2", 600);
  EXPECT_FALSE(game->FindLossFlaggedUnit(1, 1, nullptr));
  PutUnit(1, 1, "1.3", 10, 0, UnitFlags::Acted);
  // A null organisation accepts any unit. The flagged unit 1.3 belongs to 1 but not to 1.2, so the
  // narrower search below finds nothing.
  EXPECT_TRUE(game->FindLossFlaggedUnit(1, 1, nullptr));
  EXPECT_TRUE(game->FindLossFlaggedUnit(1, 1, ItemAt("1")));
  EXPECT_FALSE(game->FindLossFlaggedUnit(1, 1, ItemAt("1.2")));
}

TEST_F(HexSelectionQueriesTest, SiegeMarksCountOnlyUnderTheSiegeRules) {
  UnitItemAt("1.2.2")->traitBytes |= kSapper;
  PutUnit(1, 1, "1.2.2", 600, 0, 0, UnitFlags2::LadderReady);
  const UnitSelection all = Select(1, 1, {1});
  // The marks are already set, so these answers are false because of the title alone. After the
  // switch the same units and the same selection answer true.
  EXPECT_FALSE(game->HexHasLadderReady(1, 1));
  EXPECT_FALSE(game->SelectionHasLadderReady(all));
  EXPECT_FALSE(game->HexHasSapper(1, 1));
  EXPECT_FALSE(game->SelectionHasSapper(all));

  UseTitle("ctr");  // a siege title
  EXPECT_TRUE(game->HexHasLadderReady(1, 1));
  EXPECT_TRUE(game->SelectionHasLadderReady(all));
  EXPECT_TRUE(game->HexHasSapper(1, 1));
  EXPECT_TRUE(game->SelectionHasSapper(all));
}

TEST_F(HexSelectionQueriesTest, SiegeWeaponLetters) {
  Weapon tower;
  tower.typeLetter = 'P';
  Weapon letterN;
  letterN.typeLetter = 'N';
  UnitItemAt("1.2.7")->weapon = &tower;
  UnitItemAt("1.2.2")->weapon = &letterN;
  PutUnit(1, 1, "1.2.7", 1, 0, 0, UnitFlags2::SiegeTowerOccupied);
  PutUnit(1, 1, "1.2.2", 600);
  EXPECT_FALSE(game->HexHasLetterNWeapon(1, 1));
  // Neither the weapon's letter nor the occupied flag counts before the siege title is loaded.
  EXPECT_FALSE(game->SelectionHasSiegeTower(Select(1, 1, {1})));

  UseTitle("ctr");
  EXPECT_TRUE(game->HexHasLetterNWeapon(1, 1));
  EXPECT_TRUE(game->SelectionHasLetterNWeapon(Select(1, 1, {2})));
  EXPECT_FALSE(game->SelectionHasLetterNWeapon(Select(1, 1, {1})));
  EXPECT_FALSE(game->SelectionHasLetterVWeapon(Select(1, 1, {1, 2})));
  EXPECT_TRUE(game->SelectionHasSiegeTower(Select(1, 1, {1})));
  EXPECT_TRUE(game->SelectionHasMannedSiegeTower(Select(1, 1, {1})));
  // Clearing the flag leaves the weapon in place: the unit is still a siege tower, but no longer a
  // manned one.
  At(1, 1, 1).flags2 = 0;
  EXPECT_FALSE(game->SelectionHasMannedSiegeTower(Select(1, 1, {1})));
}

TEST_F(HexSelectionQueriesTest, OrganisationLevelAndParentItem) {
  PutUnit(1, 1, "1.2.2", 600);
  const int brigade = ItemAt("1.2")->Kind();
  ASSERT_GT(brigade, ItemAt("1")->Kind());
  EXPECT_TRUE(game->HexHasOrgLevel(1, 1, brigade, false));
  // Smaller numbers are higher levels, as the assertion above makes sure. With false the level
  // must match exactly; with true it is a limit that the unit's organisation may not exceed, so
  // brigade and brigade + 1 pass while brigade - 1 fails.
  EXPECT_FALSE(game->HexHasOrgLevel(1, 1, brigade - 1, false));
  EXPECT_FALSE(game->HexHasOrgLevel(1, 1, brigade - 1, true));
  EXPECT_TRUE(game->HexHasOrgLevel(1, 1, brigade, true));
  EXPECT_TRUE(game->HexHasOrgLevel(1, 1, brigade + 1, true));
  EXPECT_FALSE(game->HexHasOrgLevel(5, 5, 4, true));

  const MapUnit skirmisher = Unit("1.2.3", D::Up, UnitFlags::SkirmisherPart);
  PutUnit(2, 2, "1.2.3", 100, 0, UnitFlags::SkirmisherPart);
  EXPECT_FALSE(game->HexHoldsItemOf(2, 2, skirmisher)) << "a skirmisher is not its own parent";
  // Zero is also the answer when no parent is found, so it does not prove that the parent shares
  // the hex. Once the parent stands at (5, 2), the distance from column 2 is 3.
  EXPECT_EQ(game->DistanceToParentUnit(skirmisher, 2, 2), 0);
  PutUnit(5, 2, "1.2.3", 400);
  EXPECT_TRUE(game->HexHoldsItemOf(5, 2, skirmisher));
  EXPECT_EQ(game->DistanceToParentUnit(skirmisher, 2, 2), 3);
}

TEST_F(HexSelectionQueriesTest, DetachedSkirmishersStayNearTheirParent) {
  PutUnit(6, 2, "1.2.3", 400);
  const MapUnit skirmisher = Unit("1.2.3", D::Up, UnitFlags::SkirmisherPart);
  struct Case {
    int column;
    bool expected;
  };
  // The parent stands in column 6, so column 3 is at the limit of three hexes and column 2 is one
  // too far.
  const Case cases[] = {{3, true}, {2, false}, {6, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(game->IsSkirmisherNearParent(skirmisher, c.column, 2), c.expected) << c.column;
    EXPECT_EQ(game->IsValidDetachedPosition(skirmisher, c.column, 2), c.expected) << c.column;
  }
  // Light troops, guards and born skirmishers range freely, irregulars do
  // not; a unit that is no skirmisher always passes.
  struct Trait {
    uint32_t bits;
    bool free;
  };
  for (const Trait& t : {Trait{kLight, true}, Trait{kGuard, true}, Trait{kSkirmisher, true},
                         Trait{kIrregular, false}}) {
    // The old traits are put back after each pass; otherwise a freeing trait would still be set
    // when the irregular case runs. Column 0 is six hexes away, well past the limit.
    const uint32_t saved = UnitItemAt("1.2.3")->traitBytes;
    UnitItemAt("1.2.3")->traitBytes |= t.bits;
    EXPECT_EQ(game->IsSkirmisherNearParent(skirmisher, 0, 2), t.free) << t.bits;
    UnitItemAt("1.2.3")->traitBytes = saved;
  }
  EXPECT_TRUE(game->IsSkirmisherNearParent(Unit("1.2.2"), 0, 2));
}

TEST_F(HexSelectionQueriesTest, MountedCavalryMayNotStandInRoughTerrain) {
  SetTerrain(1, 1, TerrainForest);
  EXPECT_FALSE(game->IsValidDetachedPosition(Unit("1.2.4", D::Up, kTravel), 1, 1));
  MapUnit dismounted = Unit("1.2.4");
  dismounted.flags = 0;  // horse starts mounted
  EXPECT_TRUE(game->IsValidDetachedPosition(dismounted, 1, 1));
  EXPECT_TRUE(game->IsValidDetachedPosition(Unit("1.2.2"), 1, 1));
  EXPECT_TRUE(game->IsValidDetachedPosition(Unit("1.2.4", D::Up, kTravel), 2, 2));
}

TEST_F(HexSelectionQueriesTest, SpottedGunsAndTheirAmmunition) {
  const Item* guns = ItemAt("1.2.7");
  PutUnit(1, 1, "1.2.7", 4);
  PutUnit(1, 1, "1.2.7", 5, 0, kTravel);
  PutUnit(1, 1, "1.2.7", 6, 0, UnitFlags::Uncrewed);
  PutUnit(1, 1, "1.2.7", 7, 0, 0, UnitFlags2::ColumnOfMarch);
  PutUnit(2, 2, "1.2.7", 8);  // not spotted
  // The map belongs to side 1, the opponent of the guns' side. A value of 1 marks the hex as
  // spotted, while the 2 given to the other hex does not count.
  game->spotting[1].At(1, 1) = 1;
  game->spotting[1].At(2, 2) = 2;
  // Only the first 4 guns count: the 5 are in travel formation, the 6 have no crew, the 7 are in
  // march column and the 8 stand unspotted.
  EXPECT_EQ(game->SpottedArtilleryStrength(guns), 4);
  EXPECT_EQ(game->SpottedArtilleryStrength(nullptr), 0);

  // A computer side counts only the guns that reach the enemy's threat.
  game->sides[0].aiMode = 1;
  game->enemyThreat.Set(1, 1, 1000);
  EXPECT_EQ(game->SpottedArtilleryStrength(guns), 0);
  game->enemyThreat.Set(1, 1, 0);
  EXPECT_EQ(game->SpottedArtilleryStrength(guns), 4);

  // Turns 3 to 10 need 8 rounds a gun.
  game->turn = 3;
  game->lastTurn = 10;
  struct Case {
    int32_t ammo;
    bool expected;
  };
  // Eight turns for the 4 spotted guns take 4 x 8 = 32 rounds, so 31 is one short.
  for (const Case c : {Case{32, true}, Case{31, false}}) {
    game->artilleryAmmo[static_cast<std::size_t>(guns->nation)] = c.ammo;
    EXPECT_EQ(game->HasAmmoForRemainingTurns(guns), c.expected) << c.ammo;
  }
  // With no gun spotted the whole pool counts.
  game->spotting[1].At(1, 1) = 0;
  // Eight rounds now pass for the same eight turns, where the four spotted guns would have needed
  // 32.
  game->artilleryAmmo[static_cast<std::size_t>(guns->nation)] = 8;
  EXPECT_TRUE(game->HasAmmoForRemainingTurns(guns));
}

TEST_F(HexSelectionQueriesTest, ComputerOpponentFireGroups) {
  Table().SetValue(IntParameter::TwoLineInfantry, 400);
  Table().SetValue(IntParameter::ExtendedLineArtillery, 3);
  MapUnit foot = Unit("1.2.2");
  foot.strength = 600;
  EXPECT_EQ(game->AiFireGroups(foot), 1) << "a person's side";

  game->sides[0].aiMode = 1;
  EXPECT_EQ(game->AiFireGroups(foot), 8);
  foot.strength = 30;
  EXPECT_EQ(game->AiFireGroups(foot), 1);

  foot.strength = 600;
  foot.flags |= UnitFlags::Detached;
  EXPECT_EQ(game->AiFireGroups(foot), 8);
  // Being detached leaves the 8 groups alone; with this optional rule also set, the answer falls
  // to 1.
  game->SetOptionalRules(0x100000);
  EXPECT_EQ(game->AiFireGroups(foot), 1);

  MapUnit guns = Unit("1.2.7");
  guns.strength = 4;
  game->turn = 1;
  game->lastTurn = 5;
  game->artilleryAmmo[static_cast<std::size_t>(guns.item->nation)] = 0;
  // Turns 1 to 5 are five turns. An empty pool gives 3 groups, while 5 rounds give 1.
  EXPECT_EQ(game->AiFireGroups(guns), 3);
  game->artilleryAmmo[static_cast<std::size_t>(guns.item->nation)] = 5;
  EXPECT_EQ(game->AiFireGroups(guns), 1);
}

TEST_F(HexSelectionQueriesTest, CommandersLendTheirQualityToARallyingUnit) {
  UnitItemAt("1.2.2")->quality = 4;
  static_cast<Leader*>(ItemAt("1.2.1"))->leadership = 3;  // brigade: not below own
  static_cast<Leader*>(ItemAt("1.1"))->leadership = 6;    // army
  MapUnit& foot = PutUnit(3, 3, "1.2.2", 600);
  EXPECT_EQ(game->OrganisationQuality(foot, 3, 3), 4);

  // A brigade leader next door lends nothing; the army's marshal does.
  PutUnit(4, 3, "1.2.1", 1);
  // Had the brigade leader counted from next door, his weaker rating would have added one and made
  // this 5.
  EXPECT_EQ(game->OrganisationQuality(foot, 3, 3), 4);
  PutUnit(4, 3, "1.1", 1);
  EXPECT_EQ(game->OrganisationQuality(foot, 3, 3), 6);

  // A weaker commander adds one, but only to the unit's own rating.
  PutUnit(3, 3, "1.2.1", 1);
  // The unit takes the best single offer: the brigade leader now makes its own 4 a 5, but the
  // marshal's 6 is higher, and the extra point is not added to that.
  EXPECT_EQ(game->OrganisationQuality(foot, 3, 3), 6);
  static_cast<Leader*>(ItemAt("1.1"))->leadership = 2;
  // Both commanders are now weaker than the unit, yet together they add one point, not two.
  EXPECT_EQ(game->OrganisationQuality(foot, 3, 3), 5);

  // Only neighbours the unit's side holds lend.
  static_cast<Leader*>(ItemAt("1.1"))->leadership = 6;
  game->UnitsAt(4, 3).Clear();
  PutUnit(4, 3, "2.1", 300);
  PutUnit(4, 3, "1.1", 1);
  // The marshal is back at 6 but stands in a hex the enemy holds, so what remains is the 5 from
  // the brigade leader in the unit's own hex.
  EXPECT_EQ(game->OrganisationQuality(foot, 3, 3), 5);

  // At night only the own hex counts, at half rounded up.
  PutUnit(3, 3, "1.1", 1);
  game->hour = 0;
  ASSERT_TRUE(game->IsNight());
  // The marshal now stands in the same hex, so his 6 counts and is halved to 3.
  EXPECT_EQ(game->OrganisationQuality(foot, 3, 3), 3);
  UnitItemAt("1.2.2")->quality = 0;
  // Clearing the hex removes the unit that foot refers to, so foot must not be used after this. It
  // also removes both leaders, so nothing lifts the quality of 0.
  game->UnitsAt(3, 3).Clear();
  MapUnit& untried = PutUnit(3, 3, "1.2.2", 600);
  EXPECT_EQ(game->OrganisationQuality(untried, 3, 3), 1) << "never below 1";
}

TEST_F(HexSelectionQueriesTest, FortObjectivesAndAssaults) {
  const int nation = ItemAt("1.2.2")->nation;
  // The direction runs from the gate's hex to the approach hex below it, the side from which the
  // assaults come.
  const D towardsApproach = D::FromAdjacent(3, 3, 3, 4);
  game->fortGates.At(3, 3) = FortRecord{towardsApproach, towardsApproach, 100};
  Objective& objective = game->objectives.At(3, 3);
  objective.owner = nation;
  objective.sideValues[0] = 5;
  EXPECT_TRUE(game->IsFortObjectiveOwnedBy(3, 3, 0));
  EXPECT_FALSE(game->IsFortObjectiveOwnedBy(3, 3, 1));
  EXPECT_FALSE(game->IsFortObjectiveOwnedBy(2, 2, 0)) << "no gate";

  game->side = 0;
  EXPECT_TRUE(game->CanAssaultFortHex(3, 4, 3, 3));
  EXPECT_FALSE(game->CanAssaultFortHex(3, 3, 3, 4)) << "no structure to assault";
  game->side = 1;
  EXPECT_FALSE(game->CanAssaultFortHex(3, 4, 3, 3));

  // A tower facing the attacker may be assaulted; not from a wall.
  game->fortTowers.At(3, 3) = FortRecord{towardsApproach, towardsApproach, 100};
  // The side to move is still 1, for which the gate alone gave false, so the tower is what changes
  // the answer.
  EXPECT_TRUE(game->CanAssaultFortHex(3, 4, 3, 3));
  game->fortWalls.At(3, 4) = FortRecord{towardsApproach.Opposite(), towardsApproach, 100};
  EXPECT_FALSE(game->CanAssaultFortHex(3, 4, 3, 3));

  // Worthless or fallen gates hold no owned objective.
  objective.sideValues[0] = 0;
  EXPECT_FALSE(game->IsFortObjectiveOwnedBy(3, 3, 0));
  // The value is restored so that the fallen gate is the sole reason for the last answer.
  objective.sideValues[0] = 5;
  game->fortGates.At(3, 3).strength = 0;
  EXPECT_FALSE(game->IsFortObjectiveOwnedBy(3, 3, 0));
}

TEST_F(HexSelectionQueriesTest, FireRangeOfAHex) {
  Load shot, melee;
  shot.maxRange = 150;
  melee.maxRange = 0;
  Weapon weapon;
  weapon.loads[0] = &shot;
  weapon.loads[1] = &melee;
  UnitItemAt("1.2.6")->weapon = &weapon;

  PutUnit(2, 2, "1.1", 1);
  EXPECT_FALSE(game->HexHasFireRange(2, 2));
  // The two questions are not opposites: with only leaders present both are false, so one cannot
  // be had by negating the other.
  EXPECT_FALSE(game->HexLacksFireRange(2, 2)) << "leaders have no range question";
  MapUnit& pikes = PutUnit(2, 2, "1.2.6", 300);
  // The load index picks which of the weapon's loads is in use, here the one without range.
  pikes.loadIndex = 1;
  EXPECT_FALSE(game->HexHasFireRange(2, 2));
  EXPECT_TRUE(game->HexLacksFireRange(2, 2));
  PutUnit(2, 2, "1.2.6", 300).loadIndex = 0;
  // One unit with range settles it for the hex, even though the first unit still has none.
  EXPECT_TRUE(game->HexHasFireRange(2, 2));
  EXPECT_FALSE(game->HexLacksFireRange(2, 2));
}

TEST_F(HexSelectionQueriesTest, ShipsOfEitherDraught) {
  const int nation = ItemAt("1.2.2")->nation;
  ShipType ship(nation, nullptr);
  ShallowShipType boat(nation, nullptr);
  Put(1, 1, MapUnit(&ship));
  Put(1, 1, MapUnit(&boat));
  PutUnit(1, 1, "1.2.2", 600);
  EXPECT_EQ(game->CountShips(1, 1), 2);
  EXPECT_TRUE(game->HexHasShip(1, 1));
  EXPECT_TRUE(game->HexHasShallowShip(1, 1));
  // A ship counts without the test setting a flag on it, unlike the land units, which must be
  // afloat and in travel formation.
  EXPECT_TRUE(Count::IsWaterborne(MapUnit(&ship)));

  struct Case {
    std::vector<int32_t> positions;
    bool normal;
    bool shallow;
    bool either;
    int count;
  };
  // Positions 1, 2 and 3 are the ship, the shallow ship and the foot. The kind tests need every
  // selected unit to match, so a mixed pair passes only the test for either kind, and one land
  // unit fails all three. The count still finds the ship beside the foot.
  const Case cases[] = {
      {{1}, true, false, true, 1},
      {{2}, false, true, true, 1},
      {{1, 2}, false, false, true, 2},
      {{1, 3}, false, false, false, 1},
  };
  for (const Case& c : cases) {
    const UnitSelection selection = Select(1, 1, c.positions);
    EXPECT_EQ(game->AreSelectedNormalShips(selection), c.normal) << c.positions.size();
    EXPECT_EQ(game->AreSelectedShallowShips(selection), c.shallow) << c.positions.size();
    EXPECT_EQ(game->AreSelectedShips(selection), c.either) << c.positions.size();
    EXPECT_EQ(game->CountSelectedShips(selection), c.count) << c.positions.size();
  }
  game->UnitsAt(1, 1).Clear();  // the ship items die with this test
}

}  // namespace
