#pragma once
// Steps of a dialog script for the Hexes menu's dialogs: act on the dialog
// as the user does, then press OK; the script answers OK only when the
// dialog let OK through (a refused entry leaves it open, answered Cancel).

#include <wx/radiobut.h>

#include <functional>

#include "HexDialogBase.h"
#include "common/xmfc/DialogScript.h"
#include "xmfc/DialogTemplate.h"

// A click on a radio button: it is checked and its handlers run.
inline void Click(cvedit::HexDialogBase& dialog, int id) {
  dialog.CheckRadio(id);
  wxCommandEvent click(wxEVT_RADIOBUTTON, WxIdOf(id));
  click.SetEventObject(dialog.GetDlgItem(id));
  click.SetInt(1);
  dialog.GetDlgItem(id)->ProcessWindowEvent(click);
}

inline int PressOk(cvedit::HexDialogBase& dialog) {
  wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
  press.SetEventObject(dialog.GetDlgItem(1));
  dialog.ProcessWindowEvent(press);
  return dialog.Accepted() ? wxID_OK : wxID_CANCEL;
}

template <class Dialog>
DialogScript::Step Answer(std::function<void(Dialog&)> act, bool ok = true) {
  return [act, ok](wxDialog* shown) {
    auto* dialog = dynamic_cast<Dialog*>(shown);
    EXPECT_NE(dialog, nullptr) << shown->GetTitle().utf8_string();
    if (!dialog) return static_cast<int>(wxID_CANCEL);
    act(*dialog);
    return ok ? PressOk(*dialog) : static_cast<int>(wxID_CANCEL);
  };
}

inline bool IsShownControl(cvedit::HexDialogBase& dialog, int id) {
  wxWindow* control = dialog.GetDlgItem(id);
  return control && control->IsShown();
}

inline std::string LabelOf(cvedit::HexDialogBase& dialog, int id) {
  wxWindow* control = dialog.GetDlgItem(id);
  return control ? control->GetLabel().utf8_string() : std::string();
}
