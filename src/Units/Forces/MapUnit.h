#pragma once
// A unit standing on the battlefield: a leaf of the order of battle together
// with everything that changes in play (facing, strength, fatigue, movement
// used and two words of state marks). A plain value, copied in and out of the
// stacks of the hexes; it points at its item without owning it.
//
// Built on the order-of-battle items and the hexside directions. Its text
// form is shared by the scenario text, the reinforcement groups, the casualty
// list and the messages to other players.

#include <cstdint>
#include <istream>
#include <ostream>

#include "Base/DirectionSet.h"
#include "Units/OrderOfBattle/OrderOfBattle.h"
#include "addons/CharString.h"

// State marks of flag word 1.
namespace UnitFlags {
enum : uint32_t {
  Routed = 0x1,
  HasFired = 0x2,
  LowOnAmmunition = 0x4,
  HasMeleed = 0x8,
  MoraleCheckMark = 0x10,
  TestedThisPass = 0x20,
  RoutsThisPass = 0x40,
  CommittedToMelee = 0x80,  // never written to the text form
  Uncrewed = 0x100,
  Fixed = 0x200,
  PlaceholderLeader = 0x400,
  CommandsOrganisationAbove = 0x800,
  Disordered = 0x1000,
  Detached = 0x2000,
  Isolated = 0x4000,
  Acted = 0x8000,
  Enfiladed = 0x10000,
  InBlock = 0x20000,
  TravelFormation = 0x40000,
  ActedThisTurn = 0x80000,
  OutOfAmmunition = 0x100000,
  BuildingBreastworks = 0x200000,
  ExtendedLine = 0x400000,
  SkirmisherPart = 0x800000,
  Charging = 0x1000000,
  DetachedSquadron = 0x2000000,
  ComputerOpponentMark = 0x4000000,
  SkirmishersOut = 0x8000000,
  SpottedFixed = 0x10000000,
  MadeReactionFire = 0x20000000,
  Repairing = 0x40000000,
  Afloat = 0x80000000,
};
}  // namespace UnitFlags

// State marks of flag word 2.
namespace UnitFlags2 {
enum : uint32_t {
  LadderReady = 0x1,
  MinorOperations = 0x2,
  InSiegeTower = 0x4,
  SiegeTowerOccupied = 0x8,
  OnWall = 0x10,
  PassedGate = 0x20,
  UsingStakes = 0x40,
  MayUseStakes = 0x80,
  OpenOrder = 0x100,
  Retreated = 0x400,
  SelectionMark = 0x800,
  ColumnOfMarch = 0x1000,
  MarchLeadingHalf = 0x2000,
  NewlyDisordered = 0x4000,
  MarchFollowingHalf = 0x8000,
  OnLadder = 0x10000,
  Moved = 0x20000,
};
}  // namespace UnitFlags2

// What a unit record with strength 0 means to its reader. A scenario that
// starts a new game writes 0 for "full strength"; a saved battle or another
// player's message means exactly what it says.
enum class UnitReadMode {
  SavedState,
  NewGame,
};

class MapUnit {
 public:
  // The blank record (Clear).
  MapUnit() = default;
  // A fresh unit of the item (which must be given) at full strength; leaders,
  // supply and cavalry start in travel formation.
  explicit MapUnit(Item* item);

  // The blank record: no item, facing and position Up, every number and mark
  // 0, mining direction None.
  void Clear();

  // Reads the text form into a record prepared by Clear. False for a failed
  // stream and for a path that names an organisation (with its text in
  // `error`); a path that names nothing leaves the record without an item.
  bool Read(std::istream& in, const OrderOfBattle& orderOfBattle, int version, CharString& error,
            UnitReadMode mode = UnitReadMode::SavedState);
  bool ReadQuiet(std::istream& in, const OrderOfBattle& orderOfBattle, int version,
                 UnitReadMode mode = UnitReadMode::SavedState);
  // Path, facing, position, strength, fatigue, movement spent, counter, both
  // flag words and the mining direction; no line end.
  void Write(std::ostream& out, const OrderOfBattle& orderOfBattle) const;

  // Formation changes on the record alone; the commands decide when they apply.
  void AboutFace();
  void TurnClockwise();
  void TurnCounterClockwise();
  // Marks the unit disordered; `newly` also marks a fresh disorder (and
  // false clears that mark).
  void SetDisordered(bool newly);
  void ToggleBlock();
  void ToggleColumnOfMarch();
  void ClearMarch();
  void ToggleTravelMode();
  void ToggleOpenOrder();
  void MountLadder();
  // Sappers only: starts work at the hexside, or stops work in progress.
  void SetMining(DirectionSet direction);

  bool HasQualityBonus() const;
  bool IsInTravelMode() const;
  bool IsInfantryInLine() const;
  bool IsShip() const;
  // 1 for a placeholder leader or a blank record, else the item's quality.
  int32_t Quality() const;
  // "None", the placeholder leader's name, or the item's name.
  CharString Name() const;
  bool IsCommandLeader() const;
  // The organisation the unit belongs to (for a leader commanding the level
  // above, that one); the item itself at the top of the tree.
  Item* Organisation() const;
  bool IsCommanderOfOrganisation(const Item* organisation) const;
  bool IsCommanderOf(const Item* item) const;
  bool IsCommandedBy(const Item* item) const;

  // Joins another record's strength into this one: the strengths add up and
  // the fatigue becomes their strength-weighted mean (integer division). Two
  // records without strength keep this one's fatigue.
  void MergeStrength(const MapUnit& part);

  bool Has(uint32_t marks) const { return (flags & marks) != 0; }
  bool Has2(uint32_t marks) const { return (flags2 & marks) != 0; }

  Item* item = nullptr;
  DirectionSet facing{DirectionSet::Up};
  DirectionSet position{DirectionSet::Up};
  int32_t strength = 0;
  int32_t fatigue = 0;
  int32_t movementSpent = 0;
  int32_t counter = 0;
  uint32_t flags = 0;
  uint32_t flags2 = 0;
  DirectionSet miningDirection{DirectionSet::None};
  // Which of the weapon's three loads the unit fires; not in the text form.
  int32_t loadIndex = 0;

 private:
  // The organisation a command leader commands: its parent, or the level
  // above for a leader marked to command it.
  const Item* CommandedOrganisation() const;
  // Clears the marks a turn interrupts: repairing and minor operations.
  void StopWork();
};
