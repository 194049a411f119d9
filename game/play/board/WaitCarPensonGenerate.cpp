#include "game/play/board/WaitCarPensonGenerate.h"

#include <algorithm>
#include <cmath>
#include <list>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPerson.h"
#include "game/online/ReportMediator.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/RandomTools.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ConfigRows.h"

namespace {
const std::vector<float> kDefaultFractions{0.2f, 0.1f, 0.1f, 0.1f, 0.1f, 0.2f, 0.2f};
const engine::Vector3 kRight{1, 0, 0};
const engine::Vector3 kForward{0, 0, 1};
const engine::Vector3 kTurnOffset{0.3f, 0, 0};

bool Paused() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->IsPause();
}

class QueueReportState final : public IReportQueueState {
 public:
  int32_t CurProgress() override {
    WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
    return q ? q->GetCurProgress() : 0;
  }
  std::string GameFailReason() override {
    WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
    return q ? q->GetGameFailReason() : std::string();
  }
};

QueueReportState& QueueReport() {
  static QueueReportState state;
  return state;
}
}  // namespace

void WaitCarPensonGenerate::Awake() {
  instance_ = this;
  reg_ = BoardServices::Register<IPassengerQueue>(*this);
  reportReg_ = ReportMediatorServices::Register<IReportQueueState>(QueueReport());
  if (auto row = ConfigMgr::Instance().settingConfig) {
    capacity = row->waitCarPersonCount;
    personMoveSpeed = float(row->personMoveSpeed);
    personMoveToCarSpeed = float(row->personMoveToCarSpeed);
  }
}

void WaitCarPensonGenerate::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
  reg_ = {};
  reportReg_ = {};
}

std::vector<int32_t> WaitCarPensonGenerate::BuildColorSequence(const std::vector<PlayerControl*>& cars, int32_t total,
                                                               const std::vector<float>& fractions) {
  std::vector<int32_t> out;
  size_t car = 0;
  for (size_t s = 0; s <= fractions.size(); ++s) {
    const int32_t target =
        s < fractions.size() ? int32_t(std::floor(fractions[s] * float(total))) : total - int32_t(out.size());
    std::list<int32_t> segment;
    int32_t sum = 0;
    while (car < cars.size() && sum + cars[car]->curFreeSeatCount <= target) {
      sum += cars[car]->curFreeSeatCount;
      for (int32_t i = 0; i < cars[car]->curFreeSeatCount; ++i) segment.push_back(cars[car]->carColorId);
      ++car;
    }
    std::vector<int32_t> mixed = RandomTools::Instance().ShuffleWithHeadTailInsert(segment);
    out.insert(out.end(), mixed.begin(), mixed.end());
  }
  return out;
}

void WaitCarPensonGenerate::GenerateWaitPerson(const std::vector<PlayerControl*>& cars) {
  generated_ = false;
  leaveCount_ = 0;
  spawnTimer_ = elapsed_ = 0;
  pendingColors_.clear();
  allColors_.clear();
  spawnCounter_ = 0;
  initialFill_ = true;
  generatePersonFinish_ = false;
  Dispose();

  std::vector<float> fractions;
  LevelControl* lc = LevelControl::I();
  std::shared_ptr<const LevelConfig> row = lc ? lc->GetCurrentLevelConfig() : nullptr;
  if (row)
    for (int32_t v : row->levelDiff) fractions.push_back(float(v) / 100.0f);
  if (fractions.empty()) {
    GameFrame::CLog::Error("没有读到该关卡的分段配置，用默认代替");
    fractions = kDefaultFractions;
  }
  totalPersons_ = 0;
  for (PlayerControl* c : cars) totalPersons_ += c->curFreeSeatCount;
  GameFrame::CLog::Log(BoardLine("小人数量:", totalPersons_));
  allColors_ = BuildColorSequence(cars, totalPersons_, fractions);
  pendingColors_ = allColors_;
  UpdateShowCount();
  generated_ = true;
}

