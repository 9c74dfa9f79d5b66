#pragma once
// Changes the state of units on a hex (formation, facing, stack order, moves
// between stacks, removal, disorder and rout) and answers questions about a
// stack or a selection. Never refuses: the rule layers above check first,
// and a change skips the units it does not apply to. Built on the stacks,
// records and fort queries of Forces.
//
// The layer's work is split by topic: Changes.cpp (facing, display
// positions, formations), SplitAndMerge.cpp (column of march, extended line,
// skirmishers and squadrons), StackChanges.cpp (moving, reordering, removing
// and placing units, objective owners), UnitStates.cpp (disorder, rout,
// rally), SelectionQueries.cpp and HexQueries.cpp (the predicates),
// FormationMixing.cpp (which formations may share a hex).

#include <cstdint>

#include "Units/Changes/FormationMixing.h"
#include "Units/Forces/Forces.h"

class Changes : public Forces {
 public:
  Changes();
  ~Changes() override;

  // The parameter table in force; null below the layer that holds it.
  virtual ParameterData* GetParameters();

  // --- Facing and display positions (Changes.cpp) ---

  // Turns the selected units about; a half of a unit in column of march
  // becomes the following half and its partner, turned too, the leading one.
  void AboutFaceSelected(const UnitSelection& selection);
  // One step each, then the wall formation rule.
  void TurnSelectedClockwise(const UnitSelection& selection);
  void TurnSelectedCounterClockwise(const UnitSelection& selection);
  // New display positions for the selected units, chosen from their facing
  // (from the opposite facing for the End variant).
  void ResetPositions(const UnitSelection& selection);
  void ResetPositionsEnd(const UnitSelection& selection);
  // New display positions for the whole stack, after its order changed.
  void ReassignStackPositions(int column, int row);

  // --- Formations (Changes.cpp) ---

  // Infantry that may form block enters it, or leaves it into column.
  void ToggleBlock(const UnitSelection& selection);
  // Every selected non-leader that is neither routed nor disordered charges.
  void SetCharging(const UnitSelection& selection);
  // Line and travel formation; in a hex with a ready siege tower or a
  // deployed ladder the units that may man it go in or climb.
  void ChangeFormation(const UnitSelection& selection);
  // Foot that may form open order enters or leaves it; horse never does.
  void ChangeOpenOrder(const UnitSelection& selection);
  // Sappers start mining towards the hexside, or stop.
  void ChangeSapper(const UnitSelection& selection, DirectionSet direction);
  // Infantry with a ladder ready stands on it; the hex's ladder sides := sides.
  void DeployLadders(const UnitSelection& selection, DirectionSet sides);
  // Formed infantry and cavalry of the selection take the facing of the
  // line that stands at the destination, if any.
  void AlignWithLine(int fromColumn, int fromRow, int toColumn, int toRow,
                     const UnitSelection& selection);
  // Disorders the formed units of a hex whose formations conflict.
  void DisorderMixedFormations(int column, int row);
  // A combat unit on the wall marches along it when its front faces a wall,
  // tower or gate, and forms line when it faces out.
  void FixWallFormation(int column, int row, MapUnit& unit) const;
  void FixWallFormations(const UnitSelection& selection);

  // --- Splitting and merging (SplitAndMerge.cpp) ---

  // Splits the selected units into column-of-march halves or joins the
  // halves again; the selection is rewritten to where its units now stand
  // (a half taken back drops out), and every other hex that lost a half is
  // appended once to `changedHexes`.
  void ChangeColumnOfMarch(UnitSelection& selection, List<HexCoor>& changedHexes);
  // One unit into column of march, split if it is large enough; units
  // routed, disordered, detached or already in column of march are left.
  void ChangeMarchSplit(int column, int row, StackNode* node);
  // Takes one unit out of column of march, joining its other half to it;
  // the half's hex goes to `changedHexes` when it is another one (once).
  void MergeSplitHalves(int column, int row, StackNode* node, List<HexCoor>& changedHexes);
  // Places a unit record that arrives in column of march: twice, as two
  // halves, when the split rule applies, else once as it is.
  void PlaceMarchUnit(int column, int row, const MapUnit& unit);
  // Extends the selected units into the flank hex, or folds extended units
  // back into one. Without a flank hex on the map nothing is extended.
  void ChangeExtendedLine(UnitSelection& selection, int flankColumn, int flankRow);
  // Detaches skirmishers (infantry) and squadrons (cavalry), or takes
  // detached parts back; the selection then names the parts and parents.
  void ChangeSkirmish(UnitSelection& selection, int infantryDivisor, int cavalryDivisor);
  // The fewest men a detached part, and what it leaves behind, may hold.
  int32_t MinimumPartStrength() const;
  // Would the unit split into halves on entering column of march?
  bool SplitsForColumnOfMarch(const MapUnit& unit);

