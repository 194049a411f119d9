/*
 * Keeps the state of one car across its drive, its looks and its boarding, which run on different
 * clocks. LoadBodyModel asks for a body that arrives later; SetCarModel then turns its chairs into
 * seats, so until that moment there is no seat to hand out. Boarding looks up a seat with GetSeat,
 * promises it with ReduceSeatCount and counts the passenger in with SeatInCar, and the first two
 * must run in that order. Promised and occupied seats are counted apart, so a car can have no free
 * seat and still be waiting for walkers.
 */
#pragma once
// A car of the puzzle board: the tap, the way-out test, driving out or
// bumping back, the route to its spot, parking, its seats, and leaving.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "engine/path/AIPath.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/play/board/BoardHelpers.h"

namespace engine {
class BoxCollider;
class GameObject;
class Text;
class Material;
class MeshRenderer;
class ObjectTemplate;
class SpriteRenderer;
class Transform;
}  // namespace engine
struct SceneModelConfig;
class ConveyorBeltMono;
class ParkingMono;
class WaitCarPerson;

enum class HitCondition : int32_t { None = 0, MovePlayer = 1, MovePlayer_Atar = 2, StopPlayer = 3, Wall = 4, NPC = 5 };

// The default value means nothing was met: the condition is None and the target is null, so test
// hitCondition before following hitTarget.
struct HitResult {
  HitCondition hitCondition = HitCondition::None;
  engine::Vector3 hitGOPos;
  engine::Transform* hitTarget = nullptr;
};

enum class CarReverse : int32_t { False = 0, True = 1 };

class PlayerControl : public engine::Behaviour {
 public:
  static constexpr float kSideOffset = 0.7f;
  static constexpr float kWayOutLength = 100;
  static constexpr int kMaxLeaveWaits = 11;
  // ScaleTween treats this as the resting size: it dips to 1.12 and springs back to 1.2, so the
  // car ends at this scale whatever it was before.
  static constexpr float kParkedScale = 1.2f;

  // Set by the board builder.
  int32_t carId = 0;
  int32_t carColorId = 1;
  bool showColor = true;
  // Seats not yet promised to anyone. It drops as soon as a passenger is assigned, before that
  // passenger has sat down, and also fixes which chair GetSeat returns next.
  int32_t curFreeSeatCount = 0;
  bool Horizontal = false;
  CarReverse MoveReverse = CarReverse::False;
  int32_t layer = 0;
  // Above zero the car is frozen: the ice shell is shown with this number on it and the arrow is
  // hidden. Zero or less counts as thawed. Change it through ReduceFreezeUnlockCount, or call
  // UpdateFreezeUnlockCount afterwards, so that the looks follow.
  int32_t freezeUnlockCount = 0;
  engine::Vector3 originPosZ;
  std::shared_ptr<const SceneModelConfig> modelConfig;

  bool gotoParking = true;
  // While this is false, a body model that replaces the old one is switched to its open look with
  // the chairs visible.
  bool StayInParkingArea = true;
  float moveSpeed = 0;
  float conveyorSpeed = 0;
  float leaveWaitInterval = 0;
  CarLayerRaycast carLayerRaycast;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  float CarHalfLenth();
  float CarHalfWidth();

  void On_SwipeStart() { tapStarted_ = true; }
  void On_SwipeEnd() {}
  void On_Swipe();
  void On_Running();
  bool CheckWhetherMoveToRoad(engine::Vector3& position, engine::Vector3& direction);
  void OnUpdate();
  void StartFindRoadToParking();
  void StartFindRoadToTarget();
  void StartFindRoadToTargetInRunningMode();
  void EnterVipParking(ParkingMono& spot);
  void LeaveParking();
  void MoveInConveyor() { movingInConveyor_ = true; }
  void PauseInConveyor() { movingInConveyor_ = false; }
  void ReduceConveyorCarCount();
  void OnUnRegister();
  HitResult HitCheck();

  // Set-up for a new board; the model row is kept when none is given. The
  // skin's model and colour follow on later frames.
  void OnCreate(int32_t id, std::shared_ptr<const SceneModelConfig> model, bool show, ConveyorBeltMono* belt);
  // "Car" + the skin number with two digits + the size's suffix; empty for a size outside 1 to 5.
  static std::string CarModelName(int32_t skinId, int32_t carSize);
  // The ice depends on the size alone, not on the skin: size 3 gives "Ice_L". A size outside 1 to
  // 5 gives an empty name.
  static std::string IceModelName(int32_t carSize);
  void LoadBodyModel(int32_t skinId);
  // The body model is in place under the car: its "Chairs" children become
  // the seats; passengers seated in the old model move to the same seats.
  void SetCarModel(engine::Transform* model);
  void OnSetRotation();

  // Looks.
  void SetCarMaterial();
  void ShowCarColor();
  void SetArrow();
  void SetCarMaterial_RefreshCar(int32_t changeCount);
  void ChangeScale_RefreshCar();
  // Lowers the count by n and refreshes the shell, arrow and number. Passing the current count
  // thaws the car in one go.
  void ReduceFreezeUnlockCount(int32_t n);
  void UpdateFreezeUnlockCount();
  bool modelReady() const { return modelReady_; }
  engine::GameObject* iceShell() const { return iceShell_.Get(); }
  engine::Transform* arrow() const { return arrow_.Get(); }
  const std::array<engine::Ref<engine::MeshRenderer>, 2>& bodyRenderers() const { return bodyRenderers_; }
  std::shared_ptr<engine::Material> carMaterial() const { return carMaterial_; }
  const std::string& iceModelName() const { return iceModelName_; }

