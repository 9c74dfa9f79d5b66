#pragma once
// The game frame in a network session with a player without a window over
// the in-memory session: the peer's session, its link and its core, pumped
// from the test.

#include <memory>
#include <string>

#include "../FrameFixture.h"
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
