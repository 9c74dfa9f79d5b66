#include "cvb/PlayModes/PlayCore.h"

#include <sstream>
#include <utility>

#include "Ai/Control/Control.h"
#include "Base/HexGeometry.h"
#include "Base/Nations.h"
#include "addons/Logging.h"

namespace {

constexpr char kMultiPlayerCaption[] = "Multi-Player Message";
constexpr uint32_t kMeleeDirections[] = {DirectionSet::Up,   DirectionSet::UpRight,  DirectionSet::DownRight,
                                         DirectionSet::Down, DirectionSet::DownLeft, DirectionSet::UpLeft};

std::string WithName(const char* format, const std::string& name) {
  std::string text = format;
  text.replace(text.find("%s"), 2, name);
  return text;
}

}  // namespace

PlayCore::PlayCore(PlayBattle& battle, PlayView& view) : battle(battle), view(view) {}

// --- Questions ---

bool PlayCore::IsLocalControl() {
  Control& game = Game();
  const bool local = state.IsLocalControl(game.side, replaying);
  game.localControl = local ? 1 : 0;
  return local;
}

bool PlayCore::IsLocalCommander() {
  if (!IsLocalControl()) return false;
  if (link) return state.IsFirstOfSide(state.localSide, link->LocalId());
  // A network mode has its session; until it is linked, a side without
  // players has no Commander here.
  return !state.IsNetworkMode() || !state.players[state.localSide].IsEmpty();
}

bool PlayCore::IsHexVisible(HexCoor hex) {
  Control& game = Game();
  const int mover = game.side;
  if (mover != 0 && mover != 1) return true;
  if (!game.HasFogOfWar(mover)) return true;
  const int other = OtherSide(mover);
  return game.IsHexOfSide(hex.column, hex.row, other) ||
         game.spotting[static_cast<std::size_t>(other)].At(hex.column, hex.row) != 0;
}

bool PlayCore::ShouldScrollTo(HexCoor hex) {
  return state.scrollToEnemyAction && IsHexVisible(hex) && (Game().side != state.localSide || replaying);
}

bool PlayCore::OwnsUnits(const int* positions, int count, int column, int row) {
  if (!link) return true;
  const Forces::Stack& stack = Game().UnitsAt(column, row);
  for (int i = 0; i < count; ++i) {
    const auto* node = positions[i] >= 1 ? stack.Get(positions[i]) : nullptr;
    if (!node || state.FindOwner(node->value.Organisation()) != static_cast<int64_t>(link->LocalId())) return false;
  }
  return true;
}

bool PlayCore::OwnsAnyUnitInHex(int column, int row) {
  if (!link) return true;
  for (auto* node = Game().UnitsAt(column, row).first; node; node = node->next) {
    if (state.FindOwner(node->value.Organisation()) == static_cast<int64_t>(link->LocalId())) return true;
  }
  return false;
}

void PlayCore::SetLocalSide(int side) {
  if (side == state.localSide) return;
  state.localSide = side;
  if (!link) return;
  SwapPlayerLists();
  SendSideSwap();
}

void PlayCore::Modified() { view.SetModified(); }

// --- Transport ---

void PlayCore::SendCommand(const std::string& text) {
  if (state.IsNetworkMode())
    SendCommandTo(text, 0);
  else
    WriteCommandToLog(text);
}

void PlayCore::SendCommandTo(const std::string& text, uint32_t player) {
  if (link) link->Send(text, player);
}

void PlayCore::WriteCommandToLog(const std::string& text) {
  if (actionLog) *actionLog << text << "|\n";
}

// --- Senders ---

void PlayCore::SendBattleState() {
  Control& game = Game();
  if (state.playMode != kPlayNormal && state.playMode != kPlayRecordBattle) game.ClearSelectedScriptOrders();
  if (state.IsNetworkMode()) {
    // Every receiver reads the side as the host's: a caller of the other
    // side gives the other side, or everybody's sides would flip.
    Send(BattleCommand(state.onHostSide ? state.localSide : OtherSide(state.localSide), game));
  } else if (actionLog) {
    // The battle goes into the log as it is written: letter, side, line
    // break, battle text, then the command's end.
    *actionLog << 's' << state.localSide << '\n';
    game.WriteBattle(*actionLog);
    *actionLog << "|\n";
  }
}

