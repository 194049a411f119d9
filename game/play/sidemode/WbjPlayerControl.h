#pragma once
// A car of the side mode: touched and flicked along its axis it drives
// straight until it meets something; a moving car makes it wait, a standing
// car or a wall bumps it, a pedestrian fails the level. At the road edge it
// waits for a gap, then the path follower takes it along the road to the exit.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/Tween.h"
#include "game/play/board/PlayerControl.h"

namespace engine {
class AIPath;
class BoxCollider;
class Material;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace engine
struct WbjSceneModelConfig;
class NPCControl;
class Wbj_AIDestinationSetter;

class WbjPlayerControl : public engine::Behaviour {
 public:
  static constexpr float kSideOffset = 0.5f;
  static constexpr float kProbeLength = 100;
  static constexpr float kWaitSeconds = 0.5f;   // behind a moving car
  static constexpr float kMergeStep = 0.1f;     // between road-merge checks
  static constexpr int kMergeAttempts = 9;
  static constexpr float kRecoil = 0.03f;
  static constexpr int kBumpSound = 1001, kRoadSound = 1002, kAngrySound = 1011;
  static constexpr int kHaptic = 5, kMergeHaptic = 4;
  static constexpr int32_t kConstraints = 84;   // position y and rotations x and z frozen

  // The swipe threshold in screen pixels, shared by every car.
  static inline float sensitive = 2.5f;

  int32_t carColor = 1;
  // The body model child (set in the template, or by path from it).
  engine::Ref<engine::Transform> carModel;
  engine::ObjectPath carModelPath;
  // Set by the builder before OnCreate: the axis runs along world x; the car faces the negative direction.
  bool Horizontal = false;
  bool MoveReverse = false;
  float moveSpeed = 10;  // units per second
  std::shared_ptr<const WbjSceneModelConfig> modelConfig;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  float CarHalfLenth();
  float CarHalfWidth();
  engine::BoxCollider* boxCollider();

  // Prepares a car taken from the pool for the model row.
  void OnCreate(std::shared_ptr<const WbjSceneModelConfig> row);
  static int32_t ColorOfModel(int32_t modelId);

  void On_SwipeStart() { swipeArmed_ = true; }
  void On_SwipeEnd() {}
  // The drag since the touch began, in screen pixels: decides the direction.
  void On_Swipe(float dx, float dy);
  // One frame of straight driving.
  void OnUpdate();
  HitResult HitCheck();
  // The road-merge check; the road edge calls it with 1.
  void OnLeftCenterArea(int attempt);
  // Hands the car to the path follower.
  void StartFindRoad();
  void OnEnterRoadWithAstar();
  void OnUnRegister();
  void PlayBeHitTweenWorldHorizontal_new(bool positive);
  void PlayBeHitTweenWorldVertical_new(bool positive);

  // Way-out probes for the guide: the car could leave now, forward or backward.
  bool CheckWhetherMoveToRoad(engine::Vector3& position, engine::Vector3& direction);
  // The car would be free once `blocker` had driven as far as it can.
  bool CheckWhetherMoveToRoadWhenMoveOtherCar(WbjPlayerControl*& blocker, engine::Vector3& position,
                                              engine::Vector3& direction);

  bool IsSwipe() const { return moving_; }
  void SetIsSwipe(bool moving) { moving_ = moving; }
  bool IsArmed() const { return swipeArmed_; }
  int moveDirection() const { return moveDirection_; }
  bool roadWarned() const { return roadWarned_; }
  int pauseTimerId() const { return pauseTimerId_; }
  engine::AIPath* AIMove() const { return pathFollower_.Get(); }
  engine::MeshRenderer* bodyRenderer() const { return bodyRenderer_.Get(); }
  // Forward when driving forward, backward otherwise.
  engine::Vector3 TravelDirection() const;

 private:
  struct Ray2 {
    engine::Vector3 a, b;
  };
  Ray2 SidePoints() const;
  int32_t Mask(bool cars, bool walls, bool npcs) const;
  void ResetRotation();
  void OnTargetReached();
  void ShowAnger();
  void PauseMove(float seconds, bool resume, int callbackAttempt);
  void BumpTargets();
  void PlayRecoil();
  void Shake(bool pitch, float s);
  void FlyAwayFrom(NPCControl* npc, engine::Vector3 npcPos);
  void SetTrigger(bool on);
  void ApplyMaterial(const std::shared_ptr<engine::Material>& m);
  // Probes.
  bool WayClear(const Ray2& sides, engine::Vector3 direction, int32_t mask);
  engine::Vector3 Push(WbjPlayerControl& car, bool forward);
  bool TryMovingBlockers(bool pushForward, int hits, WbjPlayerControl*& blocker, engine::Vector3& position,
                         engine::Vector3& direction);

  bool moving_ = false;
  bool swipeArmed_ = false;
  int moveDirection_ = 0;
  bool roadWarned_ = false;
  int pauseTimerId_ = 0;
  float halfLength_ = -1, halfWidth_ = -1;
  engine::Ref<engine::MeshRenderer> bodyRenderer_;
  engine::Ref<engine::BoxCollider> boxCollider_;
  engine::Ref<engine::Rigidbody> rigidBody_;
  engine::Ref<engine::AIPath> pathFollower_;
  uint64_t targetReachedToken_ = 0;
  engine::SequencePtr shakeSequence_;
  engine::SequencePtr recoil_;
  engine::TweenPtr flight_, spin_;
  std::array<engine::RaycastHit, 1> snapHits_{};
  std::array<engine::RaycastHit, 2> hitHits_{};
  std::array<engine::RaycastHit, 1> bumpHits_{};
  std::array<engine::RaycastHit, 10> clearHits_{};
  std::array<engine::RaycastHit, 10> blockerHits_{};
  // Positions of cars moved by the blocker probe, by blocker slot.
  std::array<std::optional<engine::Vector3>, 10> savedPositions_{};
  std::array<engine::Ref<WbjPlayerControl>, 10> savedCars_{};
};

void RegisterSideModeCarTypes();
