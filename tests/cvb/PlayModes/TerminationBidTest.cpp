// Termination bids: the victory level a bid is judged by, its text, the
// result a bid gives the launcher, and a bid that travels in an exchange
// file and is accepted.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "PlayFileFixtures.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Paths.h"
#include "cvb/PlayModes/ExchangeFile.h"
#include "cvb/PlayModes/TerminationBid.h"

namespace {

class TerminationBidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = BundledBattle();
    ASSERT_TRUE(game);
  }

  std::unique_ptr<Control> game;
};

TEST_F(TerminationBidTest, TheLevelComesFromTheScenarioThresholdsT1ToT4) {
  struct Case {
    int32_t t1, t2, t3, t4;  // offsets from the battle's score
    int level;
  };
  const Case cases[] = {
      {0, 1, 2, 3, 0},      // at T1: Major Defeat
      {-1, 0, 1, 2, 1},     // at T2: Minor Defeat
      {-2, -1, 1, 2, 2},    // between T2 and T3: Draw
      {-2, -1, 0, 1, 3},    // at T3: Minor Victory
      {-3, -2, -1, 0, 4},   // at T4: Major Victory
      {-3, -2, 5, 0, 4},    // T4 is tested before T3
  };
  // The score is the first side's: it changes with the side that moves first.
  for (const int first : {0, 1}) {
    game->parameters->SetValue(IntParameter::FirstSide, first);
    const int32_t s = game->VictoryScore();
    for (const Case& c : cases) {
      game->SetVictoryLevels(s + c.t1, s + c.t2, s + c.t3, s + c.t4);
      const VictoryStanding standing = GetVictoryLevel(*game);
      EXPECT_EQ(standing.side, first);
      EXPECT_EQ(standing.level, c.level) << c.t1 << " " << c.t2 << " " << c.t3 << " " << c.t4 << ", first " << first;
    }
  }
}

TEST_F(TerminationBidTest, TheLevelTextNamesTheSideExceptForADraw) {
  const std::string a = SideName(0).c_str();
  const std::string b = SideName(1).c_str();
  EXPECT_EQ(VictoryLevelText(0, 2), "Draw");
  EXPECT_EQ(VictoryLevelText(1, 2), "Draw");
  EXPECT_EQ(VictoryLevelText(0, 0), a + " Major Defeat");
  EXPECT_EQ(VictoryLevelText(1, 3), b + " Minor Victory");
  EXPECT_EQ(VictoryLevelText(5, 4), b + " Major Victory");
  EXPECT_EQ(VictoryLevelText(0, -1), a + " ");
}

TEST_F(TerminationBidTest, TheResultIsSeenFromSideA) {
  struct Case {
    int side, bid, current, code;
  };
  const Case cases[] = {
      {0, 3, -1, 3},
      {1, 3, -1, 1},  // a Minor Victory of side B, the first side
      {1, 0, -1, 4},
      {0, -1, 2, 2},  // no level: the result stays
      {1, 5, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BidResultCode(c.side, c.bid, c.current), c.code) << c.side << " " << c.bid;
  }
}

TEST_F(TerminationBidTest, ACampaignBidEndsTheBattleAtOnceButNoBidDoesNot) {
  struct Case {
    bool playByEmail;
    int choice;
    bool ends;
    BidState after;
  };
  const Case cases[] = {
      {false, 3, true, {3, 3}},
      {false, -1, false, {-1, 1}},
      {true, 3, false, {3, 1}},
      {true, -1, false, {-1, 1}},
  };
  for (const Case& c : cases) {
    BidState bids{0, 1};
    EXPECT_EQ(PlaceBid(bids, c.choice, c.playByEmail), c.ends) << c.playByEmail << " " << c.choice;
    EXPECT_EQ(bids.ownBid, c.after.ownBid);
    EXPECT_EQ(bids.opponentBid, c.after.opponentBid);
  }
}

TEST_F(TerminationBidTest, AnAcceptedBidLeavesTheBattleAtItsLastPhaseWithItsResult) {
  struct Case {
    int firstSide;
    int bid;
    int result;
  };
  // A campaign bid of Minor Victory (accepted at once), and a bid that is no level.
  for (const Case& c : {Case{0, 3, 3}, Case{1, 3, 1}, Case{1, -1, 7}}) {
    game->parameters->SetValue(IntParameter::FirstSide, c.firstSide);
    game->turn = 4;
    game->lastTurn = 12;
    game->side = c.firstSide;
    game->phase = MovementPhase;
    std::ostringstream date;
    static_cast<const Date&>(*game).Write(date);
    BidState bids;
    if (c.bid >= 0) {
      EXPECT_TRUE(PlaceBid(bids, c.bid, false));
    }
    EXPECT_EQ(EndGameByBid(*game, bids.opponentBid, 7), c.result) << c.firstSide << " " << c.bid;
    EXPECT_EQ(game->side, 1 - c.firstSide);
    EXPECT_EQ(game->phase, MeleePhase);
    EXPECT_EQ(game->turn, 4);
    EXPECT_EQ(game->lastTurn, 4);
    std::ostringstream after;
    static_cast<const Date&>(*game).Write(after);
    EXPECT_EQ(after.str(), date.str());
  }
}

// Side A bids a Minor Victory and hands the turn over; side B reads the bid
// as its opponent's and accepts it.
TEST_F(TerminationBidTest, APlayByEmailBidTravelsInTheFileAndIsAccepted) {
  BidState sideA;
  ASSERT_FALSE(PlaceBid(sideA, 3, true));
  ExchangeFile file;
  file.status = WriterStatus(false, 0, sideA.ownBid, sideA.opponentBid);
  file.battleText = SavedBattleText(*game);
  std::ostringstream out;
  std::string error;
  ASSERT_TRUE(WriteExchangeFile(out, file, error)) << error;

  std::istringstream in(out.str());
  ExchangeRead read;
  ASSERT_TRUE(ReadExchangeFile(in, read, error)) << error;
  const BidState sideB{read.file.status.ownBid, read.file.status.opponentBid};
  EXPECT_EQ(read.file.status.side, 1);
  EXPECT_EQ(sideB.opponentBid, 3);
  // Accepted: a Minor Victory of the first side, seen from side A as 3, or
  // as 1 when side B moves first.
  ASSERT_TRUE(read.battle);
  const int first = read.battle->parameters->Value(IntParameter::FirstSide);
  EXPECT_EQ(EndGameByBid(*read.battle, sideB.opponentBid, -1), first == 0 ? 3 : 1);
  EXPECT_EQ(read.battle->phase, MeleePhase);
}

}  // namespace
