#include "Units/MicroPather/OpenHeap.h"

namespace micropather {

OpenHeap::OpenHeap() { heap.PushBack(nullptr); }

void OpenHeap::Clear() { heap.Resize(1); }

void OpenHeap::Place(SearchNode* node, int index) {
  heap[static_cast<unsigned>(index)] = node;
  node->heapIndex = index;
}

void OpenHeap::Push(SearchNode* node) {
  node->inOpen = 1;
  heap.PushBack(node);
  node->heapIndex = static_cast<int>(heap.Size()) - 1;
  SiftUp(node->heapIndex);
}

SearchNode* OpenHeap::Pop() {
  SearchNode* top = heap[1];
  SearchNode* last = heap.Back();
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
  SiftUp(node->heapIndex);
  SiftDown(node->heapIndex);
}

void OpenHeap::SiftUp(int index) {
  SearchNode* node = heap[static_cast<unsigned>(index)];
  while (index > 1) {
    SearchNode* parent = heap[static_cast<unsigned>(index / 2)];
    if (!(node->totalCost < parent->totalCost)) break;
    Place(parent, index);
    index /= 2;
  }
  Place(node, index);
}

void OpenHeap::SiftDown(int index) {
  SearchNode* node = heap[static_cast<unsigned>(index)];
  const int size = static_cast<int>(heap.Size());
  while (index * 2 < size) {
    int child = index * 2;
    if (child + 1 < size &&
        heap[static_cast<unsigned>(child + 1)]->totalCost < heap[static_cast<unsigned>(child)]->totalCost) {
      ++child;
    }
    SearchNode* smaller = heap[static_cast<unsigned>(child)];
    if (!(smaller->totalCost < node->totalCost)) break;
    Place(smaller, index);
    index = child;
  }
  Place(node, index);
}

}  // namespace micropather
