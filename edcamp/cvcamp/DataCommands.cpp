// The Data commands of the campaign editor's frame: each acts on the item
// selected in the campaign tree, edits the model through its operations and
// patches the tree items it touched.

#include "CampaignCommands.h"
#include "CampaignDialogs.h"
#include "CampaignLabels.h"
#include "MainWindow.h"
#include "CampaignArt.h"
#include "addons/MessageBoxX.h"
#include "addons/UiServices.h"
#include "model/CampaignFile.h"
#include "model/MatrixGame.h"

namespace {

// Labels are built as UTF-8 std::string. Bytes that are not valid UTF-8 give an empty wxString.
wxString Text(const std::string& text) { return wxString::FromUTF8(text); }

// True for the kinds that stand in an ordered list the user can change: situations under the root
// and choices in a group. The test relies on the order of Kind, where kBranch, kTerminal and
// kChoice (0 to 2) come before kOutcome and kResult. A new kind has to be placed with this in
// mind.
bool IsListRecord(const TreeItemRecord* record) {
  return record && record->kind <= TreeItemRecord::kChoice;
}

}  // namespace

TreeItemRecord* MainWindow::SelectedRecord() const { return items->Record(tree->GetSelection()); }

// Decides from the selected item alone. The menu updates ask it, and OnAdd, OnEdit, OnDelete,
// OnRaise and OnLower ask it again before acting, so they can use the record without a null check
// wherever a true answer implies one.
bool MainWindow::IsCommandEnabled(int id) const {
  wxTreeItemId item = tree->GetSelection();
  // Without a selection only the two commands that work on the whole campaign remain.
  if (!item.IsOk()) return id == kIdDataBranching || id == kIdDataCheck;
  TreeItemRecord* record = items->Record(item);
  bool isRoot = item == tree->GetRootItem();
  switch (id) {
    case kIdDataAdd: {
      if (isRoot || IsListRecord(record)) return true;
      // Choice groups and the "Outcomes" section both lack a record, so the first child tells them
      // apart: only a choice group starts with a kChoice item. An empty group would not be
      // recognised.
      wxTreeItemIdValue cookie;
      wxTreeItemId first = tree->GetFirstChild(item, cookie);
      TreeItemRecord* firstRecord = first.IsOk() ? items->Record(first) : nullptr;
      return !record && firstRecord && firstRecord->kind == TreeItemRecord::kChoice;
    }
    case kIdDataEdit: return isRoot || record;
    case kIdDataDelete: return IsListRecord(record);
    // Siblings bound the move: the first item of a list cannot be raised and the last cannot be
    // lowered.
    case kIdDataRaise: return IsListRecord(record) && tree->GetPrevSibling(item).IsOk();
    case kIdDataLower: return IsListRecord(record) && tree->GetNextSibling(item).IsOk();
    case kIdDataGoto: return record && record->kind == TreeItemRecord::kResult;
    default: return true;
  }
}

// Marks the document as changed. OpenStartupFile clears the same flag after a good read.
void MainWindow::Modified() { dirty = true; }

// A choice has a record and lies two levels below its situation; a group has none and lies one
// level below. So a choice first steps up to its group, and both then take the group's parent.
wxTreeItemId MainWindow::SituationItemAbove(const wxTreeItemId& item) const {
  TreeItemRecord* record = items->Record(item);
  wxTreeItemId group = record ? tree->GetItemParent(item) : item;
  return tree->GetItemParent(group);
}

// The selection sets the place of the new entry: the root puts a situation first, a situation puts
// one after itself, a choice puts one after itself, and a group puts a choice at its head.
void MainWindow::OnAdd() {
  if (!IsCommandEnabled(kIdDataAdd)) return;
  wxTreeItemId item = tree->GetSelection();
  TreeItemRecord* record = items->Record(item);
  if (item == tree->GetRootItem()) {
    AddSituation(nullptr);
  } else if (record && record->kind != TreeItemRecord::kChoice) {
    AddSituation(record->AsSituation());
  } else if (record) {
    AddChoice(item, record->index, record->side);
  } else {
    wxTreeItemIdValue cookie;
    // Position -1 means the head of the list. The group item does not know its side, so the side
    // is read from its first choice, which IsCommandEnabled has shown to exist.
    AddChoice(item, -1, items->Record(tree->GetFirstChild(item, cookie))->side);
  }
}

