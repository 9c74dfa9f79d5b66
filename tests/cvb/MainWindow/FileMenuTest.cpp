#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>
#include <wx/slider.h>
#include <wx/radiobut.h>

#include "../ModemMenu/DialogAnswer.h"
#include "GameWindowFixture.h"
#include "cvb/Cvb/Application.h"
#include "cvb/Dialogs/SetupDialogs.h"
#include "cvb/PlayModes/ExchangeFile.h"

namespace {

TEST(SavedBattlePathTest, NamesByTheirLeadingFolders) {
  const std::pair<const char*, const char*> cases[] = {
      {"x.btl", "Saves/x.btl"},
      {"Scenarios/x.btl", "Saves/x.btl"},
      {"Saves/x.btl", "Saves/x.btl"},
      {"/tmp/x.btl", "/tmp/x.btl"},
      // A name that merely contains a folder's name keeps all of it.
      {"MyScenarios/x.btl", "Saves/MyScenarios/x.btl"},
      {"oldSaves.btl", "Saves/oldSaves.btl"},
  };
  for (const auto& [name, path] : cases) EXPECT_EQ(SavedBattlePath(name), path) << name;
}

class FileMenuTest : public GameWindowTest {};

TEST_F(FileMenuTest, RefusalsInTheirOrder) {
  using C = FileMenu::FileCommand;
  struct Case {
    const char* state;
    std::function<void(MainWindow&)> set;
    C command;
    const char* refusal;
  };
  const Case cases[] = {
      {"campaign", [](MainWindow& f) { f.campaignBattle = true; }, C::New,
       "New battle cannot be started during campaign battle"},
      {"campaign", [](MainWindow& f) { f.campaignBattle = true; }, C::Open,
       "New battle cannot be opened during campaign battle"},
      {"campaign", [](MainWindow& f) { f.campaignBattle = true; }, C::Save, ""},
      {"campaign and waiting", [](MainWindow& f) { f.campaignBattle = f.waitingForKey = true; }, C::New,
       "New battle cannot be started during campaign battle"},
      {"waiting", [](MainWindow& f) { f.waitingForKey = true; }, C::Open, "Waiting for connection from Modem Caller"},
      {"caller", [](MainWindow& f) { f.playMode = kPlayNetworkCaller; }, C::New,
       "Modem host is responsible for starting scenario"},
      {"caller", [](MainWindow& f) { f.playMode = kPlayNetworkCaller; }, C::Open,
       "Modem host is responsible for reading battle file"},
      {"caller", [](MainWindow& f) { f.playMode = kPlayNetworkCaller; }, C::Save,
       "Modem host is responsible for saving battle file"},
      {"caller", [](MainWindow& f) { f.playMode = kPlayNetworkCaller; }, C::Selection, ""},
      {"hot-seat, other side", [](MainWindow& f) { f.playMode = kPlayHotSeat; f.localSide = 1 - f.Game()->side; },
       C::New, "Cannot start new scenario while under Remote Control"},
      {"hot-seat, other side", [](MainWindow& f) { f.playMode = kPlayHotSeat; f.localSide = 1 - f.Game()->side; },
       C::Open, "Cannot read battle file while under Remote Control"},
      {"e-mail, other side", [](MainWindow& f) { f.playMode = kPlayByEmail; f.localSide = 1 - f.Game()->side; },
       C::Open, ""},
      {"A/I active", [](MainWindow& f) { f.StepMachine().active = true; }, C::Save,
       "Active A/I has to be paused or finished first"},
      {"A/I active", [](MainWindow& f) { f.StepMachine().active = true; }, C::Selection,
       "Active A/I has to be paused or finished first"},
      {"A/I active", [](MainWindow& f) { f.StepMachine().active = true; }, C::Snapshot, ""},
      {"normal play", [](MainWindow&) {}, C::New, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    c.set(*frame);
    EXPECT_EQ(frame->RefusalOf(c.command), c.refusal) << static_cast<int>(c.command);
    frame->campaignBattle = frame->waitingForKey = false;
    frame->playMode = kPlayNormal;
    frame->localSide = 0;
    frame->StepMachine().active = false;
  }
  // A refused command shows its text and changes nothing.
  frame->waitingForKey = true;
  frame->OnNew();
  EXPECT_EQ(Pane(0), "Waiting for connection from Modem Caller");
  frame->waitingForKey = false;
  frame->playMode = kPlayByEmail;
  frame->OnReplay();
  frame->playMode = kPlayNormal;
  EXPECT_EQ(Boxes().back(), "Replay Error: Cannot replay while using Special modes");
}

TEST_F(FileMenuTest, SavedBattleReopensByteForByte) {
  StartBundledScenario();
  EXPECT_EQ(frame->GetTitle(), "The Keep at Morrow");
  frame->SetFileName(Saved("keep.btl").c_str());
  ASSERT_TRUE(frame->WriteFile());
  const std::string saved = FileText(Saved("keep.btl"));
  ASSERT_FALSE(saved.empty());
  ASSERT_TRUE(frame->OpenBattleFile(Saved("keep.btl")));
  EXPECT_FALSE(frame->IsDirty());
  EXPECT_EQ(BattleText(), saved);
  EXPECT_EQ(std::string(frame->GetFilename().c_str()), Saved("keep.btl"));
}

TEST_F(FileMenuTest, AFailedReadKeepsTheBattleAndStartsNothing) {
  StartBundledScenario();
  frame->SetFileName(Saved("keep.btl").c_str());
  ASSERT_TRUE(frame->WriteFile());
  const std::string before = BattleText();
  const std::string good = FileText(Saved("keep.btl"));
  // The saved battle with its unit rows cut short, and a scenario of nonsense.
  std::ofstream(Saved("broken.btl")) << good.substr(0, good.size() / 2) << "\nnot a number\n";
  std::ofstream(Saved("broken.scn")) << "16\nBroken\nnonsense\n";
  frame->SetDirty(false);

  AnswerDialog setup("A/I Selection Dialog", [](wxDialog*) { return wxID_OK; });
  EXPECT_FALSE(frame->OpenBattleFile(Saved("broken.btl")));
  EXPECT_FALSE(frame->StartScenario(Saved("broken.scn")));
  // A missing file is passed over without a word.
  EXPECT_FALSE(frame->OpenBattleFile(Saved("missing.btl")));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"File Read Error: Error reading battle file",
                                               "File Read Error: Error reading scenario file"}));
  EXPECT_EQ(BattleText(), before);
  EXPECT_FALSE(frame->IsDirty());
  EXPECT_EQ(std::string(frame->GetFilename().c_str()), Saved("keep.btl")) << "a later save still goes to the good file";
  EXPECT_EQ(FileText(Saved("keep.btl")), good);
  EXPECT_FALSE(frame->IsAIInControl());
}

