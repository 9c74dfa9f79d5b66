#pragma once
// The frame's side of the computer's step loop: the loop's window and pacing
// interfaces over the A/I menu layer, its dialogs and the map view.

#include "cvb/AIMenu/AIMenu.h"
#include "cvb/AIMenu/AIStepMachine.h"

// The action dialog's pacing; before the dialog exists (and after it went)
// the speed is kept here, so the status line and the speed keys still work.
class ActionPacing : public AIStepPacing {
 public:
  explicit ActionPacing(AIMenu& menu) : menu(menu) {}

  int Interval() const override;
  bool Paused() const override;
  void SetInterval(int ms) override;
  void SetSpeed(int ms, bool dialogMode) override;
  void SetPaused(bool paused) override;
  void ShowAndToggleRun() override;
  void SetRunning(bool running) override;
  void ShowAction(const std::string& text) override;
  // Back to Medium speed, not paused: a setting only, which arms no step.
  void Reset();

 private:
  AIMenu& menu;
  int interval = 1000;
  bool paused = false;
};

class FrameStepWindow : public AIStepWindow {
 public:
  explicit FrameStepWindow(AIMenu& menu) : menu(menu) {}

  bool IsSinglePlayer() const override;
  bool IsAutoDefensiveFire() const override;
  bool IsReplaying() const override;
  bool IsLocalControl() const override;
  int LocalSide() const override;
  std::string ModesStatusText() const override;
  void ReplayCommand(int command) override;

  void ShowStatusError(const std::string& text) override;
  void RefreshStatus() override;
  bool AskActivate() override;
  bool ChooseLeaders(int side, List<Item*>& leaders) override;
  bool AskAdvantage(int& value) override;
  bool AskAutoFireRanges(int& infantry, int& artillery) override;
  void ShowOrders(const AIOrder& order, const List<AIOrder>& subOrders) override;
  void PostContinue() override;

  void ArmFrameTimer(int ms) override;
  void KillFrameTimer() override;

  void SetModified() override;
  void ShowWaitCursor() override;
  void RestoreCursor() override;
  void AfterModeChange() override;
  void PrepareActivation() override;
  void ClearLastEvent() override;
  void RedrawShownOrder() override;
  void UpdateWindow() override;
  void SetReportContext() override;
  void RestoreReportContext() override;

  void BeginAction() override;
  void JumpToHex(HexCoor hex) override;
  void DrawFireArea(HexCoor firingHex) override;
  void AnimateFire(HexCoor firingHex, int position, HexCoor targetHex) override;
  void EndFireDisplay(HexCoor firingHex, HexCoor targetHex) override;
  void HideMeleeMarker() override;
  void ShowMeleeAction(HexCoor meleeHex, bool withEffect) override;
  void ShowMeleeResult(HexCoor meleeHex) override;
  void ShowMapMessage(const std::string& text, HexCoor hex) override;
  void RepaintMoved(HexCoor hex) override;
  void PlayMoveSoundAt(HexCoor hex) override;
  bool TryTripFire(HexCoor targetHex) override;
  void ShowTripFire() override;
  void StopDisplay() override;

  void SendMove(HexCoor from, HexCoor to) override;
  void SendObjectiveValue(HexCoor hex) override;
  void SendHexState(HexCoor hex) override;
  void SendHexUpdate(HexCoor hex) override;
  void SendStackChange(HexCoor hex) override;
  void SendFire(int position, HexCoor firingHex, HexCoor targetHex) override;
  void SendMelee(HexCoor hex) override;
  void SendReport(const std::string& text, HexCoor hex) override;
  void SendLossLists() override;

  void AdvancePhase() override;

 private:
  AIMenu& menu;
};
