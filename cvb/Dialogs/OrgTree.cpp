/*
 * Fills a tree control from the battle's order of battle and maps between tree items and
 * order-of-battle items in both directions. Rebuild empties the tree and calls InsertItem for each
 * top item, which then descends through the children; IsLeftOut and GetImageIndex decide what
 * appears and with which picture. The switches, the hidden sides and the images are read only
 * while filling, so a change to them shows after the next Rebuild. From tree item to order item
 * the way is the attached data; the other way goes through the optional lookup or a walk of the
 * tree.
 */
#include "cvb/Dialogs/OrgTree.h"

#include <wx/image.h>

#include "Base/Nations.h"
#include "Units/Forces/Forces.h"
#include "addons/Paths.h"

namespace {

constexpr int kLastOrganisationKind = 4;

// What a tree item carries: its order-of-battle item.
class ItemData : public wxTreeItemData {
 public:
  explicit ItemData(Item* item) : item(item) {}
  Item* item;
};

bool IsOrganisation(const Item* item) { return item->Kind() <= kLastOrganisationKind; }

}  // namespace

OrgTree::OrgTree(const std::string& caption, Forces* game) : caption(caption), game(game) {}

OrgTree::~OrgTree() = default;

bool OrgTree::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size) {
  if (!wxTreeCtrl::Create(parent, id, position, size,
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN))
    return false;
  Rebuild();
  return true;
}

void OrgTree::CreateLookup() { lookup = std::make_unique<std::unordered_map<const Item*, wxTreeItemId>>(); }

void OrgTree::SetImages(const std::string& bitmapName, int width, XCColour mask) {
  // The control does not own a list given to SetImageList, so it must let go of the old one before
  // that is freed.
  SetImageList(nullptr);
  images.reset();
  wxImage strip;
  if (auto path = LocateGameFile("Resources/" + bitmapName + ".png")) strip.LoadFile(wxString::FromUTF8(*path));
  const int height = strip.IsOk() ? strip.GetHeight() : width;
  images = std::make_unique<wxImageList>(width, height, true, strip.IsOk() ? strip.GetWidth() / width : 0);
  if (strip.IsOk() && width > 0) {
    const wxColour maskColour((mask >> 16) & 0xFF, (mask >> 8) & 0xFF, mask & 0xFF);
    // Only whole pictures are cut: a strip 50 wide at width 18 gives those at 0 and 18, and the
    // last 14 columns are dropped.
    for (int x = 0; x + width <= strip.GetWidth(); x += width)
      images->Add(wxBitmap(strip.GetSubImage(wxRect(x, 0, width, height))), maskColour);
  }
  SetImageList(images.get());
}

void OrgTree::Rebuild() {
  // A fresh map replaces the old one, whose tree items are about to be deleted.
  if (lookup) CreateLookup();
  DeleteAllItems();
  const wxTreeItemId root = AddRoot(wxString::FromUTF8(caption));
  std::vector<wxTreeItemId> nationNodes;
  if (grouping) {
    for (int nation = 0; nation < NationCount(); ++nation) {
      const int image = images ? kFirstNationImage + nation : -1;
      nationNodes.push_back(AppendItem(root, wxString::FromUTF8(NationName(nation)), image, image));
    }
  }
  if (game) {
    for (auto* node = game->orderOfBattle.items.first; node; node = node->next) {
      Item* item = node->value;
      // An item whose nation number lies outside the nation nodes goes straight under the root, so
      // it is not lost.
      const bool underNation = grouping && item->nation >= 0 && item->nation < static_cast<int>(nationNodes.size());
      InsertItem(item, underNation ? nationNodes[static_cast<std::size_t>(item->nation)] : root);
    }
  }
  Expand(root);
  // A nation without a shown item has no node.
  for (auto node = nationNodes.rbegin(); node != nationNodes.rend(); ++node) {
    // DeleteItem climbs through emptied parents but stops at the root, which therefore stays even
    // when no nation has an item.
    if (GetChildrenCount(*node, false) > 0)
      Expand(*node);
    else
      DeleteItem(*node);
  }
}

bool OrgTree::IsLeftOut(const Item* item) const {
  // A nation whose side is neither 0 nor 1 is never hidden by the fog of war.
  const int side = NationSide(item->nation);
  if ((side == 0 || side == 1) && hiddenSides[side]) return true;
  return !IsOrganisation(item) && !unitsSelectable && !allItems;
}

