/*
 * Puts an OrgTree into a resizable dialog and passes picks and closing on to the owner through two
 * optional callbacks. The constructor makes only the tree object; OnInitDialog gives it a window,
 * its pictures and its place in the layout. ShowOrganizations has to follow, since it sets the
 * hidden sides and grouping that the tree reads while it is being filled.
 */
#include "cvb/Dialogs/OrgDialog.h"

#include "Units/Forces/Forces.h"
#include "xmfc/DialogTemplate.h"
#include "xmfc/XCSurface.h"

namespace {

constexpr int kImageWidth = 18;

void RegisterOrgTemplate() {
  RegisterDialogTemplates({{kOrgDialogTemplate,
                            "Organization Dialog",
                            300,
                            420,
                            kDialogCaption | kDialogResizable,
                            {
                                {1, ControlKind::DefaultButton, "OK", 10, 384, 80, 26},
                                {2, ControlKind::Button, "Cancel", 110, 384, 80, 26},
                                {OrgDialog::kHelpId, ControlKind::Button, "Help", 210, 384, 80, 26},
                            }}});
}

}  // namespace

OrgDialog::OrgDialog(const std::string& templateName, wxWindow* parent, Forces* game)
    : CSmartDialog(templateName, parent, 0.75f, 0.6666667f, kRememberPosition | kRememberSize),
      game(game),
      tree(new OrgTree("Organizations", game)) {
  RegisterOrgTemplate();
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenManualAt(help); }, WxIdOf(kHelpId));
  Bind(wxEVT_TREE_SEL_CHANGED, &OrgDialog::OnSelectionChanged, this, WxIdOf(kTreeId));
}

// A created tree goes with the window; one never created is ours.
OrgDialog::~OrgDialog() {
  if (!tree->GetParent()) delete tree;
}

bool OrgDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  if (!tree->GetParent()) {
    const wxSize client = GetClientSize();
    // The tree starts 10 from the top and is 56 less high than the client area, which leaves 46
    // below it for the buttons.
    tree->Create(this, WxIdOf(kTreeId), wxPoint(10, 10), wxSize(client.x - 20, client.y - 56));
  }
  tree->SetImages("Sides", kImageWidth, XCRgb(255, 255, 255));
  AddLayoutItems({{kTreeId, 9, 3}, {1, 10, 0}, {2, 2, 0}, {kHelpId, 6, 0}}, 0);
  return true;
}

void OrgDialog::ShowOrganizations(bool show) {
  if (game) {
    tree->hiddenSides[1] = game->HasFogOfWar(1);
    tree->hiddenSides[0] = game->HasFogOfWar(0);
  }
  tree->grouping = true;
  tree->Rebuild();
  Show(show);
}

void OrgDialog::OnSelectionChanged(wxTreeEvent& event) {
  event.Skip();
  // Stored before the callback runs, so that the owner can ask SelectedItem from inside it.
  selected = tree->GetSelectedItem();
  if (selectionChanged) selectionChanged->Call();
}

void OrgDialog::OnCancel() {
  if (closed) closed->Call();
  CSmartDialog::OnCancel();
}
