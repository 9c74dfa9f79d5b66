#pragma once
// The lowest layer of the game object that knows about troops: it holds what a
// scenario or a saved battle stores and introduces the game object's first 18
// virtual operations, whose bodies here are the defaults that higher layers
// override. Built on the map and the phase.
//
// The layer's work is split by topic: Forces.cpp (construction, the virtual
// operations, plain accessors), ForcesGrids.cpp (sizing, clearing and Reset),
// UnitStacks.cpp (placement, display positions, transfers), UnitLookups.cpp
// (finding units and split halves), FortStructures.cpp (the structure queries
// the stacks need), ForcesRecords.cpp (record changes, and the record
// components of Units/Records run over the layer's grids).
//
// Only derived layers build it: the game object is always a whole `Control`,
// so every layer of a built object finds `parameters` set (see there).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/DirectionSet.h"
#include "Base/HexCoor.h"
#include "Base/HexGeometry.h"
#include "Base/Map/Map.h"
#include "Base/Nations.h"
#include "Base/Phase.h"
#include "Units/Forces/FortSlot.h"
#include "Units/Forces/HexGrid.h"
#include "Units/Forces/MapUnit.h"
#include "Units/Forces/RecordGrids.h"
#include "Units/Forces/OrgStrength.h"
#include "Units/Forces/TurnRecords.h"
#include "Units/Forces/UnitSelection.h"
#include "Units/OrderOfBattle/OrderOfBattle.h"
#include "Units/Records/AIScripts.h"
#include "Units/Records/CasualtyRecord.h"
#include "Units/Records/Objective.h"
#include "Units/Records/ReinforcementGroup.h"
#include "Units/Records/Schedules.h"
#include "Units/Records/StructureRecords.h"
#include "addons/Callback.h"
#include "addons/CharString.h"
#include "addons/List.h"
#include "addons/Random.h"

class ParameterData;

// The version of the scenario text this program writes.
inline constexpr int32_t kScenarioVersion = 16;

// Bits of the hex state word.
namespace HexStateBits {
enum : uint32_t {
  ArrivalCostMask = 0xFF,  // movement cost taken up by arrivals since the movement phase began
  FiredOn = 0x100,
  MeleedAgainst = 0x200,
  WallMeleed = 0x400,
};
}  // namespace HexStateBits

// Bits of the per-hex `hexFlags`.
namespace HexFlagBits {
enum : int32_t { Abatis = 1, Trench = 2 };
}  // namespace HexFlagBits

// Loss classes of `losses` and `lossPoints`.
enum LossClass : int { kInfantryLoss, kCavalryLoss, kArtilleryLoss, kSupplyLoss, kShipLoss };
inline constexpr int kLossClassCount = 5;

// Automatic defensive fire levels.
enum DefensiveFireLevel : int32_t { kMinDefensiveFire, kMedDefensiveFire, kMaxDefensiveFire };

// Computer-opponent postures of `aiPosture`: "DE", "D", "NO", "A", "AE".
inline constexpr int32_t kNormalPosture = 2;

class Forces : public Map, public Phase {
 public:
  // Called with a hex whose units changed; the window repaints and sends it.
  using HexChangedCallback = Callbackk1<HexCoor>;
  using Stack = List<MapUnit>;
  using StackNode = ListNode<MapUnit>;
  using ScheduledReinforcement = ScenarioReinforcement<MapUnit>;
  using ArrivedGroup = ReinforcementGroup<MapUnit>;

  static constexpr int kFireTableKinds = 2;  // soft and hard damage
  using FireTable = double[kMaxWeaponId + 1][kLoadsPerWeapon][kFireTableSteps];

  Forces(const Forces&) = delete;
  Forces& operator=(const Forces&) = delete;

  // The virtual operations, in the order of the game object's table.

