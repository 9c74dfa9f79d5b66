// The View commands that look for something and show it: the organisation
// dialog, the search of the order of battle, and the jump map.

#include <wx/listbox.h>

#include "Ai/Control/Control.h"
#include "DisplayMenu.h"
#include "EditorHelp.h"
#include "OrgDialog.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/JumpDialog.h"
#include "cvb/DisplayMenu/FindDialog.h"
#include "view/Draw.h"
#include "view/HexInfo.h"

namespace cvedit {

// OK lights up the organisation chosen (nothing chosen: no highlight);
// Cancel ends any organisation highlight.
void DisplayMenu::OnShowOrganization() {
  if (!orgDialog) return;
  Game()->UpdateOrganisationStrengths();
  const bool ok = orgDialog->Run() == 1;
  MapView()->HighlightOrganization(ok ? orgDialog->ChosenItem() : nullptr, nullptr);
}

void DisplayMenu::OnFind() {
  Draw& view = *MapView();
  view.ToggleHighlight(kNoHighlight);
  FindDialog dialog(this, *Game());
  dialog.help = EditorHelp("Find-Dlg");
  dialog.Bind(wxEVT_LISTBOX_DCLICK, [&dialog](wxCommandEvent&) { dialog.OnOK(); }, WxIdOf(FindDialog::kListId));
  if (dialog.DoModal() != 1) return;
  const std::optional<FindDialog::Place> place = dialog.Locate(view, false);
  if (!place) return;
  const HexCoor hex = place->hex;
  if (!Game()->HasUnits(hex.column, hex.row)) {
    GetUi().MessageBox("Unit is not visible at this time", "Find FOW", MB_OK);
    return;
  }
  // The hot spot and the pane move (with the status bar), then the pane's
  // selection callback brings the frame's selection along.
  MoveCursorTo(hex.column, hex.row);
  view.ScrollToHex(hex.column, hex.row, true);
  Panel()->SelectUnit(place->position - 1);
}

void DisplayMenu::OnJumpDialog() {
  if (JumpDialog::JumpView(this, *MapView())) UpdateCursorHex();
}

}  // namespace cvedit
