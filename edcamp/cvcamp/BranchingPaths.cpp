#include "BranchingPaths.h"

#include <algorithm>

#include "CampaignLabels.h"

namespace {

class PathWalker {
 public:
  PathWalker(BranchingTree& tree, std::size_t cap) : tree(tree), cap(cap) {}

  // Adds the situation under the parent and walks on from it. The path is
  // this call's own copy, as each path is walked on its own.
  void AddPathItem(int parent, const Situation* situation, std::vector<const Situation*> path) {
    if (tree.truncated) return;
    if (std::find(path.begin(), path.end(), situation) != path.end()) {
      // One marker per parent however many of its results loop back.
      if (!tree.nodes[parent].loopMarked && Add(parent, kLoopMarker, kBranchingLoopImage) >= 0)
        tree.nodes[parent].loopMarked = true;
      return;
    }
    path.push_back(situation);
    int image = situation->IsTerminal() ? kBranchingTerminalImage : kBranchingBranchImage;
    int item = Add(parent, SituationLabel(*situation), image);
    if (item < 0 || situation->IsTerminal()) return;
    for (const Situation* next : DistinctResults(static_cast<const BranchSituation&>(*situation)))
      AddPathItem(item, next, path);
  }

 private:
  // The new node's index, or -1 when the cap is reached.
  int Add(int parent, std::string text, int image) {
    if (tree.nodes.size() >= cap) {
      tree.truncated = true;
      return -1;
    }
    tree.nodes.push_back({parent, std::move(text), image});
    return static_cast<int>(tree.nodes.size()) - 1;
  }

  BranchingTree& tree;
  std::size_t cap;
};

}  // namespace

std::vector<const Situation*> DistinctResults(const BranchSituation& branch) {
  std::vector<const Situation*> results;
  const OutcomeMatrix& outcomes = branch.outcomes;
  for (int cell = 0; cell < outcomes.CellCount(); ++cell) {
    for (const Situation* target : outcomes.Cell(cell).results) {
      if (target && std::find(results.begin(), results.end(), target) == results.end()) results.push_back(target);
    }
  }
  return results;
}

BranchingTree BuildBranchingTree(const CampaignData& campaign, std::size_t cap) {
  BranchingTree tree;
  tree.nodes.push_back({-1, campaign.title.c_str(), kBranchingRootImage});
  if (campaign.situations.first) {
    PathWalker walker(tree, std::max<std::size_t>(cap, 1));
    walker.AddPathItem(0, campaign.situations.first->value, {});
  }
  if (tree.truncated) tree.nodes.push_back({0, kTruncatedMarker, kBranchingLoopImage});
  return tree;
}
