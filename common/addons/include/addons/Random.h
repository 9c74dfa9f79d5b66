#pragma once
// The program's random generators. RandomSC is a small linear congruential
// generator for ordinary draws and for keying the scrambler; RandomMTW gives
// the same number for the same seed word every time, so players who hold the
// same battle state draw the same combat results. RandomChooser picks evenly
// among candidates offered one at a time.

#include <cstdint>
#include <memory>
#include <string_view>

// One draw in [0, 1). Generators are deleted through their own type, hence the
// protected non-virtual destructor.
class Random {
 public:
  virtual double Draw() = 0;

 protected:
  Random() = default;
  Random(const Random&) = default;
  Random& operator=(const Random&) = default;
  ~Random() = default;
};

// The seed a clock-seeded generator starts from: the millisecond part of the
// clock (0..999) shifted left by 16 bits.
uint32_t ClockSeed();

class RandomSC final : public Random {
 public:
  // Seeded from the clock (ClockSeed).
  RandomSC();
  explicit RandomSC(uint32_t seed) : seed(seed) {}
  // Seed = multiplier x the sum of the text's characters taken as signed bytes,
  // with 32-bit wrap-around.
  RandomSC(std::string_view text, int32_t multiplier);

  // Steps the seed and answers its low 31 bits as a fraction of 2^31.
  double Draw() override;

  uint32_t seed;
};

class RandomMTW final : public Random {
 public:
  // Seeded from the clock (ClockSeed).
  RandomMTW();
  explicit RandomMTW(uint32_t seed) : seed(seed) {}

  // A function of `seed` alone: a fresh Mersenne Twister is seeded from it and
  // its first two outputs make the top 53 bits of the answer. Never changes
  // the seed.
  double Draw() override;

  uint32_t seed;
};

class RandomChooser {
 public:
  // Draws from a RandomSC of its own, seeded from the clock.
  RandomChooser();
  // Draws from a RandomSC of its own with this seed.
  explicit RandomChooser(uint32_t seed);
  // Draws from the caller's generator (kept by the caller); a null pointer
  // makes the chooser create a clock-seeded one of its own.
  explicit RandomChooser(RandomSC* generator);

  RandomChooser(const RandomChooser&) = delete;
  RandomChooser& operator=(const RandomChooser&) = delete;

  // Offers the next candidate: true when it becomes the current choice. The
  // k-th candidate wins with probability 1/k, so after n offers each one is
  // the choice with probability 1/n.
  bool Offer();
  // Starts a new choice.
  void Reset() { count = 1; }

  // The number of the next candidate, from 1.
  int32_t count = 1;

 private:
  std::unique_ptr<RandomSC> ownGenerator;
  RandomSC* generator;
};
