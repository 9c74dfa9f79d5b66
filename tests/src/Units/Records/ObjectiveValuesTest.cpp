/*
 * Feeds value texts to the objective parser and checks the tables it fills, the message boxes it
 * shows on refusal and the labels drawn from the result. Parse prepares an objective with an owner
 * and allocated turn tables, runs the parser under a scripted interface and returns the type as
 * the parser left it together with the boxes shown. The label test builds its objectives in the
 * same order, allocating before parsing, and also needs the title installed, because the title
 * decides which side a nation plays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/Title.h"
#include "Units/Records/Objective.h"
#include "Units/Records/ObjectiveLabel.h"
#include "addons/UiServices.h"

namespace {

struct Parsed {
  bool ok;
  int32_t type;
  Objective objective;
  std::vector<ScriptedUi::Shown> boxes;
};

Parsed Parse(const std::string& text, int32_t lastTurn, int32_t type) {
  ScriptedUi ui;
  ScopedUi scope(ui);
  Parsed result{false, type, {}, {}};
  // An owner is needed before values can be read back: ValueForSide answers 0 for an objective
  // whose owner is -1, whatever the tables hold.
  result.objective.owner = 0;
  result.objective.Allocate(lastTurn);
  // The type goes in as a variable because the parser may change it: the text -4 with type 0 comes
  // back as type 1.
  result.ok = result.objective.ParseObjectiveValues(text, lastTurn, result.type);
  result.boxes = ui.shown;
  return result;
}

}  // namespace

// A negative single value depends on the type: for type 0, -4 turns the objective into type 1 with
// value 0, while for type 2, -3 is stored with its sign. Round and square brackets mean the same.
TEST(ObjectiveValues, AcceptedTextsFillTheirTables) {
  const struct {
    const char* text;
    int32_t lastTurn;
    int32_t type;
    int32_t typeAfter;
    int32_t form;
    bool byTurns;
    // Side 0 and side 1 at turns 1, 6 and the last turn.
    int32_t side0[3];
    int32_t side1[3];
  } cases[] = {
      {"10/20", 12, 0, 0, kValuesPerSide, false, {10, 10, 10}, {20, 20, 20}},
      {"250", 12, 1, 1, kOneValue, false, {250, 250, 250}, {250, 250, 250}},
      {"-4", 12, 0, 1, kOneValue, false, {0, 0, 0}, {0, 0, 0}},
      {"-3", 12, 2, 2, kOneValue, false, {-3, -3, -3}, {-3, -3, -3}},
      {"1-5[10/20] 6-12[5/5]", 12, 0, 0, kValuesPerSide, true, {10, 5, 5}, {20, 5, 5}},
      {"1-5(10/20) 6-12(5/6)", 12, 0, 0, kValuesPerSide, true, {10, 5, 5}, {20, 6, 6}},
      {"1-5[10] 6-12[3]", 12, 2, 2, kOneValue, true, {10, 3, 3}, {10, 3, 3}},
      {"1-12(7)", 12, 0, 0, kOneValue, true, {7, 7, 7}, {7, 7, 7}},
  };
  for (const auto& c : cases) {
    Parsed p = Parse(c.text, c.lastTurn, c.type);
    ASSERT_TRUE(p.ok) << c.text;
    EXPECT_TRUE(p.boxes.empty()) << c.text;
    EXPECT_EQ(p.type, c.typeAfter) << c.text;
    EXPECT_EQ(p.objective.shared, c.form) << c.text;
    EXPECT_EQ(p.objective.byTurns != 0, c.byTurns) << c.text;
    // Turn 6 is the first turn of the second range in the rows split at 5, so an error of one turn
    // at the border shows: 1-5[10/20] 6-12[5/5] must give side 0 the value 10 at turn 1 and
    // already 5 at turn 6.
    const int32_t turns[3] = {1, 6, c.lastTurn};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(p.objective.ValueForSide(turns[i], 0), c.side0[i]) << c.text << " turn " << turns[i];
      EXPECT_EQ(p.objective.ValueForSide(turns[i], 1), c.side1[i]) << c.text << " turn " << turns[i];
    }
    EXPECT_EQ(p.objective.ValueForTurn(1), c.side0[0]) << c.text;
  }
}

// The turn box is for ranges that do not run on from turn 1 without a gap, run backwards or pass
// the last turn, and for a battle that is too long. Ranges that join up but stop early get the
// value box instead: 6-12 with a last turn of 14 is well formed, yet leaves turns 13 and 14
// without a value.
TEST(ObjectiveValues, RefusedTextsShowTheirBox) {
  const char* const kValues = "Invalid objective value(s)";
  const char* const kTurns = "Invalid turn value(s)";
  const struct {
    const char* text;
    int32_t lastTurn;
    int32_t type;
    const char* box;
  } cases[] = {
      {"1-5[10/20] 6-12[5/5]", 14, 0, kValues},  // the ranges end at 12, not 14
      {"1-5[10] 7-12[3]", 12, 0, kTurns},        // turn 6 is missing
      {"2-12[3]", 12, 0, kTurns},                // does not start at turn 1
      {"1-13[3]", 12, 0, kTurns},                // ends after the last turn
      {"1-5[3] 6-4[3]", 12, 0, kTurns},          // ends before it starts
      {"10/20 5", 12, 0, kValues},               // mixes a pair and a single value
      {"5 5", 12, 0, kValues},                   // a whole-battle value stands alone
      {"10/20 30/40", 12, 0, kValues},
      {"1-5[3] 7", 12, 2, kValues},
      {"1-6[1/2] 7-12[3]", 12, 0, kValues},      // mixes the two range forms
      {"0/0", 12, 0, kValues},
      {"-1/5", 12, 0, kValues},
      {"10/20", 12, 1, kValues},                 // pairs only for type 0
      {"1-12[5/5]", 12, 2, kValues},             // per-side ranges only for type 0
      {"1-12[5]", 12, 1, kValues},
      {"1-12[-5]", 12, 0, kValues},
      {"-5", 12, 1, kValues},
      {"5", 12, 3, kValues},
      {"5", 12, 4, kValues},
      {"ten", 12, 0, kValues},
      {"1-12[5/5)", 12, 0, kValues},             // brackets must match
      {"1-12[5", 12, 0, kValues},
      {"10/20x", 12, 0, kValues},
      {"99999999999", 12, 0, kValues},
      {"", 12, 0, kValues},                      // no value reaches the last turn
      {"5", kMaxLastTurn + 1, 0, kTurns},        // no battle is that long
  };
  for (const auto& c : cases) {
    Parsed p = Parse(c.text, c.lastTurn, c.type);
    EXPECT_FALSE(p.ok) << c.text;
    // One refusal shows exactly one box, so parsing must stop at its first fault. The check is an
    // ASSERT because the next lines index the first box.
    ASSERT_EQ(p.boxes.size(), 1u) << c.text;
    EXPECT_EQ(p.boxes[0].text, c.box) << c.text;
    EXPECT_EQ(p.boxes[0].caption, "Invalid input") << c.text;
  }
}

TEST(ObjectiveValues, TurnsOutsideTheTableAnswerZero) {
  Parsed p = Parse("1-3[4/5]", 3, 0);
  ASSERT_TRUE(p.ok);
  for (int32_t turn : {0, -1, 4, 1 << 30}) {
    EXPECT_EQ(p.objective.ValueForTurn(turn), 0) << turn;
    EXPECT_EQ(p.objective.ValueForSide(turn, 1), 0) << turn;
    EXPECT_EQ(p.objective.OwnerAtTurn(turn), -1) << turn;
  }
  EXPECT_EQ(p.objective.ValueForSide(2, 2), 0);
  EXPECT_EQ(p.objective.ValueForSide(2, -1), 0);
  // Turn 2 and side 1 are both valid and the text gives 5 there, so the 0 comes from the missing
  // owner alone.
  p.objective.owner = -1;
  EXPECT_EQ(p.objective.ValueForSide(2, 1), 0);
}

// Growing from 3 to 5 turns keeps the 9 already stored and starts the new owner entries at -1. A
// huge count is cut to kMaxLastTurn instead of being allocated, and a negative one leaves the
// tables empty.
TEST(ObjectiveValues, AllocateIsBoundedAndKeepsEarlierTurns) {
  Objective objective;
  objective.Allocate(3);
  objective.valuesByTurn[0][2] = 9;
  objective.Allocate(5);
  EXPECT_EQ(objective.valuesByTurn[0][2], 9);
  EXPECT_EQ(objective.ownerByTurn[4], -1);
  objective.Allocate(2'000'000'000);
  EXPECT_EQ(objective.ownerByTurn.size(), static_cast<std::size_t>(kMaxLastTurn));
  objective.Allocate(-7);
  EXPECT_TRUE(objective.valuesByTurn[1].empty());
}

TEST(ObjectiveLabels, ShowWhatTheSideToMoveMaySee) {
  // Nations 0 and 1 play side 0, nations 2 and 3 side 1.
  ASSERT_TRUE(InstallTitle(TitleIndexOf(kGameProgramCode)));
  const auto make = [](int32_t type, const std::string& text, int32_t owner) {
    Objective objective;
    objective.owner = owner;
    objective.Allocate(12);
    int32_t t = type;
    ScriptedUi ui;
    ScopedUi scope(ui);
    EXPECT_TRUE(objective.ParseObjectiveValues(text, 12, t)) << text;
    // The parser hands the type back through its argument, and the label is chosen by the type
    // stored in the objective, so it has to be copied over.
    objective.type = t;
    return objective;
  };
  // A side's value in a pair is hidden when that side plays with fog of war and is not the side to
  // move. It also stays hidden when the computer plays that side, even on its own move, and in a
  // replay. Each view changes one or two settings so that these causes can be told apart.
  ObjectiveLabelView open;
  ObjectiveLabelView fog0;  // side 0 plays with fog of war
  fog0.fogOfWar[0] = true;
  ObjectiveLabelView fog0Moving1 = fog0;
  fog0Moving1.sideToMove = 1;
  ObjectiveLabelView computerFog1;  // the computer plays side 1 under fog of war
  computerFog1.sideToMove = 1;
  computerFog1.fogOfWar[1] = true;
  computerFog1.computerPlays[1] = true;
  ObjectiveLabelView replayFog0;
  replayFog0.fogOfWar[0] = true;
  replayFog0.replay = true;
  ObjectiveLabelView turn7 = open;
  turn7.turn = 7;

  const struct {
    Objective objective;
    ObjectiveLabelView view;
    const char* label;
  } cases[] = {
      {make(0, "10/20", 0), open, "10/20"},
      {make(0, "10/20", 0), fog0, "10/20"},  // side 0 moves: side 1 sees no secret
      {make(0, "10/20", 0), fog0Moving1, "?/20"},
      {make(0, "10/20", 0), computerFog1, "10/?"},
      {make(0, "10/20", 0), replayFog0, "?/20"},
      {make(0, "1-5[10/20] 6-12[5/6]", 0), turn7, "5/6"},
      {make(0, "15", 0), fog0Moving1, "15"},
      {make(1, "250", 2), open, "250"},
      {make(1, "250", 2), fog0, "250"},  // nation 2 plays side 1, which has no fog
      {make(1, "250", 0), fog0, "?"},
      {make(2, "5", 0), open, "[5]"},
      {make(2, "-3", 0), open, "3"},
      {make(2, "1-5[10] 6-12[3]", 0), turn7, "[3]"},
  };
  // For type 1 the fog setting of the owner's side decides: nation 0 under fog0 gives a question
  // mark even though side 0 is moving. For type 2 a positive value is put in brackets, and a
  // negative one appears without brackets or sign.
  for (const auto& c : cases) {
    EXPECT_EQ(GetObjectiveLabel(c.objective, c.view), c.label) << c.objective.valueText.c_str();
  }

  // The text is parsed as type 2 and the type changed afterwards, so the stored value stays 8 and
  // any difference in the label comes from the type. A type without a label of its own gives an
  // empty string.
  Objective plain = make(2, "8", 0);
  plain.type = kPlainObjective;
  EXPECT_EQ(GetObjectiveLabel(plain, open), "8");
  plain.type = 6;
  EXPECT_EQ(GetObjectiveLabel(plain, open), "AI:8");
  plain.type = 8;
  EXPECT_EQ(GetObjectiveLabel(plain, open), "");
}
