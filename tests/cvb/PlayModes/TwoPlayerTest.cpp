// Two copies of one battle, each with its own core, over a network session
// (in memory, and our TCP session on loopback): the host plays side A and a
// caller side B, each side's actions chosen by the computer opponent on its
// own computer. After every phase both battles are the same text. The draws
// of fire and melee come from one seed per case; seed 4 plays a move step
// that limbers a battery beside the path it reports.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Units/Forces/RandomDraws.h"
#include "addons/Clock.h"
#include "cvb/PeerSession/MemoryPeerSession.h"
#include "cvb/PeerSession/TcpPeerSession.h"
#include "tests/cvb/PlayModes/ComputerTurn.h"

namespace {

enum class Transport { Memory, Tcp };

struct Case {
  Transport transport;
  uint32_t seed;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << (c.transport == Transport::Memory ? "in memory" : "TCP") << ", seed " << c.seed;
}

constexpr char kTitle[] = "Morrow Keep";
constexpr uint32_t kSeedWithChangesBesidePath = 4;

class TwoPlayerTest : public ::testing::TestWithParam<Case> {
 protected:
  TwoPlayerTest() : host(LoadBundledBattle()), caller(LoadBundledBattle()) {
    // The draws of fire and melee: one seed, so every run plays one battle.
    clock.now.year = 2026;
    clock.now.month = 3;
    clock.now.day = 10;
    clock.weekOfYear = 10;
    SetRandomSeed(GetParam().seed, false);
    SetRandomSeed(GetParam().seed, true);
    std::unique_ptr<DirectPlayLink> hostSession = MakeSession(), callerSession = MakeSession();
    hostSession->SetPlayerName("Host");
    EXPECT_TRUE(hostSession->Host(kTitle));
    callerSession->SetPlayerName("Caller");
    std::string address = "127.0.0.1";
    if (auto* tcp = dynamic_cast<TcpPeerSession*>(hostSession.get())) address += ":" + std::to_string(tcp->ListenPort());
    EXPECT_TRUE(callerSession->EnumerateHosts(address) && callerSession->Connect());
    host.core.state.playMode = kPlayNetworkHost;
    host.core.state.onHostSide = true;
    table.Add(host, std::move(hostSession));
    host.core.StartSession("Host");
    caller.core.state.playMode = kPlayNetworkCaller;
    caller.core.state.onHostSide = false;
    caller.core.state.localSide = 1;
    table.Add(caller, std::move(callerSession));
    caller.core.StartSession("Caller");
    caller.core.SendHello("Caller");
    table.Pump();
    host.onRemoteAdvance = [this] { ComputerTurn::Advance(host); };
    caller.onRemoteAdvance = [this] { ComputerTurn::Advance(caller); };
  }
  ~TwoPlayerTest() override {
    for (auto& seat : table.seats) seat.session->Close();
  }

  std::unique_ptr<DirectPlayLink> MakeSession() {
    std::unique_ptr<DirectPlayLink> session;
    if (GetParam().transport == Transport::Memory) {
      session = std::make_unique<MemoryPeerSession>(memory, kTitle);
    } else {
      SessionSettings settings;
      settings.hostPort = 0;
      session = std::make_unique<TcpPeerSession>(kGameApplicationGuid, kTitle, settings);
    }
    session->Initialize();
    session->CreateDeviceAddress();
    return session;
  }

  HeadlessPlayer& Mover() { return host.game->side == host.core.state.localSide ? host : caller; }

  void ExpectSameBattle(const std::string& when) {
    const std::string a = SharedText(*host.game), b = SharedText(*caller.game);
    EXPECT_TRUE(a == b) << when << ": " << FirstDifference(a, b);
  }

