// The overlay of a computer-opponent script: arrows from where each
// organisation stands or was last sent, a ring for an order that keeps it in
// place, and the highlight, date and fog filters.

#include <algorithm>
#include <cstdlib>

#include "Ai/Control/Control.h"
#include "ViewGameTest.h"
#include "view/ForcesDraw.h"

namespace {

constexpr XCColour kBlue = XCRgb(0, 0, 255);  // side 0's pen

class ScriptOverlay : public ViewGameTest<ForcesDraw> {
 protected:
  void SetUp() override {
    OpenGame(24, 16);
    if (!view) return;
    if (view->IsBlinking()) view->ToggleBlink();
    Put(4, 6, "Baron Osric Tull");
    Put(4, 6, "Reyes's Musketeers");
    const Date start = Date::MakeDefault();
    first = Date(start.year, 3, 1, 8, 0);
    second = Date(start.year, 3, 1, 10, 0);
    AIScript script;
    AddOrder(script, "Aldermark", first, {12, 10});    // the army: from its leaders' box
    AddOrder(script, "Van Division", first, {10, 6});  // an arrow from 4, 6
    AddOrder(script, "Tull's Foot", second, {10, 6});  // stays where the division was sent: a ring
    game->aiScripts.push_back(std::move(script));
    // After the game's own scripts.
    view->shownScript = game->AIScriptCount() - 1;
    view->BuildScriptOverlay();
  }
  void AddOrder(AIScript& script, const char* organisation, Date date, HexCoor hex) {
    ScriptOrder order;
    order.organisation = Named(organisation);
    order.date = date;
    order.hex = hex;
    order.number = script.orders.Count() + 1;
    script.orders.Append(order);
  }
  std::vector<int> Shown() const {
    std::vector<int> numbers;
    for (const auto& marker : view->scriptMarkers) {
      if (view->IsMarkerShown(marker)) numbers.push_back(marker.number);
    }
    return numbers;
  }
  // Blue pixels in a square of the window around a map point.
  int CountAround(int x, int y, int reach, XCColour) const {
    int count = 0;
    x -= view->ScrollPixelX();
    y -= view->ScrollPixelY();
    for (int v = y - reach; v <= y + reach; ++v) {
      for (int u = x - reach; u <= x + reach; ++u) {
        // The pen's edges are smoothed: count clearly blue pixels.
        const XCColour pixel = view->BackBuffer()->Pixel(u, v);
        count += (pixel & 0xFF) > 160 && (pixel >> 16) < 100 && ((pixel >> 8) & 0xFF) < 100;
      }
    }
    return count;
  }
  Date first, second;
};

TEST_F(ScriptOverlay, OrdersDrawArrowsAndARingForAnOrderThatStaysPut) {
  ASSERT_EQ(view->scriptMarkers.size(), 3u);
  EXPECT_EQ(view->scriptMarkers[1].from, (HexCoor{4, 6}));
  EXPECT_EQ(view->scriptMarkers[2].from, (HexCoor{10, 6}));  // where its division was sent
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
  view->Redraw();
  // The division's arrow: its tail stands across the hex it starts from, its
  // shaft runs on from there, half its size (three rows) either side.
  const int x1 = view->HexCenterX(4), y1 = view->HexCenterY(4, 6);
  const int shaft = view->RowHeight() * 3 / 2;
  EXPECT_GT(CountAround(x1, y1 + shaft / 2, 1, kBlue), 0);
  EXPECT_GT(CountAround(x1 + 8, y1 - shaft, 1, kBlue), 0);
  EXPECT_GT(CountAround(x1 + 8, y1 + shaft, 1, kBlue), 0);
  // The brigade's ring: radius 3/4 of twice the row height around 10, 6.
  const int r = 3 * view->RowHeight() * 2 / 4;
  EXPECT_GT(CountAround(view->HexCenterX(10) + r, view->HexCenterY(10, 6), 2, kBlue), 0);
  EXPECT_GT(CountAround(view->HexCenterX(10), view->HexCenterY(10, 6) - r, 2, kBlue), 0);
  // Hidden again, nothing of it stays.
  view->shownScript = -1;
  view->Redraw();
  EXPECT_EQ(CountAround(view->HexCenterX(10) + r, view->HexCenterY(10, 6), 2, kBlue), 0);
}

TEST_F(ScriptOverlay, HighlightDateAndFogFilterTheMarkers) {
  // A division highlighted: its own order and its army's, not its brigade's.
  view->HighlightOrganization(Named("Van Division"), nullptr);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2}));
  // The organisation as both organisation and item: its own order only.
  view->HighlightOrganization(Named("Van Division"), Named("Van Division"));
  EXPECT_EQ(Shown(), (std::vector<int>{2}));
  view->HighlightOrganization(nullptr, nullptr);
  // Before the first orders nothing; at 9:00 the army's and the division's;
  // from 10:00 the brigade's too.
  view->overlayDate = Date(first.year, 3, 1, 7, 0);
  EXPECT_TRUE(Shown().empty());
  view->overlayDate = Date(first.year, 3, 1, 9, 0);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2}));
  view->overlayDate = second;
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
  view->overlayDate = Date::MakeDefault();
  game->SetFogOfWar(0, true);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ScriptOverlay, PlaybackStepsThroughTheOrdersDates) {
  view->PlaybackToStart();
  EXPECT_EQ(view->overlayDate, first);
  EXPECT_TRUE(view->PlaybackForward());
  EXPECT_EQ(view->overlayDate, second);
  EXPECT_FALSE(view->PlaybackForward()) << "no later date";
  EXPECT_EQ(view->overlayDate, second);
  EXPECT_TRUE(view->PlaybackBack());
  EXPECT_EQ(view->overlayDate, first);
  EXPECT_FALSE(view->PlaybackBack()) << "no earlier date";
  view->PlaybackToEnd();
  EXPECT_EQ(view->overlayDate, second);
  view->PlaybackStop();
  EXPECT_EQ(view->overlayDate, Date::MakeDefault());
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3}));
}

