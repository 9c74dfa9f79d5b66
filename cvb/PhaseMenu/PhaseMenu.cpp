/*
 * Takes a battle from phase to phase and through its end. OnNext decides whether the player may
 * end the phase, and AdvancePhase then saves, tells the other players and steps the game. If the
 * game goes on, StartPhase runs the new phase's opening work and shows the phase box; if not,
 * EndScenario shows the result. The bool handed back up is false when the battle has ended or the
 * box was dismissed without OK.
 */
#include "cvb/PhaseMenu/PhaseMenu.h"

#include <wx/utils.h>

#include <optional>
#include <system_error>

#include "Ai/Control/Control.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Paths.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/ReportRows.h"
#include "cvb/PhaseMenu/PhaseDialog.h"
#include "cvb/PlayModes/HexStateSnapshot.h"
#include "view/Draw.h"
#include "xdx/SplashSoLoud.h"
#include "xmfc/CommandIds.h"

// Starts at -1, before ShowVictoryScreen has stored a code.
int PhaseMenu::battleResult = -1;

namespace {

constexpr uint32_t kRulePhaseNames = 0x10;
constexpr uint32_t kRuleMarkMelee = 0x800000;
constexpr int kVictoryScreenDelay = 2000;

// Characters that may not stand in a save's name: they would leave the
// folder or trouble a file system.
std::string CleanedName(std::string text) {
  for (char& c : text) {
    // Each bad character becomes one space, so "A/B" turns into "A B" and the length stays the
    // same.
    if (std::string_view("\\/:?\"<>|").find(c) != std::string_view::npos) c = ' ';
  }
  return text;
}

std::filesystem::path HomeFolder(const char* name) { return std::filesystem::path(_GameHomeDirectory) / name; }

}  // namespace

// Title "A:B", side "Red", phase "Move", turn 7 and suffix ".x" give "A B-Red-Move-T007.x". Only
// the three names are cleaned; folder and suffix go in as given. The turn is padded to three
// digits and grows wider from 1000 on.
std::filesystem::path NumberedSavePath(const std::string& folder, const std::string& title, const std::string& side,
                                       const std::string& phase, int turn, const std::string& suffix) {
  char number[16];
  std::snprintf(number, sizeof number, "-T%03d", turn);
  const std::string name =
      CleanedName(title) + "-" + CleanedName(side) + "-" + CleanedName(phase) + number + suffix;
  return std::filesystem::path(folder) / name;
}

// Turns a level counted for the side that moves first into one counted for side 0. Level 3 with
// side 1 first becomes 1; a draw, 2, stays 2.
int BattleResultCode(int firstSideLevel, int firstSide) {
  return firstSide == 0 ? firstSideLevel : 4 - firstSideLevel;
}

wxBEGIN_EVENT_TABLE(PhaseMenu, StatusMenu)
  EVT_MENU(WxCommandId(201), PhaseMenu::OnNextCommand)
  EVT_MENU(WxCommandId(202), PhaseMenu::OnNextCommand)
wxEND_EVENT_TABLE()

PhaseMenu::~PhaseMenu() {
  // The frame's children still stand here: the screen goes at once, before
  // the frame's own end would take it.
  delete victoryScreen;
  victoryScreen = nullptr;
}

// Made at first use and then kept, because the box holds the player's auto-close choice. It also
// keeps a reference to the Control it was made with, which must outlive it.
PhaseDialog& PhaseMenu::PhaseBox() {
  if (!phaseBox) phaseBox = std::make_unique<PhaseDialog>(*Game());
  return *phaseBox;
}

