#pragma once
// The modeless dialog of the leaders and units not yet on the map: the
// order-of-battle tree under "Available Organizations", grouped by nation,
// whose leaves carry their items. It stays hidden until the frame shows it,
// first at three quarters of the frame, then where the designer last left
// it and at the size he gave it; the frame's keys work while it has the
// focus.

#include <vector>

#include "xmfc/CSmartDialogNonModal.h"

class Control;
class Item;
class OrgTree;

namespace cvedit {

inline constexpr char kUnitDialogTemplate[] = "UnitDialog";

class UnitDialog : public CSmartDialogNonModal {
 public:
  static constexpr int kTreeId = 101;
  static constexpr int kHelpId = 9;

  explicit UnitDialog(Control* game);
  ~UnitDialog() override;

  // The hidden window, child of the frame.
  bool Create(wxWindow* frame);
  bool OnInitDialog() override;
  // Closing hides the dialog; the frame keeps it.
  void OnCancel() override;
  void OnOK() override { OnCancel(); }

  // Builds the tree again from the order of battle, without what stands on
  // the map or is scheduled (a duplicate is reported in a "Scenario Error"
  // box each); the selected item stays selected when it is still there.
  void Refresh();
  // After a placement: the placed item goes, with every organisation left
  // empty, and the first leaf of what followed it is selected.
  void RemoveSelected();
  // The selected leaf's item; null for an organisation or nothing.
  Item* SelectedItem() const;
  // Selects the item's leaf; false when the tree does not offer it.
  bool Select(const Item* item);
  // The leaves the tree offers, in tree order.
  std::vector<Item*> OfferedItems() const;
  // Shows the dialog in front of the frame.
  void ShowBeside();

  OrgTree* Tree() const { return tree; }

 private:
  void OnCharHook(wxKeyEvent& event);

  Control* game;
  OrgTree* tree;
};

}  // namespace cvedit
