// The field-work steps of a movement phase on a small open map: breastworks,
// archer stakes, repairs, bridge damage, batteries setting up and guns taken
// over by new crews.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Units/Forces/RandomDraws.h"
#include "Units/Parameters/ParameterData.h"
#include "PhaseStepTest.h"
#include "src/Units/SightTestSupport.h"

// The first seed from `from` whose opening draws of the linear congruential
// generator all pass the test.
inline uint32_t SeedWhere(const std::function<bool(RandomSC&)>& draws, uint32_t from = 1) {
  // The search has no upper bound and ends only on a match, so the predicate must be one that some
  // seed can meet.
  for (uint32_t seed = from;; ++seed) {
    // Each seed gets a fresh generator, so the predicate sees the draws from the first one on. The
    // tests rely on SetRandomSeed(seed, false) starting the step at that same first draw.
    RandomSC generator(seed);
    if (draws(generator)) return seed;
  }
}

class SiegeStepsTest : public PhaseStepTest<SightTest> {
 protected:
  SiegeStepsTest() {
    game->side = 0;
    game->phase = 0;
  }
};

// The parameter is a percentage tried once per man: 10 gives a chance of 0.1, so a builder of
// strength 10 takes up to ten draws and a single hit finishes the work.
TEST_F(SiegeStepsTest, BreastworksFinishOnOneChanceInTenPerMan) {
  SetParameter(IntParameter::BreastworksBuilding, 10);
  // Ten misses in a row, then a seed with a hit among the ten.
  const uint32_t misses = SeedWhere([](RandomSC& g) {
    // A draw of exactly 0.1 still counts as a hit, so a miss has to lie above it.
    for (int i = 0; i < 10; ++i) {
      if (g.Draw() <= 0.1) return false;
    }
    return true;
  });
  const uint32_t hit = SeedWhere([](RandomSC& g) {
    // Nine draws are passed over and the tenth must hit, so the work is done by the last man at
    // the latest. A step drawing for fewer than ten men could miss that hit.
    for (int i = 0; i < 9; ++i) g.Draw();
    return g.Draw() <= 0.1;
  });
  for (auto [seed, done] : {std::pair{misses, false}, {hit, true}}) {
    // A new map for each seed keeps the works and builder of one round out of the next.
    UseMap(10, 10);
    MapUnit& builder = PutFoot(4, 4);
    builder.strength = 10;
    builder.flags |= UnitFlags::BuildingBreastworks;
    // While the unit builds, miningDirection holds the hex sides that the breastworks will cover;
    // the finished works are compared with it below.
    builder.miningDirection = DirectionSet(DirectionSet::Up | DirectionSet::UpRight);
    // The seed is set after the units are placed and right before the run, so the step gets the
    // chosen draws.
    SetRandomSeed(seed, false);
    const std::string report = Run(&Scenario::BuildBreastworks);
    EXPECT_EQ(builder.Has(UnitFlags::BuildingBreastworks), !done) << seed;
    if (done) {
      EXPECT_EQ(report, "**** Units constructed breastworks ****\n    Foot at (4, 4)\n");
      EXPECT_EQ(game->Breastworks(4, 4).value, DirectionSet::Up | DirectionSet::UpRight);
      EXPECT_TRUE(Changed(4, 4));
    } else {
      EXPECT_EQ(report, "");
      EXPECT_EQ(game->Breastworks(4, 4).value, 0u);
    }
  }
}

