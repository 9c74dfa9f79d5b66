#pragma once
// One side's organisations in the multi-player dialog, each with the mark
// of the player who holds it: the 1-based position, in its side's list, of
// the first player whose assignments include it. Focusing the tree counts as
// choosing its selected item, so its parent hears of a selection change.

#include "cvb/Dialogs/OrgTree.h"
#include "cvb/Dialogs/PlayerList.h"

class PlayerTree : public OrgTree {
 public:
  static constexpr char kCaption[] = "Available Organizations";
  // The picture of an organisation nobody holds: the blank first cell, so
  // that every name stands in line.
  static constexpr int kNoPlayer = 0;

  // The battle and both sides' players are read, never owned.
  PlayerTree(Forces* game, const PlayerRoster& players);

  // Another battle to show from the next rebuild on.
  void SetGame(Forces* replacement) { game = replacement; }
  int GetImageIndex(const Item* item) const override;
  // Every shown organisation's mark anew, after the assignments changed.
  void RefreshMarks();

  // The 1-based position of the first player of the item's side holding
  // it; kNoPlayer when none does.
  static int HolderPosition(const Item* item, const PlayerRoster& players);

 private:
  void OnSetFocus(wxFocusEvent& event);

  const PlayerRoster& players;
};
