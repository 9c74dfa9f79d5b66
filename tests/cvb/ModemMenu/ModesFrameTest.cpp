// The Modes layer on the frame: its menu, and a network session's events
// reaching the play modes' core in order (a join, a battle, a leave, the
// host's migration), against a player without a window.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../FrameFixture.h"
#include "SessionFrameFixture.h"
#include "DialogAnswer.h"
#include "cvb/PeerSession/MemoryPeerSession.h"
#include "cvb/Resources/MainMenu.h"
#include "tests/cvb/PlayModes/PlayFixture.h"

namespace {

using ModesFrameTest = FrameTest;

TEST_F(ModesFrameTest, TheModesMenuListsItsRowsWithTheFinishedOnesOffered) {
  const std::vector<std::pair<int, std::string>> rows = {
      {1001, "Direct-Play Host"}, {1002, "Direct-Play Caller"}, {1003, "Play by E-Mail"},
      {1004, "Two-Player Hot-Seat"}, {1005, "Record Battle"}, {1006, "New Encryption Key"},
      {1007, "Resync with Remote"}, {1008, "Restart Replay"}, {1009, "Place PBEM or AI Termination Bid"},
      {1010, "Respond to PBEM Termination Bid"}, {1011, "Communication Dialog..."},
      {1012, "Set Multi-Player Timer"}, {1013, "Multi-Player Dialog..."}, {1014, "Scroll to View Enemy Action"},
  };
  for (const auto& [id, text] : rows) {
    SCOPED_TRACE(id);
    wxMenuItem* item = frame->MainMenu()->FindItem(id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabelText().utf8_string(), text);
    // Every row's flow stands.
    EXPECT_TRUE(ModemMenu::IsModesCommandOffered(id));
  }
  EXPECT_TRUE(frame->IsModesCommandChecked(kCmdScrollToEnemyAction));
  frame->OnModesCommand(kCmdScrollToEnemyAction);
  EXPECT_FALSE(frame->IsModesCommandChecked(kCmdScrollToEnemyAction));
  frame->OnModesCommand(kCmdResync);
  EXPECT_EQ(Pane(0), "Resync only applies when using modem");
}

// The frame hosts; a caller without a window joins on side B, gets the
// battle, and leaves again.
TEST_F(SessionFrameTest, AJoinGetsTheBattleAndALeaveRemovesThePlayer) {
  auto hostSession = MakeSession("Host");
  ASSERT_TRUE(hostSession->Host("Morrow Keep"));
  frame->playMode = kPlayNetworkHost;
  frame->Core().state.onHostSide = true;
  frame->AdoptSession(std::move(hostSession));
  frame->Core().StartSession("Host");

  Join(Control::Create(), kPlayNetworkCaller, 1, "Caller");

  EXPECT_EQ(Pane(0), "Player 'Caller' has joined the game");
  ASSERT_EQ(frame->players[1].Count(), 1);
  EXPECT_EQ(std::string(frame->players[1].first->value.name.c_str()), "Caller");
  EXPECT_EQ(ScenarioText(*peer->game), ScenarioText(Game())) << "the host sends its battle to the new player";
  EXPECT_EQ(peer->core.state.localSide, 1);

  // A move on the frame reaches the caller's battle.
  HexCoor from;
  for (int c = 0; c < Game().columns && !from.IsValid(); ++c) {
    for (int r = 0; r < Game().rows && !from.IsValid(); ++r) {
      if (!Game().UnitsAt(c, r).IsEmpty() && Game().GetHexSide(c, r, false) == 0) from = {c, r};
    }
  }
  ASSERT_TRUE(from.IsValid());
  const HexCoor to{from.column, from.row == 0 ? 1 : from.row - 1};
  std::swap(Game().UnitsAt(from.column, from.row), Game().UnitsAt(to.column, to.row));
  frame->SendMove(from, to);
  PumpBoth();
  EXPECT_EQ(ScenarioText(*peer->game), ScenarioText(Game()));

  // The caller leaves mid-turn: reported, the host's battle as it was, and
  // play goes on once the mode is off.
  const std::string battle = ScenarioText(Game());
  peerSession->Close();
  PumpBoth();
  EXPECT_TRUE(frame->players[1].IsEmpty());
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown.back().text, "Player 'Caller' has left the game");
  EXPECT_EQ(ui.shown.back().caption, "Multi-Player Message");
  EXPECT_EQ(frame->playMode, kPlayNetworkHost);
  EXPECT_EQ(ScenarioText(Game()), battle);
  frame->EndSpecialMode();
  EXPECT_EQ(frame->playMode, kPlayNormal);
  EXPECT_EQ(frame->Session(), nullptr);
  EXPECT_TRUE(frame->IsLocalControl());
}

// The frame calls a host without a window; when the host goes, the frame
// hosts the game.
TEST_F(SessionFrameTest, AHostThatLeavesHandsTheGameToTheCaller) {
  // The frame, alone on its side, is its Commander and gives the key.
  PeerHostsFrameCalls(BundledBattle(), 0);
  EXPECT_EQ(frame->players[0].Count(), 1);
  EXPECT_EQ(frame->localSide, 1);

  peerSession->Close();
  PumpBoth();
  EXPECT_EQ(frame->playMode, kPlayNetworkHost);
  bool told = false;
  for (const auto& shown : ui.shown) told = told || shown.text == "You are now the host computer";
  EXPECT_TRUE(told);
}

}  // namespace
