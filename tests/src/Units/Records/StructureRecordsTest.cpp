/*
 * Reads bridge, fort and spotting lines, writes them in the current form and checks which words
 * each format version carries. The readers return false for a hex off the map or a line cut short.
 * Several tests look at what is left in the stream or in the record afterwards, since a word too
 * many or too few would spoil the record that follows.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Units/Records/SpottingRecord.h"
#include "Units/Records/StructureRecords.h"

namespace {

RecordBounds Bounds() {
  // Nothing read here has turns or owners, so the last two bounds can stay 0.
  return {10, 8, 0, 0};  // columns, rows, last turn, nations
}

}  // namespace

// Column 9 and row 7 are the last ones on the map. The two numbers after the hex pass through as
// they are, even -2.
TEST(StructureRecords, BridgesWriteBackAsRead) {
  const struct {
    const char* line;
    bool ok;
  } cases[] = {
      {"3 4 9 12", true},
      {"0 0 64 0", true},
      {"9 7 63 -2", true},
      {"10 4 9 12", false},  // off the map
      {"3 4 9", false},      // cut short
  };
  for (const auto& c : cases) {
    std::istringstream in(c.line);
    HexCoor hex;
    BridgeRecord bridge;
    ASSERT_EQ(ReadBridgeRecord(in, Bounds(), hex, bridge), c.ok) << c.line;
    if (!c.ok) continue;
    std::ostringstream out;
    WriteBridgeRecord(out, hex, bridge);
    EXPECT_EQ(out.str(), c.line);
  }
}

// The facing word arrived at different versions: 13 for both walls, 12 for gates and 10 for
// towers, or 4 for towers when the title type is 1.
TEST(StructureRecords, FortFacingSidesFollowTheirVersions) {
  const struct {
    FortKind kind;
    int version;
    int32_t titleType;
    bool facingRead;
  } cases[] = {
      {FortKind::Wall, 13, 0, true},   {FortKind::Wall, 12, 0, false},
      {FortKind::Wall2, 13, 1, true},  {FortKind::Wall2, 12, 1, false},
      {FortKind::Gate, 12, 0, true},   {FortKind::Gate, 11, 0, false},
      {FortKind::Tower, 10, 0, true},  {FortKind::Tower, 9, 0, false},
      {FortKind::Tower, 4, 1, true},   {FortKind::Tower, 3, 1, false},
      {FortKind::Tower2, 4, 1, true},  {FortKind::Tower2, 9, 2, false},
  };
  for (const auto& c : cases) {
    // The words are column, row, sides 6, strength 40 and facing 4, with 99 as the next record.
    // Where the version has no facing, it stays 0 and the 4 must still be in the stream.
    std::istringstream in("2 3 6 40 4 99");
    HexCoor hex;
    FortRecord fort;
    ASSERT_TRUE(ReadFortRecord(in, c.version, c.titleType, c.kind, Bounds(), hex, fort));
    const int code = InfoOf(c.kind).sectionCode;
    EXPECT_EQ(hex, HexCoor(2, 3)) << code;
    EXPECT_EQ(fort.sides.value, 6u) << code;
    EXPECT_EQ(fort.strength, 40) << code;
    EXPECT_EQ(fort.facing.value, c.facingRead ? 4u : 0u) << code << " v" << c.version;
    int left = 0;
    in >> left;
    EXPECT_EQ(left, c.facingRead ? 99 : 4) << code << " v" << c.version;
  }
}

TEST(StructureRecords, FortRecordsWriteTheCurrentForm) {
  std::istringstream in("9 7 1 15 32");
  HexCoor hex;
  FortRecord fort;
  ASSERT_TRUE(ReadFortRecord(in, 16, 0, FortKind::Gate, Bounds(), hex, fort));
  std::ostringstream out;
  WriteFortRecord(out, hex, fort);
  EXPECT_EQ(out.str(), "9 7 1 15 32");

  std::istringstream offMap("9 8 1 15 32");
  EXPECT_FALSE(ReadFortRecord(offMap, 16, 0, FortKind::Wall, Bounds(), hex, fort));
  EXPECT_EQ(fort.strength, 15);  // a refused record changes nothing

  FortKind kind = FortKind::Wall;
  // Section codes 18 to 22 each stand for one kind of fort, and looking the kind up again must
  // give the same code back.
  for (int code = 18; code <= 22; ++code) {
    ASSERT_TRUE(FortKindOfSection(code, kind));
    EXPECT_EQ(InfoOf(kind).sectionCode, code);
  }
  EXPECT_FALSE(FortKindOfSection(17, kind));
}

// Files before version 5 have no side word, so 4 2 3 is column, row and value; it applies to both
// sides and is written with -1 as its side. A side number other than 0 or 1, such as 7, also means
// both and is written back unchanged.
TEST(SpottingRecords, OlderFilesSetBothSides) {
  const struct {
    const char* line;
    int version;
    bool side0;
    bool side1;
    const char* written;
  } cases[] = {
      {"4 2 0 3", 16, true, false, "4 2 0 3"},
      {"4 2 1 3", 5, false, true, "4 2 1 3"},
      {"4 2 7 3", 16, true, true, "4 2 7 3"},
      {"4 2 3", 4, true, true, "4 2 -1 3"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.line);
    SpottingRecord record;
    ASSERT_TRUE(record.Read(in, c.version, Bounds())) << c.line;
    EXPECT_EQ(record.value, 3) << c.line;
    EXPECT_EQ(record.SetsSide(0), c.side0) << c.line;
    EXPECT_EQ(record.SetsSide(1), c.side1) << c.line;
    std::ostringstream out;
    record.Write(out);
    EXPECT_EQ(out.str(), c.written);
  }
  std::istringstream offMap("4 8 0 3");
  SpottingRecord record;
  EXPECT_FALSE(record.Read(offMap, 16, Bounds()));
}
