/*
 * Shows the players and organisations of both sides, keeps one selection across them, and hands
 * button clicks to callbacks. The roster, fog, button states and selection live in the object, so
 * the setters work without a window; OnInitDialog then builds the lists and trees and shows what
 * has been stored. Later setters change the stored state first and the controls after it. Tree
 * events that the dialog causes itself are held back by refilling, so they do not pass for the
 * player's choice.
 */
#include "cvb/Dialogs/MultiDialog.h"

#include "Base/Nations.h"
#include "Units/OrderOfBattle/Item.h"
#include "addons/Paths.h"
#include "cvb/Dialogs/PlayModeTemplates.h"
#include "view/ArtLayoutUnits.h"

namespace {

constexpr XCColour kWhite = 0xFFFFFF;

}  // namespace

MultiDialog::MultiDialog(Forces* game, MultiCallbacks callbacks)
    : CSmartDialogNonModal(0.75f, 0.75f, 0), game(game), callbacks(std::move(callbacks)) {
  RegisterPlayModeTemplates();
  // Pairs each button with a member of the callbacks rather than with a function, so the lookup
  // happens at the click and SetCallbacks needs no new binding.
  const std::pair<int, std::function<void()> MultiCallbacks::*> buttons[] = {
      {kAssignButton, &MultiCallbacks::assign},
      {kDeassignButton, &MultiCallbacks::deassign},
      {kPromoteButton, &MultiCallbacks::promote},
      {kSwitchButton, &MultiCallbacks::switchSide}};
  for (const auto& [id, member] : buttons)
    Bind(wxEVT_BUTTON, [this, member = member](wxCommandEvent&) { Call(this->callbacks.*member); }, WxIdOf(id));
  Bind(wxEVT_TREE_SEL_CHANGED, &MultiDialog::OnTreeSelection, this);
}

MultiDialog::~MultiDialog() {
  // Cleared before the callback, so that Selection() already reports no organisation while it
  // runs.
  selection.organisation = nullptr;
  if (callbacks.treeSelection) callbacks.treeSelection(nullptr);
}

bool MultiDialog::Create(wxWindow* parent) {
  if (!CSmartDialogNonModal::Create(kMultiDialogTemplate, parent)) return false;
  SetName("MultiDialog");
  return true;
}

bool MultiDialog::OnInitDialog() {
  CSmartDialogNonModal::OnInitDialog();
  // The players' own controls are made once. Elsewhere a null list or tree means there is no
  // window yet.
  if (!lists[0]) AttachControls();
  const int labels[2][2] = {{kSideAPlayersLabel, kSideAAssignmentsLabel}, {kSideBPlayersLabel, kSideBAssignmentsLabel}};
  for (int side = 0; side < 2; ++side) {
    const std::string name = SideName(side).c_str();
    if (wxWindow* label = GetDlgItem(labels[side][0])) label->SetLabel(wxString::FromUTF8(name + " Players"));
    if (wxWindow* label = GetDlgItem(labels[side][1])) label->SetLabel(wxString::FromUTF8(name + " Assignments"));
  }
  FillTrees();
  ApplyButtonStates();
  // Passes the dialog its own roster, to show players who were added before the window existed.
  SetPlayers(players);
  PlaceAtThreeQuarters(this, GetParent());
  return true;
}

// The template's plain list boxes and trees make way for the players' own,
// in the same places.
void MultiDialog::AttachControls() {
  for (int side = 0; side < 2; ++side) {
    // These places are used when the template has no such control.
    wxRect listRect(10, 30, 265, 116), treeRect(10, 176, 265, 290);
    if (wxWindow* placeholder = GetDlgItem(kSideAList + side)) {
      // The rectangle has to be read before the placeholder is destroyed; the new control then
      // takes over both its place and its id.
      listRect = placeholder->GetRect();
      placeholder->Destroy();
    }
    if (wxWindow* placeholder = GetDlgItem(kSideATree + side)) {
      treeRect = placeholder->GetRect();
      placeholder->Destroy();
    }
    lists[side] = new PlayerList(side);
    lists[side]->Create(this, WxIdOf(kSideAList + side), listRect.GetPosition(), listRect.GetSize());
    lists[side]->Bind(wxEVT_LISTBOX, [this, side](wxCommandEvent& event) { OnPlayerChosen(side, event.GetSelection()); });
    trees[side] = new PlayerTree(game, players);
    // Tree 103 shows side A only, tree 104 side B only.
    trees[side]->hiddenSides[1 - side] = true;
    // Selection events sent while the tree is being made are ignored by OnTreeSelection.
    refilling = true;
    trees[side]->Create(this, WxIdOf(kSideATree + side), treeRect.GetPosition(), treeRect.GetSize());
    trees[side]->SetImages(kPlayersBitmap, kPlayerMarkWidth, kWhite);
    refilling = false;
  }
}

void MultiDialog::OnPlayerChosen(int side, int index) {
  selection.index = index;
  // Index and side are cleared together, so a side of -1 goes with an index of -1. Both lists
  // share this one selection: a choice in one replaces that in the other.
  selection.side = index < 0 ? -1 : side;
}

void MultiDialog::OnTreeSelection(wxTreeEvent& event) {
  if (refilling) return;
  auto* tree = dynamic_cast<PlayerTree*>(event.GetEventObject());
  if (!tree) return;
  ChooseOrganisation(tree->ItemOf(event.GetItem()));
}

void MultiDialog::ChooseOrganisation(Item* organisation) {
  // Choosing the same organisation again does not run the callback a second time.
  if (organisation == selection.organisation) return;
  selection.organisation = organisation;
  if (callbacks.treeSelection) callbacks.treeSelection(organisation);
}

