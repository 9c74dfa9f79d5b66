// Feeds arbitrary bytes to the computer opponent's tuning reader. A rejected
// text must leave the record as it was; an accepted one must write back to a
// text that reads again to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Ai/AI/AITuning.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  AITuning tuning;
  const AITuning::Values before = tuning.ToValues();
  std::string errorText;
  if (!tuning.Read(in, errorText)) {
    if (tuning.ToValues() != before || errorText.empty()) std::abort();
    return 0;
  }

  std::ostringstream written;
  tuning.Write(written);
  std::istringstream again(written.str());
  AITuning reread;
  if (!reread.Read(again, errorText) || reread.ToValues() != tuning.ToValues()) std::abort();
  return 0;
}
