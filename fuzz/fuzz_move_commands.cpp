// Drives random sequences of unit commands on the bundled battle: moves,
// formation changes, facing and stack order, engineering, placement and
// removal, undo, with selections of any size and hexes on and off the map.
// Invariants after every command: no unit stands on two hexes, no strength
// is negative, a move into a friendly stack leaves it within the stacking
// and counter limits; at the end the battle text reads back.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/Forces/BattleFile.h"
#include "Units/Parameters/ParameterData.h"

namespace {

constexpr int kCommandCount = 27;

// A hex with units (most of the time) or any coordinate at all.
HexCoor ChooseHex(Control& game, FuzzBytes& in) {
  const uint8_t how = in.Next();
  if (how % 8 == 0) {
    return HexCoor(static_cast<int>(in.Next()) * 2 - 8, static_cast<int>(in.Next()) * 2 - 8);
  }
  std::vector<HexCoor> occupied;
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      if (!game.UnitsAt(c, r).IsEmpty()) occupied.emplace_back(c, r);
    }
  }
  if (occupied.empty()) return HexCoor(0, 0);
  return occupied[(static_cast<size_t>(how) << 8 | in.Next()) % occupied.size()];
}

// Positions in any order, sometimes past the stack, sometimes very many.
std::vector<int32_t> ChoosePositions(FuzzBytes& in) {
  const uint8_t count = in.Next();
  std::vector<int32_t> positions;
  const int n = count % 16 == 15 ? 300 : count % 6;
  for (int i = 0; i < n; ++i) positions.push_back(static_cast<int32_t>(in.Next() % 9) - 1);
  return positions;
}

HexCoor NeighbourOrAny(Control& game, HexCoor from, FuzzBytes& in) {
  const uint8_t choice = in.Next();
  HexCoor to;
  if (choice < 240 && game.IsOnMap(from.column, from.row) &&
      game.Neighbour(DirectionSet::FromIndex(choice % 6), from.column, from.row, to)) {
    return to;
  }
  return HexCoor(from.column + static_cast<int>(choice % 5) - 2, from.row - 1);
}

DirectionSet AnySide(FuzzBytes& in) { return DirectionSet::FromIndex(in.Next() % 6); }

// A move into a stack of its own side passed the stacking check, so the
// stack stays within both limits (fort hexes count their walls apart).
void CheckedMove(Control& game, UnitSelection& selection, HexCoor to, std::string& report,
                 CharString& ladders) {
  const HexCoor from(selection.column, selection.row);
  const bool joins =
      game.IsOnMap(from.column, from.row) && game.IsOnMap(to.column, to.row) &&
      !game.UnitsAt(to.column, to.row).IsEmpty() &&
      game.GetHexSide(to.column, to.row, false) == game.GetHexSide(from.column, from.row, false) &&
      !game.HasAnyFortStructure(from.column, from.row) &&
      !game.HasAnyFortStructure(to.column, to.row);
  if (!game.MoveSelection(selection, to.column, to.row, report, ladders) || !joins) return;
  if (game.HexStackingPoints(to.column, to.row) >
          game.parameters->Value(IntParameter::MaxStacking) ||
      game.HexCounterValue(to.column, to.row) > game.parameters->Value(IntParameter::MaxCounters)) {
    __builtin_trap();
  }
}

void RunCommand(Control& game, FuzzBytes& in) {
  const int command = in.Next() % kCommandCount;
  const HexCoor hex = ChooseHex(game, in);
  UnitSelection selection(hex.column, hex.row, ChoosePositions(in));
  std::string report;
  CharString ladders;
  bool flag = false;
  DirectionSet sides;
  List<HexCoor> touched;
  switch (command) {
    case 0:
    case 1:
    case 2: CheckedMove(game, selection, NeighbourOrAny(game, hex, in), report, ladders); break;
    case 3: game.ChangeFormation(selection, report); break;
    case 4: game.ChangeBlock(selection, report); break;
    case 5: game.ChangeOpenOrder(selection, report); break;
    case 6: game.ChangeExtendedLine(selection, NeighbourOrAny(game, hex, in), report); break;
    case 7: game.ChangeToCharging(selection, report); break;
    case 8: game.ChangeSkirmish(selection); break;
    case 9: game.ChangeColumnOfMarch(selection, report, flag); break;
    case 10: game.CommandToTopOfStack(selection); break;
    case 11: game.CommandToBottomOfStack(selection); break;
    case 12: game.TurnClockwise(selection); break;
    case 13: game.TurnTwiceCounterclockwise(selection); break;
    case 14: game.AboutFace(selection); break;
    case 15:
      if (game.PrepareBreastworks(selection, flag, sides)) {
        game.ToggleBreastworks(selection, AnySide(in));
      }
      break;
    case 16: game.UseArcherStakes(selection); break;
    case 17:
      game.CommandUseLadders(selection, flag, sides);
      game.DeployLadders(selection, AnySide(in));
      break;
    case 18:
      game.CommandChangeSapper(selection, flag, sides);
      game.ChangeSapper(selection, report, AnySide(in));
      break;
    case 19: game.ToggleRepair(selection); break;
    case 20: game.RemoveFromMap(selection); break;
    case 21: {
      // Arrivals are units not on the map yet.
      List<Item*> items;
      game.orderOfBattle.CollectUnits(items);
      Forces::ArrivedGroup group;
      group.hex = hex;
      for (int i = in.Next() % 3; i > 0 && items.Count() > 0; --i) {
        Item* item = items.Get(1 + in.Next() % items.Count())->value;
        HexCoor where;
        const bool placed = game.FindItemHex(item, where, false) != 0 ||
                            (group.units.first && group.units.first->value.item == item);
        if (!placed) group.units.Append(MapUnit(item));
      }
      game.PlaceUnits(group, in.Next() % 4, touched);
      break;
    }
    case 22: game.ChangePositionHome(selection); break;
    case 23:
      if (game.UndoLastMovement()) game.ClearUndo();
      break;
    case 24: game.phase = in.Next() % 4; break;
    case 25: game.side = in.Next() % 2; break;
    case 26: game.optionalRules ^= 1u << (in.Next() % 32); break;
  }
}

// Whole records (no halves, detached parts or extended-line parts) of one
// item stand in one place only.
void CheckUnits(Control& game) {
  constexpr uint32_t kParts =
      UnitFlags::ExtendedLine | UnitFlags::SkirmisherPart | UnitFlags::DetachedSquadron;
  std::set<const Item*> whole;
  for (int c = 0; c < game.columns; ++c) {
    for (int r = 0; r < game.rows; ++r) {
      for (auto* node = game.UnitsAt(c, r).first; node; node = node->next) {
        const MapUnit& unit = node->value;
        if (unit.strength < 0) __builtin_trap();
        if (!unit_kinds::IsCombat(unit) || unit.Has(kParts) ||
            unit.Has2(UnitFlags2::ColumnOfMarch)) {
          continue;
        }
        if (!whole.insert(unit.item).second) __builtin_trap();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<Control> game = FreshBundledBattle();
  game->phase = 0;
  FuzzBytes in(data, size, game->columns);
  CheckUnits(*game);
  for (int steps = 0; in.More() && steps < 64; ++steps) {
    RunCommand(*game, in);
    CheckUnits(*game);
  }
  std::ostringstream out;
  if (!game->WriteScenario(out)) __builtin_trap();
  if (!ReadBattleText(out.str())) __builtin_trap();
  return 0;
}
