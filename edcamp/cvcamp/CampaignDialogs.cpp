/*
 * Describes the editor's dialogs as templates and runs them. The templates must be registered
 * before a dialog is built, because each constructor names its template by a string. A record's
 * texts go into a map keyed by control id, from there into the controls when the dialog starts,
 * and back into the map when it ends with OK; the StoreInto methods then write the map to a
 * record. The branch and new-situation dialogs skip the map and keep a picked situation or a flag
 * instead. The ids in the templates, the constructors and the StoreInto methods have to agree.
 */
#include "CampaignDialogs.h"

#include <wx/textctrl.h>

#include "CampaignCommands.h"
#include "FieldText.h"
#include "SituationList.h"
#include "Base/Title.h"
#include "addons/Manuals.h"
#include "addons/UiServices.h"

namespace {

constexpr int kOk = 1, kCancel = 2;
constexpr float kVertical = 0.3f, kHorizontal = 0.5f;
constexpr int kRemember = kRememberPosition;

ControlTemplate Label(const char* text, int x, int y, int width = 120) {
  return {-1, ControlKind::Label, text, x, y, width, 20};
}

// OK, Cancel and Help along the bottom right of a dialog of that size.
std::vector<ControlTemplate> Buttons(int width, int height) {
  // Places the row by its distance from the right and bottom edges. For a 480 by 330 dialog the
  // top is 290 and the buttons start at 210, 300 and 390, so Help ends at 470 and a margin of 10
  // is left on both sides of the corner.
  int top = height - 40;
  return {{kOk, ControlKind::DefaultButton, "OK", width - 270, top, 80, 30},
          {kCancel, ControlKind::Button, "Cancel", width - 180, top, 80, 30},
          {kIdHelpButton, ControlKind::Button, "Help", width - 90, top, 80, 30}};
}

// Takes the dialog by value, so the template can be written inline in the table and its own width
// and height place the buttons.
DialogTemplate WithButtons(DialogTemplate dialog) {
  for (const ControlTemplate& button : Buttons(dialog.width, dialog.height)) dialog.controls.push_back(button);
  return dialog;
}

const std::vector<DialogTemplate>& Templates() {
  // The new-situation template is the one without WithButtons: its two kind buttons end the dialog
  // themselves, so it needs no OK and carries its own Cancel.
  static const std::vector<DialogTemplate> templates{
      {"NEWSITUATIONDIALOG", "New Situation Dialog", 280, 146, kDialogCaption,
       {Label("Select type of Situation", 20, 15, 240),
        {NewSituationDialog::kIdTerminal, ControlKind::Button, "Terminal", 30, 55, 100, 32},
        {NewSituationDialog::kIdBranch, ControlKind::Button, "Branch", 150, 55, 100, 32},
        {kCancel, ControlKind::Button, "Cancel", 150, 104, 100, 30}}},
      WithButtons({"CAMPAIGNDIALOG", "Campaign Dialog", 480, 330, kDialogCaption,
                   {Label("Title", 12, 14), {101, ControlKind::Edit, "", 110, 10, 355, 26},
                    Label("Map", 12, 50), {102, ControlKind::Edit, "", 110, 46, 355, 26},
                    Label("Description", 12, 86), {103, ControlKind::MultiLineEdit, "", 110, 82, 355, 190}}}),
      WithButtons({"SITUATIONDIALOG", "Situation Dialog", 480, 370, kDialogCaption,
                   {Label("Name", 12, 14), {101, ControlKind::Edit, "", 110, 10, 355, 26},
                    Label("Description", 12, 50), {102, ControlKind::Edit, "", 110, 46, 355, 26},
                    Label("Map", 12, 86), {103, ControlKind::Edit, "", 110, 82, 355, 26},
                    Label("Background", 12, 122), {104, ControlKind::MultiLineEdit, "", 110, 118, 355, 194}}}),
      WithButtons({"CHOICEDIALOG", "Choice Dialog", 480, 330, kDialogCaption,
                   {Label("Name", 12, 14), {101, ControlKind::Edit, "", 110, 10, 355, 26},
                    Label("Map", 12, 50), {102, ControlKind::Edit, "", 110, 46, 355, 26},
                    Label("Description", 12, 86), {103, ControlKind::MultiLineEdit, "", 110, 82, 355, 190}}}),
      WithButtons({"OUTCOMEDIALOG", "Outcome Dialog", 480, 420, kDialogCaption,
                   {Label("Scenario", 12, 14), {101, ControlKind::Edit, "", 140, 10, 325, 26},
                    Label("Side A Description", 12, 50, 125),
                    {102, ControlKind::MultiLineEdit, "", 140, 46, 325, 135},
                    Label("Side B Description", 12, 192, 125),
                    {103, ControlKind::MultiLineEdit, "", 140, 188, 325, 135},
                    Label("Payoff", 12, 338), {104, ControlKind::Edit, "", 140, 334, 120, 26}}}),
      WithButtons({"BRANCHDIALOG", "Branch Dialog", 420, 360, kDialogCaption,
                   {Label("Select Situation", 12, 10, 300),
                    {BranchDialog::kIdList, ControlKind::ListBox, "", 12, 34, 396, 270}}}),
  };
  return templates;
}

std::string TextOf(const CSmartDialog& dialog, int id) {
  // The cast gives null for a missing control or one that is not a text control, and the text is
  // then empty.
  auto* edit = dynamic_cast<wxTextCtrl*>(dialog.GetDlgItem(id));
  return edit ? edit->GetValue().utf8_string() : std::string();
}

}  // namespace

