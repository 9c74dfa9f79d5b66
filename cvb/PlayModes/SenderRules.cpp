/*
 * Decides whether a command may be acted on, given who sent it. MaySend looks up the command's
 * letter in a fixed table, then tests the sender against the host, the side to move or the id and
 * side the command itself carries. Nothing is stored or changed here, so the answer rests on the
 * arguments alone.
 */
#include "cvb/PlayModes/SenderRules.h"

#include "cvb/PlayModes/CommandText.h"

namespace {

// Letters are case-sensitive: 'a' belongs to the players of the side to move, 'A' to the host. One
// row per letter, as the first match wins.
struct LetterRule {
  char letter;
  SenderRule rule;
};

// The letters of the battle, its lists and its reports come from the side
// to move; the set-up of the session from the host.
constexpr LetterRule kSenderRules[] = {
    {'d', SenderRule::Host},
    {'y', SenderRule::Host},
    {'u', SenderRule::Host},
    {'A', SenderRule::Host},
    {'q', SenderRule::Host},
    {'t', SenderRule::HostOrPayloadCommander},
    {'s', SenderRule::HostOrSideToMovePlayer},
    {'p', SenderRule::SideToMoveCommander},
    {'z', SenderRule::SideToMoveCommander},
    {'j', SenderRule::SideToMovePlayerOwnId},
    {'e', SenderRule::AnyoneOwnId},
    {'c', SenderRule::Anyone},
    {'k', SenderRule::Anyone},
    {'i', SenderRule::SideToMovePlayer},
    {'g', SenderRule::SideToMovePlayer},
    {'h', SenderRule::SideToMovePlayer},
    {'o', SenderRule::SideToMovePlayer},
    {'x', SenderRule::SideToMovePlayer},
    {'f', SenderRule::SideToMovePlayer},
    {'a', SenderRule::SideToMovePlayer},
    {'b', SenderRule::SideToMovePlayer},
    {'B', SenderRule::SideToMovePlayer},
    {'l', SenderRule::SideToMovePlayer},
    {'v', SenderRule::SideToMovePlayer},
    {'n', SenderRule::SideToMovePlayer},
    {'C', SenderRule::SideToMovePlayer},
    {'w', SenderRule::SideToMovePlayer},
    {'D', SenderRule::SideToMovePlayer},
    {'r', SenderRule::SideToMovePlayer},
    {'m', SenderRule::SideToMovePlayer},
};

// The sign test comes first so that a negative side has no players, even if SideOfPlayer answers
// with the same negative number.
bool IsPlayerOf(const PlayState& state, int side, uint32_t id) {
  return side >= 0 && state.SideOfPlayer(id) == side;
}

}  // namespace

SenderRule SenderRuleOf(char letter) {
  for (const LetterRule& entry : kSenderRules) {
    if (entry.letter == letter) return entry.rule;
  }
  return SenderRule::Anyone;
}

bool MaySend(const PlayCommand& command, const CommandSource& source, const PlayState& state, int sideToMove) {
  if (source.fromFile) return true;
  const uint32_t sender = source.sender;
  const bool host = sender == source.hostId;
  switch (SenderRuleOf(command.letter)) {
    case SenderRule::Host: return host;
    // The side tested is the one named in the command, not the side to move.
    case SenderRule::HostOrPayloadCommander: return host || state.IsFirstOfSide(command.side, sender);
    case SenderRule::HostOrSideToMovePlayer: return host || IsPlayerOf(state, sideToMove, sender);
    case SenderRule::SideToMoveCommander: return state.IsFirstOfSide(sideToMove, sender);
    case SenderRule::SideToMovePlayer: return IsPlayerOf(state, sideToMove, sender);
    case SenderRule::SideToMovePlayerOwnId: return IsPlayerOf(state, sideToMove, sender) && command.id == sender;
    case SenderRule::AnyoneOwnId: return command.id == sender;
    case SenderRule::Anyone: return true;
  }
  // Reached only by a rule value outside the enum, which is refused.
  return false;
}
