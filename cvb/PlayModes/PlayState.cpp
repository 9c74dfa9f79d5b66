/*
 * Answers questions about the play mode, control of the side to move and ownership of units from
 * the fields of `PlayState`, and turns a Modes command number into a refusal text. Facts kept
 * elsewhere, such as the side to move, a running replay or a campaign battle, come in as
 * arguments, so the answers depend only on the state and those values. Player lists are indexed by
 * side 0 or 1, and their order matters because a reset gives everything to the first node.
 * Organisation lists hold pointers taken from the `Forces` passed in, so they are usable only
 * while those items live.
 */
#include "cvb/PlayModes/PlayState.h"

#include "Base/Nations.h"
#include "Units/Forces/Forces.h"
#include "Units/OrderOfBattle/Item.h"

bool PlayState::SendsFullState() const {
  return playMode == kPlayNetworkHost || playMode == kPlayByEmail || playMode == kPlayRecordBattle ||
         playMode == kPlayHotSeat;
}

// Either the option or the mark on the file is enough, but a campaign battle rules encryption out
// whatever they say.
bool PlayState::IsEncryptedPbem(bool encryptOption, bool campaignBattle) const {
  return playMode == kPlayByEmail && (encryptOption || pbemFileEncrypted) && !campaignBattle;
}

// No-save builds on encryption: with `noSaveOption` set but neither encryption flag, the answer is
// still false.
bool PlayState::IsNoSavePbem(bool encryptOption, bool noSaveOption, bool campaignBattle) const {
  return IsEncryptedPbem(encryptOption, campaignBattle) && (noSaveOption || pbemFileNoSave);
}

// The replay test comes first because it overrides every mode, including those that otherwise
// always have control. Normal play and recording fall to the default, where one player moves both
// sides.
bool PlayState::IsLocalControl(int sideToMove, bool replaying) const {
  if (replaying) return false;
  switch (playMode) {
    case kPlayNetworkHost:
    case kPlayNetworkCaller:
    case kPlayHotSeat: return localSide == sideToMove;
    case kPlayByEmail: return localSide == sideToMove && !pbemCompleted;
    default: return true;
  }
}

// The range check protects the array index; an empty list gives false.
bool PlayState::IsFirstOfSide(int side, uint32_t localId) const {
  if (side != 0 && side != 1) return false;
  const auto* first = players[side].first;
  return first && first->value.id == localId;
}

// The order sets the priority: a completed battle hides the replay and control texts, and a paused
// replay hides its speed. The speed is matched by exact `moveDelay`, so the default 300 shows
// Medium Speed while 100 would add nothing.
std::string PlayState::StatusSuffix(int sideToMove, bool replaying) const {
  if (pbemCompleted) return " (Completed)";
  if (!replaying) {
    if (IsSinglePlayer()) return "";
    return localSide == sideToMove ? " (Local Control)" : " (Remote Control)";
  }
  if (replayPaused) return " (Replay: Paused)";
  switch (moveDelay) {
    case 25: return " (Replay: Top Speed)";
    case 50: return " (Replay: Fast Speed)";
    case 300: return " (Replay: Medium Speed)";
    case 600: return " (Replay: Slow Speed)";
    default: return "";
  }
}

// The caller test stands before the no-save test, and that one before the replay test, so a
// no-save game asks its own question even during a replay.
CloseRule PlayState::CloseRuleFor(bool noSavePbem, bool replaying) const {
  if (playMode == kPlayNetworkCaller) return CloseRule::Always;
  if (noSavePbem) return CloseRule::AskNoSave;
  if (replaying) return CloseRule::Always;
  return CloseRule::AskFrame;
}

// The values are in the order askClose, endMode, resetViews. Recording thus ends its mode without
// asking about a close first.
ModeChangeSteps PlayState::ModeChangeStepsFor() const {
  switch (playMode) {
    case kPlayNormal: return {true, false, false};
    case kPlayNetworkHost:
    case kPlayNetworkCaller: return {true, true, false};
    case kPlayRecordBattle: return {false, true, false};
    case kPlayByEmail:
    case kPlayHotSeat: return {true, true, true};
    default: return {true, true, false};
  }
}

Item* PlayState::FindAssignedOrg(const Player& player, const Item* item) {
  Item* innermost = nullptr;
  for (auto* node = player.organisations.first; node; node = node->next) {
    Item* organisation = node->value;
    if (!organisation || !organisation->Contains(item)) continue;
    // A candidate replaces the current one only when it lies inside it, so list order does not
    // matter for nested organisations: with a corps and one of its divisions both assigned, a unit
    // of that division yields the division either way.
    if (!innermost || innermost->Contains(organisation)) innermost = organisation;
  }
  return innermost;
}

