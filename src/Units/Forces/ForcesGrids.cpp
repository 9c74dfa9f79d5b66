// The grids of the Forces layer: sized for a map, cleared for a new
// scenario, and the values a reset battle starts from.

#include "Units/Forces/Forces.h"
#include "Units/Forces/RandomDraws.h"

namespace {

constexpr int32_t kNoSupplySource = -1;

const BridgeRecord kNoBridge{};
const FortRecord kNoFortStructure{};

// The five fort grids in the order every grid-wide walk takes them.
template <typename Self>
auto FortGridsOf(Self& self) {
  return std::array{&self.fortWalls, &self.fortWalls2, &self.fortGates, &self.fortTowers,
                    &self.fortTowers2};
}

}  // namespace

void Forces::AllocateGrids() {
  FreeGrids();
  // A new map or a load: nothing priced on the old grids holds.
  NoteBattleChanged();
  const int32_t c = columns;
  const int32_t r = rows;
  units.Allocate(c, r, Stack());
  hexState.Allocate(c, r, 0);
  for (HexGrid<int32_t>& grid : spotting) grid.Allocate(c, r, 0);
  objectives.Allocate(c, r);
  for (int n = 0; n < LossGridCount(); ++n) lossGrids[static_cast<std::size_t>(n)].Allocate(c, r, 0);
  ++lossGridChanges;
  breastworks.Allocate(c, r, DirectionSet(0));
  archerStakes.Allocate(c, r, DirectionSet(0));
  bridges.Allocate(c, r, kNoBridge);
  for (FortStructureGrid* grid : FortGridsOf(*this)) grid->Allocate(c, r, kNoFortStructure);
  supplySources.Allocate(c, r, kNoSupplySource);
  hexFlags.Allocate(c, r, 0);
  ladders.Allocate(c, r, DirectionSet(DirectionSet::None));
}

void Forces::FreeGrids() {
  // Stacks first: their units point into the order of battle.
  units.Free();
  hexState.Free();
  for (HexGrid<int32_t>& grid : spotting) grid.Free();
  objectives.Free();
  for (HexGrid<int32_t>& grid : lossGrids) grid.Free();
  ++lossGridChanges;
  breastworks.Free();
  archerStakes.Free();
  bridges.Free();
  for (FortStructureGrid* grid : FortGridsOf(*this)) grid->Free();
  supplySources.Free();
  hexFlags.Free();
  ladders.Free();
}

void Forces::Reset() {
  ResetHeaderValues();
  Phase::Reset();
  for (auto& byClass : losses) byClass[0] = byClass[1] = 0;
  for (auto& byClass : lossPoints) byClass[0] = byClass[1] = 0;
  ClearGrids();
  ClearLists();
  victoryLevels.fill(0);
  artilleryAmmo.fill(0);
  aiPosture.fill(0);
  nationValues.fill(0);
  aiFlags = 0;
  advantage = 0;
  organisations.Clear();
  ResetScripts();
  removedUnits.Clear();
  eliminatedUnits.Clear();
  season = 0;
  weather = 0;
  infantryDefensiveFire.fill(kMedDefensiveFire);
  artilleryDefensiveFire.fill(kMedDefensiveFire);
}

void Forces::ResetHeaderValues() {
  version = kScenarioVersion;
  title = "";
  optionalRules = 0;
  scale = 0;
}

// Ladders are left alone: loading the data files builds them afresh.
void Forces::ClearGrids() {
  NoteBattleChanged();
  for (Stack& stack : units) stack.Clear();
  hexState.Fill(0);
  for (HexGrid<int32_t>& grid : spotting) grid.Fill(0);
  // The per-turn tables and the value text stay for the scenario reader.
  objectives.ForEach([](int32_t, int32_t, Objective& objective) {
    objective.owner = -1;
    objective.type = 0;
    objective.flag = 0;
    objective.byTurns = 0;
    objective.sideValues[0] = objective.sideValues[1] = 0;
  });
  for (HexGrid<int32_t>& grid : lossGrids) grid.Fill(0);
  ++lossGridChanges;
  breastworks.Fill(DirectionSet(0));
  archerStakes.Fill(DirectionSet(0));
  bridges.Fill(kNoBridge);
  for (FortStructureGrid* grid : FortGridsOf(*this)) {
    grid->ForEach([](int32_t, int32_t, FortRecord& fort) {
      fort.sides = DirectionSet(DirectionSet::None);
      fort.strength = 0;
    });
  }
  supplySources.Fill(kNoSupplySource);
  hexFlags.Fill(0);
}

void Forces::ClearLists() {
  reinforcements.Clear();
  for (List<ArrivedGroup>& groups : arrived) groups.Clear();
  releases.Clear();
  withdrawals.Clear();
  casualties.Clear();
}

void Forces::ResetScripts() {
  aiScripts.clear();
  aiScripts.emplace_back();
  aiScripts.back().name = DefaultScriptName(0);
  aiScripts.back().weight = 100;
  selectedAIScript = 0;
}

void Forces::PrepareNewGame(RandomSC& generator) {
  removedUnits.Clear();
  eliminatedUnits.Clear();
  if (!aiScripts.empty()) SelectAIScript(aiScripts, selectedAIScript, generator);
}

void Forces::PrepareNewGame() { PrepareNewGame(ProgramRandomSC()); }
