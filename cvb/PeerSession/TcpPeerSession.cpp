/*
 * Runs a peer session over TCP as a star: callers hold one link to the host, which numbers them,
 * relays their commands and announces who joins or leaves. The session object is called by the
 * game's thread, while its Engine does the network work on one io thread; calls cross over by
 * asio::post, and results come back as events and a mirrored roster. On a link, bytes pass from
 * StartRead through the frame reader and inbox to HandleFrame. When the host link is lost, the
 * remaining players pick a new host by lowest id and rejoin it with their tokens. Host must open
 * the acceptor before it starts the thread, and Connect needs endpoints from EnumerateHosts.
 */
#include "cvb/PeerSession/TcpPeerSession.h"

#include <algorithm>
#include <array>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <map>
#include <thread>
#include <utility>

#include "addons/Logging.h"
#include "cvb/PeerSession/SessionFrames.h"

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// The result the printed failure lines show when there is no system error.
constexpr unsigned kFailed = 0x80004005u;
constexpr int kLogIdSessionDrop = 3101;
constexpr std::size_t kReadChunk = 64 * 1024;
// A caller that finds the next host not yet taken over asks again this often.
constexpr auto kRejoinRetry = std::chrono::milliseconds(50);

// Refusal reasons, sent to the caller in the refuse frame.
constexpr const char* kRefusedNotHost = "not the host";

void LogDrop(const char* what, uint32_t playerId) {
  LOG_MESSAGE(LogDestination::EngineLog, false, LogKind::Warning, kLogIdSessionDrop,
              "Network session: %s (player %u)", what, playerId);
}

void LogLimit(const char* what, const std::string& address) {
  LOG_MESSAGE(LogDestination::EngineLog, false, LogKind::Warning, kLogIdSessionDrop,
              "Network session: limit reached, %s (from %s)", what, address.c_str());
}

// Host can fail without any system error, for example with an empty player name; the general code
// is then printed instead of 0.
unsigned ResultOf(const asio::error_code& error) {
  return error ? static_cast<unsigned>(error.value()) : kFailed;
}

