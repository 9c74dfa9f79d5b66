// The multi-player turn timer on the game frame, against a player without a
// window over the in-memory session: where timer 6 runs and for how long,
// the last-minute warning and the phase advance it ends with (the timer's
// events are fired by the test, never waited for), and what a received
// timer message does.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "SessionFrameFixture.h"
#include "DialogAnswer.h"
#include "DialogScript.h"
#include "addons/GameOptions/GameSettings.h"
#include "addons/UiServices.h"
#include "cvb/Appl/MapStatus.h"
#include "cvb/Dialogs/PlayModeDialogs.h"
#include "cvb/Dialogs/PlayModeTemplates.h"

namespace {

class TurnTimerTest : public SessionFrameTest {
 protected:
  void SetUp() override {
    SessionFrameTest::SetUp();
    if (IsSkipped()) return;
    frame->advancePhase = [this](bool send) {
      advances.push_back(send);
      return true;
    };
  }
  // The frame hosts on the side to move; the peer joins on the other side.
  void FrameHosts() {
    HostAlone();
    // A caller's hello names the host's side as 0: it asks for the other one.
    Join(Control::Create(), kPlayNetworkCaller, 1, "Caller");
    ASSERT_EQ(peer->core.state.localSide, 1 - Game().side);
  }

  void HostAlone() {
    auto hostSession = MakeSession("Host");
    ASSERT_TRUE(hostSession->Host("Morrow Keep"));
    frame->playMode = kPlayNetworkHost;
    frame->localSide = Game().side;
    frame->Core().state.onHostSide = true;
    frame->AdoptSession(std::move(hostSession));
    frame->Core().StartSession("Host");
  }

  // The peer hosts on the side to move; the frame joins on the other side.
  void PeerHosts() {
    PeerHostsFrameCalls(BundledBattle(), Game().side);
    ASSERT_EQ(frame->localSide, 1 - Game().side);
  }

  bool PeerShown(const std::string& line) const {
    for (const auto& shown : peer->shown)
      if (shown == line) return true;
    return false;
  }

  // Set Multi-Player Timer with the minutes typed into the timer dialog.
  void SetTimer(const std::string& typed) {
    DialogScript script;
    script.Then(FillFields({{WxIdOf(TimerDialog::kMinutesField), typed}}));
    frame->OnModesCommand(kCmdMultiPlayerTimer);
    EXPECT_TRUE(script.Done());
  }

  void FireTurnTimer() { frame->OnTimer(ApplWindow::kTurnTimer); }
  int Indicator() { return frame->StatusBar()->ControlIcon(); }
  // Timer 6's wait, or -1 when it does not run.
  int TurnTimer() { return frame->IsTurnTimerRunning() ? frame->TurnTimerInterval() : -1; }

