/*
 * Reads reinforcement groups, reinforcements, releases, withdrawals and casualties from text and
 * writes them back, checking that current lines survive unchanged and that older versions leave
 * the next record untouched. The fixture loads an order of battle before each test, since item
 * paths such as 1.2 are looked up in it both when reading and when writing. The map bounds are
 * needed just for reinforcements and casualties, whose hexes are checked on reading. Units are
 * real map units, so the unit rules, such as refusing an organisation, apply inside the records.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "src/Units/OobTestSupport.h"
#include "Units/Records/CasualtyRecord.h"
#include "Units/Forces/MapUnit.h"
#include "Units/Records/Schedules.h"

namespace {

// A unit of the current text form: facing and position Up, no fatigue,
// movement, counter or marks, no mining direction.
std::string U(const std::string& path, int strength) {
  return path + " 1 1 " + std::to_string(strength) + " 0 0 0 0 0 64";
}

using Group = ReinforcementGroup<MapUnit>;
using Reinforcement = ScenarioReinforcement<MapUnit>;
using Casualty = CasualtyRecord<MapUnit>;

// The outpost battle: 1 an Aldermark brigade (side 0) of a leader and three
// units, 2 a Corvenne brigade (side 1) of a leader and two units.
class ScheduleTest : public OobTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Read(ReadWholeFile(HomeFile("OOBs/MorrowKeepOutpost.oob")))); }

  // Works for any record with a Write that takes the stream and the order of battle. The result is
  // compared as exact text, so spaces and line breaks count.
  template <class Record>
  std::string Rewritten(const Record& record) {
    std::ostringstream out;
    record.Write(out, oob);
    return out.str();
  }

  RecordBounds bounds{10, 8, 12, 4};  // columns, rows, last turn, nations
};

}  // namespace

TEST_F(ScheduleTest, GroupsReadAndWriteTheirUnits) {
  // The first line is value, column, row and unit count; each unit then follows on a line of its
  // own, indented by four spaces. The last unit ends without a line break, which lets a
  // reinforcement put its entry hex count on the same line.
  const std::string twoUnits = "7 3 4 2\n    " + U("1.2", 300) + "\n    " + U("1.3", 200);
  std::istringstream in(twoUnits);
  Group group;
  ASSERT_TRUE(group.Read(in, oob, 16));
  EXPECT_EQ(group.value, 7);
  EXPECT_EQ(group.hex, HexCoor(3, 4));
  ASSERT_EQ(group.units.Count(), 2);
  EXPECT_EQ(group.Side(), 0);
  EXPECT_EQ(Rewritten(group), twoUnits);

  Group copy;
  copy = group;
  // Emptying the original must not touch the copy, so assignment has to duplicate the units and
  // not share the list.
  group.units.Clear();
  EXPECT_EQ(copy.units.Count(), 2);
  EXPECT_EQ(Rewritten(copy), twoUnits);

  std::istringstream empty("-5 2 2 0");
  ASSERT_TRUE(group.Read(empty, oob, 16));
  EXPECT_TRUE(group.units.IsEmpty());
  EXPECT_EQ(group.value, -5);
  // The side comes from the units, so an empty group has none and answers -1.
  EXPECT_EQ(group.Side(), -1);

  std::istringstream corvenne("0 1 1 1\n    " + U("2.2", 160));
  ASSERT_TRUE(group.Read(corvenne, oob, 16));
  EXPECT_EQ(group.Side(), 1);

  // Strength 0 means full strength only when a new game starts.
  for (const auto mode : {UnitReadMode::NewGame, UnitReadMode::SavedState}) {
    std::istringstream fresh("0 1 1 1\n    " + U("2.2", 0));
    ASSERT_TRUE(group.Read(fresh, oob, 16, mode));
    EXPECT_EQ(group.units.first->value.strength, mode == UnitReadMode::NewGame ? 160 : 0);
  }
}

// The count promises three units and the second is bad. Reading stops there with the first unit
// kept and the good third one never added, so after a failure the group is partly filled and the
// caller must go by the return value.
TEST_F(ScheduleTest, GroupStopsAtAUnitThatCannotStand) {
  const struct {
    const char* name;
    std::string second;
  } cases[] = {
      {"unknown item path", U("9.9", 5)},
      {"an organisation", U("2", 5)},
      {"cut short", "1.3 1 1"},
  };
  for (const auto& c : cases) {
    std::istringstream in("0 1 1 3\n    " + U("1.2", 300) + "\n    " + c.second + "\n    " +
                          U("1.3", 200));
    Group group;
    EXPECT_FALSE(group.Read(in, oob, 16)) << c.name;
    EXPECT_EQ(group.units.Count(), 1) << c.name;
  }
}

TEST_F(ScheduleTest, ReinforcementsFollowTheirVersions) {
  // After the date and time come the chance 50, the delay 2 and then the group, which starts with
  // its value 7. The entry hex count follows the last unit, and each entry hex is column, row and
  // value.
  const std::string current = "1634 6 18 8 0 50 2 7 3 4 2\n    " + U("1.2", 300) + "\n    " +
                              U("1.3", 200) + "    2\n    1 1 60\n    2 2 40\n";
  std::istringstream in(current);
  Reinforcement reinforcement;
  ASSERT_TRUE(reinforcement.Read(in, oob, 16, bounds));
  EXPECT_EQ(reinforcement.date, Date(1634, 6, 18, 8, 0));
  EXPECT_EQ(reinforcement.chance, 50);
  EXPECT_EQ(reinforcement.delay, 2);
  EXPECT_EQ(reinforcement.group.units.Count(), 2);
  ASSERT_EQ(reinforcement.entryHexes.size(), 2u);
  EXPECT_EQ(reinforcement.entryHexes[1].hex, HexCoor(2, 2));
  EXPECT_EQ(reinforcement.entryHexes[1].value, 40);
  EXPECT_EQ(Rewritten(reinforcement), current);

  // Files before version 10 carry units without their second flag word.
  const std::string oldUnit = "2.2 1 1 160 0 0 0 0";
  // Version 5 has neither delay nor entry hexes, version 6 adds the delay and version 7 the entry
  // hexes. Reading a delay from the version 5 line would take the group's value 7 for it and shift
  // every later word by one.
  const struct {
    int version;
    std::string text;
    int32_t delay;
    std::size_t entryHexes;
  } older[] = {
      {5, "1634 6 18 8 0 50 7 3 4 1\n    " + oldUnit + "\n11", 0, 0},
      {6, "1634 6 18 8 0 50 3 7 3 4 1\n    " + oldUnit + "\n11", 3, 0},
      {7, "1634 6 18 8 0 50 3 7 3 4 1\n    " + oldUnit + "    1\n    0 0 100\n\n11", 3, 1},
  };
  for (const auto& c : older) {
    std::istringstream oldIn(c.text);
    // The record still holds the delay of 2 and the two entry hexes from the first read. Version 5
    // must bring both back to 0, so Read has to reset what an old line does not mention.
    ASSERT_TRUE(reinforcement.Read(oldIn, oob, c.version, bounds)) << c.version;
    EXPECT_EQ(reinforcement.delay, c.delay) << c.version;
    EXPECT_EQ(reinforcement.entryHexes.size(), c.entryHexes) << c.version;
    EXPECT_EQ(reinforcement.group.units.first->value.strength, 160) << c.version;
    std::string next;
    oldIn >> next;
    EXPECT_EQ(next, "11") << c.version;  // left for the next record
  }
}

TEST_F(ScheduleTest, ReinforcementsOffTheMapAreRefused) {
  // On this map columns run from 0 to 9 and rows from 0 to 7, so column 10 and row 8 are the first
  // ones outside.
  const std::string unit = U("1.2", 300);
  const std::string cases[] = {
      "1634 6 18 8 0 50 2 7 10 4 1\n    " + unit + "    0\n",               // arrival hex
      "1634 6 18 8 0 50 2 7 3 4 1\n    " + unit + "    1\n    0 8 100\n",  // entry hex
      "1634 6 18 8 0 50 2 7 3 4 1\n    " + unit + "    2\n    0 1 100\n",  // cut short
  };
  for (const std::string& text : cases) {
    std::istringstream in(text);
    Reinforcement reinforcement;
    EXPECT_FALSE(reinforcement.Read(in, oob, 16, bounds)) << text;
  }
}

TEST_F(ScheduleTest, ReleasesAndWithdrawalsNameTheirItems) {
  std::istringstream release("1634 6 18 9 30 100 1 1");
  ReleaseRecord record;
  ASSERT_TRUE(record.Read(release, oob, 16));
  EXPECT_EQ(record.organisation, At("1"));
  EXPECT_EQ(record.flags, ReleaseRecord::kFixInstead);
  EXPECT_EQ(Rewritten(record), "1634 6 18 9 30 100 1 1");

  // Version 8 has no flag word. The 4 on the next line belongs to the following record, and taking
  // it would show up as flags of 4; the writer adds a 0 to bring the line to the current form.
  std::istringstream beforeFlags("1634 6 18 9 30 75 2\n4");
  ReleaseRecord old;
  ASSERT_TRUE(old.Read(beforeFlags, oob, 8));
  EXPECT_EQ(old.flags, 0u);
  EXPECT_EQ(Rewritten(old), "1634 6 18 9 30 75 2 0");

  std::istringstream nothing("1634 6 18 9 30 75 9 0");
  EXPECT_FALSE(ReleaseRecord().Read(nothing, oob, 16));

  std::istringstream withdrawal("1634 6 18 10 0 100 2.3");
  WithdrawalRecord withdrawn;
  ASSERT_TRUE(withdrawn.Read(withdrawal, oob));
  EXPECT_EQ(withdrawn.item, At("2.3"));
  EXPECT_EQ(Rewritten(withdrawn), "1634 6 18 10 0 100 2.3");
  // A withdrawal must name an item: path 0, a missing path and a path not in the order of battle
  // are all refused.
  for (const char* bad : {"1634 6 18 10 0 100 0", "1634 6 18 10 0 100", "1634 6 18 10 0 100 3"}) {
    std::istringstream in(bad);
    EXPECT_FALSE(WithdrawalRecord().Read(in, oob)) << bad;
  }
}

// After the unit come column, row and two more numbers. The pair -1 -1 is accepted as no hex, but
// -1 with a real row is not. The last number is kept as a yes or no, so 7 is written back as 1.
TEST_F(ScheduleTest, CasualtiesKeepTheirHexEvenOffTheMap) {
  const struct {
    std::string line;
    bool ok;
    std::string written;
  } cases[] = {
      // A unit that left from nowhere on the map.
      {U("1.2", 280) + " -1 -1 3 0", true, U("1.2", 280) + " -1 -1 3 0"},
      {U("2.1", 1) + " 4 4 1 1", true, U("2.1", 1) + " 4 4 1 1"},
      {U("1.4", 2) + " 0 0 2 7", true, U("1.4", 2) + " 0 0 2 1"},
      {U("1.2", 280) + " 12 0 3 0", false, ""},
      {U("1.2", 280) + " -1 3 3 0", false, ""},
      {U("1", 280) + " 1 1 3 0", false, ""},
      {U("1.2", 280) + " 1 1 3", false, ""},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.line);
    Casualty casualty;
    ASSERT_EQ(casualty.Read(in, oob, 16, bounds), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(Rewritten(casualty), c.written);
    }
  }
}

// What the editor builds from its dialogs writes the lines the readers take.
TEST_F(ScheduleTest, RecordsBuiltFromTheirPartsWriteTheirSectionLines) {
  // This group serves just as a source of units; its own value and hex are zeros so that they
  // cannot be mistaken for the 5, 3 and 4 given to the group built from it.
  std::istringstream unitsText("0 0 0 2\n    " + U("1.2", 300) + "\n    " + U("1.3", 200));
  Group read;
  ASSERT_TRUE(read.Read(unitsText, oob, 16));
  const Group group(read.units, 5, 3, 4);
  const Date date(1634, 6, 18, 8, 0);
  const std::string units = "\n    " + U("1.2", 300) + "\n    " + U("1.3", 200);
  const struct {
    const char* name;
    std::string written;
    std::string expected;
  } cases[] = {
      {"group", Rewritten(group), "5 3 4 2" + units},
      {"entry hex", [] {
         std::ostringstream out;
         EntryHex(7, 2, 60).Write(out);
         return out.str();
       }(),
       "7 2 60"},
      {"reinforcement, never delayed", Rewritten(Reinforcement(group, date, 80, {EntryHex(1, 1, 60), EntryHex(2, 2, 40)})),
       "1634 6 18 8 0 80 0 5 3 4 2" + units + "    2\n    1 1 60\n    2 2 40\n"},
      {"release that fixes", Rewritten(ReleaseRecord(date, 40, At("2"), ReleaseRecord::kFixInstead)),
       "1634 6 18 8 0 40 2 1"},
      {"withdrawal", Rewritten(WithdrawalRecord(date, 60, At("1.3"))), "1634 6 18 8 0 60 1.3"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.written, c.expected) << c.name;

  // The group holds copies: the units it was made from may go.
  read.units.Clear();
  EXPECT_EQ(group.units.Count(), 2);
  // With no entry hexes the writer must still put down a count of 0, because the version 16 reader
  // expects one.
  std::istringstream again(Rewritten(Reinforcement(group, date, 80, {})));
  Reinforcement reread;
  ASSERT_TRUE(reread.Read(again, oob, 16, bounds));
  EXPECT_EQ(reread.group.units.Count(), 2);
  EXPECT_EQ(reread.delay, 0);
}
