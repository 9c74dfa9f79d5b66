/*
 * The dialog drives a loop of single steps: ShowAction displays a text and, while running, starts
 * the clock; the clock, the Step button or a speed change leads to OnStep, which hides the dialog
 * and calls onStep. The owner of that callback is expected to come back through ShowAction for the
 * next text. The clock is either a one-shot timer or, at interval 0, a queued call, and both are
 * started and stopped together through one pair of methods. While the dialog is shown by
 * ShowAction the frame is disabled, and each way out enables it again.
 */
#include "cvb/Dialogs/AIAction.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/textctrl.h>

#include "addons/Manuals.h"
#include "cvb/Dialogs/ReportDialog.h"
#include "xmfc/DialogTemplate.h"

namespace {

void RegisterActionTemplate() {
  RegisterDialogTemplates({{kAIActionTemplate,
                            "A/I Action Dialog",
                            316,
                            200,
                            kDialogCaption,
                            {
                                {AIAction::kEditId, ControlKind::MultiLineEdit, "", 8, 8, 300, 146},
                                {1, ControlKind::DefaultButton, "Step", 8, 164, 70, 26},
                                {AIAction::kRunId, ControlKind::Button, "Run", 84, 164, 70, 26},
                                {2, ControlKind::Button, "Cancel", 160, 164, 70, 26},
                                {AIAction::kHelpId, ControlKind::Button, "Help", 236, 164, 70, 26},
                            }}});
}

}  // namespace

AIAction::AIAction(wxWindow* parent) : CSmartDialog(0.75f, 0.75f, 0), frame(parent), timer(this, kStepTimer), queuedStep([this] { OnStep(); }) {
  RegisterActionTemplate();
  // Create looks the template up by name, so it has to be registered first.
  Create(kAIActionTemplate, parent);
  if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(kEditId))) edit->SetEditable(false);
  Bind(wxEVT_TIMER, &AIAction::OnTimer, this, kStepTimer);
  Bind(wxEVT_CHAR_HOOK, &AIAction::OnCharHook, this);
  Bind(wxEVT_BUTTON, &AIAction::OnRunButton, this, kRunId);
  Bind(wxEVT_BUTTON, &AIAction::OnHelp, this, kHelpId);
}

AIAction::~AIAction() {
  // A pending step would call into a destroyed dialog, and a frame left disabled would take no
  // more input.
  StopStepTimer();
  EnableParent(true);
}

void AIAction::EnableParent(bool enable) {
  if (frame) frame->Enable(enable);
}

void AIAction::ShowAction(const std::string& newText) {
  text = newText;
  UpdateEdit();
  // Only the first action places the window; after that it stays where the player has moved it.
  if (!placed) {
    PlaceAtCorner();
    placed = true;
  }
  // This stands before the return for Top speed, because the hidden dialog still needs its next
  // step queued.
  if (running) StartStepTimer();
  // At Top speed the dialog stays hidden; the frame then stays enabled, so
  // Esc and the speed keys still reach the A/I menu.
  if (interval == 0) return;
  EnableParent(false);
  Enable();
  Show();
  SetFocus();
}

void AIAction::UpdateEdit() {
  auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(kEditId));
  if (!edit) return;
  // GTK's control breaks lines at a line feed and would show the CR.
  wxString shown = wxString::FromUTF8(ReportText(text, kActionTextLimit));
  shown.Replace("\r\n", "\n");
  // ChangeValue, unlike SetValue, sends no text event.
  edit->ChangeValue(shown);
}

std::string AIAction::EditText() const {
  auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(kEditId));
  return edit ? edit->GetValue().utf8_string() : std::string();
}

// On a 1920 by 1080 screen at 0,0 a window of 316 by 200 goes to 1584,820. Without a frame, or
// with one on no display, the first display is used.
void PlaceAtLowerRight(wxWindow& window, const wxWindow* frame) {
  int index = frame ? wxDisplay::GetFromWindow(frame) : wxNOT_FOUND;
  if (index == wxNOT_FOUND) index = 0;
  const wxRect screen = wxDisplay(static_cast<unsigned>(index)).GetGeometry();
  const wxSize size = window.GetSize();
  window.Move(screen.x + screen.width - size.x - 20, screen.y + screen.height - size.y - 60);
}

void AIAction::PlaceAtCorner() { PlaceAtLowerRight(*this, frame); }

// This sets the state and the button's label but never starts the clock; OnRun and ShowAction do
// that part.
void AIAction::SetRunning(bool run) {
  running = run;
  // A sequence that stops (Esc included) takes no further step by this
  // dialog's clock.
  if (!running) StopStepTimer();
  if (wxWindow* button = GetDlgItem(kRunId)) button->SetLabel(running ? "Pause" : "Run");
}

// Outside dialog mode only the clock restarts and a pause is lifted. In dialog mode a step is
// taken at once: directly when running, else through OnRun, which also switches running on.
void AIAction::SetSpeed(int ms, bool dialogMode) {
  interval = ms;
  if (!dialogMode) {
    StartStepTimer();
    paused = false;
    return;
  }
  Show(interval != 0);
  if (running) OnStep();
  else OnRun();
}

void AIAction::SetPaused(bool pause) {
  paused = pause;
  if (paused) StopStepTimer();
  else StartStepTimer();
}

void AIAction::ShowAndToggleRun() {
  Show();
  OnRun();
}

void AIAction::ResetSpeed() {
  paused = false;
  interval = 1000;
}

// The clock is stopped before onStep, because the callback may call ShowAction and start it anew;
// stopping afterwards would cancel that next step.
void AIAction::OnStep() {
  Hide();
  EnableParent(true);
  StopStepTimer();
  if (onStep) onStep();
}

void AIAction::OnCancelAction() {
  Hide();
  EnableParent(true);
  StopStepTimer();
  if (onStop) onStop();
}

// Starting takes the first step at once, without waiting for an interval; pausing leaves the
// dialog as it is.
void AIAction::OnRun() {
  if (running) StopStepTimer();
  SetRunning(!running);
  if (running) OnStep();
}

void AIAction::OnTimer(wxTimerEvent&) { OnStep(); }

// At Top speed the next step is a queued call: it runs when the event loop
// falls idle, so repaints and keys come between any two steps.
void AIAction::StartStepTimer() {
  if (interval <= 0)
    queuedStep.Arm();
  else
    timer.StartOnce(interval);
}

// Both are cleared because the interval may have changed since the pending one was started.
void AIAction::StopStepTimer() {
  timer.Stop();
  queuedStep.Cancel();
}

// The hook sees keys before the focused control does, so any key but Esc must be skipped to reach
// it.
void AIAction::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) OnCancelAction();
  else event.Skip();
}

void AIAction::OnRunButton(wxCommandEvent&) { OnRun(); }

void AIAction::OnHelp(wxCommandEvent&) {
  StopStepTimer();
  OpenManualAt("user.pdf", "CV_D_AI_Act");
}
