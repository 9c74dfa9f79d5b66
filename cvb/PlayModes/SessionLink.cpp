/*
 * Finds the host's id in the session's roster and passes session events on to the core.
 */
#include "cvb/PlayModes/SessionLink.h"

uint32_t SessionLink::HostId() const {
  if (session.IsHost()) return session.LocalPlayerId();
  const std::vector<SessionPlayer> players = session.Players();
  return players.empty() ? 0 : players.front().id;
}

DispatchResult HandleSessionEvent(PlayCore& core, const CommandLink& link, const SessionEvent& event) {
  switch (event.kind) {
    // The false marks the text as not from a file, so the sender rules apply; the host is looked
    // up afresh for each text.
    case SessionEventKind::ReceivedText: return core.Dispatch(event.text, {false, event.senderId, link.HostId()});
    case SessionEventKind::PlayerJoined: core.OnPlayerJoined(event.playerName, event.playerId); break;
    case SessionEventKind::PlayerLeft: core.OnPlayerLeft(event.playerName, event.playerId); break;
    case SessionEventKind::HostMigrated: core.OnHostMigrated(); break;
  }
  return {};
}
