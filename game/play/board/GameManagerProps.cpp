// The props inside a level as the level owner keeps them: which prop runs,
// the refresh of the car colours, the remove-car tap, and the entry points
// the item system calls for the props and revive.
#include <algorithm>
#include <map>

#include "engine/core/Transform.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/items/ItemServices.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/LevelPlayBridge.h"
#include "game/play/board/LevelScreens.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/UFOMono.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/board/WaitCarPerson.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/RandomTools.h"

namespace {
constexpr int32_t kRefreshSteps = 6;
constexpr float kRefreshWait = 1.2f;

bool OnBoard(const PlayerControl* c) { return c->StayInParkingArea && !c->IsSwipe(); }

// Only the colour id moves here; the car's look follows in the last loop of RefreshRoutine, which
// sets the material of each car that was grouped.
void SwapColours(PlayerControl* a, PlayerControl* b) { std::swap(a->carColorId, b->carColorId); }

bool Contains(const std::vector<int32_t>& v, int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

// Both fields are stored before the messages go out, so a listener that reads them sees the new
// state.
void GameManager::SetUsingItem(bool on, ConsumableItemType item) {
  IsUsingItem = on;
  curUseItem = item;
  GameFrame::MsgDispatcher::SendMessage("UpdatePropBtn");
  GameFrame::MsgDispatcher::SendMessage("UpdateConveyor", on);
}

// True as soon as two cars on the board share a size but differ in colour, for example two cars of
// size 1 with colours 3 and 5. The bound is written as i + 1 < size because size - 1 would wrap
// around on an empty list.
bool GameManager::CheckUseRefreshCarProp() const {
  for (size_t i = 0; i + 1 < players_.size(); ++i) {
    const PlayerControl* a = players_[i];
    if (!OnBoard(a)) continue;
    for (size_t j = i + 1; j < players_.size(); ++j) {
      const PlayerControl* b = players_[j];
      if (OnBoard(b) && b->carSize() == a->carSize() && b->carColorId != a->carColorId) return true;
    }
  }
  return false;
}

void GameManager::RefreshCarColorProp() { StartRoutine(RefreshRoutine()); }

// Recolours the cars by moving colour ids between them. Cars are grouped by free seats, wanted
// colours are pulled to the low layers of each group, and the colours are then shuffled inside
// each layer. Since a swap stays among cars with the same number of free seats, the seats offered
// per colour do not change.
engine::Routine GameManager::RefreshRoutine() {
  WaitCarPensonGenerate* queue = WaitCarPensonGenerate::Instance();
  if (players_.empty() || !queue || queue->WaitingPersons().empty()) {
    // Ended here the prop would stay in use and every later tap would do nothing.
    SetUsingItem(false, ConsumableItemType::None);
    co_return;
  }
  // The layers are measured again before the sort that compares them. The sort reorders players_
  // itself, so the groups built below list their cars from the lowest layer up.
  RefreshAllPCLayer();
  BubbleSortWithLayer(players_);

  // Distinct colours in queue order, so visible[0] is the colour of the first waiting person. The
  // early exit on an empty queue is what makes that index valid.
  std::vector<int32_t> visible;
  for (WaitCarPerson* p : queue->WaitingPersons())
    if (!Contains(visible, p->colorId)) visible.push_back(p->colorId);

  std::vector<std::pair<int32_t, std::vector<PlayerControl*>>> bySeats;
  for (PlayerControl* c : players_) {
    // A car that has left the parking area joins no group and so keeps its colour.
    if (!c->StayInParkingArea) continue;
    auto it = std::find_if(bySeats.begin(), bySeats.end(), [&](auto& g) { return g.first == c->curFreeSeatCount; });
    if (it == bySeats.end()) {
      bySeats.push_back({c->curFreeSeatCount, {}});
      // The push may have moved the vector's storage, so the iterator is taken again.
      it = bySeats.end() - 1;
    }
    it->second.push_back(c);
  }

  std::map<int32_t, std::vector<std::vector<PlayerControl*>>> byLayer;
  for (auto& [seats, group] : bySeats) {
    // The ordered map walks the layers in ascending order, which is what makes the first four the
    // lowest ones.
    std::map<int32_t, std::vector<PlayerControl*>> layers;
    for (PlayerControl* c : group) layers[c->layer].push_back(c);
    std::vector<PlayerControl*> firstFour;
    int taken = 0;
    for (auto& [layer, cars] : layers) {
      byLayer[layer].push_back(cars);
      // This counts layers, not cars: layers of 3, 2, 4, 1 and 5 cars put 10 cars into firstFour.
      if (taken++ < 4) firstFour.insert(firstFour.end(), cars.begin(), cars.end());
    }

    // The colours the queue waits for go to the cars of the lowest layers.
    bool swapped = false;
    // With visible {2, 5} and a group coloured {7, 2, 9, 5}, all within the first four layers,
    // slot 0 takes the 2, giving {2, 7, 9, 5}. Slot 1 holds the unwanted 7 and takes the 5 behind
    // it, giving {2, 5, 9, 7}. The 9 stays, as no wanted colour is left behind it.
    for (size_t j = 0; j < firstFour.size(); ++j) {
      if (j == 0) {
        // The search covers the whole group, so the colour may come from a layer beyond the first
        // four. If firstFour[0] already has it, the swap changes nothing but still counts as done.
        auto it = std::find_if(group.begin(), group.end(), [&](PlayerControl* c) { return c->carColorId == visible[0]; });
        if (it != group.end()) {
          SwapColours(*it, firstFour[0]);
          swapped = true;
        }
      } else if (!Contains(visible, firstFour[j]->carColorId)) {
        for (size_t k = j + 1; k < firstFour.size(); ++k)
          if (Contains(visible, firstFour[k]->carColorId)) {
            SwapColours(firstFour[j], firstFour[k]);
            swapped = true;
            break;
          }
      }
    }
    // Reached when the group lacks visible[0] and the pass above moved nothing. The cars of the
    // lowest layer then ask for the wanted colours in turn.
    if (!swapped && !layers.empty()) {
      const size_t n = visible.size();
      size_t cursor = 0;
      for (PlayerControl* car : layers.begin()->second) {
        for (size_t tries = 0; tries < n; ++tries) {
          const int32_t want = visible[cursor];
          // The cursor carries on from car to car. With visible {4, 6, 8} and no 4 in the group,
          // the first car skips to 6 and the second starts at 8. Limiting the tries to n ends the
          // search when the group has none of them.
          cursor = (cursor + 1) % n;
          auto it = std::find_if(group.begin(), group.end(), [&](PlayerControl* c) { return c->carColorId == want; });
          if (it != group.end()) {
            SwapColours(*it, car);
            break;
          }
        }
      }
    }
  }

  // Within each (seats, layer) group the colours are shuffled among themselves.
  for (auto& [layer, groups] : byLayer)
    for (auto& group : groups) {
      // The shuffle permutes the colours of one layer only, so a wanted colour brought to a low
      // layer stays on that layer.
      std::vector<int32_t> colours;
      for (PlayerControl* c : group) colours.push_back(c->carColorId);
      RandomTools::Instance().KnuthShuffle(colours);
      for (size_t i = 0; i < group.size(); ++i) {
        group[i]->carColorId = colours[i];
        group[i]->ChangeScale_RefreshCar();
        group[i]->SetCarMaterial_RefreshCar(kRefreshSteps);
      }
    }

  // The prop counts as in use until the wait is over, and only then is the state released.
  co_await engine::WaitSeconds{kRefreshWait};
  SetUsingItem(false, ConsumableItemType::None);
}

// Acts only while the remove-car prop is the one in use; with another prop or none the tap is
// ignored.
void GameManager::PropTap(PlayerControl* car) {
  if (curUseItem != ConsumableItemType::RemoveCar) return;
  // A car already driving out holds the spot it reserved; taking it would lose that spot.
  if (car->IsSwipe()) return;
  GameFrame::MsgDispatcher::SendMessage("MoveCarToVipParking", car);
  // The carried car is compared after the message was sent, so the move-out is reported only if
  // the UFO holds this very car.
  UFOMono* ufo = UFOMono::Instance();
  if (ufo && ufo->carryCar() == car) BoardServices::Neighbours().OnCarMoveOut(car->carSize(), 1);
}

namespace {

class LevelPlayBridge final : public ILevelPlayService {
 public:
  // Only a reference is kept, so the owner must outlive the bridge.
  explicit LevelPlayBridge(GameManager& owner) : owner_(owner) {}

  bool IsInDailyChallenge() override {
    LevelControl* lc = LevelControl::I();
    return lc && lc->GetCurrentGameMode() == Wbj_MineGameModel::WbjChallengeModel;
  }
  bool HasFreeParking() override {
    ParkingControl* pc = ParkingControl::Instance();
    // GetFreeParkingCount leaves out entry 0, so a row whose only free spot is that one gives
    // false.
    return pc && pc->GetFreeParkingCount() > 0;
  }
  bool IsUsingProp() override { return owner_.IsUsingItem; }
  bool CheckUseRefreshCarProp() override { return owner_.CheckUseRefreshCarProp(); }
  bool CheckUseSortPersonColorProp() override {
    WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
    return q && q->CheckUseSortPersonColorProp();
  }
  void SetUsingItem(bool on, PropKind kind) override {
    // Starting from None means that a kind without a case switches the state with no item set.
    ConsumableItemType item = ConsumableItemType::None;
    switch (kind) {
      case PropKind::RefreshCar:
        item = ConsumableItemType::RefreshCar;
        break;
      case PropKind::RemoveCar:
        item = ConsumableItemType::RemoveCar;
        break;
      case PropKind::SortPerson:
        item = ConsumableItemType::SortPerson;
        break;
      case PropKind::None:
        break;
    }
    owner_.SetUsingItem(on, item);
  }
  void RefreshCarColorProp() override { owner_.RefreshCarColorProp(); }
  void SortPersonColorProp() override {
    ILevelHud* hud = LevelScreens::Hud();
    if (WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance()) q->SortPersonColorProp(hud ? hud->EffectParent() : nullptr);
  }
  void ShowLevelEffect(int32_t id) override {
    ILevelHud* hud = LevelScreens::Hud();
    if (engine::Transform* at = hud ? hud->EffectParent() : nullptr) BoardServices::Feedback().ShowEffect(id, at);
  }
  void ShowTip(const std::string& key) override { BoardServices::Neighbours().ShowTip(key); }
  void ContinueGame(bool checkWin) override { owner_.ContinueGame(checkWin); }
  void ShowLevelHud() override { LevelServices::ShowUI("GameUI"); }
  void UnlockAdParking() override {
    ParkingControl* pc = ParkingControl::Instance();
    if (pc && pc->HasWatchADParking()) pc->UnlockWatchAdParking();
  }
  void ContinueDailyChallenge() override {
    // Without a side mode the call does nothing; with one, the game is continued before the
    // revive.
    if (ISideModeScene* side = LevelServices::SideMode()) {
      side->ContinueGame(false);
      side->Revive();
    }
  }

 private:
  GameManager& owner_;
};

}  // namespace

std::unique_ptr<ILevelPlayService> MakeLevelPlayService(GameManager& owner) {
  return std::make_unique<LevelPlayBridge>(owner);
}
