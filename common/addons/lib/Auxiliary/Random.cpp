/*
 * Supplies random numbers from 0 up to but not including 1, from a linear congruential generator
 * or a Mersenne Twister, and a chooser that picks among offers arriving one by one. The same seed
 * gives the same numbers, so the arithmetic must stay exact.
 */
#include "addons/Random.h"

#include <random>

#include "addons/Clock.h"

namespace {
constexpr uint32_t kMultiplier = 1103515245u;
constexpr uint32_t kIncrement = 12345u;
constexpr double kTwoToMinus31 = 0x1p-31;
constexpr double kTwoToMinus53 = 0x1p-53;
}  // namespace

// Only the millisecond within the second counts, so there are 1000 possible seeds: 250 gives 250 *
// 65536 = 16384000.
uint32_t ClockSeed() { return (GetClock().Milliseconds() % 1000u) << 16; }

RandomSC::RandomSC() : seed(ClockSeed()) {}

RandomSC::RandomSC(std::string_view text, int32_t multiplier) {
  uint32_t sum = 0;
  // The cast through signed char fixes the sign on every platform: byte 0xE9 adds -23, modulo
  // 2^32.
  for (char c : text) sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
  seed = static_cast<uint32_t>(multiplier) * sum;
}

double RandomSC::Draw() {
  seed = seed * kMultiplier + kIncrement;  // unsigned arithmetic wraps modulo 2^32
  // The top bit is dropped, leaving 31 bits, so the result stays below 1.
  return static_cast<double>(seed & 0x7FFFFFFFu) * kTwoToMinus31;
}

RandomMTW::RandomMTW() : seed(ClockSeed()) {}

// The twister is built anew from seed, which is not advanced: the same seed gives the same number
// again.
double RandomMTW::Draw() {
  // Written out by hand: std::generate_canonical may combine the two words
  // differently and change the last digit, and every player must agree.
  std::seed_seq sequence{seed};
  std::mt19937 twister(sequence);
  uint64_t low = twister();
  uint64_t high = twister();
  // A double holds 53 bits exactly, so the conversion below does not round.
  uint64_t top53 = ((high << 32) | low) >> 11;
  return static_cast<double>(top53) * kTwoToMinus53;
}

RandomChooser::RandomChooser() : ownGenerator(std::make_unique<RandomSC>()), generator(ownGenerator.get()) {}

RandomChooser::RandomChooser(uint32_t seed)
    : ownGenerator(std::make_unique<RandomSC>(seed)), generator(ownGenerator.get()) {}

// A shared generator is not owned and must outlive the chooser; null falls back to one of its own.
RandomChooser::RandomChooser(RandomSC* shared) : generator(shared) {
  if (generator == nullptr) {
    ownGenerator = std::make_unique<RandomSC>();
    generator = ownGenerator.get();
  }
}

// With count at 3 an offer is taken when the draw is below 1/3. Counting from 1, a caller who
// keeps the last one taken gives every offer an equal chance.
bool RandomChooser::Offer() {
  double draw = generator->Draw();
  bool chosen = 1.0 / count > draw;
  ++count;
  return chosen;
}
