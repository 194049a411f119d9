// Component, Behaviour and RoutineHost: the parts that forward to the engine.
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Behaviours start routines under their instance id and RoutineHost objects under these ids, in
// one key space, so an overlap would let StopHost for one end the other's routines. The increment
// comes first, so the first host gets 2^40 + 1.
std::atomic<uint64_t> g_lastHostId{uint64_t{1} << 40};  // above every instance id
}  // namespace

Component::Component() { kind_ = Kind::Component; }
Component::~Component() { SceneChanges::Note(); }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::Tag() const {
  static const std::string none;
  return gameObject_ ? gameObject_->Tag() : none;
}
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

Behaviour::Behaviour() { kind_ = Kind::Behaviour; }
Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool on) {
  SceneChanges::Note();
  // With no current engine the flag alone is stored.
  if (Engine* e = Engine::Current())
    e->SetBehaviourEnabled(this, on);
  else
    enabled_ = on;
}

bool Behaviour::IsActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->ActiveInHierarchy() && !IsDestroying();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  // Enabled is not tested here, unlike in IsActiveAndEnabled: a disabled behaviour on an active
  // object may still start routines.
  if (!gameObject() || !gameObject()->ActiveInHierarchy() || IsDestroying()) {
    Log::Error("Routine couldn't be started because the game object '" +
               (gameObject() ? gameObject()->Name() : std::string("?")) + "' is inactive!");
    return {};
  }
  // The instance id is the host key; StopAllRoutines must pass the same one to find these
  // routines.
  return Engine::Require().Routines().Start(std::move(routine), static_cast<uint64_t>(GetInstanceID()));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  if (Engine* e = Engine::Current()) e->Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (Engine* e = Engine::Current()) e->Routines().StopHost(static_cast<uint64_t>(GetInstanceID()));
}

RoutineHost::RoutineHost() : id_(++g_lastHostId) {}
// Goes through Engine::Current, so a host that outlives the engine is destroyed without effect,
// where Engine::Require would insist on one.
RoutineHost::~RoutineHost() { StopAllRoutines(); }

RoutineHandle RoutineHost::StartRoutine(Routine routine) { return Engine::Require().Routines().Start(std::move(routine), id_); }

void RoutineHost::StopRoutine(const RoutineHandle& handle) {
  if (Engine* e = Engine::Current()) e->Routines().Stop(handle);
}

void RoutineHost::StopAllRoutines() {
  if (Engine* e = Engine::Current()) e->Routines().StopHost(id_);
}

}  // namespace engine
