// Loss bookkeeping by class, side and hex, the per-side totals the victory
// display reads, the leader casualty values, the gun counts behind the
// artillery ammunition pools, and the organisation tallies.

#include <algorithm>

#include "Units/Forces/Forces.h"

namespace {

// The victory display shows infantry and cavalry points in 25s and supply
// points in 10s.
constexpr int32_t kManPointsDivisor = 25;
constexpr int32_t kSupplyPointsDivisor = 10;
// Optional rule "Leader Casualties Count".
constexpr uint32_t kRuleLeaderCasualties = 0x2;

// Guards the two-element side arrays: a nation whose side is neither 0 nor 1 is left out of the
// totals.
bool IsSide(int side) { return side == 0 || side == 1; }

bool IsCrewedArtillery(const MapUnit& unit) {
  return unit.item && unit.item->Kind() == kUnitKind && unit.item->IsArtillery() &&
         !unit.Has(UnitFlags::Uncrewed);
}

// Adds to the arrays without clearing them, so that one pair can gather many stacks; the callers
// zero them first. A unit's strength is its number of guns.
void CountGuns(const List<MapUnit>& units, Forces::PerNation& guns,
               Forces::PerNation& artilleryUnits) {
  for (auto* node = units.first; node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!IsCrewedArtillery(unit)) continue;
    const int nation = unit.item->nation;
    if (nation < 0 || nation >= kMaxNations) continue;
    guns[static_cast<std::size_t>(nation)] += unit.strength;
    artilleryUnits[static_cast<std::size_t>(nation)] += 1;
  }
}

// How much a leader's loss weighs by the level it commanded.
double LevelFactor(const Item* organisation) {
  // No organisation counts as an army and so keeps the full weight, as does any level not listed
  // here.
  switch (organisation ? organisation->Kind() : kArmy) {
    case kWing: return 1.0 / 3.0;
    case kCorps: return 0.25;
    case kDivision: return 0.125;
    case kBrigade: return 0.0625;
    default: return 1.0;
  }
}

// By the casualty kind: 0 killed, 1 wounded; captured and withdrawn
// leaders keep the whole value.
double KindFactor(int32_t kind) {
  switch (kind) {
    case 0: return 0.75;
    case 1: return 0.5;
    default: return 1.0;
  }
}

}  // namespace

// Books a loss under the side that suffered it, in men or guns and in points, then on the nation's
// hex grid. A missing item, an amount of zero or less, or a nation without a side changes nothing.
void Forces::AddLosses(const Item* item, int column, int row, int32_t amount, bool firstMark,
                       bool secondMark, bool countShips) {
  if (!item || amount <= 0) return;
  const int lossSide = NationSide(item->nation);
  if (!IsSide(lossSide)) return;
  const int32_t points = amount * item->VictoryPoints();
  auto book = [&](LossClass lossClass) {
    losses[lossClass][lossSide] += amount;
    lossPoints[lossClass][lossSide] += points;
  };
  // A ship counts as one loss with its points taken once, whatever the amount, and never reaches
  // the nation's hex grid.
  if (item->IsShip()) {
    if (!countShips) return;
    losses[kShipLoss][lossSide] += 1;
    lossPoints[kShipLoss][lossSide] += item->VictoryPoints();
    return;
  }
  switch (item->UnitClass()) {
    case kInfantry:
      book(kInfantryLoss);
      break;
    case kCavalry:
      book(kCavalryLoss);
      // Cavalry marks its hex regardless of the two mark flags, which matter only for artillery
      // and supply.
      MarkCavalryLossAt(column, row);
      break;
    case kArtillery:
    case kHorseArtillery:
      book(kArtilleryLoss);
      if (firstMark) MarkCavalryLossAt(column, row);
      if (secondMark) MarkGunLossAt(column, row);
      break;
    default:
      break;
  }
  // Supply is told by the item's kind and not by its unit class, hence the test outside the
  // switch.
  if (item->Kind() == kSupplyKind) {
    book(kSupplyLoss);
    if (firstMark) MarkCavalryLossAt(column, row);
    if (secondMark) MarkSupplyLossAt(column, row);
  }
  AddNationLoss(amount, column, row, item->nation);
}

