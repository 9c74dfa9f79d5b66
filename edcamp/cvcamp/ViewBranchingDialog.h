#pragma once
// The modeless "Situation Window": every path through the campaign as a
// read-only tree, rebuilt each time it is asked for (it does not follow
// later edits). Closing it keeps its place and hides it.

#include <wx/treectrl.h>

#include "BranchingPaths.h"
#include "xmfc/CSmartDialogNonModal.h"

class ViewBranchingDialog : public CSmartDialogNonModal {
 public:
  static constexpr int kIdTree = 509;

  ViewBranchingDialog();
  // Builds the hidden window on the owner.
  bool Create(wxWindow* owner);

  bool OnInitDialog() override;
  void OnCancel() override;

  using CSmartDialogNonModal::Show;
  // Shows the campaign's paths, showing the window when it is hidden.
  void Show(const CampaignData& campaign);
  void Rebuild();

  wxTreeCtrl* Tree() const { return tree; }

 private:
  void OnClose(wxCloseEvent& event);

  const CampaignData* campaign = nullptr;
  wxTreeCtrl* tree = nullptr;
};

// Registers the window's template.
void RegisterBranchingTemplate();
