/*
 * Checks how branch situations, their outcome matrix and the campaign's situation list react to
 * edits. Grow builds a branch of a given size and numbers its cells, an edit is applied, and
 * Payoffs reads the cells back as a flat list, so a wrong row or column shift shows as numbers out
 * of place. A payoff of 0 stands for a cell created by the edit, which works because the numbering
 * starts at 1. The later tests cover the matrix on its own and the order of the linked situation
 * list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/CampaignData.h"

namespace {

// Marks every cell with its own payoff so moves of rows and columns show.
void NumberCells(BranchSituation& branch) {
  for (int cell = 0; cell < branch.outcomes.CellCount(); ++cell) branch.outcomes.Cell(cell).payoff = cell + 1;
}

// Reads the cells in flat index order, which runs along a row before going to the next: a 2 by 3
// matrix gives 1 2 3 from row 0, then 4 5 6 from row 1.
std::vector<int> Payoffs(const BranchSituation& branch) {
  std::vector<int> payoffs;
  for (int cell = 0; cell < branch.outcomes.CellCount(); ++cell) payoffs.push_back(branch.outcomes.Cell(cell).payoff);
  return payoffs;
}

// A default branch grown to the given number of Side B and Side A choices.
void Grow(BranchSituation& branch, int sideBChoices, int sideAChoices) {
  // SetDefaults leaves one choice a side, so a requested count below 1 still gives 1. The loops
  // insert after the last choice, so both sides grow at their end.
  branch.SetDefaults();
  while (branch.ChoiceCount(kSideB) < sideBChoices) branch.AddChoice(kSideB, branch.ChoiceCount(kSideB) - 1);
  while (branch.ChoiceCount(kSideA) < sideAChoices) branch.AddChoice(kSideA, branch.ChoiceCount(kSideA) - 1);
  // Numbering has to come last: cells added by the loops start with payoff 0, the mark the tests
  // use for a cell made by the edit itself.
  NumberCells(branch);
}

TEST(CampaignModel, NewSituationsHaveTheirDefaults) {
  BranchSituation branch;
  branch.SetDefaults();
  EXPECT_EQ(branch.id, "BRANCH");
  EXPECT_EQ(branch.title, "Branch");
  EXPECT_EQ(branch.map, "Campaign/map.bmp");
  ASSERT_EQ(branch.ChoiceCount(kSideA), 1);
  ASSERT_EQ(branch.ChoiceCount(kSideB), 1);
  EXPECT_EQ(branch.ChoiceAt(kSideA, 0)->name, "Default choice");
  ASSERT_EQ(branch.outcomes.Rows(), 1);
  ASSERT_EQ(branch.outcomes.Columns(), 1);
  const Outcome& cell = branch.outcomes.At(0, 0);
  EXPECT_EQ(cell.scenario, "scenario.scn");
  EXPECT_EQ(cell.payoff, 0);
  for (const Situation* result : cell.results) EXPECT_EQ(result, &branch);
  EXPECT_FALSE(branch.IsTerminal());

  TerminalSituation terminal;
  terminal.SetDefaults();
  EXPECT_EQ(terminal.id, "TERM");
  EXPECT_EQ(terminal.title, "Terminal");
  EXPECT_TRUE(terminal.IsTerminal());
}

// One edit with the matrix expected after it. The edit is a plain function pointer, so its lambda
// cannot capture anything and must work on the branch it is given.
struct ChoiceEdit {
  const char* name;
  int sideBChoices, sideAChoices;
  void (*edit)(BranchSituation&);
  int rows, columns;
  std::vector<int> payoffs;  // 0 marks a fresh default cell
};

class ChoiceEdits : public ::testing::TestWithParam<ChoiceEdit> {};

TEST_P(ChoiceEdits, KeepTheMatrixInStepWithTheChoices) {
  const ChoiceEdit& c = GetParam();
  BranchSituation branch;
  Grow(branch, c.sideBChoices, c.sideAChoices);
  c.edit(branch);
  // The first two checks tie the matrix to the choice lists, the next two to the expected size. A
  // failure thus tells a matrix out of step from an edit that changed the wrong number of choices.
  EXPECT_EQ(branch.outcomes.Rows(), branch.ChoiceCount(kSideB));
  EXPECT_EQ(branch.outcomes.Columns(), branch.ChoiceCount(kSideA));
  EXPECT_EQ(branch.outcomes.Rows(), c.rows);
  EXPECT_EQ(branch.outcomes.Columns(), c.columns);
  EXPECT_EQ(Payoffs(branch), c.payoffs);
}

// AddChoice inserts after the given index, and -1 inserts at the front. Side A edits touch
// columns, Side B edits rows: removing Side A's choice 1 from 1 2 3 / 4 5 6 leaves 1 3 / 4 6.
INSTANTIATE_TEST_SUITE_P(
    CampaignModel, ChoiceEdits,
    ::testing::Values(
        // 1 by 2: cells 1 2; a new column after the first.
        ChoiceEdit{"SideAAfterFirst", 1, 2, [](BranchSituation& b) { b.AddChoice(kSideA, 0); }, 1, 3, {1, 0, 2}},
        // 2 by 1: cells 1 / 2; a new first row.
        ChoiceEdit{"SideBFirst", 2, 1, [](BranchSituation& b) { b.AddChoice(kSideB, -1); }, 3, 1, {0, 1, 2}},
        ChoiceEdit{"SideBLast", 2, 2, [](BranchSituation& b) { b.AddChoice(kSideB, 1); }, 3, 2, {1, 2, 3, 4, 0, 0}},
        // 3 by 2: rows 1 2 / 3 4 / 5 6; remove the first row.
        ChoiceEdit{"RemoveSideBFirst", 3, 2, [](BranchSituation& b) { b.RemoveChoice(kSideB, 0); }, 2, 2,
                   {3, 4, 5, 6}},
        ChoiceEdit{"RemoveSideAMiddle", 2, 3, [](BranchSituation& b) { b.RemoveChoice(kSideA, 1); }, 2, 2,
                   {1, 3, 4, 6}},
        ChoiceEdit{"SideADown", 2, 2, [](BranchSituation& b) { b.MoveChoiceDown(kSideA, 0); }, 2, 2, {2, 1, 4, 3}},
        ChoiceEdit{"SideBUp", 2, 2, [](BranchSituation& b) { b.MoveChoiceUp(kSideB, 1); }, 2, 2, {3, 4, 1, 2}},
        ChoiceEdit{"LastCannotGoDown", 2, 2, [](BranchSituation& b) { EXPECT_FALSE(b.MoveChoiceDown(kSideB, 1)); },
                   2, 2, {1, 2, 3, 4}},
        ChoiceEdit{"DownAndBackUp", 2, 3,
                   [](BranchSituation& b) {
                     b.MoveChoiceDown(kSideA, 1);
                     // The first move took the choice from index 1 to index 2, so it is raised
                     // from there.
                     b.MoveChoiceUp(kSideA, 2);
                   },
                   2, 3, {1, 2, 3, 4, 5, 6}}),
    [](const ::testing::TestParamInfo<ChoiceEdit>& info) { return std::string(info.param.name); });

TEST(CampaignModel, NewCellsOfAnAddedChoiceLeadBackToTheBranch) {
  BranchSituation branch;
  branch.SetDefaults();
  branch.AddChoice(kSideB, -1);
  EXPECT_EQ(branch.outcomes.At(0, 0).scenario, "scenario.scn");
  for (const Situation* result : branch.outcomes.At(0, 0).results) EXPECT_EQ(result, &branch);
}

TEST(CampaignModel, MovingAChoiceMovesTheChoiceItself) {
  BranchSituation branch;
  Grow(branch, 1, 2);
  // Both choices carry the default name after Grow; renaming one makes the swap visible.
  branch.ChoiceAt(kSideA, 0)->name = "first";
  branch.MoveChoiceDown(kSideA, 0);
  EXPECT_EQ(branch.ChoiceAt(kSideA, 1)->name, "first");
  EXPECT_EQ(branch.ChoiceAt(kSideA, 0)->name, "Default choice");
}

TEST(CampaignModel, ResizeKeepsTheArrayAtTheSameSizeAndFreesAtZero) {
  OutcomeMatrix matrix;
  matrix.Resize(2, 3);
  matrix.At(1, 2).payoff = 7;
  const Outcome* cells = matrix.Data();
  matrix.Resize(2, 3);
  EXPECT_EQ(matrix.Data(), cells);
  matrix.Resize(3, 4);
  EXPECT_EQ(matrix.At(1, 2).payoff, 7);
  // A cell made by a bare Resize has null results, unlike one made through AddChoice, whose
  // results point to the branch.
  EXPECT_EQ(matrix.At(2, 3).results[0], nullptr);
  matrix.Resize(0, 0);
  EXPECT_EQ(matrix.CellCount(), 0);
}

// Inserts out of order on purpose: third goes in after first, then second after first, which
// pushes third back. A null predecessor puts the situation at the front.
TEST(CampaignModel, SituationListEditing) {
  CampaignData campaign;
  auto* first = new TerminalSituation;
  auto* second = new BranchSituation;
  second->SetDefaults();
  auto* third = new TerminalSituation;
  campaign.InsertSituation(first, nullptr);
  campaign.InsertSituation(third, first);
  campaign.InsertSituation(second, first);
  auto order = [&] {
    std::vector<Situation*> list;
    for (auto* node = campaign.situations.first; node; node = node->next) list.push_back(node->value);
    return list;
  };
  EXPECT_EQ(order(), (std::vector<Situation*>{first, second, third}));
  EXPECT_TRUE(campaign.MoveSituationUp(third));
  EXPECT_FALSE(campaign.MoveSituationUp(first));
  EXPECT_EQ(order(), (std::vector<Situation*>{first, third, second}));

  // The branch's own results do not keep it; another branch's do.
  EXPECT_FALSE(campaign.IsResultOfOtherBranch(second));
  second->outcomes.At(0, 0).results[2] = third;
  EXPECT_TRUE(campaign.IsResultOfOtherBranch(third));
  // The removed branch held the one result leading to third from elsewhere, so third is no longer
  // reported as a result afterwards.
  campaign.RemoveSituation(second);
  EXPECT_EQ(order(), (std::vector<Situation*>{first, third}));
  EXPECT_FALSE(campaign.IsResultOfOtherBranch(third));
}

}  // namespace
