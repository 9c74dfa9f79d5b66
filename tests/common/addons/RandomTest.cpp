/*
 * Pins the random generators to exact draws, seeds and ranges. RandomSC moves its seed with each
 * draw, while RandomMTW leaves it alone and so repeats itself. RandomChooser uses such a generator
 * to pick one of a stream of candidates without knowing their number: the last accepted offer is
 * the choice.
 */
#include <gtest/gtest.h>

#include <vector>

#include "addons/Clock.h"
#include "addons/Random.h"

TEST(RandomSC, KnownSequences) {
  struct Case {
    uint32_t seed;
    std::vector<double> draws;
  };
  const Case cases[] = {
      {0, {12345 * 0x1p-31, 0.6551540484651923}},
      {1, {0.5138700781390071}},
  };
  for (const Case& c : cases) {
    RandomSC generator(c.seed);
    for (double expected : c.draws) EXPECT_EQ(generator.Draw(), expected) << "seed " << c.seed;
  }
}

TEST(RandomSC, TextSeedSumsSignedBytesTimesMultiplier) {
  EXPECT_EQ(RandomSC("AB", 3).seed, 3u * (65 + 66));
  // Bytes above 0x7F count as negative.
  EXPECT_EQ(RandomSC("\xFF\x01", 7).seed, 0u);
  // The sum of -128 wraps to 4294967168 as an unsigned seed.
  EXPECT_EQ(RandomSC("\x80", 1).seed, static_cast<uint32_t>(-128));
  EXPECT_EQ(RandomSC("", 5).seed, 0u);
}

TEST(RandomMTW, KnownDrawsAndRepeatability) {
  struct Case {
    uint32_t seed;
    double expected;
  };
  const Case cases[] = {{0, 0.32079700086174123}, {1, 0.557944348128205}};
  for (const Case& c : cases) {
    RandomMTW generator(c.seed);
    EXPECT_EQ(generator.Draw(), c.expected) << "seed " << c.seed;
    EXPECT_EQ(generator.Draw(), c.expected) << "a draw must not move the seed";
    EXPECT_EQ(generator.seed, c.seed);
  }
}

TEST(Random, DrawsStayBelowOne) {
  for (uint32_t seed = 0; seed < 2000; ++seed) {
    // The odd multiplier wraps modulo 2^32 without making two seeds equal, so the 2000 values are
    // all different and spread widely.
    RandomSC sc(seed * 2654435761u);
    RandomMTW mtw(seed * 2654435761u);
    double a = sc.Draw(), b = mtw.Draw();
    ASSERT_TRUE(a >= 0.0 && a < 1.0) << a;
    ASSERT_TRUE(b >= 0.0 && b < 1.0) << b;
  }
  // Seeds whose next step has all 31 low bits set give the largest draw.
  for (uint32_t seed : {0x8DBDBB1Eu, 0x0DBDBB1Eu}) {
    // The two seeds differ only in the top bit, which cannot reach the low 31 bits of the next
    // step: both give 2147483647 / 2^31.
    RandomSC highest(seed);
    EXPECT_EQ(highest.Draw(), 1.0 - 0x1p-31);
  }
}

TEST(Random, ClockSeededGeneratorsUseTheMillisecondPartOfThePinnedClock) {
  FixedClock clock;
  clock.milliseconds = 123456789;  // 789 ms into the second
  ScopedClock scope(clock);
  EXPECT_EQ(RandomSC().seed, 789u << 16);
  EXPECT_EQ(RandomMTW().seed, 789u << 16);
}

TEST(RandomChooser, FirstCandidateIsAlwaysChosen) {
  for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 0x12345678u}) {
    RandomChooser chooser(seed);
    EXPECT_TRUE(chooser.Offer());
    EXPECT_EQ(chooser.count, 2);
  }
}

TEST(RandomChooser, FollowsItsGeneratorAndLeavesABorrowedOneAlive) {
  RandomSC shared(0);
  {
    RandomChooser chooser(&shared);
    // Draws 5.7e-06 (< 1/1) and 0.655 (> 1/2): chosen, then not.
    EXPECT_TRUE(chooser.Offer());
    EXPECT_FALSE(chooser.Offer());
    // Reset brings the odds back to 1/1 but does not rewind the generator, so three offers, even
    // the refused one, cost three draws.
    chooser.Reset();
    EXPECT_TRUE(chooser.Offer());
  }
  RandomSC fresh(0);
  fresh.Draw();
  fresh.Draw();
  fresh.Draw();
  EXPECT_EQ(shared.seed, fresh.seed);

  FixedClock clock;
  clock.milliseconds = 42;
  ScopedClock scope(clock);
  RandomChooser own(static_cast<RandomSC*>(nullptr));
  EXPECT_TRUE(own.Offer());
}

TEST(RandomChooser, EachOfNCandidatesIsChosenAboutEqually) {
  constexpr int kCandidates = 4;
  constexpr int kRounds = 40000;
  int wins[kCandidates] = {};
  RandomSC generator(12345);
  for (int round = 0; round < kRounds; ++round) {
    RandomChooser chooser(&generator);
    int choice = -1;
    // Candidate k is taken with chance 1/k and must survive the later ones: the second of four
    // gets 1/2 * 2/3 * 3/4 = 1/4. The first is always taken, so choice is never still -1 when it
    // becomes an index.
    for (int candidate = 0; candidate < kCandidates; ++candidate)
      if (chooser.Offer()) choice = candidate;
    ++wins[choice];
  }
  for (int w : wins) EXPECT_NEAR(w, kRounds / kCandidates, kRounds / 40);
}
