#pragma once
// The modal "Leader Selection Dialog" of Command Control: the leaders of
// one side as an icon list, indented by their place in the order of battle;
// the player picks those whose organisations the computer is to order
// through the player. Leaders not on the map and not among the side's
// reinforcements are written emphasised. The choice is read back when
// DoModal returns, however the dialog closed.

#include <vector>

#include "Units/Forces/MapUnit.h"
#include "addons/List.h"
#include "view/IconList.h"
#include "xmfc/CSmartDialog.h"

class Control;
class Item;

inline constexpr char kLeaderDialogTemplate[] = "LeaderDialog";

// The leaders of the dialog, each row with a unit record of its own.
class LeaderList : public IconList {
 public:
  // Set on every row's unit by MarkAbsent, cleared for the leaders present.
  static constexpr uint32_t kAbsentMark = 0x1000;

  // Adds a row for the leader item: its record drawn mounted for a leader
  // of an army, wing, corps or division, on foot for a brigade's.
  void AddLeader(Item* leader);
  // Emphasises the rows of leaders found neither on the map nor in an
  // arrived or scheduled reinforcement of the side to move.
  void MarkAbsent(Control& game);
  void Clear();

  const MapUnit* UnitForRow(size_t row) const override;
  bool IsRowGreyed(size_t row) const override;
  Item* LeaderOfRow(size_t row) const;

 private:
  std::vector<MapUnit> units;
};

class LeaderDialog : public CSmartDialog {
 public:
  static constexpr int kListId = 101;
  static constexpr int kHelpId = 9;

  // The game is read (its reinforcement lists), never owned.
  LeaderDialog(wxWindow* parent, int side, Control& game);
  int DoModal();
  bool OnInitDialog() override;

  LeaderList* List() const { return list; }
  // The leaders of the selected rows, in row order, after DoModal.
  ::List<Item*> chosen;

 private:
  void ReadBack();

  int side;
  Control& game;
  LeaderList* list = nullptr;
};
