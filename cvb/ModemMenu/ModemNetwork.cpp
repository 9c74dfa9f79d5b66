// Network play on the frame: hosting and joining a session through the
// player's dialogs, the chat and Multi-Player windows kept current with the
// players, what the Multi-Player buttons do, and the session key dialogs.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "Ai/Control/Control.h"
#include "Base/Nations.h"
#include "Base/Title.h"
#include "Units/OrderOfBattle/Item.h"
#include "addons/SettingsStore.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/CommDialog.h"
#include "cvb/Dialogs/MultiDialog.h"
#include "cvb/Dialogs/PlayerTree.h"
#include "cvb/Dialogs/PlayModeDialogs.h"
#include "cvb/ModemMenu/ModemMenu.h"
#include "cvb/PeerSession/TcpPeerSession.h"
#include "view/Draw.h"

namespace {

constexpr char kDirectPlayErrorCaption[] = "Direct Play Error";
constexpr char kInitializeError[] = "Error initializing Direct Play";
constexpr char kHostError[] = "Error establishing system as host";
constexpr char kCallerError[] = "Error establishing system as caller";
constexpr char kSaveQuestion[] = "Do you want to save the current file?";
constexpr char kSaveQuestionCaption[] = "File Has Changed";

PlayerRoster RosterOf(const List<Player> (&players)[2]) {
  PlayerRoster roster;
  for (int side = 0; side < 2; ++side) {
    for (auto* node = players[side].first; node; node = node->next) {
      PlayerEntry entry{node->value.name.c_str(), node->value.flags, {}};
      for (auto* held = node->value.organisations.first; held; held = held->next)
        entry.organisations.push_back(held->value);
      roster[static_cast<size_t>(side)].push_back(std::move(entry));
    }
  }
  return roster;
}

void CollectItems(const List<Item*>& items, std::unordered_set<const Item*>& into) {
  for (auto* node = items.first; node; node = node->next) {
    into.insert(node->value);
    if (const auto* organisation = dynamic_cast<const CompoundItem*>(node->value)) CollectItems(organisation->children, into);
  }
}

// Whether every organisation the tree shows, from `from` down, is one of
// `current`: a battle read since the tree was filled made new ones. Only
// the items' addresses are compared, never what they point at.
bool ShowsOnly(const PlayerTree& tree, const wxTreeItemId& from, const std::unordered_set<const Item*>& current) {
  const Item* item = tree.ItemOf(from);
  if (item && current.count(item) == 0) return false;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree.GetFirstChild(from, cookie); child.IsOk(); child = tree.GetNextChild(from, cookie))
    if (!ShowsOnly(tree, child, current)) return false;
  return true;
}

}  // namespace

// --- Starting and ending a session ---

void ModemMenu::OnDirectPlayHost() {
  if (!RefuseModesCommand(kCmdDirectPlayHost)) ToggleNetworkMode(kPlayNetworkHost);
}

void ModemMenu::OnDirectPlayCaller() {
  if (!RefuseModesCommand(kCmdDirectPlayCaller)) ToggleNetworkMode(kPlayNetworkCaller);
}

// The commands of network play after their refusals; false for the others.
bool ModemMenu::OnNetworkCommand(int command) {
  switch (command) {
    case kCmdDirectPlayHost:
    case kCmdDirectPlayCaller:
      ToggleNetworkMode(command == kCmdDirectPlayHost ? kPlayNetworkHost : kPlayNetworkCaller);
      return true;
    case kCmdNewEncryptionKey: {
      KeyDialog dialog(this, -1);
      if (dialog.DoModal() == IDOK) core.SendSessionKey(dialog.Key());
      return true;
    }
    case kCmdCommDialog: ShowCommDialog(); return true;
    case kCmdMultiPlayerDialog: ShowMultiDialog(); return true;
    default: return false;
  }
}

