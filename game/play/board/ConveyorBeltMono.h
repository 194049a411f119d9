#pragma once
// Board pieces that feed cars: a conveyor circling its cars from its start
// point to its end point, and a car port pushing out its hidden cars.
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/Tween.h"
#include "framework/boot/MsgDispatcher.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine
class PlayerControl;

class ConveyorBeltMono : public engine::Behaviour {
 public:
  float beltSpeed = 0;
  float releaseInterval = 0;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Init(int32_t count);
  void EnterConveyorWaitQueue(PlayerControl& car);
  void StartMoving() { paused_ = false; }
  void PauseMoving() { paused_ = true; }
  bool IsPause() const { return paused_; }
  void ReduceConveyorCarCount();
  engine::Vector3 CarStartPos() const;
  engine::Vector3 CarTargetPos() const;
  int32_t carCount() const { return carCount_; }
  size_t QueueSize() const { return waitQueue_.size(); }
  PlayerControl* releasedCar() const { return releasedCar_; }
  const std::vector<engine::Transform*>& beltParts() const { return beltParts_; }

 private:
  void OnUpdateConveyor(const GameFrame::MsgArgs* args);
  void RefreshText();
  std::deque<PlayerControl*> waitQueue_;
  std::vector<engine::Transform*> beltParts_;
  engine::Ref<engine::Transform> beltStart_, beltEnd_;
  engine::Ref<engine::Text> countText_;
  engine::Vector3 partStart_, partEnd_;
  int32_t carCount_ = 0;
  bool paused_ = false;
  float releaseTimer_ = 0;
  PlayerControl* releasedCar_ = nullptr;
};

class CarPortMono : public engine::Behaviour {
 public:
  int32_t id = 0;
  int32_t layer = 0;
  bool Horizontal = false;
  bool IsReverse = false;

  void Start() override;
  void OnDestroy() override;

  void Init(std::vector<PlayerControl*> cars);
  // After 2 s of real time: the release check and the count.
  void CheckCarPortHasCar();
  void OnSetRotation();
  // The release check the message runs.
  void ReleaseCheck();
  bool Releasing() const { return releasing_; }
  const std::vector<PlayerControl*>& cars() const { return cars_; }
  // The colour id the port hints at: its next car's, -1 when empty.
  int32_t HintColorId() const;

 private:
  void OnCheckMessage(const GameFrame::MsgArgs*) { ReleaseCheck(); }
  bool MouthBlocked();
  void RefreshCount();
  void RefreshHint();
  std::vector<PlayerControl*> cars_;
  engine::Vector3 rayOriginA_, rayOriginB_, rayDirection_, releaseDirection_;
  float rayLength_ = 0;
  int32_t rayMask_ = 0;
  PlayerControl* releasedCar_ = nullptr;
  engine::Ref<engine::Transform> canvasNode_;
  std::shared_ptr<engine::Tween> pushTween_;
  bool releasing_ = false;
  bool listening_ = false;
  std::array<engine::RaycastHit, 2> hits_{};
};
