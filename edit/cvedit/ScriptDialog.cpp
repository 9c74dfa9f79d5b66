/*
 * Runs the script window: two list boxes mirror the game's scripts and the selected script's
 * orders, and the buttons edit the game object directly. Create must come before Open, since Open
 * uses the list controls without checking them. Each edit changes the game first, then rebuilds
 * the affected rows, puts the selection back and runs the callbacks so the owner can redraw and
 * note the change. Rows count from 0 in the list boxes, while the order list and the order
 * callback count from 1, hence the many plus and minus ones.
 */
#include "ScriptDialog.h"

#include <wx/listbox.h>
#include <wx/gdicmn.h>

#include <algorithm>
#include <cstdio>

#include "AnimDialog.h"
#include "Ai/Control/Control.h"
#include "Base/ItemKind.h"
#include "Base/Nations.h"
#include "Base/Title.h"
#include "ModifyDialog.h"
#include "OrderDialog.h"
#include "addons/Manuals.h"
#include "addons/Paths.h"
#include "addons/UiServices.h"
#include "view/Draw.h"
#include "view/HexInfo.h"

namespace cvedit {

namespace {

DialogTemplate ScriptTemplate() {
  using K = ControlKind;
  using S = ScriptDialog;
  // The ids come from the ScriptDialog constants, and Create binds its handlers to those same
  // constants, so a control added here needs its own constant and binding.
  return {kScriptDialogTemplate,
          "Script Dialog",
          760,
          470,
          kDialogCaption,
          {
              {401, K::Label, "Chance  Name", 10, 8, 300, 20},
              {S::kScripts, K::ListBox, "", 10, 30, 640, 120},
              {S::kAddScript, K::Button, "Add", 665, 30, 85, 28},
              {S::kDeleteScript, K::Button, "Delete", 665, 62, 85, 28},
              {S::kModifyScript, K::Button, "Modify", 665, 94, 85, 28},
              {S::kCopyScript, K::Button, "Copy", 665, 126, 85, 28},
              {402, K::Label, "Orders", 10, 160, 300, 20},
              {S::kOrders, K::ListBox, "", 10, 182, 640, 240},
              {S::kAddOrder, K::Button, "Add", 665, 182, 85, 28},
              {S::kDeleteOrder, K::Button, "Delete", 665, 214, 85, 28},
              {S::kModifyOrder, K::Button, "Modify", 665, 246, 85, 28},
              {S::kUp, K::Button, "Up", 665, 290, 85, 28},
              {S::kDown, K::Button, "Down", 665, 322, 85, 28},
              {S::kAnimate, K::Button, "Animate", 665, 366, 85, 28},
              {1, K::DefaultButton, "OK", 10, 432, 85, 28},
              {S::kHelp, K::Button, "Help", 665, 432, 85, 28},
          }};
}

// Text beyond 511 characters is cut off, so a very long name shortens the row and does not overrun
// the buffer.
std::string Formatted(const char* format, auto... values) {
  char line[512];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

// A missing list reads as an empty one.
std::vector<std::string> LinesOf(const wxListBox* list) {
  std::vector<std::string> lines;
  if (!list) return lines;
  for (unsigned row = 0; row < list->GetCount(); ++row) lines.push_back(list->GetString(row).utf8_string());
  return lines;
}

// A selected row outside the lines, such as -1, leaves the list without a selection.
void FillList(wxListBox* list, const std::vector<std::string>& lines, int selected) {
  list->Clear();
  for (const std::string& line : lines) list->Append(wxString::FromUTF8(line));
  if (selected >= 0 && selected < static_cast<int>(lines.size())) list->SetSelection(selected);
}

// The order of a list row; null for no row (List::Get takes 0 for the last).
ListNode<ScriptOrder>* OrderAt(AIScript& script, int row) { return row >= 0 ? script.orders.Get(row + 1) : nullptr; }

// The figure is spelled out here while MayAddScript compares with kMaxAIScripts, so the two have
// to be changed together.
constexpr char kScriptLimitText[] = "A scenario holds no more than 100 scripts.";

}  // namespace

// The chance is padded to three digits to keep the names aligned: a weight of 5 gives "[005%]"
// before the name.
std::string ScriptLine(const AIScript& script) {
  return Formatted("[%03d%%]   %s", static_cast<int>(script.weight), script.name.c_str());
}

char ItemKindLetter(const Item* item) {
  if (!item) return '?';
  switch (item->Kind()) {
    case kArmy: return 'A';
    case kWing: return 'W';
    case kCorps: return 'C';
    case kDivision: return 'D';
    case kBrigade: return 'B';
    case kLeaderKind: return 'L';
    case kUnitKind: return 'U';
    case kSupplyKind: return 'S';
    case kShipKind:
    case kShallowShipKind: return 'V';
    default: return '?';
  }
}

// An order without an organisation still gets a row, with empty side and name and "?" as its kind.
// The number has two digits and the hex three each, so order 3 at hex 7, 12 starts with "03." and
// shows "(007, 012)". A parent's name follows in square brackets when there is one.
std::string OrderLine(const ScriptOrder& order) {
  const Item* item = order.organisation;
  const std::string side = item ? SideName(NationSide(item->nation)).c_str() : "";
  const char kind[2] = {ItemKindLetter(item), '\0'};
  std::string line = Formatted("%02d. %s\t%s\t%s\t(%.3d, %.3d)     %s   %s", order.number, side.c_str(),
                               order.date.ShortText().c_str(), ScriptOrderTypeCode(order.orderType), order.hex.column,
                               order.hex.row, kind, item ? item->name.c_str() : "");
  if (item && item->parent) line += Formatted("  [%s]", item->parent->name.c_str());
  return line;
}

// The template is registered here because Create looks it up by name.
ScriptDialog::ScriptDialog(Control* game, Draw* view, HexInfo* panel, Callbacks callbacks)
    : CSmartDialogNonModal(0.75f, 0.75f, 0), game(game), view(view), panel(panel), callbacks(std::move(callbacks)) {
  RegisterDialogTemplates({ScriptTemplate()});
}

bool ScriptDialog::Create(wxWindow* frame) {
  if (!CSmartDialog::Create(kScriptDialogTemplate, frame)) return false;
  const std::vector<std::pair<int, void (ScriptDialog::*)()>> buttons = {
      {kAddScript, &ScriptDialog::AddScript},     {kDeleteScript, &ScriptDialog::DeleteScript},
      {kModifyScript, &ScriptDialog::ModifyScript}, {kCopyScript, &ScriptDialog::CopyScript},
      {kAddOrder, &ScriptDialog::AddOrder},       {kDeleteOrder, &ScriptDialog::DeleteOrder},
      {kModifyOrder, &ScriptDialog::ModifyOrder}, {kUp, &ScriptDialog::MoveOrderUp},
      {kDown, &ScriptDialog::MoveOrderDown},      {kAnimate, &ScriptDialog::Animate},
  };
  for (const auto& [id, command] : buttons) {
    // The command is captured by value, since the table of buttons is gone once Create returns and
    // the handlers run long after that.
    Bind(wxEVT_BUTTON, [this, command = command](wxCommandEvent&) { (this->*command)(); }, WxIdOf(id));
  }
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt(InstalledTitleTypeInfo().editorManual, "Script-Dlg"); },
      WxIdOf(kHelp));
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnScriptSelection(); }, WxIdOf(kScripts));
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnOrderSelection(); }, WxIdOf(kOrders));
  return true;
}

