#pragma once
// The editor's organisation dialog: the game's tree of organisations, run
// modally. Each run rebuilds the tree for the fog of war in force; the item
// selected when the dialog closes is the one chosen.

#include "cvb/Dialogs/OrgDialog.h"

namespace cvedit {

class OrgDialog : public ::OrgDialog {
 public:
  OrgDialog(wxWindow* parent, Forces* game);

  bool OnInitDialog() override;
  // 1 for OK, 2 for Cancel; the chosen item is read either way.
  int Run();
  // The order-of-battle item selected at the last close; null for none.
  Item* ChosenItem() const { return chosen; }

 private:
  Forces* game;
  Item* chosen = nullptr;
};

}  // namespace cvedit
