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

void SearchNode::Init(unsigned frameNumber, unsigned newState, float cost, float estimate,
                      SearchNode* newParent) {
  state = newState;
  SetCosts(cost, estimate);
  parent = newParent;
  frame = frameNumber;
  heapIndex = -1;
  inOpen = 0;
  inClosed = 0;
}

void SearchNode::SetCosts(float cost, float estimate) {
  costFromStart = cost;
  estToGoal = estimate;
  totalCost = (cost == FLT_MAX || estimate == FLT_MAX) ? FLT_MAX : cost + estimate;
}

NodePool::NodePool(unsigned stateCount, unsigned typicalNeighbours)
    // A pool for no states still needs nodes to hand out: the start node.
    : allocate(std::max(stateCount, 1u)),
      buckets(BucketCountFor(stateCount), nullptr),
      byState(stateCount, nullptr),
      neighbourMemory(static_cast<std::size_t>(stateCount) * typicalNeighbours) {
  freeList.next = freeList.prev = &freeList;
  AllocateBlock();
}

void NodePool::AllocateBlock() {
  blocks.push_back(std::make_unique<SearchNode[]>(allocate));
  SearchNode* block = blocks.back().get();
  for (unsigned i = 0; i < allocate; ++i) PushFree(&block[i]);
}

// A clear costs what the searches since the last one used, not the map: a
// pool that never grew past its first block gives back only its used nodes
// and empties only the buckets they hung in.
void NodePool::Clear() {
  if (blocks.size() == 1 && usedNodes.size() == nodesInUse) {
    for (SearchNode* node : usedNodes) {
      if (node->state < byState.size()) {
        byState[node->state] = nullptr;
      } else {
        buckets[BucketOf(node->state)] = nullptr;
      }
      PushFree(node);
    }
    usedNodes.clear();
    nodesInUse = 0;
    memoryUsed = 0;
    return;
  }
  blocks.resize(1);
  freeList.next = freeList.prev = &freeList;
  nodesFree = 0;
  nodesInUse = 0;
  usedNodes.clear();
  SearchNode* block = blocks.front().get();
  for (unsigned i = 0; i < allocate; ++i) PushFree(&block[i]);
  std::fill(buckets.begin(), buckets.end(), nullptr);
  std::fill(byState.begin(), byState.end(), nullptr);
  memoryUsed = 0;
}

void NodePool::PushFree(SearchNode* node) {
  node->prev = freeList.prev;
  node->next = &freeList;
  freeList.prev->next = node;
  freeList.prev = node;
  ++nodesFree;
}

SearchNode* NodePool::TakeFree() {
  if (freeList.next == &freeList) AllocateBlock();
  SearchNode* node = freeList.next;
  node->next->prev = &freeList;
  freeList.next = node->next;
  node->next = node->prev = nullptr;
  --nodesFree;
  ++nodesInUse;
  usedNodes.push_back(node);
  return node;
}

unsigned NodePool::BucketOf(unsigned state) const {
  return state % (static_cast<unsigned>(buckets.size()) - 1);
}

SearchNode* NodePool::GetNode(unsigned frame, unsigned state, float cost, float estimate,
                              SearchNode* parent) {
  if (state < byState.size()) {
    SearchNode*& slot = byState[state];
    if (slot) {
      if (slot->frame != frame) slot->Init(frame, state, cost, estimate, parent);
      return slot;
    }
    slot = NewNode(frame, state, cost, estimate, parent);
    return slot;
  }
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
  if (state < byState.size()) return byState[state];
  SearchNode* node = buckets[BucketOf(state)];
  while (node && node->state != state) node = node->child[state < node->state ? 0 : 1];
  return node;
}

void NodePool::StoreNeighbours(SearchNode* node, std::span<const NodeCost> pairs) {
  node->numNeighbours = static_cast<int>(pairs.size());
  if (pairs.empty() || neighbourMemory.size() - memoryUsed < pairs.size()) return;
  node->neighbourIndex = static_cast<int>(memoryUsed);
  std::copy(pairs.begin(), pairs.end(), neighbourMemory.begin() + memoryUsed);
  memoryUsed += static_cast<unsigned>(pairs.size());
}

std::span<NodeCost> NodePool::Neighbours(const SearchNode* node) {
  return std::span<NodeCost>(neighbourMemory.data() + node->neighbourIndex,
                             static_cast<std::size_t>(node->numNeighbours));
}

}  // namespace micropather
