// The sound table "sounds.dat": any text reads without a fault, and every
// count and letter lookup stays inside the table.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "cvb/Appl/SoundTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  SoundTable table;
  table.Read(in);
  static volatile int sink = 0;
  int sum = 0;
  for (int c = 0; c < 256; ++c) {
    const char letter = static_cast<char>(c);
    sum += table.WeaponCount(letter) + table.MovementCount(letter) + table.SoundLetterOf(letter);
  }
  sink = sum;
  return 0;
}