void RegisterCampaignTemplates() { RegisterDialogTemplates(Templates()); }

void OpenCampaignManual() { OpenManual(InstalledTitleTypeInfo().campaignManual); }

// Inside the initializer list the name fields means the parameter, which is moved into the member
// of the same name.
FieldDialog::FieldDialog(const std::string& templateName, wxWindow* parent, std::map<int, std::string> fields)
    : CSmartDialog(templateName, parent, kVertical, kHorizontal, kRemember), fields(std::move(fields)) {
  Bind(wxEVT_BUTTON, &FieldDialog::OnHelp, this, kIdHelpButton);
}

FieldDialog::~FieldDialog() = default;

bool FieldDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  for (const auto& [id, text] : fields) {
    auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(id));
    if (!edit) continue;
    // The length limit goes on single-line fields only, so descriptions and backgrounds may be
    // longer.
    if (edit->IsSingleLine()) edit->SetMaxLength(kFieldLimit);
    // ChangeValue, unlike SetValue, sends no text event, so filling the fields does not look like
    // typing.
    edit->ChangeValue(wxString::FromUTF8(text));
  }
  for (const auto& [id, character] : ignored) {
    auto filter = std::make_unique<XCNspEdit>(character);
    // A filter is kept only when it attached to its control; the filters member then owns it for
    // as long as the dialog object lives.
    if (filter->Attach(dynamic_cast<wxTextCtrl*>(GetDlgItem(id)))) filters.push_back(std::move(filter));
  }
  return true;
}

int FieldDialog::Run() {
  int result = DoModal();
  // Any result other than OK leaves the map as it was, so Field still returns the texts the dialog
  // started with.
  if (result != IDOK) return IDCANCEL;
  for (auto& [id, text] : fields) text = TextOf(*this, id);
  return IDOK;
}

void FieldDialog::OnHelp(wxCommandEvent&) { OpenCampaignManual(); }

const std::string& FieldDialog::Field(int id) const {
  // An unknown id needs something that outlives the call, since the result is a reference; the
  // static empty string serves for that.
  static const std::string none;
  auto found = fields.find(id);
  return found == fields.end() ? none : found->second;
}

CampaignDialog::CampaignDialog(wxWindow* parent, const CampaignData& campaign)
    : FieldDialog("CAMPAIGNDIALOG", parent,
                  {{101, campaign.title.c_str()}, {102, campaign.map.c_str()}, {103, campaign.description.c_str()}}) {}

void CampaignDialog::StoreInto(CampaignData& campaign) const {
  // StoreInto reads the map and not the controls, so it is meant to follow a Run that returned
  // IDOK.
  campaign.title = StoredLine(Field(101));
  campaign.map = StoredLine(Field(102));
  campaign.description = StoredLine(Field(103));
}

SituationDialog::SituationDialog(wxWindow* parent, const Situation& situation)
    : FieldDialog("SITUATIONDIALOG", parent,
                  {{kIdName, situation.id.c_str()},
                   {102, situation.title.c_str()},
                   {103, situation.map.c_str()},
                   {104, situation.text.c_str()}}) {
  // Only noted here; the filter itself is made in OnInitDialog, once the control exists. A later
  // call would have no effect on a dialog already started.
  IgnoreTyped(kIdName, ' ');
}

void SituationDialog::StoreInto(Situation& situation) const {
  situation.id = StoredId(Field(kIdName));
  // The title held so far goes along as the second argument, so it must be read before the
  // assignment replaces it.
  situation.title = StoredName(Field(102), situation.title.c_str());
  situation.map = StoredLine(Field(103));
  situation.text = StoredLine(Field(104));
}

