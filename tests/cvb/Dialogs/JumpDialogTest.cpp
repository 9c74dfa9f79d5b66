#include "cvb/Dialogs/JumpDialog.h"

#include <gtest/gtest.h>

namespace {

TEST(JumpDialogClick, ClientCornersGiveTheMapsCornerPixels) {
  struct Case {
    int x, y;
    wxSize client;
    std::optional<MapPoint> point;
  };
  const Case cases[] = {
      {0, 0, {800, 480}, MapPoint{0, 0}},
      {799, 479, {800, 480}, MapPoint{3839, 2879}},  // the last pixel of a 3840 x 2880 map
      {400, 240, {800, 480}, MapPoint{1921, 1442}},
      {900, -5, {800, 480}, MapPoint{3839, 0}},  // outside the client: held to its edge
      {10, 10, {0, 480}, std::nullopt},         // a client without area is ignored
      {10, 10, {800, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<MapPoint> point = JumpDialog::MapPointAt(c.x, c.y, c.client, 3840, 2880);
    ASSERT_EQ(point.has_value(), c.point.has_value()) << c.x << "," << c.y;
    if (point) {
      EXPECT_EQ(point->x, c.point->x) << c.x << "," << c.y;
      EXPECT_EQ(point->y, c.point->y) << c.x << "," << c.y;
    }
  }
}

}  // namespace
