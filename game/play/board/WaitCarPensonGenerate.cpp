/*
 * Turns the free seats of a level's cars into a colour sequence and feeds it, passenger by
 * passenger, into one queue or into an even and an odd queue. GenerateWaitPerson clears the
 * previous level, builds the sequence and sets generated_ last, which lets Update start spawning.
 * A passenger's place is its index in allColors_, while pendingColors_ holds the colours still to
 * spawn in place order, so the two lists have to stay in step. A spawn takes a body from the pool,
 * enters it into the lists and gives it a standing position and a corner worked out from its queue
 * index.
 */
#include "game/play/board/WaitCarPensonGenerate.h"

#include <algorithm>
#include <cmath>
#include <list>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesModule.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/LevelScreens.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPerson.h"
#include "game/online/ReportMediator.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/RandomTools.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ConfigRows.h"

namespace {
const engine::Vector3 kRight{1, 0, 0};
const engine::Vector3 kLeft{-1, 0, 0};
const engine::Vector3 kForward{0, 0, 1};
const engine::Vector3 kTurnOffset{0.3f, 0, 0};
// Each corner shares its x with the column behind it: even 5.2 + 6 * 1.1 - 0.3 = 11.5, odd -0.8 -
// 6 * 1.1 + 0.3 = -7.1. A change to the spacing or to kBeforeTurnDouble needs new corners, or
// passengers would turn beside the column.
const engine::Vector3 kEvenHead{5.2f, 0.2f, 10.1f}, kEvenCorner{11.5f, 0.2f, 10.1f}, kEvenTurnOffset{0.3f, 0, 0};
const engine::Vector3 kOddHead{-0.8f, 0.2f, 10.1f}, kOddCorner{-7.1f, 0.2f, 10.1f}, kOddTurnOffset{-0.3f, 0, 0};
constexpr float kCountDisplayHiddenX = 49.8f;

bool Paused() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->IsPause();
}

// Looks the queue up on each read instead of holding a pointer, so it can outlive a destroyed
// queue; without one it reports 0 and an empty reason.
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

const std::vector<float>& WaitCarPensonGenerate::DefaultFractions() {
  // The shares add up to 1, but whole cars may not fill them exactly; BuildColorSequence puts what
  // is left into one more segment.
  static const std::vector<float> f{0.2f, 0.1f, 0.1f, 0.1f, 0.1f, 0.2f, 0.2f};
  return f;
}

void WaitCarPensonGenerate::Awake() {
  instance_ = this;
  reg_ = BoardServices::Register<IPassengerQueue>(*this);
  reportReg_ = ReportMediatorServices::Register<IReportQueueState>(QueueReport());
  personPool_.CreateObjectPool(kPoolName, kPoolCapacity, GameFrame::ObjectPool<GameFrame::NormalPoolObject>::kNever,
                               transform(), false);
  const bool newSkin = ProcessControl::I().UseNewSkin();
  personTemplate_ = newSkin ? "Prefabs/ScenePrefabs/Role/NewStyleRole" : "Prefabs/ScenePrefabs/Role/Role";
  engine::Ref<WaitCarPensonGenerate> self(this);
  // The loader gets the path without its leading "Prefabs/", 8 characters, while the pool keeps
  // the full path as its key. The load may finish after this component is gone, hence the Ref and
  // the test in the callback.
  GameFrame::ResLoadHelper::LoadPrefab(personTemplate_.substr(8), [self](GameFrame::ResourcesInfo* entry) {
    WaitCarPensonGenerate* q = self.Get();
    if (!q || !entry) return;
    q->personArt_ = std::dynamic_pointer_cast<const engine::ObjectTemplate>(entry->mainObject());
  });
  if (auto row = ConfigMgr::Instance().settingConfig) {
    capacity = row->waitCarPersonCount;
    personMoveSpeed = float(row->personMoveSpeed);
    personMoveToCarSpeed = float(row->personMoveToCarSpeed);
  }
  if (engine::GameObject* old = objOldStyle.Get()) {
    countDisplayOrigin_ = old->transform()->LocalPosition();
    // Hiding moves only x, so the display can go back to its stored origin when a later level has
    // a single queue.
    countDisplayHidden_ = {kCountDisplayHiddenX, countDisplayOrigin_.y, countDisplayOrigin_.z};
    old->SetActive(!newSkin);
  }
  if (engine::GameObject* fresh = objNewStyle.Get()) fresh->SetActive(newSkin);
}

