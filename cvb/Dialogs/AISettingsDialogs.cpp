/*
 * Both dialogs work the same way: the caller sets the public fields, OnInitDialog copies them to
 * the controls, and DoModal copies the controls back once the base class returns. The templates
 * are registered together by either constructor. For the fire ranges the button ids are
 * consecutive, so an id is the row's first id plus the range. The advantage is held as a signed
 * number while its slider runs from 0 to 200, and the conversion is done once in each direction.
 */
#include "cvb/Dialogs/AISettingsDialogs.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/slider.h>

#include "addons/Manuals.h"
#include "addons/Paths.h"
#include "xmfc/DialogTemplate.h"

namespace {

constexpr int kHelpId = 9;
// GTK keeps one button of a radio group checked; each row has a hidden
// fourth button that holds "no range" for a value outside 0..2.
constexpr int kNoInfantryRange = 107;
constexpr int kNoArtilleryRange = 108;

void RegisterSettingsTemplates() {
  const int row1 = 44, row2 = 74;
  // RadioButtonFirst opens a new radio group, so each row's hidden button has to stand after its
  // three visible ones and before the next group starts; elsewhere it would belong to the wrong
  // row. Labels with id -1 are never looked up again.
  DialogTemplate adf{kADFTemplate, "Auto DF Dialog", 300, 150, kDialogCaption,
                     {
                         {-1, ControlKind::Label, "Auto Defensive Fire Values", 12, 12, 276, 20},
                         {-1, ControlKind::Label, "Infantry", 12, row1, 70, 22},
                         {101, ControlKind::RadioButtonFirst, "Min", 90, row1, 60, 22},
                         {102, ControlKind::RadioButton, "Med", 155, row1, 60, 22},
                         {103, ControlKind::RadioButton, "Max", 220, row1, 60, 22},
                         {kNoInfantryRange, ControlKind::RadioButton, "", 0, 0, 1, 1},
                         {-1, ControlKind::Label, "Artillery", 12, row2, 70, 22},
                         {104, ControlKind::RadioButtonFirst, "Min", 90, row2, 60, 22},
                         {105, ControlKind::RadioButton, "Med", 155, row2, 60, 22},
                         {106, ControlKind::RadioButton, "Max", 220, row2, 60, 22},
                         {kNoArtilleryRange, ControlKind::RadioButton, "", 0, 0, 1, 1},
                         {1, ControlKind::DefaultButton, "OK", 30, 112, 70, 26},
                         {2, ControlKind::Button, "Cancel", 115, 112, 70, 26},
                         {kHelpId, ControlKind::Button, "Help", 200, 112, 70, 26},
                     }};
  // The texts "Side A" and "Side B" are placeholders that OnInitDialog replaces with the names of
  // the sides. The three figures under the slider mark its left end, middle and right end.
  DialogTemplate advantage{kAdvantageTemplate, "Advantage Dialog", 340, 170, kDialogCaption,
                           {
                               {-1, ControlKind::Label, "Advantage", 140, 10, 80, 20},
                               {AdvantageDialog::kSideALabel, ControlKind::Label, "Side A", 12, 34, 150, 20},
                               {AdvantageDialog::kSideBLabel, ControlKind::Label, "Side B", 200, 34, 128, 20},
                               {AdvantageDialog::kSliderId, ControlKind::Slider, "", 12, 58, 316, 30},
                               {-1, ControlKind::Label, "100", 12, 92, 40, 20},
                               {-1, ControlKind::Label, "0", 166, 92, 20, 20},
                               {-1, ControlKind::Label, "100", 300, 92, 40, 20},
                               {1, ControlKind::DefaultButton, "OK", 40, 130, 70, 26},
                               {2, ControlKind::Button, "Cancel", 135, 130, 70, 26},
                               {kHelpId, ControlKind::Button, "Help", 230, 130, 70, 26},
                           }};
  RegisterDialogTemplates({adf, advantage});
}

// Gives null for an id that is missing or is no radio button, so callers test the result.
wxRadioButton* Radio(const CSmartDialog& dialog, int id) {
  return dynamic_cast<wxRadioButton*>(dialog.GetDlgItem(id));
}

// Checks the button of a range 0..2 in a row of three; another value
// checks none of them.
void CheckRange(const CSmartDialog& dialog, int firstId, int noneId, int range) {
  // The hidden button is still part of its group: checking it unchecks the three visible ones.
  if (wxWindow* none = dialog.GetDlgItem(noneId)) none->Hide();
  const bool valid = range >= 0 && range <= 2;
  // With first id 101, range 2 checks button 103, while range 5 checks the hidden 107.
  if (auto* radio = Radio(dialog, valid ? firstId + range : noneId)) radio->SetValue(true);
}

// The range of the checked button; unchanged when none is checked.
void ReadRange(const CSmartDialog& dialog, int firstId, int& range) {
  for (int i = 0; i < 3; ++i) {
    if (auto* radio = Radio(dialog, firstId + i); radio && radio->GetValue()) {
      range = i;
      return;
    }
  }
}

}  // namespace

ADFDialog::ADFDialog(wxWindow* parent) : CSmartDialog(kADFTemplate, parent, 0.5f, 0.5f, kRememberPosition) {
  RegisterSettingsTemplates();
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt("user.pdf", "CV_M_AI"); }, WxIdOf(kHelpId));
}

// The fields must be set before the dialog opens; a later change to them does not reach the
// buttons and is overwritten by ReadBack if a visible button is checked.
bool ADFDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  CheckRange(*this, kInfantryMin, kNoInfantryRange, infantry);
  CheckRange(*this, kArtilleryMin, kNoArtilleryRange, artillery);
  return true;
}

// The buttons are read after Cancel too, so a caller must test the result before it uses the
// fields, or keep its own copy of the old values.
int ADFDialog::DoModal() {
  const int result = CSmartDialog::DoModal();
  ReadBack();
  return result;
}

void ADFDialog::ReadBack() {
  ReadRange(*this, kInfantryMin, infantry);
  ReadRange(*this, kArtilleryMin, artillery);
}

AdvantageDialog::AdvantageDialog(wxWindow* parent) : CSmartDialog(kAdvantageTemplate, parent, 0.5f, 0.5f, 0) {
  RegisterSettingsTemplates();
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt("user.pdf", "CV_D_Adv"); }, WxIdOf(kHelpId));
}

bool AdvantageDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  if (auto* slider = dynamic_cast<wxSlider*>(GetDlgItem(kSliderId))) {
    // The range is set before the value, so that positions up to 200 are accepted.
    slider->SetRange(0, 200);
    slider->SetTickFreq(10);
    // The left end is side A: an advantage of 30 puts the slider at 70, 0 puts it in the middle at
    // 100, and -100 puts it at 200.
    slider->SetValue(100 - advantage);
  }
  if (wxWindow* label = GetDlgItem(kSideALabel)) label->SetLabel(wxString::FromUTF8(SideName(0).c_str()));
  if (wxWindow* label = GetDlgItem(kSideBLabel)) label->SetLabel(wxString::FromUTF8(SideName(1).c_str()));
  return true;
}

int AdvantageDialog::DoModal() {
  const int result = CSmartDialog::DoModal();
  // The reverse of OnInitDialog: position 70 gives 30 again, and the slider's range keeps the
  // result within -100..100. Without a slider the field keeps its value.
  if (auto* slider = dynamic_cast<wxSlider*>(GetDlgItem(kSliderId))) advantage = 100 - slider->GetValue();
  return result;
}
