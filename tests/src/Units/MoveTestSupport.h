#pragma once
// The 10 x 10 map of the sight tests with callbacks that log every changed
// hex and moved unit, for the tests of moves and unit commands.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "src/Units/SightTestSupport.h"

constexpr uint32_t kTravel = UnitFlags::TravelFormation;

struct HexChanges : Callbackk1<HexCoor> {
  explicit HexChanges(std::vector<HexCoor>& log) : log(log) {}
  void Call(HexCoor hex) override { log.push_back(hex); }
  std::vector<HexCoor>& log;
};
struct UnitMoves : Callbackk2<HexCoor, HexCoor> {
  explicit UnitMoves(std::vector<std::pair<HexCoor, HexCoor>>& log) : log(log) {}
  void Call(HexCoor from, HexCoor to) override { log.emplace_back(from, to); }
  std::vector<std::pair<HexCoor, HexCoor>>& log;
};

// Side 0 moves from (4, 4) in the movement phase at noon; item 6 is the
// enemy nation's supply, so that side 1 can capture wagons; items 7, 8 and 9
// are side 0's pioneers, dragoons and rangers (open order).
class MoveTest : public SightTest {
 protected:
  MoveTest() {
    std::istringstream oob(ChangesTestArmies() +
                           "Corvenne G 2 3 4 10 6 7 8 9 Sea Hawk\n"
                           "Corvenne H 2 3 4 10 6 7 8 9 Gull\n"
                           "Free_Cities_of_Velt U 300 4 N 1 0 1 0 0 8 4 0 Velt Foot\n"
                           "Corvenne S 10 0 8 5 Captured Wagons\n"
                           "Aldermark U 300 4 P 1 0 1 0 0 8 4 0 Pioneers\n"
                           "Aldermark U 300 4 D 3 0 2 0 0 16 4 0 Dragoons\n"
                           "Aldermark U 300 4 O 1 0 1 0 0 8 4 0 Rangers\n");
    EXPECT_TRUE(game->orderOfBattle.Read(oob));
    UseMap(10, 10);
    game->AllocateTrailGrid();
    game->parameters->Reset(NationCount());
    game->SetHexChangedCallback(std::make_unique<HexChanges>(changed));
    game->SetUnitMovedCallback(std::make_unique<UnitMoves>(moved));
  }

  MapUnit& Put(const char* path, HexCoor at, uint32_t flags = 0, uint32_t facing = D::Up) {
    MapUnit& unit = PutUnitOf(path, at.column, at.row);
    unit.flags = flags;
    unit.facing = D(facing);
    return unit;
  }
  MapUnit& At(HexCoor hex, int position) {
    return game->UnitsAt(hex.column, hex.row).Get(position)->value;
  }

  std::string BattleText() const {
    std::ostringstream out;
    EXPECT_TRUE(game->WriteScenario(out));
    return out.str();
  }

  // One step of the positions from `from`; the refusal text, "" when done.
  std::string Step(HexCoor from, HexCoor to, std::vector<int32_t> positions = {1}) {
    selection = UnitSelection(from.column, from.row, std::move(positions));
    CharString ladders;
    return game->CommandMove(selection, to.column, to.row, message, ladders).c_str();
  }

  // Back to the empty map at noon, side 0 in its movement phase.
  void Fresh() {
    UseMap(10, 10);
    game->AllocateTrailGrid();
    game->ClearUndo();
    game->parameters->Reset(NationCount());
    SetClock(12);
    game->side = 0;
    game->phase = 0;
    game->season = 0;
    game->weather = 0;
    game->optionalRules = 0;
    game->refusalText = "";
    changed.clear();
  }

  // A unit command case: the setup on a fresh map, then the command on the
  // positions at (4, 4); the text it must answer ("" when carried out). A
  // refusal leaves the battle exactly as it was.
  struct CommandCase {
    const char* expected;
    std::function<void()> setup;
    std::vector<int32_t> positions{1};
  };
  using Command = std::function<CharString(UnitSelection&)>;

  void RunCommandCases(const Command& command, const std::vector<CommandCase>& cases) {
    for (const CommandCase& c : cases) {
      SCOPED_TRACE(c.expected);
      Fresh();
      c.setup();
      const std::string before = BattleText();
      selection = UnitSelection(here.column, here.row, c.positions);
      const std::string answer = command(selection).c_str();
      EXPECT_EQ(answer, c.expected);
      if (!answer.empty()) {
        EXPECT_EQ(BattleText(), before);
        EXPECT_TRUE(changed.empty());
      }
    }
  }

  // What the allowance refusals add to their text.
  std::string Exceeded(const MapUnit& unit, int cost) const {
    return "Movement allowance exceeded (Required: " + std::to_string(cost) +
           "; available: " + std::to_string(Allowance(unit) - unit.movementSpent) + ")";
  }

  int Allowance(const MapUnit& unit) const {
    return game->parameters->MovementAllowance(unit, false);
  }

  std::vector<HexCoor> changed;
  std::vector<std::pair<HexCoor, HexCoor>> moved;
  UnitSelection selection;
  std::string message;
  const HexCoor here{4, 4};
  const HexCoor there{4, 3};
};
