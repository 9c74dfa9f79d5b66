/*
 * Lets the user edit one submap label: its text, size, justification and type. The caller fills
 * the label member and calls Run; OnInitDialog copies the label into the controls, and
 * ReadControls copies them back after the dialog closes. Justification and type are stored as 0, 1
 * or 2, which are also the indexes into the radio button tables, so those tables and ReadControls
 * must keep the same order.
 */
#include "LabelDialog.h"

#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>

#include "SubmapCommands.h"
#include "addons/Manuals.h"
#include "xmfc/DialogPlacement.h"
#include "xmfc/DialogTemplate.h"

namespace {

constexpr char kTemplateName[] = "LabelDialog";
// Nine digits give at most 999999999, which fits a 32-bit int, so the conversion in SizeFromText
// cannot overflow.
constexpr int kSizeFieldDigits = 9;
constexpr int kJustificationIds[] = {LabelDialog::kIdLeft, LabelDialog::kIdCenter, LabelDialog::kIdRight};
constexpr int kTypeIds[] = {LabelDialog::kIdPlain, LabelDialog::kIdWater, LabelDialog::kIdTrees};

}  // namespace

void RegisterLabelDialogTemplate() {
  using K = ControlKind;
  // Each RadioButtonFirst opens a new group, which lets one justification and one type be checked
  // at the same time.
  RegisterDialogTemplates({{kTemplateName, "Label Dialog", 380, 250, kDialogCaption,
                            {{-1, K::Label, "Label", 12, 16, 60, 20},
                             {LabelDialog::kIdText, K::Edit, "", 80, 12, 288, 26},
                             {-1, K::Label, "Size", 12, 52, 60, 20},
                             {LabelDialog::kIdSize, K::Edit, "", 80, 48, 50, 26},
                             {102, K::GroupBox, "Justification", 12, 86, 170, 110},
                             {LabelDialog::kIdLeft, K::RadioButtonFirst, "Left", 24, 108, 140, 24},
                             {LabelDialog::kIdCenter, K::RadioButton, "Center", 24, 134, 140, 24},
                             {LabelDialog::kIdRight, K::RadioButton, "Right", 24, 160, 140, 24},
                             {106, K::GroupBox, "Type", 198, 86, 170, 110},
                             {LabelDialog::kIdPlain, K::RadioButtonFirst, "Plain", 210, 108, 140, 24},
                             {LabelDialog::kIdWater, K::RadioButton, "Water", 210, 134, 140, 24},
                             {LabelDialog::kIdTrees, K::RadioButton, "Trees", 210, 160, 140, 24},
                             {1, K::DefaultButton, "OK", 108, 208, 80, 30},
                             {2, K::Button, "Cancel", 198, 208, 80, 30},
                             {LabelDialog::kIdHelp, K::Button, "Help", 288, 208, 80, 30}}}});
}

LabelDialog::LabelDialog(wxWindow* owner) : CSmartDialog(kTemplateName, owner, 0.5f, 0.5f, 0) {
  RegisterLabelDialogTemplate();
  Bind(wxEVT_BUTTON, &LabelDialog::OnHelp, this, WxIdOf(kIdHelp));
}

int LabelDialog::Run() {
  const int result = DoModal();
  // The controls are read whichever button closed the dialog, so after a result of 2 the label may
  // hold edits the user cancelled.
  ReadControls();
  return result == 1 ? 1 : 2;
}

bool LabelDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  // The spin button is not part of the template and is created only once, so a second run of the
  // same dialog object reuses it. It takes its place from the size field, or from the same
  // template coordinates if that field is not found.
  if (!spin) {
    const wxWindow* size = GetDlgItem(kIdSize);
    const wxRect at = size ? size->GetRect() : wxRect(80, 48, 50, 26);
    spin = new wxSpinButton(this, WxIdOf(kIdSizeSpin), wxPoint(at.GetRight() + 2, at.y), wxSize(-1, at.height),
                            wxSP_VERTICAL);
    spin->SetRange(0, kMaxSize);
    spin->Bind(wxEVT_SPIN, &LabelDialog::OnSpin, this);
  }
  if (auto* text = dynamic_cast<wxTextCtrl*>(GetDlgItem(kIdText))) {
    text->ChangeValue(wxString::FromUTF8(label.text.c_str()));
    text->SelectAll();
    text->SetFocus();
  }
  if (auto* size = dynamic_cast<wxTextCtrl*>(GetDlgItem(kIdSize))) size->ChangeValue(wxString::Format("%d", label.size));
  spin->SetValue(std::clamp(label.size, 0, kMaxSize));
  // A value outside 0 to 2 would index past the table, so it leaves the radio buttons as they are.
  if (label.justification >= 0 && label.justification <= 2) CheckRadio(kJustificationIds[label.justification]);
  if (label.type >= 0 && label.type <= 2) CheckRadio(kTypeIds[label.type]);
  CentreOnParent();
  return true;
}

int LabelDialog::SizeFromText(const std::string& text) {
  const std::string leading = text.substr(0, kSizeFieldDigits);
  // Text without leading digits counts as 0 and a negative number is raised to 0, while "12abc"
  // gives 12. Larger numbers are cut to kMaxSize.
  return std::clamp(std::atoi(leading.c_str()), 0, kMaxSize);
}

void LabelDialog::ReadControls() {
  if (auto* text = dynamic_cast<wxTextCtrl*>(GetDlgItem(kIdText))) {
    // The limit counts characters before the conversion to UTF-8, so accented text can take more
    // bytes than kTextLimit.
    label.text = text->GetValue().Left(kTextLimit).utf8_string().c_str();
  }
  if (auto* size = dynamic_cast<wxTextCtrl*>(GetDlgItem(kIdSize))) label.size = SizeFromText(size->GetValue().utf8_string());
  // Left is the fallback, stored as 0 even when no button of the group is checked; Plain plays the
  // same part for the type.
  label.justification = IsChecked(kIdRight) ? 2 : IsChecked(kIdCenter) ? 1 : 0;
  label.type = IsChecked(kIdTrees) ? 2 : IsChecked(kIdWater) ? 1 : 0;
}

void LabelDialog::OnSpin(wxSpinEvent& event) {
  if (auto* size = dynamic_cast<wxTextCtrl*>(GetDlgItem(kIdSize))) size->ChangeValue(wxString::Format("%d", event.GetPosition()));
}

void LabelDialog::OnHelp(wxCommandEvent&) { OpenManual(kSubmapManual); }

void LabelDialog::CheckRadio(int id) {
  if (auto* radio = dynamic_cast<wxRadioButton*>(GetDlgItem(id))) radio->SetValue(true);
}

bool LabelDialog::IsChecked(int id) const {
  auto* radio = dynamic_cast<wxRadioButton*>(GetDlgItem(id));
  return radio && radio->GetValue();
}
