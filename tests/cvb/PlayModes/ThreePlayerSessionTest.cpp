// A network game of three or four players with fog of war: whoever sends
// the whole battle (a caller's resync, a new host's after the old one left,
// the host to a late joiner), every computer keeps its side and hides only
// the other side's units from its own player; and whoever hosts after a
// hand-over keeps the session key.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>

#include "cvb/PeerSession/MemoryPeerSession.h"
#include "cvb/PlayModes/BtxFile.h"
#include "tests/cvb/PlayModes/PlayFixture.h"

namespace {

class ThreePlayerSessionTest : public ::testing::Test {
 protected:
  // Hugo hosts on side A with fog of war; Cara joins side B and commands it,
  // Tess joins Hugo's side.
  ThreePlayerSessionTest() : hugo(LoadBundledBattle()), cara(LoadBundledBattle()), tess(LoadBundledBattle()) {
    hugo.game->SetFogOfWar(0, false);
    hugo.game->SetFogOfWar(1, true);
    Seat(hugo, "Hugo", kPlayNetworkHost, true);
    hugo.core.StartSession("Hugo");
    Join(cara, "Cara", false);
    Join(tess, "Tess", true);
  }
  ~ThreePlayerSessionTest() override {
    for (auto& seat : table.seats) seat.session->Close();
  }

  void Seat(HeadlessPlayer& player, const std::string& name, int mode, bool hostSide) {
    auto session = std::make_unique<MemoryPeerSession>(network, "Morrow Keep");
    session->SetPlayerName(name);
    if (mode == kPlayNetworkHost) {
      EXPECT_TRUE(session->Host("Morrow Keep"));
    } else {
      EXPECT_TRUE(session->EnumerateHosts("127.0.0.1") && session->Connect());
    }
    player.core.state.playMode = mode;
    player.core.state.onHostSide = hostSide;
    player.core.state.localSide = hostSide ? 0 : 1;
    table.Add(player, std::move(session));
  }

  void Join(HeadlessPlayer& player, const std::string& name, bool hostSide) {
    Seat(player, name, kPlayNetworkCaller, hostSide);
    player.core.StartSession(name);
    player.core.SendHello(name);
    table.Pump();
  }

  // The player's side and fog: his own side's units shown, the other's hidden.
  static void ExpectOwnView(HeadlessPlayer& player, int side, const std::string& who) {
    EXPECT_EQ(player.core.state.localSide, side) << who;
    EXPECT_FALSE(player.game->HasFogOfWar(side)) << who << " loses sight of his own side";
    EXPECT_TRUE(player.game->HasFogOfWar(1 - side)) << who << " sees the enemy's hidden units";
  }

  void ExpectAllApplied() {
    for (const DispatchResult& result : table.results) EXPECT_EQ(result.outcome, DispatchResult::Applied) << result.why;
  }

  std::shared_ptr<MemorySessionNetwork> network = MakeMemorySessionNetwork();
  HeadlessPlayer hugo, cara, tess;
  SessionTable table;
};

TEST_F(ThreePlayerSessionTest, ACallersResyncLeavesEveryoneHisSideAndFog) {
  ExpectOwnView(hugo, 0, "Hugo after the joins");
  ExpectOwnView(cara, 1, "Cara after the joins");
  ExpectOwnView(tess, 0, "Tess after the joins");
  hugo.game->side = cara.game->side = tess.game->side = 1;
  cara.core.SendBattleState();
  table.Pump();
  ExpectAllApplied();
  ExpectOwnView(hugo, 0, "Hugo");
  ExpectOwnView(cara, 1, "Cara");
  ExpectOwnView(tess, 0, "Tess");

  // A player who joins later gets the host's battle as the host sees it.
  HeadlessPlayer otto(LoadBundledBattle());
  Join(otto, "Otto", false);
  ExpectAllApplied();
  ExpectOwnView(otto, 1, "Otto, the late joiner");
  ExpectOwnView(hugo, 0, "Hugo after Otto joined");
}

TEST_F(ThreePlayerSessionTest, TheNewHostsResyncAfterAHandOverLeavesEveryoneHisSideAndFog) {
  table.seats.front().session->Close();
  table.Pump();
  ASSERT_EQ(cara.core.state.playMode, kPlayNetworkHost);
  // The new host resyncs on her side's turn, then a late joiner comes.
  cara.game->side = tess.game->side = 1;
  cara.core.SendBattleState();
  table.Pump();
  ExpectAllApplied();
  ExpectOwnView(cara, 1, "Cara, the new host");
  ExpectOwnView(tess, 0, "Tess");

  HeadlessPlayer otto(LoadBundledBattle());
  Join(otto, "Otto", true);
  ExpectAllApplied();
  ExpectOwnView(otto, 1, "Otto, who joined the new host's side");
  tess.core.SendBattleState();
  table.Pump();
  ExpectOwnView(cara, 1, "Cara after Tess's resync");
  ExpectOwnView(otto, 1, "Otto after Tess's resync");
  ExpectOwnView(tess, 0, "Tess after her resync");
}

TEST_F(ThreePlayerSessionTest, EveryCommanderAndTheNewHostKeepTheSessionKey) {
  // Cara gave the key as her side's Commander; the others received it.
  for (HeadlessPlayer* player : {&hugo, &cara, &tess})
    EXPECT_EQ(std::string(player->core.state.sessionKey.c_str()), "key");
  table.seats.front().session->Close();
  table.Pump();
  ASSERT_EQ(cara.core.state.playMode, kPlayNetworkHost);
  HeadlessPlayer otto(LoadBundledBattle());
  Join(otto, "Otto", true);
  EXPECT_EQ(std::string(otto.core.state.sessionKey.c_str()), "key") << "a late joiner may host one day";

  // The new host's network save is scrambled and opens only with the key.
  std::ostringstream battle, saved;
  ASSERT_TRUE(cara.game->WriteBattle(battle));
  ASSERT_TRUE(WriteNetworkSave(saved, 1, battle.str(), cara.core.state.sessionKey.c_str()));
  EXPECT_EQ(saved.str().find(battle.str().substr(0, 40)), std::string::npos);
  for (const char* key : {"", "wrong"}) {
    std::istringstream in(saved.str());
    NetworkSave save;
    std::string error;
    EXPECT_FALSE(ReadNetworkSave(in, key, save, error)) << "opened with \"" << key << "\"";
  }
  std::istringstream in(saved.str());
  NetworkSave save;
  std::string error;
  EXPECT_TRUE(ReadNetworkSave(in, "key", save, error)) << error;
}

}  // namespace
