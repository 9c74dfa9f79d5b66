#pragma once
// Leader replacement and unit elimination: keeps the records of lost
// leaders, fills the gaps they leave in the chain of command (another leader
// of the organisation, a promoted subordinate commander, or a placeholder
// with the organisation's nearest unit), and is the one place where units
// leave the map as eliminated. Built on the fog-of-war reveals of Unknown and
// the stack operations and loss bookkeeping of the layers below.

#include <string>
#include <vector>

#include "Units/Unknown/Unknown.h"

// Casualty kinds of the casualty list.
enum CasualtyKind : int32_t {
  kKilledCasualty = 0,
  kWoundedCasualty = 1,
  kCapturedCasualty = 2,
};

class Replace : public Unknown {
 public:
  Replace();
  ~Replace() override;

  // Appends a record, not yet replaced, to the casualty list.
  void AddCasualtyRecord(const MapUnit& unit, int column, int row, int32_t kind);
  // Every unit of the hex goes: combat units as losses and eliminated
  // units, leaders as killed casualties.
  void EliminateHexUnits(int column, int row);
  // The selected units go; combat units among them count as losses and
  // eliminated units, leaders leave no casualty record.
  void EliminateSelectedUnits(int column, int row, const int32_t* positions, int count);
  // Finds successors for the side's fallen commanders (-1: the side to
  // move); the report lists each replacement. Records without a successor
  // stay and are tried again at the next start of the side's movement phase.
  CharString ReplaceLeaders(List<HexCoor>& changed, int side);
  // The same for the leaders withdrawn this phase, commanders or not.
  CharString ReplaceWithdrawnLeaders(List<HexCoor>& changed,
                                     List<CasualtyRecord<MapUnit>>& withdrawn);
  // The successor of the lost leader who fell at `at`: its report lines,
  // empty when nobody could take over.
  std::string ReplaceLeader(const MapUnit& lost, HexCoor at, List<HexCoor>& changed);
  // Puts a placeholder leader for the lost leader's item with the nearest
  // unit of the organisation; its report line, empty when none stands on
  // the map.
  std::string CreateReplacementLeader(const MapUnit& lost, const Item* organisation, HexCoor at,
                                      List<HexCoor>& changed);
  // No child of the organisation is an organisation.
  static bool IsLowestOrganisation(const Item* organisation);

 private:
  // A leader of the side standing on the map and the hex it stands on.
  struct LeaderOnMap {
    MapUnit* unit = nullptr;
    HexCoor hex;
  };
  // The side's leaders on hexes it holds, column by column, each stack from the top.
  std::vector<LeaderOnMap> LeadersOfSide(int side);
  // Gives the leader command of the organisation above its own.
  void TakeCommand(LeaderOnMap& leader, List<HexCoor>& changed);
  CharString ReplaceRecords(List<CasualtyRecord<MapUnit>>& records, List<HexCoor>& changed,
                            int side, bool commandersOnly);
};
