// A ground melee carried out: the golden report, the loser rules, retreat,
// capture and advance, overrun, and melee against structures.
#include <gtest/gtest.h>

#include <string>

#include "MeleeTestSupport.h"

namespace {

// Copies the characters, so the result stays valid after the temporary CharString is gone.
std::string Text(const CharString& text) { return text.c_str(); }

}  // namespace

// The weapon multipliers give 600 x 0.6 = 360 and 600 x 0.7 = 420. The attacker's +20% and -20%
// are added before use and cancel out; applied one after the other they would leave about 345. The
// losses 37 and 13 are seeded draws, so a change in the number or order of draws changes this
// text.
TEST_F(MeleeTest, GroundMeleeGivesItsGoldenReport) {
  MapUnit& foot = PutAttacker(4, 5);
  MapUnit& musketeers = PutDefender(4, 4);
  ASSERT_EQ(Defend(4, 4), "");
  ASSERT_EQ(Attack(4, 5, {1}), "");
  VerboseReports = true;
  const std::string report = Text(game->ExecuteMelee());
  // The switch is a global, so it is put back before any check, and later tests get their usual
  // reports.
  VerboseReports = false;
  EXPECT_EQ(report,
            "Attacker Strength Calculation\n"
            "============================\n"
            ">Foot  (600)\n"
            "\tWeapon multiplier: x0.6\t360\n"
            "\t(Can Fire bonus: +20%)\n"
            "\t(Def. Can Fire: -20%)\n"
            "\tEffective strength:\t\t[360]\n"
            "\n"
            "Defender Strength Calculation\n"
            "============================\n"
            ">Musketeers  (600)\n"
            "\tWeapon multiplier: x0.7\t420\n"
            "\tEffective strength:\t\t[420]\n"
            "\n"
            "\n"
            "Loss of 13 to defender and 37 to attacker\n"
            "Attacker loser\n"
            "\n"
            "Effective attacking force of 360 (actual 600)\n"
            "Effective defending force of 420 (actual 600)\n");
  EXPECT_EQ(foot.strength, 600 - 37);
  EXPECT_EQ(musketeers.strength, 600 - 13);
  // Carrying out the melee turns the commitment into HasMeleed, marks the hex as attacked and
  // forgets the setup; column -1 means that no hex is chosen. The hex can then be chosen again,
  // but the list of attackers is empty.
  EXPECT_TRUE(foot.Has(UnitFlags::HasMeleed));
  EXPECT_FALSE(foot.Has(UnitFlags::CommittedToMelee));
  EXPECT_TRUE(musketeers.Has(UnitFlags::HasMeleed));
  EXPECT_TRUE(game->IsHexMeleedAgainst(4, 4));
  EXPECT_EQ(game->defendingHex.column, -1);
  EXPECT_EQ(Defend(4, 4), "");
  EXPECT_EQ(Text(game->CheckMeleeSetup()), "No attacking units have been selected");
}

// shortResults replaces the whole report with one line, the attacker's loss first. The setup is
// that of the golden report, so the same 37 and 13 are drawn.
TEST_F(MeleeTest, TheBriefFormGivesBothLossesOnly) {
  PutAttacker(4, 5);
  PutDefender(4, 4);
  ASSERT_EQ(Defend(4, 4), "");
  ASSERT_EQ(Attack(4, 5, {1}), "");
  game->shortResults = 1;
  EXPECT_EQ(Text(game->ExecuteMelee()), "37 Attacker, 13 Defender");
}

TEST_F(MeleeTest, TheSameMeleeDrawsTheSameLosses) {
  auto run = [this]() {
    // Both hexes are emptied first, because each run puts in new units and a second run would
    // otherwise stack them on the old ones and no longer be the same melee.
    game->UnitsAt(4, 5).Clear();
    game->UnitsAt(4, 4).Clear();
    PutAttacker(4, 5);
    PutDefender(4, 4);
    Defend(4, 4);
    Attack(4, 5, {1});
    int defender = 0, attacker = 0;
    game->DrawMeleeLosses(defender, attacker);
    return std::make_pair(defender, attacker);
  };
  EXPECT_EQ(run(), run());
  const auto single = run();
  // Rule bit 0x400 changes how the losses are drawn, so the same setup must now give a different
  // pair.
  game->optionalRules |= 0x400;
  const auto averaged = run();
  EXPECT_NE(single, averaged);
}