  // True when the computer plays the side (0 or 1).
  virtual bool IsComputerSide(int side) const;
  virtual ~Forces();
  // Brings along the other half of a unit split for column of march: the
  // partner at (partnerColumn, partnerRow) follows it from (fromColumn, fromRow).
  virtual void TransferUnit(int partnerColumn, int partnerRow, int fromColumn, int fromRow,
                            ListNode<MapUnit>* unit);
  // The status line: date, side to move and phase.
  virtual CharString GetStatusText() const;
  // True when the hex holds units that the side to move may count there.
  virtual bool HasUnits(int column, int row) const;
  // The side's computer-opponent mode; 0 means a person plays it.
  virtual int GetAIMode(int side) const;
  // The hex from which the computer opponent attacks the hex; (-1, -1) for none.
  virtual HexCoor GetApproachHex(int column, int row) const;
  // The computer opponent's tuning values of the side.
  virtual int GetAIEngageRange(int side) const;
  virtual int GetAIThreatLimit(int side) const;
  virtual int GetAICountLimit(int side) const;
  // Percent of the stacking limit the computer opponent fills in line and in column.
  virtual int GetAILinePercent() const;
  virtual int GetAIColumnPercent() const;
  // The enemy's threat at the hex; larger means closer.
  virtual int GetEnemyThreat(int column, int row) const;
  // True when the side sees enemy units only as spotted or unknown.
  virtual bool HasFogOfWar(int side) const;
  // Marks what the side sees from the hex within the range.
  virtual void SpotFromHex(int column, int row, int side, int range);
  // Distance to the nearest visible hex of the side with combat strength; 0 for none.
  virtual int NearestSpottedDistance(int column, int row, int side, int range);
  // Loads the data files that the scenario names, lowest layer first; on
  // failure appends the reason to the error text and answers false. Here:
  // every grid is sized afresh for the map as it stands.
  virtual bool LoadDataFiles(CharString& errorText);
  // Appends every hex reachable from the hex within the cost limit.
  virtual void CollectReachableHexes(int column, int row, int costLimit, List<HexCoor>& hexes);
  // The battle file's hooks (BattleFile.h). Run on a fresh object once the
  // scenario text of a battle has been read: the layers above build what
  // they derive from it and, in a saved battle, read what it carries after
  // the scenario text, each override calling the layer below first. (What
  // follows a scenario file's text is the editor's description.) False
  // fails the load. Here: nothing to read.
  virtual bool ReadAfterScenario(std::istream& in, bool savedBattle);
  // What a saved battle carries after the scenario text; false when the
  // stream fails. Here: nothing.
  virtual bool WriteAfterScenario(std::ostream& out) const;

  // --- State (ForcesGrids.cpp) ---

  // Back to an empty battle before a scenario is read: header values, the
  // phase, losses, every grid but the ladders, schedules, scripts and the
  // removed and eliminated units. The grids keep the map's size.
  void Reset();
  // Frees every grid and builds them again, at their defaults, for the map's
  // current size and the nation table's loss grids.
  void AllocateGrids();
  void FreeGrids();
  // The part of starting a new game that follows reading its scenario: the
  // removed and eliminated units go, and one AI script is drawn by weight
  // from the generator (every player holds the same one); the others lose
  // their orders.
  void PrepareNewGame(RandomSC& generator);
  // The same with the program's own linear congruential generator.
  void PrepareNewGame();

  // --- Plain accessors (no bounds checks: the caller passes map hexes) ---

  Stack& UnitsAt(int column, int row) { return units.At(column, row); }
  const Stack& UnitsAt(int column, int row) const { return units.At(column, row); }
  DirectionSet Breastworks(int column, int row) const { return breastworks.At(column, row); }
  void AddBreastworks(int column, int row, DirectionSet sides);
  void AddArcherStakes(int column, int row, DirectionSet sides);
  DirectionSet GetLadderSides(int column, int row) const { return ladders.At(column, row); }
  void SetLadderSides(int column, int row, DirectionSet sides) { ladders.At(column, row) = sides; }
  bool HasHexFlag(int column, int row, int32_t bits) const {
    return (hexFlags.At(column, row) & bits) != 0;
  }
  bool IsHexMarkedFiredOn(int column, int row) const;
  void MarkHexFiredOn(int column, int row);
  void ClearHexFiredOn(int column, int row);
  bool IsHexMeleedAgainst(int column, int row) const;
  void MarkHexMeleedAgainst(int column, int row);
  bool IsWallMeleed(int column, int row) const;
  void MarkWallMeleed(int column, int row);
  // Strength nation n lost at the hex; grids 0 to 2 without their marker bit.
  // 0 for a nation without a grid.
  int32_t GetHexGridValue(int column, int row, int nation) const;
  // The marker bits of loss grids 0 (guns lost), 1 (cavalry, flagged guns
  // and supply) and 2 (supply lost).
  bool HasGunLossMark(int column, int row) const;
  bool HasCavalryLossMark(int column, int row) const;
  bool HasSupplyLossMark(int column, int row) const;
  bool HasLossesAtHex(int column, int row) const;
  // Slot n (1 to 10) is held by the side; slot 0 and slots past the table never are.
  bool IsFortOwnedBy(int slot, int side) const;
  // max(NationCount(), 3): the loss grids that exist.
  static int LossGridCount();

  // --- The editor's schedules (ScheduleEdits.cpp) ---

  // Puts a new reinforcement before the first entry with a later date, or
  // with the same date and the other side when the new one is of
  // `firstSide`; else at the end. Equal dates of one side keep their order.
  void InsertReinforcement(const ScheduledReinforcement& entry, int firstSide);
  // Every entry taken out and inserted again by that rule.
  void SortReinforcements(int firstSide);
  // Before the first release dated the same or later; else at the end.
  void InsertRelease(const ReleaseRecord& release);
  // At the end of the withdrawals.
  void AddWithdrawal(const Date& date, int32_t chance, Item* item);
  // Each withdrawal before the first with a later date: equal dates keep
  // their order.
  void SortWithdrawals();
  // The units of a new reinforcement made of the selected units of the hex
  // (1-based stack positions, in selection order). A unit with another
  // record of its item next to it or in the same hex takes that record's
  // strength and fatigue; a record of the same hex so taken is not added
  // again. The map is left as it is.
  List<MapUnit> GatherReinforcementUnits(int column, int row, const int32_t* positions, int count) const;

