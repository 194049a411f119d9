// The props inside a level through the real owner, queue, passengers and
// saucer: the refresh of the car colours, the sort of the passengers, the
// remove-car prop's flight to the VIP spot, and revive.
#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/path/AIPath.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/items/ItemBase.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemServices.h"
#include "game/play/board/UFOMono.h"
#include "tests/game/play/LevelOwnerFixture.h"

namespace leveltest {
namespace {

using engine::Vector3;

std::multiset<int> Colours(const std::vector<PlayerControl*>& cars) {
  std::multiset<int> out;
  for (PlayerControl* c : cars) out.insert(c->carColorId);
  return out;
}

class LevelProps : public LevelOwnerFixture {
 public:
  UFOMono* ufo = nullptr;
  void Saucer() {
    engine::GameObject* g = engine::GameObject::Create("UFO");
    engine::GameObject* beam = engine::GameObject::Create("Wbj_eff_UFO");
    beam->transform()->SetParent(g->transform(), false);
    beam->SetActive(false);
    ufo = g->AddComponent<UFOMono>();
  }
  static bool Driving(PlayerControl* c) { return c->IsSwipe() || (c->AIMove() && c->AIMove()->Enabled()); }
};

TEST_F(LevelProps, RefreshIsUsableOnlyWithTwoCarsOfOneSizeAndDifferentColours) {
  StartLevel();
  PlayerControl* a = Car(1, {0, 0, 0}, 1);
  gm->OnLevelLoadFinish(cars);
  EXPECT_FALSE(gm->CheckUseRefreshCarProp());  // a single car
  PlayerControl* b = Car(2, {4, 0, 0}, 1);
  gm->OnLevelLoadFinish(cars);
  EXPECT_FALSE(gm->CheckUseRefreshCarProp());  // one colour
  b->carColorId = 2;
  gm->OnLevelLoadFinish(cars);
  EXPECT_TRUE(gm->CheckUseRefreshCarProp());
  b->StayInParkingArea = false;  // gone from the board
  EXPECT_FALSE(gm->CheckUseRefreshCarProp());
  (void)a;
}

TEST_F(LevelProps, RefreshBringsTheWaitedColourToTheLowestLayerAndKeepsEachGroupsColours) {
  StartLevel();
  // The first car's three passengers are the whole first segment: the queue waits for colour 5 only.
  PlayerControl* behind = Car(1, {0, 0, 0}, 5);
  Car(2, {0, 0, 4}, 1);  // in front of it
  Car(3, {4, 0, 0}, 2);
  Car(4, {8, 0, 0}, 3);
  Car(5, {-4, 0, 0}, 4);
  LoadBoard();
  Frames(1.0f);
  for (WaitCarPerson* p : queue->WaitingPersons()) ASSERT_EQ(p->colorId, 5);
  const std::multiset<int> before = Colours(cars);

  gm->SetUsingItem(true, ConsumableItemType::RefreshCar);
  gm->RefreshCarColorProp();
  EXPECT_EQ(behind->layer, 1);
  std::vector<PlayerControl*> lowest, upper;
  for (PlayerControl* c : cars) (c->layer == 0 ? lowest : upper).push_back(c);
  EXPECT_EQ(Colours(upper), std::multiset<int>{1});  // the front car's colour moved behind
  EXPECT_EQ(Colours(lowest), (std::multiset<int>{2, 3, 4, 5}));
  EXPECT_EQ(Colours(cars), before);
  EXPECT_TRUE(gm->IsUsingItem);
  Frames(1.3f);
  EXPECT_FALSE(gm->IsUsingItem);  // ended after its wait

  // With nobody waiting the refresh ends at once, and ends the prop with it.
  queue->Dispose();
  gm->SetUsingItem(true, ConsumableItemType::RefreshCar);
  gm->RefreshCarColorProp();
  EXPECT_FALSE(gm->IsUsingItem);
}

TEST_F(LevelProps, SortWithNoParkedCarSortsTheWaitingColoursAndIsRefusedUntilTheNextSpawn) {
  StartLevel();
  Car(1, {0, 0, 0}, 3);
  Car(2, {4, 0, 0}, 1);
  Car(3, {8, 0, 0}, 2);
  queue->capacity = 9;
  LoadBoard();
  Frames(1.0f);
  ASSERT_EQ(queue->WaitingPersons().size(), 9u);

  gm->SetUsingItem(true, ConsumableItemType::SortPerson);
  queue->SortPersonColorProp(nullptr);
  std::vector<int> colours;
  for (WaitCarPerson* p : queue->WaitingPersons()) colours.push_back(p->colorId);
  EXPECT_TRUE(std::is_sorted(colours.begin(), colours.end()));
  EXPECT_FALSE(queue->CheckUseSortPersonColorProp());
  EXPECT_FALSE(queue->checkEnabled());
  EXPECT_EQ(queue->ChangeCount(), 6);  // the first of seven flicker steps shows at once
  Frames(1.5f);
  EXPECT_EQ(queue->ChangeCount(), 0);
  EXPECT_FALSE(gm->IsUsingItem);
  for (WaitCarPerson* p : queue->WaitingPersons()) EXPECT_EQ(p->shownColor(), p->colorId);
  EXPECT_FALSE(queue->CheckUseSortPersonColorProp());  // still refused: nobody has spawned since
}

TEST_F(LevelProps, SortGivesTheHeadTheParkedCarsColourAndARealSpawnAllowsTheNextSort) {
  StartLevel();
  PlayerControl* red = Car(11, {0, 0, 0}, 1);
  PlayerControl* blue = Car(12, {-4, 0, 0}, 2);
  LoadBoard();
  Frames(1.0f);
  PlayerControl* wrong = queue->WaitingPersons().front()->colorId == 1 ? blue : red;
  Tap(wrong);
  Frames(5.0f);
  ASSERT_TRUE(wrong->parkingMono() && wrong->parkingMono()->CarIsArrive());
  ASSERT_EQ(queue->leaveCount(), 0);  // the head wants the other colour

  gm->SetUsingItem(true, ConsumableItemType::SortPerson);
  queue->SortPersonColorProp(nullptr);
  for (WaitCarPerson* p : queue->WaitingPersons()) EXPECT_EQ(p->colorId, wrong->carColorId);
  Frames(4.0f);
  EXPECT_EQ(queue->leaveCount(), 3);  // they boarded the parked car once the flicker ended
  EXPECT_TRUE(queue->CheckUseSortPersonColorProp());  // passengers have spawned since
}

TEST_F(LevelProps, SaucerCarriesTheChosenCarToTheVipSpotAndIsFreeWhenItLeaves) {
  StartLevel();
  Saucer();
  PlayerControl* red = Car(11, {0, 0, 0}, 1);
  PlayerControl* blue = Car(12, {-4, 0, 0}, 2);
  red->freezeUnlockCount = 2;
  blue->freezeUnlockCount = 1;
  red->transform()->SetEulerAngles({0, 90, 0});
  LoadBoard();
  Frames(1.0f);
  EXPECT_TRUE(Vector3::Approximately(ufo->transform()->Position(), {0, 100, 0}));

  gm->SetUsingItem(true, ConsumableItemType::RemoveCar);
  Tap(red);
  EXPECT_FALSE(gm->firstTapPending());  // the prop tap counts as the level's first
  EXPECT_TRUE(ufo->isBusy());
  EXPECT_EQ(red->freezeUnlockCount, 0);  // thawed at once
  EXPECT_EQ(boardNeighbours.movedOut, (std::vector<std::pair<int, int>>{{3, 1}}));
  Tap(blue);  // busy: ignored, and not reported
  EXPECT_EQ(ufo->carryCar(), red);
  EXPECT_EQ(boardNeighbours.movedOut.size(), 1u);
  EXPECT_FALSE(Driving(blue));

  Frames(3.7f);
  ParkingMono* vip = spots->parkingMonos[0];
  EXPECT_EQ(vip->Player(), red);
  EXPECT_TRUE(vip->CarIsArrive());
  EXPECT_NEAR(std::fmod(red->transform()->EulerAngles().y + 360.0f, 360.0f), 0, 0.5f);
  EXPECT_EQ(blue->freezeUnlockCount, 1);  // a saucer move thaws nobody else

  // Passengers of its colour board it through the VIP transfer; then it leaves and frees the saucer.
  Frames(12.0f);
  EXPECT_FALSE(ufo->isBusy());
  EXPECT_FALSE(gm->IsUsingItem);
  EXPECT_FALSE(red->gameObject()->ActiveInHierarchy());
  EXPECT_TRUE(Vector3::Approximately(ufo->transform()->Position(), {0, 100, 0}, 0.01f));
}

TEST_F(LevelProps, SaucerRevealsAHiddenCarAndADisposedLevelFreesIt) {
  StartLevel();
  Saucer();
  PlayerControl* red = Car(11, {0, 0, 0}, 1);
  red->showColor = false;
  LoadBoard();
  Frames(0.5f);
  gm->SetUsingItem(true, ConsumableItemType::RemoveCar);
  Tap(red);
  EXPECT_TRUE(red->showColor);
  Frames(1.0f);  // mid-flight
  gm->Dispose();
  EXPECT_FALSE(ufo->isBusy());
  EXPECT_TRUE(Vector3::Approximately(ufo->transform()->Position(), {0, 100, 0}));
  Frames(4.0f, false);  // the flight never lands
  EXPECT_FALSE(spots->parkingMonos[0]->CarIsArrive());
  EXPECT_NE(red->transform()->Parent(), ufo->transform());
}

TEST_F(LevelProps, RemoveCarIgnoresACarAlreadyDrivingOut) {
  StartLevel();
  Saucer();
  PlayerControl* red = Car(11, {0, 0, 0}, 1);
  LoadBoard();
  Frames(0.5f);
  red->On_SwipeStart();
  red->On_Swipe();
  ASSERT_TRUE(red->IsSwipe());
  gm->SetUsingItem(true, ConsumableItemType::RemoveCar);
  EXPECT_TRUE(gm->TapCar(red));
  EXPECT_FALSE(ufo->isBusy());
  EXPECT_TRUE(boardNeighbours.movedOut.empty());
}

TEST_F(LevelProps, ReviveUnlocksTheAdSpotAndSorts) {
  StartLevel();
  spots->parkingMonos.pop_back();
  scene.Spot(4, ParkingUnlockType::WatchAD, {12, 0, 14});
  Car(11, {0, 0, 0}, 1);
  Car(12, {-4, 0, 0}, 2);
  LoadBoard();
  Frames(1.0f);
  gm->PauseGame();
  ASSERT_TRUE(spots->HasWatchADParking());

  ItemManager items;
  GameItemConfig row;
  row.id = 1007;
  VirtualItem_ReliveItem relive(items, row);
  int continues = 0;
  GameFrame::MsgDispatcher::AddEventListener("Level_LevelContinue", [&](const GameFrame::MsgArgs*) { ++continues; });
  relive.AddItem(1);
  EXPECT_FALSE(gm->IsPause());
  EXPECT_TRUE(gm->CanInput());
  EXPECT_FALSE(spots->HasWatchADParking());  // the ad spot is open
  EXPECT_TRUE(spots->parkingMonos.back()->CheckToParking());
  EXPECT_TRUE(queue->isSorting());
  EXPECT_EQ(gm->curUseItem, ConsumableItemType::SortPerson);
  EXPECT_EQ(continues, 1);
  Frames(1.5f);
  EXPECT_FALSE(gm->IsUsingItem);
}

TEST_F(LevelProps, TheItemSystemStartsThePropsThroughTheLevelOwner) {
  StartLevel();
  Car(11, {0, 0, 0}, 1);
  Car(12, {-4, 0, 0}, 1);  // one colour: nothing to refresh
  LoadBoard();
  Frames(1.0f);
  ItemManager items;
  GameItemConfig refreshRow, removeRow, sortRow;
  refreshRow.id = 1004, removeRow.id = 1005, sortRow.id = 1006;
  VirtualItem_ConsumableItem refresh(items, refreshRow), remove(items, removeRow), sort(items, sortRow);
  for (VirtualItem_ConsumableItem* p : {&refresh, &remove, &sort}) p->AddItem(2);

  EXPECT_FALSE(refresh.Use(1));
  EXPECT_EQ(boardNeighbours.tips.back(), "GameUI.TipNoneCarToRefresh");
  EXPECT_EQ(items.GetItemCount(1004), 2);

  EXPECT_TRUE(remove.Use(1));
  EXPECT_EQ(gm->curUseItem, ConsumableItemType::RemoveCar);
  EXPECT_EQ(boardNeighbours.tips.back(), "GameUI.TipVipRemove");
  EXPECT_FALSE(sort.Use(1));  // a prop is in use
  EXPECT_EQ(boardNeighbours.tips.back(), "GameUI.PropUsing");
  gm->SetUsingItem(false, ConsumableItemType::None);

  EXPECT_TRUE(sort.Use(1));
  EXPECT_TRUE(queue->isSorting());
  Frames(1.5f);
  EXPECT_FALSE(sort.Use(1));  // nobody has spawned since
  EXPECT_EQ(boardNeighbours.tips.back(), "GameUI.TipAlreadySort");
  EXPECT_EQ(items.GetItemCount(1006), 1);
}

}  // namespace
}  // namespace leveltest
