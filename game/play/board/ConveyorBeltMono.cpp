/*
 * Feeds cars onto the board in two ways. The conveyor queues hidden cars and, from Update,
 * releases the front one whenever its timer has reached the interval, while its belt parts loop
 * between two points. The car port holds its cars in a list and pushes the front one out when a
 * message or a delayed routine runs ReleaseCheck and two rays find the mouth clear. Both listen on
 * the message dispatcher and must stop listening in OnDestroy, and both show their count on a
 * world canvas. Cars are held as plain pointers throughout, so neither piece owns them.
 */
#include "game/play/board/ConveyorBeltMono.h"

#include <any>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "game/play/board/BoardServices.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/level/LevelControl.h"

namespace {

// Forces the height to 0.1 so both ends of the belt loop lie level; a missing point gives (0, 0.1,
// 0).
engine::Vector3 Flat(engine::Transform* t) {
  engine::Vector3 p = t ? t->LocalPosition() : engine::Vector3();
  return {p.x, 0.1f, p.z};
}

// The count a board piece shows stands on a world canvas seen through the level camera,
// as the spots' canvases do; the piece's template cannot name a camera of the game scene.
void SeenByLevelCamera(engine::Transform* canvasNode) {
  auto* canvas = canvasNode ? canvasNode->GetComponent<engine::Canvas>() : nullptr;
  if (canvas) canvas->SetWorldCamera(BoardServices::Owner().mainCamera());
}

}  // namespace

void ConveyorBeltMono::Awake() {
  // Without a LevelControl the two speeds keep whatever values they already hold.
  if (LevelControl* lc = LevelControl::I()) {
    beltSpeed = lc->conveyorBeltMoveSpeed;
    releaseInterval = lc->conveyorBeltGenerateSpeed;
  }
  beltStart_ = transform()->Find("PointA");
  beltEnd_ = transform()->Find("PointB");
  if (engine::Transform* t = transform()->Find("Conveyor_Num/conveyCount")) countText_ = t->GetComponent<engine::Text>();
  partStart_ = Flat(beltStart_.Get());
  partEnd_ = Flat(beltEnd_.Get());
  beltParts_.clear();
  // Looks for part02 to part09 and skips a name that is not there, so beltParts_ holds no null and
  // Update needs no check.
  for (int n = 2; n <= 9; ++n)
    if (engine::Transform* part = transform()->Find("part0" + std::to_string(n))) beltParts_.push_back(part);
  GameFrame::MsgDispatcher::AddEventListener("UpdateConveyor", this, &ConveyorBeltMono::OnUpdateConveyor);
}

void ConveyorBeltMono::OnDestroy() {
  GameFrame::MsgDispatcher::RemoveEventListener("UpdateConveyor", this, &ConveyorBeltMono::OnUpdateConveyor);
}

void ConveyorBeltMono::OnUpdateConveyor(const GameFrame::MsgArgs* args) {
  // The pointer form of any_cast yields null for another type, so a message without a leading bool
  // leaves paused_ as it was. StartMoving and PauseMoving write the same flag.
  if (args && !args->empty())
    if (const bool* on = std::any_cast<bool>(&args->front())) paused_ = *on;
}

// The shown count comes from the caller and is kept apart from the queue: Update pops waitQueue_
// without touching carCount_ itself.
void ConveyorBeltMono::Init(int32_t count) {
  SeenByLevelCamera(transform()->Find("Conveyor_Num"));
  waitQueue_.clear();
  carCount_ = count;
  RefreshText();
}

void ConveyorBeltMono::EnterConveyorWaitQueue(PlayerControl& car) {
  waitQueue_.push_back(&car);
  // Placed at the belt's start while waiting, so the car already stands there when Update
  // activates it.
  car.transform()->SetPosition(CarStartPos());
  car.gameObject()->SetActive(false);
}

void ConveyorBeltMono::ReduceConveyorCarCount() {
  --carCount_;
  RefreshText();
}

void ConveyorBeltMono::RefreshText() {
  if (engine::Text* t = countText_.Get()) t->SetText(std::to_string(carCount_));
}

engine::Vector3 ConveyorBeltMono::CarStartPos() const {
  return beltStart_ ? beltStart_->Position() : transform()->Position();
}

