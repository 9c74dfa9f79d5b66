#pragma once
// Builds bitmap files byte by byte for the reader's tests and fuzz seeds, so
// each test states exactly which header field it bends.

#include <cstdint>
#include <string>
#include <vector>

struct BmpBuilder {
  int32_t width = 4;
  int32_t height = 3;  // positive: rows stored bottom-up
  uint16_t bits = 24;
  uint16_t planes = 1;
  uint32_t compression = 0;
  uint32_t headerSize = 40;
  uint32_t colorsUsed = 0;
  uint32_t pixelOffset = 0;  // 0: right after the palette
  std::vector<uint32_t> palette;  // 0xRRGGBB entries written after the header
  uint32_t gapBytes = 0;          // filler between palette and pixels
  // Pixel values top-down, left to right: palette indexes or 0xRRGGBB.
  std::vector<uint32_t> pixels;
  size_t truncateTo = 0;  // cut the file to this many bytes when not 0

  std::string Build() const {
    std::string out;
    auto u16 = [&](uint32_t v) { out.push_back(char(v & 0xFF)); out.push_back(char((v >> 8) & 0xFF)); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    out += "BM";
    u32(0);
    u32(0);
    u32(pixelOffset);
    u32(headerSize);
    u32(uint32_t(width));
    u32(uint32_t(height));
    u16(planes);
    u16(bits);
    u32(compression);
    for (int i = 0; i < 5; ++i) u32(i == 3 ? colorsUsed : 0);
    // A header claiming more than a page is a lie the tests tell on purpose.
    if (headerSize > 40 && headerSize <= 4096) out.append(headerSize - 40, '\0');
    for (uint32_t c : palette) u32(c & 0xFFFFFF);
    out.append(gapBytes, '\x55');
    long long rows = height < 0 ? -static_cast<long long>(height) : height;
    size_t rowBytes = ((size_t(width) * bits + 31) / 32) * 4;
    for (int stored = 0; stored < rows && !pixels.empty(); ++stored) {
      int y = static_cast<int>(height > 0 ? rows - 1 - stored : stored);
      std::string row(rowBytes, '\0');
      for (int x = 0; x < width; ++x) {
        uint32_t v = pixels[size_t(y) * width + x];
        switch (bits) {
          case 1: row[x / 8] = char(uint8_t(row[x / 8]) | ((v & 1) << (7 - x % 8))); break;
          case 4: row[x / 2] = char(uint8_t(row[x / 2]) | ((v & 0xF) << (x % 2 ? 0 : 4))); break;
          case 8: row[x] = char(v); break;
          default:
            for (int b = 0; b < 3; ++b) row[size_t(x) * (bits / 8) + b] = char(v >> (8 * b));
            if (bits == 32) row[size_t(x) * 4 + 3] = char(0xFF);
        }
      }
      out += row;
    }
    if (truncateTo) out.resize(truncateTo);
    return out;
  }
};
