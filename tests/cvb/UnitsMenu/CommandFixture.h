#pragma once
// A game frame on the bundled battle for the Command and Melee commands:
// the frame records what the commands send and where they look for reaction
// fire; units are put on an emptied corner of the map, the keys of the map's
// mouse actions are set by the test, and the battle's text serves
// before-and-after checks.

#include <sstream>
#include <string>
#include <vector>

#include "../FrameFixture.h"
#include "view/KeyState.h"

class CommandFrame : public CountingFrame {
 public:
  using CountingFrame::CountingFrame;
  bool TripFireAt(HexCoor firing, HexCoor target, bool report) override {
    tripFireChecks.push_back(target);
    return tripFireFound || CountingFrame::TripFireAt(firing, target, report);
  }
  void SendFireOf(int position, HexCoor firing, HexCoor target) override {
    sent.push_back("fire");
    CountingFrame::SendFireOf(position, firing, target);
  }
  void SendReportOf(const std::string& report, HexCoor hex) override {
    sent.push_back("report");
    CountingFrame::SendReportOf(report, hex);
  }
  void SendMoveOf(HexCoor origin, HexCoor destination) override {
    sent.push_back("move");
    CountingFrame::SendMoveOf(origin, destination);
  }
  void SendStackChangeOf(HexCoor hex) override {
    sent.push_back("stack");
    CountingFrame::SendStackChangeOf(hex);
  }
  void SendHexStateOf(HexCoor hex) override {
    sent.push_back("state");
    CountingFrame::SendHexStateOf(hex);
  }

  std::vector<HexCoor> tripFireChecks;
  std::vector<std::string> sent;
  bool tripFireFound = false;  // the check answers that reaction fire followed
};

class CommandTest : public FrameTest {
 protected:
  CountingFrame* MakeFrame() override { return commandFrame = new CommandFrame(campaign, 1, &BundledBattle); }

  void SetUp() override {
    FrameTest::SetUp();
    if (IsSkipped() || !frame) return;
    auto state = std::make_unique<FixedKeyState>();
    mouseKeys = state.get();
    View().SetKeyState(std::move(state));
    Game().SetFogOfWar(0, false);
    Game().SetFogOfWar(1, false);
  }

  Item* Named(const char* name) {
    List<Item*> found;
    Game().orderOfBattle.FindItemsByName(name, found);
    EXPECT_FALSE(found.IsEmpty()) << name;
    return found.IsEmpty() ? nullptr : found.first->value;
  }
  // Places the unit of the named item at the bottom of the hex's stack.
  MapUnit& Put(int column, int row, const char* name, DirectionSet facing = DirectionSet(DirectionSet::Up)) {
    MapUnit unit(Named(name));
    unit.facing = facing;
    return Game().PlaceUnitOnHex(unit, column, row)->value;
  }
  // An empty stretch of the map for a test's units.
  void ClearBox(int firstColumn, int lastColumn, int firstRow, int lastRow) {
    for (int c = firstColumn; c <= lastColumn; ++c)
      for (int r = firstRow; r <= lastRow; ++r) Game().UnitsAt(c, r).Clear();
  }
  void Select(int column, int row, std::vector<int> positions) {
    frame->SelectUnits(column, row, positions.data(), static_cast<int>(positions.size()));
  }
  void Target(int column, int row) { View().targetHex = {column, row}; }
  std::vector<std::string> NamesAt(int column, int row) {
    std::vector<std::string> names;
    for (auto* node = Game().UnitsAt(column, row).first; node; node = node->next)
      names.push_back(node->value.item ? node->value.item->name.c_str() : "");
    return names;
  }
  std::string BattleText() {
    std::ostringstream out;
    Game().WriteScenario(out);
    return out.str();
  }
  // The side to move is played on another machine.
  void UnderRemoteControl() {
    frame->playMode = kPlayHotSeat;
    frame->localSide = 1 - Game().side;
  }

  CommandFrame* commandFrame = nullptr;
  FixedKeyState* mouseKeys = nullptr;
};