  FixedClock clock;
  ScopedClock clockScope{clock};
  HeadlessPlayer host, caller;
  std::shared_ptr<MemorySessionNetwork> memory = MakeMemorySessionNetwork();
  SessionTable table;
};

TEST_P(TwoPlayerTest, TheCallerJoinsOnItsSideWithTheHostsBattle) {
  ExpectSameBattle("after joining");
  EXPECT_EQ(caller.core.state.localSide, 1);
  EXPECT_EQ(host.core.state.players[0].Count(), 1);
  EXPECT_EQ(host.core.state.players[1].Count(), 1);
  EXPECT_EQ(caller.core.state.players[0].first->value.id, 1u);
  EXPECT_EQ(caller.core.state.players[1].first->value.id, 2u);
  // Each side's Commander holds every organisation of the side, on both computers.
  EXPECT_GT(caller.core.state.players[0].first->value.organisations.Count(), 0);
  EXPECT_EQ(caller.core.state.players[1].first->value.organisations.Count(),
            host.core.state.players[1].first->value.organisations.Count());
  // The caller, alone on its side, commands it and gave the session key.
  EXPECT_EQ(std::string(host.core.state.sessionKey.c_str()), "key");
  for (const DispatchResult& result : table.results) EXPECT_EQ(result.outcome, DispatchResult::Applied) << result.why;
}

TEST_P(TwoPlayerTest, BothSidesPlayAndTheBattlesStayTheSame) {
  host.game->SetAutomatic(0, false);
  caller.game->SetAutomatic(1, false);
  ComputerActions done;
  for (int phase = 0; phase < 24 && !HasFailure(); ++phase) {
    const std::string when = "phase " + std::to_string(phase) + " (side " + std::to_string(host.game->side) +
                             ", phase " + std::to_string(host.game->phase) + ")";
    HeadlessPlayer& mover = Mover();
    ComputerTurn::PlayPhase(mover, done);
    table.Pump();
    ExpectSameBattle(when + " played");
    if (!ComputerTurn::AdvanceAsCommander(mover)) break;
    table.Pump();
    ExpectSameBattle(when + " advanced");
    if (done.moves > 0 && done.fires > 0 && done.melees > 0) break;
  }
  EXPECT_GT(done.moves, 0);
  EXPECT_GT(done.fires, 0);
  EXPECT_GT(done.melees, 0);
  EXPECT_GT(done.arrivals, 0);
  if (GetParam().seed == kSeedWithChangesBesidePath) {
    EXPECT_GT(done.besidePath, 0);
  }
  for (const DispatchResult& result : table.results) EXPECT_EQ(result.outcome, DispatchResult::Applied) << result.why;
  // A resync from the host gives the caller the host's battle whole.
  host.core.SendBattleState();
  table.Pump();
  ExpectSameBattle("after the resync");
  EXPECT_EQ(caller.core.state.localSide, 1);
}

TEST_P(TwoPlayerTest, AResyncFromTheCallerOfTheOtherSideLeavesEverybodyOnHisSide) {
  // Side B to move: its player may send the battle.
  host.game->side = caller.game->side = 1;
  caller.core.SendBattleState();
  table.Pump();
  for (const DispatchResult& result : table.results) EXPECT_EQ(result.outcome, DispatchResult::Applied) << result.why;
  ExpectSameBattle("after the caller's resync");
  EXPECT_EQ(host.core.state.localSide, 0);
  EXPECT_EQ(host.core.state.players[0].first->value.id, 1u);
  EXPECT_EQ(host.core.state.players[1].first->value.id, 2u);
  EXPECT_EQ(caller.core.state.localSide, 1);
}

INSTANTIATE_TEST_SUITE_P(Sessions, TwoPlayerTest,
                         ::testing::Values(Case{Transport::Memory, 17}, Case{Transport::Tcp, 17},
                                           Case{Transport::Memory, kSeedWithChangesBesidePath},
                                           Case{Transport::Tcp, kSeedWithChangesBesidePath},
                                           Case{Transport::Memory, 1}, Case{Transport::Memory, 9}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           const std::string transport = info.param.transport == Transport::Memory ? "InMemory" : "Tcp";
                           return transport + "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
