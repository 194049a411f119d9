#include "engine/render/RenderPipeline.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
bool g_active = true;
}

bool RenderPipeline::IsActive() { return g_active; }
void RenderPipeline::SetActive(bool on) { g_active = on; }

Event<Camera&>& RenderPipeline::BeginCameraRendering() {
  static Event<Camera&> e;
  return e;
}

Event<Camera&>& RenderPipeline::EndCameraRendering() {
  static Event<Camera&> e;
  return e;
}

std::vector<Camera*> RenderPipeline::CamerasInDrawOrder() {
  std::vector<Camera*> out;
  std::vector<Camera*> all = Camera::AllCameras();
  if (!g_active) return all;
  for (Camera* base : all) {
    if (base->RenderType() != CameraRenderType::Base) continue;
    out.push_back(base);
    for (const Ref<Camera>& r : base->CameraStack()) {
      Camera* o = r.Get();
      if (o && o != base && o->RenderType() == CameraRenderType::Overlay && o->IsActiveAndEnabled() &&
          std::find(out.begin(), out.end(), o) == out.end())
        out.push_back(o);
    }
  }
  return out;
}

void RenderPipeline::RunFrame() {
  if (Engine* e = Engine::Current())
    if (RenderSystem* s = e->GetSystem<RenderSystem>()) ++s->frames_;
  if (!g_active) return;
  std::vector<Ref<Camera>> cams;
  for (Camera* c : CamerasInDrawOrder()) cams.emplace_back(c);
  for (auto& r : cams) {
    // A notice may destroy or disable a later camera.
    if (Camera* c = r.Get(); c && c->IsActiveAndEnabled()) {
      BeginCameraRendering().Invoke(*c);
      if (Camera* again = r.Get()) EndCameraRendering().Invoke(*again);
    }
  }
}

}  // namespace engine
