#pragma once
// The computer opponent's play of the movement phase, one action per call:
// reinforcement placement first, then each order of the side in list order
// (its strategic move, then the actions of its units), then by day one
// sweep of the whole map. An empty text ends the pass; the next call starts
// a new one. Built on the maps and orders of AI, the fire layer and the path
// search of MinPath.
//
// The movers the strategic move and the unit actions call (line, column,
// charge and path movers, the skirmisher screen, the per-unit actions and
// the per-hex sweep) are separate components that plug in at the marked
// points; until they stand those steps act on nothing.

#include <array>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Ai/AIFire/AIFire.h"

class AIMove : public AIFire {
 public:
  AIMove();
  ~AIMove() override;

  // One movement action of the side to move; "" when the side has nothing
  // left to do in this pass. `changed` gets the hexes of the action's path;
  // ChangedBesidePath then lists the other hexes the action changed.
  CharString MoveAI(List<HexCoor>& changed);
  // Hexes the last MoveAI changed that its `changed` list leaves out (a unit
  // limbered, marked as done or marked to lead a march beside the path):
  // other players need their state too.
  const List<HexCoor>& ChangedBesidePath() const { return changedBesidePath; }
  // The per-organisation state back at its start, as when a scenario or a
  // phase starts.
  void ResetMoveState();

  // The movement layer's fire range: the longest range for a unit holding
  // its position, else the effective range or half the longest and one,
  // whichever is more. Without a load 0 when holding, else 1. Hides the
  // fire layer's rule of the same name: qualify every call.
  int FireRange(const MapUnit& unit, bool holding) const;

  // The approach hexes of a fort structure at the hex: a neighbour on the
  // asked side of the gate (tower, wall) whose intactness is `intact`,
  // without a structure of its own (gates: not water), chosen at random;
  // (-1, -1) for none.
  HexCoor GateApproachHex(int column, int row, bool intact, bool outside) const;
  HexCoor TowerApproachHex(int column, int row, bool intact, bool outside) const;
  HexCoor WallApproachHex(int column, int row, bool intact, bool outside) const;

  // --- Siege assaults (FortApproach.cpp) ------------------------------------
  enum SiegeKind { kNoSiegeKind = 0, kSiegeTowerKind = 2, kLetterNKind = 3, kSapperKind = 4,
                   kLadderKind = 5 };
  static int SiegeKindOf(const MapUnit& unit);
  // An attack order of a siege scenario aimed at a fort.
  bool AttacksFort(const AIOrder& order) const;
  // Where the unit makes for at the fort around `fortHex`, by its kind:
  // siege towers, rams and ladders the outside of the nearest intact wall or
  // tower not yet laddered; sappers the nearest plain wall; other foot the
  // nearest breach, else the outside of a gate. (-1, -1) for none, and for
  // horse and skirmishers.
  HexCoor FortApproachHex(HexCoor from, const MapUnit& unit, HexCoor fortHex) const;
  // The target is near enough for the assault to be under way.
  bool AssaultInReach(const AIOrder& order, HexCoor from, HexCoor target, int kind) const;
  bool OrderHasSiegeTroops(const AIOrder& order) const;
  // The enemy distance a unit stops at in a siege, where its kind or post
  // decides it; false where the ordinary rules do.
  bool SiegeStopDistance(const MapUnit& unit, HexCoor hex, const AIOrder& order, int& stop) const;
  // ---------------------------------------------------------------------------

  // The log line of an action, without the log's prefix: line breaks
  // removed and every run of blanks shortened to one.
  std::string MoveLogLine(const AIOrder* order, const CharString& text) const;
  // The action texts the movers share; locations the enemy has not spotted
  // read "unknown location", names only without fog of war.
  bool IsReportable(HexCoor hex) const;
  CharString PlacementText(const Forces::ArrivedGroup& group) const;

