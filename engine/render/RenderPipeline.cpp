/*
 * Runs the camera part of a frame: RunFrame takes the cameras in draw order and, for each, raises
 * the begin notice, runs the renderer features' passes and raises the end notice. The active flag,
 * the feature list and the two events are shared by the whole process. Handlers and passes may
 * change cameras or features midway, so the loops work on copies and look cameras up again.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererFeature.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
bool g_active = true;

// A function-local static is built on first use, so features can be added even during static
// initialisation elsewhere.
std::vector<std::shared_ptr<ScriptableRendererFeature>>& Features() {
  static std::vector<std::shared_ptr<ScriptableRendererFeature>> f;
  return f;
}

void RunPasses(Camera& camera) {
  if (Features().empty()) return;
  ScriptableRenderer renderer;
  RenderingData data{&camera};
  // Copy: a pass may change the list.
  auto features = Features();
  for (auto& f : features) f->AddRenderPasses(renderer, data);
  std::vector<ScriptableRenderPass*> passes = renderer.Passes();
  // A stable sort keeps passes with equal events in the order they were added: events 2, 1, 2 run
  // as second, first, third.
  std::stable_sort(passes.begin(), passes.end(), [](auto* a, auto* b) {
    return static_cast<int>(a->renderPassEvent) < static_cast<int>(b->renderPassEvent);
  });
  ScriptableRenderContext context(camera);
  for (ScriptableRenderPass* p : passes) p->Execute(context, data);
}
}  // namespace

void RenderPipeline::AddRendererFeature(std::shared_ptr<ScriptableRendererFeature> feature) {
  if (!feature) return;
  // Create runs before the feature is listed, so no camera can ask it for passes earlier.
  feature->Create();
  Features().push_back(std::move(feature));
}

void RenderPipeline::RemoveRendererFeature(const ScriptableRendererFeature* feature) {
  std::erase_if(Features(), [&](auto& f) { return f.get() == feature; });
}

const std::vector<std::shared_ptr<ScriptableRendererFeature>>& RenderPipeline::RendererFeatures() { return Features(); }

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
  // With the pipeline off, base and overlay cameras are returned alike, ignoring stacks.
  if (!g_active) return all;
  for (Camera* base : all) {
    if (base->RenderType() != CameraRenderType::Base) continue;
    out.push_back(base);
    for (const Ref<Camera>& r : base->CameraStack()) {
      Camera* o = r.Get();
      // An overlay found in two stacks is listed once, after the first base that names it.
      if (o && o != base && o->RenderType() == CameraRenderType::Overlay && o->IsActiveAndEnabled() &&
          std::find(out.begin(), out.end(), o) == out.end())
        out.push_back(o);
    }
  }
  return out;
}

void RenderPipeline::RunFrame() {
  // Counted before the active check, so frames add up even while the pipeline is off.
  if (Engine* e = Engine::Current())
    if (RenderSystem* s = e->GetSystem<RenderSystem>()) ++s->frames_;
  if (!g_active) return;
  RenderLog::BeginFrame();
  std::vector<Ref<Camera>> cams;
  for (Camera* c : CamerasInDrawOrder()) cams.emplace_back(c);
  for (auto& r : cams) {
    // A notice may destroy or disable a later camera.
    if (Camera* c = r.Get(); c && c->IsActiveAndEnabled()) {
      BeginCameraRendering().Invoke(*c);
      if (Camera* again = r.Get(); again && again->IsActiveAndEnabled()) RunPasses(*again);
      // Raised even if the camera was disabled since its begin notice; only a destroyed camera
      // gets no end.
      if (Camera* again = r.Get()) EndCameraRendering().Invoke(*again);
    }
  }
}

}  // namespace engine
