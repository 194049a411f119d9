/*
 * Checks the random helper's plain ranges, weighted picks and distinct draws. Statistical tests
 * seed the shared generator first and accept loose bounds, while the last two install a scripted
 * source whose draws fix the results exactly. The generator is shared static state, so a scripted
 * source is installed through a scope object that puts the former one back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "framework/runtime/RandomHelper.h"
#include "tests/support/LogCapture.h"

using GameFrame::RandomHelper;
using GameFrame::RandomObject;

namespace {
struct Entry : RandomObject {
  // The tag records which entry was picked, since weights may repeat within a list.
  explicit Entry(int w, int tag = 0) : tag(tag) { SetWeight(w); }
  int tag;
};
std::vector<std::shared_ptr<Entry>> Entries(std::initializer_list<int> weights) {
  std::vector<std::shared_ptr<Entry>> out;
  int tag = 0;
  // Tags count up from 0, so an entry's tag is also its index, and the hit counts below rely on
  // that.
  for (int w : weights) out.push_back(std::make_shared<Entry>(w, tag++));
  return out;
}
}  // namespace

TEST(RandomHelper, RangeIsClosed) {
  RandomHelper::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(RandomHelper::Random(5, 5), 5);
    const int v = RandomHelper::Random(0, 1);
    ASSERT_TRUE(v == 0 || v == 1);
    seen.insert(v);
    const int w = RandomHelper::Random(-3, 3);
    ASSERT_GE(w, -3);
    ASSERT_LE(w, 3);
  }
  // Both ends of the range 0 to 1 must have turned up, which shows that the upper bound is
  // included.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(RandomHelper::Random(std::vector<int>{9}), 9);
}

TEST(RandomHelper, OneWeightedPickFollowsTheWeights) {
  RandomHelper::Seed(11);
  struct Case {
    const char* name;
    std::initializer_list<int> weights;
    // With weights 1 and 3 the expected shares are 0.25 and 0.75, so the first entry may get 720
    // to 1280 of 4000 draws. Where lo equals hi the share is exact: if all weights are zero, the
    // first entry is picked every time. Two weights of INT32_MAX add up to more than a signed
    // 32-bit integer holds, so the sum needs a wider type.
    std::vector<double> lo, hi;  // loose bounds on each entry's share
  } cases[] = {
      {"1 and 3", {1, 3}, {0.18, 0.68}, {0.32, 0.82}},
      {"all zero", {0, 0}, {1.0, 0.0}, {1.0, 0.0}},
      {"zero never chosen", {0, 5, 0, 5}, {0.0, 0.4, 0.0, 0.4}, {0.0, 0.6, 0.0, 0.6}},
      {"sum past 32 bits", {INT32_MAX, INT32_MAX, 0}, {0.4, 0.4, 0.0}, {0.6, 0.6, 0.0}},
  };
  constexpr int kDraws = 4000;
  for (const Case& c : cases) {
    auto list = Entries(c.weights);
    std::vector<int> hits(list.size());
    for (int i = 0; i < kDraws; ++i) {
      std::shared_ptr<Entry> e = RandomHelper::GetRandomWeight(list);
      ASSERT_TRUE(e) << c.name;
      hits[static_cast<size_t>(e->tag)]++;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      EXPECT_GE(hits[i], c.lo[i] * kDraws) << c.name << " entry " << i;
      EXPECT_LE(hits[i], c.hi[i] * kDraws) << c.name << " entry " << i;
    }
  }
}

TEST(RandomHelper, WeightedPickOverValuesAndEmptyLists) {
  std::vector<Entry> values{Entry(0, 0), Entry(1, 1)};
  const Entry* picked = RandomHelper::GetRandomWeight(values);
  ASSERT_NE(picked, nullptr);
  // The result points into the caller's list and is not a copy, so it is valid only as long as
  // that list is left unchanged. A weight of 0 against 1 makes the pick certain.
  EXPECT_EQ(picked, &values[1]);

  std::vector<std::unique_ptr<Entry>> owned;
  owned.push_back(std::make_unique<Entry>(0, 0));
  owned.push_back(std::make_unique<Entry>(7, 1));
  Entry* raw = RandomHelper::GetRandomWeight(owned);
  // With unique_ptr entries the list keeps ownership and the caller gets a plain pointer.
  EXPECT_EQ(raw, owned[1].get());

  testsupport::LogCapture log;
  std::vector<std::shared_ptr<Entry>> empty;
  EXPECT_EQ(RandomHelper::GetRandomWeight(empty), nullptr);
  EXPECT_TRUE(log.Contains("权重随机集合不能为空"));
  // Asking for several picks reports an empty list through an empty optional, where the single
  // pick returns null.
  EXPECT_FALSE(RandomHelper::GetRandomWeight(empty, 1).has_value());
}

TEST(RandomHelper, SeveralWeightedPicks) {
  RandomHelper::Seed(3);
  auto list = Entries({0, 0, 100});
  // Zero, a negative count and a count above the list size are all refused; the list is not padded
  // or cut to fit.
  for (int count : {0, -1, 4}) EXPECT_FALSE(RandomHelper::GetRandomWeight(list, count).has_value()) << count;

  auto all = RandomHelper::GetRandomWeight(list, 3);
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(*all, list);  // the same entries in list order

  int third = 0;
  constexpr int kDraws = 2000;
  for (int i = 0; i < kDraws; ++i) {
    auto one = RandomHelper::GetRandomWeight(list, 1);
    ASSERT_TRUE(one && one->size() == 1);
    if ((*one)[0]->tag == 2) ++third;
  }
  // Scores add a uniform draw over the weight sum + 3, so the heavy entry
  // wins most draws but not all of them.
  EXPECT_GT(third, kDraws * 6 / 10);
  // A light entry has to win at least once in 2000 draws. That depends on the seed and on the
  // draws made before the loop, so changing either can change this result.
  EXPECT_LT(third, kDraws);

  auto two = RandomHelper::GetRandomWeight(list, 2);
  ASSERT_TRUE(two && two->size() == 2);
  // Picks are made without repeats, so even the heavy entry appears once at most.
  EXPECT_NE((*two)[0], (*two)[1]);
}

TEST(RandomHelper, DistinctUniformDraw) {
  RandomHelper::Seed(5);
  std::vector<int> list{1, 2, 3};
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 100; ++i) {
    // Asking for 5 from a list of 3 gives all 3, unlike the weighted form, which refuses such a
    // count.
    std::vector<int> got = RandomHelper::RandomGetNum(list, 5, true);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));  // copy leaves the caller's list alone
    // Sorting a copy checks the contents while got keeps the drawn order, which is collected to
    // show that it varies.
    std::vector<int> sorted = got;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    orders.insert(got);
  }
  EXPECT_GT(orders.size(), 1u);
  EXPECT_TRUE(RandomHelper::RandomGetNum(list, 0, true).empty());
  std::vector<int> none;
  EXPECT_TRUE(RandomHelper::RandomGetNum(none, 3, false).empty());

  std::vector<int> inPlace{10, 20, 30, 40};
  std::vector<int> two = RandomHelper::RandomGetNum(inPlace, 2, false);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0], two[1]);
  // Without the copy flag the helper works on the caller's list itself. The size must stay the
  // same, but the order of its elements is not promised here.
  EXPECT_EQ(inPlace.size(), 4u);
}

namespace {

TEST(RandomHelper, AScriptedSourceDrivesItsDraws) {
  using GameFrame::ScopedRandomSource;
  using GameFrame::ScriptedRandomSource;
  struct Case {
    const char* name;
    std::vector<int64_t> draws;
    std::function<std::vector<int>()> run;
    std::vector<int> expected;
  };
  auto weighted = [] {
    auto list = Entries({1, 2, 3});
    // Braced initializers are evaluated from left to right, so the first pick takes the first
    // scripted draw. Weights 1, 2 and 3 divide 0 to 5 into 0, then 1 to 2, then 3 to 5, so a draw
    // of 1 picks tag 1 and a draw of 5 picks tag 2.
    return std::vector<int>{RandomHelper::GetRandomWeight(list)->tag, RandomHelper::GetRandomWeight(list)->tag};
  };
  const std::vector<Case> cases = {
      {"the next draws are 2, 3", {2, 3}, [] { return std::vector<int>{RandomHelper::Random(0, 5), RandomHelper::Random(0, 5)}; },
       {2, 3}},
      {"a weighted pick reads its draw below the total", {1, 5}, weighted, {1, 2}},
      {"a list entry by its index", {2}, [] { return std::vector<int>{RandomHelper::Random(std::vector<int>{7, 8, 9})}; },
       {9}},
      {"a draw of several takes one draw each", {2, 0},
       [] {
         std::vector<int> list{10, 11, 12, 13};
         // The draws are indexes into what is left: 2 takes 12, then 0 takes 10.
         return RandomHelper::RandomGetNum(list, 2, true);
       },
       {12, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandomSource source(c.draws);
    // Declared after the source, so it is destroyed first and the helper is not left with a
    // pointer to a dead source.
    ScopedRandomSource scoped(source);
    EXPECT_EQ(c.run(), c.expected);
    // Together the two counts show that the code took exactly as many draws as were scripted.
    EXPECT_EQ(source.Remaining(), 0u);
    EXPECT_EQ(source.Overdrawn(), 0u);
  }
}

TEST(RandomHelper, AScriptedSourceOutOfDrawsFallsBackAndOneOutOfRangeThrows) {
  using GameFrame::ScopedRandomSource;
  using GameFrame::ScriptedRandomSource;
  ScriptedRandomSource source({4});
  {
    ScopedRandomSource scoped(source);
    // The scripted 4 lies outside 0 to 3. The failed call still uses it up, so the next one finds
    // the script empty, falls back to a draw within range and is counted as overdrawn.
    EXPECT_THROW(RandomHelper::Random(0, 3), std::out_of_range);
    const int v = RandomHelper::Random(0, 3);
    EXPECT_TRUE(v >= 0 && v <= 3);
    EXPECT_EQ(source.Overdrawn(), 1u);
  }
  EXPECT_EQ(RandomHelper::Install(nullptr), nullptr);  // the scope put the seeded source back
}

}  // namespace
