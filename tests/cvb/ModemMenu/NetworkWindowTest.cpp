// The game's window in a network game over our TCP session on loopback,
// against a player without a window in the same process (its own battle,
// core and session, its events handed over from the test's loop). The
// window is driven as a player drives it: clicks on the map at hex centres,
// the Turn menu's "Next", the Modes menu's "Resync with Remote".

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "../MainWindow/GameWindowFixture.h"
#include "Base/Phase.h"
#include "Units/Forces/RandomDraws.h"
#include "addons/Clock.h"
#include "cvb/Dialogs/MultiDialog.h"
#include "cvb/PeerSession/TcpPeerSession.h"
#include "cvb/PlayModes/BtxFile.h"
#include "tests/cvb/PlayModes/ComputerTurn.h"
#include "xmfc/CommandIds.h"
#include "xmfc/XCSurface.h"

namespace {

constexpr char kTitle[] = "Morrow Keep";
constexpr int kNextPhaseCommand = 202;
constexpr int kMoveFireModeCommand = 1615;
constexpr uint32_t kSeed = 17;

// The game's window, noting every hex it repaints.
class WatchedWindow : public MainWindow {
 public:
  using MainWindow::MainWindow;
  void RepaintHex(int column, int row) override {
    repaints.insert({column, row});
    MainWindow::RepaintHex(column, row);
  }
  std::set<std::pair<int, int>> repaints;
};

// Every modal dialog the play brings up (reports of the other side's fire)
// is answered with OK, and noted; reinforcements still to place when "Next"
// comes are left for later.
class AnswerEveryDialog : public wxModalDialogHook {
 public:
  AnswerEveryDialog() { Register(); }
  ~AnswerEveryDialog() override { Unregister(); }
  std::vector<std::string> titles;

