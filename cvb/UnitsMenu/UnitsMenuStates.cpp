// The Command menu's state commands: stack order, facing, formation,
// skirmishers, charging, and the siege and engineering work. Most follow one
// pattern around a game-object command, kept below as one table: which
// refusal a remote-controlled player sees, which command runs, and which of
// the steps after a success follow (modified flag, panel, overlay, repaint,
// sending, threat box, reaction fire). Extended line, breastworks, ladders,
// mining and column of march ask the player something first and have flows
// of their own.

#include <string>

#include "Ai/Control/Control.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/FlankDialog.h"
#include "cvb/Dialogs/MiningDialog.h"
#include "cvb/UnitsMenu/CommandScope.h"
#include "cvb/UnitsMenu/UnitsMenu.h"
#include "view/Draw.h"
#include "view/HexInfo.h"

namespace {

// The steps that follow a successful command, run in this order.
enum Step : unsigned {
  kModified = 1u << 0,         // M: the document is modified
  kRepaintPanel = 1u << 1,     // P: the panel is repainted
  kReselect = 1u << 2,         // R: the rows are selected again in the panel
  kPanelTop = 1u << 3,         // the panel selects its first row
  kPanelBottom = 1u << 4,      // the panel selects its last row
  kSelectNewCount = 1u << 5,   // the units are selected again, as many as are left
  kOverlay45 = 1u << 6,        // O45: reachable hexes or fire range follow
  kOverlay4 = 1u << 7,         // O4: reachable hexes follow
  kDrawHex = 1u << 8,          // D: the hex is repainted
  kSendStack = 1u << 9,        // S: the stack change is sent
  kSendHexState = 1u << 10,    // the hex's whole state is sent
  kThreat = 1u << 11,          // T: the threat text in a box
  // Runs after the reaction-fire check as well, which the other steps all come before.
  kModifiedLast = 1u << 12,    // M, after everything else
};

// When a success draws the reaction-fire check.
enum class TripFireRule { Never, Always, FacingChange, UnlessAllLeaders, SkirmishersRecalled };

using GameCommand = CharString (*)(Control&, UnitSelection&, std::string& threat);
// A refusal some commands give before any other test; "" when there is none.
using Precheck = const char* (*)(const UnitsMenu&);

constexpr char kRemoteMove[] = "Cannot move units while under Remote Control";
constexpr char kRemoteFormation[] = "Cannot change formation while under Remote Control";
constexpr char kRemoteRepair[] = "Cannot change repairing while under Remote Control";
constexpr uint32_t kRuleNoFireAgainstSkirmishers = 0x10000;

// The scenario's ban is tested before the weather, so a player facing both reads the scenario's
// reason. The texts are literals, so the returned pointer stays valid.
const char* ArcherStakesRefusal(const UnitsMenu& layer) {
  const Control& game = *layer.Game();
  if (!layer.AreArcherStakesAllowed())
    return "The PDT doesn't currently allow the use of archer stakes in this Scenario";
  if (game.parameters->WeatherHasFlag(WeatherRecord::kNoArcherStakes, game.weather))
    return "Current weather does not permit the use of archer stakes";
  return "";
}

}  // namespace

// One table row: how a command is refused, run and followed up. RunStateCommand uses the refusals
// and run; RunStateSteps uses steps and tripFire. The type stands outside the unnamed namespace
// because UnitsMenu's own methods take it as a parameter.
struct StateCommand {
  int id;
  const char* remoteControlText;
  // Returns the text that Refused judges. Commands that take no threat argument leave that string
  // empty.
  GameCommand run;
  unsigned steps;
  TripFireRule tripFire;
  Precheck precheck = nullptr;
};