void PlayCore::SendBattleStateTo(uint32_t player) {
  SendCommandTo(FormatCommand(BattleCommand(state.localSide, Game())), player);
}

void PlayCore::SendHexState(HexCoor hex) {
  if (Sending()) Send(HexStateCommand('g', Game(), hex));
}

void PlayCore::SendHexUpdate(HexCoor hex) {
  if (Sending()) Send(HexStateCommand('h', Game(), hex));
}

void PlayCore::SendStackChange(HexCoor hex) {
  if (Sending()) Send(HexStateCommand('o', Game(), hex));
}

void PlayCore::SendMove(HexCoor from, HexCoor to) {
  if (Sending()) Send(MoveCommand(Game(), from, to));
}

void PlayCore::SendHexList(const List<HexCoor>& hexes) {
  if (!Sending()) return;
  for (auto* node = hexes.first; node; node = node->next) Send(HexStateCommand('h', Game(), node->value));
  Send(CasualtiesCommand(Game()));
}

void PlayCore::SendFire(int position, HexCoor firingHex, HexCoor targetHex) {
  if (!Sending()) return;
  Control& game = Game();
  const auto* firing = position >= 1 ? game.UnitsAt(firingHex.column, firingHex.row).Get(position) : nullptr;
  if (firing) Send(FireCommand(game, firing->value, firingHex, game.targetUnitShown, targetHex));
  Send(HexStateCommand('g', game, firingHex));
  Send(HexStateCommand('g', game, targetHex));
  SendCasualtiesAndValues();
}

void PlayCore::SendMelee(HexCoor hex) {
  if (!Sending()) return;
  Control& game = Game();
  Send(HexCommand('a', hex));
  for (uint32_t direction : kMeleeDirections) {
    HexCoor neighbour;
    if (NeighbourHex(DirectionSet(direction), hex.column, hex.row, neighbour, game.columns, game.rows))
      Send(HexStateCommand('g', game, neighbour));
  }
  Send(HexStateCommand('g', game, hex));
  SendCasualtiesAndValues();
}

void PlayCore::SendReport(const std::string& text, HexCoor hex) {
  if (Sending()) Send(ReportCommand('B', hex, text));
}

void PlayCore::SendObjectiveValue(HexCoor hex) {
  if (!Sending()) return;
  Control& game = Game();
  const int32_t value = std::as_const(game).objectives.At(hex.column, hex.row).ValueForTurn(game.turn);
  if (value < 0) Send(ObjectiveValueCommand(hex, value));
}

void PlayCore::SendCasualtiesAndValues() {
  if (!Sending()) return;
  Send(CasualtiesCommand(Game()));
  Send(ValuesCommand(Game()));
}

void PlayCore::SendPlacements(const List<Placement>& placements) {
  if (!Sending()) return;
  for (auto* node = placements.first; node; node = node->next)
    Send(PlacementCommand(node->value.position, node->value.hex));
}

void PlayCore::SendArrivalPlaced(int group, HexCoor hex) {
  if (!Sending()) return;
  Send(NumberCommand('r', group));
  Send(HexStateCommand('h', Game(), hex));
  Send(ValuesCommand(Game()));
}

void PlayCore::SendReleases(const List<int32_t>& positions) {
  if (!Sending()) return;
  for (auto* node = positions.first; node; node = node->next) Send(NumberCommand('w', node->value));
}

void PlayCore::SendWithdrawals(const List<int32_t>& positions) {
  if (!Sending()) return;
  for (auto* node = positions.first; node; node = node->next) Send(NumberCommand('D', node->value));
}

void PlayCore::SendWeather() {
  if (Sending()) Send(NumberCommand('C', Game().weather));
}

void PlayCore::SendPhaseReport(const std::string& text) {
  if (Sending() && state.playMode != kPlayByEmail) Send(PhaseReportCommand(state.localSide, text));
}

void PlayCore::SendPhaseAdvance() {
  if (Sending() && !replaying) Send(PlainCommand('p'));
}