 protected:
  int Enter(wxDialog* dialog) override {
    titles.push_back(dialog->GetTitle().utf8_string());
    return titles.back() == "Arrived Dialog" ? wxID_CANCEL : wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

class NetworkWindowTest : public GameWindowTest {
 protected:
  void Configure() override {
    for (const char* off : {"save", "ask"}) store.SetInt("Options", off, 0);
    // The draws of fire and melee: one seed, so every run plays one battle.
    clock.now.year = 2026;
    clock.now.month = 3;
    clock.now.day = 10;
    SetRandomSeed(kSeed, false);
    SetRandomSeed(kSeed, true);
    TripFire::SetEntropySource([] { return kSeed; });
  }
  MainWindow* MakeWindow() override {
    window = new WatchedWindow(startFile.c_str(), requestedMode, openBattle, campaign, 0, &BundledBattle);
    return window;
  }
  void TearDown() override {
    if (peerSession) peerSession->Close();
    GameWindowTest::TearDown();
    TripFire::SetEntropySource(nullptr);
  }

  static std::unique_ptr<TcpPeerSession> MakeSession(const std::string& name) {
    SessionSettings settings;
    settings.hostPort = 0;
    auto session = std::make_unique<TcpPeerSession>(kGameApplicationGuid, kTitle, settings);
    session->Initialize();
    session->CreateDeviceAddress();
    session->SetPlayerName(name);
    return session;
  }

  // The window hosts on side `windowSide`; the peer calls and joins the other side.
  void WindowHostsPeerCalls(int windowSide) {
    frame->OnGameLoaded();
    auto hostSession = MakeSession("Host");
    ASSERT_TRUE(hostSession->Host(kTitle));
    const std::string address = "127.0.0.1:" + std::to_string(hostSession->ListenPort());
    frame->playMode = kPlayNetworkHost;
    frame->localSide = windowSide;
    frame->Core().state.onHostSide = true;
    frame->AdoptSession(std::move(hostSession));
    frame->Core().StartSession("Host");

    peer = std::make_unique<HeadlessPlayer>(Control::Create());
    peerSession = MakeSession("Caller");
    ASSERT_TRUE(peerSession->EnumerateHosts(address) && peerSession->Connect());
    peerLink = std::make_unique<SessionLink>(*peerSession);
    peer->core.SetLink(peerLink.get());
    peer->core.state.playMode = kPlayNetworkCaller;
    peer->core.state.onHostSide = false;
    peer->core.state.localSide = OtherSide(windowSide);
    peer->core.StartSession("Caller");
    peer->core.SendHello("Caller");
    peer->onRemoteAdvance = [this] { ComputerTurn::Advance(*peer); };
    ASSERT_TRUE(PumpUntilSettled()) << "the caller got the host's battle";
  }

  // The peer hosts with `battle` on side 0; the window calls and joins side 1.
  void PeerHostsWindowCalls(std::unique_ptr<Control> battle) {
    peer = std::make_unique<HeadlessPlayer>(std::move(battle));
    peerSession = MakeSession("Host");
    ASSERT_TRUE(peerSession->Host(kTitle));
    peerLink = std::make_unique<SessionLink>(*peerSession);
    peer->core.SetLink(peerLink.get());
    peer->core.state.playMode = kPlayNetworkHost;
    peer->core.state.onHostSide = true;
    peer->core.state.localSide = 0;
    peer->core.StartSession("Host");
    peer->onRemoteAdvance = [this] { ComputerTurn::Advance(*peer); };

    auto callerSession = MakeSession("Caller");
    ASSERT_TRUE(callerSession->EnumerateHosts("127.0.0.1:" + std::to_string(peerSession->ListenPort())) &&
                callerSession->Connect());
    frame->playMode = kPlayNetworkCaller;
    frame->localSide = 1;
    frame->Core().state.onHostSide = false;
    frame->AdoptSession(std::move(callerSession));
    frame->Core().StartSession("Caller");
    frame->Core().SendHello("Caller");
    ASSERT_TRUE(PumpUntilSettled()) << "the window got the host's battle";
  }

  // The peer's side plays its phase as the computer opponent would, every
  // action through the peer's core. A formation the computer takes beside
  // the hexes it reports (a squadron detached or taken back) goes as a hex
  // update, as the phase start's changes do.
  void PlayPeerPhase(ComputerActions& done) {
    const HexStateSnapshot before(*peer->game);
    ComputerTurn::PlayPhase(*peer, done);
    List<HexCoor> changed;
    before.AddChangedHexes(*peer->game, changed);
    for (auto* node = changed.first; node; node = node->next) peer->core.SendHexUpdate(node->value);
  }

  // The peer takes its session's events as they come.
  bool PumpPeer() {
    bool any = false;
    while (auto event = peerSession->PopEvent()) {
      any = true;
      results.push_back(HandleSessionEvent(peer->core, *peerLink, *event));
    }
    return any;
  }

  // Lets both sides take what reached them until both battles agree and
  // nothing has come for a while; false when the deadline passes first.
  bool PumpUntilSettled() {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    auto lastEvent = Clock::now();
    while (Clock::now() < deadline) {
      PumpFor(5);
      if (PumpPeer()) lastEvent = Clock::now();
      if (Clock::now() - lastEvent > std::chrono::milliseconds(150) && SameBattle()) return true;
    }
    ExpectSameBattle("at the deadline");
    return false;
  }

  bool SameBattle() { return SharedText(Game()) == SharedText(*peer->game); }
  void ExpectSameBattle(const std::string& when) {
    const std::string mine = SharedText(Game()), theirs = SharedText(*peer->game);
    EXPECT_TRUE(mine == theirs) << when << ": " << FirstDifference(mine, theirs);
  }

  // --- The mouse on the map, at a hex's centre ---
  void Mouse(wxEventType type, HexCoor hex) {
    wxMouseEvent event(type);
    event.SetEventObject(&View());
    event.SetPosition(wxPoint(View().HexCenterX(hex.column) - View().ScrollPixelX(),
                              View().HexCenterY(hex.column, hex.row) - View().ScrollPixelY()));
    // Presses far apart in time: never taken for the second press of a double click.
    clickTime += 10000;
    event.SetTimestamp(clickTime);
    View().GetEventHandler()->ProcessEvent(event);
  }
  void LeftClick(HexCoor hex) {
    Mouse(wxEVT_LEFT_DOWN, hex);
    Mouse(wxEVT_LEFT_UP, hex);
  }
  void DoubleClick(HexCoor hex) {
    Mouse(wxEVT_LEFT_DCLICK, hex);
    Mouse(wxEVT_LEFT_UP, hex);
  }
  void RightClick(HexCoor hex) {
    Mouse(wxEVT_RIGHT_DOWN, hex);
    Mouse(wxEVT_RIGHT_UP, hex);
  }
  // Brings the hex into view, clicks it and selects its whole stack with a double click.
  void SelectStack(HexCoor hex) {
    View().ScrollToHex(hex.column, hex.row, false);
    LeftClick(hex);
    DoubleClick(hex);
    if (frame->SelectedPositions().empty()) DoubleClick(hex);
  }
  void MenuCommand(int id) {
    wxCommandEvent event(wxEVT_MENU, WxCommandId(id));
    frame->ProcessWindowEvent(event);
  }

  // A hex near the top left corner of the map's view, for the cursor to rest on.
  HexCoor CornerHex() { return {View().ColumnPosition() + 1, View().RowPosition() + 1}; }

  int SideOf(HexCoor hex) { return Game().GetHexSide(hex.column, hex.row, false); }

  // A stack of the side to move steps into an empty neighbouring hex by a
  // right click; false when none could.
  bool MoveAStackByClicks() {
    Control& game = Game();
    for (int c = 1; c < game.columns - 1; ++c) {
      for (int r = 1; r < game.rows - 1; ++r) {
        const HexCoor from{c, r}, to{c, r + 1};
        if (game.UnitsAt(c, r).IsEmpty() || SideOf(from) != game.side || !game.UnitsAt(c, r + 1).IsEmpty()) continue;
        SelectStack(from);
        RightClick(to);
        if (game.UnitsAt(c, r).IsEmpty() && !game.UnitsAt(c, r + 1).IsEmpty()) return true;
      }
    }
    return false;
  }

  // A stack of the side to move fires at an enemy within reach by a right click.
  bool FireByClicks() {
    Control& game = Game();
    for (int c = 0; c < game.columns; ++c) {
      for (int r = 0; r < game.rows; ++r) {
        if (game.UnitsAt(c, r).IsEmpty() || SideOf({c, r}) != game.side) continue;
        for (int tc = c - 3; tc <= c + 3; ++tc) {
          for (int tr = r - 3; tr <= r + 3; ++tr) {
            if (!game.IsOnMap(tc, tr) || game.UnitsAt(tc, tr).IsEmpty() || SideOf({tc, tr}) == game.side) continue;
            int32_t first = 1;
            if (game.FireRefusalText(c, r, tc, tr, &first, 1).Length() != 0) continue;
            SelectStack({c, r});
            const std::string before = SharedText(game);
            RightClick({tc, tr});
            if (SharedText(game) != before) return true;
          }
        }
      }
    }
    return false;
  }

  // Saves the window's map (the view's own bitmap) as a PNG when FRAME_SHOTS names a folder.
  void SaveMap(const std::string& name) {
    const char* folder = std::getenv("FRAME_SHOTS");
    if (!folder) return;
    const XCSurface& buffer = *View().BackBuffer();
    const wxSize client = View().GetClientSize();
    wxImage image(client.x, client.y);
    for (int y = 0; y < client.y; ++y) {
      for (int x = 0; x < client.x; ++x) {
        const XCColour pixel = buffer.Pixel(x, y);
        image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
      }
    }
    image.SaveFile(std::string(folder) + "/network-" + name + ".png", wxBITMAP_TYPE_PNG);
  }

  // The pixels of the hex's counter square on the window's map, row by row.
  std::vector<XCColour> CounterPixels(HexCoor hex) {
    const XCSurface& buffer = *View().BackBuffer();
    const int half = View().UnitCellSize() / 2;
    const int x = View().HexCenterX(hex.column) - View().ScrollPixelX();
    const int y = View().HexCenterY(hex.column, hex.row) - View().ScrollPixelY();
    std::vector<XCColour> pixels;
    for (int py = y - half; py < y + half; ++py)
      for (int px = x - half; px < x + half; ++px) pixels.push_back(buffer.Pixel(px, py));
    return pixels;
  }
  // The colour most of the pixels that changed from `before` to `after` took: a counter's face.
  static XCColour MostFrequentChange(const std::vector<XCColour>& after, const std::vector<XCColour>& before) {
    std::map<XCColour, int> counts;
    for (size_t i = 0; i < after.size() && i < before.size(); ++i)
      if (after[i] != before[i]) ++counts[after[i]];
    XCColour most = 0;
    int highest = 0;
    for (const auto& [colour, count] : counts)
      if (count > highest) std::tie(most, highest) = std::tie(colour, count);
    return most;
  }

  // The map drawn whole; the counter squares of side A's hexes in full view
  // that side B has not spotted, as the map shows them.
  std::map<std::pair<int, int>, std::vector<XCColour>> HiddenHostHexesOnTheMap() {
    View().Redraw();
    PumpFor(50);
    std::map<std::pair<int, int>, std::vector<XCColour>> hexes;
    for (int c = View().ColumnPosition() + 1; c < View().ColumnPosition() + View().VisibleColumns() - 1; ++c) {
      for (int r = View().RowPosition() + 1; r < View().RowPosition() + View().VisibleRows() - 1; ++r) {
        if (!Game().IsOnMap(c, r) || Game().UnitsAt(c, r).IsEmpty() || Game().GetHexSide(c, r, false) != 0 ||
            Game().spotting[1].At(c, r) != 0)
          continue;
        hexes[{c, r}] = CounterPixels({c, r});
      }
    }
    return hexes;
  }

  FixedClock clock;
  ScopedClock clockScope{clock};
  WatchedWindow* window = nullptr;
  AnswerEveryDialog dialogs;
  std::unique_ptr<HeadlessPlayer> peer;
  std::unique_ptr<TcpPeerSession> peerSession;
  std::unique_ptr<SessionLink> peerLink;
  std::vector<DispatchResult> results;
  long clickTime = 0;
};

// The window hosts side A by clicks, the peer plays side B through its
// core; after every phase, and after a resync, both hold one battle.
TEST_F(NetworkWindowTest, AWindowDrivenByClicksAndAPeerPlayOneBattle) {
  Game().SetFogOfWar(0, false);
  Game().SetFogOfWar(1, false);
  const int windowSide = Game().side;
  WindowHostsPeerCalls(windowSide);
  if (HasFatalFailure()) return;
  EXPECT_EQ(Pane(0), "Player 'Caller' has joined the game");
  EXPECT_EQ(peer->core.state.localSide, OtherSide(windowSide));

  bool moved = false, fired = false, resynced = false;
  ComputerActions peerDid;
  for (int phase = 0; phase < 12 && !HasFailure() && !resynced; ++phase) {
    const std::string when = "turn " + std::to_string(Game().turn) + ", side " + std::to_string(Game().side) +
                             ", phase " + std::to_string(Game().phase);
    if (Game().side != windowSide) {
      PlayPeerPhase(peerDid);
      ASSERT_TRUE(PumpUntilSettled()) << when << " played";
      ComputerTurn::AdvanceAsCommander(*peer);
      ASSERT_TRUE(PumpUntilSettled()) << when << " advanced";
      continue;
    }
    if (Game().phase == MovementPhase) {
      moved = MoveAStackByClicks() || moved;
      // The toolbar's Move/Fire Mode button, then a volley, then back.
      MenuCommand(kMoveFireModeCommand);
      ASSERT_FALSE(frame->IsMoveMode());
      fired = FireByClicks() || fired;
      MenuCommand(kMoveFireModeCommand);
    }
    ASSERT_TRUE(PumpUntilSettled()) << when << " played";
    if (moved && fired && peerDid.fires > 0) {
      // The peer's copy drifts (a stack lost); "Resync with Remote" sends the host's battle whole.
      for (int c = 0; c < peer->game->columns && SameBattle(); ++c)
        for (int r = 0; r < peer->game->rows && SameBattle(); ++r) peer->game->UnitsAt(c, r).Clear();
      ASSERT_FALSE(SameBattle());
      MenuCommand(kCmdResync);
      ASSERT_TRUE(PumpUntilSettled()) << "after the resync";
      resynced = true;
    }
    MenuCommand(kNextPhaseCommand);
    ASSERT_TRUE(PumpUntilSettled()) << when << " advanced";
  }
  EXPECT_TRUE(moved) << "no stack of the window's side moved by a click";
  EXPECT_TRUE(fired) << "no stack of the window's side fired by a click";
  EXPECT_GT(peerDid.moves, 0);
  EXPECT_GT(peerDid.fires, 0);
  EXPECT_TRUE(resynced);
  EXPECT_EQ(peer->core.state.localSide, OtherSide(windowSide));
  SaveMap("played");
  for (const DispatchResult& result : results) EXPECT_EQ(result.outcome, DispatchResult::Applied) << result.why;
}

// Under fog of war the window, calling on side B, is shown nothing of the
// host's moves in hexes side B cannot see: no repaint, no jump, and no
// counter of side A on its map there. A move in a hex it sees, it follows.
TEST_F(NetworkWindowTest, UnderFogTheCallerSeesNothingOfTheHostsMovesInHexesItCannotSee) {
  std::unique_ptr<Control> battle = BundledBattle();
  battle->side = 0;
  battle->SetFogOfWar(0, true);
  battle->SetFogOfWar(1, true);
  PeerHostsWindowCalls(std::move(battle));
  if (HasFatalFailure()) return;
  ASSERT_EQ(frame->localSide, 1);
  ASSERT_TRUE(Game().HasFogOfWar(0));
  ASSERT_FALSE(Game().HasFogOfWar(1));

  // A stack of side A that side B cannot see, with an empty neighbour it cannot see either.
  Control& hostGame = *peer->game;
  HexCoor from, to;
  for (int c = 1; c < hostGame.columns - 1 && !from.IsValid(); ++c) {
    for (int r = 1; r < hostGame.rows - 1 && !from.IsValid(); ++r) {
      if (hostGame.UnitsAt(c, r).IsEmpty() || hostGame.GetHexSide(c, r, false) != 0 || !hostGame.UnitsAt(c, r + 1).IsEmpty())
        continue;
      if (Game().spotting[1].At(c, r) != 0 || Game().spotting[1].At(c, r + 1) != 0) continue;
      if (hostGame.CanSideSeeHex(c, r, 1) || hostGame.CanSideSeeHex(c, r + 1, 1)) continue;
      from = {c, r};
      to = {c, r + 1};
    }
  }
  ASSERT_TRUE(from.IsValid()) << "no hidden stack of side A with a hidden empty neighbour";

  // The window looks at the place; the empty destination as it shows now.
  View().ScrollToHex(to.column, to.row, true);
  LeftClick(CornerHex());
  View().Redraw();
  PumpFor(50);
  const std::vector<XCColour> emptyDestination = CounterPixels(to);
  const HexCoor cursor = View().cursorHex;
  const wxPoint scroll(View().ScrollPixelX(), View().ScrollPixelY());
  window->repaints.clear();

  // The host moves the stack, changes it and sends both hexes again.
  std::swap(hostGame.UnitsAt(from.column, from.row), hostGame.UnitsAt(to.column, to.row));
  peer->core.SendMove(from, to);
  peer->core.SendStackChange(to);
  peer->core.SendHexState(from);
  ASSERT_TRUE(PumpUntilSettled());
  ASSERT_FALSE(Game().UnitsAt(to.column, to.row).IsEmpty()) << "the move reached the window's battle";
  for (const DispatchResult& result : results) EXPECT_EQ(result.outcome, DispatchResult::Applied) << result.why;
  EXPECT_EQ(window->repaints.count({from.column, from.row}), 0u);
  EXPECT_EQ(window->repaints.count({to.column, to.row}), 0u);
  EXPECT_EQ(View().cursorHex, cursor) << "no jump";
  EXPECT_EQ(wxPoint(View().ScrollPixelX(), View().ScrollPixelY()), scroll) << "no jump";

  // The whole map drawn again: still nothing of side A where side B cannot see.
  const std::map<std::pair<int, int>, std::vector<XCColour>> fogged = HiddenHostHexesOnTheMap();
  SaveMap("fog-hidden-move");
  EXPECT_EQ(CounterPixels(to), emptyDestination) << "the hidden destination shows as it did empty";
  ASSERT_TRUE(fogged.count({to.column, to.row}));
  // The same hexes once side A's fog lifts: each shows its counter, whose
  // face colour the map under fog has nowhere in that hex.
  Game().SetFogOfWar(0, false);
  View().Redraw();
  PumpFor(50);
  SaveMap("fog-lifted");
  for (const auto& [hex, hidden] : fogged) {
    const std::vector<XCColour> shown = CounterPixels({hex.first, hex.second});
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != hidden[i];
    EXPECT_GT(differing, shown.size() / 4) << "the counter at " << hex.first << "," << hex.second << " shows once seen";
    const XCColour face = MostFrequentChange(shown, hidden);
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), face), 0)
        << "side A's counter colour " << std::hex << face << std::dec << " at hidden hex " << hex.first << "," << hex.second;
  }
  Game().SetFogOfWar(0, true);
  View().Redraw();
  PumpFor(50);