namespace {

// Ids must be unique, since the search stops at the first match. Reading a row: 301 marks the
// document modified, selects panel row 0, refreshes a reachable-hexes or fire-range overlay and
// sends the hex state, with no reaction fire. Rows 312 and 318 run the same game command and
// differ only in the overlay step. The turns mark the document modified last, after their
// reaction-fire check.
const StateCommand kStateCommands[] = {
    {301, "Cannot change units while under Remote Control",
     [](Control& g, UnitSelection& s, std::string&) { return g.CommandToTopOfStack(s); },
     kModified | kPanelTop | kOverlay45 | kSendHexState, TripFireRule::Never},
    {302, "Cannot change units while under Remote Control",
     [](Control& g, UnitSelection& s, std::string&) { return g.CommandToBottomOfStack(s); },
     kModified | kPanelBottom | kOverlay4 | kSendHexState, TripFireRule::Never},
    {303, kRemoteMove, [](Control& g, UnitSelection& s, std::string&) { return g.CommandTurnClockwise(s); },
     kRepaintPanel | kOverlay45 | kDrawHex | kSendStack | kModifiedLast, TripFireRule::FacingChange},
    {304, kRemoteMove, [](Control& g, UnitSelection& s, std::string&) { return g.CommandTurnCounterclockwise(s); },
     kRepaintPanel | kOverlay45 | kDrawHex | kSendStack | kModifiedLast, TripFireRule::FacingChange},
    {305, kRemoteMove, [](Control& g, UnitSelection& s, std::string&) { return g.CommandAboutFace(s); },
     kReselect | kOverlay45 | kDrawHex | kSendStack | kModifiedLast, TripFireRule::FacingChange},
    {306, kRemoteFormation,
     [](Control& g, UnitSelection& s, std::string& t) { return g.CommandChangeFormation(s, t); },
     kModified | kRepaintPanel | kOverlay45 | kDrawHex | kSendStack | kThreat, TripFireRule::UnlessAllLeaders},
    {307, "Cannot change skirmish while under Remote Control",
     [](Control& g, UnitSelection& s, std::string&) { return g.CommandChangeSkirmish(s); },
     kModified | kSelectNewCount | kSendStack, TripFireRule::SkirmishersRecalled},
    {308, "Cannot change block while under Remote Control",
     [](Control& g, UnitSelection& s, std::string& t) { return g.CommandChangeBlock(s, t); },
     kModified | kRepaintPanel | kOverlay45 | kDrawHex | kSendStack | kThreat, TripFireRule::Always},
    {310, "Cannot change to charging under Remove Control",
     [](Control& g, UnitSelection& s, std::string& t) { return g.CommandChangeToCharging(s, t); },
     kModified | kRepaintPanel | kOverlay4 | kDrawHex | kSendStack | kThreat, TripFireRule::Always},
    {312, kRemoteRepair, [](Control& g, UnitSelection& s, std::string&) { return g.CommandRepair(s); },
     kModified | kRepaintPanel | kOverlay45 | kDrawHex | kSendStack, TripFireRule::Always},
    {318, kRemoteRepair, [](Control& g, UnitSelection& s, std::string&) { return g.CommandRepair(s); },
     kModified | kRepaintPanel | kDrawHex | kSendStack, TripFireRule::Always},
    {319, "Cannot deploy or remove archer stakes under Remote Control",
     [](Control& g, UnitSelection& s, std::string&) { return g.CommandUseArcherStakes(s); },
     kModified | kRepaintPanel | kOverlay45 | kDrawHex | kSendStack, TripFireRule::Always, ArcherStakesRefusal},
    {320, "Cannot change open order while under Remote Control",
     [](Control& g, UnitSelection& s, std::string& t) { return g.CommandChangeOpenOrder(s, t); },
     kModified | kRepaintPanel | kOverlay45 | kDrawHex | kSendStack | kThreat, TripFireRule::Always},
    {1607, kRemoteMove, [](Control& g, UnitSelection& s, std::string&) { return g.ChangePositionHome(s); },
     kDrawHex | kSendStack | kModifiedLast, TripFireRule::Never},
    {1608, kRemoteMove, [](Control& g, UnitSelection& s, std::string&) { return g.ChangePositionEnd(s); },
     kDrawHex | kSendStack | kModifiedLast, TripFireRule::Never},
};

const StateCommand* FindStateCommand(int id) {
  for (const StateCommand& command : kStateCommands)
    if (command.id == id) return &command;
  return nullptr;
}

// The direction keys 1601 to 1606 in command order.
constexpr uint32_t kStepDirections[] = {DirectionSet::DownLeft, DirectionSet::Down, DirectionSet::DownRight,
                                        DirectionSet::UpLeft, DirectionSet::Up, DirectionSet::UpRight};

}  // namespace