wxListBox* ScriptDialog::ListControl(int id) const { return dynamic_cast<wxListBox*>(FindWindow(WxIdOf(id))); }

// Without a list the result is -1, the same value wxWidgets gives for no selection, so callers
// need one test.
int ScriptDialog::SelectedScript() const {
  const wxListBox* list = ListControl(kScripts);
  return list ? list->GetSelection() : -1;
}

int ScriptDialog::SelectedOrder() const {
  const wxListBox* list = ListControl(kOrders);
  return list ? list->GetSelection() : -1;
}

std::vector<std::string> ScriptDialog::ScriptLines() const { return LinesOf(ListControl(kScripts)); }
std::vector<std::string> ScriptDialog::OrderLines() const { return LinesOf(ListControl(kOrders)); }

// The pointer leads into the game's script container. Adding or erasing a script can invalidate
// it, so fetch it again after either.
AIScript* ScriptDialog::Selected() const {
  const int row = SelectedScript();
  if (row < 0 || row >= game->AIScriptCount()) return nullptr;
  return &game->aiScripts[static_cast<std::size_t>(row)];
}

void ScriptDialog::Open() {
  FillScripts();
  // Setting a selection from code raises no list box event in wxWidgets, so OnScriptSelection has
  // to be called by hand.
  ListControl(kScripts)->SetSelection(game->AIScriptCount() > 0 ? 0 : wxNOT_FOUND);
  OnScriptSelection();
  // A dialog that is already up stays where the user moved it.
  if (!IsMarkedVisible()) PlaceAtThreeQuarters();
  ShowWindow(kShowNormal);
  Raise();
}