TEST_F(MeleeTest, LoserRules) {
  PutAttacker(4, 5);
  PutDefender(4, 4);
  ASSERT_EQ(Defend(4, 4), "");
  ASSERT_EQ(Attack(4, 5, {1}), "");
  struct Case {
    const char* name;
    int terrain;
    int defenderLoss, attackerLoss;
    bool defenderLoses;
  };
  // The defender gives way only when its loss is strictly greater: 20 against 20 holds, 21 against
  // 20 does not. Two cases override this: the chateau holds at 50 against 1, and an attacker
  // losing all its 600 men cannot win even though the defender loses 700.
  const Case cases[] = {
      {"equal losses keep the defender", TerrainClear, 20, 20, false},
      {"fewer attacker losses", TerrainClear, 21, 20, true},
      {"a chateau never gives way", TerrainChateau, 50, 1, false},
      {"attackers all lost", TerrainClear, 700, 600, false},
      {"a winning defender loses at most the attackers' strength", TerrainClear, 900, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTerrain(4, 4, c.terrain);
    // DetermineLoser takes the losses by reference and may change them, so each case works on its
    // own copies.
    int defenderLoss = c.defenderLoss, attackerLoss = c.attackerLoss;
    bool skirmishers = false;
    EXPECT_EQ(game->DetermineLoser(defenderLoss, attackerLoss, skirmishers), c.defenderLoses);
  }
  SetTerrain(4, 4, TerrainClear);
  // Mounted defenders facing attackers who are not all mounted give way without a fight: the
  // defender loses although 5 is less than 30, and both losses are set to 0.
  game->allDefendersMountedCavalry = 1;
  game->allAttackersMountedCavalry = 0;
  int defenderLoss = 5, attackerLoss = 30;
  bool skirmishers = false;
  EXPECT_TRUE(game->DetermineLoser(defenderLoss, attackerLoss, skirmishers));
  EXPECT_EQ(defenderLoss, 0);
  EXPECT_EQ(attackerLoss, 0);
}

TEST_F(MeleeTest, ABeatenDefenderRetreatsAndTheAttackersAdvance) {
  // Two strong units against a weak one: the defender loses.
  MapUnit& weak = PutDefender(4, 4);
  // The strength must be lowered before Defend, which takes the defender's strength into the
  // setup.
  weak.strength = 60;
  PutAttacker(4, 5);
  PutAttacker(4, 5, "1.2.3");
  ASSERT_EQ(Defend(4, 4), "");
  ASSERT_EQ(Attack(4, 5, {1, 2}), "");
  const std::string report = Text(game->ExecuteMelee());
  EXPECT_NE(report.find("Defender loser"), std::string::npos) << report;
  // The defender went back or was captured; the attackers stand in its hex.
  ASSERT_GE(game->UnitsAt(4, 4).Count(), 2);
  for (const auto* node = game->UnitsAt(4, 4).first; node; node = node->next) {
    EXPECT_EQ(node->value.item->nation, ItemAt("1.2.2")->nation);
    EXPECT_FALSE(node->value.Has(UnitFlags::CommittedToMelee));
  }
  EXPECT_EQ(game->UnitsAt(4, 5).Count(), 0);
}

// Routed and Isolated together bring the defender's force to 0. That gives an automatic victory,
// and the report holds only the capture, with no loss line. The flags are set before Defend
// because the force is worked out there.
TEST_F(MeleeTest, ARoutedIsolatedDefenderIsOverrunAndCaptured) {
  MapUnit& defender = PutDefender(4, 4);
  defender.flags |= UnitFlags::Routed | UnitFlags::Isolated;
  PutAttacker(4, 5);
  ASSERT_EQ(Defend(4, 4), "");
  ASSERT_EQ(Attack(4, 5, {1}), "");
  EXPECT_EQ(game->defenderForce, 0);
  int code = 0;
  EXPECT_EQ(Text(game->DescribeOdds(code)), "Automatic victory");
  EXPECT_EQ(Text(game->ExecuteMelee()), "Defending units captured and removed:\nMusketeers\n");
  ASSERT_EQ(game->UnitsAt(4, 4).Count(), 1);
  EXPECT_EQ(game->UnitsAt(4, 4).first->value.item, ItemAt("1.2.2"));
  EXPECT_EQ(game->UnitsAt(4, 5).Count(), 0);
}

TEST_F(MeleeTest, CapturedGunsStayUncrewedAndTheirAmmunitionGoesToTheCaptors) {
  // Side 1 moves here, so the roles are swapped: guns 1.2.7 defend and musketeers 2.2 attack.
  game->side = 1;
  MapUnit& guns = PutUnitOf("1.2.7", 4, 4);
  guns.facing = D(D::Down);
  guns.flags &= ~UnitFlags::TravelFormation;
  guns.flags |= UnitFlags::Routed | UnitFlags::Isolated;
  MapUnit& musketeers = PutAttacker(4, 5, "2.2");
  const int gunNation = guns.item->nation, captors = musketeers.item->nation;
  game->artilleryAmmo[static_cast<std::size_t>(gunNation)] = 1000;
  game->artilleryAmmo[static_cast<std::size_t>(captors)] = 0;
  // Taken before the fight, while the stock is still the 1000 set above. The check that it is
  // above 0 matters, since with 0 the two stock checks at the end would pass without any transfer.
  const int32_t carried = game->ArtilleryAmmoPerGun(gunNation) * guns.strength;
  ASSERT_GT(carried, 0);
  ASSERT_EQ(Defend(4, 4), "");
  ASSERT_EQ(Attack(4, 5, {1}), "");
  const std::string report = Text(game->ExecuteMelee());
  EXPECT_NE(report.find("Defending units captured and removed:\n"), std::string::npos) << report;
  // The guns are looked up again by item, since the melee may have changed the hex's list.
  // Although the report says removed, they stay in the hex, uncrewed and no longer routed.
  const MapUnit* left = nullptr;
  for (const auto* node = game->UnitsAt(4, 4).first; node; node = node->next) {
    if (node->value.item == ItemAt("1.2.7")) left = &node->value;
  }
  ASSERT_NE(left, nullptr);
  EXPECT_TRUE(left->Has(UnitFlags::Uncrewed));
  EXPECT_FALSE(left->Has(UnitFlags::Routed));
  // What one nation loses the other gains, so the two stocks still add up to 1000.
  EXPECT_EQ(game->artilleryAmmo[static_cast<std::size_t>(gunNation)], 1000 - carried);
  EXPECT_EQ(game->artilleryAmmo[static_cast<std::size_t>(captors)], carried);
}

TEST_F(MeleeTest, AWallOfFiveHitForMoreEndsAtZeroAndEmptiesItsHex) {
  FortRecord wall;
  wall.sides = D(D::Down);
  wall.facing = D(D::Down);
  wall.strength = 5;
  game->fortWalls.At(4, 4) = wall;
  MapUnit& defender = PutDefender(4, 4);
  defender.flags2 |= UnitFlags2::OnWall;
  PutAttacker(4, 5);
  ASSERT_EQ(Defend(4, 4), "");
  // No attack is set up; the force is written in directly, large enough that the drawn loss must
  // exceed 5. The loss is then cut to the wall's 5, both in the report and in the strength, and
  // the defender on the wall goes with it.
  game->attackerForce = 100000;
  const std::string report = Text(game->WallMelee(game->fortWalls));
  EXPECT_EQ(game->fortWalls.Find(4, 4)->strength, 0);
  EXPECT_EQ(report, "Loss of 5 to Fort Wall\nDefending units removed:\nMusketeers\n");
  EXPECT_EQ(game->UnitsAt(4, 4).Count(), 0);
  EXPECT_TRUE(game->IsWallMeleed(4, 4));
}

TEST_F(MeleeTest, ABridgeMeleeTakesTheBridgesStrengthOnly) {
  game->bridges.At(4, 4).sides = D(D::Up | D::Down);
  game->bridges.At(4, 4).strength = 5;
  PutAttacker(4, 5);
  // The hex holds no units, which would normally be refused, but the bridge makes it a valid
  // target and supplies the defending force of 5.
  ASSERT_EQ(Defend(4, 4), "");
  EXPECT_EQ(game->defenderForce, 5);
  EXPECT_TRUE(game->IsBridgeMelee());
  int code = 0;
  EXPECT_EQ(Text(game->DescribeOdds(code)), "No attacking units have been selected");
  // The attacker at (4, 5) was never committed, so the force is set by hand. As with the wall, the
  // loss stops at the strength that is left.
  game->attackerForce = 100000;
  EXPECT_EQ(Text(game->BridgeMelee()), "Loss of 5 to bridge\n");
  EXPECT_EQ(game->bridges.At(4, 4).strength, 0);
}

TEST_F(MeleeTest, LossSharesSurviveSidesOfNoCounterValue) {
  // Cavalry weighing nothing in counters: the shares must not divide by 0.
  game->parameters->SetValue(IntParameter::CavalryCounterWeight, 0);
  MapUnit& lancers = PutDefender(4, 4, "2.1");
  MapUnit& horse = PutAttacker(4, 5, "1.2.4");
  ASSERT_EQ(Defend(4, 4), "");
  ASSERT_EQ(Attack(4, 5, {1}), "");
  int defenderLoss = 30, attackerLoss = 20;
  game->SpreadDefenderLosses(defenderLoss, true);
  game->SpreadAttackerLosses(attackerLoss, defenderLoss, false);
  EXPECT_EQ(defenderLoss, 30);
  EXPECT_EQ(attackerLoss, 20);
  EXPECT_EQ(lancers.strength, 300 - 30);
  EXPECT_EQ(horse.strength, 300 - 20);
}
