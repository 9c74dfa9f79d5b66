#pragma once
// The campaign as one tree control: the root "Full Campaign", a child per
// situation, and under each branch its two choice groups (labelled with the
// solved percentages) and its outcome matrix with the five results of every
// outcome. Items that stand for model data carry a TreeItemRecord, which the
// tree owns. The tree is built whole after New and Open; edits patch the
// items they touch.

#include <wx/treectrl.h>

#include "model/CampaignData.h"

class TreeItemRecord : public wxTreeItemData {
 public:
  enum Kind : int { kBranch = 0, kTerminal = 1, kChoice = 2, kOutcome = 3, kResult = 4 };

  TreeItemRecord(Kind kind, void* object, int index = 0, int side = 0, double probability = 0)
      : kind(kind), object(object), index(index), side(side), probability(probability) {}

  Situation* AsSituation() const { return kind <= kTerminal ? static_cast<Situation*>(object) : nullptr; }
  Choice* AsChoice() const { return kind == kChoice ? static_cast<Choice*>(object) : nullptr; }
  Outcome* AsOutcome() const { return kind >= kOutcome ? static_cast<Outcome*>(object) : nullptr; }

  Kind kind;
  void* object;
  int index;           // choice position, outcome column or result number
  int side;            // choices only
  double probability;  // choices only, from the last solve
};

class CampaignTree {
 public:
  CampaignTree(wxTreeCtrl& tree, CampaignData& campaign) : tree(tree), campaign(campaign) {}

  // Deletes every item and builds the whole tree from the campaign.
  void BuildTree();
  // The situation's item under the root, after `previous` (first when it is
  // not valid).
  wxTreeItemId InsertSituationItem(const wxTreeItemId& previous, Situation* situation);
  // Solves the branch again and relabels both choice groups, dropping
  // surplus items.
  void RefreshChoices(const wxTreeItemId& situationItem, BranchSituation& branch);
  // Builds the "Outcomes" section of the branch again.
  void RefreshOutcomes(const wxTreeItemId& situationItem, BranchSituation& branch);
  // Relabels the situation's own item and every result item leading to it.
  void RelabelSituation(const Situation& situation);

  // The record of an item, or null (root, groups, the outcome section).
  TreeItemRecord* Record(const wxTreeItemId& item) const;
  // The root's child that stands for the situation.
  wxTreeItemId SituationItem(const Situation* situation) const;
  // The branch whose matrix holds the outcome, or null.
  BranchSituation* BranchOf(const Outcome* outcome) const;

  wxTreeCtrl& Control() { return tree; }

 private:
  void AddChoiceGroup(const wxTreeItemId& situationItem, BranchSituation& branch, int side,
                      const std::vector<double>& probabilities);
  void AddOutcomes(const wxTreeItemId& situationItem, BranchSituation& branch);

  wxTreeCtrl& tree;
  CampaignData& campaign;
};

// The tree's image list of the ten 15 by 12 images (white transparent).
wxImageList* NewTreeImageList();
