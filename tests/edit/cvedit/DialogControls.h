#pragma once
// The controls of a dialog driven by a test, found by their template ids,
// and OK pressed as a person presses it.

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

#include "common/xmfc/DialogScript.h"

#include "xmfc/DialogTemplate.h"

template <class T>
T* ControlOf(wxDialog* dialog, int id) {
  auto* control = dynamic_cast<T*>(dialog->FindWindow(WxIdOf(id)));
  EXPECT_NE(control, nullptr) << "control " << id;
  return control;
}

inline std::string TextOf(wxDialog* dialog, int id) {
  return ControlOf<wxTextCtrl>(dialog, id)->GetValue().utf8_string();
}

inline void SetText(wxDialog* dialog, int id, const std::string& text) {
  ControlOf<wxTextCtrl>(dialog, id)->ChangeValue(wxString::FromUTF8(text));
}

// Shows the dialog, lets `fill` work on it and presses OK as a person does:
// a dialog that stays open is then cancelled, and `stayedOpen` tells so.
inline DialogScript::Step FillAndPressOk(std::function<void(wxDialog*)> fill, bool* stayedOpen = nullptr) {
  return [fill, stayedOpen](wxDialog* dialog) {
    dialog->Show();
    if (fill) fill(dialog);
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    press.SetEventObject(dialog->FindWindow(wxID_OK));
    dialog->ProcessWindowEvent(press);
    const bool open = dialog->IsShown();
    if (stayedOpen) *stayedOpen = open;
    dialog->Hide();
    return open ? wxID_CANCEL : wxID_OK;
  };
}