// Its centre at three quarters of the screen's width and height, kept on
// the screen.
void ScriptDialog::PlaceAtThreeQuarters() {
  const wxRect screen = wxGetClientDisplayRect();
  const wxSize size = GetSize();
  // On a screen 1920 wide starting at 0, a dialog 760 wide goes to 1440 - 380 = 1060, within the
  // limit of 1160. On one 1000 wide, 370 would run off the right edge, so the limit of 240 is
  // used.
  const int x = std::min(screen.x + screen.width * 3 / 4 - size.x / 2, screen.x + screen.width - size.x);
  const int y = std::min(screen.y + screen.height * 3 / 4 - size.y / 2, screen.y + screen.height - size.y);
  // This lower bound is applied last, so a dialog larger than the screen still shows its top left
  // corner.
  Move(std::max(x, screen.x), std::max(y, screen.y));
}

// The rebuilt list has no selection; the caller must choose a row afterwards.
void ScriptDialog::FillScripts() {
  std::vector<std::string> lines;
  for (const AIScript& script : game->aiScripts) lines.push_back(ScriptLine(script));
  FillList(ListControl(kScripts), lines, -1);
}

void ScriptDialog::SelectScript(int row) {
  ListControl(kScripts)->SetSelection(row < 0 ? wxNOT_FOUND : row);
  OnScriptSelection();
}

void ScriptDialog::SelectOrder(int row) {
  ListControl(kOrders)->SetSelection(row < 0 ? wxNOT_FOUND : row);
  OnOrderSelection();
}

// Clearing the orders first leaves the list empty when no script is selected. Sorting comes before
// the rows are built and before the callback, so both the list and the listener meet the orders in
// their final sequence. A sort that reports true counts as an edit of the scenario.
void ScriptDialog::OnScriptSelection() {
  ListControl(kOrders)->Clear();
  const int row = SelectedScript();
  if (AIScript* script = Selected()) {
    if (script->SortOrders() && callbacks.changed) callbacks.changed();
    FillOrders();
  }
  // The callback also runs with -1, which lets the listener drop what it showed for the previous
  // script.
  if (callbacks.scriptSelected) callbacks.scriptSelected(Selected() ? row : -1);
}

// Lists the selected script's orders, numbering them as they stand.
void ScriptDialog::FillOrders() {
  std::vector<std::string> lines;
  if (AIScript* script = Selected()) {
    // OrderLine prints the stored number, so numbering has to precede it. This is also what closes
    // the gaps after a removal or a move.
    script->NumberOrders();
    for (auto* node = script->orders.first; node; node = node->next) lines.push_back(OrderLine(node->value));
  }
  FillList(ListControl(kOrders), lines, -1);
}

void ScriptDialog::OnOrderSelection() {
  AIScript* script = Selected();
  const int row = SelectedOrder();
  const auto* node = script ? OrderAt(*script, row) : nullptr;
  // Row 0 is reported as order 1, and no order as 0 with a null pointer. The pointer leads into
  // the list node itself, so it is of no use once that order is removed.
  if (callbacks.orderSelected) callbacks.orderSelected(node ? row + 1 : 0, node ? &node->value : nullptr);
}

void ScriptDialog::ScriptsChanged() {
  if (callbacks.changed) callbacks.changed();
}

void ScriptDialog::OnOK() {
  // The sum is 64 bits wide because the weights are 32-bit values whose total could otherwise wrap
  // round to 100.
  int64_t total = 0;
  for (const AIScript& script : game->aiScripts) total += script.weight;
  // Chances of 50 and 30 total 80, so the box appears and the dialog stays open. The edits are
  // already in the game by then and are not undone.
  if (total != 100) {
    GetUi().MessageBox("Sum of all script trigger chances must be 100!", "Script Trigger Chances", MB_OK);
    return;
  }
  if (callbacks.closed) callbacks.closed();
  ShowWindow(kShowHide);
}

// Closes without testing the total and without taking edits back.
void ScriptDialog::OnCancel() {
  if (callbacks.closed) callbacks.closed();
  ShowWindow(kShowHide);
}

bool ScriptDialog::MayAddScript(const char* caption) const {
  if (game->AIScriptCount() < kMaxAIScripts) return true;
  GetUi().MessageBox(kScriptLimitText, caption, MB_OK | MB_ICONWARNING);
  return false;
}

