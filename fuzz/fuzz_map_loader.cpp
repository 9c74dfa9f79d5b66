// Feeds arbitrary bytes to the map loader, as a full map file or a submap
// file (whose masters are looked up in the bundled home folder). A map the
// loader accepts must write out, read back and write out the same text again.

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "Base/Map/MapFile.h"
#include "addons/Startup.h"

namespace {

bool Prepare() {
  _GameHomeDirectory = VMK_HOME_DIR;
  // The hexside layers report stray characters on standard output.
  std::cout.setstate(std::ios::badbit);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool prepared = Prepare();
  (void)prepared;
  const std::string text(reinterpret_cast<const char*>(data), size);

  Map map;
  std::istringstream in(text);
  if (!ReadMapFile(map, in, "Fuzz.map")) return 0;
  if (map.columns < 1 || map.rows < 1 || map.columns > kMaxMapColumns || map.rows > kMaxMapRows) {
    __builtin_trap();
  }

  std::ostringstream first;
  if (!WriteMapFile(map, first, "Fuzz.map")) return 0;
  Map again;
  std::istringstream reread(first.str());
  if (!ReadMapFile(again, reread, "Fuzz.map")) __builtin_trap();
  std::ostringstream second;
  if (!WriteMapFile(again, second, "Fuzz.map") || second.str() != first.str()) __builtin_trap();
  return 0;
}
