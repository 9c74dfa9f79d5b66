/*
 * Reads small orders of battle from text and checks what their items answer: numbers and yes or no
 * questions by kind, who commands, which path names which item, the walks that collect items, and
 * the words and factors worked out from them. The ItemQuestions tests share one tree that holds
 * every kind; the word tests read trees of their own and switch the title, looking items up by
 * path again after each read. The last test stands apart and loads the weapon and load tables from
 * folders, whole and broken.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "OobTestSupport.h"
#include "Units/OrderOfBattle/ItemTexts.h"
#include "Units/OrderOfBattle/LeafItems.h"

namespace {

// One item of every kind. Paths: 1 army, 1.1 leader, 1.2 wing, 1.2.1 corps,
// 1.2.1.1 division, 1.2.1.1.1 brigade, 1.2.1.1.1.1 dragoons, 1.3 wagons,
// 1.4 ship, 1.5 shallow ship, 2 an empty brigade of the other side.
const char* const kEveryKind =
    "3\n"
    "Aldermark A Army of the Keep\n\tBegin\n"
    "\tL 10 5 1 12 Marshal\n"
    "\tW Left Wing\n\t\tBegin\n"
    "\t\tC First Corps\n\t\t\tBegin\n"
    "\t\t\tD First Division\n\t\t\t\tBegin\n"
    "\t\t\t\tB Horse Brigade\n\t\t\t\t\tBegin\n"
    "\t\t\t\t\tU 500 -4 D 4 3 9 2 7 14 6 129 Dragoons\n"
    "\t\t\t\t\tEnd\n\t\t\t\tEnd\n\t\t\tEnd\n\t\tEnd\n"
    "\tS 12 0 8 5 Wagons\n"
    "\tG 3 2 4 10 6 7 8 9 Galleon\n"
    "\tH 9 1 2 0 5 3 0 2 Barge\n"
    "\tEnd\n"
    "Corvenne B Empty Brigade\n\tBegin\n\tEnd\n";

// A constructor cannot use ASSERT, which returns from the function, so after a failed read the
// test bodies still run.
class ItemQuestions : public OobTest {
 protected:
  ItemQuestions() { EXPECT_TRUE(Read(kEveryKind)); }
};

}  // namespace

// The columns can be traced back to the text. The dragoons' line "500 -4 D 4 3 9 2 7 14 6 129"
// gives strength 500, quality 4 without its sign, weapon 4, icon 9, armour 2, melee 7, movement 14
// and 6 points. For the ships the rate comes first, so "G 3 2" is a rate of 3 and a strength of 2.
TEST_F(ItemQuestions, NumbersAnswerPerKind) {
  const struct {
    const char* path;
    // A kind without the value still answers: 1 for the rate, -1 for weapon and unit class, 0 for
    // the others. Ships have a weapon but no unit class.
    int kind, strength, rate, quality, weaponId, unitClass, movement, armour, melee, points, icon;
  } cases[] = {
      {"1", 0, 0, 1, 0, -1, -1, 0, 0, 0, 0, 0},
      {"1.1", 5, 10, 1, 5, -1, -1, 12, 0, 0, 0, 0},
      {"1.2", 1, 0, 1, 0, -1, -1, 0, 0, 0, 0, 0},
      {"1.2.1", 2, 0, 1, 0, -1, -1, 0, 0, 0, 0, 0},
      {"1.2.1.1", 3, 0, 1, 0, -1, -1, 0, 0, 0, 0, 0},
      {"1.2.1.1.1", 4, 0, 1, 0, -1, -1, 0, 0, 0, 0, 0},
      {"1.2.1.1.1.1", 6, 500, 1, 4, 4, kCavalry, 14, 2, 7, 6, 9},
      {"1.3", 7, 12, 1, 0, -1, -1, 8, 0, 0, 5, 0},
      {"1.4", 8, 2, 3, 4, 10, -1, 6, 0, 0, 7, 9},
      {"1.5", 9, 1, 9, 2, 0, -1, 5, 0, 0, 3, 2},
  };
  for (const auto& c : cases) {
    const Item* item = At(c.path);
    ASSERT_NE(item, nullptr) << c.path;
    EXPECT_EQ(item->Kind(), c.kind) << c.path;
    EXPECT_EQ(item->Strength(), c.strength) << c.path;
    EXPECT_EQ(item->ShipRate(), c.rate) << c.path;
    EXPECT_EQ(item->Quality(), c.quality) << c.path;
    EXPECT_EQ(item->WeaponId(), c.weaponId) << c.path;
    EXPECT_EQ(item->UnitClass(), c.unitClass) << c.path;
    EXPECT_EQ(item->MovementAllowance(), c.movement) << c.path;
    EXPECT_EQ(item->Armor(), c.armour) << c.path;
    EXPECT_EQ(item->MeleeValue(), c.melee) << c.path;
    EXPECT_EQ(item->VictoryPoints(), c.points) << c.path;
    EXPECT_EQ(item->Icon(), c.icon) << c.path;
  }
  // Weapon id 0 finds the table's "No Weapon" entry, while a kind without any weapon id returns
  // null, so callers must test the pointer.
  EXPECT_EQ(At("1.5")->GetWeapon()->name, "No Weapon");
  EXPECT_EQ(At("1.4")->GetWeapon()->name, "Light Field Gun");
  EXPECT_EQ(At("1.3")->GetWeapon(), nullptr);
}

TEST_F(ItemQuestions, YesNoQuestionsAnswerPerKind) {
  // Ships count as artillery but not as fighting units, and a leader does count as fighting. The
  // army has a leader because its first child is one; the brigade's first child is the dragoons,
  // so it has none.
  const struct {
    const char* path;
    bool artillery, ship, fighting, hasLeader, fireOutsideFront, moveAfterFiring;
  } cases[] = {
      {"1", false, false, false, true, false, false},
      {"1.1", false, false, true, false, false, false},
      {"1.2.1.1.1", false, false, false, false, false, false},
      {"1.2.1.1.1.1", false, false, true, false, true, false},
      {"1.3", false, false, false, false, false, false},
      {"1.4", true, true, false, false, false, true},
      {"1.5", true, true, false, false, false, true},
  };
  for (const auto& c : cases) {
    const Item* item = At(c.path);
    EXPECT_EQ(item->IsArtillery(), c.artillery) << c.path;
    EXPECT_EQ(item->IsShip(), c.ship) << c.path;
    EXPECT_EQ(item->IsFighting(), c.fighting) << c.path;
    EXPECT_EQ(item->HasLeader(), c.hasLeader) << c.path;
    EXPECT_EQ(item->HasFlag(kFiresOutsideFront), c.fireOutsideFront) << c.path;
    EXPECT_EQ(item->HasFlag(kMoveAfterFiring), c.moveAfterFiring) << c.path;
  }
  const Item* dragoons = At("1.2.1.1.1.1");
  EXPECT_TRUE(dragoons->IsDragoon());
  EXPECT_TRUE(dragoons->CanOpenOrder());
  EXPECT_TRUE(dragoons->HasQualityBonus());
  EXPECT_FALSE(dragoons->IsLight());
  EXPECT_FALSE(At("1.4")->IsDragoon());
}

TEST_F(ItemQuestions, CommandAndContainment) {
  const Item* army = At("1");
  const Item* marshal = At("1.1");
  const Item* brigade = At("1.2.1.1.1");
  const Item* dragoons = At("1.2.1.1.1.1");
  EXPECT_EQ(army->CommandingLeader(), marshal);
  EXPECT_TRUE(marshal->IsCommander());
  // The first child commands even when it is no leader; rules check HasLeader.
  EXPECT_EQ(brigade->CommandingLeader(), dragoons);
  // With no children there is no commander, and the result is null.
  EXPECT_EQ(At("2")->CommandingLeader(), nullptr);
  EXPECT_FALSE(army->IsCommander());
  // The wagons share the marshal's parent but come third in it; only the first place commands.
  EXPECT_FALSE(At("1.3")->IsCommander());
  EXPECT_TRUE(army->Contains(dragoons));
  // An item contains itself. Otherwise containment runs downwards only, and not across to the
  // other side's tree.
  EXPECT_TRUE(dragoons->Contains(dragoons));
  EXPECT_FALSE(dragoons->Contains(army));
  EXPECT_FALSE(At("2")->Contains(dragoons));
}

TEST_F(ItemQuestions, PathsNameItemsAndNothingElse) {
  // Numbers count from 1 at every level. A number past the last child names nothing, as in "1.9"
  // or "2.1", but below an item that cannot have children the rest is ignored: "1.1.4" is still
  // the marshal.
  const struct {
    const char* path;
    const char* name;  // null: names no item
  } cases[] = {
      {"0", nullptr},          {"3", nullptr},         {"-1", nullptr},
      {"1.-1", nullptr},       {"0.1", nullptr},       {"x", nullptr},
      {"2.1", nullptr},        {"1.1", "Marshal"},     {"1.1.4", "Marshal"},
      {"1.2.1.1.1.1", "Dragoons"}, {"2", "Empty Brigade"}, {"1.9", nullptr},
  };
  for (const auto& c : cases) {
    const Item* item = At(c.path);
    if (!c.name) {
      EXPECT_EQ(item, nullptr) << c.path;
    } else {
      ASSERT_NE(item, nullptr) << c.path;
      EXPECT_EQ(item->name, c.name) << c.path;
    }
  }
  // The character after the last number is consumed, a line end too.
  std::istringstream in("1.2\nnext");
  EXPECT_EQ(ReadItemPath(oob.items, in), At("1.2"));
  EXPECT_EQ(in.peek(), 'n');

  List<Item*> all;
  oob.CollectUnits(all);
  // Path and lookup must undo each other for every unit in the tree.
  for (auto* node = all.first; node; node = node->next) {
    EXPECT_EQ(At(oob.PathOf(node->value).c_str()), node->value);
  }
  UnitItem stranger(0, nullptr);
  // An item outside the tree gets the same "0" as null, and "0" reads back as no item.
  EXPECT_EQ(oob.PathOf(&stranger), "0");
  EXPECT_EQ(oob.PathOf(nullptr), "0");
  EXPECT_EQ(oob.PathOf(At("1.2.1.1.1.1")), "1.2.1.1.1.1");
}

TEST_F(ItemQuestions, CollectionsWalkTheTreeInOrder) {
  List<Item*> found;
  oob.CollectUnits(found);
  // The marshal, dragoons, wagons and two ships.
  EXPECT_EQ(found.Count(), 5);
  EXPECT_EQ(found.first->value, At("1.1"));
  // Get counts from 1: the dragoons are the second unit met when the tree is walked in file order.
  EXPECT_EQ(found.Get(2)->value, At("1.2.1.1.1.1"));

  oob.CollectOrganisations(found);
  // Six and not eleven: the call replaces what the list held from the units before.
  EXPECT_EQ(found.Count(), 6);
  // Index 0 yields the empty brigade, which stands last in the tree.
  EXPECT_EQ(found.Get(0)->value, At("2"));

  oob.FindItemsByName("BRIG", found);
  // Part of a name is enough and case does not matter, so both the Horse Brigade and the Empty
  // Brigade match.
  EXPECT_EQ(found.Count(), 2);
  oob.FindItemsByName("", found);
  // The empty text matches everything: 5 units and 6 organisations.
  EXPECT_EQ(found.Count(), 11);

  found.Clear();
  // This walk starts at one item and is called for each top item with the same list, so the caller
  // clears the list first. The first argument is the side whose leaders are wanted.
  for (auto* node = oob.items.first; node; node = node->next) node->value->CollectLeaders(0, found);
  ASSERT_EQ(found.Count(), 1);
  EXPECT_EQ(found.first->value, At("1.1"));
  found.Clear();
  for (auto* node = oob.items.first; node; node = node->next) node->value->CollectLeaders(1, found);
  EXPECT_EQ(found.Count(), 0);
}

TEST_F(OobTest, ClassAndCountWords) {
  ASSERT_TRUE(Read(kEveryKind));
  const Item* dragoons = At("1.2.1.1.1.1");
  EXPECT_STREQ(UnitClassText(*At("1.3")), "Wagons");
  EXPECT_STREQ(UnitClassText(*At("1.4")), "Ship");
  EXPECT_STREQ(UnitClassText(*At("1.5")), "Shallow");
  EXPECT_STREQ(UnitClassText(*dragoons), "Cavalry");
  // A leader has no class word of its own and falls through to the default.
  EXPECT_STREQ(UnitClassText(*At("1.1")), "Unknown");

  // From here on the paths name four top items: 1 foot, 2 guns, 3 wagons, 4 galleon.
  ASSERT_TRUE(Read("3\nAldermark U 100 4 I 1 0 0 0 0 8 1 0 Foot\n"
                   "Aldermark U 4 4 A 11 0 0 0 0 8 1 0 Guns\n"
                   "Aldermark S 3 0 8 5 Wagons\nAldermark G 3 2 4 10 6 7 8 9 Galleon\n"));
  // The noun depends on item, title and number. Zero takes the plural for men, guns and supplies,
  // but siege engines turn plural only from 2. A galleon is counted in guns under vmk and in ships
  // under scv and sab.
  const struct {
    const char* title;
    const char* path;
    int n;
    const char* noun;
  } cases[] = {
      {"vmk", "1", 0, "Men"},          {"vmk", "1", 1, "Man"},
      {"scv", "2", 0, "Siege Engine"}, {"scv", "2", 1, "Siege Engine"},
      {"scv", "2", 2, "Siege Engines"}, {"scv", "4", 1, "Ship"},
      {"sab", "4", 3, "Ships"},        {"vmk", "3", 1, "Supply"},
      {"vmk", "3", 0, "Supplies"},     {"vmk", "2", 1, "Gun"},
      {"vmk", "2", 0, "Guns"},         {"vmk", "4", 2, "Guns"},
      {"sab", "2", 2, "Guns"},
  };
  for (const auto& c : cases) {
    UseTitle(c.title);
    EXPECT_STREQ(UnitCountNoun(*At(c.path), c.n), c.noun) << c.title << " " << c.path << " " << c.n;
  }
}

TEST_F(OobTest, SubTypeWordsFollowClassTraitsAndTitle) {
  // The same letter can give different words: L is a lancer with weapon 3 and has no word with
  // weapon 4, and C with weapon 10 is "Light" under vmk but "Horse" under kfd. Where nothing fits
  // the text is empty, not null.
  const struct {
    const char* title;
    const char* letterAndWeapon;  // the unit's type letter and weapon id
    const char* expected;
  } cases[] = {
      {"vmk", "D 4", "Dragoon"},  {"vmk", "H 5", "Heavy"},      {"vmk", "K 4", "Irregular"},
      {"vmk", "L 3", "Lancer"},   {"vmk", "L 4", ""},           {"vmk", "C 10", "Light"},
      {"kfd", "C 10", "Horse"},   {"vmk", "A 11", "Heavy"},     {"vmk", "B 10", "Field"},
      {"kfd", "B 10", "Light"},   {"vmk", "J 12", "Heavy"},     {"sab", "P 1", "Sapper"},
      {"hfd", "P 1", "Pioneer"},  {"vmk", "V 6", "Light"},      {"vmk", "G 1", "Guard"},
      {"vmk", "M 1", "Restricted"}, {"vmk", "W 0", "Civilians"}, {"vmk", "I 1", ""},
      {"vmk", "G 77", ""},
  };
  for (const auto& c : cases) {
    UseTitle(c.title);
    // Asked for after UseTitle, so that the text read next names a nation of the title in use.
    const std::string nation = NationFileName(0);
    ASSERT_TRUE(Read("3\n" + nation + " U 100 4 " + c.letterAndWeapon + " 0 0 0 0 8 1 0 Unit\n"));
    EXPECT_STREQ(UnitSubTypeText(*At("1")), c.expected) << c.title << " " << c.letterAndWeapon;
  }
}

// The factor rises evenly from 0.4 at rate 1 to 0.9 at rate 9, that is by 0.0625 a step: rate 4
// gives 0.4 + 3 * 0.0625 = 0.5875. The rate is the second argument and not the ship's own, so the
// barge of rate 9 asked for rate 2 gives 0.4625.
TEST_F(ItemQuestions, ShipRateFactorOnlyForShipsOfRatesOneToNine) {
  const Item* ship = At("1.4");
  EXPECT_DOUBLE_EQ(ShipRateFactor(*ship, 1), 0.4);
  EXPECT_DOUBLE_EQ(ShipRateFactor(*ship, 4), 0.5875);
  EXPECT_DOUBLE_EQ(ShipRateFactor(*ship, 9), 0.9);
  // Rates outside 1 to 9 give 0, and so does any rate for an item that is no ship.
  EXPECT_EQ(ShipRateFactor(*ship, 10), 0);
  EXPECT_EQ(ShipRateFactor(*ship, 0), 0);
  EXPECT_EQ(ShipRateFactor(*At("1.5"), 2), 0.4625);
  EXPECT_EQ(ShipRateFactor(*At("1.2.1.1.1.1"), 2), 0);
}

TEST(OrderOfBattleTables, LoadWithNoWeaponFirstOrThrowTheirText) {
  OrderOfBattle bundled(HomeFile("Data"));
  // Weapon id 0 stands for no weapon, so this entry has to head the table.
  EXPECT_EQ(bundled.weapons.first->value.name, "No Weapon");
  EXPECT_GT(bundled.loads.Count(), 0);

  const std::string missing = std::string(VMK_TEST_DATA_DIR) + "/tables/missing";
  try {
    OrderOfBattle none(missing);
    // Reached only when the constructor did not throw. An exception of another type passes the
    // catch below and fails the test as well.
    ADD_FAILURE() << "a missing folder loaded";
  } catch (const std::runtime_error& e) {
    // The message names Loads.dat, so that table is the first the constructor misses.
    EXPECT_EQ(std::string(e.what()), "Could not open file: " + missing + "/Loads.dat");
  }
  try {
    OrderOfBattle noFlags(std::string(VMK_TEST_DATA_DIR) + "/tables/no_flags");
    ADD_FAILURE() << "a weapon without FLAGS loaded";
  } catch (const std::runtime_error& e) {
    // The JSON library's own exceptions are not runtime errors, so the loader must turn them into
    // one to be caught here. The first line is the library's wording and may change with it; the
    // second is added by the loader.
    EXPECT_EQ(std::string(e.what()),
              "[json.exception.out_of_range.403] key 'FLAGS' not found\n"
              "Error parsing weapon from weapons.dat");
  }
}
