#pragma once
// The game object: the whole state of one battle, most derived layer of the
// chain. Its tables are large, so it lives on the heap only: the programs make
// it through Create and own it for the window's lifetime.
//
// This layer decides which side the computer plays and how (the A/I modes),
// and is where the window, the file menu and the phase flow start, stop and
// steer the computer opponent. Its work is split by topic: Control.cpp (modes
// and game hooks), ControlBattle.cpp (the computer opponent's section of a
// saved battle), ControlSummaries.cpp (summaries), ControlPlanner.cpp (the first
// planning pass), ControlReplan.cpp and ControlFrontage.cpp (re-planning down
// the organisation tree).

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "Ai/AIMove/AIMove.h"
#include "Ai/Control/ObjectiveCandidate.h"

// The sub-orders of one order being placed along its frontage, and the
// place chosen for one (ControlFrontage.cpp).
struct SubOrderPlacement;
struct SubOrderChoice;

// The A/I modes of a side.
enum AIModeValue : int {
  kModeManual = 0,          // a person plays the side
  kModeCommandControl = 1,  // the computer, with the chosen leaders' orders from the player
  kModeAutomatic = 2,       // the computer alone
};
inline constexpr int kAIModeCount = 3;

class Control : public AIMove {
 public:
  // A new game object with its 1 x 1 map and every layer at its start values.
  static std::unique_ptr<Control> Create();

  ~Control() override;

  // --- A/I modes (Control.cpp) ----------------------------------------------
  // The computer plays the side: a mode other than manual and no leader whose
  // orders come from the player.
  bool IsComputerSide(int side) const override;
  // The rule layers' status text; " A/I Control" follows it while the
  // computer plays the side to move.
  CharString GetStatusText() const override;

  // Each setter leaves the side without orders. For the side to move, a
  // computer mode plans at once (maps, then PrimeOrders); the other side
  // gets its orders at its next phase start.
  void SetManual(int side);
  void SetCommandControl(int side, const List<Item*>& leaders);
  void SetAutomatic(int side, bool fog);
  void SetAutomaticWithFog(int side);
  // Stores the side's fog-of-war flag alone: the mode and orders stay. Used
  // when a battle is opened or arrives from another player, on a side switch
  // and at the end of a battle.
  void SetFogOfWar(int side, bool fog);
  // After a play-mode change: the rule layers' reset, then both sides manual
  // without fog of war and without chosen leaders. Orders stay.
  void Reset();
  // The leaders whose organisations take their orders from the player.
  const List<Item*>& CommandLeaders(int side) const;
  // -------------------------------------------------------------------------

  // --- Game hooks (Control.cpp) ---------------------------------------------
  // The start without modes (the modes stay as they are) stays reachable.
  using AIMove::StartScenario;
  // Starts a new battle with the modes and fog flags chosen for it. When the
  // computer plays the side to move first, the old computer log goes and the
  // first orders are made. A text that does not read leaves the battle,
  // modes included, as it was.
  bool StartScenario(const std::array<int, 2>& modes, const std::array<bool, 2>& fog,
                     std::istream& in, CharString& report, List<Placement>& placements,
                     List<int32_t>& releasedPositions, List<int32_t>& withdrawnPositions,
                     List<HexCoor>& changed);
  // After the phase has advanced: a person's side loses its orders, the
  // lower layers start the phase, and a computer side to move gets its maps
  // and either fresh orders (movement phase, or none yet) or its orders
  // refreshed from the map.
  CharString StartPhase(List<HexCoor>& changed, List<HexCoor>& trail, List<Placement>& placements,
                        List<int32_t>& releasedPositions, List<int32_t>& withdrawnPositions);
  // Plans the side to move's orders from the top of its organisation tree
  // (ControlPlanner.cpp): candidates scored, an order for each top-level
  // organisation, each queued for the re-planning and logged "Prime".
  virtual void PrimeOrders();
  // -------------------------------------------------------------------------

  // --- The planner's candidates and initial orders (ControlPlanner.cpp) -----
  // What a unit counts for in the planner's sums: none routed, uncrewed or
  // unarmed; guns 25 a piece; less when tired or disordered.
  static int UnitCombatValue(const MapUnit& unit);
  void BuildCandidates(int mover);
  void ScoreCandidate(ObjectiveCandidate& candidate, int mover);
  // A weighted draw among the reachable enemy candidates, else the nearest.
  const ObjectiveCandidate* PickAttackCandidate(int side);
  // The side's candidate nearest to the other side's hexes; with `noGates`
  // none on a fort gate.
  const ObjectiveCandidate* NearestCandidate(int side, bool noGates = false);
  // The least loaded reachable own candidate, ties drawn evenly; with
  // `noGates` none on an intact gate.
  const ObjectiveCandidate* PickDefenceCandidate(int side, bool noGates = false);
  AIOrder MakeInitialOrder(const Item* organisation, int mover);
  List<ObjectiveCandidate> candidates;
  // The path searches the last planning pass made (for measuring).
  int reachSearches = 0;
  // -------------------------------------------------------------------------

