// Leader checks: the command value and its cap, the bonus passed down the
// chain, isolated leaders, the superior's radius and the nearest superior.
#include <gtest/gtest.h>

#include <string>

#include "FireTestSupport.h"
#include "Units/Command/Command.h"
#include "Units/Forces/RandomDraws.h"
#include "Units/OrderOfBattle/LeafItems.h"
#include "Units/Parameters/ParameterData.h"

class CommandTest : public FireTest {
 protected:
  CommandTest() { game->phase = 0; }

  MapUnit& PutLeader(const char* path, int column, int row, int32_t rating) {
    MapUnit& leader = PutUnitOf(path, column, row);
    static_cast<Leader*>(leader.item)->strength = rating;
    return leader;
  }
  // The die the check rolls for the leader as it stands once its value is stored.
  int Die(const MapUnit& leader, int column, int row, int index, int value) const {
    MapUnit rolling = leader;
    rolling.strength = value;
    SetRandomSeed(MakeUnitSeed(rolling, column, row, game->turn, game->phase, index), true);
    return RandomInt(6, true);
  }
  void TurnUntilDie(const MapUnit& leader, int value, int roll) {
    for (int turn = 1; turn < 500; ++turn) {
      game->turn = turn;
      if (Die(leader, 0, 0, 1, value) == roll) return;
    }
    FAIL() << "no turn rolls " << roll;
  }
  void SetArmyRadius(int hexes) {
    game->parameters->SetNationValue(NationParameter::CommandArmy, 0, hexes);
  }
};

TEST_F(CommandTest, LeaderCheckStoresTheCappedValueAndPassesTheBonusOn) {
  struct Case {
    int rating, bonus;
    bool isolated;
    int value, roll, passed;
  };
  const Case cases[] = {
      {5, 3, false, 6, 6, 4},  // 8 checks against 6: a six still passes
      {3, 0, false, 3, 3, 1},  // a roll equal to the value passes
      {3, 2, false, 5, 6, 0},  // a roll above it fails
      {3, 2, true, 3, 1, 1},   // isolated: its own bonus counts as 0
  };
  for (const Case& c : cases) {
    UseMap(10, 10);
    MapUnit& marshal = PutLeader("1.1", 2, 2, c.rating);
    if (c.isolated) marshal.flags |= UnitFlags::Isolated;
    TurnUntilDie(marshal, c.value, c.roll);
    EXPECT_EQ(game->LeaderCheck(marshal, 0, 0, c.bonus, 1), c.passed) << c.rating << c.bonus;
    EXPECT_EQ(marshal.strength, c.value);
    EXPECT_EQ(marshal.Has(UnitFlags::Disordered), c.passed == 0);
  }
}

TEST_F(CommandTest, RatingIsOneLessAtNightAndOneForAPlaceholder) {
  MapUnit& marshal = PutLeader("1.1", 2, 2, 4);
  EXPECT_EQ(game->LeaderRating(marshal), 4);
  SetClock(23);
  ASSERT_TRUE(game->IsNight());
  EXPECT_EQ(game->LeaderRating(marshal), 3);
  SetClock(12);
  marshal.flags |= UnitFlags::PlaceholderLeader;
  EXPECT_EQ(game->LeaderRating(marshal), 1);
}

TEST_F(CommandTest, TheChainLinksTheNearestSuperiorAndChecksItsRadius) {
  struct Case {
    int radius;
    bool detached;
  };
  // Radius 0 is no limit; the colonel stands 6 hexes from the marshal.
  for (const Case& c : {Case{0, false}, Case{6, false}, Case{5, true}}) {
    UseMap(10, 10);
    SetArmyRadius(c.radius);
    MapUnit& marshal = PutLeader("1.1", 2, 1, 3);
    MapUnit& colonel = PutLeader("1.2.1", 2, 7, 2);
    colonel.flags2 |= UnitFlags2::NewlyDisordered;
    colonel.flags |= UnitFlags::Detached;
    game->CollectLeaders();
    game->LinkSuperiors();
    ASSERT_EQ(game->commandLeaders.Count(), 2);
    EXPECT_EQ(game->commandLeaders.Get(1)->value.superior, nullptr);
    EXPECT_EQ(game->commandLeaders.Get(2)->value.superior, marshal.Organisation());
    EXPECT_FALSE(colonel.Has2(UnitFlags2::NewlyDisordered));

    game->CheckAllCommandChains();
    EXPECT_EQ(colonel.Has(UnitFlags::Detached), c.detached) << c.radius;
    EXPECT_FALSE(marshal.Has(UnitFlags::Detached));
    const int marshalPassed = marshal.Has(UnitFlags::Disordered) ? 0 : 1;
    EXPECT_EQ(colonel.strength, 2 + (c.detached ? 0 : marshalPassed)) << c.radius;
  }
}

TEST_F(CommandTest, RadiusIsTheCommandDistanceOfTheOrganisationsLevel) {
  SetArmyRadius(7);
  game->parameters->SetNationValue(NationParameter::CommandBrigade, 0, 3);
  MapUnit& marshal = PutLeader("1.1", 2, 1, 3);
  MapUnit& foot = PutFoot(3, 3);
  EXPECT_EQ(game->CommandRadius(marshal, false), 7);
  EXPECT_EQ(game->CommandRadius(foot, false), 0);
  EXPECT_EQ(game->CommandRadius(foot, true), 3);
  EXPECT_EQ(game->OrganisationRadius(nullptr), 0);
  EXPECT_EQ(game->OrganisationRadius(foot.item), 0);  // a combat unit is no level
}

