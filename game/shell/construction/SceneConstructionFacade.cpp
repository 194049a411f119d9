/*
 * Builds a stage from a root template and one island template per table row, then points its
 * camera at a render texture. LoadAsync starts a routine that waits for the root, then for the
 * islands, and attaches the texture last. Load callbacks can arrive late, so each carries the
 * generation it was asked under and is ignored once LoadAsync or Dispose has raised the counter.
 * Scene objects are held through Ref handles that are tested before use.
 */
#include "game/shell/construction/SceneConstructionFacade.h"

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "framework/boot/CLog.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesModule.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/construction/SceneContainer.h"

using GameFrame::CLog;

namespace {

constexpr const char* kTemplateFolder = "SceneConstruction/";

class ResourceTemplateLoader final : public ISceneTemplateLoader {
 public:
  void Load(const std::string& key, Done done) override {
    GameFrame::ResLoadHelper::LoadPrefab(kTemplateFolder + key, [done = std::move(done)](GameFrame::ResourcesInfo* entry) {
      // A failed load and an asset of another type both arrive as null, which RequestLoad logs as
      // a failure.
      done(entry ? std::dynamic_pointer_cast<const engine::ObjectTemplate>(entry->mainObject()) : nullptr);
    });
  }
};

// Never destroyed at exit: a construction window still open then is released by the
// UI module after this file's statics are gone, and its presenter disposes the facade.
std::unique_ptr<SceneConstructionFacade>& Slot() {
  static auto* facade = new std::unique_ptr<SceneConstructionFacade>();
  return *facade;
}

}  // namespace

SceneConstructionFacade& SceneConstructionFacade::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<SceneConstructionFacade>();
  return *slot;
}

// Disposes while the facade still exists, then empties the slot, so the next Instance call builds
// a new one.
void SceneConstructionFacade::Drop() {
  if (auto& slot = Slot()) {
    slot->Dispose();
    slot.reset();
  }
}

void SceneConstructionFacade::SetLoader(std::unique_ptr<ISceneTemplateLoader> loader) { loader_ = std::move(loader); }

// The default loader is created only if none was set before the first load.
ISceneTemplateLoader& SceneConstructionFacade::Loader() {
  if (!loader_) loader_ = std::make_unique<ResourceTemplateLoader>();
  return *loader_;
}

engine::Camera* SceneConstructionFacade::Camera() const { return camera_.Get(); }

engine::Transform* SceneConstructionFacade::RootTransform() {
  // Found by child name on first use and then cached; while it is missing, the search repeats on
  // each call.
  if (!rootTransform_.Get())
    if (engine::GameObject* root = rootObject_.Get()) rootTransform_ = root->transform()->Find("Root");
  return rootTransform_.Get();
}

::SceneContainer* SceneConstructionFacade::SceneContainer() {
  if (!container_.Get())
    if (engine::Transform* root = RootTransform()) container_ = root->gameObject()->GetComponent<::SceneContainer>();
  return container_.Get();
}

engine::RoutineHandle SceneConstructionFacade::LoadAsync() {
  // Clearing the flag lets a disposed facade load again. Stopping the routines does not recall
  // loads already asked for, so the new generation number is what shuts out their callbacks.
  isDiposed_ = false;
  host_->StopAllRoutines();
  return host_->StartRoutine(LoadRoutine(++generation_));
}

void SceneConstructionFacade::RequestLoad(uint64_t generation, const std::string& key, std::shared_ptr<int> pending,
                                          std::function<void(std::shared_ptr<const engine::ObjectTemplate>)> use) {
  // Counted before Load, because a loader may call back at once. The count is shared, as a
  // callback can outlive the routine that is waiting on it.
  ++*pending;
  ++loadsAsked_;
  Loader().Load(key, [this, generation, pending, use = std::move(use), key](std::shared_ptr<const engine::ObjectTemplate> t) {
    // Lowered ahead of the checks, so that a failed load still settles the wait and the routine
    // goes on with the other islands.
    --*pending;
    // A later load, or the stage torn down, owns the stage now.
    if (generation != generation_ || isDiposed_) return;
    if (!t) {
      CLog::Error("建造场景模板加载失败", key);
      return;
    }
    use(std::move(t));
  });
}

