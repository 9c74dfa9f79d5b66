/*
 * Writes the stereo float mix as the bytes of a device's sample format. AcceptFormat decides which
 * formats can be written, and ConvertMix relies on that check having passed. It picks the float or
 * integer writer once per call and runs each frame through it.
 */
#include "xdx/MixConverter.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsIntegerContainer(unsigned bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Little-endian, whatever the host, as the devices expect.
void StoreLittleEndian(std::uint32_t value, unsigned bytes, std::uint8_t* out) {
  for (unsigned i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// In 8 bits, -1.0 becomes -127 and is stored as 1, while 1.0 is stored as 255.
void StoreInteger(float x, const DeviceFormat& format, std::uint8_t* out) {
  std::uint32_t value = QuantizeSample(x, format.containerBits, format.validBits);
  // 8-bit samples are unsigned with silence at 128.
  if (format.containerBits == 8) value += 128;
  StoreLittleEndian(value, format.containerBits / 8, out);
}

void StoreFloat(float x, const DeviceFormat& format, std::uint8_t* out) {
  if (format.containerBits == 64) {
    const double wide = x;
    std::memcpy(out, &wide, sizeof wide);
  } else {
    std::memcpy(out, &x, sizeof x);
  }
}

}  // namespace

bool AcceptFormat(const DeviceFormat& format) {
  if (format.channels == 0 || format.containerBits == 0) return false;
  if (format.containerBits % 8 != 0) return false;
  if (format.validBits == 0 || format.validBits > format.containerBits) return false;
  // A frame must be packed without padding: 2 channels of 16 bits need a blockAlign of 4.
  if (format.blockAlign != format.channels * format.containerBits / 8) return false;
  if (format.isFloat)
    return (format.containerBits == 32 || format.containerBits == 64) && format.validBits == format.containerBits;
  return IsIntegerContainer(format.containerBits);
}

std::uint32_t QuantizeSample(float x, unsigned containerBits, unsigned validBits) {
  const double clamped = std::clamp(static_cast<double>(x), -1.0, 1.0);
  const double scale = static_cast<double>((std::int64_t{1} << (validBits - 1)) - 1);
  const auto value = static_cast<std::int64_t>(clamped * scale);
  return static_cast<std::uint32_t>(value * (std::int64_t{1} << (containerBits - validBits)));
}

void ConvertMix(const float* stereo, std::size_t frames, const DeviceFormat& format, std::uint8_t* device) {
  const unsigned sampleBytes = format.containerBits / 8;
  const auto store = format.isFloat ? StoreFloat : StoreInteger;
  // Channels past the second are never written below, so they get silence here.
  if (format.channels > 2) {
    if (format.isFloat || format.containerBits != 8)
      std::memset(device, 0, frames * format.blockAlign);
    else
      std::memset(device, 128, frames * format.blockAlign);
  }
  for (std::size_t i = 0; i < frames; ++i) {
    std::uint8_t* frame = device + i * format.blockAlign;
    const float left = stereo[2 * i];
    const float right = stereo[2 * i + 1];
    if (format.channels == 1) {
      // Averaging keeps two full-level sides within range.
      store((left + right) * 0.5f, format, frame);
    } else {
      store(left, format, frame);
      store(right, format, frame + sampleBytes);
    }
  }
}
