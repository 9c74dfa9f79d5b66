// Commands a peer or a damaged file must not get through: forged senders,
// truncated and oversized payloads, values out of range. Each is dropped
// with one line in the engine log and changes neither the battle nor the
// players' state.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Base/Nations.h"
#include "addons/Logging.h"
#include "tests/cvb/PlayModes/PlayFixture.h"

namespace {

// Hands forged, truncated and out-of-range commands to PlayCore::Dispatch and checks that they
// leave no trace. The fixture sets up a host's session on the bundled battle with two more players
// on side 1 and side 0 to move, so a command can be refused for its sender's side, rank or
// identity as well as for its payload. The tests compare snapshots of the battle and players, the
// calls to the window, the log and the link's outgoing texts. The later tests cover commands that
// fail halfway through reading, and then apply the same command whole. The stranger's id is never
// added as a player.
constexpr uint32_t kHost = 1, kCommanderB = 2, kPlayerB = 3, kStranger = 9;

// Takes the place of a session. The local id equals the host's, so the core under test acts as the
// host, and what it sends is kept for the tests to look at.
class FixedLink : public CommandLink {
 public:
  void Send(const std::string& text, uint32_t) override { sent.push_back(text); }
  uint32_t LocalId() const override { return kHost; }
  uint32_t HostId() const override { return kHost; }
  std::vector<std::string> sent;
};

class RefusedCommandTest : public ::testing::Test {
 protected:
  RefusedCommandTest() : player(LoadBundledBattle()) {
    // The process id keeps test processes that run side by side out of each other's log. An old
    // file of that name is removed before logging starts, because the tests count its lines.
    logPath = (std::filesystem::temp_directory_path() / ("refused-" + std::to_string(getpid()) + ".log")).string();
    std::remove(logPath.c_str());
    SetLogFilePath(LogDestination::EngineLog, logPath);
    PlayCore& core = player.core;
    core.SetLink(&link);
    core.state.playMode = kPlayNetworkHost;
    core.state.onHostSide = true;
    core.StartSession("Host");
    // Bea must join before Cai: the first player of a side is its Commander, and the cases below
    // rely on player 2 having that rank and player 3 not.
    core.AddPlayer("Bea", 1, kCommanderB);
    core.AddPlayer("Cai", 1, kPlayerB);
    player.game->side = 0;
    // Searches column by column for the first hex with units. Both loops stop once unitHex is
    // valid, which relies on a default HexCoor being invalid.
    for (int c = 0; c < player.game->columns && !unitHex.IsValid(); ++c) {
      for (int r = 0; r < player.game->rows && !unitHex.IsValid(); ++r) {
        if (!player.game->UnitsAt(c, r).IsEmpty()) unitHex = {c, r};
      }
    }
    // Drops anything sent while the session was set up, since the tests expect the list to be
    // empty.
    link.sent.clear();
  }
  ~RefusedCommandTest() override {
    // Logging is taken off the file before the file is deleted.
    ClearLogFilePaths();
    std::remove(logPath.c_str());
  }

  // The text of one hex as a command carries it, used both to build payloads and to compare a hex
  // before and after.
  std::string State(HexCoor hex) const {
    std::ostringstream out;
    player.game->WriteHexState(out, hex.column, hex.row);
    return out.str();
  }

  // The battle and every part of the players' state a command may touch.
  std::string Snapshot() const {
    std::ostringstream out;
    player.game->WriteBattle(out);
    const PlayState& s = player.core.state;
    out << "|mode " << s.playMode << " side " << s.localSide << " host side " << s.onHostSide << " key "
        << s.sessionKey.c_str() << " timer " << s.timerMinutes << " scroll " << s.scrollToEnemyAction;
    for (int side = 0; side < 2; ++side) {
      // The players are written in list order with their organisation counts and flags, so a
      // promotion, side switch or assignment that slipped through would alter the text.
      for (auto* node = s.players[side].first; node; node = node->next)
        out << " [" << side << ":" << node->value.id << " " << node->value.name.c_str() << " "
            << node->value.organisations.Count() << " " << node->value.flags << "]";
    }
    return out.str();
  }

  // The drop lines of the engine log (a broken battle's reader adds its own).
  int LogLines() const {
    // Until the first line is logged the file may not exist; reading then fails at once and the
    // count is 0.
    std::ifstream in(logPath);
    int lines = 0;
    for (std::string line; std::getline(in, line);) lines += line.find("dropped") != std::string::npos ? 1 : 0;
    return lines;
  }