  // A move into a hex side B sees: the window follows it.
  const HexCoor seen = to;
  Game().spotting[1].At(seen.column, seen.row) = 1;
  peer->game->spotting[1].At(seen.column, seen.row) = 1;
  LeftClick(CornerHex());
  std::swap(hostGame.UnitsAt(from.column, from.row), hostGame.UnitsAt(to.column, to.row));
  peer->core.SendMove(to, from);
  std::swap(hostGame.UnitsAt(from.column, from.row), hostGame.UnitsAt(to.column, to.row));
  peer->core.SendMove(from, to);
  ASSERT_TRUE(PumpUntilSettled());
  EXPECT_EQ(View().cursorHex, seen) << "the window jumps to a move it can see";
}

// Leaving a network game asks about the battle first, as closing does. The
// file saved holds the battle as it was at leaving (a caller's copy as an
// ordinary battle, the host's as its network save under the session key);
// then the game is reset and the Multi-Player window lists nobody.
class LeavingTest : public NetworkWindowTest {
 protected:
  void Leave(int command, const std::string& path) {
    frame->OnModesCommand(kCmdMultiPlayerDialog);
    ASSERT_NE(frame->MultiWindow(), nullptr);
    ASSERT_GT(frame->MultiWindow()->List(0)->EntryCount() + frame->MultiWindow()->List(1)->EntryCount(), 0u);
    atLeaving = BattleText();
    ui.shown.clear();
    ui.answers.push_back(IDYES);
    AnswerDialog saveAs("", [&path](wxDialog* dialog) {
      auto* files = dynamic_cast<wxFileDialog*>(dialog);
      if (!files) return static_cast<int>(wxID_NONE);
      files->SetPath(wxString::FromUTF8(path));
      return static_cast<int>(wxID_OK);
    });
    frame->OnModesCommand(command);
    PumpFor(50);
  }

