// The Melee menu on the bundled battle: which clicks are attacks, beginning,
// preparing by mouse with refusals, resolving and the remote-control texts.

#include "../UnitsMenu/CommandFixture.h"

namespace {

class MeleeTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    if (IsSkipped() || !frame) return;
    ClearBox(0, 14, 0, 9);
    Game().phase = MeleePhase;
  }
  void PutEnemy(int column, int row, const char* name) {
    Put(column, row, name, DirectionSet(DirectionSet::Down));
    Game().spotting[0].At(column, row) = 1;
  }
};

TEST_F(MeleeTest, WhichClicksAreAttacks) {
  Put(5, 4, "Reyes's Musketeers");
  PutEnemy(5, 3, "Vasse's Pikemen");
  Game().MarkHexFiredOn(6, 3);
  Select(5, 4, {1});
  struct Case {
    HexCoor target;
    bool attack;
  };
  const Case cases[] = {
      {{5, 3}, true},   // the enemy next door
      {{5, 2}, false},  // two hexes away, never
      {{6, 3}, true},   // an empty hex that was fired on
      {{5, 5}, false},  // an empty neighbour
  };
  for (const Case& c : cases)
    EXPECT_EQ(frame->IsMeleeTarget(5, 4, c.target.column, c.target.row), c.attack) << c.target.column << "," << c.target.row;
  // The defending hex of a prepared melee is an attack target too.
  Game().defendingHex = {5, 5};
  EXPECT_TRUE(frame->IsMeleeTarget(5, 4, 5, 5));
  // Two away stays no attack even when it is the defending hex.
  Game().defendingHex = {5, 2};
  EXPECT_FALSE(frame->IsMeleeTarget(5, 4, 5, 2));
}

TEST_F(MeleeTest, BeginningAMeleeMarksTheHexAndShowsTheOdds) {
  Put(5, 4, "Reyes's Musketeers");
  PutEnemy(5, 3, "Vasse's Pikemen");
  frame->BeginMeleeAt(5, 3);
  EXPECT_EQ(Game().defendingHex, HexCoor(5, 3)) << Pane(0);
  EXPECT_TRUE(View().ShowsMeleeMarker());
  EXPECT_EQ(View().cursorHex, HexCoor(5, 3));
}

TEST_F(MeleeTest, AMixedSelectionShowsEachRefusalAndResetsAMeleeThisClickBegan) {
  Put(5, 4, "Reyes's Musketeers");
  Put(5, 4, "Train Wagons");
  Put(5, 4, "Pioneers of the Train");
  Game().UnitsAt(5, 4).Get(3)->value.flags |= UnitFlags::HasMeleed;
  PutEnemy(5, 3, "Vasse's Pikemen");
  Select(5, 4, {1, 2, 3});
  Target(5, 3);
  frame->AttackByMouse();
  ASSERT_FALSE(ui.shown.empty()) << Pane(0);
  EXPECT_EQ(ui.shown.back().caption, "Melee Status");
  const std::string& text = ui.shown.back().text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  EXPECT_EQ(Game().defendingHex, HexCoor(-1, -1)) << "the half-prepared melee was reset";

  // Attackers that all may attack are added, with the odds.
  ui.shown.clear();
  Select(5, 4, {1});
  frame->AttackByMouse();
  EXPECT_EQ(Game().defendingHex, HexCoor(5, 3));
  EXPECT_TRUE(View().ShowsMeleeMarker());
  EXPECT_TRUE(frame->IsDirty());
  EXPECT_EQ(commandFrame->tripFireChecks, std::vector<HexCoor>{HexCoor(5, 4)});
}

class MeleeResultTest : public MeleeTest, public testing::WithParamInterface<bool> {
 protected:
  void Configure() override { store.SetInt("Options", "onmap", GetParam() ? 1 : 0); }
};

TEST_P(MeleeResultTest, ResultsGoOnTheMapWithOnMapElseInABox) {
  Put(5, 4, "Reyes's Musketeers");
  PutEnemy(5, 3, "Vasse's Pikemen");
  frame->RunMeleeCommand(405);
  Select(5, 4, {1});
  Target(5, 3);
  frame->AttackByMouse();
  ASSERT_EQ(Game().defendingHex, HexCoor(5, 3));
  ui.shown.clear();
  frame->RunMeleeCommand(404);
  if (GetParam()) {
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(View().messageHex, HexCoor(5, 3));
    EXPECT_NE(View().mapMessage.Length(), 0);
  } else {
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Melee Results");
  }
  EXPECT_FALSE(View().ShowsMeleeMarker());
}

INSTANTIATE_TEST_SUITE_P(OnMap, MeleeResultTest, testing::Bool());

TEST_F(MeleeTest, RemoteControlTexts) {
  UnderRemoteControl();
  const std::pair<int, const char*> cases[] = {
      {401, "Cannot begin melee when under Remote Control"},
      {402, "Cannot clear melee when under Remote Control"},
      {403, "Cannot add to melee when under Remote Control"},
      {404, "Cannot resolve melee when under Remote Control"},
  };
  for (const auto& [id, text] : cases) {
    EXPECT_TRUE(frame->RunMeleeCommand(id));
    EXPECT_EQ(Pane(0), text);
  }
  // Resolving with nothing prepared names the reason.
  frame->playMode = kPlayNormal;
  CharString report;
  frame->ResolvePreparedMelee(report);
  EXPECT_STREQ(report.c_str(), "No melee has been defined");
}

}  // namespace
