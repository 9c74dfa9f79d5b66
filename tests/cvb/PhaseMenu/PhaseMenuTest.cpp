// "Next" on the bundled battle: saves at the phase end, the advance, the
// phase start with its report and phase box, arrivals to place first, the
// numbered saves of continuous mode and the end of the battle.

#include "cvb/PhaseMenu/PhaseMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../LayerFrameFixture.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Paths.h"
#include "cvb/Dialogs/VictoryDialog.h"
#include "xdx/SplashSoLoud.h"

namespace {

namespace fs = std::filesystem;

class PhaseMenuTest : public LayerFrameTest {
 protected:
  void SetUp() override {
    LayerFrameTest::SetUp();
    if (!frame) return;
    // Saves and logs go to a home of the test's own; the pictures were read.
    home = fs::temp_directory_path() / ("phase-menu-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "Logs");
    _GameHomeDirectory = home.string();
    ui.shown.clear();
    // No arrivals wait to be placed unless a test puts some there.
    Game().arrived[0].Clear();
    Game().arrived[1].Clear();
  }
  void TearDown() override {
    LayerFrameTest::TearDown();
    fs::remove_all(home);
  }
  std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  int Shown(const std::string& text) {
    int count = 0;
    for (const auto& box : ui.shown) count += box.text.find(text) != std::string::npos;
    return count;
  }
  int FirstSide() { return Game().parameters->Value(IntParameter::FirstSide); }

  fs::path home;
};

TEST_F(PhaseMenuTest, NextSavesAdvancesStartsThePhaseAndShowsItsBox) {
  GameOptions::TheGameOptions().save.Set(true);
  const fs::path document = home / "battle.btl";
  frame->SetFileName(document.string().c_str());
  const int side = Game().side, phase = Game().phase, turn = Game().turn;
  DialogLog dialogs;
  frame->OnNext();

  EXPECT_EQ(layerFrame->writes, 1);
  EXPECT_TRUE(fs::exists(document));
  EXPECT_EQ(frame->GetDirectory(), (home / "Saves").string().c_str());
  EXPECT_NE(std::tuple(Game().side, Game().phase, Game().turn), std::tuple(side, phase, turn));
  ASSERT_FALSE(dialogs.names.empty());
  EXPECT_EQ(dialogs.names.back(), kPhaseBoxName);
  EXPECT_TRUE(frame->IsDirty());
  EXPECT_EQ(frame->IsMoveMode(), Game().phase == MovementPhase || Game().phase == MeleePhase);
}

TEST_F(PhaseMenuTest, ThePhaseStartReportIsTitledForTheSideToMove) {
  // The other side's movement phase comes next, with a release due for it.
  GameOptions::TheGameOptions().save.Set(false);
  Game().phase = MeleePhase;
  const int next = OtherSide(Game().side);
  List<Item*> found;
  Game().orderOfBattle.FindItemsByName(next == 0 ? "Tull's Foot" : "Ferrand's Brigade", found);
  Game().releases.Clear();
  Game().releases.Append(ReleaseRecord{Date(Game()), 100, found.first->value, 0});
  DialogLog dialogs;
  frame->OnNext();
  ASSERT_EQ(Game().side, next);
  ASSERT_EQ(Game().phase, MovementPhase);
  ASSERT_EQ(dialogs.names.size(), 2u) << dialogs.titles[0];
  EXPECT_EQ(dialogs.titles[0], SideText(next) + " Command Report");
  EXPECT_EQ(dialogs.names[1], kPhaseBoxName);
}

TEST_F(PhaseMenuTest, NextIsRefusedWithoutLocalControlOrForAnAutomaticSide) {
  for (bool automatic : {false, true}) {
    if (automatic) {
      layerFrame->playMode = kPlayNormal;
      Game().SetAutomatic(Game().side, false);
    } else {
      layerFrame->TakeLocalControlAway();
    }
    const int phase = Game().phase, side = Game().side;
    DialogLog dialogs;
    frame->OnNext();
    EXPECT_EQ(Pane(0), "Cannot advance phase while under Remote Control") << automatic;
    EXPECT_EQ(std::pair(Game().phase, Game().side), std::pair(phase, side));
    EXPECT_TRUE(dialogs.names.empty());
    frame->SetStatusPaneText("");
  }
}

TEST_F(PhaseMenuTest, AskBeforeAdvancingCanStopTheAdvance) {
  GameOptions::TheGameOptions().ask.Set(true);
  const int phase = Game().phase, side = Game().side;
  ui.answers.push_back(IDCANCEL);
  frame->OnNext();
  EXPECT_EQ(std::pair(Game().phase, Game().side), std::pair(phase, side));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Ask Before Advancing");
}

TEST_F(PhaseMenuTest, AFailedSaveKeepsTheOldFileIsReportedOnceAndTheAdvanceGoesOn) {
  GameOptions::TheGameOptions().save.Set(true);
  const fs::path document = home / "battle.btl";
  std::ofstream(document) << "the previous save";
  frame->SetFileName(document.string().c_str());
  layerFrame->writeSucceeds = false;
  const int phase = Game().phase, side = Game().side;
  DialogLog dialogs;
  frame->OnNext();
  EXPECT_EQ(Read(document), "the previous save");
  EXPECT_EQ(Shown("Cannot save battle.btl: "), 1);
  EXPECT_NE(std::pair(Game().phase, Game().side), std::pair(phase, side));
}

TEST_F(PhaseMenuTest, ContinuousModeWritesNumberedSavesForAnAutomaticSideWithBlanksForPathCharacters) {
  GameOptions::TheGameOptions().save.Set(true);
  frame->continuousMode = 2;
  Game().title = "Siege: North/South";
  Game().SetAutomatic(Game().side, false);
  const fs::path document = home / "battle.btl";
  frame->SetFileName(document.string().c_str());
  const std::string stem = "Siege  North South-" + SideText(Game().side) + "-" + PhaseName(Game().phase) + "-T" +
                           (Game().turn < 10 ? "00" : "0") + std::to_string(Game().turn);
  std::ofstream(home / "Logs" / "ai.log") << "this phase";
  std::ofstream(home / "Logs" / (stem + "-AI.log")) << "an older run";

  frame->SaveAtPhaseEnd();
  EXPECT_TRUE(fs::exists(home / "Saves" / (stem + ".btl")));
  EXPECT_FALSE(fs::exists(document));  // never the document of an automatic side
  EXPECT_EQ(Read(home / "Logs" / (stem + "-AI.log")), "this phase");
  EXPECT_FALSE(fs::exists(home / "Logs" / "ai.log"));
  EXPECT_EQ(fs::path(frame->GetFilename().c_str()), home / "Saves" / (stem + ".btl"));
}

TEST(NumberedSavePathTest, NoTitleLeavesTheFolder) {
  EXPECT_EQ(NumberedSavePath("Saves", "../..\\x:y?\"<>|", "A", "Melee Phase", 7),
            fs::path("Saves") / ".. .. x y     -A-Melee Phase-T007.btl");
  EXPECT_EQ(NumberedSavePath("Logs", "T", "S/B", "P", 1234, "-AI.log"), fs::path("Logs") / "T-S B-P-T1234-AI.log");
}

TEST_F(PhaseMenuTest, TheEndOfTheBattleSaysWhyShowsTheVictoryDialogAndHandsBothSidesBack) {
  const struct {
    int turnsBeforeLast;
    const char* text;
  } cases[] = {{0, "Time limit of scenario reached"}, {2, "Conclusion of scenario reached"}};
  for (const auto& c : cases) {
    Game().turn = Game().lastTurn - c.turnsBeforeLast;
    Game().SetFogOfWar(1, true);
    Game().SetAutomatic(1, true);
    ui.shown.clear();
    PhaseMenu::battleResult = -1;
    DialogLog dialogs;
    frame->EndScenario();
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown[0].text, c.text);
    EXPECT_EQ(ui.shown[0].caption, "Command Report");
    EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Victory Dialog"});
    EXPECT_TRUE(frame->battleEnded);
    EXPECT_EQ(Game().GetAIMode(1), kModeManual);
    EXPECT_FALSE(Game().HasFogOfWar(1));
    EXPECT_NE(PhaseMenu::battleResult, -1);
  }
}

// The end-of-battle screen with sound off (or no audio engine): a click
// closes it, and only then does the Victory dialog come, never beneath it.
// The status line no longer says the computer plays.
TEST_F(PhaseMenuTest, TheEndScreenClosesOnAClickAndTheVictoryDialogFollowsIt) {
  fs::create_directories(home / "Screens");
  for (const char* name : {"draw", "avictory", "bvictory"}) {
    wxImage picture(64, 48);
    picture.SetRGB(wxRect(0, 0, 64, 48), 180, 150, 60);
    ASSERT_TRUE(picture.SaveFile(wxString::FromUTF8((home / "Screens" / (std::string(name) + ".png")).string()),
                                 wxBITMAP_TYPE_PNG));
  }
  GameOptions::TheGameOptions().sound.Set(false);
  Game().SetAutomatic(1, false);
  DialogLog dialogs;
  frame->EndScenario();
  SplashSoLoud* screen = frame->VictoryScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->IsShown());
  EXPECT_TRUE(dialogs.titles.empty()) << "the Victory dialog waits for the screen";
  EXPECT_EQ(Pane(0).find("A/I Control"), std::string::npos) << Pane(0);
  Screenshot("end-screen", screen);

