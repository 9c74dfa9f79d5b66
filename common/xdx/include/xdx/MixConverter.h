#pragma once
// Turns the core's stereo float mix into whatever sample format the device
// asked for, so the mix reaches the device without a second conversion.

#include <cstddef>
#include <cstdint>

struct DeviceFormat {
  unsigned channels = 2;
  unsigned blockAlign = 8;      // bytes per frame
  unsigned containerBits = 32;  // bits each sample occupies
  unsigned validBits = 32;      // bits of it that carry the sample
  bool isFloat = true;
};

// Whether a device format can be fed: 8, 16, 24 or 32-bit integers with
// valid bits not above the container, 32 or 64-bit floats using all their
// bits, at least one channel, and a block alignment that matches.
bool AcceptFormat(const DeviceFormat& format);

// Clamps to [-1, 1], scales to the valid bits and shifts into the container.
std::uint32_t QuantizeSample(float x, unsigned containerBits, unsigned validBits);

// Writes `frames` frames of the stereo mix in the device format. One channel
// gets the average of left and right; more than two get left and right in
// the first two channels and silence in the others.
void ConvertMix(const float* stereo, std::size_t frames, const DeviceFormat& format,
                std::uint8_t* device);