  // --- Records and hex features (ForcesRecords.cpp) ---

  // The arrived groups still to be placed of side 0 or 1; any other value
  // means the side to move.
  List<ArrivedGroup>& GetReinforcementList(int side);
  // Removes the selected units; the positions name the stack before any removal.
  void RemoveSelectedUnits(int column, int row, const int32_t* positions, int count);
  // Swaps the hex's whole stack and its whole objective with the given ones.
  void ExchangeHexContents(int column, int row, Stack& stack, Objective& objective);
  void ClearLadders(int column, int row) { SetLadderSides(column, row, DirectionSet()); }
  DirectionSet GetArcherStakes(int column, int row) const { return archerStakes.At(column, row); }
  void RemoveArcherStakes(int column, int row, DirectionSet sides);
  // Stores the rule bits; without "Manual Defensive Fire" the phase is movement.
  void SetOptionalRules(uint32_t bits);
  // The nation's pool shrinks by the amount, never below 0.
  void ReduceArtilleryAmmo(int nation, int32_t amount);
  // Marker bits of loss grids 0, 1 and 2; nothing for a hex off the map.
  void MarkGunLossAt(int column, int row) { MarkLossAt(0, column, row); }
  void MarkCavalryLossAt(int column, int row) { MarkLossAt(1, column, row); }
  void MarkSupplyLossAt(int column, int row) { MarkLossAt(2, column, row); }
  // Takes an organisation or a unit off the map (see Withdrawal.h); every
  // hex that lost a unit goes to `changed`. True when any unit left.
  bool WithdrawOrganisation(const Item* item, List<HexCoor>& changed,
                            List<CasualtyRecord<MapUnit>>& casualties);
  // Rebuilds the ten fort slots from the structures, the objectives and the
  // hexes reachable from each intact gate.
  void BuildFortList();
  // Sets (or, with `release`, clears) the fixed mark of every unit on the
  // map within one of the items (see FixedMarks.h).
  void SetFixedMark(const List<Item*>& items, List<HexCoor>& changed, bool release);

  // Stack questions (see StackQueries.h): captured guns without crews never
  // hold a hex.
  const MapUnit* FirstCrewedUnit(int column, int row) const;
  const MapUnit* FirstCrewedUnitAtLevel(int column, int row, bool onWall) const;
  int32_t NationAtLevel(int column, int row, bool onWall) const;
  int32_t GetTopUnitNation(int column, int row) const;
  int CountNonLeaders(int column, int row) const;
  // The unit's stacking weight by the parameter table in force.
  int32_t WeightedStrength(const MapUnit& unit) const;
  static int32_t LossPointsOf(const MapUnit& unit);

  // Takes ownership of the hex-changed callback (null removes it).
  void SetHexChangedCallback(std::unique_ptr<HexChangedCallback> callback);
  // Tells the window, synchronously, that the units of the hex changed.
  void NotifyHexChanged(int column, int row);
  // What a change of the battle touched: the stacks alone, or the ground the
  // path searches price (terrain, bridges, structures, works, a whole load).
  enum class BattleChange { Units, Ground };
  // Counts every change to the battle told through NotifyHexChanged or
  // NoteBattleChanged: what was derived from the battle holds only while it
  // stands still.
  uint64_t BattleChanges() const { return battleChanges; }
  // Counts the changes to the ground alone: the path layer's kept step
  // prices hold while it stands still, however the stacks move.
  uint64_t GroundChanges() const { return groundChanges; }
  // The one way every change of the battle is told (NotifyHexChanged tells
  // the stacks' own); the ground when unsure.
  void NoteBattleChanged(BattleChange what = BattleChange::Ground) {
    ++battleChanges;
    if (what == BattleChange::Ground) ++groundChanges;
  }

  // --- The scenario editor's own changes (EditorServices.cpp) ---
  // The game never makes these: they set header values, hex features and
  // the script table directly, and move a whole scenario across its map.

  // What shifting the scenario would take off the map; counted before the
  // shift so the editor can warn. Split units count once per half.
  struct ShiftLosses {
    int units = 0;
    int objectives = 0;
    int structures = 0;  // bridges, fort structures, breastworks, archer stakes
    int supplySources = 0;
    int scriptOrders = 0;
    bool Any() const { return units || objectives || structures || supplySources || scriptOrders; }
  };

