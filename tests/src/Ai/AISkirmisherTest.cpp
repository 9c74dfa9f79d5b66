/*
 * Checks when the computer sends skirmishers out, calls them back and moves them. Each test places
 * units along row 5, rebuilds the AI maps and then asks one decision method directly. The decision
 * weighs enemy foot hexes against the side's own screens, the parent's strength, and the distance
 * to parent and enemy. The maps must be rebuilt after units are placed or removed and before a
 * decision is asked, because balance and enemy distance are looked up there.
 */
#include <gtest/gtest.h>

#include <string>

#include "Base/HexGeometry.h"
#include "Units/OrderOfBattle/LeafItems.h"
#include "Units/OrderOfBattle/WeaponTables.h"
#include "src/Ai/AITestSupport.h"

namespace {

// Side 0's foot stands at column 10; the enemy's foot four hexes off.
class AISkirmisherTest : public AITest {
 protected:
  AISkirmisherTest() {
    UseMap(40, 10);
    MoveSideZeroAtNoon();
    ColumnOfMarchActive = false;
    // The area is just the hex (10, 5), so the order points four columns right, toward where most
    // tests put the enemy.
    order = AIOrder(ItemAt("1.2"), kAttack, HexCoor(14, 5), HexBox(), MapUnit(), HexCoor(), 0, 0);
    order.area.Include(10, 5);
    game->orderLists.AppendOrder(0, order);
  }
  // Reset in the destructor, so it also runs when an ASSERT leaves a test early.
  ~AISkirmisherTest() override { game->scale = 0; }

  bool Screen() {
    // Rebuilt on every call, since tests change the units between calls.
    game->RebuildAIMaps();
    game->actionTargetHex = HexCoor(12, 5);
    List<HexCoor> changed;
    return game->ScreenHex(order, HexCoor(10, 5), changed);
  }

  std::string Text() const { return game->actionText.c_str(); }

  AIOrder order;
};

}  // namespace

TEST_F(AISkirmisherTest, AScreenDeploysOnlyWhereTheEnemysFootOutnumbersIt) {
  MapUnit& foot = FormedFoot(10);
  Put(14, 5, "2.2.2");
  // An own screen elsewhere already matches the one enemy hex.
  Put(10, 2, "1.3.2", UnitFlags::SkirmisherPart);
  game->RebuildAIMaps();
  // One enemy foot hex against one own screen gives 0. A screen needs a surplus of enemy hexes, so
  // nothing deploys until the own screen is cleared below.
  EXPECT_EQ(game->SkirmishBalance(HexCoor(10, 5)), 0);
  EXPECT_FALSE(Screen()) << "balanced";
  EXPECT_FALSE(foot.Has(UnitFlags::SkirmishersOut));

  game->UnitsAt(10, 2).Clear();
  ASSERT_TRUE(Screen()) << game->refusalText.c_str();
  EXPECT_NE(Text().find("Deploying skirmishers"), std::string::npos);
  // Parent and detached part share the hex, and the check accepts either of the first two entries
  // as the parent.
  EXPECT_TRUE(game->UnitsAt(10, 5).first->value.Has(UnitFlags::SkirmishersOut) ||
              game->UnitsAt(10, 5).first->next->value.Has(UnitFlags::SkirmishersOut));

  // A unit with skirmishers out, or in extended line, deploys no more.
  game->UnitsAt(10, 5).Clear();
  FormedFoot(10).flags |= UnitFlags::SkirmishersOut;
  EXPECT_FALSE(Screen());
  game->UnitsAt(10, 5).Clear();
  FormedFoot(10).flags |= UnitFlags::ExtendedLine;
  EXPECT_FALSE(Screen());
}

TEST_F(AISkirmisherTest, OnSmallScaleOnlyLightAndSkirmishingItemsScreen) {
  game->scale = 1;
  FormedFoot(10);
  Put(14, 5, "2.2.2");
  EXPECT_FALSE(Screen()) << "line foot";
  // The trait sits on the order-of-battle item and not on the placed unit, so it has to be taken
  // off again at the end. The check between is an EXPECT, so a failure still reaches that line.
  Foot()->traitBytes |= kLight;
  EXPECT_TRUE(Screen()) << "light foot " << game->refusalText.c_str();
  Foot()->traitBytes &= ~kLight;
}

