#pragma once
// The game frame in a network session with a player without a window over
// the in-memory session: the peer's session, its link and its core, pumped
// from the test.

#include <memory>
#include <string>

#include "../FrameFixture.h"
#include "DialogAnswer.h"
#include "cvb/PeerSession/MemoryPeerSession.h"
#include "tests/cvb/PlayModes/PlayFixture.h"

class SessionFrameTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (IsSkipped()) return;
    network = MakeMemorySessionNetwork();
  }
  void TearDown() override {
    if (peerSession) peerSession->Close();
    FrameTest::TearDown();
  }

  std::unique_ptr<MemoryPeerSession> MakeSession(const std::string& name) {
    auto session = std::make_unique<MemoryPeerSession>(network, "Morrow Keep");
    session->Initialize();
    session->CreateDeviceAddress();
    session->SetPlayerName(name);
    return session;
  }

  // A player without a window on `battle`, hosting or joining in `mode` on `side`.
  void Join(std::unique_ptr<Control> battle, int mode, int side, const std::string& name) {
    peer = std::make_unique<HeadlessPlayer>(std::move(battle));
    peerSession = MakeSession(name);
    if (mode == kPlayNetworkHost)
      ASSERT_TRUE(peerSession->Host("Morrow Keep"));
    else
      ASSERT_TRUE(peerSession->EnumerateHosts("") && peerSession->Connect());
    peerLink = std::make_unique<SessionLink>(*peerSession);
    peer->core.SetLink(peerLink.get());
    peer->core.state.playMode = mode;
    peer->core.state.localSide = side;
    if (mode == kPlayNetworkCaller) {
      peer->core.StartSession(name);
      peer->core.SendHello(name);
      PumpBoth();
    }
  }

  // The peer hosts `battle` on `hostSide`; the frame calls and joins the
  // other side. Alone there, the frame is its Commander and gives the key.
  void PeerHostsFrameCalls(std::unique_ptr<Control> battle, int hostSide) {
    Join(std::move(battle), kPlayNetworkHost, hostSide, "Host");
    peer->core.state.onHostSide = true;
    peer->core.StartSession("Host");
    auto callerSession = MakeSession("Caller");
    ASSERT_TRUE(callerSession->EnumerateHosts("") && callerSession->Connect());
    frame->playMode = kPlayNetworkCaller;
    frame->localSide = 1;
    frame->AdoptSession(std::move(callerSession));
    frame->Core().StartSession("Caller");
    frame->Core().SendHello("Caller");
    DialogAnswer keyDialog;
    PumpBoth();
  }

  // The headless peer takes its session's events as they come.
  void PumpPeer() {
    while (auto event = peerSession->PopEvent()) HandleSessionEvent(peer->core, *peerLink, *event);
  }

  void PumpBoth() {
    for (int n = 0; n < 5; ++n) {
      PumpFor(20);
      PumpPeer();
    }
    PumpFor(20);
  }

  std::shared_ptr<MemorySessionNetwork> network;
  std::unique_ptr<HeadlessPlayer> peer;
  std::unique_ptr<MemoryPeerSession> peerSession;
  std::unique_ptr<SessionLink> peerLink;
};
