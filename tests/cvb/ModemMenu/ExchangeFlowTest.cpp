// Handing a battle over between two game frames: hot-seat and e-mail
// exchange files (plain and enciphered under side keys), with the sender's
// turn replayed on the receiver; a wrong side key; the network save with
// an empty and a wrong session key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../FrameFixture.h"
#include "DialogAnswer.h"
#include "Units/Forces/RandomDraws.h"
#include "cvb/PlayModes/ExchangeFile.h"
#include "tests/cvb/PlayModes/PlayFixture.h"

namespace {

// The frame with its game options in reach of the test.
class OptionsFrame : public CountingFrame {
 public:
  using CountingFrame::CountingFrame;
  using ApplWindow::Options;
  // The phase start the receiver runs when it takes over is the Turn
  // menu's own; here it is counted, so both battles stay comparable.
  bool StartPhase() override {
    ++phaseStarts;
    return true;
  }
  int phaseStarts = 0;
};

class ExchangeFlowTest : public FrameTest {
 protected:
  CountingFrame* MakeFrame() override { return new OptionsFrame(campaign, 1, &BundledBattle); }
  OptionsFrame& Frame() { return static_cast<OptionsFrame&>(*frame); }

  void SetUp() override {
    FrameTest::SetUp();
    if (IsSkipped()) return;
    other = new OptionsFrame(false, 1, &BundledBattle);
    for (CountingFrame* each : {frame, static_cast<CountingFrame*>(other)}) each->advancePhase = [](bool) { return true; };
    ASSERT_EQ(other->OnCreate(), 0);
    other->SetPosition(frame->GetPosition() + wxPoint(40, 40));
    other->SetClientSize(900, 700);
    other->beep = [] {};
    other->Show();
    PumpFor(30);
  }
  void TearDown() override {
    if (other) other->Destroy();
    FrameTest::TearDown();
  }

  // The sender starts the mode on the bundled battle and ends its side's
  // turn; under fog its own units show and the other side's are hidden.
  void StartAndPassTheTurn(CountingFrame& sender, int mode, bool fog = false) {
    ASSERT_TRUE(sender.StartExchange(mode));
    std::istringstream battle(BattleText(*BundledBattle()));
    ASSERT_TRUE(sender.Game()->ReadBattle(battle, true));
    if (fog) {
      sender.Game()->SetFogOfWar(0, false);
      sender.Game()->SetFogOfWar(1, true);
    }
    sender.ResetPbemState();
    sender.SendBattleState();
    sender.SendHexState({3, 3});
    const int first = sender.Game()->side;
    while (sender.Game()->side == first) ASSERT_TRUE(sender.Game()->AdvancePhase());
    sender.SendPhaseAdvance();
  }

  static std::string BattleText(const Control& game) {
    std::ostringstream out;
    game.WriteBattle(out);
    return out.str();
  }

  // The receiver reads the file, watches the sender's turn and takes over.
  bool Receive(CountingFrame& receiver, const std::string& file, int mode) {
    if (receiver.PlayMode() != mode) receiver.StartExchange(mode);
    ui.answers = mode == kPlayHotSeat ? std::deque<int>{IDOK, IDYES} : std::deque<int>{IDYES};
    std::istringstream in(file);
    const bool read = receiver.ReadExchangeBattle(in);
    for (int n = 0; n < 1000 && (receiver.IsReplaying() || receiver.IsReplayStepPending()); ++n) receiver.ReplayStep();
    return read;
  }

  // The map as the frame's view draws it now, pixel for pixel.
  std::vector<XCColour> DrawnMap(CountingFrame& shown) {
    Draw& view = *shown.MapView();
    view.Redraw();
    PumpFor(50);
    const XCSurface& buffer = *view.BackBuffer();
    const wxSize client = view.GetClientSize();
    std::vector<XCColour> pixels;
    for (int y = 0; y < client.y; ++y)
      for (int x = 0; x < client.x; ++x) pixels.push_back(buffer.Pixel(x, y));
    return pixels;
  }

  static size_t Differing(const std::vector<XCColour>& a, const std::vector<XCColour>& b) {
    size_t count = a.size() != b.size() ? std::max(a.size(), b.size()) : 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
    return count;
  }

  bool Shown(const std::string& text) {
    for (const auto& box : ui.shown)
      if (box.text == text) return true;
    return false;
  }

