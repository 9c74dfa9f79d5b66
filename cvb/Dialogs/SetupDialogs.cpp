/*
 * Asks for the settings of a new game in three dialogs that share one base: who commands the
 * sides, an advantage, fog of war and the optional rules. The templates are registered on first
 * use; a dialog's OnInitDialog then sets the starting choices and writes in the side names. When
 * the run ends, the shared DoModal calls the dialog's TakeResults, which copies the controls into
 * plain members for the caller. The rule mask takes another path: it changes as soon as the nested
 * rules dialog ends with OK.
 */
#include "cvb/Dialogs/SetupDialogs.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>

#include "addons/Manuals.h"
#include "addons/Paths.h"
#include "cvb/Dialogs/RuleDialog.h"

namespace {

// The slider runs from 0 to 200 because its middle stands for no advantage; AdvantageOf turns the
// position into a signed number.
constexpr int kSliderMiddle = 100;
constexpr int kSliderMaximum = 200;
constexpr int kSliderTick = 10;

// The order is fixed: ChooseDialog::TakeResults recognises a choice by its offset from the group's
// first button.
const char* const kModeTexts[] = {"Manual", "Command Control", "Automatic", "Automatic with FOW"};

ControlTemplate Button(int id, ControlKind kind, const char* text, int x, int y) { return {id, kind, text, x, y, 96, 28}; }

// A side's group of the A/I Selection Dialog: its box and four choices.
void AddSideGroup(std::vector<ControlTemplate>& controls, int groupId, int firstButton, int x) {
  controls.push_back({groupId, ControlKind::GroupBox, "", x, 8, 200, 150});
  for (int i = 0; i < 4; ++i) {
    // The four ids must be consecutive from firstButton. Only the first is a RadioButtonFirst,
    // which opens a new radio group; otherwise the choices of both sides would exclude one
    // another.
    controls.push_back({firstButton + i, i == 0 ? ControlKind::RadioButtonFirst : ControlKind::RadioButton,
                        kModeTexts[i], x + 12, 32 + i * 30, 180, 24});
  }
}

// The advantage slider with the side names at its ends and "0" in the middle.
void AddAdvantage(std::vector<ControlTemplate>& controls, int sliderId, int labelA, int labelB, int y, int width) {
  // At width 440 the slider spans 16 to 424, the "0" starts at 216 and the right label spans 274
  // to 424, so it ends level with the slider.
  controls.push_back({sliderId, ControlKind::Slider, "", 16, y, width - 32, 32});
  controls.push_back({labelA, ControlKind::Label, "", 16, y + 34, 150, 20});
  controls.push_back({-1, ControlKind::Label, "0", width / 2 - 4, y + 34, 20, 20});
  controls.push_back({labelB, ControlKind::Label, "", width - 166, y + 34, 150, 20});
}

DialogTemplate ChooseTemplate() {
  DialogTemplate made{kChooseDialogTemplate, "A/I Selection Dialog", 440, 300, kDialogCaption, {}};
  // The first group covers 12 to 212 and the second 228 to 428, which fits the width of 440.
  AddSideGroup(made.controls, ChooseDialog::kSideAGroup, ChooseDialog::kSideAFirst, 12);
  AddSideGroup(made.controls, ChooseDialog::kSideBGroup, ChooseDialog::kSideBFirst, 228);
  made.controls.push_back({-1, ControlKind::Label, "Advantage", 16, 168, 200, 20});
  AddAdvantage(made.controls, ChooseDialog::kAdvantageSlider, ChooseDialog::kSideALabel, ChooseDialog::kSideBLabel,
               188, 440);
  made.controls.push_back(Button(1, ControlKind::DefaultButton, "OK", 56, 260));
  made.controls.push_back(Button(ChooseDialog::kRulesButton, ControlKind::Button, "Rules...", 172, 260));
  made.controls.push_back(Button(SetupDialog::kHelpButton, ControlKind::Button, "Help", 288, 260));
  return made;
}

DialogTemplate CampaignTemplate() {
  DialogTemplate made{kCampaignDialogTemplate, "Campaign Dialog", 240, 220, kDialogCaption, {}};
  made.controls.push_back({101, ControlKind::GroupBox, "A/I", 12, 8, 216, 124});
  made.controls.push_back({CampaignDialog::kManualButton, ControlKind::RadioButtonFirst, "Manual", 24, 32, 190, 24});
  made.controls.push_back(
      {CampaignDialog::kCommanderButton, ControlKind::RadioButton, "Commander Control", 24, 62, 190, 24});
  made.controls.push_back({CampaignDialog::kAutomaticButton, ControlKind::RadioButton, "Automatic", 24, 92, 190, 24});
  made.controls.push_back(Button(1, ControlKind::DefaultButton, "OK", 72, 142));
  made.controls.push_back(Button(CampaignDialog::kRulesButton, ControlKind::Button, "Rules...", 16, 180));
  made.controls.push_back(Button(SetupDialog::kHelpButton, ControlKind::Button, "Help", 128, 180));
  return made;
}

DialogTemplate NewModemTemplate() {
  DialogTemplate made{kNewModemDialogTemplate, "New Scenario Dialog", 400, 260, kDialogCaption, {}};
  // Texts left empty here are side names. OnInitDialog writes them, since the template is built
  // only once while the names are asked for at each opening.
  made.controls.push_back({NewModemDialog::kSideGroup, ControlKind::GroupBox, "Local Side", 12, 8, 220, 94});
  made.controls.push_back({NewModemDialog::kSideAButton, ControlKind::RadioButtonFirst, "", 24, 32, 200, 24});
  made.controls.push_back({NewModemDialog::kSideBButton, ControlKind::RadioButton, "", 24, 62, 200, 24});
  made.controls.push_back({NewModemDialog::kFogBox, ControlKind::CheckBox, "Fog-of-War", 248, 40, 140, 24});
  made.controls.push_back({-1, ControlKind::Label, "Advantage", 16, 112, 200, 20});
  AddAdvantage(made.controls, NewModemDialog::kAdvantageSlider, NewModemDialog::kSideALabel,
               NewModemDialog::kSideBLabel, 132, 400);
  made.controls.push_back(Button(1, ControlKind::DefaultButton, "OK", 36, 218));
  made.controls.push_back(Button(NewModemDialog::kRulesButton, ControlKind::Button, "Rules...", 152, 218));
  made.controls.push_back(Button(SetupDialog::kHelpButton, ControlKind::Button, "Help", 268, 218));
  return made;
}

std::string SideText(int side) { return SideName(side).c_str(); }

}  // namespace