void PlayCore::SendChat(bool sideOnly, const std::string& text) {
  Send(ChatCommand(sideOnly, state.onHostSide, text));
}

void PlayCore::SendSessionKey(const std::string& key) {
  // The giver never receives his own 'k': he keeps the key himself, so his
  // network saves stay scrambled should he become the host.
  state.sessionKey = key.c_str();
  Send(KeyCommand(key));
}

void PlayCore::SendPlayerDone() {
  if (!link) return;
  Player* local = state.FindPlayer(state.localSide, link->LocalId());
  if (!local) return;
  local->flags |= Player::kDone;
  view.PlayersChanged();
  Send(PlayerDoneCommand(local->id));
}

void PlayCore::SendHello(const std::string& name) {
  if (link) SendCommandTo(FormatCommand(PlayerCommand('e', state.localSide, link->LocalId(), name)), link->HostId());
}

void PlayCore::SendAddPlayer(const Player& player, int side, uint32_t to) {
  SendCommandTo(FormatCommand(PlayerCommand('d', side, player.id, player.name.c_str())), to);
}

void PlayCore::SendAssignment(const Player& player, int side, uint32_t to) {
  std::vector<std::string> paths;
  const Control& game = Game();
  for (auto* node = player.organisations.first; node; node = node->next)
    paths.emplace_back(game.orderOfBattle.PathOf(node->value).c_str());
  SendCommandTo(FormatCommand(AssignmentCommand(side, player.id, paths)), to);
}

void PlayCore::SendPromotion(int position, int side) { Send(PromotionCommand(position, side)); }

void PlayCore::SendSideSwitch(int side, uint32_t id, const std::string& name) {
  Send(PlayerCommand('u', side, id, name));
}

void PlayCore::SendSideSwap() { Send(PlainCommand('q')); }
void PlayCore::SendTimer(int minutes) { Send(NumberCommand('A', minutes)); }
void PlayCore::SendTimerWarning() { Send(PlainCommand('z')); }

// --- Receiving ---

DispatchResult PlayCore::Drop(const PlayCommand& command, DispatchResult::Outcome outcome, const std::string& why) {
  LOG_MESSAGE(LogDestination::EngineLog, false, LogKind::Warning, 0, "PlayCommand '%c' dropped: %s",
              command.letter ? command.letter : '?', why.c_str());
  DispatchResult result;
  result.outcome = outcome;
  result.why = why;
  return result;
}

DispatchResult PlayCore::Dispatch(const std::string& text, const CommandSource& source) {
  PlayCommand command;
  std::string why;
  // An empty network message has no letter and a foreign letter means
  // nothing here: both are passed over.
  if (text.empty() || !IsCommandLetter(text[0])) {
    command.letter = text.empty() ? 0 : text[0];
    return Drop(command, DispatchResult::Dropped, text.empty() ? "empty command" : "unknown letter");
  }
  const bool parsed = ParseCommand(text, Game(), command, why);
  // Letters whose receiver can fail stop a replay when they cannot be
  // applied; the others are passed over.
  static const std::string kFailingLetters = "sxofabDghilrvw";
  const auto failed = kFailingLetters.find(command.letter) != std::string::npos ? DispatchResult::Failed
                                                                               : DispatchResult::Dropped;
  if (!parsed) return Drop(command, failed, why);
  if (!MaySend(command, source, state, Game().side)) {
    std::ostringstream reason;
    reason << "player " << source.sender << " may not send it";
    return Drop(command, DispatchResult::Dropped, reason.str());
  }
  if (!ApplyCommand(command, why)) return Drop(command, failed, why);
  if (command.letter == 's' && !view.BattleReplaced()) {
    DispatchResult result;
    result.outcome = DispatchResult::Failed;
    result.why = "battle not taken up";
    return result;
  }
  return Paced(command, state.lastReportOnMap);
}

DispatchResult PlayCore::Paced(const PlayCommand& command, bool reportOnMap) {
  DispatchResult result;
  switch (command.letter) {
    case 'x':
    case 'o': result.delay = state.moveDelay; break;
    case 'f':
      if (reportOnMap) state.pendingDelay = state.fireDelay;
      break;
    case 'a':
      if (reportOnMap) state.pendingDelay = state.meleeDelay;
      break;
    case 'B':
      if (state.lastReportOnMap) {
        result.delay = state.pendingDelay;
        state.pendingDelay = 0;
      }
      break;
    default: break;
  }
  return result;
}

