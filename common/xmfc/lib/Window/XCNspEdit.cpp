/*
 * Keeps one character from being typed into a text control by pushing itself onto the control's
 * event handler chain. It serves one control at a time, and whichever of the two is destroyed
 * first takes the handler off the chain.
 */
#include "xmfc/XCNspEdit.h"

XCNspEdit::~XCNspEdit() {
  if (!control) return;
  control->Unbind(wxEVT_DESTROY, &XCNspEdit::OnControlDestroyed, this);
  control->RemoveEventHandler(this);
}

bool XCNspEdit::Attach(wxTextCtrl* edit) {
  if (!edit || control) return false;
  control = edit;
  control->PushEventHandler(this);
  Bind(wxEVT_CHAR, &XCNspEdit::OnChar, this);
  // The control may go first (its dialog closed); then this one forgets it.
  control->Bind(wxEVT_DESTROY, &XCNspEdit::OnControlDestroyed, this);
  return true;
}

void XCNspEdit::OnControlDestroyed(wxWindowDestroyEvent& event) {
  event.Skip();
  if (event.GetEventObject() != control) return;
  control->RemoveEventHandler(this);
  control = nullptr;
}

void XCNspEdit::OnChar(wxKeyEvent& event) {
  if (event.GetUnicodeKey() == static_cast<wxChar>(ignoredCharacter)) return;
  event.Skip();
}
