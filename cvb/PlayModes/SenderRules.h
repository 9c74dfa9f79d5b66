#pragma once
// Who may send which command. A network session names the true sender of
// every message; a peer may speak only for itself and only where the rules
// give it a voice. One table holds it; the receivers ask it before they
// change anything. Commands read from a file have no sender and pass.

#include <cstdint>

#include "cvb/PlayModes/PlayState.h"

struct PlayCommand;

enum class SenderRule {
  Host,                      // the host alone
  HostOrPayloadCommander,    // the host, or the Commander of the side the payload names
  HostOrSideToMovePlayer,    // the host, or a player of the side to move
  SideToMoveCommander,       // the Commander of the side to move
  SideToMovePlayer,          // a player of the side to move
  SideToMovePlayerOwnId,     // a player of the side to move, naming itself
  AnyoneOwnId,               // anyone, naming itself
  Anyone,
};

// The rule of a letter; Anyone for letters this program does not know.
SenderRule SenderRuleOf(char letter);

// Where a command came from.
struct CommandSource {
  bool fromFile = true;   // an action log or replay: no sender
  uint32_t sender = 0;    // the session's id of the sender
  uint32_t hostId = 0;    // the session's id of the host
};

// Whether the source may send the command in the state given.
bool MaySend(const PlayCommand& command, const CommandSource& source, const PlayState& state, int sideToMove);