void WaitCarPensonGenerate::OnDestroy() {
  // Another queue may have put itself here in its own Awake; without the test this would wipe that
  // one.
  if (instance_ == this) instance_ = nullptr;
  reg_ = {};
  reportReg_ = {};
}

std::vector<int32_t> WaitCarPensonGenerate::BuildColorSequence(const std::vector<PlayerControl*>& cars, int32_t total,
                                                               const std::vector<float>& fractions) {
  std::vector<int32_t> out;
  size_t car = 0;
  for (size_t s = 0; s <= fractions.size(); ++s) {
    // The pass after the last fraction has as target all that the earlier segments did not place.
    const int32_t target =
        s < fractions.size() ? int32_t(std::floor(fractions[s] * float(total))) : total - int32_t(out.size());
    std::list<int32_t> segment;
    int32_t sum = 0;
    // Cars are never split or reordered. With total 40 and a share of 0.2 the target is 8: of cars
    // with 4 and 6 free seats the first fits, the second would make 10, so it ends the segment and
    // stays next in line. A following target of 4 takes nothing, a later one of 8 takes the 6.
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
  ResetSortState();
  leaveCount_ = 0;
  spawnTimer_ = elapsed_ = 0;
  pendingColors_.clear();
  allColors_.clear();
  vipTaken_.clear();
  spawnCounter_ = 0;
  oddNextIndex_ = 1;
  evenNextIndex_ = 0;
  initialFill_ = true;
  generatePersonFinish_ = false;
  // Has to run before the new lists are built and before generated_ is set below, since it clears
  // that flag along with the queues.
  Dispose();

  LevelControl* lc = LevelControl::I();
  std::shared_ptr<const LevelConfig> row = lc ? lc->GetCurrentLevelConfig() : nullptr;
  isDoubleQueue_ = lc && lc->openDoubleQueue && row && row->doubleQueue;
  if (engine::GameObject* old = objOldStyle.Get())
    old->transform()->SetLocalPosition(isDoubleQueue_ ? countDisplayHidden_ : countDisplayOrigin_);

  std::vector<float> fractions;
  // levelDiff holds percentages: 20 becomes a share of 0.2.
  if (row)
    for (int32_t v : row->levelDiff) fractions.push_back(float(v) / 100.0f);
  if (fractions.empty()) {
    GameFrame::CLog::Error("没有读到该关卡的分段配置，用默认代替");
    fractions = DefaultFractions();
  }
  totalPersons_ = 0;
  for (PlayerControl* c : cars) totalPersons_ += c->curFreeSeatCount;
  GameFrame::CLog::Log(BoardLine("小人数量:", totalPersons_));
  allColors_ = BuildColorSequence(cars, totalPersons_, fractions);
  pendingColors_ = allColors_;
  UpdateShowCount();
  generated_ = true;
}

// Passengers in vipBound_ were also entered in leftPersons_ when they spawned, so that list is
// just cleared; recycling from it too would hand the same body back twice.
void WaitCarPensonGenerate::Dispose() {
  for (WaitCarPerson* p : waitingPersons_) Recycle(p);
  for (WaitCarPerson* p : leftPersons_) Recycle(p);
  waitingPersons_.clear();
  leftPersons_.clear();
  oddQueue_.clear();
  evenQueue_.clear();
  vipBound_.clear();
  RecycleAllFuels();
  // What a level leaves running must not reach the next one: a VIP transfer
  // would spawn into it and rewrite its colours, a loss watch would end it.
  failMarkCount_ = -1;
  aheadLeaveCount_ = 0;
  checkEnabled_ = oddQueueCanCheck_ = evenQueueCanCheck_ = false;
  lossWatchActive_ = false;
  vipBusy_ = false;
  StopRoutine(lossWatch_);
  StopRoutine(vipTransfer_);
  StopRoutine(flicker_);
  changeCount_ = 0;
  generated_ = false;
}

void WaitCarPensonGenerate::Update() {
  if (!generated_ || Paused() || vipBusy_) return;
  const float dt = engine::Time::DeltaTime();
  spawnTimer_ += dt;
  elapsed_ += dt;
  if (initialFill_) {
    // Both timers keep running through the new skin's delay of 1.3 s, so the first passenger comes
    // in the first frame after it; the next ones wait at least 0.06 s each.
    if ((ProcessControl::I().UseNewSkin() && elapsed_ < kNewSkinStartDelay) || spawnTimer_ < kSpawnInterval) return;
    if (isDoubleQueue_) {
      SpawnDouble(true);
      return;
    }
    if (int32_t(waitingPersons_.size()) >= capacity || pendingColors_.empty()) {
      initialFill_ = false;
      generatePersonFinish_ = true;
      elapsed_ = 0;
      return;
    }
    spawnTimer_ = 0;
    SpawnSingle();
    return;
  }
  // After the first fill there is no interval: a frame adds at most one passenger to each queue
  // that has room.
  if (isDoubleQueue_)
    SpawnDouble(false);
  else if (int32_t(waitingPersons_.size()) < capacity && !pendingColors_.empty())
    SpawnSingle();
}

// The colour is the front of the pending list even when places are skipped for the VIP transfer.
// This relies on the pending list having no entry for a place in vipTaken_.
void WaitCarPensonGenerate::SpawnSingle() {
  const int32_t colour = pendingColors_.front();
  pendingColors_.erase(pendingColors_.begin());
  while (vipTaken_.erase(spawnCounter_)) ++spawnCounter_;
  SpawnInto(colour, false, spawnCounter_++);
}

void WaitCarPensonGenerate::SpawnDouble(bool initial) {
  // Both sides are asked before either result is looked at, and the first fill ends only when both
  // refuse in the same call. A full or exhausted queue does not stop the other from filling.
  const bool odd = SpawnSide(false, initial);
  const bool even = SpawnSide(true, initial);
  if (!initial) return;
  if (!odd && !even) {
    initialFill_ = false;
    generatePersonFinish_ = true;
    elapsed_ = 0;
  } else {
    spawnTimer_ = 0;
  }
}

// Even places 0, 2, 4 go to one queue and odd places 1, 3, 5 to the other, so each side steps by
// two. Returns false when the queue shows its 14 passengers or its places have run out.
bool WaitCarPensonGenerate::SpawnSide(bool even, bool initial) {
  int32_t& next = even ? evenNextIndex_ : oddNextIndex_;
  if (int(QueueOf(even).size()) > kVisibleDouble - 1 || next >= totalPersons_) return false;
  // Places the VIP transfer took are passed over (the first fill runs before any transfer).
  while (!initial && next < totalPersons_ && vipTaken_.erase(next)) next += 2;
  if (next >= totalPersons_) return false;
  // Its entry in the pending list: the unspawned places before it, VIP places left out.
  const int32_t other = even ? oddNextIndex_ : evenNextIndex_;
  // With nothing spawned the odd side runs first: next is 1 and place 0 is still unspawned, so k
  // is 1 and the second entry goes. The even side then has next 0, finds nothing before it and
  // removes the first entry.
  size_t k = 0;
  for (int32_t p = other; p < next; p += 2)
    if (!vipTaken_.count(p)) ++k;
  if (k < pendingColors_.size()) pendingColors_.erase(pendingColors_.begin() + long(k));
  // The colour is read from allColors_ by place; the pending entry removed above only keeps the
  // remaining count and order right.
  SpawnInto(allColors_[size_t(next)], even, next);
  next += 2;
  return true;
}

void WaitCarPensonGenerate::SpawnInto(int32_t colour, bool even, int32_t place, bool forVip) {
  ResetSortState();
  auto* pool = personPool_.Pool();
  GameFrame::NormalPoolObject* idle = pool ? pool->Spawn(personTemplate_) : nullptr;
  engine::GameObject* go = idle ? idle->Object() : nullptr;
  if (!go) {
    go = CreatePerson();
    if (pool) pool->Register(std::make_unique<GameFrame::NormalPoolObject>(personTemplate_, go, transform()), true);
  }
  WaitCarPerson* p = go->GetComponent<WaitCarPerson>();
  if (!p) p = go->AddComponent<WaitCarPerson>();
  // OnSpawned reads the place from here, and a reused body still carries the one from its last
  // use.
  p->index = place;
  OnSpawned(p, colour, even, forVip);
}

engine::GameObject* WaitCarPensonGenerate::CreatePerson() {
  if (personArt_) {
    if (engine::GameObject* go = personArt_->Instantiate(transform())) return go;
  }
  // Until the art has loaded (or without it): a body "Role" that takes the colour.
  engine::GameObject* go = engine::GameObject::Create(personTemplate_);
  engine::GameObject* role = engine::GameObject::Create("Role");
  role->transform()->SetParent(go->transform(), false);
  role->transform()->SetLocalPosition({0, 0.5f, 0});
  role->transform()->SetLocalScale({0.6f, 1, 0.6f});
  role->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Primitive(engine::PrimitiveType::Capsule));
  role->AddComponent<engine::MeshRenderer>();
  return go;
}

