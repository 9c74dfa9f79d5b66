// The main map view on a 1920 x 1080 client over the generated 100 x 80
// battle of 600 units: a full redraw at every zoom type with everything on
// (units, hex outlines, contours, map labels, objectives, the computer's
// orders of every brigade, a movement trail, the combat marks and the
// "Command Range" shading), against one screen-sized copy of the back buffer
// in the same run (the goal: a redraw costs at most ten copies); "Visible
// Hexes" redrawn after a cursor move (a line-of-sight question per hex on
// the screen), and the cursor blink's repaint under it, which asks none.
// Needs a display (xvfb-run, a screen of 1920 x 1080 or more) and the
// generated pictures of home/.

#include "../BenchMapView.h"
#include "../BenchUnitBattle.h"
#include "Ai/Control/Control.h"
#include "view/Draw.h"

namespace {

const HexCoor kMiddle{50, 38};

// Labels, objectives, an order for every brigade, a trail and the combat
// marks on the generated battle; once.
Control& FurnishedBattle() {
  static Control& battle = [] () -> Control& {
    Control& game = BenchBattle();
    for (int i = 0; i < 12; ++i) {
      MapLabel label;
      label.x = 5 + 8 * i;
      label.y = 10 + 5 * (i % 12);
      label.size = i % 4;
      label.justification = i % 3;
      label.text = "Hamlet of the Plain";
      game.labels.Append(label);
    }
    for (int i = 0; i < 20; ++i) game.objectives.At(8 + 4 * i, 36 + (i % 5)).owner = i % 2 == 0 ? 0 : 2;
    List<Item*> brigades;
    game.orderOfBattle.FindItemsByName("Brigade", brigades);
    int n = 0;
    for (const auto* node = brigades.first; node; node = node->next, ++n) {
      const int side = NationSide(node->value->nation);
      if (side < 0) continue;
      AIOrder order;
      order.organisation = node->value;
      order.type = kAttack;
      order.leaderHex = {10 + (n % kBrigadesPerSide) * 3, side == 0 ? 30 : 44};
      order.destination = {order.leaderHex.column + 2, side == 0 ? 40 : 34};
      game.orderLists.Orders(side).Append(order);
    }
    game.AllocateTrailGrid();
    for (int c = 40; c < 60; ++c) game.MarkTrailStep(c, 36, c + 1, 36);
    game.defendingHex = {51, 44};
    game.blockingHex = {48, 40};
    game.firingHex = {49, 30};
    game.targetHex = {53, 44};
    return game;
  }();
  return battle;
}

// The hex of the commanding leader nearest the middle column on side 0's front.
HexCoor CommandingLeaderHex(const Control& battle) {
  for (int d = 0; d < battle.columns; ++d) {
    for (int c : {kMiddle.column - d, kMiddle.column + d}) {
      const auto* top = battle.IsOnMap(c, 30) ? battle.UnitsAt(c, 30).first : nullptr;
      if (top && top->value.IsCommandLeader()) return {c, 30};
    }
  }
  return {kMiddle.column, 30};
}

struct MainScreen {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(kScreenWidth, kScreenHeight));
  Draw* view = new Draw(&FurnishedBattle());

  explicit MainScreen(int zoom) {
    ShowWithScreenClient(frame, view);
    view->ResetView();
    view->SetCursorHex(kMiddle.column, kMiddle.row);
    view->SetZoomType(zoom, kMiddle.column, kMiddle.row);
  }
  ~MainScreen() { frame->Destroy(); }
};

BENCHMARK(BM_ScreenSizedBlit)->Unit(benchmark::kMillisecond);

// Zoom type, and what is on: 0 the plain battle, 1 everything but an
// overlay, 2 everything with the "Command Range" shading.
void BM_MainViewFullRedraw(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  MainScreen screen(static_cast<int>(state.range(0)));
  Draw& view = *screen.view;
  if (state.range(1) >= 1) {
    view.hexOutlines = view.contours = true;
    view.SetLabels(true);
    view.ToggleAIOrders();
  }
  if (state.range(1) == 2) {
    view.ToggleOverlay(Draw::kOverlayCommandRange);
    const HexCoor at = CommandingLeaderHex(FurnishedBattle());
    const auto* leader = FurnishedBattle().UnitsAt(at.column, at.row).first;
    view.ShowCommandRange(leader ? leader->value : MapUnit(), at.column, at.row);
  }
  for (auto _ : state) view.Redraw();
}
BENCHMARK(BM_MainViewFullRedraw)
    ->ArgsProduct({{kZoom2D50, kZoom2D100, kZoom2D200, kZoom3D50, kZoom3D100}, {2, 1, 0}})
    ->ArgNames({"zoom", "everything"})
    ->Unit(benchmark::kMillisecond);

// "Visible Hexes" with the cursor moving between two hexes: each move is a
// whole redraw whose sight answers are asked afresh.
void BM_VisibleHexesCursorMove(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  MainScreen screen(static_cast<int>(state.range(0)));
  Draw& view = *screen.view;
  view.ToggleOverlay(Draw::kOverlayVisibleHexes);
  bool left = true;
  const int asked = view.SightQuestions();
  for (auto _ : state) {
    view.SetCursorHex(kMiddle.column + (left ? -1 : 1), kMiddle.row);
    left = !left;
  }
  state.counters["sight_questions_per_move"] =
      benchmark::Counter(view.SightQuestions() - asked, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VisibleHexesCursorMove)->Arg(kZoom2D100)->Arg(kZoom3D100)->ArgName("zoom")->Unit(benchmark::kMillisecond);

// The blink's repaint of the cursor hex under "Visible Hexes": the kept answers serve it.
void BM_VisibleHexesBlinkRepaint(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  MainScreen screen(static_cast<int>(state.range(0)));
  Draw& view = *screen.view;
  view.ToggleOverlay(Draw::kOverlayVisibleHexes);
  const int asked = view.SightQuestions();
  for (auto _ : state) view.DrawHex(kMiddle.column, kMiddle.row);
  state.counters["sight_questions"] = view.SightQuestions() - asked;
}
BENCHMARK(BM_VisibleHexesBlinkRepaint)->Arg(kZoom2D100)->ArgName("zoom")->Unit(benchmark::kMillisecond);

}  // namespace
