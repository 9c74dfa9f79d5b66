/*
 * Edits one order of a script: its organisation, date, objective hex and type. The constructor
 * makes the tree object, OnInitDialog gives it a window and shows `order` in the controls, and
 * ReadControls writes the controls back into `order`. OnOK closes the dialog when ReadControls
 * names no refused field. Selections in the tree are also passed to `itemChosen`, except while the
 * dialog is being set up.
 */
#include "OrderDialog.h"

#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <cstdio>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "cvb/Dialogs/OrgTree.h"
#include "addons/Manuals.h"
#include "addons/UiServices.h"

namespace cvedit {

// The drop list is filled and read by position, so an order type is an index into this table and 2
// means "No Order". Moving a name would change the meaning of existing orders.
const char* const kOrderTypeNames[5] = {"Defend (Extreme)", "Defend", "No Order", "Attack", "Attack (Extreme)"};

namespace {

constexpr int kImageWidth = 18;
constexpr int kYearCharacters = 4;

// The space below the "Organization" caption is left free for the tree, which OnInitDialog creates
// at (10, 30). It ends at 408, inside the height of 420.
DialogTemplate OrderTemplate() {
  using K = ControlKind;
  using O = OrderDialog;
  return {kOrderDialogTemplate,
          "Order Dialog",
          560,
          420,
          kDialogCaption,
          {
              {401, K::Label, "Organization", 10, 8, 260, 20},
              {402, K::Label, "Year", 290, 12, 60, 20},
              {O::kYear, K::Edit, "", 360, 8, 70, 26},
              {403, K::Label, "Month", 290, 46, 60, 20},
              {O::kMonth, K::DropList, "", 360, 40, 190, 30},
              {404, K::Label, "Day", 290, 80, 60, 20},
              {O::kDay, K::DropList, "", 360, 74, 80, 30},
              {405, K::Label, "Hour", 290, 114, 60, 20},
              {O::kHour, K::DropList, "", 360, 108, 100, 30},
              {406, K::Label, "Minute", 290, 148, 60, 20},
              {O::kMinute, K::DropList, "", 360, 142, 80, 30},
              {407, K::Label, "Objective", 290, 184, 70, 20},
              {O::kObjective, K::Edit, "", 360, 180, 100, 26},
              {408, K::Label, "Order Type", 290, 220, 70, 20},
              {O::kType, K::DropList, "", 360, 214, 190, 30},
              {1, K::DefaultButton, "OK", 290, 380, 80, 28},
              {2, K::Button, "Cancel", 380, 380, 80, 28},
              {O::kHelp, K::Button, "Help", 470, 380, 80, 28},
          }};
}

// Gives null when the control is missing or of another kind, so the callers can test for both at
// once.
template <class T>
T* Find(const wxWindow* dialog, int id) {
  return dynamic_cast<T*>(dialog->FindWindow(WxIdOf(id)));
}

}  // namespace

OrderDialog::OrderDialog(wxWindow* parent, Control* game, const ScriptOrder& order,
                         std::function<void(const Item*)> itemChosen)
    : CSmartDialog(kOrderDialogTemplate, parent, 0.5f, 0.5f, 0),
      game(game),
      order(order),
      itemChosen(std::move(itemChosen)),
      tree(new OrgTree("Organizations", game)) {
  RegisterDialogTemplates({OrderTemplate()});
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt(InstalledTitleTypeInfo().editorManual, "Order-Dlg"); },
      WxIdOf(kHelp));
  Bind(wxEVT_TREE_SEL_CHANGED, &OrderDialog::OnTreeSelection, this, WxIdOf(kTree));
}

// A created tree goes with the window; one never created is ours.
OrderDialog::~OrderDialog() {
  if (!tree->GetParent()) delete tree;
}

bool OrderDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  if (!tree->GetParent()) tree->Create(this, WxIdOf(kTree), wxPoint(10, 30), wxSize(270, 378));
  tree->SetImages("Sides", kImageWidth, XCRgb(255, 255, 255));
  // Both switches are set before the lookup and the rows are built, so that they apply to this
  // build.
  tree->grouping = true;
  tree->allItems = true;
  tree->CreateLookup();
  // The order's item is chosen before the owner listens, so that opening
  // the dialog moves nothing on the map.
  auto listener = std::move(itemChosen);
  tree->Rebuild();
  if (order.organisation) {
    const wxTreeItemId chosen = tree->FindItem(order.organisation);
    // An order without an item, or with one the tree does not show, leaves the selection as
    // Rebuild left it.
    if (chosen.IsOk()) {
      tree->SelectItem(chosen);
      // Opens closed branches above the item and scrolls to it.
      tree->EnsureVisible(chosen);
    }
  }
  // Done on every path, found or not. From here on the user's selections reach the owner.
  itemChosen = std::move(listener);
  // ReadControls uses `date` without a test, so it must not be called before this.
  date = std::make_unique<DateControls>(this, DateControlIds{kYear, kMonth, kDay, kHour, kMinute});
  date->Fill(order.date);
  if (auto* year = Find<wxTextCtrl>(this, kYear)) year->SetMaxLength(kYearCharacters);
  char objective[32];
  // Two numbers of up to 11 characters, a space and the end mark need 24 bytes, so 32 are enough.
  // ReadControls parses the same "column row" form.
  std::snprintf(objective, sizeof objective, "%d %d", order.hex.column, order.hex.row);
  if (auto* field = Find<wxTextCtrl>(this, kObjective)) field->ChangeValue(objective);
  FillDropList(Find<wxChoice>(this, kType), std::vector<std::string>(std::begin(kOrderTypeNames), std::end(kOrderTypeNames)),
               order.orderType);
  return true;
}

void OrderDialog::OnTreeSelection(wxTreeEvent& event) {
  event.Skip();
  if (itemChosen) itemChosen(tree->GetSelectedItem());
}

// A refused field does not stop the reading: the good fields are still stored in `order`, and the
// refused one keeps its old value. The name returned is that of the first refusal, so a bad date
// is reported before a bad objective.
std::string OrderDialog::ReadControls() {
  order.organisation = tree->GetSelectedItem();
  order.orderType = DropListPosition(Find<wxChoice>(this, kType), order.orderType);
  std::string refused;
  if (const std::optional<Date> when = date->Read(refused)) order.date = *when;
  const auto* field = Find<wxTextCtrl>(this, kObjective);
  int column = 0, row = 0;
  const std::string text = field ? field->GetValue().utf8_string() : std::string();
  // "12 7" gives column 12, row 7. "12" or "12,7" yields one number and is refused, as is a hex
  // off the map. The map is asked only once both numbers are there.
  if (std::sscanf(text.c_str(), "%d %d", &column, &row) == 2 && game->IsOnMap(column, row)) {
    order.hex = HexCoor{column, row};
  } else if (refused.empty()) {
    refused = "Objective";
  }
  return refused;
}

// After a refusal the dialog stays open, so the user can correct the named field.
void OrderDialog::OnOK() {
  const std::string refused = ReadControls();
  if (refused.empty()) {
    EndDialog(wxID_OK);
    return;
  }
  GetUi().MessageBox("Invalid value in \"" + refused + "\": please correct it.", "Order Dialog", MB_OK | MB_ICONWARNING);
}

}  // namespace cvedit