// A VIP passenger never joins waitingPersons_ or a queue, so it takes up no slot and is not
// counted as waiting.
void WaitCarPensonGenerate::OnSpawned(WaitCarPerson* p, int32_t colour, bool even, bool forVip) {
  const int32_t place = p->index;
  p->belongEvenQueue = isDoubleQueue_ && even;
  int q;
  if (forVip) {
    q = isDoubleQueue_ ? kVisibleDouble - 1 : capacity - 1;
    leftPersons_.push_back(p);
    vipBound_.push_back(p);
  } else {
    waitingPersons_.push_back(p);
    if (isDoubleQueue_) QueueOf(even).push_back(p);
    // Must follow the push above and the setting of belongEvenQueue: QueueIndex picks the list by
    // that flag and searches it for the passenger.
    q = QueueIndex(p);
  }
  engine::Transform* spawn = isDoubleQueue_ ? (even ? spwanPoint_Even.Get() : spwanPoint_Odd.Get()) : spawnPoint.Get();
  // The parent comes first because scale and position are local to it.
  p->transform()->SetParent(transform(), false);
  p->transform()->SetLocalScale({1, 1, 1});
  p->transform()->SetLocalPosition(spawn ? spawn->LocalPosition() : engine::Vector3{});
  if (forVip)
    p->InitData(colour, place, GetPersonStandPos(0, even), GetTurningPosWithVIP(q, even));
  else
    p->InitData(colour, place, GetPersonStandPos(q, even), GetTurningPos(q, even));
  GiveHat(p);
}

