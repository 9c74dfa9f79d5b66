/*
 * Translates between the step loop and the game object. Each call goes on to the game, and the
 * game's own strings and linked lists come back as standard strings and vectors. An action returns
 * its report as the result and hands hexes over through reference parameters. MoveStep and
 * MoveAfterFire also replace besidePath, which ChangedBesidePath gives out, so the loop has to
 * read it before the next of these two calls.
 */
#include "cvb/AIMenu/ControlStepGame.h"

#include "Ai/AIMove/StackWatch.h"
#include "Ai/Control/Control.h"
#include "Base/DirectionSet.h"
#include "Base/HexGeometry.h"

namespace {

std::vector<HexCoor> ToVector(const List<HexCoor>& list) {
  std::vector<HexCoor> hexes;
  for (auto* node = list.first; node; node = node->next) hexes.push_back(node->value);
  return hexes;
}

std::string Text(const CharString& text) { return text.c_str(); }

}  // namespace

int ControlStepGame::SideToMove() const { return game.side; }
int ControlStepGame::PhaseNow() const { return game.phase; }
uint32_t ControlStepGame::RuleWord() const { return game.optionalRules; }
int ControlStepGame::AIMode(int side) const { return game.GetAIMode(side); }
bool ControlStepGame::HasFogOfWar(int side) const { return game.HasFogOfWar(side); }
// The third flag byte of the phase: the computer opponent is in control.
bool ControlStepGame::AIInControl() const { return game.spare != 0; }
// Stored as 1 or 0, while AIInControl takes every nonzero value as on.
void ControlStepGame::SetAIInControl(bool on) { game.spare = on ? 1 : 0; }

void ControlStepGame::SetManual(int side) { game.SetManual(side); }
void ControlStepGame::SetCommandControl(int side, const List<Item*>& leaders) {
  game.SetCommandControl(side, leaders);
}
void ControlStepGame::SetAutomatic(int side) { game.SetAutomatic(side, false); }
void ControlStepGame::SetAutomaticWithFog(int side) { game.SetAutomaticWithFog(side); }
int ControlStepGame::Advantage() const { return game.advantage; }
void ControlStepGame::SetAdvantage(int value) { game.advantage = value; }

// For a side other than 0 or 1 both outputs keep what the caller put in them, so they need a value
// before the call.
void ControlStepGame::AutoFireRanges(int side, int& infantry, int& artillery) const {
  if (side < 0 || side > 1) return;
  infantry = game.autoFireSetting[side][AIFire::kOtherAutoFire];
  artillery = game.autoFireSetting[side][AIFire::kArtilleryAutoFire];
}

// Each range is cut to one byte: 255 is kept, but 256 would be stored as 0.
void ControlStepGame::SetAutoFireRanges(int side, int infantry, int artillery) {
  if (side < 0 || side > 1) return;
  game.autoFireSetting[side][AIFire::kOtherAutoFire] = static_cast<uint8_t>(infantry);
  game.autoFireSetting[side][AIFire::kArtilleryAutoFire] = static_cast<uint8_t>(artillery);
}

void ControlStepGame::PrimeForActivation() {
  game.RebuildAIMaps();
  game.PrimeOrders();
}

bool ControlStepGame::PlanQueuedOrders(AIOrder& order, List<AIOrder>& subOrders) {
  return game.PlanQueuedOrders(order, subOrders);
}

void ControlStepGame::PlaceOrders(const AIOrder& order, const List<AIOrder>& subOrders) {
  game.PlaceOrders(order, subOrders);
}

std::string ControlStepGame::MoveStep(std::vector<HexCoor>& path) {
  List<HexCoor> changed;
  const CharString text = game.MoveAI(changed);
  path = ToVector(changed);
  // Read after MoveAI, so that it belongs to this step; the assignment drops the hexes of the step
  // before.
  besidePath = ToVector(game.ChangedBesidePath());
  return Text(text);
}

