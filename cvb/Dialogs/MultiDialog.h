#pragma once
// The modeless "Multi-Player Dialog" of a network game: each side's players
// (the Commander first, in bold; done players in red) and each side's
// organisations marked with the position of the player who holds them. The
// local side's Commander assigns organisations to players (Assign,
// Deassign); the host promotes a player to Commander or moves him to the
// other side (Promote, Switch). The dialog only shows and chooses: what the
// buttons do is the Modes layer's, through the callbacks.
//
// The object may live before and after its window: the Modes layer keeps it
// up to date from the start of a session, and its window shows what it holds
// when made.

#include <functional>
#include <string>

#include "cvb/Dialogs/PlayerList.h"
#include "cvb/Dialogs/PlayerTree.h"
#include "xmfc/CSmartDialogNonModal.h"

class Forces;

// What the player has chosen in the dialog.
struct MultiSelection {
  int index = -1;  // the chosen list entry; -1 none
  int side = -1;   // the side of its list (0 or 1); -1 none
  Item* organisation = nullptr;  // the chosen tree item's organisation
};

struct MultiCallbacks {
  // Another organisation was chosen (null: none); the map highlights it.
  std::function<void(Item* organisation)> treeSelection;
  std::function<void()> assign, deassign, promote, switchSide;
};

class MultiDialog : public CSmartDialogNonModal {
 public:
  static constexpr int kSideAList = 101, kSideBList = 102, kSideATree = 103, kSideBTree = 104;
  static constexpr int kAssignButton = 105, kDeassignButton = 106, kPromoteButton = 107, kSwitchButton = 108;
  static constexpr int kSideAPlayersLabel = 1109, kSideAAssignmentsLabel = 109;
  static constexpr int kSideBPlayersLabel = 1110, kSideBAssignmentsLabel = 110;

  static constexpr char kNothingChosen[] = "No selections have been made for assignment";
  static constexpr char kOtherSide[] = "Cannot make assignments for other side";
  static constexpr char kAcrossSides[] = "Cannot make assignments across sides";

  // The battle is read, never owned.
  MultiDialog(Forces* game, MultiCallbacks callbacks);
  // The chosen organisation is let go: the tree-selection callback runs once
  // with none. A frame going away clears the callbacks first.
  ~MultiDialog() override;

  // The window "MultiDialog" on the parent, at three quarters of it, hidden.
  bool Create(wxWindow* parent);
  bool OnInitDialog() override;
  void SetCallbacks(MultiCallbacks replacement) { callbacks = std::move(replacement); }

  // --- What the Modes layer keeps up to date ---
  // A player joined a side: appended to its list and selected there, and
  // his organisations marked with his position.
  void AddPlayer(int side, const PlayerEntry& player);
  // A player left: the marks of the players after him move up.
  void RemovePlayer(int side, size_t index);
  // Both lists and all marks anew.
  void SetPlayers(const PlayerRoster& players);
  // The done marks anew (the players' flag words), nothing else.
  void SetDoneMarks(const PlayerRoster& players);
  // The trees refilled; a side under fog of war shows no organisations.
  void RefreshTrees(bool fogSideA, bool fogSideB);
  // Another battle in place of the old (a resynchronisation): trees refilled
  // on it and the players anew, since their organisations are the new
  // battle's.
  void SetGame(Forces* replacement, const PlayerRoster& players);
  // The host's buttons (Promote, Switch) and the Commander's (Assign, Deassign).
  void SetHostState(bool enabled);
  void SetCommanderState(bool enabled);

  const MultiSelection& Selection() const { return selection; }
  const PlayerRoster& Players() const { return players; }
  PlayerList* List(int side) const { return side == 0 || side == 1 ? lists[side] : nullptr; }
  PlayerTree* Tree(int side) const { return side == 0 || side == 1 ? trees[side] : nullptr; }

  // Why Assign cannot go ahead for the local side's Commander; null when
  // it can.
  static const char* AssignRefusal(const MultiSelection& chosen, int localSide);

 private:
  void AttachControls();
  void OnPlayerChosen(int side, int index);
  void OnTreeSelection(wxTreeEvent& event);
  void ChooseOrganisation(Item* organisation);
  void ApplyButtonStates();
  void FillTrees();
  void RefreshMarks();
  static void Call(const std::function<void()>& callback);

  Forces* game;
  MultiCallbacks callbacks;
  PlayerRoster players;
  MultiSelection selection;
  bool fog[2] = {false, false};
  bool hostState = false;
  bool commanderState = false;
  // Set while the trees refill: their selection events are not the player's.
  bool refilling = false;
  PlayerList* lists[2] = {nullptr, nullptr};
  PlayerTree* trees[2] = {nullptr, nullptr};
};