  void SetVictoryLevels(int32_t majorDefeat, int32_t minorDefeat, int32_t minorVictory,
                        int32_t majorVictory);
  // Each of these changes what steps cost, so each counts as a battle change.
  void SetHexFlag(int column, int row, int32_t bits) {
    hexFlags.At(column, row) |= bits;
    NoteBattleChanged();
  }
  void ClearHexFlag(int column, int row, int32_t bits) {
    hexFlags.At(column, row) &= ~bits;
    NoteBattleChanged();
  }
  void SetBreastworks(int column, int row, DirectionSet sides) {
    breastworks.At(column, row) = sides;
    NoteBattleChanged();
  }
  void SetArcherStakes(int column, int row, DirectionSet sides) {
    archerStakes.At(column, row) = sides;
    NoteBattleChanged();
  }
  // The script table becomes n long (at least one: a scenario always
  // carries a script); the first scripts keep their orders, name and weight,
  // new ones are empty under their default name.
  void SetScriptCount(int n);
  // Moves everything standing on the hexes by (dx, dy) within the first
  // `columns` by `rows` hexes (-1: the map's size); what would leave that
  // area is dropped, and both halves of a split unit go when either would.
  // Reinforcements arrive at their moved hex pulled into the area; script
  // orders aimed outside it are deleted. Abatis and trenches stay.
  void ShiftContents(int dx, int dy, int columns, int rows);
  ShiftLosses CountShiftLosses(int dx, int dy, int columns, int rows) const;
  // False when a selected unit stands split over two hexes or in extended
  // line (removing it would leave half of it); true for no selection.
  bool CanRemoveSelected(int column, int row, const int32_t* positions, int count) const;

  // --- Unit stacks (UnitStacks.cpp) ---

  // Fixes the unit's formation defaults and display position and appends it
  // at the bottom of the hex's stack; returns its node.
  StackNode* PlaceUnitOnHex(MapUnit unit, int column, int row);
  static StackNode* PrependMapUnit(Stack& stack, const MapUnit& unit);
  // Before the node; at the bottom when there is none.
  static StackNode* InsertMapUnitBefore(Stack& stack, StackNode* before, const MapUnit& unit);
  static void RemoveUnitFromStack(Stack& stack, StackNode* node);
  // Keeps a copy in `eliminatedUnits`, then removes the node from the hex.
  void EliminateUnit(int column, int row, StackNode* node);
  // The selected units of the source hex, resolved once, in selection order.
  StackNodes ResolveSelection(int column, int row, const int32_t* positions, int count) const;
  StackNodes ResolveSelection(const UnitSelection& selection) const;
  // Moves the selected units to the destination hex and rewrites `positions`
  // to where each now stands there (kNoStackPosition for a position that
  // selected nothing). Returns the destination's unit count.
  int TransferUnits(int fromColumn, int fromRow, int toColumn, int toRow, int32_t* positions,
                    int count);
  int TransferUnits(UnitSelection& selection, int toColumn, int toRow);

  // Display positions: within a hex no two leaders and no two other units
  // share a hexside.
  void AssignStackPosition(MapUnit& unit, int column, int row) const;
  void AssignStackPositions(const StackNodes& nodes, int column, int row, bool leaders,
                            bool reversed) const;
  void AssignAllStackPositions(const StackNodes& nodes, int column, int row, bool reversed) const;
  DirectionSet UsedStackPositions(int column, int row, bool leaders) const;
  // The facing nearest to `facing` whose front (it and its clockwise
  // neighbour) covers the direction.
  static DirectionSet NearestAllowedFacing(DirectionSet facing, DirectionSet direction);

  // --- Finding units (UnitLookups.cpp); `hex` is left alone when nothing is found ---

  StackNode* FindUnitOfItemInHex(const Item* item, int column, int row) const;
  StackNode* FindSplitHalfInHex(const Item* item, int column, int row) const;
  StackNode* FindSameItemElsewhere(const StackNode* node, int column, int row,
                                   HexCoor& hex) const;
  StackNode* FindOtherSplitHalf(const StackNode* node, int column, int row, HexCoor& hex) const;
  StackNode* FindUnitNear(const StackNode* node, int column, int row, HexCoor& hex) const;
  StackNode* FindOtherHalf(const StackNode* node, int column, int row, HexCoor& hex) const;
  bool HasSplitHalfIn(int fromColumn, int fromRow, int column, int row, const int32_t* positions,
                      int count) const;
  // The 1-based stack position and hex of the item's unit (or, with
  // `commander`, of the leader commanding the organisation); 0 for none.
  int FindItemHex(const Item* item, HexCoor& hex, bool commander) const;
  static StackNode* ContainsNode(const Stack& stack, const StackNode* node);

  // === Forts, siege works and hex ownership ===
  // Structure queries (FortStructures.cpp), who holds a hex and what it is
  // worth (HexOwnership.cpp), ladders, siege towers and their crews
  // (SiegeWorks.cpp). Every hex query answers false (or -1, 0) for a hex
  // off the map.

  // --- Fort structures (FortStructures.cpp) ---