  // --- The strategic move of an organisation (StrategicMove.cpp) ---------
  // The cascade: which kind of move the order's organisation makes next.
  // Each decision is logged, and its four-letter step code kept here.
  virtual bool StrategicMove(AIOrder& order, List<HexCoor>& changed);
  std::string lastStepCode;
  // The assault flag of the battle's state word (saved with it, shown in the
  // order log): set once an assault on a fort is under way; the breach
  // mark follows it.
  static constexpr uint32_t kAssaultFlag = 0x100;
  bool AssaultUnderWay() const { return (aiFlags & kAssaultFlag) != 0; }
  // Pulls a destination farther than maxRange toward `from` by quarters,
  // then onto the nearest road hex within 10 when it has no road.
  void ShortenDestination(HexCoor from, HexCoor& destination, int maxRange) const;
  // A river to cross (or, with `breach`, a fort to breach) lies ahead.
  bool CrossingAhead(HexCoor hex, HexCoor destination, AIOrder& order, int range, bool breach);
  // Marks the order for a breach (an assault under way) or a crossing that
  // lies within `range` steps toward its destination; the marks newly set.
  uint32_t MarkAhead(AIOrder& order, HexCoor hex, int range);
  // Water the units cannot walk: not frozen, and they are not in boats.
  bool IsOpenWaterFor(HexCoor hex, bool inBoats) const;
  // The step enters open water or takes a road over a creek.
  bool StepCrossesWater(HexCoor from, HexCoor to, bool inBoats) const;
  // The step crosses a fort's wall line, a breach, or into a fort the side holds.
  bool StepCrossesBreach(HexCoor from, HexCoor to) const;
  // Some hex of the order's area holds an engaged unit of the organisation
  // that is not among skirmishers only.
  bool HasEngagedUnit(const AIOrder& order, int minimumKind);
  // Asks the test of each hex of the order's area on the map that the side
  // holds, column by column, until one answers true.
  bool AnySideHexOfArea(const AIOrder& order, const std::function<bool(int column, int row)>& test) const;
  bool MarchIsSafe(HexCoor hex) const;
  int LeaderRange(const MapUnit& leader);
  int HoldDistance(const MapUnit& unit) const;
  // ---------------------------------------------------------------------------

  // --- Formation decisions the movers share (FormationChanges.cpp) --------
  // A unit that may form line at the hex: a combat unit, not a skirmisher
  // part nor mounted cavalry; not one in block with enemy cavalry near;
  // without `siegeCheck`, not artillery that already covers the enemy; with
  // it, in a siege, not a unit pinned by its siege marks.
  bool MayTakeLine(const MapUnit& unit, HexCoor hex, bool siegeCheck);
  // Siege work keeps the unit in its formation: its siege marks, a fort
  // that stands under threat or on rough ground, ladders or a tower.
  bool SiegeHoldsFormation(const MapUnit& unit, HexCoor hex) const;
  // Near the enemy the hex's units in column of march (first halves) leave it.
  bool LeaveMarchColumn(HexCoor hex, List<HexCoor>& changed);
  // Infantry forms or leaves block by the enemy cavalry's threat; `lost`
  // when the hex's units were lost doing so.
  bool BlockHex(int column, int row, List<HexCoor>& changed, bool& lost);
  // Infantry near the enemy forms line (open order on rough ground),
  // unless that leaves infantry in travel formation behind.
  bool OpenOrderAction(int column, int row, List<HexCoor>& changed, bool& lost);
  // A unit that must keep its post rather than follow its organisation.
  bool MustStay(const MapUnit& unit, HexCoor hex);
  enum class Verdict { Undecided, Stays, Goes };
  // In a siege: siege troops at the walls and a fort's defenders on them
  // keep their posts; elsewhere in a fort only the defenders of one lost
  // are left to the ordinary rules.
  Verdict SiegePostVerdict(const MapUnit& unit, HexCoor hex);
  int IntactWallOrTowerNeighbours(HexCoor hex) const;
  bool HoldsGunsOfNation(HexCoor hex, int32_t nation) const;
  bool IsHoldingPosition(const AIOrder& order, int level) const;
  bool IsProtectedHex(HexCoor hex) const;
  bool HasEnemyInSight(HexCoor hex, int range);
  bool CavalryThreatens(HexCoor hex);
  // The weight of the enemy's mounted horse that faces and sees the hex
  // with no barrier between, more the nearer it stands (within 6).
  int EnemyCavalryPressure(HexCoor hex);
  // A barrier hexside lies across the straight way between the hexes.
  bool BarrierOnTheWay(HexCoor from, HexCoor to) const;
  HexCoor NearestEnemyCavalryHex(HexCoor hex, int range) const;
  // Steps of a cavalry path between the hexes; the largest int for none.
  int PathSteps(HexCoor from, HexCoor to);
  int CavalryRange() const;
  int SupportLimit() const;
  bool LeavesTravellerBehind(HexCoor hex, const std::vector<int32_t>& positions) const;
  // ---------------------------------------------------------------------------

