/*
 * Checks that the reference pool reuses released objects: cleared, in first-in first-out order, in
 * a queue for each concrete type, and for one holder at a time. The queues are static and outlive
 * a test, so counts are compared with a value read beforehand wherever a type may have been used
 * already. The last test puts the same rules under load from several threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/runtime/ReferencePool.h"

using GameFrame::GameFrameException;
using GameFrame::IReference;
using GameFrame::ReferencePool;

namespace {
struct Item : IReference {
  int value = 0;
  void Clear() override { value = 0; }
};
struct SubItem : Item {};
struct Counter : IReference {
  int uses = 0;
  void Clear() override { uses = 0; }
};
// Every test here uses its own classes so that queues left by another test do not interfere.
struct FifoItem : IReference {
  void Clear() override {}
};
struct ThreadItem : IReference {
  std::atomic<int> holders{0};
  void Clear() override {}
};
}  // namespace

TEST(ReferencePool, ReleasedObjectComesBackCleared) {
  std::shared_ptr<Item> a = ReferencePool::Acquire<Item>();
  ASSERT_TRUE(a);
  a->value = 42;
  Item* raw = a.get();
  ReferencePool::Release(a);
  std::shared_ptr<Item> again = ReferencePool::Acquire<Item>();
  // The test still holds the first pointer, so an equal address means the same object and not
  // memory that was freed and used again.
  EXPECT_EQ(again.get(), raw);
  EXPECT_EQ(again->value, 0);
  EXPECT_NE(ReferencePool::Acquire<Item>().get(), raw);  // queue empty: a new object
}

TEST(ReferencePool, QueueIsFirstInFirstOut) {
  auto a = ReferencePool::Acquire<FifoItem>();
  auto b = ReferencePool::Acquire<FifoItem>();
  ReferencePool::Release(a);
  ReferencePool::Release(b);
  EXPECT_EQ(ReferencePool::Acquire<FifoItem>(), a);
  EXPECT_EQ(ReferencePool::Acquire<FifoItem>(), b);
}

TEST(ReferencePool, SubclassGoesToItsOwnQueue) {
  // The pointer is typed as Item but the object is a SubItem. Release has to choose the queue by
  // the real type, otherwise Acquire for Item could return a SubItem.
  std::shared_ptr<Item> sub = std::make_shared<SubItem>();
  const size_t itemsBefore = ReferencePool::FreeCount<Item>();
  ReferencePool::Release(sub);
  EXPECT_EQ(ReferencePool::FreeCount<Item>(), itemsBefore);
  EXPECT_EQ(ReferencePool::FreeCount<SubItem>(), 1u);
  EXPECT_EQ(ReferencePool::Acquire<SubItem>(), sub);
}

TEST(ReferencePool, RefusesEmptyAndDoubleRelease) {
  try {
    ReferencePool::Release(nullptr);
    FAIL() << "no exception";
  } catch (const GameFrameException& e) {
    EXPECT_STREQ(e.what(), "Reference is invalid.");
  }
  auto c = ReferencePool::Acquire<Counter>();
  const size_t before = ReferencePool::FreeCount<Counter>();
  ReferencePool::Release(c);
  EXPECT_THROW(ReferencePool::Release(c), GameFrameException);
  // The refused second release must not add another entry, so the count grows by one and not by
  // two.
  EXPECT_EQ(ReferencePool::FreeCount<Counter>(), before + 1);
  // Only one caller gets it back.
  EXPECT_EQ(ReferencePool::Acquire<Counter>(), c);
  EXPECT_NE(ReferencePool::Acquire<Counter>(), c);
}

TEST(ReferencePool, ManyThreadsNeverShareAnObject) {
  constexpr int kThreads = 6, kRounds = 2000;
  std::atomic<bool> shared{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        auto r = ReferencePool::Acquire<ThreadItem>();
        // fetch_add returns the value before the addition, so anything but 0 means another thread
        // holds this object right now.
        if (r->holders.fetch_add(1) != 0) shared = true;
        // Must come before Release. Once the object is back in the queue another thread may take
        // it at once and would still see this holder counted.
        r->holders.fetch_sub(1);
        ReferencePool::Release(r);
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_FALSE(shared);
  // A thread holds at most one object at a time and new ones are made only when the queue is
  // empty, so 6 threads never need more than 6 objects, however many rounds they run.
  EXPECT_LE(ReferencePool::FreeCount<ThreadItem>(), size_t(kThreads));
}
