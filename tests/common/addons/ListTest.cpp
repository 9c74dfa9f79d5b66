/*
 * Exercises the linked list, its iterator and the pointer stack through small tables of cases.
 * Make builds a list by appending, the test changes it, and Checked walks the result, so one
 * comparison covers both the order of the elements and the links. The links follow one rule
 * throughout: the last node's next is null, while the first node's prev points to the last node.
 * Positions count from 1, and 0 stands for the last node.
 */
#include "addons/List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using IntList = List<int>;

IntList Make(std::initializer_list<int> values) {
  IntList list;
  for (int value : values) list.Append(value);
  return list;
}

// The elements walking forwards, after checking every link of the list: each
// node's `prev` is its predecessor, the first node's `prev` is the last node.
std::vector<int> Checked(const IntList& list) {
  std::vector<int> values;
  // Trails the walk by one node, so after the loop it holds the last node, or null for an empty
  // list.
  ListNode<int>* last = nullptr;
  for (ListNode<int>* node = list.first; node; node = node->next) {
    // The first node is left out here because its prev must be the last node, which is known only
    // once the walk has ended.
    if (node != list.first) {
      EXPECT_EQ(node->prev, last);
    }
    values.push_back(node->value);
    last = node;
  }
  if (list.first) {
    EXPECT_EQ(list.first->prev, last);
  }
  return values;
}

// With a single node the first is also the last, so its prev is itself and positions 0 and 1 both
// find it.
TEST(List, AppendToEmptyListLinksTheNodeToItself) {
  IntList list;
  ListNode<int>* node = list.Append(5);
  EXPECT_EQ(list.first, node);
  EXPECT_EQ(node->prev, node);
  EXPECT_EQ(node->next, nullptr);
  EXPECT_EQ(list.Get(0), node);
  EXPECT_EQ(list.Get(1), node);
}

TEST(List, GetByPosition) {
  IntList list = Make({10, 20, 30});
  const IntList empty;
  struct Case {
    int position;
    const int* expected;  // null: no node
  };
  const int ten = 10, twenty = 20, thirty = 30;
  // In a list of three, 0 gives the last node, the same as 3. Position 4 is past the end and
  // negative positions name nothing, so both give null.
  const Case cases[] = {
      {0, &thirty}, {1, &ten},     {2, &twenty}, {3, &thirty},
      {4, nullptr}, {-1, nullptr}, {-5, nullptr},
  };
  for (const Case& c : cases) {
    ListNode<int>* node = list.Get(c.position);
    if (c.expected) {
      ASSERT_NE(node, nullptr) << c.position;
      EXPECT_EQ(node->value, *c.expected) << c.position;
    } else {
      EXPECT_EQ(node, nullptr) << c.position;
    }
    // In an empty list even position 0 has no last node to give, so every case must return null.
    EXPECT_EQ(empty.Get(c.position), nullptr) << c.position;
  }
}

// The cases remove the first, middle, last and sole node, since each leaves a different link to
// repair: list.first, the neighbours, or the first node's prev.
TEST(List, RemoveKeepsTheLinksRight) {
  struct Case {
    std::initializer_list<int> before;
    int position;
    std::vector<int> after;
  };
  const Case cases[] = {
      {{1, 2, 3}, 1, {2, 3}},
      {{1, 2, 3}, 2, {1, 3}},
      {{1, 2, 3}, 3, {1, 2}},
      {{1}, 1, {}},
  };
  for (const Case& c : cases) {
    IntList list = Make(c.before);
    list.Remove(list.Get(c.position));
    EXPECT_EQ(Checked(list), c.after) << "removing " << c.position;
  }
  IntList list = Make({1, 2, 3});
  list.Remove(list.Get(3));
  // Removing the last node must both end the chain at node 2 and point the first node's prev back
  // at it.
  EXPECT_EQ(list.Get(2)->next, nullptr);
  EXPECT_EQ(list.first->prev, list.Get(2));
  list.Remove(list.first);
  list.Remove(list.first);
  EXPECT_EQ(list.first, nullptr);
}

// IndexOf looks for the node itself, not an equal value: the 7 in the other list gives 0, the
// answer for not found, as null does.
TEST(List, CountAndIndexOf) {
  IntList empty;
  EXPECT_EQ(empty.Count(), 0);
  IntList list = Make({7, 8, 9});
  IntList other = Make({7});
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.IndexOf(list.Get(3)), 3);
  EXPECT_EQ(list.IndexOf(list.first), 1);
  EXPECT_EQ(list.IndexOf(other.first), 0);
  EXPECT_EQ(list.IndexOf(nullptr), 0);
}