// "host[:port]", "[v6 address][:port]" or a bare v6 address, as typed (blanks
// around it are ignored). A port, when a colon announces one, is 1 to 65535.
bool SplitAddress(std::string address, std::string& host, uint16_t& port) {
  const std::size_t first = address.find_first_not_of(" \t");
  const std::size_t last = address.find_last_not_of(" \t");
  address = first == std::string::npos ? "" : address.substr(first, last - first + 1);
  port = kDefaultSessionPort;
  std::string rest;
  // Brackets keep the colons of a v6 address apart from the port's: "[::1]:2300" gives the host
  // "::1" and the rest ":2300".
  if (!address.empty() && address.front() == '[') {
    const std::size_t close = address.find(']');
    if (close == std::string::npos) return false;
    host = address.substr(1, close - 1);
    // Exactly one colon means a port follows. A bare v6 address has at least two and is taken
    // whole by the last branch.
    rest = address.substr(close + 1);
  } else if (std::count(address.begin(), address.end(), ':') == 1) {
    const std::size_t colon = address.find(':');
    host = address.substr(0, colon);
    rest = address.substr(colon);
  } else {
    host = address;
  }
  if (host.empty()) return false;
  if (rest.empty()) return true;
  uint32_t value = 0;
  // "pc:" leaves ":" as the rest, whose empty number fails to parse, so an announced but missing
  // port is rejected rather than replaced by the default.
  if (rest.front() != ':' || !ParseUnsigned(rest.substr(1), value) || value == 0 || value > 0xFFFF) return false;
  port = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

// One TCP connection: to a caller (on the host), to the host (on a caller),
// one accepted and waiting for its handshake, or one being set up to join.
struct Link {
  // An accepted link goes from Pending to Caller in HandleHello; an outgoing one goes from Joining
  // to Host in HandleWelcome. The role decides which frames are accepted and what losing the link
  // means.
  enum class Role { Pending, Caller, Host, Joining };

  explicit Link(tcp::socket connected) : socket(std::move(connected)), timer(socket.get_executor()) {}

  tcp::socket socket;
  asio::steady_timer timer;  // bounds a join
  Role role = Role::Pending;
  FrameReader reader;
  std::array<char, kReadChunk> buffer{};
  std::deque<ReadFrame> inbox;  // frames read but not yet handled
  // At most one read is outstanding, since all reads of a link share its buffer.
  bool reading = false;
  bool paused = false;  // the event queue was full
  bool closed = false;
  // Set on a refusal, so that the reason goes out before the socket closes.
  bool closeWhenWritten = false;
  std::deque<std::string> outgoing;
  // Counts whole frames: a frame partly sent still weighs its full size until its last byte is
  // written.
  std::size_t outgoingBytes = 0;
  std::size_t writtenOfFront = 0;  // bytes of the first outgoing frame already sent
  bool writing = false;
  std::size_t bytesBeforeHello = 0;
  Clock::time_point opened = Clock::now();
  Clock::time_point lastHeard = Clock::now();
  Clock::time_point lastWriteProgress;  // a slow peer still takes bytes; a stalled one none
  std::string address;      // the other end's address, as seen here
  uint32_t playerId = 0;    // the player at the other end
  uint32_t stampedSender = 0;  // to a caller: the sender the last 'from' named
  uint32_t currentSender = 0;  // from the host: the sender of the next command
  // Holds for one command: HandleCommand resets it to 0, which means everybody.
  uint32_t nextTarget = 0;     // from a caller: the 'to' of its next command
  uint32_t rejoinId = 0;       // joining: the id taken back after a migration
  std::string failure;         // joining: why the host refused
  // Taken out of the link before it is called, so it runs at most once, from HandleWelcome or
  // LinkLost.
  std::function<void(bool, const std::string&)> joinDone;
};

// Once Start has run, the links, roster and migration state belong to the io thread, so they need
// no lock; other threads post work to it. Before Start and after the join in Shutdown, the calling
// thread may touch them directly.
class TcpPeerSession::Engine {
 public:
  Engine(TcpPeerSession& owner, SessionSettings settings) : owner(owner), settings(settings) {}

  // The io context first: it must outlive every socket and timer below.
  asio::io_context io;

  bool OpenAcceptor(uint16_t port, asio::error_code& error);
  void Start();
  void Shutdown();
  // True from Start until Shutdown has joined the thread, even while the io thread has nothing to
  // do.
  bool Running() const { return thread.joinable(); }
  uint16_t ListenPort() const { return listenPort; }

  void BeginHosting(const std::string& name);
  void Join(std::vector<tcp::endpoint> endpoints, const std::string& address, uint32_t rejoinId,
            std::function<void(bool, const std::string&)> done);
  void SendFromHere(uint32_t target, const std::string& text);
  void ResumePausedLinks();

  std::string localName;
  // Where EnumerateHosts found the session.
  std::vector<tcp::endpoint> foundEndpoints;

 private:
  using LinkPtr = std::shared_ptr<Link>;

  void StartAccept();
  void StartRead(const LinkPtr& link);
  void Drain(const LinkPtr& link);
  void Write(const LinkPtr& link, std::string frame);
  void WriteNext(const LinkPtr& link);
  void WriteControl(const LinkPtr& link, const std::vector<std::string>& fields);
  void SendCommand(const LinkPtr& link, uint32_t sender, const std::string& text);
  void Drop(const LinkPtr& link, const std::string& reason);
  void LinkLost(const LinkPtr& link, const std::string& reason);

  void HandleFrame(const LinkPtr& link, ReadFrame& frame);
  void HandleCommand(const LinkPtr& link, std::string text);
  void HandleControl(const LinkPtr& link, const std::vector<std::string>& fields);
  void HandleHello(const LinkPtr& link, const std::vector<std::string>& fields);
  // Whether the address may bring in another player now (the hello rate).
  bool TakeHelloToken(const std::string& address);
  void DropOldestPendingIfFull();
  void Refuse(const LinkPtr& link, const std::string& reason);
  void HandleWelcome(const LinkPtr& link, const std::vector<std::string>& fields);
  void HandleRosterChange(const std::vector<std::string>& fields);

  void CallerLeft(uint32_t id);
  void BeginMigration(uint32_t oldHost);
  void TryCandidate(std::size_t index);
  void BecomeHost();
  void EndGrace();
  void FlushHeldSends();

  void Heartbeat();
  void ArmHeartbeat();
  void MirrorRoster();
  void Emit(SessionEventKind kind, uint32_t id, const std::string& name);

  TcpPeerSession& owner;
  SessionSettings settings;
  std::thread thread;
  std::unique_ptr<tcp::acceptor> acceptor;
  // Atomic because ListenPort may be read from another thread than the one that set it.
  std::atomic<uint16_t> listenPort{0};
  asio::steady_timer heartbeat{io};
  asio::steady_timer migrationTimer{io};
  bool stopping = false;

  bool host = false;
  uint32_t localId = 0;
  // The first host is player 1, so callers are numbered from 2.
  uint32_t nextId = 2;
  // Ordered by id, which is also join order; BeginMigration relies on this to have all players try
  // the same candidates in the same order.
  std::map<uint32_t, RosterEntry> roster;
  std::string ownToken;  // on a caller: what takes its id back after a migration
  std::vector<LinkPtr> links;
  std::map<uint32_t, LinkPtr> callers;  // on the host
  struct HelloBucket {
    double tokens = 0;
    Clock::time_point refilled;
  };
  std::map<std::string, HelloBucket> helloBuckets;  // on the host, by address
  LinkPtr hostLink;                     // on a caller

  // After a migration: whom to try, until when a candidate may still be
  // taking over, and what this computer sent meanwhile.
  std::vector<uint32_t> candidates;
  Clock::time_point migrationDeadline;
  std::vector<std::pair<uint32_t, std::string>> heldSends;
  // On a new host while the others come back: what went to all, so that a
  // late rejoiner sees the same order.
  bool graceActive = false;
  std::vector<std::pair<uint32_t, std::string>> sinceMigration;
};

// ---- life of the io thread

bool TcpPeerSession::Engine::OpenAcceptor(uint16_t port, asio::error_code& error) {
  // Built aside and moved into place on success, so a failed attempt leaves no half-open acceptor
  // behind.
  auto opened = std::make_unique<tcp::acceptor>(io);
  const tcp::endpoint endpoint(tcp::v4(), port);
  opened->open(endpoint.protocol(), error);
  if (!error) opened->set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) opened->bind(endpoint, error);
  if (!error) opened->listen(asio::socket_base::max_listen_connections, error);
  // With port 0 the system picks a free port, so the real one is read back; peers are told this
  // number.
  if (!error) listenPort = opened->local_endpoint(error).port();
  if (error) return false;
  acceptor = std::move(opened);
  return true;
}

void TcpPeerSession::Engine::Start() {
  // The pending heartbeat wait also gives io.run() work, so it does not return while the session
  // is idle.
  ArmHeartbeat();
  if (acceptor) StartAccept();
  thread = std::thread([this] {
    // An exception from a handler leaves io.run(). It is logged and run is entered again, so that
    // one failing handler does not end the session.
    for (;;) {
      try {
        io.run();
        return;
      } catch (const std::exception& error) {
        LOG_MESSAGE(LogDestination::EngineLog, false, LogKind::Error, kLogIdSessionDrop,
                    "Network session: %s", error.what());
      }
    }
  });
}

// Must not be called on the io thread, which would then join itself. With the thread running, the
// sockets and timers are closed there, so no handler works on them at the same moment; the tables
// are cleared after the join.
void TcpPeerSession::Engine::Shutdown() {
  auto closeEverything = [this] {
    stopping = true;
    asio::error_code ignored;
    if (acceptor) acceptor->close(ignored);
    heartbeat.cancel();
    migrationTimer.cancel();
    for (const LinkPtr& link : links) {
      link->closed = true;
      link->timer.cancel();
      link->socket.close(ignored);
    }
    // Handlers still queued are not run after this, so a lost link can no longer start a
    // migration.
    io.stop();
  };
  if (thread.joinable()) {
    asio::post(io, closeEverything);
    thread.join();
  } else {
    closeEverything();
  }
  links.clear();
  callers.clear();
  hostLink.reset();
}

