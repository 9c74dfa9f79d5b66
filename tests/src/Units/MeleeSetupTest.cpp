// The prepared melee: every refusal in its order, the odds classes at their
// boundaries, the odds text and clearing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MeleeTestSupport.h"

// Each step removes the reason for the refusal before it, so the order of the lines matters. The
// fixture starts in phase 3 with side 0 to move.
TEST_F(MeleeTest, DefendingHexRefusals) {
  PutAttacker(4, 5);
  EXPECT_EQ(Defend(4, 4), "No units in target hex");
  EXPECT_EQ(Defend(4, 5), "Cannot melee against own units");
  MapUnit& guns = PutUnitOf("1.2.7", 5, 5);
  guns.flags |= UnitFlags::Uncrewed;
  // The guns belong to side 0, so side 1 has to move for them to be an enemy target at all.
  game->side = 1;
  EXPECT_EQ(Defend(5, 5), "Cannot melee against uncrewed artillery");
  game->side = 0;
  PutDefender(4, 4);
  // With rule bit 0x10 set, a melee may be started only in the melee phase: phase 2 is refused and
  // phase 3 accepted.
  game->optionalRules |= 0x10;
  game->phase = 2;
  EXPECT_EQ(Defend(4, 4), "Can only initiate melee in Melee Phase");
  game->phase = 3;
  EXPECT_EQ(Defend(4, 4), "");
  EXPECT_EQ(game->defendingHex.column, 4);
  EXPECT_EQ(game->defenderActualStrength, 600);
}

TEST_F(MeleeTest, AttackerRefusalsInTheirOrder) {
  PutDefender(4, 4);
  MapUnit& foot = PutAttacker(4, 5);
  EXPECT_EQ(Attack(4, 5, {1}), "No defending hex has been specified");
  EXPECT_EQ(Defend(4, 4), "");
  EXPECT_EQ(Attack(4, 4, {1}), "Cannot attack with units from other side");
  EXPECT_EQ(Attack(4, 5, {}), "No attacking units have been selected");
  // (4, 7) is three rows from the defender at (4, 4), so this unit is out of reach whatever its
  // state.
  PutAttacker(4, 7);
  EXPECT_EQ(Attack(4, 7, {1}), "Cannot attack from non-adjacent hex");

  struct Case {
    const char* name;
    void (*change)(MapUnit&);
    const char* refusal;
  };
  const Case cases[] = {
      {"fixed", [](MapUnit& u) { u.flags |= UnitFlags::Fixed; },
       "Fixed unit cannot initiate melee"},
      {"routed", [](MapUnit& u) { u.flags |= UnitFlags::Routed; },
       "Cannot attack with units that have been routed"},
      {"meleed", [](MapUnit& u) { u.flags |= UnitFlags::HasMeleed; },
       "Cannot attack with units that have already attacked"},
      {"facing away", [](MapUnit& u) { u.facing = DirectionSet(DirectionSet::Down); },
       "Cannot attack when not facing defending hex"},
      {"too small", [](MapUnit& u) { u.strength = 9; }, "Unit is too small to attack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each change is made to the unit on the map, so it is copied first and put back afterwards;
    // otherwise the fixed flag of the first case would hide every later refusal. A refused attack
    // must also leave the unit uncommitted.
    MapUnit saved = foot;
    c.change(foot);
    EXPECT_EQ(Attack(4, 5, {1}), c.refusal);
    EXPECT_FALSE(foot.Has(UnitFlags::CommittedToMelee));
    foot = saved;
  }
  MapUnit& guns = PutUnitOf("1.2.7", 3, 5);
  // The guns are turned towards the defender and put in travel formation, so that being artillery
  // is what stops them.
  guns.facing = D(D::UpRight);
  guns.flags |= UnitFlags::TravelFormation;
  EXPECT_EQ(Attack(3, 5, {1}), "Cannot attack with artillery");

  EXPECT_EQ(Attack(4, 5, {1}), "");
  EXPECT_TRUE(foot.Has(UnitFlags::CommittedToMelee));
  // Only the accepted attack counts. Naming the same unit again is refused, so its strength cannot
  // be added twice.
  EXPECT_EQ(MeleeLevel, 1);
  EXPECT_EQ(Attack(4, 5, {1}), "Unit is already commited to attack");
}

// Choosing a defender that has already fought is allowed; the refusal comes when attackers are
// added. It leaves the chosen hex in place, so after rule bit 0x8000 is set the attack works
// without a new Defend.
TEST_F(MeleeTest, ASecondAttackNeedsTheMultipleMeleeRule) {
  MapUnit& defender = PutDefender(4, 4);
  defender.flags |= UnitFlags::HasMeleed;
  PutAttacker(4, 5);
  EXPECT_EQ(Defend(4, 4), "");
  EXPECT_EQ(Attack(4, 5, {1}), "Multiple Infantry Melee optional rule not in effect");
  game->optionalRules |= 0x8000;
  EXPECT_EQ(Attack(4, 5, {1}), "");
}

// The limits are 2, 1.6, 1.2 and their counterparts 5/6, 0.625 and 0.5. A ratio exactly on a limit
// goes to the class nearer 0: 2.0 gives -2 and 2.0001 gives -3, while 0.5 gives 2 and 0.4999 gives
// 3. Turning a strict comparison into an inclusive one would move these cases.
TEST_F(MeleeTest, OddsClassesAtTheirBoundaries) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float ratio;
    int odds;
  } cases[] = {{2.0001f, -3}, {2.0f, -2},   {1.6001f, -2}, {1.6f, -1},   {1.2001f, -1},
               {1.2f, 0},     {1.0f, 0},    {0.8334f, 0},  {0.8333f, 1}, {0.6251f, 1},
               {0.625f, 1},   {0.6249f, 2}, {0.5001f, 2},  {0.5f, 2},    {0.4999f, 3},
               {inf, -3},     {0.0f, 3},
               // Exactly 5/6 falls as exactly 6/5 does: into the even class.
               {5.0f / 6.0f, 0}, {6.0f / 5.0f, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Melee::OddsClassOfRatio(c.ratio), c.odds) << c.ratio;
  }
  // No expected defender loss divides by zero on purpose: the attacker cannot win.
  EXPECT_EQ(Melee::OddsClassOfRatio(1.0f / 0.0f), -3);
}

