// Feeds arbitrary text to the whole scenario reader of a game object on the
// bundled home folder: header, data files, records and AI scripts. Whatever
// it accepts must write a text that reads back and writes the same again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "Ai/Control/Control.h"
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

// One object for the whole run: a read resets it, as it resets the game's.
Control& SharedGame() {
  static std::unique_ptr<Control> game = [] {
    static SilentUi ui;
    SetUi(&ui);
    _GameHomeDirectory = VMK_HOME_DIR;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    return Control::Create();
  }();
  return *game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Control& game = SharedGame();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  if (!game.ReadScenario(in, size % 2 == 1)) return 0;

  std::ostringstream first;
  game.WriteScenario(first);
  std::istringstream again(first.str());
  if (!game.ReadScenario(again, false)) std::abort();
  std::ostringstream second;
  game.WriteScenario(second);
  if (second.str() != first.str()) std::abort();
  return 0;
}
