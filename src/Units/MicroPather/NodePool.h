#pragma once
// The search nodes of the path solver and the pool that keeps them between
// searches. A node belongs to the search whose frame number it carries; a
// node of an older frame is taken over by the next search that meets it, so
// one pool serves many searches without being cleared. The pool also
// remembers each node's neighbour list, so the graph is asked once per state.
// The first block holds one node per state, found by the state itself: a
// search touches neighbouring states' nodes side by side in memory, and a
// clear frees them all by starting a new epoch. Only states beyond the count
// the pool was built for take nodes from a free list and hang in buckets.

#include <cfloat>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace micropather {

// One cache line: a search that meets a node reads and writes it whole.
struct alignas(64) SearchNode {
  // A node of the first block is handed out while it carries the pool's epoch.
  unsigned epoch = 0;
  unsigned frame = 0;
  unsigned state = 0;
  float costFromStart = 0;
  float estToGoal = 0;
  // The sum of the two, or FLT_MAX when either is FLT_MAX.
  float totalCost = 0;
  SearchNode* parent = nullptr;
  // Position in the open heap; -1 outside it.
  int heapIndex = -1;
  // -1 until the graph has been asked.
  int numNeighbours = -1;
  // Start of the node's pairs in the neighbour memory; -1 when it found no room.
  int neighbourIndex = -1;
  uint8_t inOpen = 0;
  uint8_t inClosed = 0;
  // A node is never free and in a bucket at once.
  union {
    // In a bucket: smaller states first, equal or larger second.
    SearchNode* child[2] = {nullptr, nullptr};
    // Free: the next free node.
    SearchNode* nextFree;
  };

  // Takes the node into a search: costs, parent and frame set, flags cleared.
  void Init(unsigned frameNumber, unsigned newState, float cost, float estimate,
            SearchNode* newParent) {
    state = newState;
    SetCosts(cost, estimate);
    parent = newParent;
    frame = frameNumber;
    heapIndex = -1;
    inOpen = 0;
    inClosed = 0;
  }
  // Sets the costs and the total that follows from them.
  void SetCosts(float cost, float estimate) {
    costFromStart = cost;
    estToGoal = estimate;
    totalCost = (cost == FLT_MAX || estimate == FLT_MAX) ? FLT_MAX : cost + estimate;
  }
};

static_assert(sizeof(SearchNode) == 64);

// One neighbour state of a node and the cost of stepping to it: eight bytes,
// since a whole-map search remembers six of them for every state.
struct NodeCost {
  unsigned state;
  float cost;
};

class NodePool {
 public:
  // Blocks hold stateCount nodes (at least one); the neighbour memory holds
  // stateCount x typicalNeighbours pairs.
  NodePool(unsigned stateCount, unsigned typicalNeighbours);
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  // Frees every node, forgets every neighbour list and keeps the first block.
  void Clear();
  // The node of a state for this frame: an existing node of an older frame is
  // taken over with the given values; a node already in this frame is
  // returned unchanged.
  SearchNode* GetNode(unsigned frame, unsigned state, float cost, float estimate,
                      SearchNode* parent) {
    if (state >= directCount) return GetBucketNode(frame, state, cost, estimate, parent);
    SearchNode& node = direct[state];
    if (node.epoch != epoch) {
      HandOut(node);
      node.Init(frame, state, cost, estimate, parent);
    } else if (node.frame != frame) {
      node.Init(frame, state, cost, estimate, parent);
    }
    return &node;
  }
  // Starts fetching the memory of a state's node, for a GetNode soon after.
  void Prefetch(unsigned state) const {
    if (state < directCount) __builtin_prefetch(&direct[state]);
  }
  // The node of a state in whatever frame; nullptr when the state has none.
  SearchNode* FindNode(unsigned state) const;

  // Records the node's neighbour count and answers room for its pairs in the
  // memory; an empty span when they do not fit, and the node then asks the
  // graph again next time.
  std::span<NodeCost> ReserveNeighbours(SearchNode* node, unsigned count);
  // The remembered pairs of a node whose neighbourIndex is set.
  std::span<NodeCost> Neighbours(const SearchNode* node);

  unsigned NodesInUse() const { return nodesInUse; }
  unsigned NodesFree() const { return nodesFree; }
  unsigned BlockCount() const { return static_cast<unsigned>(blocks.size()); }
  unsigned BucketCount() const { return static_cast<unsigned>(buckets.size()); }
  unsigned NeighbourMemoryUsed() const { return memoryUsed; }

 private:
  void AllocateBlock();
  // Takes a node of the first block into use, its neighbour list unknown.
  void HandOut(SearchNode& node);
  SearchNode* GetBucketNode(unsigned frame, unsigned state, float cost, float estimate,
                            SearchNode* parent);
  void PushFree(SearchNode* node);
  SearchNode* TakeFree();
  SearchNode* NewNode(unsigned frame, unsigned state, float cost, float estimate, SearchNode* parent);
  unsigned BucketOf(unsigned state) const;

  // Nodes per block.
  unsigned allocate;
  std::vector<std::unique_ptr<SearchNode[]>> blocks;
  // The unused nodes of the blocks after the first, and of the first beyond
  // the direct ones.
  SearchNode* freeList = nullptr;
  std::vector<SearchNode*> buckets;
  // The first block: the node of each state below directCount.
  SearchNode* direct = nullptr;
  unsigned directCount = 0;
  unsigned epoch = 1;
  // The free-list nodes handed out since the last clear.
  std::vector<SearchNode*> usedNodes;
  std::vector<NodeCost> neighbourMemory;
  unsigned memoryUsed = 0;
  unsigned nodesInUse = 0;
  unsigned nodesFree = 0;
};

}  // namespace micropather
