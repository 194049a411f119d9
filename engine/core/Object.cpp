// Object: name, instance id, and the generation-counted slots behind Ref.
#include <ostream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/Object.h"

namespace engine {

namespace {
// Main thread only, like the handle table: scene objects are made there.
int g_lastInstanceId = 0;
std::vector<uint32_t> g_generations;  // per slot; odd while the slot is in use
std::vector<uint32_t> g_freeSlots;
}  // namespace

std::ostream& operator<<(std::ostream& out, ObjectId id) {
  if (id.Empty()) return out << "#none";
  return out << '#' << id.index << '.' << id.generation;
}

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

void detail::Handles::Release(uint32_t index) {
  ++g_generations[index];
  g_freeSlots.push_back(index);
}

uint32_t detail::Handles::Generation(uint32_t index) { return g_generations[index]; }

Object::Object(std::string name)
    : name_(std::move(name)),
      instanceId_(++g_lastInstanceId),
      handleIndex_(detail::Handles::Acquire()),
      handleGeneration_(detail::Handles::Generation(handleIndex_)) {}

Object::~Object() { MarkDead(); }

void Object::MarkDead() {
  if (!alive_) return;
  alive_ = false;
  detail::Handles::Release(handleIndex_);
}

void Object::Destroy(Object* obj, float delaySeconds) {
  SceneChanges::Note();
  if (Engine* e = Engine::Current()) e->Destroy(obj, delaySeconds);
}
void Object::DestroyImmediate(Object* obj) {
  SceneChanges::Note();
  if (Engine* e = Engine::Current()) e->DestroyImmediate(obj);
}
void Object::DontDestroyOnLoad(Object* obj) {
  if (Engine* e = Engine::Current()) e->DontDestroyOnLoad(obj);
}

}  // namespace engine
