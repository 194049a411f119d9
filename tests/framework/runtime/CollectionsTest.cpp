/*
 * Pins down two containers that avoid allocation by reuse: a linked list that keeps removed nodes
 * for later insertions, and a pool that hands out previously released vectors. The tests compare
 * node and buffer addresses to prove the reuse, and also cover the list's ordering, bounds and
 * misuse errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/runtime/GameFrameLinkedList.h"
#include "framework/runtime/GameFrameListPool.h"

using GameFrame::GameFrameException;
using GameFrame::GameFrameLinkedList;
using GameFrame::GameFrameListPool;

namespace {
// Copies by walking the list, so a comparison checks the links and their order as well as the
// values.
template <class T>
std::vector<T> Values(const GameFrameLinkedList<T>& list) {
  return std::vector<T>(list.begin(), list.end());
}
}  // namespace

TEST(GameFrameLinkedList, RemovedNodeIsReused) {
  GameFrameLinkedList<std::string> list;
  auto* a = list.AddLast("a");
  list.Remove(a);
  EXPECT_EQ(list.CachedNodeCount(), 1u);
  auto* b = list.AddLast("b");
  // The same address shows that the cached node was taken and not a new one allocated.
  EXPECT_EQ(b, a);
  EXPECT_EQ(b->Value, "b");
  EXPECT_EQ(list.CachedNodeCount(), 0u);
}

TEST(GameFrameLinkedList, ClearCachesEveryNodeInOrder) {
  GameFrameLinkedList<int> list;
  auto* n1 = list.AddLast(1);
  auto* n2 = list.AddLast(2);
  auto* n3 = list.AddLast(3);
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.CachedNodeCount(), 3u);
  EXPECT_EQ(n1->Value, 0);  // values are reset when cached
  // Cached nodes come back first in, first out, so the new values occupy the old nodes in their
  // original order.
  EXPECT_EQ(list.AddLast(7), n1);
  EXPECT_EQ(list.AddLast(8), n2);
  EXPECT_EQ(list.AddLast(9), n3);
  EXPECT_EQ(list.CachedNodeCount(), 0u);
  EXPECT_EQ(Values(list), (std::vector<int>{7, 8, 9}));
}

TEST(GameFrameLinkedList, InsertionsAndRemovals) {
  GameFrameLinkedList<int> list;
  auto* two = list.AddLast(2);
  list.AddFirst(1);
  // Both insertions use the same anchor, so the later one lands nearer to it: 4 and then 3 after
  // node 2 gives 2, 3, 4.
  list.AddAfter(two, 4);
  list.AddAfter(two, 3);
  list.Add(5);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(list.First()->Value, 1);
  EXPECT_EQ(list.Last()->Value, 5);
  EXPECT_EQ(list.Last()->Previous()->Value, 4);
  EXPECT_TRUE(list.Contains(3));

  EXPECT_TRUE(list.Remove(3));
  EXPECT_FALSE(list.Remove(42));
  // With 3 already removed, dropping the head 1 leaves 2, 4, 5.
  list.RemoveFirst();
  EXPECT_EQ(Values(list), (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(list.Count(), 3u);

  int copy[5] = {};
  list.CopyTo(copy, 1);
  EXPECT_EQ(std::vector<int>(copy, copy + 5), (std::vector<int>{0, 2, 4, 5, 0}));
  // Three elements from index 3 would need six slots and the array has five, so the copy is
  // refused.
  EXPECT_THROW(list.CopyTo(copy, 3), GameFrameException);

  GameFrameLinkedList<int> other;
  // Ownership of the node is checked before unlinking, so the real owner still has its three
  // elements.
  EXPECT_THROW(other.Remove(list.First()), GameFrameException);  // a node of another list
  EXPECT_EQ(list.Count(), 3u);
}

TEST(GameFrameLinkedList, EmptyListAndChangeDuringWalk) {
  GameFrameLinkedList<int> list;
  // Caught by hand because the message text is checked too.
  try {
    list.RemoveFirst();
    FAIL() << "no exception";
  } catch (const GameFrameException& e) {
    EXPECT_STREQ(e.what(), "First is invalid.");
  }
  // Removing an absent value just returns false, even on an empty list, unlike RemoveFirst above.
  EXPECT_FALSE(list.Remove(1));
  EXPECT_EQ(list.Count(), 0u);

  list.AddLast(1);
  list.AddLast(2);
  // The append during the visit of 1 invalidates the walk, which throws instead of going on to 2.
  EXPECT_THROW(
      for (int v : list) {
        if (v == 1) list.AddLast(3);
      },
      GameFrameException);
}

TEST(GameFrameListPool, ReleasedListComesBackEmpty) {
  // A type local to this test gives the pool its own instantiation, so the stored counts below are
  // not affected by other users of pooled lists.
  struct Tag {
    int v;
  };
  std::vector<Tag> a = GameFrameListPool<Tag>::Get();
  EXPECT_TRUE(a.empty());
  for (int i = 0; i < 100; ++i) a.push_back({i});
  // Remembered before the release moves the vector away, to be compared with the next one handed
  // out.
  const Tag* buffer = a.data();
  GameFrameListPool<Tag>::Release(std::move(a));
  EXPECT_EQ(GameFrameListPool<Tag>::StoredCount(), 1u);

  std::vector<Tag> b = GameFrameListPool<Tag>::Get();
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(b.data(), buffer);  // the same storage, so no allocation
  EXPECT_GE(b.capacity(), 100u);
  EXPECT_EQ(GameFrameListPool<Tag>::StoredCount(), 0u);
}
