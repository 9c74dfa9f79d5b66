/*
 * Sets up the troop layer's state, answers the overridable questions as if no computer player or
 * fog of war existed, and reads or changes single hexes. Fired-on and melee marks are bits of one
 * state word per hex, while loss marks share the words of the first three loss grids with the
 * strength lost there. Changes to works or units also raise the battle counters, which tell
 * holders of derived data that it is stale. Most hex accessors index their grid directly, so
 * callers must pass hexes on the map.
 */
#include "Units/Forces/Forces.h"

#include <istream>
#include <ostream>

#include <algorithm>
#include <climits>
#include <string>

#include "addons/Paths.h"

namespace {

// The weapon and load tables lie in the home folder's data folder, wherever
// the current directory has wandered since start-up.
std::string WeaponTableFolder() { return LocateGameFile(kDataFolder).value_or(kDataFolder); }

// Shares a word with the strength lost: 120 lost plus the mark is stored as 0x4078. A strength in
// a marked grid must therefore stay below 0x4000, or it would read as a mark.
constexpr uint32_t kLossMarkBit = 0x4000;
constexpr int kMarkedLossGrids = 3;

}  // namespace

// The grids are allocated first because Reset empties them at their existing size.
Forces::Forces() : orderOfBattle(WeaponTableFolder()) {
  AllocateGrids();
  Reset();
  aiPosture.fill(kNormalPosture);
  for (FortSlot& slot : forts) slot.Clear();
}

Forces::~Forces() = default;

bool Forces::IsComputerSide(int /*side*/) const { return false; }

// Only the movement layer knows how to move a unit between stacks.
void Forces::TransferUnit(int /*partnerColumn*/, int /*partnerRow*/, int /*fromColumn*/,
                          int /*fromRow*/, ListNode<MapUnit>* /*unit*/) {}

CharString Forces::GetStatusText() const {
  std::string text = LongText();
  text += ", ";
  text += SideName(side).c_str();
  text += " ";
  text += Text((optionalRules & kRulePhaseNames) != 0, (optionalRules & kRuleMarkMelee) != 0);
  return CharString(text);
}

// A hex off the map holds nobody.
bool Forces::HasUnits(int column, int row) const {
  // Contains must come first: it keeps At from being reached with a hex off the map.
  return units.Contains(column, row) && !units.At(column, row).IsEmpty();
}

int Forces::GetAIMode(int /*side*/) const { return 0; }

HexCoor Forces::GetApproachHex(int /*column*/, int /*row*/) const { return HexCoor(); }

int Forces::GetAIEngageRange(int /*side*/) const { return 0; }

int Forces::GetAIThreatLimit(int /*side*/) const { return 0; }

int Forces::GetAICountLimit(int /*side*/) const { return 0; }

int Forces::GetAILinePercent() const { return 100; }

int Forces::GetAIColumnPercent() const { return 100; }

// No computer opponent: the enemy counts as infinitely far away.
int Forces::GetEnemyThreat(int /*column*/, int /*row*/) const { return INT_MAX; }

bool Forces::HasFogOfWar(int /*side*/) const { return false; }

void Forces::SpotFromHex(int /*column*/, int /*row*/, int /*side*/, int /*range*/) {}

int Forces::NearestSpottedDistance(int /*column*/, int /*row*/, int /*side*/, int /*range*/) {
  return 0;
}

void Forces::CollectReachableHexes(int /*column*/, int /*row*/, int /*costLimit*/,
                                   List<HexCoor>& /*hexes*/) {}

bool Forces::ReadAfterScenario(std::istream& /*in*/, bool /*savedBattle*/) { return true; }

bool Forces::WriteAfterScenario(std::ostream& out) const { return out.good(); }

void Forces::AddBreastworks(int column, int row, DirectionSet sides) {
  breastworks.At(column, row).Add(sides.value);
  // Without an argument this counts as a ground change, so step prices kept by the path layer
  // lapse as well.
  NoteBattleChanged();
}