bool PlayCore::ApplyCommand(const PlayCommand& c, std::string& why) {
  Control& game = Game();
  switch (c.letter) {
    case 's': return ApplyBattle(c, why);
    case 'g':
    case 'h':
    case 'o': return ApplyHexState(c);
    case 'x': return ApplyMove(c);
    case 'f': return ApplyFire(c);
    case 'a': return ApplyMelee(c);
    case 'b': return ApplyObjectiveValue(c);
    case 'l':
    case 'v': {
      std::istringstream in(c.body);
      const bool read = c.letter == 'l' ? game.ReadCasualtyList(in) : game.ReadNationValues(in);
      if (!read) {
        why = "bad body";
        return false;
      }
      Modified();
      return true;
    }
    case 'i':
    case 'r':
    case 'w':
    case 'D': return ApplyListEntry(c, why);
    case 'C': game.weather = c.number; return true;
    case 'B': state.lastReportOnMap = ApplyReport(c); return true;
    case 'm': ShowReportText(c.text); return true;
    case 'n':
      if (c.side == state.localSide) view.ShowCommandReport(c.text, c.side);
      return true;
    case 'c': ApplyChat(c); return true;
    case 'k':
      state.sessionKey = c.text.c_str();
      view.SessionKeyArrived();
      return true;
    case 'p': view.RemotePhaseAdvance(); return true;
    case 'q': SwapSides(); return true;
    case 'A':
      state.timerMinutes = c.number;
      view.ControlChanged();
      view.ShowMessage(c.number == 0 ? std::string("Timer has been canceled")
                                     : "Timer has been set to " + std::to_string(c.number) + " minutes",
                       "Timer Message");
      return true;
    case 'z': view.TimerWarning(); return true;
    default: return ApplyPlayerCommand(c, why);
  }
}

bool PlayCore::ApplyBattle(const PlayCommand& c, std::string& why) {
  std::istringstream in(c.body);
  std::unique_ptr<Control> fresh = Control::ReadBattleFresh(in, false);
  if (!fresh) {
    why = "battle does not read";
    return false;
  }
  // The side is the host's: a computer on the other side plays the other.
  // A network player already given his side keeps it, whoever sent the battle.
  const bool placed = state.IsNetworkMode() && link && state.FindPlayer(state.localSide, LocalId());
  const int side = placed ? state.localSide : state.onHostSide ? c.side : OtherSide(c.side);
  if (side != state.localSide) {
    state.localSide = side;
    SwapPlayerLists();
  }
  battle.ReplaceGame(std::move(fresh), c.body);
  Control& game = Game();
  const bool fog = game.HasFogOfWar(state.localSide);
  if (replaying) {
    game.SetManual(0);
    game.SetManual(1);
  }
  if (state.IsNetworkMode()) {
    // The fog flags came as the sender holds them, seen from his side: every
    // receiver hides the other side from its own player instead.
    ShowOwnSideOnly(game, game.HasFogOfWar(0) || game.HasFogOfWar(1));
  } else if (!state.onHostSide) {
    game.SetFogOfWar(state.localSide, false);
    const bool noFog = state.replayNoFog && state.playMode == kPlayNormal;
    game.SetFogOfWar(OtherSide(state.localSide), noFog ? false : fog);
    state.replayNoFog = false;
  }
  view.ControlChanged();
  return true;
}

bool PlayCore::ApplyHexState(const PlayCommand& c) {
  Control& game = Game();
  std::istringstream in(c.body);
  if (!game.ReadHexState(in, c.hex.column, c.hex.row, c.letter == 'h')) return false;
  if (c.letter == 'o') {
    game.SpotHex(c.hex.column, c.hex.row);
    if (ShouldScrollTo(c.hex))
      view.JumpToHex(c.hex);
    else if (IsHexVisible(c.hex))
      view.RedrawHex(c.hex);
  } else if (c.letter == 'h' || IsHexVisible(c.hex)) {
    view.RedrawHex(c.hex);
  }
  Modified();
  return true;
}

