// The siege of Corvenne in its scenario text: the records of the siege built
// in code write exactly the bundled record text, and that text reads back
// into the same siege, fort list and all.

#include <sstream>

#include "Units/Forces/ScenarioText.h"
#include "Units/Parameters/ParameterTableFile.h"
#include "src/Units/SiegeFixture.h"

namespace {

const char* const kRecordsFile = VMK_TEST_DATA_DIR "/siege/corvenne_walls_records.txt";

std::string ReadWhole(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string RecordsOf(const Forces& game) {
  std::ostringstream out;
  WriteScenarioRecords(game, out);
  return out.str();
}

class SiegeBattleTextTest : public SiegeTest {};

}  // namespace

TEST_F(SiegeBattleTextTest, SiegeBuiltInCodeWritesTheBundledRecords) {
  BuildSiegeRecords(*game);
  const std::string expected = ReadWhole(kRecordsFile);
  ASSERT_FALSE(expected.empty()) << kRecordsFile;
  EXPECT_EQ(RecordsOf(*game), expected);
}

TEST_F(SiegeBattleTextTest, BundledRecordsReadBackIntoTheSameSiege) {
  const std::string text = ReadWhole(kRecordsFile);
  std::istringstream in(text);
  RecordContext context{*game, kScenarioVersion, UnitReadMode::SavedState, siege::Bounds()};
  int code = -1;
  while (in >> code && code != kEndOfRecords) {
    ASSERT_TRUE(ReadScenarioRecord(code, context, in)) << "section " << code;
  }
  ASSERT_EQ(code, kEndOfRecords);
  EXPECT_EQ(RecordsOf(*game), text);

  // The fort, its owner and its siege works are what the code-built siege has.
  for (const HexCoor& gate : {siege::kNorthGate, siege::kSouthGate}) {
    game->reachableHexes[{gate.column, gate.row}] = siege::FortHexes();
  }
  game->BuildFortList();
  const FortSlot& fort = game->forts[0];
  EXPECT_EQ(fort.hexes.Count(), 7);
  EXPECT_EQ(fort.ownerSide, 1);
  EXPECT_EQ(fort.wallStrength, 600);
  EXPECT_TRUE(game->IsWallLadderedAndClimbed(5, 6));
  EXPECT_TRUE(game->IsSiegeTowerManned(8, 4));
  EXPECT_TRUE(game->HasHotOilWeapon(6, 6));
  EXPECT_EQ(game->GetHexSide(6, 6, false), 1);
}

TEST_F(SiegeBattleTextTest, SiegeParameterTableTurnsTheSiegeRulesOn) {
  ParameterData table;
  table.Reset(NationCount());
  ASSERT_EQ(LoadParameterTable(VMK_HOME_DIR "/Data/CorvenneWalls.pdt", table),
            ParameterTableLoad::Loaded)
      << table.errorText;
  EXPECT_EQ(table.IsSiegeScenario(), 1);
  EXPECT_EQ(table.Value(IntParameter::SiegeWorkLimit), 300);
}