// The result is 64 bits wide so that -1 stays distinct from every 32-bit player id. Only the list
// of the item's own side is searched.
int64_t PlayState::FindOwner(const Item* item) const {
  if (!item) return -1;
  const int side = NationSide(item->nation);
  if (side != 0 && side != 1) return -1;
  int64_t owner = -1;
  const Item* held = nullptr;
  for (auto* node = players[side].first; node; node = node->next) {
    const Item* organisation = FindAssignedOrg(node->value, item);
    if (!organisation) continue;
    // The same narrowing as in `FindAssignedOrg`, now across players. When two players hold the
    // same organisation, the later one wins only if `Contains` is true for an item and itself.
    if (!held || held->Contains(organisation)) {
      held = organisation;
      owner = node->value.id;
    }
  }
  return owner;
}

// The pointer leads into the list node, so it must not be kept past that player's removal.
Player* PlayState::FindPlayer(int side, uint32_t id) {
  if (side != 0 && side != 1) return nullptr;
  for (auto* node = players[side].first; node; node = node->next) {
    if (node->value.id == id) return &node->value;
  }
  return nullptr;
}

int PlayState::SideOfPlayer(uint32_t id) const {
  for (int side = 0; side < 2; ++side) {
    for (auto* node = players[side].first; node; node = node->next) {
      if (node->value.id == id) return side;
    }
  }
  return -1;
}

void PlayState::RemovePlayer(uint32_t id) {
  for (auto& list : players) {
    for (auto* node = list.first; node;) {
      // The successor is read before `Remove` takes the node out; the loop then goes on, so
      // repeated entries of the id go too, on both sides.
      auto* next = node->next;
      if (node->value.id == id) list.Remove(node);
      node = next;
    }
  }
}

// Clearing first keeps a repeated call from listing an item twice. Lower units need no entry,
// since `FindAssignedOrg` finds them through `Contains`.
void PlayState::AssignAllOrganisations(Player& player, int side, const Forces& game) {
  player.organisations.Clear();
  for (auto* node = game.orderOfBattle.items.first; node; node = node->next) {
    Item* item = node->value;
    if (item && NationSide(item->nation) == side) player.organisations.Append(item);
  }
}

// `side` must be 0 or 1, as it indexes `players` directly.
void PlayState::ResetAssignments(int side, const Forces& game) {
  for (auto* node = players[side].first; node; node = node->next) {
    if (node == players[side].first)
      AssignAllOrganisations(node->value, side, game);
    else
      node->value.organisations.Clear();
  }
}

// Only the done bit is cleared; other flags survive.
void PlayState::ClearDoneMarks(int side) {
  if (side != 0 && side != 1) return;
  for (auto* node = players[side].first; node; node = node->next) node->value.flags &= ~Player::kDone;
}

namespace {

constexpr char kCampaignRefusal[] = "Special mode cannot be invoked during campaign battle";
constexpr char kReplayRefusal[] = "Special mode cannot be invoked during replay";

}  // namespace

// Checks run in order and the first that fails supplies the text, so a command refused for several
// reasons reports just one. An empty result means the command may run.
ModesRefusal RefuseModesCommand(int command, const PlayState& state, const ModesContext& context) {
  const int32_t mode = state.playMode;
  const bool special = mode != kPlayNormal;
  if (command >= 1001 && command <= 1005) {
    if (context.campaignBattle) return {kCampaignRefusal, ""};
    if (context.replaying) return {kReplayRefusal, ""};
    // Command 1005 passes in normal play and while already recording; in mode 3, for example, it
    // is refused with a caption, which makes it a message box.
    if (command == 1005 && special && mode != kPlayRecordBattle)
      return {"Must toggle special modes off before starting Record", "Modem State Error"};
    return {};
  }
  switch (command) {
    case 1006:
      if (mode != kPlayNetworkCaller) return {"Encryption keys are only used with modem callers", ""};
      return {};
    case 1007:
      if (mode == kPlayNormal) return {"Resync only applies when using modem", ""};
      if (state.localSide != context.sideToMove) return {"Resync can only be performed under local control", ""};
      return {};
    case 1008:
      if (special) return {"Restart cannot be used when special mode is on", ""};
      if (!context.replaying) return {"No replay file is currently open", ""};
      return {};
    case 1009:
      if (mode != kPlayByEmail && !context.campaignBattle)
        return {"Termination bid may only be placed during PBEM or Campaign Game", ""};
      return {};
    case 1010:
      if (mode != kPlayByEmail) return {"Bids may only be responded to during PBEM", ""};
      if (!context.hasOpponentBid) return {"There is no bid from your opponent to respond to", ""};
      return {};
    case 1011:
      if (!context.hasSession) return {"Comm dialog only available when modem is being used", ""};
      return {};
    case 1012:
      if (!context.hasSession) return {"Timer can only be established under network play", ""};
      if (mode != kPlayNetworkHost) return {"Only the modem host can establish timer", ""};
      return {};
    case 1013:
      if (!context.hasSession) return {"Multi-Player dialog only available under network play", ""};
      return {};
    // Numbers without a case, 1014 among them, are not refused.
    default: return {};
  }
}
