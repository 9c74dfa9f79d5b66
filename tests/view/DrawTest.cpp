// The main map view over the bundled order of battle: the hex overlays and
// night shading, "Visible Hexes" and its kept sight answers, the combat
// marks and their repaints, the computer's orders, and the cursor hex with
// its selection.

#include "view/Draw.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "ViewGameTest.h"

namespace {

// Sees as far as a test says, counting the questions; fog of war by side.
class SightGame : public TestGameObject {
 public:
  bool IsInLineOfSight(int fromColumn, int fromRow, int toColumn, int toRow) override {
    ++questions;
    return HexDistance(fromColumn, fromRow, toColumn, toRow) <= sightRange;
  }
  bool HasFogOfWar(int side) const override { return side >= 0 && side < 2 && fog[side]; }
  int sightRange = 3;
  int questions = 0;
  bool fog[2] = {false, false};
};

// Records the organisations whose orders are drawn.
class RecordingDraw : public Draw {
 public:
  using Draw::Draw;
  std::vector<const Item*> ordersDrawn;

 protected:
  void DrawOrder(XCSurface& surface, const AIOrder& order) override {
    ordersDrawn.push_back(order.organisation);
    Draw::DrawOrder(surface, order);
  }
};

class MainView : public ViewGameTest<RecordingDraw> {
 protected:
  void SetUp() override {
    OpenGame(24, 16);
    if (!view) return;
    if (view->IsBlinking()) view->ToggleBlink();
    view->SetCursorHex(10, 8);
  }
  std::unique_ptr<TestGameObject> MakeGame() override { return std::make_unique<SightGame>(); }
  SightGame& Sight() { return static_cast<SightGame&>(*game); }

  std::unique_ptr<XCSurface> Grab() const {
    const XCSurface& buffer = *view->BackBuffer();
    auto copy = std::make_unique<XCSurface>(800, 600);
    copy->CopyFrom(buffer, {0, 0, 800, 600}, 0, 0);
    return copy;
  }
  // Within the client only.
  static int Differences(const XCSurface& a, const XCSurface& b, const XCRect& rect = {0, 0, 800, 600}) {
    int count = 0;
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, 600); ++y) {
      for (int x = std::max(rect.left, 0); x < std::min(rect.right, 800); ++x) count += a.Pixel(x, y) != b.Pixel(x, y);
    }
    return count;
  }
  // The window rectangle of a hex's counter square, widened by a margin.
  XCRect AroundHex(int column, int row, int margin = 0) const {
    const int x = view->HexCenterX(column) - view->ScrollPixelX();
    const int y = view->HexCenterY(column, row) - view->ScrollPixelY();
    const int half = view->UnitCellSize() / 2 + margin;
    return {x - half, y - half, x + half, y + half};
  }
  // The hexes of the map the overlay leaves out (and shades).
  std::set<std::pair<int, int>> Outside() {
    std::set<std::pair<int, int>> outside;
    for (int c = 0; c < game->columns; ++c) {
      for (int r = 0; r < game->rows; ++r) {
        if (!view->IsInOverlay(c, r)) outside.insert({c, r});
      }
    }
    return outside;
  }
  void SetNight(bool night) {
    ParameterData& parameters = *game->parameters;
    parameters.SetValue(IntParameter::DawnHour, 6);
    parameters.SetValue(IntParameter::DawnMinute, 0);
    parameters.SetValue(IntParameter::DuskHour, 20);
    parameters.SetValue(IntParameter::DuskMinute, 0);
    parameters.SetValue(IntParameter::HoursOfTwilight, 1);
    game->hour = night ? 23 : 12;
    view->SetNightShading(true);
  }
  AIOrder Order(const char* organisation, HexCoor from, HexCoor to, int type = kAttack) {
    AIOrder order;
    order.organisation = Named(organisation);
    order.type = type;
    order.leaderHex = from;
    order.destination = to;
    return order;
  }
  size_t MapHexes() const { return static_cast<size_t>(game->columns * game->rows); }
};