void ScriptDialog::AddScript() {
  if (!MayAddScript("Script Add")) return;
  const int count = game->AIScriptCount() + 1;
  // The proposed chance is an equal share in whole numbers, such as 33 for a third script. The
  // other scripts keep their chances, so the total may need adjusting before OK accepts it.
  ModifyDialog dialog(this, DefaultScriptName(count).c_str(), 100 / count);
  // Cancel keeps the proposal: the script is added either way.
  const bool typed = dialog.DoModal() == IDOK;
  // The count grows only after the dialog has closed, and the new script is then the last one.
  game->SetScriptCount(count);
  AIScript& script = game->aiScripts.back();
  // A blank name would read back as the default one: keep the proposal.
  const bool named = typed && !CharString(dialog.Name()).IsBlank();
  script.name = named ? CharString(dialog.Name()) : DefaultScriptName(count);
  script.weight = static_cast<uint32_t>(typed ? dialog.Chance() : 100 / count);
  FillScripts();
  SelectScript(count - 1);
  ScriptsChanged();
}

void ScriptDialog::DeleteScript() {
  const int count = game->AIScriptCount();
  const int row = SelectedScript();
  if (count <= 1) {
    // The last remaining script is emptied and kept, so deleting never takes the scenario from one
    // script to none.
    if (count == 1) game->aiScripts.front().ClearOrders();
    ListControl(kOrders)->Clear();
  } else {
    if (row < 0) return;
    if (GetUi().MessageBox("OK to delete selected script?", "Script Deletion", MB_OKCANCEL) != IDOK) return;
    // The erase decides which script goes; the count set next matches what is left.
    game->aiScripts.erase(game->aiScripts.begin() + row);
    game->SetScriptCount(count - 1);
    FillScripts();
    // The selection stays on the same row, now the following script, or moves up at the end: with
    // 4 scripts, deleting row 3 selects row 2, while deleting row 1 keeps row 1.
    ListControl(kScripts)->SetSelection(std::min(row, count - 2));
  }
  if (callbacks.scriptSelected) callbacks.scriptSelected(SelectedScript());
  OnScriptSelection();
  ScriptsChanged();
}

void ScriptDialog::ModifyScript() {
  AIScript* script = Selected();
  if (!script) return;
  ModifyDialog dialog(this, script->name.c_str(), static_cast<int32_t>(script->weight));
  // Cancel or a blank name leaves both the name and the chance as they were.
  if (dialog.DoModal() != IDOK || CharString(dialog.Name()).IsBlank()) return;
  script->name = CharString(dialog.Name());
  script->weight = static_cast<uint32_t>(dialog.Chance());
  const int row = SelectedScript();
  // Name and chance do not affect the orders, so one row is rewritten and the order list is left
  // alone.
  ListControl(kScripts)->SetString(static_cast<unsigned>(row), wxString::FromUTF8(ScriptLine(*script)));
  ListControl(kScripts)->SetSelection(row);
  ScriptsChanged();
}

void ScriptDialog::CopyScript() {
  const AIScript* source = Selected();
  if (!source) return;
  if (source->orders.IsEmpty()) {
    GetUi().MessageBox("Selected script is empty.", "Script Copy", MB_OK);
    return;
  }
  if (!MayAddScript("Script Copy")) return;
  // A full copy is taken before the container grows, because growing can move the scripts and
  // leave the source pointer dangling.
  const AIScript copy = *source;
  const int count = game->AIScriptCount() + 1;
  game->SetScriptCount(count);
  AIScript& script = game->aiScripts.back();
  script.orders = copy.orders;
  script.name = CharString(copy.name.c_str()) + " (Copy)";
  // The copy gets an equal share like an added script, not the chance of its source: 25 when it
  // becomes the fourth.
  script.weight = static_cast<uint32_t>(100 / count);
  FillScripts();
  SelectScript(count - 1);
  ScriptsChanged();
}

// Also handed to the order dialog as its callback, so the map follows the item while that dialog
// is open. Null clears both the panel's selection and the map's highlight.
void ScriptDialog::ShowItem(const Item* item) {
  if (!item) {
    panel->DeselectAll();
    view->ClearHighlight();
    view->Redraw();
    return;
  }
  HexCoor hex;
  // Kinds below kLeaderKind are treated as organisations here and in the highlighting below. The
  // position counts from 1, so the panel gets one less, and a result that is not positive leads to
  // the organisation's centre hex instead.
  const int position = game->FindItemHex(item, hex, item->Kind() < kLeaderKind);
  if (position > 0) {
    view->ScrollToHex(hex.column, hex.row, true);
    panel->SetHex(hex.column, hex.row);
    panel->SelectUnit(position - 1);
  } else {
    const HexCoor centre = game->OrgCentreHex(item);
    view->ScrollToHex(centre.column, centre.row, true);
    panel->DeselectAll();
  }
  if (item->Kind() < kLeaderKind) {
    view->HighlightOrganization(item, nullptr);
  } else {
    // A single item is highlighted together with the organisation it belongs to.
    view->HighlightOrganization(item->parent, item);
  }
}