void ModemMenu::ToggleNetworkMode(int mode) {
  if (playMode == mode) {
    LeaveNetworkGame();
    UpdateControlIndicator();
    RefreshPlayerWindows();
    return;
  }
  // Another special mode ends first (its log closed, its session left),
  // as the player agrees.
  if (playMode != kPlayNormal && !PrepareModeChange()) return;
  if (mode == kPlayNetworkCaller) {
    JoinSession();
  } else if (!HostSession() && waitingForKey) {
    // No session to give the key: the battle chosen at start-up opens in normal play.
    OnSessionKey();
  }
}

// Leaving asks about the battle as closing does. A caller's copy is never
// marked as changed and the network save is the host's: the caller is asked
// all the same and may keep the battle as an ordinary one, written once the
// session is left and before the reset.
bool ModemMenu::LeaveNetworkGame() {
  if (playMode != kPlayNetworkCaller) {
    if (!CanClose()) return false;
    EndSpecialMode();
    return true;
  }
  const int answer = GetUi().MessageBox(kSaveQuestion, kSaveQuestionCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  CloseSession();
  if (answer == IDYES) OnFileSaveAs();
  ResetViews();
  return true;
}

std::unique_ptr<DirectPlayLink> ModemMenu::NewSession() {
  SessionSettings settings = sessionSettings;
  // The player may move the host's port (two hosts on one computer, a firewall's rule).
  const std::optional<uint32_t> port = GetSettings().GetInt(kNetworkSection, kHostPortSetting);
  if (port && *port <= UINT16_MAX) settings.hostPort = static_cast<uint16_t>(*port);
  auto made = std::make_unique<TcpPeerSession>(kGameApplicationGuid, TitleName(), settings);
  // Events queued before the session is adopted wait for the first look
  // after it (BeginSession posts one).
  made->SetWakeup([this] { CallAfter(&ModemMenu::OnSessionEvents); });
  return made;
}

bool ModemMenu::HostSession() {
  PlayerDialog who(this, {"Host", true});
  if (who.DoModal() != IDOK) return false;
  const std::string name = who.Result().name;
  std::unique_ptr<DirectPlayLink> made = NewSession();
  if (!made->Initialize() || !made->CreateDeviceAddress() || !made->SetPlayerName(name))
    return SetupFailed(std::move(made), kInitializeError);
  if (!made->Host(TitleName())) return SetupFailed(std::move(made), kHostError);
  core.state.onHostSide = true;
  playMode = kPlayNetworkHost;
  localSide = 0;
  BeginSession(std::move(made), name);
  return true;
}

bool ModemMenu::JoinSession() {
  PlayerDialog who(this, {"Caller", false});
  if (who.DoModal() != IDOK) return false;
  IPAddressDialog where(this);
  if (where.DoModal() != IDOK) return false;
  const PlayerIdentity identity = who.Result();
  std::unique_ptr<DirectPlayLink> made = NewSession();
  if (!made->Initialize() || !made->CreateDeviceAddress() || !made->SetPlayerName(identity.name))
    return SetupFailed(std::move(made), kInitializeError);
  if (!made->EnumerateHosts(where.Address()) || !made->Connect()) return SetupFailed(std::move(made), kCallerError);
  core.state.onHostSide = identity.hostSide;
  playMode = kPlayNetworkCaller;
  // The host's side is side A until the host's 'd' tells the real side.
  localSide = identity.hostSide ? 0 : 1;
  BeginSession(std::move(made), identity.name);
  // The map stays empty until the host sends the battle: the player is told why.
  waitingForHostBattle = true;
  commDialog->AppendMessage(kWaitingForHost);
  UpdateStatusText();
  core.SendHello(identity.name);
  return true;
}

bool ModemMenu::SetupFailed(std::unique_ptr<DirectPlayLink> failed, const char* text) {
  failed->Close();
  failed->FreeQueues();
  failed.reset();
  GetUi().MessageBox(text, kDirectPlayErrorCaption, MB_OK);
  return false;
}

void ModemMenu::BeginSession(std::unique_ptr<DirectPlayLink> started, const std::string& name) {
  AdoptSession(std::move(started));
  EnsurePlayerWindows();
  core.StartSession(name);
  commDialog->SetPlayerName(name);
  ShowCommDialog();
  ResetViews();
  RefreshPlayerWindows();
  CallAfter(&ModemMenu::OnSessionEvents);
}

// --- The chat and Multi-Player windows ---

void ModemMenu::EnsurePlayerWindows() {
  if (!commDialog) {
    commDialog = new CommDialog(session ? session->PlayerName() : std::string(), [this](const std::string& line, bool sideOnly) {
      if (session) core.SendChat(sideOnly, line);
    });
    commDialog->Create(this);
  }
  if (!multiDialog) {
    MultiCallbacks callbacks;
    callbacks.treeSelection = [this](Item* organisation) { OnOrganisationChosen(organisation); };
    callbacks.assign = [this] { OnAssign(); };
    callbacks.deassign = [this] { OnDeassign(); };
    callbacks.promote = [this] { OnPromote(); };
    callbacks.switchSide = [this] { OnSwitchSide(); };
    treesGame = Game();
    multiDialog = new MultiDialog(treesGame, std::move(callbacks));
    multiDialog->Create(this);
  }
}

void ModemMenu::ShowCommDialog() {
  EnsurePlayerWindows();
  commDialog->ShowWindow(kShowNormal);
  commDialog->Raise();
}

void ModemMenu::ShowMultiDialog() {
  EnsurePlayerWindows();
  RefreshPlayerWindows();
  multiDialog->ShowWindow(kShowNormal);
  multiDialog->Raise();
}

void ModemMenu::ShowChatLine(const std::string& text) {
  EnsurePlayerWindows();
  commDialog->AppendMessage(text);
  if (Options().beep.Get() && beep) beep();
}

void ModemMenu::RefreshPlayerWindows() {
  if (!multiDialog) return;
  const PlayerRoster roster = RosterOf(players);
  // The trees are refilled from the battle first: a battle read since the
  // last look has made new organisations, and the old ones are gone.
  if (treesGame != Game()) {
    treesGame = Game();
    multiDialog->SetGame(treesGame, roster);
  }
  // Refilled only when needed: a refill closes the branches the player opened.
  const std::array<bool, 2> fog{Game()->HasFogOfWar(0), Game()->HasFogOfWar(1)};
  std::unordered_set<const Item*> current;
  CollectItems(Game()->orderOfBattle.items, current);
  bool treesCurrent = fog == treesFog && !battleReread;
  for (int side = 0; side < 2 && treesCurrent; ++side) {
    const PlayerTree* tree = multiDialog->Tree(side);
    treesCurrent = tree && ShowsOnly(*tree, tree->GetRootItem(), current);
  }
  if (!treesCurrent) multiDialog->RefreshTrees(fog[0], fog[1]);
  treesFog = fog;
  battleReread = false;
  // A player who left is taken out by his place, so a choice of another
  // player stays with that player.
  for (int side = 0; side < 2; ++side) {
    std::vector<uint32_t>& shown = shownPlayerIds[static_cast<size_t>(side)];
    for (size_t i = shown.size(); i-- > 0;) {
      if (core.state.FindPlayer(side, shown[i])) continue;
      multiDialog->RemovePlayer(side, i);
    }
    shown.clear();
    for (auto* node = players[side].first; node; node = node->next) shown.push_back(node->value.id);
  }
  multiDialog->SetPlayers(roster);
  multiDialog->SetHostState(session && playMode == kPlayNetworkHost);
  multiDialog->SetCommanderState(IsLocalSideCommander());
  if (MapView() && MapView()->highlightMode == kHighlightCommanded) HighlightCommandedUnits();
}

void ModemMenu::HighlightCommandedUnits() {
  List<Item*> own, others;
  if (session) {
    const uint32_t localId = core.LocalId();
    const OrderOfBattle& battle = Game()->orderOfBattle;
    for (auto* node = players[localSide].first; node; node = node->next) {
      List<Item*>& into = node->value.id == localId ? own : others;
      // Between a battle read and its new assignments the lists still name
      // the old battle's organisations: those are left out.
      for (auto* held = node->value.organisations.first; held; held = held->next)
        if (std::string(battle.PathOf(held->value).c_str()) != "0") into.Append(held->value);
    }
  }
  if (MapView()) MapView()->ShowCommandedUnits(own, others);
}

std::string ModemMenu::AskNewSessionKey() {
  KeyDialog dialog(this, -1);
  return dialog.DoModal() == IDOK ? dialog.Key() : std::string();
}

// --- The Multi-Player buttons ---

// The chosen player of the dialog; null when none is chosen.
Player* ModemMenu::ChosenPlayer(int* position, int* side) {
  if (!multiDialog) return nullptr;
  const MultiSelection& chosen = multiDialog->Selection();
  if (chosen.side != 0 && chosen.side != 1) return nullptr;
  auto* node = players[chosen.side].Get(chosen.index + 1);
  if (!node || chosen.index < 0) return nullptr;
  if (position) *position = chosen.index + 1;
  if (side) *side = chosen.side;
  return &node->value;
}

bool ModemMenu::IsLocalSideCommander() const {
  return session && core.state.IsFirstOfSide(localSide, session->LocalPlayerId());
}

void ModemMenu::OnAssign() {
  if (!IsLocalSideCommander()) return;
  const MultiSelection chosen = multiDialog->Selection();
  if (const char* refusal = MultiDialog::AssignRefusal(chosen, localSide)) return ShowStatusError(refusal);
  Player* player = ChosenPlayer(nullptr, nullptr);
  if (!player) return ShowStatusError(MultiDialog::kNothingChosen);
  const uint32_t id = player->id;
  Deassign(chosen.organisation);
  // Taking the organisation from its holder leaves the chosen player where he was.
  player = core.state.FindPlayer(chosen.side, id);
  if (!player) return;
  player->organisations.Append(chosen.organisation);
  RefreshPlayerWindows();
  core.SendAssignment(*player, chosen.side, 0);
}

void ModemMenu::OnDeassign() {
  if (!IsLocalSideCommander() || !multiDialog) return;
  Deassign(multiDialog->Selection().organisation);
}

void ModemMenu::Deassign(Item* organisation) {
  if (!organisation || NationSide(organisation->nation) != localSide) return;
  for (auto* node = players[localSide].first; node; node = node->next) {
    List<Item*>& held = node->value.organisations;
    auto* entry = held.first;
    while (entry && entry->value != organisation) entry = entry->next;
    if (!entry) continue;
    held.Remove(entry);
    RefreshPlayerWindows();
    core.SendAssignment(node->value, localSide, 0);
    return;
  }
}

void ModemMenu::OnPromote() {
  if (!session || playMode != kPlayNetworkHost) return;
  int position = 0, side = 0;
  if (!ChosenPlayer(&position, &side) || position == 1) return;
  core.PromoteToCommander(position, side);
  core.SendPromotion(position, side);
}

void ModemMenu::OnSwitchSide() {
  if (!session || playMode != kPlayNetworkHost) return;
  int side = 0;
  const Player* chosen = ChosenPlayer(nullptr, &side);
  if (!chosen || chosen->id == core.LocalId()) return;
  const uint32_t id = chosen->id;
  const std::string name = chosen->name.c_str();
  const int otherSide = 1 - side;
  // On the host AddPlayer moves the player and sends 'd' with his new side.
  core.AddPlayer(name, otherSide, id);
  RefreshPlayerWindows();
  core.SendSideSwitch(otherSide, id, name);
}

void ModemMenu::OnOrganisationChosen(Item* organisation) {
  if (MapView()) MapView()->HighlightOrganization(organisation, nullptr);
}
