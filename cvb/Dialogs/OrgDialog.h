#pragma once
// The game's modeless "Organization Dialog": the organisations of the sides
// not under fog of war, grouped by nation. Picking one tells the owner (the
// View layer shows it on the map); closing the dialog tells it too.

#include <memory>
#include <string>

#include "addons/Callback.h"
#include "addons/Manuals.h"
#include "cvb/Dialogs/OrgTree.h"
#include "xmfc/CSmartDialog.h"

class Forces;
class Item;

inline constexpr char kOrgDialogTemplate[] = "OrgDialog";

class OrgDialog : public CSmartDialog {
 public:
  static constexpr int kTreeId = 101;
  static constexpr int kHelpId = 9;

  // The window is created later, hidden, with Create.
  OrgDialog(const std::string& templateName, wxWindow* parent, Forces* game);
  ~OrgDialog() override;

  bool Create(wxWindow* parent) { return CSmartDialog::Create(kOrgDialogTemplate, parent); }
  bool OnInitDialog() override;
  void OnCancel() override;

  // Rebuilds the tree for the fog of war in force, then shows or hides the dialog.
  void ShowOrganizations(bool show);

  OrgTree& Tree() { return *tree; }
  // The organisation last picked; null for none.
  Item* SelectedItem() const { return selected; }

  HelpTopic help{"user.pdf", "CV_D_Org"};
  std::unique_ptr<Callbackk> selectionChanged;
  std::unique_ptr<Callbackk> closed;

 private:
  void OnSelectionChanged(wxTreeEvent& event);

  Forces* game;
  OrgTree* tree;
  Item* selected = nullptr;
};
