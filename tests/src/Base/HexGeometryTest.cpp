#include <gtest/gtest.h>

#include <sstream>

#include "Base/HexGeometry.h"

namespace {

using D = DirectionSet;

struct NeighbourCase {
  uint32_t direction;
  HexCoor from;
  bool onMap;
  HexCoor expected;
};

TEST(HexGeometry, NeighboursOnBothParitiesAndAtTheEdges) {
  // A 4 x 3 map: columns 0..3, rows 0..2.
  const NeighbourCase cases[] = {
      {D::UpRight, {0, 0}, true, {1, 0}},    {D::DownRight, {0, 0}, true, {1, 1}},
      {D::Up, {0, 0}, false, {}},            {D::UpLeft, {0, 0}, false, {}},
      {D::UpRight, {1, 0}, false, {}},       {D::UpLeft, {1, 0}, false, {}},
      {D::DownRight, {1, 0}, true, {2, 0}},  {D::DownLeft, {1, 0}, true, {0, 0}},
      {D::UpRight, {1, 1}, true, {2, 0}},    {D::UpLeft, {1, 1}, true, {0, 0}},
      {D::Down, {2, 2}, false, {}},          {D::DownRight, {2, 2}, false, {}},
      {D::DownLeft, {2, 2}, false, {}},      {D::UpRight, {2, 2}, true, {3, 2}},
      {D::DownRight, {3, 2}, false, {}},     {D::DownLeft, {3, 2}, true, {2, 2}},
      {D::Up, {3, 1}, true, {3, 0}},         {D::Down, {3, 1}, true, {3, 2}},
      {D::Up | D::Down, {1, 1}, false, {}},  {D::None, {1, 1}, false, {}},
      {0, {1, 1}, false, {}},
  };
  for (const auto& c : cases) {
    HexCoor out(99, 99);
    bool found = NeighbourHex(D(c.direction), c.from.column, c.from.row, out, 4, 3);
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << " from " << c.from.column
                                    << "," << c.from.row);
    EXPECT_EQ(found, c.onMap);
    EXPECT_EQ(out, c.onMap ? c.expected : HexCoor(99, 99));
  }
}

TEST(HexGeometry, FromAdjacentInvertsTheNeighbourTable) {
  for (int32_t column : {4, 5}) {
    for (D d(D::Up); d.IsValid(); d = d.Next()) {
      HexCoor n = NeighbourPosition(d, column, 6);
      EXPECT_EQ(D::FromAdjacent(column, 6, n.column, n.row), d);
      EXPECT_EQ(D::FromAdjacent(n.column, n.row, column, 6), d.Opposite());
    }
  }
  EXPECT_EQ(D::FromAdjacent(3, 3, 3, 3).value, D::None);
  EXPECT_EQ(D::FromAdjacent(3, 3, 5, 3).value, D::None);
  // Every hex around, off-map columns too: a direction exactly for the six
  // neighbours, None for the rest.
  for (int32_t column : {-3, -2, 4, 5}) {
    for (int32_t dc = -2; dc <= 2; ++dc) {
      for (int32_t dr = -2; dr <= 2; ++dr) {
        D expected(D::None);
        for (D d(D::Up); d.IsValid(); d = d.Next()) {
          if (NeighbourPosition(d, column, 6) == HexCoor(column + dc, 6 + dr)) expected = d;
        }
        EXPECT_EQ(D::FromAdjacent(column, 6, column + dc, 6 + dr), expected)
            << column << " " << dc << " " << dr;
      }
    }
  }
}

TEST(HexGeometry, DistanceTable) {
  struct Case {
    int32_t c1, r1, c2, r2, distance;
  };
  const Case cases[] = {
      {0, 5, 1, 5, 1}, {0, 5, 1, 6, 1}, {0, 5, 1, 4, 2}, {0, 5, 4, 3, 4}, {0, 5, 0, 5, 0},
      {0, 5, 0, 9, 4}, {1, 5, 0, 4, 1}, {1, 5, 0, 6, 2}, {4, 3, 0, 5, 4}, {3, 0, 0, 6, 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexDistance(c.c1, c.r1, c.c2, c.r2), c.distance)
        << c.c1 << "," << c.r1 << " -> " << c.c2 << "," << c.r2;
    EXPECT_EQ(HexDistance(c.c2, c.r2, c.c1, c.r1), c.distance) << "symmetric";
  }
}