void TcpPeerSession::Engine::ArmHeartbeat() {
  heartbeat.expires_after(std::chrono::milliseconds(settings.heartbeatIntervalMs));
  heartbeat.async_wait([this](const asio::error_code& error) {
    if (!error && !stopping) Heartbeat();
  });
}

// Sends a heartbeat on every quiet link and cuts off links that have been
// silent, or have not taken what was written to them, for too long.
void TcpPeerSession::Engine::Heartbeat() {
  const Clock::time_point now = Clock::now();
  const auto timeout = std::chrono::milliseconds(settings.heartbeatTimeoutMs);
  for (const LinkPtr& link : std::vector<LinkPtr>(links)) {
    // A joining link has its own timer, set in Join, which covers connecting and handshake
    // together.
    if (link->closed || link->role == Link::Role::Joining) continue;
    if (link->role == Link::Role::Pending && now - link->opened > timeout) {
      Drop(link, "no handshake");
    } else if (link->writing && now - link->lastWriteProgress > timeout) {
      LogDrop("player stopped reading, cut off", link->playerId);
      Drop(link, "not reading");
    } else if (!link->paused && now - link->lastHeard > timeout) {
      LogDrop("player silent, cut off", link->playerId);
      Drop(link, "silent");
    } else if (link->role != Link::Role::Pending && link->outgoing.empty()) {
      WriteControl(link, {"ping"});
    }
  }
  ArmHeartbeat();
}

void TcpPeerSession::Engine::StartAccept() {
  acceptor->async_accept([this](const asio::error_code& error, tcp::socket socket) {
    if (stopping) return;
    if (!error) {
      auto link = std::make_shared<Link>(std::move(socket));
      asio::error_code ignored;
      link->socket.set_option(tcp::no_delay(true), ignored);
      link->address = link->socket.remote_endpoint(ignored).address().to_string();
      // Called before the new link enters the table, so the newcomer is neither counted nor chosen
      // as the oldest.
      DropOldestPendingIfFull();
      links.push_back(link);
      StartRead(link);
    }
    // Accepting goes on after a failed accept too; only a closed acceptor ends the chain.
    if (acceptor->is_open()) StartAccept();
  });
}

// A stranger that connects and says nothing holds a place until the
// handshake times out: past the limit the oldest one makes room.
void TcpPeerSession::Engine::DropOldestPendingIfFull() {
  std::size_t pending = 0;
  LinkPtr oldest;
  for (const LinkPtr& link : links) {
    // A dropped link stays in the table until LinkLost runs, so closed ones must not count towards
    // the limit.
    if (link->closed || link->role != Link::Role::Pending) continue;
    ++pending;
    // New links are appended, so the first pending one found is the oldest.
    if (!oldest) oldest = link;
  }
  if (pending < kMaxPendingConnections) return;
  LogLimit("too many connections without a hello, the oldest dropped", oldest->address);
  Drop(oldest, "no hello");
}

// ---- reading

void TcpPeerSession::Engine::StartRead(const LinkPtr& link) {
  // These guards let Drain and Join call this freely: no second read starts on the same buffer,
  // and a paused link stays unread, so TCP itself slows the sender down.
  if (link->closed || link->reading || link->paused) return;
  link->reading = true;
  // The handler holds the shared pointer, which keeps the buffer and socket alive even if the link
  // leaves the tables meanwhile.
  link->socket.async_read_some(asio::buffer(link->buffer), [this, link](const asio::error_code& error,
                                                                        std::size_t size) {
    link->reading = false;
    if (link->closed || stopping) return;
    if (error) return Drop(link, error == asio::error::eof ? "closed" : error.message());
    link->lastHeard = Clock::now();
    if (link->role == Link::Role::Pending) {
      // Counted before the reader sees the bytes, so a stranger cannot have a large body stored by
      // announcing one. The count stops mattering once HandleHello changes the role.
      link->bytesBeforeHello += size;
      if (link->bytesBeforeHello > kMaxBytesBeforeHello) {
        LogLimit("too many bytes before a hello", link->address);
        return Drop(link, "no hello");
      }
    }
    std::vector<ReadFrame> frames;
    link->reader.Feed(link->buffer.data(), size, frames);
    for (ReadFrame& frame : frames) link->inbox.push_back(std::move(frame));
    Drain(link);
  });
}

// Handles the frames read so far; a full event queue leaves the rest, and
// the link unread, until the owner has taken events out.
void TcpPeerSession::Engine::Drain(const LinkPtr& link) {
  while (!link->closed && !link->inbox.empty()) {
    // Tested before the frame is taken out, so a full queue loses nothing. The test is per frame,
    // not per event: one welcome can push an event for each player it lists.
    if (owner.EventQueueFull()) {
      link->paused = true;
      return;
    }
    ReadFrame frame = std::move(link->inbox.front());
    link->inbox.pop_front();
    HandleFrame(link, frame);
  }
  // Cleared before StartRead, which would otherwise refuse to read. For a link closed in the loop
  // StartRead does nothing.
  link->paused = false;
  StartRead(link);
}

// Reached through OnEventQueueRoom. The queue can fill up again on the first links, in which case
// Drain pauses the others once more.
void TcpPeerSession::Engine::ResumePausedLinks() {
  for (const LinkPtr& link : std::vector<LinkPtr>(links)) {
    if (link->paused && !link->closed) {
      link->lastHeard = Clock::now();  // it was our own pause, not the peer's silence
      Drain(link);
    }
  }
}

// ---- writing

