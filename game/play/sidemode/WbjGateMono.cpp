/*
 * Reacts to cars touching three kinds of trigger along the way out. PlayerEnterRoad passes a car
 * that is still enabled to its merge check, WbjGateMono raises its arm, and GateEndPoint
 * unregisters the car from WbjSceneControl. The gate keeps its state in isOpen_ and
 * closeCountdown_: OnTriggerEnter opens it or restarts the countdown, and Update counts down and
 * starts the closing routine.
 */
#include "game/play/sidemode/WbjGateMono.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/play/board/BoardServices.h"
#include "game/play/level/LevelControl.h"
#include "game/play/sidemode/WbjPlayerControl.h"
#include "game/play/sidemode/WbjSceneControl.h"

namespace {

// The arm turns to `euler`; a turn still running gives way.
void TurnArm(engine::GameObject* arm, engine::Vector3 euler) {
  // Without an arm the gate still opens and closes in its own state; just nothing turns.
  if (!arm) return;
  engine::Tweens::Kill(arm->transform());
  engine::Tweens::LocalRotate(arm->transform(), euler, WbjGateMono::kTurnSeconds);
}

WbjPlayerControl* CarOf(engine::Collider* other) {
  engine::GameObject* go = other ? other->gameObject() : nullptr;
  if (!go || !go->CompareTag("Player")) return nullptr;
  return go->GetComponent<WbjPlayerControl>();
}

bool InSideMode() {
  LevelControl* lc = LevelControl::I();
  return lc && lc->GetCurrentGameMode() == Wbj_MineGameModel::WbjChallengeModel;
}

}  // namespace

void PlayerEnterRoad::OnTriggerEnter(engine::Collider* other) {
  if (other) Handle(other->gameObject());
}

// Cars switch their collider between solid and trigger, so contact can arrive through either
// event.
void PlayerEnterRoad::OnCollisionEnter(const engine::Collision& collision) { Handle(collision.gameObject()); }

void PlayerEnterRoad::Handle(engine::GameObject* go) {
  if (!go || !InSideMode() || !go->CompareTag("Player")) return;
  WbjPlayerControl* car = go->GetComponent<WbjPlayerControl>();
  // A car already on the road drives on.
  if (car && car->Enabled()) car->OnLeftCenterArea(1);
}

void GateEndPoint::OnTriggerEnter(engine::Collider* other) {
  WbjSceneControl* scene = WbjSceneControl::Instance();
  WbjPlayerControl* car = CarOf(other);
  if (scene && car) scene->UnRegisterPlayer(car, false, nullptr);
}

void WbjGateMono::Awake() {
  if (!TransitionGameobject)
    if (auto* arm = transitionPath.Resolve<engine::Transform>(this)) TransitionGameobject = arm->gameObject();
}

// Until this has run, a passing car gets its sound and emoji but cannot open the gate.
void WbjGateMono::Start() {
  started_ = true;
  isOpen_ = false;
}

void WbjGateMono::OnTriggerEnter(engine::Collider* other) {
  WbjSceneControl* scene = WbjSceneControl::Instance();
  if (!scene || !scene->CanInput || scene->IsPause()) return;
  WbjPlayerControl* car = CarOf(other);
  if (!car) return;
  if (started_) {
    if (isOpen_) {
      // Each car that comes while the gate is open restarts the wait: cars at 0 s and 1.5 s close
      // it at about 3.5 s, not 2 s.
      closeCountdown_ = kCloseAfter;
    } else {
      TurnArm(TransitionGameobject.Get(), {0, 0, 0});
      isOpen_ = true;
    }
  }
  StartRoutine(PassFeedback());
  GameFrame::MsgDispatcher::SendMessage("ShowEmojiFollow", car);
}

// Started for each car, also when the arm is already up.
engine::Routine WbjGateMono::PassFeedback() {
  co_await engine::WaitSeconds{kPassSoundDelay};
  BoardServices::Feedback().PlaySound(kPassSound);
  BoardServices::Feedback().Vibrate(kPassHaptic);
}

void WbjGateMono::Update() {
  if (!isOpen_) return;
  closeCountdown_ -= engine::Time::DeltaTime();
  if (closeCountdown_ > 0) return;
  StartRoutine(CloseRoutine());
  // Refilled here because opening the gate does not set the countdown itself.
  closeCountdown_ = kCloseAfter;
}

void WbjGateMono::ResetState() { StartRoutine(CloseRoutine()); }

engine::Routine WbjGateMono::CloseRoutine() {
  // The arm lies at -90 degrees when closed and at 0 when open.
  TurnArm(TransitionGameobject.Get(), {0, 0, -90});
  isOpen_ = false;
  co_await engine::WaitSeconds{kCloseWait};
}

void RegisterGateTypes() {
  using engine::ComponentFactory;
  ComponentFactory::Register<PlayerEnterRoad>("PlayerEnterRoad", nullptr);
  ComponentFactory::Register<GateEndPoint>("GateEndPoint", nullptr);
  ComponentFactory::Register<WbjGateMono>("WbjGateMono", [](WbjGateMono& g, const engine::TemplateFields& f) {
    // Templates give the arm as a path, which Awake resolves when no object was set directly.
    f.Read("TransitionGameobject", g.transitionPath.path);
  });
}
