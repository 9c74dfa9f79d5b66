#pragma once
// The lowest layer of the game object that knows about troops: it holds what a
// scenario or a saved battle stores and introduces the game object's first 18
// virtual operations, whose bodies here are the defaults that higher layers
// override. Built on the map and the phase.

#include <cstdint>
#include <memory>

#include "Base/HexCoor.h"
#include "Base/Map/Map.h"
#include "Base/Phase.h"
#include "addons/Callback.h"
#include "addons/CharString.h"
#include "addons/List.h"

class MapUnit;
class ParameterData;

class Forces : public Map, public Phase {
 public:
  // Called with a hex whose units changed; the window repaints and sends it.
  using HexChangedCallback = Callbackk1<HexCoor>;

  Forces();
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
  // failure appends the reason to the error text and answers false.
  virtual bool LoadDataFiles(CharString& errorText);
  // Appends every hex reachable from the hex within the cost limit.
  virtual void CollectReachableHexes(int column, int row, int costLimit, List<HexCoor>& hexes);

  // Takes ownership of the hex-changed callback (null removes it).
  void SetHexChangedCallback(std::unique_ptr<HexChangedCallback> callback);
  // Tells the window, synchronously, that the units of the hex changed.
  void NotifyHexChanged(int column, int row);

  // Optional-rule bits of the scenario header.
  static constexpr uint32_t kRulePhaseNames = 0x10;    // "Manual Defensive Fire"
  static constexpr uint32_t kRuleMarkMelee = 0x800000;  // "Optional Melee Resolution"
  uint32_t optionalRules = 0;

  // Grids, records, lists and values that a scenario stores come with the
  // layer's own work (order of battle, units on hexes, objectives,
  // spotting, supply sources, breastworks, archer stakes, ladders, bridges,
  // the five fort grids, schedules, casualty list, per-side losses and loss
  // grids, per-nation header values, AI scripts, hex state and hex flags,
  // removed, eliminated and kept units, the ten fort slots, the column-move
  // fields and the fire tables) together with Reset and ReadNewScenario.

  // The parameter table in force; set by the layer that holds it, not owned.
  ParameterData* parameters = nullptr;

 private:
  std::unique_ptr<HexChangedCallback> hexChanged;
};