TEST_F(MeleeTest, OddsTextAndClearing) {
  PutDefender(4, 4);
  MapUnit& foot = PutAttacker(4, 5);
  int code = 0;
  EXPECT_EQ(std::string(game->DescribeOdds(code).c_str()), "No defending hex has been specified");
  // -4 lies below the lowest odds class, -3, so a caller can tell a missing setup from real odds.
  EXPECT_EQ(code, -4);
  EXPECT_EQ(Defend(4, 4), "");
  EXPECT_EQ(std::string(game->DescribeOdds(code).c_str()), "No attacking units have been selected");
  EXPECT_EQ(Attack(4, 5, {1}), "");
  const std::string odds = game->DescribeOdds(code).c_str();
  EXPECT_EQ(code, game->OddsClass());
  EXPECT_EQ(odds,
            "Advantage defender\n\n"
            "Effective attacking force of 360 (actual 600)\n"
            "Effective defending force of 420 (actual 600)\n");
  // The terrain changes after the setup is complete, and the text must still follow it, so it is
  // looked up on each call.
  SetTerrain(4, 4, TerrainChateau);
  EXPECT_NE(std::string(game->DescribeOdds(code).c_str()).find("(Defender will not retreat)"),
            std::string::npos);
  // ResetMelee must undo all three traces of the setup: the flag on the unit, the chosen hex and
  // the global MeleeLevel. A flag left behind would block the unit as already committed.
  game->ResetMelee();
  EXPECT_FALSE(foot.Has(UnitFlags::CommittedToMelee));
  EXPECT_EQ(game->defendingHex.column, -1);
  EXPECT_EQ(MeleeLevel, 0);
}
