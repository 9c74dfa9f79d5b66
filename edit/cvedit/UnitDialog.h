#pragma once
// The modeless dialog of the leaders and units not yet on the map: a tree
// under "Available Organizations", grouped by nation and organisation, whose
// leaves carry their order-of-battle items. It stays hidden until shown, sits
// at three quarters of the frame, and passes the frame's keys on.

#include <wx/dialog.h>
#include <wx/treectrl.h>

#include <map>

class Control;
class Item;

namespace cvedit {

class UnitDialog : public wxDialog {
 public:
  explicit UnitDialog(Control* game) : game(game) {}
  bool Create(wxWindow* frame);

  // Builds the tree again from the order of battle, without what stands on
  // the map or is scheduled (a duplicate is reported in a "Scenario Error"
  // box each); the selected item stays selected when it is still there.
  void Refresh();
  // After a placement: the placed item goes, with every organisation left
  // empty, and the next item is selected.
  void RemoveSelected();
  // The selected leaf's item; null for an organisation or nothing.
  Item* SelectedItem() const;
  // Selects the item's leaf; false when the tree does not offer it.
  bool Select(const Item* item);
  // The leaves the tree offers, in tree order.
  std::vector<Item*> OfferedItems() const;
  // Shows the dialog at three quarters of the frame's width and height.
  void ShowBeside();

 private:
  void OnCharHook(wxKeyEvent& event);
  wxTreeItemId NodeFor(Item* organisation, std::map<const Item*, wxTreeItemId>& nodes, wxTreeItemId root);
  void DeleteWithEmptyParents(wxTreeItemId node);

  Control* game;
  wxTreeCtrl* tree = nullptr;
};

}  // namespace cvedit
