#pragma once
// The editor's list of objectives: every objective of the map, none hidden
// and no value masked, with "NATION ERROR" for an owner nation the order of
// battle lacks. Its dialog is the game's objective dialog with these rows.

#include <vector>

#include "cvb/Dialogs/ReportListDialogs.h"

namespace cvedit {

// Column by column, row by row: owner's side, "(cc, rr)" and the value.
std::vector<HexRow> EditorObjectiveRows(const Control& game);

class ObjectiveDialog : public ::ObjectiveDialog {
 public:
  ObjectiveDialog(wxWindow* parent, Control& game) : ::ObjectiveDialog(parent, game) {}

 protected:
  void Fill() override { FillRows(EditorObjectiveRows(game)); }
};

}  // namespace cvedit
