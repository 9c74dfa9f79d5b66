#pragma once
// The program's doubly linked value list and its forward cursor, used for
// nearly every collection of records (units of a hex, hex paths, orders...).
// A node holds a copy of the element; the list owns its nodes, never what a
// pointer element points at. The first node's `prev` points at the last node,
// so the end is reached in one step; the last node's `next` is null.
//
// Node pointers stay valid until their node is removed or the list cleared:
// moving a node relinks it rather than copying the element.

#include <utility>

template <typename T>
struct ListNode {
  T value;
  ListNode* next = nullptr;
  ListNode* prev = nullptr;

  explicit ListNode(const T& value) : value(value) {}
};

template <typename T>
class List {
 public:
  using Node = ListNode<T>;

  // The first node, or null when the list is empty.
  Node* first = nullptr;

  List() = default;
  List(const List& other) { AppendAll(other); }
  List(List&& other) noexcept : first(std::exchange(other.first, nullptr)) {}
  ~List() { Clear(); }

  // Replaces the elements by copies of the other list's, in order; assigning
  // a list to itself keeps it as it is.
  List& operator=(const List& other) {
    if (this != &other) {
      Clear();
      AppendAll(other);
    }
    return *this;
  }
  List& operator=(List&& other) noexcept {
    if (this != &other) {
      Clear();
      first = std::exchange(other.first, nullptr);
    }
    return *this;
  }

  // Adds a copy at the end; returns its node.
  Node* Append(const T& value) {
    Node* node = new Node(value);
    LinkBefore(node, nullptr);
    return node;
  }

  // Adds a copy before `before` (at the end when `before` is null); returns
  // its node.
  Node* InsertBefore(const T& value, Node* before) {
    Node* node = new Node(value);
    LinkBefore(node, before);
    return node;
  }

  void AppendAll(const List& other) {
    for (Node* node = other.first; node; node = node->next) Append(node->value);
  }

  void Clear() {
    while (first) {
      Node* next = first->next;
      delete first;
      first = next;
    }
  }

  bool IsEmpty() const { return first == nullptr; }

  // Position access: 0 gives the last node, n >= 1 the n-th node counted from
  // the first; null for an empty list, past the end, and for any negative n
  // (callers pass -1 for "no position" and must get nothing back).
  Node* Get(int n) const {
    if (!first || n < 0) return nullptr;
    if (n == 0) return first->prev;
    Node* node = first;
    for (int i = 1; node && i < n; ++i) node = node->next;
    return node;
  }

  // Unlinks and deletes a node of this list; null is ignored.
  void Remove(Node* node) {
    if (!node) return;
    Unlink(node);
    delete node;
  }

  int Count() const {
    int count = 0;
    for (Node* node = first; node; node = node->next) ++count;
    return count;
  }

  // The 1-based position of the node, 0 when it is not in this list.
  int IndexOf(const Node* wanted) const {
    int position = 1;
    for (Node* node = first; node; node = node->next, ++position) {
      if (node == wanted) return position;
    }
    return 0;
  }

  // Moves the node before its predecessor; false when it is already first.
  bool MoveUp(Node* node) {
    if (!node || node == first) return false;
    Node* predecessor = node->prev;
    Unlink(node);
    LinkBefore(node, predecessor);
    return true;
  }

  // Moves the node after its successor; false when it is already last.
  bool MoveDown(Node* node) {
    if (!node || !node->next) return false;
    Node* successor = node->next;
    Unlink(node);
    LinkBefore(node, successor->next);
    return true;
  }

 private:
  // Links a detached node before `before`, or at the end when it is null.
  void LinkBefore(Node* node, Node* before) {
    if (!first) {
      first = node;
      node->next = nullptr;
      node->prev = node;
      return;
    }
    if (!before) {
      Node* last = first->prev;
      last->next = node;
      node->prev = last;
      node->next = nullptr;
      first->prev = node;
      return;
    }
    node->next = before;
    node->prev = before->prev;
    if (before == first) {
      first = node;
    } else {
      before->prev->next = node;
    }
    before->prev = node;
  }

  // Detaches a node, keeping the first node's `prev` on the last node.
  void Unlink(Node* node) {
    if (node == first && !node->next) {
      first = nullptr;
    } else {
      if (node == first) {
        first = node->next;
      } else {
        node->prev->next = node->next;
      }
      (node->next ? node->next : first)->prev = node->prev;
    }
    node->next = nullptr;
    node->prev = node;
  }
};

// Walks a list forwards. Callers may read or change the element through the
// returned node, but must not remove the node the cursor will hand out next.
template <typename T>
class ListIterator {
 public:
  explicit ListIterator(const List<T>& list) : start(list.first), current(list.first) {}

  // The current node (null when the walk is over); then steps on.
  ListNode<T>* Next() {
    ListNode<T>* node = current;
    if (node) current = node->next;
    return node;
  }

  // Starts again at the node that was first when the cursor was made.
  void Reset() { current = start; }

 private:
  ListNode<T>* start;
  ListNode<T>* current;
};

// A singly linked stack of pointer-sized values (clipping regions of the map
// view, the order-of-battle path walk). It never owns what the values point at.
class PtrStack {
 public:
  PtrStack() = default;
  PtrStack(const PtrStack&) = delete;
  PtrStack& operator=(const PtrStack&) = delete;
  ~PtrStack() {
    while (top) Pop();
  }

  void Push(void* value) { top = new Node{value, top}; }

  // Removes the top value and returns it; an empty stack gives null.
  void* Pop() {
    if (!top) return nullptr;
    Node* node = top;
    void* value = node->value;
    top = node->below;
    delete node;
    return value;
  }

  bool IsEmpty() const { return top == nullptr; }

 private:
  struct Node {
    void* value;
    Node* below;
  };
  Node* top = nullptr;
};
