#pragma once
// The search nodes of the path solver and the pool that keeps them between
// searches. A node belongs to the search whose frame number it carries; a
// node of an older frame is taken over by the next search that meets it, so
// one pool serves many searches without being cleared. The pool also
// remembers each node's neighbour list, so the graph is asked once per state.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace micropather {

struct SearchNode {
  unsigned state = 0;
  float costFromStart = 0;
  float estToGoal = 0;
  // The sum of the two, or FLT_MAX when either is FLT_MAX.
  float totalCost = 0;
  SearchNode* parent = nullptr;
  unsigned frame = 0;
  // Position in the open heap; -1 outside it.
  int heapIndex = -1;
  // The bucket tree: smaller states first, equal or larger second.
  SearchNode* child[2] = {nullptr, nullptr};
  // Free-list links.
  SearchNode* next = nullptr;
  SearchNode* prev = nullptr;
  // -1 until the graph has been asked.
  int numNeighbours = -1;
  // Start of the node's pairs in the neighbour memory; -1 when it found no room.
  int neighbourIndex = -1;
  uint8_t inOpen = 0;
  uint8_t inClosed = 0;

  // Takes the node into a search: costs, parent and frame set, flags cleared.
  void Init(unsigned frameNumber, unsigned newState, float cost, float estimate,
            SearchNode* newParent);
  // Sets the costs and the total that follows from them.
  void SetCosts(float cost, float estimate);
};

// One neighbour of a node and the cost of stepping to it.
struct NodeCost {
  SearchNode* node;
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
                      SearchNode* parent);
  // The node of a state in whatever frame; nullptr when the state has none.
  SearchNode* FindNode(unsigned state) const;

  // Records the node's neighbour count and copies its pairs into the memory
  // when they fit; a node that does not fit asks the graph again next time.
  void StoreNeighbours(SearchNode* node, std::span<const NodeCost> pairs);
  // The remembered pairs of a node whose neighbourIndex is set.
  std::span<NodeCost> Neighbours(const SearchNode* node);

  unsigned NodesInUse() const { return nodesInUse; }
  unsigned NodesFree() const { return nodesFree; }
  unsigned BlockCount() const { return static_cast<unsigned>(blocks.size()); }
  unsigned BucketCount() const { return static_cast<unsigned>(buckets.size()); }
  unsigned NeighbourMemoryUsed() const { return memoryUsed; }

 private:
  void AllocateBlock();
  void PushFree(SearchNode* node);
  SearchNode* TakeFree();
  SearchNode* NewNode(unsigned frame, unsigned state, float cost, float estimate, SearchNode* parent);
  unsigned BucketOf(unsigned state) const;

  // Nodes per block.
  unsigned allocate;
  std::vector<std::unique_ptr<SearchNode[]>> blocks;
  // Heads the doubly linked list of unused nodes.
  SearchNode freeList;
  std::vector<SearchNode*> buckets;
  // The node of each state below the state count, found without hashing;
  // the bucket trees serve only states beyond it.
  std::vector<SearchNode*> byState;
  // The nodes handed out since the last clear.
  std::vector<SearchNode*> usedNodes;
  std::vector<NodeCost> neighbourMemory;
  unsigned memoryUsed = 0;
  unsigned nodesInUse = 0;
  unsigned nodesFree = 0;
};

}  // namespace micropather