// True means the id belongs to this menu, even when the command was then refused or cancelled;
// false tells the caller that the id was not handled.
bool UnitsMenu::RunUnitCommand(int id) {
  if (const StateCommand* command = FindStateCommand(id)) {
    RunStateCommand(*command);
    return true;
  }
  // The range test keeps the index within the six directions: 1601 gives index 0, DownLeft, and
  // 1606 gives index 5, UpRight.
  if (id >= 1601 && id <= 1606) {
    OnStepInDirection(DirectionSet(kStepDirections[id - 1601]));
    return true;
  }
  switch (id) {
    case 309: OnExtendedLine(); return true;
    case 311: OnBreastworksOrLadders(false); return true;
    case 313: OnRemoveFromMap(); return true;
    case 314: OnArtilleryDialog(); return true;
    case 315: OnUndoLastMovement(); return true;
    case 316: OnBreastworksOrLadders(true); return true;
    case 317: OnMining(); return true;
    case 321: OnColumnOfMarch(); return true;
    case 1614: OnSelectUnits(); return true;
    default: return false;
  }
}

// Tests run in a fixed order: local control, the row's precheck, the selection, then the game's
// own refusal. A failure at any of them returns before RunStateSteps, so no flag is set and
// nothing is sent from there.
void UnitsMenu::RunStateCommand(const StateCommand& command) {
  if (!IsLocalControl()) {
    ShowStatusError(command.remoteControlText);
    return;
  }
  if (command.precheck && Refused(std::string(command.precheck(*this)))) return;
  UnitSelection selection;
  if (!BeginUnitCommand(command.remoteControlText, selection)) return;
  const HexCoor hex(selection.column, selection.row);
  // Opened before the game changes and closed when this method returns, so the command and its
  // follow-up steps fall inside the scope.
  CommandScope scope(*this, {hex});
  // Whether skirmishers are being recalled is known only before the change.
  const bool skirmishersOnly = Game()->AreSelectedSkirmishers(selection);
  std::string threat;
  if (Refused(command.run(*Game(), selection, threat))) return;
  RunStateSteps(command, selection, skirmishersOnly, threat);
}

// Carries out the follow-up of a command that has already succeeded. The sends come before the
// threat box and the reaction-fire check, so the change itself goes out ahead of either.
void UnitsMenu::RunStateSteps(const StateCommand& command, UnitSelection& selection, bool skirmishersOnly,
                              const std::string& threat) {
  Control& game = *Game();
  const HexCoor hex(selection.column, selection.row);
  const unsigned steps = command.steps;
  if (steps & kModified) MarkModified();
  if (steps & kRepaintPanel) Panel()->Repaint();
  {
    // The panel hands a new selection to the overlays; here only the
    // overlays the command names follow it.
    const bool held = holdOverlays;
    // The old value is saved rather than assumed false. ReselectAtPanel saves and restores the
    // same flag inside this block and must hand back true, so that the steps after it stay held.
    holdOverlays = true;
    if (steps & kReselect) ReselectAtPanel(selection);
    if (steps & (kPanelTop | kPanelBottom)) {
      Panel()->DeselectAll();
      Panel()->SelectUnit((steps & kPanelTop) ? 0 : game.UnitsAt(hex.column, hex.row).Count() - 1);
    }
    // Takes positions and count from the selection as the command left it, not as the player first
    // made it.
    if (steps & kSelectNewCount) SelectUnits(hex.column, hex.row, selection.Positions(), selection.Count());
    holdOverlays = held;
  }
  if (steps & (kOverlay45 | kOverlay4)) RefreshOverlay((steps & kOverlay45) != 0);
  if (steps & kDrawHex) RepaintHex(hex.column, hex.row);
  if (steps & kSendStack) SendStackChangeOf(hex);
  if (steps & kSendHexState) SendHexStateOf(hex);
  if (steps & kThreat) ShowThreat(threat);
  bool tripFire = false;
  switch (command.tripFire) {
    case TripFireRule::Never: break;
    case TripFireRule::Always: tripFire = true; break;
    case TripFireRule::FacingChange: tripFire = FacingChangeDrawsFire(selection); break;
    case TripFireRule::UnlessAllLeaders: tripFire = !game.AreSelectedLeaders(selection); break;
    case TripFireRule::SkirmishersRecalled: tripFire = skirmishersOnly; break;
  }
  // The target is the hex that changed; {-1, -1} is off the map and names no particular firing
  // hex.
  if (tripFire) TripFireAt({-1, -1}, hex, true);
  if (steps & kModifiedLast) MarkModified();
}

