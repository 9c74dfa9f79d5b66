/*
 * Asks for one of six directions with a group of radio buttons. Button n stands for bit n of a
 * DirectionSet in the template, in OnInitDialog, which enables the allowed ones, and in ReadBack,
 * which turns the checked one into chosen. DoModal reads back after any kind of close, so the
 * caller must check its result before using the direction.
 */
#include "cvb/Dialogs/MiningDialog.h"

#include <wx/radiobut.h>

#include "addons/Manuals.h"
#include "xmfc/DialogTemplate.h"

namespace {

constexpr int kNoneButtonId = 1807;
// In the order of the direction bits: "Up" is bit 0, "Down Right" bit 2. Moving a text here would
// make its button yield another direction.
constexpr const char* kButtonTexts[6] = {"Up", "Up Right", "Down Right", "Down", "Down Left", "Up Left"};

void RegisterMiningTemplate() {
  DialogTemplate dialog{kMiningDialogTemplate, "Direction Dialog", 260, 196, kDialogCaption, {}};
  dialog.controls.push_back({1800, ControlKind::GroupBox, "Direction", 10, 6, 150, 180});
  // A radio group always has a checked button: a hidden one stands for none.
  dialog.controls.push_back({kNoneButtonId, ControlKind::RadioButtonFirst, "", 0, 0, 1, 1});
  for (int n = 0; n < 6; ++n) {
    dialog.controls.push_back(
        {MiningDialog::kFirstButtonId + n, ControlKind::RadioButton, kButtonTexts[n], 24, 30 + 25 * n, 130, 22});
  }
  dialog.controls.push_back({1, ControlKind::DefaultButton, "OK", 175, 14, 75, 26});
  dialog.controls.push_back({2, ControlKind::Button, "Cancel", 175, 48, 75, 26});
  dialog.controls.push_back({MiningDialog::kHelpId, ControlKind::Button, "Help", 175, 82, 75, 26});
  RegisterDialogTemplates({dialog});
}

}  // namespace

MiningDialog::MiningDialog(const std::string& templateName, wxWindow* parent, DirectionSet allowed, std::string title,
                           HelpTopic help)
    : CSmartDialog(templateName, parent, 0.5f, 0.5f, 0), allowed(allowed), title(std::move(title)) {
  RegisterMiningTemplate();
  // The handler keeps its own help topic, as the constructor's parameter is gone by the time of a
  // click.
  Bind(wxEVT_BUTTON, [help = std::move(help)](wxCommandEvent&) { OpenManualAt(help); }, WxIdOf(kHelpId));
}

bool MiningDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  SetTitle(wxString::FromUTF8(title));
  if (auto* none = dynamic_cast<wxRadioButton*>(GetDlgItem(kNoneButtonId))) {
    none->Hide();
    // Checking the hidden button unchecks the rest of the group. It must come before the single
    // choice is checked below, or it would undo it.
    none->SetValue(true);
  }
  int enabled = 0, only = -1;
  for (int n = 0; n < 6; ++n) {
    buttons[n] = dynamic_cast<wxRadioButton*>(GetDlgItem(kFirstButtonId + n));
    if (!buttons[n]) continue;
    // With bits 0 and 2 set, "Up" and "Down Right" are enabled and the other four are disabled.
    const bool allowedSide = allowed.value != DirectionSet::None && (allowed.value & (1u << n));
    buttons[n]->Enable(allowedSide);
    if (allowedSide) ++enabled, only = n;
  }
  // With exactly one side enabled, only holds its index; with more it holds the last one and is
  // not used.
  if (enabled == 1) buttons[only]->SetValue(true);
  CentreOnParent();
  return true;
}

int MiningDialog::DoModal() {
  const int result = CSmartDialog::DoModal();
  ReadBack();
  return result;
}

void MiningDialog::ReadBack() {
  // Stays None when the hidden button is still checked, as the loop does not visit that one.
  chosen = DirectionSet(DirectionSet::None);
  for (int n = 0; n < 6; ++n)
    if (buttons[n] && buttons[n]->IsEnabled() && buttons[n]->GetValue()) chosen = DirectionSet(1u << n);
}
