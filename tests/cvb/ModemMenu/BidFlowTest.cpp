// Termination bids on the game frame: a campaign bid that ends the battle at
// once (its result, its last phase, its save, the window closing), an e-mail
// bid that travels in the exchange file to the opponent, who declines and
// then accepts it, and the refusals of the bid and timer commands.

#include <gtest/gtest.h>
#include <wx/choice.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "../FrameFixture.h"
#include "DialogScript.h"
#include "Units/Parameters/ParameterData.h"
#include "cvb/Dialogs/BidDialogs.h"
#include "cvb/Dialogs/PlayModeTemplates.h"
#include "cvb/PeerSession/MemoryPeerSession.h"
#include "cvb/PhaseMenu/PhaseMenu.h"
#include "cvb/PlayModes/ExchangeFile.h"
#include "cvb/PlayModes/TerminationBid.h"

namespace {

// A frame whose saves are kept, and whose phase starts are only counted so
// that two frames' battles stay comparable.
class BidFrame : public CountingFrame {
 public:
  using CountingFrame::CountingFrame;
  using ApplWindow::Options;
  // Notes the directory while the save is under way and still writes the whole battle, so the
  // saved file stays readable.
  bool WriteDocument(std::ostream& out) override {
    ++saves;
    savedIn = GetDirectory().c_str();
    return Game()->WriteBattle(out);
  }
  bool StartPhase() override { return true; }
  int saves = 0;
  std::string savedIn;
};

class BidFlowTest : public FrameTest {
 protected:
  // The campaign flag is read when the frame is made, so a fixture has to set it before then, in
  // Configure.
  CountingFrame* MakeFrame() override { return new BidFrame(campaign, 1, &BundledBattle); }
  // The cast holds because MakeFrame creates nothing but a BidFrame.
  BidFrame& Frame() { return static_cast<BidFrame&>(*frame); }

  void SetUp() override {
    FrameTest::SetUp();
    if (IsSkipped()) return;
    // The process number keeps test runs going on side by side from sharing a save file.
    savePath = (std::filesystem::temp_directory_path() / ("bid-" + std::to_string(::getpid()) + ".btl")).string();
    frame->SetFileName(savePath.c_str());
    // The veto keeps the window alive after a close request, so a test can count the requests and
    // go on using the frame.
    frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
      ++closeRequests;
      event.Veto();
    });
    // The result is static and outlives a test; -1 stands for no result yet.
    PhaseMenu::battleResult = -1;
    firstSide = Game().parameters->Value(IntParameter::FirstSide);
    battle = BattleText(Game());
  }
  void TearDown() override {
    // Only the e-mail test makes a second frame. It is a window, so it goes through Destroy
    // instead of delete.
    if (other) other->Destroy();
    // Removing a file that does not exist is no error, so tests that never save need no check
    // here.
    std::filesystem::remove(savePath);
    FrameTest::TearDown();
  }

  static std::string BattleText(const Control& game) {
    std::ostringstream out;
    game.WriteBattle(out);
    return out.str();
  }

  // The bid dialog chooses list entry `entry` (0 "No Bid", then the levels) and ends with `answer`.
  static DialogScript::Step ChooseBid(int entry, int answer = wxID_OK, std::string* currentShown = nullptr) {
    // The step runs after this function has returned, so it holds copies of the arguments. The
    // string behind currentShown must outlive the dialog.
    return [=](wxDialog* dialog) {
      auto* list = dynamic_cast<wxChoice*>(dialog->FindWindow(WxIdOf(BidDialog::kBidList)));
      EXPECT_NE(list, nullptr);
      if (list) list->SetSelection(entry);
      if (currentShown)
        *currentShown = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(WxIdOf(BidDialog::kCurrentField)))->GetValue().utf8_string();
      return answer;
    };
  }

  // The battle stands at the other side's melee phase of its current turn, its last.
  void ExpectLastPhase(const Control& game, int turn) {
    EXPECT_EQ(game.side, 1 - firstSide);
    EXPECT_EQ(game.phase, MeleePhase);
    EXPECT_EQ(game.turn, turn);
    EXPECT_EQ(game.lastTurn, turn);
  }

  std::string savePath;
  std::string battle;
  int firstSide = 0;
  int closeRequests = 0;
  BidFrame* other = nullptr;
};

class CampaignBidTest : public BidFlowTest {
 protected:
  void Configure() override { campaign = true; }
};

