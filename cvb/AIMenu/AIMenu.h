#pragma once
// The frame layer of the "A/I" menu: which sides the computer plays, and its
// turn as a loop of visible steps. The loop's logic is AIStepMachine; this
// layer ties it to the frame: the menu commands and keys, the frame's timer 1
// (armed at 0 ms it is a queued call, so every step returns to the event
// loop), the action and order dialogs, the map view and the trip-fire
// reports that the computer's moves draw.

#include <wx/timer.h>

#include <memory>

#include "Base/HexCoor.h"
#include "cvb/AIMenu/AIStepMachine.h"
#include "cvb/AIMenu/ControlStepGame.h"
#include "cvb/Dialogs/QueuedStep.h"
#include "cvb/ModemMenu/ModemMenu.h"

class AIAction;
class OrderDialog;
class FrameStepWindow;
class ActionPacing;

class AIMenu : public ModemMenu {
 public:
  AIMenu(bool campaignBattle, int campaignSide, const GameFactory& factory = DefaultGameFactory);
  ~AIMenu() override;

  // Marks the side items of the menu as items with a check mark.
  int OnCreate() override;

  // --- Operations the other layers call ---
  // Begins the computer's processing of the side to move.
  void StartProcessing();
  // Starts processing when the side to move is not manual (after a mode
  // command, a load and a phase start).
  void StartIfComputerSide();
  // "Activate A/I" (910); also the phase start's automatic defensive fire.
  void OnActivateAI();
  // The action dialog back to Medium speed, not paused.
  void ResetSpeed();
  // Looks for reaction fire at the target (from the firing hex, or from any
  // hex when it is (-1, -1)) and shows it; true when one was found.
  bool TryTripFire(HexCoor firingHex, HexCoor targetHex, bool reselect);
  // Shows and resolves the pending reaction fire and every further one
  // against the same target.
  void ShowTripFire(bool reselect, bool jump);
  // The game's call when a computer move runs into reaction fire.
  void OnTripFire();
  // One step of the loop: the frame's timer 1 and the action dialog's Step.
  void OnStep();
  // The action dialog's Cancel.
  void StopProcessing();
  // Esc.
  void CancelProcessing();
  // Whether the computer is playing a step loop now (the game's flag).
  bool IsAIInControl() const;
  // Whether processing was started by "Activate A/I" for a manual side.
  bool IsAIActive() const;

  // The menu commands (900-911, 1609-1613), as the menu and keys run them.
  void RunAICommand(int id);
  bool IsAIModeChecked(int id) const;

  // The map's right click while the order dialog awaits an answer: the
  // selected order's destination. True when the click was taken.
  bool OnOrderRightClick(int column, int row);

  // --- Frame hooks ---
  void HideDialogs() override;
  void CreateDialogs() override;
  void DestroyDialogs() override;
  CharString GetStatusText() override;
  void OnTimer(int id) override;
  void OnKeyDown(int keyCode, bool autoRepeat) override;
  using ModemMenu::OnKeyDown;

  // --- Parts the tests and the layers above read ---
  AIAction* ActionDialog() const { return actionDialog; }
  OrderDialog* Orders() const { return orderDialog; }
  AIStepMachine& StepMachine() { return *machine; }
  // Whether the frame's timer 1 is armed (as a timer or a queued call).
  bool IsStepArmed() const;
  // Waits the report display time with only repaints let through.
  void WaitReportTime();
  // Lets pending repaints through, nothing else.
  void PumpRepaints();
  // Whether a step of the loop is running now.
  bool InsideStep() const { return stepDepth > 0; }

 private:
  friend class FrameStepWindow;
  friend class ActionPacing;

  // The loop, with the on-map results setting as it stands now.
  AIStepMachine& Machine();
  void ArmStepTimer(int ms);
  void KillStepTimer();
  void OnOrderChanged();
  void OnOrderAccepted();
  void ShowWaitCursor();
  void RestoreCursor();

  void OnAICommand(wxCommandEvent& event);
  void OnUpdateAIMode(wxUpdateUIEvent& event);

  AIAction* actionDialog = nullptr;
  OrderDialog* orderDialog = nullptr;
  ControlStepGame stepGame;
  std::unique_ptr<ActionPacing> pacing;
  std::unique_ptr<FrameStepWindow> stepWindow;
  std::unique_ptr<AIStepMachine> machine;
  wxTimer stepTimer;
  QueuedStep queuedStep;
  int stepDepth = 0;
  bool waitCursorShown = false;

  wxDECLARE_EVENT_TABLE();
};
