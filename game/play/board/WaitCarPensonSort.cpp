// The sort-passengers prop: the waiting passengers and those still to come
// get the colours of the cars' free seats again, the waiting ones matched to
// the cars already parked, then a short colour flicker.
#include <algorithm>

#include "engine/core/Transform.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/RandomHelper.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/board/WaitCarPerson.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/config/ConfigRows.h"

namespace {
constexpr int32_t kSortEffect = 2;
// Seven steps of 0.2 s make the flicker last about 1.4 s.
constexpr int32_t kFlickerSteps = 7;
constexpr float kFlickerStep = 0.2f;
}  // namespace

// The flag outlives the flicker and keeps the prop unavailable; the next spawn clears it through
// here. The message goes out only on a real change, so calling this for each spawn is cheap.
void WaitCarPensonGenerate::ResetSortState() {
  if (!isSorting_) return;
  isSorting_ = false;
  GameFrame::MsgDispatcher::SendMessage("UpdateSortPersonColor");
}

void WaitCarPensonGenerate::SortPersonColorProp(engine::Transform* effectParent) {
  GameFrame::CLog::Log("SortCarColorProp-----");
  if (effectParent) BoardServices::Feedback().ShowEffect(kSortEffect, effectParent);
  isSorting_ = true;
  GameFrame::MsgDispatcher::SendMessage("UpdateSortPersonColor");
  // Boarding pauses while colours change; Flicker starts the check again at its end.
  checkEnabled_ = false;

  GameManager* gm = GameManager::Instance();
  std::vector<int32_t> needed;
  // One entry per free seat, so a parked car with 3 free seats asks for its colour three times.
  if (gm)
    for (PlayerControl* car : gm->GetHouCheList())
      for (int32_t i = 0; i < car->curFreeSeatCount; ++i) needed.push_back(car->carColorId);
  if (gm) gm->SortPlayersByCarId();

  std::vector<float> fractions;
  LevelControl* lc = LevelControl::I();
  std::shared_ptr<const LevelConfig> row = lc ? lc->GetCurrentLevelConfig() : nullptr;
  if (row)
    for (int32_t v : row->levelDiff) fractions.push_back(float(v) / 100.0f);
  if (fractions.empty()) {
    GameFrame::CLog::Error("没有读到该关卡的分段配置，用默认代替");
    fractions = DefaultFractions();
  }
  const size_t w = waitingPersons_.size();
  // Passengers who have already left the queue are not counted.
  const int32_t total = int32_t(pendingColors_.size() + w);
  std::vector<int32_t> newColors =
      BuildColorSequence(gm ? gm->GetAllPCList() : std::vector<PlayerControl*>{}, total, fractions);

  // The waiting slots take the parked cars' colours first, in spot order.
  size_t remaining = w;
  // With new colours 3, 1, 2, 1, three waiting and one seat of colour 1 needed, slot 0 swaps with
  // slot 1, giving 1, 3, 2, 1. Nothing more is needed, so the other two waiting slots are sorted:
  // 1, 2, 3, 1.
  for (size_t p = 0; remaining > 0 && p < newColors.size(); ++p, --remaining) {
    if (needed.empty()) {
      const size_t end = std::min(newColors.size(), p + remaining);
      std::sort(newColors.begin() + long(p), newColors.begin() + long(end));
      break;
    }
    // The search starts at p so that filled slots stay as they are, and swapping keeps the number
    // of each colour unchanged.
    auto it = std::find(newColors.begin() + long(p), newColors.end(), needed.front());
    if (it == newColors.end()) continue;
    std::iter_swap(newColors.begin() + long(p), it);
    needed.erase(needed.begin());
  }

  // Write back: the waiting passengers, then the unspawned places in the
  // order the queues will take them (the pending list keeps place order).
  for (size_t p = 0; p < w; ++p) {
    if (p >= newColors.size()) {
      GameFrame::CLog::Error(BoardLine("错误B：", p));
      break;
    }
    WaitCarPerson* person = waitingPersons_[p];
    person->colorId = newColors[p];
    // A passenger's index is its place, not its position in the waiting list.
    if (person->index >= 0 && size_t(person->index) < allColors_.size())
      allColors_[size_t(person->index)] = newColors[p];
    else
      GameFrame::CLog::Error(BoardLine("错误A：", person->index));
  }
  std::vector<int32_t> places = UnspawnedPlaces();
  std::vector<int32_t> inPlaceOrder = places;
  std::sort(inPlaceOrder.begin(), inPlaceOrder.end());
  for (size_t j = 0; j < places.size() && j < pendingColors_.size(); ++j) {
    const size_t entry = w + j;
    if (entry >= newColors.size()) {
      GameFrame::CLog::Error(BoardLine("错误B：", entry));
      break;
    }
    const int32_t place = places[j];
    if (place < 0 || size_t(place) >= allColors_.size()) {
      GameFrame::CLog::Error(BoardLine("错误A：", place));
      continue;
    }
    // Both lists need the new colour: the double queue spawns from allColors_, the single queue
    // from pendingColors_.
    allColors_[size_t(place)] = newColors[entry];
    // The rank of a place among the sorted places is its position in the pending list: with places
    // 5, 4, 7, 6 left, place 5 has rank 1.
    const size_t k = size_t(std::lower_bound(inPlaceOrder.begin(), inPlaceOrder.end(), place) - inPlaceOrder.begin());
    if (k < pendingColors_.size()) pendingColors_[k] = newColors[entry];
  }

  // An earlier flicker would count down the same changeCount_, so it is stopped before the count
  // is set again.
  StopRoutine(flicker_);
  changeCount_ = kFlickerSteps;
  flicker_ = StartRoutine(Flicker());
}

engine::Routine WaitCarPensonGenerate::Flicker() {
  while (changeCount_ >= 1) {
    // Only the skin changes here; colorId keeps the real colour for the restoring pass below. The
    // wait stands outside this loop, so the list may change between steps.
    for (WaitCarPerson* p : waitingPersons_) p->ChangeSkin(GameFrame::RandomHelper::Random(1, 8));
    --changeCount_;
    co_await engine::WaitSeconds{kFlickerStep};
  }
  for (WaitCarPerson* p : waitingPersons_) p->ChangeSkin(p->colorId);
  // The item is released and boarding resumes only after the real colours are showing again.
  if (GameManager* gm = GameManager::Instance()) gm->SetUsingItem(false, ConsumableItemType::None);
  StartCheck(false);
}
