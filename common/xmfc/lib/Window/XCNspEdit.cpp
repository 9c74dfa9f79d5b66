#include "xmfc/XCNspEdit.h"

XCNspEdit::~XCNspEdit() {
  if (control) control->RemoveEventHandler(this);
}

bool XCNspEdit::Attach(wxTextCtrl* edit) {
  if (!edit || control) return false;
  control = edit;
  control->PushEventHandler(this);
  Bind(wxEVT_CHAR, &XCNspEdit::OnChar, this);
  // The control may go first (its dialog closed); it must not keep a
  // handler that is about to be deleted, nor this one a dead control.
  control->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() == control) {
      control->RemoveEventHandler(this);
      control = nullptr;
    }
  });
  return true;
}

void XCNspEdit::OnChar(wxKeyEvent& event) {
  if (event.GetUnicodeKey() == static_cast<wxChar>(ignoredCharacter)) return;
  event.Skip();
}
