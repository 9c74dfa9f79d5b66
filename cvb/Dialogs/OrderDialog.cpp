/*
 * Shows a leader's order with its subordinate orders and lets the player change type and
 * destination before accepting. ShowOrders loads the orders and opens the window; the list row
 * decides which one CurrentOrder returns, and the type buttons and SetDestination edit that one in
 * place. RefreshFields copies the current order into the controls, and Changed tells the listener.
 * OnOK and OnCancel hide the window rather than destroy it, so the same dialog serves the next
 * call of ShowOrders.
 */
#include "cvb/Dialogs/OrderDialog.h"

#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "Ai/Control/Control.h"
#include "addons/Manuals.h"
#include "addons/Paths.h"
#include "cvb/Dialogs/AIAction.h"
#include "xmfc/DialogTemplate.h"
#include "xmfc/ImageLoader.h"

namespace {

// The portrait sheet is read row by row, twelve to a row.
constexpr int kPortraitsPerRow = 12;
constexpr int kPortraitX = 4;
constexpr int kPortraitY = 14;

void RegisterOrderTemplate() {
  RegisterDialogTemplates(
      {{kOrderDialogTemplate,
        "Order Dialog",
        430,
        306,
        kDialogCaption,
        {
            {OrderDialog::kLeaderNameId, ControlKind::Label, "Leader Name", 60, 14, 360, 20},
            {OrderDialog::kListId, ControlKind::ListBox, "", 60, 40, 200, 156},
            {101, ControlKind::GroupBox, "Order Type", 270, 36, 152, 160},
            {103, ControlKind::RadioButtonFirst, "Attack (Extreme)", 280, 58, 138, 22},
            {104, ControlKind::RadioButton, "Attack", 280, 84, 138, 22},
            {105, ControlKind::RadioButton, "No Order", 280, 110, 138, 22},
            {106, ControlKind::RadioButton, "Defend", 280, 136, 138, 22},
            {107, ControlKind::RadioButton, "Defend (Extreme)", 280, 162, 138, 22},
            {-1, ControlKind::Label, "Objective", 60, 210, 68, 20},
            {OrderDialog::kObjectiveId, ControlKind::Edit, "", 130, 206, 80, 24},
            {-1, ControlKind::Label, "Location", 222, 210, 66, 20},
            {OrderDialog::kLocationId, ControlKind::Edit, "", 290, 206, 80, 24},
            {-1, ControlKind::Label, "Size", 60, 240, 68, 20},
            {OrderDialog::kSizeId, ControlKind::Edit, "", 130, 236, 80, 24},
            {-1, ControlKind::Label, "Health", 222, 240, 66, 20},
            {OrderDialog::kHealthId, ControlKind::Edit, "", 290, 236, 80, 24},
            {1, ControlKind::DefaultButton, "OK", 100, 272, 70, 26},
            {2, ControlKind::Button, "Cancel", 185, 272, 70, 26},
            {OrderDialog::kHelpId, ControlKind::Button, "Help", 270, 272, 70, 26},
        }}});
}

std::string HexText(HexCoor hex) {
  // A negative column or row means no hex; column 12, row 7 gives "12 7".
  if (hex.column < 0 || hex.row < 0) return "None";
  return std::to_string(hex.column) + " " + std::to_string(hex.row);
}

}  // namespace

int OrderDialog::ButtonOfType(int type) {
  // A type outside 0 to 4 is shown as no order.
  if (type < 0 || type > 4) return kNoOrderButton;
  // Types run against the button order: type 4 is the first button, "Attack (Extreme)", and type 0
  // the last, "Defend (Extreme)".
  return kFirstTypeButton + (4 - type);
}

// Undoes ButtonOfType for the five type buttons; the id is not checked, so it must be one of them.
int OrderDialog::TypeOfButton(int id) { return 4 - (id - kFirstTypeButton); }

OrderDialog::OrderDialog(wxWindow* parent, Control* game) : CSmartDialog(0.75f, 0.75f, 0), game(game) {
  // Must come before Create, which looks the template up by name. The controls used below exist
  // from Create on.
  RegisterOrderTemplate();
  Create(kOrderDialogTemplate, parent);
  for (int id : {kObjectiveId, kLocationId, kSizeId, kHealthId}) {
    // These four fields just display values, which RefreshFields writes.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(id))) edit->SetEditable(false);
  }
  LoadPortraits();
  Bind(wxEVT_RADIOBUTTON, &OrderDialog::OnTypeButton, this, WxIdOf(kFirstTypeButton), WxIdOf(kLastTypeButton));
  Bind(wxEVT_LISTBOX, &OrderDialog::OnSelect, this, WxIdOf(kListId));
  Bind(wxEVT_PAINT, &OrderDialog::OnPaint, this);
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt("user.pdf", "CV_D_Order"); }, WxIdOf(kHelpId));
}