using Outsides = std::set<std::pair<int, int>>;

TEST_F(MainView, OverlaysShadeTheHexesOutsideTheirData) {
  Put(1, 3, "Vasse's Musketeers");
  view->Redraw();
  const auto plain = Grab();
  // Toggled twice: off, and nothing is shaded.
  view->ToggleOverlay(Draw::kOverlayCommandRange);
  EXPECT_EQ(view->OverlayMode(), Draw::kOverlayCommandRange);
  view->ToggleOverlay(Draw::kOverlayCommandRange);
  EXPECT_EQ(view->OverlayMode(), Draw::kOverlayNone);
  EXPECT_EQ(Differences(*Grab(), *plain), 0);

  // A leader without a command radius (a plain unit record) puts every hex inside.
  view->ToggleOverlay(Draw::kOverlayCommandRange);
  MapUnit unit(Named("Reyes's Musketeers"));
  view->ShowCommandRange(unit, 10, 8);
  EXPECT_TRUE(Outside().empty());
  EXPECT_EQ(Differences(*Grab(), *plain), 0);

  // A commanding leader: inside up to his radius.
  MapUnit& colonel = Put(10, 8, "Colonel Amund Reyes");
  const int radius = game->CommandRadius(colonel, false);
  ASSERT_GT(radius, 0);
  view->ShowCommandRange(colonel, 10, 8);
  EXPECT_TRUE(view->IsInOverlay(10 + radius, 8));
  EXPECT_FALSE(view->IsInOverlay(10 + radius + 1, 8));
  // Several leaders: a hex within any one's range is inside.
  const int second = 10 + 2 * radius + 1;
  ASSERT_LT(second, 24);
  view->ShowCommandRanges({{colonel, {10, 8}}, {colonel, {second, 8}}});
  EXPECT_TRUE(view->IsInOverlay(10 + radius + 1, 8));
  EXPECT_FALSE(view->IsInOverlay(10 - radius - 1, 8));
  view->ShowCommandRange(colonel, 10, 8);
  // Empty ground and a counter alike.
  EXPECT_GT(Differences(*Grab(), *plain, AroundHex(1, 1)), 100);
  EXPECT_GT(Differences(*Grab(), *plain, AroundHex(1, 3)), 100);

  // Fire Range of only the firing hex (the cursor hex) shades every hex.
  view->ToggleOverlay(Draw::kOverlayFireRange);
  List<HexCoor> firing;
  firing.Append({10, 8});
  view->ShowFireRange(firing);
  EXPECT_EQ(Outside().size(), MapHexes());
  // A list with other hexes: those are inside.
  firing.Append({11, 8});
  view->ShowFireRange(firing);
  EXPECT_EQ(Outside().size(), MapHexes() - 1);

  // Reachable Hexes: the listed hexes are inside.
  view->ToggleOverlay(Draw::kOverlayReachableHexes);
  List<ReachableHex> reachable;
  reachable.Append({4, 5, 2, -1, false});
  reachable.Append({5, 5, 4, 0, false});
  view->ShowReachableHexes(reachable);
  EXPECT_FALSE(Outside().count({4, 5}));
  EXPECT_FALSE(Outside().count({5, 5}));
  EXPECT_EQ(Outside().size(), MapHexes() - 2);

  // The fire range highlight of the lower layer keeps its own name.
  view->ShowFireRange(3, 10, 8, DirectionSet(DirectionSet::Up));
  EXPECT_EQ(view->highlightMode, kHighlightFireRange);
}