TEST_F(CampaignBidTest, ALevelEndsTheBattleAtOnceAndNoBidOrCancelDoNot) {
  const int turn = Game().turn;
  const std::string saves = (std::filesystem::path(_GameHomeDirectory) / "Saves").string();

  // Cancel keeps the earlier bid, "No Bid" clears it: the battle goes on.
  frame->Core().state.ownBid = 2;
  // Cancel has to come first: it shows that the earlier bid of 2 survives, and OK on "No Bid" then
  // turns it into -1. The other way round, Cancel would find nothing left to keep.
  for (const int answer : {wxID_CANCEL, wxID_OK}) {
    DialogScript script;
    script.Then(ChooseBid(0, answer));
    frame->OnModesCommand(kCmdPlaceBid);
    EXPECT_EQ(frame->Core().state.ownBid, answer == wxID_CANCEL ? 2 : -1);
  }
  // A close request arrives through the event loop, so the loop runs before the test claims that
  // there was none.
  PumpFor(20);
  EXPECT_EQ(BattleText(Game()), battle);
  EXPECT_EQ(Frame().saves, 0);
  EXPECT_EQ(closeRequests, 0);
  EXPECT_EQ(PhaseMenu::battleResult, -1);

  // A Minor Victory of the first side is the launcher's result seen from side A.
  std::string shown;
  DialogScript script;
  // Entry 0 is "No Bid", so level 3 stands at entry 4.
  script.Then(ChooseBid(1 + 3, wxID_OK, &shown));
  frame->OnModesCommand(kCmdPlaceBid);
  EXPECT_EQ(shown, VictoryLevelText(firstSide, Game().VictoryLevel()));
  EXPECT_EQ(frame->Core().state.ownBid, 3);
  // In a campaign nobody has to agree, so the one bid fills both fields and the battle ends within
  // the command.
  EXPECT_EQ(frame->Core().state.opponentBid, 3);
  // Level 3 stays 3 when the first side is side 0, and becomes 1 when it is side 1, since the
  // result is told from side 0's view.
  EXPECT_EQ(PhaseMenu::battleResult, firstSide == 0 ? 3 : 1);
  ExpectLastPhase(Game(), turn);
  EXPECT_EQ(Frame().saves, 1);
  EXPECT_EQ(Frame().savedIn, saves);
  EXPECT_EQ(closeRequests, 0) << "the window closes once the command is over";
  PumpFor(20);
  EXPECT_EQ(closeRequests, 1);
}

TEST_F(BidFlowTest, AnEmailBidTravelsToTheOpponentWhoDeclinesThenAccepts) {
  // Plays the opponent's computer with the same battle. The fixture creates only its own window,
  // so OnCreate is called here by hand.
  other = new BidFrame(false, 1, &BundledBattle);
  ASSERT_EQ(other->OnCreate(), 0);
  other->SetFileName(savePath.c_str());
  other->beep = [] {};
  // Without encryption the exchange file is plain text, which the test reads and alters below.
  for (BidFrame* each : {&Frame(), other}) each->Options().encrypt.Set(false);

  // The first side's player bids a Minor Victory and ends its turn.
  ASSERT_TRUE(frame->StartExchange(kPlayByEmail));
  std::istringstream start(battle);
  ASSERT_TRUE(Game().ReadBattle(start, true));
  frame->ResetPbemState();
  // The side to move becomes the local one, so the bid is placed by the player whose turn it is.
  frame->localSide = Game().side;
  {
    DialogScript script;
    script.Then(ChooseBid(1 + 3));
    frame->OnModesCommand(kCmdPlaceBid);
  }
  EXPECT_EQ(frame->Core().state.ownBid, 3);
  EXPECT_EQ(frame->Core().state.opponentBid, -1) << "e-mail bids wait for the opponent";
  EXPECT_EQ(Frame().saves, 0);
  EXPECT_TRUE(frame->IsDirty()) << "the bid leaves with the next save";
  // Kept before the phases advance, because the loop runs until the side to move is no longer this
  // one.
  const int first = Game().side;
  while (Game().side == first) ASSERT_TRUE(Game().AdvancePhase());
  frame->SendPhaseAdvance();
  std::ostringstream file;
  ASSERT_TRUE(frame->WriteExchangeBattle(file));

  // A bid that is no level refuses the whole file: nothing of the opponent's game changes.
  ASSERT_TRUE(other->StartExchange(kPlayByEmail));
  const std::string untouched = BattleText(*other->Game());
  // The status is the file's second line, between the first and second line breaks. If side 0
  // began, it reads "1 1 3 -1": the side now to move in second place, then the sender's bid and
  // the still missing answer.
  const size_t statusStart = file.str().find('\n') + 1;
  const size_t statusEnd = file.str().find('\n', statusStart);
  ASSERT_EQ(file.str().substr(statusStart, statusEnd - statusStart), "1 " + std::to_string(1 - first) + " 3 -1");
  // The first two pairs break the sender's bid, above and below the range; the third has a good
  // bid of 3 and breaks only the second field.
  for (const char* bids : {"7 -1", "-2 -1", "3 5"}) {
    SCOPED_TRACE(bids);
    std::string forged = file.str();
    // The first four characters, such as "1 1 ", stay. Of the eight in "1 1 3 -1" the last four,
    // "3 -1", are exchanged for the forged pair.
    forged.replace(statusStart + 4, statusEnd - statusStart - 4, bids);
    ui.shown.clear();
    std::istringstream in(forged);
    EXPECT_FALSE(other->ReadExchangeBattle(in));
    EXPECT_EQ(other->Core().state.opponentBid, -1);
    EXPECT_EQ(other->Core().state.ownBid, -1);
    EXPECT_EQ(BattleText(*other->Game()), untouched);
    EXPECT_TRUE(ui.shown.empty());
  }

  // The opponent takes over without watching the replay and is told of the bid.
  ui.shown.clear();
  // Answers the question about watching the replay with No.
  ui.answers = {IDNO};
  std::istringstream in(file.str());
  ASSERT_TRUE(other->ReadExchangeBattle(in));
  EXPECT_EQ(other->Core().state.opponentBid, 3);
  // The replay question may be in the list as well, so the whole list is searched for the notice.
  bool told = false;
  for (const auto& box : ui.shown)
    told = told || (box.text == "Your opponent has placed a PBEM termination bid" && box.caption == "PBEM Message");
  EXPECT_TRUE(told);

  const std::string received = BattleText(*other->Game());
  const int turn = other->Game()->turn;
  // Declining comes first because accepting ends the battle. The second round also shows that a
  // declined bid still stands and can be answered again.
  for (const int answer : {wxID_CANCEL, wxID_OK}) {
    SCOPED_TRACE(answer == wxID_OK ? "Accept" : "Decline");
    std::string proposed;
    DialogScript script;
    script.Then([&](wxDialog* dialog) {
      proposed = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(WxIdOf(RespondDialog::kProposedField)))->GetValue().utf8_string();
      return answer;
    });
    other->OnModesCommand(kCmdRespondToBid);
    // The level is worded for the side that moved first, the bidder, and not for the player
    // reading it.
    EXPECT_EQ(proposed, VictoryLevelText(firstSide, 3));
    if (answer == wxID_CANCEL) {
      EXPECT_EQ(BattleText(*other->Game()), received);
      EXPECT_EQ(other->saves, 0);
      EXPECT_EQ(PhaseMenu::battleResult, -1);
    }
  }
  // The turn was noted before the answers, so this also shows that accepting ends the battle in
  // the turn it had reached.
  ExpectLastPhase(*other->Game(), turn);
  EXPECT_EQ(PhaseMenu::battleResult, firstSide == 0 ? 3 : 1);
  EXPECT_EQ(other->saves, 1);
  PumpFor(20);
  EXPECT_EQ(closeRequests, 0) << "only a campaign battle closes";
}

