/*
 * Puts the two stored shifts into edit fields and takes them back as numbers. CheckControls only
 * tests and repairs the fields, while ReadControls is the one place that changes the stored
 * shifts, so a refused entry leaves them as they were. Both scan with the same length limit, so
 * they agree on what counts as a number.
 */
#include "ShiftDialog.h"

#include "xmfc/DialogTemplate.h"

namespace cvedit {

namespace {

constexpr char kTemplateName[] = "ShiftDialog";

void RegisterShiftTemplate() {
  using K = ControlKind;
  RegisterDialogTemplates({{kTemplateName, "Shift Dialog", 330, 130, kDialogCaption,
                            {{-1, K::Label, "X Shift", 12, 22, 70, 20},
                             {ShiftDialog::kColumnShiftId, K::Edit, "", 90, 18, 100, 26},
                             {-1, K::Label, "Y Shift", 12, 60, 70, 20},
                             {ShiftDialog::kRowShiftId, K::Edit, "", 90, 56, 100, 26},
                             {1, K::DefaultButton, "OK", 220, 14, 96, 30},
                             {2, K::Button, "Cancel", 220, 52, 96, 30},
                             {HexDialogBase::kHelpId, K::Button, "Help", 220, 90, 96, 30}}}});
}

}  // namespace

ShiftDialog::ShiftDialog(wxWindow* owner) : HexDialogBase(kTemplateName, owner, "Shift-Dlg") {
  RegisterShiftTemplate();
}

void ShiftDialog::FillControls() {
  SetText(kColumnShiftId, std::to_string(columnShift));
  SetText(kRowShiftId, std::to_string(rowShift));
}

std::string ShiftDialog::CheckControls() {
  std::string refusal;
  // Both fields are tested in one pass, so two bad entries are both put back but give one message.
  // With a stored column shift of 3, a text that does not scan turns back into "3".
  for (const auto& [id, previous] : {std::pair{kColumnShiftId, columnShift}, std::pair{kRowShiftId, rowShift}}) {
    if (ScanNumber(Text(id), kFieldLimit)) continue;
    SetText(id, std::to_string(previous));
    refusal = "The shift must be a whole number of columns and rows.";
  }
  return refusal;
}

void ShiftDialog::ReadControls() {
  // A field that does not scan keeps its earlier shift.
  columnShift = ScanNumber(Text(kColumnShiftId), kFieldLimit).value_or(columnShift);
  rowShift = ScanNumber(Text(kRowShiftId), kFieldLimit).value_or(rowShift);
}

}  // namespace cvedit