// Ends the passenger's states and gives its hat back separately before the body goes idle, so a
// reused body does not start with an old hat. Null is ignored.
void WaitCarPensonGenerate::Recycle(WaitCarPerson* person) {
  if (!person) return;
  person->EndStates();
  if (engine::GameObject* hat = person->fuelGo.Get()) RecycleFuels(hat);
  person->fuelGo = {};
  // Parked under the queue, so the next spawn does not come back under a car's seat.
  person->transform()->SetParent(transform(), false);
  if (personPool_.Pool()) {
    personPool_.UnSpawn(person->gameObject());
  } else {
    person->gameObject()->SetActive(false);
  }
}

// A passenger that is not in its list counts as standing in the last slot, 13 with two queues or
// capacity - 1 with one.
int WaitCarPensonGenerate::QueueIndex(const WaitCarPerson* p) const {
  const std::vector<WaitCarPerson*>& list =
      isDoubleQueue_ ? (p->belongEvenQueue ? evenQueue_ : oddQueue_) : waitingPersons_;
  auto it = std::find(list.begin(), list.end(), p);
  if (it != list.end()) return int(it - list.begin());
  return isDoubleQueue_ ? kVisibleDouble - 1 : capacity - 1;
}

// Slots run along x up to the corner, then along z. In the single queue slot 17 stands at x = -8 +
// 17 * 1.1 = 10.7; slot 18 at x = -8 + 18 * 1.1 - 0.3 = 11.5 and z = 10.1 + 1.1 = 11.2, right
// behind the corner.
engine::Vector3 WaitCarPensonGenerate::GetPersonStandPos(int q, bool even) const {
  if (!isDoubleQueue_) {
    if (q < kBeforeTurnCount) return EndPos() + kRight * (float(q) * kSpacing);
    return EndPos() + kRight * (float(kBeforeTurnCount) * kSpacing) - kTurnOffset +
           kForward * (float(q - (kBeforeTurnCount - 1)) * kSpacing);
  }
  const engine::Vector3 head = even ? kEvenHead : kOddHead;
  const engine::Vector3 dir = even ? kRight : kLeft;
  const engine::Vector3 offset = even ? kEvenTurnOffset : kOddTurnOffset;
  if (q < kBeforeTurnDouble) return head + dir * (float(q) * kSpacing);
  return head + dir * (float(kBeforeTurnDouble) * kSpacing) - offset +
         kForward * (float(q - (kBeforeTurnDouble - 1)) * kSpacing);
}

