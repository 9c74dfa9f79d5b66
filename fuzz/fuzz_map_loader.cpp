// Feeds arbitrary bytes to the map loader, as a full map file or a submap
// file (whose masters are looked up in the bundled home folder). A map the
// loader accepts must write out, read back and write out the same text again,
// and keep every height in range; one it refuses must leave the map before.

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

  // A map that was there before: a refused file must leave it as it was.
  Map map(3, 2);
  MapLabel kept;
  kept.x = 1;
  kept.y = 1;
  kept.text = "Kept";
  map.AddLabel(kept);
  std::ostringstream before;
  WriteMapFile(map, before, "Fuzz.map");
  std::istringstream in(text);
  if (!ReadMapFile(map, in, "Fuzz.map")) {
    std::ostringstream after;
    WriteMapFile(map, after, "Fuzz.map");
    if (after.str() != before.str()) __builtin_trap();
    return 0;
  }
  // Every height an accepted map can give stays in range.
  if (!ElevationFits(map.elevationBase, map.elevationInterval)) __builtin_trap();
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
