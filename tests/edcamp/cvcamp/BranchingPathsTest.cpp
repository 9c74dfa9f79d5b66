#include <gtest/gtest.h>

#include "BranchingPaths.h"
#include "CampaignBuilder.h"

namespace {

// Each node as its depth in blanks, its text and image.
std::vector<std::string> Outline(const BranchingTree& tree) {
  std::vector<int> depth(tree.nodes.size(), 0);
  std::vector<std::string> lines;
  for (size_t i = 0; i < tree.nodes.size(); ++i) {
    const BranchingNode& node = tree.nodes[i];
    if (node.parent >= 0) depth[i] = depth[node.parent] + 1;
    lines.push_back(std::string(depth[i] * 2, ' ') + node.text + " #" + std::to_string(node.image));
  }
  return lines;
}

using Lines = std::vector<std::string>;

TEST(BranchingPaths, EmptyCampaignShowsOnlyTheRoot) {
  CampaignData campaign;
  campaign.title = "Nothing Yet";
  EXPECT_EQ(Outline(BuildBranchingTree(campaign)), Lines{"Nothing Yet #0"});
}

TEST(BranchingPaths, NewBranchLoopsOnceToItself) {
  CampaignData campaign;
  campaign.title = "C";
  AddBranch(campaign, "NEW");
  EXPECT_EQ(Outline(BuildBranchingTree(campaign)), (Lines{"C #0", "  B NEW (NEW) #4", "    *** LOOP *** #9"}));
}

TEST(BranchingPaths, RepeatedResultsOnceAndOneLoopMarkPerParent) {
  CampaignData campaign;
  campaign.title = "C";
  BranchSituation* first = AddBranch(campaign, "FIRST");
  BranchSituation* second = AddBranch(campaign, "SECOND");
  TerminalSituation* end = AddTerminal(campaign, "END");
  AddTerminal(campaign, "UNREACHED");
  // The first branch leads twice to the end and on to the second; the second
  // leads back to both branches (two loops) and to the end.
  LeadTo(*first, {end, second, end, end, second});
  LeadTo(*second, {first, second, end, first, second});
  EXPECT_EQ(Outline(BuildBranchingTree(campaign)), (Lines{
                                                       "C #0",
                                                       "  B FIRST (FIRST) #4",
                                                       "    T END (END) #5",
                                                       "    B SECOND (SECOND) #4",
                                                       "      *** LOOP *** #9",
                                                       "      T END (END) #5",
                                                   }));
}

TEST(BranchingPaths, DoublingPathsStopAtTheCapWithAMarker) {
  // Branch k leads to branch k + 1 and to branch k + 2, so the paths double
  // at nearly every branch: far more than the cap.
  CampaignData campaign;
  std::vector<BranchSituation*> branches;
  for (int k = 0; k < 40; ++k) branches.push_back(AddBranch(campaign, "B" + std::to_string(k)));
  TerminalSituation* end = AddTerminal(campaign, "END");
  for (int k = 0; k < 40; ++k) {
    Situation* next = k + 1 < 40 ? static_cast<Situation*>(branches[k + 1]) : end;
    Situation* skip = k + 2 < 40 ? static_cast<Situation*>(branches[k + 2]) : end;
    LeadTo(*branches[k], {next, skip});
  }
  BranchingTree tree = BuildBranchingTree(campaign);
  EXPECT_TRUE(tree.truncated);
  ASSERT_EQ(tree.nodes.size(), kBranchingItemCap + 1);
  EXPECT_EQ(tree.nodes.back().text, "*** TRUNCATED ***");
  EXPECT_EQ(tree.nodes.back().parent, 0);

  BranchingTree small = BuildBranchingTree(campaign, 50);
  EXPECT_EQ(small.nodes.size(), 51u);
}

}  // namespace
