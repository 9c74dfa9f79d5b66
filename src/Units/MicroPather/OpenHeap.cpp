/*
 * Keeps open nodes ordered by a copy of their total cost, moving entries through Place so each
 * node's heapIndex follows its slot.
 */
#include "Units/MicroPather/OpenHeap.h"

namespace micropather {

OpenHeap::OpenHeap() { heap.PushBack(Entry{}); }

// Nodes still in the heap keep their open marks; Init clears those when a later frame takes them
// over.
void OpenHeap::Clear() { heap.Resize(1); }

void OpenHeap::Place(Entry entry, int index) {
  heap[static_cast<unsigned>(index)] = entry;
  entry.node->heapIndex = index;
}

void OpenHeap::Push(SearchNode* node) {
  node->inOpen = 1;
  heap.PushBack(Entry{node->totalCost, node});
  node->heapIndex = static_cast<int>(heap.Size()) - 1;
  SiftUp(node->heapIndex);
}

// The heap must not be empty.
SearchNode* OpenHeap::Pop() {
  SearchNode* top = heap[1].node;
  const Entry last = heap.Back();
  heap.PopBack();
  if (!Empty()) {
    Place(last, 1);
    SiftDown(1);
  }
  top->inOpen = 0;
  top->heapIndex = -1;
  return top;
}

void OpenHeap::Update(SearchNode* node) {
  heap[static_cast<unsigned>(node->heapIndex)].key = node->totalCost;
  // At most one sift moves the entry; SiftUp refreshes heapIndex, so SiftDown starts from the
  // right slot.
  SiftUp(node->heapIndex);
  SiftDown(node->heapIndex);
}

void OpenHeap::SiftUp(int index) {
  const Entry entry = heap[static_cast<unsigned>(index)];
  while (index > 1) {
    const Entry parent = heap[static_cast<unsigned>(index / 2)];
    // Equal keys stay put.
    if (!(entry.key < parent.key)) break;
    Place(parent, index);
    index /= 2;
  }
  Place(entry, index);
}

void OpenHeap::SiftDown(int index) {
  const Entry entry = heap[static_cast<unsigned>(index)];
  const int size = static_cast<int>(heap.Size());
  while (index * 2 < size) {
    int child = index * 2;
    // With size 3, slot 1 has only child 2, so slot 3 is not read.
    if (child + 1 < size &&
        heap[static_cast<unsigned>(child + 1)].key < heap[static_cast<unsigned>(child)].key) {
      ++child;
    }
    const Entry smaller = heap[static_cast<unsigned>(child)];
    if (!(smaller.key < entry.key)) break;
    Place(smaller, index);
    index = child;
  }
  Place(entry, index);
}

}  // namespace micropather
