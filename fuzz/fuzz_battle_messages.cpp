// Feeds arbitrary text as the three bodies another player sends: the state
// of one hex, the casualty list and the per-nation values, to a game object
// holding the bundled battle. A body that does not read must change nothing;
// one that reads must write a body that reads back to the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "addons/Startup.h"

namespace {

constexpr int kColumn = 20;
constexpr int kRow = 16;

Control& SharedGame() {
  static std::unique_ptr<Control> game = [] {
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    std::ifstream in(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", std::ios::binary);
    std::unique_ptr<Control> loaded = ReadBattle<Control>(in, false);
    if (!loaded) std::abort();
    return loaded;
  }();
  return *game;
}

std::string BattleText(const Control& game) {
  std::ostringstream out;
  game.WriteScenario(out);
  return out.str();
}

// Writes the body the game now holds.
std::string Body(const Control& game, uint8_t kind) {
  std::ostringstream out;
  if (kind == 0) game.WriteHexState(out, kColumn, kRow);
  if (kind == 1) game.WriteCasualtyList(out);
  if (kind == 2) game.WriteNationValues(out);
  return out.str();
}

bool ReadBody(Control& game, uint8_t kind, const std::string& body) {
  std::istringstream in(body);
  if (kind == 0) return game.ReadHexState(in, kColumn, kRow, true);
  if (kind == 1) return game.ReadCasualtyList(in);
  return game.ReadNationValues(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Control& game = SharedGame();
  const uint8_t kind = data[0] % 3;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string before = BattleText(game);
  if (!ReadBody(game, kind, body)) {
    if (BattleText(game) != before) std::abort();
    return 0;
  }
  const std::string written = Body(game, kind);
  if (!ReadBody(game, kind, written) || Body(game, kind) != written) std::abort();
  return 0;
}
