#include "UnitDialog.h"

#include <wx/accel.h>

#include <set>
#include <string>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "EditorResources.h"
#include "UnplacedItems.h"
#include "addons/Manuals.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/OrgTree.h"
#include "xmfc/CommandIds.h"
#include "xmfc/DialogPlacement.h"
#include "xmfc/DialogTemplate.h"
#include "xmfc/XCSurface.h"

namespace cvedit {

namespace {

constexpr int kSideImageWidth = 18;

void RegisterUnitTemplate() {
  RegisterDialogTemplates({{kUnitDialogTemplate,
                            "Unit Dialog",
                            300,
                            420,
                            kDialogCaption | kDialogResizable,
                            {
                                {2, ControlKind::Button, "Close", 40, 384, 90, 26},
                                {UnitDialog::kHelpId, ControlKind::Button, "Help", 170, 384, 90, 26},
                            }}});
}

void CollectLeaves(const OrgTree& tree, wxTreeItemId node, std::vector<Item*>& out) {
  if (Item* item = tree.ItemOf(node)) out.push_back(item);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree.GetFirstChild(node, cookie); child.IsOk(); child = tree.GetNextChild(node, cookie)) {
    CollectLeaves(tree, child, out);
  }
}

}  // namespace

UnitDialog::UnitDialog(Control* game)
    : CSmartDialogNonModal(0.75f, 0.75f, kRememberPosition | kRememberSize),
      game(game),
      tree(new OrgTree("Available Organizations", game)) {
  RegisterUnitTemplate();
  // Organisations group the leaves; only leaders and units carry an item.
  tree->grouping = true;
  tree->unitsSelectable = true;
  tree->CreateLookup();
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenManualAt(InstalledTitleTypeInfo().editorManual, "Unit-Dlg"); },
       WxIdOf(kHelpId));
  Bind(wxEVT_CHAR_HOOK, &UnitDialog::OnCharHook, this);
}

// A created tree goes with the window; one never created is ours.
UnitDialog::~UnitDialog() {
  if (!tree->GetParent()) delete tree;
}

bool UnitDialog::Create(wxWindow* frame) { return CSmartDialog::Create(kUnitDialogTemplate, frame); }

bool UnitDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  if (!tree->GetParent()) {
    // The tree gets its size here, before the dialog is first shown: a tree
    // laid out only by a later size event paints as an empty box until then.
    const wxSize client = GetClientSize();
    tree->Create(this, WxIdOf(kTreeId), wxPoint(10, 10), wxSize(client.x - 20, client.y - 56));
  }
  tree->SetImages("Sides", kSideImageWidth, XCRgb(255, 255, 255));
  AddLayoutItems({{kTreeId, 9, 3}, {2, 2, 0}, {kHelpId, 2, 0}}, 0);
  return true;
}

void UnitDialog::OnCancel() {
  SavePlacement();
  ShowWindow(kShowHide);
}

// The frame's keys work while the dialog has the focus: a plain key of the
// frame's table runs its command there (keys with Alt go through the
// frame's table by the base class); every other key stays with the tree.
void UnitDialog::OnCharHook(wxKeyEvent& event) {
  if (GetParent() && !event.HasAnyModifiers()) {
    for (const AccelRow& row : EditorAccelRows()) {
      if (row.flags != wxACCEL_NORMAL || row.key != event.GetKeyCode()) continue;
      wxCommandEvent command(wxEVT_MENU, WxCommandId(row.command));
      GetParent()->GetEventHandler()->ProcessEvent(command);
      return;
    }
  }
  event.Skip();
}

void UnitDialog::ShowBeside() {
  ShowWindow(kShowNormal);
  Raise();
}

void UnitDialog::Refresh() {
  if (!tree->GetParent()) return;
  Item* const selected = SelectedItem();
  const UnplacedItems unplaced = FindUnplacedItems(*game);
  tree->Rebuild();
  // What stands on the map or is scheduled leaves the tree, and with it
  // every organisation it leaves empty.
  const std::set<const Item*> offered(unplaced.items.begin(), unplaced.items.end());
  for (Item* item : OfferedItems()) {
    if (!offered.count(item)) tree->DeleteItem(tree->FindItem(item));
  }
  for (const std::string& duplicate : unplaced.duplicates) GetUi().MessageBox(duplicate, "Scenario Error", MB_OK);
  const wxTreeItemId keep = tree->FindItem(selected);
  if (keep.IsOk()) {
    tree->SelectItem(keep);
    tree->EnsureVisible(keep);
  }
}

Item* UnitDialog::SelectedItem() const { return tree->GetParent() ? tree->GetSelectedItem() : nullptr; }

bool UnitDialog::Select(const Item* item) {
  const wxTreeItemId leaf = tree->GetParent() ? tree->FindItem(item) : wxTreeItemId();
  if (leaf.IsOk()) tree->SelectItem(leaf);
  return leaf.IsOk();
}

std::vector<Item*> UnitDialog::OfferedItems() const {
  std::vector<Item*> items;
  if (tree->GetParent() && tree->GetRootItem().IsOk()) CollectLeaves(*tree, tree->GetRootItem(), items);
  return items;
}

void UnitDialog::RemoveSelected() {
  if (!tree->GetParent()) return;
  const wxTreeItemId node = tree->GetSelection();
  if (!node.IsOk() || node == tree->GetRootItem()) return;
  wxTreeItemId next = tree->DeleteItem(node);
  // The deepest first child of what followed.
  while (next.IsOk() && tree->ItemHasChildren(next)) {
    wxTreeItemIdValue cookie;
    next = tree->GetFirstChild(next, cookie);
  }
  if (next.IsOk() && next != tree->GetRootItem()) tree->SelectItem(next);
}

}  // namespace cvedit