TEST(List, CopyAndAssignment) {
  IntList list = Make({1, 2, 3});
  // The alias makes the next line a self-assignment, which must not clear the elements before
  // copying them.
  IntList& same = list;
  list = same;
  EXPECT_EQ(Checked(list), (std::vector<int>{1, 2, 3}));

  IntList target = Make({9, 9});
  target = list;
  EXPECT_EQ(Checked(target), (std::vector<int>{1, 2, 3}));
  EXPECT_NE(target.first, list.first);  // copies, not shared nodes

  IntList copy(list);
  // Changing the source after the copy shows whether the two lists share nodes; the copy must
  // still start with 1.
  list.first->value = 100;
  EXPECT_EQ(Checked(copy), (std::vector<int>{1, 2, 3}));

  IntList moved(std::move(copy));
  // A move must leave the source empty, otherwise two lists would hold the same nodes.
  EXPECT_EQ(copy.first, nullptr);
  EXPECT_EQ(Checked(moved), (std::vector<int>{1, 2, 3}));
}

TEST(List, InsertBefore) {
  struct Case {
    int beforePosition;  // -1: no node given
    std::vector<int> after;
  };
  const Case cases[] = {
      {1, {0, 1, 2, 3}},
      {2, {1, 0, 2, 3}},
      {3, {1, 2, 0, 3}},
      {-1, {1, 2, 3, 0}},
  };
  for (const Case& c : cases) {
    IntList list = Make({1, 2, 3});
    // Get(-1) returns null, and with no node to go before, the new element goes to the end: {1, 2,
    // 3, 0}.
    ListNode<int>* node = list.InsertBefore(0, list.Get(c.beforePosition));
    EXPECT_EQ(node->value, 0);
    EXPECT_EQ(Checked(list), c.after) << "before " << c.beforePosition;
  }
  IntList empty;
  empty.InsertBefore(4, nullptr);
  EXPECT_EQ(Checked(empty), std::vector<int>{4});
}

TEST(List, MoveUpAndDownRelinkTheSameNode) {
  struct Case {
    int position;
    bool up;
    bool moved;
    std::vector<int> after;
  };
  // Moving the first node up or the last one down returns false and changes nothing; each other
  // move swaps the node with its neighbour.
  const Case cases[] = {
      {1, true, false, {1, 2, 3}}, {2, true, true, {2, 1, 3}},  {3, true, true, {1, 3, 2}},
      {1, false, true, {2, 1, 3}}, {2, false, true, {1, 3, 2}}, {3, false, false, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    IntList list = Make({1, 2, 3});
    ListNode<int>* node = list.Get(c.position);
    EXPECT_EQ(c.up ? list.MoveUp(node) : list.MoveDown(node), c.moved);
    EXPECT_EQ(Checked(list), c.after) << (c.up ? "up " : "down ") << c.position;
    // The node pointer taken before the move must still hold its value, so the links are changed
    // and not the elements.
    EXPECT_EQ(node->value, c.position);
  }
  IntList single = Make({1});
  EXPECT_FALSE(single.MoveUp(single.first));
  EXPECT_FALSE(single.MoveDown(single.first));
  EXPECT_EQ(Checked(single), std::vector<int>{1});
}

// The string lives on the stack, so a Clear that deleted the elements would corrupt memory here.
TEST(List, PointerElementsAreNotOwned) {
  std::string name = "Tercio";
  List<std::string*> list;
  list.Append(&name);
  list.Clear();
  EXPECT_EQ(name, "Tercio");
}

TEST(ListIterator, WalksForwardsAndLetsElementsChange) {
  IntList empty;
  ListIterator<int> none(empty);
  EXPECT_EQ(none.Next(), nullptr);

  IntList list = Make({1, 2, 3});
  ListIterator<int> walk(list);
  std::vector<int> seen;
  while (ListNode<int>* node = walk.Next()) {
    seen.push_back(node->value);
    node->value *= 10;
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  // Once at the end, the iterator keeps returning null until Reset puts it back before the first
  // node.
  EXPECT_EQ(walk.Next(), nullptr);
  EXPECT_EQ(Checked(list), (std::vector<int>{10, 20, 30}));
  walk.Reset();
  EXPECT_EQ(walk.Next(), list.first);
}

TEST(PtrStack, PopsInReverseOrder) {
  int a = 1, b = 2, c = 3;
  PtrStack stack;
  EXPECT_EQ(stack.Pop(), nullptr);
  stack.Push(&a);
  stack.Push(&b);
  stack.Push(&c);
  EXPECT_EQ(stack.Pop(), &c);
  EXPECT_EQ(stack.Pop(), &b);
  // Pushing again after some pops checks that the stack goes on from its current top: c comes out
  // before a.
  stack.Push(&c);
  EXPECT_EQ(stack.Pop(), &c);
  EXPECT_EQ(stack.Pop(), &a);
  EXPECT_TRUE(stack.IsEmpty());
}

}  // namespace
