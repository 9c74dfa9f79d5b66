/*
 * Builds the optional-rules window from a table of box ids and carries a 32-bit rule mask through
 * its check boxes. The constructor takes the mask, OnInitDialog spreads it over the boxes, and
 * DoModal gathers the boxes into the mask again once the run is over. A click on a box does not
 * touch ruleMask, so while the dialog is up the boxes hold the current choice. Read-only mode
 * undoes such clicks and refuses the defaults.
 */
#include "cvb/Dialogs/RuleDialog.h"

#include <wx/checkbox.h>
#include <wx/dcscreen.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

#include <vector>

#include "addons/GameOptions/GameSettings.h"
#include "addons/GameOptions/OptionalRules.h"
#include "addons/Manuals.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/RuleHelpTexts.h"

namespace {

// The template is laid out in dialog units: 4 across are one average
// character of the dialog font, 8 down one character height. They are
// converted with the font this desktop gives dialogs, once.
struct DialogUnits {
  int charWidth = 6, charHeight = 13;
};

// Measured on the first call and then kept, so the toolkit must be running by that time. An empty
// measurement leaves 6 by 13.
const DialogUnits& Units() {
  static const DialogUnits units = [] {
    DialogUnits measured;
    wxScreenDC screen;
    screen.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    static const wxString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const wxSize extent = screen.GetTextExtent(alphabet);
    if (extent.x > 0 && extent.y > 0) {
      // The alphabet has 52 letters: dividing by 26, adding 1 and halving rounds their average
      // width to the nearest pixel. A width of 340 gives 13, then 14, then 7.
      measured.charWidth = (extent.x / 26 + 1) / 2;
      measured.charHeight = extent.y;
    }
    return measured;
  }();
  return units;
}

// Multiplies before dividing to keep the fraction as long as possible: 9 units at width 6 are 54 /
// 4 = 13 pixels, while 9 / 4 first would give 12.
int DialogX(int units) { return units * Units().charWidth / 4; }
int DialogY(int units) { return units * Units().charHeight / 8; }

constexpr int kLeftColumn = 9, kRightColumn = 167, kFirstRow = 7, kRowStep = 17;
constexpr int kBoxWidth = 150, kBoxHeight = 12;

// The boxes by row: left column, right column (0: nothing there).
constexpr int kBoxRows[][2] = {
    {105, 114}, {102, 106}, {103, 107}, {104, 108}, {110, 111}, {109, 115}, {113, 116},
    {112, 117}, {118, 119}, {120, 121}, {122, 123}, {124, 125}, {126, 127}, {128, 0},
};

constexpr int kTipWidth = 400;
constexpr long kTipShownMilliseconds = 32767;
constexpr char kReadOnlyCaption[] = "Optional Rule Dialog";
constexpr char kHelpDestination[] = "CV_D_Opt_Rules";

const char* RuleCaption(int boxId) {
  for (const GameOptions::OptionalRule& rule : GameOptions::OptionalRules())
    if (rule.checkBox == boxId) return rule.name;
  return "";
}

// The last of the 14 rows starts at 7 + 13 * 17 = 228 units and ends at 240, above the buttons at
// 250. A further row would run into them.
ControlTemplate Box(int id, int x, int row) {
  return {id, ControlKind::CheckBox, RuleCaption(id), DialogX(x), DialogY(kFirstRow + row * kRowStep),
          DialogX(kBoxWidth), DialogY(kBoxHeight)};
}

ControlTemplate Button(int id, ControlKind kind, const char* text, int x) {
  return {id, kind, text, DialogX(x), DialogY(250), DialogX(50), DialogY(16)};
}

}  // namespace

void RegisterRuleDialogTemplate() {
  DialogTemplate rules{kRuleDialogTemplate, "Optional Rules Dialog", DialogX(321), DialogY(273), kDialogCaption, {}};
  int row = 0;
  for (const auto& pair : kBoxRows) {
    rules.controls.push_back(Box(pair[0], kLeftColumn, row));
    if (pair[1] != 0) rules.controls.push_back(Box(pair[1], kRightColumn, row));
    ++row;
  }
  rules.controls.push_back(Button(1, ControlKind::DefaultButton, "OK", 78));
  rules.controls.push_back(Button(RuleDialog::kDefaultButton, ControlKind::Button, "Default", 136));
  rules.controls.push_back(Button(RuleDialog::kHelpButton, ControlKind::Button, "Help", 194));
  RegisterDialogTemplates({rules});
}