// The e-mail game that was being played (its side keys, its completed mark,
// its turn's log) goes with a new scenario or an opened battle, and stays
// when the file does not read.
TEST_F(FileMenuTest, ANewScenarioOrBattleDropsTheLastGamesEmailState) {
  const auto playedBefore = [this] {
    frame->SetSideKey(0, "alpha");
    frame->SetSideKey(1, "beta");
    frame->pbemCompleted = true;
  };
  const auto noneLeft = [this](const char* when) {
    EXPECT_EQ(frame->SideKeys(), (std::array<std::string, 2>{})) << when;
    EXPECT_FALSE(frame->pbemCompleted) << when;
  };

  // A new scenario in play by e-mail: the log holds its own turn only.
  DialogAnswer setUpAndKeys;
  frame->askSideKey = [](int) { return std::string(); };
  ASSERT_TRUE(frame->StartExchange(kPlayByEmail));
  playedBefore();
  frame->SendHexState({3, 3});
  ASSERT_TRUE(frame->StartScenario("MorrowKeep.scn"));
  noneLeft("new scenario");
  std::ostringstream exchange;
  ASSERT_TRUE(frame->WriteDocument(exchange));
  ParsedExchange parsed;
  std::string error;
  ASSERT_TRUE(ParseExchangeFile(exchange.str(), parsed, error)) << error;
  const std::string& log = parsed.file.actionLog;
  EXPECT_EQ(log.rfind('s', 0), 0u) << "the log starts with the new battle";
  EXPECT_EQ(log.find("\ng"), std::string::npos) << "the old turn's hex state is gone:\n" << log;

  // Opening a battle in normal play.
  frame->EndSpecialMode();
  frame->SetFileName(Saved("keep.btl").c_str());
  ASSERT_TRUE(frame->WriteFile());
  std::ofstream(Saved("broken.btl")) << "16\nBroken\nnonsense\n";
  playedBefore();
  EXPECT_FALSE(frame->OpenBattleFile(Saved("broken.btl")));
  EXPECT_EQ(frame->SideKeys()[1], "beta") << "a file that does not read changes nothing";
  EXPECT_TRUE(frame->pbemCompleted);
  ASSERT_TRUE(frame->OpenBattleFile(Saved("keep.btl")));
  noneLeft("battle opened");
}

// An e-mail file opened in the game: a wrong side key is said and asked
// again; Cancel calls the open off without an error, and the battle, its
// file name and the e-mail state stay as they were.
class EncipheredEmailTest : public GameWindowTest {
  void Configure() override { store.SetInt("Options", "encrypt", 1); }
};

