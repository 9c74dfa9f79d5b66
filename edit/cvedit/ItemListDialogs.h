#pragma once
// The lists of scheduled releases ("Release Dialog") and withdrawals
// ("Withdrawal Dialog"): one row per event. Selecting a row tells the frame,
// which shows the item on the map; a double click closes the list with OK;
// Delete removes the event at once. The withdrawal list also adds
// withdrawals through the "Add Withdrawal Dialog" and keeps itself in date
// order.

#include <functional>
#include <string>
#include <vector>

#include "xmfc/CSmartDialog.h"

class Control;
class Item;
class wxListBox;

namespace cvedit {

inline constexpr char kReleaseDialogTemplate[] = "ReleaseDialog";
inline constexpr char kWithdrawDialogTemplate[] = "WithdrawDialog";

class ItemListDialog : public CSmartDialog {
 public:
  static constexpr int kList = 101, kHelp = 9;

  // Fills the list and clears the flag.
  bool OnInitDialog() override;

  // Set when an event was added or deleted since the list was filled.
  bool changed = false;

 protected:
  // `layout`: how the controls follow the dialog's size. `game` answers the
  // battle (read at each use); `selected` hears of the item of each row
  // selected (null when no row is).
  ItemListDialog(const std::string& templateName, wxWindow* parent, std::vector<LayoutEntry> layout,
                 std::function<Control&()> game, std::function<void(Item*)> selected);

  wxListBox* Rows() const;
  virtual void Fill() = 0;
  virtual Item* ItemAt(int row) const = 0;
  // Removes the event of the row from the battle.
  virtual void RemoveAt(int row) = 0;
  void OnDelete(wxCommandEvent&);
  void TellSelection();

  std::function<Control&()> game;
  std::function<void(Item*)> selected;

 private:
  void OnSelect(wxCommandEvent&) { TellSelection(); }
  void OnDoubleClick(wxCommandEvent&);

  std::vector<LayoutEntry> layout;
};

class ReleaseDialog : public ItemListDialog {
 public:
  static constexpr int kDelete = 102;
  ReleaseDialog(wxWindow* parent, std::function<Control&()> game, std::function<void(Item*)> selected);

 private:
  void Fill() override;
  Item* ItemAt(int row) const override;
  void RemoveAt(int row) override;
};

class WithdrawDialog : public ItemListDialog {
 public:
  static constexpr int kAdd = 102, kDelete = 103;
  WithdrawDialog(wxWindow* parent, std::function<Control&()> game, std::function<void(Item*)> selected);

 private:
  // Puts the withdrawals in date order first.
  void Fill() override;
  Item* ItemAt(int row) const override;
  void RemoveAt(int row) override;
  void OnAdd(wxCommandEvent&);
};

}  // namespace cvedit
