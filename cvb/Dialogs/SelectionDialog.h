#pragma once
// The "Selection Dialog" of the Space key: the units of the cursor hex, one
// line each in stack order, for choosing several at once. Units a player may
// not see are "Unknown"; the others show strength and weapon, name and
// organisation. The rows selected when the dialog ends are read back after
// DoModal.

#include <string>
#include <vector>

#include "Base/HexCoor.h"
#include "addons/Manuals.h"
#include "view/UnitList.h"
#include "xmfc/CSmartDialog.h"

class Control;
class MapUnit;

inline constexpr char kSelectionDialogTemplate[] = "SelectionDialog";

// The line of a unit in the dialog.
std::string SelectionLine(const Control& game, HexCoor hex, const MapUnit& unit);

class SelectionDialog : public CSmartDialog {
 public:
  static constexpr int kListId = 101;
  static constexpr int kHelpId = 9;

  // The rows (0-based) selected at the start; the game is read, never owned.
  SelectionDialog(const std::string& templateName, wxWindow* parent, const Control& game, HexCoor hex,
                  std::vector<int> rows, HelpTopic help = {"user.pdf", "CV_D_Select"});
  int DoModal();
  bool OnInitDialog() override;

  UnitList* List() const { return list; }
  // The selected rows after DoModal, at most as many as the stack has units.
  std::vector<int> rows;

 private:
  void ReadBack();

  const Control& game;
  HexCoor hex;
  UnitList* list = nullptr;
};