void TcpPeerSession::Engine::Write(const LinkPtr& link, std::string frame) {
  if (link->closed) return;
  link->outgoingBytes += frame.size();
  link->outgoing.push_back(std::move(frame));
  // The new frame is counted first, so the frame that passes the limit costs the peer its link.
  // Dropping single frames instead would leave that player with a different order of play than the
  // rest.
  if (link->outgoingBytes > settings.sendQueueLimitBytes) {
    LogDrop("player too far behind, cut off", link->playerId);
    return Drop(link, "not reading");
  }
  // If a write is under way, its handler picks up the new frame; starting a second one would mix
  // the bytes of two frames.
  if (!link->writing) WriteNext(link);
}

// Writes piece by piece, so that a slow peer that still reads is told from
// one that has stopped.
void TcpPeerSession::Engine::WriteNext(const LinkPtr& link) {
  // The stall clock restarts when an idle link begins to write. Without this the time spent idle
  // would count, and Heartbeat could cut off a healthy peer.
  if (!link->writing) link->lastWriteProgress = Clock::now();
  link->writing = true;
  // Appending to a deque does not move its elements, so this buffer stays valid while Write queues
  // more frames behind it.
  const std::string& front = link->outgoing.front();
  link->socket.async_write_some(
      asio::buffer(front.data() + link->writtenOfFront, front.size() - link->writtenOfFront),
      [this, link](const asio::error_code& error, std::size_t written) {
        if (link->closed || stopping) return;
        if (error) return Drop(link, error.message());
        link->lastWriteProgress = Clock::now();
        // A write may take part of a frame: if 6 bytes of a 9-byte frame go out, the next call
        // starts at offset 6 with 3 bytes left.
        link->writtenOfFront += written;
        if (link->writtenOfFront == link->outgoing.front().size()) {
          link->outgoingBytes -= link->outgoing.front().size();
          link->outgoing.pop_front();
          link->writtenOfFront = 0;
        }
        if (!link->outgoing.empty()) return WriteNext(link);
        link->writing = false;
        if (link->closeWhenWritten) Drop(link, "refused");
      });
}

void TcpPeerSession::Engine::WriteControl(const LinkPtr& link, const std::vector<std::string>& fields) {
  Write(link, EncodeFrame(true, JoinFields(fields)));
}

// A command to one caller, stamped with the player it came from.
void TcpPeerSession::Engine::SendCommand(const LinkPtr& link, uint32_t sender, const std::string& text) {
  // The stamp is sent when the sender changes: commands from 3, 3 and 1 go out as "from 3",
  // command, command, "from 1", command. It starts at 0, which is no player's id, so the first
  // command is stamped.
  if (link->stampedSender != sender) {
    WriteControl(link, {"from", std::to_string(sender)});
    link->stampedSender = sender;
  }
  Write(link, EncodeFrame(false, text));
}

// Sends a command from this computer; target 0 means everybody else. A caller passes it all to the
// host, which does the relaying, while the host writes to its callers directly.
void TcpPeerSession::Engine::SendFromHere(uint32_t target, const std::string& text) {
  if (stopping) return;
  if (!host) {
    if (!hostLink) {
      heldSends.emplace_back(target, text);  // a migration is under way
      return;
    }
    // The "to" must stand directly before its command, since the host applies it to the next
    // command on this link.
    if (target != 0) WriteControl(hostLink, {"to", std::to_string(target)});
    Write(hostLink, EncodeFrame(false, text));
    return;
  }
  if (target == 0) {
    // Kept even while callers is empty, because players still on their way back get it from
    // HandleHello.
    if (graceActive) sinceMigration.emplace_back(localId, text);
    for (const auto& [id, link] : std::map<uint32_t, LinkPtr>(callers)) SendCommand(link, localId, text);
    return;
  }
  auto found = callers.find(target);
  if (found == callers.end()) return LogDrop("text for a player no longer here", target);
  SendCommand(found->second, localId, text);
}

// ---- losing a link

// Closes the link now and handles its loss once the current handler is done,
// so no caller loop sees the tables change under it.
void TcpPeerSession::Engine::Drop(const LinkPtr& link, const std::string& reason) {
  if (link->closed) return;
  // Set before the socket closes: pending reads and writes then finish with an error, and their
  // handlers see the flag and return without a second drop.
  link->closed = true;
  asio::error_code ignored;
  link->timer.cancel();
  link->socket.close(ignored);
  asio::post(io, [this, link, reason] {
    if (!stopping) LinkLost(link, reason);
  });
}

void TcpPeerSession::Engine::LinkLost(const LinkPtr& link, const std::string& reason) {
  std::erase(links, link);
  switch (link->role) {
    case Link::Role::Pending:
      break;
    case Link::Role::Joining:
      // The callback is moved out first because it may start the next Join at once. The refusal
      // text is passed on as it came, since TryCandidate compares it.
      if (auto done = std::exchange(link->joinDone, nullptr)) done(false, link->failure.empty() ? reason : link->failure);
      break;
    case Link::Role::Caller:
      // The entry must still point to this link, so that a late loss cannot remove a player who is
      // served by another one.
      if (callers.count(link->playerId) && callers[link->playerId] == link) {
        callers.erase(link->playerId);
        CallerLeft(link->playerId);
      }
      break;
    case Link::Role::Host:
      // Clearing the link first makes SendFromHere hold back texts until a new host is found.
      if (hostLink == link) {
        hostLink.reset();
        BeginMigration(link->playerId);
      }
      break;
  }
}

// On the host: everybody else hears that the player left.
void TcpPeerSession::Engine::CallerLeft(uint32_t id) {
  auto entry = roster.find(id);
  if (entry == roster.end()) return;
  // Copied before the erase, because the event still needs the name.
  const std::string name = entry->second.name;
  roster.erase(entry);
  MirrorRoster();
  for (const auto& [otherId, other] : std::map<uint32_t, LinkPtr>(callers)) WriteControl(other, {"left", std::to_string(id)});
  Emit(SessionEventKind::PlayerLeft, id, name);
}

// ---- frames