// The waits are named objects awaited at the routine's top level: the
// compiler mishandles a temporary awaited inside a branch.
engine::Routine SceneConstructionFacade::LoadRoutine(uint64_t generation) {
  auto args = ConfigMgr::Instance().sceneConstructionArgsConfig;
  auto pending = std::make_shared<int>(0);
  // Being settled does not mean being loaded: a newer load or a disposal also ends the wait. That
  // is why the routine tests both again after each co_await.
  auto settled = [this, pending, generation] { return *pending <= 0 || generation != generation_ || isDiposed_; };
  // Dispose keeps the root template, so a later opening instantiates it without loading it again.
  if (rootAsset_) {
    InstantiateRoot();
  } else if (args) {
    RequestLoad(generation, args->RootAssetKey, pending, [this](std::shared_ptr<const engine::ObjectTemplate> t) {
      rootAsset_ = std::move(t);
      InstantiateRoot();
    });
  }
  engine::WaitUntil rootLoaded{settled};
  co_await rootLoaded;
  if (isDiposed_ || generation != generation_) co_return;
  // Without a root there is no stage to fill: it stays empty, and the next opening tries again.
  if (!rootObject_.Get()) co_return;
  // Every island loads at once; they arrive in the order their loads finish.
  for (const auto& [id, row] : ConfigMgr::Instance().dicSceneConstruction) {
    if (!row) continue;
    // The callback may run after this loop has moved on, so it holds its own pointer to the row.
    auto keep = row;
    RequestLoad(generation, row->AssetKey, pending, [this, keep](std::shared_ptr<const engine::ObjectTemplate> t) {
      engine::Transform* root = RootTransform();
      ::SceneContainer* container = SceneContainer();
      if (!root || !container) return;
      if (engine::GameObject* island = t->Instantiate(root)) container->AddScene(keep, island);
    });
  }
  engine::WaitUntil islandsLoaded{settled};
  co_await islandsLoaded;
  if (isDiposed_ || generation != generation_) co_return;
  AttachRenderTexture();
}

void SceneConstructionFacade::InstantiateRoot() {
  if (!rootAsset_) return;
  engine::GameObject* root = rootAsset_->Instantiate(nullptr);
  if (!root) return;
  rootObject_ = root;
  // Emptied so that the lazy getters search the new root instead of returning parts of the
  // previous one.
  rootTransform_ = engine::Ref<engine::Transform>();
  container_ = engine::Ref<::SceneContainer>();
  camera_ = root->GetComponentInChildren<engine::Camera>(true);
  // The target texture is attached only at the end of LoadRoutine, so the camera is switched off
  // until then.
  if (engine::Camera* cam = camera_.Get()) cam->SetEnabled(false);
}

void SceneConstructionFacade::AttachRenderTexture() {
  if (!rootObject_.Get()) return;
  // Sized to the screen as it is when the islands have settled.
  texture_ = std::make_shared<engine::RenderTexture>(engine::Screen::Width(), engine::Screen::Height(), 24,
                                                      "SceneConstructionTexture");
  texture_->Create();
  if (engine::Camera* cam = camera_.Get()) cam->SetTargetTexture(texture_);
}

void SceneConstructionFacade::Dispose() {
  // Callbacks still outstanding now find the stage gone. If load 3 is running, Dispose moves the
  // counter to 4 and a reopening to 5, so a callback carrying 3 is ignored even after LoadAsync
  // clears the flag.
  isDiposed_ = true;
  ++generation_;
  host_->StopAllRoutines();
  if (engine::GameObject* root = rootObject_.Get()) engine::Object::Destroy(root);
  if (texture_) texture_->Release();
  texture_.reset();
  camera_ = engine::Ref<engine::Camera>();
  rootObject_ = engine::Ref<engine::GameObject>();
  rootTransform_ = engine::Ref<engine::Transform>();
  container_ = engine::Ref<::SceneContainer>();
}