// The dialog works on its own order, and the caller's is overwritten only after OK with an item
// chosen. On false the caller can return with nothing to restore.
bool ScriptDialog::EditOrder(ScriptOrder& order) {
  OrderDialog dialog(this, game, order, [this](const Item* item) { ShowItem(item); });
  if (dialog.DoModal() != IDOK || !dialog.Order().organisation) return false;
  order = dialog.Order();
  return true;
}

void ScriptDialog::AddOrder() {
  AIScript* script = Selected();
  if (!script) return;
  ScriptOrder order;
  order.date = static_cast<const Date&>(*game);
  order.hex = view->cursorHex;
  order.orderType = 2;
  // A selected order lends its item, date and type to the new one, which makes entering a series
  // quicker. The hex still comes from the map cursor.
  if (const auto* selected = OrderAt(*script, SelectedOrder())) {
    order.organisation = selected->value.organisation;
    order.date = selected->value.date;
    order.orderType = selected->value.orderType;
  }
  if (!EditOrder(order)) return;
  order.number = script->NextOrderNumber();
  // The returned position counts from 1, so position 4 is list row 3. FillOrders has to run before
  // the selection is set, as it clears the list.
  const int position = script->InsertOrder(order);
  FillOrders();
  ListControl(kOrders)->SetSelection(position - 1);
  // The same script is announced again so that the listener takes up its edited orders.
  if (callbacks.scriptSelected) callbacks.scriptSelected(SelectedScript());
  OnOrderSelection();
  ScriptsChanged();
}

void ScriptDialog::DeleteOrder() {
  AIScript* script = Selected();
  const int row = SelectedOrder();
  if (!script || row < 0) return;
  if (GetUi().MessageBox("OK to delete selected order?", "Order Deletion", MB_OKCANCEL) != IDOK) return;
  script->RemoveOrder(row + 1);
  FillOrders();
  const int count = static_cast<int>(ListControl(kOrders)->GetCount());
  // Deleting the last of 5 orders selects row 3, the new last one. Deleting the only order gives
  // -1, which is no selection.
  ListControl(kOrders)->SetSelection(std::min(row, count - 1));
  if (callbacks.scriptSelected) callbacks.scriptSelected(SelectedScript());
  OnOrderSelection();
  ScriptsChanged();
}

void ScriptDialog::ModifyOrder() {
  AIScript* script = Selected();
  const int row = SelectedOrder();
  const auto* node = script ? OrderAt(*script, row) : nullptr;
  if (!node) return;
  ScriptOrder order = node->value;
  // The dialog opens with the map cursor's hex in place of the stored one; the list keeps the old
  // order until OK.
  order.hex = view->cursorHex;
  if (!EditOrder(order)) return;
  // Removing and inserting, instead of overwriting in place, lets InsertOrder choose the position
  // afresh for the edited order.
  script->RemoveOrder(row + 1);
  script->InsertOrder(order);
  FillOrders();
  ListControl(kOrders)->SetSelection(row);
  if (callbacks.scriptSelected) callbacks.scriptSelected(SelectedScript());
  OnOrderSelection();
  ScriptsChanged();
}

void ScriptDialog::MoveOrderUp() { MoveOrder(-1); }
void ScriptDialog::MoveOrderDown() { MoveOrder(+1); }

// Orders of one date-time may change places; the date order stands.
void ScriptDialog::MoveOrder(int offset) {
  AIScript* script = Selected();
  const int row = SelectedOrder();
  auto* node = script ? OrderAt(*script, row) : nullptr;
  // Moving up from row 0 asks for row -1, which OrderAt turns into null. Without that the list
  // would receive 0 and return its last order.
  auto* neighbour = node ? OrderAt(*script, row + offset) : nullptr;
  if (!neighbour || Date::Differs(node->value.date, neighbour->value.date)) return;
  if (offset < 0) {
    script->orders.MoveUp(node);
  } else {
    script->orders.MoveDown(node);
  }
  // The rows are rebuilt with new numbers, and the selection follows the moved order so the button
  // can be pressed repeatedly.
  FillOrders();
  ListControl(kOrders)->SetSelection(row + offset);
  ScriptsChanged();
}

void ScriptDialog::Animate() {
  AnimDialog player(this, view);
  player.Run();
}

}  // namespace cvedit
