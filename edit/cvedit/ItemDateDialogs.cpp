/*
 * Runs the dialog that picks an item in an organisation tree and gives it a date and a chance. The
 * constructor stores the starting date and makes the tree object, OnInitDialog gives the tree its
 * window and fills the controls from `values`, and ReadControls copies the controls back into
 * `values`. OnOK closes the dialog only when ReadControls returns an empty text. The two derived
 * dialogs supply a template, a position and a help topic, and the release one adds a check box.
 */
#include "ItemDateDialogs.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "Base/Title.h"
#include "ReinforceDialog.h"
#include "addons/Manuals.h"
#include "cvb/Dialogs/OrgTree.h"
#include "xmfc/XCSurface.h"

namespace cvedit {

namespace {

constexpr int32_t kMaxChance = 100;
constexpr int kSideImageWidth = 18;
constexpr char kSideImages[] = "Sides";
constexpr int kFirstCaption = 401;
constexpr int kTreeWidth = 330, kTreeHeight = 300;

// The captions take the ids 401 to 406 in turn. There is no entry for kTree, because OnInitDialog
// creates the tree itself. It covers 10 to 340 across, so the other controls start at x = 350,
// which makes the dialog 555 wide.
DialogTemplate ItemDateTemplate(const char* name, const char* caption, bool fixesBox) {
  using K = ControlKind;
  using D = ItemDateDialog;
  int label = kFirstCaption;
  const int x = kTreeWidth + 20;
  std::vector<ControlTemplate> controls = {
      {label++, K::Label, "Year", x, 14, 60, 20},
      {D::kYear, K::Edit, "", x + 65, 10, 70, 26},
      {label++, K::Label, "Month", x, 50, 60, 20},
      {D::kMonth, K::DropList, "", x + 65, 44, 125, 30},
      {label++, K::Label, "Day", x, 86, 60, 20},
      {D::kDay, K::DropList, "", x + 65, 80, 70, 30},
      {label++, K::Label, "Hour", x, 122, 60, 20},
      {D::kHour, K::DropList, "", x + 65, 116, 90, 30},
      {label++, K::Label, "Minute", x, 158, 60, 20},
      {D::kMinute, K::DropList, "", x + 65, 152, 70, 30},
      {label++, K::Label, "Probability", x, 194, 80, 20},
      {D::kChance, K::Edit, "", x + 85, 190, 60, 26},
      {1, K::DefaultButton, "OK", 10, kTreeHeight + 22, 80, 28},
      {2, K::Button, "Cancel", 100, kTreeHeight + 22, 80, 28},
      {D::kHelp, K::Button, "Help", x + 115, kTreeHeight + 22, 80, 28},
  };
  // The box fits between the Probability field, which ends at 216, and the buttons at 322, so both
  // variants can share one size.
  if (fixesBox) controls.push_back({RelAddDialog::kFixesUnits, K::CheckBox, "FIXES Units", x, 228, 150, 24});
  return {name, caption, x + 205, kTreeHeight + 60, kDialogCaption, std::move(controls)};
}

// A missing control, or one of another kind, reads as an empty text.
std::string Text(const wxWindow* dialog, int id) {
  const auto* edit = dynamic_cast<const wxTextCtrl*>(dialog->FindWindow(WxIdOf(id)));
  return edit ? edit->GetValue().utf8_string() : std::string();
}

}  // namespace

ItemDateDialog::ItemDateDialog(const std::string& templateName, wxWindow* parent, float vertical, float horizontal,
                               const char* event, Forces& game, const Date& date,
                               std::function<void(Item*)> selected)
    : CSmartDialog(templateName, parent, vertical, horizontal, 0),
      event(event),
      tree(new OrgTree("Organizations", &game)),
      selected(std::move(selected)) {
  // `date` is the parameter here. It hides the DateControls member of that name, which stays empty
  // until OnInitDialog.
  values.date = date;
  tree->grouping = true;
  tree->CreateLookup();
  // The handler is bound on the dialog by id, so it can be set before the tree has a window. Tree
  // events travel up to the parent.
  Bind(wxEVT_TREE_SEL_CHANGED, &ItemDateDialog::OnTreeSelection, this, WxIdOf(kTree));
}

// A tree never given a window is ours.
ItemDateDialog::~ItemDateDialog() {
  if (!tree->GetParent()) delete tree;
}

bool ItemDateDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  // A tree that already has its window is kept, so running this again only rebuilds the rows and
  // refills the controls.
  if (!tree->GetParent()) {
    tree->Create(this, WxIdOf(kTree), wxPoint(10, 10), wxSize(kTreeWidth, kTreeHeight));
    tree->SetImages(kSideImages, kSideImageWidth, XCRgb(255, 255, 255));
  }
  tree->Rebuild();
  // ReadControls uses `date` without a test, so it may be called only after this line has run.
  date = std::make_unique<DateControls>(this, DateControlIds{kYear, kMonth, kDay, kHour, kMinute});
  date->Fill(values.date);
  if (auto* chance = dynamic_cast<wxTextCtrl*>(FindWindow(WxIdOf(kChance)))) {
    // ChangeValue, unlike SetValue, sends no text event.
    chance->ChangeValue(std::to_string(values.chance));
  }
  return true;
}