void WaitCarPensonGenerate::Dispose() {
  for (WaitCarPerson* p : waitingPersons_) Recycle(p);
  for (WaitCarPerson* p : leftPersons_) Recycle(p);
  waitingPersons_.clear();
  leftPersons_.clear();
  // What a level leaves running must not reach the next one.
  failMarkCount_ = -1;
  checkEnabled_ = false;
  lossWatchActive_ = false;
  StopRoutine(lossWatch_);
  generated_ = false;
}

void WaitCarPensonGenerate::Update() {
  if (!generated_ || Paused()) return;
  const float dt = engine::Time::DeltaTime();
  spawnTimer_ += dt;
  elapsed_ += dt;
  if (initialFill_) {
    if ((ProcessControl::I().UseNewSkin() && elapsed_ < kNewSkinStartDelay) || spawnTimer_ < kSpawnInterval) return;
    if (int32_t(waitingPersons_.size()) >= capacity || pendingColors_.empty()) {
      initialFill_ = false;
      generatePersonFinish_ = true;
      elapsed_ = 0;
      return;
    }
    spawnTimer_ = 0;
  } else if (int32_t(waitingPersons_.size()) >= capacity || pendingColors_.empty()) {
    return;
  }
  int32_t colour = pendingColors_.front();
  pendingColors_.erase(pendingColors_.begin());
  Spawn(colour);
}

WaitCarPerson* WaitCarPensonGenerate::TakeFromPool() {
  if (!pool_.empty()) {
    WaitCarPerson* p = pool_.back();
    pool_.pop_back();
    p->gameObject()->SetActive(true);
    return p;
  }
  engine::GameObject* g = engine::GameObject::Create("person");
  return g->AddComponent<WaitCarPerson>();
}

void WaitCarPensonGenerate::Recycle(WaitCarPerson* person) {
  if (!person) return;
  person->EndStates();
  person->transform()->SetParent(transform(), false);
  person->gameObject()->SetActive(false);
  if (std::find(pool_.begin(), pool_.end(), person) == pool_.end()) pool_.push_back(person);
}

void WaitCarPensonGenerate::Spawn(int32_t colour) {
  WaitCarPerson* p = TakeFromPool();
  waitingPersons_.push_back(p);
  const int q = int(waitingPersons_.size()) - 1;
  p->transform()->SetParent(transform(), false);
  p->transform()->SetLocalScale({1, 1, 1});
  p->transform()->SetLocalPosition(spawnPoint.Get() ? spawnPoint.Get()->LocalPosition() : engine::Vector3{});
  p->InitData(colour, spawnCounter_, GetPersonStandPos(q), GetTurningPos(q));
  ++spawnCounter_;
}

int WaitCarPensonGenerate::QueueIndex(const WaitCarPerson* p) const {
  auto it = std::find(waitingPersons_.begin(), waitingPersons_.end(), p);
  return it == waitingPersons_.end() ? capacity - 1 : int(it - waitingPersons_.begin());
}

engine::Vector3 WaitCarPensonGenerate::GetPersonStandPos(int q) const {
  if (q < kBeforeTurnCount) return EndPos() + kRight * (float(q) * kSpacing);
  return EndPos() + kRight * (float(kBeforeTurnCount) * kSpacing) - kTurnOffset +
         kForward * (float(q - (kBeforeTurnCount - 1)) * kSpacing);
}

engine::Vector3 WaitCarPensonGenerate::GetTurningPos(int q) const {
  return q < kBeforeTurnCount ? TurningPos() : engine::Vector3{};
}

bool WaitCarPensonGenerate::CheckIsFirstPerson(const WaitCarPerson& person) const {
  return checkEnabled_ && !waitingPersons_.empty() && waitingPersons_.front() == &person;
}