  HeadlessPlayer player;
  FixedLink link;
  std::string logPath;
  HexCoor unitHex;
};

// Each case is meant to have one thing wrong. Payload faults come mostly from a file, which has no
// sender to refuse, so the reading of the payload itself has to reject them. Sender faults carry a
// payload that would otherwise do.
TEST_F(RefusedCommandTest, EveryBadCommandIsDroppedWithALogLineAndChangesNothing) {
  ASSERT_TRUE(unitHex.IsValid());
  const std::string u = HexText(unitHex);
  const std::string state = State(unitHex);
  // Half of a genuine state: it starts out valid and runs dry partway, unlike text that is wrong
  // from its first character.
  const std::string truncatedState = state.substr(0, state.size() / 2);
  std::ostringstream battle;
  player.game->WriteBattle(battle);
  const std::string battleText = battle.str();
  std::ostringstream unitText;
  // The text of a real unit, so that the fire command aimed off the map has nothing wrong but its
  // target.
  player.game->UnitsAt(unitHex.column, unitHex.row).first->value.Write(unitText, player.game->orderOfBattle);
  // The path of a real item of side 1, which lets the assignment cases fail on the count, the side
  // or the sender and not on an unknown path.
  std::string pathOfSideB;
  for (auto* node = player.game->orderOfBattle.items.first; node && pathOfSideB.empty(); node = node->next) {
    if (NationSide(node->value->nation) == 1) pathOfSideB = player.game->orderOfBattle.PathOf(node->value).c_str();
  }
  const CommandSource file{true, 0, kHost};
  const CommandSource host{false, kHost, kHost};
  const CommandSource commanderB{false, kCommanderB, kHost};
  const CommandSource playerB{false, kPlayerB, kHost};
  const CommandSource stranger{false, kStranger, kHost};

  struct Case {
    const char* what;
    std::string text;
    CommandSource source;
  };
  // Some values sit just past a limit: a timer of 1441 minutes is one more than the 24 * 60 = 1440
  // of a day, and position 3 is one past the two players of side 1. The counts 2147483647 and
  // 999999999 promise far more than the text holds, so a reader must not trust them. Player 3's
  // 'j' fails in two ways: with id 2 it speaks for someone else, with id 3 the sender is right but
  // side 0 is moving.
  const std::vector<Case> cases = {
      {"battle for side 2", "s2\n" + battleText, host},
      {"battle cut short", "s0\n" + battleText.substr(0, battleText.size() / 2), host},
      {"battle from a player not to move", "s1\n" + battleText, playerB},
      {"placement off the map", "i1 9999 9999", file},
      {"placement without a hex", "i1", file},
      {"hex state off the map", "g-1 0 " + state, file},
      {"hex state cut short", "g" + u + " " + truncatedState, file},
      {"hex state with an endless unit count", "h" + u + " 2147483647 0 0", file},
      {"hex state from the side not to move", "h" + u + " " + state, commanderB},
      {"stack change cut short", "o" + u, file},
      {"move to a hex off the map", "x" + u + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 9999 0 " + state, file},
      {"move whose destination is cut short", "x" + u + " " + state + " " + u + " " + truncatedState, file},
      {"fire by an unknown unit", "f99.99 0 0 " + u + " " + unitText.str() + " " + u, file},
      {"fire at a hex off the map", "f" + unitText.str() + " " + u + " " + unitText.str() + " 5000 5000", file},
      {"melee off the map", "a-5 -5", file},
      {"objective value not negative", "b" + u + " 4", file},
      {"objective value where there is none", "b0 0 -4", file},
      {"report off the map", "B70000 2 text", file},
      {"casualty list cut short", "l3\n", file},
      {"nation values cut short", "v1 2", file},
      {"phase report for side 5", "n5 text", file},
      {"weather past the table", "C999", file},
      {"weather below it", "C-1", file},
      {"release without an index", "w", file},
      {"withdrawal with a word for an index", "Dfirst", file},
      {"arrived group that is not there", "r99", file},
      {"chat without its digits", "c1", host},
      {"chat longer than the dialog allows", "c00" + std::string(1200, 'x'), host},
      {"key longer than the dialog allows", "k" + std::string(30, 'k'), commanderB},
      {"phase advance by the side not to move", "p", commanderB},
      {"done for another player", "j" + std::to_string(kCommanderB), playerB},
      {"done by the side not to move", "j" + std::to_string(kPlayerB), playerB},
      {"hello naming another player", "e" + std::to_string(kPlayerB) + " 0 Impostor", stranger},
      {"hello with a name too long", "e9 0 " + std::string(80, 'n'), stranger},
      {"add player by a caller", "d1 9 Someone", commanderB},
      {"add player to side 3", "d3 9 Someone", host},
      {"assignment counting more than it holds", "t1 " + std::to_string(kPlayerB) + " 999999999\n" + pathOfSideB, commanderB},
      {"assignment of another side's item", "t0 " + std::to_string(kHost) + " 1\n" + pathOfSideB, host},
      {"assignment by a player who is not Commander", "t1 " + std::to_string(kPlayerB) + " 1\n" + pathOfSideB, playerB},
      {"promotion of position 0", "y0 1", host},
      {"promotion past the list", "y3 1", host},
      {"promotion by a caller", "y2 1", commanderB},
      {"side switch by a caller", "u0 3 Cai", commanderB},
      {"side swap by a caller", "q", commanderB},
      {"timer past a day", "A1441", host},
      {"negative timer", "A-1", host},
      {"timer by a caller", "A5", commanderB},
      {"timer warning by the side not to move", "z", commanderB},
      {"report by the side not to move", "mhello", playerB},
      {"unknown letter", "#1 2", host},
      {"empty message", "", host},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, so a command that does get through fails its own case and not the
    // ones after it.
    const std::string before = Snapshot();
    const int lines = LogLines();
    const std::size_t shown = player.shown.size();
    const DispatchResult result = player.core.Dispatch(c.text, c.source);
    // Refused by the sender rules or failed in reading, both will do here; only Applied is wrong.
    EXPECT_NE(result.outcome, DispatchResult::Applied);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(player.shown.size(), shown);
    // Exactly one more line: a silent drop fails here, and so does one reported twice.
    EXPECT_EQ(LogLines(), lines + 1);
    // The host must not pass a bad command on. The list is not cleared between cases, so a single
    // send also fails the cases that follow.
    EXPECT_TRUE(link.sent.empty());
  }
}

// A failed move leaves the origin as it was: both states are read before
// either is stored.
TEST_F(RefusedCommandTest, AMoveWithABadDestinationLeavesTheOriginAlone) {
  // unitHex is the first hex with units in the column by column search, so the hex one row before
  // it was already found empty. Only in row 0, which has none before it, is row 1 taken.
  const HexCoor empty{unitHex.column, unitHex.row == 0 ? 1 : unitHex.row - 1};
  std::ostringstream emptied;
  {
    // The state the origin would have if the move applied: no units.
    Forces::Stack kept = player.game->UnitsAt(unitHex.column, unitHex.row);
    // The stack is emptied in place just long enough to write the hex, then put back from the
    // copy, so the battle is unchanged when the command arrives.
    player.game->UnitsAt(unitHex.column, unitHex.row).Clear();
    player.game->WriteHexState(emptied, unitHex.column, unitHex.row);
    player.game->UnitsAt(unitHex.column, unitHex.row) = kept;
  }
  const std::string before = State(unitHex);
  // The origin's part is whole and only the destination's state stops after three characters, so
  // the failure comes when the origin has already been read. Storing each state as it is read
  // would have emptied the origin by then.
  const std::string text =
      "x" + HexText(unitHex) + " " + emptied.str() + " " + HexText(empty) + " " + before.substr(0, 3);
  EXPECT_EQ(player.core.Dispatch(text, {true, 0, 0}).outcome, DispatchResult::Failed);
  EXPECT_EQ(State(unitHex), before);
  // The same move whole goes through.
  const std::string whole = "x" + HexText(unitHex) + " " + emptied.str() + " " + HexText(empty) + " " + before;
  EXPECT_EQ(player.core.Dispatch(whole, {true, 0, 0}).outcome, DispatchResult::Applied);
  EXPECT_TRUE(player.game->UnitsAt(unitHex.column, unitHex.row).IsEmpty());
  EXPECT_EQ(State(empty).substr(0, 1), before.substr(0, 1));
}

// A battle that does not read leaves the battle that was there, in the same
// game object.
TEST_F(RefusedCommandTest, ABrokenBattleKeepsTheGameObject) {
  // Kept only to compare addresses. It must not be followed after the last Dispatch, which gives
  // the player another game object and destroys this one.
  const Control* before = player.game.get();
  std::ostringstream battle;
  player.game->WriteBattle(battle);
  std::string broken = battle.str();
  // Twelve characters replace twelve, so the length stays the same and the fault lies a third of
  // the way in, after a beginning that reads well.
  broken.replace(broken.size() / 3, 12, "garbage here");
  EXPECT_EQ(player.core.Dispatch("s0\n" + broken, {true, 0, 0}).outcome, DispatchResult::Failed);
  EXPECT_EQ(player.game.get(), before);
  EXPECT_EQ(player.core.Dispatch("s0\n" + battle.str(), {true, 0, 0}).outcome, DispatchResult::Applied);
  // The new battle is built while the old one still exists, so the two addresses cannot coincide.
  EXPECT_NE(player.game.get(), before);
}

}  // namespace
