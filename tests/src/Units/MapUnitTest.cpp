/*
 * Checks MapUnit, the state of one unit on the map, against a small order of battle that the
 * fixture reads before each test. Units are built from items found by a path such as 1.2.2,
 * changed through their fields and methods, and then compared flag by flag. The text form is
 * checked in both directions: Write gives the record and Read takes it back under a file version,
 * a title and a read mode. Command questions are answered from the item tree, so adding or moving
 * a line in kSmallArmy can renumber the paths that the tests use.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "OobTestSupport.h"
#include "Units/Forces/MapUnit.h"

namespace {

// 1 army (1.1 its leader, 1.2 a brigade with 1.2.1 its leader, 1.2.2 foot,
// 1.2.3 lancers that may not form open order, 1.2.4 dragoons, 1.2.5
// pioneers), 1.3 supply; 2 a brigade without a leader holding 2.1 guns.
const char* const kSmallArmy =
    "3\n"
    "Aldermark A Army\n\tBegin\n"
    "\tL 1 5 1 12 Marshal\n"
    "\tB Brigade\n\t\tBegin\n"
    "\t\tL 1 3 2 10 Colonel\n"
    "\t\tU 600 4 N 1 0 1 0 0 8 4 1 Foot\n"
    "\t\tU 300 -5 H 3 0 2 0 0 16 4 0 Lancers\n"
    "\t\tU 240 4 D 4 0 3 0 0 14 3 0 Dragoons\n"
    "\t\tU 150 3 P 1 0 4 0 0 8 2 0 Pioneers\n"
    "\t\tEnd\n"
    "\tS 10 0 8 5 Wagons\n"
    "\tEnd\n"
    "Aldermark B Gun Line\n\tBegin\n\tU 6 4 A 11 0 5 0 0 6 6 0 Guns\n\tEnd\n";

class MapUnitTest : public OobTest {
 protected:
  // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed read is only recorded
  // here and the test body still runs.
  MapUnitTest() { EXPECT_TRUE(Read(kSmallArmy)); }

  MapUnit Unit(const char* path) { return MapUnit(At(path)); }

  std::string Text(const MapUnit& unit) {
    std::ostringstream out;
    unit.Write(out, oob);
    return out.str();
  }

  // Clears the unit before reading, so that one object can take several records in a row without
  // values left from the last one. The text of a refusal stays in error for the test to compare.
  bool ReadUnit(const std::string& text, MapUnit& unit, int version = 16,
                UnitReadMode mode = UnitReadMode::SavedState) {
    std::istringstream in(text);
    unit.Clear();
    return unit.Read(in, oob, version, error, mode);
  }

  CharString error;
};

}  // namespace

// The strengths come from kSmallArmy: foot 600, lancers 300, wagons 10, guns 6, while a leader
// counts as 1. The leader, the lancers and the supply start in travel formation; the foot and the
// guns do not.
TEST_F(MapUnitTest, NewUnitsStartAtFullStrengthAndTravelWhenTheyRide) {
  const struct {
    const char* path;
    int strength;
    bool travelling;
  } cases[] = {{"1.1", 1, true}, {"1.2.2", 600, false}, {"1.2.3", 300, true},
               {"1.3", 10, true}, {"2.1", 6, false}};
  for (const auto& c : cases) {
    const MapUnit unit = Unit(c.path);
    EXPECT_EQ(unit.strength, c.strength) << c.path;
    EXPECT_EQ(unit.Has(UnitFlags::TravelFormation), c.travelling) << c.path;
    EXPECT_EQ(unit.facing, DirectionSet(DirectionSet::Up));
    EXPECT_EQ(unit.miningDirection, DirectionSet(DirectionSet::Up));
  }
  // A unit without an item must still answer Name and Quality. Its mining direction is None, where
  // a unit built from an item starts with Up.
  MapUnit blank;
  EXPECT_EQ(blank.item, nullptr);
  EXPECT_EQ(blank.miningDirection, DirectionSet(DirectionSet::None));
  EXPECT_EQ(blank.Name(), "None");
  EXPECT_EQ(blank.Quality(), 1);
}

TEST_F(MapUnitTest, TextFormRoundTripsWithoutTheMeleeCommitment) {
  MapUnit unit = Unit("1.2.2");
  unit.facing = DirectionSet(DirectionSet::DownLeft);
  unit.position = DirectionSet(DirectionSet::Down);
  unit.strength = 410;
  unit.fatigue = 12;
  unit.movementSpent = 3;
  unit.counter = 33;
  // 0x82 is 0x80 plus 2. Write drops the 0x80 bit, so the record holds 2 plus the Afloat bit
  // 0x80000000, which makes 2147483650.
  unit.flags = 0x82 | UnitFlags::Afloat;
  unit.flags2 = UnitFlags2::OpenOrder | UnitFlags2::Moved;
  unit.miningDirection = DirectionSet(DirectionSet::UpLeft);
  unit.loadIndex = 2;
  const std::string text = Text(unit);
  // The order is item path, facing, position, strength, fatigue, movement spent, counter, the two
  // flag words and mining direction. Directions are written as single bits: DownLeft 16, Down 8,
  // UpLeft 32. loadIndex has no place in the record, which is why it comes back as 0 below.
  EXPECT_EQ(text, "1.2.2 16 8 410 12 3 33 2147483650 131328 32");

  MapUnit back;
  ASSERT_TRUE(ReadUnit(text, back));
  EXPECT_EQ(back.item, unit.item);
  EXPECT_EQ(back.flags, 2u | UnitFlags::Afloat);
  EXPECT_EQ(back.loadIndex, 0);
  EXPECT_EQ(Text(back), text);
  // A missing item is written as path 0, and the closing 64 is the mining direction None.
  EXPECT_EQ(Text(MapUnit()), "0 1 1 0 0 0 0 0 0 64");
}

TEST_F(MapUnitTest, FlagWordTwoAndMiningDirectionByVersionAndTitle) {
  // One record serves every version: a reader that wants fewer fields leaves the rest alone, and
  // the trailing 999 must not make the read fail.
  const std::string text = "1.2.2 1 1 600 0 0 0 2 256 8 999";
  const struct {
    const char* title;
    int version;
    uint32_t flags2;
    uint32_t mining;
  } cases[] = {
      {"hfd", 9, 0, DirectionSet::None},   // type 0 before version 10: one word only
      {"hfd", 10, 256, DirectionSet::None},
      {"hfd", 11, 256, 8},
      {"sab", 4, 256, DirectionSet::None},  // type 1 from version 4, mining from 11
      {"sab", 3, 0, DirectionSet::None},
  };
  for (const auto& c : cases) {
    UseTitle(c.title);
    ASSERT_TRUE(Read(WithNation(kSmallArmy, "Aldermark", NationFileName(0))));
    MapUnit unit;
    ASSERT_TRUE(ReadUnit(text, unit, c.version)) << c.title << " " << c.version;
    EXPECT_EQ(unit.flags2, c.flags2) << c.title << " " << c.version;
    EXPECT_EQ(unit.miningDirection.value, c.mining) << c.title << " " << c.version;
  }
}

// The foot's full strength is 600, so 900 is cut to 600 and -5 is raised to 0. A stored 0 becomes
// 600 in NewGame but stays 0 in SavedState, where it is a real value. A record without an item has
// no full strength to compare with, so 50 is kept even in NewGame.
TEST_F(MapUnitTest, StrengthIsBoundedAndZeroMeansFullOnlyForANewGame) {
  const struct {
    const char* text;
    UnitReadMode mode;
    int strength;
  } cases[] = {
      {"1.2.2 1 1 900 0 0 0 0", UnitReadMode::SavedState, 600},
      {"1.2.2 1 1 0 0 0 0 0", UnitReadMode::NewGame, 600},
      {"1.2.2 1 1 0 0 0 0 0", UnitReadMode::SavedState, 0},
      {"1.2.2 1 1 -5 0 0 0 0", UnitReadMode::SavedState, 0},
      {"1.1 1 1 7 0 0 0 0", UnitReadMode::SavedState, 7},  // a leader may exceed its item
      {"0 1 1 -5 0 0 0 0", UnitReadMode::NewGame, 0},
      {"0 1 1 50 0 0 0 0", UnitReadMode::NewGame, 50},
  };
  for (const auto& c : cases) {
    MapUnit unit;
    ASSERT_TRUE(ReadUnit(c.text, unit, 9, c.mode)) << c.text;
    EXPECT_EQ(unit.strength, c.strength) << c.text;
  }
}

TEST_F(MapUnitTest, ReadRefusesOrganisationsAndBrokenRecords) {
  MapUnit unit;
  EXPECT_FALSE(ReadUnit("1.2 1 1 10 0 0 0 0", unit));
  EXPECT_EQ(error, "ID 1.2 is an Organization and cannot be placed on the map");
  EXPECT_FALSE(ReadUnit("1.2.2 1 1 ten 0 0 0 0", unit));
  EXPECT_FALSE(ReadUnit("", unit));
  // Path 0 is a valid record with a null item, not an error. Direction 64 is None, which a unit
  // cannot face, so both facing and position fall back to Up.
  ASSERT_TRUE(ReadUnit("0 64 64 10 0 0 0 0", unit, 9));
  EXPECT_EQ(unit.item, nullptr);
  EXPECT_EQ(unit.facing, DirectionSet(DirectionSet::Up));
  EXPECT_EQ(unit.position, DirectionSet(DirectionSet::Up));
}

TEST_F(MapUnitTest, FormationTogglesFollowTheirRules) {
  MapUnit foot = Unit("1.2.2");
  foot.ToggleColumnOfMarch();
  EXPECT_TRUE(foot.Has2(UnitFlags2::ColumnOfMarch));
  EXPECT_TRUE(foot.IsInTravelMode());
  foot.ToggleColumnOfMarch();
  EXPECT_FALSE(foot.Has2(UnitFlags2::ColumnOfMarch));
  EXPECT_TRUE(foot.Has(UnitFlags::TravelFormation));  // twice from line gives travel, not line

  // Leaving a block ends in travel formation, just as leaving the column does. While in block the
  // foot still counts as infantry in line.
  foot.ToggleBlock();
  EXPECT_TRUE(foot.Has(UnitFlags::InBlock));
  EXPECT_FALSE(foot.Has(UnitFlags::TravelFormation));
  EXPECT_TRUE(foot.IsInfantryInLine());
  foot.ToggleBlock();
  EXPECT_TRUE(foot.Has(UnitFlags::TravelFormation));
  EXPECT_FALSE(foot.IsInfantryInLine());

  MapUnit dragoons = Unit("1.2.4");  // mounted, may form open order
  // The dragoons start in travel formation, so the first toggle brings open order and the second
  // takes them back. ToggleOpenOrder reaches open order from travel as well, and must clear
  // TravelFormation when it does.
  dragoons.ToggleTravelMode();
  EXPECT_TRUE(dragoons.Has2(UnitFlags2::OpenOrder));
  dragoons.ToggleTravelMode();
  EXPECT_FALSE(dragoons.Has2(UnitFlags2::OpenOrder));
  EXPECT_TRUE(dragoons.Has(UnitFlags::TravelFormation));
  dragoons.ToggleOpenOrder();
  EXPECT_TRUE(dragoons.Has2(UnitFlags2::OpenOrder));
  EXPECT_FALSE(dragoons.Has(UnitFlags::TravelFormation));

  MapUnit lancers = Unit("1.2.3");
  // Both toggles are tried because each is a way into open order, and the lancers must be kept out
  // of it by either.
  lancers.ToggleTravelMode();
  EXPECT_FALSE(lancers.Has2(UnitFlags2::OpenOrder));
  lancers.ToggleOpenOrder();
  EXPECT_FALSE(lancers.Has2(UnitFlags2::OpenOrder));
}

TEST_F(MapUnitTest, TurningStopsWorkAndDisorderMarksOnlyFreshDisorder) {
  MapUnit foot = Unit("1.2.2");
  foot.flags |= UnitFlags::Repairing;
  foot.flags2 |= UnitFlags2::MinorOperations;
  // The facing goes round in sixths: Up turns clockwise to UpRight, about face gives DownLeft, and
  // one step back gives Down. Turning also ends repair and minor operations.
  foot.TurnClockwise();
  EXPECT_EQ(foot.facing, DirectionSet(DirectionSet::UpRight));
  EXPECT_FALSE(foot.Has(UnitFlags::Repairing));
  EXPECT_FALSE(foot.Has2(UnitFlags2::MinorOperations));
  foot.AboutFace();
  EXPECT_EQ(foot.facing, DirectionSet(DirectionSet::DownLeft));
  foot.TurnCounterClockwise();
  EXPECT_EQ(foot.facing, DirectionSet(DirectionSet::Down));

  foot.SetDisordered(true);
  EXPECT_TRUE(foot.Has(UnitFlags::Disordered));
  EXPECT_TRUE(foot.Has2(UnitFlags2::NewlyDisordered));
  // Passing false takes away the fresh mark, and the next call with true does not bring it back,
  // so the mark tells new disorder from old.
  foot.SetDisordered(false);
  EXPECT_FALSE(foot.Has2(UnitFlags2::NewlyDisordered));
  foot.SetDisordered(true);  // already disordered: not fresh
  EXPECT_FALSE(foot.Has2(UnitFlags2::NewlyDisordered));

  foot.flags2 |= UnitFlags2::LadderReady;
  foot.MountLadder();
  // Masking both bits checks in one comparison that LadderReady went away and OnLadder took its
  // place.
  EXPECT_EQ(foot.flags2 & (UnitFlags2::LadderReady | UnitFlags2::OnLadder), UnitFlags2::OnLadder);
}

TEST_F(MapUnitTest, OnlySappersMineAndASecondOrderStopsThem) {
  MapUnit pioneers = Unit("1.2.5");
  pioneers.SetMining(DirectionSet(DirectionSet::Down));
  EXPECT_TRUE(pioneers.Has2(UnitFlags2::MinorOperations));
  EXPECT_EQ(pioneers.miningDirection, DirectionSet(DirectionSet::Down));
  // SetMining works as a switch: an order given during work stops it, even when it names another
  // direction. Changing from Down to Up would therefore take a third call.
  pioneers.SetMining(DirectionSet(DirectionSet::Up));
  EXPECT_FALSE(pioneers.Has2(UnitFlags2::MinorOperations));
  EXPECT_EQ(pioneers.miningDirection, DirectionSet(DirectionSet::None));

  MapUnit foot = Unit("1.2.2");
  foot.SetMining(DirectionSet(DirectionSet::Down));
  EXPECT_FALSE(foot.Has2(UnitFlags2::MinorOperations));
}

TEST_F(MapUnitTest, QualityNameAndQualityBonus) {
  MapUnit lancers = Unit("1.2.3");
  // The lancers' record holds -5, yet Quality gives 5; the bonus is asked for separately and is
  // lost once the unit is a SkirmisherPart.
  EXPECT_EQ(lancers.Quality(), 5);
  EXPECT_TRUE(lancers.HasQualityBonus());
  lancers.flags |= UnitFlags::SkirmisherPart;
  EXPECT_FALSE(lancers.HasQualityBonus());

  MapUnit standIn = Unit("1.2.1");
  standIn.flags |= UnitFlags::PlaceholderLeader;
  EXPECT_EQ(standIn.Quality(), 1);
  // The name of a placeholder leader is chosen when Name is called, so the same unit changes its
  // name with the title.
  UseTitle("sab");  // title type 1
  EXPECT_EQ(standIn.Name(), "Reserve Leader");
  UseTitle("hfd");
  EXPECT_EQ(standIn.Name(), "Col. Anonymous");
  EXPECT_EQ(Unit("1.2.2").Name(), "Foot");
}

TEST_F(MapUnitTest, CommandFollowsTheTree) {
  const Item* army = At("1");
  const Item* brigade = At("1.2");
  const Item* foot = At("1.2.2");
  MapUnit marshal = Unit("1.1");
  MapUnit colonel = Unit("1.2.1");
  MapUnit footUnit = Unit("1.2.2");

  EXPECT_TRUE(colonel.IsCommandLeader());
  EXPECT_FALSE(footUnit.IsCommandLeader());
  EXPECT_EQ(colonel.Organisation(), brigade);
  EXPECT_EQ(footUnit.Organisation(), brigade);
  // A unit whose item is itself an organisation answers with that item, not with its parent.
  EXPECT_EQ(Unit("2").Organisation(), At("2"));

  EXPECT_TRUE(colonel.IsCommanderOf(foot));
  EXPECT_FALSE(marshal.IsCommanderOf(foot));  // the brigade has its own leader
  EXPECT_TRUE(marshal.IsCommanderOfOrganisation(brigade->parent));
  // A brigade without a leader answers to the next level up that has one;
  // the gun line stands outside the army, so nobody commands it.
  EXPECT_FALSE(marshal.IsCommanderOf(At("2.1")));
  // The argument is the lower item and the leader is the one asked. The marshal gets true because
  // the foot lies in a brigade below his army.
  EXPECT_TRUE(marshal.IsCommandedBy(foot));
  EXPECT_FALSE(colonel.IsCommandedBy(foot));  // its own brigade does not count

  // The flag lifts the colonel from brigade 1.2 to army 1. He then gets the marshal's answers:
  // true for IsCommandedBy and false for IsCommanderOf, since the foot is no longer directly under
  // him.
  colonel.flags |= UnitFlags::CommandsOrganisationAbove;
  EXPECT_EQ(colonel.Organisation(), army);
  EXPECT_TRUE(colonel.IsCommandedBy(foot));
  EXPECT_FALSE(colonel.IsCommanderOf(foot));
}