void PhaseMenu::OnNext() {
  Control& game = *Game();
  const int mode = game.GetAIMode(game.side);
  // Automatic defensive fire lets the command through without local control, but a side in
  // automatic mode is refused either way.
  if ((!IsLocalControl() && !IsAutoDefensiveFire()) || mode == kModeAutomatic) {
    ShowStatusError("Cannot advance phase while under Remote Control");
    return;
  }
  MapView()->ClearOverlay();
  MapView()->ClearHighlight();
  MapView()->Redraw();
  if (mode != kModeManual || IsAutoDefensiveFire()) {
    // The computer advances the phase when it is done.
    StartProcessing();
    return;
  }
  // When OfferArrivals returns true the phase stays open, and the player has to give the command
  // again.
  if (game.HasArrivalsToPlace() && OfferArrivals()) return;
  if (!IsLocalCommander()) {
    SendPlayerDone();
    return;
  }
  // The turn timer may run out while the question is open: its advance is
  // the one, and the answer then does nothing.
  const int timerAdvancesBefore = TimerAdvances();
  // The question must come first in this test: the count is read again only after the box closes.
  // With 3 before and 4 after, the timer has already advanced the phase.
  if (AskBeforeAdvancing() && TimerAdvances() == timerAdvancesBefore) AdvancePhase(true);
}

