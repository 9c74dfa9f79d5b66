/*
 * Mirrors the campaign in a tree control and keeps the two in step after edits. BuildTree empties
 * the control and inserts one item per situation; a branch also gets its two choice groups and an
 * outcome section, with choice labels that carry the solved probabilities. Situation, choice,
 * outcome and result items hold a record pointing into the model, which is how an item leads back
 * to its data. The refresh methods find a branch's parts by their position under it: side A, side
 * B, outcomes. Changes to the model therefore have to be followed by the matching refresh, before
 * old records are used again.
 */
#include "CampaignTree.h"

#include <wx/imaglist.h>
#include <wx/utils.h>

#include "CampaignArt.h"
#include "CampaignCommands.h"
#include "CampaignLabels.h"
#include "model/MatrixGame.h"

namespace {

constexpr const char* kGroupTexts[kSideCount] = {"Side A Choices", "Side B Choices"};
constexpr int kGroupImages[kSideCount] = {kImageSideAGroup, kImageSideBGroup};
constexpr const char* kOutcomesText = "Outcomes";

wxString Text(const std::string& text) { return wxString::FromUTF8(text); }

// Copies the ids into a vector before anything is done with them, so a caller can delete items
// while it loops, as RefreshChoices does.
std::vector<wxTreeItemId> Children(const wxTreeCtrl& tree, const wxTreeItemId& parent) {
  std::vector<wxTreeItemId> children;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk(); child = tree.GetNextChild(parent, cookie))
    children.push_back(child);
  return children;
}

// Both sides' strategies of the branch's matrix game.
void Solve(const BranchSituation& branch, std::vector<double> (&probabilities)[kSideCount]) {
  // Both vectors get their size, one entry per choice, before the solver fills them. Side B is
  // passed first, although the array is indexed by side.
  probabilities[kSideA].assign(branch.ChoiceCount(kSideA), 0.0);
  probabilities[kSideB].assign(branch.ChoiceCount(kSideB), 0.0);
  SolveMatrixGame(branch, probabilities[kSideB], probabilities[kSideA]);
  // Shown as whole percentages: each side's labels add up to 100.
  for (std::vector<double>& side : probabilities) side = WholePercentShares(side);
}

}  // namespace

// White is the mask colour, so white pixels show the background. The strip is cut into 15-pixel
// images whose order must match the TreeImage numbers. The list is not kept here; the caller takes
// it over.
wxImageList* NewTreeImageList() {
  auto* images = new wxImageList(kTreeImageWidth, kTreeImageHeight, true, kTreeImageCount);
  images->Add(TreeImageStrip(), *wxWHITE);
  return images;
}

// Null is a normal answer: the root, the choice groups, the outcome section and its rows carry no
// record.
TreeItemRecord* CampaignTree::Record(const wxTreeItemId& item) const {
  return item.IsOk() ? static_cast<TreeItemRecord*>(tree.GetItemData(item)) : nullptr;
}

void CampaignTree::BuildTree() {
  wxBusyCursor wait;
  tree.Freeze();
  // Deleting the items also frees their records, so pointers to records taken earlier are invalid
  // from here on.
  tree.DeleteAllItems();
  wxTreeItemId root = tree.AddRoot(kRootText, kImageRoot);
  tree.SetItemBold(root);
  // Starts invalid, which puts the first situation at the front; each later one goes behind the
  // item just inserted, so the tree keeps the campaign's order.
  wxTreeItemId previous;
  ListIterator<Situation*> walk(campaign.situations);
  while (ListNode<Situation*>* node = walk.Next()) previous = InsertSituationItem(previous, node->value);
  tree.Expand(root);
  tree.SelectItem(root);
  tree.Thaw();
}

wxTreeItemId CampaignTree::InsertSituationItem(const wxTreeItemId& previous, Situation* situation) {
  wxTreeItemId root = tree.GetRootItem();
  bool terminal = situation->IsTerminal();
  auto* record = new TreeItemRecord(terminal ? TreeItemRecord::kTerminal : TreeItemRecord::kBranch, situation);
  int image = terminal ? kImageTerminal : kImageBranch;
  wxString text = Text(SituationLabel(*situation));
  wxTreeItemId item = previous.IsOk() ? tree.InsertItem(root, previous, text, image, image, record)
                                      : tree.PrependItem(root, text, image, image, record);
  if (terminal) return item;
  // The cast is valid only because terminals have returned above.
  auto& branch = static_cast<BranchSituation&>(*situation);
  std::vector<double> probabilities[kSideCount];
  Solve(branch, probabilities);
  // This order is a rule: RefreshChoices takes children 0 and 1 as the sides, and RefreshOutcomes
  // and RelabelSituation take child 2 as the outcomes.
  AddChoiceGroup(item, branch, kSideA, probabilities[kSideA]);
  AddChoiceGroup(item, branch, kSideB, probabilities[kSideB]);
  AddOutcomes(item, branch);
  return item;
}

void CampaignTree::AddChoiceGroup(const wxTreeItemId& situationItem, BranchSituation& branch, int side,
                                  const std::vector<double>& probabilities) {
  wxTreeItemId group = tree.AppendItem(situationItem, kGroupTexts[side], kGroupImages[side], kGroupImages[side]);
  for (int k = 0; k < branch.ChoiceCount(side); ++k) {
    Choice* choice = branch.ChoiceAt(side, k);
    // The record keeps the position, side and probability next to the choice. These go stale when
    // choices move or payoffs change, and RefreshChoices renews them.
    auto* record = new TreeItemRecord(TreeItemRecord::kChoice, choice, k, side, probabilities[k]);
    tree.AppendItem(group, Text(ChoiceLabel(side, k, probabilities[k], choice->name)), kImageChoice, kImageChoice,
                    record);
  }
}

