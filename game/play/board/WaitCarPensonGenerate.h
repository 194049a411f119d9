#pragma once
// The passengers of a level: the colour sequence from the cars' seats, the
// one or two queues they stand in, who boards which parked car, the VIP
// transfer, the sort prop and the loss watch.
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "framework/ServiceRegistration.h"
#include "framework/resources/NormalPool.h"
#include "game/play/board/BoardServices.h"

namespace engine {
class GameObject;
class ObjectTemplate;
class Text;
class Transform;
}  // namespace engine
class ParkingMono;
class PlayerControl;
class WaitCarPerson;

class WaitCarPensonGenerate : public engine::Behaviour, public IPassengerQueue {
 public:
  static constexpr int kBeforeTurnCount = 18;
  static constexpr int kBeforeTurnDouble = 6;
  static constexpr int kVisibleDouble = 14;
  static constexpr float kSpacing = 1.1f;
  static constexpr float kSpawnInterval = 0.06f;
  static constexpr float kNewSkinStartDelay = 1.3f;
  static constexpr float kLossDelay = 0.1f;
  static constexpr int kPoolCapacity = 30;
  static constexpr const char* kPoolName = "waitCarPersonPool";

  static WaitCarPensonGenerate* Instance() { return instance_; }
  // Each read gives the next passenger id, from 1.
  static int64_t ID() { return ++idCounter_; }
  static engine::Vector3 EndPos() { return {-8, 0.2f, 10.1f}; }
  static engine::Vector3 TurningPos() { return {11.5f, 0.2f, 10.1f}; }
  static const std::vector<float>& DefaultFractions();

  // Scene anchors: where passengers appear and where their walk to a car
  // starts, for the single queue and for the even and odd queues.
  engine::Ref<engine::Transform> spawnPoint, pathPoint;
  engine::Ref<engine::Transform> spwanPoint_Odd, spwanPoint_Even, pathPoint_Odd, pathPoint_Even;
  // Count displays of the new and old skin; may be absent.
  engine::Ref<engine::Text> txt_personCount, txt_personCount_newStyle;
  engine::Ref<engine::GameObject> objNewStyle, objOldStyle;
  int32_t capacity = 0;
  float personMoveSpeed = 0;
  float personMoveToCarSpeed = 0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void GenerateWaitPerson(const std::vector<PlayerControl*>& cars);
  void Dispose();

  // Boarding (WaitCarPensonBoarding.cpp).
  bool CheckIsFirstPerson(const WaitCarPerson& person) const;
  // The head passenger found no car: its queue stops looking, and with no
  // queue left that can look, boarding stops.
  void HeadFoundNoCar(const WaitCarPerson& person);
  void StartCheck(bool afterArrival) override;
  void StopCheck();
  void StopLastPersonCheck() { lossWatchActive_ = false; }
  void AddCurrentLeaveCount(WaitCarPerson* person);
  bool CheckGoToVipParking(const WaitCarPerson& person) const;
  void GoToVipParking(ParkingMono* vipSpot);
  void RecycleLeavePerson(WaitCarPerson* person) override;
  void RecyclePenson(WaitCarPerson* person);

  // Hats of the pass event.
  void ResetFuelPosition();
  void GenerateFuelPosition();
  void ClearFuelPosition();
  void RecycleFuels(engine::GameObject* hat);
  void RecycleAllFuels();
  const std::vector<int32_t>& fuelPositions() const { return fuelPositions_; }
  int32_t HatCount() const { return fuelCursor_; }

  // The sort prop (WaitCarPensonSort.cpp).
  bool CheckUseSortPersonColorProp() const { return !isSorting_; }
  void SortPersonColorProp(engine::Transform* effectParent);
  void ResetSortState();
  bool isSorting() const { return isSorting_; }
  int32_t ChangeCount() const { return changeCount_; }

  void UpdateShowCount();
  int32_t GetCurProgress() const;
  std::string GetGameFailReason() const;

  engine::Vector3 GetPersonStandPos(int q, bool even = false) const;
  engine::Vector3 GetTurningPos(int q, bool even = false) const;
  engine::Vector3 GetTurningPosWithVIP(int q, bool even = false) const;
  engine::Transform* PathPoint(bool even) const;