TEST_F(SiegeStepsTest, FinishedBreastworksStopTheHexsBuildersOfTheSameSidesOnly) {
  // At 100 per cent the first man's draw succeeds, so no seed has to be searched for.
  SetParameter(IntParameter::BreastworksBuilding, 100);
  const DirectionSet front(DirectionSet::Up | DirectionSet::UpRight);
  MapUnit* units[3];
  for (MapUnit*& unit : units) {
    // The pointers are used after more units have joined the hex, so the test relies on placing a
    // unit not moving those already there.
    unit = &PutFoot(4, 4);
    unit->flags |= UnitFlags::BuildingBreastworks;
    unit->miningDirection = front;
  }
  units[2]->miningDirection = DirectionSet(DirectionSet::Down);
  MapUnit& enemy = PutEnemy(7, 7);
  enemy.flags |= UnitFlags::BuildingBreastworks;
  enemy.miningDirection = front;

  // Three builders give two lines. One of the two sharing a front finishes it and the other is
  // stopped without a line, while the third completes its own side, Down.
  EXPECT_EQ(Run(&Scenario::BuildBreastworks),
            "**** Units constructed breastworks ****\n"
            "    Foot at (4, 4)\n"
            "    Foot at (4, 4)\n");
  EXPECT_FALSE(units[1]->Has(UnitFlags::BuildingBreastworks));
  EXPECT_FALSE(units[1]->miningDirection.IsValid());
  EXPECT_FALSE(units[2]->Has(UnitFlags::BuildingBreastworks));  // finished its own
  // New works are added to the sides already there: Up and UpRight from the first front, Down from
  // the third builder.
  EXPECT_EQ(game->Breastworks(4, 4).value, front.value | DirectionSet::Down);
  EXPECT_TRUE(enemy.Has(UnitFlags::BuildingBreastworks));  // not its side's phase
}

TEST_F(SiegeStepsTest, OneUnitAHexPlantsStakesAndEveryOrderIsCleared) {
  SetParameter(IntParameter::ArcherStakesAllowed, 1);
  MapUnit& first = PutFoot(4, 4);
  MapUnit& second = PutFoot(4, 4);
  for (MapUnit* unit : {&first, &second}) unit->flags2 |= UnitFlags2::UsingStakes;
  first.facing = DirectionSet(DirectionSet::Down);
  EXPECT_EQ(Run(&Scenario::UseArcherStakes),
            "**** Units used archer stakes ****\n    Foot added Archer Stakes at (4, 4)\n");
  // Stakes cover two adjoining sides taken from the facing: Down gives Down and DownLeft.
  EXPECT_EQ(game->GetArcherStakes(4, 4).value, DirectionSet::Down | DirectionSet::DownLeft);
  EXPECT_FALSE(first.Has2(UnitFlags2::UsingStakes));
  EXPECT_FALSE(second.Has2(UnitFlags2::UsingStakes));
  EXPECT_TRUE(Changed(4, 4));

  // The same order again pulls them up.
  second.flags2 |= UnitFlags2::UsingStakes;
  // Only the second unit has an order now, and it removes stakes the first one planted: they
  // belong to the hex, not to the unit.
  second.facing = DirectionSet(DirectionSet::Down);
  EXPECT_EQ(Run(&Scenario::UseArcherStakes),
            "**** Units used archer stakes ****\n    Foot removed Archer Stakes at (4, 4)\n");
  EXPECT_EQ(game->GetArcherStakes(4, 4).value, 0u);
}

TEST_F(SiegeStepsTest, StakesFailInForbiddingWeatherAndNeedTheTableToAllowThem) {
  MapUnit& archers = PutFoot(4, 4);
  archers.flags2 |= UnitFlags2::UsingStakes;
  SetParameter(IntParameter::ArcherStakesAllowed, 0);
  EXPECT_EQ(Run(&Scenario::UseArcherStakes), "");
  // With the parameter at 0 the step leaves the order standing, which is why the next run below
  // still finds it.
  EXPECT_TRUE(archers.Has2(UnitFlags2::UsingStakes));

  SetParameter(IntParameter::ArcherStakesAllowed, 1);
  WeatherRecord rain;
  rain.flags = WeatherRecord::kNoArcherStakes;
  game->parameters->Weather() = {rain};
  // The list holds just the rain record, and weather 1 is the number that selects it.
  game->weather = 1;
  const char* forbidden = "**** Current weather does not permit the use of archer stakes ****\n";
  EXPECT_EQ(Run(&Scenario::UseArcherStakes),
            std::string(forbidden) + "**** Units failed to use archer stakes ****\n" +
                "    Foot at (4, 4)\n");
  // An attempt spoiled by the weather uses up the order, unlike the run with stakes not allowed.
  EXPECT_FALSE(archers.Has2(UnitFlags2::UsingStakes));
  EXPECT_EQ(game->GetArcherStakes(4, 4).value, 0u);
  EXPECT_EQ(Run(&Scenario::UseArcherStakes), forbidden);  // said without orders too
}