void ItemDateDialog::OnTreeSelection(wxTreeEvent& event) {
  event.Skip();
  // Calling an empty std::function throws, so a dialog without a listener needs this test.
  if (selected) selected(tree->GetSelectedItem());
}

// Each value is stored as soon as it has been read, and the first refusal ends the reading. With a
// good date and a chance of 150, the item and the date are already updated when the refusal is
// returned.
std::string ItemDateDialog::ReadControls() {
  values.item = tree->GetSelectedItem();
  std::string refused;
  if (const std::optional<Date> when = date->Read(refused)) values.date = *when;
  if (!refused.empty()) return FieldRefusal(refused);
  const std::optional<int32_t> chance = FieldNumber(Text(this, kChance));
  if (!chance) return FieldRefusal("Probability");
  // Both ends are allowed: 0 and 100 pass, while 101 in the release dialog gives "Release
  // probability is invalid".
  if (*chance < 0 || *chance > kMaxChance) return std::string(event) + " probability is invalid";
  values.chance = *chance;
  return {};
}

void ItemDateDialog::OnOK() {
  // ReadControls is virtual, so for a release this also reads the check box.
  if (AcceptedOrTold(*this, ReadControls())) EndDialog(wxID_OK);
}

RelAddDialog::RelAddDialog(wxWindow* parent, Forces& game, const Date& date, std::function<void(Item*)> selected)
    : ItemDateDialog(kRelAddDialogTemplate, parent, 0.75f, 0.75f, "Release", game, date, std::move(selected)) {
  // The base constructor receives just the template's name. The template itself is registered
  // here, after the base has been built.
  RegisterDialogTemplates({ItemDateTemplate(kRelAddDialogTemplate, "Add Release Dialog", true)});
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt(InstalledTitleTypeInfo().editorManual, "Add-Rls-Dlg"); },
      WxIdOf(kHelp));
}

bool RelAddDialog::OnInitDialog() {
  ItemDateDialog::OnInitDialog();
  if (auto* fixes = dynamic_cast<wxCheckBox*>(FindWindow(WxIdOf(kFixesUnits)))) fixes->SetValue(values.fixesUnits);
  return true;
}

std::string RelAddDialog::ReadControls() {
  const auto* fixes = dynamic_cast<const wxCheckBox*>(FindWindow(WxIdOf(kFixesUnits)));
  // The box is read before the base reads its fields, so its state is kept even when the date or
  // the chance is refused. A missing box counts as not ticked.
  values.fixesUnits = fixes && fixes->GetValue();
  return ItemDateDialog::ReadControls();
}

// This dialog has no check box and nothing here sets `fixesUnits`, so that value stays false.
WithAddDialog::WithAddDialog(wxWindow* parent, Forces& game, const Date& date, std::function<void(Item*)> selected)
    : ItemDateDialog(kWithAddDialogTemplate, parent, 0.5f, 0.5f, "Withdrawal", game, date, std::move(selected)) {
  RegisterDialogTemplates({ItemDateTemplate(kWithAddDialogTemplate, "Add Withdrawal Dialog", false)});
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt(InstalledTitleTypeInfo().editorManual, "Add-Wthd-Dlg"); },
      WxIdOf(kHelp));
}

}  // namespace cvedit