  wxMouseEvent click(wxEVT_LEFT_DOWN);
  screen->GetEventHandler()->ProcessEvent(click);
  for (int wait = 0; wait < 300 && dialogs.titles.empty(); ++wait) PumpFor(10);
  EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Victory Dialog"});
  EXPECT_EQ(frame->VictoryScreen(), nullptr);
}

TEST_F(PhaseMenuTest, NextPastTheLastPhaseEndsTheBattle) {
  // The last phase of the last turn: the side that moves second, its last phase.
  Game().turn = Game().lastTurn;
  Game().side = OtherSide(FirstSide());
  Game().phase = (Game().optionalRules & 0x800010u) ? MeleePhase : MovementPhase;
  if (Game().optionalRules & 0x10u) Game().phase = MeleePhase;
  DialogLog dialogs;
  EXPECT_FALSE(frame->AdvancePhase(false));
  EXPECT_TRUE(frame->battleEnded);
  EXPECT_EQ(Shown("Time limit of scenario reached"), 1);
}

// Result codes for side A at and around the four thresholds, with either
// side moving first.
TEST_F(PhaseMenuTest, ResultCodesRateTheOutcomeForSideA) {
  Control& game = Game();
  const int32_t shipPointsOfSideB = game.lossPoints[kShipLoss][1];
  const struct {
    int offset;  // score above the scenario's score with no losses added
    int levelForFirstSide;
  } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {10, 1}, {11, 2}, {19, 2}, {20, 3}, {29, 3}, {30, 4}, {31, 4}};
  for (int first : {0, 1}) {
    game.parameters->SetValue(IntParameter::FirstSide, first);
    game.lossPoints[kShipLoss][0] = game.lossPoints[kShipLoss][1] = 0;
    // The span of the levels prices leader casualties: it stays the same.
    game.victoryLevels = {0, 10, 20, 30};
    const int base = game.VictoryScore() + 100;
    game.victoryLevels = {base, base + 10, base + 20, base + 30};
    for (const auto& c : cases) {
      // Losses of the side that does not move first raise the first side's score.
      game.lossPoints[kShipLoss][OtherSide(first)] = 100 + c.offset;
      frame->ShowVictoryScreen();
      const int expected = first == 0 ? c.levelForFirstSide : 4 - c.levelForFirstSide;
      EXPECT_EQ(PhaseMenu::battleResult, expected) << "first side " << first << ", offset " << c.offset;
      EXPECT_EQ(ReadVictoryFigures(game).total, game.VictoryScore());
    }
  }
  game.lossPoints[kShipLoss][1] = shipPointsOfSideB;
}

}  // namespace