  OptionsFrame* other = nullptr;
  DialogAnswer dialogs;
};

TEST_F(ExchangeFlowTest, HotSeatAndEmailHandOversGiveTheSameBattleAndSeed) {
  struct Case {
    const char* name;
    int mode;
    bool enciphered;
  };
  for (const Case c : {Case{"hot-seat", kPlayHotSeat, false}, Case{"e-mail", kPlayByEmail, false},
                       Case{"e-mail enciphered", kPlayByEmail, true}}) {
    SCOPED_TRACE(c.name);
    ui.shown.clear();
    Frame().Options().encrypt.Set(c.enciphered);
    frame->askSideKey = [](int side) { return std::optional<std::string>(side == 0 ? "Pappenheim" : "Tilly"); };
    other->askSideKey = frame->askSideKey;
    StartAndPassTheTurn(*frame, c.mode);
    std::ostringstream out;
    ASSERT_TRUE(frame->WriteExchangeBattle(out));
    ParsedExchange parsed;
    std::string error;
    ASSERT_TRUE(ParseExchangeFile(out.str(), parsed, error)) << error;
    EXPECT_EQ(parsed.file.IsEnciphered(), c.enciphered);
    EXPECT_EQ(parsed.file.status.replay, 1);
    EXPECT_EQ(parsed.file.actionLog.substr(0, 1), "s");
    EXPECT_EQ(c.mode == kPlayByEmail, Shown("Battle file is ready to be E-Mailed to your opponent"));

    // The second frame's side key is asked only for an enciphered file, and it has none yet.
    ASSERT_TRUE(Receive(*other, out.str(), c.mode));
    EXPECT_EQ(c.mode == kPlayHotSeat, Shown("Ready for " + std::string(SideName(1).c_str()) + " player"));
    EXPECT_TRUE(Shown("End of Battle Replay"));
    EXPECT_EQ(other->LocalSide(), 1);
    EXPECT_EQ(other->phaseStarts, 1);
    other->phaseStarts = 0;
    EXPECT_TRUE(other->IsLocalControl());
    const std::string sent = SharedText(*frame->Game()), received = SharedText(*other->Game());
    EXPECT_TRUE(sent == received) << FirstDifference(sent, received);
    // Both readers of the file draw alike.
    const double drawn = RandomDraw(false);
    SeedRandomFromExchange(parsed);
    EXPECT_EQ(RandomDraw(false), drawn);
    other->EndSpecialMode();
    frame->EndSpecialMode();
  }
}

// After a hand-over the player taking the turn sees none of the other side's
// units in hexes its side has not spotted: the map drawn with those units is
// the same, pixel for pixel, as the map drawn with them taken away, and
// differs once their side's fog lifts.
TEST_F(ExchangeFlowTest, FogOfWarHoldsAcrossAHandOver) {
  for (const int mode : {kPlayHotSeat, kPlayByEmail}) {
    SCOPED_TRACE(mode == kPlayHotSeat ? "hot-seat" : "e-mail");
    StartAndPassTheTurn(*frame, mode, true);
    std::ostringstream out;
    ASSERT_TRUE(frame->WriteExchangeBattle(out));
    ASSERT_TRUE(Receive(*other, out.str(), mode));
    ASSERT_EQ(other->LocalSide(), 1);
    Control& game = *other->Game();
    EXPECT_TRUE(game.HasFogOfWar(0)) << "the sender's units are hidden from the receiver";
    EXPECT_FALSE(game.HasFogOfWar(1));

    // Side A's stacks side B has not spotted, with the view on the first.
    std::vector<HexCoor> hidden;
    for (int c = 0; c < game.columns; ++c)
      for (int r = 0; r < game.rows; ++r)
        if (!game.UnitsAt(c, r).IsEmpty() && game.GetHexSide(c, r, false) == 0 && game.spotting[1].At(c, r) == 0)
          hidden.push_back({c, r});
    ASSERT_FALSE(hidden.empty()) << "no hidden stack of side A";
    other->MapView()->ScrollToHex(hidden.front().column, hidden.front().row, true);
    for (const HexCoor hex : hidden) EXPECT_FALSE(game.HasUnits(hex.column, hex.row)) << hex.column << "," << hex.row;

    Draw& view = *other->MapView();
    const wxRect client(view.GetClientSize());
    EXPECT_TRUE(std::any_of(hidden.begin(), hidden.end(), [&](HexCoor hex) {
      return client.Contains(view.HexCenterX(hex.column) - view.ScrollPixelX(),
                             view.HexCenterY(hex.column, hex.row) - view.ScrollPixelY());
    })) << "no hidden stack in view";

    // Drawn with them, without them, and with them again: a map message of
    // the replayed turn that times out meanwhile spoils the pair, which is
    // then taken again.
    std::vector<XCColour> fogged, withoutThem;
    for (int attempt = 0; attempt < 5; ++attempt) {
      fogged = DrawnMap(*other);
      std::vector<List<MapUnit>> taken(hidden.size());
      for (size_t i = 0; i < hidden.size(); ++i) std::swap(taken[i], game.UnitsAt(hidden[i].column, hidden[i].row));
      withoutThem = DrawnMap(*other);
      for (size_t i = 0; i < hidden.size(); ++i) std::swap(taken[i], game.UnitsAt(hidden[i].column, hidden[i].row));
      if (DrawnMap(*other) == fogged) break;
    }
    EXPECT_EQ(Differing(fogged, withoutThem), 0u) << "hidden units drawn";
    game.SetFogOfWar(0, false);
    EXPECT_GT(Differing(DrawnMap(*other), fogged), 0u) << "the probe sees the counters once the fog lifts";
    game.SetFogOfWar(0, true);
    if (const char* folder = std::getenv("FRAME_SHOTS"))
      view.SaveSnapshot(std::string(folder) + "/hand-over-" + std::to_string(mode) + ".png");

    other->EndSpecialMode();
    frame->EndSpecialMode();
  }
}

// The receiver types its side key: a wrong key is said and asked again, and
// until a right key opens the file the battle on screen stays as it was;
// Cancel leaves it there.
TEST_F(ExchangeFlowTest, AWrongSideKeyIsAskedAgainAndKeepsTheBattle) {
  using Key = std::optional<std::string>;
  struct Case {
    const char* name;
    std::vector<Key> typed;
    bool opens;
    int wrongBoxes;
  };
  const Case cases[] = {
      {"right key", {Key("Tilly")}, true, 0},
      {"wrong, then right", {Key("tilly"), Key("Tily"), Key("Tilly")}, true, 2},
      {"wrong, then Cancel", {Key("tilly"), Key()}, false, 1},
      {"Cancel", {Key()}, false, 0},
  };
  Frame().Options().encrypt.Set(true);
  frame->askSideKey = [](int) { return Key("Pappenheim"); };
  StartAndPassTheTurn(*frame, kPlayByEmail);
  frame->SetSideKey(1, "Tilly");  // the receiver's key, from its own last turn
  std::ostringstream out;
  ASSERT_TRUE(frame->WriteExchangeBattle(out));
  const std::string wrongBox = "The " + std::string(SideName(1).c_str()) + " encryption key is wrong";

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    other->EndSpecialMode();
    other->StartExchange(kPlayByEmail);
    std::istringstream battle(BattleText(*BundledBattle()));
    ASSERT_TRUE(other->Game()->ReadBattle(battle, true));
    const std::string before = BattleText(*other->Game());
    const std::string statusBefore = other->GetStatusText().c_str();
    const bool controlBefore = other->IsLocalControl();
    ui.shown.clear();
    size_t asked = 0;
    other->askSideKey = [&](int side) {
      EXPECT_EQ(side, 1);
      // Every prompt, the first and the ones after a wrong key, stands over the battle as it was.
      EXPECT_EQ(BattleText(*other->Game()), before) << "prompt " << asked;
      return asked < c.typed.size() ? c.typed[asked++] : Key();
    };
    EXPECT_EQ(Receive(*other, out.str(), kPlayByEmail), c.opens);
    EXPECT_EQ(asked, c.typed.size());
    EXPECT_EQ(std::count_if(ui.shown.begin(), ui.shown.end(), [&](const auto& box) { return box.text == wrongBox; }),
              c.wrongBoxes);
    if (c.opens) {
      EXPECT_TRUE(other->IsLocalControl());
      EXPECT_EQ(other->LocalSide(), 1);
      EXPECT_EQ(SharedText(*other->Game()), SharedText(*frame->Game()));
    } else {
      EXPECT_EQ(BattleText(*other->Game()), before) << "the battle on screen is kept";
      EXPECT_EQ(std::string(other->GetStatusText().c_str()), statusBefore);
      EXPECT_EQ(other->IsLocalControl(), controlBefore);
      EXPECT_FALSE(other->pbemCompleted);
      EXPECT_FALSE(other->IsReplaying());
    }
  }
}

TEST_F(ExchangeFlowTest, NetworkSaveReadsOnlyWithItsSessionKey) {
  Control& game = Game();
  const std::string before = BattleText(game);
  frame->playMode = kPlayNetworkHost;
  struct Case {
    const char* saved;
    const char* read;
    bool reads;
  };
  for (const Case c : {Case{"", "", true}, Case{"Gustavus", "Gustavus", true}, Case{"Gustavus", "", false},
                       Case{"Gustavus", "Wallenstein", false}, Case{"Gustavus", "gustavus", false}}) {
    SCOPED_TRACE(std::string(c.saved) + " / " + c.read);
    frame->Core().state.sessionKey = c.saved;
    std::ostringstream out;
    ASSERT_TRUE(frame->WriteEncryptedBattle(out));
    EXPECT_EQ(out.str().find("Morrow") != std::string::npos, *c.saved == 0);
    ASSERT_TRUE(game.AdvancePhase());  // a change the read must undo, or keep when it fails
    const std::string changed = BattleText(game);
    frame->Core().state.sessionKey = c.read;
    std::istringstream in(out.str());
    EXPECT_EQ(frame->ReadEncryptedBattle(in), c.reads);
    EXPECT_EQ(BattleText(*frame->Game()), c.reads ? before : changed);
    std::istringstream restore(before);
    ASSERT_TRUE(frame->Game()->ReadBattle(restore, true));
  }
  frame->playMode = kPlayNormal;
}

}  // namespace