TEST_F(MainView, EmptyOverlayListsShadeNothingByDayAndKeepTheNightShading) {
  for (bool night : {false, true}) {
    SetNight(night);
    view->ClearOverlay();
    view->Redraw();
    const auto normal = Grab();
    for (int mode : {Draw::kOverlayReachableHexes, Draw::kOverlayFireRange}) {
      view->ToggleOverlay(mode);
      if (mode == Draw::kOverlayFireRange) view->ShowFireRange(List<HexCoor>());
      else view->ShowReachableHexes(List<ReachableHex>());
      EXPECT_EQ(Differences(*Grab(), *normal), 0) << "mode " << mode << " night " << night;
      view->ToggleOverlay(mode);
    }
  }
  // At night the overlay's own hexes stay bright.
  view->ToggleOverlay(Draw::kOverlayReachableHexes);
  view->Redraw();
  const auto shaded = Grab();
  List<ReachableHex> reachable;
  reachable.Append({4, 5, 2, -1, false});
  view->ShowReachableHexes(reachable);
  EXPECT_GT(Differences(*Grab(), *shaded, AroundHex(4, 5)), 50);
  EXPECT_EQ(Differences(*Grab(), *shaded, AroundHex(12, 10)), 0);
}

TEST_F(MainView, VisibleHexesFollowTheStrictLineOfSightCases) {
  view->ToggleOverlay(Draw::kOverlayVisibleHexes);
  const HexCoor near{11, 8}, far{20, 8};
  struct Case {
    const char* name;
    bool strict, moverFog, otherFog, localControl;
    int cursorSide;        // the side holding the cursor hex; -1 empty
    bool routed;           // the cursor hex's unit is routed
    bool followsSight;     // true: the line of sight decides, else every hex is inside
  };
  const Case cases[] = {
      {"plain rule", false, true, true, true, -1, false, true},
      {"no local control", false, false, false, false, -1, false, false},
      {"strict, no fog, empty hex", true, false, false, true, -1, false, false},
      {"strict, no fog, own lookout", true, false, false, true, 0, false, true},
      {"strict, no fog, routed only", true, false, false, true, 0, true, false},
      {"strict, mover under fog, own hex", true, true, false, true, 0, false, false},
      {"strict, mover under fog, enemy hex", true, true, false, true, 1, false, true},
      {"strict, other under fog, own hex", true, false, true, true, 0, false, true},
      {"strict, other under fog, enemy hex", true, false, true, true, 1, false, false},
  };
  for (const Case& c : cases) {
    game->UnitsAt(10, 8).Clear();
    const uint32_t flags = c.routed ? uint32_t{UnitFlags::Routed} : 0;
    if (c.cursorSide == 0) Put(10, 8, "Reyes's Musketeers", DirectionSet::Up, flags);
    if (c.cursorSide == 1) Put(10, 8, "Vasse's Musketeers", DirectionSet::Up, flags);
    game->NoteBattleChanged();
    game->optionalRules = c.strict ? Draw::kRuleStrictLineOfSight : 0;
    game->side = 0;
    Sight().fog[0] = c.moverFog;
    Sight().fog[1] = c.otherFog;
    game->localControl = c.localControl;
    EXPECT_TRUE(view->IsInOverlay(near.column, near.row)) << c.name;
    EXPECT_EQ(view->IsInOverlay(far.column, far.row), !c.followsSight) << c.name;
  }
  // A replay sees as the local player does.
  game->localControl = 0;
  game->replay = 1;
  game->optionalRules = 0;
  EXPECT_FALSE(view->IsInOverlay(far.column, far.row));
}

