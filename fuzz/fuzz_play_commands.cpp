// Feeds arbitrary commands to the play modes' dispatcher: the first byte
// picks the roles (a file or a network sender, host or caller, who sends,
// which side moves and which is played here), the rest is the command. A
// command that is not applied must leave the battle and the players' state
// exactly as they were.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "FuzzGame.h"
#include "cvb/PlayModes/PlayCore.h"

namespace {

class FuzzPlayer : public PlayBattle, public PlayView {
 public:
  explicit FuzzPlayer(std::unique_ptr<Control> battle) : game(std::move(battle)) {}
  Control& Game() override { return *game; }
  void ReplaceGame(std::unique_ptr<Control> fresh, const std::string&) override { game = std::move(fresh); }
  std::unique_ptr<Control> game;
};

class FixedLink : public CommandLink {
 public:
  void Send(const std::string&, uint32_t) override {}
  uint32_t LocalId() const override { return localId; }
  uint32_t HostId() const override { return 1; }
  uint32_t localId = 1;
};

std::string Snapshot(const Control& game, const PlayState& state) {
  std::ostringstream out;
  game.WriteBattle(out);
  out << '|' << state.playMode << ' ' << state.localSide << ' ' << state.onHostSide << ' '
      << state.sessionKey.c_str() << ' ' << state.timerMinutes << ' ' << state.scrollToEnemyAction;
  for (int side = 0; side < 2; ++side) {
    for (auto* node = state.players[side].first; node; node = node->next)
      out << " [" << side << ':' << node->value.id << ' ' << node->value.name.c_str() << ' '
          << node->value.organisations.Count() << ' ' << node->value.flags << ']';
  }
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string battle = RewrittenBattleText(BundledBattleText());
  if (size == 0) return 0;
  const uint8_t roles = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  // One battle serves every input; one that a command changed is read again.
  static FuzzPlayer player(ReadBattleText(battle));
  if (!player.game) __builtin_trap();
  FixedLink link;
  PlayCore core(player, player);
  core.SetLink(&link);
  const bool host = (roles & 0x02) != 0;
  link.localId = host ? 1 : 2;
  core.state.playMode = host ? kPlayNetworkHost : kPlayNetworkCaller;
  core.state.onHostSide = (roles & 0x40) != 0;
  core.state.localSide = (roles >> 5) & 1;
  // Side A: the host (1) commands, with player 4; side B: 2 commands, with 3.
  for (auto [side, id] : {std::pair{0, 1u}, {1, 2u}, {1, 3u}, {0, 4u}}) {
    Player each;
    each.id = id;
    each.name = "Player";
    core.state.players[side].Append(each);
  }
  player.game->side = (roles >> 4) & 1;
  const CommandSource source{(roles & 0x01) != 0, 1u + ((roles >> 2) & 3u), 1};

  const std::string before = Snapshot(*player.game, core.state);
  const DispatchResult result = core.Dispatch(text, source);
  if (result.outcome != DispatchResult::Applied) {
    if (Snapshot(*player.game, core.state) != before) std::abort();
  } else {
    player.game = ReadBattleText(battle);
  }
  return 0;
}
