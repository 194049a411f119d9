// The two shuffles on scripted draws, and the asset load group.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/runtime/RandomHelper.h"
#include "game/shell/RandomTools.h"
#include "game/shell/ResLoaderGroup_Proj_Wbj.h"
#include "tests/support/EngineHarness.h"

namespace {

using GameFrame::ScriptedRandomSource;
using GameFrame::ScopedRandomSource;

TEST(RandomToolsTest, HeadTailInsertTakesRunsFromTheHeadEachFollowedByTheTail) {
  struct Case {
    std::vector<char> in;
    std::vector<int64_t> draws;
    std::vector<char> out;
  };
  const std::vector<Case> cases = {
      {{'a', 'b', 'c', 'd', 'e', 'f'}, {2, 3}, {'a', 'b', 'c', 'f', 'd', 'e'}},
      {{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}, {1, 4}, {'a', 'b', 'h', 'c', 'd', 'e', 'f', 'g'}},
      {{'a'}, {}, {'a'}},
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    ScriptedRandomSource draws(c.draws);
    ScopedRandomSource use(draws);
    std::list<char> input(c.in.begin(), c.in.end());
    EXPECT_EQ(RandomTools::Instance().ShuffleWithHeadTailInsert(input), c.out);
    // The list is passed by reference and used up, so a caller that still needs it must keep a
    // copy.
    EXPECT_TRUE(input.empty());
    // Together these two pin the exact number of draws: none left over and none asked for beyond
    // the script. One element or none needs no draw.
    EXPECT_EQ(draws.Remaining(), 0u);
    EXPECT_EQ(draws.Overdrawn(), 0u);
  }
}

TEST(RandomToolsTest, KnuthShuffleSwapsFromTheLastElementDown) {
  // i = 2 draws j in [0, 2], i = 1 in [0, 1], i = 0 in [0, 0].
  ScriptedRandomSource draws({0, 1, 0});
  ScopedRandomSource use(draws);
  std::vector<int> list = {1, 2, 3};
  RandomTools::Instance().KnuthShuffle(list);
  // With i = 2 and j = 0 the ends swap and give 3, 2, 1. The other two draws swap an element with
  // itself, so nothing more moves.
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(draws.Remaining(), 0u);

  std::vector<int> empty;
  RandomTools::Instance().KnuthShuffle(empty);
  EXPECT_TRUE(empty.empty());
  // The script is already used up, so any draw made for the empty list would be counted here.
  EXPECT_EQ(draws.Overdrawn(), 0u);
}

// A resource module stand-in: each load is held until the test answers it.
struct FakeLoads {
  struct Pending {
    std::string name;
    GameFrame::LoadAssetCompleteHandler done;
  };
  ResLoaderGroup_Proj_Wbj::LoadFn Fn() {
    // The function captures this object by address, so the loads must outlive each group that may
    // still call it.
    return [this](const std::string& name, GameFrame::LoadAssetCompleteHandler done) {
      pending.push_back({name, std::move(done)});
      loaders.push_back(std::make_unique<GameFrame::ResLoader>());
      // The loaders are held by pointer, so those handed out earlier stay valid when the vector
      // grows.
      return loaders.back().get();
    };
  }
  void Answer(size_t i, GameFrame::ResourcesInfo* info) { pending[i].done(info); }
  std::vector<Pending> pending;
  std::vector<std::unique_ptr<GameFrame::ResLoader>> loaders;
};

class LoadGroupTest : public ::testing::Test {
 protected:
  // Starts the wait and answers whether it ended within `frames` frames.
  bool WaitEnds(ResLoaderGroup_Proj_Wbj& group, int frames) {
    engine::RoutineHandle wait = host.StartRoutine(group.SetUpWaitComplete());
    // With `frames` at 0 no frame is stepped, so the answer tells whether the wait ended inside
    // StartRoutine itself.
    for (int i = 0; i < frames && wait.IsRunning(); ++i) harness.Step();
    return !wait.IsRunning();
  }
  testsupport::EngineHarness harness;
  engine::RoutineHost host;
  FakeLoads loads;
  GameFrame::ResourcesInfo car{nullptr, "car"};
  GameFrame::ResourcesInfo road{nullptr, "road"};
};

TEST_F(LoadGroupTest, ANameAddedTwiceStartsOneLoad) {
  ResLoaderGroup_Proj_Wbj group(loads.Fn());
  group.Add("Prefabs/Car");
  group.Add("Prefabs/Car");
  EXPECT_EQ(loads.pending.size(), 1u);
}

TEST_F(LoadGroupTest, TheWaitEndsOnceEveryLoadHasAnswered) {
  ResLoaderGroup_Proj_Wbj group(loads.Fn());
  group.Add("Prefabs/Car");
  group.Add("Prefabs/Road");
  engine::RoutineHandle wait = host.StartRoutine(group.SetUpWaitComplete());
  loads.Answer(0, &car);
  harness.Step(3);
  // One of two loads has answered; three more frames must not end the wait while the other is
  // open.
  EXPECT_TRUE(wait.IsRunning());
  loads.Answer(1, &road);
  harness.Step(2);
  EXPECT_FALSE(wait.IsRunning());
  EXPECT_EQ(group.dicResources.at("Prefabs/Car"), &car);
  EXPECT_EQ(group.dicResources.at("Prefabs/Road"), &road);
}

TEST_F(LoadGroupTest, LoadsDoneBeforeTheWaitAndAnEmptyGroupEndAtOnce) {
  ResLoaderGroup_Proj_Wbj done(loads.Fn());
  done.Add("Prefabs/Car");
  // The answer arrives before anyone waits, so the group has to remember it for a wait started
  // later.
  loads.Answer(0, &car);
  EXPECT_TRUE(WaitEnds(done, 0));

  ResLoaderGroup_Proj_Wbj empty(loads.Fn());
  EXPECT_TRUE(WaitEnds(empty, 0));
}

TEST_F(LoadGroupTest, AFailedLoadStillEndsTheWaitWithNoEntry) {
  ResLoaderGroup_Proj_Wbj group(loads.Fn());
  group.Add("Prefabs/Car");
  group.Add("Prefabs/Missing");
  loads.Answer(0, &car);
  loads.Answer(1, nullptr);  // the loader of a failed bundle calls back with nothing
  EXPECT_TRUE(WaitEnds(group, 2));
  // A null answer counts towards the end of the wait but leaves no key. Code reading the map after
  // a wait must therefore look the name up before using it.
  EXPECT_EQ(group.dicResources.count("Prefabs/Missing"), 0u);
  EXPECT_EQ(group.dicResources.size(), 1u);
}

TEST_F(LoadGroupTest, WithoutAResourcesModuleEveryLoadFailsAndTheWaitEnds) {
  // Built without a load function, the group uses its default way of loading, and no resources
  // module has been set up by this test.
  ResLoaderGroup_Proj_Wbj group;
  group.Add("Prefabs/Car");
  EXPECT_TRUE(WaitEnds(group, 1));
  EXPECT_TRUE(group.dicResources.empty());
}

TEST_F(LoadGroupTest, AnAnswerAfterTheGroupIsGoneIsDropped) {
  {
    ResLoaderGroup_Proj_Wbj group(loads.Fn());
    group.Add("Prefabs/Car");
  }
  // The fake still holds the handler after the group's scope has ended, as a slow load would.
  loads.Answer(0, &car);  // must not touch the destroyed group
  SUCCEED();
}

}  // namespace