TEST_F(MainView, VisibleHexesRedrawOnACursorMoveAndKeepTheirAnswersForPartialRepaints) {
  view->ToggleOverlay(Draw::kOverlayVisibleHexes);
  const auto fromMiddle = Grab();
  EXPECT_EQ(Differences(*fromMiddle, *Grab(), AroundHex(10, 8)), 0);
  // The cursor moves to the far left: a hex at the right edge, seen before, is shaded now.
  const int selected[] = {0};
  view->SelectHex(2, 8, selected, 1);
  EXPECT_GT(Differences(*Grab(), *fromMiddle, AroundHex(12, 8)), 50);
  const auto fromLeft = Grab();
  EXPECT_EQ(view->cursorHex, (HexCoor{2, 8}));
  EXPECT_TRUE(view->IsSelected(0, 2, 8));
  // The blink and single-hex repaints ask nothing more until the battle changes.
  const int asked = Sight().questions;
  EXPECT_GT(asked, 0);
  view->DrawHex(2, 8);
  view->DrawHex(5, 5);
  EXPECT_EQ(Sight().questions, asked);
  game->NoteBattleChanged();
  view->DrawHex(5, 5);
  EXPECT_GT(Sight().questions, asked);
  // What a changed battle lets the cursor see is drawn at the next redraw.
  Sight().sightRange = 30;
  game->NoteBattleChanged();
  view->Redraw();
  EXPECT_GT(Differences(*Grab(), *fromLeft, AroundHex(12, 8)), 50);
  Sight().sightRange = 3;
  game->NoteBattleChanged();
  // A plain cursor move redraws the whole view too and clears the selection.
  view->SetCursorHex(20, 8);
  EXPECT_FALSE(view->IsSelected(0, 20, 8));
  EXPECT_GT(Differences(*Grab(), *fromLeft, AroundHex(4, 8)), 50);
}

TEST_F(MainView, CombatMarksShowInTwoDAndOnlyMeleeAndSightBlockInThreeD) {
  for (int zoom : {kZoom2D100, kZoom3D100}) {
    view->SetZoom(zoom, false);
    game->defendingHex = game->blockingHex = game->targetHex = game->firingHex = {-1, -1};
    view->Redraw();
    const auto plain = Grab();
    game->defendingHex = {9, 7};
    game->blockingHex = {11, 7};
    game->firingHex = {9, 9};
    game->targetHex = {11, 9};
    view->Redraw();
    const auto marked = Grab();
    const bool is2D = zoom == kZoom2D100;
    EXPECT_GT(Differences(*marked, *plain, AroundHex(9, 7)), 20) << zoom;
    EXPECT_GT(Differences(*marked, *plain, AroundHex(11, 7)), 20) << zoom;
    EXPECT_EQ(Differences(*marked, *plain, AroundHex(11, 9)) > 20, is2D) << zoom;
    // The fire line passes the hex between.
    EXPECT_EQ(Differences(*marked, *plain, AroundHex(10, 9)) > 0, is2D) << zoom;
    // The melee mark goes when the commands say so.
    view->SetShowMeleeMarker(false);
    view->Redraw();
    EXPECT_EQ(Differences(*Grab(), *plain, AroundHex(9, 7)), 0) << zoom;
    view->SetShowMeleeMarker(true);
    // Clearing the fire and repainting between its hexes leaves nothing of it.
    game->defendingHex = game->blockingHex = {-1, -1};
    const HexCoor firing = game->firingHex, target = game->targetHex;
    game->firingHex = game->targetHex = {-1, -1};
    view->DrawBetweenHexes(firing.column, firing.row, target.column, target.row);
    EXPECT_EQ(Differences(*Grab(), *plain, AroundHex(11, 9, 4)), 0) << zoom;
    EXPECT_EQ(Differences(*Grab(), *plain, AroundHex(10, 9, 4)), 0) << zoom;
  }
}

TEST_F(MainView, AFiringHexOffTheMapDrawsNoLineAndRepaintsNothing) {
  view->Redraw();
  const auto plain = Grab();
  game->firingHex = {-5, 3};
  game->targetHex = {3, 3};
  EXPECT_TRUE(view->BetweenHexesRect(-5, 3, 3, 3).IsEmpty());
  EXPECT_TRUE(view->BetweenHexesRect(3, 3, 3, 3).IsEmpty());
  EXPECT_TRUE(view->BetweenHexesRect(-1, -1, 3, 3).IsEmpty());
  EXPECT_FALSE(view->BetweenHexesRect(0, 3, 3, 3).IsEmpty());
  view->Redraw();
  // The target mark only: nothing on the way from the map's edge.
  EXPECT_GT(Differences(*Grab(), *plain, AroundHex(3, 3)), 20);
  EXPECT_EQ(Differences(*Grab(), *plain, AroundHex(1, 3)), 0);
}