void CampaignTree::AddOutcomes(const wxTreeItemId& situationItem, BranchSituation& branch) {
  wxTreeItemId section =
      tree.AppendItem(situationItem, kOutcomesText, kImageOutcomeSection, kImageOutcomeSection);
  OutcomeMatrix& outcomes = branch.outcomes;
  for (int row = 0; row < outcomes.Rows(); ++row) {
    // Rows belong to side B and columns to side A, both counted from 1 in the labels: the cell at
    // row 0, column 1 appears under "B1" with a label starting "A2".
    wxTreeItemId rowItem = tree.AppendItem(section, wxString::Format("%s%d", "B", row + 1), kImageOutcomeSection,
                                           kImageOutcomeSection);
    for (int column = 0; column < outcomes.Columns(); ++column) {
      Outcome& outcome = outcomes.At(row, column);
      // Points straight at the matrix cell, so the record is good only while that cell stays where
      // it is.
      auto* record = new TreeItemRecord(TreeItemRecord::kOutcome, &outcome, column);
      wxTreeItemId outcomeItem =
          tree.AppendItem(rowItem, Text(OutcomeLabel(outcome, column)), kImageOutcome, kImageOutcome, record);
      for (int result = 0; result < kResultCount; ++result) {
        // A result's record points to its outcome, not to the target situation; the index says
        // which result it is. A changed target thus needs a new label but no new record.
        tree.AppendItem(outcomeItem, Text(ResultLabel(outcome, result)), kImageResult, kImageResult,
                        new TreeItemRecord(TreeItemRecord::kResult, &outcome, result));
      }
    }
  }
}

// Solves the game again and rewrites the existing choice items by position, adding none. With
// three items and two choices left, items 0 and 1 take over the remaining choices and item 2 is
// deleted, whichever choice was removed.
void CampaignTree::RefreshChoices(const wxTreeItemId& situationItem, BranchSituation& branch) {
  std::vector<double> probabilities[kSideCount];
  Solve(branch, probabilities);
  std::vector<wxTreeItemId> groups = Children(tree, situationItem);
  for (int side = 0; side < kSideCount && side < static_cast<int>(groups.size()); ++side) {
    std::vector<wxTreeItemId> items = Children(tree, groups[side]);
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
      if (k >= branch.ChoiceCount(side)) {
        tree.Delete(items[k]);
        continue;
      }
      Choice* choice = branch.ChoiceAt(side, k);
      delete tree.GetItemData(items[k]);  // the tree does not free a replaced record
      tree.SetItemData(items[k], new TreeItemRecord(TreeItemRecord::kChoice, choice, k, side, probabilities[side][k]));
      tree.SetItemText(items[k], Text(ChoiceLabel(side, k, probabilities[side][k], choice->name)));
    }
  }
}

void CampaignTree::RefreshOutcomes(const wxTreeItemId& situationItem, BranchSituation& branch) {
  std::vector<wxTreeItemId> sections = Children(tree, situationItem);
  // The old section goes first. The new one is then appended behind the two choice groups and
  // becomes child 2 again, where the other methods look for it.
  if (sections.size() > 2) tree.Delete(sections[2]);
  AddOutcomes(situationItem, branch);
}

// Compares addresses, not ids or titles, and returns an invalid item when the situation has none.
wxTreeItemId CampaignTree::SituationItem(const Situation* situation) const {
  for (const wxTreeItemId& item : Children(tree, tree.GetRootItem())) {
    TreeItemRecord* record = Record(item);
    if (record && record->AsSituation() == situation) return item;
  }
  return wxTreeItemId();
}

// A situation's label also appears in the results that lead to it, in any branch, so the whole
// tree is searched and not just its own item.
void CampaignTree::RelabelSituation(const Situation& situation) {
  wxTreeItemId own = SituationItem(&situation);
  if (own.IsOk()) tree.SetItemText(own, Text(SituationLabel(situation)));
  // Result items lie four levels below a branch: group, row, outcome, result.
  for (const wxTreeItemId& branchItem : Children(tree, tree.GetRootItem())) {
    TreeItemRecord* record = Record(branchItem);
    // Terminals have no sections below them and are passed over.
    if (!record || record->kind != TreeItemRecord::kBranch) continue;
    std::vector<wxTreeItemId> sections = Children(tree, branchItem);
    if (sections.size() < 3) continue;
    for (const wxTreeItemId& row : Children(tree, sections[2]))
      for (const wxTreeItemId& outcome : Children(tree, row))
        for (const wxTreeItemId& result : Children(tree, outcome)) {
          TreeItemRecord* r = Record(result);
          // Reads the model through the record, so the outcome's result must already point to the
          // situation for its text to change.
          if (r && r->AsOutcome()->results[r->index] == &situation)
            tree.SetItemText(result, Text(ResultLabel(*r->AsOutcome(), r->index)));
        }
  }
}

BranchSituation* CampaignTree::BranchOf(const Outcome* outcome) const {
  ListIterator<Situation*> walk(campaign.situations);
  while (ListNode<Situation*>* node = walk.Next()) {
    if (node->value->IsTerminal()) continue;
    auto* branch = static_cast<BranchSituation*>(node->value);
    // Looks for the cell by its address, so the outcome must be the one inside the matrix; a copy
    // with equal contents gives null.
    for (int cell = 0; cell < branch->outcomes.CellCount(); ++cell)
      if (&branch->outcomes.Cell(cell) == outcome) return branch;
  }
  return nullptr;
}
