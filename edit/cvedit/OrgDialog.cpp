/*
 * Runs the game's organisation dialog modally for the editor: opening it copies each side's fog of
 * war into the tree and rebuilds it, and closing it stores the selection whichever button was
 * used.
 */
#include "OrgDialog.h"

#include "EditorHelp.h"
#include "Units/Forces/Forces.h"

namespace cvedit {

OrgDialog::OrgDialog(wxWindow* parent, Forces* game) : ::OrgDialog(kOrgDialogTemplate, parent, game), game(game) {
  help = EditorHelp("Org-Dlg");
}

bool OrgDialog::OnInitDialog() {
  ::OrgDialog::OnInitDialog();
  OrgTree& tree = Tree();
  tree.hiddenSides[0] = game->HasFogOfWar(0);
  tree.hiddenSides[1] = game->HasFogOfWar(1);
  tree.grouping = true;
  tree.Rebuild();
  return true;
}

int OrgDialog::Run() {
  const int result = DoModal();
  chosen = Tree().GetSelectedItem();
  return result;
}

}  // namespace cvedit