  void ExpectLeftAndReset() {
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().front(), "File Has Changed: Do you want to save the current file?");
    EXPECT_EQ(frame->playMode, kPlayNormal);
    EXPECT_EQ(frame->Session(), nullptr);
    EXPECT_TRUE(frame->players[0].IsEmpty() && frame->players[1].IsEmpty());
    EXPECT_EQ(frame->MultiWindow()->List(0)->EntryCount(), 0u);
    EXPECT_EQ(frame->MultiWindow()->List(1)->EntryCount(), 0u);
    EXPECT_FALSE(frame->IsDirty());
  }

  std::string atLeaving;
};

TEST_F(LeavingTest, ACallerKeepsItsCopyAsAnOrdinaryBattle) {
  PeerHostsWindowCalls(BundledBattle());
  if (HasFatalFailure()) return;
  const std::string path = Saved("left.btl");
  Leave(kCmdDirectPlayCaller, path);
  ExpectLeftAndReset();
  EXPECT_EQ(FileText(path), atLeaving) << "the battle at leaving, byte for byte";
}

TEST_F(LeavingTest, TheHostSavesItsNetworkBattleUnderTheKey) {
  WindowHostsPeerCalls(0);
  if (HasFatalFailure()) return;
  ASSERT_EQ(std::string(frame->Core().state.sessionKey.c_str()), "key");
  frame->SetModified(true);
  const std::string path = Saved("left.btx");
  frame->SetFileName(path.c_str());
  Leave(kCmdDirectPlayHost, path);
  ExpectLeftAndReset();
  std::ostringstream expected;
  ASSERT_TRUE(WriteNetworkSave(expected, 0, atLeaving, "key"));
  EXPECT_EQ(FileText(path), expected.str()) << "the battle at leaving, scrambled with the key";
}

}  // namespace