void Forces::AddArcherStakes(int column, int row, DirectionSet sides) {
  archerStakes.At(column, row).Add(sides.value);
  NoteBattleChanged();
}

bool Forces::IsHexMarkedFiredOn(int column, int row) const {
  return (hexState.At(column, row) & HexStateBits::FiredOn) != 0;
}

void Forces::MarkHexFiredOn(int column, int row) {
  hexState.At(column, row) |= HexStateBits::FiredOn;
}

void Forces::ClearHexFiredOn(int column, int row) {
  // Clears this one bit and keeps the arrival cost and melee bits: 0x305 becomes 0x205.
  hexState.At(column, row) &= ~uint32_t{HexStateBits::FiredOn};
}

bool Forces::IsHexMeleedAgainst(int column, int row) const {
  return (hexState.At(column, row) & HexStateBits::MeleedAgainst) != 0;
}

void Forces::MarkHexMeleedAgainst(int column, int row) {
  hexState.At(column, row) |= HexStateBits::MeleedAgainst;
}

bool Forces::IsWallMeleed(int column, int row) const {
  return (hexState.At(column, row) & HexStateBits::WallMeleed) != 0;
}

void Forces::MarkWallMeleed(int column, int row) {
  hexState.At(column, row) |= HexStateBits::WallMeleed;
}

int32_t Forces::GetHexGridValue(int column, int row, int nation) const {
  if (nation < 0 || nation >= kMaxNations || !lossGrids[nation].IsAllocated()) return 0;
  const int32_t value = lossGrids[nation].At(column, row);
  // Grids from 3 up carry no mark, so their values are returned whole.
  return nation < kMarkedLossGrids ? static_cast<int32_t>(value & ~kLossMarkBit) : value;
}

bool Forces::LossMarkAt(int grid, int column, int row) const {
  return (lossGrids[grid].At(column, row) & kLossMarkBit) != 0;
}

void Forces::MarkLossAt(int grid, int column, int row) {
  if (!lossGrids[grid].Contains(column, row)) return;
  lossGrids[grid].At(column, row) |= kLossMarkBit;
  // Rises even when the bit was already set, so a repeated mark still shows as a change.
  ++lossGridChanges;
}

bool Forces::HasGunLossMark(int column, int row) const { return LossMarkAt(0, column, row); }

bool Forces::HasCavalryLossMark(int column, int row) const { return LossMarkAt(1, column, row); }

bool Forces::HasSupplyLossMark(int column, int row) const { return LossMarkAt(2, column, row); }

// Tests the raw words, so a hex with a mark but no strength lost still counts, although
// GetHexGridValue gives 0 there.
bool Forces::HasLossesAtHex(int column, int row) const {
  return std::any_of(lossGrids.begin(), lossGrids.end(), [&](const HexGrid<int32_t>& grid) {
    return grid.IsAllocated() && grid.At(column, row) != 0;
  });
}

bool Forces::IsFortOwnedBy(int slot, int side) const {
  if (slot < 1 || slot > kFortSlotCount) return false;
  // Slots count from 1 and the array from 0: slot 10 reads forts[9].
  return forts[static_cast<std::size_t>(slot - 1)].ownerSide == side;
}

// With two nations there are still three grids, since the marks need grids 0 to 2.
int Forces::LossGridCount() { return std::max(NationCount(), kMarkedLossGrids); }

void Forces::SetHexChangedCallback(std::unique_ptr<HexChangedCallback> callback) {
  hexChanged = std::move(callback);
}

void Forces::NotifyHexChanged(int column, int row) {
  // Counted before the callback runs, so a callback reading BattleChanges sees the new count; the
  // ground counter stays as it was.
  NoteBattleChanged(BattleChange::Units);
  if (hexChanged) hexChanged->Call(HexCoor(column, row));
}
