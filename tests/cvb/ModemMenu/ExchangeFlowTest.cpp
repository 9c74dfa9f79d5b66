// Handing a battle over between two game frames: hot-seat and e-mail
// exchange files (plain and enciphered under side keys), with the sender's
// turn replayed on the receiver; a wrong side key; the network save with
// an empty and a wrong session key.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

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

  // The sender starts the mode on the bundled battle and ends its side's turn.
  void StartAndPassTheTurn(CountingFrame& sender, int mode) {
    ASSERT_TRUE(sender.StartExchange(mode));
    std::istringstream battle(BattleText(*BundledBattle()));
    ASSERT_TRUE(sender.Game()->ReadBattle(battle, true));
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

TEST_F(ExchangeFlowTest, AWrongSideKeyLeavesTheGameCompleted) {
  Frame().Options().encrypt.Set(true);
  frame->askSideKey = [](int) { return std::optional<std::string>("Pappenheim"); };
  frame->SetSideKey(1, "Tilly");  // the receiver's key, from its own last turn
  StartAndPassTheTurn(*frame, kPlayByEmail);
  frame->SetSideKey(1, "Tilly");
  std::ostringstream out;
  ASSERT_TRUE(frame->WriteExchangeBattle(out));
  const std::string untouched = BattleText(*other->Game());
  for (const std::optional<std::string>& typed : {std::optional<std::string>("tilly"), std::optional<std::string>()}) {
    SCOPED_TRACE(typed.value_or("Cancel"));
    other->askSideKey = [&](int) { return typed; };
    EXPECT_FALSE(Receive(*other, out.str(), kPlayByEmail));
    EXPECT_FALSE(other->IsLocalControl());
    EXPECT_TRUE(other->pbemCompleted);
    EXPECT_NE(std::string(other->GetStatusText().c_str()).find(" (Completed)"), std::string::npos);
    EXPECT_FALSE(other->IsReplaying());
  }
  other->askSideKey = [](int) { return std::optional<std::string>("Tilly"); };
  EXPECT_TRUE(Receive(*other, out.str(), kPlayByEmail));
  EXPECT_TRUE(other->IsLocalControl());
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