  // --- Moving, reordering, removing and placing (StackChanges.cpp) ---

  // One step of a selection to an adjacent hex, with the alignment, wall,
  // objective and formation rules; the selection names the moved units at
  // the destination afterwards.
  void MoveSelectedUnits(UnitSelection& selection, int toColumn, int toRow);
  // The selected units go on top (bottom) of the stack in selection order;
  // the selection names them where they now stand.
  void MoveSelectedToTop(UnitSelection& selection);
  void MoveSelectedToBottom(UnitSelection& selection);
  // Takes the selected units out of the battle into `removedUnits`; a hidden
  // objective of their side gains their points.
  void RemoveSelectedFromMap(const UnitSelection& selection);
  // Places an arrived group on its hex; each combat unit placed adds the
  // extra cost to the hex's arrival count, which the next unit starts with.
  void PlaceArrivedGroup(const ArrivedGroup& group, int32_t extraCost);
  // The hex's objective passes to whoever holds the hex now.
  void UpdateObjectiveOwner(int column, int row);
  // Sappers in the six neighbours stop mining towards the hex.
  void StopMiningAgainst(int column, int row);

  // --- Unit states (UnitStates.cpp) ---

  // Leaders, artillery and routed units are not disordered; work stops.
  void DisorderUnit(MapUnit& unit, bool newly) const;
  // The unit turns and runs in travel formation. A unit in column of march
  // takes its other half back, which leaves its stack (a node the caller
  // holds may be gone) and whose hex is reported as changed.
  void RoutUnit(int column, int row, StackNode* node);
  // Routed no more, still disordered (artillery is not).
  void RallyUnit(MapUnit& unit) const;
  // Recovered: neither disordered nor freshly so.
  void ClearDisorder(MapUnit& unit) const;

  // --- Selection predicates (SelectionQueries.cpp); false for an empty
  // selection unless said otherwise ---

  bool AreSelectedLeaders(const UnitSelection& selection) const;
  bool AreSelectedAllArtillery(const UnitSelection& selection) const;
  bool AreSelectedCharging(const UnitSelection& selection) const;
  bool AreSelectedRoutedOrDisordered(const UnitSelection& selection) const;
  bool AreSelectedInExtendedLine(const UnitSelection& selection) const;
  bool AreSelectedInColumn(const UnitSelection& selection) const;
  bool AreSelectedInColumnOfMarch(const UnitSelection& selection) const;
  bool AreSelectedInOpenOrder(const UnitSelection& selection) const;
  // True for an empty selection.
  bool AreSelectedInTower(const UnitSelection& selection) const;
  // True for an empty selection.
  bool AreSelectedOnWall(const UnitSelection& selection) const;
  bool AreSelectedSkirmishers(const UnitSelection& selection) const;
  bool AreSelectedTravellingInfantryOrLeaders(const UnitSelection& selection) const;
  bool AreSelectedTravellingInfantryOrLineLeaders(const UnitSelection& selection) const;
  bool AnySelectedArtillery(const UnitSelection& selection) const;
  bool AnySelectedMountedCavalry(const UnitSelection& selection) const;
  bool AnySelectedSupply(const UnitSelection& selection) const;
  bool AnySelectedShip(const UnitSelection& selection) const;
  bool AnySelectedInfantryDisordered(const UnitSelection& selection) const;
  bool AnySelectedCarryingLadders(const UnitSelection& selection) const;
  bool IsSelectionSplitByWall(const UnitSelection& selection) const;

