/*
 * Runs several in-memory sessions inside one process and checks their roles, events and texts.
 * Sessions meet through a shared network object, and each test drains the queues between steps so
 * that the next count covers new events only. Nothing waits or polls: events must be queued by the
 * time the call that causes them returns.
 */
#include <gtest/gtest.h>

#include "SessionTestSupport.h"
#include "cvb/PeerSession/MemoryPeerSession.h"

namespace {

using Kind = SessionEventKind;

std::vector<SessionEvent> Drain(DirectPlayLink& session) {
  std::vector<SessionEvent> events;
  while (auto event = session.PopEvent()) events.push_back(std::move(*event));
  return events;
}

TEST(MemoryPeerSessionTest, APairKnowsEachOtherAndTextsCarryTheirSender) {
  auto [host, caller] = MemoryPeerSession::MakePair("Anna", "Bert");
  EXPECT_TRUE(host->IsHost());
  EXPECT_FALSE(caller->IsHost());
  EXPECT_EQ(caller->LocalPlayerId(), 2u);
  EXPECT_EQ(host->NameOf(2), "Bert");
  const auto joinedAtHost = Drain(*host);
  ASSERT_EQ(joinedAtHost.size(), 1u);
  EXPECT_EQ(joinedAtHost[0].kind, Kind::PlayerJoined);
  EXPECT_EQ(joinedAtHost[0].playerName, "Bert");
  ASSERT_EQ(Drain(*caller).size(), 1u);

  ASSERT_TRUE(caller->Send(0, "p"));
  ASSERT_TRUE(host->Send(2, "j2"));
  // The host is player 1, so this is addressed to its own sender and must fail.
  EXPECT_FALSE(host->Send(1, "to myself"));
  const auto atHost = Drain(*host);
  const auto atCaller = Drain(*caller);
  ASSERT_EQ(atHost.size(), 1u);
  EXPECT_EQ(atHost[0].text, "p");
  EXPECT_EQ(atHost[0].senderId, 2u);
  ASSERT_EQ(atCaller.size(), 1u);
  EXPECT_EQ(atCaller[0].text, "j2");
  EXPECT_EQ(atCaller[0].senderId, 1u);
}

TEST(MemoryPeerSessionTest, TheHostLeavingHandsTheSessionToTheEarliestJoiner) {
  auto network = MakeMemorySessionNetwork();
  std::vector<std::unique_ptr<MemoryPeerSession>> players;
  for (const char* name : {"Host", "First", "Second"}) {
    players.push_back(std::make_unique<MemoryPeerSession>(network));
    players.back()->SetPlayerName(name);
    // The first session has to host before the others can find it; the order of connecting then
    // decides who inherits.
    if (players.size() == 1) {
      ASSERT_TRUE(players.back()->Host(kTestTitle));
    } else {
      ASSERT_TRUE(players.back()->EnumerateHosts("anywhere"));
      ASSERT_TRUE(players.back()->Connect());
    }
  }
  // Clears the join events, leaving exactly the departure and the migration to be counted below.
  for (auto& player : players) Drain(*player);
  players[0]->Close();
  EXPECT_FALSE(players[0]->PopEvent());
  for (int i : {1, 2}) {
    const auto events = Drain(*players[i]);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::PlayerLeft);
    EXPECT_EQ(events[0].playerName, "Host");
    EXPECT_EQ(events[1].kind, Kind::HostMigrated);
    // Both remaining players hear of the migration, but only First becomes host.
    EXPECT_EQ(players[i]->IsHost(), i == 1);
  }
  // A second session cannot be hosted on the same network while one runs.
  MemoryPeerSession another(network);
  // The original host has closed, yet the session lives on under First, so the network is still
  // taken.
  another.SetPlayerName("Another");
  EXPECT_FALSE(another.Host(kTestTitle));
}

}  // namespace
