/*
 * Shows a hex's supply source side as a group of radio buttons and reads the checked one back into
 * the public side field. The caller passes the side in and takes it from the same field after the
 * dialog closes.
 */
#include "SetSourceDialog.h"

#include "addons/Paths.h"
#include "xmfc/DialogTemplate.h"

namespace cvedit {

namespace {

constexpr char kTemplateName[] = "SetSourceDialog";

void RegisterSourceTemplate() {
  using K = ControlKind;
  // The unlabelled button belongs to the same group, so checking it unchecks the three visible
  // ones.
  RegisterDialogTemplates({{kTemplateName, "Set Supply Source Dialog", 330, 150, kDialogCaption,
                            {{101, K::GroupBox, "Side", 10, 8, 190, 120},
                             {SetSourceDialog::kNoSideId, K::RadioButtonFirst, "No Side", 22, 32, 170, 24},
                             {SetSourceDialog::kSideAId, K::RadioButton, "Side A", 22, 62, 170, 24},
                             {SetSourceDialog::kSideBId, K::RadioButton, "Side B", 22, 92, 170, 24},
                             {SetSourceDialog::kNothingCheckedId, K::RadioButton, "", 0, 0, 1, 1},
                             {1, K::DefaultButton, "OK", 220, 14, 96, 30},
                             {2, K::Button, "Cancel", 220, 52, 96, 30},
                             {HexDialogBase::kHelpId, K::Button, "Help", 220, 90, 96, 30}}}});
}

}  // namespace

SetSourceDialog::SetSourceDialog(wxWindow* owner, int32_t side)
    : HexDialogBase(kTemplateName, owner, "Hexes-Menu"), side(side) {
  RegisterSourceTemplate();
}

void SetSourceDialog::FillControls() {
  HideNoneButton(kNothingCheckedId);
  if (wxWindow* a = GetDlgItem(kSideAId)) a->SetLabel(wxString::FromUTF8(SideName(0).c_str()));
  if (wxWindow* b = GetDlgItem(kSideBId)) b->SetLabel(wxString::FromUTF8(SideName(1).c_str()));
  // A side of 1 checks Side B; a value other than -1, 0 or 1 checks the hidden button, so no
  // visible choice appears made.
  CheckRadio(side == -1 ? kNoSideId : side == 0 ? kSideAId : side == 1 ? kSideBId : kNothingCheckedId);
}

void SetSourceDialog::ReadControls() {
  // With none of the three checked, side keeps the value it came with.
  if (IsChecked(kNoSideId)) side = -1;
  if (IsChecked(kSideAId)) side = 0;
  if (IsChecked(kSideBId)) side = 1;
}

}  // namespace cvedit