  // The grid of one kind of structure.
  FortStructureGrid& FortGrid(FortKind kind);
  const FortStructureGrid& FortGrid(FortKind kind) const;
  // The grid's structure hexsides are not None.
  bool HasFortWall(int column, int row) const;
  bool HasFortWall2(int column, int row) const;
  bool HasFortGate(int column, int row) const;
  bool HasFortTower(int column, int row) const;
  bool HasFortTower2(int column, int row) const;
  bool HasAnyFortWall(int column, int row) const;
  bool HasAnyFortTower(int column, int row) const;
  bool HasWallOrTower(int column, int row) const;
  bool HasAnyFortStructure(int column, int row) const;
  // The first of wall, more walls, tower, more towers present has strength 0.
  bool IsWallOrTowerDestroyed(int column, int row) const;
  bool IsFortGateDestroyed(int column, int row) const;
  bool IsAnyFortStructureDestroyed(int column, int row) const;
  // Any wall, tower or gate, none of them destroyed.
  bool IsIntactFortStructure(int column, int row) const;
  // A gate whose strength is not 0; units entering it go on top of the stack.
  bool IsIntactFortGate(int column, int row) const;
  bool IsIntactWallOrTower(int column, int row) const;
  // A wall (tower) and no structure of the hex destroyed.
  bool IsIntactFortWall(int column, int row) const;
  bool IsIntactFortTower(int column, int row) const;
  bool IsIntactWallOrIntactTower(int column, int row) const;
  // The neighbour (toColumn, toRow) lies across one of the structure's
  // outward sides; with (-1, -1): the structure has outward sides at all.
  bool GateOpensTowards(int column, int row, int toColumn, int toRow) const;
  bool WallFacesTowards(int column, int row, int toColumn, int toRow) const;
  bool Wall2FacesTowards(int column, int row, int toColumn, int toRow) const;
  bool TowerFacesTowards(int column, int row, int toColumn, int toRow) const;
  bool Tower2FacesTowards(int column, int row, int toColumn, int toRow) const;
  bool AnyWallFacesTowards(int column, int row, int toColumn, int toRow) const;
  bool AnyTowerFacesTowards(int column, int row, int toColumn, int toRow) const;
  // A wall, tower or gate of either hex, whole or battered, stands on the
  // hexside between the two neighbours: the line that closes a fort in.
  bool IsFortLineBetween(int column, int row, int toColumn, int toRow) const;
  // Some neighbour's gate opens (tower, wall faces) towards the hex.
  bool IsBesideGateOpening(int column, int row) const;
  bool IsBesideTowerFacing(int column, int row) const;
  bool IsBesideWallFacing(int column, int row) const;
  // Of an intact structure hex the first non-zero strength of wall, more
  // walls, gate, tower, more towers; else 0.
  int32_t FortStructureStrength(int column, int row) const;
  // The wall (tower) of a hex of a fort is weaker than the fort's strongest.
  bool IsFortWallBreached(int column, int row) const;
  bool IsFortTowerBreached(int column, int row) const;
  // The unit's front hexsides (its facing and the next clockwise) whose
  // neighbour is an intact gate, or an intact wall or tower.
  DirectionSet GetFrontGateSides(const MapUnit& unit, int column, int row) const;
  DirectionSet GetFrontWallSides(const MapUnit& unit, int column, int row) const;
  // The first front neighbour, facing first, whose wall (more walls) is not
  // beaten down; with `weak`, whose strength is below 300. (-1, -1) for none.
  HexCoor GetFrontWallHex(const MapUnit& unit, int column, int row, bool weak) const;
  HexCoor GetFrontWall2Hex(const MapUnit& unit, int column, int row, bool weak) const;
  // Under the siege rules a unit placed on an intact structure stands on its
  // wall, unless it came in through the gate; anywhere else it is off the wall.
  void ApplyWallRule(MapUnit& unit, int column, int row) const;

  // --- Hex ownership and strength (HexOwnership.cpp) ---

  // The side holding the hex at ground level, or with `onWall` at wall
  // level (the two differ only on an intact gate of a special siege title);
  // -1 for an empty hex. Most hexes the map scans ask about are empty, so
  // those are answered here.
  int32_t GetHexSide(int column, int row, bool onWall) const {
    if (!units.Contains(column, row) || units.At(column, row).IsEmpty()) return -1;
    return OccupiedHexSide(column, row, onWall);
  }
  // Of an intact gate hex the side of the first crewed unit on (off) the
  // wall; -1 otherwise.
  int32_t GetGateHolderSide(int column, int row) const;
  int32_t GetGateGroundSide(int column, int row) const;
  bool IsHexOfSide(int column, int row, int forSide) const {
    if (!units.Contains(column, row) || units.At(column, row).IsEmpty()) return forSide == -1;
    return IsOccupiedHexOfSide(column, row, forSide);
  }
  bool IsHexOfSideToMove(int column, int row) const;
  bool IsHexOfEnemy(int column, int row) const;
  // The hex's value in the spotting grid of the side opposing its holder; 0
  // for an empty hex.
  int32_t GetSpotState(int column, int row) const;
  // The opposing side sees the hex's units only as unknown units.
  bool HasUnknownUnits(int column, int row) const;
  bool IsHexVisible(int column, int row) const;
  // Fighting strength of the hex's formed combat units; guns count only
  // with `guns`, 25 per gun.
  int32_t HexCombatStrength(int column, int row, bool guns) const;
  // The same, added into one total per nation.
  void NationCombatStrength(int column, int row, std::array<int32_t, kMaxNations>& perNation,
                            bool guns) const;
  // The nation that takes the uncrewed gun (a unit of the hex's stack)
  // standing among enemies; -1 for none.
  int32_t CapturingNation(int column, int row, const MapUnit& unit) const;
  // Per side the victory points and the guns it has standing in hexes the
  // other side holds; added to what the arrays hold.
  void CountCapturedGuns(std::array<int32_t, 2>& gunPoints, std::array<int32_t, 2>& guns) const;
  // The side of the selected units: for an uncrewed (captured) gun the side
  // holding the hex, else that of the unit's nation; -1 when they differ or
  // nothing is selected.
  int32_t GetSelectionSide(int column, int row, const int32_t* positions, int count) const;
  // The objective marker's text as the side to move may see it: fog of war,
  // the computer opponent's modes and a replay hide the other side's values.
  std::string GetObjectiveLabel(const Objective& objective) const;
  // The fort slot (1 to 10) whose hexes hold the hex, or 0; `lost` tells
  // whether that fort is lost (always for a hex in no fort).
  int FortIndexOfHex(int column, int row, bool& lost) const;

