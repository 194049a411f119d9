#pragma once
// The passengers of a level: the colour sequence from the cars' seats, the
// queue they stand in, who boards which parked car, and the loss watch.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "framework/ServiceRegistration.h"
#include "game/play/board/BoardServices.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class PlayerControl;
class WaitCarPerson;

class WaitCarPensonGenerate : public engine::Behaviour, public IPassengerQueue {
 public:
  static constexpr int kBeforeTurnCount = 18;
  static constexpr float kSpacing = 1.1f;
  static constexpr float kSpawnInterval = 0.06f;
  static constexpr float kNewSkinStartDelay = 1.3f;
  static constexpr float kLossDelay = 0.1f;

  static WaitCarPensonGenerate* Instance() { return instance_; }
  // Each read gives the next passenger id, from 1.
  static int64_t ID() { return ++idCounter_; }

  // Scene anchors: where passengers appear and where their walk to a car starts.
  engine::Ref<engine::Transform> spawnPoint;
  engine::Ref<engine::Transform> pathPoint;
  int32_t capacity = 0;
  float personMoveSpeed = 0;
  float personMoveToCarSpeed = 0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void GenerateWaitPerson(const std::vector<PlayerControl*>& cars);
  void Dispose();

  bool CheckIsFirstPerson(const WaitCarPerson& person) const;
  void StartCheck(bool afterArrival) override;
  void StopCheck();
  void StopLastPersonCheck() { lossWatchActive_ = false; }
  void AddCurrentLeaveCount(WaitCarPerson* person);
  bool CheckGoToVipParking(const WaitCarPerson&) const { return false; }
  void RecycleLeavePerson(WaitCarPerson* person) override;
  void RecyclePenson(WaitCarPerson* person);

  void UpdateShowCount();
  int32_t GetCurProgress() const;
  std::string GetGameFailReason() const;

  engine::Vector3 GetPersonStandPos(int q) const;
  engine::Vector3 GetTurningPos(int q) const;
  static engine::Vector3 EndPos() { return {-8, 0.2f, 10.1f}; }
  static engine::Vector3 TurningPos() { return {11.5f, 0.2f, 10.1f}; }

  // Segments of the total by `fractions` (one more than given), whole cars in
  // order, each segment reordered by the head-tail shuffle.
  static std::vector<int32_t> BuildColorSequence(const std::vector<PlayerControl*>& cars, int32_t total,
                                                 const std::vector<float>& fractions);

  const std::vector<WaitCarPerson*>& WaitingPersons() const { return waitingPersons_; }
  const std::vector<WaitCarPerson*>& LeftPersons() const { return leftPersons_; }
  const std::vector<int32_t>& allColors() const { return allColors_; }
  const std::vector<int32_t>& pendingColors() const { return pendingColors_; }
  int32_t totalPersons() const { return totalPersons_; }
  bool GeneratePersonFinish() const { return generatePersonFinish_; }
  bool generated() const { return generated_; }
  int32_t leaveCount() const { return leaveCount_; }

 private:
  void Spawn(int32_t colour);
  void UpdateStandPos();
  int QueueIndex(const WaitCarPerson* p) const;
  engine::Routine LossWatch();
  WaitCarPerson* TakeFromPool();
  void Recycle(WaitCarPerson* person);

  static inline WaitCarPensonGenerate* instance_ = nullptr;
  static inline int64_t idCounter_ = 0;
  std::vector<WaitCarPerson*> waitingPersons_, leftPersons_, pool_;
  std::vector<int32_t> allColors_, pendingColors_;
  int32_t totalPersons_ = 0;
  int32_t spawnCounter_ = 0;
  int32_t leaveCount_ = 0;
  int32_t failMarkCount_ = -1;
  bool generated_ = false;
  bool initialFill_ = true;
  bool generatePersonFinish_ = false;
  bool checkEnabled_ = false;
  bool lossWatchActive_ = false;
  float spawnTimer_ = 0, elapsed_ = 0;
  engine::RoutineHandle lossWatch_;
  GameFrame::ServiceRegistration reg_;
  // The analytics read the progress and the loss reason through it.
  GameFrame::ServiceRegistration reportReg_;
};
