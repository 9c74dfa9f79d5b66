// Feeds arbitrary text to the order-of-battle reader under this game's own
// title. Whatever it accepts must write out a text that reads back, and the
// second write must equal the first rewrite (writing settles the text).
// What it refuses must leave the tree before as it was.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "Base/Title.h"
#include "Units/OrderOfBattle/OrderOfBattle.h"

namespace {

OrderOfBattle& SharedOrderOfBattle() {
  static OrderOfBattle* oob = [] {
    InstallTitle(TitleIndexOf(kGameProgramCode));
    return new OrderOfBattle(std::string(VMK_HOME_DIR) + "/Data");
  }();
  return *oob;
}

std::string WriteText(const OrderOfBattle& oob) {
  std::ostringstream out;
  oob.WriteTree(out);
  return out.str();
}

bool ReadText(OrderOfBattle& oob, const std::string& text) {
  std::istringstream in(text);
  return oob.Read(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OrderOfBattle& oob = SharedOrderOfBattle();
  // A tree that was there before: a refused file must leave it as it was.
  static const std::string kKept = "4\nAldermark B Foot\n\tBegin\n\tL 1 3 1 10 Tull\n\tEnd\nEnd\n";
  if (!ReadText(oob, kKept) || WriteText(oob) != kKept) __builtin_trap();
  const bool mixed[2] = {MixedNationSides[0], MixedNationSides[1]};
  if (!ReadText(oob, std::string(reinterpret_cast<const char*>(data), size))) {
    if (WriteText(oob) != kKept || MixedNationSides[0] != mixed[0] || MixedNationSides[1] != mixed[1]) {
      __builtin_trap();
    }
    return 0;
  }

  const std::string first = WriteText(oob);
  if (!ReadText(oob, first)) __builtin_trap();
  const std::string second = WriteText(oob);
  if (!ReadText(oob, second)) __builtin_trap();
  if (WriteText(oob) != second) __builtin_trap();
  return 0;
}
