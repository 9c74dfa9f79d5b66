// A fire order carried out: seeded losses, leaders, ammunition, structures.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "FireTestSupport.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/Parameters/ParameterData.h"

namespace {

// Carries out fire orders and compares the reports, strengths and flags they leave. Fire passes
// the order to the scenario, then reads the first unit left in the target hex, with 0 standing for
// an empty one. Strings are copied into the outcome, so it can be compared after the scenario has
// changed. The draws for losses are seeded from the battle itself, which is what lets exact
// numbers be expected; a test must therefore set strengths, turn and parameters before it fires.
struct FireOutcome {
  std::string report;
  std::string notes;
  int32_t strength;
};

}  // namespace

class FireResolutionTest : public FireTest {
 protected:
  // Firing positions and the target count from 1 in their stacks, and target 0 means that no unit
  // is aimed at. The strength is read after the fire and belongs to whichever unit is then first
  // in the hex.
  FireOutcome Fire(int fc, int fr, int tc, int tr, std::vector<int32_t> positions, int target) {
    CharString notes;
    const CharString report = game->ResolveFire(fc, fr, tc, tr, positions.data(),
                                                static_cast<int>(positions.size()), target, notes);
    const auto* node = game->UnitsAt(tc, tr).first;
    return {report.c_str(), notes.c_str(), node ? node->value.strength : 0};
  }
};

TEST_F(FireResolutionTest, SeededFireGivesGoldenLossesAndAmmunitionNotes) {
  PutFiringFoot(4, 2);
  PutTarget(4, 4);
  game->turn = 6;  // small arms check their ammunition from turn 5
  // Small arms of nation 0 get an ammunition loss of 100, and the firing unit duly ends low on
  // ammunition.
  game->parameters->SetNationValue(NationParameter::InfantryAmmoLoss, 0, 100);
  const FireOutcome outcome = Fire(4, 2, 4, 4, {1}, 1);
  EXPECT_EQ(outcome.report, "Loss of 2 to Musketeers\nRange = 2\n\nFire =  210\n");
  EXPECT_EQ(outcome.notes, "1 firing unit with low ammunition\n");
  EXPECT_EQ(outcome.strength, 598);
  const MapUnit& foot = game->UnitsAt(4, 2).first->value;
  EXPECT_TRUE(foot.Has(UnitFlags::HasFired));
  EXPECT_TRUE(foot.Has(UnitFlags::LowOnAmmunition));
}

TEST_F(FireResolutionTest, TwoIdenticalBattlesDrawTheSame) {
  // Reads the fixture's current scenario at each call, so after the swap the same steps run on the
  // twin.
  auto fireOnce = [this] {
    UseMap(10, 10);
    game->parameters->Reset(NationCount());
    PutFiringFoot(4, 2);
    PutFiringFoot(4, 2).strength = 450;
    MapUnit& target = PutTarget(4, 4);
    target.fatigue = 120;
    return Fire(4, 2, 4, 4, {1, 2}, 1);
  };
  const FireOutcome first = fireOnce();
  auto twin = TestGameObject::Create();
  // The fixture's constructor prepared only the first scenario. The twin needs the same armies,
  // phase, turn, ammunition and fire tables before it can repeat the battle.
  std::swap(game, twin);
  {
    std::istringstream oob(ChangesTestArmies() + "Corvenne G 2 3 4 10 6 7 8 9 Sea Hawk\n"
                           "Corvenne H 2 3 4 10 6 7 8 9 Gull\n"
                           "Free_Cities_of_Velt U 300 4 N 1 0 1 0 0 8 4 0 Velt Foot\n");
    ASSERT_TRUE(game->orderOfBattle.Read(oob));
  }
  game->side = 0;
  game->phase = 2;
  game->turn = 3;
  game->hour = 12;
  game->artilleryAmmo.fill(1000);
  FillFireTables(*game);
  const FireOutcome second = fireOnce();
  EXPECT_EQ(first.report, second.report);
  EXPECT_EQ(first.strength, second.strength);
  // Guards against two battles that agree merely because nobody was hit.
  EXPECT_LT(first.strength, 600);
}

TEST_F(FireResolutionTest, LeaderCasualtiesAreDrawnBySeedAndRemoved) {
  MapUnit& leader = PutUnitOf("1.2.1", 4, 4);
  leader.flags |= UnitFlags::TravelFormation;  // mounted: the full chance
  game->parameters->SetNationValue(NationParameter::FireWound, 0, 0);
  // With no chance of a wound and 1000 for a kill, the leader is surely killed. He leaves the hex
  // and enters the casualty list.
  game->parameters->SetNationValue(NationParameter::FireKill, 0, 1000);
  EXPECT_EQ(std::string(game->CheckLeaderCasualties(4, 4, false).c_str()), "Killed: Colonel\n");
  EXPECT_TRUE(game->UnitsAt(4, 4).first == nullptr);
  ASSERT_EQ(game->casualties.Count(), 1);
  MapUnit& second = PutUnitOf("1.1", 4, 4);
  second.flags |= UnitFlags::TravelFormation;
  // The kill chance is still 1000, so a report of a wound shows that wounding takes precedence.
  game->parameters->SetNationValue(NationParameter::FireWound, 0, 1000);
  EXPECT_EQ(std::string(game->CheckLeaderCasualties(4, 4, false).c_str()), "Wounded: Marshal\n");
  game->parameters->SetNationValue(NationParameter::FireWound, 0, 0);
  game->parameters->SetNationValue(NationParameter::FireKill, 0, 0);
  PutUnitOf("1.1", 4, 4);
  EXPECT_EQ(std::string(game->CheckLeaderCasualties(4, 4, false).c_str()), "");
  // Without any casualty the report is empty, but the first unit in the hex still carries Acted.
  EXPECT_TRUE(game->UnitsAt(4, 4).first->value.Has(UnitFlags::Acted));
}

