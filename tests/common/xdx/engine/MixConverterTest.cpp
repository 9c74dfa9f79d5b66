#include <gtest/gtest.h>

#include <cstring>

#include "xdx/MixConverter.h"

namespace {

DeviceFormat Format(unsigned channels, unsigned containerBits, unsigned validBits, bool isFloat) {
  return {channels, channels * containerBits / 8, containerBits, validBits, isFloat};
}

std::vector<std::uint8_t> Convert(const std::vector<float>& stereo, const DeviceFormat& format) {
  std::vector<std::uint8_t> device(stereo.size() / 2 * format.blockAlign, 0xEE);
  ConvertMix(stereo.data(), stereo.size() / 2, format, device.data());
  return device;
}

}  // namespace

TEST(MixConverter, AcceptsOnlyFormatsTheMixCanBeWrittenIn) {
  struct Case {
    const char* name;
    DeviceFormat format;
    bool accepted;
  };
  const Case cases[] = {
      {"float stereo", Format(2, 32, 32, true), true},
      {"double mono", Format(1, 64, 64, true), true},
      {"16-bit six channels", Format(6, 16, 16, false), true},
      {"8-bit mono", Format(1, 8, 8, false), true},
      {"20 valid bits in 24", Format(2, 24, 20, false), true},
      {"24 valid bits in 32", Format(2, 32, 24, false), true},
      {"float with fewer valid bits", Format(2, 32, 24, true), false},
      {"16-bit float", Format(2, 16, 16, true), false},
      {"no channels", Format(0, 16, 16, false), false},
      {"no valid bits", Format(2, 16, 0, false), false},
      {"more valid bits than the container", Format(2, 16, 24, false), false},
      {"12-bit container", {2, 3, 12, 12, false}, false},
      {"40-bit integers", Format(2, 40, 40, false), false},
      {"wrong block alignment", {2, 6, 16, 16, false}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(AcceptFormat(c.format), c.accepted) << c.name;
}

TEST(MixConverter, QuantizeScalesToValidBitsAndShiftsIntoTheContainer) {
  EXPECT_EQ(QuantizeSample(1.0f, 32, 24), 8388607u * 256u);
  EXPECT_EQ(QuantizeSample(2.0f, 16, 16), 32767u);
  EXPECT_EQ(QuantizeSample(-1.0f, 16, 16), static_cast<std::uint32_t>(-32767));
  EXPECT_EQ(QuantizeSample(0.5f, 8, 8), 63u);
  EXPECT_EQ(QuantizeSample(-0.00001f, 16, 16), 0u);  // truncated towards zero
}

TEST(MixConverter, FloatStereoIsCopiedUnchanged) {
  const std::vector<float> mix = {0.25f, -0.5f, 1.0f, -1.0f};
  const std::vector<std::uint8_t> device = Convert(mix, Format(2, 32, 32, true));
  EXPECT_EQ(std::memcmp(device.data(), mix.data(), device.size()), 0);

  const std::vector<std::uint8_t> wide = Convert(mix, Format(1, 64, 64, true));
  double mono[2];
  std::memcpy(mono, wide.data(), sizeof mono);
  EXPECT_DOUBLE_EQ(mono[0], -0.125);
  EXPECT_DOUBLE_EQ(mono[1], 0.0);
}

TEST(MixConverter, SixChannelDevicesGetLeftAndRightThenSilence) {
  const std::vector<std::uint8_t> device = Convert({1.0f, -1.0f}, Format(6, 16, 16, false));
  EXPECT_EQ(device, (std::vector<std::uint8_t>{0xFF, 0x7F, 0x01, 0x80, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(MixConverter, EightBitSilenceIs128AndMonoIsTheAverage) {
  EXPECT_EQ(Convert({0.0f, 0.0f, 1.0f, 0.0f}, Format(1, 8, 8, false)), (std::vector<std::uint8_t>{128, 128 + 63}));
  EXPECT_EQ(Convert({0.0f, 0.0f}, Format(4, 8, 8, false)), (std::vector<std::uint8_t>{128, 128, 128, 128}));
}

TEST(MixConverter, WideIntegersAreStoredLeastSignificantByteFirst) {
  EXPECT_EQ(Convert({1.0f, -1.0f}, Format(2, 24, 24, false)),
            (std::vector<std::uint8_t>{0xFF, 0xFF, 0x7F, 0x01, 0x00, 0x80}));
  EXPECT_EQ(Convert({1.0f, 0.0f}, Format(2, 32, 24, false)),
            (std::vector<std::uint8_t>{0x00, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}));
}