TEST_F(EncipheredEmailTest, ACancelledSideKeyKeepsTheBattleWithoutAnError) {
  DialogAnswer boxes;
  frame->askSideKey = [](int) { return std::string("Pappenheim"); };
  ASSERT_TRUE(frame->StartExchange(kPlayByEmail));
  frame->SetSideKey(0, "Pappenheim");
  frame->SetSideKey(1, "Pappenheim");
  frame->SetFileName(Saved("turn.bte").c_str());
  ASSERT_TRUE(frame->WriteFile());
  ParsedExchange parsed;
  std::string error;
  ASSERT_TRUE(ParseExchangeFile(FileText(Saved("turn.bte")), parsed, error)) << error;
  frame->SetFileName(Saved("mine.bte").c_str());
  frame->SetSideKey(1, "Tilly");
  const std::string before = BattleText();
  ui.shown.clear();

  std::vector<std::optional<std::string>> typed{std::string("pappenheim"), std::nullopt};
  frame->askSideKey = [&](int) {
    const std::optional<std::string> key = typed.front();
    typed.erase(typed.begin());
    return key;
  };
  EXPECT_FALSE(frame->OpenBattleFile(Saved("turn.bte")));
  frame->SetFileName(Saved("turn.bte").c_str());
  typed = {std::string("pappenheim"), std::nullopt};
  EXPECT_EQ(frame->ReadFile(), XCWindow::ReadResult::NotOpened);
  const std::string wrongBox = "PBEM Message: The " + std::string(SideName(parsed.file.status.side).c_str()) + " encryption key is wrong";
  EXPECT_EQ(Boxes(), (std::vector<std::string>{wrongBox, wrongBox})) << "no error beside the key's";
  EXPECT_EQ(BattleText(), before);
  EXPECT_EQ(frame->SideKeys()[1], "Tilly");

  frame->SetFileName(Saved("mine.bte").c_str());
  typed = {std::string("pappenheim"), std::string("Pappenheim")};
  EXPECT_TRUE(frame->OpenBattleFile(Saved("turn.bte")));
  EXPECT_EQ(std::string(frame->GetFilename().c_str()), Saved("turn.bte"));
  frame->EndSpecialMode();
}

// A play-by-e-mail campaign battle hands the launcher its exchange state: 1
// while it is played, 2 once its file is written for the opponent (and no
// box asks the player to mail it: the launcher does).
class CampaignEmailTest : public GameWindowTest {
  void Configure() override {
    campaign = true;
    startFile = Saved("camp.btl");
  }
  void TearDown() override {
    FileMenu::exchangeState = 0;
    GameWindowTest::TearDown();
  }
};

TEST_F(CampaignEmailTest, TheHandBackCarriesTheExchangeState) {
  PumpFor(100);
  // The launcher's e-mail campaign battle: the window made for it sets state 1.
  FileMenu::exchangeState = 0;
  auto* emailWindow = new MainWindow(startFile.c_str(), kPlayByEmail, false, true, 0, &BundledBattle);
  emailWindow->Destroy();
  EXPECT_EQ(FileMenu::exchangeState, 1);
  const CommandLine line = ParseCommandLine({"-k", "1", "camp.btl"});
  using Args = std::vector<std::string>;
  HandBackToLauncher(line, "");
  ASSERT_EQ(launcher.launched.size(), 1u);
  EXPECT_EQ(launcher.launched.back(), (Args{"cvlaunch", "-k", "-1", "1", "camp.btl"}));

  DialogAnswer boxes;
  ASSERT_TRUE(frame->StartExchange(kPlayByEmail));
  frame->localSide = 1 - Game().side;  // the turn has passed to the opponent
  std::ostringstream file;
  ASSERT_TRUE(frame->WriteDocument(file));
  HandBackToLauncher(line, "");
  ASSERT_EQ(launcher.launched.size(), 2u);
  EXPECT_EQ(launcher.launched.back(), (Args{"cvlaunch", "-k", "-1", "2", "camp.btl"}));
  const std::vector<std::string> shown = Boxes();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "PBEM Message: Battle file is ready to be E-Mailed to your opponent"),
            0);
  frame->EndSpecialMode();
}

// Under "PBEM No File Save" the player's Save is refused, but the end of a
// turn still writes the e-mail file for the opponent.
class NoFileSaveTest : public GameWindowTest {
  void Configure() override {
    store.SetInt("Options", "encrypt", 1);
    store.SetInt("Options", "nosave", 1);
  }
};

TEST_F(NoFileSaveTest, TheEndOfATurnStillWritesTheEmailFile) {
  DialogAnswer boxes;
  frame->askSideKey = [](int) { return std::string("Pappenheim"); };
  ASSERT_TRUE(frame->StartExchange(kPlayByEmail));
  frame->SetFileName(Saved("turn.bte").c_str());
  frame->OnFileSave();
  EXPECT_EQ(Pane(0), "File Save has been disabled in this game");
  EXPECT_FALSE(std::filesystem::exists(Saved("turn.bte")));

  frame->localSide = 1 - Game().side;  // the turn has passed to the opponent
  frame->EndPbemLocalControl();
  const std::vector<std::string> shown = Boxes();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Play by E-Mail: End of Play-By-E-Mail local control"), shown.end());
  ParsedExchange parsed;
  std::string error;
  ASSERT_TRUE(ParseExchangeFile(FileText(Saved("turn.bte")), parsed, error)) << error;
  EXPECT_EQ(parsed.file.kind, ExchangeKind::EncipheredNoSave);
  frame->EndSpecialMode();
}