TEST_F(MainView, TheTrailOfTheLastMoveIsMarked) {
  view->Redraw();
  const auto plain = Grab();
  game->MarkTrailStep(6, 6, 7, 6);
  view->Redraw();
  EXPECT_GT(Differences(*Grab(), *plain, AroundHex(6, 6)), 10);
}

TEST_F(MainView, OrdersFollowFogAndTheHighlightedOrganisation) {
  auto& own = game->orderLists.Orders(0);
  own.Append(Order("Van Division", {6, 6}, {6, 2}));
  own.Append(Order("Tull's Foot", {5, 6}, {5, 3}));
  own.Append(Order("Guard of the Keep", {7, 6}, {7, 3}));
  own.Append(Order("Velt Free Company", {8, 6}, {8, 3}, kNoOrder));
  own.Append(Order("Horse Division", {9, 6}, {-1, -1}));
  game->orderLists.Orders(1).Append(Order("Ferrand's Brigade", {15, 10}, {15, 12}));
  auto drawn = [&] {
    view->ordersDrawn.clear();
    view->Redraw();
    std::set<std::string> names;
    for (const Item* organisation : view->ordersDrawn) names.insert(organisation->name.c_str());
    return names;
  };
  EXPECT_TRUE(drawn().empty());  // "AI Orders" is off
  view->ToggleAIOrders();
  EXPECT_EQ(drawn(), (std::set<std::string>{"Van Division", "Tull's Foot", "Guard of the Keep", "Ferrand's Brigade"}));
  Sight().fog[1] = true;
  EXPECT_EQ(drawn(), (std::set<std::string>{"Van Division", "Tull's Foot", "Guard of the Keep"}));
  // A division highlighted: its brigades only; a brigade: its own order.
  view->HighlightOrganization(Named("Van Division"), nullptr);
  EXPECT_EQ(drawn(), (std::set<std::string>{"Tull's Foot", "Guard of the Keep"}));
  view->HighlightOrganization(Named("Tull's Foot"), nullptr);
  EXPECT_EQ(drawn(), (std::set<std::string>{"Tull's Foot"}));
  view->HighlightOrganization(nullptr, nullptr);
  // The order of the dialog alone, in its side's colour; a blank order ends the display.
  view->ShowAIOrder(Order("Ferrand's Brigade", {15, 10}, {15, 4}));
  EXPECT_TRUE(view->aiOrdersShown);
  EXPECT_EQ(view->highlightOrganisation, Named("Ferrand's Brigade"));
  EXPECT_EQ(drawn(), (std::set<std::string>{"Ferrand's Brigade"}));
  int red = 0;
  const XCRect between = AroundHex(15, 7, 40);
  for (int y = between.top; y < between.bottom; ++y) {
    for (int x = between.left; x < between.right; ++x) red += view->BackBuffer()->Pixel(x, y) == XCRgb(255, 0, 0);
  }
  EXPECT_GT(red, 10);
  view->ShowAIOrder(AIOrder());
  EXPECT_FALSE(view->aiOrdersShown);
  EXPECT_EQ(view->highlightOrganisation, nullptr);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(MainView, SelectingAHexMovesTheCursorWithTheChosenPositions) {
  const int rows[] = {1, 3, 9};
  view->SelectHex(4, 4, rows, 3);
  EXPECT_EQ(view->cursorHex, (HexCoor{4, 4}));
  for (int p = 0; p < 8; ++p) EXPECT_EQ(view->IsSelected(p, 4, 4), p == 1 || p == 3) << p;
  view->SetCursorHex(5, 4);
  EXPECT_FALSE(view->IsSelected(1, 5, 4));
  EXPECT_EQ(view->cursorHex, (HexCoor{5, 4}));
}

}  // namespace