  // --- The planner's sieges, enemy army and reserves (ControlSiege.cpp,
  // ControlObjectives.cpp) ----------------------------------------------------
  // The first reachable siege candidate (a structure of the side to move's
  // own fort under threat) not yet taken within the threat radius of the hex.
  ObjectiveCandidate* SiegeCandidateNear(HexCoor hex);
  // What an organisation standing at the hex makes for in a siege: the
  // nearest objective it can reach, a gate to storm or, in its own fort, a
  // gate to hold. Null for none.
  ObjectiveCandidate* ChooseSiegeCandidate(HexCoor hex);
  // The other side's candidate at the centre of its forces.
  const ObjectiveCandidate* EnemyArmyCandidate(int side);
  // The centre of the enemy's forces and the nation of its highest
  // organisation, as the last planning pass found them.
  HexCoor enemyCentre;
  int32_t enemyTopNation = -1;

 private:
  // The planner's own objectives, on the map for one planning pass.
  void MakeSiegeObjectives(int mover);
  void MakeLeaderObjectives(int mover);
  void MakeEnemyArmyObjective();
  // The hex's objective record when no objective uses it; null otherwise.
  Objective* FreeObjectiveAt(HexCoor hex);
  // The same, else the first free one of its neighbours, Up first.
  Objective* FreeObjectiveAt(HexCoor hex, HexCoor& placed);
  void PlaceObjective(HexCoor hex, int32_t type, int32_t nation, int32_t value, bool orNeighbour);
  int32_t TopNationOf(int side) const;
  // Organisations held back with no order of value are freed for new orders.
  void ResetReserves(int mover);
  AIOrder AttackOrder(const Item* organisation, int32_t type, const OrgSummary& summary, int mover);
  AIOrder DefendOrder(const Item* organisation, int32_t type, const OrgSummary& summary, int mover);
  // Where an order to the candidate sends its troops: a gate's approach
  // hex when it has one, else the candidate's hex.
  HexCoor DestinationFor(const ObjectiveCandidate& target, bool outside) const;
  bool InFortOf(HexCoor hex, int side) const;
  bool IsSiegeBattle() const;
  bool PlansAtEnemyLeaders() const;
  int SiegeThreatRadius() const;

 public:
  // -------------------------------------------------------------------------

  // --- Summaries (ControlSummaries.cpp) ---------------------------------------
  // The side's organisation summaries, with the single leaders and units
  // its active script orders by now; answers the mean hex of the side's
  // crewed combat units, (-1, -1) when it has none.
  HexCoor RebuildSummaries(int side);
  // The item stands under a leader whose orders come from the player.
  bool IsUnderManualLeader(const Item* item, int side) const;
  // -------------------------------------------------------------------------

  // --- The computer opponent's section of a saved battle (ControlBattle.cpp)
  // The scenario text, then both sides' orders, the current order and scan
  // hex, the movement layer's working hexes, the modes, fog flags and chosen
  // leaders of both sides and the planning queue. False when the stream
  // fails.
  bool WriteBattle(std::ostream& out) const;
  // Reads what WriteBattle wrote into this fresh object (the battle file
  // reads into a fresh object, so a failed read leaves the battle that was
  // there). False on a failed stream or a value out of its range.
  bool ReadBattle(std::istream& in, bool newGame);
  // A fresh game object read by ReadBattle; null when the read fails, so the
  // caller keeps the battle it has.
  static std::unique_ptr<Control> ReadBattleFresh(std::istream& in, bool newGame);
  // The battle file's hooks: the rows after the scenario text of a saved
  // battle. One saved before the computer kept its state there ends with
  // the scenario text and leaves none.
  bool ReadAfterScenario(std::istream& in, bool savedBattle) override;
  bool WriteAfterScenario(std::ostream& out) const override;
  // Orders waiting for re-planning down the organisation tree.
  List<AIOrder> planningQueue;
  // -------------------------------------------------------------------------


  // --- Re-planning down the organisation tree (ControlReplan.cpp,
  // ControlFrontage.cpp) ------------------------------------------------------
 public:
  // Works the planning queue last first: each order's due script entries,
  // then its sub-orders along a frontage, queued in turn, until every
  // organisation of the side to move has an order; then the arrivals,
  // fall-backs, single-unit script entries and the reserve. True when it
  // stopped at an order the player gives by hand: `order` and `subOrders`
  // are then for the order dialog, which completes the step with
  // PlaceOrders before calling again. False once the queue is empty.
  bool PlanQueuedOrders(AIOrder& order, List<AIOrder>& subOrders);
  // Takes the last order off the queue, puts `order` first in its side's
  // list (sorted, first order current, scan restarted) and queues every
  // sub-order, logged "Place".
  void PlaceOrders(const AIOrder& order, const List<AIOrder>& subOrders);
  // The summary's troops are too weak to carry out an order of the type.
  bool IsTooWeakFor(const OrgSummary& summary, int32_t type) const;
  // The player gives this order by hand: its leader is one of the side's
  // chosen leaders and no placeholder.
  bool IsManualOrder(const AIOrder& order) const;
  // The two ends of the order's frontage around its organisation's centre,
  // widened over the positions already taken.
  void FrontageEnds(const AIOrder& parent, HexCoor centre, const std::vector<HexCoor>& taken,
                    HexCoor& left, HexCoor& right);
  // No sub-order may be sent to the hex: obstacles, marsh, walls, or water
  // for land troops and land for ships.
  bool IsBlockedFor(HexCoor hex, bool allShips) const;
  // The path searches the last re-planning pass made (for measuring).
  int replanSearches = 0;

