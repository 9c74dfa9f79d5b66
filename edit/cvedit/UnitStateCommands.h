#pragma once
// The Commands menu's state edits, as one table: which command refuses split
// units, what it checks first, what it does to the selection or to each
// selected unit, how it moves the placement facing, and how the window
// refreshes after it. The editor applies no game rule: it writes the state
// straight into the units. GUI-free; the UnitsMenu layer runs the rows.

#include <string>

#include "Ai/Control/Control.h"

namespace cvedit {

// What a per-unit change needs besides the unit.
struct EditStep {
  int amount = 1;      // 10 while Alt is held
  int maxFatigue = 0;  // the parameter table's "Max Fatigue"
};

// How the window follows a command.
enum class EditRefresh {
  AtCursor,         // the hex shown again with nothing selected (stack order)
  Repaint,          // panel repainted, hex redrawn
  SelectResult,     // the panel selects the positions the change left
  NothingSelected,  // the panel shows the hex with nothing selected
};

// What a command does to the values new units are placed with.
enum class PlacementChange { None, Clockwise, CounterClockwise, Opposite, FlipFormation };

// A refusal before anything changes; "" lets the command go on.
using EditPrecheck = std::string (*)(const Control&, const UnitSelection&);
using SelectionEdit = void (*)(Control&, UnitSelection&);
using UnitEdit = void (*)(MapUnit&, const EditStep&);

struct UnitCommand {
  int id;
  bool refusedForSplitUnits;
  EditPrecheck precheck;
  SelectionEdit onSelection;  // one of these two, the other null
  UnitEdit onEachUnit;
  PlacementChange placement;
  EditRefresh refresh;
};

inline constexpr char kSplitRefusal[] = "Not allowed for split units";
inline constexpr char kNoArcherStakes[] =
    "The PDT doesn't currently allow the use of archer stakes in this Scenario";

// The row of a table command; null for the commands with flows of their own
// (extended line, fixed, removal, sapper, column of march).
const UnitCommand* FindUnitCommand(int id);

// Half of a unit split over two hexes.
bool IsSplitUnit(const MapUnit& unit);
bool AnySelectedSplit(const Control& game, const UnitSelection& selection);

// The first reason the selection may not change skirmishers or squadrons;
// "" when it may.
std::string SkirmisherRefusal(const Control& game, const UnitSelection& selection);

bool AreArcherStakesAllowed(const Control& game);

// The first selected leader that is no replacement leader commands the
// organisation above, and a replacement leader of his own item stands
// directly above him. Nothing happens without such a leader.
void SplitLeader(Control& game, UnitSelection& selection);

}  // namespace cvedit