class CampaignBattleTest : public GameWindowTest {
  void Configure() override {
    campaign = true;
    startFile = Saved("camp.btl");
  }
};

// Started with -k on a file no launcher has prepared, the game says why it
// starts no battle and how to play it by hand.
TEST_F(CampaignBattleTest, AFileThatIsNoPreparedCampaignBattleSaysWhy) {
  PumpFor(100);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].caption, "Campaign Battle");
  EXPECT_EQ(ui.shown[0].text.rfind("camp.btl is not a prepared campaign battle: ", 0), 0u) << ui.shown[0].text;
  EXPECT_NE(ui.shown[0].text.find("start the game without -k: vmk camp.btl"), std::string::npos);
}

TEST_F(CampaignBattleTest, SavedUnderItsOwnNameOnCloseWithoutAsking) {
  PumpFor(100);  // the start-up action: the launcher's file is no scenario, nothing starts
  ui.shown.clear();
  EXPECT_EQ(std::string(frame->startFile.c_str()), Saved("camp.btl.btc"));
  frame->SetFileName(frame->startFile);
  frame->SetDirty(true);
  EXPECT_TRUE(frame->CanClose());
  EXPECT_TRUE(ui.shown.empty()) << "no question";
  EXPECT_EQ(FileText(Saved("camp.btl.btc")), BattleText());
  EXPECT_EQ(frame->RefusalOf(FileMenu::FileCommand::New), "New battle cannot be started during campaign battle");
}

TEST_F(FileMenuTest, ASetUpDialogClosedByItsTitleBarStillStartsTheBattle) {
  AnswerDialog setup("A/I Selection Dialog", [](wxDialog* dialog) {
    // Side B played by the computer with fog of war, the slider moved fully left.
    dynamic_cast<wxRadioButton*>(dialog->FindWindow(ChooseDialog::kSideBFirst + 3))->SetValue(true);
    dynamic_cast<wxSlider*>(dialog->FindWindow(ChooseDialog::kAdvantageSlider))->SetValue(0);
    return wxID_CANCEL;
  });
  ASSERT_TRUE(frame->StartScenario("MorrowKeep.scn"));
  EXPECT_EQ(setup.shown, 1);
  EXPECT_EQ(Game().GetAIMode(0), 0);
  EXPECT_EQ(Game().GetAIMode(1), 2);
  EXPECT_TRUE(Game().HasFogOfWar(1));
  EXPECT_FALSE(Game().HasFogOfWar(0));
  EXPECT_EQ(frame->LocalSide(), 0);
  EXPECT_EQ(Game().advantage, 100);
  EXPECT_TRUE(frame->IsDirty());
  frame->StopProcessing();
}

TEST_F(FileMenuTest, AdvantageFollowsTheSliderAndCancelledRulesStay) {
  const std::pair<int, int> cases[] = {{100, 0}, {0, 100}, {200, -100}, {130, -30}};
  for (const auto& [position, advantage] : cases) {
    AnswerDialog setup("New Scenario Dialog", [position = position](wxDialog* dialog) {
      dynamic_cast<wxSlider*>(dialog->FindWindow(NewModemDialog::kAdvantageSlider))->SetValue(position);
      dynamic_cast<wxRadioButton*>(dialog->FindWindow(NewModemDialog::kSideBButton))->SetValue(true);
      return wxID_OK;
    });
    NewModemDialog dialog(kNewModemDialogTemplate, frame, 0x5);
    dialog.DoModal();
    EXPECT_EQ(dialog.Advantage(), advantage) << position;
    EXPECT_EQ(dialog.LocalSide(), 1);
  }
  // The rule dialog opened from "Rules..." and cancelled keeps the rules.
  AnswerDialog rules("Optional Rules Dialog", [](wxDialog*) { return wxID_CANCEL; });
  AnswerDialog campaignDialog("Campaign Dialog", [](wxDialog* shown) {
    static_cast<CampaignDialog*>(shown)->OnRules();
    return wxID_OK;
  });
  CampaignDialog dialog(kCampaignDialogTemplate, frame, 0x5);
  dialog.DoModal();
  EXPECT_EQ(rules.shown, 1);
  EXPECT_EQ(dialog.Mode(), kAIManual);
  EXPECT_EQ(dialog.Rules(), 0x5u);
}

}  // namespace