RuleDialog::RuleDialog(const std::string& templateName, wxWindow* parent, uint32_t ruleMask, bool readOnly)
    : CSmartDialog(templateName, parent, 0.5f, 0.5f, 0), ruleMask(ruleMask), readOnly(readOnly) {
  RegisterRuleDialogTemplate();
  Bind(wxEVT_CHECKBOX, &RuleDialog::OnCheckBoxEvent, this);
  Bind(wxEVT_BUTTON, &RuleDialog::OnButtonEvent, this, WxIdOf(kDefaultButton));
  Bind(wxEVT_BUTTON, &RuleDialog::OnButtonEvent, this, WxIdOf(kHelpButton));
}

bool RuleDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  ShowMask();
  AddToolTips();
  CentreOnParent();
  return true;
}

int RuleDialog::DoModal() {
  const int result = CSmartDialog::DoModal();
  RebuildMask();
  return result;
}

// Bit 3 (value 8) sets box 104, for example. An id without a check box, such as 101, makes the
// cast null and is skipped.
void RuleDialog::ShowMask() {
  for (int bit = 0; bit < kRuleCount; ++bit) {
    if (auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(kFirstBox + bit)))
      box->SetValue((ruleMask & (1u << bit)) != 0);
  }
}

void RuleDialog::AddToolTips() {
#ifdef __WXMSW__
  wxToolTip::SetMaxWidth(kTipWidth);
#else
  (void)kTipWidth;  // GTK wraps long tips itself
#endif
  // Delay and width are static settings of wxToolTip, so they hold for the whole program and not
  // just for this dialog.
  wxToolTip::SetAutoPop(kTipShownMilliseconds);
  const std::map<uint32_t, int>& help = GameOptions::RuleHelpTable();
  for (int bit = 0; bit < kRuleCount; ++bit) {
    wxWindow* box = GetDlgItem(kFirstBox + bit);
    // The table is keyed by the rule's mask bit, not by its box, and gives the string id of the
    // text. A rule without an entry gets no tip.
    auto entry = help.find(1u << bit);
    if (box && entry != help.end()) box->SetToolTip(wxString::FromUTF8(RuleHelpText(entry->second)));
  }
}

// Starts from zero, so bits that have no box are dropped: a mask of 3 comes back as 2 if box 102
// is still ticked.
void RuleDialog::RebuildMask() {
  uint32_t rebuilt = 0;
  for (int bit = 0; bit < kRuleCount; ++bit) {
    auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(kFirstBox + bit));
    if (box && box->GetValue()) rebuilt |= 1u << bit;
  }
  ruleMask = rebuilt;
}

void RuleDialog::ShowReadOnlyMessage() { GetUi().MessageBox(kRulesReadOnlyMessage, kReadOnlyCaption, MB_OK); }

void RuleDialog::OnBoxClicked(int boxId) {
  auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(boxId));
  if (readOnly) {
    // The toolkit has already flipped the box: the rules of a battle in
    // progress stay as they are.
    if (box) box->SetValue(!box->GetValue());
    ShowReadOnlyMessage();
    return;
  }
  // Without melee eliminations a defeated stack must be able to retreat whole.
  const int excluded = boxId == kNoMeleeEliminationsBox ? kPartialRetreatsBox
                       : boxId == kPartialRetreatsBox   ? kNoMeleeEliminationsBox
                                                        : 0;
  // A click on 119 clears 106 and the reverse, also when that click unticked the box. SetValue
  // sends no event, so the clearing does not lead back into this method.
  if (auto* other = dynamic_cast<wxCheckBox*>(GetDlgItem(excluded))) other->SetValue(false);
}

void RuleDialog::OnDefault() {
  if (readOnly) {
    ShowReadOnlyMessage();
    return;
  }
  // The new mask must reach the boxes through ShowMask: RebuildMask reads only them, and a change
  // to ruleMask alone would be lost at closing.
  ruleMask = static_cast<uint32_t>(GameOptions::kDefaultOptionalRules);
  ShowMask();
}

void RuleDialog::OnCheckBoxEvent(wxCommandEvent& event) {
  // The binding receives the check box events of the entire dialog, so the toolkit's id is turned
  // back into a template id and tested against 101 to 128.
  const int id = TemplateIdOf(event.GetId());
  if (id >= kFirstBox && id < kFirstBox + kRuleCount) OnBoxClicked(id);
}

void RuleDialog::OnButtonEvent(wxCommandEvent& event) {
  if (event.GetId() == WxIdOf(kDefaultButton))
    OnDefault();
  else
    OpenManualAt("user.pdf", kHelpDestination);
}
