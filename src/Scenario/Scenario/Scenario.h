#pragma once
// The ordered processing that runs when a phase starts, the phase change, the
// status text, weather and objective points. Built on every rule layer below.
//
// SiegeSteps.cpp: the siege and field-work steps of the movement phase;
// NextUnit.cpp: the search for the next hex with something to do;
// OrgLocations.cpp: where organisations stand, for the window and the script
// overlay.

#include <vector>

#include "Base/Date.h"
#include "Scenario/Scenario/OrgExtent.h"
#include "Units/Isolation/Isolation.h"

class Scenario : public Isolation {
 public:
  Scenario();
  ~Scenario() override;

  // --- Siege and field-work steps of the movement phase -----------------
  // Each returns its own report text (empty when it has nothing to say) and
  // adds every hex it changed to `changed`.
  CharString BuildBreastworks(List<HexCoor>& changed);
  // (The unit command of the same name, below, gives the stakes order.)
  using Move::UseArcherStakes;
  CharString UseArcherStakes(List<HexCoor>& changed);
  CharString ClearUnmannedLadders(List<HexCoor>& changed);
  CharString RepairStructures(List<HexCoor>& changed);
  CharString SapperAndBridgeDamage(List<HexCoor>& changed);
  CharString SetUpBatteries(List<HexCoor>& changed);
  CharString RecrewBatteries(List<HexCoor>& changed);

  // --- Next and previous unit to act ------------------------------------
  // The next (previous) hex, in map order from the last one found, where the
  // side to move still has something to do in this phase; (-1, -1) at the
  // end of the map, after which the search starts again. `moveMode` is the
  // window's move mode (the movement phase then looks for unmoved units
  // rather than units that may fire).
  HexCoor NextUnitHex(bool moveMode);
  HexCoor PreviousUnitHex(bool moveMode);
  // Where the search resumes; (-1, -1) to start from the beginning. Every
  // phase change, battle start, reload and reset clears it.
  HexCoor nextUnitCursor{-1, -1};

  // --- Organisation locations and the script overlay --------------------
  // True when `organisation` is null or some unit of the hex belongs to it.
  bool HexHasOrgUnit(int column, int row, const Item* organisation) const;
  // The mean hex of the organisation's units; see OrgLocations.cpp.
  HexCoor OrgCentreHex(const Item* organisation) const;
  // One entry per organisation the script's orders name, in order.
  void CollectScriptOrgs(int script, List<OrgExtent>& list) const;
  void AddScriptOrg(const Item* organisation, List<OrgExtent>& list) const;
  // Widens the entries over the units on the map and those still to arrive.
  void ResolveScriptOrgs(List<OrgExtent>& list) const;
  // The leader hex of the organisation's entry, else the centre of its box;
  // (-1, -1) when the list has none.
  HexCoor FindScriptOrgHex(const Item* organisation, const List<OrgExtent>& list) const;
  // The destination of the latest earlier order of the script for the
  // order's organisation or one above it; (-1, -1) when none.
  HexCoor ScriptEntryHex(int script, const ScriptOrder& order) const;
  // The date of the next later such order, at most 1 January 1850, 12:00
  // (that date when none): when the order's marker stops showing.
  Date ScriptEntryDate(int script, const ScriptOrder& order) const;

  // Pieces of the next-unit search: the cursor's steps in map order and the
  // tests of each phase.
  void CursorForward();
  void CursorBack();
  bool HexHasSomethingToDo(HexCoor hex, bool moveMode);
  bool HexHasUnmovedUnit(int column, int row);
  bool HexHasFireCandidate(int column, int row);
  bool HexHasMeleeCandidate(int column, int row);
  // Some enemy hex within the unit's range (and one hex) is a target it may
  // fire at from the hex.
  bool HasTargetInBox(const MapUnit& unit, int column, int row);

  // Pieces of the siege steps, for their tests.
  bool FinishesBreastworks(const MapUnit& unit) const;
  bool WeatherForbidsStakes() const;
  bool StakesOrderSucceeds(const MapUnit& unit) const;
  CharString RepairHex(int column, int row, List<HexCoor>& changed);

 private:
  void StopBuildingBreastworks(int column, int row, DirectionSet sides);
  // Plants the stakes across the unit's front, or pulls them up when they
  // stand there; the unit's report line.
  CharString PlantOrPullStakes(const MapUnit& unit, int column, int row);
  bool IsLadderAbandoned(HexCoor foot, HexCoor wall, int owner) const;
  CharString DamageRandomBridge(List<HexCoor>& changed, bool& bridgeHit);
  CharString SapperDamage(MapUnit& sapper, int column, int row, List<HexCoor>& changed);
  bool HasCrewAtHand(int column, int row) const;
  void WidenScriptOrgs(const MapUnit& unit, HexCoor hex, List<OrgExtent>& list) const;
  std::vector<const ScriptOrder*> OrdersOver(int script, const ScriptOrder& order) const;
};