  // --- Open order and the hex sweep (FormationChanges.cpp, HexSweep.cpp) ---
  // How one infantry unit near the enemy is sorted: formation change
  // (column to line and back), open order (into it or out of it), or none.
  enum class OpenOrderStep { None, Formation, OpenOrder };
  struct OpenOrderCase {
    bool fortUnderAttack = false;  // a fort hex not lost, the enemy adjacent
    bool rough = false;
    bool travel = false;
    bool openOrder = false;
    bool withinStepLimit = false;  // the non-skirmisher threat within the step limit
    bool smallScale = false;
  };
  static OpenOrderStep OpenOrderSorting(const OpenOrderCase& c);
  bool OpenOrderAllowed(const MapUnit& unit, HexCoor hex);
  bool MayOpenOrder(const MapUnit& unit) const;
  bool IsFortHeldAgainstAdjacentEnemy(HexCoor hex) const;
  bool IsAreaSpottedByEnemy(const AIOrder& order) const;
  bool ToggleFormation(UnitSelection& selection);
  // The unit at the position steps onto a neighbour without a road: guns
  // only uphill and no farther from the enemy, the rest never nearer it.
  bool StepOffRoad(HexCoor hex, int position, List<HexCoor>& changed);
  bool ClearRoad(HexCoor hex, List<HexCoor>& changed);
  bool UnlimberAction(HexCoor hex, List<HexCoor>& changed);
  bool BackAction(HexCoor hex, List<HexCoor>& changed);
  bool FrontAction(HexCoor hex, List<HexCoor>& changed);
  bool MoveToFront(HexCoor hex, int position);
  bool CaptureAction(HexCoor hex, List<HexCoor>& changed);
  bool SiegeWeaponFace(HexCoor hex, List<HexCoor>& changed);
  // In a siege, units without a weapon and without a valued order keep
  // beyond the step limit + 4 from the enemy.
  bool WallWithdrawal(HexCoor hex, List<HexCoor>& changed);
  // The hex's units of organisation orders with movement left take the
  // leader action (only leaders act).
  bool LeaderSweep(HexCoor hex, List<HexCoor>& changed);
  bool FaceHexUnits(HexCoor hex, const std::function<bool(const MapUnit&)>& which,
                    List<HexCoor>& changed);
  // Guns whose order holds its position measure their reach at the longest range.
  bool IsArtilleryHolding(const MapUnit& unit);
  // ---------------------------------------------------------------------------

