// Feeds arbitrary bytes to the settings file reader. Whatever it accepts must
// write back to a text that reads again without damage and writes the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "addons/FileSettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A location that never exists: the stores read nothing and write nothing.
  static const std::filesystem::path nowhere = "/nonexistent-vmk-fuzz/settings";
  FileSettingsStore store(nowhere);
  store.ReadText(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string written = store.WriteText();

  FileSettingsStore again(nowhere);
  FileSettingsStore::ReadResult result = again.ReadText(written);
  if (result.damagedLines != 0 || again.WriteText() != written) std::abort();
  return 0;
}