// Selection positions count from 1 and panel rows from 0, so positions 1 and 3 become rows 0 and
// 2. The shift is made on a copy, leaving the selection fit for later use. Overlays are held while
// the panel reselects; callers that want one refreshed do so themselves.
void UnitsMenu::ReselectAtPanel(const UnitSelection& selection) {
  std::vector<int> rows(selection.positions.begin(), selection.positions.end());
  for (int& row : rows) --row;
  const bool held = holdOverlays;
  holdOverlays = true;
  Panel()->SelectHex(selection.column, selection.row, rows.data(), static_cast<int>(rows.size()));
  holdOverlays = held;
}

// Goes through UpdateSelection only when the overlay on show depends on the units: reachable hexes
// in either case, fire range only when fireRangeToo is set. Other overlays are left alone.
void UnitsMenu::RefreshOverlay(bool fireRangeToo) {
  const int overlay = MapOverlay();
  if (overlay == Draw::kOverlayReachableHexes || (fireRangeToo && overlay == Draw::kOverlayFireRange))
    UpdateSelection();
}

void UnitsMenu::ShowThreat(const std::string& threat) {
  if (!threat.empty()) GetUi().MessageBox(threat, "Threat Effect", MB_OK);
}

// Decides in order. A selection that fails the skirmisher test draws fire; leaders that pass it do
// not. For the rest, the optional rule spares a weak screen: with MaxStacking 1000 the bound is
// 1000 / 8 = 125, so strength 125 draws no fire and 126 does. The division drops any remainder,
// and without the rule strength does not matter.
bool UnitsMenu::FacingChangeDrawsFire(const UnitSelection& selection) {
  Control& game = *Game();
  if (!game.AreSelectedSkirmishers(selection)) return true;
  if (game.AreSelectedLeaders(selection)) return false;
  const int limit = game.parameters->Value(IntParameter::MaxStacking);
  const bool weakScreen = (game.optionalRules & kRuleNoFireAgainstSkirmishers) &&
                          game.SelectionStrength(selection) <= limit / 8;
  return !weakScreen;
}

