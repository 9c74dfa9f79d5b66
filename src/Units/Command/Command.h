#pragma once
// Command radius, leader checks and undisorder: at the start of a side's
// movement phase every leader of the side takes a command check down the
// chain of command, and the bonus it earns passes on to its subordinates;
// combat units within their commander's radius take its command value, and
// disordered units recover on a die against it. A leader's command value
// lives in the strength field of its unit record. Built on the order of
// battle and the unit state below.

#include <cstdint>

#include "Units/Supply/Supply.h"

// A listed leader: its record in its stack, its hex and the organisation of
// its nearest listed superior (null at the top of the chain).
struct UnitRef {
  MapUnit* unit = nullptr;
  HexCoor hex;
  const Item* superior = nullptr;
};

class Command : public Supply {
 public:
  Command();
  ~Command() override;

  // The command distance of the organisation's level and nation; 0 (no
  // limit) for no organisation or a kind that is not a level.
  int32_t OrganisationRadius(const Item* organisation) const;
  // The radius of the unit's organisation: only for a commanding leader
  // unless `anyUnit` is set; 0 otherwise.
  int32_t CommandRadius(const MapUnit& unit, bool anyUnit) const;

  // The phase step: the leader checks, then the disordered units of the side
  // to move try to recover. Appends "***** n units undisordered out of m
  // units checked *****\n" when some unit was checked.
  CharString Undisorder(const CharString& report, List<HexCoor>& changed);
  // The same at the start of a battle, its report and hexes dropped.
  void UpdateCommand();

  // Lists the commanding leaders of the side to move, their disorder lifted.
  void CollectLeaders();
  // Gives each listed leader the organisation of its nearest listed superior.
  void LinkSuperiors();
  void CheckAllCommandChains();
  // Checks the leaders under `superior` standing at (column, row), in list
  // order, and recurses into the organisations below them.
  void CheckCommandChain(const Item* superior, int bonus, int column, int row);
  // The leader's command check: stores its command value and returns the
  // bonus for its subordinates (0 when it failed and became disordered).
  int LeaderCheck(MapUnit& leader, int column, int row, int bonus, int index);
  // The leader's own rating: one less at night, 1 for a placeholder leader.
  int32_t LeaderRating(const MapUnit& leader) const;

  // The value the combat unit takes from its commander; refreshes its
  // out-of-command mark.
  int CommandValue(MapUnit& unit, int column, int row);
  CharString UndisorderUnits(const CharString& report, List<HexCoor>& changed);

  // === The scenario editor's leader checks (LeaderChecks.cpp) ===
  // Leaders are taken from the map (columns, rows, stack order), then from
  // the scheduled reinforcements at their arrival hexes. Nothing changes.

  // Two commanders of one organisation: "The following leaders are
  // duplicate:" and one line per pair; empty when there is none.
  CharString CheckDuplicateLeaders() const;
  // One line per second-in-command whose organisation's commander is
  // neither on the map nor scheduled.
  CharString CheckDanglingLeaders() const;

  List<UnitRef> commandLeaders;

  // The highest command value a leader can have.
  static constexpr int kMaxCommandValue = 6;

 private:
  // True when some unit of the hex recovered.
  bool UndisorderHex(int column, int row, int& checked, int& recovered);
  // The listed commander of the unit within its radius; null for none.
  const MapUnit* CommanderInReach(const MapUnit& unit, int column, int row) const;
  // A hex near the unit held by its side with a leader of an army, wing or
  // corps, or of the unit's own division; false for none.
  bool FindSeniorLeaderNear(const MapUnit& unit, int column, int row, HexCoor& found) const;
  bool IsSeniorLeaderOf(const MapUnit& leader, const MapUnit& unit) const;
};