  // --- Siege works (SiegeWorks.cpp); false outside the special siege titles ---

  bool HasDeployedLadder(int column, int row) const;
  // Hex 2 lies across hex 1's ladder sides; with `bothWays` also the reverse.
  bool LaddersLinkHexes(int column1, int row1, int column2, int row2, bool bothWays) const;
  // The hex has a fort wall against which a neighbour's ladder stands.
  bool IsWallLaddered(int column, int row) const;
  // The same, collecting the hex's hexsides towards those neighbours.
  bool LadderSidesAgainstWall(int column, int row, DirectionSet& sides) const;
  bool IsLadderClimbed(int column, int row) const;
  bool IsWallLadderedAndClimbed(int column, int row) const;
  bool HasSiegeTower(int column, int row) const;
  // A combat unit whose weapon has the type letter; only the special siege
  // titles single such weapons out.
  static bool HasSiegeWeaponLetter(const MapUnit& unit, char letter);
  // A combat unit whose weapon's type letter is 'P' (a siege tower).
  static bool IsWeaponLetterPUnit(const MapUnit& unit);
  bool IsSiegeTowerManned(int column, int row) const;
  bool HasHotOilWeapon(int column, int row) const;
  // The unit may climb a ladder or go into a siege tower.
  bool CanManSiegeWork(const MapUnit& unit) const;
  // A unit about to move from F to T under title type 1: tower crew, ladder
  // climbers, then the wall rule at T, in that order. TransferUnits runs it
  // on each selected unit before the unit leaves its stack.
  void ApplySiegeRulesOnTransfer(StackNode* node, int fromColumn, int fromRow, int toColumn,
                                 int toRow);
  void MoveTowerCrew(StackNode* node, int fromColumn, int fromRow, int toColumn, int toRow);
  void MoveLadderClimbers(StackNode* node, int fromColumn, int fromRow, int toColumn, int toRow);
  void ApplyWallRuleOnTransfer(MapUnit& unit, int toColumn, int toRow) const;
  // Units moving from F next to T break the enemy's ladders there; the
  // message says which ("" when none broke).
  void DestroyEnemyLadders(int fromColumn, int fromRow, int toColumn, int toRow,
                           CharString& message);
  // === end of forts, siege works and hex ownership ===

  // --- Scenario and saved-battle text, data files, messages to other players ---
  // (ScenarioText.cpp, ScenarioRecords.cpp, LoadDataFiles.cpp, HexStateMessages.cpp)

  // Reads a whole scenario or the scenario part of a saved battle into this
  // object: reset, header, data files, records, AI scripts. False on any
  // failure, after which the object is not usable (ReadBattle and
  // LoadBattle in BattleFile.h read into a fresh object instead). Kept units survive as
  // item paths and are found again in the new order of battle; with
  // `keptUnitsText` those of another object (KeptUnitsText) are carried over.
  bool ReadScenario(std::istream& in, bool newGame);
  bool ReadScenario(std::istream& in, bool newGame, const std::string& keptUnitsText);
  // Starts a new game: reads the scenario, then picks the AI script.
  bool ReadNewScenario(std::istream& in);
  // The current version's text; true when the stream is still good.
  bool WriteScenario(std::ostream& out) const;
  void WriteHeader(std::ostream& out) const;
  // The readers of section codes 7 and 8 (the other codes' readers sit
  // beside them in ScenarioRecords.cpp).
  bool ReadObjective(std::istream& in);
  bool ReadSpotted(std::istream& in);
  // The kept units, one text record per line, named by item path.
  std::string KeptUnitsText() const;
  int AIScriptCount() const { return static_cast<int>(aiScripts.size()); }
  // The bounds a record read now is checked against.
  RecordBounds CurrentRecordBounds() const;

  // The three message bodies other players receive. Bodies are always in
  // the current version's layout. A reader changes nothing and answers
  // false unless the whole body reads.
  void WriteHexState(std::ostream& out, int column, int row) const;
  // A digest of what WriteHexState writes but the spotting (each computer
  // keeps its own): cheap enough to watch every occupied hex for changes.
  uint64_t HexStateDigest(int column, int row) const;
  bool ReadHexState(std::istream& in, int column, int row, bool updateSpotting);
  // Reads one hex-state body without storing it: the stream moves past it.
  // False unless the whole body reads.
  bool ParseHexState(std::istream& in) const;
  void WriteCasualtyList(std::ostream& out) const;
  bool ReadCasualtyList(std::istream& in);
  void WriteNationValues(std::ostream& out) const;
  bool ReadNationValues(std::istream& in);

  // --- end of the scenario text block ---

  // === Turn steps, losses and side totals (TurnSteps.cpp, SideTotals.cpp) ===
  // Draws come from the program's linear congruential generator, so every
  // player of a battle draws alike.

  // At the start of a movement phase: arrivals, releases and withdrawals
  // with their report texts, then the hex state words are cleared (the
  // hexes whose word was set go to `changed`). Any other phase: "" and nothing.
  CharString PhaseStartReport(List<Placement>& placements, List<int32_t>& releasedPositions,
                              List<int32_t>& withdrawnPositions, List<HexCoor>& changed,
                              List<CasualtyRecord<MapUnit>>& withdrawnCasualties);
  // Due reinforcements of the side to move arrive by their chance (raised by
  // their delay) and go to `arrived`.
  CharString ArriveReinforcements(List<Placement>& placements);
  // The reinforcement arrives at the hex (its own hex for -1, -1): a copy of
  // its group goes to the arrived list of its side and it leaves the schedule.
  void ArriveScheduled(ListNode<ScheduledReinforcement>* reinforcement, int column, int row);
  // The entry hex drawn by the alternate hexes' percentages; the
  // reinforcement's own hex when the draw falls past them.
  HexCoor DrawEntryHex(const ScheduledReinforcement& reinforcement);
  // Due release records of the side to move fix or release their
  // organisations by their chance. Each position is the record's place in
  // the list at the moment it went (the records before it already gone).
  CharString ReleaseUnits(List<int32_t>& releasedPositions, List<HexCoor>& changed);
  // Coming, pending and carried-out withdrawals of the side to move. The
  // carried-out records leave the list after the walk, so their positions
  // name the list as it stood before the step.
  CharString WithdrawalReport(List<int32_t>& withdrawnPositions, List<HexCoor>& changed,
                              List<CasualtyRecord<MapUnit>>& withdrawnCasualties);
  // Fixed units of the side to move that the enemy has spotted are free to move.
  CharString ReleaseSpottedFixedUnits(List<HexCoor>& changed);
  // Appends every hex whose state word is set (fired on, meleed against,
  // arrival costs), then clears every word. The hexes go to the other
  // players too, so their copies clear the same words.
  void CollectFiredOnHexes(List<HexCoor>& hexes);
  bool HasArrivalsToPlace() const;

  // Books a loss of the item's strength by class and side, marks the loss
  // grids and adds to the nation's loss at the hex (-1, -1: no hex).
  void AddLosses(const Item* item, int column, int row, int32_t amount, bool firstMark,
                 bool secondMark, bool countShips);
  void AddNationLoss(int32_t amount, int column, int row, int nation);
  void SetNationLossAt(int nation, int column, int row, int32_t value);
  void GetSideTotals(SideTotals& totals) const;
  void LeaderCasualtyTotals(SideTotals::PerSide& counts, SideTotals::PerSide& values) const;
  int32_t LeaderCasualtyValue(const CasualtyRecord<MapUnit>& record) const;
  // Per nation the guns (strength) and number of crewed artillery units on
  // the map, and the same over the reinforcement schedule.
  using PerNation = std::array<int32_t, kMaxNations>;
  void CountMapGuns(PerNation& guns, PerNation& artilleryUnits) const;
  void CountReinforcementGuns(PerNation& guns, PerNation& artilleryUnits) const;
  // Turns each nation's per-unit ammunition pool into one for its guns.
  void ScaleArtilleryAmmo();
  int32_t ArtilleryAmmoPerGun(int nation) const;
  void BuildOrganisationList();
  void TallyUnitStrength(const MapUnit& unit);
  // Adds every combat unit on the map to the organisation list.
  void TallyOrganisationStrength();
  // The organisation list built afresh and tallied from the map.
  void UpdateOrganisationStrengths();
  bool IsInSelectedScript(const Item* organisation) const;
  void ClearSelectedScriptOrders();
  // === end of turn steps, losses and side totals ===

  // --- The stored state, in the order the scenario text knows it ---