bool PhaseMenu::AskBeforeAdvancing() {
  if (!Options().ask.Get()) return true;
  return GetUi().MessageBox("OK to advance to next turn/phase?", "Ask Before Advancing",
                            MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

// The save comes before the game steps, since its conditions and its file name use the phase, side
// and turn that are ending. With send false the other players are not told from here.
bool PhaseMenu::AdvancePhase(bool send) {
  StatusMenu::AdvancePhase(send);
  SaveAtPhaseEnd();
  if (send) SendPhaseAdvance();
  if (Game()->AdvancePhase()) return StartPhase();
  EndScenario();
  return false;
}

void PhaseMenu::SaveAtPhaseEnd() {
  Control& game = *Game();
  // Either rule bit makes melee the side's last phase; without both it is movement. SetNations
  // runs once the second side finishes that phase, ahead of the save.
  const bool fourPhases = (game.optionalRules & (kRulePhaseNames | kRuleMarkMelee)) != 0;
  const int lastPhaseOfSide = fourPhases ? MeleePhase : MovementPhase;
  const int firstSide = game.parameters->Value(IntParameter::FirstSide);
  if (game.phase == lastPhaseOfSide && game.side != firstSide) game.SetNations();

  const bool saveOn = Options().save.Get();
  // The two kinds of save exclude each other. In normal play with saving on, this one is passed
  // over only for an automatic side or a replay, and then a numbered save is made if
  // continuousMode is set.
  const bool documentSave =
      saveOn && game.GetAIMode(game.side) != kModeAutomatic && PlayMode() != kPlayNetworkCaller && !IsReplaying();
  if (documentSave) {
    SetDirectory(HomeFolder(kSavesFolder).string().c_str());
    OnFileSave();
  } else if ((PlayMode() == kPlayNormal || PlayMode() == kPlayRecordBattle) && saveOn && continuousMode != 0) {
    SaveNumbered();
  }
  ClearLastEvent();
  ClearUndoMarks();
  ClearPreparedMelee();
  HideDialogs();
}

void PhaseMenu::SaveNumbered() {
  Control& game = *Game();
  const std::string title = game.DisplayTitle().c_str();
  const std::string side = SideText(game.side);
  const std::string phase = PhaseName(game.phase);
  const std::filesystem::path saves = HomeFolder(kSavesFolder);
  // The error code overload keeps a folder that cannot be made from throwing here.
  std::error_code ignored;
  std::filesystem::create_directories(saves, ignored);
  SetDirectory(saves.string().c_str());
  SetFileName(NumberedSavePath(saves.string(), title, side, phase, game.turn).string().c_str());
  // A failed write is reported by the save itself and leaves any older file whole.
  OnFileSave();

  const std::filesystem::path logs = HomeFolder(kLogFolder);
  const std::filesystem::path log = logs / "ai.log";
  if (!std::filesystem::exists(log, ignored)) return;
  const std::filesystem::path copy = NumberedSavePath(logs.string(), title, side, phase, game.turn, "-AI.log");
  std::filesystem::remove(copy, ignored);
  // The log is moved, not copied, so ai.log is gone from its old name afterwards. A failure is
  // ignored and does not hold up the phase.
  std::filesystem::rename(log, copy, ignored);
}

void PhaseMenu::SetClickModeForPhase() {
  const int phase = Game()->phase;
  SetMoveMode(phase == MovementPhase || phase == MeleePhase);
}

bool PhaseMenu::StartPhase() {
  RestartTurnTimer();
  RefreshCursorHex();
  UpdateStatusText();
  MapView()->Redraw();
  SetModified();
  // Only the commander's computer, or one doing automatic defensive fire, works out the phase
  // start; RunPhaseStart sends the results to the others.
  if (IsLocalCommander() || IsAutoDefensiveFire()) RunPhaseStart();
  return ShowPhaseBox();
}

void PhaseMenu::RunPhaseStart() {
  Control& game = *Game();
  // Paints the window now, because the work below keeps the event loop from doing so.
  Refresh();
  Update();
  List<HexCoor> changed, trail;
  List<Placement> placements;
  List<int32_t> released, withdrawn;
  CharString report;
  {
    wxBusyCursor waiting;
    // Other players are sent every hex the phase start changed, also those
    // its own list leaves out.
    std::optional<HexStateSnapshot> before;
    // The snapshot has to be taken before StartPhase changes the game. AddChangedHexes then
    // extends the same list that is repainted and sent below.
    if (PlayMode() != kPlayNormal) before.emplace(game);
    report = game.StartPhase(changed, trail, placements, released, withdrawn);
    if (before) before->AddChangedHexes(game, changed);
  }
  if (game.HasFogOfWar(game.side))
    ClearUndoMarks();
  else
    MapView()->DrawHexes(trail);
  for (auto* node = changed.first; node; node = node->next) RepaintHex(node->value.column, node->value.row);
  MapView()->RedrawForNewPhase();
  UpdateCursorHex();
  if (PlayMode() != kPlayNormal) {
    SendWeather();
    SendHexList(changed);
    SendArrivals(placements);
    SendReleases(released);
    SendWithdrawals(withdrawn);
  }
  UpdateStatusText();
  const std::string text = report.c_str();
  if (!text.empty()) {
    // In play by e-mail the changes above still go through their send calls, but the report text
    // is only shown here.
    if (PlayMode() != kPlayNormal && PlayMode() != kPlayByEmail) SendPhaseReport(text);
    ShowCommandReport(text, game.side);
  }
  if (IsAutoDefensiveFire() && game.GetAIMode(game.side) == kModeManual) OnActivateAI();
}

bool PhaseMenu::ShowPhaseBox() {
  PhaseDialog& box = PhaseBox();
  box.CloseIfOpen();
  SetClickModeForPhase();
  const bool local = IsLocalControl();
  // Leaves before the box and before StartIfComputerSide, so a computer side is not started here
  // when e-mail play has passed out of local control.
  if (!local && PlayMode() == kPlayByEmail && !IsAutoDefensiveFire()) return true;
  // Continuous mode skips the box. Dismissing it with Escape returns false and also leaves the
  // computer side unstarted.
  if (local && continuousMode == 0 && box.ShowModal(this) != wxID_OK) return false;
  StartIfComputerSide();
  return true;
}

bool PhaseMenu::OnGameLoaded() {
  if (!StatusMenu::OnGameLoaded()) return false;
  battleEnded = false;
  {
    wxBusyCursor waiting;
    CloseVictoryScreen();
    StartMusicAndBackground();
  }
  SetClickModeForPhase();
  // Unlike ShowPhaseBox, this shows the box even in continuous mode and does not start a computer
  // side.
  if (IsLocalControl()) return PhaseBox().ShowModal(this) == wxID_OK;
  return true;
}

void PhaseMenu::EndPbemLocalControl() {
  if (IsLocalControl() || PlayMode() != kPlayByEmail || IsReplaying() || IsAutoDefensiveFire()) return;
  GetUi().MessageBox("End of Play-By-E-Mail local control", "Play by E-Mail", MB_OK);
  SetDirectory(HomeFolder(kSavesFolder).string().c_str());
  // The document's own save, past the File menu's refusals: a game under
  // "PBEM No File Save" refuses the player's Save, never the end of a turn.
  XCWindow::OnFileSave();
  if (campaignBattle) Close();
}

void PhaseMenu::EndScenario() {
  Control& game = *Game();
  battleEnded = true;
  // Both sides become manual and lose their fog before the redraw, so the final map is drawn
  // without it.
  game.SetManual(0);
  game.SetManual(1);
  game.SetFogOfWar(0, false);
  game.SetFogOfWar(1, false);
  MapView()->Redraw();
  UpdateCursorHex();
  UpdateStatusText();  // the computer no longer plays either side
  // Ending on turn 12 of 20 counts as a conclusion, on turn 20 of 20 as the time limit.
  GetUi().MessageBox(game.turn < game.lastTurn ? "Conclusion of scenario reached" : "Time limit of scenario reached",
                     "Command Report", MB_OK);
  // The Victory dialog follows the end-of-battle screen, never beneath it:
  // a modal dialog under the screen would leave it deaf to clicks.
  ShowVictoryScreen();
  if (victoryScreen && victoryScreen->IsShown()) {
    // CallAfter waits for the event loop, so the screen is not destroyed from inside its own
    // callback.
    victoryScreen->onClosed = [this] { CallAfter([this] { AfterVictoryScreen(); }); };
    return;
  }
  AfterVictoryScreen();
}

// The e-mail step stays last because it may close this window after a campaign battle.
void PhaseMenu::AfterVictoryScreen() {
  CloseVictoryScreen();
  OnVictory();
  EndPbemLocalControl();
}

void PhaseMenu::ShowVictoryScreen() {
  Control& game = *Game();
  // The draw picture alone decides the extension for the victory pictures too.
  const bool png = LocateGameFile("Screens/draw.png").has_value();
  const std::string extension = png ? ".png" : ".bmp";
  const int firstSide = game.parameters->Value(IntParameter::FirstSide);
  const int level = game.VictoryLevel();
  battleResult = BattleResultCode(level, firstSide);
  // The picture and sound of the side that won, or of a draw.
  std::string picture = "draw", sound = "draw.wav";
  if (level != 2) {
    // With side 1 first, level 3 makes side 1 the winner and picks "bvictory"; level 1 makes it
    // side 0 and "avictory".
    const int winner = level > 2 ? firstSide : OtherSide(firstSide);
    picture = winner == 0 ? "avictory" : "bvictory";
    sound = picture + ".wav";
  }
  const std::string imagePath = LocateGameFile("Screens/" + picture + extension).value_or("");
  std::string soundPath;
  if (Options().sound.Get() || Options().music.Get() || Options().back.Get())
    soundPath = LocateGameFile(FolderFile(soundsFolder.c_str(), sound)).value_or("");
  StopMusic();
  StopBackground();
  // An earlier screen must go before its pointer is overwritten below.
  CloseVictoryScreen();
  victoryScreen = new SplashSoLoud(soundPath.empty() ? nullptr : soundPath.c_str(),
                                   imagePath.empty() ? nullptr : imagePath.c_str(), Audio(), kVictoryScreenDelay);
  victoryScreen->Create(this, "BlankDialog");
  // The end of its sound closes it, as it does the cover picture.
  if (victoryScreen->Show()) activeSplash = victoryScreen;
}

void PhaseMenu::CloseVictoryScreen() {
  if (!victoryScreen) return;
  // Another splash that is active stays so. Clearing both pointers keeps later calls, and the
  // destructor's delete, off a destroyed screen.
  if (activeSplash == victoryScreen) activeSplash = nullptr;
  victoryScreen->Destroy();
  victoryScreen = nullptr;
}
