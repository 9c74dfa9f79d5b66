/*
 * Checks the bookkeeping behind the side totals: losses enter through AddLosses, pile up per loss
 * class and side, and GetSideTotals turns them into points. Leader casualties, artillery
 * ammunition, organisation strength and the selected AI script are checked beside them. The tests
 * share the game object of the base fixture, usually fill its tables directly, run one step and
 * read the tables back. Order matters where a later step builds on an earlier one, as in the
 * ammunition and organisation tests.
 */
#include <gtest/gtest.h>

#include "Units/OrderOfBattle/LeafItems.h"
#include "src/Units/TurnStepsTestSupport.h"

namespace {

class SideTotalsTest : public TurnStepsTest {
 protected:
  int32_t Lost(LossClass lossClass, int side) const { return game->losses[lossClass][side]; }
  int32_t Points(LossClass lossClass, int side) const {
    return game->lossPoints[lossClass][side];
  }

  // The extra flags go onto the record's own unit, so the leader's item is untouched. The hex is a
  // real one by default, because a record without a hex is left out of the side totals.
  CasualtyRecord<MapUnit> Casualty(const char* leader, int32_t kind, uint32_t flags = 0) const {
    CasualtyRecord<MapUnit> record;
    record.unit = UnitOf(leader);
    record.unit.flags |= flags;
    record.hex = HexCoor(2, 2);
    record.kind = kind;
    return record;
  }
};

// Each class books men and victory points on its own line and marks the
// loss grid the map shows for it; the nation's loss grows at the hex.
TEST_F(SideTotalsTest, LossesAreBookedByClassSideAndHex) {
  struct Case {
    const char* item;
    bool firstMark, secondMark;
    LossClass lossClass;
    int side;
    int32_t victoryPoints;
    bool gunMark, cavalryMark, supplyMark;
  };
  // The two marks passed in choose the grid: a battery or train with only the second mark set
  // shows its own kind, with only the first it shows as cavalry. Infantry marks no grid even with
  // both set.
  const Case cases[] = {
      {"Reyes's Musketeers", true, true, kInfantryLoss, 0, 4, false, false, false},
      {"Sorel's Cuirassiers", false, false, kCavalryLoss, 1, 5, false, true, false},
      {"Heavy Battery", true, false, kArtilleryLoss, 0, 6, false, true, false},
      {"Heavy Battery", false, true, kArtilleryLoss, 0, 6, true, false, false},
      {"Train Wagons", false, true, kSupplyLoss, 0, 5, false, false, true},
      {"Train Wagons", true, false, kSupplyLoss, 0, 5, false, true, false},
  };
  for (const Case& c : cases) {
    // Every case starts from cleared tables. Heavy Battery comes twice, and 10 men left over from
    // its first case would make the second read 20.
    UseMap(8, 8);
    game->Reset();
    const Item* item = Named(c.item);
    game->AddLosses(item, 3, 4, 10, c.firstMark, c.secondMark, true);
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Lost(c.lossClass, c.side), 10);
    EXPECT_EQ(Points(c.lossClass, c.side), 10 * c.victoryPoints);
    EXPECT_EQ(Lost(c.lossClass, 1 - c.side), 0);
    EXPECT_EQ(game->GetHexGridValue(3, 4, item->nation), 10);
    EXPECT_EQ(game->HasGunLossMark(3, 4), c.gunMark);
    EXPECT_EQ(game->HasCavalryLossMark(3, 4), c.cavalryMark);
    EXPECT_EQ(game->HasSupplyLossMark(3, 4), c.supplyMark);
  }
}

TEST_F(SideTotalsTest, ShipsCountOnlyWhenAskedAndNothingBooksWithoutAnAmount) {
  ShipType ship(2, nullptr);
  ship.victoryPoints = 7;
  game->AddLosses(&ship, 3, 4, 40, true, true, false);
  game->AddLosses(Named("Reyes's Musketeers"), 3, 4, 0, true, true, true);
  game->AddLosses(Named("Reyes's Musketeers"), 3, 4, -5, true, true, true);
  EXPECT_EQ(Lost(kShipLoss, 1), 0);
  EXPECT_EQ(Lost(kInfantryLoss, 0), 0);
  EXPECT_FALSE(game->HasLossesAtHex(3, 4));

  // A ship books as one loss whatever the amount: 40 gives 1 ship and its 7 points once, and
  // nothing is written at the hex.
  game->AddLosses(&ship, 3, 4, 40, false, false, true);
  EXPECT_EQ(Lost(kShipLoss, 1), 1);
  EXPECT_EQ(Points(kShipLoss, 1), 7);
  EXPECT_FALSE(game->HasLossesAtHex(3, 4));

  // Without a valid hex the side's total still grows; only the entry on the map has nowhere to go.
  game->AddLosses(Named("Bray's Lancers"), -1, -1, 20, true, true, true);
  EXPECT_EQ(Lost(kCavalryLoss, 0), 20);
  game->AddNationLoss(5, 9, 9, 0);  // off the map
  game->AddNationLoss(5, 1, 1, 17);  // no grid for that nation
}