// A loss without a hex on the map, such as column -1, is left out of the grid, though AddLosses
// has already booked it in the side's totals.
void Forces::AddNationLoss(int32_t amount, int column, int row, int nation) {
  if (column == -1 || row == -1 || !IsOnMap(column, row)) return;
  if (nation < 0 || nation >= LossGridCount()) return;
  lossGrids[static_cast<std::size_t>(nation)].At(column, row) += amount;
  // Every write to a grid raises this counter, here and in SetNationLossAt.
  ++lossGridChanges;
}

// Replaces the value at the hex, where AddNationLoss adds to it.
void Forces::SetNationLossAt(int nation, int column, int row, int32_t value) {
  if (nation < 0 || nation >= kMaxNations) return;
  HexGrid<int32_t>& grid = lossGrids[static_cast<std::size_t>(nation)];
  if (!grid.Contains(column, row)) return;
  grid.At(column, row) = value;
  ++lossGridChanges;
}

void Forces::GetSideTotals(SideTotals& totals) const {
  for (int s = 0; s < 2; ++s) {
    totals.infantryLost[s] = losses[kInfantryLoss][s];
    totals.cavalryLost[s] = losses[kCavalryLoss][s];
    totals.artilleryLost[s] = losses[kArtilleryLoss][s];
    totals.shipsLost[s] = losses[kShipLoss][s];
    totals.supplyLost[s] = losses[kSupplyLoss][s];
    totals.leaderCasualties[s] = 0;
    // Whole-number division drops the rest: 1249 points show as 49. The stored points keep their
    // full value.
    totals.infantryPoints[s] = lossPoints[kInfantryLoss][s] / kManPointsDivisor;
    totals.cavalryPoints[s] = lossPoints[kCavalryLoss][s] / kManPointsDivisor;
    totals.artilleryPoints[s] = lossPoints[kArtilleryLoss][s];
    totals.shipPoints[s] = lossPoints[kShipLoss][s];
    totals.supplyPoints[s] = lossPoints[kSupplyLoss][s] / kSupplyPointsDivisor;
    totals.leaderCasualtyValue[s] = 0;
  }
  // Has to follow the loop, which fills the artillery points passed here.
  CountCapturedGuns(totals.artilleryPoints, totals.capturedGuns);
  // Without the optional rule the leader fields stay at the zeros set above. With it those zeros
  // are still needed, since LeaderCasualtyTotals only adds.
  if (optionalRules & kRuleLeaderCasualties) {
    LeaderCasualtyTotals(totals.leaderCasualties, totals.leaderCasualtyValue);
  }
}

void Forces::LeaderCasualtyTotals(SideTotals::PerSide& counts, SideTotals::PerSide& values) const {
  for (auto* node = casualties.first; node; node = node->next) {
    const CasualtyRecord<MapUnit>& record = node->value;
    // Records without a valid hex or an item count neither as a casualty nor in value.
    if (!record.hex.IsValid() || !record.unit.item) continue;
    const int leaderSide = NationSide(record.unit.item->nation);
    if (!IsSide(leaderSide)) continue;
    counts[leaderSide] += 1;
    values[leaderSide] += LeaderCasualtyValue(record);
  }
}

// Worked example: victory levels from -300 to 300 give 600 / 15 = 40, and strength 3 with quality
// 2 adds 4 * 5 = 20. A wounded leader of a corps, in command, is then worth 60 * 0.25 * 0.5 = 7.5,
// cut to 7.
int32_t Forces::LeaderCasualtyValue(const CasualtyRecord<MapUnit>& record) const {
  const MapUnit& leader = record.unit;
  if (!leader.item) return 1;
  const bool placeholder = leader.Has(UnitFlags::PlaceholderLeader);
  const double strength = placeholder ? 1.0 : leader.item->Strength();
  const double victorySpan = victoryLevels[3] - victoryLevels[0];
  double value = victorySpan / 15.0 + 4.0 * (strength + leader.Quality());
  value *= LevelFactor(leader.Organisation());
  const bool commands =
      leader.item->IsCommander() || leader.Has(UnitFlags::CommandsOrganisationAbove);
  // Halved once even when both conditions hold.
  if (placeholder || !commands) value *= 0.5;
  value *= KindFactor(record.kind);
  // The fraction is cut only here, after all factors, and no casualty is worth less than 1.
  return std::max(1, static_cast<int32_t>(value));
}

void Forces::CountMapGuns(PerNation& guns, PerNation& artilleryUnits) const {
  guns.fill(0);
  artilleryUnits.fill(0);
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) CountGuns(UnitsAt(column, row), guns, artilleryUnits);
  }
}