  // The scenario text's version. It hides the map's own `Map::version`:
  // code that means the map file's version must say so.
  int32_t version = kScenarioVersion;
  int32_t fileVersion = 0;  // read from the last scenario file
  CharString mapPath, oobPath, pdtPath;
  CharString title;
  // Optional-rule bits of the scenario header.
  static constexpr uint32_t kRulePhaseNames = 0x10;    // "Manual Defensive Fire"
  static constexpr uint32_t kRuleMarkMelee = 0x800000;  // "Optional Melee Resolution"
  uint32_t optionalRules = 0;
  OrderOfBattle orderOfBattle;
  int32_t scale = 0;  // 0 battalion level, 1 company level
  List<OrgStrength> organisations;
  HexGrid<Stack> units;
  ObjectiveGrid objectives;
  // Spot state of each hex as seen by side 0 and by side 1.
  std::array<HexGrid<int32_t>, 2> spotting;
  HexGrid<int32_t> supplySources;  // -1 none
  HexGrid<DirectionSet> breastworks;
  HexGrid<DirectionSet> archerStakes;
  HexGrid<DirectionSet> ladders;
  HexGrid<BridgeRecord> bridges;
  FortStructureGrid fortWalls, fortWalls2, fortGates, fortTowers, fortTowers2;
  List<ScheduledReinforcement> reinforcements;
  List<CasualtyRecord<MapUnit>> casualties;
  List<ReleaseRecord> releases;
  List<WithdrawalRecord> withdrawals;
  std::array<List<ArrivedGroup>, 2> arrived;  // per side, still to be placed
  std::array<int32_t, kMaxNations> artilleryAmmo{};
  // Strength lost, by loss class and side; ships count vessels.
  int32_t losses[kLossClassCount][2] = {};
  // Per nation the strength lost on each hex; only LossGridCount() exist.
  // Play writes them through AddNationLoss, SetNationLossAt and the loss
  // marks, which count each change in lossGridChanges: movement undo reads
  // that count instead of every grid at each movement.
  std::array<HexGrid<int32_t>, kMaxNations> lossGrids;
  uint64_t lossGridChanges = 0;
  int32_t lossPoints[kLossClassCount][2] = {};
  // Thresholds of Major Defeat, Minor Defeat, Minor Victory, Major Victory.
  std::array<int32_t, 4> victoryLevels{};
  std::array<int32_t, kMaxNations> aiPosture{};
  std::array<int32_t, kMaxNations> nationValues{};
  uint32_t aiFlags = 0;  // bit 0 "A/I Army"
  int32_t advantage = 0;
  std::array<int32_t, 2> infantryDefensiveFire{};
  std::array<int32_t, 2> artilleryDefensiveFire{};
  // Never empty: Reset leaves one script; its size is the script count.
  std::vector<AIScript> aiScripts;
  int32_t selectedAIScript = 0;
  int32_t season = 0;  // 0 Normal, 1 Snow, 2 Frozen, 3 Autumn, 4 Arid
  // Set by the window: fire and melee write their results in the short form.
  uint8_t shortResults = 0;
  int32_t weather = 0;
  HexGrid<int32_t> hexFlags;  // HexFlagBits
  // Per weapon, load and range step the soft (0) and the hard (1) damage;
  // filled when a phase starts.
  FireTable fireTables[kFireTableKinds] = {};
  HexGrid<uint32_t> hexState;  // HexStateBits
  List<MapUnit> removedUnits;
  List<MapUnit> eliminatedUnits;
  List<MapUnit> keptUnits;  // kept only to be written back
  std::array<FortSlot, kFortSlotCount> forts;
  // A move by column is running: moving a column-of-march unit does not
  // drag its partner half.
  uint8_t columnMoveActive = 0;
  Item* columnMoveItem = nullptr;
  uint8_t columnMovePartnerFound = 0;
  int32_t movingPartner = 0;
  // The parameter table in force. The `Fatigue` layer owns the table for the
  // whole life of the game object and sets this pointer in its constructor;
  // `Forces` cannot be built on its own, so in a built object every layer,
  // this one included, finds it set. It is null only while the layers below
  // `Fatigue` are being constructed or destroyed: their constructors and
  // destructors must not use it.
  ParameterData* parameters = nullptr;
  CharString placementErrors;

 protected:
  // The 1 x 1 map with its grids and the construction values.
  Forces();

 private:
  // The grids that Reset empties, in the order it clears them.
  void ClearGrids();
  void ClearLists();
  // The header values construction and Reset share.
  void ResetHeaderValues();
  void ResetScripts();
  // Rotates the reference by the table's steps; the first hexside not in
  // `used` becomes the unit's position. False when all six are taken.
  static bool TakeFreePosition(MapUnit& unit, DirectionSet reference, const int (&steps)[6],
                               DirectionSet& used);
  // Scans every hex (columns outer, rows inner, stacks from the top) for a
  // unit of the node's item other than the node itself, that is no
  // skirmisher part and, with `splitHalf`, is a half of a split unit.
  StackNode* FindItemElsewhere(const StackNode* node, bool splitHalf, HexCoor& hex) const;
  // The unit (or split half) of the node's item in a neighbour, else in the
  // node's own hex (column, row).
  StackNode* FindItemNear(const StackNode* node, bool splitHalf, int column, int row,
                          HexCoor& hex) const;
  int32_t OccupiedHexSide(int column, int row, bool onWall) const;
  bool IsOccupiedHexOfSide(int column, int row, int forSide) const;
  bool LossMarkAt(int grid, int column, int row) const;
  void MarkLossAt(int grid, int column, int row);

  std::unique_ptr<HexChangedCallback> hexChanged;
  uint64_t battleChanges = 0;
  uint64_t groundChanges = 0;
};
