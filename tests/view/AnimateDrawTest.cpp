// The combat animations: frames drawn over the back buffer and put back,
// pacing by the program's clock with only paints let through, and the
// firing rows by formation and direction.

#include "view/AnimateDraw.h"

#include <wx/app.h>

#include <functional>
#include <memory>
#include <vector>

#include "Ai/Control/Control.h"
#include "ViewGameTest.h"
#include "addons/Clock.h"

namespace {

using D = DirectionSet;

// A clock that moves on when slept on, and tells the test each time.
class SteppingClock : public FixedClock {
 public:
  void Sleep(uint32_t ms) override {
    FixedClock::Sleep(ms);
    if (onSleep) onSleep();
  }
  std::function<void()> onSleep;
};

// Records the rows played instead of playing them, when asked to.
class RecordingAnimateDraw : public AnimateDraw {
 public:
  using AnimateDraw::AnimateDraw;
  void Play(const XCSheet& sheet, int row, XCPoint anchor) override {
    rows.push_back(row);
    if (reallyPlay) AnimateDraw::Play(sheet, row, anchor);
  }
  std::vector<int> rows;
  bool reallyPlay = true;
};

class Animations : public ViewGameTest<RecordingAnimateDraw> {
 protected:
  void SetUp() override {
    OpenGame(24, 16);
    if (!view) return;
    if (view->IsBlinking()) view->ToggleBlink();
    view->SetZoom(kZoom3D100, false);
    view->Redraw();
  }
  std::unique_ptr<XCSurface> Copy() const {
    const XCSurface& buffer = *view->BackBuffer();
    auto copy = std::make_unique<XCSurface>(buffer.Width(), buffer.Height());
    copy->CopyFrom(buffer, {0, 0, buffer.Width(), buffer.Height()}, 0, 0);
    return copy;
  }
  static int Differences(const XCSurface& a, const XCSurface& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
      for (int x = 0; x < a.Width(); ++x) count += a.Pixel(x, y) != b.Pixel(x, y);
    }
    return count;
  }
  SteppingClock clock;
};

TEST_F(Animations, TheBackBufferAfterAnAnimationEqualsItBefore) {
  ScopedClock pinned(clock);
  MapUnit& unit = Put(6, 6, "Reyes's Musketeers", D::DownRight);
  view->Redraw();
  const auto before = Copy();
  int framesDrawn = 0, sleeps = 0;
  clock.onSleep = [&] {
    ++sleeps;
    framesDrawn += Differences(*view->BackBuffer(), *before) > 0;
  };
  const uint32_t start = clock.milliseconds;
  view->AnimateUnitFire(unit, 6, 6);
  view->AnimateMelee(6, 6);
  EXPECT_EQ(view->rows, (std::vector<int>{2, 5}));
  // Twelve frames shown, one step more to put the background back, 80 ms each.
  EXPECT_EQ(clock.milliseconds - start, 2u * 13u * 80u);
  EXPECT_GE(framesDrawn, 2 * 12);
  EXPECT_EQ(Differences(*view->BackBuffer(), *before), 0);
}

TEST_F(Animations, AClickQueuedDuringAnAnimationIsHandledAfterIt) {
  ScopedClock pinned(clock);
  int clicks = 0;
  // Counted and kept from the map mouse, which would capture the mouse.
  view->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { ++clicks; });
  bool queued = false;
  int clicksDuring = 0;
  clock.onSleep = [&] {
    if (!queued) {
      auto* click = new wxMouseEvent(wxEVT_LEFT_DOWN);
      click->SetEventObject(view);
      click->SetPosition(wxPoint(40, 40));
      view->GetEventHandler()->QueueEvent(click);
      queued = true;
    }
    clicksDuring = clicks;
  };
  view->AnimateMelee(6, 6);
  EXPECT_TRUE(queued);
  EXPECT_EQ(clicksDuring, 0);
  EXPECT_EQ(clicks, 0);
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Animations, FiringRowsFollowFormationAndDirection) {
  ScopedClock pinned(clock);
  view->reallyPlay = false;
  // A block firing at a hex straight Down plays the Down-Right row.
  MapUnit& block = Put(6, 6, "Reyes's Pikemen", D::Up, UnitFlags::InBlock);
  game->targetHex = {6, 8};
  view->AnimateUnitFire(block, 6, 6);
  EXPECT_EQ(view->rows, (std::vector<int>{2}));
  EXPECT_EQ(AnimateDraw::FiringRow(block, D(D::DownRight)), 2);
  // Without a target the block has no direction: no animation at all.
  game->targetHex = {-1, -1};
  view->rows.clear();
  view->AnimateUnitFire(block, 6, 6);
  EXPECT_TRUE(view->rows.empty());
  EXPECT_EQ(view->FiringDirection(block, 6, 6), D(D::None));
  // Skirmishers and guns take their own groups of rows.
  MapUnit& skirmishers = Put(8, 6, "Reyes's Forlorn Hope", D::Down, UnitFlags::SkirmisherPart);
  MapUnit& guns = Put(10, 6, "Field Battery", D::UpLeft);
  view->AnimateUnitFire(skirmishers, 8, 6);
  view->AnimateUnitFire(guns, 10, 6);
  EXPECT_EQ(view->rows, (std::vector<int>{6 + 3, 12 + 5}));
}

TEST_F(Animations, AFireInTwoDWaitsWithoutDrawing) {
  ScopedClock pinned(clock);
  view->SetZoom(kZoom2D100, false);
  MapUnit& unit = Put(6, 6, "Reyes's Musketeers");
  view->Redraw();
  const auto before = Copy();
  const uint32_t start = clock.milliseconds;
  view->AnimateUnitFire(unit, 6, 6);
  EXPECT_EQ(clock.milliseconds - start, 1600u);
  EXPECT_TRUE(view->rows.empty());
  EXPECT_EQ(Differences(*view->BackBuffer(), *before), 0);
}

}  // namespace
