#pragma once
// Every path through a campaign as a tree: from the first situation, each
// branch is followed through the distinct situations its outcomes lead to,
// until a terminal ends the path or the path comes back to a situation on
// it (a loop marker). The number of paths can double at every branch, so the
// tree stops at a cap with a last marker under the root.

#include <cstddef>
#include <string>
#include <vector>

#include "model/CampaignData.h"

// Images of the tree strip the window uses.
enum BranchingImage : int {
  kBranchingRootImage = 0,
  kBranchingBranchImage = 4,
  kBranchingTerminalImage = 5,
  kBranchingLoopImage = 9,
};

inline constexpr const char* kLoopMarker = "*** LOOP ***";
inline constexpr const char* kTruncatedMarker = "*** TRUNCATED ***";
inline constexpr std::size_t kBranchingItemCap = 10000;

struct BranchingNode {
  int parent;  // -1 for the root
  std::string text;
  int image;
  bool loopMarked = false;  // a loop marker stands among its children
};

struct BranchingTree {
  // Parents come before their children; node 0 is the root.
  std::vector<BranchingNode> nodes;
  bool truncated = false;
};

// The tree of paths, at most `cap` nodes besides the truncation marker.
BranchingTree BuildBranchingTree(const CampaignData& campaign, std::size_t cap = kBranchingItemCap);

// The distinct situations a branch's outcomes lead to, in first-occurrence
// order (rows, then columns, then results 0 to 4).
std::vector<const Situation*> DistinctResults(const BranchSituation& branch);
