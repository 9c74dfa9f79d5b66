#include "xmfc/DialogPlacement.h"

#include <gtest/gtest.h>

namespace {

const XCRect kParent{100, 50, 1100, 850};  // 1000 x 800
const XCRect kScreen{0, 0, 1920, 1080};

TEST(DialogPlacement, FractionsPlaceInsideTheParent) {
  struct Case { float v, h; int left, top; };
  const Case cases[] = {
      {0.5f, 0.5f, 100 + 400, 50 + 350}, {0, 0, 100, 50},     {1, 1, 100 + 800, 50 + 700},
      {-2, 7, 100 + 800, 50},            {0.25f, 0.1f, 180, 225},
  };
  for (const Case& c : cases) {
    int left = 0, top = 0;
    DefaultDialogPosition(kParent, {201, 101}, c.v, c.h, left, top);  // odd sizes halve down
    EXPECT_EQ(left, c.left) << c.v << "," << c.h;
    EXPECT_EQ(top, c.top) << c.v << "," << c.h;
  }
}

TEST(DialogPlacement, KeepsOnTheWorkAreaTopLeftFirst) {
  struct Case { XCRect in; bool resizable; XCRect out; bool moved; };
  const Case cases[] = {
      {{100, 100, 400, 300}, false, {100, 100, 400, 300}, false},
      {{1800, 1000, 2100, 1200}, false, {1620, 880, 1920, 1080}, true},
      {{-50, -20, 250, 180}, false, {0, 0, 300, 200}, true},
      // Larger than the screen: the top-left stays visible, a resizable one is cut back.
      {{-10, 0, 2490, 600}, false, {0, 0, 2500, 600}, true},
      {{-10, 0, 2490, 600}, true, {0, 0, 1920, 600}, true},
  };
  for (const Case& c : cases) {
    XCRect rect = c.in;
    EXPECT_EQ(KeepRectOnWorkArea(rect, kScreen, c.resizable, {300, 200}), c.moved);
    EXPECT_EQ(rect, c.out) << c.in.left << "," << c.in.top;
  }
  XCRect wide{-10, 0, 2490, 600};
  KeepRectOnWorkArea(wide, kScreen, true, {2200, 200});  // never below the minimum width
  EXPECT_EQ(wide.Width(), 2200);
}

TEST(DialogPlacement, RestoresSavedPlaceWithinReason) {
  const XCRect current{0, 0, 300, 200};
  const std::vector<XCRect> monitors{kScreen};
  auto restore = [&](int flags, SavedPlacement saved) {
    return RestoredRect(current, flags, saved, 500, 400, {300, 200}, {250, 150}, monitors);
  };
  EXPECT_EQ(restore(0, {10, 20, 900, 900}), current);  // flags 0: nothing read
  EXPECT_EQ(restore(kRememberPosition, {}), (XCRect{500, 400, 800, 600}));
  EXPECT_EQ(restore(kRememberPosition | kRememberSize, {10, 20, 640, 480}), (XCRect{10, 20, 650, 500}));
  EXPECT_EQ(restore(kRememberSize, {{}, {}, 0, -4}), (XCRect{0, 0, 250, 150}));
  // Saved on a monitor that is gone: the default place.
  EXPECT_EQ(restore(kRememberPosition, {3000, 200, {}, {}}), (XCRect{500, 400, 800, 600}));
}

TEST(DialogPlacement, MonitorHoldingMostOfTheRectangle) {
  std::vector<XCRect> monitors{{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}};
  EXPECT_EQ(MonitorHoldingMost({1800, 10, 2100, 100}, monitors), 1u);
  EXPECT_EQ(MonitorHoldingMost({10, 10, 100, 100}, monitors), 0u);
  EXPECT_EQ(MonitorHoldingMost({5000, 10, 5100, 100}, monitors), std::nullopt);
}

TEST(DialogPlacement, LayoutSharesFollowAnchorsAndSharing) {
  std::vector<LayoutEntry> table{{1, 4 | 2, 0}, {2, 8 | 1, 1 | 2}, {3, 0, 1}, {4, 0, 0}};
  int nH = 0, nV = 0;
  CountSharedGrowth(table, 1, nH, nV);
  EXPECT_EQ(nH, 2);
  EXPECT_EQ(nV, 0);
  XCSize dialog{400, 200};
  EXPECT_EQ(ComputeLayoutShare(table[0], 350, 180, nH, nV, dialog), (LayoutShare{100, 100, 0, 0}));
  EXPECT_EQ(ComputeLayoutShare(table[1], 100, 50, nH, nV, dialog), (LayoutShare{0, 0, 50, 100}));
  EXPECT_EQ(ComputeLayoutShare(table[2], 100, 50, nH, nV, dialog), (LayoutShare{50, 25, 50, 0}));
  EXPECT_EQ(ComputeLayoutShare(table[3], 100, 50, 0, 0, dialog), (LayoutShare{25, 25, 0, 0}));
  XCRect moved = ApplyLayoutShare({10, 10, 110, 40}, {50, 100, 50, 0}, 40, 20);
  EXPECT_EQ(moved, (XCRect{30, 30, 150, 60}));
}

}  // namespace
