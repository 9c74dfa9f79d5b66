/*
 * Turns the shared player roster into picture numbers for the tree: HolderPosition searches the
 * assignments, GetImageIndex hands its answer to the tree, and RefreshMarks applies it to the
 * items already shown, so the roster must outlive the tree.
 */
#include "cvb/Dialogs/PlayerTree.h"

#include <algorithm>

#include "Base/Nations.h"
#include "Units/OrderOfBattle/Item.h"

PlayerTree::PlayerTree(Forces* game, const PlayerRoster& players) : OrgTree(kCaption, game), players(players) {
  CreateLookup();
  Bind(wxEVT_SET_FOCUS, &PlayerTree::OnSetFocus, this);
}

int PlayerTree::HolderPosition(const Item* item, const PlayerRoster& players) {
  const int side = item ? NationSide(item->nation) : -1;
  if (side != 0 && side != 1) return kNoPlayer;
  const std::vector<PlayerEntry>& list = players[static_cast<size_t>(side)];
  // The list position becomes the answer plus one, as 0 is taken by kNoPlayer: an item held by the
  // players at index 1 and index 2 answers 2.
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& held = list[i].organisations;
    if (std::find(held.begin(), held.end(), item) != held.end()) return static_cast<int>(i) + 1;
  }
  return kNoPlayer;
}

int PlayerTree::GetImageIndex(const Item* item) const { return HolderPosition(item, players); }

void PlayerTree::RefreshMarks() {
  if (!lookup) return;
  const int imageCount = images ? images->GetImageCount() : 0;
  for (const auto& [item, treeItem] : *lookup) {
    if (!treeItem.IsOk()) continue;
    // A position past the last picture becomes -1, no picture: with 9 pictures (0 to 8) the ninth
    // player's 9 is out of range.
    const int image = GetImageIndex(item) < imageCount ? GetImageIndex(item) : -1;
    // A chosen item shows its selected picture: both change together.
    SetItemImage(treeItem, image, wxTreeItemIcon_Normal);
    SetItemImage(treeItem, image, wxTreeItemIcon_Selected);
  }
}

void PlayerTree::OnSetFocus(wxFocusEvent& event) {
  event.Skip();
  wxTreeEvent changed(wxEVT_TREE_SEL_CHANGED, this, GetSelection());
  ProcessWindowEvent(changed);
}
