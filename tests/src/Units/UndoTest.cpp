// Movement undo: the stacks and objective owners of the recorded hexes go
// back to their first recorded state, the trail marks follow the moves, and
// a record that undo could only half restore is dropped.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "ChangesTestSupport.h"

namespace {

constexpr int32_t kAldermark = 0;
constexpr int32_t kCorvenne = 2;

class UndoTest : public ChangesTest {
 protected:
  // Foot and a leader at (1, 1); an objective of the enemy at (1, 0), Up of it.
  UndoTest() {
    PutUnit(1, 1, "1.2.2", 600, 12);
    PutUnit(1, 1, "1.2.1", 1, 0, UnitFlags::TravelFormation);
    PutUnit(1, 0, "1.2.3", 500);
    Objective& objective = game->objectives.At(1, 0);
    objective.type = kSideValuesObjective;
    objective.owner = kCorvenne;
    objective.sideValues[0] = 10;
  }

  // One recorded step of the selection, as the movement layer takes it.
  void Step(UnitSelection& selection, int toColumn, int toRow) {
    game->MarkTrailStep(selection.column, selection.row, toColumn, toRow);
    game->MoveSelectedUnits(selection, toColumn, toRow);
  }

  // The units of every hex in their text form.
  std::string StacksText() const {
    std::ostringstream out;
    for (int c = 0; c < game->units.Columns(); ++c) {
      for (int r = 0; r < game->units.Rows(); ++r) {
        for (auto* node = game->UnitsAt(c, r).first; node; node = node->next) {
          out << c << ' ' << r << ' ';
          node->value.Write(out, game->orderOfBattle);
          out << '\n';
        }
      }
    }
    return out.str();
  }

  static std::vector<HexCoor> Listed(const List<HexCoor>& hexes) {
    std::vector<HexCoor> listed;
    for (auto* node = hexes.first; node; node = node->next) listed.push_back(node->value);
    return listed;
  }
};

}  // namespace

TEST_F(UndoTest, UndoRestoresTheFirstRecordedStacksAndOwners) {
  const std::string before = StacksText();
  EXPECT_FALSE(game->UndoLastMovement()) << "nothing recorded";
  EXPECT_EQ(StacksText(), before);

  // Up, back down, and up again: each hex keeps the state before the first step.
  UnitSelection selection = Select(1, 1, {1, 2});
  Step(selection, 1, 0);
  EXPECT_EQ(game->objectives.At(1, 0).owner, kAldermark);
  Step(selection, 1, 1);
  Step(selection, 1, 0);
  ASSERT_EQ(game->SavedHexes().Count(), 2);
  EXPECT_EQ(game->TrailMark(1, 1), 1) << "left Up";
  EXPECT_EQ(game->TrailMark(1, 0), 4) << "left Down";
  List<HexCoor> trail;
  game->ListTrailHexes(trail);
  EXPECT_EQ(Listed(trail), (std::vector<HexCoor>{HexCoor(1, 1), HexCoor(1, 0)}));

  EXPECT_TRUE(game->UndoLastMovement());
  game->ClearUndo();
  EXPECT_EQ(StacksText(), before);
  EXPECT_EQ(game->objectives.At(1, 0).owner, kCorvenne);
  EXPECT_EQ(game->TrailMark(1, 1), 0);
  EXPECT_EQ(game->TrailMark(1, 0), 0);

  // The first undo cleared the records: a second changes nothing.
  const std::string afterUndo = StacksText();
  EXPECT_FALSE(game->UndoLastMovement());
  EXPECT_EQ(StacksText(), afterUndo);
}

