/*
 * Keeps the state common to the session kinds in two groups, each under its own lock: the roster
 * with the local id and host flag, and the event queue with its wake-up and stop flag. The session
 * fills them through the protected methods; the owner takes copies of the roster and pops events.
 * No method holds both locks, and the callbacks run outside them, so they may call back in.
 * Stopping the events is final.
 */
#include "cvb/PeerSession/DirectPlayLink.h"

#include <algorithm>
#include <utility>

DirectPlayLink::DirectPlayLink(std::string applicationGuid, std::string title)
    : applicationGuid(std::move(applicationGuid)), title(std::move(title)) {}

bool IsValidPlayerName(const std::string& name) {
  constexpr std::size_t kLongestName = 79;
  // The length 3 is given because the NUL would otherwise end the set of forbidden characters
  // after the carriage return.
  return !name.empty() && name.size() <= kLongestName && name.find_first_of(std::string("\n\r\0", 3)) == std::string::npos;
}

bool DirectPlayLink::SetPlayerName(const std::string& name) {
  if (!IsValidPlayerName(name)) return false;
  playerName = name;
  return true;
}

// Stopping comes first, so no event can be queued after the queue has been emptied.
void DirectPlayLink::FreeQueues() {
  StopEvents();
  FreeEventQueue();
  playerName.clear();
}

uint32_t DirectPlayLink::LocalPlayerId() const {
  std::lock_guard lock(rosterLock);
  return localPlayerId;
}

bool DirectPlayLink::IsHost() const {
  std::lock_guard lock(rosterLock);
  return hostFlag;
}

// The copy is made under the lock, so the caller can walk it while the session changes the roster.
std::vector<SessionPlayer> DirectPlayLink::Players() const {
  std::lock_guard lock(rosterLock);
  return roster;
}

std::string DirectPlayLink::NameOf(uint32_t playerId) const {
  std::lock_guard lock(rosterLock);
  for (const SessionPlayer& player : roster) {
    if (player.id == playerId) return player.name;
  }
  return "";
}

void DirectPlayLink::SetLocalPlayer(uint32_t id) {
  std::lock_guard lock(rosterLock);
  localPlayerId = id;
}

void DirectPlayLink::SetHostFlag(bool host) {
  std::lock_guard lock(rosterLock);
  hostFlag = host;
}

void DirectPlayLink::SetRoster(std::vector<SessionPlayer> players) {
  std::sort(players.begin(), players.end(),
            [](const SessionPlayer& a, const SessionPlayer& b) { return a.id < b.id; });
  std::lock_guard lock(rosterLock);
  roster = std::move(players);
}

// Keeps the roster in ascending id order, as SetRoster leaves it. With ids 1 and 3, a player 2
// goes in before 3, and a second player 3 replaces the first.
void DirectPlayLink::AddToRoster(const SessionPlayer& player) {
  std::lock_guard lock(rosterLock);
  auto at = std::find_if(roster.begin(), roster.end(),
                         [&](const SessionPlayer& known) { return known.id >= player.id; });
  if (at != roster.end() && at->id == player.id) {
    *at = player;
  } else {
    roster.insert(at, player);
  }
}

void DirectPlayLink::RemoveFromRoster(uint32_t playerId) {
  std::lock_guard lock(rosterLock);
  std::erase_if(roster, [&](const SessionPlayer& known) { return known.id == playerId; });
}

void DirectPlayLink::SetWakeup(Wakeup newWakeup) {
  std::lock_guard lock(eventLock);
  wakeup = std::move(newWakeup);
}

void DirectPlayLink::PushEvent(SessionEvent event) {
  Wakeup toCall;
  {
    std::lock_guard lock(eventLock);
    if (eventsStopped) return;  // a closed session drops its late events
    events.push_back(std::move(event));
    toCall = wakeup;
  }
  // Outside the lock: the owner may pop at once from its wake-up.
  if (toCall) toCall();
}

// Answering true also leaves a mark for PopEvent, which then reports room once. With a limit of
// 4096, that is the pop that brings the queue down to 4095. A stopped queue never counts as full.
bool DirectPlayLink::EventQueueFull() const {
  std::lock_guard lock(eventLock);
  if (eventsStopped || events.size() < eventQueueLimit) return false;
  queueWasFull = true;
  return true;
}

std::optional<SessionEvent> DirectPlayLink::PopEvent() {
  std::optional<SessionEvent> event;
  bool room = false;
  {
    std::lock_guard lock(eventLock);
    if (eventsStopped || events.empty()) return std::nullopt;
    event = std::move(events.front());
    events.pop_front();
    if (queueWasFull && events.size() < eventQueueLimit) {
      queueWasFull = false;
      room = true;
    }
  }
  // Called after the lock is released, because an override that looks at the queue would otherwise
  // lock the same mutex twice.
  if (room) OnEventQueueRoom();
  return event;
}

std::size_t DirectPlayLink::PendingEvents() const {
  std::lock_guard lock(eventLock);
  return events.size();
}

void DirectPlayLink::StopEvents() {
  std::lock_guard lock(eventLock);
  eventsStopped = true;
  wakeup = nullptr;
}

void DirectPlayLink::FreeEventQueue() {
  // Declared before the lock and so destroyed after it: the events are freed once the mutex is
  // open again.
  std::deque<SessionEvent> freed;
  std::lock_guard lock(eventLock);
  freed.swap(events);
}