TEST_F(ScriptOverlay, ShowingAScriptOrAnOrderSetsSelectionAndHighlight) {
  view->HighlightScriptOrder(3, Named("Tull's Foot"));
  EXPECT_EQ(view->selectedMarker, 3);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3})) << "an organisation shows what contains it too";
  view->HighlightScriptOrder(2, nullptr);
  EXPECT_EQ(view->highlightMode, kNoHighlight);
  view->ShowScript(-1);
  EXPECT_EQ(view->selectedMarker, 0);
  EXPECT_TRUE(view->scriptMarkers.empty());
  view->ShowScript(game->AIScriptCount() - 1);
  EXPECT_EQ(view->scriptMarkers.size(), 3u);
  // Playback with no markers changes nothing.
  view->ShowScript(-1);
  view->PlaybackToStart();
  EXPECT_EQ(view->overlayDate, Date::MakeDefault());
}

TEST_F(ScriptOverlay, PlaybackNeverReachesTheDefaultDateOr1850) {
  // Orders on the default date and on or after 1 January 1850, 12:00 lie
  // outside every playback step.
  AIScript& script = game->aiScripts.back();
  AddOrder(script, "Tull's Foot", Date::MakeDefault(), {11, 6});
  AddOrder(script, "Van Division", Date(1850, 1, 1, 12, 0), {11, 7});
  AddOrder(script, "Aldermark", Date(1851, 5, 1, 8, 0), {11, 8});
  view->BuildScriptOverlay();
  // To Start takes the earliest date, the default one too (every marker shows).
  view->PlaybackToStart();
  EXPECT_EQ(view->overlayDate, Date::MakeDefault());
  EXPECT_TRUE(view->PlaybackForward());
  EXPECT_EQ(view->overlayDate, first);
  EXPECT_FALSE(view->PlaybackBack()) << "Reverse never reaches the default date";
  view->PlaybackToEnd();
  EXPECT_EQ(view->overlayDate, Date(1851, 5, 1, 8, 0)) << "To End takes the latest date";
  EXPECT_TRUE(view->PlaybackBack());
  EXPECT_EQ(view->overlayDate, Date(1850, 1, 1, 12, 0));
  EXPECT_TRUE(view->PlaybackBack());
  EXPECT_EQ(view->overlayDate, second);
  EXPECT_FALSE(view->PlaybackForward()) << "nothing before 1850 after the second date";
  EXPECT_EQ(view->overlayDate, second);
}

TEST_F(ScriptOverlay, TheSelectedOrderKeepsItsColourAndTheOthersTurnGrey) {
  const int r = 3 * view->RowHeight() * 2 / 4;
  const int ringX = view->HexCenterX(10) + r, ringY = view->HexCenterY(10, 6);
  const int shaft = view->RowHeight() * 3 / 2;
  const int arrowX = view->HexCenterX(4) + 8, arrowY = view->HexCenterY(4, 6) - shaft;
  auto grey = [&](int x, int y) {
    int count = 0;
    x -= view->ScrollPixelX();
    y -= view->ScrollPixelY();
    for (int v = y - 2; v <= y + 2; ++v) {
      for (int u = x - 2; u <= x + 2; ++u) {
        const XCColour pixel = view->BackBuffer()->Pixel(u, v);
        const int red = static_cast<int>(pixel >> 16) & 0xFF, green = static_cast<int>(pixel >> 8) & 0xFF,
                  blue = static_cast<int>(pixel) & 0xFF;
        count += std::abs(red - 128) < 24 && std::abs(green - 128) < 24 && std::abs(blue - 128) < 24;
      }
    }
    return count;
  };
  // The brigade's order selected: the ring stays blue, the division's arrow is grey.
  view->HighlightScriptOrder(3, Named("Tull's Foot"));
  view->Redraw();
  EXPECT_GT(CountAround(ringX, ringY, 2, kBlue), 0);
  EXPECT_EQ(CountAround(arrowX, arrowY, 1, kBlue), 0);
  EXPECT_GT(grey(arrowX, arrowY), 0);
  EXPECT_EQ(grey(ringX, ringY), 0);
  // No order selected: every marker in its side's colour again.
  view->ShowScript(view->shownScript);
  view->Redraw();
  EXPECT_GT(CountAround(arrowX, arrowY, 1, kBlue), 0);
  EXPECT_EQ(grey(arrowX, arrowY), 0);
}

TEST_F(ScriptOverlay, AResetLeavesTheGameWithoutArrows) {
  view->ResetView();
  EXPECT_EQ(view->shownScript, -1);
  EXPECT_TRUE(view->scriptMarkers.empty());
}

}  // namespace
