#pragma once
// The campaign editor's frame: the campaign tree filling the window under a
// wrapping toolbar, a status bar with the commands' prompts, the File, Data
// and Help menus, a context menu of the Data commands, and the hidden
// branching window. The shared frame runs New, Open, Save and Save As
// through the hooks below.

#include <wx/treectrl.h>

#include <memory>

#include "CampaignTree.h"
#include "ViewBranchingDialog.h"
#include "model/CampaignData.h"
#include "xmfc/XCDrawnToolBar.h"
#include "xmfc/XCWindow.h"

class MainWindow : public XCWindow {
 public:
  explicit MainWindow(const CharString& startupFile);
  ~MainWindow() override;

  void NewDocument() override;
  bool ReadDocument(std::istream& in, const CharString& path) override;
  bool WriteDocument(std::ostream& out) override;
  void GetOpenFileData(XCData& data) override;
  void GetSaveFileData(XCData& data) override;

  // The first-show action: opens the start-up file, or runs File Open in
  // "Scenarios" when there is none.
  void StartUp();
  void OpenStartupFile();
  void RefreshAll();
  void UpdateTitle();

  // Runs a command as the menu does.
  void RunCommand(int id);
  // Whether a Data command may run on the present selection.
  bool IsCommandEnabled(int id) const;

  CampaignData& Campaign() { return campaign; }
  wxTreeCtrl& Tree() { return *tree; }
  CampaignTree& Items() { return *items; }
  XCDrawnToolBar& ToolBar() { return *toolBar; }
  ViewBranchingDialog& Branching() { return *branching; }

 private:
  // The Data commands on the selected item.
  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnRaise();
  void OnLower();
  void OnGoto();
  void OnViewBranching();
  void OnCheckExpectedValues();

  void AddSituation(Situation* after);
  void AddChoice(const wxTreeItemId& item, int position, int side);
  void EditCampaign();
  void EditSituation(const wxTreeItemId& item, Situation& situation);
  void EditChoice(const wxTreeItemId& item, const TreeItemRecord& record);
  void EditOutcome(const wxTreeItemId& item, Outcome& outcome, int column);
  void EditResult(const wxTreeItemId& item, Outcome& outcome, int result);
  void DeleteSituation(const wxTreeItemId& item, Situation* situation);
  void DeleteChoice(const wxTreeItemId& item, int position, int side);
  void MoveSituation(const wxTreeItemId& item, Situation* situation, bool down);
  void MoveChoice(const wxTreeItemId& item, int position, int side, bool down);
  void Modified();

  // The situation item a choice item or a choice group belongs to.
  wxTreeItemId SituationItemAbove(const wxTreeItemId& item) const;
  TreeItemRecord* SelectedRecord() const;

  void BuildMenus();
  void BuildToolBar();
  void OnMenuCommand(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnItemRightClick(wxTreeEvent& event);

  CharString startupFile;
  CampaignData campaign;
  wxTreeCtrl* tree = nullptr;
  std::unique_ptr<CampaignTree> items;
  XCDrawnToolBar* toolBar = nullptr;
  ViewBranchingDialog* branching = nullptr;
};
