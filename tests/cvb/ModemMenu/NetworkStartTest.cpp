// The game started as a network host from its command line: it hosts
// through the player dialog and opens the chosen scenario once the other
// side's Commander has given the session key; without a session the
// scenario opens in normal play.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "../MainWindow/GameWindowFixture.h"
#include "cvb/Dialogs/PlayModeDialogs.h"
#include "cvb/PeerSession/TcpPeerSession.h"
#include "tests/cvb/PlayModes/PlayFixture.h"

namespace {

class NetworkStartTest : public GameWindowTest {
 protected:
  void Configure() override {
    requestedMode = kPlayNetworkHost;
    startFile = "MorrowKeep.scn";
    store.SetInt(ModemMenu::kNetworkSection, ModemMenu::kHostPortSetting, 0);
  }

  // The answer of the player dialog at start-up.
  virtual int AnswerPlayerDialog(wxDialog* dialog) {
    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(PlayerDialog::kNameField))->ChangeValue("Gustav");
    return wxID_OK;
  }

  AnswerDialog player{"Player Dialog", [this](wxDialog* dialog) { return AnswerPlayerDialog(dialog); }};
  AnswerDialog newScenario{"New Scenario Dialog", [](wxDialog*) { return wxID_OK; }};
  AnswerDialog normalScenario{"A/I Selection Dialog", [](wxDialog*) { return wxID_OK; }};
};

TEST_F(NetworkStartTest, TheHostOpensTheChosenScenarioWhenTheKeyArrivesAndSendsIt) {
  ASSERT_EQ(player.shown, 1);
  ASSERT_EQ(frame->playMode, kPlayNetworkHost);
  EXPECT_TRUE(frame->waitingForKey);
  auto* hostSession = dynamic_cast<TcpPeerSession*>(frame->Session());
  ASSERT_NE(hostSession, nullptr);

  // A caller without a window joins the other side; as its Commander it gives the key.
  HeadlessPlayer caller(Control::Create());
  SessionSettings quick;
  quick.heartbeatIntervalMs = 100;
  auto session = std::make_unique<TcpPeerSession>(kGameApplicationGuid, TitleName(), quick);
  SessionLink link(*session);
  caller.core.SetLink(&link);
  caller.core.state.playMode = kPlayNetworkCaller;
  caller.core.state.localSide = 1;
  caller.sessionKey = "Breitenfeld";
  ASSERT_TRUE(session->Initialize() && session->CreateDeviceAddress() && session->SetPlayerName("Johann"));
  ASSERT_TRUE(session->EnumerateHosts("127.0.0.1:" + std::to_string(hostSession->ListenPort())) && session->Connect());
  caller.core.StartSession("Johann");
  caller.core.SendHello("Johann");

  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end && (frame->waitingForKey || SharedText(*caller.game) != SharedText(Game()))) {
    PumpFor(20);
    while (std::optional<SessionEvent> event = session->PopEvent()) HandleSessionEvent(caller.core, link, *event);
  }
  EXPECT_FALSE(frame->waitingForKey);
  EXPECT_EQ(frame->Core().state.sessionKey, CharString("Breitenfeld"));
  EXPECT_EQ(newScenario.shown, 1);
  const std::string sent = SharedText(Game()), received = SharedText(*caller.game);
  EXPECT_TRUE(sent == received) << FirstDifference(sent, received);
  EXPECT_EQ(caller.core.state.localSide, 1);
  session->Close();
}

class CancelledNetworkStartTest : public NetworkStartTest {
 protected:
  int AnswerPlayerDialog(wxDialog*) override { return wxID_CANCEL; }
};

TEST_F(CancelledNetworkStartTest, WithoutASessionTheChosenScenarioOpensInNormalPlay) {
  ASSERT_EQ(player.shown, 1);
  EXPECT_EQ(frame->playMode, kPlayNormal);
  EXPECT_EQ(frame->Session(), nullptr);
  EXPECT_FALSE(frame->waitingForKey);
  EXPECT_EQ(normalScenario.shown, 1);
  EXPECT_TRUE(frame->IsLocalControl());
}

}  // namespace