  // --- Skirmishers (Skirmishers.cpp) ---------------------------------------
  // Enemy hexes with formed foot within the count-limit radius, less own
  // hexes with skirmishers: above 0 the screen is too thin.
  int SkirmishBalance(HexCoor hex) const;
  // With `withParts` a parent whose skirmishers are out, counted with them.
  bool TooWeakToSkirmish(const MapUnit& unit, HexCoor hex, bool withParts);
  bool RecallWanted(HexCoor hex, const MapUnit& unit);
  // The first part of the hex that moved (or not) and is wanted back
  // rejoins its parent there.
  bool RecallSkirmishers(HexCoor hex, bool moved, List<HexCoor>& changed);
  // One skirmisher part's own action: refuge, rejoin or advance.
  bool SkirmisherAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed);
  bool AdvanceSkirmisher(HexCoor hex, int position, List<HexCoor>& changed, bool front);
  bool ScreenHex(AIOrder& order, HexCoor hex, List<HexCoor>& changed);
  bool DeploySkirmishers(HexCoor hex, int position, List<HexCoor>& changed);
  bool MayDeploySkirmishers(const MapUnit& unit, const AIOrder& order, HexCoor hex);
  bool MayScreen(const MapUnit& unit) const;
  // The nearest unit of the part's item on the side's hexes within the
  // threat radius; `at` gets its hex.
  MapUnit* FindParentUnit(const MapUnit& part, HexCoor hex, HexCoor& at, bool otherHexOnly);
  HexCoor NextSkirmishSlot(HexCoor start, const MapUnit& unit);
  bool SkirmishHexIsSuitable(HexCoor hex, const MapUnit& unit);
  HexCoor RefugeHex(HexCoor hex, const MapUnit& unit);
  bool SeekRefuge(HexCoor hex, int position, HexCoor parentHex, List<HexCoor>& changed);
  bool RejoinParent(HexCoor hex, int position, HexCoor parentHex, List<HexCoor>& changed);
  bool HorseCatchesInTheOpen(HexCoor hex) const;
  int ChargeReach() const;
  // ---------------------------------------------------------------------------

  // --- Column moves (ColumnMoves.cpp) ---------------------------------------
  bool ColumnLeaderMove(AIOrder& order, List<HexCoor>& changed, bool march);
  // The hex's leaders go above its other units; false when they stood there.
  bool LeadersToTop(HexCoor hex);
  // The leaders who go with a column's head: those of the organisations
  // above it and its own who do not command it, then its commander; none
  // without a commander.
  void SelectColumnLeaders(HexCoor hex, const Item* organisation, UnitSelection& selection) const;
  bool ColumnStackMove(AIOrder& order, List<HexCoor>& changed, bool march);
  bool ColumnUnitMove(AIOrder& order, List<HexCoor>& changed, bool march);
  // The leader, stack and unit steps in turn, in march or not, until one
  // acts; the step that acts is logged under `function` with its text.
  bool ColumnSteps(AIOrder& order, List<HexCoor>& changed, bool march, const char* function,
                   const char* const (&what)[3]);
  // The side has an order for an organisation below this one.
  bool HasSubordinateOrder(const Item* organisation) const;
  // The unit of the order's area cheapest to bring to `target`: then the
  // one with more movement left, then one standing on a road. `at` gets its hex.
  // For a leader's escort (`escortOnly`) units on intact gates and the guns
  // of a mixed force are left out too.
  MapUnit* PickFollower(const AIOrder& order, HexCoor target, HexCoor& at, bool skipPosts,
                        bool skipSkirmishers, bool march, bool escortOnly = false);
  // The hex's leaders of the organisation (or above it) join the selection.
  void AddFollowers(HexCoor hex, const Item* organisation, UnitSelection& selection,
                    bool keepMarchMark);
  bool IsOrgUnit(const MapUnit& unit, const Item* organisation) const;
  // The unit may leave the hex to follow its organisation under the order.
  bool MayFollow(const MapUnit& unit, HexCoor hex, const AIOrder& order);
  // The order's organisation has guns and other arms in its area.
  bool HasMixedArms(const AIOrder& order) const;
  // ---------------------------------------------------------------------------

  // --- The line move (LineMoves.cpp) ----------------------------------------
  struct Band {
    int low;
    int high;
  };
  // The enemy distances the organisation's line keeps to: six either side
  // of the area's nearest and farthest; 1 to the approach range without values.
  Band LineBand() const;
  // The line's growing directions for a scan case: the first wing's
  // (`wingSide` 0 or 1) or the other wing's (2).
  static std::array<uint32_t, 3> LineSlotDirections(int scanCaseValue, int wingSide);
  HexCoor NextLineSlot(HexCoor start, const MapUnit& unit);
  bool LineHexIsSuitable(HexCoor hex, const MapUnit& unit);
  // What a line hex takes near the enemy: half the stacking limit for a unit
  // in line, two thirds in column or on a protected hex.
  int LineStackLimit(HexCoor hex, const MapUnit& unit) const;
  bool MayKeepColumn(HexCoor hex, AIOrder& order);
  bool IsLoneFrontUnit(const MapUnit& unit, HexCoor hex) const;
  int LineStopDistance(const MapUnit& unit, HexCoor hex, AIOrder& order, bool fallsBack,
                       int& rangeLimit);
  bool HexLineMove(AIOrder& order, List<HexCoor>& changed);
  bool LineUnitMove(AIOrder& order, HexCoor hex, int position, List<HexCoor>& changed);
  // Moves the selection toward `anchorHex` by the line's rules: it stops at
  // the stop distance, does not fall back beyond `rangeLimit`, steps next to
  // the enemy only into its slot, and the line goes on from where it stood.
  // A river or breach on the way within this turn's movement marks the order.
  bool AdvanceUnit(HexCoor from, UnitSelection& selection, int stopDistance, int rangeLimit,
                   AIOrder& order, bool keepColumn, List<HexCoor>& changed, bool direct);
  // The organisation's skirmisher parts of the hex that can keep up with the
  // selection join it at its front; true when one did.
  bool AddSkirmishers(HexCoor hex, const Item* organisation, UnitSelection& selection);
  // The units of the hex of the same organisation and class that may go
  // with `unit`, while the hex is within the stacking and counter limits.
  bool AddStackMates(HexCoor hex, const MapUnit& unit, AIOrder& order, UnitSelection& selection);
  // ---------------------------------------------------------------------------

  // --- Single-unit actions and withdrawals ---------------------------------
  // (UnitActions.cpp, LeaderActions.cpp, PostActions.cpp, Withdrawals.cpp,
  // SingleMoves.cpp.) Each action answers whether it did something; the
  // first that acts ends the call of MoveAI.
  //
  // The unit actions of one unit of the scan hex, in their fixed order;
  // true when one acted.
  virtual bool UnitActions(AIOrder& order, MapUnit& unit, List<HexCoor>& changed);
  // Steps the selection away from the enemy until its hex lies `distance`
  // or more from it; "" when it did not move (nothing changed), else the
  // move's text. Also the window's move after fire.
  CharString WithdrawFromEnemy(UnitSelection& selection, int distance, bool face,
                               List<HexCoor>& changed);
  // The neighbour a withdrawal steps to: farther from the enemy, no water
  // crossing, a step the rules allow; empty hexes first. (-1, -1) for none.
  HexCoor WithdrawHex(HexCoor at, UnitSelection& selection);
  // Routed units of the unit's organisation in the hex fall back.
  bool RoutedWithdrawal(MapUnit& unit, HexCoor hex, List<HexCoor>& changed);
  // The leader walks toward the target, or withdraws from the enemy when
  // its path's first step goes nowhere or into the enemy.
  bool MoveLeader(HexCoor from, MapUnit& leader, HexCoor target, List<HexCoor>& changed);
  // Whether the last MoveLeader found a path at all.
  bool leaderPathFound = true;

  bool LeaderAction(MapUnit& leader, HexCoor hex, List<HexCoor>& changed);
  bool LeaderOutOfReach(const MapUnit& leader, HexCoor hex);
  bool LeaderAlone(const MapUnit& leader, HexCoor hex);
  // The hex holds a line unit of the organisation (any combat unit of it
  // when `anyCombat`) that a leader may stand with.
  bool HexHoldsOrgUnit(const Item* organisation, HexCoor hex, bool anyCombat) const;
  // No line unit (foot or horse, formed, not a part) of the organisation
  // stands anywhere. The search starts around `near`, where its troops
  // usually are.
  bool LacksLineUnits(const Item* organisation, HexCoor near) const;
  bool JoinOrganisation(MapUnit& leader, HexCoor hex, List<HexCoor>& changed);

  bool ExitAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed);
  bool ObjectiveStep(MapUnit& unit, HexCoor hex, List<HexCoor>& changed);
  bool LadderAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed);
  bool LeaveTowerAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed);
  bool WallAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed);
  // The unit and its organisation's units of the hex step into `to`, in
  // column when the step asks it, and face the enemy.
  bool MoveHexGroup(MapUnit& unit, HexCoor hex, HexCoor to, List<HexCoor>& changed);
  bool UnitLeaveMarchColumn(const MapUnit& unit, HexCoor hex, const AIOrder& order,
                            List<HexCoor>& changed);
  bool CavalryEvade(MapUnit& unit, HexCoor hex, List<HexCoor>& changed);
  // How near the enemy may come before the hex's mounted horse evades.
  int EvasionDistance(const MapUnit& unit, HexCoor hex);
  bool ArtilleryPostAction(MapUnit& unit, HexCoor hex, const AIOrder& order,
                           List<HexCoor>& changed);
  bool CoverArtillery(MapUnit& unit, HexCoor hex, List<HexCoor>& changed);
  bool NeedsCover(HexCoor hex);
  // The target lies ahead of the unit's front hexsides.
  bool LiesInFront(const MapUnit& unit, HexCoor hex, HexCoor target) const;
  bool DeployToLine(MapUnit& unit, HexCoor hex, const AIOrder& order, List<HexCoor>& changed);
  bool FaceAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed);
  bool SupplyAction(MapUnit& unit, HexCoor hex, const AIOrder& order, List<HexCoor>& changed);
  bool NeedsAmmunition(const MapUnit& unit) const;
  bool ShipAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed);
  bool BreastworkAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed);
  bool MiningAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed);
  // The post of a command leader of the unit's organisation (or of a
  // related organisation of `kind`) cheapest to reach; (-1, -1) for none.
  HexCoor PickLeaderPost(HexCoor hex, const MapUnit& unit, int kind);
  // The side's hexes with a command leader off the walls, column after
  // column; gathered once per call of MoveAI.
  const std::vector<HexCoor>& LeaderPostHexes();
  std::vector<HexCoor> leaderPosts;
  bool leaderPostsKnown = false;
  bool EnemyHasSpotted(HexCoor hex) const;
  // One step of the selection from `at` into the adjacent hex: on success
  // both hexes are changed and `at` and the selection follow it.
  bool WalkStep(HexCoor& at, HexCoor next, UnitSelection& selection, int& count,
                List<HexCoor>& changed);
  // A single reported step into the adjacent hex ("Moving units ... to hex").
  bool StepAndReport(HexCoor from, HexCoor to, UnitSelection& selection, List<HexCoor>& changed);
  // What the hex's objective is worth to the side to move now; 0 for none.
  int ObjectiveWorth(HexCoor hex) const;
  // A state change of selected units in the form of every action text.
  CharString UnitChangeText(const char* title, const UnitSelection& selection,
                            const std::string& report);
  // One unit's action: the title, where, and the unit's name.
  CharString SingleUnitText(const char* title, HexCoor hex, const MapUnit& unit) const;
  // ---------------------------------------------------------------------------

  // --- The path movers (PathMovers.cpp) ------------------------------------
  // Each walks the selection along a path toward `destination` (pulled in
  // and kept off chateaux for guns and horse), stops before closing on the
  // enemy within `stopDistance`, and answers whether it acted; the
  // destination comes back as the column's new head.
  bool MarchStack(HexCoor from, HexCoor& destination, UnitSelection& selection, int& count,
                  const Item* organisation, int stopDistance, List<HexCoor>& changed);
  bool MoveStack(HexCoor from, HexCoor& destination, UnitSelection& selection, int& count,
                 bool inLine, int stopDistance, List<HexCoor>& changed, bool direct);
  bool MoveToHex(HexCoor from, HexCoor& destination, UnitSelection& selection, int& count,
                 int stopDistance, List<HexCoor>& changed);
  HexCoor AvoidChateau(HexCoor destination, const UnitSelection& selection);
  bool ToTravelColumn(UnitSelection& selection, bool markLeaders);
  bool ToColumnOfMarch(UnitSelection& selection, bool markLeaders);
  bool FromColumnOfMarch(UnitSelection& selection);
  // The units at these positions of the hex change column of march.
  bool ChangeMarchColumn(HexCoor hex, const std::vector<int32_t>& positions);
  void LimberArtillery(UnitSelection& selection);
  // Movement spent by a unit the movers are done with this phase.
  static constexpr int32_t kSpentMovement = 1000;
  void SpendMovement(UnitSelection& selection);
  // The movement rules of an automatic step of horse: no step onto siege
  // works, none that closes within the charge range of the enemy's foot or
  // guns, none into disordering ground where enemy horse comes nearer.
  bool MoveBlocked(HexCoor from, HexCoor to, const UnitSelection& selection, bool farFromLeader);
  bool SelectionOrderMarked(const UnitSelection& selection);
  bool FarFromLeader(HexCoor hex) const;
  // Some selected combat unit has used two thirds of its movement.
  bool IsTiring(const UnitSelection& selection);
  // A line's step into a fort it may not enter so: its own keep from inside,
  // a siege tower not at the walls, towers and ladders out of column or over
  // the fort's stacking; and a position held does not step into abatis.
  bool FortEntryBlocked(HexCoor from, HexCoor to, const UnitSelection& selection);
  bool IsBesideIntactWallOrTower(HexCoor hex) const;
  // Near the enemy a column of foot that advanced onto open ground forms
  // line again.
  bool BackToLine(HexCoor hex, UnitSelection& selection);
  // Under "Mixed Organization Penalty": the unit would share the hex with
  // line troops of another organisation (MixedAtHead: some selected unit would).
  bool MixesOrganisations(const MapUnit& unit, HexCoor hex) const;
  bool MixedAtHead(HexCoor hex, const UnitSelection& selection);
  int MovementLeft(const MapUnit& unit) const;
  // Path searches made by the movers, and those that found nothing (out of
  // budget included), for the harness to report.
  long pathSearches = 0;
  long pathsNotFound = 0;
  // Of those, the ones whose search ran out of its time budget.
  long pathsOutOfBudget = 0;
  void CountRunOut();
  // ---------------------------------------------------------------------------

  // --- Facing (Facing.cpp) ---------------------------------------------------
  // Turns the selected units whose facing is not good toward the enemy,
  // by the facing command: each turn costs its movement and may be refused.
  bool FaceEnemy(HexCoor hex, UnitSelection& selection);
  // A line's units take the facing of their order's leader where it is a
  // good one, else face the enemy.
  bool FaceLeaderOrEnemy(HexCoor hex, UnitSelection& selection);
  // The selected units (not leaders) turn to the facing `wanted` names for
  // each by the facing command; true when some turned.
  bool TurnSelected(HexCoor hex, UnitSelection& selection,
                    const std::function<DirectionSet(const MapUnit&)>& wanted);
  // The turn from one facing to another in hexsides, clockwise positive;
  // 0 when either is not a single hexside.
  static int TurnSteps(DirectionSet from, DirectionSet to);
  // One facing command: one or two hexsides either way, or about face.
  bool TurnUnits(UnitSelection& selection, int steps);
  // The front looks no farther from the enemy than any other hexside does
  // (or at the walls, from inside a fort; or, for ships, at the side's own
  // ships).
  bool FacingIsGood(HexCoor hex, DirectionSet facing) const;
  // The nearest good facing, turning either way; (the facing itself for none).
  DirectionSet GoodFacing(HexCoor hex, DirectionSet facing);
  // The mean of the enemy's combat hexes within the range; (-1, -1) for none.
  HexCoor EnemyCentre(HexCoor hex, int range) const;
  // The selected units turn their front to the neighbour `next`; true when
  // one turned.
  bool TurnToward(HexCoor at, HexCoor next, UnitSelection& selection);
  // ---------------------------------------------------------------------------

  // --- Cavalry charges (Charges.cpp) ---------------------------------------
  // The charge from the scan hex: its mounted horse of one facing charge
  // the enemy hex in front that they can beat, by the shortest charge path.
  bool ChargeFromHex(AIOrder& order, List<HexCoor>& changed);
  // The hex the unit at `position` of `from` would charge, with `ownStrength`
  // behind it; (-1, -1) for none. `path` gets the charge path.
  HexCoor ChargeTarget(HexCoor from, int ownStrength, const MapUnit& unit, int position,
                       const AIOrder& order, List<HexCoor>& path);
  // Declares the charge (where it applies) and rides up to the target;
  // records where the target is attacked from.
  bool ExecuteCharge(UnitSelection& selection, HexCoor target, const Item* organisation,
                     List<HexCoor>& path, List<HexCoor>& changed);
  int ChargeRange() const;
  // The charge needs this many times the enemy's strength: the mean attack
  // loss over the mean defence loss (a defence mean of 0 counts as 1).
  double ChargeLossRatio() const;
  // Fresh, formed mounted horse of the hex with the facing.
  int FacingGroupStrength(HexCoor hex, DirectionSet facing) const;
  // Neither a block nor any combat unit of the target faces the charging hex.
  bool FlankedTarget(HexCoor target, HexCoor from) const;
  // Hexes within the radius of the hex (itself excluded) already claimed as
  // another attack's approach hex.
  int ApproachCount(HexCoor hex, int radius) const;
  bool NoFriendlyNeighbour(HexCoor hex, int ofSide) const;
  // More than a quarter of the selected combat units are routed or disordered.
  bool MostlyDisordered(const UnitSelection& selection);
  static bool CavalryMayFire();
  // Horse of an item that fires from the saddle, where the title lets it.
  static bool FiresMounted(const MapUnit& unit);
  // Reaction fire found at the hex is resolved at once by the window; the
  // selection then keeps the units still there.
  void ReactionFireAt(HexCoor hex, UnitSelection& selection, int& count);
  void DropShakenUnits(UnitSelection& selection);
  // ---------------------------------------------------------------------------

  // One automatic step of the selection from A into the adjacent B, as every
  // mover takes it: the ordinary move, or, where the enemy's skirmishers
  // in B can be pushed back, the push-back first and reaction fire from
  // where they went. `count` follows the selection; true when it moved.
  bool StepSelection(HexCoor from, HexCoor to, UnitSelection& selection, int& count);

  // Installed by the window: reaction fire was found during an automatic move.
  std::function<void()> fireReport;

  CharString actionText;
  uint8_t placementPending = 1;
  uint8_t skirmishPending = 1;
  uint8_t chargePending = 1;
  uint8_t refreshPending = 1;
  HexCoor anchorHex{-1, -1};
  HexCoor actionTargetHex{-1, -1};
  HexCoor stepDestHex{-1, -1};
  int32_t lineSide = 0;
  HexCoor otherWingHex{-1, -1};
  uint8_t unitOrder = 0;
  int32_t lineClass = -1;

 protected:
  // The movers the cascade hands over to; each true when it acted. They
  // act on nothing until the line, column, charge, path and skirmisher
  // movers stand.
  using Move::ChargeStep;
  virtual bool ChargeStep(AIOrder& order, List<HexCoor>& changed);
  virtual bool SkirmisherScreen(AIOrder& order, List<HexCoor>& changed);
  virtual bool ColumnOfMarchMove(AIOrder& order, List<HexCoor>& changed);
  virtual bool ColumnMove(AIOrder& order, List<HexCoor>& changed);
  virtual bool LineMove(AIOrder& order, List<HexCoor>& changed);
  virtual bool LoneLeaderMove(AIOrder& order, List<HexCoor>& changed);
  virtual bool UnitMove(AIOrder& order, List<HexCoor>& changed);
  // The per-hex actions of the sweep at the scan hex; true when one acted.
  virtual bool SweepHex(List<HexCoor>& changed);
  // The skirmisher part's own action in the unit sequence; true when it acted.
  virtual bool SkirmisherUnitAction(MapUnit& unit, HexCoor hex, List<HexCoor>& changed);

 private:
  // One movement action, as MoveAI answers it.
  CharString MoveAction(List<HexCoor>& changed);
  List<HexCoor> changedBesidePath;

  enum class MoverKind { March, Stack, ToHex, Advance };
  // What the line's advance adds to the walk: the order's marks and whether
  // the organisation may keep its column.
  struct AdvanceRules {
    AIOrder* order = nullptr;
    bool orderMarked = false;
    bool keepColumn = false;
    bool breachJustSet = false;
  };
  AdvanceRules advance;
  // The order's marks by what lies along the path within the slowest
  // selected unit's movement allowance.
  void RemarkAlongPath(HexCoor from, const List<HexCoor>& path, const UnitSelection& selection);
  // Travel column for a marked order or one that keeps its column.
  bool AdvancesInColumn(HexCoor hex) const;
  bool AdvanceFormation(UnitSelection& selection);
  // A step within the step limit along the path disorders a formed line
  // but not a column.
  bool DisorderAhead(HexCoor from, const List<HexCoor>& path) const;
  // The line's turn before it walks; true when some unit turned.
  bool TurnBeforeAdvance(HexCoor from, UnitSelection& selection);
  // Into open order: the selected units that may take it, unless that
  // would leave infantry of the hex in column behind.
  bool ToOpenOrder(UnitSelection& selection);
  // Before a step of the line: a formed line leaves a fort's works in
  // column, else takes the hex's skirmishers along. True when the
  // formation changed.
  bool BeforeAdvanceStep(HexCoor at, HexCoor next, UnitSelection& selection, int& count);
  void EndAdvance(HexCoor reached, UnitSelection& selection, int stopDistance,
                  bool changedFormation);
  void ForEachSelected(const UnitSelection& selection, const std::function<void(MapUnit&)>& visit);
  std::string MoveStartText(const UnitSelection& selection);
  void AppendArrivalText(HexCoor hex, bool eliminated);
  bool FindMoverPath(HexCoor from, HexCoor& destination, UnitSelection& selection, bool direct,
                     List<HexCoor>& path);
  bool PrepareFormation(UnitSelection& selection, MoverKind kind, bool marked);
  bool WalkPath(HexCoor from, HexCoor& destination, UnitSelection& selection, int& count,
                int stopDistance, List<HexCoor>& changed, MoverKind kind, bool marked, bool direct);
  const Item* currentMover = nullptr;
  // While a line advances, the enemy distance it does not fall back beyond.
  int lineRangeLimit = INT_MAX;
  // While a weakened order's line moves, it stops before its units tire.
  bool weakenedLine = false;
  void LogColumnStep(const char* function, const AIOrder& order, const char* what);
  int FollowerKind(const MapUnit& unit, bool march) const;
  struct FollowerSearch {
    HexCoor from;
    int kind;
    bool onWall;
  };
  // The path cost of each follower to the target, as its own search would
  // find it, up to the follower limit (-1 beyond it or without a way).
  void PriceFollowers(const std::vector<FollowerSearch>& searches, HexCoor target,
                      std::vector<int>& prices);
  // A follower's path cost of `price` as a search up to `ceiling` answers
  // it; beyond the ceiling the largest int, except at the full limit, where
  // a path not found costs 100 a hex.
  int FollowerCost(int price, HexCoor from, HexCoor target, int ceiling);
  // No step of a follower search of the kind costs less.
  int CheapestStepOfKind(int kind);
  int StackPositionOf(HexCoor hex, const MapUnit* unit) const;
  MapUnit* FindUnitAt(HexCoor hex, int position);
  using FacesTowards = std::function<bool(HexCoor)>;
  HexCoor ApproachHex(HexCoor hex, bool present, bool intactNow, bool intact,
                      const FacesTowards& faces, bool outside, bool landOnly) const;
  // The neighbour counts as on the outside of the gate: the door opens to it
  // or, asked for the inside, it lies across one of the gate's sides.
  bool IsBeyondGate(HexCoor gate, HexCoor neighbour, bool outside) const;
  // The neighbour of `left` the defenders went to; (-1, -1) when none.
  HexCoor FindPushedDefenders(HexCoor left, const std::vector<const Item*>& defenders) const;
  bool PlaceReinforcements(List<HexCoor>& changed);
  bool OrganisationPass(List<HexCoor>& changed);
  bool UnitPass(AIOrder& order, List<HexCoor>& changed);
  bool HexSweep(List<HexCoor>& changed);
  void NextOrganisation();
  void EndMovePass();
  void LogAction(const AIOrder* order);
  // Counts an action against the pass's cap; false (and the pass over) past it.
  bool Counted(const Item* organisation, HexCoor hex);
  bool HoldsWallPost(const MapUnit& unit, HexCoor hex);
  // A detached part of the unit's item (skirmishers or a squadron) stands in the hex.
  bool HasPartInHex(const MapUnit& unit, HexCoor hex);
  // Whether skirmishers of the unit's item were deployed, or recalled, in
  // this pass: a unit takes at most one of the two per pass, or the two
  // would undo each other until the pass's safety limit.
  bool DeployedThisPass(const MapUnit& unit) const;
  bool RecalledThisPass(const MapUnit& unit) const;
  bool LeaderTooFar(const AIOrder& order, HexCoor hex) const;
  bool SkirmisherStopsBefore(HexCoor at, HexCoor next, HexCoor start, const MapUnit& unit,
                             HexCoor anchor);
  // To the top of the stack when it may, then spent; true when it moved up.
  bool FrontAndSpend(HexCoor hex, int position);
  int PartPosition(HexCoor hex, const Item* item) const;
  bool sweeping = false;
  bool passCapped = false;
  std::vector<const Item*> deployedThisPass;
  std::vector<const Item*> recalledThisPass;
};
