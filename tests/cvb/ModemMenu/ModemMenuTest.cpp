// The play-mode layer's answers by play mode, on the frame.

#include <gtest/gtest.h>

#include "../FrameFixture.h"

namespace {

using ModemMenuTest = FrameTest;

// Rows share one frame and set only playMode, so each answer depends on the mode while the side to
// move (0) and localSide (1) stay apart. Normal play and recording keep control even so; the other
// four modes give it up.
TEST_F(ModemMenuTest, AnswersFollowThePlayModeAndTheSideToMove) {
  struct Row {
    int32_t mode;
    bool singlePlayer, fullState, localControl;
    const char* suffix;
  };
  // Side A is to move; this computer plays side B.
  const Row rows[] = {
      {kPlayNormal, true, false, true, ""},
      {kPlayNetworkHost, false, true, false, " (Remote Control)"},
      {kPlayNetworkCaller, false, false, false, " (Remote Control)"},
      {kPlayByEmail, false, true, false, " (Remote Control)"},
      {kPlayRecordBattle, true, true, true, ""},
      {kPlayHotSeat, false, true, false, " (Remote Control)"},
  };
  ASSERT_EQ(Game().side, 0);
  frame->localSide = 1;
  // Taken from the game, not the frame, so it is the bare text that the suffix is added to: a
  // hot-seat row expects this plus " (Remote Control)".
  const std::string plain = Game().GetStatusText().c_str();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    frame->playMode = row.mode;
    EXPECT_EQ(frame->IsSinglePlayer(), row.singlePlayer);
    EXPECT_EQ(frame->SendsFullState(), row.fullState);
    EXPECT_EQ(frame->IsLocalControl(), row.localControl);
    EXPECT_EQ(Game().localControl, row.localControl ? 1 : 0) << "the answer is kept in the game";
    EXPECT_EQ(std::string(frame->GetStatusText().c_str()), plain + row.suffix);
  }
  frame->playMode = kPlayByEmail;
  // Now localSide equals the side to move, so e-mail play gives control; battleEnded is then the
  // one change that takes it away.
  frame->localSide = 0;
  EXPECT_TRUE(frame->IsLocalControl());
  frame->battleEnded = true;
  EXPECT_FALSE(frame->IsLocalControl()) << "an ended e-mail game is nobody's to play";
}

TEST_F(ModemMenuTest, ModifiedFlagIsSetExceptForANetworkCaller) {
  frame->SetModified(true);
  EXPECT_TRUE(frame->IsDirty());
  frame->SetModified(false);
  EXPECT_FALSE(frame->IsDirty());
  // The flag was cleared just before, so a set flag below could only come from the caller's own
  // SetModified(true).
  frame->playMode = kPlayNetworkCaller;
  frame->SetModified(true);
  EXPECT_FALSE(frame->IsDirty()) << "a caller's copy is never saved";
}

// From the one passing state, each later check breaks a single condition; phase goes back to 1
// before localSide changes, so the last refusal is due to the side alone.
TEST_F(ModemMenuTest, AutomaticDefensiveFireHoldsOnlyForTheRemoteSideOfAnEmailGame) {
  Control& game = Game();
  game.phase = 1;
  game.optionalRules |= 0x200000;
  frame->localSide = 1;
  EXPECT_FALSE(frame->IsAutoDefensiveFire()) << "normal play";
  frame->playMode = kPlayByEmail;
  EXPECT_TRUE(frame->IsAutoDefensiveFire());
  game.phase = 0;
  EXPECT_FALSE(frame->IsAutoDefensiveFire()) << "only in the defensive fire phase";
  game.phase = 1;
  frame->localSide = 0;
  EXPECT_FALSE(frame->IsAutoDefensiveFire()) << "the local player fires himself";
}

class CampaignModemMenuTest : public FrameTest {
 protected:
  // The frame takes campaign when it is constructed, so a test body, where the frame already
  // exists, would set it too late.
  void Configure() override { campaign = true; }
};

TEST_F(CampaignModemMenuTest, SpecialModesAreRefusedInACampaignBattle) {
  frame->OnDirectPlayHost();
  EXPECT_EQ(Pane(0), ModemMenu::kTextCampaignRefusal);
  EXPECT_EQ(frame->playMode, kPlayNormal);
}

}  // namespace