void TcpPeerSession::Engine::HandleFrame(const LinkPtr& link, ReadFrame& frame) {
  switch (frame.kind) {
    case ReadFrame::Kind::Oversized:
      return LogDrop("frame over the size limit skipped", link->playerId);
    case ReadFrame::Kind::Unterminated:
      return LogDrop("frame without its final NUL dropped", link->playerId);
    case ReadFrame::Kind::InnerNul:
      return LogDrop("frame with a NUL inside dropped", link->playerId);
    case ReadFrame::Kind::Control:
      return HandleControl(link, SplitFields(frame.text));
    case ReadFrame::Kind::Command:
      return HandleCommand(link, std::move(frame.text));
  }
}

void TcpPeerSession::Engine::HandleCommand(const LinkPtr& link, std::string text) {
  if (link->role == Link::Role::Host) {
    // The link leads to the host, but the text may come from any player; the last "from" frame
    // says whom.
    owner.PushEvent({SessionEventKind::ReceivedText, std::move(text), link->currentSender, "", 0});
    return;
  }
  if (link->role != Link::Role::Caller) return LogDrop("text before the handshake dropped", 0);
  // On the host: relay in arrival order, stamped with the true sender.
  const uint32_t sender = link->playerId;
  // Taken and reset in one step, so a target never carries over to a later command, even if this
  // one is dropped below.
  const uint32_t target = std::exchange(link->nextTarget, 0);
  // With host 1 and callers 2 and 3, text from 2 to everybody goes to 3 and falls through to the
  // host's own event; text to 3 goes there alone, and text to 1 gives just the event.
  if (target == 0) {
    if (graceActive) sinceMigration.emplace_back(sender, text);
    for (const auto& [id, other] : std::map<uint32_t, LinkPtr>(callers)) {
      // The sender gets no echo of its own text.
      if (id != sender) SendCommand(other, sender, text);
    }
  } else if (target == sender) {
    return LogDrop("text addressed to its own sender dropped", sender);
  } else if (target != localId) {
    auto found = callers.find(target);
    if (found == callers.end()) return LogDrop("text for an unknown player dropped", sender);
    SendCommand(found->second, sender, text);
    return;
  }
  // Reached for text to everybody and text to this host; relayed private text has returned above.
  owner.PushEvent({SessionEventKind::ReceivedText, std::move(text), sender, "", 0});
}

void TcpPeerSession::Engine::HandleControl(const LinkPtr& link, const std::vector<std::string>& fields) {
  // SplitFields gives at least one field, so this access needs no check.
  const std::string& kind = fields[0];
  if (kind == "ping") return;
  uint32_t id = 0;
  switch (link->role) {
    case Link::Role::Pending:
      if (kind == "hello") return HandleHello(link, fields);
      break;
    case Link::Role::Joining:
      if (kind == "welcome") return HandleWelcome(link, fields);
      if (kind == "refuse" && fields.size() == 2) {
        link->failure = fields[1];
        return Drop(link, fields[1]);
      }
      break;
    case Link::Role::Caller:
      if (kind == "to" && fields.size() == 2 && ParseUnsigned(fields[1], id)) {
        link->nextTarget = id;
        return;
      }
      break;
    case Link::Role::Host:
      if (kind == "from" && fields.size() == 2 && ParseUnsigned(fields[1], id)) {
        link->currentSender = id;
        return;
      }
      if (kind == "joined" || kind == "left") return HandleRosterChange(fields);
      break;
  }
  // A frame that does not fit the link's role is logged and dropped, but the link stays open.
  LogDrop("unexpected control frame dropped", link->playerId);
}

void TcpPeerSession::Engine::Refuse(const LinkPtr& link, const std::string& reason) {
  LOG_MESSAGE(LogDestination::EngineLog, false, LogKind::Warning, kLogIdSessionDrop,
              "Network session: refused a player from %s: %s", link->address.c_str(), reason.c_str());
  WriteControl(link, {"refuse", reason});
  // The write finishes in a later handler on this same thread, so setting the flag after queueing
  // the frame is early enough.
  link->closeWhenWritten = true;
}

// hello, version, application, title, name, listen port, id taken back (0:
// new), the token of that id
void TcpPeerSession::Engine::HandleHello(const LinkPtr& link, const std::vector<std::string>& fields) {
  uint32_t version = 0;
  uint32_t port = 0;
  uint32_t rejoinId = 0;
  // These checks run before any table is changed, so a refused caller leaves no trace in the
  // roster and uses up no id.
  if (fields.size() != 8 || !ParseUnsigned(fields[1], version) || !ParseUnsigned(fields[5], port) ||
      port > 0xFFFF || !ParseUnsigned(fields[6], rejoinId)) {
    return Refuse(link, "bad handshake");
  }
  if (version != kSessionProtocolVersion) return Refuse(link, "version");
  if (fields[2] != owner.applicationGuid) return Refuse(link, "application");
  if (fields[3] != owner.title) return Refuse(link, "title");
  if (!IsValidPlayerName(fields[4])) return Refuse(link, "name");
  // During a migration this is a normal answer from a player who has not yet noticed the loss; the
  // caller waits and asks again.
  if (!host) return Refuse(link, kRefusedNotHost);
  // An id is given back if it is in the roster, has no link now and its token matches. The count
  // test stands before the roster[] accesses, which would otherwise insert an empty player.
  if (rejoinId != 0 && (rejoinId == localId || !roster.count(rejoinId) || callers.count(rejoinId) ||
                        roster[rejoinId].token.empty() || roster[rejoinId].token != fields[7])) {
    return Refuse(link, "unknown player");
  }
  // The host counts too: a maximum of 4 leaves room for three callers. Rejoiners are exempt
  // because the roster still holds their place.
  if (rejoinId == 0 && roster.size() >= settings.maxPlayers) {
    LogLimit("the session is full", link->address);
    return Refuse(link, "session full");
  }
  // Comes last, so a hello refused for another reason does not use up the address's allowance.
  if (rejoinId == 0 && !TakeHelloToken(link->address)) {
    LogLimit("too many new players from one address", link->address);
    return Refuse(link, "busy");
  }
  // Ids only count upwards, so a new player never gets the number of one who left.
  const uint32_t id = rejoinId != 0 ? rejoinId : nextId++;
  const std::string token = rejoinId != 0 ? roster[id].token : NewRejoinToken();
  link->role = Link::Role::Caller;
  link->playerId = id;
  callers[id] = link;
  // The address is the one seen on this connection, while the port is the one the caller listens
  // on; together they let the others reach it as a candidate host.
  roster[id] = RosterEntry{id, static_cast<uint16_t>(port), link->address, fields[4], token};
  MirrorRoster();

  // The list includes the new player's own entry, from which it learns its token. Queued first,
  // the welcome arrives before any command and turns the link into a host link.
  std::vector<std::string> welcome{"welcome", std::to_string(id), std::to_string(localId)};
  for (const auto& [entryId, entry] : roster) welcome.push_back(FormatRosterEntry(entry));
  WriteControl(link, welcome);
  if (rejoinId != 0) {
    // Replays what went to everybody since the takeover, leaving out the rejoiner's own texts.
    // Later commands queue behind these, so the order is the same as for the others. To them the
    // player never left, so no join is announced.
    for (const auto& [sender, text] : sinceMigration) {
      if (sender != id) SendCommand(link, sender, text);
    }
    return;
  }
  for (const auto& [otherId, other] : callers) {
    if (otherId != id) WriteControl(other, {"joined", FormatRosterEntry(roster[id])});
  }
  Emit(SessionEventKind::PlayerJoined, id, fields[4]);
}