ChoiceDialog::ChoiceDialog(wxWindow* parent, const Choice& choice)
    : FieldDialog("CHOICEDIALOG", parent,
                  {{101, choice.name.c_str()}, {102, choice.map.c_str()}, {103, choice.description.c_str()}}) {}

void ChoiceDialog::StoreInto(Choice& choice) const {
  choice.name = StoredName(Field(101), choice.name.c_str());
  choice.map = StoredLine(Field(102));
  choice.description = StoredLine(Field(103));
}

OutcomeDialog::OutcomeDialog(wxWindow* parent, const Outcome& outcome)
    : FieldDialog("OUTCOMEDIALOG", parent,
                  {{kIdScenario, outcome.scenario.c_str()},
                   {102, outcome.sideAText.c_str()},
                   {103, outcome.sideBText.c_str()},
                   {kIdPayoff, std::to_string(outcome.payoff)}}) {
  IgnoreTyped(kIdScenario, '/');
  IgnoreTyped(kIdPayoff, ' ');
}

void OutcomeDialog::StoreInto(Outcome& outcome) const {
  outcome.scenario = StoredScenario(Field(kIdScenario));
  outcome.sideAText = StoredLine(Field(102));
  outcome.sideBText = StoredLine(Field(103));
  outcome.payoff = StoredPayoff(Field(kIdPayoff));
}

NewSituationDialog::NewSituationDialog(wxWindow* parent)
    : CSmartDialog("NEWSITUATIONDIALOG", parent, kVertical, kHorizontal, kRemember) {
  Bind(wxEVT_BUTTON, &NewSituationDialog::OnKind, this, kIdTerminal);
  Bind(wxEVT_BUTTON, &NewSituationDialog::OnKind, this, kIdBranch);
}

bool NewSituationDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  SetEscapeId(wxID_CANCEL);
  return true;
}

void NewSituationDialog::OnKind(wxCommandEvent& event) {
  // Both buttons share this handler and the sender's id decides. The flag is also false before any
  // click, so ChoseBranch means something only after the dialog ended with OK.
  branch = event.GetId() == kIdBranch;
  // EndModal may be called only while a modal loop is running, hence the test.
  if (IsModal()) EndModal(wxID_OK);
}

// Keeps the campaign by reference and the current situation by pointer, so both must outlive the
// dialog.
BranchDialog::BranchDialog(wxWindow* parent, const CampaignData& campaign, const Situation* current)
    : CSmartDialog("BRANCHDIALOG", parent, kVertical, kHorizontal, kRemember), campaign(campaign), current(current) {
  Bind(wxEVT_BUTTON, &BranchDialog::OnHelp, this, kIdHelpButton);
  Bind(wxEVT_LISTBOX_DCLICK, &BranchDialog::OnDoubleClick, this, kIdList);
}

BranchDialog::~BranchDialog() = default;

bool BranchDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  // The template's plain list box is swapped for a SituationList once; a second start finds the
  // list set and only refills it.
  if (!list) {
    list = new SituationList;
    // When the swap fails the list is freed and reset to null, so the dialog still opens and Run
    // reports no selection.
    if (!list->ReplaceControl(this, kIdList)) {
      delete list;
      list = nullptr;
      return true;
    }
  }
  list->ClearItems();
  ListIterator<Situation*> walk(campaign.situations);
  while (ListNode<Situation*>* node = walk.Next()) {
    int index = list->AppendSituation(node->value);
    // Preselects the situation the result leads to now. A null current matches no entry and leaves
    // the list without a selection made here.
    if (node->value == current) list->SetSelection(index);
  }
  return true;
}

int BranchDialog::Run() {
  int result = DoModal();
  if (result != IDOK) return IDCANCEL;
  int index = list ? list->GetSelection() : wxNOT_FOUND;
  // OK without a selection gives null but still returns IDOK, so callers have to test Selected().
  // After a cancel, the value from before stays. The cast relies on the item data being the
  // Situation pointer of that entry.
  selected = index == wxNOT_FOUND ? nullptr : static_cast<Situation*>(list->GetItemData(index));
  return IDOK;
}

void BranchDialog::OnHelp(wxCommandEvent&) { OpenCampaignManual(); }

void BranchDialog::OnDoubleClick(wxCommandEvent&) {
  // Sends the event of an OK button instead of ending the dialog directly, so a double click goes
  // through the same handling as wxID_OK.
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  ok.SetEventObject(this);
  ProcessWindowEvent(ok);
}