OrderDialog::~OrderDialog() = default;

// The PNG sheet, else the BMP whose corner pixel is the transparent colour;
// with neither the portrait area stays blank.
void OrderDialog::LoadPortraits() {
  // Keeps wxWidgets from reporting an image that cannot be loaded while this object is in scope.
  wxLogNull quiet;
  for (const char* name : {"Leaders.png", "Leaders.bmp"}) {
    if (auto path = LocateGameFile(GameFile(kInfoFolder, name))) {
      portraits = XcLoadImage(*path);
      // A file that is found but does not load lets the loop go on to the next name.
      if (portraits) return;
    }
  }
}

void OrderDialog::ShowOrders(const AIOrder& order, const List<AIOrder>& orders) {
  // Set anew on each call, so that one OK or Cancel can answer these orders.
  pending = true;
  mainOrder = order;
  subOrders = orders;
  if (wxWindow* name = GetDlgItem(kLeaderNameId)) name->SetLabel(wxString::FromUTF8(mainOrder.leader.Name().c_str()));
  if (auto* list = dynamic_cast<wxListBox*>(GetDlgItem(kListId))) {
    list->Clear();
    auto nameOf = [](const AIOrder& o) { return o.organisation ? std::string(o.organisation->name.c_str()) : std::string(); };
    // The main order is row 0 and the subordinate orders follow from row 1; CurrentOrder relies on
    // this.
    list->Append(wxString::FromUTF8(nameOf(mainOrder)));
    for (auto* node = subOrders.first; node; node = node->next) list->Append(wxString::FromUTF8(nameOf(node->value)));
    // Setting the selection from code sends no list event, so the refresh and the notice follow by
    // hand.
    list->SetSelection(0);
  }
  // Comes before Changed, so the fields and the remembered destination already match the new order
  // when the listener runs.
  RefreshFields();
  Changed();
  // Placed when first shown: GTK moves a hidden window where it likes.
  if (!placed) {
    PlaceAtLowerRight(*this, GetParent());
    placed = true;
  }
  Show();
  Refresh();
}

AIOrder& OrderDialog::CurrentOrder() {
  auto* list = dynamic_cast<wxListBox*>(GetDlgItem(kListId));
  const int row = list ? list->GetSelection() : wxNOT_FOUND;
  // Covers row 0 as well as no selection at all, so there is an order to return in each case.
  // Callers get a reference and edit the stored order through it.
  if (row <= 0) return mainOrder;
  auto* node = subOrders.Get(row);
  return node ? node->value : mainOrder;
}

void OrderDialog::SelectRow(int row) {
  if (auto* list = dynamic_cast<wxListBox*>(GetDlgItem(kListId))) list->SetSelection(row);
  // Selecting a row from code raises no event, so the handler is called directly with one made
  // here.
  wxCommandEvent select(wxEVT_LISTBOX, WxIdOf(kListId));
  OnSelect(select);
}

void OrderDialog::ClickTypeButton(int id) {
  if (auto* radio = dynamic_cast<wxRadioButton*>(GetDlgItem(id))) radio->SetValue(true);
  // The event carries the toolkit's id, which OnTypeButton turns back into the template's id.
  wxCommandEvent click(wxEVT_RADIOBUTTON, WxIdOf(id));
  OnTypeButton(click);
}

void OrderDialog::SetDestination(int column, int row) {
  AIOrder& order = CurrentOrder();
  // Without an order there is nothing to give a destination to, so the call is dropped.
  if (order.type == kNoOrder) return;
  order.SetOrder(order.type, column, row, 1, 0);
  // Also updates the remembered destination, which the next click on a type button will use.
  RefreshFields();
  Changed();
}

void OrderDialog::OnTypeButton(wxCommandEvent& event) {
  const int id = TemplateIdOf(event.GetId());
  AIOrder& order = CurrentOrder();
  // Uses the destination remembered by the last RefreshFields instead of the order's own. This
  // method does not refresh it, so a click on "No Order" and then on "Attack" sends the attack to
  // the same hex.
  order.SetOrder(TypeOfButton(id), destinationColumn, destinationRow, order.mode, 0);
  // "No Order" leaves the map showing the order as it was drawn.
  if (id != kNoOrderButton) Changed();
}

