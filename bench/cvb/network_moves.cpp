// Another player's moves in the game's window, on the bundled battle: the
// moves of one computer-played movement phase of side A, as a player of
// side B receives them, each applied by the play modes' dispatcher and drawn
// on the screen before the next.
//
// - MovesUnpaced: the commands fed straight to the dispatcher, no pacing;
//   "following" with the view scrolled to each move (as it follows the
//   enemy's moves and a replay), "in_place" with scrolling to enemy action
//   off (only the two hexes of each move drawn again).
// - ReplayTopSpeed: the same moves as an action log played back by the
//   window's replay timer at its top speed, 25 ms a move. The reference in
//   the same run is that pacing alone: paced_moves_per_s (= 1000 / 25).
//
// Counters: moves (per pass), moves_per_s, ms_per_move.

#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "../BenchMapView.h"
#include "AnswerEveryDialog.h"
#include "Ai/Control/Control.h"
#include "Base/Phase.h"
#include "Base/Title.h"
#include "Units/Forces/BattleFile.h"
#include "addons/SettingsStore.h"
#include "addons/UiServices.h"
#include "cvb/MainWindow/MainWindow.h"
#include "cvb/PlayModes/CommandText.h"
#include "view/Draw.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTopSpeedCommand = 1609;

std::unique_ptr<Control> Bundled() {
  CharString error;
  auto battle = LoadBattle<Control>(std::string(VMK_HOME_DIR) + "/Scenarios/MorrowKeep.scn", true, nullptr, error);
  return battle ? std::move(battle) : Control::Create();
}

// The battle's text, to put the window's battle back between passes.
std::string BattleText(const Control& game) {
  std::ostringstream out;
  game.WriteBattle(out);
  return out.str();
}

// The move commands of the computer opponent's movement phase for the
// side to move of `game` (which it plays on): one per hex entered, as the
// A/I menu sends them.
std::vector<std::string> ComputerMoves(Control& game) {
  std::vector<std::string> moves;
  game.RebuildAIMaps();
  game.PrimeOrders();
  AIOrder order;
  List<AIOrder> subOrders;
  for (int n = 0; n < 300 && game.PlanQueuedOrders(order, subOrders); ++n) game.PlaceOrders(order, subOrders);
  for (int step = 0; step < 300; ++step) {
    List<HexCoor> path;
    if (game.MoveAI(path).Length() == 0) break;
    HexCoor previous = path.first ? path.first->value : HexCoor();
    for (auto* node = path.first; node; node = node->next) {
      moves.push_back(FormatCommand(MoveCommand(game, previous, node->value)));
      previous = node->value;
    }
  }
  return moves;
}

struct Table {
  MainWindow* frame = nullptr;
  std::string battle;
  std::vector<std::string> moves;
};

// The window on the bundled battle in its movement phase, played here by
// side B, and side A's moves.
Table& SetUp() {
  static Table table = [] {
    Table made;
    InstallTitle(TitleIndexOf(kGameProgramCode));
    for (const char* off : {"intro", "music", "back", "sound", "started", "prompt", "save", "onmap"})
      GetSettings().SetInt("Options", off, 0);
    made.frame = new MainWindow("", 0, false, false, 0, &Bundled);
    made.frame->OnCreate();
    made.frame->SetClientSize(kScreenWidth, kScreenHeight);
    made.frame->Show();
    for (int i = 0; i < 20; ++i) wxYield();
    Control& game = *made.frame->Game();
    game.SetFogOfWar(0, false);
    game.SetFogOfWar(1, false);
    game.phase = MovementPhase;
    game.side = 0;
    made.frame->localSide = 1;
    made.battle = BattleText(game);
    std::istringstream in(made.battle);
    auto mover = Control::ReadBattleFresh(in, false);
    if (mover) made.moves = ComputerMoves(*mover);
    return made;
  }();
  return table;
}

void PutBattleBack(Table& table) {
  std::istringstream in(table.battle);
  table.frame->Game()->ReadBattle(in, false);
  table.frame->MapView()->Redraw();
  table.frame->MapView()->Update();
}

void Report(benchmark::State& state, int moves, double seconds) {
  state.counters["moves"] = moves;
  state.counters["moves_per_s"] = seconds > 0 ? moves / seconds : 0;
  state.counters["ms_per_move"] = moves ? 1000 * seconds / moves : 0;
}

void MovesUnpaced(benchmark::State& state, bool following) {
  if (!StartBenchWx(state)) return;
  AnswerEveryDialog answers;
  HeadlessUi headless;
  ScopedUi ui(headless);
  Table& table = SetUp();
  if (table.moves.empty()) return state.SkipWithError("the computer made no move");
  PlayCore& core = table.frame->Core();
  core.state.scrollToEnemyAction = following;
  const CommandSource file{true, 0, 0};
  double seconds = 0;
  int applied = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PutBattleBack(table);
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    for (const std::string& move : table.moves) {
      applied += core.Dispatch(move, file).outcome == DispatchResult::Applied;
      table.frame->MapView()->Update();
    }
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  Report(state, static_cast<int>(table.moves.size()), seconds / static_cast<double>(state.iterations()));
  state.counters["applied"] = benchmark::Counter(applied, benchmark::Counter::kAvgIterations);
}

// Ends the event loop at the replay's closing box.
class EndOfReplay : public HeadlessUi {
 public:
  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    if (text == "End of Battle Replay" && loop) loop->Exit();
    return HeadlessUi::MessageBox(text, caption, style);
  }
  wxEventLoopBase* loop = nullptr;
};

void ReplayTopSpeed(benchmark::State& state) {
  if (!StartBenchWx(state)) return;
  AnswerEveryDialog answers;
  EndOfReplay ending;
  ScopedUi ui(ending);
  Table& table = SetUp();
  if (table.moves.empty()) return state.SkipWithError("the computer made no move");
  MainWindow& frame = *table.frame;
  // At most 60 moves: the pacing alone makes that a pass of 1.5 s.
  const size_t count = std::min<size_t>(table.moves.size(), 60);
  std::string log;
  for (size_t i = 0; i < count; ++i) log += table.moves[i] + "|\n";
  double seconds = 0;
  for (auto _ : state) {
    PutBattleBack(table);
    wxGUIEventLoop loop;
    ending.loop = &loop;
    // A replay that stalls ends the pass all the same.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    guard.StartOnce(60000);
    const Clock::time_point start = Clock::now();
    frame.StartLogReplay(log);
    frame.OnReplayCommand(kTopSpeedCommand);
    loop.Run();
    const double pass = std::chrono::duration<double>(Clock::now() - start).count();
    guard.Stop();
    ending.loop = nullptr;
    if (frame.IsReplaying()) state.SkipWithError("the replay did not end within a minute");
    seconds += pass;
    state.SetIterationTime(pass);
  }
  frame.CloseReplay();
  Report(state, static_cast<int>(count), seconds / static_cast<double>(state.iterations()));
  state.counters["paced_moves_per_s"] = 1000.0 / frame.moveDelay;
}

}  // namespace

BENCHMARK_CAPTURE(MovesUnpaced, following, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MovesUnpaced, in_place, false)->Unit(benchmark::kMillisecond);
BENCHMARK(ReplayTopSpeed)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
