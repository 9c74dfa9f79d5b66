/*
 * Shows report rows in one list of places or in two lists, one per side. Fill fetches the rows
 * from the game and writes their texts into lists that MakeLists must have made before. Where a
 * row leads to a hex, the dialog keeps the rows beside the list, and OnSelectRow uses the list's
 * row number as their index. It stores the hex, and for a casualty its kind, before
 * NotifySelection tells the owner.
 */
#include "cvb/Dialogs/ReportListDialogs.h"

#include <wx/stattext.h>

#include "Ai/Control/Control.h"
#include "xmfc/DialogTemplate.h"

namespace {

constexpr int kWidth = 440, kButtonTop = 424, kHeight = kButtonTop + 36;
// The first list covers 30 to 200, so the second heading stands at 210.
constexpr int kListTop = 30, kListHeight = 170, kSecondHeadingTop = kListTop + kListHeight + 10;
// The second list starts at 232 and ends at 402, above the buttons at 424.
constexpr int kSecondListTop = kSecondHeadingTop + 22;
// A single list takes the whole height down to 414, ten above the buttons.
const wxRect kHexListRect(10, kListTop, kWidth - 20, kButtonTop - kListTop - 10);

std::vector<ControlTemplate> OkHelp() {
  return {{1, ControlKind::DefaultButton, "OK", 150, kButtonTop, 80, 26},
          {RowListDialog::kHelpId, ControlKind::Button, "Help", kWidth - 90, kButtonTop, 80, 26}};
}

// The two heading texts serve only until SetHeadings puts the sides' names in their place, which
// is why these labels have ids of their own.
DialogTemplate TwoListTemplate(const char* name, const char* caption, const char* first, const char* second) {
  DialogTemplate dialog{name, caption, kWidth, kHeight, kDialogCaption | kDialogResizable, OkHelp()};
  dialog.controls.push_back({TwoSideListDialog::kFirstHeadingId, ControlKind::Label, first, 10, 8, 300, 20});
  dialog.controls.push_back(
      {TwoSideListDialog::kSecondHeadingId, ControlKind::Label, second, 10, kSecondHeadingTop, 300, 20});
  return dialog;
}

DialogTemplate HexListTemplate(const char* name, const char* caption, const char* heading) {
  DialogTemplate dialog{name, caption, kWidth, kHeight, kDialogCaption | kDialogResizable, OkHelp()};
  // This heading keeps its text, so it needs no id to be found by.
  dialog.controls.push_back({-1, ControlKind::Label, heading, 10, 8, 400, 20});
  return dialog;
}

void RegisterReportListTemplates() {
  RegisterDialogTemplates({
      TwoListTemplate(kCasualtyTemplate, "Leader Casualty Dialog", "Side A Leaders", "Side B Leaders"),
      TwoListTemplate(kStrengthTemplate, "Strength Dialog", "Side A Strength", "Side B Strength"),
      HexListTemplate(kLocationTemplate, "Location Dialog", "Locations (Label, coordinates)"),
      HexListTemplate(kObjectiveTemplate, "Objectives Dialog", "Objectives (Owner, location, value)"),
      HexListTemplate(kSourceTemplate, "Supply Source Dialog", "Supply Source"),
  });
}

void FillList(TabbedList& list, const std::vector<std::string>& texts) {
  // Emptied first, so that filling again does not double the rows.
  list.ClearRows();
  for (const std::string& text : texts) list.AddRow(text);
}

}  // namespace

TwoSideListDialog::TwoSideListDialog(const char* templateName, wxWindow* parent, float vertical, float horizontal,
                                     const char* helpDestination)
    : RowListDialog(templateName, parent, vertical, horizontal, helpDestination) {
  RegisterReportListTemplates();
}

wxRect TwoSideListDialog::ListRect() const { return wxRect(10, kListTop, kWidth - 20, kListHeight); }

// The base class makes the first list; the second shares its size and tab stops and stands under
// its own heading.
void TwoSideListDialog::MakeLists() {
  RowListDialog::MakeLists();
  secondList = MakeList(kSecondListId, wxRect(10, kSecondListTop, kWidth - 20, kListHeight), TabStops());
}