// Works in two stages: CommandChangeExtendedLine may refuse the request, then
// CommandApplyExtendedLine carries it out with the flank hex. The dialog sits between them, so its
// answer is known before the scope opens. The checks for control, an empty selection and ownership
// are made here rather than through BeginUnitCommand.
void UnitsMenu::OnExtendedLine() {
  constexpr char kRemote[] = "Cannot change extended line while under Remote Control";
  if (!IsLocalControl()) {
    ShowStatusError(kRemote);
    return;
  }
  ClearLastEvent();
  UnitSelection selection = ReadSelection();
  if (selection.positions.empty()) {
    ShowStatusError("No units have been selected to change extended line");
    return;
  }
  if (!OwnsSelection(selection)) {
    ShowStatusError("Units are not under your command");
    return;
  }
  Control& game = *Game();
  const HexCoor hex(selection.column, selection.row);
  if (Refused(game.CommandChangeExtendedLine(selection))) return;
  // Stays {-1, -1} when the units are already in extended line; no dialog opens then, and the
  // flank steps further down are skipped because that hex is off the map.
  HexCoor flank{-1, -1};
  if (!game.AreSelectedInExtendedLine(selection)) {
    const auto* first = game.UnitsAt(hex.column, hex.row).Get(selection.positions.front());
    FlankDialog dialog(kFlankDialogTemplate, this, first ? first->value.facing : DirectionSet(DirectionSet::Up));
    if (dialog.DoModal() != 1) return;
    if (!game.Neighbour(dialog.direction, hex.column, hex.row, flank)) {
      ShowStatusError("No valid hex");
      return;
    }
  }
  CommandScope scope(*this, {hex, flank});
  std::string threat;
  if (Refused(game.CommandApplyExtendedLine(selection, flank, threat))) return;
  MarkModified();
  ReselectAtPanel(selection);
  RepaintHex(hex.column, hex.row);
  SendStackChangeOf(hex);
  // The second hex gets its own repaint and has its whole state sent, since the command may have
  // changed it as well. The comparison with hex avoids handling one place twice.
  if (game.IsOnMap(flank.column, flank.row) && !(flank == hex)) {
    PlayMoveSoundForSelection(hex.column, hex.row, selection.Positions(), selection.Count());
    RepaintHex(flank.column, flank.row);
    SendHexStateOf(flank);
  }
  ShowThreat(threat);
  TripFireAt({-1, -1}, hex, true);
}

// Both jobs go through the same stages: a check that also yields the allowed directions, a dialog
// for the direction, then the command proper. Cancelling the dialog returns before the scope
// opens.
void UnitsMenu::OnBreastworksOrLadders(bool ladders) {
  const char* remote =
      ladders ? "Cannot change to/from ladder while under Remote Control" : "Cannot construct breastworks under Remote Control";
  if (!IsLocalControl()) {
    ShowStatusError(remote);
    return;
  }
  Control& game = *Game();
  // A scenario whose building value is nothing builds no breastworks.
  if (!ladders && game.parameters->Value(IntParameter::BreastworksBuilding) <= 0) {
    ShowStatusError("Cannot construct breastworks in this Scenario");
    return;
  }
  UnitSelection selection;
  if (!BeginUnitCommand(remote, selection)) return;
  const HexCoor hex(selection.column, selection.row);
  // Only PrepareBreastworks can set this, so ladders always ask for a direction.
  bool noDirectionNeeded = false;
  DirectionSet allowed(0);
  bool checked = false;
  if (ladders) {
    bool refused = false;
    checked = game.CommandUseLadders(selection, refused, allowed);
  } else {
    checked = game.PrepareBreastworks(selection, noDirectionNeeded, allowed);
  }
  if (!checked) {
    // Both checks leave their reason in game.refusalText instead of returning it.
    Refused(game.refusalText);
    return;
  }
  // None goes to the breastworks command when it needs no direction; a dialog answer of None is
  // treated as a cancel.
  DirectionSet direction(DirectionSet::None);
  if (!noDirectionNeeded) {
    MiningDialog dialog(kMiningDialogTemplate, this, allowed, ladders ? "Ladders Dialog" : "Breastworks Dialog");
    if (dialog.DoModal() != 1 || dialog.chosen.value == DirectionSet::None) return;
    direction = dialog.chosen;
  }
  CommandScope scope(*this, {hex});
  const CharString refusal = ladders ? game.CommandDeployLadders(selection, direction)
                                     : game.CommandConstructBreastworks(selection, direction);
  if (Refused(refusal)) return;
  MarkModified();
  Panel()->Repaint();
  if (!ladders) RefreshOverlay(true);
  RepaintHex(hex.column, hex.row);
  SendStackChangeOf(hex);
  if (!ladders) TripFireAt({-1, -1}, hex, true);
}

