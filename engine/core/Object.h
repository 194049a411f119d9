#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

// Base of everything that lives in a scene: game objects and components.
class Object {
 public:
  explicit Object(std::string name = {});
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }

  // True until the destroy takes effect (end of frame, or at once for DestroyImmediate).
  bool IsAlive() const { return alive_; }
  // True once Destroy was called, even before it takes effect.
  bool IsDestroying() const { return destroying_; }

  // Deferred to the end of the frame (or after `delaySeconds` of scaled time).
  static void Destroy(Object* obj, float delaySeconds = 0.0f);
  static void DestroyImmediate(Object* obj);
  // Keeps a root game object (or a component's game object) across single scene loads.
  static void DontDestroyOnLoad(Object* obj);

  // What the object is, without a dynamic_cast on the engine's hot paths.
  enum class Kind : uint8_t { Other, GameObject, Component, Behaviour };
  Kind GetKind() const { return kind_; }

  // A later object in the same slot gets another generation, so ids are not reused.
  ObjectId Id() const { return {handleIndex_, handleGeneration_}; }

 protected:
  void MarkDead();
  Kind kind_ = Kind::Other;

 private:
  friend class Engine;
  std::string name_;
  int instanceId_;
  bool destroying_ = false;
  bool alive_ = true;
  uint32_t handleIndex_;
  uint32_t handleGeneration_;
};

}  // namespace engine
