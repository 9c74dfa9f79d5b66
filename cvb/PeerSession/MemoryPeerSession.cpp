/*
 * Links players inside one process: the sessions share a network object, and what one member does
 * is carried out at once, on the calling thread, in the rosters and event queues of the others.
 * The network's lock is held throughout, also while their wake-ups run. A player needs a name
 * before Host or Connect, and a caller must find the host with EnumerateHosts before it connects.
 * A closing session leaves the member map before the others are told.
 */
#include "cvb/PeerSession/MemoryPeerSession.h"

#include <cstdio>
#include <map>
#include <mutex>

// The players of one in-memory session, by id (ids grow in join order).
// Recursive, because an owner may send from inside its wake-up.
class MemorySessionNetwork {
 public:
  std::recursive_mutex lock;
  // Plain pointers without ownership; a session takes its own entry out in Close.
  std::map<uint32_t, MemoryPeerSession*> members;
  uint32_t hostId = 0;
  // Starts at 1 because 0 has other meanings: no host in hostId, and every other player in Send.
  // It only grows, so a player who left does not pass on an id.
  uint32_t nextId = 1;
  std::string sessionTitle;
  std::string applicationGuid;
};

std::shared_ptr<MemorySessionNetwork> MakeMemorySessionNetwork() {
  return std::make_shared<MemorySessionNetwork>();
}

MemoryPeerSession::MemoryPeerSession(std::shared_ptr<MemorySessionNetwork> network, std::string title,
                                     std::string applicationGuid)
    : DirectPlayLink(std::move(applicationGuid), std::move(title)), network(std::move(network)) {
  eventQueueLimit = static_cast<std::size_t>(-1);  // delivered at once, never held back
}

// The members map still points to this object, so it must leave the network before it is gone.
MemoryPeerSession::~MemoryPeerSession() { Close(); }

bool MemoryPeerSession::Host(const std::string& sessionName) {
  std::lock_guard lock(network->lock);
  // A network carries one session at a time. Once the last member has closed, hostId is 0 again
  // and a new host is accepted.
  if (joined || network->hostId != 0 || playerName.empty()) {
    std::printf("Failed Hosting: 0x%X\n", 0x80004005u);
    return false;
  }
  const uint32_t id = network->nextId++;
  network->members[id] = this;
  network->hostId = id;
  network->sessionTitle = title = sessionName;
  network->applicationGuid = applicationGuid;
  BecomeMember(id, true, {{id, playerName}});
  return true;
}

bool MemoryPeerSession::EnumerateHosts(const std::string&) {
  std::lock_guard lock(network->lock);
  // The address plays no part, as the network has at most one host. The result is kept because
  // Connect refuses to run without it.
  hostFound = network->hostId != 0 && network->applicationGuid == applicationGuid;
  if (!hostFound) std::printf("Failed Enumerating the Hosts:  0x%X\n", 0x80004005u);
  return hostFound;
}

bool MemoryPeerSession::Connect() {
  std::lock_guard lock(network->lock);
  // A caller with an empty title may join a session of any title.
  const bool titleMatches = title.empty() || title == network->sessionTitle;
  if (joined || !hostFound || network->hostId == 0 || !titleMatches || playerName.empty()) {
    std::printf("Failed Connecting to Host: 0x%x\n", 0x80004005u);
    return false;
  }
  const uint32_t id = network->nextId++;
  std::vector<SessionPlayer> roster;
  // The map is ordered by id and the new id is the highest, so the roster comes out in join order.
  for (const auto& [memberId, member] : network->members) roster.push_back({memberId, member->PlayerName()});
  roster.push_back({id, playerName});
  // Copied before the newcomer is entered, so that it is not told of its own arrival. When player
  // 3 joins 1 and 2, it gets a join event for each of them, and they get one each for 3.
  const auto others = network->members;
  network->members[id] = this;
  BecomeMember(id, false, roster);
  for (const auto& [memberId, member] : others) member->PlayerAdded({id, playerName});
  return true;
}