// Collects the neighbouring hexes with an intact wall or tower first and stops if there are none,
// before the game is asked about the units. The direction is settled next, and only then does the
// scope open and CommandApplySapper run.
void UnitsMenu::OnMining() {
  UnitSelection selection;
  if (!BeginUnitCommand("Cannot change to/from sapper while under Remote Control", selection)) return;
  Control& game = *Game();
  const HexCoor hex(selection.column, selection.row);
  DirectionSet candidates(0);
  // Visits the directions from Up to UpLeft. The loop ends only if Next() leads from UpLeft to a
  // greater value.
  for (DirectionSet d(DirectionSet::Up); d.value <= DirectionSet::UpLeft; d = d.Next()) {
    HexCoor next;
    if (game.Neighbour(d, hex.column, hex.row, next) && game.IsIntactWallOrTower(next.column, next.row))
      candidates.Add(d.value);
  }
  if (candidates.IsEmpty()) {
    ShowStatusError("There are no fort walls are to conduct mining operations against");
    return;
  }
  bool noDirectionNeeded = false;
  DirectionSet facing(0);
  if (!game.CommandChangeSapper(selection, noDirectionNeeded, facing)) {
    Refused(game.refusalText);
    return;
  }
  DirectionSet direction(DirectionSet::Up);
  if (!noDirectionNeeded) {
    // The walls the sappers face among those around the hex.
    DirectionSet allowed(candidates.value & facing.value);
    if (allowed.IsEmpty()) allowed = candidates;
    MiningDialog dialog(kMiningDialogTemplate, this, allowed, "Mining Dialog");
    if (dialog.DoModal() != 1 || dialog.chosen.value == DirectionSet::None) return;
    direction = dialog.chosen;
  }
  CommandScope scope(*this, {hex});
  std::string threat;
  if (Refused(game.CommandApplySapper(selection, threat, direction))) return;
  HexCoor fort{-1, -1};
  game.Neighbour(direction, hex.column, hex.row, fort);
  MarkModified();
  Panel()->Repaint();
  RepaintHex(hex.column, hex.row);
  SendStackChangeOf(hex);
  // The command can change the selection, and front() on an empty vector is undefined.
  if (!selection.positions.empty()) AnimateFire(hex.column, hex.row, selection.positions.front(), fort.column, fort.row);
  ShowThreat(threat);
  TripFireAt({-1, -1}, hex, true);
}

// Unlike the table's commands, this one can succeed and still bring a message, so the text alone
// does not decide whether the follow-up runs.
void UnitsMenu::OnColumnOfMarch() {
  if (!IsColumnOfMarchAllowed()) return;
  UnitSelection selection;
  if (!BeginUnitCommand(kRemoteFormation, selection)) return;
  Control& game = *Game();
  const HexCoor hex(selection.column, selection.row);
  CommandScope scope(*this, {hex});
  std::string threat;
  const std::string message = game.CommandChangeColumnOfMarch(selection, threat).c_str();
  // With a message and PartlyDone the follow-up still runs; with a message and any other outcome
  // the method returns. An empty message means that nothing was refused.
  const bool partlyDone = game.lastOutcome == Move::CommandOutcome::PartlyDone;
  if (!message.empty()) ShowStatusError(message);
  if (!message.empty() && !partlyDone) return;
  MarkModified();
  ReselectAtPanel(selection);
  RefreshOverlay(true);
  RepaintHex(hex.column, hex.row);
  SendStackChangeOf(hex);
  TripFireAt({-1, -1}, hex, true);
  if (!message.empty()) {
    ShowStatusError(message);
    GetUi().MessageBox(message, "Column of March", MB_OK);
  }
  ShowThreat(threat);
}

bool UnitsMenu::IsColumnOfMarchAllowed() const { return ColumnOfMarchActive; }

bool UnitsMenu::AreArcherStakesAllowed() const {
  return Game()->parameters->Value(IntParameter::ArcherStakesAllowed) != 0;
}
