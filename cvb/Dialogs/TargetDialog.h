#pragma once
// The "Target Dialog": when a fire can reach several units of the target
// hex, the player picks the one it is aimed at. Units the player may not
// see are "Unknown"; units short of ammunition or without crews are grey.
// The chosen entry is the target's 1-based place among the hex's
// non-leaders, read after DoModal.

#include <vector>

#include "Base/HexCoor.h"
#include "view/IconList.h"
#include "xmfc/CSmartDialog.h"

class Control;
class MapUnit;

inline constexpr char kTargetDialogTemplate[] = "TargetDialog";

class TargetList : public IconList {
 public:
  TargetList(Control& game, std::vector<int32_t> positions, HexCoor firing, HexCoor target);

  // One line per unit the fire can reach, in stack order.
  void Fill();
  const MapUnit* UnitForRow(size_t row) const override;
  bool IsRowGreyed(size_t row) const override;
  // The line's unit as a 1-based place among the target hex's non-leaders.
  int EntryOfRow(size_t row) const;

 private:
  const MapUnit* NonLeader(int index) const;

  Control& game;
  std::vector<int32_t> positions;
  HexCoor firing, target;
  // Each line's unit as a 0-based place among the target's non-leaders:
  // towers left out of a line keep the lines and the units in step.
  std::vector<int> lineUnits;
};

class TargetDialog : public CSmartDialog {
 public:
  static constexpr int kListId = 901;
  static constexpr int kHelpId = 9;

  TargetDialog(const std::string& templateName, wxWindow* parent, Control& game, std::vector<int32_t> positions,
               HexCoor firing, HexCoor target);
  int DoModal();
  bool OnInitDialog() override;

  TargetList* List() const { return list; }
  // 1 before the dialog runs; after it, the chosen line's unit.
  int chosenEntry = 1;

 private:
  Control& game;
  std::vector<int32_t> positions;
  HexCoor firing, target;
  TargetList* list = nullptr;
};
