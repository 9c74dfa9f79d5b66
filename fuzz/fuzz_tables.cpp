// Feeds arbitrary bytes to the weapon and load table readers: the same input
// is read as a load table and then as a weapon table against the loads just
// read (or against none when the loads were refused).

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "Units/OrderOfBattle/WeaponTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  List<Load> loads;
  List<Weapon> weapons;
  CharString error;

  std::istringstream loadStream(text);
  // A refusal says why in a short text, whatever the file held.
  constexpr int kLongestText = 400;
  if (!ReadLoadTable(loadStream, loads, error)) {
    if (error.Length() == 0 || error.Length() > kLongestText) __builtin_trap();
    loads.Clear();
  }

  std::istringstream weaponStream(text);
  error = "";
  if (!ReadWeaponTable(weaponStream, loads, weapons, error)) {
    if (error.Length() == 0 || error.Length() > kLongestText) __builtin_trap();
  } else {
    // Every weapon the reader accepts must fit the fire tables.
    for (auto* node = weapons.first; node; node = node->next) {
      if (node->value.id < 0 || node->value.id > kMaxWeaponId) __builtin_trap();
    }
  }
  return 0;
}
