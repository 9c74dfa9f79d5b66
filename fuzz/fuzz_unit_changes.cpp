// Plays arbitrary sequences of unit state changes on a small map: column of
// march, extended line, skirmishers and squadrons, moves recorded for undo,
// stack order, removal from the map, formations, rout and rally, undo, and
// the stack and selection questions, with selections of any positions
// (zero, negative, past the end, named twice) in any hexes (off the map
// too). Splits and merges move strength between units but never make or
// lose any, and every selection a change rewrites names units of its stack.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FuzzGame.h"

namespace {

constexpr int kMapSize = 4;

Control& Game() {
  // Built once and shared by all later calls, so whatever one input leaves behind has to be
  // cleared at the start of the next. The trail grid is allocated just here; the entry point only
  // clears it.
  static std::unique_ptr<Control> game = [] {
    std::unique_ptr<Control> built = MakeFuzzGame("MorrowKeepOutpost.oob", kMapSize);
    built->AllocateTrailGrid();
    return built;
  }();
  return *game;
}

class Bytes : public FuzzBytes {
 public:
  Bytes(const uint8_t* data, size_t size) : FuzzBytes(data, size, kMapSize) {}
};

// The marks that decide what a change does to a unit.
constexpr uint32_t kFlagChoices[] = {
    0,
    UnitFlags::TravelFormation,
    UnitFlags::InBlock,
    UnitFlags::ExtendedLine,
    UnitFlags::SkirmisherPart | UnitFlags::TravelFormation,
    UnitFlags::DetachedSquadron,
    UnitFlags::Routed,
    UnitFlags::Disordered,
};
// Drawn apart from kFlagChoices, so a unit may carry pairs such as Routed with OnWall, or be a
// marching half whose partner was never placed.
constexpr uint32_t kFlag2Choices[] = {
    0,
    UnitFlags2::ColumnOfMarch,
    UnitFlags2::ColumnOfMarch | UnitFlags2::MarchLeadingHalf,
    UnitFlags2::ColumnOfMarch | UnitFlags2::MarchFollowingHalf,
    UnitFlags2::OnWall,
    UnitFlags2::LadderReady,
};

// Units taken off the map count too: RemoveSelectedFromMap has to keep this sum, so what it takes
// must turn up in removedUnits.
int64_t TotalStrength(const Control& game) {
  int64_t total = 0;
  for (const List<MapUnit>& stack : game.units) {
    for (auto* node = stack.first; node; node = node->next) total += node->value.strength;
  }
  for (auto* node = game.removedUnits.first; node; node = node->next) {
    total += node->value.strength;
  }
  return total;
}

// Appends straight to the stack without the game's own placing, so unusual mixes of marks are
// tried as well. Strength runs from 0 to 39, so units without any strength occur.
void PlaceUnit(Control& game, Bytes& in) {
  MapUnit unit(AnyItem(game, in.Next()));
  unit.facing = DirectionSet::FromIndex(in.Next() % 6);
  unit.strength = in.Next() % 40;
  unit.fatigue = in.Next() % 50;
  unit.flags = kFlagChoices[in.Next() % std::size(kFlagChoices)];
  unit.flags2 = kFlag2Choices[in.Next() % std::size(kFlag2Choices)];
  game.units.At(in.Next() % kMapSize, in.Next() % kMapSize).Append(unit);
}

UnitSelection AnySelection(Bytes& in) {
  const int c = in.Coordinate();
  const int r = in.Coordinate();
  std::vector<int32_t> positions(in.Next() % 6);
  // The remainder keeps the sign, giving -7 to 7: byte 250 is read as -6 and stays -6, byte 12
  // becomes 4. Small values make real stack positions and repeats likely.
  for (int32_t& position : positions) position = static_cast<int8_t>(in.Next()) % 8;
  return UnitSelection(c, r, positions);
}

// A hex off the map has no stack to compare with. On an empty stack the count is 0, so just
// kNoStackPosition passes; with three units 1 to 3 pass as well.
void CheckSelection(const Control& game, const UnitSelection& selection) {
  if (!game.units.Contains(selection.column, selection.row)) return;
  const int count = game.UnitsAt(selection.column, selection.row).Count();
  for (int32_t position : selection.positions) {
    if (position != kNoStackPosition && (position < 1 || position > count)) __builtin_trap();
  }
}

void SplitOrJoin(Control& game, Bytes& in) {
  UnitSelection selection = AnySelection(in);
  const uint8_t choice = in.Next() % 3;
  if (choice == 0) {
    List<HexCoor> changed;
    game.ChangeColumnOfMarch(selection, changed);
  } else if (choice == 1) {
    // Drawn in a statement of its own because C++ leaves the order of argument evaluation open;
    // with both draws in the call, the same input could play differently from one build to
    // another.
    const int flankColumn = in.Coordinate();
    game.ChangeExtendedLine(selection, flankColumn, in.Coordinate());
  } else {
    const int infantryDivisor = in.Next() % 10;
    game.ChangeSkirmish(selection, infantryDivisor, in.Next() % 10);
  }
  CheckSelection(game, selection);
}

void MoveOrReorder(Control& game, Bytes& in) {
  UnitSelection selection = AnySelection(in);
  const uint8_t choice = in.Next() % 4;
  if (choice == 0) {
    const int toColumn = in.Coordinate();
    const int toRow = in.Coordinate();
    game.MarkTrailStep(selection.column, selection.row, toColumn, toRow);
    game.MoveSelectedUnits(selection, toColumn, toRow);
  } else if (choice == 1) {
    game.MoveSelectedToTop(selection);
  } else if (choice == 2) {
    game.MoveSelectedToBottom(selection);
  } else {
    game.RemoveSelectedFromMap(selection);
    // The chosen units have left the stack, so their old positions are not held against it; the
    // strength sum in the main loop still covers them.
    return;
  }
  CheckSelection(game, selection);
}

void ChangeFormations(Control& game, Bytes& in) {
  const UnitSelection selection = AnySelection(in);
  switch (in.Next() % 7) {
    case 0: game.AboutFaceSelected(selection); break;
    case 1: game.TurnSelectedClockwise(selection); break;
    case 2: game.ChangeFormation(selection); break;
    case 3: game.ToggleBlock(selection); break;
    case 4: game.ChangeOpenOrder(selection); break;
    case 5: game.ResetPositionsEnd(selection); break;
    default: game.SetCharging(selection); break;
  }
}

void ChangeStates(Control& game, Bytes& in) {
  const UnitSelection selection = AnySelection(in);
  for (auto* node : game.ResolveSelection(selection)) {
    switch (in.Next() % 4) {
      // Leaves the loop as well as the switch: the nodes were gathered before the rout, and a half
      // it takes could be one of those still to come.
      case 0: game.RoutUnit(selection.column, selection.row, node); return;  // may take a half
      case 1: game.RallyUnit(node->value); break;
      case 2: game.DisorderUnit(node->value, in.Next() & 1); break;
      default: game.ClearDisorder(node->value); break;
    }
  }
}

// The answers are dropped. A question fails the run by crashing or by changing the strength total.
void Ask(Control& game, Bytes& in) {
  const UnitSelection selection = AnySelection(in);
  const int c = selection.column;
  const int r = selection.row;
  game.AreSelectedCharging(selection);
  game.IsSelectionSplitByWall(selection);
  game.StackConflictsWithHex(selection, in.Coordinate(), in.Coordinate(), in.Next());
  game.IsSkirmisherOnlyHex(c, r);
  game.HasObjectiveHolder(c, r);
  game.IsThreatenedByCavalry(c, r);
  game.IsBlockOrMountedWithSkirmishersOnly(c, r);
  for (auto* node : game.ResolveSelection(selection)) game.IsAtFullStrength(node, c, r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Control& game = Game();
  game.AllocateGrids();
  game.ClearTrailGrid();
  game.removedUnits.Clear();
  Bytes in(data, size);
  // Matches the cleared map, so a first step that places nothing must leave the sum at 0.
  int64_t strength = 0;
  while (in.More()) {
    switch (in.Next() % 7) {
      case 0: PlaceUnit(game, in); strength = TotalStrength(game); break;
      case 1: SplitOrJoin(game, in); break;
      case 2: MoveOrReorder(game, in); break;
      case 3: ChangeFormations(game, in); break;
      case 4: ChangeStates(game, in); break;
      case 5: Ask(game, in); break;
      default:
        // Undo puts whole stacks back, halves taken from other hexes too.
        game.UndoLastMovement();
        game.ClearUndo();
        // Taken anew because whole stacks return: if a stack of 20 was recorded and 15 placed on
        // it later, undo may bring the sum back from 35 to 20.
        strength = TotalStrength(game);
        break;
    }
    if (TotalStrength(game) != strength) __builtin_trap();
  }
  return 0;
}