bool MemoryPeerSession::Send(uint32_t playerId, const std::string& text) {
  std::lock_guard lock(network->lock);
  const uint32_t self = LocalPlayerId();
  const auto target = network->members.find(playerId);
  // For player 2 in a session of 1 and 2, the ids 0 and 1 are reachable; its own id and an unknown
  // 7 are refused. Sending to 0 with nobody else there succeeds and delivers nothing.
  const bool reachable = playerId == 0 || (target != network->members.end() && playerId != self);
  if (!joined || !reachable || text.find('\0') != std::string::npos) {
    std::printf("Failed sending data: 0x%x\n", 0x80004005u);
    return false;
  }
  const SessionEvent event{SessionEventKind::ReceivedText, text, self, "", 0};
  if (playerId != 0) {
    target->second->Deliver(event);
    return true;
  }
  // The loop walks a copy, since a wake-up may close a member and so erase it from the map.
  for (const auto& [memberId, member] : std::map(network->members)) {
    if (memberId != self) member->Deliver(event);
  }
  return true;
}

void MemoryPeerSession::Close() {
  StopEvents();
  FreeEventQueue();
  std::lock_guard lock(network->lock);
  if (!joined) return;
  // Cleared before the others are told, so a second Close, even from one of their wake-ups,
  // returns early.
  joined = false;
  const uint32_t self = LocalPlayerId();
  network->members.erase(self);
  const SessionPlayer leaving{self, PlayerName()};
  const bool hostLeft = network->hostId == self;
  // The lowest remaining id takes over: when 1 leaves 1, 2 and 3, the host is 2. Each member then
  // gets PlayerLeft before HostMigrated.
  if (hostLeft) network->hostId = network->members.empty() ? 0 : network->members.begin()->first;
  for (const auto& [memberId, member] : std::map(network->members)) {
    member->PlayerRemoved(leaving);
    if (hostLeft) member->HostChanged(network->hostId);
  }
  SetHostFlag(false);
}

// The order of the calls matters: names first, then Host, then EnumerateHosts and Connect. Both
// sessions share ownership of the network, so it lives until the last of them is gone.
std::pair<std::unique_ptr<MemoryPeerSession>, std::unique_ptr<MemoryPeerSession>> MemoryPeerSession::MakePair(
    const std::string& hostName, const std::string& callerName) {
  auto network = MakeMemorySessionNetwork();
  auto host = std::make_unique<MemoryPeerSession>(network);
  auto caller = std::make_unique<MemoryPeerSession>(network);
  host->SetPlayerName(hostName);
  caller->SetPlayerName(callerName);
  host->Host("");
  caller->EnumerateHosts("localhost");
  caller->Connect();
  return {std::move(host), std::move(caller)};
}

void MemoryPeerSession::Deliver(SessionEvent event) { PushEvent(std::move(event)); }

// Id, host flag and roster are set before the first event, because its wake-up may let the owner
// read them at once.
void MemoryPeerSession::BecomeMember(uint32_t id, bool host, std::vector<SessionPlayer> roster) {
  joined = true;
  SetLocalPlayer(id);
  SetHostFlag(host);
  SetRoster(roster);
  for (const SessionPlayer& player : roster) {
    if (player.id != id) PushEvent({SessionEventKind::PlayerJoined, "", 0, player.name, player.id});
  }
}

void MemoryPeerSession::PlayerAdded(const SessionPlayer& player) {
  AddToRoster(player);
  PushEvent({SessionEventKind::PlayerJoined, "", 0, player.name, player.id});
}

// The name travels in the event, since NameOf no longer finds the player once the roster entry is
// gone.
void MemoryPeerSession::PlayerRemoved(const SessionPlayer& player) {
  RemoveFromRoster(player.id);
  PushEvent({SessionEventKind::PlayerLeft, "", 0, player.name, player.id});
}

void MemoryPeerSession::HostChanged(uint32_t newHostId) {
  // Set before the event, which carries no id: the owner learns from IsHost whether the role came
  // here.
  SetHostFlag(newHostId == LocalPlayerId());
  PushEvent({SessionEventKind::HostMigrated, "", 0, "", 0});
}
