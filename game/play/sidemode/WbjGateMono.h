#pragma once
// The side mode's triggers on a car's way out: the road edge that starts the
// merge check, the exit barrier that opens for passing cars, and the exit
// that removes a car from the level.
#include "engine/core/Component.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// At the road edge: a car reaching it waits for a gap in the traffic.
class PlayerEnterRoad : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Handle(engine::GameObject* go);
};

// At the exit: a car passing it has left the level.
class GateEndPoint : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

// The exit barrier: its arm swings open for each passing car and closes 2 s after the last.
class WbjGateMono : public engine::Behaviour {
 public:
  static constexpr float kCloseAfter = 2;     // seconds after the last car
  static constexpr float kTurnSeconds = 1;
  static constexpr float kCloseWait = 0.5f;
  static constexpr float kPassSoundDelay = 0.2f;
  static constexpr int kPassSound = 1003;
  static constexpr int kPassHaptic = 5;

  // The barrier arm (set in the scene; or by path from a template).
  engine::Ref<engine::GameObject> TransitionGameobject;
  engine::ObjectPath transitionPath;

  // Closes the gate.
  void ResetState();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

  bool IsStarted() const { return started_; }
  bool IsOpen() const { return isOpen_; }
  float CloseCountdown() const { return closeCountdown_; }

 private:
  engine::Routine CloseRoutine();
  engine::Routine PassFeedback();

  bool started_ = false;
  bool isOpen_ = false;
  float closeCountdown_ = kCloseAfter;
};

void RegisterGateTypes();