engine::Vector3 ConveyorBeltMono::CarTargetPos() const {
  return beltEnd_ ? beltEnd_->Position() : transform()->Position();
}

void ConveyorBeltMono::Update() {
  // A pause freezes the release timer as well as the belt, so waiting time does not build up
  // meanwhile.
  if (paused_ || BoardServices::Owner().IsPause()) return;
  const float dt = engine::Time::DeltaTime();
  // The timer is tested before this frame's time is added: with an interval of 2 and frames of
  // 0.5, four updates bring it to 2 and the fifth releases. It keeps growing while the queue is
  // empty, so a car joining after a long gap leaves on the next running update.
  if (releaseTimer_ >= releaseInterval && !waitQueue_.empty()) {
    releasedCar_ = waitQueue_.front();
    waitQueue_.pop_front();
    releasedCar_->MoveInConveyor();
    releasedCar_->gameObject()->SetActive(true);
    releaseTimer_ = 0;
  }
  for (engine::Transform* part : beltParts_) {
    // A part within 0.2 of the end jumps back to the start. Its step, beltSpeed * dt, must stay
    // below 0.4 to be sure of landing in that window; a speed of 3 at 0.02 s moves it 0.06.
    if (engine::Vector3::Distance(part->LocalPosition(), partEnd_) > 0.2f)
      part->Translate(part->Right() * beltSpeed * dt, true);
    else
      part->SetLocalPosition(partStart_);
  }
  releaseTimer_ += dt;
}

void CarPortMono::Start() { rayMask_ = engine::LayerMask::Bit(LayConst::playerLay()); }

void CarPortMono::OnDestroy() {
  // Both tween callbacks capture this, so the push has to end before the port goes.
  if (pushTween_) pushTween_->Kill();
  if (listening_)
    GameFrame::MsgDispatcher::RemoveEventListener("CheckCarPortHasCar", this, &CarPortMono::OnCheckMessage);
  listening_ = false;
}

void CarPortMono::Init(std::vector<PlayerControl*> cars) {
  // Init can run again on a reused port; the flag keeps the listener from being added twice.
  if (!listening_)
    GameFrame::MsgDispatcher::AddEventListener("CheckCarPortHasCar", this, &CarPortMono::OnCheckMessage);
  listening_ = true;
  rayMask_ = engine::LayerMask::Bit(LayConst::playerLay());
  // A port reused after its push was killed must release again.
  if (pushTween_) pushTween_->Kill();
  pushTween_.reset();
  // Cleared after the kill, so the port starts free whatever the old tween's callbacks did.
  releasing_ = false;
  rayDirection_ = transform()->Forward();
  // Two parallel rays start 0.75 to either side of the port's centre, 1.5 apart, so a car covering
  // only one side of the mouth is still found.
  engine::Vector3 left = -transform()->Right() * 0.75f;
  rayOriginA_ = transform()->Position() + left;
  rayOriginB_ = transform()->Position() - left;
  cars_ = std::move(cars);
  OnSetRotation();
  RefreshCount();
  RefreshHint();
  // Read after OnSetRotation, which may have turned the port.
  releaseDirection_ = transform()->Forward();
}

void CarPortMono::OnSetRotation() {
  if (!canvasNode_) canvasNode_ = transform()->Find("Canvas");
  LevelControl* lc = LevelControl::I();
  // Only levelType 0 derives the heading from the two flags: neither gives 0, IsReverse 180,
  // Horizontal 90 and both together -90. Other types keep the rotation they were placed with.
  if (lc && lc->levelType == 0) {
    transform()->SetLocalRotation(engine::Quaternion());
    float y = 0;
    if (Horizontal && IsReverse) y = -90;
    else if (Horizontal) y = 90;
    else if (IsReverse) y = 180;
    transform()->SetEulerAngles({0, y, 0});
  }
  // Set after the port has turned, because the canvas is its child and would turn with it; this
  // lays the count flat again.
  if (engine::Transform* c = canvasNode_.Get()) c->SetEulerAngles({90, 0, 0});
  SeenByLevelCamera(canvasNode_.Get());
}