void OrderDialog::OnSelect(wxCommandEvent&) {
  RefreshFields();
  Changed();
}

void OrderDialog::RefreshFields() {
  const AIOrder& order = CurrentOrder();
  const int checked = ButtonOfType(order.type);
  for (int id = kFirstTypeButton; id <= kLastTypeButton; ++id) {
    // Checking one button unchecks the rest of its group, so the others need no call.
    if (auto* radio = dynamic_cast<wxRadioButton*>(GetDlgItem(id)); radio && id == checked) radio->SetValue(true);
  }
  destinationColumn = order.destination.column;
  destinationRow = order.destination.row;
  int size = 0, effective = 0;
  // Without a game or an organisation both strengths stay 0, and the fields read "0" and "0%".
  if (game && order.organisation) {
    if (const OrgSummary* summary = game->orderLists.FindOrCreateSummary(order.organisation)) {
      size = summary->TotalStrength();
      effective = summary->TotalEffectiveStrength();
    }
  }
  // Multiplied in 64 bits, as a large strength times 100 could overflow an int. 450 effective out
  // of 600 gives 75, fractions are cut off, and a size of 0 gives 0 instead of a division by zero.
  const int health = size != 0 ? static_cast<int>(int64_t{effective} * 100 / size) : 0;
  auto put = [this](int id, const std::string& text) {
    // ChangeValue sends no text event, unlike SetValue.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(id))) edit->ChangeValue(wxString::FromUTF8(text));
  };
  put(kObjectiveId, HexText(order.destination));
  put(kLocationId, HexText(order.leaderHex));
  put(kSizeId, std::to_string(size));
  put(kHealthId, std::to_string(health) + "%");
}

void OrderDialog::Changed() {
  if (onChange) onChange();
}

void OrderDialog::OnOK() {
  if (pending) {
    // Cleared before the callbacks, so a second OK or Cancel, even one made from inside them, does
    // not answer again.
    pending = false;
    // The listener hears of the change first, with pending already false, and the acceptance
    // follows.
    Changed();
    if (onAccept) onAccept();
  }
  Hide();
}

void OrderDialog::OnCancel() {
  if (pending) {
    pending = false;
    // Cancel notifies the listener but does not run onAccept. The edits stay in the dialog's
    // orders until ShowOrders replaces them.
    Changed();
  }
  Hide();
}

std::string OrderDialog::FieldText(int id) const {
  const wxWindow* control = GetDlgItem(id);
  // An edit field gives its contents, another control its label, and an unknown id an empty
  // string.
  if (auto* edit = dynamic_cast<const wxTextCtrl*>(control)) return edit->GetValue().utf8_string();
  return control ? control->GetLabel().utf8_string() : std::string();
}

int OrderDialog::CheckedTypeButton() const {
  for (int id = kFirstTypeButton; id <= kLastTypeButton; ++id) {
    if (auto* radio = dynamic_cast<wxRadioButton*>(GetDlgItem(id)); radio && radio->GetValue()) return id;
  }
  // No type button is checked, or none exists.
  return 0;
}

void OrderDialog::OnPaint(wxPaintEvent&) {
  // Made before the early returns below: a wxWidgets paint handler has to create its paint DC even
  // when it draws nothing.
  wxPaintDC dc(this);
  // The portrait is that of the main order's leader, whichever row is selected.
  const Item* leader = mainOrder.leader.item;
  if (!portraits || !leader || leader->picture < 0) return;
  const int n = leader->picture;
  // Picture 14 lies in column 2 (14 % 12) and row 1 (14 / 12), both counted from 0.
  const wxRect cell(kPortraitWidth * (n % kPortraitsPerRow), kPortraitHeight * (n / kPortraitsPerRow), kPortraitWidth,
                    kPortraitHeight);
  // GetRight and GetBottom give the last pixel inside the cell, so reaching the sheet's width or
  // height means the cell sticks out; nothing is drawn then.
  if (cell.GetRight() >= portraits->Width() || cell.GetBottom() >= portraits->Height()) return;
  portraits->DrawTransparent(dc, XCRect{kPortraitX, kPortraitY, kPortraitX + kPortraitWidth, kPortraitY + kPortraitHeight},
                             cell.x, cell.y);
}