void WaitCarPensonGenerate::StartCheck(bool afterArrival) {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->IsUsingItem && gm->curUseItem == ConsumableItemType::SortPerson) return;
  checkEnabled_ = true;
  if (!afterArrival) return;
  ParkingControl* pc = ParkingControl::Instance();
  const int32_t n = pc ? pc->GetFreeParkingAndCarIsArriveCount() : 0;
  if (n <= 0) {
    failMarkCount_ = int32_t(pendingColors_.size() + waitingPersons_.size());
    BoardServices::Neighbours().ShowTip("GameUI.Tip2");
  } else if (n == 1 && gm && !gm->HasTipOnlyOne) {
    gm->HasTipOnlyOne = true;
    BoardServices::Neighbours().ShowTip("GameUI.Tip1");
  }
}

void WaitCarPensonGenerate::StopCheck() {
  checkEnabled_ = false;
  ParkingControl* pc = ParkingControl::Instance();
  // One watch at a time: a second would declare the loss twice.
  if (pc && pc->NoneFreeAndAllCarArriveParking() && !lossWatchActive_) lossWatch_ = StartRoutine(LossWatch());
}

engine::Routine WaitCarPensonGenerate::LossWatch() {
  lossWatchActive_ = true;
  co_await engine::NextFrame{};
  while (lossWatchActive_) {
    bool walking = false;
    for (WaitCarPerson* p : leftPersons_)
      if (p->personState == PersonState::MoveToCar) walking = true;
    ParkingControl* pc = ParkingControl::Instance();
    if (walking || (pc && pc->CheckAllPersonInCarAndHasFreeParking())) {
      co_await engine::NextFrame{};
      continue;
    }
    GameFrame::MsgDispatcher::SendMessage("HideMaskView");
    GameManager* gm = GameManager::Instance();
    if (gm) gm->PauseGame();
    if (!lossWatchActive_) break;
    co_await engine::WaitSeconds{kLossDelay};
    LevelControl* lc = LevelControl::I();
    Wbj_MineGameModel mode = lc ? lc->GetCurrentGameMode() : Wbj_MineGameModel::None;
    bool open = (mode == Wbj_MineGameModel::LevelModel && !LevelServices::IsOpen("VictoryUI")) ||
                (mode == Wbj_MineGameModel::ActChallengeModel && !LevelServices::IsOpen("ActivityVictoryUI"));
    lossWatchActive_ = false;
    if (open && gm) {
      GameFrame::CLog::Log("游戏失败");
      gm->GameEnd(false);
    }
    break;
  }
}

void WaitCarPensonGenerate::AddCurrentLeaveCount(WaitCarPerson* person) {
  auto it = std::find(waitingPersons_.begin(), waitingPersons_.end(), person);
  if (it != waitingPersons_.end()) waitingPersons_.erase(it);
  UpdateShowCount();
  leftPersons_.push_back(person);
  ++leaveCount_;
  UpdateStandPos();
}

void WaitCarPensonGenerate::UpdateStandPos() {
  for (size_t i = 0; i < waitingPersons_.size(); ++i) {
    WaitCarPerson* p = waitingPersons_[i];
    p->UpdateTargetPos(GetPersonStandPos(int(i)), GetTurningPos(int(i)));
    GameFrame::MsgDispatcher::SendMessage("ChangePersonState", p->id, PersonState::Move);
  }
}

void WaitCarPensonGenerate::RecycleLeavePerson(WaitCarPerson* person) {
  auto it = std::find(leftPersons_.begin(), leftPersons_.end(), person);
  if (it != leftPersons_.end()) leftPersons_.erase(it);
  Recycle(person);
}

void WaitCarPensonGenerate::RecyclePenson(WaitCarPerson* person) { Recycle(person); }

void WaitCarPensonGenerate::UpdateShowCount() {
  GameFrame::MsgDispatcher::SendMessage("RefreshPersonCount");
}

int32_t WaitCarPensonGenerate::GetCurProgress() const {
  if (totalPersons_ == 0) return 0;
  return (totalPersons_ - int32_t(pendingColors_.size()) - int32_t(waitingPersons_.size())) * 100 / totalPersons_;
}

std::string WaitCarPensonGenerate::GetGameFailReason() const {
  return int32_t(pendingColors_.size() + waitingPersons_.size()) == failMarkCount_ ? "点击错误" : "车位不足";
}
