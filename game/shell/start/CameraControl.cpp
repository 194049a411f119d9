#include "game/shell/start/CameraControl.h"

#include <vector>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "framework/boot/CLog.h"
#include "game/shell/ProcessControl.h"

using GameFrame::CLog;

namespace {

// A camera whose object a scene load or an earlier refresh has destroyed (or
// is destroying this frame) is neither destroyed again nor stacked.
engine::Camera* Live(const CameraData& d) {
  engine::Camera* cam = d.camera.Get();
  if (!cam || cam->IsDestroying()) return nullptr;
  engine::GameObject* go = cam->gameObject();
  return go && !go->IsDestroying() ? cam : nullptr;
}

}  // namespace

CameraData::CameraData(engine::Camera* camera, int32_t sort, bool isBaseCamera)
    : camera(camera), sort(sort), isBaseCamera(isBaseCamera) {}

void CameraControl::AddCamera(engine::Camera* camera, int32_t sort, bool isBaseCamera) {
  if (!camera) return;
  auto it = cameras_.find(sort);
  if (it != cameras_.end()) {
    if (Live(it->second)) {
      CLog::Error("相机排序重复,不加入相机堆栈", sort);
      return;
    }
    // The camera of a scene that has gone: the new one takes its place.
    it->second = CameraData(camera, sort, isBaseCamera);
  } else {
    cameras_.emplace(sort, CameraData(camera, sort, isBaseCamera));
  }
  if (hasRefreshedBase_) RefreshStack();
}

void CameraControl::OnDispose() {
  if (instance.get() == this) instance.reset();
}

engine::Camera* CameraControl::BaseCameraData() const { return base_.Get(); }

bool CameraControl::UseNewSkin() const { return useNewSkin_ ? useNewSkin_() : ProcessControl::I().UseNewSkin(); }

void CameraControl::RefreshStack() {
  if (!engine::RenderPipeline::IsActive()) return;
  bool hasBase = false;
  for (const auto& [sort, d] : cameras_)
    if (d.isBaseCamera && Live(d)) hasBase = true;

  engine::Camera* base = nullptr;
  // Overlays met before any base: they go onto the first base that comes.
  std::vector<engine::Camera*> waiting;
  for (auto it = cameras_.begin(); it != cameras_.end(); ++it) {
    const CameraData& d = it->second;
    engine::Camera* cam = Live(d);
    if (!cam) continue;
    if (d.isBaseCamera || (!hasBase && !base)) {
      base = cam;
    } else if (it == cameras_.begin()) {
      // The lowest camera gives way to the one that wants to be the base.
      // Only it: once it is gone, the cameras above it are no longer first.
      engine::Object::Destroy(cam->gameObject());
      continue;
    } else {
      cam->SetRenderType(engine::CameraRenderType::Overlay);
      if (base)
        base->AddToStack(cam);
      else
        waiting.push_back(cam);
    }
    if (base == cam) {
      // Each base's stack is rebuilt here, so a refresh never appends twice.
      cam->SetRenderType(engine::CameraRenderType::Base);
      cam->ClearStack();
      for (engine::Camera* w : waiting) cam->AddToStack(w);
      waiting.clear();
      base_ = engine::Ref<engine::Camera>(cam);
      hasRefreshedBase_ = true;
    }
    if (UseNewSkin()) cam->SetRendererIndex(1);
  }
}

void CameraControl::StackOverlaysOn(engine::Camera* base) {
  if (!base || !engine::RenderPipeline::IsActive()) return;
  std::vector<engine::Camera*> overlays, bases;
  for (const auto& [sort, d] : cameras_)
    if (engine::Camera* cam = Live(d)) (cam->RenderType() == engine::CameraRenderType::Overlay ? overlays : bases).push_back(cam);
  for (engine::Camera* other : bases)
    for (engine::Camera* o : overlays) other->RemoveFromStack(o);
  // In sort order, as a refresh stacks them.
  for (engine::Camera* o : overlays) base->AddToStack(o);
  base_ = engine::Ref<engine::Camera>(base);
}

void PipelineCamera::Awake() {
  if (isDontDestroy) engine::Object::DontDestroyOnLoad(gameObject());
  camera_ = engine::Ref<engine::Camera>(gameObject()->GetComponent<engine::Camera>());
  CameraControl::I()->AddCamera(camera_.Get(), sort, isBaseCamera);
}

void RegisterPipelineCamera() {
  engine::ComponentFactory::Register<PipelineCamera>("PipelineCamera", [](PipelineCamera& c,
                                                                          const engine::TemplateFields& f) {
    int v = 0;
    if (f.Read("sort", v)) c.sort = v;
    f.Read("isBaseCamera", c.isBaseCamera);
    f.Read("isDontDestroy", c.isDontDestroy);
  });
}