// The static local makes the registration happen on the first call only, so the constructors of
// all the setup dialogs can call it freely.
void RegisterSetupDialogTemplates() {
  static const bool registered = [] {
    RegisterDialogTemplates({ChooseTemplate(), CampaignTemplate(), NewModemTemplate()});
    return true;
  }();
  (void)registered;
}

// --- The shared part ---

SetupDialog::SetupDialog(const std::string& templateName, wxWindow* parent, uint32_t rules, int rulesButton,
                         const char* helpTopic)
    : CSmartDialog(templateName, parent, 0.5f, 0.5f, 0), rules(rules), rulesButton(rulesButton), helpTopic(helpTopic) {
  RegisterSetupDialogTemplates();
  Bind(wxEVT_BUTTON, &SetupDialog::OnButtonEvent, this, WxIdOf(rulesButton));
  Bind(wxEVT_BUTTON, &SetupDialog::OnButtonEvent, this, WxIdOf(kHelpButton));
}

// The results are taken whatever button ended the run, so the caller must look at the returned
// value before using them.
int SetupDialog::DoModal() {
  const int result = CSmartDialog::DoModal();
  TakeResults();
  return result;
}

void SetupDialog::OnRules() {
  RuleDialog dialog(kRuleDialogTemplate, this, rules, false);
  // The nested dialog starts from the current mask and is editable. Any result but 1 (OK) leaves
  // the mask alone, and a second visit starts from what the first one accepted.
  if (dialog.DoModal() == 1) rules = dialog.RuleMask();
}

// Serves radio buttons and check boxes alike. An id that is neither counts as not checked, so the
// callers fall back to their default choice.
bool SetupDialog::IsChecked(int id) const {
  if (auto* radio = dynamic_cast<wxRadioButton*>(GetDlgItem(id))) return radio->GetValue();
  if (auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(id))) return box->GetValue();
  return false;
}

void SetupDialog::Check(int id) {
  // Setting a radio button clears the others of its group, so no caller has to uncheck the
  // previous choice.
  if (auto* radio = dynamic_cast<wxRadioButton*>(GetDlgItem(id))) radio->SetValue(true);
}

void SetupDialog::SetText(int id, const std::string& text) {
  if (wxWindow* control = GetDlgItem(id)) control->SetLabel(wxString::FromUTF8(text));
}

void SetupDialog::InitAdvantage(int sliderId) {
  if (auto* slider = dynamic_cast<wxSlider*>(GetDlgItem(sliderId))) {
    // The range has to come before the value: a slider keeps its value within its range, and 100
    // might not fit the old one.
    slider->SetRange(0, kSliderMaximum);
    slider->SetTickFreq(kSliderTick);
    slider->SetValue(kSliderMiddle);
  }
}