TEST_F(SideTotalsTest, SideTotalsDivideThePointsAndAddCapturedGunsAndLeaders) {
  // The raw points are chosen to leave remainders. The expected values fit division by 25 for
  // infantry (1210 / 25 = 48.4, kept as 48) and cavalry (74 gives 2), and by 10 for supply (59
  // gives 5). Artillery and ships pass through undivided.
  game->losses[kInfantryLoss][0] = 300;
  game->lossPoints[kInfantryLoss][0] = 1210;
  game->lossPoints[kCavalryLoss][1] = 74;
  game->lossPoints[kArtilleryLoss][1] = 36;
  game->lossPoints[kSupplyLoss][0] = 59;
  game->lossPoints[kShipLoss][1] = 7;
  game->victoryLevels = {-20, 0, 10, 40};
  game->casualties.Append(Casualty("Marshal Edric Vane", 2));
  game->casualties.Append(Casualty("General Anselme Corbeau", 0));
  CasualtyRecord<MapUnit> offMap = Casualty("Baron Luc Ferrand", 0);
  offMap.hex = HexCoor();
  game->casualties.Append(offMap);

  SideTotals totals;
  // Captured guns are an input: the caller fills them in and GetSideTotals must leave them as they
  // are.
  totals.capturedGuns = {1, 2};
  game->GetSideTotals(totals);
  EXPECT_EQ(totals.infantryLost, (SideTotals::PerSide{300, 0}));
  EXPECT_EQ(totals.infantryPoints, (SideTotals::PerSide{48, 0}));
  EXPECT_EQ(totals.cavalryPoints, (SideTotals::PerSide{0, 2}));
  EXPECT_EQ(totals.artilleryPoints, (SideTotals::PerSide{0, 36}));
  EXPECT_EQ(totals.supplyPoints, (SideTotals::PerSide{5, 0}));
  EXPECT_EQ(totals.shipPoints, (SideTotals::PerSide{0, 7}));
  EXPECT_EQ(totals.capturedGuns, (SideTotals::PerSide{1, 2}));
  EXPECT_EQ(totals.leaderCasualties, (SideTotals::PerSide{0, 0}));

  // Leaders count only with this rule bit set. Of the three records two are counted, worth 28 and
  // 5; the one with the default hex is skipped.
  game->optionalRules = 0x2;
  game->GetSideTotals(totals);
  EXPECT_EQ(totals.leaderCasualties, (SideTotals::PerSide{1, 1}));
  EXPECT_EQ(totals.leaderCasualtyValue, (SideTotals::PerSide{28, 5}));
}

// With Major Victory 40 and Major Defeat -20 the span adds 4 to four times
// strength plus leadership, scaled by level, command and kind.
TEST_F(SideTotalsTest, LeaderCasualtyValues) {
  game->victoryLevels = {-20, 0, 10, 40};
  // The cast is unchecked, so the name must belong to a leader. The strength is set on the item
  // itself, so both Reyes cases below use it.
  static_cast<Leader*>(Named("Colonel Amund Reyes"))->strength = 2;
  struct Case {
    const char* leader;
    int32_t kind;
    uint32_t flags;
    int32_t expected;
  };
  // Fractions are cut off, not rounded: 1.5 gives 1. The placeholder case works out at 0.375 yet
  // expects 1, so a casualty is worth at least one point.
  const Case cases[] = {
      {"Colonel Amund Reyes", 0, 0, 1},           // 24 x 0.0625 x 0.75 = 1.125
      {"Marshal Edric Vane", 2, 0, 28},           // an army commander counts whole
      {"General Anselme Corbeau", 0, 0, 5},       // 28 x 0.25 x 0.75 = 5.25
      {"Baron Osric Tull", 1, 0, 1},              // 24 x 0.125 x 0.5 = 1.5
      {"Quartermaster Ilse Brandt", 3, 0, 10},    // no commander: 20 x 0.5
      {"Colonel Amund Reyes", 2, UnitFlags::PlaceholderLeader, 1},  // 12 x 0.0625 x 0.5
      {"Colonel Sten Ahlgren", 2, 0, 1},          // 20 x 0.0625 = 1.25
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game->LeaderCasualtyValue(Casualty(c.leader, c.kind, c.flags)), c.expected)
        << c.leader;
  }
}