  // --- Hex predicates (HexQueries.cpp); false for an empty hex or one off
  // the map unless said otherwise ---

  bool IsLeadersOnlyHex(int column, int row) const;
  bool IsAllArtilleryHex(int column, int row) const;
  bool IsArtilleryStack(int column, int row) const;
  bool AreAllArtilleryOrSkirmish(int column, int row) const;
  bool IsSupplyOrArtilleryOnlyHex(int column, int row) const;
  bool AreAllSupply(int column, int row) const;
  bool AreAllInBlock(int column, int row) const;
  bool AreAllSkirmishers(int column, int row) const;
  bool IsSkirmisherOnlyHex(int column, int row) const;
  bool AreAllInOpenOrder(int column, int row) const;
  bool AreAllOnWall(int column, int row) const;
  bool IsNoneOnWall(int column, int row) const;
  bool AreAllUncrewed(int column, int row) const;
  bool HasNoArtillerySkirmisherOrRouted(int column, int row) const;
  bool IsBlockWithSkirmishersOnly(int column, int row) const;
  bool IsBlockOrMountedWithSkirmishersOnly(int column, int row) const;
  bool IsMountedCavalryWithGunsOnly(int column, int row) const;
  bool HasMountedCavalry(int column, int row) const;
  bool HasInfantryInLine(int column, int row) const;
  bool HasSkirmisher(int column, int row) const;
  bool HasSkirmisherAndMountedCavalry(int column, int row) const;
  bool HasDeployedArtillery(int column, int row) const;
  // Artillery of the side; limbered guns count only with `limberedToo`.
  bool HasArtilleryOfNation(int column, int row, int side, bool limberedToo) const;
  // Some unit carries the attacking mark, which is never stored.
  bool HasTransientMark(int column, int row) const;
  bool HexHasFormationConflict(int column, int row) const;
  // A skirmisher limit of 0 means none (see FormationMixing.h).
  bool UnitConflictsWithHex(const MapUnit& unit, int column, int row, int limit) const;
  bool StackConflictsWithHex(const UnitSelection& selection, int column, int row,
                             int limit) const;
  // Some unit of the stack may hold the hex for its objective.
  bool HasObjectiveHolder(int column, int row) const;
  // Mounted enemy cavalry could ride in from a neighbour.
  bool IsThreatenedByCavalry(int column, int row) const;

  // --- Unit lookups (HexQueries.cpp) ---

  // The unit's strength, with its other half's when it is in extended
  // line, equals its item's; false when that half is nowhere near.
  bool IsAtFullStrength(const StackNode* node, int column, int row) const;
  // The first unit of the item in the hex that is no detached part.
  StackNode* FindUnitOfItem(const Item* item, int column, int row) const;
  // The facing of the hex's first formed infantry or cavalry; None for none.
  DirectionSet LineFacing(int column, int row) const;
  // The formations of the mixing rule (FormationMixing.h), per wall level.
  FormationClasses ClassifyUnitFormation(const MapUnit& unit, int limit) const;
  FormationClasses ClassifyHexFormations(int column, int row, int limit) const;
  FormationClasses ClassifySelectionFormations(const UnitSelection& selection, int limit) const;

 private:
  // Joins the partner half into the unit: summed strength, fatigue by
  // strength, the partner removed from its hex's stack.
  void AbsorbPartner(MapUnit& unit, StackNode* partner, HexCoor partnerHex);
  // Splits a unit that has just entered column of march: the following half
  // goes directly above it in the stack.
  void SplitIntoHalves(int column, int row, StackNode* node);
  // The selected units of the selection's hex, resolved.
  StackNodes Selected(const UnitSelection& selection) const {
    return ResolveSelection(selection);
  }
  // The hex's stack; an empty one for a hex off the map.
  const Stack& StackAt(int column, int row) const;
  // Rewrites the selection to the stack positions of the nodes.
  void SelectNodes(UnitSelection& selection, const StackNodes& nodes) const;
};