TEST_F(SiegeStepsTest, ADisorderedUnitGetsItsStakesInOnAnEvenChance) {
  SetParameter(IntParameter::ArcherStakesAllowed, 1);
  // For stakes a low draw is the failure: below 0.5 they fail, and 0.5 itself succeeds. The bridge
  // damage test reads its draw the other way round.
  const uint32_t fails = SeedWhere([](RandomSC& g) { return g.Draw() < 0.5; });
  const uint32_t succeeds = SeedWhere([](RandomSC& g) { return g.Draw() >= 0.5; });
  for (auto [seed, planted] : {std::pair{fails, false}, {succeeds, true}}) {
    UseMap(10, 10);
    MapUnit& archers = PutFoot(4, 4);
    archers.flags |= UnitFlags::Disordered;
    archers.flags2 |= UnitFlags2::UsingStakes;
    SetRandomSeed(seed, false);
    const std::string report = Run(&Scenario::UseArcherStakes);
    EXPECT_EQ(game->GetArcherStakes(4, 4).IsEmpty(), !planted);
    EXPECT_EQ(report.find("failed") != std::string::npos, !planted) << report;
  }
}

TEST_F(SiegeStepsTest, RepairersMendTheBridgeAheadByAPointPerTwentyFiveMen) {
  struct Case {
    int32_t men, bridge, after;
    bool stillRepairing;
  };
  const Case cases[] = {
      {600, 100, 124, true},   // 24 points
      {24, 100, 100, true},    // nothing, but keeps at it
      {600, 190, 200, false},  // sound again: the work ends
  };
  // Points are whole men / 25, added up to a full strength of 200: 600 men give 24, so 100 becomes
  // 124; 24 men give 0; and 190 + 24 = 214 is held at 200, which clears the order.
  for (const Case& c : cases) {
    UseMap(10, 10);
    MapUnit& pioneers = PutFoot(4, 4);
    pioneers.strength = c.men;
    pioneers.flags |= UnitFlags::Repairing;
    // The bridge lies in the hex above the pioneers, and that hex, not their own, is the one
    // marked as changed.
    game->bridges.At(4, 3) = BridgeRecord{DirectionSet(DirectionSet::Up), c.bridge};
    EXPECT_EQ(Run(&Scenario::RepairStructures),
              "**** Units repairing bridges / fort wall ****\n    Foot at (4, 4)\n");
    EXPECT_EQ(game->bridges.At(4, 3).strength, c.after) << c.men;
    EXPECT_EQ(pioneers.Has(UnitFlags::Repairing), c.stillRepairing) << c.men;
    EXPECT_TRUE(Changed(4, 3));
  }
}

// An order is dropped only where there is nothing to mend. Disorder, or an enemy on the bridge,
// just suspends it: the unit keeps its flag, the bridge keeps its 100 points and no report is
// made.
TEST_F(SiegeStepsTest, RepairStopsWithNothingToMendAndWaitsOnDisorderAndTheEnemy) {
  MapUnit& idle = PutFoot(2, 2);
  idle.flags |= UnitFlags::Repairing;
  MapUnit& shaken = PutFoot(4, 4);
  shaken.flags |= UnitFlags::Repairing | UnitFlags::Disordered;
  game->bridges.At(4, 3) = BridgeRecord{DirectionSet(DirectionSet::Up), 100};
  MapUnit& steady = PutFoot(6, 6);
  steady.flags |= UnitFlags::Repairing;
  game->bridges.At(6, 5) = BridgeRecord{DirectionSet(DirectionSet::Up), 100};
  PutEnemy(6, 5);

  EXPECT_EQ(Run(&Scenario::RepairStructures), "");
  EXPECT_FALSE(idle.Has(UnitFlags::Repairing));
  EXPECT_TRUE(Changed(2, 2));
  EXPECT_TRUE(shaken.Has(UnitFlags::Repairing));
  EXPECT_TRUE(steady.Has(UnitFlags::Repairing));
  EXPECT_EQ(game->bridges.At(4, 3).strength, 100);
  EXPECT_EQ(game->bridges.At(6, 5).strength, 100);
}