int SetupDialog::AdvantageOf(int sliderId) const {
  auto* slider = dynamic_cast<wxSlider*>(GetDlgItem(sliderId));
  // Positive favours the left end, where side 0 is named, and negative the right: position 70
  // gives 30, position 130 gives -30 and the ends give 100 and -100. Without a slider the answer
  // is 0.
  return slider ? kSliderMiddle - slider->GetValue() : 0;
}

void SetupDialog::OnButtonEvent(wxCommandEvent& event) {
  // Only the rules and Help buttons are bound to this handler, so the other case is Help.
  if (event.GetId() == WxIdOf(rulesButton))
    OnRules();
  else
    OpenManualAt("user.pdf", helpTopic);
}

// --- A/I Selection Dialog ---

ChooseDialog::ChooseDialog(const std::string& templateName, wxWindow* parent, uint32_t rules)
    : SetupDialog(templateName, parent, rules, kRulesButton, "CV_D_Opt_Rules") {}

bool ChooseDialog::OnInitDialog() {
  SetupDialog::OnInitDialog();
  // The first button of a group is "Manual". Setting both here, with the slider, means that an
  // opening starts from the defaults and not from the last answers.
  Check(kSideAFirst);
  Check(kSideBFirst);
  InitAdvantage(kAdvantageSlider);
  SetText(kSideAGroup, SideText(0) + " A/I");
  SetText(kSideBGroup, SideText(1) + " A/I");
  SetText(kSideALabel, SideText(0));
  SetText(kSideBLabel, SideText(1));
  CentreOnParent();
  return true;
}

// Offsets 1 to 3 from a group's first button are tested; offset 0, or no choice at all, leaves
// manual without fog. The fourth choice is no mode of its own: it gives kAIAutomatic plus the
// side's fog flag, so the two arrays must be read together.
void ChooseDialog::TakeResults() {
  const int firstButton[2] = {kSideAFirst, kSideBFirst};
  for (int side = 0; side < 2; ++side) {
    fog[side] = false;
    modes[side] = kAIManual;
    if (IsChecked(firstButton[side] + 1)) modes[side] = kAICommandControl;
    if (IsChecked(firstButton[side] + 2)) modes[side] = kAIAutomatic;
    if (IsChecked(firstButton[side] + 3)) {
      modes[side] = kAIAutomatic;
      fog[side] = true;
    }
  }
  advantage = AdvantageOf(kAdvantageSlider);
}

// Both arrays need room for two entries, indexed by side. They hold the answers of the last
// TakeResults, so call this after DoModal.
void ChooseDialog::GetResults(int outModes[2], bool outFog[2]) const {
  for (int side = 0; side < 2; ++side) {
    outModes[side] = modes[side];
    outFog[side] = fog[side];
  }
}

// --- Campaign Dialog ---

CampaignDialog::CampaignDialog(const std::string& templateName, wxWindow* parent, uint32_t rules)
    : SetupDialog(templateName, parent, rules, kRulesButton, "CV_D_Camp") {}

bool CampaignDialog::OnInitDialog() {
  SetupDialog::OnInitDialog();
  Check(kManualButton);
  CentreOnParent();
  return true;
}

void CampaignDialog::TakeResults() {
  // Manual is the fallback when neither of the other two buttons is checked.
  mode = IsChecked(kAutomaticButton) ? kAIAutomatic : IsChecked(kCommanderButton) ? kAICommandControl : kAIManual;
}

// --- New Scenario Dialog ---

NewModemDialog::NewModemDialog(const std::string& templateName, wxWindow* parent, uint32_t rules)
    : SetupDialog(templateName, parent, rules, kRulesButton, "CV_D_NewScn") {}

bool NewModemDialog::OnInitDialog() {
  SetupDialog::OnInitDialog();
  Check(kSideAButton);
  InitAdvantage(kAdvantageSlider);
  SetText(kSideAButton, SideText(0));
  SetText(kSideBButton, SideText(1));
  SetText(kSideALabel, SideText(0));
  SetText(kSideBLabel, SideText(1));
  CentreOnParent();
  return true;
}

void NewModemDialog::TakeResults() {
  // Side 1 is taken whenever button A is not checked; button B itself is not asked.
  localSide = IsChecked(kSideAButton) ? 0 : 1;
  // The fog box is stored as the fog of the side that is not local, so its meaning depends on
  // localSide.
  otherSideFog = IsChecked(kFogBox);
  advantage = AdvantageOf(kAdvantageSlider);
}