void Forces::CountReinforcementGuns(PerNation& guns, PerNation& artilleryUnits) const {
  guns.fill(0);
  artilleryUnits.fill(0);
  for (auto* node = reinforcements.first; node; node = node->next) {
    CountGuns(node->value.group.units, guns, artilleryUnits);
  }
}

// Multiplies each nation's pool by its average number of guns per artillery unit, counting units
// on the map and those still to arrive. The result overwrites the pool, so a second call would
// scale it again.
void Forces::ScaleArtilleryAmmo() {
  PerNation mapGuns{}, mapUnits{}, scheduledGuns{}, scheduledUnits{};
  CountMapGuns(mapGuns, mapUnits);
  CountReinforcementGuns(scheduledGuns, scheduledUnits);
  for (std::size_t n = 0; n < artilleryAmmo.size(); ++n) {
    const int64_t units = int64_t{mapUnits[n]} + scheduledUnits[n];
    // A nation without artillery keeps its pool as it is, which also avoids dividing by zero.
    if (units == 0) continue;
    const int64_t guns = int64_t{mapGuns[n]} + scheduledGuns[n];
    // Multiplying before dividing keeps the fraction of the average: a pool of 20 with 10 guns in
    // 3 units becomes 66, where 20 * (10 / 3) would give 60. The product is 64 bits wide so that
    // it cannot overflow.
    artilleryAmmo[n] = static_cast<int32_t>(int64_t{artilleryAmmo[n]} * guns / units);
  }
}

// Shares the pool among the guns now on the map only, rounded down; scheduled arrivals are not
// counted. No guns gives 0.
int32_t Forces::ArtilleryAmmoPerGun(int nation) const {
  if (nation < 0 || nation >= kMaxNations) return 0;
  PerNation guns{}, artilleryUnits{};
  CountMapGuns(guns, artilleryUnits);
  const int32_t nationGuns = guns[static_cast<std::size_t>(nation)];
  return nationGuns == 0 ? 0 : artilleryAmmo[static_cast<std::size_t>(nation)] / nationGuns;
}

void Forces::BuildOrganisationList() {
  organisations.Clear();
  List<Item*> found;
  orderOfBattle.CollectOrganisations(found);
  for (auto* node = found.first; node; node = node->next) {
    OrgStrength entry;
    entry.organisation = node->value;
    organisations.Append(entry);
  }
}

// The loop does not stop at the first match: a unit adds its strength to each listed organisation
// that contains it, so the entries overlap and their sum is not the army's strength.
void Forces::TallyUnitStrength(const MapUnit& unit) {
  const bool shaken = unit.Has(UnitFlags::Routed | UnitFlags::Disordered);
  for (auto* node = organisations.first; node; node = node->next) {
    OrgStrength& entry = node->value;
    if (!entry.organisation || !entry.organisation->Contains(unit.item)) continue;
    entry.strength += unit.strength;
    // This strength is also part of `strength`, not in addition to it.
    if (shaken) entry.routedOrDisordered += unit.strength;
  }
}

void Forces::TallyOrganisationStrength() {
  for (const Stack& stack : units) {
    for (auto* node = stack.first; node; node = node->next) {
      const MapUnit& unit = node->value;
      if (unit.item && unit.item->Kind() == kUnitKind) TallyUnitStrength(unit);
    }
  }
}

// The list is rebuilt first because the tally only adds; tallying twice on one list would double
// the figures.
void Forces::UpdateOrganisationStrengths() {
  BuildOrganisationList();
  TallyOrganisationStrength();
}

bool Forces::IsInSelectedScript(const Item* organisation) const {
  // A selection outside the list of scripts means that none is selected, and no organisation is in
  // it.
  if (selectedAIScript < 0 || selectedAIScript >= AIScriptCount()) return false;
  const AIScript& script = aiScripts[static_cast<std::size_t>(selectedAIScript)];
  for (auto* node = script.orders.first; node; node = node->next) {
    if (node->value.organisation == organisation) return true;
  }
  return false;
}

// Empties the orders but leaves the script in place and selected.
void Forces::ClearSelectedScriptOrders() {
  if (selectedAIScript < 0 || selectedAIScript >= AIScriptCount()) return;
  aiScripts[static_cast<std::size_t>(selectedAIScript)].orders.Clear();
}