// A "Capture" objective is spent when taken (its values turn negative and its
// per-turn values go); undo gives the whole record back, so it can be taken again.
TEST_F(UndoTest, UndoPutsBackASpentCaptureObjective) {
  const struct {
    const char* name;
    const char* valueText;
    int32_t lastTurn;
  } cases[] = {
      {"one value", "5", 1},
      {"per-turn values", "1-2[5] 3-4[7]", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Objective& objective = game->objectives.At(1, 0);
    int32_t type = kBracketObjective;
    ASSERT_TRUE(objective.ParseObjectiveValues(c.valueText, c.lastTurn, type));
    objective.type = type;
    objective.owner = kCorvenne;
    objective.valueText = c.valueText;
    const Objective before = objective;

    UnitSelection selection = Select(1, 1, {1});
    Step(selection, 1, 0);
    const Objective& taken = game->objectives.At(1, 0);
    ASSERT_EQ(taken.owner, kAldermark);
    ASSERT_EQ(taken.sideValues[0], -5);

    EXPECT_TRUE(game->UndoLastMovement());
    game->ClearUndo();
    const Objective& after = game->objectives.At(1, 0);
    EXPECT_EQ(after.owner, before.owner);
    EXPECT_EQ(after.type, before.type);
    EXPECT_EQ(after.byTurns, before.byTurns);
    EXPECT_EQ(after.sideValues[0], before.sideValues[0]);
    EXPECT_EQ(after.sideValues[1], before.sideValues[1]);
    EXPECT_STREQ(after.valueText.c_str(), before.valueText.c_str());
    EXPECT_EQ(after.valuesByTurn[0], before.valuesByTurn[0]);
    EXPECT_EQ(after.valuesByTurn[1], before.valuesByTurn[1]);
  }
}

TEST_F(UndoTest, SomethingElseBookedDuringTheMoveDropsTheRecord) {
  const struct {
    const char* name;
    std::function<void(Forces&)> book;
  } cases[] = {
      {"losses", [](Forces& g) { g.losses[kInfantryLoss][0] += 50; }},
      {"loss on a hex", [](Forces& g) { g.AddNationLoss(50, 1, 0, kAldermark); }},
      {"loss mark", [](Forces& g) { g.MarkGunLossAt(3, 3); }},
      {"casualty", [](Forces& g) { g.casualties.Append(CasualtyRecord<MapUnit>()); }},
      {"eliminated", [](Forces& g) { g.eliminatedUnits.Append(MapUnit()); }},
      {"ladder", [](Forces& g) { g.SetLadderSides(2, 2, DirectionSet(DirectionSet::Up)); }},
      {"arrival count", [](Forces& g) { g.hexState.At(3, 3) += 2; }},
      {"group arrived", [](Forces& g) { g.arrived[0].Append(Forces::ArrivedGroup()); }},
  };
  for (const auto& c : cases) {
    game->ClearUndo();
    UnitSelection selection = Select(1, 1, {1});
    Step(selection, 1, 0);
    c.book(*game);
    const std::string moved = StacksText();
    EXPECT_FALSE(game->CanUndoLastMovement()) << c.name;
    EXPECT_FALSE(game->UndoLastMovement()) << c.name;
    EXPECT_EQ(StacksText(), moved) << c.name << ": nothing half undone";
    EXPECT_TRUE(game->SavedHexes().IsEmpty()) << c.name << ": the record is dropped";
    // Put the unit back for the next case.
    UnitSelection back = Select(1, 0, {2});
    game->MoveSelectedUnits(back, 1, 1);
  }
}

TEST_F(UndoTest, MarksDrawnWithoutRecordsAreListedAndClearedOverTheWholeGrid) {
  UnitSelection selection = Select(1, 1, {1});
  Step(selection, 1, 0);
  game->MarkTrailInGrid(3, 3, 4, 3);  // (4, 3) lies Down-Right of (3, 3)
  EXPECT_EQ(game->TrailMark(3, 3), 3);
  List<HexCoor> trail;
  game->ListTrailHexes(trail);
  EXPECT_EQ(Listed(trail), (std::vector<HexCoor>{HexCoor(1, 1), HexCoor(1, 0), HexCoor(1, 1),
                                                 HexCoor(3, 3)}));
  game->ClearUndo();
  EXPECT_EQ(game->TrailMark(3, 3), 0);
  game->ListTrailHexes(trail);
  EXPECT_TRUE(trail.IsEmpty());
  EXPECT_TRUE(game->SavedHexes().IsEmpty());
}

TEST_F(UndoTest, LoadingDataFilesForgetsTheOldBattlesRecords) {
  UnitSelection selection = Select(1, 1, {1});
  Step(selection, 1, 0);
  game->Init(8, 8);
  CharString errorText;
  game->LoadDataFiles(errorText);
  EXPECT_TRUE(game->SavedHexes().IsEmpty());
  EXPECT_FALSE(game->UndoLastMovement());
  // The trail grid has the new map's size.
  game->MarkTrailInGrid(7, 7, 7, 6);
  EXPECT_EQ(game->TrailMark(7, 7), 1);
}

TEST_F(UndoTest, AnUndoneMoveLeavesTheBattleTextAsBefore) {
  std::ostringstream before;
  ASSERT_TRUE(game->WriteScenario(before));
  UnitSelection selection = Select(1, 1, {1, 2});
  Step(selection, 1, 0);
  Step(selection, 2, 0);
  std::ostringstream moved;
  ASSERT_TRUE(game->WriteScenario(moved));
  ASSERT_NE(moved.str(), before.str());

  ASSERT_TRUE(game->UndoLastMovement());
  game->ClearUndo();
  std::ostringstream after;
  ASSERT_TRUE(game->WriteScenario(after));
  EXPECT_EQ(after.str(), before.str());
}
