// Object, GameObject, Component and Behaviour: the parts that forward to the engine.
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::atomic<int> g_lastInstanceId{0};
std::atomic<uint64_t> g_lastHostId{uint64_t{1} << 40};  // above every instance id

// For calls that can't go on without an engine: it logs and aborts. Calls that may come before or
// after an engine's life test Engine::Current() themselves and do nothing on null.
Engine& Current() {
  Engine* e = Engine::Current();
  if (!e) {
    Log::Error("no engine is running");
    std::abort();
  }
  return *e;
}
}  // namespace

namespace {
std::vector<uint32_t> g_generations;  // per slot; odd while the slot is in use
std::vector<uint32_t> g_freeSlots;
}  // namespace

// Reuses the most recently freed slot before growing the table. A new slot starts at generation 1,
// its release makes that 2 and its reuse 3, so an id holding generation 1 no longer matches.
uint32_t detail::Handles::Acquire() {
  if (!g_freeSlots.empty()) {
    uint32_t i = g_freeSlots.back();
    g_freeSlots.pop_back();
    ++g_generations[i];
    return i;
  }
  g_generations.push_back(1);
  return static_cast<uint32_t>(g_generations.size() - 1);
}

// The generation changes at release, not at reuse, so old ids stop matching even while the slot
// stands empty.
void detail::Handles::Release(uint32_t index) {
  ++g_generations[index];
  g_freeSlots.push_back(index);
}

uint32_t detail::Handles::Generation(uint32_t index) { return g_generations[index]; }

// The initialisers run in the members' declaration order, so the slot is acquired before its
// generation is read.
Object::Object(std::string name)
    : name_(std::move(name)),
      instanceId_(++g_lastInstanceId),
      handleIndex_(detail::Handles::Acquire()),
      handleGeneration_(detail::Handles::Generation(handleIndex_)) {}

Object::~Object() { MarkDead(); }

// Can run before the destructor, which calls it again. Without the alive_ test the slot would
// enter the free list twice and be handed to two objects.
void Object::MarkDead() {
  if (!alive_) return;
  alive_ = false;
  detail::Handles::Release(handleIndex_);
}

void Object::Destroy(Object* obj, float delaySeconds) {
  if (Engine* e = Engine::Current()) e->Destroy(obj, delaySeconds);
}
void Object::DestroyImmediate(Object* obj) {
  if (Engine* e = Engine::Current()) e->DestroyImmediate(obj);
}
void Object::DontDestroyOnLoad(Object* obj) {
  if (Engine* e = Engine::Current()) e->DontDestroyOnLoad(obj);
}

GameObject::GameObject(std::string name) : Object(std::move(name)) { kind_ = Kind::GameObject; }
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) { return Current().CreateObject(std::move(name), parent); }

void GameObject::Attach(std::unique_ptr<Component> c) { Current().Attach(this, std::move(c)); }

GameObject* GameObject::Root() {
  GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g;
}

// Only the root's scene_ is consulted, so a child's scene is that of its topmost parent.
Scene* GameObject::GetScene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // The flag is set first, so the engine sees the new value when it refreshes.
  Current().RefreshActive(this);
}

void GameObject::RefreshActive() { Current().RefreshActive(this); }

const std::vector<GameObject*>& GameObject::AllObjects() { return Current().AllObjects(); }

// A bare name matches an active object at any depth. With a slash, as in "Car/Wheel/Bolt", "Car"
// must be a parentless object and "Wheel/Bolt" is looked up below it by its transform.
GameObject* GameObject::Find(std::string_view path) {
  bool fromRoot = !path.empty() && path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (GameObject* g : AllObjects())
      if (!g->IsDestroying() && g->activeInHierarchy_ && g->Name() == path) return g;
    return nullptr;
  }
  std::string_view first = path.substr(0, slash), rest = path.substr(slash + 1);
  for (GameObject* g : AllObjects()) {
    // The root itself may be inactive here; only the object found is tested for being active.
    if (g->IsDestroying() || g->parent_ || g->Name() != first) continue;
    // A miss or an inactive match moves on to the next root, since several roots can share a name.
    if (Transform* t = g->transform()->Find(rest); t && t->gameObject()->activeInHierarchy_) return t->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* g : AllObjects())
    if (!g->IsDestroying() && g->activeInHierarchy_ && g->tag_ == tag) return g;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : AllObjects())
    if (!g->IsDestroying() && g->activeInHierarchy_ && g->tag_ == tag) out.push_back(g);
  return out;
}

Component::Component() { kind_ = Kind::Component; }
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
// Returns a reference, so a component without a game object needs a static empty string to refer
// to.
const std::string& Component::Tag() const {
  static const std::string none;
  return gameObject_ ? gameObject_->Tag() : none;
}
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

// Runs after the Component constructor, so Behaviour replaces the kind set there.
Behaviour::Behaviour() { kind_ = Kind::Behaviour; }
Behaviour::~Behaviour() = default;

// The engine makes the change when there is one; otherwise just the flag is stored.
void Behaviour::SetEnabled(bool on) {
  if (Engine* e = Engine::Current())
    e->SetBehaviourEnabled(this, on);
  else
    enabled_ = on;
}

bool Behaviour::IsActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->ActiveInHierarchy() && !IsDestroying();
}

// Refuses with an error and an empty handle when the object is missing, inactive or being
// destroyed.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!gameObject() || !gameObject()->ActiveInHierarchy() || IsDestroying()) {
    Log::Error("Routine couldn't be started because the game object '" +
               (gameObject() ? gameObject()->Name() : std::string("?")) + "' is inactive!");
    return {};
  }
  // The instance id is the host key, and StopAllRoutines must pass the same one to find these
  // routines.
  return Current().Routines().Start(std::move(routine), static_cast<uint64_t>(GetInstanceID()));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  if (Engine* e = Engine::Current()) e->Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (Engine* e = Engine::Current()) e->Routines().StopHost(static_cast<uint64_t>(GetInstanceID()));
}

// Host ids start above 2^40, beyond the range of an int instance id, so stopping one host's
// routines can't stop a behaviour's.
RoutineHost::RoutineHost() : id_(++g_lastHostId) {}
// Stops the host's routines with it. As this tolerates a missing engine, a host may be destroyed
// after the engine has gone.
RoutineHost::~RoutineHost() { StopAllRoutines(); }

// Unlike a Behaviour, a host has no active state to check, but it does need a running engine.
RoutineHandle RoutineHost::StartRoutine(Routine routine) { return Current().Routines().Start(std::move(routine), id_); }

void RoutineHost::StopRoutine(const RoutineHandle& handle) {
  if (Engine* e = Engine::Current()) e->Routines().Stop(handle);
}

void RoutineHost::StopAllRoutines() {
  if (Engine* e = Engine::Current()) e->Routines().StopHost(id_);
}

}  // namespace engine
