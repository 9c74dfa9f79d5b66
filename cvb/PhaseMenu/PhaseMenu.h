#pragma once
// The frame layer of the "Turn" menu: saves at phase ends, the phase advance and the phase box.

#include <filesystem>
#include <memory>
#include <string>

#include "cvb/StatusMenu/StatusMenu.h"
#include "cvb/PhaseMenu/PhaseDialog.h"

class SplashSoLoud;

// The numbered save of a phase: "Saves/<title>-<side>-<phase>-T<turn>.btl",
// every character that could leave the folder or trouble a file system in
// the title, side or phase name turned into a blank; `suffix` replaces
// ".btl" (the computer log's copy is "-AI.log" in "Logs").
std::filesystem::path NumberedSavePath(const std::string& folder, const std::string& title, const std::string& side,
                                       const std::string& phase, int turn, const std::string& suffix = ".btl");
// The battle result for side A: 0 major defeat to 4 major victory, from the
// first side's victory level (0 to 4) and which side moves first.
int BattleResultCode(int firstSideLevel, int firstSide);

class PhaseMenu : public StatusMenu {
 public:
  using StatusMenu::StatusMenu;
  ~PhaseMenu() override;

  // "Next".
  void OnNext();
  bool AskBeforeAdvancing();

  bool OnGameLoaded() override;
  bool AdvancePhase(bool send) override;
  bool StartPhase() override;

  void SaveAtPhaseEnd();
  void EndPbemLocalControl();
  void EndScenario();
  void ShowVictoryScreen();
  void CloseVictoryScreen();
  bool ShowPhaseBox();

  PhaseDialog& PhaseBox();
  SplashSoLoud* VictoryScreen() const { return victoryScreen; }

  // The battle's result for the launcher: -1 until a battle ends.
  static int battleResult;

 private:
  void OnNextCommand(wxCommandEvent&) { OnNext(); }
  void SetClickModeForPhase();
  void RunPhaseStart();
  void SaveNumbered();
  // The Victory dialog, once the end-of-battle screen has closed.
  void AfterVictoryScreen();

  std::unique_ptr<PhaseDialog> phaseBox;
  SplashSoLoud* victoryScreen = nullptr;

  wxDECLARE_EVENT_TABLE();
};
