#pragma once
// The small modeless "A/I Action Dialog" in which the computer opponent's
// steps are shown one at a time: the action text, Step, Run/Pause, Cancel
// and Help. It keeps the loop's pacing (the speed, and whether it runs by
// its own timer or is paused) and knows nothing of the game: it calls back
// for a step and for a stop.

#include <wx/timer.h>

#include <functional>
#include <string>

#include "cvb/AIMenu/AIStepPacing.h"
#include "cvb/Dialogs/QueuedStep.h"
#include "xmfc/CSmartDialog.h"

inline constexpr char kAIActionTemplate[] = "AIDialog";

// The longest action text the edit shows, after each line break became CR LF.
inline constexpr size_t kActionTextLimit = 4095;

// Moves the window to the lower right corner of the screen the frame is on
// (20 pixels from the right, 60 from the bottom), keeping its size.
void PlaceAtLowerRight(wxWindow& window, const wxWindow* frame);

class AIAction : public CSmartDialog, public AIStepPacing {
 public:
  static constexpr int kEditId = 1401;
  static constexpr int kRunId = 1402;
  static constexpr int kHelpId = 9;
  static constexpr int kStepTimer = 1;

  // Created hidden on the frame; placed at the screen's lower right the
  // first time it shows an action.
  explicit AIAction(wxWindow* parent);
  ~AIAction() override;

  std::function<void()> onStep;
  std::function<void()> onStop;

  // AIStepPacing.
  int Interval() const override { return interval; }
  bool Paused() const override { return paused; }
  void SetInterval(int ms) override { interval = ms; }
  void SetSpeed(int ms, bool dialogMode) override;
  void SetPaused(bool pause) override;
  void ShowAndToggleRun() override;
  void SetRunning(bool run) override;
  void ShowAction(const std::string& text) override;

  void ResetSpeed();
  bool Running() const { return running; }
  const std::string& Text() const { return text; }
  // The text as the edit holds it.
  std::string EditText() const;
  bool IsTimerRunning() const { return timer.IsRunning() || queuedStep.Armed(); }

  void OnStep();
  void OnCancelAction();
  void OnRun();

  void OnOK() override { OnStep(); }
  void OnCancel() override { OnCancelAction(); }

 private:
  void UpdateEdit();
  void PlaceAtCorner();
  void EnableParent(bool enable);
  void OnTimer(wxTimerEvent& event);
  void StartStepTimer();
  void StopStepTimer();
  void OnCharHook(wxKeyEvent& event);
  void OnRunButton(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);

  wxWindow* frame;
  std::string text;
  bool placed = false;
  bool running = false;
  bool paused = false;
  int interval = 1000;
  wxTimer timer;
  QueuedStep queuedStep;
};