std::string ControlStepGame::FireStep(HexCoor& firingHex, HexCoor& targetHex, int& firingPosition,
                                      bool firstPass) {
  CharString report;
  game.FireStep(report, firingHex, targetHex, firingPosition, firstPass);
  return Text(report);
}

std::string ControlStepGame::ExecuteFire(HexCoor& firingHex, HexCoor& targetHex, std::string& extraText) {
  CharString report, extra;
  game.ExecuteFire(report, firingHex, targetHex, extra);
  extraText = Text(extra);
  return Text(report);
}

std::string ControlStepGame::MeleeStep(HexCoor& meleeHex) {
  CharString report;
  game.MeleeStep(report, meleeHex);
  return Text(report);
}

std::string ControlStepGame::ExecuteMelee(HexCoor& meleeHex) {
  CharString report;
  game.ExecuteMelee(report, meleeHex);
  return Text(report);
}

// Every unit of the firing hex that may move after fire steps back: horse
// to 4 hexes from the enemy, the others to 2, facing it.
std::string ControlStepGame::MoveAfterFire(HexCoor firingHex, std::vector<HexCoor>& path) {
  // Cleared before the early returns, so a refused withdrawal doesn't leave the hexes of an
  // earlier action to be repainted.
  path.clear();
  besidePath.clear();
  if (!game.IsOnMap(firingHex.column, firingHex.row)) return "";
  std::vector<int32_t> positions;
  // Positions in a stack count from 1: three units give 1, 2, 3. An empty hex gives no positions
  // and is turned away below, before the game is asked about the selection.
  for (int32_t p = 1; p <= game.UnitsAt(firingHex.column, firingHex.row).Count(); ++p) positions.push_back(p);
  UnitSelection selection(firingHex.column, firingHex.row, positions);
  if (positions.empty() || !game.CanSelectionMoveAndFire(selection)) return "";
  // One distance holds for the whole selection, so a single mounted unit among infantry makes it 4
  // for all of them.
  const int distance = game.AnySelectedMountedCavalry(selection) ? 4 : 2;
  List<HexCoor> changed;
  // Has to be made before the withdrawal: it is compared with the game afterwards to find the
  // stacks that changed beside the path.
  const StackWatch before(game);
  const CharString text = game.WithdrawFromEnemy(selection, distance, true, changed);
  path = ToVector(changed);
  besidePath = ToVector(before.ChangedBeside(game, changed));
  return Text(text);
}

// The bounds test comes first, so a hex off the map gives false and never reaches the game's own
// query.
bool ControlStepGame::IsHexMarkedFiredOn(HexCoor hex) const {
  return game.IsOnMap(hex.column, hex.row) && game.IsHexMarkedFiredOn(hex.column, hex.row);
}

// Without fog of war the side sees everything; with it only the hexes it
// has spotted.
bool ControlStepGame::IsVisibleToSideToMove(HexCoor hex) const {
  const int side = game.side;
  if (!game.HasFogOfWar(side)) return true;
  // Applies under fog of war only: a hex off the map is then unseen, while without fog it has
  // already been answered with true. The test also guards the indexing below.
  if (!game.IsOnMap(hex.column, hex.row) || side < 0 || side > 1) return false;
  return game.spotting[side].At(hex.column, hex.row) == Spotted::kSpotted;
}

void ControlStepGame::ClearUndo() { game.ClearUndo(); }
bool ControlStepGame::HasTripFire() const { return game.HasTripFire(); }

std::vector<HexCoor> ControlStepGame::MarkedNeighbours(HexCoor hex) const {
  std::vector<HexCoor> marked;
  // d is a single bit that shifts left once per turn, so the loop relies on the directions being
  // consecutive bits from Up to UpLeft. At the map edge NeighbourHex fails, and the && then keeps
  // the unset hex from being used.
  for (uint32_t d = DirectionSet::Up; d <= DirectionSet::UpLeft; d <<= 1) {
    HexCoor around;
    if (NeighbourHex(DirectionSet(d), hex.column, hex.row, around, game.columns, game.rows) &&
        game.HasTransientMark(around.column, around.row))
      marked.push_back(around);
  }
  return marked;
}
