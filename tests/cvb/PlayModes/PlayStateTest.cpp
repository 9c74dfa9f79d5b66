// The play modes' answers: control, ownership, status suffixes, what a
// close or a mode change asks, and the refusals of the Modes commands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/Nations.h"
#include "cvb/PlayModes/PlayState.h"
#include "cvb/PlayModes/SenderRules.h"
#include "tests/cvb/PlayModes/PlayFixture.h"

namespace {

// Checks the answers the play modes give from the fields of a PlayState: who controls the moving
// side, which suffix the status line gets, what closing or changing mode asks, and who owns a
// unit. Each test fills the state by hand and compares plain return values, so no core, link or
// window takes part. RefuseModesCommand and MaySend are free functions that take the same state as
// an argument, together with a context or a command and its source. Only the ownership test loads
// a battle, because it needs real organisations nested in each other.
TEST(PlayStateTest, AnswersByMode) {
  // The answers expected in one mode, seen by a player of side 1: "own turn" means that side 1
  // moves, "other turn" that side 0 does.
  struct Row {
    int32_t mode;
    bool singlePlayer, network, fullState, pbemOrHotSeat;
    bool localOnOwnTurn, localOnOtherTurn;
    const char* suffixOnOtherTurn;
    CloseRule close;
    ModeChangeSteps change;
  };
  // The near twins matter here. A caller differs from the host in not sending the full state and
  // in its close rule. Recording counts as single player, yet it sends the full state, and leaving
  // it ends the mode without asking to close. E-mail and hot seat agree in each column.
  const Row rows[] = {
      {kPlayNormal, true, false, false, false, true, true, "", CloseRule::AskFrame, {true, false, false}},
      {kPlayNetworkHost, false, true, true, false, true, false, " (Remote Control)", CloseRule::AskFrame, {true, true, false}},
      {kPlayNetworkCaller, false, true, false, false, true, false, " (Remote Control)", CloseRule::Always, {true, true, false}},
      {kPlayByEmail, false, false, true, true, true, false, " (Remote Control)", CloseRule::AskFrame, {true, true, true}},
      {kPlayRecordBattle, true, false, true, false, true, true, "", CloseRule::AskFrame, {false, true, false}},
      {kPlayHotSeat, false, false, true, true, true, false, " (Remote Control)", CloseRule::AskFrame, {true, true, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    PlayState state;
    state.playMode = row.mode;
    // The calls below pass side 1 as the player's own turn and side 0 as the other's, which holds
    // only with this local side.
    state.localSide = 1;
    EXPECT_EQ(state.IsSinglePlayer(), row.singlePlayer);
    EXPECT_EQ(state.IsNetworkMode(), row.network);
    EXPECT_EQ(state.SendsFullState(), row.fullState);
    EXPECT_EQ(state.IsPbemOrHotSeat(), row.pbemOrHotSeat);
    EXPECT_EQ(state.IsLocalControl(1, false), row.localOnOwnTurn);
    EXPECT_EQ(state.IsLocalControl(0, false), row.localOnOtherTurn);
    EXPECT_FALSE(state.IsLocalControl(1, true)) << "a replay is nobody's to play";
    EXPECT_EQ(state.StatusSuffix(0, false), row.suffixOnOtherTurn);
    // The suffix on the own turn has no column because it follows from singlePlayer: empty for
    // normal play and recording, " (Local Control)" for the four other modes.
    EXPECT_EQ(state.StatusSuffix(1, false), row.singlePlayer ? "" : " (Local Control)");
    EXPECT_EQ(state.CloseRuleFor(false, false), row.close);
    const ModeChangeSteps steps = state.ModeChangeStepsFor();
    EXPECT_EQ(steps.askClose, row.change.askClose);
    EXPECT_EQ(steps.endMode, row.change.endMode);
    EXPECT_EQ(steps.resetViews, row.change.resetViews);
  }
}

// One state runs through the whole test, so each block builds on the fields the blocks before it
// left set.
TEST(PlayStateTest, CompletedEmailGamesReplaysAndNoSaveGames) {
  PlayState state;
  state.playMode = kPlayByEmail;
  state.pbemCompleted = true;
  EXPECT_FALSE(state.IsLocalControl(0, false)) << "an ended e-mail game is nobody's to play";
  // The second argument says that a replay runs, and still the completed game names the suffix:
  // completion is looked at before the replay.
  EXPECT_EQ(state.StatusSuffix(0, true), " (Completed)");
  // Has to be cleared first, or " (Completed)" would hide the replay suffixes checked next.
  state.pbemCompleted = false;
  // The replay's suffix follows the move delay; an unlisted delay has none.
  const std::vector<std::pair<int, std::string>> speeds = {{25, " (Replay: Top Speed)"},
                                                           {50, " (Replay: Fast Speed)"},
                                                           {300, " (Replay: Medium Speed)"},
                                                           {600, " (Replay: Slow Speed)"},
                                                           {400, ""}};
  // The delay is matched exactly and not rounded to a neighbour: 400 lies between 300 (medium) and
  // 600 (slow) and gives an empty suffix.
  for (const auto& [delay, suffix] : speeds) {
    state.moveDelay = delay;
    EXPECT_EQ(state.StatusSuffix(0, true), suffix) << delay;
  }
  // The loop leaves moveDelay at 400, which has no suffix of its own, so the paused text cannot
  // come from the delay.
  state.replayPaused = true;
  EXPECT_EQ(state.StatusSuffix(0, true), " (Replay: Paused)");
  // The mode is still e-mail, which answers AskFrame when no replay runs; the replay overrides
  // that.
  EXPECT_EQ(state.CloseRuleFor(false, true), CloseRule::Always);
  // No save: only an encrypted e-mail game outside a campaign battle.
  EXPECT_FALSE(state.IsNoSavePbem(false, true, false));
  EXPECT_TRUE(state.IsNoSavePbem(true, true, false));
  EXPECT_FALSE(state.IsNoSavePbem(true, true, true));
  // With the file's own two flags set, the answer is yes even when all three arguments are false.
  state.pbemFileEncrypted = state.pbemFileNoSave = true;
  EXPECT_TRUE(state.IsNoSavePbem(false, false, false));
  EXPECT_EQ(state.CloseRuleFor(true, false), CloseRule::AskNoSave);
}

// Two organisations, one inside the other, go to different players, so that a unit of the inner
// one has two candidates and a unit outside it only one.
TEST(PlayStateTest, OwnersAreTheInnermostAssignmentAndTheLaterPlayerOnATie) {
  std::unique_ptr<Control> game = LoadBundledBattle();
  Item* top = nullptr;
  for (auto* node = game->orderOfBattle.items.first; node && !top; node = node->next) {
    if (NationSide(node->value->nation) == 0) top = node->value;
  }
  ASSERT_NE(top, nullptr);
  List<Item*> organisations;
  game->orderOfBattle.CollectOrganisations(organisations);
  Item* inner = nullptr;
  // The comparison with top keeps the search from choosing the outer organisation as its own inner
  // one; the two must differ for the test to tell their holders apart.
  for (auto* node = organisations.first; node && !inner; node = node->next) {
    if (node->value != top && top->Contains(node->value)) inner = node->value;
  }
  ASSERT_NE(inner, nullptr);
  List<Item*> units;
  game->orderOfBattle.CollectUnits(units);
  const Item* innerUnit = nullptr;
  const Item* outerUnit = nullptr;
  // One unit below inner and one below top but outside inner. The second shows that handing out a
  // part leaves the rest with the holder of the whole.
  for (auto* node = units.first; node; node = node->next) {
    if (!innerUnit && inner->Contains(node->value)) innerUnit = node->value;
    if (!outerUnit && top->Contains(node->value) && !inner->Contains(node->value)) outerUnit = node->value;
  }
  ASSERT_TRUE(innerUnit && outerUnit);

  PlayState state;
  Player commander, aide, other;
  commander.id = 1;
  commander.organisations.Append(top);
  aide.id = 2;
  aide.organisations.Append(inner);
  other.id = 3;
  state.players[0].Append(commander);
  state.players[0].Append(aide);
  state.players[0].Append(other);
  // FindAssignedOrg looks at a single player's assignments, so for the commander it returns top,
  // although inner, which he does not hold, is closer to the unit.
  EXPECT_EQ(PlayState::FindAssignedOrg(commander, innerUnit), top);
  EXPECT_EQ(state.FindOwner(innerUnit), 2) << "the innermost organisation holding it";
  EXPECT_EQ(state.FindOwner(outerUnit), 1);
  // Get counts from 1, so this is the third player, who held nothing so far. Now players 2 and 3
  // both hold inner, and the place in the list decides.
  state.players[0].Get(3)->value.organisations.Append(inner);
  EXPECT_EQ(state.FindOwner(innerUnit), 3) << "on equal organisations the later player";
  state.players[0].Clear();
  EXPECT_EQ(state.FindOwner(innerUnit), -1) << "nobody holds it";
}

TEST(PlayStateTest, ModesCommandsAreRefusedInOrder) {
  // An empty text means that the command is let through.
  struct Row {
    int command;
    int32_t mode;
    ModesContext context;
    const char* text;
    const char* caption;
  };
  // The campaign context also replays, so its rows show which of two valid refusals wins.
  ModesContext campaign, replay, session, plain, sideB, bid;
  campaign.campaignBattle = true;
  campaign.replaying = true;
  replay.replaying = true;
  session.hasSession = true;
  sideB.sideToMove = 1;
  bid.hasOpponentBid = true;
  // Several rows differ in a single input to pin down one check. The two 1007 rows for the host
  // differ only in the side to move; 1012 needs both a session and the host's mode; 1010 complains
  // about the mode before it looks for a bid.
  const Row rows[] = {
      // The campaign refusal comes first, even while a replay runs.
      {1001, kPlayNormal, campaign, "Special mode cannot be invoked during campaign battle", ""},
      {1005, kPlayByEmail, campaign, "Special mode cannot be invoked during campaign battle", ""},
      {1002, kPlayNormal, replay, "Special mode cannot be invoked during replay", ""},
      {1003, kPlayNormal, plain, "", ""},
      {1004, kPlayHotSeat, plain, "", ""},
      {1005, kPlayByEmail, plain, "Must toggle special modes off before starting Record", "Modem State Error"},
      {1005, kPlayRecordBattle, plain, "", ""},
      {1006, kPlayNetworkHost, session, "Encryption keys are only used with modem callers", ""},
      {1006, kPlayNetworkCaller, session, "", ""},
      {1007, kPlayNormal, plain, "Resync only applies when using modem", ""},
      {1007, kPlayNetworkHost, sideB, "Resync can only be performed under local control", ""},
      {1007, kPlayNetworkHost, plain, "", ""},
      {1008, kPlayRecordBattle, replay, "Restart cannot be used when special mode is on", ""},
      {1008, kPlayNormal, plain, "No replay file is currently open", ""},
      {1008, kPlayNormal, replay, "", ""},
      {1009, kPlayNetworkHost, plain, "Termination bid may only be placed during PBEM or Campaign Game", ""},
      {1009, kPlayNormal, campaign, "", ""},
      {1010, kPlayNormal, bid, "Bids may only be responded to during PBEM", ""},
      {1010, kPlayByEmail, plain, "There is no bid from your opponent to respond to", ""},
      {1010, kPlayByEmail, bid, "", ""},
      {1011, kPlayNormal, plain, "Comm dialog only available when modem is being used", ""},
      {1012, kPlayNetworkHost, plain, "Timer can only be established under network play", ""},
      {1012, kPlayNetworkCaller, session, "Only the modem host can establish timer", ""},
      {1012, kPlayNetworkHost, session, "", ""},
      {1013, kPlayNormal, plain, "Multi-Player dialog only available under network play", ""},
      {1014, kPlayNormal, campaign, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.command) + " in mode " + std::to_string(row.mode));
    PlayState state;
    state.playMode = row.mode;
    const ModesRefusal refusal = RefuseModesCommand(row.command, state, row.context);
    EXPECT_EQ(refusal.text, row.text);
    EXPECT_EQ(refusal.caption, row.caption);
  }
}

TEST(PlayStateTest, OneTableSaysWhoMaySendWhat) {
  // Side A (0) moves: the host (1) commands it with player 4; player 2
  // commands side B with player 3.
  PlayState state;
  // The order matters: the first player appended to a side is its Commander, so 1 commands side 0
  // and 2 commands side 1.
  for (auto [side, id] : {std::pair{0, 1u}, {1, 2u}, {1, 3u}, {0, 4u}}) {
    Player player;
    player.id = id;
    state.players[side].Append(player);
  }
  struct Row {
    char letter;
    int side;        // the payload's side ('t')
    uint32_t id;     // the payload's id ('j', 'e')
    const char* mayFrom;  // the senders 1 to 5 that may send it; 5 is in no list
  };
  // Three kinds of limit show up. 's' may come from any player of the moving side (1 and 4), 'p'
  // only from its Commander (1), and 't' for side 1 from that side's Commander or the host (1 and
  // 2). 'j' and 'e' must carry the sender's own id, and an 'e' passes even from 5, who is in no
  // list yet.
  const Row rows[] = {
      {'d', 0, 0, "1"},    {'y', 0, 0, "1"},     {'u', 0, 0, "1"},    {'A', 0, 0, "1"},   {'q', 0, 0, "1"},
      {'t', 1, 0, "12"},   {'t', 0, 0, "1"},     {'s', 0, 0, "14"},   {'p', 0, 0, "1"},   {'z', 0, 0, "1"},
      {'x', 0, 0, "14"},   {'g', 0, 0, "14"},    {'B', 0, 0, "14"},   {'l', 0, 0, "14"},  {'w', 0, 0, "14"},
      {'j', 0, 4, "4"},    {'e', 0, 5, "5"},     {'c', 0, 0, "12345"}, {'k', 0, 0, "12345"},
  };
  for (const Row& row : rows) {
    PlayCommand command;
    command.letter = row.letter;
    command.side = row.side;
    command.id = row.id;
    std::string may;
    // Collects the digit of each sender let through, so a failing row prints the whole set, such
    // as "14", instead of a single yes or no.
    for (uint32_t sender = 1; sender <= 5; ++sender) {
      if (MaySend(command, {false, sender, 1}, state, 0)) may += static_cast<char>('0' + sender);
    }
    EXPECT_EQ(may, row.mayFrom) << row.letter;
    EXPECT_TRUE(MaySend(command, {true, 0, 0}, state, 0)) << "a file has no sender";
  }
}

}  // namespace
