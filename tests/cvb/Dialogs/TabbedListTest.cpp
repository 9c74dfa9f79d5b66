// Where a tab moves a report row's text: stops in dialog units (a quarter
// of the mean character width), every 32 units without stops, at each
// multiple of a single stop, and on at the last spacing after several.

#include "cvb/Dialogs/TabbedList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TabbedListTest, TabsMoveToTheNextStopInPixels) {
  const int meanCharWidth = 8;  // one dialog unit is 2 pixels
  const struct {
    std::vector<int> stops;
    int x, next;
  } cases[] = {
      {{}, 0, 64},        {{}, 63, 64},       {{}, 64, 128},     {{16}, 10, 32},
      {{16}, 32, 64},     {{16}, 100, 128},   {{10, 30}, 0, 20}, {{10, 30}, 25, 60},
      {{10, 30}, 60, 100}, {{10, 30}, 99, 100},
  };
  for (const auto& c : cases) {
    TabbedList list;
    list.SetTabStops(c.stops);
    EXPECT_EQ(list.NextStop(c.x, meanCharWidth), c.next) << c.stops.size() << " stops, x " << c.x;
  }
}

}  // namespace