// Slots before the corner get it as a point on the way; slots in the column behind it get a zero
// vector.
engine::Vector3 WaitCarPensonGenerate::GetTurningPos(int q, bool even) const {
  if (!isDoubleQueue_) return q < kBeforeTurnCount ? TurningPos() : engine::Vector3{};
  if (q > kBeforeTurnDouble - 1) return {};
  return even ? kEvenCorner : kOddCorner;
}

// The reverse of GetTurningPos: q is here the slot the walk starts from and the goal is slot 0, so
// the corner counts when q lies behind it. With two queues q is 13, past the 6 slots before the
// corner.
engine::Vector3 WaitCarPensonGenerate::GetTurningPosWithVIP(int q, bool even) const {
  if (!isDoubleQueue_) return q > kBeforeTurnCount - 1 ? TurningPos() : engine::Vector3{};
  if (q < kBeforeTurnDouble) return {};
  return even ? kEvenCorner : kOddCorner;
}

engine::Transform* WaitCarPensonGenerate::PathPoint(bool even) const {
  if (!isDoubleQueue_) return pathPoint.Get();
  return even ? pathPoint_Even.Get() : pathPoint_Odd.Get();
}

void WaitCarPensonGenerate::UpdateShowCount() {
  const int32_t n = int32_t(pendingColors_.size() + waitingPersons_.size());
  engine::Text* text = ProcessControl::I().UseNewSkin() ? txt_personCount_newStyle.Get() : txt_personCount.Get();
  if (text) text->SetText(std::to_string(n));
  if (ILevelHud* hud = LevelScreens::Hud()) hud->UpdateCollectionProgress(n, totalPersons_);
  GameFrame::MsgDispatcher::SendMessage("RefreshPersonCount");
}

// Passengers count as done once they are neither pending nor waiting, even if still walking to a
// car. With 40 in total, 10 pending and 14 waiting this gives 16 * 100 / 40 = 40; the division
// rounds down.
int32_t WaitCarPensonGenerate::GetCurProgress() const {
  if (totalPersons_ == 0) return 0;
  return (totalPersons_ - int32_t(pendingColors_.size()) - int32_t(waitingPersons_.size())) * 100 / totalPersons_;
}

// Dispose sets the mark to -1, which no count can equal, so the reason is a lack of parking spaces
// unless a mark was set and the count has not changed since.
std::string WaitCarPensonGenerate::GetGameFailReason() const {
  return int32_t(pendingColors_.size() + waitingPersons_.size()) == failMarkCount_ ? "点击错误" : "车位不足";
}