// A token bucket for each address. With a burst of 3, three new players in quick succession pass
// and the fourth is refused; after one kHelloRefill another may come in.
bool TcpPeerSession::Engine::TakeHelloToken(const std::string& address) {
  const Clock::time_point now = Clock::now();
  // Addresses whose bucket has filled again are forgotten.
  const int burst = settings.helloBurstPerAddress;
  const auto full = kHelloRefill * burst;
  // A bucket untouched for this long would be full again, and a new one starts full, so forgetting
  // it changes no answer and keeps the table small.
  std::erase_if(helloBuckets, [&](const auto& entry) { return now - entry.second.refilled > full; });
  HelloBucket& bucket = helloBuckets.try_emplace(address, HelloBucket{static_cast<double>(burst), now}).first->second;
  // Fractions count: half of kHelloRefill adds 0.5 of a token. They are stored even when the
  // answer is no, so asking too early does not lose time already waited.
  const double refills = std::chrono::duration<double>(now - bucket.refilled) / kHelloRefill;
  bucket.tokens = std::min<double>(burst, bucket.tokens + refills);
  bucket.refilled = now;
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

// welcome, your id, host id, roster entries
void TcpPeerSession::Engine::HandleWelcome(const LinkPtr& link, const std::vector<std::string>& fields) {
  uint32_t yourId = 0;
  uint32_t hostId = 0;
  std::vector<RosterEntry> entries;
  // Four fields is the least: the word, two ids and one roster entry. On a rejoin the host must
  // return the same id, since the other players know this one by it.
  bool valid = fields.size() >= 4 && ParseUnsigned(fields[1], yourId) && ParseUnsigned(fields[2], hostId) &&
               yourId != 0 && yourId != hostId && (link->rejoinId == 0 || yourId == link->rejoinId);
  for (std::size_t i = 3; valid && i < fields.size(); ++i) {
    RosterEntry entry;
    valid = ParseRosterEntry(fields[i], entry);
    // The host lists itself without an address, so the one this link was opened to is filled in.
    if (entry.id == hostId && entry.address.empty()) entry.address = link->address;
    entries.push_back(entry);
  }
  if (!valid) {
    LogDrop("bad welcome from the host", hostId);
    return Drop(link, "bad welcome");
  }
  link->timer.cancel();
  // Leaving the Joining role also disarms a time-out that has already expired but whose handler
  // has yet to run.
  link->role = Link::Role::Host;
  link->playerId = hostId;
  link->currentSender = hostId;
  // Must be set before joinDone runs, because after a migration that callback flushes the held
  // texts through this link.
  hostLink = link;
  const bool firstJoin = link->rejoinId == 0;
  if (firstJoin) {
    localId = yourId;
    owner.SetLocalPlayer(yourId);
  }
  for (RosterEntry& entry : entries) {
    if (entry.id == localId) ownToken = entry.token;
    // After a migration most entries are known already; announcing just the unknown ones spares
    // the owner a second join event for the same player.
    const bool known = roster.count(entry.id) != 0;
    roster[entry.id] = entry;
    if (!known && entry.id != localId) Emit(SessionEventKind::PlayerJoined, entry.id, entry.name);
  }
  MirrorRoster();
  if (auto done = std::exchange(link->joinDone, nullptr)) done(true, "");
}

void TcpPeerSession::Engine::HandleRosterChange(const std::vector<std::string>& fields) {
  if (fields[0] == "joined") {
    RosterEntry entry;
    // An entry for our own id is refused, so the host cannot replace or remove this player in its
    // own roster.
    if (fields.size() != 2 || !ParseRosterEntry(fields[1], entry) || entry.id == localId) {
      return LogDrop("bad roster line dropped", 0);
    }
    roster[entry.id] = entry;
    MirrorRoster();
    return Emit(SessionEventKind::PlayerJoined, entry.id, entry.name);
  }
  uint32_t id = 0;
  if (fields.size() != 2 || !ParseUnsigned(fields[1], id) || !roster.count(id) || id == localId) {
    return LogDrop("bad roster line dropped", id);
  }
  const std::string name = roster[id].name;
  roster.erase(id);
  MirrorRoster();
  Emit(SessionEventKind::PlayerLeft, id, name);
}

// ---- joining and migration

void TcpPeerSession::Engine::BeginHosting(const std::string& name) {
  localName = name;
  host = true;
  localId = 1;
  roster[localId] = RosterEntry{localId, listenPort, "", name, ""};
  owner.SetLocalPlayer(localId);
  owner.SetHostFlag(true);
  MirrorRoster();
}

// Connects, sends the hello and leaves the rest to HandleWelcome or LinkLost, one of which reports
// through done. It is used both for the first join, with rejoinId 0, and for going over to a new
// host.
void TcpPeerSession::Engine::Join(std::vector<tcp::endpoint> endpoints, const std::string& address,
                                  uint32_t rejoinId, std::function<void(bool, const std::string&)> done) {
  auto link = std::make_shared<Link>(tcp::socket(io));
  link->role = Link::Role::Joining;
  link->rejoinId = rejoinId;
  link->address = address;
  link->joinDone = std::move(done);
  links.push_back(link);
  link->timer.expires_after(std::chrono::milliseconds(settings.heartbeatTimeoutMs));
  link->timer.async_wait([this, link](const asio::error_code& error) {
    // The role is tested because the timer may expire just as the welcome is handled.
    if (!error && link->role == Link::Role::Joining) Drop(link, "timed out");
  });
  asio::async_connect(link->socket, endpoints, [this, link](const asio::error_code& error, const tcp::endpoint&) {
    if (link->closed || stopping) return;
    if (error) return Drop(link, error.message());
    asio::error_code ignored;
    link->socket.set_option(tcp::no_delay(true), ignored);
    link->lastHeard = Clock::now();
    // Eight fields in the order HandleHello reads them. On a first join there is no token yet, so
    // "-" fills its place.
    WriteControl(link, {"hello", std::to_string(kSessionProtocolVersion), owner.applicationGuid, owner.title,
                        localName, std::to_string(listenPort), std::to_string(link->rejoinId),
                        ownToken.empty() ? "-" : ownToken});
    StartRead(link);
  });
}

// The host is gone: the earliest joiner left takes over; everybody else
// reconnects to it, or to the next one if it cannot be reached.
void TcpPeerSession::Engine::BeginMigration(uint32_t oldHost) {
  // The old host leaves the roster first, so it is neither a candidate nor sent on to anyone as a
  // player.
  if (roster.count(oldHost)) {
    const std::string name = roster[oldHost].name;
    roster.erase(oldHost);
    MirrorRoster();
    Emit(SessionEventKind::PlayerLeft, oldHost, name);
  }
  candidates.clear();
  // If host 1 of players 1 to 4 is lost, the list is 2, 3, 4. Player 2 finds itself first and
  // takes over; 3 tries 2 and then takes over; 4 tries 2, then 3.
  for (const auto& [id, entry] : roster) candidates.push_back(id);
  // Set once for the whole migration, so retries with several candidates share the same time.
  migrationDeadline = Clock::now() + std::chrono::milliseconds(settings.heartbeatTimeoutMs);
  TryCandidate(0);
}

void TcpPeerSession::Engine::TryCandidate(std::size_t index) {
  if (stopping) return;
  // Reaching our own id means that every earlier joiner has been tried without success.
  if (index >= candidates.size() || candidates[index] == localId) return BecomeHost();
  auto known = roster.find(candidates[index]);
  if (known == roster.end()) return TryCandidate(index + 1);
  const RosterEntry entry = known->second;
  asio::error_code error;
  const asio::ip::address address = asio::ip::make_address(entry.address, error);
  // Without a usable address and port the candidate cannot be reached, so the next one is tried at
  // once.
  if (error || entry.port == 0) return TryCandidate(index + 1);
  Join({tcp::endpoint(address, entry.port)}, entry.address, localId,
       [this, index](bool joined, const std::string& reason) {
         if (joined) {
           owner.SetHostFlag(false);
           Emit(SessionEventKind::HostMigrated, 0, "");
           return FlushHeldSends();
         }
         // The candidate is alive but has not lost its own host yet, so it is asked again until
         // the deadline. Any other failure moves on to the next candidate.
         if (reason == kRefusedNotHost && Clock::now() < migrationDeadline) {
           migrationTimer.expires_after(kRejoinRetry);
           migrationTimer.async_wait([this, index](const asio::error_code& error) {
             if (!error && !stopping) TryCandidate(index);
           });
           return;
         }
         TryCandidate(index + 1);
       });
}

void TcpPeerSession::Engine::BecomeHost() {
  host = true;
  // As a caller this computer did not count ids. With players 2, 3 and 5 left, the next newcomer
  // becomes 6.
  for (const auto& [id, entry] : roster) nextId = std::max(nextId, id + 1);
  owner.SetHostFlag(true);
  Emit(SessionEventKind::HostMigrated, 0, "");
  // Must precede the flush: no caller has come back yet, so held texts to everybody reach them
  // through sinceMigration.
  graceActive = true;
  sinceMigration.clear();
  FlushHeldSends();
  migrationTimer.expires_after(std::chrono::milliseconds(settings.heartbeatTimeoutMs));
  migrationTimer.async_wait([this](const asio::error_code& error) {
    if (!error && !stopping) EndGrace();
  });
}

// Whoever has not come back to the new host by now has left.
void TcpPeerSession::Engine::EndGrace() {
  graceActive = false;
  sinceMigration.clear();
  // The ids are collected first because CallerLeft erases from the roster, which would break the
  // loop over it.
  std::vector<uint32_t> missing;
  for (const auto& [id, entry] : roster) {
    if (id != localId && !callers.count(id)) missing.push_back(id);
  }
  for (uint32_t id : missing) CallerLeft(id);
}

void TcpPeerSession::Engine::FlushHeldSends() {
  // The list is emptied before sending, so a text held back again during the loop goes into a
  // fresh list, not the one being walked.
  for (auto& [target, text] : std::exchange(heldSends, {})) SendFromHere(target, text);
}

// Call this after each roster change and before the matching event, so that an owner handling the
// event finds the roster already up to date.
void TcpPeerSession::Engine::MirrorRoster() {
  std::vector<SessionPlayer> players;
  for (const auto& [id, entry] : roster) players.push_back({id, entry.name});
  owner.SetRoster(std::move(players));
}

void TcpPeerSession::Engine::Emit(SessionEventKind kind, uint32_t id, const std::string& name) {
  owner.PushEvent({kind, "", 0, name, id});
}

// ---- the session as its owner sees it

TcpPeerSession::TcpPeerSession(std::string applicationGuid, std::string title, SessionSettings settings)
    : DirectPlayLink(std::move(applicationGuid), std::move(title)), settings(settings) {
  eventQueueLimit = settings.eventQueueLimit;
}

TcpPeerSession::~TcpPeerSession() { Close(); }

bool TcpPeerSession::Initialize() {
  // An engine already there is kept, because it holds the endpoints EnumerateHosts found for
  // Connect.
  if (!engine) engine = std::make_shared<Engine>(*this, settings);
  return true;
}

bool TcpPeerSession::CreateDeviceAddress() { return Initialize(); }

bool TcpPeerSession::Host(const std::string& sessionName) {
  Initialize();
  asio::error_code error;
  // The acceptor is opened last, so a session that is running or has no player name does not
  // occupy the port.
  if (engine->Running() || playerName.empty() || !engine->OpenAcceptor(settings.hostPort, error)) {
    std::printf("Failed Hosting: 0x%X\n", ResultOf(error));
    return false;
  }
  // Set before the thread starts, since HandleHello compares each caller's title with it.
  title = sessionName;
  engine->BeginHosting(playerName);
  engine->Start();
  return true;
}

// Resolves the name and stores the endpoints, but contacts no host: success does not mean that a
// session is there. The call blocks while resolving.
bool TcpPeerSession::EnumerateHosts(const std::string& address) {
  std::string hostName;
  uint16_t port = 0;
  if ((engine && engine->Running()) || !SplitAddress(address, hostName, port)) {
    std::printf("Failed Creating Host Address: 0x%X\n", kFailed);
    return false;
  }
  // A context of its own suffices for the blocking lookup, and the engine need not exist yet.
  asio::io_context resolving;
  tcp::resolver resolver(resolving);
  asio::error_code error;
  const auto results = resolver.resolve(hostName, std::to_string(port), error);
  if (error || results.empty()) {
    std::printf("Failed Enumerating the Hosts:  0x%X\n", ResultOf(error));
    return false;
  }
  Initialize();
  std::vector<tcp::endpoint>& found = engine->foundEndpoints;
  found.clear();
  for (const auto& result : results) found.push_back(result.endpoint());
  // Our acceptors listen on IPv4: try those addresses first.
  std::stable_partition(found.begin(), found.end(), [](const tcp::endpoint& e) { return e.address().is_v4(); });
  return true;
}

bool TcpPeerSession::Connect() {
  Initialize();
  asio::error_code error;
  if (engine->Running() || engine->foundEndpoints.empty() || playerName.empty()) {
    std::printf("Failed Duplicating Host Address: 0x%x\n", kFailed);
    return false;
  }
  // The port this caller would take the session over on, should the host go.
  if (!engine->OpenAcceptor(0, error)) {
    std::printf("Failed Connecting to Host: 0x%x\n", ResultOf(error));
    return false;
  }
  engine->localName = playerName;
  // Shared with the callback, which may still run after this function has given up waiting.
  auto outcome = std::make_shared<std::promise<std::string>>();
  Engine* running = engine.get();
  // Posted before Start, so it waits in the queue and runs once the thread enters io.run().
  asio::post(engine->io, [running, outcome] {
    running->Join(running->foundEndpoints, running->foundEndpoints.front().address().to_string(), 0,
                  [outcome](bool joined, const std::string& reason) { outcome->set_value(joined ? "" : reason); });
  });
  engine->Start();
  // The join bounds itself by the heartbeat time-out; this wait only guards that.
  std::future<std::string> result = outcome->get_future();
  // With a heartbeat time-out of 5,000 ms this waits up to 11,000 ms, well beyond the join's own
  // limit.
  const auto bound = std::chrono::milliseconds(2 * settings.heartbeatTimeoutMs + 1000);
  const bool answered = result.wait_for(bound) == std::future_status::ready;
  const std::string failure = answered ? result.get() : "no answer";
  // An empty text means joined; the engine then keeps running.
  if (failure.empty()) return true;
  std::printf("Failed Connecting to Host: 0x%x\n", kFailed);
  LOG_MESSAGE(LogDestination::EngineLog, false, LogKind::Warning, kLogIdSessionDrop,
              "Network session: joining failed: %s", failure.c_str());
  engine->Shutdown();
  // The found endpoints go with the engine, so EnumerateHosts has to be called again before
  // another try.
  engine.reset();
  return false;
}

bool TcpPeerSession::Send(uint32_t playerId, const std::string& text) {
  // Target 0 is everybody. Our own id is refused, as is an id without a name in the roster.
  const bool knownTarget = playerId == 0 || (playerId != LocalPlayerId() && !NameOf(playerId).empty());
  // A NUL inside or a body over the cap would be thrown away by the receiver's FrameReader, so
  // such text is refused here, where the caller can still learn of it.
  if (!engine || !engine->Running() || !knownTarget || text.find('\0') != std::string::npos ||
      text.size() + 1 > kFrameCap) {
    std::printf("Failed sending data: 0x%x\n", kFailed);
    return false;
  }
  Engine* running = engine.get();
  // The text is copied for the io thread. True therefore means handed over, not delivered.
  asio::post(engine->io, [running, playerId, text] { running->SendFromHere(playerId, text); });
  return true;
}

void TcpPeerSession::Close() {
  StopEvents();
  if (engine) {
    // The io thread pushes events into this object, so it has to end before the queue is freed and
    // before the destructor goes on.
    engine->Shutdown();
    engine.reset();
  }
  FreeEventQueue();
  SetHostFlag(false);
}

uint16_t TcpPeerSession::ListenPort() const { return engine ? engine->ListenPort() : 0; }

void TcpPeerSession::OnEventQueueRoom() {
  if (!engine || !engine->Running()) return;
  Engine* running = engine.get();
  // The paused links belong to the io thread, so reading resumes there and not on the thread that
  // took the events.
  asio::post(engine->io, [running] { running->ResumePausedLinks(); });
}
