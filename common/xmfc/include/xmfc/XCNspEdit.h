#pragma once
// An edit field that ignores one typed character (a blank in an id, a slash
// in a file name). It attaches to an edit control a dialog already made and
// sits first in that control's event handling; only typed characters are
// filtered, so pasted or programmatically set text keeps every character.

#include <wx/event.h>
#include <wx/textctrl.h>

class XCNspEdit : public wxEvtHandler {
 public:
  explicit XCNspEdit(int ignoredCharacter) : ignoredCharacter(ignoredCharacter) {}
  ~XCNspEdit() override;
  XCNspEdit(const XCNspEdit&) = delete;
  XCNspEdit& operator=(const XCNspEdit&) = delete;

  // Starts filtering the control's typed characters; false for no control.
  bool Attach(wxTextCtrl* control);

 private:
  void OnChar(wxKeyEvent& event);
  void OnControlDestroyed(wxWindowDestroyEvent& event);

  int ignoredCharacter;
  wxTextCtrl* control = nullptr;
};