bool PlayCore::ApplyMove(const PlayCommand& c) {
  Control& game = Game();
  // Both states have been read whole already; store them together.
  std::istringstream origin(c.body), destination(c.body2);
  if (!game.ReadHexState(origin, c.hex.column, c.hex.row, false) ||
      !game.ReadHexState(destination, c.hex2.column, c.hex2.row, false))
    return false;
  game.SpotHex(c.hex2.column, c.hex2.row);
  if (ShouldScrollTo(c.hex2)) {
    if (IsHexVisible(c.hex)) view.RedrawHex(c.hex);
    view.JumpToHex(c.hex2);
  } else if (ShouldScrollTo(c.hex)) {
    view.JumpToHex(c.hex);
  } else {
    if (IsHexVisible(c.hex)) view.RedrawHex(c.hex);
    if (IsHexVisible(c.hex2)) view.RedrawHex(c.hex2);
  }
  const int32_t value = std::as_const(game).objectives.At(c.hex2.column, c.hex2.row).ValueForTurn(game.turn);
  if (value > 0 && view.IsObjectiveDisplayOn()) view.RedrawHex(c.hex2);
  Modified();
  return true;
}

bool PlayCore::ApplyFire(const PlayCommand& c) {
  Control& game = Game();
  game.SpotHex(c.hex.column, c.hex.row);
  game.firingUnitShown = c.unit;
  game.firingHex = c.hex;
  game.targetUnitShown = c.unit2;
  game.targetHex = c.hex2;
  view.ShowFire(c.unit, c.hex, c.hex2, ShouldScrollTo(c.hex2));
  game.firingHex = {-1, -1};
  game.targetHex = {-1, -1};
  view.EndFire(c.hex, c.hex2);
  return true;
}

bool PlayCore::ApplyMelee(const PlayCommand& c) {
  Control& game = Game();
  if (ShouldScrollTo(c.hex)) view.JumpToHex(c.hex);
  if (!game.IsHexMarkedFiredOn(c.hex.column, c.hex.row)) view.PlayMeleeEffects(c.hex);
  const int watcher = OtherSide(game.side);
  if (watcher == 0 || watcher == 1) game.spotting[static_cast<std::size_t>(watcher)].At(c.hex.column, c.hex.row) = 1;
  Modified();
  return true;
}

bool PlayCore::ApplyObjectiveValue(const PlayCommand& c) {
  Control& game = Game();
  Objective objective = std::as_const(game).objectives.At(c.hex.column, c.hex.row);
  objective.sideValues[0] = c.number;
  objective.sideValues[1] = c.number;
  game.objectives.At(c.hex.column, c.hex.row) = objective;
  const int ownerSide = objective.owner >= 0 ? NationSide(objective.owner) : -1;
  const HexCoor cursor = view.CursorHex();
  if (ownerSide >= 0 && !game.HasFogOfWar(ownerSide) && cursor.column == c.hex.column && cursor.row == c.hex.row)
    view.RefreshHexInfo(c.hex);
  Modified();
  return true;
}

bool PlayCore::ApplyListEntry(const PlayCommand& c, std::string& why) {
  Control& game = Game();
  // Positions count from 1, 0 names the last entry; a negative one names none.
  const int index = c.number;
  switch (c.letter) {
    case 'i':
      if (auto* entry = index >= 0 ? game.reinforcements.Get(index) : nullptr)
        game.ArriveScheduled(entry, c.hex.column, c.hex.row);
      break;
    case 'r': {
      auto& groups = game.GetReinforcementList(-1);
      auto* group = index >= 0 ? groups.Get(index) : nullptr;
      if (!group) {
        why = "no arrived group at the position";
        return false;
      }
      groups.Remove(group);
      break;
    }
    case 'w':
      if (index >= 0) game.releases.Remove(game.releases.Get(index));
      break;
    case 'D':
      if (index >= 0) game.withdrawals.Remove(game.withdrawals.Get(index));
      break;
    default: break;
  }
  Modified();
  return true;
}