TEST_F(SideTotalsTest, AmmunitionFollowsTheGunsOnTheMapAndToCome) {
  PutNamed(1, 1, "Heavy Battery");
  PutNamed(2, 1, "Field Battery");
  // The battery without a crew adds nothing to nation 0, whose count below stays at two units.
  PutNamed(2, 1, "Siege Battery").flags |= UnitFlags::Uncrewed;
  Forces::ScheduledReinforcement coming;
  coming.group.units.Append(UnitOf("Horse Battery"));
  game->reinforcements.Append(coming);
  game->artilleryAmmo[0] = 30;
  game->artilleryAmmo[2] = 50;

  Forces::PerNation guns{}, artilleryUnits{};
  game->CountMapGuns(guns, artilleryUnits);
  EXPECT_EQ(guns[0], 10);
  EXPECT_EQ(artilleryUnits[0], 2);
  // The same arrays are passed again and come back as 4 guns and 1 unit, not 14 and 3, so each
  // count starts afresh instead of adding to what is there.
  game->CountReinforcementGuns(guns, artilleryUnits);
  EXPECT_EQ(guns[0], 4);
  EXPECT_EQ(artilleryUnits[0], 1);

  game->ScaleArtilleryAmmo();
  // Guns and units on the map and still to come are taken together: 10 + 4 guns over 2 + 1 units.
  // Multiplying first matters, since 30 * 14 / 3 is 140 while 14 / 3 cut to 4 would give 120.
  EXPECT_EQ(game->artilleryAmmo[0], 30 * 14 / 3);
  EXPECT_EQ(game->artilleryAmmo[2], 50);
  // The share per gun divides by the 10 guns on the map only. Nation 2 has ammunition but no guns
  // counted, and gets 0 instead of a division by zero.
  EXPECT_EQ(game->ArtilleryAmmoPerGun(0), 140 / 10);
  EXPECT_EQ(game->ArtilleryAmmoPerGun(2), 0);
}

TEST_F(SideTotalsTest, OrganisationsTallyTheStrengthOfTheirUnits) {
  game->BuildOrganisationList();
  List<Item*> organisations;
  game->orderOfBattle.CollectOrganisations(organisations);
  ASSERT_EQ(game->organisations.Count(), organisations.Count());

  MapUnit shaken = UnitOf("Reyes's Musketeers");
  shaken.flags |= UnitFlags::Disordered;
  // The units are handed over directly and need not stand on the map. The list must be built
  // first, since the tally adds to its entries.
  game->TallyUnitStrength(shaken);
  game->TallyUnitStrength(UnitOf("Reyes's Pikemen"));
  for (auto* node = game->organisations.first; node; node = node->next) {
    const OrgStrength& entry = node->value;
    // Only the Pikemen are looked up; the test relies on the Musketeers belonging to the same
    // organisations. Those entries hold 620 + 540 = 1160, of which the disordered 620 are also
    // counted apart.
    const bool holdsBoth = entry.organisation->Contains(Named("Reyes's Pikemen"));
    SCOPED_TRACE(entry.organisation->name.c_str());
    EXPECT_EQ(entry.strength, holdsBoth ? 620 + 540 : 0);
    EXPECT_EQ(entry.routedOrDisordered, holdsBoth ? 620 : 0);
  }
}

TEST_F(SideTotalsTest, TheSelectedScriptNamesItsOrganisations) {
  AIScript other;
  ScriptOrder order;
  order.organisation = Named("Tull's Foot");
  other.orders.Append(order);
  // The same script goes in twice, so that one copy can be selected and the other left alone.
  // Indexes 1 and 2 fit only if the game already holds one script.
  game->aiScripts.push_back(other);
  game->aiScripts.push_back(other);
  game->selectedAIScript = 1;
  EXPECT_TRUE(game->IsInSelectedScript(Named("Tull's Foot")));
  EXPECT_FALSE(game->IsInSelectedScript(Named("Guard of the Keep")));
  game->ClearSelectedScriptOrders();
  EXPECT_FALSE(game->IsInSelectedScript(Named("Tull's Foot")));
  // Clearing empties the selected script only; the twin keeps its order, so the copies do not
  // share their order lists.
  EXPECT_EQ(game->aiScripts[2].orders.Count(), 1);
}

}  // namespace