TEST_F(BidFlowTest, TheBidAndTimerCommandsRefuseOutsideTheirModes) {
  auto network = MakeMemorySessionNetwork();
  struct Case {
    const char* name;
    int command;
    int mode;
    bool session;
    int opponentBid;
    const char* refusal;
  };
  const Case cases[] = {
      {"bid in normal play", kCmdPlaceBid, kPlayNormal, false, -1,
       "Termination bid may only be placed during PBEM or Campaign Game"},
      {"bid at one computer", kCmdPlaceBid, kPlayHotSeat, false, -1,
       "Termination bid may only be placed during PBEM or Campaign Game"},
      {"bid in a network game", kCmdPlaceBid, kPlayNetworkHost, true, -1,
       "Termination bid may only be placed during PBEM or Campaign Game"},
      {"answer outside e-mail", kCmdRespondToBid, kPlayHotSeat, false, 3, "Bids may only be responded to during PBEM"},
      {"answer without a bid", kCmdRespondToBid, kPlayByEmail, false, -1,
       "There is no bid from your opponent to respond to"},
      {"timer without a session", kCmdMultiPlayerTimer, kPlayNetworkHost, false, -1,
       "Timer can only be established under network play"},
      {"timer on a caller", kCmdMultiPlayerTimer, kPlayNetworkCaller, true, -1,
       "Only the modem host can establish timer"},
  };
  DialogScript noDialog;  // any dialog fails the test
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame->playMode = c.mode;
    frame->Core().state.opponentBid = c.opponentBid;
    // A network case gets a session that is really hosted, in memory, so its refusal cannot come
    // from a missing connection, which has a text of its own.
    if (c.session) {
      auto session = std::make_unique<MemoryPeerSession>(network, "Morrow Keep");
      session->Initialize();
      session->CreateDeviceAddress();
      session->SetPlayerName("Host");
      ASSERT_TRUE(session->Host("Morrow Keep"));
      // The frame takes the session over; the local pointer is empty from here on.
      frame->AdoptSession(std::move(session));
    }
    frame->OnModesCommand(c.command);
    EXPECT_EQ(Pane(0), c.refusal);
    // A refusal has to leave everything as it was: mode, both bids, timer and battle.
    EXPECT_EQ(frame->playMode, c.mode);
    EXPECT_EQ(frame->Core().state.ownBid, -1);
    EXPECT_EQ(frame->Core().state.opponentBid, c.opponentBid);
    EXPECT_EQ(frame->TimerMinutes(), 0);
    EXPECT_EQ(BattleText(Game()), battle);
    // Drops the session, so the next case starts without one unless it asks for it.
    frame->AdoptSession(nullptr);
  }
  frame->playMode = kPlayNormal;
}

}  // namespace