bool PlayCore::ApplyReport(const PlayCommand& c) {
  if (c.text.find('\n') == std::string::npos) {
    view.ShowMapMessage(c.hex, c.text);
    return true;
  }
  ShowReportText(c.text);
  return false;
}

void PlayCore::ShowReportText(const std::string& text) {
  switch (state.playMode) {
    case kPlayNormal:
    case kPlayByEmail:
    case kPlayHotSeat:
      if (state.reportsOn && !view.ShowReport(text, ReportShow::Modal)) {
        state.reportsOn = false;
        view.ReportsStopped();
      }
      break;
    case kPlayNetworkHost:
    case kPlayNetworkCaller: view.ShowReport(text, ReportShow::Modeless); break;
    default: break;
  }
}

void PlayCore::ApplyChat(const PlayCommand& c) {
  if (!state.IsNetworkMode()) return;
  if (c.sideOnly && state.onHostSide != c.hostSide) return;
  view.ShowChat(c.text);
}

bool PlayCore::ApplyPlayerCommand(const PlayCommand& c, std::string& why) {
  switch (c.letter) {
    case 'j':
      SetPlayerDone(c.id, 0);
      SetPlayerDone(c.id, 1);
      return true;
    case 'e': {
      // Only the host takes hellos; the caller numbered the host's side 0.
      if (state.playMode != kPlayNetworkHost) {
        why = "hello to a caller";
        return false;
      }
      const int side = state.localSide == 1 ? OtherSide(c.side) : c.side;
      AddPlayer(c.text, side, c.id);
      return true;
    }
    case 'd':
      if (c.id == LocalId() && c.side != state.localSide) {
        // A joiner learns his real side: the fog follows him there.
        state.localSide = c.side;
        ShowOwnSideOnly(Game(), Game().HasFogOfWar(0) || Game().HasFogOfWar(1));
      }
      AddPlayer(c.text, c.side, c.id);
      return true;
    case 't': {
      const Control& game = Game();
      List<Item*> organisations;
      for (const std::string& path : c.paths) organisations.Append(game.orderOfBattle.FindByPath(path.c_str()));
      SetPlayerOrganisations(c.id, c.side, organisations);
      return true;
    }
    case 'y':
      if (c.number < 1 || c.number > state.players[c.side].Count()) {
        why = "no player at the position";
        return false;
      }
      PromoteToCommander(c.number, c.side);
      return true;
    case 'u': ApplySideSwitch(c); return true;
    default: why = "unknown letter"; return false;
  }
}

void PlayCore::ShowOwnSideOnly(Control& game, bool fogOn) {
  game.SetFogOfWar(state.localSide, false);
  game.SetFogOfWar(OtherSide(state.localSide), fogOn);
}

void PlayCore::ApplySideSwitch(const PlayCommand& c) {
  if (c.id == LocalId()) {
    Control& game = Game();
    state.onHostSide = !state.onHostSide;
    state.localSide = c.side;
    // The fog flags change places: the new side's flag, read before it is
    // cleared, now hides the side left.
    // The 'd' before this one may have moved the fog already: the battle has
    // fog when either side is hidden.
    ShowOwnSideOnly(game, game.HasFogOfWar(0) || game.HasFogOfWar(1));
    view.LocalSideSwitched();
    view.ShowMessage("You have been switched to the other side", kMultiPlayerCaption);
  } else {
    view.PlayersChanged();
    view.ShowMessage(WithName("Player '%s' has changed sides", c.text), kMultiPlayerCaption);
  }
  view.ControlChanged();
}

// --- Players ---

void PlayCore::StartSession(const std::string& localName) {
  state.players[0].Clear();
  state.players[1].Clear();
  state.scrollToEnemyAction = true;
  view.PlayersChanged();
  view.ControlChanged();
  if (state.playMode == kPlayNetworkHost && link) AddPlayer(localName, state.localSide, link->LocalId());
}

