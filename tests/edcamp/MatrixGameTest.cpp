/*
 * Checks the solver that treats a branch's payoffs as a zero-sum game, the verdicts on saddle
 * points and dominance, and the texts made from them. Fill copies a literal matrix into a branch;
 * the solver returns one probability per choice for Side B (rows) and Side A (columns). Side B
 * gains the payoff and Side A pays it, so Side B seeks large cells and Side A small ones. The last
 * suite builds whole campaigns and checks which single warning, if any, reaches the scripted
 * message boxes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "addons/UiServices.h"
#include "model/CampaignFile.h"
#include "model/MatrixGame.h"

namespace {

using Matrix = std::vector<std::vector<int>>;

// A branch whose payoffs are M (rows Side B, columns Side A).
void Fill(BranchSituation& branch, const Matrix& m) {
  // A default branch is 1 by 1, so an empty matrix leaves it at that size. Where the new choices
  // go does not matter, as the loops below overwrite each payoff.
  branch.SetDefaults();
  int rows = static_cast<int>(m.size());
  // The width is taken from the first row, so all rows of the literal must have the same length.
  int columns = rows ? static_cast<int>(m[0].size()) : 0;
  while (branch.ChoiceCount(kSideB) < rows) branch.AddChoice(kSideB, 0);
  while (branch.ChoiceCount(kSideA) < columns) branch.AddChoice(kSideA, 0);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) branch.outcomes.At(i, j).payoff = m[i][j];
  }
}

void ExpectStrategy(const std::vector<double>& strategy, const std::vector<double>& expected) {
  // The size check guards the indexing below. A failing ASSERT leaves this helper but not the
  // calling test, so the other side's strategy is still compared.
  ASSERT_EQ(strategy.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(strategy[k], expected[k], 1e-9) << "choice " << k;
}

// A payoff matrix with the solution and the three verdicts expected for it. Each strategy holds
// one probability per choice, in choice order.
struct GameCase {
  const char* name;
  Matrix m;
  std::vector<double> sideB, sideA;
  bool saddle, dominatingRow, dominatingColumn;
};

class MatrixGames : public ::testing::TestWithParam<GameCase> {};

TEST_P(MatrixGames, StrategiesAndVerdicts) {
  const GameCase& c = GetParam();
  BranchSituation branch;
  Fill(branch, c.m);
  std::vector<double> sideB, sideA;
  SolveMatrixGame(branch, sideB, sideA);
  ExpectStrategy(sideB, c.sideB);
  ExpectStrategy(sideA, c.sideA);
  EXPECT_EQ(HasSaddlePoint(branch), c.saddle);
  EXPECT_EQ(HasDominatingRow(branch), c.dominatingRow);
  EXPECT_EQ(HasDominatingColumn(branch), c.dominatingColumn);
}

// In MatchingPennies an even mix by Side B yields (-50 + 10) / 2 = -20 against either column, so
// Side A gains nothing by switching. In DominatedColumnWithTie column 1 is 2, 1 against 2, 0 in
// column 0: equal once and dearer once, which counts as dominated. A lone cell or a matrix of
// equal cells gets no verdict at all.
INSTANTIATE_TEST_SUITE_P(
    MatrixGame, MatrixGames,
    ::testing::Values(
        GameCase{"Single", {{5}}, {1}, {1}, false, false, false},
        // Cell (1, 0) is largest of its column and smallest of its row.
        GameCase{"PureSaddle", {{1, 2}, {3, 4}}, {0, 1}, {1, 0}, true, true, true},
        // All ties: the smallest labels win.
        GameCase{"AllZero", {{0, 0}, {0, 0}}, {1, 0}, {1, 0}, false, false, false},
        GameCase{"MatchingPennies", {{-50, 10}, {10, -50}}, {.5, .5}, {.5, .5}, false, false, false},
        GameCase{"Identity", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1 / 3., 1 / 3., 1 / 3.}, {1 / 3., 1 / 3., 1 / 3.},
                 false, false, false},
        // Side B mixes 2:1; Side A mixes 1:2 (value 1/3 above the shift).
        GameCase{"Mixed", {{0, 1}, {2, 0}}, {2 / 3., 1 / 3.}, {1 / 3., 2 / 3.}, false, false, false},
        // Row 2 is never better than row 0 for Side B; without it the
        // remaining 2 by 2 game is mixed.
        GameCase{"DominatedRow", {{3, -1}, {-1, 3}, {2, -2}}, {.5, .5, 0}, {.5, .5}, false, true, false},
        // Column 1 costs Side A more than column 0 everywhere, but ties once.
        GameCase{"DominatedColumnWithTie", {{2, 2, 0}, {0, 1, 2}}, {.5, .5}, {.5, 0, .5}, false, false, true},
        // Payoffs near the 32-bit limits must not wrap in the shift.
        GameCase{"ExtremePayoffs", {{2147483647, -2147483647}, {-2147483647, 2147483647}}, {.5, .5}, {.5, .5},
                 false, false, false}),
    [](const ::testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

// Zero takes part in the minimum: payoffs 5 and 7 give 0, not 5, and a negative payoff is needed
// to go below it. A cleared branch gives 0 too.
TEST(MatrixGame, MinimumPayoffCountsZero) {
  BranchSituation branch;
  Fill(branch, {{5, 7}});
  EXPECT_EQ(MinimumPayoff(branch), 0);
  branch.outcomes.At(0, 1).payoff = -9;
  EXPECT_EQ(MinimumPayoff(branch), -9);
  branch.Clear();
  EXPECT_EQ(MinimumPayoff(branch), 0);
}

TEST(MatrixGame, IdentityLabelsShowThirtyThree) {
  BranchSituation branch;
  Fill(branch, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  std::vector<double> sideB, sideA;
  SolveMatrixGame(branch, sideB, sideA);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(ChoiceLabel(kSideB, k, sideB[k], "x"), "B" + std::to_string(k + 1) + " (33%) x");
  }
}

// A solved 60/40 mix comes out a hair below 0.4: the labels round, and each
// side's shares are whole percentages that add up to 100.
TEST(MatrixGame, SharesAreWholePercentagesAddingUpToHundred) {
  EXPECT_EQ(ChoiceLabel(kSideA, 1, 0.39999999, "Hold"), "A2 (40%) Hold");
  // Rounding alone would miss 100: three thirds give 33 + 33 + 33 = 99, and the missing point goes
  // to the first. With 12.5, 12.5 and 75 the first of the equal halves goes up to 13 and the
  // second down to 12. A strategy of all zeros stays zero.
  const struct {
    std::vector<double> solved;
    std::vector<double> shown;
  } cases[] = {
      {{0.6, 0.39999999}, {0.60, 0.40}},
      {{1.0 / 3, 1.0 / 3, 1.0 / 3}, {0.34, 0.33, 0.33}},
      {{0.125, 0.125, 0.75}, {0.13, 0.12, 0.75}},
      {{0.0, 1.0}, {0.0, 1.0}},
      {{0.0, 0.0}, {0.0, 0.0}},
  };
  for (const auto& c : cases) {
    const std::vector<double> shown = WholePercentShares(c.solved);
    ASSERT_EQ(shown.size(), c.shown.size());
    for (std::size_t k = 0; k < shown.size(); ++k) EXPECT_NEAR(shown[k], c.shown[k], 1e-9) << k;
  }
}

// The percentage is padded to two characters, so 0 shows as a blank and a digit, while 100 takes
// three and makes the label one longer.
TEST(MatrixGame, ChoiceLabels) {
  EXPECT_EQ(ChoiceLabel(kSideB, 0, 0.0, "Storm"), "B1 ( 0%) Storm");
  EXPECT_EQ(ChoiceLabel(kSideA, 1, 1.0, "Hold"), "A2 (100%) Hold");
  EXPECT_EQ(ChoiceLabel(kSideA, 2, 1.0 / 3, "x"), "A3 (33%) x");
}

// A campaign given as one matrix per situation, with the one warning expected for it.
struct CheckCase {
  const char* name;
  std::vector<Matrix> branches;  // an empty matrix stands for a terminal
  const char* message;           // null: nothing shown
};

class ExpectedValueChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ExpectedValueChecks, ShowAtMostOneWarning) {
  const CheckCase& c = GetParam();
  CampaignData campaign;
  Situation* last = nullptr;
  int number = 0;
  for (const Matrix& m : c.branches) {
    Situation* situation;
    if (m.empty()) {
      situation = new TerminalSituation;
    } else {
      auto* branch = new BranchSituation;
      Fill(*branch, m);
      situation = branch;
    }
    // The id is set after Fill, whose SetDefaults would replace it. Ids follow the list position
    // from S1 on, terminals included, so the messages can name the second situation as S2.
    situation->id = "S" + std::to_string(++number);
    // Passing the previous situation as predecessor keeps the campaign in the order of the case;
    // the first goes in with null.
    campaign.InsertSituation(situation, last);
    last = situation;
  }
  ScriptedUi ui;
  ScopedUi scope(ui);
  CheckExpectedValues(campaign);
  if (!c.message) {
    EXPECT_TRUE(ui.shown.empty());
    return;
  }
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, c.message);
  EXPECT_EQ(ui.shown[0].caption, "Campaign Data Warning");
  EXPECT_EQ(ui.shown[0].style, unsigned(MB_OK | MB_ICONWARNING));
}

// In SaddleAfterDominated S1 has a dominated row and S2 a saddle point, yet S2 is named and S1 is
// not mentioned. In Dominated S1 has neither, so the search goes on to S2.
INSTANTIATE_TEST_SUITE_P(
    MatrixGame, ExpectedValueChecks,
    ::testing::Values(CheckCase{"NoBranches", {{}, {}}, nullptr},
                      CheckCase{"SingleCell", {{{3}}}, nullptr},
                      CheckCase{"Saddle", {{}, {{1, 2}, {3, 4}}}, "Situation has saddle point: S2"},
                      // Saddle points are looked for in every branch first.
                      CheckCase{"SaddleAfterDominated",
                                {{{3, -1}, {-1, 3}, {2, -2}}, {{1, 2}, {3, 4}}},
                                "Situation has saddle point: S2"},
                      CheckCase{"Dominated", {{{-50, 10}, {10, -50}}, {{3, -1}, {-1, 3}, {2, -2}}},
                                "Situation has dominant row or column: S2"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace
