// Feeds arbitrary text to the scenario record readers the way the scenario
// reader meets them: a version line, then section codes each followed by its
// record, and after code 0 the AI-script trailer. Whatever a reader accepts
// must write a text that reads back and writes the same again.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Title.h"
#include "Units/Forces/MapUnit.h"
#include "Units/OrderOfBattle/OrderOfBattle.h"
#include "Units/Records/AIScripts.h"
#include "Units/Records/CasualtyRecord.h"
#include "Units/Records/ObjectiveText.h"
#include "Units/Records/Schedules.h"
#include "Units/Records/SpottingRecord.h"
#include "Units/Records/StructureRecords.h"
#include "addons/UiServices.h"

namespace {

// Refusal boxes are expected here by the thousand; nobody is there to see them.
class SilentUi : public UiServices {
 public:
  // Answers each box at once with the default for its style, so a reader that asks something gets
  // a reply without waiting.
  int MessageBox(const std::string&, const std::string&, unsigned style) override {
    return DefaultAnswer(style);
  }
};

const OrderOfBattle& SharedOrderOfBattle() {
  // Built on the first call and kept for the whole run. The user interface is set first, so boxes
  // raised while the title or the file loads already reach SilentUi; it is static because SetUi is
  // handed its address and it must outlive this lambda.
  static OrderOfBattle* oob = [] {
    static SilentUi ui;
    SetUi(&ui);
    InstallTitle(TitleIndexOf(kGameProgramCode));
    auto* built = new OrderOfBattle(std::string(VMK_HOME_DIR) + "/Data");
    std::ifstream file(std::string(VMK_HOME_DIR) + "/OOBs/MorrowKeepOutpost.oob");
    built->Read(file);
    return built;
  }();
  return *oob;
}

// The first read and the reread share these limits, so a record cannot be refused the second time
// because the map or the last turn differs.
RecordBounds Bounds() {
  return {12, 10, 8, 4};  // columns, rows, last turn, nations
}

// Reads a record's written text again (with the current version) and
// traps when that fails or writes differently.
template <class Write, class Reread>
void CheckRewrite(Write write, Reread reread) {
  // Both callables work on the caller's one record: reread fills the object that write then
  // prints, so the second text shows what was really read back.
  std::ostringstream first;
  write(first);
  std::istringstream in(first.str());
  if (!reread(in)) __builtin_trap();
  std::ostringstream second;
  write(second);
  if (second.str() != first.str()) __builtin_trap();
}

// Reads one record for its section code. False means a code with no reader here or a refused
// record; either way the stream may stand in the middle of something, so the caller must not look
// for another code.
bool ReadRecord(std::istream& in, int code, int version) {
  const OrderOfBattle& oob = SharedOrderOfBattle();
  const RecordBounds bounds = Bounds();
  const int32_t titleType = TitleType();
  HexCoor hex;
  switch (code) {
    case 2: {
      ScenarioReinforcement<MapUnit> record;
      if (!record.Read(in, oob, version, bounds)) return false;
      // The input is read by the rules of its own version, but the rereads of versioned records
      // pass 16. A record from a version 3 text, for example, must still be accepted as version 16
      // once written.
      CheckRewrite([&](std::ostream& out) { record.Write(out, oob); },
                   [&](std::istream& again) { return record.Read(again, oob, 16, bounds); });
      return true;
    }
    case 3: {
      CasualtyRecord<MapUnit> record;
      if (!record.Read(in, oob, version, bounds)) return false;
      CheckRewrite([&](std::ostream& out) { record.Write(out, oob); },
                   [&](std::istream& again) { return record.Read(again, oob, 16, bounds); });
      return true;
    }
    case 4: {
      ReleaseRecord record;
      if (!record.Read(in, oob, version)) return false;
      CheckRewrite([&](std::ostream& out) { record.Write(out, oob); },
                   [&](std::istream& again) { return record.Read(again, oob, 16); });
      return true;
    }
    case 7: {
      Objective objective;
      if (!ReadObjectiveRecord(in, version, bounds, hex, objective)) return false;
      CheckRewrite([&](std::ostream& out) { WriteObjectiveRecord(out, hex, objective, bounds.lastTurn); },
                   [&](std::istream& again) {
                     // Starts the reread from an empty objective, so a value that the text lost
                     // cannot survive from the first read and hide the loss.
                     objective = Objective();
                     return ReadObjectiveRecord(again, 16, bounds, hex, objective);
                   });
      return true;
    }
    case 8: {
      SpottingRecord record;
      if (!record.Read(in, version, bounds)) return false;
      CheckRewrite([&](std::ostream& out) { record.Write(out); },
                   [&](std::istream& again) { return record.Read(again, 16, bounds); });
      return true;
    }
    case 11: {
      BridgeRecord bridge;
      // Takes no version, so the first read and the reread follow the same rules; the withdrawal
      // record below does too.
      if (!ReadBridgeRecord(in, bounds, hex, bridge)) return false;
      CheckRewrite([&](std::ostream& out) { WriteBridgeRecord(out, hex, bridge); },
                   [&](std::istream& again) { return ReadBridgeRecord(again, bounds, hex, bridge); });
      return true;
    }
    case 17: {
      WithdrawalRecord record;
      if (!record.Read(in, oob)) return false;
      CheckRewrite([&](std::ostream& out) { record.Write(out, oob); },
                   [&](std::istream& again) { return record.Read(again, oob); });
      return true;
    }
    default: {
      FortKind kind = FortKind::Wall;
      // The starting value of kind is a placeholder: a code that names no fort section ends here.
      // The reread needs the same kind passed in again, as WriteFortRecord is not given it.
      if (!FortKindOfSection(code, kind)) return false;
      FortRecord fort;
      if (!ReadFortRecord(in, version, titleType, kind, bounds, hex, fort)) return false;
      CheckRewrite([&](std::ostream& out) { WriteFortRecord(out, hex, fort); },
                   [&](std::istream& again) {
                     return ReadFortRecord(again, 16, titleType, kind, bounds, hex, fort);
                   });
      return true;
    }
  }
}

void ReadTrailer(std::istream& in, int version) {
  const OrderOfBattle& oob = SharedOrderOfBattle();
  std::vector<AIScript> scripts;
  int32_t selected = 0;
  if (!ReadAIScripts(in, oob, version, Bounds(), scripts, selected)) return;
  // Also traps on an accepted but empty list: with no scripts, selected 0 is already not below the
  // size 0. An accepted trailer must therefore hold at least one script.
  if (selected < 0 || selected >= static_cast<int32_t>(scripts.size())) __builtin_trap();
  CheckRewrite([&](std::ostream& out) { WriteAIScripts(out, oob, scripts, selected); },
               [&](std::istream& again) {
                 return ReadAIScripts(again, oob, 16, Bounds(), scripts, selected);
               });
  // Comes after the rewrite check, so choosing a script cannot disturb the compared texts. Its
  // outcome is not compared; the call just has to survive.
  SelectAIScript(scripts, selected, 50);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SharedOrderOfBattle();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  int version = 0;
  // 16 is the highest version let through and the one used for rereads; 0 or 17 ends the input
  // before a record is read.
  if (!(in >> version) || version < 1 || version > 16) return 0;
  int code = 0;
  while (in >> code && code != 0) {
    if (!ReadRecord(in, code, version)) return 0;
  }
  // When the text runs out right after a record, the failed read leaves the last code in place, so
  // no trailer is tried. An explicit 0 leads here.
  if (code == 0) ReadTrailer(in, version);
  return 0;
}