TEST_F(AISkirmisherTest, SkirmishersAreRecalledWhenWeakOutnumberedOrCaughtByHorse) {
  game->parameters->SetValue(IntParameter::SkirmisherMinimumInfantry, 200);  // weak at 160
  game->parameters->SetValue(IntParameter::SkirmisherFraction, 4);
  struct Case {
    const char* enemy;
    int enemyColumn;
    int parentStrength;
    bool ownScreenElsewhere;
    bool recalled;
    const char* why;
  };
  const Case cases[] = {
      {"2.2.2", 14, 500, false, false, "a screen matching the enemy stays"},
      {"2.2.2", 14, 500, true, true, "outnumbered by own screens: balance below 0"},
      {"2.2.2", 14, 10, false, true, "the parent with its parts is too weak"},
      {"2.2.3", 13, 500, false, true, "horse within the charge reach on open ground"},
      {"2.2.2", 30, 500, false, true, "the enemy beyond the count-limit radius"},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty map, so units merged or left by the one before cannot alter
    // its balance.
    ClearUnits();
    MapUnit& parent = FormedFoot(10);
    parent.flags |= UnitFlags::SkirmishersOut;
    parent.strength = c.parentStrength;
    MapUnit& part = Put(10, 5, "1.2.2", UnitFlags::SkirmisherPart | UnitFlags::TravelFormation);
    part.strength = 100;
    // Together with the part at (10, 5) this makes two own screens against one enemy hex, a
    // balance of -1.
    if (c.ownScreenElsewhere) Put(10, 2, "1.3.2", UnitFlags::SkirmisherPart);
    Put(c.enemyColumn, 5, c.enemy);
    game->RebuildAIMaps();
    List<HexCoor> changed;
    // Parent and part are weighed together: 10 + 100 = 110 is below the 160 at which they are
    // weak, while 500 + 100 = 600 is well above it.
    EXPECT_EQ(game->RecallSkirmishers(HexCoor(10, 5), false, changed), c.recalled) << c.why;
    if (!c.recalled) continue;
    EXPECT_NE(Text().find("Recalling skirmishers"), std::string::npos) << c.why;
    const MapUnit& top = game->UnitsAt(10, 5).first->value;
    EXPECT_FALSE(top.Has(UnitFlags::SkirmishersOut)) << c.why;
    // The recalled part merges back, so its 100 men return to the parent and none are lost.
    EXPECT_EQ(top.strength, c.parentStrength + 100) << c.why;
  }
}

TEST_F(AISkirmisherTest, ARoutedSkirmisherSeeksRefugeAndNeverAdvances) {
  FormedFoot(8).flags |= UnitFlags::SkirmishersOut;
  MapUnit& part = Put(11, 5, "1.2.2",
                      UnitFlags::SkirmisherPart | UnitFlags::Routed | UnitFlags::TravelFormation);
  part.strength = 100;
  Put(16, 5, "2.2.2");
  game->RebuildAIMaps();
  // The target lies toward the enemy, so a skirmisher that simply followed it would end up nearer
  // and fail the check below.
  game->actionTargetHex = HexCoor(14, 5);
  const int before = game->GetEnemyDistance(11, 5);
  List<HexCoor> changed;
  ASSERT_TRUE(game->SkirmisherAction(part, HexCoor(11, 5), changed)) << game->refusalText.c_str();
  EXPECT_TRUE(game->UnitsAt(11, 5).IsEmpty());
  // The refuge hex is not fixed by the test, so the whole map is searched for the part. If it is
  // gone, -1 remains and the comparison fails.
  int after = -1;
  for (int column = 0; column < game->columns; ++column) {
    for (int row = 0; row < game->rows; ++row) {
      for (auto* node = game->UnitsAt(column, row).first; node; node = node->next) {
        if (node->value.Has(UnitFlags::SkirmisherPart)) after = game->GetEnemyDistance(column, row);
      }
    }
  }
  EXPECT_GT(after, before) << "back toward its parent, away from the enemy";
}

TEST_F(AISkirmisherTest, AnAdvancingSkirmisherKeepsWithinThreeHexesOfItsParent) {
  // Its movement would take it to column 12; its parent two hexes back holds it at 11.
  FormedFoot(8).flags |= UnitFlags::SkirmishersOut;
  MapUnit& part = Put(10, 5, "1.2.2", UnitFlags::SkirmisherPart | UnitFlags::TravelFormation);
  part.strength = 100;
  Put(22, 5, "2.2.2");
  game->RebuildAIMaps();
  game->scanHex = HexCoor(10, 5);
  game->actionTargetHex = HexCoor(16, 5);
  List<HexCoor> changed;
  ASSERT_TRUE(game->AdvanceSkirmisher(HexCoor(10, 5), 1, changed, true))
      << game->refusalText.c_str();
  // The parent is at column 8, so column 11 is exactly three hexes off and column 12 would be
  // four.
  EXPECT_NE(Text().find("to hex at (11, 5)"), std::string::npos) << Text();
  const MapUnit& top = game->UnitsAt(11, 5).first->value;
  EXPECT_TRUE(top.Has(UnitFlags::SkirmisherPart));
  EXPECT_GE(top.movementSpent, AIMove::kSpentMovement) << "spent at the end of its advance";
}

TEST_F(AISkirmisherTest, AScreenSplitsASquadronOffOnceAndNeverMergesItBack) {
  // Horse with carbines, which has a fire range and so screens.
  auto* horseItem = static_cast<UnitItem*>(ItemAt("1.2.3"));
  // The weapon belongs to the item, not the placed unit, so the old one is kept to be put back at
  // the end.
  const Weapon* const lance = horseItem->weapon;
  horseItem->weapon = FindById(game->orderOfBattle.weapons, 4);
  ASSERT_NE(horseItem->weapon, nullptr);
  MapUnit& horse = Put(10, 5, "1.2.3");
  // Horse in travel formation is not formed, and a screen needs a formed unit to split from.
  horse.flags &= ~UnitFlags::TravelFormation;
  Put(14, 5, "2.2.2");
  ASSERT_TRUE(Screen()) << game->refusalText.c_str();
  ASSERT_EQ(game->UnitsAt(10, 5).Count(), 2) << "a squadron split off";
  // The scan stays on the hex: the squadron is not a formed unit that could
  // deploy (a merge), and its parent already has a part out.
  for (int again = 0; again < 3; ++again) EXPECT_FALSE(Screen()) << again;
  // Still parent and squadron: the repeated calls neither merged them nor split off a third part.
  EXPECT_EQ(game->UnitsAt(10, 5).Count(), 2);
  horseItem->weapon = lance;
}
