#pragma once
// The open set of a search: a binary min-heap of nodes keyed by total cost.
// Each node knows its slot, so a node whose cost drops moves up in place.

#include "Units/MicroPather/NodePool.h"
#include "Units/MicroPather/StateVector.h"

namespace micropather {

class OpenHeap {
 public:
  OpenHeap();

  bool Empty() const { return heap.Size() <= 1; }
  // Empties the heap and keeps its room for the next search.
  void Clear();
  // Adds a node and marks it open.
  void Push(SearchNode* node);
  // Takes out the node of the smallest total cost and marks it not open.
  SearchNode* Pop();
  // Restores the order after an open node's total cost changed.
  void Update(SearchNode* node);

 private:
  void SiftUp(int index);
  void SiftDown(int index);

  // The key is kept beside the node so that comparisons along a sift read
  // the heap alone, not the scattered nodes.
  struct Entry {
    float key = 0;
    SearchNode* node = nullptr;
  };
  void Place(Entry entry, int index);
  // 1-based: slot 0 holds a null entry so that parents and children are
  // index / 2 and index x 2.
  StateVector<Entry> heap;
};

}  // namespace micropather