class UndisorderTest : public CommandTest {
 protected:
  UndisorderTest() {
    game->parameters->SetNationValue(NationParameter::CommandBrigade, 0, 2);
    PutLeaders();
  }
  // The marshal at (2, 1), the colonel of the foot's brigade at (6, 4).
  void PutLeaders() {
    marshal = &PutLeader("1.1", 2, 1, 3);
    colonel = &PutLeader("1.2.1", 6, 4, 3);
  }
  void CheckLeaders() {
    game->CollectLeaders();
    game->LinkSuperiors();
    game->CheckAllCommandChains();
  }
  // The die the unit rolls as the first unit checked, its commander in reach.
  void TurnUntilUnitDie(const MapUnit& unit, int column, int row, int roll) {
    MapUnit rolling = unit;
    rolling.flags &= ~UnitFlags::Detached;
    for (int turn = 1; turn < 500; ++turn) {
      game->turn = turn;
      SetRandomSeed(MakeUnitSeed(rolling, column, row, turn, game->phase, 1), true);
      if (RandomInt(6, true) == roll) return;
    }
    FAIL() << "no turn rolls " << roll;
  }
  std::string Undisorder() { return game->UndisorderUnits("", changed).c_str(); }

  MapUnit* marshal = nullptr;
  MapUnit* colonel = nullptr;
  List<HexCoor> changed;
};

TEST_F(UndisorderTest, ADisorderedUnitRecoversOnARollNotAboveItsCommandValuePlusOneByDay) {
  struct Case {
    bool commanderDisordered, night;
    int roll;
    bool recovers;
  };
  const Case cases[] = {
      {false, false, 4, true}, {false, false, 5, false},  // value 3, + 1 by day
      {true, false, 1, true},  {true, false, 2, false},   // a disordered commander gives 0
      {true, true, 1, false},                             // nor anything at night
  };
  for (const Case& c : cases) {
    UseMap(10, 10);
    PutLeaders();
    MapUnit& foot = PutFoot(6, 5);
    foot.flags |= UnitFlags::Disordered;
    SetClock(c.night ? 23 : 12);
    CheckLeaders();
    colonel->strength = 3;
    colonel->flags &= ~UnitFlags::Disordered;
    if (c.commanderDisordered) colonel->flags |= UnitFlags::Disordered;
    TurnUntilUnitDie(foot, 6, 5, c.roll);
    const std::string report = Undisorder();
    EXPECT_EQ(report, std::string("***** ") + (c.recovers ? "1" : "0") +
                          " units undisordered out of 1 units checked *****\n");
    EXPECT_EQ(!foot.Has(UnitFlags::Disordered), c.recovers) << c.roll << c.night;
  }
}

TEST_F(UndisorderTest, ANewlyDisorderedUnitRecoversWithoutARollWhateverItsCommand) {
  MapUnit& foot = PutFoot(9, 9);  // far beyond the colonel's reach
  foot.flags |= UnitFlags::Disordered;
  foot.flags2 |= UnitFlags2::NewlyDisordered;
  SetClock(23);
  EXPECT_EQ(game->Undisorder("", changed),
            CharString("***** 1 units undisordered out of 1 units checked *****\n"));
  EXPECT_FALSE(foot.Has(UnitFlags::Disordered));
  EXPECT_FALSE(foot.Has2(UnitFlags2::NewlyDisordered));
  EXPECT_TRUE(foot.Has(UnitFlags::Detached));
  EXPECT_EQ(game->Undisorder("", changed), CharString(""));
}

TEST_F(UndisorderTest, OutOfCommandUnlessTheCommanderOrASeniorLeaderIsNear) {
  struct Case {
    int scale, column, row;
    bool detached;
  };
  const Case cases[] = {
      {0, 6, 6, false},  // two hexes from the colonel
      {0, 6, 7, true},   // three: beyond the brigade's radius
      {0, 2, 2, false},  // next to the marshal
      {1, 2, 4, false},  // three from the marshal at company level
      {0, 2, 4, true},   // but not at battalion level
  };
  for (const Case& c : cases) {
    game->scale = c.scale;
    MapUnit& foot = PutFoot(c.column, c.row);
    CheckLeaders();
    game->UndisorderUnits("", changed);
    EXPECT_EQ(foot.Has(UnitFlags::Detached), c.detached) << c.scale << c.column << c.row;
    game->UnitsAt(c.column, c.row).Clear();
  }
}

TEST_F(UndisorderTest, AHexOfClashingFormationsCannotReForm) {
  MapUnit& foot = PutFoot(6, 5);
  foot.flags |= UnitFlags::Disordered;
  PutUnitOf("1.2.3", 6, 5).flags |= UnitFlags::TravelFormation;  // column beside line
  ASSERT_TRUE(game->HexHasFormationConflict(6, 5));
  CheckLeaders();
  EXPECT_EQ(Undisorder(), "");
  EXPECT_TRUE(foot.Has(UnitFlags::Disordered));
}
