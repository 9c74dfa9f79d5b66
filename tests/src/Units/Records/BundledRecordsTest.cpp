#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Units/Forces/MapUnit.h"
#include "Units/Records/AIScripts.h"
#include "Units/Records/CasualtyRecord.h"
#include "Units/Records/ObjectiveText.h"
#include "Units/Records/Schedules.h"
#include "Units/Records/SpottingRecord.h"
#include "Units/Records/StructureRecords.h"
#include "src/Units/OobTestSupport.h"

namespace {

// The bundled battle on Brackwater (40 x 30 hexes, 12 turns): reinforcements,
// casualties, releases, objectives of every value form, spotting, a bridge and
// a withdrawal, then two AI scripts. Each record is read and written back in
// file order, so the whole text must come out as it went in.
class BundledRecordsTest : public OobTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Read(ReadWholeFile(HomeFile("OOBs/MorrowKeep.oob")))); }

  // Reads one record after its code and writes it back behind the code.
  bool CopyRecord(int code, std::istream& in, std::ostream& out) {
    out << code << ' ';
    HexCoor hex;
    switch (code) {
      case 2: {
        ScenarioReinforcement<MapUnit> record;
        if (!record.Read(in, oob, version, bounds)) return false;
        record.Write(out, oob);
        break;
      }
      case 3: {
        CasualtyRecord<MapUnit> record;
        if (!record.Read(in, oob, version, bounds)) return false;
        record.Write(out, oob);
        break;
      }
      case 4: {
        ReleaseRecord record;
        if (!record.Read(in, oob, version)) return false;
        record.Write(out, oob);
        break;
      }
      case 7: {
        Objective objective;
        if (!ReadObjectiveRecord(in, version, bounds, hex, objective)) return false;
        WriteObjectiveRecord(out, hex, objective, bounds.lastTurn);
        objectives.push_back(objective);
        break;
      }
      case 8: {
        SpottingRecord record;
        if (!record.Read(in, version, bounds)) return false;
        record.Write(out);
        break;
      }
      case 11: {
        BridgeRecord bridge;
        if (!ReadBridgeRecord(in, bounds, hex, bridge)) return false;
        WriteBridgeRecord(out, hex, bridge);
        break;
      }
      case 17: {
        WithdrawalRecord record;
        if (!record.Read(in, oob)) return false;
        record.Write(out, oob);
        break;
      }
      default:
        return false;
    }
    out << '\n';
    return true;
  }

  RecordBounds bounds{40, 30, 12, 4};  // columns, rows, last turn, nations
  int version = 0;
  std::vector<Objective> objectives;
};

}  // namespace

TEST_F(BundledRecordsTest, EveryRecordWritesBackAsRead) {
  const std::string text = ReadWholeFile(std::string(VMK_TEST_DATA_DIR) + "/records/morrow_keep_records.txt");
  ASSERT_FALSE(text.empty());
  std::istringstream in(text);
  std::ostringstream out;
  ASSERT_TRUE(in >> version);
  out << version << '\n';
  int code = 0;
  while (in >> code && code != 0) ASSERT_TRUE(CopyRecord(code, in, out)) << "section " << code;
  ASSERT_EQ(code, 0);
  out << "0\n";
  std::vector<AIScript> scripts;
  int32_t selected = -1;
  ASSERT_TRUE(ReadAIScripts(in, oob, version, bounds, scripts, selected));
  WriteAIScripts(out, oob, scripts, selected);
  EXPECT_EQ(out.str(), text);

  // The value forms as the rules see them at turn 8.
  ASSERT_EQ(objectives.size(), 6u);
  const struct {
    int32_t side0;
    int32_t side1;
    int32_t ownerAtTurn8;
  } expected[] = {{10, 20, 2}, {250, 250, -1}, {5, 5, -1}, {20, 10, -1}, {8, 8, -1}, {15, 15, -1}};
  for (std::size_t i = 0; i < objectives.size(); ++i) {
    EXPECT_EQ(objectives[i].ValueForSide(8, 0), expected[i].side0) << i;
    EXPECT_EQ(objectives[i].ValueForSide(8, 1), expected[i].side1) << i;
    EXPECT_EQ(objectives[i].OwnerAtTurn(8), expected[i].ownerAtTurn8) << i;
  }
}