// Needs a non-empty cars_, since the ray length comes from the front car.
bool CarPortMono::MouthBlocked() {
  float half = cars_.front()->CarHalfLenth();
  // This is 3.2 half lengths in all: a half length of 2 looks 6.4 ahead.
  rayLength_ = half + 2 * half * 1.1f;
  for (engine::Vector3 origin : {rayOriginA_, rayOriginB_})
    if (engine::Physics::RaycastNonAlloc(engine::Ray(origin, rayDirection_), hits_, rayLength_, rayMask_,
                                         engine::QueryTriggerInteraction::Ignore) > 0)
      return true;
  return false;
}

void CarPortMono::ReleaseCheck() {
  if (releasing_) return;
  releasing_ = true;
  GameFrame::CLog::Log(BoardLine("检测车库是否还有车,车库id:", id, ",车库车辆数:", cars_.size()));
  // The empty test must come first, as MouthBlocked reads cars_.front(). Either refusal reopens
  // the port at once, while a release keeps it shut until the push completes or is killed.
  if (cars_.empty() || MouthBlocked()) {
    releasing_ = false;
    return;
  }
  BoardServices::Feedback().Vibrate(5);
  releasedCar_ = cars_.front();
  cars_.erase(cars_.begin());
  releasedCar_->gameObject()->SetActive(true);
  engine::Transform* t = releasedCar_->transform();
  float half = releasedCar_->CarHalfLenth();
  LevelControl* lc = LevelControl::I();
  // The push covers 1.5 half lengths outside levelType 0 and 0.9 inside it, where only one axis
  // moves: a half length of 2 gives 3 or 1.8.
  if (!lc || lc->levelType != 0) {
    pushTween_ = engine::Tweens::LocalMove(t, t->LocalPosition() + releaseDirection_ * half * 1.5f, 0.15f);
  } else if (Horizontal) {
    pushTween_ = engine::Tweens::LocalMoveX(t, t->LocalPosition().x + releaseDirection_.x * half * 0.9f, 0.15f);
  } else {
    pushTween_ = engine::Tweens::LocalMoveZ(t, t->LocalPosition().z + releaseDirection_.z * half * 0.9f, 0.15f);
  }
  PlayerControl* car = releasedCar_;
  // The car's resting place is recorded only once the push has finished; a killed push leaves
  // originPosZ alone.
  pushTween_->OnComplete([this, car] {
    releasing_ = false;
    car->originPosZ = car->transform()->LocalPosition();
  });
  // A push killed by a level change must not leave the port shut for good.
  pushTween_->OnKill([this] { releasing_ = false; });
  RefreshCount();
  RefreshHint();
}

void CarPortMono::CheckCarPortHasCar() {
  // The port is passed as an argument because the lambda itself is gone after this statement; a
  // coroutine keeps its parameters across the wait but not a lambda's captures.
  StartRoutine([](CarPortMono* self) -> engine::Routine {
    co_await engine::WaitRealSeconds{2.0f};
    self->ReleaseCheck();
    // ReleaseCheck can return early without refreshing the text, so it is done again here.
    self->RefreshCount();
  }(this));
}

void CarPortMono::RefreshCount() {
  if (engine::Transform* t = transform()->Find("Canvas/txt_carCount"))
    if (auto* text = t->GetComponent<engine::Text>()) text->SetText(std::to_string(cars_.size()));
}

int32_t CarPortMono::HintColorId() const { return cars_.empty() ? -1 : cars_.front()->carColorId; }

void CarPortMono::RefreshHint() {
  LevelControl* lc = LevelControl::I();
  ICarSkins* skins = BoardServices::Skins();
  if (!lc || !lc->useTipColorCarPort || !skins) return;
  // The material may arrive after the port is gone; the Ref then gives null and the callback does
  // nothing.
  engine::Ref<CarPortMono> self(this);
  skins->GetCarPortColor(HintColorId(), [self](std::shared_ptr<engine::Material> m) {
    CarPortMono* port = self.Get();
    engine::Transform* art = port && m ? port->transform()->Find("carport") : nullptr;
    if (auto* r = art ? art->GetComponent<engine::MeshRenderer>() : nullptr) r->SetSharedMaterial(std::move(m));
  });
}
