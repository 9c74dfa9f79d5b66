#pragma once
// The network session the play modes run on, as the Modes layer sees it: host
// a session or join one by address, send command texts to every other player
// or to one, and take the session's events (a text received, a player joined
// or left, the host migrated) in one ordered queue.
//
// Two implementations share this interface: TcpPeerSession (our own peer
// session over TCP, one io thread) and MemoryPeerSession (players linked in
// memory, for tests of the play-modes core). Events are produced on the
// session's own thread and handed to the owner on its thread: the session
// calls the owner's wake-up (the window posts a call to its handler with
// CallAfter; tests poll instead), and the owner takes the events out with
// PopEvent, oldest first, each with its data by value.
//
// Every failing operation prints one line to standard output and answers
// false; the window shows its own message.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The game's application identifier: a caller of another program is refused.
inline constexpr const char* kGameApplicationGuid = "{92DCB6BE-BB63-11DB-96F1-005056C00008}";
// The handshake's version of our own session protocol.
inline constexpr int kSessionProtocolVersion = 1;
// The port a host listens on when the address names none.
inline constexpr uint16_t kDefaultSessionPort = 2302;

// The events of a session; the values are those of the window messages the
// Modes layer has always handled.
enum class SessionEventKind : int {
  ReceivedText = 0x400,  // text, senderId
  PlayerJoined = 0x401,  // playerName, playerId
  HostMigrated = 0x402,  // IsHost() tells whether this computer is the host now
  PlayerLeft = 0x403,    // playerName, playerId
};

struct SessionEvent {
  SessionEventKind kind = SessionEventKind::ReceivedText;
  std::string text;        // the command text, without its NUL
  uint32_t senderId = 0;   // who sent the text, as the session's host saw it
  std::string playerName;  // the player who joined or left
  uint32_t playerId = 0;
};

// One player of the session, as the roster holds it.
struct SessionPlayer {
  uint32_t id = 0;
  std::string name;
};

// What a host spends on strangers, at most. Past each limit the host writes
// a log line and drops the connection (the oldest one still waiting, for the
// pending limit) or refuses the hello.
// A hello is a few hundred bytes; more before it is not a caller of ours.
inline constexpr std::size_t kMaxBytesBeforeHello = 4 << 10;
// Connections accepted that have not said hello yet.
inline constexpr std::size_t kMaxPendingConnections = 32;
// Players in a session, the host included: the Multi-Player window lists 16
// numbered players a side.
inline constexpr std::size_t kMaxSessionPlayers = 32;
// New players from one address: a burst of this many, then one per refill.
inline constexpr int kHelloBurstPerAddress = 8;
inline constexpr std::chrono::milliseconds kHelloRefill{125};

// What a session is allowed to do; the defaults are the game's, tests
// shorten the times.
struct SessionSettings {
  uint16_t hostPort = kDefaultSessionPort;  // 0: any free port (tests)
  int heartbeatIntervalMs = 1000;  // a quiet link sends a heartbeat this often
  int heartbeatTimeoutMs = 15000;  // a link silent (or not reading) this long is cut off
  std::size_t eventQueueLimit = 4096;         // a full queue stops reading the link
  std::size_t sendQueueLimitBytes = 64 << 20;  // a peer this far behind is cut off
  std::size_t maxPlayers = kMaxSessionPlayers;
  int helloBurstPerAddress = kHelloBurstPerAddress;
};

class DirectPlayLink {
 public:
  using Wakeup = std::function<void()>;

  // The application identifier the handshake checks; the game passes
  // kGameApplicationGuid. The title is the game's: a host names its session
  // after it, a caller of another title is refused.
  DirectPlayLink(std::string applicationGuid, std::string title);
  virtual ~DirectPlayLink() = default;
  DirectPlayLink(const DirectPlayLink&) = delete;
  DirectPlayLink& operator=(const DirectPlayLink&) = delete;

  // Prepares the session (no network activity yet).
  virtual bool Initialize() = 0;
  // Chooses the transport; kept for the Modes layer's set-up sequence.
  virtual bool CreateDeviceAddress() = 0;
  // The local player's name, sent in the handshake (before Host or Connect).
  virtual bool SetPlayerName(const std::string& name);
  // Hosts a session named sessionName; this computer becomes player 1.
  virtual bool Host(const std::string& sessionName) = 0;
  // Resolves "host[:port]" typed by the player.
  virtual bool EnumerateHosts(const std::string& address) = 0;
  // Joins the session found by EnumerateHosts; returns once the host has
  // accepted (or refused) this player.
  virtual bool Connect() = 0;
  // Sends a command text to one player, or to every other player with id 0;
  // the sender never receives its own text.
  virtual bool Send(uint32_t playerId, const std::string& text) = 0;
  // Leaves the session: no event is produced afterwards, the session's
  // thread is joined and the queued events are freed. Safe to call twice.
  virtual void Close() = 0;

  // Frees what Close left; kept for the Modes layer's tear-down sequence.
  void FreeQueues();

  uint32_t LocalPlayerId() const;
  bool IsHost() const;
  const std::string& PlayerName() const { return playerName; }
  // Everybody in the session, this computer included, in join order.
  std::vector<SessionPlayer> Players() const;
  // The name of a player of the roster, "" for an unknown id.
  std::string NameOf(uint32_t playerId) const;

  // Called on the session's thread whenever an event was queued; set before
  // Host or Connect. Never called after Close; it must not call Close itself
  // (Close waits for that thread).
  void SetWakeup(Wakeup wakeup);
  // On the owner's thread: the oldest event, or nothing (also after Close).
  std::optional<SessionEvent> PopEvent();
  std::size_t PendingEvents() const;

 protected:
  // Queues an event unless the session is closed. The limit is checked by
  // the reader before it takes a frame (EventQueueFull), so one frame's few
  // events are never split.
  void PushEvent(SessionEvent event);
  bool EventQueueFull() const;
  // Called (on the owner's thread, inside PopEvent) when the queue had been
  // found full and has room again.
  virtual void OnEventQueueRoom() {}
  // Stops events for good: nothing is queued and no wake-up is called after.
  void StopEvents();
  // Frees what the queue still holds (once the session's thread is gone).
  void FreeEventQueue();

  void SetLocalPlayer(uint32_t id);
  void SetHostFlag(bool host);
  void SetRoster(std::vector<SessionPlayer> players);
  void AddToRoster(const SessionPlayer& player);
  void RemoveFromRoster(uint32_t playerId);

  const std::string applicationGuid;
  std::string title;
  std::string playerName;
  std::size_t eventQueueLimit = SessionSettings{}.eventQueueLimit;

 private:
  mutable std::mutex eventLock;
  std::deque<SessionEvent> events;
  Wakeup wakeup;
  bool eventsStopped = false;
  mutable bool queueWasFull = false;

  mutable std::mutex rosterLock;
  std::vector<SessionPlayer> roster;
  uint32_t localPlayerId = 0;
  bool hostFlag = false;
};

// A name a player may take: 1 to 79 characters, no line break or NUL (the
// roster and the handshake keep names on one line).
bool IsValidPlayerName(const std::string& name);
