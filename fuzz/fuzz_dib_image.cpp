// Feeds arbitrary bytes to the bitmap file reader and, when it accepts them,
// reads pixels back, so an accepted header that lies about its sizes shows up
// as an out-of-bounds read.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "xmfc/DibImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
  DibImage image;
  if (!image.Read(in)) return 0;
  // The corners and the whole top-left square cover every row layout.
  image.PixelColour(image.Width() - 1, image.RowCount() - 1);
  int w = 64, h = 64;
  image.ToRgb(0, 0, w, h);
  return 0;
}