void PlayCore::AddPlayer(const std::string& name, int side, uint32_t id) {
  if (side != 0 && side != 1) return;
  state.RemovePlayer(id);
  Player player;
  player.id = id;
  player.name = name.c_str();
  List<Player>& list = state.players[side];
  if (list.IsEmpty()) PlayState::AssignAllOrganisations(player, side, Game());
  list.Append(player);
  view.PlayersChanged();
  if (state.playMode == kPlayNetworkHost) {
    SendAddPlayer(player, side, 0);
  } else if (!state.onHostSide && id == LocalId() && list.Count() == 1) {
    view.ShowMessage("You are the Commander for your side", kMultiPlayerCaption);
    view.ControlChanged();
    SendSessionKey(view.AskSessionKey());
  }
  if (side != state.localSide && list.Count() > 1) state.scrollToEnemyAction = false;
}

void PlayCore::PromoteToCommander(int position, int side) {
  List<Player>& list = state.players[side];
  auto* promoted = list.Get(position);
  if (!promoted || promoted == list.first) return;
  const uint32_t formerId = list.first->value.id;
  const uint32_t promotedId = promoted->value.id;
  Player moved = promoted->value;
  list.Remove(promoted);
  list.InsertBefore(moved, list.first);
  view.PlayersChanged();
  if (state.playMode == kPlayNetworkHost) return;
  if (formerId == LocalId()) view.ShowMessage("You have been demoted from Commander of your side", kMultiPlayerCaption);
  if (promotedId == LocalId()) view.ShowMessage("You have been promoted to Commander of your side", kMultiPlayerCaption);
  view.ControlChanged();
}

void PlayCore::SwapPlayerLists() {
  std::swap(state.players[0], state.players[1]);
  view.PlayersChanged();
}

void PlayCore::SwapSides() {
  SwapPlayerLists();
  state.localSide = OtherSide(state.localSide);
  view.ControlChanged();
}

void PlayCore::SetPlayerOrganisations(uint32_t id, int side, const List<Item*>& organisations) {
  bool changed = false;
  for (auto* node = state.players[side].first; node; node = node->next) {
    if (node->value.id != id) continue;
    node->value.organisations = organisations;
    changed = true;
  }
  if (!changed) return;
  view.PlayersChanged();
  if (id != LocalId()) return;
  view.ShowPlayers();
  view.ShowMessage("Your org assignments have been changed", kMultiPlayerCaption);
}

void PlayCore::SetPlayerDone(uint32_t id, int side) {
  if (Player* player = state.FindPlayer(side, id)) {
    player->flags |= Player::kDone;
    view.PlayersChanged();
  }
}

void PlayCore::ResetAssignments() {
  state.ResetAssignments(0, Game());
  state.ResetAssignments(1, Game());
  view.PlayersChanged();
}

void PlayCore::OnPlayerJoined(const std::string& name, uint32_t id) {
  if (name.empty()) return;
  view.ShowStatus(WithName("Player '%s' has joined the game", name));
  if (state.playMode != kPlayNetworkHost) return;
  if (!state.waitingForKey) SendBattleStateTo(id);
  for (int side = 0; side < 2; ++side) {
    for (auto* node = state.players[side].first; node; node = node->next) {
      SendAddPlayer(node->value, side, id);
      SendAssignment(node->value, side, id);
    }
  }
  // The joiner keeps the session's key too: he may host it one day.
  if (state.sessionKey.Length() != 0)
    SendCommandTo(FormatCommand(KeyCommand(state.sessionKey.c_str())), id);
  // A player who joins after the turn timer was set keeps to it as well.
  if (state.timerMinutes != 0) SendCommandTo(FormatCommand(NumberCommand('A', state.timerMinutes)), id);
}

void PlayCore::OnPlayerLeft(const std::string& name, uint32_t id) {
  if (name.empty()) return;
  const bool wasCommander = state.IsFirstOfSide(state.localSide, LocalId());
  state.RemovePlayer(id);
  view.PlayersChanged();
  view.ShowMessage(WithName("Player '%s' has left the game", name), kMultiPlayerCaption);
  if (!wasCommander && state.IsFirstOfSide(state.localSide, LocalId())) {
    view.ShowMessage("You are the Commander for your side", kMultiPlayerCaption);
    view.ControlChanged();
  }
}

void PlayCore::OnHostMigrated() {
  if (!link || !link->IsHost()) return;
  view.ShowMessage("You are now the host computer", kMultiPlayerCaption);
  state.playMode = kPlayNetworkHost;
  view.ControlChanged();
}
