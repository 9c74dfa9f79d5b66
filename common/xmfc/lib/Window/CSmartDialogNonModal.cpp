/*
 * Runs the dialog without a modal loop and turns Alt key presses into menu commands of the owning
 * frame. ShowWindow records in visible whether the dialog is wanted and raises showing during its
 * own call; Show and OnShown check both flags to refuse or undo other shows.
 */
#include "xmfc/CSmartDialogNonModal.h"

#include <wx/accel.h>
#include <wx/frame.h>


CSmartDialogNonModal::CSmartDialogNonModal(float vertical, float horizontal, int placementFlags)
    : CSmartDialog(vertical, horizontal, placementFlags) {
  Bind(wxEVT_CHAR_HOOK, &CSmartDialogNonModal::OnCharHook, this);
  Bind(wxEVT_SHOW, &CSmartDialogNonModal::OnShown, this);
}

void CSmartDialogNonModal::ShowWindow(int command) {
  // Only kShowNormal counts as visible. Other commands except kShowHide still show the window, and
  // showing keeps OnShown from hiding it during the call.
  visible = command == kShowNormal;
  showing = true;
  CSmartDialog::Show(command != kShowHide);
  showing = false;
}

bool CSmartDialogNonModal::Show(bool show) {
  if (show && !visible && !showing) return false;
  return CSmartDialog::Show(show);
}

bool CSmartDialogNonModal::TranslateAltKey(const wxKeyEvent& event) {
  wxWindow* parent = GetParent();
  if (!parent || !event.AltDown()) return false;
  auto* frame = wxDynamicCast(parent, wxFrame);
  if (!frame) frame = wxDynamicCast(wxGetTopLevelParent(parent), wxFrame);
  if (!frame) return false;
  const wxAcceleratorTable* table = frame->GetAcceleratorTable();
  if (!table || !table->IsOk()) return false;
  int command = table->GetCommand(event);
  if (command == -1) return false;
  wxCommandEvent menu(wxEVT_MENU, command);
  menu.SetEventObject(frame);
  frame->GetEventHandler()->ProcessEvent(menu);
  // A matched key counts as used even if no handler took the command.
  return true;
}

// The system may map the window on its own (a late map of an earlier show,
// windows restored with their owner); while the owner has it hidden, it is
// hidden again.
void CSmartDialogNonModal::OnShown(wxShowEvent& event) {
  event.Skip();
  if (!event.IsShown() || visible || showing) return;
  // Hiding waits until the show event has finished, and the state is checked again because
  // ShowWindow may have run meanwhile.
  CallAfter([this] {
    if (visible || !IsShown()) return;
    showing = true;
    CSmartDialog::Show(false);
    showing = false;
  });
}

void CSmartDialogNonModal::OnCharHook(wxKeyEvent& event) {
  // Skipping passes unmatched keys on to the focused control.
  if (!TranslateAltKey(event)) event.Skip();
}
