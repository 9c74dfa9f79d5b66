/*
 * Shows six check boxes for a set of hexsides and turns them back into a set. Both dialogs
 * register a template of the same layout under the name they give the base class, and differ in
 * name, caption and prompt.
 */
#include "HexSidesDialogs.h"

#include "xmfc/DialogTemplate.h"

namespace cvedit {

namespace {

// Position k names the side of bit k, so "Down" at 3 stands for the value 8.
constexpr const char* kSideLabels[6] = {"Up", "Up Right", "Down Right", "Down", "Down Left", "Up Left"};

void RegisterSidesTemplate(const char* name, const char* caption, const char* prompt) {
  using K = ControlKind;
  DialogTemplate dialog{name, caption, 330, 210, kDialogCaption, {{-1, K::Label, prompt, 10, 10, 200, 20}}};
  // Side 3 gets id 104 and y = 38 + 3 * 27 = 119.
  for (int side = 0; side < 6; ++side) {
    dialog.controls.push_back(
        {HexSidesDialog::kFirstSideId + side, K::CheckBox, kSideLabels[side], 22, 38 + side * 27, 170, 24});
  }
  dialog.controls.push_back({1, K::DefaultButton, "OK", 220, 14, 96, 30});
  dialog.controls.push_back({2, K::Button, "Cancel", 220, 52, 96, 30});
  dialog.controls.push_back({HexDialogBase::kHelpId, K::Button, "Help", 220, 90, 96, 30});
  RegisterDialogTemplates({dialog});
}

}  // namespace

HexSidesDialog::HexSidesDialog(const char* templateName, wxWindow* owner, DirectionSet sides)
    : HexDialogBase(templateName, owner, nullptr), sides(sides) {}

void HexSidesDialog::FillControls() {
  // A set that is not valid shows all boxes clear.
  for (int side = 0; side < 6; ++side) SetChecked(kFirstSideId + side, sides.IsValid() && sides.Has(1u << side));
}

void HexSidesDialog::ReadControls() {
  // Starts from an empty set, so cleared boxes drop their sides. Boxes 101 and 104 checked give 1
  // + 8 = 9.
  sides = DirectionSet(0);
  for (int side = 0; side < 6; ++side) {
    if (IsChecked(kFirstSideId + side)) sides.Add(1u << side);
  }
}

BreastworksDialog::BreastworksDialog(wxWindow* owner, DirectionSet sides)
    : HexSidesDialog("BreastworksDialog", owner, sides) {
  RegisterSidesTemplate("BreastworksDialog", "Breastworks Dialog", "Select breastwork sides:");
}

StakesDialog::StakesDialog(wxWindow* owner, DirectionSet sides) : HexSidesDialog("StakesDialog", owner, sides) {
  RegisterSidesTemplate("StakesDialog", "Archer Stakes Dialog", "Select archer stakes sides:");
}

}  // namespace cvedit
