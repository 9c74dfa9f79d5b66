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

  explicit ViewBranchingDialog(wxWindow* owner);
  // Builds the hidden window on the owner; Show does it when it first runs,
  // so the window is placed on its owner as shown.
  bool Create();
  bool IsCreated() const { return GetHandle() != nullptr; }

  bool OnInitDialog() override;
  void OnCancel() override;

  using CSmartDialogNonModal::Show;
  // Shows the campaign's paths, showing the window when it is hidden.
  void Show(const CampaignData& campaign);
  void Rebuild();

  wxTreeCtrl* Tree() const { return tree; }

 private:
  void OnClose(wxCloseEvent& event);

  wxWindow* owner;
  const CampaignData* campaign = nullptr;
  wxTreeCtrl* tree = nullptr;
};

// Registers the window's template.
void RegisterBranchingTemplate();