std::vector<LayoutEntry> TwoSideListDialog::Layout() const {
  // Each entry starts with a control's id, written as a number: 103 and 104 are the headings, 102
  // the second list, 1 the OK button. A change to the id constants must be made here too.
  return {{103, 9, 0}, {101, 9, 3}, {104, 8, 0}, {102, 8, 3}, {1, 10, 0}, {9, 6, 0}};
}

void TwoSideListDialog::SetHeadings(const char* suffix) {
  // The suffix brings its own leading blank, as in " Leaders". A heading the window lacks is
  // passed over.
  for (int side = 0; side < 2; ++side) {
    if (wxWindow* heading = GetDlgItem(side == 0 ? kFirstHeadingId : kSecondHeadingId))
      heading->SetLabel(wxString::FromUTF8(SideText(side) + suffix));
  }
}

CasualtyDialog::CasualtyDialog(wxWindow* parent, Control& game)
    : TwoSideListDialog(kCasualtyTemplate, parent, 0.75f, 0.75f, "CV_D_Ldr_Cas"), game(game) {}

void CasualtyDialog::Fill() {
  rows = LeaderCasualtyRows(game);
  // Indexed by side, in the same order as rows.side.
  TabbedList* lists[2] = {list, secondList};
  for (int side = 0; side < 2; ++side) {
    lists[side]->ClearRows();
    for (const CasualtyRow& row : rows.side[side]) lists[side]->AddRow(row.text);
  }
  SetHeadings(" Leaders");
}

void CasualtyDialog::OnSelectRow(int listId, int row) {
  // Any id but the first list's counts as side 1. The other list loses its selection even when the
  // row then proves to be out of range.
  const int side = listId == kListId ? 0 : 1;
  // One selection between the two lists.
  (side == 0 ? secondList : list)->SetSelection(wxNOT_FOUND);
  const std::vector<CasualtyRow>& sideRows = rows.side[side];
  if (row < 0 || row >= static_cast<int>(sideRows.size())) return;
  selectedHex = sideRows[static_cast<size_t>(row)].hex;
  selectedKind = sideRows[static_cast<size_t>(row)].kind;
  NotifySelection();
}

StrengthDialog::StrengthDialog(wxWindow* parent, Control& game)
    : TwoSideListDialog(kStrengthTemplate, parent, 0.5f, 0.5f, "CV_D_Strength"), game(game) {}

void StrengthDialog::Fill() {
  // These rows are bare texts without a hex, so nothing is kept for a later pick.
  const StrengthRows rows = OrganisationStrengthRows(game);
  FillList(*list, rows.side[0]);
  FillList(*secondList, rows.side[1]);
  SetHeadings(" Strength");
}

HexListDialog::HexListDialog(const char* templateName, wxWindow* parent, Control& game, const char* helpDestination)
    : RowListDialog(templateName, parent, 0.75f, 0.75f, helpDestination), game(game) {
  RegisterReportListTemplates();
}

wxRect HexListDialog::ListRect() const { return kHexListRect; }

// Takes the rows over and lists them in the same order, so that row n of the list and rows[n] stay
// the same place. The derived dialogs differ in the builder their Fill passes here.
void HexListDialog::FillRows(std::vector<HexRow> built) {
  rows = std::move(built);
  list->ClearRows();
  for (const HexRow& row : rows) list->AddRow(row.text);
}

void HexListDialog::OnSelectRow(int, int row) {
  // Without a valid row the last hex stays and the owner hears nothing.
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  selectedHex = rows[static_cast<size_t>(row)].hex;
  NotifySelection();
}

LocationDialog::LocationDialog(wxWindow* parent, Control& game)
    : HexListDialog(kLocationTemplate, parent, game, "CV_D_Location") {}

ObjectiveDialog::ObjectiveDialog(wxWindow* parent, Control& game)
    : HexListDialog(kObjectiveTemplate, parent, game, "CV_D_Obj") {}

SourceDialog::SourceDialog(wxWindow* parent, Control& game)
    : HexListDialog(kSourceTemplate, parent, game, "FM_Supply_Sources") {}
