/*
 * Registers a template holding one tree, creates the window from it on the first Show and reuses
 * that window afterwards. Show stores the campaign, makes sure the window exists, refills the tree
 * and only then brings up a hidden window. Cancelling and closing both save the placement and
 * hide, so the tree control is still there for the next Show.
 */
#include "ViewBranchingDialog.h"

#include <wx/settings.h>
#include <wx/utils.h>

#include "CampaignTree.h"

namespace {

constexpr float kVertical = 0.75f;
constexpr float kHorizontal = 0.6666667f;
constexpr const char* kTemplateName = "VIEWBRANCHINGDIALOG";
constexpr int kFontPoints = 10;

// The tree fills the window as it is resized.
const std::vector<LayoutEntry> kLayout{{ViewBranchingDialog::kIdTree, 9, 3}};

}  // namespace

void RegisterBranchingTemplate() {
  RegisterDialogTemplates({{kTemplateName, "Situation Window", 420, 480, kDialogCaption | kDialogResizable,
                            {{ViewBranchingDialog::kIdTree, ControlKind::TreeView, "", 0, 0, 420, 480}}}});
}

ViewBranchingDialog::ViewBranchingDialog(wxWindow* owner)
    : CSmartDialogNonModal(kVertical, kHorizontal, kRememberPosition | kRememberSize), owner(owner) {
  Bind(wxEVT_CLOSE_WINDOW, &ViewBranchingDialog::OnClose, this);
}

bool ViewBranchingDialog::Create() {
  // Show calls this on each run, so an existing window has to count as success.
  if (IsCreated()) return true;
  RegisterBranchingTemplate();
  return CSmartDialog::Create(kTemplateName, owner);
}

bool ViewBranchingDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  tree = dynamic_cast<wxTreeCtrl*>(GetDlgItem(kIdTree));
  if (tree) {
    // AssignImageList hands the images to the tree control, which deletes them.
    tree->AssignImageList(NewTreeImageList());
    // The window's dialog font: the system's at 10 points.
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(kFontPoints);
    tree->SetFont(font);
  }
  AddLayoutItems(kLayout, 0);
  return true;
}

void ViewBranchingDialog::Show(const CampaignData& shown) {
  // Only the address is kept, so the campaign must still exist at the next Rebuild.
  campaign = &shown;
  if (!Create()) return;
  Rebuild();
  if (!IsShown()) ShowWindow(kShowNormal);
}

void ViewBranchingDialog::Rebuild() {
  if (!tree || !campaign) return;
  wxBusyCursor wait;
  BranchingTree paths = BuildBranchingTree(*campaign);
  tree->Freeze();
  tree->DeleteAllItems();
  std::vector<wxTreeItemId> items(paths.nodes.size());
  for (size_t i = 0; i < paths.nodes.size(); ++i) {
    const BranchingNode& node = paths.nodes[i];
    wxString text = wxString::FromUTF8(node.text);
    // An item's parent is looked up in `items`, so a parent must stand before its children in
    // `paths.nodes`; node 0 is the root.
    items[i] = node.parent < 0 ? tree->AddRoot(text, node.image, node.image)
                               : tree->AppendItem(items[node.parent], text, node.image, node.image);
  }
  tree->SetItemBold(items[0]);
  tree->Expand(items[0]);
  tree->SelectItem(items[0]);
  tree->Thaw();
}

void ViewBranchingDialog::OnCancel() {
  SavePlacement();
  ShowWindow(kShowHide);
}

void ViewBranchingDialog::OnClose(wxCloseEvent&) {
  SavePlacement();
  ShowWindow(kShowHide);
}