// A null `after` means the head of the list. The question is asked only when there is a start to
// replace, so the first situation of an empty campaign goes in without it.
void MainWindow::AddSituation(Situation* after) {
  // A situation put first becomes the start: the designer says so knowingly.
  if (!after && campaign.situations.first &&
      MessageBoxX(std::string("The new situation will come first and become the campaign's start in place of ") +
                      campaign.situations.first->value->id.c_str() + ".",
                  kEditCaption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  NewSituationDialog kind(this);
  if (kind.DoModal() != IDOK) return;
  // The casts give both arms of the conditional one type; pointers to two sibling classes have no
  // common type of their own.
  Situation* situation = kind.ChoseBranch() ? static_cast<Situation*>(new BranchSituation)
                                            : static_cast<Situation*>(new TerminalSituation);
  situation->SetDefaults();
  campaign.InsertSituation(situation, after);
  // An invalid previous item puts the new one first under the root, matching the null `after`
  // given to the model.
  items->InsertSituationItem(after ? items->SituationItem(after) : wxTreeItemId(), situation);
  Modified();
  tree->Expand(tree->GetRootItem());
}

void MainWindow::AddChoice(const wxTreeItemId& item, int position, int side) {
  wxTreeItemId situationItem = SituationItemAbove(item);
  TreeItemRecord* owner = items->Record(situationItem);
  // Only a branch has choices, and the downcast below is valid for that kind alone.
  if (!owner || owner->kind != TreeItemRecord::kBranch) return;
  auto& branch = static_cast<BranchSituation&>(*owner->AsSituation());
  branch.AddChoice(side, position);
  wxTreeItemId group = items->Record(item) ? tree->GetItemParent(item) : item;
  // The blank item makes the group as long as the model's list. RefreshChoices then writes the
  // labels.
  if (position < 0) tree->PrependItem(group, "", kImageChoice, kImageChoice);
  else tree->InsertItem(group, item, "", kImageChoice, kImageChoice);
  items->RefreshChoices(situationItem, branch);
  // The outcome matrix follows the choices of both sides, so its section has to be built again as
  // well.
  items->RefreshOutcomes(situationItem, branch);
  Modified();
}

void MainWindow::OnEdit() {
  if (!IsCommandEnabled(kIdDataEdit)) return;
  wxTreeItemId item = tree->GetSelection();
  TreeItemRecord* record = items->Record(item);
  // The root is the only item without a record that gets past IsCommandEnabled for Edit, so no
  // record here means the campaign itself.
  if (!record) {
    EditCampaign();
    return;
  }
  switch (record->kind) {
    case TreeItemRecord::kBranch:
    case TreeItemRecord::kTerminal: EditSituation(item, *record->AsSituation()); break;
    case TreeItemRecord::kChoice: EditChoice(item, *record); break;
    case TreeItemRecord::kOutcome: EditOutcome(item, *record->AsOutcome(), record->index); break;
    case TreeItemRecord::kResult: EditResult(item, *record->AsOutcome(), record->index); break;
  }
}

void MainWindow::EditCampaign() {
  CampaignDialog dialog(this, campaign);
  if (dialog.Run() != IDOK) return;
  dialog.StoreInto(campaign);
  Modified();
}

void MainWindow::EditSituation(const wxTreeItemId&, Situation& situation) {
  SituationDialog dialog(this, situation);
  if (dialog.Run() != IDOK) return;
  // Copies are taken before StoreInto overwrites the fields, or the comparison below would find no
  // change.
  CharString oldId = situation.id, oldTitle = situation.title;
  dialog.StoreInto(situation);
  // Result items in other branches also name this situation, so the whole tree is relabelled for
  // it, but only when the id or title differs.
  if (situation.id != oldId || situation.title != oldTitle) items->RelabelSituation(situation);
  Modified();
}

void MainWindow::EditChoice(const wxTreeItemId& item, const TreeItemRecord& record) {
  Choice& choice = *record.AsChoice();
  ChoiceDialog dialog(this, choice);
  if (dialog.Run() != IDOK) return;
  dialog.StoreInto(choice);
  // A new name does not alter the game, so the percentage of the last solve is used again.
  tree->SetItemText(item, Text(ChoiceLabel(record.side, record.index, record.probability, choice.name)));
  Modified();
}

void MainWindow::EditOutcome(const wxTreeItemId& item, Outcome& outcome, int column) {
  OutcomeDialog dialog(this, outcome);
  if (dialog.Run() != IDOK) return;
  std::int32_t oldPayoff = outcome.payoff;
  dialog.StoreInto(outcome);
  tree->SetItemText(item, Text(OutcomeLabel(outcome, column)));
  // The percentages come from solving the payoffs, so only a changed payoff calls for a new solve.
  // Other edits leave both choice groups as they are.
  if (outcome.payoff != oldPayoff) {
    if (BranchSituation* branch = items->BranchOf(&outcome))
      items->RefreshChoices(items->SituationItem(branch), *branch);
  }
  Modified();
}

void MainWindow::EditResult(const wxTreeItemId& item, Outcome& outcome, int result) {
  BranchDialog dialog(this, campaign, outcome.results[result]);
  if (dialog.Run() != IDOK) return;
  // With nothing selected in the dialog the result keeps its old target.
  if (Situation* target = dialog.Selected()) {
    outcome.results[result] = target;
    tree->SetItemText(item, Text(ResultLabel(outcome, result)));
  }
  Modified();
}

void MainWindow::OnDelete() {
  if (!IsCommandEnabled(kIdDataDelete)) return;
  wxTreeItemId item = tree->GetSelection();
  TreeItemRecord* record = items->Record(item);
  // Position and side are passed as copies, so they do not depend on the record once the items are
  // refreshed.
  if (record->kind == TreeItemRecord::kChoice) DeleteChoice(item, record->index, record->side);
  else DeleteSituation(item, record->AsSituation());
}

void MainWindow::DeleteSituation(const wxTreeItemId& item, Situation* situation) {
  // A result in another branch would be left pointing at a removed situation, so the deletion is
  // refused before the user is asked to confirm.
  if (campaign.IsResultOfOtherBranch(situation)) {
    MessageBoxX("Situation is a branch of another Situation and cannot be deleted", kEditCaption,
                MB_OK | MB_ICONWARNING);
    return;
  }
  if (MessageBoxX("OK to delete selected Situation?", kEditCaption, MB_OKCANCEL) != IDOK) return;
  // The item goes first, and its records with it, so none of them still points to the situation
  // when the model removes it.
  tree->Delete(item);
  campaign.RemoveSituation(situation);
  Repaint();
  Modified();
}

void MainWindow::DeleteChoice(const wxTreeItemId& item, int position, int side) {
  if (MessageBoxX("OK to delete selected Choice?", kEditCaption, MB_OKCANCEL) != IDOK) return;
  wxTreeItemId situationItem = SituationItemAbove(item);
  TreeItemRecord* owner = items->Record(situationItem);
  if (!owner || owner->kind != TreeItemRecord::kBranch) return;
  auto& branch = static_cast<BranchSituation&>(*owner->AsSituation());
  // Each side keeps at least one choice. This also keeps every group recognisable to
  // IsCommandEnabled, which looks at its first child.
  if (branch.ChoiceCount(side) == 1) {
    MessageBoxX("Cannot delete last choice for a given side", kEditCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  branch.RemoveChoice(side, position);
  // The model is now one choice shorter than the group, and the refresh drops the surplus item.
  items->RefreshChoices(situationItem, branch);
  items->RefreshOutcomes(situationItem, branch);
  Repaint();
  Modified();
}

void MainWindow::OnRaise() {
  if (!IsCommandEnabled(kIdDataRaise)) return;
  wxTreeItemId item = tree->GetSelection();
  TreeItemRecord* record = items->Record(item);
  if (record->kind == TreeItemRecord::kChoice) MoveChoice(item, record->index, record->side, false);
  else MoveSituation(item, record->AsSituation(), false);
}

void MainWindow::OnLower() {
  if (!IsCommandEnabled(kIdDataLower)) return;
  wxTreeItemId item = tree->GetSelection();
  TreeItemRecord* record = items->Record(item);
  if (record->kind == TreeItemRecord::kChoice) MoveChoice(item, record->index, record->side, true);
  else MoveSituation(item, record->AsSituation(), true);
}

// The tree control cannot move an item, so it is deleted and built again at its new place. With A,
// B, C, moving B down inserts it after C and gives A, C, B. Moving B up finds nothing before A, so
// B goes first.
void MainWindow::MoveSituation(const wxTreeItemId& item, Situation* situation, bool down) {
  wxTreeItemId neighbour = down ? tree->GetNextSibling(item) : tree->GetPrevSibling(item);
  if (!neighbour.IsOk()) return;
  // The model moves first; if it refuses, the tree stays untouched.
  if (!(down ? campaign.MoveSituationDown(situation) : campaign.MoveSituationUp(situation))) return;
  // The new item goes after the former next sibling, or after the item
  // before the former previous one (first when there is none).
  wxTreeItemId previous = down ? neighbour : tree->GetPrevSibling(neighbour);
  // The expanded state is lost with the item, so it is read before the deletion.
  bool expanded = tree->IsExpanded(item);
  tree->Delete(item);
  wxTreeItemId moved = items->InsertSituationItem(previous, situation);
  if (expanded) tree->Expand(moved);
  tree->SelectItem(moved);
  Modified();
}

void MainWindow::MoveChoice(const wxTreeItemId& item, int position, int side, bool down) {
  wxTreeItemId situationItem = SituationItemAbove(item);
  TreeItemRecord* owner = items->Record(situationItem);
  if (!owner || owner->kind != TreeItemRecord::kBranch) return;
  auto& branch = static_cast<BranchSituation&>(*owner->AsSituation());
  wxTreeItemId neighbour = down ? tree->GetNextSibling(item) : tree->GetPrevSibling(item);
  if (!neighbour.IsOk()) return;
  if (!(down ? branch.MoveChoiceDown(side, position) : branch.MoveChoiceUp(side, position))) return;
  // The items stay where they are and only their contents change: after lowering the first choice,
  // the first item shows the former second choice and the second item shows the moved one.
  items->RefreshChoices(situationItem, branch);
  items->RefreshOutcomes(situationItem, branch);
  // The neighbour now stands for the moved choice, so selecting it lets repeated Raise or Lower
  // commands carry the same choice along.
  tree->SelectItem(neighbour);
  Modified();
}

// Follows a result to the situation it leads to: the record gives the outcome and the result
// number, and the situation stored there is looked up among the root's children.
void MainWindow::OnGoto() {
  TreeItemRecord* record = SelectedRecord();
  if (!record || record->kind != TreeItemRecord::kResult) return;
  wxTreeItemId target = items->SituationItem(record->AsOutcome()->results[record->index]);
  if (!target.IsOk()) return;
  tree->SelectItem(target);
  tree->EnsureVisible(target);
}

void MainWindow::OnViewBranching() { branching->Show(campaign); }

void MainWindow::OnCheckExpectedValues() { CheckCampaign(campaign, true); }
