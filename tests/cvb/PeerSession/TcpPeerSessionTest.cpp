#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "SessionTestSupport.h"
#include "addons/Logging.h"

namespace {

using Kind = SessionEventKind;

class TcpPeerSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logPath = ::testing::TempDir() + std::to_string(getpid()) + "-session-engine.log";
    std::remove(logPath.c_str());
    SetLogFilePath(LogDestination::EngineLog, logPath);
  }
  void TearDown() override { ClearLogFilePaths(); }

  // The lines of the engine log that report a dropped or refused frame.
  std::vector<std::string> LogLines() const {
    std::ifstream in(logPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (line.find("Network session:") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  // A host and callers joined in order, every join seen by everyone.
  std::vector<std::unique_ptr<TestPlayer>> Session(int callers, SessionSettings settings = QuickSettings()) {
    std::vector<std::unique_ptr<TestPlayer>> players;
    players.push_back(HostPlayer("Host", settings));
    for (int i = 1; i <= callers; ++i) {
      players.push_back(MakePlayer("Caller " + std::to_string(i), settings));
      EXPECT_TRUE(Join(*players.back(), Port(players)));
    }
    for (auto& player : players) EXPECT_TRUE(player->log.WaitFor(Kind::PlayerJoined, callers));
    return players;
  }
  static uint16_t Port(const std::vector<std::unique_ptr<TestPlayer>>& players) {
    return players.front()->session->ListenPort();
  }

  std::string logPath;
};

TEST_F(TcpPeerSessionTest, PlayersAreNumberedInJoinOrderAndEveryoneKnowsTheirNames) {
  auto players = Session(2);
  const std::vector<SessionPlayer> expected = {{1, "Host"}, {2, "Caller 1"}, {3, "Caller 2"}};
  for (std::size_t i = 0; i < players.size(); ++i) {
    DirectPlayLink& session = *players[i]->session;
    EXPECT_EQ(session.LocalPlayerId(), i + 1);
    EXPECT_EQ(session.IsHost(), i == 0);
    ASSERT_EQ(session.Players().size(), 3u);
    for (std::size_t j = 0; j < expected.size(); ++j) {
      EXPECT_EQ(session.Players()[j].id, expected[j].id);
      EXPECT_EQ(session.Players()[j].name, expected[j].name);
    }
    // Every other player was reported as joined, never the local one.
    std::vector<uint32_t> joined;
    for (const SessionEvent& event : players[i]->log.Of(Kind::PlayerJoined)) {
      EXPECT_EQ(event.playerName, session.NameOf(event.playerId));
      joined.push_back(event.playerId);
    }
    EXPECT_EQ(std::count(joined.begin(), joined.end(), i + 1), 0);
  }
}

TEST_F(TcpPeerSessionTest, ATextToAllReachesEveryOtherPlayerWithItsSenderAndNeverComesBack) {
  auto players = Session(2);
  ASSERT_TRUE(players[1]->session->Send(0, "c01from the first caller"));
  for (int receiver : {0, 2}) {
    ASSERT_TRUE(players[receiver]->log.WaitFor(Kind::ReceivedText));
    const SessionEvent first = players[receiver]->log.Of(Kind::ReceivedText).front();
    EXPECT_EQ(first.text, "c01from the first caller");
    EXPECT_EQ(first.senderId, 2u);
  }
  ASSERT_TRUE(players[0]->session->Send(0, "p"));
  ASSERT_TRUE(players[2]->log.WaitFor(Kind::ReceivedText, 2));
  EXPECT_EQ(players[2]->log.Of(Kind::ReceivedText)[1].senderId, 1u);
  ASSERT_TRUE(players[1]->log.WaitFor(Kind::ReceivedText));
  // Nothing more arrives: neither text came back to its sender.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (auto& player : players) player->log.Poll();
  EXPECT_EQ(players[0]->log.Texts(), std::vector<std::string>{"c01from the first caller"});
  EXPECT_EQ(players[1]->log.Texts(), std::vector<std::string>{"p"});
}

// Two callers send at once; the host relays in arrival order, so a third
// caller sees exactly the host's order, and each sender's texts in order.
TEST_F(TcpPeerSessionTest, AThousandMessagesArriveInOneOrderForEveryone) {
  auto players = Session(3);
  std::thread second([&] {
    for (int i = 0; i < 500; ++i) players[2]->session->Send(0, "n" + std::to_string(i));
  });
  for (int i = 0; i < 1000; ++i) players[1]->session->Send(0, "m" + std::to_string(i));
  second.join();
  ASSERT_TRUE(players[0]->log.WaitFor(Kind::ReceivedText, 1500));
  ASSERT_TRUE(players[3]->log.WaitFor(Kind::ReceivedText, 1500));
  const auto atHost = players[0]->log.Of(Kind::ReceivedText);
  const auto atThird = players[3]->log.Of(Kind::ReceivedText);
  std::map<uint32_t, int> next;
  for (std::size_t i = 0; i < atHost.size(); ++i) {
    ASSERT_EQ(atThird[i].text, atHost[i].text) << i;
    ASSERT_EQ(atThird[i].senderId, atHost[i].senderId) << i;
    const std::string prefix = atHost[i].senderId == 2 ? "m" : "n";
    ASSERT_EQ(atHost[i].text, prefix + std::to_string(next[atHost[i].senderId]++)) << i;
  }
  EXPECT_EQ(next[2], 1000);
  EXPECT_EQ(next[3], 500);
}

TEST_F(TcpPeerSessionTest, ATextToOnePlayerReachesOnlyThatPlayer) {
  auto players = Session(2);
  struct Case {
    int from;
    uint32_t to;
    std::string text;
  };
  const std::vector<Case> cases = {{1, 3, "caller to caller"}, {0, 2, "host to caller"}, {2, 1, "caller to host"}};
  for (const Case& sent : cases) ASSERT_TRUE(players[sent.from]->session->Send(sent.to, sent.text)) << sent.text;
  for (const Case& sent : cases) {
    EventLog& log = players[sent.to - 1]->log;
    ASSERT_TRUE(log.WaitUntil([&] {
      auto texts = log.Texts();
      return std::find(texts.begin(), texts.end(), sent.text) != texts.end();
    })) << sent.text;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (std::size_t i = 0; i < players.size(); ++i) {
    players[i]->log.Poll();
    ASSERT_EQ(players[i]->log.Texts().size(), 1u) << i;
    const SessionEvent event = players[i]->log.Of(Kind::ReceivedText)[0];
    for (const Case& sent : cases) {
      if (sent.text == event.text) {
        EXPECT_EQ(event.senderId, static_cast<uint32_t>(sent.from + 1));
      }
    }
  }
  // Sending to oneself or to nobody known fails at once.
  EXPECT_FALSE(players[1]->session->Send(2, "x"));
  EXPECT_FALSE(players[1]->session->Send(9, "x"));
  EXPECT_FALSE(players[1]->session->Send(0, std::string(kFrameCap, 'x')));
  EXPECT_FALSE(players[1]->session->Send(0, std::string("a\0b", 3)));
}

TEST_F(TcpPeerSessionTest, HandshakesOfAnotherGameVersionOrTitleAreRefused) {
  auto host = HostPlayer();
  const uint16_t port = host->session->ListenPort();
  struct Case {
    std::string what, guid, title;
  };
  for (const Case& bad : {Case{"application", "{00000000-0000-0000-0000-000000000000}", kTestTitle},
                          Case{"title", kGameApplicationGuid, "Another Title"}}) {
    auto caller = MakePlayer("Caller", QuickSettings(), bad.title, bad.guid);
    EXPECT_FALSE(Join(*caller, port)) << bad.what;
  }
  struct RawCase {
    std::string reason;
    std::vector<std::string> hello;
  };
  const std::vector<RawCase> raw = {
      {"version", {"hello", "99", kGameApplicationGuid, kTestTitle, "Caller", "0", "0", "-"}},
      {"bad handshake", {"hello", "1", kGameApplicationGuid, kTestTitle, "Caller"}},
      {"name", {"hello", "1", kGameApplicationGuid, kTestTitle, std::string(80, 'n'), "0", "0", "-"}},
      {"unknown player", {"hello", "1", kGameApplicationGuid, kTestTitle, "Caller", "0", "7", "-"}},
      {"unknown player", {"hello", "1", kGameApplicationGuid, kTestTitle, "Caller", "0", "1", "-"}},
  };
  for (const RawCase& bad : raw) {
    RawPeer peer(port);
    peer.SendControl(bad.hello);
    EXPECT_EQ(peer.ReadControl("refuse"), "refuse\n" + bad.reason);
  }
  // A caller does not take players while its host is there.
  auto caller = MakePlayer("Caller");
  ASSERT_TRUE(Join(*caller, port));
  RawPeer misdirected(caller->session->ListenPort());
  misdirected.Hello("Caller 2");
  EXPECT_EQ(misdirected.ReadControl("refuse"), "refuse\nnot the host");
  ASSERT_TRUE(host->log.WaitFor(Kind::PlayerJoined));
  // A player that speaks before its handshake is not heard.
  RawPeer early(port);
  early.SendCommand("p");
  early.Hello("Late");
  EXPECT_NE(early.ReadControl("welcome"), "");
  ASSERT_TRUE(host->log.WaitFor(Kind::PlayerJoined, 2));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  host->log.Poll();
  EXPECT_EQ(host->log.Count(Kind::ReceivedText), 0u);
  EXPECT_EQ(host->session->Players().size(), 3u);
}

TEST_F(TcpPeerSessionTest, ACallerThatClosesIsReportedAsLeftToEveryone) {
  auto players = Session(2);
  players[1]->session->Close();
  for (int i : {0, 2}) {
    ASSERT_TRUE(players[i]->log.WaitFor(Kind::PlayerLeft)) << i;
    const SessionEvent left = players[i]->log.Of(Kind::PlayerLeft)[0];
    EXPECT_EQ(left.playerId, 2u);
    EXPECT_EQ(left.playerName, "Caller 1");
    EXPECT_EQ(players[i]->session->Players().size(), 2u);
  }
  EXPECT_FALSE(players[1]->session->PopEvent());
  EXPECT_TRUE(players[0]->session->Send(0, "still playing"));
  ASSERT_TRUE(players[2]->log.WaitFor(Kind::ReceivedText));
}

// A peer whose link drops and one that goes silent are cut off as left;
// play goes on for the others.
TEST_F(TcpPeerSessionTest, KilledAndSilentPeersAreCutOffAsLeft) {
  auto host = HostPlayer();
  const uint16_t port = host->session->ListenPort();
  RawPeer killed(port), silent(port);
  killed.Hello("Killed");
  silent.Hello("Silent");
  for (RawPeer* peer : {&killed, &silent}) ASSERT_NE(peer->ReadControl("welcome"), "");
  ASSERT_TRUE(host->log.WaitFor(Kind::PlayerJoined, 2));
  const auto start = std::chrono::steady_clock::now();
  killed.Close();
  ASSERT_TRUE(host->log.WaitFor(Kind::PlayerLeft));
  EXPECT_EQ(host->log.Of(Kind::PlayerLeft)[0].playerName, "Killed");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(QuickSettings().heartbeatTimeoutMs / 2));
  ASSERT_TRUE(host->log.WaitFor(Kind::PlayerLeft, 2));
  EXPECT_EQ(host->log.Of(Kind::PlayerLeft)[1].playerName, "Silent");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(QuickSettings().heartbeatTimeoutMs / 2));
  EXPECT_EQ(host->session->Players().size(), 1u);
}

// A peer that keeps its heartbeat going but reads nothing is cut off, either
// when too much waits for it or when its link has taken nothing for the
// time-out.
TEST_F(TcpPeerSessionTest, APeerThatStopsReadingIsCutOffAsLeft) {
  for (std::size_t limit : {std::size_t{1} << 20, std::size_t{256} << 20}) {
    SCOPED_TRACE(limit);
    SessionSettings settings = QuickSettings();
    settings.sendQueueLimitBytes = limit;
    auto host = HostPlayer("Host", settings);
    RawPeer stalled(host->session->ListenPort());
    stalled.Hello("Stalled");
    ASSERT_NE(stalled.ReadControl("welcome"), "");
    std::atomic<bool> beating{true};
    std::thread heart([&] {
      while (beating && stalled.SendControl({"ping"})) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    const std::string battle(200 * 1024, 's');
    for (int i = 0; i < 40; ++i) host->session->Send(0, battle);
    const bool left = host->log.WaitFor(Kind::PlayerLeft);
    beating = false;
    heart.join();
    ASSERT_TRUE(left);
    EXPECT_EQ(host->log.Of(Kind::PlayerLeft)[0].playerName, "Stalled");
  }
}

// Broken frames are dropped with one log line each, and the link goes on.
TEST_F(TcpPeerSessionTest, OversizedUnterminatedAndForgedFramesAreDroppedAndLogged) {
  auto host = HostPlayer();
  auto listener = MakePlayer("Listener");
  ASSERT_TRUE(Join(*listener, host->session->ListenPort()));
  RawPeer peer(host->session->ListenPort());
  peer.Hello("Peer");
  ASSERT_NE(peer.ReadControl("welcome"), "");
  ASSERT_TRUE(host->log.WaitFor(Kind::PlayerJoined, 2));
  const std::size_t before = LogLines().size();
  std::string oversized(4, '\0');
  const uint32_t length = static_cast<uint32_t>(kFrameCap + 1);
  for (int i = 0; i < 4; ++i) oversized[i] = static_cast<char>((length >> (24 - 8 * i)) & 0xFF);
  peer.SendBytes(oversized + std::string(kFrameCap + 1, 'x'));
  peer.SendBytes(std::string("\0\0\0\3abc", 7));       // no NUL at its end
  peer.SendBytes(std::string("\0\0\0\4a\0b\0", 8));    // a NUL inside
  peer.SendControl({"from", "1"});                      // a caller speaking for the host
  peer.SendCommand("after");
  ASSERT_TRUE(host->log.WaitFor(Kind::ReceivedText));
  ASSERT_TRUE(listener->log.WaitFor(Kind::ReceivedText));
  EXPECT_EQ(host->log.Texts(), std::vector<std::string>{"after"});
  EXPECT_EQ(host->log.Of(Kind::ReceivedText)[0].senderId, 3u);
  EXPECT_EQ(listener->log.Of(Kind::ReceivedText)[0].senderId, 3u);
  EXPECT_EQ(LogLines().size() - before, 4u);
}

// A full event queue stops reading the link until the owner takes events
// out; nothing is lost and the order holds.
TEST_F(TcpPeerSessionTest, AFullEventQueueHoldsTheLinkBackWithoutLosingTexts) {
  SessionSettings settings = QuickSettings();
  settings.eventQueueLimit = 8;
  auto host = HostPlayer("Host", settings);
  auto caller = MakePlayer("Caller");
  ASSERT_TRUE(Join(*caller, host->session->ListenPort()));
  for (int i = 0; i < 200; ++i) caller->session->Send(0, "m" + std::to_string(i));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_LE(host->session->PendingEvents(), settings.eventQueueLimit);
  // Longer than the silence time-out: a link we hold back ourselves is not cut.
  std::this_thread::sleep_for(std::chrono::milliseconds(settings.heartbeatTimeoutMs));
  ASSERT_TRUE(host->log.WaitFor(Kind::ReceivedText, 200));
  const std::vector<std::string> texts = host->log.Texts();
  for (int i = 0; i < 200; ++i) ASSERT_EQ(texts[i], "m" + std::to_string(i));
  EXPECT_EQ(host->log.Count(Kind::PlayerLeft), 0u);
}

// The host goes: the earliest joiner takes over, the other caller comes back
// to it, and play goes on, new players included.
TEST_F(TcpPeerSessionTest, WhenTheHostGoesTheEarliestJoinerTakesOver) {
  auto players = Session(2);
  players[0]->session->Close();
  // The new host speaks at once, whether or not the other caller is back yet.
  ASSERT_TRUE(players[1]->log.WaitFor(Kind::HostMigrated));
  ASSERT_TRUE(players[1]->session->Send(0, "first words"));
  for (int i : {1, 2}) {
    ASSERT_TRUE(players[i]->log.WaitFor(Kind::HostMigrated)) << i;
    EventLog& log = players[i]->log;
    ASSERT_EQ(log.Count(Kind::PlayerLeft), 1u);
    EXPECT_EQ(log.Of(Kind::PlayerLeft)[0].playerId, 1u);
    EXPECT_EQ(players[i]->session->IsHost(), i == 1);
  }
  ASSERT_TRUE(players[2]->session->Send(0, "to the new host"));
  ASSERT_TRUE(players[1]->log.WaitFor(Kind::ReceivedText));
  EXPECT_EQ(players[1]->log.Of(Kind::ReceivedText)[0].senderId, 3u);
  ASSERT_TRUE(players[1]->session->Send(3, "from the new host"));
  ASSERT_TRUE(players[2]->log.WaitFor(Kind::ReceivedText, 2));
  EXPECT_EQ(players[2]->log.Texts(), (std::vector<std::string>{"first words", "from the new host"}));
  EXPECT_EQ(players[2]->log.Of(Kind::ReceivedText)[0].senderId, 2u);

  auto late = MakePlayer("Late");
  ASSERT_TRUE(Join(*late, players[1]->session->ListenPort()));
  EXPECT_EQ(late->session->LocalPlayerId(), 4u);
  ASSERT_TRUE(players[2]->log.WaitFor(Kind::PlayerJoined, 3));
  EXPECT_EQ(players[2]->session->NameOf(4), "Late");
  EXPECT_EQ(players[2]->log.Count(Kind::PlayerLeft), 1u);
}

// A caller that never comes back to the new host (here one that cannot take
// the session over itself) is reported as left once the grace time is over.
TEST_F(TcpPeerSessionTest, APlayerThatNeverComesBackAfterAMigrationHasLeft) {
  auto players = Session(1);
  RawPeer ghost(Port(players));
  ghost.Hello("Ghost");
  ASSERT_NE(ghost.ReadControl("welcome"), "");
  ASSERT_TRUE(players[1]->log.WaitFor(Kind::PlayerJoined, 2));
  const auto start = std::chrono::steady_clock::now();
  players[0]->session->Close();
  ASSERT_TRUE(players[1]->log.WaitFor(Kind::HostMigrated));
  EXPECT_TRUE(players[1]->session->IsHost());
  EXPECT_EQ(players[1]->session->Players().size(), 2u);
  // Nobody else can take the missing player's place without its token.
  RawPeer impostor(players[1]->session->ListenPort());
  impostor.SendControl({"hello", "1", kGameApplicationGuid, kTestTitle, "Ghost", "0", "3", "0123456789abcdef"});
  EXPECT_EQ(impostor.ReadControl("refuse"), "refuse\nunknown player");
  ASSERT_TRUE(players[1]->log.WaitFor(Kind::PlayerLeft, 2));
  EXPECT_EQ(players[1]->log.Of(Kind::PlayerLeft)[1].playerName, "Ghost");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(QuickSettings().heartbeatTimeoutMs / 2));
  EXPECT_EQ(players[1]->session->Players().size(), 1u);
}

// Closing while texts stream in stops the events at once; nothing comes
// out afterwards and the wake-up is never called again.
TEST_F(TcpPeerSessionTest, CloseInTheMiddleOfAStreamStopsEverything) {
  auto host = HostPlayer();
  auto caller = MakePlayer("Caller");
  std::atomic<int> wakeups{0};
  std::atomic<bool> closed{false};
  std::atomic<bool> wokenAfterClose{false};
  host->session->SetWakeup([&] {
    ++wakeups;
    if (closed) wokenAfterClose = true;
  });
  ASSERT_TRUE(Join(*caller, host->session->ListenPort()));
  std::atomic<bool> streaming{true};
  std::thread sender([&] {
    for (int i = 0; streaming && i < 100000; ++i) caller->session->Send(0, "x" + std::to_string(i));
  });
  ASSERT_TRUE(host->log.WaitUntil([&] { return host->log.Count(Kind::ReceivedText) > 100; }));
  host->session->Close();
  closed = true;
  EXPECT_FALSE(host->session->PopEvent());
  EXPECT_EQ(host->session->PendingEvents(), 0u);
  host->session->FreeQueues();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(wokenAfterClose);
  EXPECT_FALSE(host->session->Send(0, "after close"));
  streaming = false;
  sender.join();
  caller->session->Close();
  host->session->Close();  // a second Close does nothing
}

TEST_F(TcpPeerSessionTest, AddressesAreReadAsHostAndOptionalPort) {
  auto host = HostPlayer();
  const std::string port = std::to_string(host->session->ListenPort());
  for (const std::string& address : {"127.0.0.1:" + port, "localhost:" + port, "[127.0.0.1]:" + port, " 127.0.0.1:" + port + " "}) {
    auto caller = MakePlayer("Caller");
    EXPECT_TRUE(caller->session->EnumerateHosts(address)) << address;
    EXPECT_TRUE(caller->session->Connect()) << address;
  }
  for (const char* bad : {"", " ", ":2302", "host:", "host:0", "host:70000", "host:12ab", "[::1", "[::1]2302", "[::1]:"}) {
    auto caller = MakePlayer("Caller");
    EXPECT_FALSE(caller->session->EnumerateHosts(bad)) << bad;
  }
  // Nobody hosts on this port: the join fails and can be tried again.
  auto nobody = MakePlayer("Caller");
  host->session->Close();
  EXPECT_TRUE(nobody->session->EnumerateHosts("127.0.0.1:" + port));
  EXPECT_FALSE(nobody->session->Connect());
}

// The process's resident memory, in bytes.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// A four-byte frame header announcing `length` bytes.
std::string Header(uint32_t length) {
  std::string header(4, '\0');
  for (int i = 0; i < 4; ++i) header[i] = static_cast<char>((length >> (24 - 8 * i)) & 0xFF);
  return header;
}

// Strangers flooding a host on loopback, each case bounded in count and
// time: the host's memory stays under a bound, the limit that bites says so
// in the log, and a caller still joins within a second (from the flood's own
// address, so after a flood of hellos it may be told "busy" and try again, as
// a player would).
TEST_F(TcpPeerSessionTest, AFloodOfStrangersIsBoundedAndACallerStillJoins) {
  constexpr std::size_t kHostMemoryBound = 48u << 20;
  constexpr auto kJoinBound = std::chrono::seconds(1);
  using Strangers = std::vector<std::unique_ptr<RawPeer>>;
  struct Case {
    std::string what;
    std::string logged;
    std::function<void(uint16_t, Strangers&)> flood;
  };
  const std::string justUnderTheCap(1u << 20, 'x');
  const std::vector<Case> cases = {
      {"oversized data before a hello", "too many bytes before a hello",
       [&](uint16_t port, Strangers& strangers) {
         for (int i = 0; i < 100; ++i) {
           strangers.push_back(std::make_unique<RawPeer>(port));
           // Two writes: the test itself holds one copy of the data, whatever the count.
           strangers.back()->SendBytes(Header(static_cast<uint32_t>(kFrameCap - 1)));
           strangers.back()->SendBytes(justUnderTheCap);
         }
       }},
      {"500 connections that say nothing", "too many connections without a hello",
       [](uint16_t port, Strangers& strangers) {
         for (int i = 0; i < 500; ++i) strangers.push_back(std::make_unique<RawPeer>(port));
       }},
      {"500 hellos", "too many new players from one address",
       [](uint16_t port, Strangers& strangers) {
         for (int i = 0; i < 500; ++i) {
           strangers.push_back(std::make_unique<RawPeer>(port));
           strangers.back()->Hello("Stranger " + std::to_string(i));
         }
       }},
      {"slow half frames", "too many connections without a hello",
       [](uint16_t port, Strangers& strangers) {
         for (int i = 0; i < 100; ++i) {
           strangers.push_back(std::make_unique<RawPeer>(port));
           strangers.back()->SendBytes(Header(1000) + "hel");
         }
         for (int round = 0; round < 5; ++round) {
           for (auto& stranger : strangers) stranger->SendBytes("l");
           std::this_thread::sleep_for(std::chrono::milliseconds(20));
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t linesBefore = LogLines().size();
    auto host = HostPlayer();
    ASSERT_NE(host, nullptr);
    const uint16_t port = host->session->ListenPort();
    const std::size_t memoryBefore = ResidentBytes();
    const auto started = std::chrono::steady_clock::now();
    Strangers strangers;
    c.flood(port, strangers);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::size_t memoryAfter = ResidentBytes();
    EXPECT_LT(memoryAfter > memoryBefore ? memoryAfter - memoryBefore : 0, kHostMemoryBound);

    const auto asked = std::chrono::steady_clock::now();
    bool joined = false;
    while (!joined && std::chrono::steady_clock::now() - asked < kJoinBound) {
      auto caller = MakePlayer("Caller");
      joined = Join(*caller, port);
      if (joined) {
        EXPECT_TRUE(host->log.WaitFor(Kind::PlayerJoined));
        EXPECT_LT(std::chrono::steady_clock::now() - asked, kJoinBound);
        caller->session->Close();
      }
    }
    EXPECT_TRUE(joined) << "a caller joins within a second";
    // The host, the caller, and the strangers the hello rate let in meanwhile.
    const auto refills = (std::chrono::steady_clock::now() - started) / kHelloRefill;
    EXPECT_LE(host->session->Players().size(), static_cast<std::size_t>(kHelloBurstPerAddress + refills + 2));
    const std::vector<std::string> lines = LogLines();
    EXPECT_TRUE(std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end(),
                            [&](const std::string& line) { return line.find(c.logged) != std::string::npos; }))
        << "the log names the limit: " << c.logged;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    strangers.clear();
    host->session->Close();
  }
}

// Past the most players a session holds, a hello is refused as full.
TEST_F(TcpPeerSessionTest, ASessionTakesNoMorePlayersThanItsListsShow) {
  SessionSettings settings = QuickSettings();
  settings.helloBurstPerAddress = 1000;
  auto host = HostPlayer("Host", settings);
  const uint16_t port = host->session->ListenPort();
  std::vector<std::unique_ptr<RawPeer>> peers;
  for (std::size_t i = 1; i < kMaxSessionPlayers; ++i) {
    peers.push_back(std::make_unique<RawPeer>(port));
    peers.back()->Hello("Player " + std::to_string(i));
    ASSERT_NE(peers.back()->ReadControl("welcome"), "");
  }
  RawPeer oneTooMany(port);
  oneTooMany.Hello("One too many");
  EXPECT_EQ(oneTooMany.ReadControl("refuse"), "refuse\nsession full");
  EXPECT_EQ(host->session->Players().size(), kMaxSessionPlayers);
}

}  // namespace