TEST_F(SiegeStepsTest, ABridgeBroughtDownTakesItsUnitsWithIt) {
  SetParameter(IntParameter::BridgeDamageValue, 10);
  // A single point left means that a hit brings the bridge down, and the reported damage is held
  // to that 1 point.
  game->bridges.At(4, 3) = BridgeRecord{DirectionSet(DirectionSet::Up), 1};
  PutFoot(4, 3);
  const uint32_t seed = SeedWhere([](RandomSC& g) { return g.Draw() < 0.5; });
  SetRandomSeed(seed, false);
  EXPECT_EQ(Run(&Scenario::SapperAndBridgeDamage), "Bridge damage at (4, 3) of 1 pts\n");
  EXPECT_EQ(game->bridges.At(4, 3).strength, 0);
  EXPECT_TRUE(game->UnitsAt(4, 3).IsEmpty());
  EXPECT_TRUE(Changed(4, 3));

  // The other half of the time, and with no bridge standing, nothing happens.
  game->bridges.At(4, 3).strength = 50;
  SetRandomSeed(SeedWhere([](RandomSC& g) { return g.Draw() >= 0.5; }), false);
  EXPECT_EQ(Run(&Scenario::SapperAndBridgeDamage), "");
  // Strength 0 stands for a bridge already down; the seed that produced a hit above now has
  // nothing to strike.
  game->bridges.At(4, 3).strength = 0;
  SetRandomSeed(seed, false);
  EXPECT_EQ(Run(&Scenario::SapperAndBridgeDamage), "");
  // A damage value of 0 switches bridge damage off, even with a standing bridge and a draw that
  // would hit.
  SetParameter(IntParameter::BridgeDamageValue, 0);
  game->bridges.At(4, 3).strength = 50;
  SetRandomSeed(seed, false);
  EXPECT_EQ(Run(&Scenario::SapperAndBridgeDamage), "");
}

TEST_F(SiegeStepsTest, ABatteryFailingToSetUpGoesToTwoThirdsThenIsSure) {
  MapUnit& guns = PutUnitOf("1.2.7", 4, 4);
  // The counter is the percentage chance of setting up. Two draws of 66 or more fail first against
  // 30, then against 66, so it goes 30, 66, 100; at 100 the third run must succeed, and 0 marks
  // the battery as ready.
  guns.counter = 30;
  // Two failures in a row.
  SetRandomSeed(SeedWhere([](RandomSC& g) { return g.Draw() * 100 >= 66 && g.Draw() * 100 >= 66; }),
                false);
  EXPECT_EQ(Run(&Scenario::SetUpBatteries), "");
  EXPECT_EQ(guns.counter, 66);
  EXPECT_TRUE(Changed(4, 4));
  // The seed is not set again, so this run goes on to the second of the two chosen draws.
  Run(&Scenario::SetUpBatteries);
  EXPECT_EQ(guns.counter, 100);
  EXPECT_EQ(Run(&Scenario::SetUpBatteries),
            "***** 1 batteries setup out of 1 units checked *****\n");
  EXPECT_EQ(guns.counter, 0);
  EXPECT_EQ(Run(&Scenario::SetUpBatteries), "");  // nothing left to check
}

TEST_F(SiegeStepsTest, GunsAreRecrewedByTheSidesInfantryAtHand) {
  struct Case {
    const char* crew;
    bool recrewed;
  };
  for (const Case& c : {Case{"own hex", true}, Case{"neighbour", true}, Case{"enemy", false},
                        Case{"none", false}}) {
    UseMap(10, 10);
    const std::string crew = c.crew;
    // Here the infantry enters the hex before the guns; in the neighbour case it stands in the hex
    // below, (4, 5).
    if (crew == "own hex") PutFoot(4, 4);
    MapUnit& guns = PutUnitOf("1.2.7", 4, 4);
    guns.flags |= UnitFlags::Uncrewed;
    if (crew == "neighbour") PutFoot(4, 5);
    if (crew == "enemy") PutEnemy(4, 5);
    const std::string report = Run(&Scenario::RecrewBatteries);
    EXPECT_EQ(!guns.Has(UnitFlags::Uncrewed), c.recrewed) << c.crew;
    // The count of units checked is reported only when a battery was recrewed; otherwise the step
    // stays silent.
    EXPECT_EQ(report, c.recrewed ? "***** 1 batteries recrewed out of 1 units checked *****\n" : "")
        << c.crew;
    if (c.recrewed) {
      // Guns taken over by infantry end up with quality 1.
      EXPECT_EQ(guns.Quality(), 1);
      EXPECT_TRUE(Changed(4, 4));
    }
  }
}
