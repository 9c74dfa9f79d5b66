/*
 * Runs objective lines through the reader and the writer and checks that a good line comes back
 * word for word. Read parses one record under a given format version and keeps the result, the
 * hex, the objective and the unread rest; Written turns these back into text. Both use the same
 * Bounds: its 12 turns set how many owners may follow a record and how far turn ranges must reach,
 * and its 4 nations limit owners to -1 to 3.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Units/Records/ObjectiveText.h"
#include "addons/UiServices.h"

namespace {

RecordBounds Bounds() {
  return {10, 8, 12, 4};  // columns, rows, last turn, nations
}

const char* const kTwelveOwners = " 1 1 1 1 2 2 2 2 -1 -1 0 3";

struct ReadResult {
  bool ok;
  HexCoor hex;
  Objective objective;
  std::string rest;  // what the reader left of the line
};

ReadResult Read(const std::string& text, int version) {
  ScriptedUi ui;
  // A refused value text shows a message box, so the scripted interface must be in place before
  // the reader runs. The boxes themselves are not checked here.
  ScopedUi scope(ui);
  std::istringstream in(text);
  ReadResult result{false, {}, {}, {}};
  result.ok = ReadObjectiveRecord(in, version, Bounds(), result.hex, result.objective);
  std::getline(in, result.rest);
  return result;
}

std::string Written(const ReadResult& read) {
  std::ostringstream out;
  WriteObjectiveRecord(out, read.hex, read.objective, Bounds().lastTurn);
  return out.str();
}

}  // namespace

TEST(ObjectiveRecord, VersionSixteenRecordsWriteBackAsRead) {
  // The words are column, row, type, flag, value text and owner, then perhaps one owner for each
  // turn. Here the value text is itself two words, 1-5[10/20] and 6-12[5/5], so the reader cannot
  // take a single word for it; the 1 that follows is the owner.
  const std::string perSideWithOwners = std::string("3 3 0 1 1-5[10/20] 6-12[5/5] 1") + kTwelveOwners;
  const struct {
    const char* name;
    std::string line;
    int32_t type;
    std::string valueText;
    int32_t owner;
  } cases[] = {
      {"one hidden value", "4 5 1 0 250 2", 1, "250", 2},
      {"a pair per side", std::string("0 7 0 0 10/20 3") + kTwelveOwners, 0, "10/20", 3},
      {"two turn-range words", perSideWithOwners, 0, "1-5[10/20] 6-12[5/5]", 1},
      {"bracket ranges", "9 0 2 1 1-5[10] 6-12[3] 0", 2, "1-5[10] 6-12[3]", 0},
      {"bracket value", "1 1 2 0 -3 2", 2, "-3", 2},
  };
  for (const auto& c : cases) {
    const ReadResult read = Read(c.line + "\n", 16);
    ASSERT_TRUE(read.ok) << c.name;
    EXPECT_EQ(read.objective.type, c.type) << c.name;
    EXPECT_EQ(read.objective.valueText, c.valueText.c_str()) << c.name;
    EXPECT_EQ(read.objective.owner, c.owner) << c.name;
    EXPECT_EQ(read.rest, "") << c.name;
    EXPECT_EQ(Written(read), c.line) << c.name;
  }
}

TEST(ObjectiveRecord, OwnersByTurnAreReadOnlyWhenTheLineGoesOn) {
  const ReadResult withOwners = Read(std::string("0 7 0 0 10/20 3") + kTwelveOwners + "\n", 16);
  ASSERT_TRUE(withOwners.ok);
  EXPECT_EQ(withOwners.objective.OwnerAtTurn(1), 1);
  EXPECT_EQ(withOwners.objective.OwnerAtTurn(9), -1);
  EXPECT_EQ(withOwners.objective.OwnerAtTurn(12), 3);

  // The next record begins on the next line and is left to its reader.
  const ReadResult lineEnds = Read("0 7 0 0 10/20 3\r\n7 1 1", 16);
  // Had the reader gone past the line end, it would have met 7 as the owner at turn 1 and refused
  // it, since nations stop at 3.
  ASSERT_TRUE(lineEnds.ok);
  EXPECT_EQ(lineEnds.objective.OwnerAtTurn(1), -1);
}

TEST(ObjectiveRecord, OlderVersionsHaveNoTypeOrFlag) {
  // The four words are column, row, value and owner. Writing adds the type and flag, and -4 has
  // become a hidden value of 0, which gives 2 3 1 0 0 1.
  const ReadResult read = Read("2 3 -4 1\n", 15);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.hex, HexCoor(2, 3));
  EXPECT_EQ(read.objective.type, kHiddenObjective);  // a negative value for type 0
  EXPECT_EQ(read.objective.flag, 0);
  EXPECT_EQ(read.objective.ValueForTurn(1), 0);
  EXPECT_EQ(Written(read), "2 3 1 0 0 1");
}

TEST(ObjectiveRecord, BadRecordsAreRefused) {
  const struct {
    const char* name;
    const char* line;
    bool cleared;  // the value text was refused: the hex's objective is cleared
  } cases[] = {
      {"hex off the map", "10 0 0 0 10/20 1\n", false},
      {"negative hex", "-1 -1 1 0 5 1\n", false},
      {"owner beyond the nations", "1 1 1 0 5 4\n", false},
      {"owner below -1", "1 1 1 0 5 -2\n", false},
      {"owner not a number", "1 1 1 0 5 x\n", false},
      {"owner by turn beyond the nations", "1 1 0 0 10/20 1 1 1 1 1 1 1 1 1 1 1 1 9\n", false},
      {"owners by turn cut short", "1 1 0 0 10/20 1 1 1\n", false},
      {"record cut short", "1 1 0 0 1-5[3]", false},
      {"value text refused", "1 1 0 0 0/0 1\n", true},
      {"ranges short of the last turn", "1 1 0 0 1-5[3] 6-10[4] 1\n", true},
  };
  for (const auto& c : cases) {
    const ReadResult read = Read(c.line, 16);
    EXPECT_FALSE(read.ok) << c.name;
    // Rows not marked as cleared check the return value alone, so they promise nothing about what
    // the objective holds after a refusal.
    if (c.cleared) {
      EXPECT_EQ(read.objective.owner, -1) << c.name;
      EXPECT_EQ(read.objective.type, kSideValuesObjective) << c.name;
      EXPECT_EQ(read.objective.valueText, "") << c.name;
    }
  }
}