void OrgTree::InsertItem(Item* item, const wxTreeItemId& parent) {
  // Returning here drops the whole subtree, including children that would have passed the test
  // themselves.
  if (IsLeftOut(item)) return;
  const wxTreeItemId treeItem = AppendItem(parent, wxString::FromUTF8(item->name.c_str()));
  // When units are to be picked, an organisation's row carries no item, so selecting it counts as
  // no selection and FindItem does not find it.
  if (!(unitsSelectable && IsOrganisation(item))) {
    SetItemData(treeItem, new ItemData(item));
    if (lookup) lookup->try_emplace(item, treeItem);
  }
  const int image = GetImageIndex(item);
  if (images && image >= 0) {
    SetItemImage(treeItem, image, wxTreeItemIcon_Normal);
    SetItemImage(treeItem, image, wxTreeItemIcon_Selected);
  }
  // The cast below is valid only for organisations; this test must stay ahead of it.
  if (!IsOrganisation(item)) return;
  for (auto* child = static_cast<CompoundItem*>(item)->children.first; child; child = child->next)
    InsertItem(child->value, treeItem);
}

int OrgTree::GetImageIndex(const Item* item) const {
  // An item of nation 3 below a parent of nation 1 gets picture 10 + 3 = 13; below a parent of
  // nation 3 it gets its kind.
  const bool standsApart = item->parent ? item->parent->nation != item->nation : !grouping;
  return standsApart ? kFirstNationImage + item->nation : item->Kind();
}

Item* OrgTree::ItemOf(const wxTreeItemId& treeItem) const {
  if (!treeItem.IsOk()) return nullptr;
  auto* data = dynamic_cast<ItemData*>(GetItemData(treeItem));
  return data ? data->item : nullptr;
}

Item* OrgTree::GetSelectedItem() const { return ItemOf(GetSelection()); }

wxTreeItemId OrgTree::FindBelow(const wxTreeItemId& from, const Item* item) const {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(from, cookie); child.IsOk(); child = GetNextChild(from, cookie)) {
    if (ItemOf(child) == item) return child;
    const wxTreeItemId found = FindBelow(child, item);
    if (found.IsOk()) return found;
  }
  return {};
}

wxTreeItemId OrgTree::FindItem(const Item* item) const {
  if (!item) return {};
  if (lookup) {
    const auto found = lookup->find(item);
    return found == lookup->end() ? wxTreeItemId() : found->second;
  }
  const wxTreeItemId root = GetRootItem();
  if (!root.IsOk()) return {};
  if (ItemOf(root) == item) return root;
  return FindBelow(root, item);
}

// The lookup keeps the pair of a deleted item without its tree item, and so
// for every item of the subtree that goes with it: none may point at a tree
// item that no longer exists.
void OrgTree::DeleteOne(const wxTreeItemId& treeItem) {
  if (lookup) {
    // The subtree is walked before Delete, because the items' data can no longer be read
    // afterwards.
    std::vector<wxTreeItemId> pending{treeItem};
    while (!pending.empty()) {
      const wxTreeItemId current = pending.back();
      pending.pop_back();
      if (Item* item = ItemOf(current)) {
        const auto found = lookup->find(item);
        // An item inserted twice has only its first row in the lookup, so deleting the second row
        // must leave the entry alone.
        if (found != lookup->end() && found->second == current) found->second = wxTreeItemId();
      }
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = GetFirstChild(current, cookie); child.IsOk(); child = GetNextChild(current, cookie))
        pending.push_back(child);
    }
  }
  Delete(treeItem);
}

wxTreeItemId OrgTree::DeleteItem(wxTreeItemId treeItem) {
  if (!treeItem.IsOk()) treeItem = GetSelection();
  if (!treeItem.IsOk()) return {};
  // Sibling and parent are fetched first, since the tree item's id is useless once it is deleted.
  const wxTreeItemId next = GetNextSibling(treeItem);
  wxTreeItemId parent = GetItemParent(treeItem);
  DeleteOne(treeItem);
  if (next.IsOk()) return next;
  // Up through the parents left without children, remembering the first
  // sibling that follows on the way.
  wxTreeItemId remembered = parent.IsOk() ? GetNextSibling(parent) : wxTreeItemId();
  // Say a corps holds one division with one brigade, and another corps follows. Deleting the
  // brigade removes the division and the first corps too, and the second corps is the answer. The
  // climb ends there because its parent still has a child.
  while (parent.IsOk() && GetChildrenCount(parent, false) == 0 && GetItemParent(parent).IsOk()) {
    const wxTreeItemId up = GetItemParent(parent);
    DeleteOne(parent);
    if (!remembered.IsOk()) remembered = GetNextSibling(up);
    parent = up;
  }
  return remembered.IsOk() ? remembered : parent;
}
