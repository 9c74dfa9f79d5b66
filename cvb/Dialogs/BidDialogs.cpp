/*
 * Fills the windows for placing a termination bid and for answering one, both working on a copy of
 * the battle's standing. Levels are turned into text on the way in, and the bid dialog turns the
 * chosen row back into a level, so row and level must keep their offset of one. The response
 * dialog only displays.
 */
#include "cvb/Dialogs/BidDialogs.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

#include "addons/Manuals.h"
#include "cvb/Dialogs/PlayModeTemplates.h"
#include "cvb/PlayModes/TerminationBid.h"

namespace {

void ShowLevel(wxWindow* field, int side, int level) {
  auto* edit = dynamic_cast<wxTextCtrl*>(field);
  if (!edit) return;
  edit->ChangeValue(wxString::FromUTF8(VictoryLevelText(side, level)));
  edit->SetEditable(false);
}

// The lambda keeps the bare pointer, so the destination must outlive the dialog, as a string
// literal does.
void BindHelp(wxWindow* dialog, const char* destination) {
  dialog->Bind(wxEVT_BUTTON, [destination](wxCommandEvent&) { OpenManualAt("user.pdf", destination); },
               WxIdOf(kPlayModeHelpButton));
}

}  // namespace

// --- Termination Bid Dialog ---

BidDialog::BidDialog(wxWindow* parent, const BidStanding& standing)
    : PlayModeDialog(kBidDialogTemplate, parent), standing(standing), bid(standing.bid) {
  BindHelp(this, "CV_D_Term");
}

bool BidDialog::OnInitDialog() {
  PlayModeDialog::OnInitDialog();
  ShowLevel(GetDlgItem(kCurrentField), standing.firstSide, standing.currentLevel);
  if (auto* list = dynamic_cast<wxChoice*>(GetDlgItem(kBidList))) {
    list->Clear();
    list->Append("No Bid");
    for (int level = 0; level < kLevelCount; ++level)
      list->Append(wxString::FromUTF8(VictoryLevelText(standing.firstSide, level)));
    // Row 0 is "No Bid", so level 3 selects row 4; a bid outside the levels selects row 0.
    const bool isLevel = standing.bid >= 0 && standing.bid < kLevelCount;
    list->SetSelection(isLevel ? standing.bid + 1 : 0);
  }
  return true;
}

// Undoes the row offset: row 0 gives -1, row 4 gives level 3. With nothing selected the bid stays
// as it was.
void BidDialog::TakeResults() {
  auto* list = dynamic_cast<wxChoice*>(GetDlgItem(kBidList));
  if (list && list->GetSelection() != wxNOT_FOUND) bid = list->GetSelection() - 1;
}

// --- Bid Response Dialog ---

RespondDialog::RespondDialog(wxWindow* parent, const BidStanding& standing)
    : PlayModeDialog(kRespondDialogTemplate, parent), standing(standing) {
  BindHelp(this, "CV_D_Bid_Resp");
}

bool RespondDialog::OnInitDialog() {
  PlayModeDialog::OnInitDialog();
  ShowLevel(GetDlgItem(kCurrentField), standing.firstSide, standing.currentLevel);
  ShowLevel(GetDlgItem(kProposedField), standing.firstSide, standing.bid);
  return true;
}