  // Segments of the total by `fractions` (one more than given), whole cars in
  // order, each segment reordered by the head-tail shuffle.
  static std::vector<int32_t> BuildColorSequence(const std::vector<PlayerControl*>& cars, int32_t total,
                                                 const std::vector<float>& fractions);

  const std::vector<WaitCarPerson*>& WaitingPersons() const { return waitingPersons_; }
  const std::vector<WaitCarPerson*>& LeftPersons() const { return leftPersons_; }
  const std::vector<WaitCarPerson*>& oddQueue() const { return oddQueue_; }
  const std::vector<WaitCarPerson*>& evenQueue() const { return evenQueue_; }
  const std::vector<WaitCarPerson*>& vipBound() const { return vipBound_; }
  const std::vector<int32_t>& allColors() const { return allColors_; }
  const std::vector<int32_t>& pendingColors() const { return pendingColors_; }
  int32_t totalPersons() const { return totalPersons_; }
  bool GeneratePersonFinish() const { return generatePersonFinish_; }
  void GeneratePersonFinish(bool v) { generatePersonFinish_ = v; }
  bool generated() const { return generated_; }
  bool isDoubleQueue() const { return isDoubleQueue_; }
  bool vipBusy() const { return vipBusy_; }
  bool checkEnabled() const { return checkEnabled_; }
  bool lossWatchActive() const { return lossWatchActive_; }
  int32_t leaveCount() const { return leaveCount_; }
  int32_t aheadLeaveCount() const { return aheadLeaveCount_; }

 private:
  // An idle passenger of the pool, or a new one registered with it.
  void SpawnInto(int32_t colour, bool even, int32_t place, bool forVip = false);
  engine::GameObject* CreatePerson();
  void OnSpawned(WaitCarPerson* p, int32_t colour, bool even, bool forVip);
  void UpdateStandPos();
  int QueueIndex(const WaitCarPerson* p) const;
  std::vector<WaitCarPerson*>& QueueOf(bool even) { return even ? evenQueue_ : oddQueue_; }
  void SpawnSingle();
  void SpawnDouble(bool initial);
  bool SpawnSide(bool even, bool initial);
  // Unspawned places in the order the queues will take them, VIP places left out.
  std::vector<int32_t> UnspawnedPlaces() const;
  engine::Routine LossWatch();
  engine::Routine VipTransfer(ParkingMono* vipSpot);
  engine::Routine Flicker();
  void GiveHat(WaitCarPerson* p);
  void PutOnHat(const std::shared_ptr<const engine::ObjectTemplate>& hatTemplate, WaitCarPerson* p);
  void Recycle(WaitCarPerson* person);

  static inline WaitCarPensonGenerate* instance_ = nullptr;
  static inline int64_t idCounter_ = 0;
  std::vector<WaitCarPerson*> waitingPersons_, leftPersons_, oddQueue_, evenQueue_, vipBound_;
  std::vector<int32_t> allColors_, pendingColors_;
  std::set<int32_t> vipTaken_;
  int32_t totalPersons_ = 0;
  int32_t spawnCounter_ = 0;
  int32_t oddNextIndex_ = 1, evenNextIndex_ = 0;
  int32_t leaveCount_ = 0;
  int32_t aheadLeaveCount_ = 0;
  int32_t failMarkCount_ = -1;
  bool isDoubleQueue_ = false;
  bool generated_ = false;
  bool initialFill_ = true;
  bool generatePersonFinish_ = false;
  bool checkEnabled_ = false;
  bool oddQueueCanCheck_ = false, evenQueueCanCheck_ = false;
  bool lossWatchActive_ = false;
  bool vipBusy_ = false;
  bool isSorting_ = false;
  int32_t changeCount_ = 0;
  float spawnTimer_ = 0, elapsed_ = 0;
  engine::Vector3 countDisplayOrigin_, countDisplayHidden_;
  std::vector<int32_t> fuelPositions_;
  int32_t fuelCursor_ = 0;
  std::deque<engine::Ref<engine::GameObject>> freeFuels_, usedFuels_;
  GameFrame::NormalPool personPool_;
  std::string personTemplate_;
  // The passenger art once loaded; passengers built in code until then.
  std::shared_ptr<const engine::ObjectTemplate> personArt_;
  engine::RoutineHandle lossWatch_, vipTransfer_, flicker_;
  GameFrame::ServiceRegistration reg_;
  // The analytics read the progress and the loss reason through it.
  GameFrame::ServiceRegistration reportReg_;
};