  // Seats.
  void ReduceSeatCount(WaitCarPerson* person);
  // The next seat to promise; null while the model has too few chairs.
  engine::Transform* GetSeat();
  // Counts a passenger who has really sat down. It leaves curFreeSeatCount alone, because that
  // seat was already taken off when it was promised.
  void SeatInCar() { ++seatedCount_; }
  bool CheckHasFreeSeat() const { return curFreeSeatCount > 0; }
  bool CheckAllPersonInCar() const;
  void ShowSeats(bool show);
  void ScaleTween();

  bool IsMovingInConveyor() const { return movingInConveyor_; }
  bool IsSwipe() const { return drivingOut_; }
  bool IsReverse() const { return MoveReverse == CarReverse::True; }
  engine::AIPath* AIMove() const { return pathFollower_.Get(); }
  Zelk_AIDestinationSetter* AIDestinationSetter() const { return destinationSetter_.Get(); }
  int32_t ArriveParkingOrder() const { return arriveOrder_; }
  engine::BoxCollider* boxCollider();
  ParkingMono* parkingMono() const { return parkingMono_; }
  ConveyorBeltMono* conveyor() const { return conveyor_; }
  int32_t seatedCount() const { return seatedCount_; }
  int32_t seatCount() const;
  int32_t carSize() const;
  int leaveWaitCount() const { return leaveWaitCount_; }
  const std::vector<WaitCarPerson*>& passengers() const { return passengers_; }
  const std::vector<engine::Transform*>& seats() const { return seats_; }
  engine::Transform* carModel() const { return carModel_.Get(); }

  // Shakes as another car's blocked bump hits this one.
  void PlayBeHitTweenWorldHorizontal(bool p);
  void PlayBeHitTweenWorldVertical_new(bool p);

 private:
  void OnArrive();
  engine::Routine SettleInSpot();
  engine::Routine LeaveRoutine();
  void BumpBlockers();
  void PlayBlockedBump();
  void StopDriving();
  void StartDriveSound();
  void StopDriveSound();
  void SetColliderTrigger(bool on);
  void Rock(bool aboutX, float s);
  void KillTweens();
  engine::Routine CreateRoutine();
  void FinishCreate();
  engine::Routine RefreshColourRoutine(int32_t changeCount);
  void OnBodyModelArrived(std::shared_ptr<const engine::ObjectTemplate> model);
  void OnIceArrived(std::shared_ptr<const engine::ObjectTemplate> ice);
  void OnChangeCarSkin(const GameFrame::MsgArgs* args);
  void ApplyMaterial(const std::shared_ptr<engine::Material>& m);
  void Listen(bool on);

  engine::Ref<engine::AIPath> pathFollower_;
  engine::Ref<Zelk_AIDestinationSetter> destinationSetter_;
  engine::Ref<engine::BoxCollider> boxCollider_;
  engine::Ref<engine::Transform> carModel_;
  engine::Ref<engine::Transform> chairsNode_;
  // Chairs of the current model in child order, not owned here. The pointers belong to the model
  // and are replaced as a whole when SetCarModel takes a new one, so do not keep them across a
  // skin change.
  std::vector<engine::Transform*> seats_;
  // Filled from the front, so slot 1 is set only when the model has two body renderers. Slot 1 is
  // the part that ShowSeats hides to reveal the chairs, and SetArrow prefers it for the height.
  std::array<engine::Ref<engine::MeshRenderer>, 2> bodyRenderers_{};
  engine::Ref<engine::Transform> arrow_;
  engine::Ref<engine::SpriteRenderer> arrowSprite_;
  engine::Ref<engine::GameObject> iceShell_;
  engine::Ref<engine::Text> freezeCountText_;
  // The car's true colour, kept even while the body shows grey or a random colour, so that
  // ShowCarColor can bring it back.
  std::shared_ptr<engine::Material> carMaterial_;
  std::string iceModelName_;
  bool listeningSkin_ = false;
  // Number of the latest body request. A model whose request number differs from it is dropped on
  // arrival.
  uint64_t modelRequest_ = 0;
  ParkingMono* parkingMono_ = nullptr;
  ConveyorBeltMono* conveyor_ = nullptr;
  // Filled when a seat is promised, so it also holds passengers who are still walking.
  std::vector<WaitCarPerson*> passengers_;
  bool movingInConveyor_ = false;
  bool drivingOut_ = false;
  bool tapStarted_ = false;
  bool driveEffectOn_ = false;
  bool modelReady_ = false;
  int driveSoundId_ = 0;
  int32_t arriveOrder_ = 0;
  int leaveWaitCount_ = 0;
  int32_t seatedCount_ = 0;
  float halfLength_ = -1, halfWidth_ = -1;
  // ScaleTween and ChangeScale_RefreshCar share scaleTween_, and each kills the running one first,
  // so two pulses never pull at the scale together.
  std::shared_ptr<engine::Tween> recoilTween_, returnTween_, rockTween_, scaleTween_;
  engine::RoutineHandle leaveRoutine_, settleRoutine_, createRoutine_, refreshRoutine_;
  std::array<engine::RaycastHit, 2> hitBuffer_{};
  std::array<engine::RaycastHit, 1> blockerBuffer_{};
  std::array<engine::RaycastHit, 10> wayOutBuffer_{};
};
