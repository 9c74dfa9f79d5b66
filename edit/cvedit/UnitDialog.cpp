#include "UnitDialog.h"

#include <wx/accel.h>
#include <wx/sizer.h>

#include <string>
#include <vector>

#include "Ai/Control/Control.h"
#include "EditorResources.h"
#include "UnplacedItems.h"
#include "addons/UiServices.h"
#include "xmfc/CommandIds.h"

namespace cvedit {

namespace {

// A leaf's item rides with its tree node; organisation nodes carry none.
class ItemData : public wxTreeItemData {
 public:
  explicit ItemData(Item* item) : item(item) {}
  Item* item;
};

void CollectLeaves(const wxTreeCtrl& tree, wxTreeItemId node, std::vector<Item*>& out) {
  if (auto* data = dynamic_cast<ItemData*>(tree.GetItemData(node))) out.push_back(data->item);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree.GetFirstChild(node, cookie); child.IsOk(); child = tree.GetNextChild(node, cookie)) {
    CollectLeaves(tree, child, out);
  }
}

}  // namespace

bool UnitDialog::Create(wxWindow* frame) {
  if (!wxDialog::Create(frame, wxID_ANY, "Unit Dialog", wxDefaultPosition, wxSize(300, 420),
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)) {
    return false;
  }
  tree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_DEFAULT_STYLE | wxTR_SINGLE);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(tree, 1, wxEXPAND | wxALL, 4);
  SetSizer(sizer);
  Bind(wxEVT_CHAR_HOOK, &UnitDialog::OnCharHook, this);
  return true;
}

// The frame's keys work while the dialog has the focus: a key of the
// frame's table runs its command there; every other key stays with the tree.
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
  if (wxWindow* frame = GetParent()) {
    const wxRect area = frame->GetScreenRect();
    SetPosition(wxPoint(area.x + area.width * 3 / 4 - GetSize().x / 2, area.y + area.height * 3 / 4 - GetSize().y / 2));
  }
  Show();
  Raise();
}

wxTreeItemId UnitDialog::NodeFor(Item* organisation, std::map<const Item*, wxTreeItemId>& nodes, wxTreeItemId root) {
  if (!organisation) return root;
  if (auto found = nodes.find(organisation); found != nodes.end()) return found->second;
  const wxTreeItemId parent = NodeFor(organisation->parent, nodes, root);
  const wxTreeItemId node = tree->AppendItem(parent, wxString::FromUTF8(organisation->name.c_str()));
  nodes[organisation] = node;
  return node;
}

void UnitDialog::Refresh() {
  if (!tree) return;
  Item* const selected = SelectedItem();
  const UnplacedItems unplaced = FindUnplacedItems(*game);
  tree->DeleteAllItems();
  const wxTreeItemId root = tree->AddRoot("Available Organizations");
  std::map<const Item*, wxTreeItemId> nodes;
  wxTreeItemId keep;
  for (Item* item : unplaced.items) {
    const wxTreeItemId parent = NodeFor(item->parent, nodes, root);
    const wxTreeItemId leaf = tree->AppendItem(parent, wxString::FromUTF8(item->name.c_str()), -1, -1, new ItemData(item));
    if (item == selected) keep = leaf;
  }
  tree->Expand(root);
  for (const std::string& duplicate : unplaced.duplicates) GetUi().MessageBox(duplicate, "Scenario Error", MB_OK);
  if (keep.IsOk()) {
    tree->SelectItem(keep);
    tree->EnsureVisible(keep);
  }
}

Item* UnitDialog::SelectedItem() const {
  if (!tree) return nullptr;
  const wxTreeItemId node = tree->GetSelection();
  if (!node.IsOk()) return nullptr;
  auto* data = dynamic_cast<ItemData*>(tree->GetItemData(node));
  return data ? data->item : nullptr;
}

namespace {

wxTreeItemId FindLeaf(const wxTreeCtrl& tree, wxTreeItemId node, const Item* item) {
  auto* data = dynamic_cast<ItemData*>(tree.GetItemData(node));
  if (data && data->item == item) return node;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree.GetFirstChild(node, cookie); child.IsOk(); child = tree.GetNextChild(node, cookie)) {
    const wxTreeItemId found = FindLeaf(tree, child, item);
    if (found.IsOk()) return found;
  }
  return {};
}

}  // namespace

bool UnitDialog::Select(const Item* item) {
  if (!tree || !tree->GetRootItem().IsOk()) return false;
  const wxTreeItemId leaf = FindLeaf(*tree, tree->GetRootItem(), item);
  if (leaf.IsOk()) tree->SelectItem(leaf);
  return leaf.IsOk();
}

std::vector<Item*> UnitDialog::OfferedItems() const {
  std::vector<Item*> items;
  if (tree && tree->GetRootItem().IsOk()) CollectLeaves(*tree, tree->GetRootItem(), items);
  return items;
}

void UnitDialog::DeleteWithEmptyParents(wxTreeItemId node) {
  const wxTreeItemId root = tree->GetRootItem();
  while (node.IsOk() && node != root) {
    const wxTreeItemId parent = tree->GetItemParent(node);
    tree->Delete(node);
    if (!parent.IsOk() || parent == root || tree->GetChildrenCount(parent, false) > 0) break;
    node = parent;
  }
}

void UnitDialog::RemoveSelected() {
  if (!tree) return;
  const wxTreeItemId node = tree->GetSelection();
  if (!node.IsOk() || node == tree->GetRootItem()) return;
  wxTreeItemId next = tree->GetNextSibling(node);
  if (!next.IsOk()) next = tree->GetNextSibling(tree->GetItemParent(node));
  DeleteWithEmptyParents(node);
  // The deepest first child of what followed.
  while (next.IsOk() && tree->ItemHasChildren(next)) {
    wxTreeItemIdValue cookie;
    next = tree->GetFirstChild(next, cookie);
  }
  if (next.IsOk()) tree->SelectItem(next);
}

}  // namespace cvedit
