#include "Units/MicroPather/NodePool.h"

#include <algorithm>
#include <cfloat>

namespace micropather {

namespace {

// 2^3 buckets for a handful of states, else the smallest 2^k >= 16 that is at
// least the state count, so that a bucket tree holds about one node.
unsigned BucketCountFor(unsigned stateCount) {
  if (stateCount < 9) return 8;
  unsigned count = 16;
  while (count < stateCount && count < (1u << 31)) count <<= 1;
  return count;
}

}  // namespace

NodePool::NodePool(unsigned stateCount, unsigned typicalNeighbours)
    // A pool for no states still needs nodes to hand out: the start node.
    : allocate(std::max(stateCount, 1u)),
      buckets(BucketCountFor(stateCount), nullptr),
      directCount(stateCount),
      neighbourMemory(static_cast<std::size_t>(stateCount) * typicalNeighbours) {
  blocks.push_back(std::make_unique<SearchNode[]>(allocate));
  direct = blocks.front().get();
  nodesFree = directCount;
  for (unsigned i = directCount; i < allocate; ++i) PushFree(&direct[i]);
}

void NodePool::AllocateBlock() {
  blocks.push_back(std::make_unique<SearchNode[]>(allocate));
  SearchNode* block = blocks.back().get();
  for (unsigned i = 0; i < allocate; ++i) PushFree(&block[i]);
}

// A clear costs what the searches since the last one used, not the map: the
// first block's nodes are freed by a new epoch, and a pool that never grew
// past its first block gives back only its used free-list nodes and empties
// only the buckets they hung in.
void NodePool::Clear() {
  if (++epoch == 0) {
    // The counter came round: no node may still carry an epoch in use.
    for (unsigned i = 0; i < directCount; ++i) direct[i].epoch = 0;
    epoch = 1;
  }
  nodesFree += nodesInUse - static_cast<unsigned>(usedNodes.size());
  nodesInUse = 0;
  memoryUsed = 0;
  if (blocks.size() == 1) {
    for (SearchNode* node : usedNodes) {
      buckets[BucketOf(node->state)] = nullptr;
      PushFree(node);
    }
    usedNodes.clear();
    return;
  }
  blocks.resize(1);
  usedNodes.clear();
  freeList = nullptr;
  nodesFree = directCount;
  for (unsigned i = directCount; i < allocate; ++i) PushFree(&direct[i]);
  std::fill(buckets.begin(), buckets.end(), nullptr);
}

void NodePool::PushFree(SearchNode* node) {
  node->nextFree = freeList;
  freeList = node;
  ++nodesFree;
}

SearchNode* NodePool::TakeFree() {
  if (!freeList) AllocateBlock();
  SearchNode* node = freeList;
  freeList = node->nextFree;
  --nodesFree;
  ++nodesInUse;
  usedNodes.push_back(node);
  return node;
}

unsigned NodePool::BucketOf(unsigned state) const {
  return state % (static_cast<unsigned>(buckets.size()) - 1);
}

void NodePool::HandOut(SearchNode& node) {
  node.epoch = epoch;
  node.child[0] = node.child[1] = nullptr;
  node.numNeighbours = -1;
  node.neighbourIndex = -1;
  --nodesFree;
  ++nodesInUse;
}

SearchNode* NodePool::GetBucketNode(unsigned frame, unsigned state, float cost, float estimate,
                                    SearchNode* parent) {
  SearchNode** link = &buckets[BucketOf(state)];
  while (*link) {
    SearchNode* node = *link;
    if (node->state == state) {
      if (node->frame != frame) node->Init(frame, state, cost, estimate, parent);
      return node;
    }
    link = &node->child[state < node->state ? 0 : 1];
  }
  SearchNode* node = NewNode(frame, state, cost, estimate, parent);
  *link = node;
  return node;
}

SearchNode* NodePool::NewNode(unsigned frame, unsigned state, float cost, float estimate,
                              SearchNode* parent) {
  SearchNode* node = TakeFree();
  node->child[0] = node->child[1] = nullptr;
  node->numNeighbours = -1;
  node->neighbourIndex = -1;
  node->Init(frame, state, cost, estimate, parent);
  return node;
}

SearchNode* NodePool::FindNode(unsigned state) const {
  if (state < directCount) return direct[state].epoch == epoch ? &direct[state] : nullptr;
  SearchNode* node = buckets[BucketOf(state)];
  while (node && node->state != state) node = node->child[state < node->state ? 0 : 1];
  return node;
}

std::span<NodeCost> NodePool::ReserveNeighbours(SearchNode* node, unsigned count) {
  node->numNeighbours = static_cast<int>(count);
  if (count == 0 || neighbourMemory.size() - memoryUsed < count) return {};
  node->neighbourIndex = static_cast<int>(memoryUsed);
  memoryUsed += count;
  return std::span<NodeCost>(neighbourMemory.data() + node->neighbourIndex, count);
}

std::span<NodeCost> NodePool::Neighbours(const SearchNode* node) {
  return std::span<NodeCost>(neighbourMemory.data() + node->neighbourIndex,
                             static_cast<std::size_t>(node->numNeighbours));
}

}  // namespace micropather
