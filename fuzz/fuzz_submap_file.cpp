// Feeds arbitrary bytes to the submap editor's file reader. A file it takes
// must write back to a text that reads again to the same document; one it
// refuses must leave the document as it was.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "cvsub/model/SubmapDocument.h"

namespace {

std::string Written(const SubmapDocument& document) {
  std::ostringstream out;
  document.Write(out);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string kKept = "0\nBrackwater.map\n2 4 6 8 1\n1 1 0 0 0 Kept\nEnd\n";
  SubmapDocument document;
  std::istringstream good(kKept);
  if (!document.Read(good) || Written(document) != kKept) __builtin_trap();

  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  bool damaged = false;
  if (!document.Read(in, &damaged)) {
    if (Written(document) != kKept) __builtin_trap();
    return 0;
  }
  const std::string first = Written(document);
  SubmapDocument again;
  std::istringstream back(first);
  if (!again.Read(back) || Written(again) != first) __builtin_trap();
  return 0;
}
