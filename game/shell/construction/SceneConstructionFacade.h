#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class GameObject;
class ObjectTemplate;
class RenderTexture;
class Transform;
}  // namespace engine
class SceneContainer;

// Where the stage's object templates come from. The game's loader asks the
// resource module for "Prefabs/SceneConstruction/<key>"; tests put their own.
class ISceneTemplateLoader {
 public:
  using Done = std::function<void(std::shared_ptr<const engine::ObjectTemplate>)>;
  virtual ~ISceneTemplateLoader() = default;
  // Calls `done` once on the main thread, now or frames later; with null
  // when the template cannot be loaded.
  virtual void Load(const std::string& key, Done done) = 0;
};

// Builds the 3D stage of the scene-construction screen away from the main
// scene: the stage root (camera and "Root"), one island per table row under
// it, and the render texture its camera draws into. Keeps the root template
// between openings; tears the stage down when the screen closes.
class SceneConstructionFacade {
 public:
  static SceneConstructionFacade& Instance();
  static SceneConstructionFacade& EnsureInstance() { return Instance(); }
  // The process's facade goes (tests and a new start of the game).
  static void Drop();

  // Builds the stage; the load runs on this facade's host and stops with
  // Dispose. The handle ends also when the load was stopped.
  engine::RoutineHandle LoadAsync();
  void Dispose();

  // Null until a load finishes and after Dispose.
  const std::shared_ptr<engine::RenderTexture>& Texture() const { return texture_; }
  // The stage camera; created disabled (the presenter enables it).
  engine::Camera* Camera() const;
  engine::GameObject* RootObject() const { return rootObject_.Get(); }
  engine::Transform* RootTransform();
  ::SceneContainer* SceneContainer();
  bool isDiposed() const { return isDiposed_; }
  // The root template was loaded once (kept after Dispose).
  bool HoldsRootAsset() const { return rootAsset_ != nullptr; }

  void SetLoader(std::unique_ptr<ISceneTemplateLoader> loader);
  // How many template loads were asked for since the process started (root and islands).
  int LoadsAsked() const { return loadsAsked_; }

 private:
  engine::Routine LoadRoutine(uint64_t generation);
  void RequestLoad(uint64_t generation, const std::string& key, std::shared_ptr<int> pending,
                   std::function<void(std::shared_ptr<const engine::ObjectTemplate>)> use);
  void InstantiateRoot();
  void AttachRenderTexture();
  ISceneTemplateLoader& Loader();

  std::unique_ptr<engine::RoutineHost> host_ = std::make_unique<engine::RoutineHost>();
  std::unique_ptr<ISceneTemplateLoader> loader_;
  std::shared_ptr<const engine::ObjectTemplate> rootAsset_;
  std::shared_ptr<engine::RenderTexture> texture_;
  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::GameObject> rootObject_;
  engine::Ref<engine::Transform> rootTransform_;
  engine::Ref<::SceneContainer> container_;
  bool isDiposed_ = false;
  // Each LoadAsync is a generation; a callback of an older one only marks its load done.
  uint64_t generation_ = 0;
  int loadsAsked_ = 0;
};
