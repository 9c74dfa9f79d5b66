// Feeds arbitrary text to the whole scenario reader of a game object on the
// bundled home folder: header, data files, records and AI scripts. Whatever
// it accepts must write a text that reads back and writes the same again, and
// play its first phases; what it refuses must leave the open battle as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Ai/Control/Control.h"
#include "Units/Forces/BattleFile.h"
#include "Units/Parameters/ParameterData.h"
#include "Base/Title.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"

namespace {

// A data file that does not load shows a box; nobody is there to see it.
class SilentUi : public UiServices {
 public:
  int MessageBox(const std::string&, const std::string&, unsigned style) override {
    return DefaultAnswer(style);
  }
};

std::string Written(const Forces& game) {
  std::ostringstream out;
  game.WriteScenario(out);
  return out.str();
}

// The battle open before each input, read from the bundled scenario, and its
// text: every input is read into a fresh game object, as the game loads, and
// one refused must leave this battle as it was.
struct OpenBattle {
  std::unique_ptr<Control> game;
  std::string text;
};

OpenBattle& Open() {
  static OpenBattle open = [] {
    static SilentUi ui;
    SetUi(&ui);
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    std::ifstream bundled(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", std::ios::binary);
    OpenBattle battle{ReadBattle<Control>(bundled, false), ""};
    if (!battle.game) std::abort();
    battle.text = Written(*battle.game);
    return battle;
  }();
  return open;
}

// The first phases as the game plays them: whatever numbers the file gave,
// no sum on the way may overflow (the sanitizer build reports it).
void PlayFirstPhases(Control& game) {
  const int firstSide = game.parameters->Value(IntParameter::FirstSide);
  const int turnMinutes = game.parameters->Value(IntParameter::DayTurnMinutes);
  for (int step = 0; step < 8; ++step) {
    List<Placement> placements;
    List<int32_t> released, withdrawn;
    List<HexCoor> changed;
    List<CasualtyRecord<MapUnit>> casualties;
    game.PhaseStartReport(placements, released, withdrawn, changed, casualties);
    game.ReplaceWithdrawnLeaders(changed, casualties);
    (void)game.LongText();
    if (!game.AdvancePhaseState(firstSide, turnMinutes)) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenBattle& open = Open();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  // Half the inputs are read as saved battles, with the computer's section.
  const BattleFileKind kind = (size / 2) % 2 == 1 ? BattleFileKind::SavedBattle : BattleFileKind::Scenario;
  std::unique_ptr<Control> game = ReadBattle<Control>(in, size % 2 == 1, open.game.get(), nullptr, kind);
  if (!game) {
    if (Written(*open.game) != open.text) std::abort();
    return 0;
  }

  const std::string first = Written(*game);
  std::istringstream again(first);
  std::unique_ptr<Control> reread = ReadBattle<Control>(again, false);
  if (!reread || Written(*reread) != first) std::abort();
  PlayFirstPhases(*game);
  return 0;
}