  std::vector<bool> advances;
};

TEST_F(TurnTimerTest, TheTimerRunsOnlyOnTheCommanderOfTheSideToMoveInANetworkGame) {
  FrameHosts();
  const int moving = Game().side;
  const struct {
    const char* name;
    int minutes;
    bool toMove;
    int mode;
    int wait;  // ms, -1 for no timer
  } cases[] = {
      {"one minute warns at once", 1, true, kPlayNetworkHost, 0},
      {"five minutes", 5, true, kPlayNetworkHost, 240000},
      {"a day", 1440, true, kPlayNetworkHost, 1439 * 60000},
      {"no timer", 0, true, kPlayNetworkHost, -1},
      {"the other side moves", 5, false, kPlayNetworkHost, -1},
      // Minutes left over from a network game do not drive a game played on alone.
      {"normal play", 5, true, kPlayNormal, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frame->Core().state.timerMinutes = c.minutes;
    frame->playMode = c.mode;
    Game().side = c.toMove ? moving : 1 - moving;
    frame->UpdateControlIndicator();
    EXPECT_EQ(TurnTimer(), c.wait);
  }
  Game().side = moving;
  frame->playMode = kPlayNetworkHost;

  // A player of the side who is not its Commander counts nothing.
  frame->Core().AddPlayer("Deputy", moving, 4242);
  frame->Core().PromoteToCommander(2, moving);
  ASSERT_FALSE(frame->IsLocalCommander());
  frame->UpdateControlIndicator();
  EXPECT_EQ(TurnTimer(), -1);
  FireTurnTimer();
  EXPECT_EQ(TurnTimer(), -1) << "a count that outlived its Commander";

  // The count stops with the session; a late expiry changes nothing.
  frame->Core().PromoteToCommander(2, moving);
  frame->UpdateControlIndicator();
  ASSERT_EQ(TurnTimer(), 240000);
  frame->EndSpecialMode();
  EXPECT_EQ(TurnTimer(), -1);
  FireTurnTimer();
  EXPECT_EQ(TurnTimer(), -1);
  EXPECT_TRUE(advances.empty());
  EXPECT_EQ(Indicator(), 1) << "no last minute shown";
}

TEST_F(TurnTimerTest, AOneMinuteTimerWarnsAtOnceAndAdvancesAMinuteLater) {
  FrameHosts();
  SetTimer("1");
  EXPECT_EQ(frame->TimerMinutes(), 1);
  EXPECT_EQ(TurnTimer(), 0);
  EXPECT_EQ(Indicator(), 1);

  FireTurnTimer();
  EXPECT_EQ(Indicator(), 2) << "the last minute, under local control";
  Screenshot("last-minute");
  EXPECT_EQ(TurnTimer(), 60000);
  EXPECT_TRUE(advances.empty());
  PumpBoth();
  EXPECT_EQ(peer->core.state.timerMinutes, 1);
  EXPECT_TRUE(PeerShown("message Timer Message: Timer has been set to 1 minutes"));
  EXPECT_TRUE(PeerShown("timer warning"));

  FireTurnTimer();
  ASSERT_EQ(advances.size(), 1u);
  EXPECT_TRUE(advances[0]) << "advanced as by the Commander, who sends it";
  EXPECT_EQ(TurnTimer(), -1);

  // Through the Turn menu the other player is told of the advance, and the
  // new phase starts the count again where the Commander has control.
  frame->advancePhase = nullptr;
  DialogAnswer reports;
  const int phase = Game().phase, side = Game().side;
  frame->RestartTurnTimer();
  FireTurnTimer();
  FireTurnTimer();
  EXPECT_TRUE(Game().phase != phase || Game().side != side);
  EXPECT_EQ(TurnTimer(), frame->IsLocalCommander() ? 0 : -1);
  EXPECT_EQ(Indicator(), frame->IsLocalControl() ? 1 : 4);
  PumpBoth();
  EXPECT_TRUE(PeerShown("phase advance"));

  // 0 minutes cancel it everywhere.
  SetTimer("0");
  EXPECT_EQ(TurnTimer(), -1);
  PumpBoth();
  EXPECT_EQ(peer->core.state.timerMinutes, 0);
  EXPECT_TRUE(PeerShown("message Timer Message: Timer has been canceled"));
  EXPECT_EQ(advances.size(), 1u);
}

TEST_F(TurnTimerTest, APlayerWhoJoinsLaterIsToldTheTimer) {
  HostAlone();
  SetTimer("30");
  Join(Control::Create(), kPlayNetworkCaller, 1, "Caller");
  EXPECT_EQ(peer->core.state.timerMinutes, 30);
  EXPECT_TRUE(PeerShown("message Timer Message: Timer has been set to 30 minutes"));
}

TEST_F(TurnTimerTest, AReceivedTimerIsShownAndAnOutOfRangeOneChangesNothing) {
  PeerHosts();
  ui.shown.clear();
  peer->core.SendTimer(5);
  PumpBoth();
  EXPECT_EQ(frame->TimerMinutes(), 5);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Timer has been set to 5 minutes");
  EXPECT_EQ(ui.shown[0].caption, "Timer Message");
  EXPECT_EQ(TurnTimer(), -1) << "the host's side moves";
  EXPECT_EQ(Indicator(), 4);

  // The host's Commander warns of the last minute.
  peer->core.SendTimerWarning();
  PumpBoth();
  EXPECT_EQ(Indicator(), 3) << "the last minute, under remote control";

  for (const char* forged : {"A1441", "A-1", "A", "Afive", "A99999999999"}) {
    SCOPED_TRACE(forged);
    peerLink->Send(forged, 0);
    PumpBoth();
    EXPECT_EQ(frame->TimerMinutes(), 5);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(TurnTimer(), -1);
  }

  peer->core.SendTimer(0);
  PumpBoth();
  EXPECT_EQ(frame->TimerMinutes(), 0);
  EXPECT_EQ(ui.shown.back().text, "Timer has been canceled");
}

// The last minute runs out while the Commander's "OK to advance?" question is
// open: the timer's advance is the one; OK afterwards advances nothing more.
class TimerRunsOutInTheQuestion : public UiServices {
 public:
  explicit TimerRunsOutInTheQuestion(std::function<void()> runOut) : runOut(std::move(runOut)) {}
  int MessageBox(const std::string&, const std::string& caption, unsigned) override {
    if (caption == "Ask Before Advancing") runOut();
    return IDOK;
  }

 private:
  std::function<void()> runOut;
};

// Arrivals still to place are left for later: "Next" goes on to its question.
class ArrivalsLeftForLater : public wxModalDialogHook {
 public:
  ArrivalsLeftForLater() { Register(); }
  ~ArrivalsLeftForLater() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override { return dialog->GetName() == kPhaseBoxName ? wxID_NONE : wxID_CANCEL; }
  void Exit(wxDialog*) override {}
};

TEST_F(TurnTimerTest, TheTimerRunningOutInsideItsQuestionAdvancesOnce) {
  ArrivalsLeftForLater arrivals;
  FrameHosts();
  ASSERT_TRUE(frame->IsLocalCommander());
  SetTimer("1");
  FireTurnTimer();
  ASSERT_EQ(Indicator(), 2);
  GameOptions::TheGameOptions().ask.Set(true);
  TimerRunsOutInTheQuestion question([this] { FireTurnTimer(); });
  ScopedUi questionScope{question};
  frame->OnNext();
  GameOptions::TheGameOptions().ask.Set(false);
  EXPECT_EQ(advances.size(), 1u);
  // Without the timer, OK advances as always.
  TimerRunsOutInTheQuestion plain([] {});
  ScopedUi plainScope{plain};
  GameOptions::TheGameOptions().ask.Set(true);
  frame->OnNext();
  GameOptions::TheGameOptions().ask.Set(false);
  EXPECT_EQ(advances.size(), 2u);
}

}  // namespace
