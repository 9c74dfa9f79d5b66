/*
 * Checks DirectionSet as a mask of six hexsides, where Up is 1 and each clockwise step doubles the
 * value up to 32 for Up-Left. The same type serves as a single direction, which can be turned,
 * indexed and named, and as a set with Add, Remove and Has. None is a value of its own, different
 * from the empty set 0.
 */
#include <gtest/gtest.h>

#include "Base/DirectionSet.h"

namespace {

using D = DirectionSet;

// The row with 3 shows what happens to two sides at once: clockwise doubles it to 6,
// counter-clockwise halves it to 1 with the low bit lost, and there is no opposite.
TEST(DirectionSet, RotationsAndOpposites) {
  struct Case {
    uint32_t value, clockwise, counterClockwise, opposite;
  };
  const Case cases[] = {
      {D::Up, D::UpRight, D::UpLeft, D::Down},
      {D::UpRight, D::DownRight, D::Up, D::DownLeft},
      {D::DownRight, D::Down, D::UpRight, D::UpLeft},
      {D::Down, D::DownLeft, D::DownRight, D::Up},
      {D::DownLeft, D::UpLeft, D::Down, D::UpRight},
      {D::UpLeft, D::Up, D::DownLeft, D::DownRight},
      {D::None, D::None, D::None, D::None},
      {3, 6, 1, D::None},
  };
  for (const auto& c : cases) {
    D d(c.value);
    EXPECT_EQ(d.Clockwise().value, c.clockwise) << c.value;
    EXPECT_EQ(d.CounterClockwise().value, c.counterClockwise) << c.value;
    EXPECT_EQ(d.Opposite().value, c.opposite) << c.value;
  }
}

TEST(DirectionSet, RotateCountsSteps) {
  EXPECT_EQ(D(D::Down).Rotate(0).value, D::Down);
  EXPECT_EQ(D(D::Up).Rotate(-1).value, D::UpLeft);
  EXPECT_EQ(D(D::Up).Rotate(2).value, D::DownRight);
  EXPECT_EQ(D(D::Up).Rotate(6).value, D::Up);
  // Whole turns of six drop out: 1000000001 leaves 5 when divided by 6, so both sides end at
  // Down-Right.
  EXPECT_EQ(D(D::UpRight).Rotate(-1000000001).value, D(D::UpRight).Rotate(-5).value);
  EXPECT_EQ(D(D::None).Rotate(3).value, D::None);
  EXPECT_EQ(D(3).Rotate(-2).value, D::UpLeft) << "3 halves to 1, then wraps";
  EXPECT_EQ(D(0).Rotate(2147483647).value, 0u);
}

TEST(DirectionSet, IndicesAndIteration) {
  uint32_t expected = 1;
  int index = 0;
  // Next does not wrap from Up-Left to Up as Clockwise does; it becomes invalid, which is what
  // ends loops of this form.
  for (D d(D::Up); d.IsValid(); d = d.Next(), expected *= 2, ++index) {
    EXPECT_EQ(d.value, expected);
    EXPECT_EQ(d.BitIndex(), index);
    EXPECT_EQ(D::FromIndex(index), d);
  }
  EXPECT_EQ(index, 6);
  EXPECT_EQ(D::FromIndex(6).value, D::None);
  EXPECT_EQ(D::FromIndex(-3).value, D::Up);
  for (uint32_t v : {0u, 3u, 63u, D::None}) EXPECT_EQ(D(v).BitIndex(), 6) << v;
}

TEST(DirectionSet, SetOperationsAndNoneIsNotEmpty) {
  D set(0);
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_TRUE(set.IsValid());
  set.Add(D::Up | D::Down);
  // Has asks for at least one common side, not for all of them: Down is in the set, Up-Left is
  // not.
  EXPECT_TRUE(set.Has(D::Down | D::UpLeft));
  EXPECT_FALSE(set.Has(D::UpLeft));
  set.Remove(D::Up);
  EXPECT_EQ(set.value, D::Down);
  D none;
  EXPECT_FALSE(none.IsEmpty());
  EXPECT_FALSE(none.IsValid());
}

TEST(DirectionSet, FrontCoversFacingAndNextSide) {
  D facing(D::UpLeft);
  EXPECT_TRUE(facing.IsInFront(D(D::UpLeft)));
  // The front wraps from the highest bit to the lowest, from Up-Left (32) to Up (1).
  EXPECT_TRUE(facing.IsInFront(D(D::Up)));
  EXPECT_FALSE(facing.IsInFront(D(D::DownLeft)));
  EXPECT_FALSE(D(D::None).IsInFront(D(D::None)));
}

TEST(DirectionSet, Names) {
  const char* longNames[] = {"Up", "Up-Right", "Down-Right", "Down", "Down-Left", "Up-Left"};
  const char* shortNames[] = {"U", "UR", "DR", "D", "DL", "UL"};
  const char* altNames[] = {"Up-Right", "Right", "Down-Right", "Down-Left", "Left", "Up-Left"};
  for (int i = 0; i < 6; ++i) {
    D d = D::FromIndex(i);
    EXPECT_STREQ(d.Name(), longNames[i]);
    EXPECT_STREQ(d.Name(true), shortNames[i]);
    EXPECT_STREQ(d.AltName(), altNames[i]);
  }
  // A name needs exactly one side; 5 is Up and Down-Right together.
  for (uint32_t v : {0u, 5u, D::None}) {
    EXPECT_STREQ(D(v).Name(), "None");
    EXPECT_STREQ(D(v).AltName(), "None");
  }
}

}  // namespace