TEST(HexGeometry, DirectionToOnSpinesAndBands) {
  struct Case {
    int32_t c1, r1, c2, r2;
    uint32_t primary, secondary;
  };
  const Case cases[] = {
      {0, 5, 1, 4, D::Up, D::UpRight},        // upper spine to the right
      {0, 5, 1, 7, D::DownRight, D::Down},    // lower spine to the right
      {0, 5, 2, 5, D::UpRight, D::DownRight}, // horizontal, same parity
      {2, 5, 0, 5, D::DownLeft, D::UpLeft},
      {1, 5, 2, 5, D::DownRight, D::DownRight},  // odd column, other parity
      {0, 5, 1, 5, D::UpRight, D::UpRight},
      {1, 5, 0, 5, D::DownLeft, D::DownLeft},
      {0, 5, 3, 5, D::UpRight, D::UpRight},
      {3, 5, 0, 5, D::DownLeft, D::DownLeft},
      {2, 5, 1, 4, D::UpLeft, D::Up},         // upper spine to the left
      {2, 5, 1, 7, D::Down, D::DownLeft},     // lower spine to the left
      {0, 5, 1, 0, D::Up, D::Up},
      {0, 5, 1, 9, D::Down, D::Down},
      {0, 5, 2, 3, D::UpRight, D::UpRight},
      {0, 5, 2, 6, D::DownRight, D::DownRight},
      {4, 4, 4, 1, D::Up, D::Up},
      {4, 4, 4, 8, D::Down, D::Down},
      {4, 4, 4, 4, D::None, D::None},
  };
  for (const auto& c : cases) {
    D primary, secondary;
    HexDirectionTo(c.c1, c.r1, c.c2, c.r2, primary, secondary);
    EXPECT_EQ(primary.value, c.primary) << c.c1 << "," << c.r1 << " -> " << c.c2 << "," << c.r2;
    EXPECT_EQ(secondary.value, c.secondary) << c.c1 << "," << c.r1 << " -> " << c.c2 << "," << c.r2;
  }
}

TEST(HexGeometry, SpineCountsFollowColumnParity) {
  EXPECT_EQ(SpineRowSpan(0, 1), 1);
  EXPECT_EQ(SpineRowSpan(1, 2), 2);
  EXPECT_EQ(LowerSpineOffset(0, 1), 2);
  EXPECT_EQ(LowerSpineOffset(1, 2), 1);
  EXPECT_EQ(SpineRowSpan(0, 2), 3);
  EXPECT_EQ(LowerSpineOffset(3, 0), 4);
}

TEST(HexGeometry, ArcsIncludeTheirEdgesAndTheHexItself) {
  for (D d(D::Up); d.IsValid(); d = d.Next()) EXPECT_TRUE(IsInArc(3, 3, d, 3, 3));
  EXPECT_FALSE(IsInArc(3, 3, D(D::None), 3, 3));
  // The neighbour straight up lies on the edge shared by the Up-Left and Up sectors.
  EXPECT_TRUE(IsInArc(2, 4, D(D::Up), 2, 2));
  EXPECT_TRUE(IsInArc(2, 4, D(D::UpLeft), 2, 2));
  EXPECT_FALSE(IsInArc(2, 4, D(D::UpRight), 2, 2) && IsInArc(2, 4, D(D::Down), 2, 2));
  // The sector edges run through the neighbours' centres: the Up-Right
  // neighbour (1,5) of (0,5) lies in both the Up and the Up-Right sector.
  EXPECT_TRUE(IsInArc(0, 5, D(D::Up), 1, 5));
  EXPECT_TRUE(IsInArc(0, 5, D(D::UpRight), 1, 5));
  EXPECT_TRUE(IsInArc(0, 5, D(D::Up), 1, 4));
  EXPECT_FALSE(IsInArc(0, 5, D(D::UpRight), 1, 4));
  EXPECT_FALSE(IsInArc(0, 5, D(D::DownRight), 1, 4));
  EXPECT_TRUE(IsInArc(0, 5, D(D::DownRight), 2, 9));
  EXPECT_FALSE(IsInArc(0, 5, D(D::DownLeft), 2, 9));
  EXPECT_TRUE(IsInArc(4, 5, D(D::DownLeft), 1, 5));
}