TEST_F(FireResolutionTest, ArtilleryDamagesABridgeAndDestroysAFort) {
  PutGuns(4, 2);
  PutTarget(4, 4);
  // The bridge is strong enough to outlast the fire and lose exactly 5, while the fort's strength
  // of 1 falls to any damage.
  game->bridges.At(4, 4) = BridgeRecord{D(D::Up | D::Down), 10000};
  game->fortWalls.At(5, 4) = FortRecord{D(D::Up), D(D::Up), 1};
  // Guns' small fire values need a wider loss range to do certain damage.
  game->parameters->SetValue(RealParameter::FireLow, 100.0);
  game->parameters->SetValue(RealParameter::FireHigh, 100.0);
  const FireOutcome onBridge = Fire(4, 2, 4, 4, {1}, 1);
  // The structure's draw is seeded from the guns like any fire: the same
  // fire in the same week does the same damage.
  EXPECT_EQ(game->bridges.At(4, 4).strength, 9995);
  // The structure's damage comes before the loss of the unit standing on it, each with its own
  // fire value.
  EXPECT_EQ(onBridge.report,
            "5 damage to Bridge\nRange = 2\nFire =  57\n"
            "Loss of 8 to Musketeers\nRange = 2\n\nFire =  76\n");

  // The first fire marked the guns as having fired; this makes them ready for a second order.
  game->UnitsAt(4, 2).first->value.flags &= ~UnitFlags::HasFired;
  PutTarget(5, 4);
  const FireOutcome onFort = Fire(4, 2, 5, 4, {1}, 1);
  // The first 15 characters are the fort's line with its line break; what follows is left open.
  EXPECT_EQ(onFort.report.substr(0, 15), "Fort destroyed\n") << onFort.report;
  EXPECT_EQ(game->fortWalls.At(5, 4).strength, 0);
  // The unit in the fort's hex is gone as well, not just the fort.
  EXPECT_TRUE(game->UnitsAt(5, 4).first == nullptr);
}

TEST_F(FireResolutionTest, NoTargetUnitFiresOnlyForALeaderCheck) {
  PutFiringFoot(4, 2);
  PutTarget(4, 4);
  game->shortResults = 1;
  SetRandomSeed(7, false);
  // Target 0 aims at no unit, so the musketeers must keep all 600 whatever the report says.
  const FireOutcome outcome = Fire(4, 2, 4, 4, {1}, 0);
  EXPECT_TRUE(outcome.report == "No Effect" || outcome.report.empty()) << outcome.report;
  EXPECT_EQ(outcome.strength, 600);
}

TEST_F(FireResolutionTest, WithoutLineOfSightNothingHappens) {
  PutFiringFoot(4, 2);
  PutTarget(4, 3);
  PutTarget(4, 4);
  // The resolution tests the line of sight itself and returns the refusal as its report. It stops
  // before marking the foot, which may still fire elsewhere.
  EXPECT_EQ(Fire(4, 2, 4, 4, {1}, 1).report, "No LOS from firing unit to target");
  EXPECT_FALSE(game->UnitsAt(4, 2).first->value.Has(UnitFlags::HasFired));
}

TEST_F(FireResolutionTest, AnEliminatedTargetInBriefForm) {
  PutFiringFoot(4, 2);
  PutTarget(4, 4).strength = 3;
  game->shortResults = 1;
  game->phase = 2;
  const FireOutcome outcome = Fire(4, 2, 4, 4, {1}, 1);
  EXPECT_EQ(outcome.report, "3 Men, Unit eliminated");
  EXPECT_TRUE(game->UnitsAt(4, 4).IsEmpty());
  EXPECT_EQ(game->eliminatedUnits.Count(), 1);
  // An emptied hex in the offensive fire phase is marked fired on.
  EXPECT_TRUE(game->hexState.At(4, 4) & 0x100);
}

TEST_F(FireResolutionTest, ArtilleryPassesThroughToUnitsBehindTheTarget) {
  PutGuns(4, 2);
  // Both references point into the hex's stack and are read again after the fire, so the targets
  // must be strong enough to survive it.
  MapUnit& first = PutTarget(4, 4);
  MapUnit& second = PutTarget(4, 4);
  first.flags |= UnitFlags::TravelFormation;  // both in column
  second.flags |= UnitFlags::TravelFormation;
  game->optionalRules |= 0x1000;  // artillery reaches every column in the hex
  game->parameters->SetValue(RealParameter::FireLow, 100.0);
  game->parameters->SetValue(RealParameter::FireHigh, 100.0);
  // A global switch: it has to be turned off again after the fire, or later reports would come out
  // in the long form.
  VerboseReports = true;
  const FireOutcome outcome = Fire(4, 2, 4, 4, {1}, 1);
  VerboseReports = false;
  EXPECT_LT(first.strength, 600);
  EXPECT_LT(second.strength, 600);
  // The unit behind fires at half: the block names the pass-through.
  const auto passThrough = outcome.report.find("     (Pass-through fire: -50%)\n");
  ASSERT_NE(passThrough, std::string::npos) << outcome.report;
  EXPECT_GT(passThrough, outcome.report.find("Loss of"));
  // The halved fire must also show in the result, so the second unit loses less than the first.
  EXPECT_LT(600 - second.strength, 600 - first.strength);
}