void MultiDialog::Call(const std::function<void()>& callback) {
  // A callback that was left empty makes its button do nothing.
  if (callback) callback();
}

void MultiDialog::AddPlayer(int side, const PlayerEntry& player) {
  if (side != 0 && side != 1) return;
  // The roster grows even without a window; SetPlayers fills the lists from it later.
  players[static_cast<size_t>(side)].push_back(player);
  if (lists[side]) lists[side]->AddEntry(player.name, player.flags);
  RefreshMarks();
}

void MultiDialog::RemovePlayer(int side, size_t index) {
  if ((side != 0 && side != 1) || index >= players[static_cast<size_t>(side)].size()) return;
  auto& list = players[static_cast<size_t>(side)];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  if (lists[side]) lists[side]->RemoveEntry(index);
  // The choice stays with its player, or goes with him.
  if (selection.side == side) {
    // With entry 2 chosen, removing entry 2 clears the choice, removing entry 0 turns it into 1,
    // and removing entry 3 leaves it alone.
    if (selection.index == static_cast<int>(index)) selection.index = -1, selection.side = -1;
    else if (selection.index > static_cast<int>(index)) --selection.index;
  }
  RefreshMarks();
}

void MultiDialog::SetPlayers(const PlayerRoster& replacement) {
  // Callers in this class pass players itself, in which case there is nothing to copy.
  if (&replacement != &players) players = replacement;
  // An index past the end of the new roster is dropped: entry 3 goes when just three players are
  // left. A smaller index is kept, even if another player now stands there.
  if (selection.side >= 0 && selection.index >= static_cast<int>(players[static_cast<size_t>(selection.side)].size()))
    selection.index = -1, selection.side = -1;
  for (int side = 0; side < 2; ++side) {
    if (!lists[side]) continue;
    lists[side]->SetEntries(players[static_cast<size_t>(side)]);
    lists[side]->SetSelection(selection.side == side ? selection.index : wxNOT_FOUND);
  }
  RefreshMarks();
}

void MultiDialog::SetDoneMarks(const PlayerRoster& current) {
  for (int side = 0; side < 2; ++side) {
    auto& list = players[static_cast<size_t>(side)];
    const auto& flags = current[static_cast<size_t>(side)];
    // Flags are matched by position, so both rosters must be in the same order; if one is longer,
    // its extra entries are skipped.
    for (size_t i = 0; i < list.size() && i < flags.size(); ++i) {
      list[i].flags = flags[i].flags;
      if (lists[side]) lists[side]->SetFlags(i, list[i].flags);
    }
  }
}

void MultiDialog::RefreshTrees(bool fogSideA, bool fogSideB) {
  fog[0] = fogSideA;
  fog[1] = fogSideB;
  FillTrees();
}

void MultiDialog::SetGame(Forces* replacement, const PlayerRoster& current) {
  game = replacement;
  // The trees get the new battle before FillTrees rebuilds them from it.
  for (PlayerTree* tree : trees)
    if (tree) tree->SetGame(replacement);
  // The old battle's organisations are gone with it.
  ChooseOrganisation(nullptr);
  players = current;
  FillTrees();
  SetPlayers(players);
}

void MultiDialog::FillTrees() {
  for (int side = 0; side < 2; ++side) {
    PlayerTree* tree = trees[side];
    if (!tree) continue;
    // The tree's other side was hidden in AttachControls, so under fog neither side is shown.
    tree->hiddenSides[side] = fog[side];
    // Rebuilding can change the tree's selection, and without this mark the dialog would take that
    // for a choice by the player.
    refilling = true;
    tree->Rebuild();
    refilling = false;
    // The chosen organisation stays chosen where it is still shown.
    const wxTreeItemId chosen = tree->FindItem(selection.organisation);
    // Selected again without running the callback, as the choice itself has not changed. If fog
    // hides the organisation, the selection still keeps it, and a later refill can show it again.
    if (chosen.IsOk()) {
      refilling = true;
      tree->SelectItem(chosen);
      refilling = false;
    }
  }
}

void MultiDialog::RefreshMarks() {
  for (PlayerTree* tree : trees)
    if (tree) tree->RefreshMarks();
}

void MultiDialog::SetHostState(bool enabled) {
  // Stored as well as applied, so a state set before the window exists takes effect in
  // OnInitDialog.
  hostState = enabled;
  ApplyButtonStates();
}

void MultiDialog::SetCommanderState(bool enabled) {
  commanderState = enabled;
  ApplyButtonStates();
}

void MultiDialog::ApplyButtonStates() {
  if (!lists[0]) return;  // no window yet
  const std::pair<int, bool> states[] = {{kAssignButton, commanderState},
                                         {kDeassignButton, commanderState},
                                         {kPromoteButton, hostState},
                                         {kSwitchButton, hostState}};
  for (const auto& [id, enabled] : states)
    if (wxWindow* button = GetDlgItem(id)) button->Enable(enabled);
}

const char* MultiDialog::AssignRefusal(const MultiSelection& chosen, int localSide) {
  // The first check that fails gives the message. This one must lead, because the last check reads
  // the organisation's nation.
  if (chosen.index < 0 || chosen.side < 0 || !chosen.organisation) return kNothingChosen;
  // For a local side of 0, a player chosen from list 1 is refused here, whatever organisation is
  // chosen.
  if (chosen.side != localSide) return kOtherSide;
  if (NationSide(chosen.organisation->nation) != chosen.side) return kAcrossSides;
  return nullptr;
}
