#pragma once
// A tree control showing a battle's order of battle: its organisations and,
// when asked, their leaders and units, optionally grouped under one node per
// nation, with a picture per item. Items of a side under fog of war can be
// left out. An optional lookup finds the tree item of an order-of-battle
// item without walking the tree (the multi-player dialog's player tree
// needs it often). The game's Organisation Dialog, the multi-player dialog
// and the scenario editor's choosers share it.

#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "xmfc/XCSurface.h"

class Forces;
class Item;

class OrgTree : public wxTreeCtrl {
 public:
  static constexpr int kFirstNationImage = 10;

  // The root item's text and the battle whose order of battle is shown (read,
  // never owned). No pictures, no lookup and every switch off.
  OrgTree(const std::string& caption, Forces* game);
  ~OrgTree() override;

  // The tree control's window, then its first filling.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

  // Fills the tree anew from the order of battle.
  void Rebuild();
  // Cuts the named picture strip of the program's resources into images of
  // the width, `mask` showing through; a missing strip gives no images.
  void SetImages(const std::string& bitmapName, int width, XCColour mask);
  // From now on every rebuild records each inserted item's tree item.
  void CreateLookup();
  bool HasLookup() const { return lookup != nullptr; }
  // The tree item of an order-of-battle item; invalid when it has none.
  wxTreeItemId FindItem(const Item* item) const;
  // The order-of-battle item of the selected tree item; null without one or
  // for the root and nation nodes.
  Item* GetSelectedItem() const;
  // Deletes a tree item (an invalid id: the selected one) and any parent it
  // leaves without children, up to the root; answers the tree item to select
  // next, invalid when nothing was deleted.
  wxTreeItemId DeleteItem(wxTreeItemId treeItem = wxTreeItemId());
  // The picture number of an item: its nation's when it stands apart from
  // its parent (or at the top without grouping), else its kind.
  virtual int GetImageIndex(const Item* item) const;

  // The order-of-battle item a tree item carries; null for none.
  Item* ItemOf(const wxTreeItemId& treeItem) const;

  bool grouping = false;         // one node per nation below the root
  bool unitsSelectable = false;  // every kind inserted; organisations carry no item
  bool allItems = false;         // every kind inserted
  bool hiddenSides[2] = {false, false};

 protected:
  // Inserts the item and its subtree as the last child of the parent.
  void InsertItem(Item* item, const wxTreeItemId& parent);
  bool IsLeftOut(const Item* item) const;
  wxTreeItemId FindBelow(const wxTreeItemId& from, const Item* item) const;
  // Deletes one tree item, forgetting it in the lookup.
  void DeleteOne(const wxTreeItemId& treeItem);

  std::string caption;
  Forces* game;
  std::unique_ptr<wxImageList> images;
  // Order-of-battle item to tree item; a deleted tree item leaves its entry
  // with an invalid id.
  std::unique_ptr<std::unordered_map<const Item*, wxTreeItemId>> lookup;
};
