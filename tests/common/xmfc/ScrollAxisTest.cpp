/*
 * Checks the arithmetic of a scroll axis on plain numbers, with no window open. Target turns a
 * scroll action into a wanted position, Clamp brings a position into 0..last, and PlanScrollTo and
 * EdgeScrollDirection choose the step or direction to scroll. Most tests walk a table of cases and
 * print the failing case's input.
 */
#include "xmfc/ScrollAxis.h"

#include <gtest/gtest.h>

namespace {

ScrollAxis Axis(int position, int last, int perPage) {
  ScrollAxis a;
  // The page is derived, not set: perPage 12 gives an extent of 120, and 120 / 10 = 12.
  a.SetMetrics(10, last, perPage * 10);
  a.position = position;
  return a;
}

TEST(ScrollAxis, ActionsAskForPositions) {
  ScrollAxis a = Axis(50, 199, 12);
  struct Case { ScrollAction action; bool tracking; std::optional<int> expected; };
  const Case cases[] = {
      {ScrollAction::LineBack, true, 49},      {ScrollAction::LineForward, true, 51},
      {ScrollAction::PageBack, true, 38},      {ScrollAction::PageForward, true, 62},
      {ScrollAction::ThumbPosition, false, 7}, {ScrollAction::ThumbTrack, true, 7},
      {ScrollAction::ThumbTrack, false, {}},   {ScrollAction::ToStart, true, 0},
      {ScrollAction::ToEnd, true, 199},        {ScrollAction::Other, true, {}},
  };
  // An empty result means no move, as for a thumb drag while tracking is off.
  for (const Case& c : cases) EXPECT_EQ(a.Target(c.action, 7, c.tracking), c.expected) << int(c.action);
}

TEST(ScrollAxis, ClampsToZeroAndLast) {
  // A page on from 195 is 207, so the clamp has to bring it back.
  ScrollAxis a = Axis(195, 199, 12);
  EXPECT_EQ(a.Clamp(*a.Target(ScrollAction::PageForward, 0, true)), 199);  // page right at the last page
  EXPECT_EQ(a.Clamp(-3), 0);
  ScrollAxis none = Axis(0, 0, 12);
  EXPECT_EQ(none.Clamp(5), 0);  // a view whose last column is 0 always shows 0
}

TEST(ScrollAxis, MetricsPullThePositionBackAndCountThePage) {
  ScrollAxis a = Axis(150, 199, 12);
  // Whole cells count: 1000 / 16 = 62.5 gives a page of 62.
  a.SetMetrics(16, 99, 1000);
  EXPECT_EQ(a.position, 99);
  EXPECT_EQ(a.perPage, 62);
  a.SetMetrics(16, -5, 1000);
  EXPECT_EQ(a.last, 0);
  EXPECT_EQ(a.position, 0);
  a.SetMetrics(0, 10, 1000);  // no cell size yet: no division by zero
  EXPECT_EQ(a.perPage, 0);
}

TEST(ScrollAxis, ScrollToPicksTheCheapestStep) {
  ScrollAxis columns = Axis(10, 199, 12), rows = Axis(20, 199, 12);
  struct Case { int column, row; ScrollToStep step; int clampedColumn, clampedRow; };
  const Case cases[] = {
      {10, 20, ScrollToStep::None, 10, 20},        {10, 21, ScrollToStep::LineDown, 10, 21},
      {10, 19, ScrollToStep::LineUp, 10, 19},      {11, 20, ScrollToStep::LineRight, 11, 20},
      {9, 20, ScrollToStep::LineLeft, 9, 20},      {10, 40, ScrollToStep::SetRow, 10, 40},
      {40, 20, ScrollToStep::SetColumn, 40, 20},   {11, 21, ScrollToStep::RedrawBoth, 11, 21},
      {500, 20, ScrollToStep::SetColumn, 199, 20}, {-7, -9, ScrollToStep::RedrawBoth, 0, 0},
  };
  for (const Case& c : cases) {
    // PlanScrollTo writes the clamped target back into its arguments, so it gets copies.
    int column = c.column, row = c.row;
    EXPECT_EQ(PlanScrollTo(columns, rows, column, row), c.step) << c.column << "," << c.row;
    EXPECT_EQ(column, c.clampedColumn);
    EXPECT_EQ(row, c.clampedRow);
  }
}

// Left wins over Up, and Up over Right: (1919, 0) touches two edges.
TEST(ScrollAxis, EdgeDirectionTakesTheFirstTouchedEdge) {
  struct Case { int x, y; EdgeDirection expected; };
  const Case cases[] = {
      {0, 0, EdgeDirection::Left},       {500, 0, EdgeDirection::Up},     {1919, 0, EdgeDirection::Up},
      {1919, 500, EdgeDirection::Right}, {500, 1079, EdgeDirection::Down}, {500, 500, EdgeDirection::None},
  };
  for (const Case& c : cases) EXPECT_EQ(EdgeScrollDirection(c.x, c.y, 1920, 1080), c.expected) << c.x << "," << c.y;
}

}  // namespace