TEST(HexGeometry, GridCentresAndLines) {
  EXPECT_DOUBLE_EQ(GridY(0, 0), 0.5);
  EXPECT_DOUBLE_EQ(GridY(1, 0), 0.0);
  EXPECT_DOUBLE_EQ(GridX(2), 2 * 0.8660254037844386);
  double slope = 0, intercept = 0;
  HexLineParams(0, 0, 2, 0, slope, intercept);
  EXPECT_DOUBLE_EQ(slope, 0.0);
  EXPECT_DOUBLE_EQ(intercept, 0.5);
  // The horizontal through (0,0) and (2,0) runs through the Up-Right/Down-Right
  // corner of (0,0) and crosses neither the Up nor the Down side.
  EXPECT_TRUE(LineCrossesHexside(0, 0, D(D::UpRight), slope, intercept));
  EXPECT_TRUE(LineCrossesHexside(0, 0, D(D::DownRight), slope, intercept));
  EXPECT_FALSE(LineCrossesHexside(0, 0, D(D::Up), slope, intercept));
  EXPECT_FALSE(LineCrossesHexside(0, 0, D(D::None), slope, intercept));
  // A line along the Down side (parallel) never crosses it.
  EXPECT_FALSE(LineCrossesHexside(0, 0, D(D::Down), 0.0, 1.0));
  EXPECT_TRUE(IsBetween(1.0, 1.0, 0.5));
  EXPECT_FALSE(IsBetween(1.0, 1.5, 0.5));
}

// A line through two hex centres that runs along a slanted hexside, or
// parallel to it, never crosses it, although the slope computed from the
// centres and the one from the hexside's corners differ in their last bits.
TEST(HexGeometry, LinesAlongSlantedHexsidesDoNotCrossThem) {
  const struct {
    HexCoor from, to;  // the line
    HexCoor hex;       // the hexside's hex
    uint32_t side;
  } cases[] = {
      {{1, 2}, {6, 9}, {3, 6}, D::UpRight},
      {{0, 0}, {6, 9}, {3, 4}, D::DownLeft},
      {{0, 2}, {2, 5}, {4, 9}, D::UpRight},
      {{15, 300}, {17, 303}, {19, 305}, D::DownLeft},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << HexAtText(c.hex.column, c.hex.row) << " side " << c.side);
    double slope = 0, intercept = 0;
    HexLineParams(c.from.column, c.from.row, c.to.column, c.to.row, slope, intercept);
    EXPECT_FALSE(LineCrossesHexside(c.hex.column, c.hex.row, D(c.side), slope, intercept));
  }
}

TEST(HexGeometry, BeamLinesAndShipArcs) {
  EXPECT_TRUE(IsOnBeamLine(4, 4, D(D::Up), 4, 0, 10, 10));
  EXPECT_FALSE(IsOnBeamLine(4, 4, D(D::Up), 4, 5, 10, 10));
  EXPECT_TRUE(IsOnBeamLine(4, 4, D(D::Down), 4, 9, 10, 10));
  // Up-Right from (4,4) runs (5,4), (6,3), ...; the line also extends back down-left.
  EXPECT_TRUE(IsOnBeamLine(4, 4, D(D::UpRight), 6, 3, 10, 10));
  EXPECT_TRUE(IsOnBeamLine(4, 4, D(D::UpRight), 2, 5, 10, 10));
  EXPECT_FALSE(IsOnBeamLine(4, 4, D(D::UpRight), 6, 4, 10, 10));
  EXPECT_FALSE(IsOnBeamLine(4, 4, D(D::UpRight), 4, 4, 10, 10));

  // A ship facing Up fires along Up-Left/Down-Right, never ahead.
  EXPECT_TRUE(ShipCanFireAt(kShipKind, 1, 4, 4, D(D::Up), 6, 5, 10, 10));
  EXPECT_TRUE(ShipCanFireAt(kShipKind, 1, 4, 4, D(D::Up), 2, 3, 10, 10));
  EXPECT_FALSE(ShipCanFireAt(kShipKind, 1, 4, 4, D(D::Up), 4, 1, 10, 10));
  // A shallow-water ship fires ahead; with strength 2 also astern.
  EXPECT_TRUE(ShipCanFireAt(kShallowShipKind, 1, 4, 4, D(D::Up), 4, 1, 10, 10));
  EXPECT_FALSE(ShipCanFireAt(kShallowShipKind, 1, 4, 4, D(D::Up), 4, 8, 10, 10));
  EXPECT_TRUE(ShipCanFireAt(kShallowShipKind, 2, 4, 4, D(D::Up), 4, 8, 10, 10));
  EXPECT_FALSE(ShipCanFireAt(6, 5, 4, 4, D(D::Up), 4, 1, 10, 10));
}

TEST(HexCoor, TextForms) {
  HexCoor h;
  EXPECT_FALSE(h.IsValid());
  std::istringstream in(" 12 \n\t7 x");
  h.Read(in);
  EXPECT_EQ(h, HexCoor(12, 7));
  std::ostringstream out;
  h.Write(out);
  EXPECT_EQ(out.str(), "12 7");
  EXPECT_EQ(HexAtText(12, 7), " at (12, 7)");
  h.Read(in);
  EXPECT_EQ(h, HexCoor(12, 7)) << "a failed read keeps the hex";
}

}  // namespace