 private:
  void CollectPlanSubOrders(const AIOrder& order, List<AIOrder>& subOrders, bool& changed);
  void ApplyScriptToOrder(AIOrder& order, bool& changed);
  void AssignSubOrders(AIOrder& order, List<AIOrder>& subOrders, bool changed);
  void AllocateAttack(const AIOrder& order, List<AIOrder>& subOrders);
  void AllocateDefence(const AIOrder& order, List<AIOrder>& subOrders);
  void ReassignUnplaced(AIOrder& order, List<AIOrder>& subOrders);
  void AssignFrontage(AIOrder& order, List<AIOrder>& subOrders, bool changed);
  const char* SkipReason(const AIOrder& order, const AIOrder& subOrder, bool changed);
  // Places the set-aside sub-orders one at a time; those left return as they were.
  void PlaceSetAside(SubOrderPlacement& placing);
  bool PlaceSubOrder(SubOrderPlacement& placing);
  // In a siege: a gate to storm or the objective to take, for the first
  // sub-order that can; a threatened structure or gate of the own fort to
  // hold from the inside.
  bool ChooseSiegeAttack(SubOrderPlacement& placing, SubOrderChoice& choice);
  bool ChooseSiegeDefence(SubOrderPlacement& placing, SubOrderChoice& choice);
  // The sub-order's units at the hex may storm: siege troops or firing
  // troops among them, or no horse.
  bool MayStormFrom(const Item* organisation, HexCoor at) const;
  // An attack in a siege goes for the siege targets unless the siege value
  // keeps a garrison standing in its own fort to the frontage.
  bool StormsFrom(HexCoor centre) const;
  void ChooseAttackEnd(SubOrderPlacement& placing, HexCoor left, HexCoor right,
                       SubOrderChoice& choice);
  void ChooseDefenceEnd(SubOrderPlacement& placing, HexCoor left, HexCoor right,
                        bool towardDestination, SubOrderChoice& choice);
  int FrontageWidth(const AIOrder& parent, HexCoor centre) const;
  // Path costs and reach answers are kept for one pass: the battle does not
  // change while it plans.
  int PlannerPathCost(HexCoor from, HexCoor to, int searchKind, int noPathFactor);
  // Prices every way not yet known to one end with one search per search kind.
  struct PlannerWay {
    HexCoor from;
    int searchKind;
  };
  void PricePlannerWays(const std::vector<PlannerWay>& ways, HexCoor to);
  bool PlannerCanReach(HexCoor from, HexCoor to);
  std::map<std::array<int, 5>, int> plannerPaths;
  void GiveArrivalOrder(const OrgSummary& arrival);
  void FallBackStep();
  HexCoor FallBackHex(HexCoor from, bool allShips) const;
  void SingleItemScriptStep();
  void ReserveStep();
  // The order made current and its scan started again after a change.
  void RestartSideScan(int side);
  // -------------------------------------------------------------------------

 protected:
  Control();

 private:
  void ClearCommandLeaders();
  // Mode, fog flag and leaders stored, orders gone; plans when the side moves.
  void ApplyMode(int side, int mode, bool fog, const List<Item*>& leaders);
  // The log file the computer opponent writes, removed at a battle's start.
  static void DeleteAILog();
  // Readers of the rows after the orders; false on a failed stream or a
  // value out of range.
  void ClearComputerState();
  bool ReadComputerSection(std::istream& in);
  bool ReadCurrentOrder(std::istream& in);
  bool ReadMoveState(std::istream& in);
  bool ReadSideMode(std::istream& in, int forSide);
  int DefenceAlreadyThere(HexCoor at, int mover, int range);
  // Siege structures first, then by side A's value, both stable.
  void SortSiegeCandidatesFirst();
  void NormaliseShares(int mover);
  int DistanceToSide(HexCoor from, int holder) const;
  bool NeedsNewOrder(const AIOrder& order, int32_t posture, int mover) const;
  static AIOrder NoOrderOrder(const Item* organisation, const OrgSummary* summary);
  // The planner's own objectives leave the map at the end of its pass.
  void RemovePlannerObjectives();
  // A hex off the map reads as unset.
  HexCoor OnMapOrUnset(HexCoor hex) const;

  std::array<List<Item*>, 2> controlLeaders;
};
